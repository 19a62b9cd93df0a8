// The drag step of the drawing tools, driven headless: the dispatcher's
// bookkeeping, the autoscroll, the hand, lasso and pencil, the drag of the
// selection and of a grabbed handle, and the scaling and marquee drags.
#include <gtest/gtest.h>

#include <cmath>

#include "Drag_Fixture.h"
#include "document/CanvasRenderer.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_Rect.h"
#include "support/Building.h"
#include "support/DrawingTestAccess.h"
#include "tools/DimensionSupport.h"

namespace {

class DragStepTest : public DragTest {
 protected:
  // A line from (x1, y1) to (x2, y2), unselected, in layer 0.
  void Line(double x1, double y1, double x2, double y2) {
    TestSupport::Building(*d)->Add_Line(x1, y1, x2, y2, ObjectStyle{.width = 1});
    d->Hierarchise_Objets(d->Dim_Liste);
  }
  void Rect(double x1, double y1, double x2, double y2) {
    TestSupport::Building(*d)->Add_Rect(x1, y1, x2, y2, ObjectStyle{.width = 1, .fillColour = 7});
  }
};

// --- Autoscroll ----------------------------------------------------------------------

TEST_F(DragStepTest, AutoscrollMovesOneLineStepTowardsTheEdgesReached) {
  const int W = d->view().CanvasWidth();
  const int H = d->view().CanvasHeight();
  struct Case {
    double x, y;
    std::int64_t h0, v0;  // values before
    bool scrolled;
    std::int64_t h1, v1;  // values after
  };
  const Case cases[] = {
      {W - 20.0, 10, 100, 100, false, 100, 100},  // the margin itself does not scroll
      {W - 19.0, 10, 100, 100, true, 110, 100},
      {0, 0, 100, 100, false, 100, 100},
      {-1, 10, 100, 100, true, 90, 100},
      {10, -1, 100, 100, true, 100, 90},
      {W + 5.0, H + 5.0, 100, 100, true, 110, 110},  // past a corner: both bars
      {W + 5.0, 10, 995, 100, true, 1000, 100},      // within a step of the maximum
      {W + 5.0, 10, 1000, 100, false, 1000, 100},    // at the maximum
      {-5, 10, 4, 100, true, 0, 100},                // within a step of the minimum
  };
  for (const Case& c : cases) {
    for (ScrollBarState* bar : {&d->display.ScrollBar1, &d->display.ScrollBar2}) {
      bar->Minimum = 0;
      bar->Maximum = 1000;
      bar->LineStep = 10;
    }
    d->display.ScrollBar1.Value = c.h0;
    d->display.ScrollBar2.Value = c.v0;
    EXPECT_EQ(d->DoAutoScroll(c.x, c.y), c.scrolled) << c.x << "," << c.y;
    EXPECT_EQ(d->display.ScrollBar1.Value, c.h1) << c.x << "," << c.y;
    EXPECT_EQ(d->display.ScrollBar2.Value, c.v1) << c.x << "," << c.y;
  }
}

// --- Dispatcher ------------------------------------------------------------------------

TEST_F(DragStepTest, DispatcherSkipsTheLastPixelAndRecordsEachProcessedStep) {
  Rect(10, 10, 10, 10);
  Grab(1);
  Tool(3);
  Pressed(10, 10);

  d->DoMouseDrag(d->Pointer_At(10, 10));  // the press pixel: nothing at all
  EXPECT_EQ(d->gesture.XP, -1);
  EXPECT_FALSE(d->gesture.Fl_ObjetModif);

  d->DoMouseDrag(d->Pointer_At(40, 30));
  EXPECT_EQ(Module1::MDx, 40);
  EXPECT_EQ(Module1::MDy, 30);
  EXPECT_EQ(d->gesture.XP, 40);
  EXPECT_EQ(d->gesture.YP, 30);
  // The first processed step found XP at -1 and took its point as the
  // previous one, so the rectangle did not move in it.
  EXPECT_DOUBLE_EQ(Obj(1)->Max_x, 10);

  d->DoMouseDrag(d->Pointer_At(50, 35));
  EXPECT_DOUBLE_EQ(Obj(1)->Max_x, 50);
  EXPECT_DOUBLE_EQ(Obj(1)->Max_y, 35);
}

TEST_F(DragStepTest, DispatcherStopsEarlyWithoutGrabAndWhileADimensionIsPlaced) {
  Rect(10, 10, 10, 10);
  Grab(1);
  Tool(3);
  Pressed(10, 10);
  d->gesture.Objet_Drag = -1;
  d->DoMouseDrag(d->Pointer_At(40, 30));
  EXPECT_EQ(d->gesture.XP, -1);
  EXPECT_EQ(Module1::MDx, 10);

  d->gesture.Objet_Drag = 1;
  Tool(Tool::DimensionSingle);
  Dimension::Of(*d).Fl_CoteS = true;
  d->DoMouseDrag(d->Pointer_At(40, 30));
  EXPECT_EQ(d->gesture.XP, 40);  // the first point is kept
  EXPECT_EQ(Module1::MDx, 10);   // but the pixel is not
  EXPECT_DOUBLE_EQ(Obj(1)->Max_x, 10);
}

// --- Hand, lasso and pencil ----------------------------------------------------------------

TEST_F(DragStepTest, HandPansByPixelsOverZoomTruncatingTheNewValue) {
  Tool(15);
  d->display.Coef_Zoom = 4;
  d->display.ScrollBar1 = ScrollBarState{10, -100, 100, 1, 10};
  d->display.ScrollBar2 = ScrollBarState{10, -100, 100, 1, 10};
  Module1::MDx = 100;
  Module1::MDy = 100;
  d->DoMouseDrag_Main(101, 100, 0, 0);  // one pixel right
  EXPECT_EQ(d->display.ScrollBar1.Value, 9);
  EXPECT_EQ(d->display.ScrollBar2.Value, 10);
  d->display.ScrollBar1.Value = 10;
  d->DoMouseDrag_Main(99, 100, 0, 0);  // one pixel left: 10.25 truncated
  EXPECT_EQ(d->display.ScrollBar1.Value, 10);
  EXPECT_TRUE(d->display.Fl_DoDessin);

  d->display.Coef_Zoom = 1;
  d->DoMouseDrag_Main(100, 500, 0, 0);  // past the maximum
  EXPECT_EQ(d->display.ScrollBar2.Value, -100);
  d->DoMouseDrag_Main(100, -500, 0, 0);
  EXPECT_EQ(d->display.ScrollBar2.Value, 100);
}

TEST_F(DragStepTest, HandWithOptionMovesThePrintOffsetNeverBelowZero) {
  CanvasRenderer r(*d);
  Tool(15);
  d->gesture.Fl_KeyOptionDown = true;
  d->display.Print_dx = 5;
  d->display.Print_dy = 5;
  d->gesture.XP = 10;
  d->gesture.YP = 10;
  d->DoMouseDrag_Main(0, 0, 13.7, 2);
  EXPECT_EQ(d->display.Print_dx, 8);
  EXPECT_EQ(d->display.Print_dy, 0);
  EXPECT_EQ(r.WP_Coef_Zoom, -1);
}

TEST_F(DragStepTest, LassoStaysClosedAndPencilAppends) {
  TestSupport::Building(*d)->Add_Polygon(0, 0, ObjectStyle{.width = 1, .fillColour = 7});
  Obj(1)->LPointsX = CheckedArray<double>{0, 5, 0};
  Obj(1)->LPointsY = CheckedArray<double>{0, 5, 0};
  Tool(14);
  d->DoMouseDrag_Lasso(9, 1);
  EXPECT_EQ(Obj(1)->LPointsX, (CheckedArray<double>{0, 5, 9, 0}));
  EXPECT_EQ(Obj(1)->LPointsY, (CheckedArray<double>{0, 5, 1, 0}));
  EXPECT_TRUE(d->gesture.fl_Draw_Zero);

  Tool(30);
  d->DoMouseDrag_Lasso(3, 4);
  EXPECT_EQ(Obj(1)->LPointsX.Count(), 5);
  EXPECT_EQ(Obj(1)->LPointsX[4], 3);
  EXPECT_EQ(Obj(1)->LPointsY[4], 4);
}

// --- Moving the selection -------------------------------------------------------------------

TEST_F(DragStepTest, SelectionMovesFreelyOrAlongTheNearestConstraintAngle) {
  Line(0, 0, 10, 0);
  SelectAll();
  Pressed(0, 0);
  d->gesture.XP = 0;
  d->gesture.YP = 0;
  const double rad = 3.141592653589793 / 180;
  const double px = 20 * std::cos(20 * rad);
  const double py = 20 * std::sin(20 * rad);

  d->DoMouseDrag_Objet(px, py);  // no key: free
  EXPECT_NEAR(Obj(1)->LPointsX[0], px, 1e-12);
  EXPECT_NEAR(Obj(1)->LPointsY[0], py, 1e-12);

  SetKeys(true);  // Shift: 20 degrees snaps to 0, the move is horizontal
  d->gesture.XP = px;
  d->DoMouseDrag_Objet(px, py + 0.5);
  EXPECT_NEAR(Obj(1)->LPointsX[0], px, 1e-12);
  EXPECT_NEAR(Obj(1)->LPointsY[0], 0, 1e-12);
  EXPECT_NEAR(Obj(1)->LPointsX[1], px + 10, 1e-12);
}

TEST_F(DragStepTest, WithNoConstraintAngleTheSelectionMovesFreely) {
  // Before any angle table is set up (no factory values, no preferences) a
  // drag must still move the selection, with or without Shift.
  Module1::Tab_ConstrainAngle.clear();
  Line(0, 0, 10, 0);
  SelectAll();
  Pressed(0, 0);
  d->gesture.XP = 0;
  d->gesture.YP = 0;
  d->DoMouseDrag_Objet(7, 3);
  EXPECT_NEAR(Obj(1)->LPointsX[0], 7, 1e-12);
  EXPECT_NEAR(Obj(1)->LPointsY[0], 3, 1e-12);
  SetKeys(true);
  d->gesture.XP = 7;
  d->DoMouseDrag_Objet(9, 8);
  EXPECT_NEAR(Obj(1)->LPointsX[0], 9, 1e-9);
  EXPECT_NEAR(Obj(1)->LPointsY[0], 8, 1e-9);
}

TEST_F(DragStepTest, SteepOrShallowConstrainedMovesNeverThrowTheSelectionAway) {
  struct Case {
    double angle;   // the only constraint angle
    double px, py;  // pointer, press at the origin
    double dx, dy;  // expected displacement
  };
  const Case cases[] = {
      {0, -3, 40, -3, 0},  // steep to the left snaps to 180 degrees: horizontal
      {90, 40, 3, 0, 3},   // shallow with only 90: vertical
      {90, -40, -3, 0, -3},
      {0, 3, 40, 3, 40},  // exactly 0 and steep: both kept
  };
  for (const Case& c : cases) {
    DrawingTestAccess::Liste_Objet(*d).Redim(0);
    DrawingTestAccess::Dim_Liste(*d) = 0;
    DrawingTestAccess::nombre_object(*d->drawing.Tab_Layers[0]) = 0;
    d->Liste_Objet[0]->LPointsX = CheckedArray<double>{0, 0};
    d->Liste_Objet[0]->LPointsY = CheckedArray<double>{0, 0};
    Line(0, 0, 10, 0);
    SelectAll();
    Module1::Tab_ConstrainAngle = CheckedArray<double>{c.angle};
    Pressed(0, 0);
    d->gesture.XP = 0;
    d->gesture.YP = 0;
    SetKeys(true);
    d->DoMouseDrag_Objet(c.px, c.py);
    EXPECT_NEAR(Obj(1)->LPointsX[0], c.dx, 1e-9) << c.angle << " " << c.px;
    EXPECT_NEAR(Obj(1)->LPointsY[0], c.dy, 1e-9) << c.angle << " " << c.px;
  }
}

TEST_F(DragStepTest, GrabbedHandleFollowsThePointerAndShiftMakesASquare) {
  Rect(10, 10, 10, 10);
  Grab(1);
  Tool(3);
  Pressed(10, 10);
  d->gesture.XP = 10;
  d->gesture.YP = 10;
  d->DoMouseDrag_Objet(40, 20);
  EXPECT_DOUBLE_EQ(Obj(1)->Max_x, 40);
  EXPECT_DOUBLE_EQ(Obj(1)->Max_y, 20);
  EXPECT_TRUE(d->gesture.Fl_ObjetModif);

  SetKeys(true);
  d->gesture.XP = 40;
  d->DoMouseDrag_Objet(40, 25);
  EXPECT_DOUBLE_EQ(Obj(1)->Max_x - Obj(1)->Min_x, Obj(1)->Max_y - Obj(1)->Min_y);
}

TEST_F(DragStepTest, ConstrainedLineToolsConstrainWithoutShiftAndFreelyWithIt) {
  for (bool shift : {false, true}) {
    DrawingTestAccess::Liste_Objet(*d).Redim(0);
    DrawingTestAccess::Dim_Liste(*d) = 0;
    TestSupport::Building(*d)->Add_Line(0, 0, 0, 0, ObjectStyle{.width = 1});
    Grab(1);
    Tool(11);
    Pressed(0, 0);
    d->gesture.XP = d->gesture.YP = 0;
    SetKeys(shift);
    d->DoMouseDrag_Objet(30, 4);
    if (shift)
      EXPECT_DOUBLE_EQ(Obj(1)->LPointsY[1], 4);
    else
      EXPECT_NEAR(Obj(1)->LPointsY[1], 0, 1e-12);  // snapped to 0 degrees
  }
}

// --- Scaling and the marquee -----------------------------------------------------------------

class ScaleTest : public DragStepTest {
 protected:
  // Two lines spanning x 10..30 and y 0..20, selected, box in element 0, the
  // given corner grabbed, the pointer on it.
  void SetUpScaling(std::int64_t xm, std::int64_t ym) {
    Line(10, 0, 20, 10);
    Line(20, 10, 30, 20);
    SelectAll();
    const Ref<Objet_Dessin> zero = Obj(0);
    zero->LPointsX = CheckedArray<double>{10, 30};
    zero->LPointsY = CheckedArray<double>{0, 20};
    zero->isModif = true;
    zero->x_modif = xm;
    zero->y_modif = ym;
    d->gesture.fl_scale_selected = true;
    d->gesture.XP = zero->LPointsX[xm];
    d->gesture.YP = zero->LPointsY[ym];
  }
};

TEST_F(ScaleTest, TheSelectionScalesAboutTheFixedSides) {
  struct Case {
    std::int64_t xm;
    double px;
    double at10, at30;  // where x = 10 and x = 30 go
  };
  const Case cases[] = {{1, 40, 10, 40}, {0, 0, 0, 30}};
  for (const Case& c : cases) {
    DrawingTestAccess::Liste_Objet(*d).Redim(0);
    DrawingTestAccess::Dim_Liste(*d) = 0;
    DrawingTestAccess::nombre_object(*d->drawing.Tab_Layers[0]) = 0;
    SetUpScaling(c.xm, 1);
    d->DoMouseDrag_0(c.px, d->gesture.YP);
    EXPECT_DOUBLE_EQ(Obj(1)->LPointsX[0], c.at10);
    EXPECT_DOUBLE_EQ(Obj(2)->LPointsX[1], c.at30);
    EXPECT_DOUBLE_EQ(Obj(2)->LPointsY[1], 20);  // vertical factor 1
  }
}

TEST_F(ScaleTest, StepFactorsMultiplyAndShiftTakesTheirMean) {
  SetUpScaling(1, 1);
  d->DoMouseDrag_0(40, 20);
  d->gesture.XP = 40;
  d->DoMouseDrag_0(50, 20);
  EXPECT_DOUBLE_EQ(Obj(2)->LPointsX[1], 50);  // (50 - 10) / (30 - 10) = 2 in all
  EXPECT_DOUBLE_EQ(Obj(1)->LPointsX[0], 10);

  SetKeys(true);
  d->gesture.XP = 50;
  d->gesture.YP = 20;
  const double y0 = Obj(2)->LPointsY[1];
  d->DoMouseDrag_0(70, 20);  // factors 1.5 and 1: both axes 1.25
  EXPECT_DOUBLE_EQ(Obj(2)->LPointsX[1], 10 + 40 * 1.25);
  EXPECT_DOUBLE_EQ(Obj(2)->LPointsY[1], 0 + y0 * 1.25);
}

TEST_F(ScaleTest, AZeroDivisorLeavesThatAxisAndLockedObjectsStay) {
  SetUpScaling(1, 1);
  Obj(1)->isLocked = true;
  d->gesture.XP = 10;  // the pointer on the fixed side: divisor 0
  d->DoMouseDrag_0(25, 30);
  for (std::int64_t i : {1, 2})
    for (long k = 0; k <= 1; ++k) {
      EXPECT_TRUE(std::isfinite(Obj(i)->LPointsX[k]));
      EXPECT_TRUE(std::isfinite(Obj(i)->LPointsY[k]));
    }
  EXPECT_DOUBLE_EQ(Obj(2)->LPointsX[1], 30);  // x not scaled
  EXPECT_DOUBLE_EQ(Obj(2)->LPointsY[1], 30);  // y by 1.5 about 0
  EXPECT_DOUBLE_EQ(Obj(1)->LPointsY[1], 10);  // locked: unchanged
  EXPECT_EQ(ui->beeps, 0);
}

TEST_F(DragStepTest, MarqueeFollowsThePointerAndStaysOrdered) {
  Tool(0);
  const Ref<Objet_Dessin> zero = Obj(0);
  zero->LPointsX = CheckedArray<double>{50, 50};
  zero->LPointsY = CheckedArray<double>{50, 50};
  zero->isModif = true;
  zero->x_modif = zero->y_modif = 1;
  d->gesture.XP = d->gesture.YP = 50;
  d->DoMouseDrag_0(50, 50);
  EXPECT_FALSE(d->gesture.fl_Draw_Zero);  // no move, no outline
  d->DoMouseDrag_0(20, 10);
  EXPECT_TRUE(d->gesture.fl_Draw_Zero);
  EXPECT_EQ(zero->LPointsX, (CheckedArray<double>{20, 50}));
  EXPECT_EQ(zero->LPointsY, (CheckedArray<double>{10, 50}));
  d->gesture.XP = 20;
  d->gesture.YP = 10;
  d->DoMouseDrag_0(70, 60);
  EXPECT_EQ(zero->LPointsX, (CheckedArray<double>{50, 70}));
  EXPECT_EQ(zero->LPointsY, (CheckedArray<double>{50, 60}));

  d->gesture.fl_Draw_Zero = false;
  Tool(3);  // another tool: nothing
  d->gesture.XP = 0;
  d->DoMouseDrag_0(90, 90);
  EXPECT_FALSE(d->gesture.fl_Draw_Zero);
}

}  // namespace
