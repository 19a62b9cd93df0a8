/*
 * Checks how ovals, arcs, rectangles and rounded rectangles become polygons. Each test builds a
 * box or an arc with the shared makers, passes it to a conversion and compares point counts,
 * single points, bounds and copied attributes with values worked out by hand. The counts pin the
 * sampling rule: points one step apart from the start angle, then the exact end. Input of the
 * wrong kind or with unusable numbers must give a nil polygon, and several tests also look for the
 * crash report, which the fixture empties before each test.
 */
#include <cmath>
#include <limits>

#include "GeometryTestSupport.h"

using namespace Geometrie;
using namespace GeoTest;

namespace {
class Conversions : public GeometryTest {};

// Compares both coordinates of one point. The default tolerance suits expected values written to
// five decimals; callers pass 0 where the coordinates must come through without rounding.
void ExpectPoint(const Ref<Objet_Polygon>& p, long i, double x, double y, double tol = 1e-5) {
  EXPECT_NEAR(p->LPointsX[i], x, tol) << "point " << i;
  EXPECT_NEAR(p->LPointsY[i], y, tol) << "point " << i;
}
}  // namespace

TEST_F(Conversions, SamplingKernelPointCounts) {
  // A turn of 6.28319 at step 0.06 holds 104 whole steps, so 105 points from angle 0 to 6.24 plus
  // the end make 106. A negative sweep walks backwards by the same rule: 1.5708 / 0.06 gives 26
  // whole steps, hence 27 points plus the end.
  struct Case {
    double x1, y1, x2, y2, start, sweep, step;
    long count;
  } cases[] = {
      {-10, -10, 10, 10, 0, 6.2831853071796, 0.06, 106},
      {-10, -10, 10, 10, 0, 6.2831853071796, 0.03, 211},
      {-1000, -1000, 1000, 1000, 0, 6.2831853071796, 0.06, 142},  // the cap replaces the step
      {-1000, -1000, 1000, 1000, 0, 6.2831853071796, 0.03, 211},
      {5, 5, 5, 5, 0, 6.2831853071796, 0.06, 106},    // zero size
      {0, 0, 1, 0.5, 0, 6.2831853071796, 0.06, 106},  // rx + ry below 1
      {-10, -10, 10, 10, 0, -1.5707963267949, 0.06, 28},
      {-10, -10, 10, 10, 1, 0, 0.06, 1},       // zero sweep
      {-10, -10, 10, 10, 1, 0.0001, 0.06, 1},  // within 1e-4 of the start
      {-10, -10, 10, 10, 1, 0.01, 0.06, 2},    // the start and the end
      {-10, -10, 10, 10, 0, 1, 0.0001, 1001},  // a step below the floor is raised to 0.001
  };
  for (const Case& c : cases) {
    const auto p = DoConvertOvalToPolygon(c.x1, c.y1, c.x2, c.y2, c.start, c.sweep, c.step);
    ASSERT_FALSE(p.isNil());
    EXPECT_EQ(p->LPointsX.Count(), c.count) << c.x2 << " " << c.sweep << " " << c.step;
    EXPECT_EQ(p->LPointsY.Count(), c.count);
  }
  auto p = DoConvertOvalToPolygon(-10, -10, 10, 10, 0, 6.2831853071796, 0.06);
  ExpectPoint(p, 0, 10, 0);
  // One step along the circle: 10 cos 0.06 and 10 sin 0.06.
  ExpectPoint(p, 1, 9.98201, 0.59964);
  ExpectPoint(p, 105, 10, 0, 1e-12);
  // The bounds come from the sampled points, and none falls exactly on the half turn. The nearest,
  // at 52 * 0.06 = 3.12, reaches about -9.9977, hence the wide tolerance.
  EXPECT_NEAR(p->Min_x, -10, 3e-3);
  p = DoConvertOvalToPolygon(-1000, -1000, 1000, 1000, 0, 6.2831853071796, 0.06);
  // Here the cosine of the step is 0.999, which is 1 - 1/1000, so the capped step is about 0.0447.
  // A full turn then takes 140 whole steps, giving 142 points, while a requested 0.03 is already
  // finer and stays.
  ExpectPoint(p, 1, 999, 44.71018);
  p = DoConvertOvalToPolygon(-10, -10, 10, 10, 0, -1.5707963267949, 0.06);
  ExpectPoint(p, 1, 9.98201, -0.59964);
  ExpectPoint(p, 27, 0, -10);
}

