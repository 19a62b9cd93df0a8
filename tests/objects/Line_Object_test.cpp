/*
 * Checks the line object without drawing it: measures, hit tests, snapping, rotation, scaling and
 * the ownership of its arrow heads. Hit tests on handles leave the index of the grabbed end in the
 * object, and snapping reads that state to pass over the end being dragged. Rotation and scaling
 * are checked on the bounding box as well as on the points, because both must change together.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Box_TestSupport.h"

using namespace BoxTest;

namespace {

class LineObject : public Fixture {};

TEST_F(LineObject, KindNameAndLength) {
  const auto l = Line(1, 2, 4, 6);
  EXPECT_EQ(l->Return_type(), 1);
  EXPECT_EQ(l->Return_Name(), "Line");
  EXPECT_DOUBLE_EQ(l->Longueur_Objet(1), 5);
  EXPECT_DOUBLE_EQ(l->Longueur_Objet(0.5), 2.5);
  EXPECT_DOUBLE_EQ(Line(3, 3, 3, 3)->Longueur_Objet(1), 0);
  // A line has no perimeter or area and answers -1, whereas a line of zero length has a real
  // measure of 0.
  EXPECT_EQ(l->Perimetre_Objet(1), -1);
  EXPECT_EQ(l->Surface_Objet(1), -1);
}

// The point at 10.8, 10.8 is about 1.13 from the end yet hits, so the ends use a square of half
// side 1 and not a circle. A distance of exactly the tolerance misses beside the horizontal line
// but hits beside the vertical one.
TEST_F(LineObject, HitTestOfTheSegment) {
  const auto slanted = Line(0, 0, 10, 10);
  const auto vertical = Line(5, 0, 5, 10);
  const auto dot = Line(3, 3, 3, 3);
  const auto horizontal = Line(0, 0, 10, 0);
  const struct {
    const char* what;
    Ref<Objet_Line> line;
    double x, y;
    bool hit;
  } cases[] = {
      {"on the line", slanted, 5, 5, true},
      {"just inside the tolerance", horizontal, 5, 0.999, true},
      {"exactly the tolerance away", horizontal, 5, 1, false},
      {"prolongation inside the end square", slanted, 10.8, 10.8, true},
      {"prolongation beyond the end square", slanted, 11.2, 11.2, false},
      {"vertical, tolerance to the side", vertical, 6, 4, true},
      {"vertical, beyond the tolerance", vertical, 6.01, 4, false},
      {"coinciding ends, in the square", dot, 3.9, 2.1, true},
      {"coinciding ends, outside", dot, 4.1, 3, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.line->Clic_On(c.x, c.y, 1), c.hit);
  }
}

TEST_F(LineObject, HandleHitPrefersTheStartAndIncludesTheEdge) {
  auto l = Line(0, 0, 10, 0);
  EXPECT_TRUE(l->Clic_On_Poignees(11, 1, 1));  // corner of the end square
  EXPECT_TRUE(l->isModif);
  // Both fields hold the index of the grabbed end, 0 or 1; a miss sets them back to -1.
  EXPECT_EQ(l->x_modif, 1);
  EXPECT_EQ(l->y_modif, 1);
  EXPECT_FALSE(l->Clic_On_Poignees(5, 0, 1));
  EXPECT_FALSE(l->isModif);
  EXPECT_EQ(l->x_modif, -1);
  EXPECT_EQ(l->y_modif, -1);
  auto shortLine = Line(0, 0, 0.5, 0);
  // The point is nearer to the second end (0.2) than to the first (0.3), but the first is tested
  // first and wins.
  EXPECT_TRUE(shortLine->Clic_On_Poignees(0.3, 0, 1));
  EXPECT_EQ(shortLine->x_modif, 0);
}

TEST_F(LineObject, SnapsTakeTheFirstEndWithinReachAndSkipTheDraggedOne) {
  Geometrie::SnapPoint pointer;
  auto l = Line(0, 0, 4, 0);
  pointer.x = 3;
  pointer.y = 0;
  // The reach is passed as a square: 9 lets an end at distance 3 through.
  const Geometrie::SnapResult snap = l->Extremite_Near(pointer.x, pointer.y, 9);
  EXPECT_TRUE(pointer.Take(snap));  // end 0 at distance 3, though end 1 is nearer
  EXPECT_EQ(pointer.x, 0);
  EXPECT_EQ(snap.dist, 3);

  l->isModif = true;
  l->x_modif = 0;
  // Taking a snap moves the pointer, so its position is set again before each new question.
  pointer.x = 3;
  EXPECT_TRUE(pointer.Take(l->Extremite_Near(pointer.x, pointer.y, 9)));
  EXPECT_EQ(pointer.x, 4);
  l->x_modif = 1;
  pointer.x = 3;
  pointer.y = 0;
  const Geometrie::SnapResult snap2 = l->Extremite_Near(pointer.x, pointer.y, 1);
  EXPECT_FALSE(pointer.Take(snap2));  // only end 0 is offered, and it is out of reach
  EXPECT_EQ(pointer.x, 3);
  EXPECT_EQ(snap2.dist, 0);

  pointer.x = 2;
  pointer.y = 0;
  // A line offers no centre, however wide the reach; its halfway point is offered by Middle_Near,
  // where a reach of 0 accepts an exact match.
  EXPECT_FALSE(pointer.Take(l->Center_Near(pointer.x, pointer.y, 100)));
  const Geometrie::SnapResult snap3 = l->Middle_Near(pointer.x, pointer.y, 0);
  EXPECT_TRUE(pointer.Take(snap3));
  EXPECT_EQ(snap3.dist, 0);
}

TEST_F(LineObject, RotationTurnsBothEndsAndALockedLineBeeps) {
  auto l = Line(1, 0, 3, 0);
  // A quarter turn about the origin sends (1, 0) to (0, 1) and (3, 0) to (0, 3). The tolerances
  // absorb the rounding of sine and cosine.
  l->Rotate(0, 0, 1.5707963267948966);
  EXPECT_NEAR(l->LPointsX[0], 0, 1e-12);
  EXPECT_NEAR(l->LPointsY[0], 1, 1e-12);
  EXPECT_NEAR(l->LPointsY[1], 3, 1e-12);
  EXPECT_NEAR(l->Max_y, 3, 1e-12);

  auto locked = Line(1, 0, 3, 0);
  locked->isLocked = true;
  locked->Rotate(0, 0, 1);
  EXPECT_EQ(Scripted().beeps, 1);
  EXPECT_EQ(locked->LPointsX[1], 3);
  EXPECT_EQ(locked->Max_x, 3);
}

TEST_F(LineObject, ScalingScalesTheArrowsByTheMeanFactor) {
  auto l = Line(1, 1, 2, 3);
  l->Ep_Trait = 0.5;
  auto head = Ref<TArrow>::make();
  head->Affecte(1, 2, 4, 30, false, 1, 5);
  l->AArrow(head, true, true);
  // The points take each factor on its own axis, while the heads take the mean (2 + 4) / 2 = 3:
  // lengths 2 and 4 become 6 and 12, and the offset 5 becomes 15. The head's angle and the line
  // width stay.
  l->Scale(2, 4, false, true);
  EXPECT_EQ(l->LPointsX[1], 4);
  EXPECT_EQ(l->LPointsY[1], 12);
  EXPECT_EQ(l->Max_y, 12);
  EXPECT_EQ(l->Ep_Trait, 0.5);
  for (const auto& a : {l->FlecheD, l->FlecheF}) {
    EXPECT_EQ(a->Longueur1, 6);
    EXPECT_EQ(a->Longueur2, 12);
    EXPECT_EQ(a->Delta, 15);
    EXPECT_EQ(a->Angle, 30);
  }
  // With the last argument false the heads keep their size although the points are scaled again.
  l->Scale(2, 4, false, false);
  EXPECT_EQ(l->FlecheD->Longueur1, 6);
}

TEST_F(LineObject, ArrowHeadsAreTheLinesOwnCopies) {
  auto l = Line(0, 0, 1, 0);
  auto head = Ref<TArrow>::make();
  head->Affecte(2, 3, 3, 20, true, 1, 0);
  l->AArrow(head, true, true);
  // Changing the record after handing it over must not reach the line, and the two ends must not
  // share one copy either.
  head->Longueur1 = 99;
  EXPECT_EQ(l->FlecheD->Longueur1, 3);
  EXPECT_NE(l->FlecheD.get(), l->FlecheF.get());

  // The flags choose the ends to be changed: a null head removes the end arrow, and the start
  // arrow stays because its flag is false.
  l->AArrow(nullptr, false, true);
  EXPECT_TRUE(l->FlecheD);
  EXPECT_FALSE(l->FlecheF);
  l->AArrow(Ref<TArrow>::make(), true, false);  // kind 0 removes
  EXPECT_FALSE(l->FlecheD);

  l->AArrow(head, false, true);
  const auto copy = Objet_Dessin::Make<Objet_Line>(l);
  ASSERT_TRUE(copy->FlecheF);
  EXPECT_NE(copy->FlecheF.get(), l->FlecheF.get());
  EXPECT_EQ(copy->FlecheF->Longueur1, 99);
  EXPECT_FALSE(copy->FlecheD);

  // Building a line from another kind takes over its two points but leaves both arrow references
  // empty.
  const auto fromRect = Objet_Dessin::Make<Objet_Line>(Box<Objet_Rect>(1, 2, 3, 4));
  EXPECT_EQ(fromRect->LPointsX[1], 3);
  EXPECT_FALSE(fromRect->FlecheD);
  EXPECT_FALSE(fromRect->FlecheF);
}

}  // namespace
