// A refresh of the canvas leaves the scroll bars and the status buttons
// lying over its edges unpainted, and the window shows what a whole repaint shows.
#include <QtCore/QEvent>
#include <QtGui/QBackingStore>
#include <QtGui/QImage>
#include <QtGui/QPaintDevice>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>

#include "app/AppFixture.h"
#include "support/Building.h"

namespace {

class PaintCounter : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

class CanvasRefreshAppTest : public DrawingAppFixture {
 protected:
  static void LetPaint() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }
  // What the window shows: its backing store, not a fresh rendering.
  QImage Shown() const {
    QPaintDevice* device = window->backingStore()->paintDevice();
    if (device == nullptr || device->devType() != QInternal::Image) return {};
    return static_cast<QImage*>(device)->copy();
  }
};

// Lines run under both bars and the status buttons, so that the canvas there changes when the
// drawing does: a bar that let the canvas through would show it stale.
TEST_F(CanvasRefreshAppTest, ScrollBarsOverTheCanvasAreNotPaintedAgainAndShowTheSame) {
  window->ShowScrollBars();
  const QWidget* canvas = window->canvas();
  // The window's own bars, the canvas's siblings.
  QList<QScrollBar*> bars;
  for (QScrollBar* bar : window->findChildren<QScrollBar*>())
    if (bar->parentWidget() == canvas->parentWidget()) bars.append(bar);
  ASSERT_EQ(bars.size(), 2);
  for (QScrollBar* bar : bars) ASSERT_TRUE(bar->isVisible());
  const double w = canvas->width(), h = canvas->height();
  {
    const TestSupport::Building b(*doc);
    for (int i = 0; i < 30; ++i) {
      b->Add_Line(0, h - 14 + i % 14, w, h - 30 + i, ObjectStyle{.width = 3, .lineColour = 7 + i});
      b->Add_Line(w - 14 + i % 14, 0, w - 30 + i, h, ObjectStyle{.width = 3, .lineColour = 40 + i});
    }
  }
  doc->Hierarchise_Objets(1);
  window->repaint();
  LetPaint();

  PaintCounter counter;
  for (QScrollBar* bar : bars) bar->installEventFilter(&counter);
  for (const char* name : {"Canvas2", "Canvas3", "Canvas6"}) {
    QWidget* button = window->control(name);
    ASSERT_NE(button, nullptr) << name;
    ASSERT_TRUE(button->isVisible()) << name;
    button->installEventFilter(&counter);
  }
  doc->display.Coef_Zoom = 1.5;
  doc->UpDate_Coef_Zoom(1, 0, 0);
  LetPaint();
  counter.paints = 0;
  window->RefreshCanvas();
  LetPaint();
  EXPECT_EQ(counter.paints, 0);
  const QImage refreshed = Shown();

  window->repaint();
  LetPaint();
  const QImage whole = Shown();
  ASSERT_FALSE(whole.isNull());
  EXPECT_TRUE(whole == refreshed);
  EXPECT_FALSE(Crashed());
}

