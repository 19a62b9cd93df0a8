// Moving, rotating, scaling and mirroring point lists, with their arrow
// heads and fill strokes.
#include "PointListTestSupport.h"
#include "core/THachure.h"
#include "objects/Objet_Texture.h"

using namespace PolyTest;

namespace {

// Each test starts from a fresh fixture, so the beep count read through ui covers that test's
// refused edits only.
class PolygonTransform : public PointListTest {};

TEST_F(PolygonTransform, RotateAQuarterTurn) {
  const auto p = With<Objet_Polygon>({0, 1, 1, 0}, {0, 0, 1, 1});
  // The angle is in radians and (x, y) goes to (-y, x), so (1, 0) becomes (0, 1). The comparison
  // needs a tolerance because the cosine of the rounded angle is not exactly 0.
  p->Rotate(0, 0, 1.5707963267949);
  const double ex[] = {0, 0, -1, -1}, ey[] = {0, 1, 1, 0};
  for (long i = 0; i < 4; ++i) {
    EXPECT_NEAR(p->LPointsX[i], ex[i], 1e-9);
    EXPECT_NEAR(p->LPointsY[i], ey[i], 1e-9);
  }
  EXPECT_NEAR(p->Min_x, -1, 1e-9);
}

TEST_F(PolygonTransform, ALockedPolygonRefusesAllButScaling) {
  const auto p = With<Objet_Polygon>({1, 2}, {3, 4});
  p->isLocked = true;
  p->Deplace(5, 5);
  p->Rotate(0, 0, 1);
  p->MirrorH(0);
  p->MirrorV(0);
  // One beep for each of the four refused edits; the points must be untouched as well.
  EXPECT_EQ(ui->beeps, 4);
  EXPECT_EQ(p->LPointsX, Arr({1, 2}));
  EXPECT_EQ(p->LPointsY, Arr({3, 4}));
  // Scaling ignores the lock: x doubles to 2 and 4, y triples to 9 and 12.
  p->Scale(2, 3, true, true);
  EXPECT_EQ(p->LPointsX, Arr({2, 4}));
  EXPECT_EQ(p->LPointsY, Arr({9, 12}));
}

TEST_F(PolygonTransform, ScalingScalesArrowHeadsOnlyWhenAsked) {
  const auto p = With<Objet_Polygon>({1, 2}, {3, 4});
  p->AArrow(Arrow(1, 10, 4, 2), true, true);
  p->Scale(2, 1, true, false);
  EXPECT_EQ(p->FlecheD->Longueur1, 10);
  p->Scale(2, 1, true, true);
  // Heads grow by the mean of the two factors, (2 + 1) / 2 = 1.5, so 10 becomes 15, 4 becomes 6
  // and 2 becomes 3. The angle is no length and stays at 30.
  EXPECT_EQ(p->FlecheD->Longueur1, 15);
  EXPECT_EQ(p->FlecheF->Longueur2, 6);
  EXPECT_EQ(p->FlecheF->Delta, 3);
  EXPECT_EQ(p->FlecheF->Angle, 30);
  p->Scale(-1, 1, false, false);  // a mirror in the y axis
  // The points were doubled by both earlier calls, with or without the heads: 1 and 2 became 4 and
  // 8 before the sign changed.
  EXPECT_EQ(p->LPointsX, Arr({-4, -8}));
}

TEST_F(PolygonTransform, MirroringReversesTheWindingKeepingTheFirstPoint) {
  const auto p = With<Objet_Polygon>({0, 10, 10, 0}, {0, 0, 10, 10});
  ASSERT_TRUE(p->ClockWise());
  // Each x becomes 2 * 20 - x, so 0 gives 40 and 10 gives 30. The points keep their order in the
  // list, which is what turns the winding round.
  p->MirrorH(20);
  EXPECT_EQ(p->LPointsX, Arr({40, 30, 30, 40}));
  EXPECT_FALSE(p->ClockWise());
  p->MirrorV(0);
  EXPECT_EQ(p->LPointsY, Arr({0, 0, -10, -10}));
  EXPECT_EQ(p->Min_y, -10);
}

TEST_F(PolygonTransform, ATransformThatKeepsTheBoundsStillRenewsTheFill) {
  const auto p = With<Objet_Polygon>({0, 10, 0}, {0, 5, 10});
  auto hatch = Ref<THachure>::make();
  hatch->Space1 = 1;
  p->Affecte_Hatch(hatch, 0.25);
  // Holding this reference keeps the old strokes alive, so new ones cannot land at the same
  // address and the pointer comparison below is reliable.
  const Ref<Objet_Texture> before = p->FillStrokes();
  ASSERT_TRUE(before);
  // x becomes 10 - x, giving 10, 0, 10: the box still runs from 0 to 10, so comparing bounds alone
  // would miss the change.
  p->MirrorH(5);  // same bounds, other outline
  EXPECT_EQ(p->Min_x, 0);
  EXPECT_EQ(p->Max_x, 10);
  ASSERT_TRUE(p->FillStrokes());
  EXPECT_NE(p->FillStrokes().get(), before.get());
  const Ref<Objet_Texture> mirrored = p->FillStrokes();
  // A half turn about the centre of the box also maps the box onto itself, up to rounding.
  p->Rotate(5, 5, 3.141592653589793);
  EXPECT_NE(p->FillStrokes().get(), mirrored.get());
}

TEST_F(PolygonTransform, MovingKeepsTheFillValid) {
  const auto p = With<Objet_Polygon>({0, 10, 0}, {0, 5, 10});
  const auto strokes = Objet_Dessin::Make<Objet_Texture>(nullptr);
  strokes->Tabx = Arr({1, 2});
  strokes->Taby = Arr({1, 1});
  p->Set_mObj_Texture(strokes);
  // A move shifts the existing strokes along with the points, 1 and 2 becoming 4 and 5, and the
  // base box follows, so nothing has to be made again.
  p->Deplace(3, 4);
  EXPECT_EQ(p->LPointsX, Arr({3, 13, 3}));
  EXPECT_EQ(p->FillStrokes().get(), strokes.get());
  EXPECT_EQ(strokes->Tabx, Arr({4, 5}));
  EXPECT_EQ(p->baseX0(), p->Min_x);
  EXPECT_EQ(p->baseY1(), p->Max_y);
}

TEST_F(PolygonTransform, SplinesCarryTheirCurve) {
  const auto s = With<Objet_Spline>({0, 10, 20}, {0, 10, 0});
  // A copy, not a reference, so it still holds the old curve after the move.
  const CheckedArray<double> curveX = s->LocalPointsX();
  s->Deplace(100, 0);
  ASSERT_EQ(s->LocalPointsX().Count(), curveX.Count());
  for (long i = 0; i < curveX.Count(); ++i)
    EXPECT_NEAR(s->LocalPointsX()[i], curveX[i] + 100, 1e-9);
  const double top = s->Max_y;
  // After the move the points span x from 100 to 120. The half turn sends x to 220 - x and y to
  // -y, so the largest x is 220 - 100 = 120 and the old top becomes the new bottom.
  s->Rotate(110, 0, 3.141592653589793);
  EXPECT_NEAR(s->Max_x, 120, 1e-9);
  EXPECT_NEAR(s->Min_y, -top, 1e-9);  // the curve followed its turned points
}

TEST_F(PolygonTransform, BezierMovesShiftAndOtherTransformsResample) {
  const auto b = Bezier({0, 0, 10, 20, 30, 40}, {0, 0, 20, 20, 0, 0});
  const auto strokes = Objet_Dessin::Make<Objet_Texture>(nullptr);
  b->Set_mObj_Texture(strokes);
  const double mid = b->LPointsY[15];
  b->Deplace(5, 1);
  EXPECT_EQ(b->mPtsX[1], 5);
  EXPECT_DOUBLE_EQ(b->LPointsY[15], mid + 1);
  EXPECT_EQ(b->baseX0(), b->Min_x);
  EXPECT_EQ(b->FillStrokes().get(), strokes.get());
  b->Rotate(5, 1, 3.141592653589793);
  // The half turn about (5, 1) sends y to 2 - y, and the moved sample stood at mid + 1, which
  // leaves 1 - mid.
  EXPECT_NEAR(b->LPointsY[15], 1 - mid, 1e-9);
  // Turned, the curve gets strokes of its own hatch: without one, none.
  EXPECT_FALSE(b->FillStrokes());
  b->Scale(2, 2, false, false);
  // Sample 30 falls exactly on control entry 4, so the samples must be taken again from the scaled
  // control points.
  EXPECT_EQ(b->LPointsX[30], b->mPtsX[4]);
  b->isLocked = true;
  b->MirrorV(0);
  // Only the mirror after locking beeps; the earlier move, turn and scaling were accepted.
  EXPECT_EQ(ui->beeps, 1);
}

TEST_F(PolygonTransform, AnEmptyListStaysEmpty) {
  const auto p = With<Objet_Polygon>({}, {});
  // A marker no point could produce: with an empty list the transforms must leave the old bounds
  // as they are.
  p->Min_x = 7;
  p->Deplace(1, 1);
  p->Rotate(0, 0, 1);
  p->Scale(2, 2, true, true);
  p->MirrorH(3);
  p->MirrorV(3);
  EXPECT_TRUE(p->LPointsX.empty());
  EXPECT_EQ(p->Min_x, 7);
}

}  // namespace
