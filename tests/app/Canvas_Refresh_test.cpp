// A refresh of the canvas leaves the scroll bars and the status buttons
// lying over its edges unpainted, and the window shows what a whole repaint shows;
// a pixel's move of the pointer does as much work on a plan of a million
// objects as on one of 100 000.
#include <QtCore/QEvent>
#include <QtGui/QBackingStore>
#include <QtGui/QImage>
#include <QtGui/QPaintDevice>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>
#include <cmath>
#include <random>

#include "app/AppFixture.h"
#include "document/CanvasRenderer.h"
#include "document/DocumentEdit.h"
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

// The line tool's hover with the long cross-hair, solid and dotted, over
// objects close together, three pixels a move: each move paints once, its
// part taking in the cross-hair's arms and what it lights (no paint asks
// for another), and the window shows what a whole repaint shows.
TEST_F(CanvasRefreshAppTest, TheLineToolsHoverPaintsOnceAMoveWithTheLongCrossHair) {
  {
    const TestSupport::Building b(*doc);
    for (int i = 0; i < 40; ++i) {
      const double x = 30 + 14 * i;
      b->Add_Line(x, 60 + 7 * (i % 5), x + 10, 160,
                  ObjectStyle{.width = 1.0 + i % 3, .lineColour = 7 + i});
      if (i % 4 == 0)
        b->Add_Oval(x, 80, x + 40, 120, ObjectStyle{.width = 2, .lineColour = 60 + i});
    }
  }
  doc->Hierarchise_Objets(1);
  doc->display.Coef_Zoom = 1;
  doc->UpDate_Coef_Zoom(1, 0, 0);
  Module1::mTools_Palette->DoSelectTools(Tool::Line);
  DrawingCanvas* canvas = window->canvas();
  for (const bool dotted : {false, true}) {
    SCOPED_TRACE(dotted ? "dotted" : "solid");
    doc->file.w_Data_Prefs->fl_LongCrossHair = true;
    doc->file.w_Data_Prefs->fl_Dotted_LongCrossHair = dotted;
    QTest::mouseMove(canvas, QPoint(20, 110));
    window->repaint();
    LetPaint();
    int moves = 0, lit = 0, painting = 0;
    std::int64_t paints = 0;
    for (int x = 24; x < 580; x += 3) {
      const std::int64_t before = canvas->Paints();
      QTest::mouseMove(canvas, QPoint(x, 110 + x % 5));
      LetPaint();
      ++moves;
      EXPECT_TRUE(doc->Shows_LongCrossHair());
      lit += doc->snap.Last_Attirant >= 1 ? 1 : 0;
      const std::int64_t painted = canvas->Paints() - before;
      EXPECT_LE(painted, 1) << "at " << x;
      paints += painted;
      painting += painted > 0 ? 1 : 0;
      if (moves % 25 == 0) {
        const QImage moved = Shown();
        window->repaint();
        LetPaint();
        EXPECT_TRUE(Shown() == moved) << "at " << x;
      }
    }
    EXPECT_GT(lit, moves / 4);
    EXPECT_GT(painting, moves / 2);
    EXPECT_EQ(paints, painting);
  }
  Module1::mTools_Palette->DoSelectTools(Tool::Arrow);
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

// A plan of n objects (a multiple of 1 000) at one density whatever its
// size: tiles of 1 000 objects each, every tile alike (walls, strokes,
// small fittings, room labels), in rows as long as the plan is high, with
// an outline around the whole plan and two lines across it, one along the
// diagonal; the one layer's run holds them. A tile is kRefreshTile units
// square.
constexpr double kRefreshTile = 160;

void RefreshTestPlan(WDessin& d, int n) {
  const int tiles = n / 1000;
  const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(tiles))));
  const double side = columns * kRefreshTile;
  const ObjectStyle pen{.width = 1};
  auto add = [&](auto&& step) {
    const DocumentEdit building(d, DocumentEdit::Quiet);
    step();
  };
  add([&] { d.Add_Rect(-10, -10, side + 10, side + 10, pen); });
  add([&] { d.Add_Line(0, 0, side, side, pen); });
  add([&] { d.Add_Line(0, kRefreshTile * 1.3, side, kRefreshTile * 1.3, pen); });
  for (int t = 0; t < tiles; ++t) {
    const double left = (t % columns) * kRefreshTile, top = (t / columns) * kRefreshTile;
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> at(0, kRefreshTile), wall(30, 150), small(0.5, 3);
    for (int i = t == 0 ? 3 : 0; i < 1000; ++i) {
      const double x = left + at(rng), y = top + at(rng), s = small(rng), l = wall(rng);
      add([&] {
        switch (i % 6) {
          case 0: d.Add_Line(x, y, x + l, y, pen); break;
          case 1: d.Add_Line(x, y, x, y + l, pen); break;
          case 2: d.Add_Line(x, y, x + s, y - s, pen); break;
          case 3: d.Add_Oval(x, y, x + s, y + s, pen); break;
          case 4: d.Add_Rect(x, y, x + s, y + s * 0.6, pen); break;
          default:
            d.Add_String(QString("Room %1").arg(i % 200), x, y,
                         TextFormat{.size = 6, .font = "DejaVu Sans"}, pen);
        }
      });
    }
  }
  DocumentEdit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint).Set_Run(0, 1, d.Dim_Liste);
  d.Reset_UndoData();
}