// The arrow's hover over objects, near and far apart, lights one after the
// other and none: each move paints again only about the pointer and what it
// lights or lit (a small part of the canvas), and the window shows what a
// whole repaint shows after every move, the last lit object's highlight
// and snap mark gone. A long line lit across the canvas is cleared as
// well; a change of the picture (a selection) paints the canvas whole.
TEST_F(CanvasRefreshAppTest, TheHoverPaintsAgainOnlyWhatItLightsAndShowsAWholeRepaint) {
  {
    const TestSupport::Building b(*doc);
    for (int i = 0; i < 12; ++i) {
      const double x = 40 + 45 * (i % 6), y = 40 + 110 * (i / 6);
      b->Add_Oval(x, y, x + 30, y + 30, ObjectStyle{.width = 2, .lineColour = 7 + i});
      b->Add_Line(x, y + 50, x + 30, y + 80, ObjectStyle{.width = 1, .lineColour = 20 + i});
    }
    b->Add_Line(20, 300, 600, 330, ObjectStyle{.width = 4, .lineColour = 1});
  }
  doc->Hierarchise_Objets(1);
  doc->display.Coef_Zoom = 1;
  doc->UpDate_Coef_Zoom(1, 0, 0);
  window->repaint();
  LetPaint();
  DrawingCanvas* canvas = window->canvas();
  const double shown = static_cast<double>(canvas->width()) * canvas->height();
  // On an oval's outline, a line's middle, nothing, the far oval, the long
  // line, nothing again.
  const QPoint stops[] = {{55, 40}, {55, 105}, {150, 250}, {265, 165}, {310, 315}, {400, 200}};
  int lit = 0;
  for (const QPoint& at : stops) {
    SCOPED_TRACE(QString("at %1, %2").arg(at.x()).arg(at.y()).toStdString());
    const std::int64_t paints = canvas->Paints(), partial = canvas->PartialPaints();
    const std::int64_t pixels = canvas->PaintedPixels();
    QTest::mouseMove(canvas, at);
    LetPaint();
    lit += doc->snap.Last_Attirant >= 1 ? 1 : 0;
    EXPECT_GT(canvas->Paints(), paints);
    EXPECT_EQ(canvas->PartialPaints() - partial, canvas->Paints() - paints);
    if (at != QPoint(310, 315)) {
      EXPECT_LT((canvas->PaintedPixels() - pixels) / shown, 0.25);
    }
    const QImage moved = Shown();
    window->repaint();
    LetPaint();
    EXPECT_TRUE(Shown() == moved);
  }
  EXPECT_GE(lit, 4);

  const std::int64_t partial = canvas->PartialPaints();
  QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(55, 40));
  LetPaint();
  ASSERT_EQ(doc->NbSelected, 1);
  EXPECT_EQ(canvas->PartialPaints(), partial);
  const QImage selected = Shown();
  window->repaint();
  LetPaint();
  EXPECT_TRUE(Shown() == selected);
  EXPECT_FALSE(Crashed());
}

// Zoom objects fits them in what the scroll bars leave, shown or hidden at
// the moment: the objects' far edge lands at the bars, not under them.
TEST_F(CanvasRefreshAppTest, ZoomObjectsFitsThemWhereTheScrollBarsLeaveTheCanvasVisible) {
  const QWidget* canvas = window->canvas();
  QScrollBar* right = nullptr;
  QScrollBar* bottom = nullptr;
  for (QScrollBar* bar : window->findChildren<QScrollBar*>())
    if (bar->parentWidget() == canvas->parentWidget())
      (bar->orientation() == Qt::Vertical ? right : bottom) = bar;
  ASSERT_TRUE(right && bottom);
  const int shownW = right->x() - canvas->x(), shownH = bottom->y() - canvas->y();
  ASSERT_GT(shownW, 100);
  ASSERT_LT(shownW, canvas->width());
  ASSERT_LT(shownH, canvas->height());
  struct Case {
    const char* name;
    double w, h;  // the line's extent from (40, 30)
    bool barsShown;
  };
  for (const Case& c : {Case{"wide", 300, 40, true}, Case{"tall", 40, 200, false}}) {
    SCOPED_TRACE(c.name);
    if (doc->Dim_Liste > 0) doc->Delete_Objet(1, true);
    TestSupport::Building(*doc)->Add_Line(40, 30, 40 + c.w, 30 + c.h,
                                          ObjectStyle{.width = 1, .lineColour = 7});
    doc->Hierarchise_Objets(1);
    c.barsShown ? window->ShowScrollBars() : window->HideScrollBars();
    Choose("MZoomObjects");
    // The fitted box, the objects and 10 units about them, in canvas pixels.
    const Objet_Dessin& box = *doc->Liste_Objet[0];
    const double x1 = (box.LPointsX[1] + doc->display.deltax) * doc->display.Coef_Zoom;
    const double y1 = (box.LPointsY[1] + doc->display.deltay) * doc->display.Coef_Zoom;
    EXPECT_GE(doc->display.Coef_Zoom, 1);  // not cut to a whole percentage
    EXPECT_LE(x1, shownW + 0.5);
    EXPECT_LE(y1, shownH + 0.5);
    // It fills the visible part one way.
    EXPECT_GE(std::max(x1 / shownW, y1 / shownH), 0.99);
  }
  EXPECT_FALSE(Crashed());
}

}  // namespace
