// Wheel zoom notches of one turn of the wheel: each notch takes its own
// step and shows at once. The burst's first notch is drawn at once; for
// the notches that follow it, the canvas's picture is held, scaled and
// moved to each notch's view, and drawn anew once at the burst's end,
// however its notches were spaced.
#include <QtCore/QPointF>
#include <QtGui/QImage>
#include <QtGui/QMouseEvent>
#include <QtGui/QPixmap>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QApplication>
#include <vector>

#include "app/AppFixture.h"
#include "document/CanvasRenderer.h"
#include "platform/Picture.h"
#include "support/Building.h"
#include "ui/WDessinWindow.h"

namespace {

class WheelNotchesAppTest : public DrawingAppFixture {
 protected:
  void SetUp() override {
    DrawingAppFixture::SetUp();
    if (HasFatalFailure()) return;
    {
      const TestSupport::Building b(*doc);
      for (int i = 0; i < 40; ++i) {
        const double x = 30 + 53 * (i % 8), y = 40 + 61 * (i / 8);
        b->Add_Line(x, y, x + 35, y + 20, ObjectStyle{.width = 1, .lineColour = 7 + i});
        b->Add_Oval(x, y + 25, x + 18, y + 43, ObjectStyle{.width = 1, .lineColour = 60 + i});
      }
      // A thick upright line right of the others, to find on the canvas.
      b->Add_Line(470, 30, 470, 400, ObjectStyle{.width = 6, .lineColour = 1});
    }
    doc->Hierarchise_Objets(1);
  }

  // Shows the drawing at zoom z from its corner, painted, with the last
  // press (which a zoom in keeps in view) in the drawing's middle.
  void ShowAt(double z) {
    doc->display.Coef_Zoom = z;
    doc->UpDate_Coef_Zoom(1, 0, 0);
    doc->gesture.XMDown = 240;
    doc->gesture.YMDown = 170;
    window->canvas()->repaint();
  }