TEST_F(Conversions, ABadSweepIsAFailureNotAHugeOutline) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_TRUE(DoConvertOvalToPolygon(-10, -10, 10, 10, 0, inf, 0.06).isNil());
  EXPECT_TRUE(Reported("Geometrie:DoConvertOvalToPolygon"));
  // The sweep is finite but would need more than ten million million points, so it has to fail
  // before they are stored.
  EXPECT_TRUE(DoConvertOvalToPolygon(0, 0, 0.5, 0.1, 0, 1e12, 0.06).isNil());
  // With radii 0.25 and 0.05 the sum is below 1, and a step of 0 must fail here, since it would
  // never reach the end.
  EXPECT_TRUE(DoConvertOvalToPolygon(0, 0, 0.5, 0.1, 0, 1, 0).isNil());
  EXPECT_TRUE(DoConvertOvalToPolygon(-1, -1, 1, 1, 0, std::nan(""), 0.06).isNil());
  EXPECT_TRUE(DoConvertOvalToPolygon(-1, -1, 1, 1, -inf, 1, 0.06).isNil());
  // Arcs and arc lengths with absurd angles end too.
  EXPECT_TRUE(DoConvertArcToPolygon(Arc(0, 0, 10, 10, 0, 1e300)).isNil());
  EXPECT_TRUE(std::isfinite(Longueur_Arc(0, 0, 20, 10, 0, 1e300)));
}

TEST_F(Conversions, OvalsCarryTheirAttributesAndTurn) {
  auto oval = Box<Objet_Oval>(0, 0, 20, 10, 90);
  oval->CLine = -1;
  oval->hexColorLine = "FF0000";
  oval->isSelected = true;
  oval->isLocked = true;
  oval->isGrouped = true;
  oval->Num_Group = CheckedArray<std::int64_t>{3, 8};
  oval->Num_Layer = 2;
  const auto p = DoConvertOvalToPolygon(oval, 0, 6.2831853071796, 0.06);
  ASSERT_FALSE(p.isNil());
  EXPECT_EQ(p->LPointsX.Count(), 106);
  // The oval has centre (10, 5) and radii 10 and 5. Its first point (20, 5) lies 10 to the right
  // of the centre, and the quarter turn moves it to (10, 15).
  ExpectPoint(p, 0, 10, 15);
  // After the turn the ideal bounds are 5 to 15 and -5 to 15. Only Max_y is met by a sample, the
  // start point; the other three fall slightly inside.
  EXPECT_NEAR(p->Min_x, 5.0003, 1e-4);
  EXPECT_NEAR(p->Min_y, -4.9977, 1e-4);
  EXPECT_NEAR(p->Max_x, 14.9981, 1e-4);
  EXPECT_NEAR(p->Max_y, 15, 1e-4);
  EXPECT_EQ(p->hexColorLine, "FF0000");
  EXPECT_TRUE(p->isSelected);
  // Selection, colour, layer and groups carry over, but the lock does not.
  EXPECT_FALSE(p->isLocked);
  EXPECT_EQ(p->LastGroupNumber(), 8);
  EXPECT_EQ(p->Num_Layer, 2);
  // The outline of the oval itself: step 0.03, not selected.
  ASSERT_FALSE(oval->Outline().isNil());
  EXPECT_EQ(oval->Outline()->LPointsX.Count(), 211);
  EXPECT_FALSE(oval->Outline()->isSelected);
  EXPECT_TRUE(DoConvertOvalToPolygon(Box<Objet_Rect>(0, 0, 1, 1), 0, 1, 0.06).isNil());
  EXPECT_TRUE(Reported("Geometrie:DoConvertOvalToPolygon"));
}

TEST_F(Conversions, Arcs) {
  auto arc = Arc(0, 0, 10, 10, 0, 90);
  auto p = DoConvertArcToPolygon(arc);
  // Arcs are sampled at 0.03: 1.5708 / 0.03 gives 52 whole steps, so 53 points plus the end.
  EXPECT_EQ(p->LPointsX.Count(), 54);
  ExpectPoint(p, 0, 10, 0);
  ExpectPoint(p, 53, 0, 10);
  arc->isRempli = true;
  p = DoConvertArcToPolygon(arc);
  EXPECT_EQ(p->LPointsX.Count(), 56);
  // A filled arc gets two more points, the centre and then the start again, which closes the
  // sector.
  ExpectPoint(p, 54, 0, 0, 0);
  ExpectPoint(p, 55, 10, 0, 0);
  EXPECT_TRUE(p->isRempli);

  // The second angle is a sweep, not an end angle: the arc runs from 30 to 60 degrees.
  arc = Arc(0, 0, 10, 10, 30, 30);
  p = DoConvertArcToPolygon(arc);
  EXPECT_EQ(p->LPointsX.Count(), 19);
  ExpectPoint(p, 0, 8.66025, 5);
  ExpectPoint(p, 18, 5, 8.66025);
  EXPECT_NEAR(p->Min_x, 5, 1e-5);
  EXPECT_NEAR(p->Max_y, 8.66025, 1e-5);
  arc->Set_mObj_Texture(Ref<Objet_Texture>::make());  // computed strokes close it like a fill
  p = DoConvertArcToPolygon(arc);
  EXPECT_EQ(p->LPointsX.Count(), 21);
  // The added centre point now counts in the bounds, which began at 5 for the open arc.
  EXPECT_EQ(p->Min_x, 0);
  EXPECT_EQ(p->Min_y, 0);

  p = DoConvertArcToPolygon(Arc(0, 0, 20, 10, 45, 90));
  EXPECT_EQ(p->LPointsX.Count(), 32);
  // The angles are true directions from the centre, so 45 degrees meets the ellipse where x equals
  // y: x² (1/400 + 1/100) = 1 gives 8.94427. Taken as the ellipse's parameter, 45 degrees would
  // give (14.14, 7.07). The parameter runs from 1.1071 to 2.0344, which is 30 whole steps of 0.03
  // and so 32 points.
  ExpectPoint(p, 0, 8.94427, 8.94427);
  ExpectPoint(p, 31, -8.94427, 8.94427);

  EXPECT_TRUE(DoConvertArcToPolygon(Line(0, 0, 1, 1)).isNil());
  EXPECT_TRUE(Reported("Geometrie:DoConvertArcToPolygon"));
}

