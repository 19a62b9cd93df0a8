/*
 * Checks the point predicates at the edge of their tolerances, with pairs of points that lie just
 * inside and just outside. Most tests call a predicate on bare numbers or on a small shape from
 * the support helpers, then compare the answer. Where a shape of the wrong kind is passed, the
 * answer must be false and the log must name the predicate, so the order of calls and log checks
 * matters.
 */
#include "GeometryTestSupport.h"

using namespace Geometrie;
using namespace GeoTest;

namespace {
class PointTests : public GeometryTest {};
}  // namespace

TEST_F(PointTests, PointNearASegment) {
  struct Case {
    double px, py, x1, y1, x2, y2, tol;
    bool expected;
  } cases[] = {
      {5, 0.00005, 0, 0, 10, 0, 1e-4, true},
      {5, 0.0001, 0, 0, 10, 0, 1e-4, false},  // distance equal to the tolerance
      {10.00005, 0, 0, 0, 10, 0, 1e-4, true},
      {-0.0002, 0, 0, 0, 10, 0, 1e-4, false},
      {2.4, 5, 2, 0, 2, 10, 0.5, true},  // vertical: the widened box decides
      {2.6, 5, 2, 0, 2, 10, 0.5, false},
      {0.9, 0.9, 1, 1, 1, 1, 0.1, true},  // zero length, corner of the box
      {1.1, 1.1, 1, 1, 1, 1, 0.1, true},
      {1.1000001, 1, 1, 1, 1, 1, 0.1, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Point_In_Line(c.px, c.py, c.x1, c.y1, c.x2, c.y2, c.tol), c.expected)
        << c.px << "," << c.py;
  EXPECT_TRUE(Point_In_Line(5, 0.00005, Line(0, 0, 10, 0), 1e-4));
}

TEST_F(PointTests, LineEndsAreExact) {
  const auto l = Line(1, 2, 3, 4);
  EXPECT_TRUE(Point_Extremite_Ligne(3, 4, l));
  EXPECT_TRUE(Point_Extremite_Ligne(1, 2, l));
  // Ends are compared without tolerance, so 1e-12 is already a miss; (1, 4) below mixes the x of
  // one end with the y of the other.
  EXPECT_FALSE(Point_Extremite_Ligne(3 + 1e-12, 4, l));
  EXPECT_FALSE(Point_Extremite_Ligne(1, 4, l));
}

TEST_F(PointTests, PointInOval) {
  EXPECT_TRUE(Point_In_Oval(1, 0, 0, 0, 1, 1, 0));
  EXPECT_TRUE(Point_In_Oval(1.0000004, 0, 0, 0, 1, 1, 0));
  EXPECT_FALSE(Point_In_Oval(1.000001, 0, 0, 0, 1, 1, 0));
  // Turned a quarter about its centre (2, 1), the 4 by 2 oval spans x 1 to 3 and y -1 to 3.
  const auto turned = Box<Objet_Oval>(0, 0, 4, 2, 90);
  EXPECT_TRUE(Point_In_Oval(2, 2.9, turned));
  EXPECT_FALSE(Point_In_Oval(3.9, 1, turned));
  const auto flat = Box<Objet_Oval>(0, 1, 4, 1);
  EXPECT_FALSE(Point_In_Oval(2, 1, flat));  // a flat oval holds no point, not even its centre
  // Must stay ahead of the call with a line, which logs under this same name.
  EXPECT_FALSE(Reported("Geometrie:Point_In_Oval"));
  // Only boxes have an inscribed oval.
  EXPECT_FALSE(Point_In_Oval(0.5, 0.5, Line(0, 0, 1, 1)));
  EXPECT_TRUE(Reported("Geometrie:Point_In_Oval"));
}

TEST_F(PointTests, PointInBox) {
  const auto box = Box<Objet_Rect>(0, 0, 10, 5);
  EXPECT_TRUE(Point_In_Rect(10, 5, box));
  EXPECT_FALSE(Point_In_Rect(10.000001, 5, box));
  // About the centre (5, 2.5) the turned box covers x 2.5 to 7.5 and y -2.5 to 7.5.
  const auto turned = Box<Objet_Rect>(0, 0, 10, 5, 90);
  EXPECT_TRUE(Point_In_Rect(5, 7.4, turned));
  EXPECT_FALSE(Point_In_Rect(9, 2.5, turned));
  // Not a box: no rotation, points 0 and 1 as corners.
  EXPECT_TRUE(Point_In_Rect(5, 2, Line(0, 0, 10, 5)));
  // The corners are not sorted: no x is both at least 10 and at most 0.
  EXPECT_FALSE(Point_In_Rect(5, 2, Line(10, 5, 0, 0)));
  EXPECT_FALSE(Point_In_Rect(5, 2, Ref<Objet_Dessin>()));
  EXPECT_TRUE(Reported("Geometrie:Point_In_Rect"));
}

TEST_F(PointTests, PointInArcSector) {
  const auto quarter = Arc(0, 0, 10, 10, 0, 90);
  EXPECT_TRUE(Point_In_Arc(3, 3, quarter));
  EXPECT_FALSE(Point_In_Arc(-3, 3, quarter));
  EXPECT_FALSE(Point_In_Arc(8, 8, quarter));
  EXPECT_TRUE(Point_In_Arc(0, 0, quarter));  // direction 0 lies in the range
  EXPECT_FALSE(Point_In_Arc(0, 0, Arc(0, 0, 10, 10, 10, 90)));
  // The range runs from 350 to 370 degrees, so a direction of about 5.7 has to match as 365.7.
  const auto acrossZero = Arc(0, 0, 10, 10, 350, 20);
  EXPECT_TRUE(Point_In_Arc(5, 0.5, acrossZero));
  EXPECT_TRUE(Point_In_Arc(5, -0.5, acrossZero));
  const auto backwards = Arc(0, 0, 10, 10, 90, -90);  // the same sector from the other end
  EXPECT_TRUE(Point_In_Arc(3, 3, backwards));
  EXPECT_FALSE(Point_In_Arc(-3, 3, backwards));
  EXPECT_FALSE(Point_In_Arc(1, 1, Line(0, 0, 1, 1)));  // no third point
  EXPECT_TRUE(Reported("Geometrie:Point_In_Arc"));
}

TEST_F(PointTests, PointOnArcCurve) {
  // Starting at -10 keeps direction 0 in the middle of the range, so only the distance decides the
  // first two answers.
  const auto circle = Arc(0, 0, 10, 10, -10, 20);
  EXPECT_TRUE(Point_On_Arc(10, 0.00001, circle));
  EXPECT_FALSE(Point_On_Arc(10.0002, 0, circle));
  EXPECT_FALSE(Point_On_Arc(-10, 0, circle));  // on the circle, out of range
  const auto ellipse = Arc(0, 0, 10, 5, -10, 20);
  // The ellipse allows more than the circle: (10.00049 / 10)² is about 1.000098 and passes,
  // (10.0006 / 10)² is about 1.00012 and fails.
  EXPECT_TRUE(Point_On_Arc(10.00049, 0, ellipse));
  EXPECT_FALSE(Point_On_Arc(10.0006, 0, ellipse));
  EXPECT_FALSE(Point_On_Arc(0, 0, Arc(0, 0, 0, 5, 0, 90)));  // zero radius of an ellipse
}
