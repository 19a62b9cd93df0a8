// Wheel zoom notches that reach the window faster than the canvas paints:
// each notch takes its own step, and the picture is drawn once for all the
// notches that arrived together, even when the window system hands the
// first over alone.
#include <QtCore/QPointF>
#include <QtGui/QImage>
#include <QtGui/QMouseEvent>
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

  // The notches gathered are taken as the gathering's end takes them, then
  // the canvas paints.
  void LetPaint() {
    window->ApplyWheelSteps();
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }

  std::int64_t Rebuilds() const { return window->canvas()->renderer().WPict_Rebuilds; }
  QImage Picture() const { return window->canvas()->renderer().WPict->image().copy(); }
};

// From 0.49 in, the step grows at 0.5; then out and in again: a notch
// taken with another notch's step, or the notches added up first, would
// end elsewhere.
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

// Five notches, the first handed over alone with the event loop running
// before the other four arrive, as the window system delivers a quick turn
// of the wheel: nothing is drawn for the first alone, and the five end in
// one whole redraw at the zoom they reach one by one. Any other input takes
// the steps gathered before it.
TEST_F(WheelNotchesAppTest, NotchesOfOneTurnDrawnOnceThoughTheFirstComesAlone) {
  ShowAt(0.49);
  for (int i = 0; i < 5; ++i) {
    Notch(-1);
    LetPaint();
  }
  const double zoom = doc->display.Coef_Zoom, dx = doc->display.deltax, dy = doc->display.deltay;
  const QImage separate = Picture();

  // The gathering is made long, so that a slow machine cannot end it early.
  window->wheelGatherTimer().setInterval(60000);
  ShowAt(0.49);
  const std::int64_t before = Rebuilds();
  Notch(-1);
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  EXPECT_EQ(Rebuilds(), before);
  EXPECT_EQ(doc->display.Coef_Zoom, 0.49);
  EXPECT_TRUE(window->wheelGatherTimer().isActive());
  for (int i = 0; i < 4; ++i) Notch(-1);
  LetPaint();
  EXPECT_EQ(Rebuilds(), before + 1);
  EXPECT_EQ(doc->display.Coef_Zoom, zoom);
  EXPECT_EQ(doc->display.deltax, dx);
  EXPECT_EQ(doc->display.deltay, dy);
  EXPECT_TRUE(Picture() == separate);

  ShowAt(0.49);
  for (int i = 0; i < 5; ++i) Notch(-1);
  QMouseEvent move(QEvent::MouseMove, QPointF(210, 160),
                   window->canvas()->mapToGlobal(QPointF(210, 160)), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(window->canvas(), &move);
  EXPECT_EQ(doc->display.Coef_Zoom, zoom);
  EXPECT_FALSE(window->wheelGatherTimer().isActive());
  EXPECT_FALSE(Crashed());
}

}  // namespace
