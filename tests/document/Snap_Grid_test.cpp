// Grid snapping of the pointer: step, user origin, isometric steps,
// scrolling, and the tools that never snap to the grid.
#include <gtest/gtest.h>

#include <cmath>

#include "DrawingFixture.h"
#include "geometry/Geometrie.h"

namespace {

// Each test gets a new drawing with a square grid of step 10, grid snapping on and tool 2
// selected, then changes just the setting it is about. Snap() carries a position through the
// drawing's own pointer, so the expectations read what the snap left there.
class GridSnap : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    d = NewDrawing();
    d->file.w_Data_Prefs->pas_Grille = 10;
    d->file.w_Data_Prefs->fl_Grid_Isometric = false;
    // This flag lives outside the drawing, so a new drawing does not reset it; the last test
    // leaves it false.
    Module1::fl_AttirGrille = true;
    tools.Set_Tool(Tool::FromNumber(2));
  }

  // Attirance_Grille takes no arguments: it rewrites gesture.Pointer in place, or leaves it alone
  // when nothing snaps.
  std::pair<double, double> Snap(double x, double y) {
    d->gesture.Pointer.x = x;
    d->gesture.Pointer.y = y;
    d->Attirance_Grille();
    return {d->gesture.Pointer.x, d->gesture.Pointer.y};
  }

  Ref<WDessin> d;
};

TEST_F(GridSnap, NearestNodeFromTheUserOrigin) {
  struct Case {
    double ox, oy, x, y, sx, sy;
  };
  // With the origin at x = 3 the nodes lie at 3, 13, 23, so 14 goes to 13; with it at y = -2.5
  // they lie at -2.5 and 7.5, so 0 goes to -2.5.
  const Case cases[] = {
      {0, 0, 14, 16, 10, 20},
      {0, 0, -14, -16, -10, -20},
      {3, 0, 14, 16, 13, 20},
      {0, -2.5, 0, 0, 0, -2.5},
  };
  for (const Case& c : cases) {
    d->display.dx_origine = c.ox;
    d->display.dy_origine = c.oy;
    const auto [x, y] = Snap(c.x, c.y);
    EXPECT_DOUBLE_EQ(x, c.sx) << c.x << "," << c.y;
    EXPECT_DOUBLE_EQ(y, c.sy) << c.x << "," << c.y;
  }
}

TEST_F(GridSnap, ScrollingDoesNotMoveTheGridInTheDocument) {
  for (double scroll : {0.0, -37.0, 120.0}) {
    d->display.deltax = scroll;
    d->display.deltay = -scroll;
    // At scroll -37 the pointer is (-23, 53) and must land on (-27, 57), which is still (10, 20)
    // once the scroll is taken off.
    const auto [x, y] = Snap(14 + scroll, 16 - scroll);
    EXPECT_DOUBLE_EQ(x - scroll, 10);
    EXPECT_DOUBLE_EQ(y + scroll, 20);
  }
}

TEST_F(GridSnap, IsometricStepsAndZeroStep) {
  d->file.w_Data_Prefs->fl_Grid_Isometric = true;
  // The angle is 30 degrees in radians, so the node next to (9, 6) is about (8.66, 5).
  const double sx = 10 * std::cos(0.5235987756);
  const double sy = 10 * std::sin(0.5235987756);
  auto [x, y] = Snap(9, 6);
  EXPECT_DOUBLE_EQ(x, sx);
  EXPECT_DOUBLE_EQ(y, sy);

  d->file.w_Data_Prefs->fl_Grid_Isometric = false;
  d->file.w_Data_Prefs->pas_Grille = 0;
  // A zero step has no nodes to divide by; the position is expected rounded to three decimals
  // instead.
  std::tie(x, y) = Snap(1.23456, 2.0004);
  EXPECT_NEAR(x, 1.235, 1e-12);
  EXPECT_NEAR(y, 2.000, 1e-12);
}

TEST_F(GridSnap, EndlessStepLeavesThePointer) {
  d->file.w_Data_Prefs->pas_Grille = INFINITY;
  const auto [x, y] = Snap(14, 16);
  EXPECT_EQ(x, 14);
  EXPECT_EQ(y, 16);
}

TEST_F(GridSnap, OffOrToolsThatDoNotSnap) {
  for (std::int64_t tool : {8, 12, 13, 33, 34, 36, 39, 40, 41}) {
    tools.Set_Tool(Tool::FromNumber(tool));
    const auto [x, y] = Snap(14, 16);
    EXPECT_EQ(x, 14) << tool;
    EXPECT_EQ(y, 16) << tool;
  }
  // These numbers do snap, which shows that the unchanged positions above come from the tool and
  // not from the grid setting.
  for (std::int64_t tool : {0, 35, -1000, -1001}) {
    tools.Set_Tool(Tool::FromNumber(tool));
    EXPECT_EQ(Snap(14, 16).first, 10) << tool;
  }
  // Back to a tool that snaps, so that the flag alone explains the unchanged 14.
  tools.Set_Tool(Tool::FromNumber(2));
  Module1::fl_AttirGrille = false;
  EXPECT_EQ(Snap(14, 16).first, 14);
}

}  // namespace