  // One notch of the wheel with Ctrl held, handed to the canvas as the
  // window system hands it: nothing else runs in between.
  void Notch(int steps) {
    const QPointF at(200, 150);
    QWidget* canvas = window->canvas();
    QWheelEvent e(at, canvas->mapToGlobal(at), QPoint(), QPoint(0, -120 * steps), Qt::NoButton,
                  Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(canvas, &e);
  }

  // The burst ends as its timer ends it, then the canvas paints.
  void LetPaint() {
    window->EndWheelBurst();
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }

  // The pixels of the canvas as shown, along the row of drawing height
  // 200 right of the other objects, that are not white: the thick line's.
  std::vector<int> DarkColumns() const {
    const QImage shown = window->canvas()->grab().toImage();
    const double z = doc->display.Coef_Zoom;
    const int row = static_cast<int>((200 + doc->display.deltay) * z);
    std::vector<int> dark;
    for (int x = static_cast<int>((445 + doc->display.deltax) * z); x < shown.width(); ++x)
      if (x >= 0 && row >= 0 && row < shown.height() && qGray(shown.pixel(x, row)) < 200)
        dark.push_back(x);
    return dark;
  }

  std::int64_t Rebuilds() const { return window->canvas()->renderer().WPict_Rebuilds; }
  QImage Picture() const { return window->canvas()->renderer().WPict->image().copy(); }
};

// From 0.49 in, the step grows at 0.5; then out and in again: a notch
// taken with another notch's step, or the notches added up first, would
// end elsewhere. Notches come before any paint: one redraw at the end.
TEST_F(WheelNotchesAppTest, NotchesBeforeThePaintEndAtTheirZoomAndDrawOnce) {
  const std::vector<int> notches = {-1, -1, -1, 1, -1, -1};

  ShowAt(0.49);
  for (int n : notches) {
    Notch(n);
    LetPaint();
  }
  const double zoom = doc->display.Coef_Zoom, dx = doc->display.deltax, dy = doc->display.deltay;
  const QImage separate = Picture();
  ASSERT_GT(zoom, 0.5);

  ShowAt(0.49);
  const std::int64_t before = Rebuilds();
  for (int n : notches) Notch(n);
  LetPaint();
  EXPECT_EQ(Rebuilds(), before + 1);
  EXPECT_EQ(doc->display.Coef_Zoom, zoom);
  EXPECT_EQ(doc->display.deltax, dx);
  EXPECT_EQ(doc->display.deltay, dy);
  EXPECT_TRUE(Picture() == separate);
  EXPECT_FALSE(Crashed());
}

// Five notches, the event loop running between them as when a hand turns
// the wheel: the first is drawn at once; each later notch's zoom is taken
// as it comes and the canvas shows the picture held, scaled and moved to
// the new view (the thick line where the drawing now puts it), with no
// redraw of the picture; the burst's end draws it once, as the notches
// taken one by one leave it. A press ends a burst first.
TEST_F(WheelNotchesAppTest, ABurstShowsEachNotchAtOnceAndRedrawsOnceAtItsEnd) {
  // Zoomed in on the line's side: the notches scroll the view too.
  auto start = [&] {
    ShowAt(1.5);
    doc->gesture.XMDown = 400;
    doc->gesture.YMDown = 200;
  };
  start();
  for (int i = 0; i < 5; ++i) {
    Notch(-1);
    LetPaint();
  }
  const double zoom = doc->display.Coef_Zoom, dx = doc->display.deltax, dy = doc->display.deltay;
  const QImage separate = Picture();

  // The burst's timer made long, so that a slow machine cannot end it early.
  QTimer& burst = window->wheelBurstTimer();
  burst.setInterval(60000);
  start();
  const std::int64_t before = Rebuilds();
  const std::int64_t held = window->canvas()->renderer().WPict_Held;
  for (int i = 0; i < 5; ++i) {
    Notch(-1);
    for (int k = 0; k < 3; ++k) QApplication::processEvents();
    EXPECT_GT(doc->display.Coef_Zoom, 1.5);
    EXPECT_TRUE(window->WheelBurstOpen());
  }
  EXPECT_EQ(doc->display.Coef_Zoom, zoom);
  EXPECT_EQ(doc->display.deltax, dx);
  EXPECT_EQ(doc->display.deltay, dy);
  const std::vector<int> dark = DarkColumns();
  EXPECT_EQ(Rebuilds(), before + 1);
  EXPECT_GT(window->canvas()->renderer().WPict_Held, held);
  ASSERT_FALSE(dark.empty());
  EXPECT_NE(dx, 0);
  const double at = (470 + doc->display.deltax) * doc->display.Coef_Zoom;
  EXPECT_NEAR((dark.front() + dark.back()) / 2.0, at, 2.5);

  // The timer runs out.
  burst.setInterval(1);
  burst.start();
  EXPECT_TRUE(TestSupport::WaitFor([&] { return !burst.isActive(); }));
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  EXPECT_EQ(Rebuilds(), before + 2);
  EXPECT_TRUE(Picture() == separate);
  EXPECT_FALSE(window->canvas()->renderer().Holding());

  burst.setInterval(60000);
  start();
  for (int i = 0; i < 5; ++i) Notch(-1);
  EXPECT_TRUE(window->canvas()->renderer().Holding());
  QTest::mousePress(window->canvas(), Qt::LeftButton, {}, QPoint(210, 160));
  EXPECT_FALSE(window->WheelBurstOpen());
  EXPECT_FALSE(window->canvas()->renderer().Holding());
  QTest::mouseRelease(window->canvas(), Qt::LeftButton, {}, QPoint(210, 160));
  EXPECT_EQ(doc->display.Coef_Zoom, zoom);
  EXPECT_FALSE(Crashed());
}

// A hand turning the wheel leaves 50 to 80 ms between notches: after each
// notch, the burst still waits longer than the gap before the next, so
// that the five make the first notch's redraw and one at the end. A lone
// notch is drawn anew at once, held by nothing: its burst's end draws
// nothing more. The gaps are read off the burst's quiet time rather than
// waited for, and its timer is made long meanwhile, so that neither a busy
// machine nor a fast clock can end it between the notches.
TEST_F(WheelNotchesAppTest, NotchesAsAHandSpacesThemMakeOneRedraw) {
  QTimer& burst = window->wheelBurstTimer();
  CanvasRenderer& r = window->canvas()->renderer();
  EXPECT_EQ(burst.interval(), WDessinWindow::kWheelBurstQuietMs);
  burst.setInterval(60000);
  const int gaps[] = {50, 80, 65, 72};
  ShowAt(1);
  std::int64_t before = Rebuilds();
  const std::int64_t held = r.WPict_Held;
  Notch(-1);
  for (int gap : gaps) {
    for (int k = 0; k < 3; ++k) QApplication::processEvents();
    ASSERT_TRUE(window->WheelBurstOpen());
    EXPECT_GT(WDessinWindow::kWheelBurstQuietMs, gap)
        << "the burst ends before a notch " << gap << " ms later";
    Notch(-1);
  }
  for (int k = 0; k < 3; ++k) QApplication::processEvents();
  EXPECT_EQ(Rebuilds(), before + 1);
  EXPECT_GT(r.WPict_Held, held);
  burst.setInterval(1);
  burst.start();
  EXPECT_TRUE(TestSupport::WaitFor([&] { return !burst.isActive(); }));
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  EXPECT_EQ(Rebuilds(), before + 2);

  // A lone notch: drawn at its own paint, at its zoom, before the burst's
  // quiet time is over; the burst then ends with nothing to draw.
  burst.setInterval(60000);
  before = Rebuilds();
  const std::int64_t heldBefore = r.WPict_Held;
  Notch(1);
  for (int k = 0; k < 3; ++k) QApplication::processEvents();
  EXPECT_TRUE(window->WheelBurstOpen());
  // No timer runs: nothing wakes the program once the notch's paint is over.
  EXPECT_FALSE(burst.isActive());
  EXPECT_FALSE(r.Holding());
  EXPECT_EQ(Rebuilds(), before + 1);
  EXPECT_EQ(r.WP_Coef_Zoom, doc->display.Coef_Zoom);
  EXPECT_EQ(r.WPict_Held, heldBefore);
  window->EndWheelBurst();
  for (int k = 0; k < 3; ++k) QApplication::processEvents();
  EXPECT_EQ(Rebuilds(), before + 1);
  EXPECT_EQ(r.WPict_Held, heldBefore);
  EXPECT_FALSE(Crashed());
}

// Over a drawing too large to draw at once, a lone notch begins its
// rebuild at once, drawn in parts behind the picture shown, and nothing
// more comes of its burst. In a burst of five, the first notch's rebuild
// is begun and given up when the second comes, unfinished; the notches
// that follow show the held picture scaled to each notch's view and begin
// no redraw; the burst's end begins the picture of the last view, drawn in
// parts behind the held one, which the canvas shows until the new one is
// whole: one whole draw a burst, exactly what a rebuild at once draws.
TEST_F(WheelNotchesAppTest, ABurstOverALargeDrawingIsOneRedrawBehindTheHeldPicture) {
  const std::int64_t inParts = CanvasRenderer::Rebuild_In_Parts;
  struct Restore {
    std::int64_t value;
    ~Restore() { CanvasRenderer::Rebuild_In_Parts = value; }
  } restore{inParts};
  CanvasRenderer::Rebuild_In_Parts = 20;
  CanvasRenderer& r = window->canvas()->renderer();
  r.Rebuild_Part_Over = [](std::int64_t drawn) { return drawn >= 16; };
  // The event loop's turns until the picture is whole; how many parts.
  auto drawn = [&] {
    const std::int64_t parts = r.Rebuild_Parts;
    for (int turn = 0; turn < 200 && r.Rebuilding(); ++turn) QApplication::processEvents();
    EXPECT_FALSE(r.Rebuilding());
    return r.Rebuild_Parts - parts;
  };
  auto atOnce = [&] {
    CanvasRenderer::Rebuild_In_Parts = inParts;
    doc->Everything_Changed();
    window->canvas()->repaint();
    CanvasRenderer::Rebuild_In_Parts = 20;
    return Picture();
  };
  QTimer& burst = window->wheelBurstTimer();
  burst.setInterval(60000);
  for (const int notches : {1, 5}) {
    SCOPED_TRACE(::testing::Message() << notches << " notch(es)");
    ShowAt(1);
    drawn();
    const QRectF whole(0, 0, r.WPict->Width(), r.WPict->Height());
    const QImage held = Picture();
    const std::int64_t rebuilds = Rebuilds(), heldPaints = r.WPict_Held,
                       givenUp = r.Rebuilds_Given_Up;
    // The first notch: its rebuild begun at its paint, behind the picture
    // shown.
    Notch(-1);
    QApplication::processEvents();
    EXPECT_TRUE(window->WheelBurstOpen());
    EXPECT_FALSE(burst.isActive());
    EXPECT_FALSE(r.Holding());
    EXPECT_TRUE(r.Rebuilding());
    EXPECT_EQ(Rebuilds(), rebuilds + 1);
    EXPECT_TRUE(Picture() == held);
    for (int k = 1; k < notches; ++k) {
      Notch(-1);
      for (int turn = 0; turn < 3; ++turn) QApplication::processEvents();
      EXPECT_TRUE(burst.isActive());
      EXPECT_TRUE(r.Holding());
      EXPECT_FALSE(r.Rebuilding());
      EXPECT_NE(r.Picture_Place(), whole);
      EXPECT_TRUE(Picture() == held);
    }
    if (notches == 1) {
      // Nothing holds it: it goes on to the whole picture, and the burst's
      // end draws nothing more.
      EXPECT_GE(drawn(), 81 / 16);
      burst.stop();
      window->EndWheelBurst();
      QApplication::processEvents();
      EXPECT_FALSE(r.Rebuilding());
      EXPECT_EQ(Rebuilds(), rebuilds + 1);
      EXPECT_EQ(r.Rebuilds_Given_Up, givenUp);
      EXPECT_EQ(r.WPict_Held, heldPaints);
    } else {
      EXPECT_EQ(Rebuilds(), rebuilds + 1);
      EXPECT_EQ(r.Rebuilds_Given_Up, givenUp + 1);
      EXPECT_GT(r.WPict_Held, heldPaints);
      burst.stop();
      window->EndWheelBurst();
      QApplication::processEvents();
      EXPECT_TRUE(r.Rebuilding());
      EXPECT_TRUE(Picture() == held);
      EXPECT_NE(r.Picture_Place(), whole);
      EXPECT_GE(drawn(), 81 / 16);
      EXPECT_EQ(Rebuilds(), rebuilds + 2);
      EXPECT_EQ(r.Rebuilds_Given_Up, givenUp + 1);
    }
    window->canvas()->repaint();
    EXPECT_EQ(r.Picture_Place(), whole);
    const QImage behind = Picture();
    EXPECT_FALSE(behind == held);
    EXPECT_TRUE(atOnce() == behind);
    // Its record serves the next small change as a rebuild's at once does.
    ShowAt(doc->display.Coef_Zoom * 1.25);
    drawn();
    const std::int64_t partials = r.WPict_Partials, rebuiltBefore = Rebuilds();
    doc->Selectionne_Objet(7, true);
    window->canvas()->repaint();
    EXPECT_EQ(r.WPict_Partials, partials + 1);
    EXPECT_EQ(Rebuilds(), rebuiltBefore);
    const QImage partial = Picture();
    EXPECT_TRUE(atOnce() == partial);
    doc->Deselect_All(false);
  }
  r.Rebuild_Part_Over = nullptr;
  EXPECT_FALSE(Crashed());
}

}  // namespace