TEST_F(Conversions, Rectangles) {
  auto p = DoConvertRectToPolygon(Box<Objet_Rect>(0, 0, 10, 5));
  // The first corner is repeated as a fifth point to close the outline.
  const double xs[] = {0, 10, 10, 0, 0}, ys[] = {0, 0, 5, 5, 0};
  ASSERT_EQ(p->LPointsX.Count(), 5);
  for (long i = 0; i < 5; ++i) ExpectPoint(p, i, xs[i], ys[i], 0);
  EXPECT_EQ(p->Max_x, 10);
  EXPECT_FALSE(p->isSelected);

  auto turned = Box<Objet_Rect>(0, 0, 10, 4, 90);
  turned->isSelected = true;
  turned->isLocked = true;  // the copy is not locked, so it turns
  p = DoConvertRectToPolygon(turned);
  // The turn is about the centre (5, 2): corner (0, 0) has offset (-5, -2), which becomes (2, -5)
  // and lands on (7, -3).
  const double tx[] = {7, 7, 3, 3, 7}, ty[] = {-3, 7, 7, -3, -3};
  for (long i = 0; i < 5; ++i) ExpectPoint(p, i, tx[i], ty[i], 1e-9);
  EXPECT_NEAR(p->Min_x, 3, 1e-9);
  EXPECT_NEAR(p->Max_y, 7, 1e-9);
  EXPECT_TRUE(p->isSelected);
  EXPECT_FALSE(p->isLocked);
  EXPECT_TRUE(DoConvertRectToPolygon(Box<Objet_Oval>(0, 0, 1, 1)).isNil());
  EXPECT_TRUE(Reported("Geometrie:DoConvertRectToPolygon"));
}

TEST_F(Conversions, RoundedRectangles) {
  auto rr = Box<Objet_RRect>(0, 0, 100, 50);
  rr->Diam1 = 20;
  rr->Diam2 = 10;
  auto p = DoConvertRRectToPolygon(rr);
  ASSERT_EQ(p->LPointsX.Count(), 149);
  // The outline is the top edge's start followed by four corners of 37 points each, 1 + 4 * 37 =
  // 149. Each corner begins at 1, 38, 75 or 112, and the last point falls back on the first.
  struct Pt {
    long i;
    double x, y;
  } pts[] = {{0, 10, 0},   {1, 90, 0},   {2, 90.43986, 0.00484}, {37, 100, 5}, {38, 100, 45},
             {74, 90, 50}, {75, 10, 50}, {111, 0, 45},           {112, 0, 5},  {148, 10, 0}};
  for (const Pt& q : pts) ExpectPoint(p, q.i, q.x, q.y);

  // With no diameters the corners keep their 37 points, but all of a corner's points collapse onto
  // the corner of the box.
  rr->Diam1 = rr->Diam2 = 0;
  p = DoConvertRRectToPolygon(rr);
  ExpectPoint(p, 0, 0, 0, 0);
  for (long i : {1L, 37L}) ExpectPoint(p, i, 100, 0, 1e-12);
  for (long i : {38L, 74L}) ExpectPoint(p, i, 100, 50, 1e-12);
  for (long i : {112L, 148L}) ExpectPoint(p, i, 0, 0, 1e-12);

  // The outline limits the diameters to the box; the stored ones stay.
  auto big = Box<Objet_RRect>(0, 0, 10, 4);
  big->Diam1 = 30;
  big->Diam2 = 2;
  big->Min_Max();
  EXPECT_EQ(big->Diam1, 30);
  ASSERT_FALSE(big->Outline().isNil());
  // The diameter 30 is limited to the width 10, so the horizontal radius is 5 and the top edge
  // shrinks to nothing: points 0 and 1 coincide at its middle.
  ExpectPoint(big->Outline(), 0, 5, 0, 1e-12);
  ExpectPoint(big->Outline(), 1, 5, 0, 1e-12);
  EXPECT_TRUE(DoConvertRRectToPolygon(Box<Objet_Rect>(0, 0, 1, 1)).isNil());
  EXPECT_TRUE(Reported("Geometrie:DoConvertRRectToPolygon"));
}
