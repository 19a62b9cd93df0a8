#include <gtest/gtest.h>

#include <cmath>

#include "Box_TestSupport.h"

using namespace BoxTest;

namespace {

class LineDrag : public Fixture {
 protected:
  // A line from (0, 0) whose end 1 is grabbed.
  Ref<Objet_Line> Grabbed(double x1 = 1, double y1 = 0) {
    auto l = Line(0, 0, x1, y1);
    l->isModif = true;
    l->x_modif = 1;
    l->y_modif = 1;
    return l;
  }
};

TEST_F(LineDrag, ALockedLineBeepsAndStays) {
  auto l = Grabbed();
  l->isLocked = true;
  l->Modifie(5, 5);
  l->Modifie_Contraint(5, 5);
  EXPECT_EQ(Scripted().beeps, 2);
  EXPECT_EQ(l->LPointsX[1], 1);
  EXPECT_EQ(l->Max_x, 1);
}

TEST_F(LineDrag, FreeDragMovesTheGrabbedEndOrKeepsTheCentreForTool4) {
  auto l = Line(2, 2, 6, 6);
  l->x_modif = l->y_modif = 0;
  const HandleDrag drag =
      HandleDrag::For(Tool::FromNumber(4));  // not created by this press: a plain end move
  l->Modifie(1, 3, drag);
  EXPECT_EQ(l->LPointsX[0], 1);
  EXPECT_EQ(l->LPointsY[0], 3);
  EXPECT_EQ(l->LPointsX[1], 6);
  EXPECT_EQ(l->Min_x, 1);

  doc->gesture.Fl_Create = true;
  auto created = Grabbed(0, 0);
  created->LPointsX[0] = created->LPointsX[1] = 10;
  created->LPointsY[0] = created->LPointsY[1] = 10;
  created->Modifie(13, 14, drag);
  EXPECT_EQ(created->LPointsX[0], 7);
  EXPECT_EQ(created->LPointsY[0], 6);
  EXPECT_EQ(created->LPointsX[1], 13);
  EXPECT_EQ(created->LPointsY[1], 14);
}

TEST_F(LineDrag, ConstrainedDragSnapsToTheAllowedDirections) {
  const struct {
    double x, y, endX, endY;
  } cases[] = {
      {10, 2, 10, 0},    // 11.3 degrees: 0
      {-10, 3, -10, 0},  // nearest is 0 + 180
      {4, 10, 0, 10},    // 68.2 degrees: 90 beats 45
      {5, 5, 5, 5},      // |dx| = |dy|: the pointer's y is taken, x follows the 45 direction
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    auto l = Grabbed();
    l->Modifie_Contraint(c.x, c.y);
    EXPECT_NEAR(l->LPointsX[1], c.endX, 1e-9);
    EXPECT_NEAR(l->LPointsY[1], c.endY, 1e-9);
    EXPECT_EQ(l->LPointsX[0], 0);
  }
}

TEST_F(LineDrag, OfEquallyNearDirectionsTheEarlierEntryWins) {
  // Pointer along 0 degrees: 60 and 120 + 180 are both 60 away.
  Module1::Tab_ConstrainAngle = CheckedArray<double>{60, 120};
  auto l = Grabbed();
  l->Modifie_Contraint(10, 0);
  EXPECT_NEAR(l->LPointsY[1], 10 * std::tan(60 * 3.141592653589793 / 180), 1e-9);
}

TEST_F(LineDrag, DirectionsAlongAnAxisNeverThrowTheEndFarAway) {
  // Only 0 allowed: a pointer mostly above the fixed end and slightly left of
  // it takes 180 degrees, whose tangent is zero up to rounding.
  Module1::Tab_ConstrainAngle = CheckedArray<double>{0};
  auto l = Grabbed();
  l->Modifie_Contraint(-1, 5);
  EXPECT_EQ(l->LPointsY[1], 5);
  EXPECT_EQ(l->LPointsX[1], 0);
  // Only 90 allowed, pointer mostly to the right: the end stays on the vertical.
  Module1::Tab_ConstrainAngle = CheckedArray<double>{90};
  l->Modifie_Contraint(5, 1);
  EXPECT_EQ(l->LPointsX[1], 5);
  EXPECT_EQ(l->LPointsY[1], 0);
  // Option held on a line pointing along -x.
  Module1::Tab_ConstrainAngle = CheckedArray<double>{0, 45, 90, 135};
  auto back = Grabbed(-4, 0);
  Scripted().modifiers.option = true;
  back->Modifie_Contraint(-2, 7);
  EXPECT_EQ(back->LPointsX[1], 0);
  EXPECT_EQ(back->LPointsY[1], 7);
}

TEST_F(LineDrag, AnEmptyAngleTableGivesTheFreeDrag) {
  Module1::Tab_ConstrainAngle = CheckedArray<double>();
  auto l = Grabbed();
  l->Modifie_Contraint(3, 7);
  EXPECT_EQ(l->LPointsX[1], 3);
  EXPECT_EQ(l->LPointsY[1], 7);
}

TEST_F(LineDrag, OptionKeepsTheDirectionAndChangesTheLength) {
  Scripted().modifiers.option = true;
  auto l = Grabbed(2, 1);
  l->Modifie_Contraint(10, 0);  // farther in x: x taken, y follows
  EXPECT_NEAR(l->LPointsX[1], 10, 1e-9);
  EXPECT_NEAR(l->LPointsY[1], 5, 1e-9);
  l->Modifie_Contraint(1, 8);  // farther in y: y taken
  EXPECT_NEAR(l->LPointsX[1], 16, 1e-9);
  EXPECT_NEAR(l->LPointsY[1], 8, 1e-9);
}

TEST_F(LineDrag, Tool18KeepsTheCentreAtThePressPoint) {
  doc->gesture.Fl_Create = true;
  const HandleDrag drag = HandleDrag::For(Tool::FromNumber(18));  // pressed at the origin
  auto l = Grabbed(0, 0);
  l->Modifie_Contraint(10, 1, drag);
  EXPECT_NEAR(l->LPointsX[1], 10, 1e-9);
  EXPECT_NEAR(l->LPointsY[1], 0, 1e-9);
  EXPECT_NEAR(l->LPointsX[0], -10, 1e-9);
  EXPECT_NEAR(l->LPointsY[0], 0, 1e-9);
  EXPECT_NEAR(l->Min_x, -10, 1e-9);
}

TEST_F(LineDrag, UnequalIndicesMoveEachCoordinateFreely) {
  auto l = Line(0, 0, 5, 5);
  l->x_modif = 0;
  l->y_modif = 1;
  l->Modifie_Contraint(2, 9);
  EXPECT_EQ(l->LPointsX[0], 2);
  EXPECT_EQ(l->LPointsY[0], 0);
  EXPECT_EQ(l->LPointsX[1], 5);
  EXPECT_EQ(l->LPointsY[1], 9);
}

}  // namespace
