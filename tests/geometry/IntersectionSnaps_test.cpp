// The pair snaps: the crossings each one offers, in its own order, strictly
// within its radius; what it refuses; and the point left bit for bit as it
// was after every false result (checked by Snap).
#include <cmath>
#include <functional>
#include <limits>

#include "SnapTestSupport.h"
#include "geometry/Inters_Oval.h"

namespace {

using namespace Geometrie;
using namespace SnapTest;
using GeoTest::Arc;
using GeoTest::Poly;
using GeoTest::Reported;
using GeoTest::Spline;

class PairSnaps : public Fixture {};

// --- Lines ------------------------------------------------------------------------

TEST_F(PairSnaps, LineLineTakesTheCrossingOfTheWholeLinesWithinTheRadius) {
  const auto a = L(0, 0, 100, 100), b = L(0, 100, 100, 0);
  EXPECT_TRUE(Snap(Intersection_Line_Line, a, b, 53, 48));
  EXPECT_AT(50, 50);
  EXPECT_FALSE(Snap(Intersection_Line_Line, a, b, 60, 48));
  EXPECT_FALSE(Snap(Intersection_Line_Line, a, b, 56, 58));  // exactly the radius
  EXPECT_TRUE(Snap(Intersection_Line_Line, a, b, 56, 57.99));

  // Beyond the ends of both segments.
  EXPECT_TRUE(Snap(Intersection_Line_Line, L(0, 0, 10, 10), L(0, 40, 10, 30), 21, 19));
  EXPECT_AT(20, 20);
  EXPECT_TRUE(Snap(Intersection_Line_Line, L(3, 0, 3, 10), L(0, 7, 10, 7), 3.5, 6.5));
  EXPECT_EQ(pointer.x, 3);
  EXPECT_EQ(pointer.y, 7);
}

TEST_F(PairSnaps, LineLineWithoutACrossing) {
  const struct {
    const char* what;
    Ref<Objet_Line> a, b;
  } cases[] = {
      {"parallel", L(0, 0, 10, 10), L(0, 5, 10, 15)},
      {"coinciding", L(0, 0, 10, 10), L(20, 20, 30, 30)},
      {"two verticals", L(5, 0, 5, 10), L(6, 0, 6, 10)},
      {"two verticals on one x", L(5, 0, 5, 10), L(5, 20, 5, 30)},
      {"a line of no length", L(5.5, 5.5, 5.5, 5.5), L(0, 0, 10, 10)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(Snap(Intersection_Line_Line, c.a, c.b, 5.5, 5.5));
    EXPECT_FALSE(Snap(Intersection_Line_Line, c.b, c.a, 5.5, 5.5));
  }
}

TEST_F(PairSnaps, LineRectVerticalSidesFirstAndTheBoxLimitsOnly) {
  const auto box = B(0, 0, 10, 5);
  // A corner cut off: the vertical side wins though the other is nearer.
  EXPECT_TRUE(Snap(Intersection_Line_Rect, L(-1, 2, 2, -1), box, 0.9, 0.2));
  EXPECT_AT(0, 1);
  // The line's own ends do not limit it.
  EXPECT_TRUE(Snap(Intersection_Line_Rect, L(-5, 1, -1, 1), box, 1, 1.5));
  EXPECT_AT(0, 1);
  // A vertical line meets only the horizontal sides.
  EXPECT_TRUE(Snap(Intersection_Line_Rect, L(3, -10, 3, 20), box, 3, 1));
  EXPECT_AT(3, 0);
  // On a bound is on the side, beyond it is not.
  EXPECT_TRUE(Snap(Intersection_Line_Rect, L(-5, 5, 15, 5), box, 0.5, 5));
  EXPECT_AT(0, 5);
  EXPECT_FALSE(Snap(Intersection_Line_Rect, L(-5, 6, 15, 6), box, 0.5, 6));

  // A horizontal line along a side: its crossings with the horizontal sides
  // are not numbers and are refused; the vertical sides are too far.
  front.snap.AccrocheCarre = 4;
  EXPECT_FALSE(Snap(Intersection_Line_Rect, L(-5, 0, 15, 0), box, 5, 0));
}

TEST_F(PairSnaps, LineOvalAndArcWithinTheLinesBounds) {
  const auto circle = Circle(5, 5, 5);
  EXPECT_FALSE(Snap(Intersection_Line_Oval, L(-5, 10, 15, 10), circle, 5, 10));   // tangent
  EXPECT_FALSE(Snap(Intersection_Line_Oval, L(-10, 5, -1, 5), circle, -0.5, 5));  // short
  EXPECT_TRUE(Snap(Intersection_Line_Oval, L(-10, 5, 1, 5), circle, -0.5, 5.5));
  EXPECT_NEAR_AT(0, 5, 1e-12);
  // The upper crossing is tried first, refused by the distance, then the lower.
  front.snap.AccrocheCarre = 4;
  EXPECT_TRUE(Snap(Intersection_Line_Oval, L(5, -10, 5, 20), circle, 5, 1));
  EXPECT_AT(5, 0);

  // An arc's whole ellipse counts, its sweep not.
  front.snap.AccrocheCarre = 1;
  const auto quarter = Arc(0, 0, 5, 5, 0, 90);
  EXPECT_TRUE(Snap(Intersection_Line_Arc, L(-10, -3, 10, -3), quarter, 4, -2.5));
  EXPECT_NEAR_AT(4, -3, 1e-12);
  // A slope of 6000 or more takes the vertical path, at the line's own x;
  // a slope of -6000 does not.
  EXPECT_TRUE(Snap(Intersection_Line_Arc, L(3, -10, 3 + 20.0 / 6000, 10), quarter, 3.1, 3.9));
  EXPECT_EQ(pointer.x, 3);
  EXPECT_NEAR(pointer.y, 4, 1e-12);
  EXPECT_TRUE(Snap(Intersection_Line_Arc, L(3, 10, 3 + 20.0 / 6000, -10), quarter, 3.1, 3.9));
  EXPECT_GT(pointer.x, 3);
  EXPECT_NEAR_AT(3.001, 4, 1e-3);
}

// --- Arcs and ovals ---------------------------------------------------------------

TEST_F(PairSnaps, CurvesSnapToTheCrossingTheSolveReachesFromThePointer) {
  front.snap.AccrocheCarre = 1;
  const auto left = Circle(0, 0, 5), right = Circle(8, 0, 5);
  EXPECT_TRUE(Snap(Intersection_Oval_Oval, left, right, 4.3, 2.8));
  EXPECT_NEAR_AT(4, 3, 1e-9);
  EXPECT_TRUE(Snap(Intersection_Oval_Oval, left, right, 3.8, -3.2));
  EXPECT_NEAR_AT(4, -3, 1e-9);

  // Arcs keep only what lies on their sweeps.
  const auto a = Arc(0, 0, 5, 5, 0, 90), b = Arc(8, 0, 5, 5, 90, 90);
  EXPECT_TRUE(Snap(Intersection_Arc_Arc, a, b, 4.3, 2.8));
  EXPECT_NEAR_AT(4, 3, 1e-9);
  EXPECT_FALSE(Snap(Intersection_Arc_Arc, a, b, 3.8, -3.2));
  EXPECT_TRUE(Snap(Intersection_Oval_Arc, left, b, 4.3, 2.8));
  EXPECT_NEAR_AT(4, 3, 1e-9);
  EXPECT_FALSE(Snap(Intersection_Oval_Arc, left, b, 3.8, -3.2));
}

TEST_F(PairSnaps, OneOvalOnACopyOfItselfIsNotSolved) {
  EXPECT_FALSE(Snap(Intersection_Oval_Oval, Circle(5, 5, 5), Circle(5, 5, 5), 0.1, 5));
}

// The solve's last point is a crossing only when it lies on both curves: a
// singular first step gives the pointer back, and curves that do not meet
// end anywhere after the step limit.
TEST_F(PairSnaps, MendedSolveIsAcceptedOnlyOnBothCurves) {
  const auto left = Circle(0, 0, 5), right = Circle(8, 0, 5);
  EXPECT_FALSE(Snap(Intersection_Oval_Oval, left, right, 0, 1));  // x of the first centre
  // Given back on the arc but off the oval.
  EXPECT_FALSE(Snap(Intersection_Oval_Arc, left, Arc(3, 0, 5, 5, 0, 360), 0, 4));
  EXPECT_FALSE(Snap(Intersection_Oval_Oval, Circle(0, 0, 5), Circle(0, 0, 5.5), 5.2, 0.1));
  const auto far = Circle(20, 0, 5);
  const auto farArc = Arc(20, 0, 5, 5, 0, 360);
  for (double y : {0.0, 0.5, 2.0}) {
    EXPECT_FALSE(Snap(Intersection_Oval_Oval, left, far, 5.2, y));
    EXPECT_FALSE(Snap(Intersection_Oval_Oval, far, left, 14.8, y));
    EXPECT_FALSE(Snap(Intersection_Oval_Arc, left, farArc, 5.2, y));
  }
}

// --- Boxes --------------------------------------------------------------------------

TEST_F(PairSnaps, RectRectMeetsTheFirstBoxsVerticalSidesOnly) {
  const auto tall = B(0, -20, 10, 20), wide = B(-20, 0, 20, 10);
  EXPECT_TRUE(Snap(Intersection_Rect_Rect, tall, wide, 0.5, 0.5));
  EXPECT_AT(0, 0);
  EXPECT_FALSE(Snap(Intersection_Rect_Rect, wide, tall, 0.5, 0.5));
  // Eight pixels exactly is refused, a little less taken.
  EXPECT_FALSE(Snap(Intersection_Rect_Rect, tall, wide, 0, -8));
  EXPECT_TRUE(Snap(Intersection_Rect_Rect, tall, wide, 0, -7.9));
  EXPECT_AT(0, 0);
  // Of two crossings within the radius, the first in order.
  EXPECT_TRUE(Snap(Intersection_Rect_Rect, tall, wide, 1, 6));
  EXPECT_AT(0, 0);
}

// An unturned box's bounds carry the rounding of its turned-corner
// computation; the snaps read the exact corners, so a shared side and a
// bottom side at y = 2 keep their crossings.
TEST_F(PairSnaps, MendedBoxesAreReadFromTheirCorners) {
  const auto big = B(0, 0, 10, 10), small = B(0, 2, 5, 8);
  ASSERT_GT(small->Min_x, big->Min_x);  // the rounding this is about
  EXPECT_TRUE(Snap(Intersection_Rect_Rect, big, small, 0.5, 2.5));
  EXPECT_AT(0, 2);

  const auto box = B(-3, 2, 17, 9);
  ASSERT_GT(box->Min_y, 2);
  EXPECT_TRUE(Snap(Intersection_Rect_Arc, box, Arc(7, 0, 5, 5, 0, 180), 11.5, 2.2));
  EXPECT_NEAR_AT(7 + std::sqrt(21.0), 2, 1e-12);
}

TEST_F(PairSnaps, RectOvalAndArcSideBySide) {
  const auto box = B(0, 0, 10, 10);
  front.snap.AccrocheCarre = 4;
  // The lower side misses the circle (its roots are not numbers); the upper
  // side's right crossing is too far; its left one is taken.
  EXPECT_TRUE(Snap(Intersection_Rect_Oval, box, Circle(5, 12, 5), 0.6, 10.2));
  EXPECT_NEAR_AT(5 - std::sqrt(21.0), 10, 1e-12);
  EXPECT_TRUE(Snap(Intersection_Rect_Oval, box, Circle(5, 15, 5), 5.5, 10.5));  // tangent
  EXPECT_AT(5, 10);
  // A rounded rectangle is its plain rectangle, near its rounded corner too.
  const auto rounded = B<Objet_RRect>(0, 0, 10, 10);
  rounded->Diam1 = rounded->Diam2 = 4;
  EXPECT_TRUE(Snap(Intersection_Rect_Oval, rounded, Circle(0, 0, 3), 2.8, 0.3));
  EXPECT_NEAR_AT(3, 0, 1e-12);
  // An arc keeps the crossings on its sweep only.
  const auto arc = Arc(5, 12, 5, 5, 180, 90);
  EXPECT_FALSE(Snap(Intersection_Rect_Arc, box, arc, 9.4, 10.2));
  EXPECT_TRUE(Snap(Intersection_Rect_Arc, box, arc, 0.6, 10.2));
  EXPECT_NEAR_AT(5 - std::sqrt(21.0), 10, 1e-12);
}

// --- Polygons -------------------------------------------------------------------------

TEST_F(PairSnaps, PolygonLineWalksTheEdgesInOrder) {
  const auto line = L(0, 0, 1, 0);  // the x axis
  // Edges 2 and 5 cross the axis within the radius; edge 2 wins though 5 is
  // nearer.
  const auto zigzag = Poly({-20, -18, -16, -3, -3, 2, 2}, {5, 5, 5, -5, -6, -6, 5});
  EXPECT_TRUE(Snap(Intersection_Polygon_Line, zigzag, line, 0, 0));
  EXPECT_NEAR_AT(-9.5, 0, 1e-12);
  // An edge parallel to the line gives nothing, even overlapping it.
  EXPECT_FALSE(Snap(Intersection_Polygon_Line, Poly({-5, 5}, {0, 0}), line, 1, 0));
  EXPECT_FALSE(Snap(Intersection_Polygon_Line, Poly({5}, {5}), L(0, 10, 10, 0), 5, 5));

  // No edge closes an open polygon.
  front.snap.AccrocheCarre = 4;
  const auto diagonal = L(0, 10, 10, 0);
  EXPECT_FALSE(Snap(Intersection_Polygon_Line, Poly({0, 10, 10}, {0, 0, 10}), diagonal, 5, 5));
  EXPECT_TRUE(
      Snap(Intersection_Polygon_Line, Poly({0, 10, 10, 0}, {0, 0, 10, 0}), diagonal, 5.5, 5));
  EXPECT_AT(5, 5);
}

TEST_F(PairSnaps, PolygonEllipsesLargerXFirstAndArcsOnTheirSweep) {
  // Radius 8 pixels at zoom 1.
  const auto circle = Circle(0, 0, 3);
  EXPECT_TRUE(Snap(Intersection_Polygon_Oval, Poly({-5, 5}, {0, 0}), circle, -0.5, 0));
  EXPECT_NEAR_AT(3, 0, 1e-12);
  EXPECT_FALSE(Snap(Intersection_Polygon_Oval, Poly({-5, 5}, {3, 3}), circle, 0, 3));  // touches

  const auto quarter = Arc(0, 0, 5, 5, 0, 90);
  EXPECT_FALSE(Snap(Intersection_Polygon_Arc, Poly({-10, 10}, {-3, -3}), quarter, 4, -3));
  EXPECT_TRUE(Snap(Intersection_Polygon_Arc, Poly({-10, 10}, {3, 3}), quarter, 4.2, 3.1));
  EXPECT_NEAR_AT(4, 3, 1e-12);
  // A vertical edge beside the arc's drawn part meets only its whole ellipse.
  quarter->Min_x = 0;
  quarter->Max_x = 5;
  EXPECT_FALSE(Snap(Intersection_Polygon_Arc, Poly({-3, -3}, {-10, 10}), quarter, -3, 4));
}

TEST_F(PairSnaps, PolygonPolygonNeedsBothEdges) {
  const auto a = Poly({0, 10}, {0, 0});
  EXPECT_FALSE(Snap(Intersection_Polygon_Polygon, a, Poly({5, 5}, {1, 10}), 5, 0.5));
  EXPECT_TRUE(Snap(Intersection_Polygon_Polygon, a, Poly({5, 5}, {-1, 10}), 5, 0.5));
  EXPECT_AT(5, 0);
  EXPECT_FALSE(
      Snap(Intersection_Polygon_Polygon, Poly({0, 10}, {0, 10}), Poly({2, 8}, {2, 8}), 5, 5));
}

TEST_F(PairSnaps, PolygonRect) {
  const auto box = B(0, 0, 10, 10);
  // A sloped edge near a corner: the vertical side first.
  EXPECT_TRUE(Snap(Intersection_Polygon_Rect, Poly({-1, 2}, {2, -1}), box, 0.9, 0.2));
  EXPECT_AT(0, 1);
  // A horizontal edge along a side: the corners on it, from the vertical
  // side lines; its horizontal-side candidates are not numbers.
  const auto along = Poly({-5, 5}, {0, 0});
  EXPECT_TRUE(Snap(Intersection_Polygon_Rect, along, box, 1, 0.5));
  EXPECT_AT(0, 0);
  front.snap.AccrocheCarre = 4;
  EXPECT_FALSE(Snap(Intersection_Polygon_Rect, along, box, 4, 0));
  EXPECT_TRUE(GeoTest::Log().isEmpty());
  // Within 0.00001 an edge is vertical, at its first point's x.
  const auto lower = B(-10, 0, 10, 10);
  EXPECT_TRUE(Snap(Intersection_Polygon_Rect, Poly({0, 0.00001}, {-5, 5}), lower, 0.5, 0.5));
  EXPECT_EQ(pointer.x, 0);
  EXPECT_TRUE(Snap(Intersection_Polygon_Rect, Poly({0, 0.00002}, {-5, 5}), lower, 0.5, 0.5));
  EXPECT_GT(pointer.x, 0);
  // A vertical edge that ends on a side: its end is a candidate.
  EXPECT_TRUE(Snap(Intersection_Polygon_Rect, Poly({3, 3}, {-5, 0}), lower, 3.5, 0.5));
  EXPECT_AT(3, 0);
}

TEST_F(PairSnaps, PolygonSplineEightPixels) {
  front.display.Coef_Zoom = 2;  // eight pixels: 4 units
  const auto edge = Poly({0, 0}, {-10, 10});
  const auto curve = Spline({-10, 10}, {0, 0});
  EXPECT_TRUE(Snap(Intersection_Polygon_Spline, edge, curve, 3.5, 0));
  EXPECT_AT(0, 0);
  EXPECT_FALSE(Snap(Intersection_Polygon_Spline, edge, curve, 4, 0));
  EXPECT_FALSE(Snap(Intersection_Polygon_Spline, Poly({0, 10}, {0, 10}), Spline({2, 8}, {2, 8}), 5,
                    5));  // parallel
}

// --- Splines ------------------------------------------------------------------------------

TEST_F(PairSnaps, SplineLineAndRect) {
  const auto peak = Spline({0, 10, 20}, {0, 10, 0});
  // The line is infinite; of two crossings the earlier segment's.
  EXPECT_TRUE(Snap(Intersection_Spline_Line, peak, L(100, 5, 110, 5), 13, 5));
  EXPECT_AT(5, 5);
  // A vertical segment meets at its own x; a vertical line at the line's.
  EXPECT_TRUE(Snap(Intersection_Spline_Line, Spline({3, 3}, {-10, 10}), L(0, 0, 10, 5), 3.5, 2));
  EXPECT_EQ(pointer.x, 3);
  EXPECT_DOUBLE_EQ(pointer.y, 1.5);
  EXPECT_TRUE(Snap(Intersection_Spline_Line, Spline({0, 10}, {0, 5}), L(3, -10, 3, 10), 3.5, 2));
  EXPECT_EQ(pointer.x, 3);
  EXPECT_DOUBLE_EQ(pointer.y, 1.5);
  EXPECT_FALSE(Snap(Intersection_Spline_Line, Spline({0, 10}, {0, 10}), L(1, 1, 3, 3), 4, 4));
  EXPECT_FALSE(Snap(Intersection_Spline_Line, Spline({1}, {1}), L(0, 0, 5, 5), 1, 1));

  // A horizontal segment along a side meets the box on its vertical sides.
  const auto box = B(0, 0, 10, 10);
  front.snap.AccrocheCarre = 4;
  EXPECT_FALSE(Snap(Intersection_Spline_Rect, Spline({-5, 15}, {0, 0}), box, 5, 0));
  EXPECT_TRUE(Snap(Intersection_Spline_Rect, Spline({-5, 15}, {0, 0}), box, 9, 0.5));
  EXPECT_AT(10, 0);
}

TEST_F(PairSnaps, SplineSplineOrderFollowsTheFirstSpline) {
  const auto peak = Spline({0, 10, 20}, {0, 10, 0});
  const auto leftward = Spline({25, 10, -5}, {5, 5, 5});
  EXPECT_TRUE(Snap(Intersection_Spline_Spline, peak, leftward, 10, 5));
  EXPECT_AT(5, 5);
  EXPECT_TRUE(Snap(Intersection_Spline_Spline, leftward, peak, 10, 5));
  EXPECT_AT(15, 5);
}

TEST_F(PairSnaps, SplineOvalAndArc) {
  const auto circle = Circle(0, 0, 3);
  // Two crossings of one segment: the larger x, though the other is nearer.
  EXPECT_TRUE(Snap(Intersection_Spline_Oval, Spline({-5, 5}, {-1, 1}), circle, -2.5, -0.5));
  EXPECT_GT(pointer.x, 0);
  EXPECT_NEAR(pointer.x * pointer.x + pointer.y * pointer.y, 9, 1e-9);
  // Tangent at the top of the box: no crossing.
  EXPECT_FALSE(Snap(Intersection_Spline_Oval, Spline({0, 10}, {10, 10}),
                    B<Objet_Oval>(0, 0, 10, 10), 5, 10));
  // Off the sweep the next candidate is tried.
  EXPECT_TRUE(
      Snap(Intersection_Spline_Arc, Spline({-10, 10}, {3, 3}), Arc(0, 0, 5, 5, 90, 180), 0, 3));
  EXPECT_NEAR_AT(-4, 3, 1e-12);
  EXPECT_FALSE(Snap(Intersection_Spline_Oval, Spline({1}, {1}), circle, 1, 1));
}

// --- The snap radius as the pruning margin ---------------------------------------------------

// Two vertical pieces on one x: the common-line candidate moves only pointer.x, and
// only within the radius. The squared radius as a margin would have let the
// pointer jump 20 units sideways at zoom 1 (radius 8 or 10) and 300 at zoom
// 0.1 (radius 80 or 100).
TEST_F(PairSnaps, MendedCommonLineOnlyWithinTheRadius) {
  const auto edge = Poly({0, 0}, {0, 1000});
  const auto curve = Spline({0, 0}, {-100, 500});
  const std::function<SnapResult(double, double)> pairs[] = {
      [&](double px, double py) {
        return Intersection_Polygon_Polygon(edge, Poly({0, 0}, {-100, 500}), px, py);
      },
      [&](double px, double py) { return Intersection_Polygon_Spline(edge, curve, px, py); },
      [&](double px, double py) {
        return Intersection_Polygon_Line(Poly({0, 0}, {-100, 500}), L(0, 0, 0, 1000), px, py);
      },
      [&](double px, double py) {
        return Intersection_Spline_Line(curve, L(0, 20, 0, 30), px, py);
      },
      [&](double px, double py) {
        return Intersection_Spline_Spline(curve, Spline({0, 0}, {0, 1000}), px, py);
      },
  };
  const struct {
    double zoom, accroche, far, near;
  } zooms[] = {{1, 100, 20, 7}, {0.1, 100 * 100, 300, 50}};
  for (const auto& z : zooms) {
    front.display.Coef_Zoom = z.zoom;
    front.snap.AccrocheCarre = z.accroche;
    for (std::size_t k = 0; k < std::size(pairs); ++k) {
      SCOPED_TRACE(testing::Message() << "zoom " << z.zoom << ", pair " << k);
      auto run = [&](double x, double y) {
        return Snap([&](int, int, double px, double py) { return pairs[k](px, py); }, 0, 0, x, y);
      };
      EXPECT_FALSE(run(z.far, 300));
      EXPECT_FALSE(run(z.near, 700));  // beyond the y range of one piece
      ASSERT_TRUE(run(z.near, 300));
      EXPECT_EQ(pointer.x, 0);
      EXPECT_EQ(pointer.y, 300);
    }
  }
}

// Zoomed in, the squared radius is smaller than the radius: a crossing within
// the radius was missed when the pointer lay beyond the piece's box.
TEST_F(PairSnaps, MendedZoomedInCrossingsBeyondAPiecesEnd) {
  const auto lastEdge = Poly({-10, 0}, {0, 0});  // ends at E = (0, 0)
  const auto lastSegment = Spline({-10, 0}, {0, 0});
  const auto upright = Spline({0, 0}, {-5, 5});

  front.display.Coef_Zoom = 16;  // radius 0.5
  EXPECT_TRUE(Snap(Intersection_Polygon_Spline, lastEdge, upright, 0.4, 0));
  EXPECT_AT(0, 0);

  front.snap.AccrocheCarre = (10.0 / 14) * (10.0 / 14);  // zoom 40 with 8-pixel handles
  EXPECT_TRUE(Snap(Intersection_Spline_Spline, lastSegment, upright, 0.6, 0));
  EXPECT_AT(0, 0);
  EXPECT_TRUE(Snap(Intersection_Spline_Oval, lastSegment, B<Objet_Oval>(0, -4, 8, 4), 0.6, 0));
  EXPECT_AT(0, 0);
  EXPECT_TRUE(Snap(Intersection_Spline_Line, lastSegment, L(0, -5, 0, 5), 0.6, 0));
  EXPECT_AT(0, 0);
  EXPECT_FALSE(Snap(Intersection_Spline_Spline, lastSegment, upright, 0.72, 0));
}

// --- Bad input --------------------------------------------------------------------------------

TEST_F(PairSnaps, DegenerateShapesAndRadiiGiveNothing) {
  const auto through = L(0, 5, 10, 5);
  const auto diagonal = Poly({0, 10}, {0, 10});
  const auto point = B(5, 5, 5, 5), upright = B(5, 0, 5, 10), box = B(0, 5, 10, 10);
  const auto thin = B<Objet_Oval>(5, 0, 5, 10), flat = B<Objet_Oval>(0, 5, 10, 5);
  const auto noRadius = Arc(5, 5, 0, 5, 0, 360);
  const auto curve = Spline({0, 10}, {0, 10});
  const auto square = B(0, 0, 10, 10), across = B(-5, 5, 15, 15);
  GeoTest::ClearLog();
  EXPECT_FALSE(Snap(Intersection_Line_Rect, through, point, 5, 5));
  EXPECT_FALSE(Snap(Intersection_Line_Rect, through, upright, 5, 5));
  EXPECT_FALSE(Snap(Intersection_Line_Oval, through, thin, 5, 5));
  EXPECT_FALSE(Snap(Intersection_Line_Arc, through, noRadius, 5, 5));
  EXPECT_FALSE(Snap(Intersection_Polygon_Oval, diagonal, flat, 5, 5));
  EXPECT_FALSE(Snap(Intersection_Rect_Rect, upright, box, 5, 5));
  EXPECT_FALSE(Snap(Intersection_Oval_Oval, thin, Circle(0, 5, 5), 5, 5));
  EXPECT_FALSE(Snap(Intersection_Spline_Line, curve, L(5, 5, 5, 5), 5, 5));

  // A zoom of 0 makes eight pixels infinite; so is an infinite snap distance.
  front.display.Coef_Zoom = 0;
  EXPECT_FALSE(Snap(Intersection_Polygon_Polygon, diagonal, Poly({0, 10}, {10, 0}), 5, 5));
  EXPECT_FALSE(Snap(Intersection_Rect_Rect, square, across, 0, 5));
  front.snap.AccrocheCarre = std::numeric_limits<double>::infinity();
  EXPECT_FALSE(Snap(Intersection_Line_Line, through, L(5, 0, 5, 10), 500, 500));
  EXPECT_TRUE(GeoTest::Log().isEmpty());
}

TEST_F(PairSnaps, ShortPointListsAndNoWindowAreReportedFailures) {
  const auto broken = Poly({0, 10, 20}, {0, 10, 0});
  broken->LPointsY.Remove(2);
  EXPECT_FALSE(Snap(Intersection_Polygon_Line, broken, L(0, 5, 1, 5), 5, 5));
  EXPECT_TRUE(Reported("Geometrie:Intersection_Polygon_line"));
  const auto curve = Spline({0, 10, 20}, {0, 10, 0});
  CheckedArray<double> shorter = curve->LocalPointsY();
  shorter.Remove(2);
  curve->SetCurve(curve->LocalPointsX(), shorter);
  EXPECT_FALSE(Snap(Intersection_Spline_Spline, curve, Spline({0, 20}, {5, 5}), 5, 5));
  EXPECT_TRUE(Reported("Geometrie:Intersection_Spline_Spline"));

  Module1::Activ_FDessin = nullptr;
  EXPECT_FALSE(Snap(Intersection_Line_Line, L(0, 0, 10, 10), L(0, 10, 10, 0), 5, 5));
  EXPECT_TRUE(Reported("Geometrie:Intersection_Line_line"));
}

// Every pair snap reports its failures under its own origin text; the box
// pair has no handler and passes them on.
TEST_F(PairSnaps, OriginTexts) {
  const Ref<Objet_Dessin> nil;
  const Ref<Objet_Spline> noSpline;
  const auto line = L(0, 0, 1, 1);
  const auto curve = Spline({0, 1}, {0, 1});
  const std::pair<const char*, std::function<SnapResult()>> cases[] = {
      {"Geometrie:Intersection_Line_line", [&] { return Intersection_Line_Line(line, nil, 0, 0); }},
      {"Geometrie:Intersection_Line_Rect", [&] { return Intersection_Line_Rect(line, nil, 0, 0); }},
      {"Geometrie:Intersection_Line_Oval", [&] { return Intersection_Line_Oval(line, nil, 0, 0); }},
      {"Geometrie:Intersection_Line_Arc", [&] { return Intersection_Line_Arc(line, nil, 0, 0); }},
      {"Geometrie:Intersection_Arc_Arc", [&] { return Intersection_Arc_Arc(nil, nil, 0, 0); }},
      {"Geometrie:Intersection_Oval_Arc", [&] { return Intersection_Oval_Arc(nil, nil, 0, 0); }},
      {"Geometrie:Intersection_Oval_Oval", [&] { return Intersection_Oval_Oval(nil, nil, 0, 0); }},
      {"Geometrie:Intersection_Polygon_line",
       [&] { return Intersection_Polygon_Line(nil, line, 0, 0); }},
      {"Geometrie:Intersection_Polygon_Arc",
       [&] { return Intersection_Polygon_Arc(nil, nil, 0, 0); }},
      {"Geometrie:Intersection_Polygon_Oval",
       [&] { return Intersection_Polygon_Oval(nil, nil, 0, 0); }},
      {"Geometrie:Intersection_Polygon_Polygon",
       [&] { return Intersection_Polygon_Polygon(nil, nil, 0, 0); }},
      {"Geometrie:Intersection_Polygon_Rect",
       [&] { return Intersection_Polygon_Rect(nil, nil, 0, 0); }},
      {"Geometrie:Intersection_Polygon_Spline",
       [&] { return Intersection_Polygon_Spline(nil, curve, 0, 0); }},
      {"Geometrie:Intersection_Rect_Oval", [&] { return Intersection_Rect_Oval(nil, nil, 0, 0); }},
      {"Geometrie:Intersection_Rect_Arc", [&] { return Intersection_Rect_Arc(nil, nil, 0, 0); }},
      {"Geometrie:Intersection_Spline_line",
       [&] { return Intersection_Spline_Line(noSpline, line, 0, 0); }},
      {"Geometrie:Intersection_Spline_Rect",
       [&] { return Intersection_Spline_Rect(noSpline, nil, 0, 0); }},
      {"Geometrie:Intersection_Spline_Oval",
       [&] { return Intersection_Spline_Oval(noSpline, nil, 0, 0); }},
      {"Geometrie:Intersection_Spline_Arc",
       [&] { return Intersection_Spline_Arc(noSpline, nil, 0, 0); }},
      {"Geometrie:Intersection_Spline_Spline",
       [&] { return Intersection_Spline_Spline(noSpline, curve, 0, 0); }},
  };
  for (const auto& [origin, run] : cases) {
    GeoTest::ClearLog();
    EXPECT_FALSE(run()) << origin;
    EXPECT_TRUE(Reported(origin)) << origin;
  }
  EXPECT_THROW(Intersection_Rect_Rect(nil, B(0, 0, 1, 1), 0, 0), NilObjectException);
}

}  // namespace