// The arrow's pixel moves over a plan of a million objects do the work they
// do over one of 100 000 at the same density and zoom: the index entries
// their searches read, the pixels their paints cover, and no whole redraw
// of the picture.
TEST_F(CanvasRefreshAppTest, APixelMoveDoesNoMoreWorkOnAPlanTenTimesAsLarge) {
  struct Work {
    std::int64_t read = 0, pixels = 0, rebuilds = 0, moves = 0;
    double canvas = 0;
  };
  // Each plan in a window of its own.
  auto measure = [&](int n) {
    if (n != 100000) App().Event_DocumentCreated();
    WDessin& d = *Module1::FDessin;
    auto* w = dynamic_cast<WDessinWindow*>(&d.view());
    EXPECT_NE(w, nullptr);
    if (!w) return Work{};
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w, TestSupport::kWaitLimitMs));
    LetPaint();
    EXPECT_EQ(Module1::Activ_FDessin, &d);
    DrawingCanvas* canvas = w->canvas();
    RefreshTestPlan(d, n);
    // At a zoom of 1, the view's middle on the fourth tile of the fourth
    // row, where the diagonal crosses it: the same neighbourhood in both.
    const double middle = 3.5 * kRefreshTile;
    // The picture is drawn whole before the moves are counted: a rebuild of
    // many objects comes in parts, each of as many objects as a part takes,
    // one a turn of the event loop.
    CanvasRenderer& renderer = canvas->renderer();
    renderer.Rebuild_Part_Over = [](std::int64_t drawn) { return drawn >= 4096; };
    d.display.Coef_Zoom = 1;
    d.UpDate_Coef_Zoom(1, middle - canvas->width() / 2.0, middle - canvas->height() / 2.0);
    w->repaint();
    for (int turn = 0; turn < n / 4096 + 100 && renderer.Rebuilding(); ++turn)
      QApplication::processEvents();
    EXPECT_FALSE(renderer.Rebuilding());
    LetPaint();
    const QPoint from(canvas->width() / 2, canvas->height() / 2);
    QTest::mouseMove(w->windowHandle(), canvas->mapTo(w, from));
    LetPaint();
    Work work;
    work.canvas = static_cast<double>(canvas->width()) * canvas->height();
    const std::int64_t read = d.Index_Entries_Read(), pixels = canvas->PaintedPixels();
    const std::int64_t rebuilds = canvas->renderer().WPict_Rebuilds;
    // Right a pixel at a time, and back.
    for (int i = 1; i <= 40; ++i) {
      QTest::mouseMove(w->windowHandle(), canvas->mapTo(w, from + QPoint(i <= 20 ? i : 40 - i, 0)));
      LetPaint();
      ++work.moves;
    }
    work.read = d.Index_Entries_Read() - read;
    work.pixels = canvas->PaintedPixels() - pixels;
    work.rebuilds = canvas->renderer().WPict_Rebuilds - rebuilds;
    renderer.Rebuild_Part_Over = nullptr;
    EXPECT_EQ(d.Dim_Liste, n);
    return work;
  };
  const Work plan = measure(100000), larger = measure(1000000);
  // The searches did read the index: the moves were searched.
  EXPECT_GT(plan.read, plan.moves);
  EXPECT_GT(larger.read, larger.moves);
  EXPECT_LE(larger.read, plan.read * 3 / 2 + 100)
      << plan.read << " entries read at 100 000 objects, " << larger.read << " at a million";
  EXPECT_LE(larger.pixels, plan.pixels * 3 / 2 + 40 * 400)
      << plan.pixels << " pixels painted at 100 000 objects, " << larger.pixels << " at a million";
  // A small part of the canvas each.
  EXPECT_LT(static_cast<double>(larger.pixels) / larger.moves, 0.25 * larger.canvas);
  EXPECT_EQ(plan.rebuilds, 0);
  EXPECT_EQ(larger.rebuilds, 0);
  EXPECT_FALSE(Crashed());
}

}  // namespace
