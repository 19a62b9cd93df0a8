// The arc's geometry as plain functions: folding, bounds, the end-handle
// rule, the arc through three points, the constrained pointer and the band.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "objects/Objet_Arc_Geometry.h"

// A namespace of this file's own keeps the using-directive from reaching
// the other test files compiled in its batch.
namespace ArcGeometryTest {

using namespace ArcGeometry;

TEST(ArcGeometry, FoldingEndsOnHugeAndNonFiniteAngles) {
  EXPECT_DOUBLE_EQ(FoldTurns(725, 360.01, 360), 5);
  EXPECT_DOUBLE_EQ(FoldTurns(-370, 360.01, 360), -10);
  EXPECT_DOUBLE_EQ(FoldTurns(360.01, 360.01, 360), 360.01);
  EXPECT_DOUBLE_EQ(FoldTurns(1e300, 360.01, 360), std::fmod(1e300, 360.0));
  EXPECT_EQ(FoldTurns(INFINITY, 360.01, 360), 0);
  EXPECT_EQ(FoldTurns(-INFINITY, 360.01, 360), 0);
  EXPECT_EQ(FoldTurns(NAN, 360.01, 360), 0);
  EXPECT_DOUBLE_EQ(FoldAbove(360, 360, 360), 360);
  EXPECT_DOUBLE_EQ(FoldAbove(450, 360, 360), 90);
  EXPECT_DOUBLE_EQ(FoldAbove(-400, 360, 360), -400);
  EXPECT_LE(FoldAbove(1e20, 360, 360), 360);
}

TEST(ArcGeometry, BoundsAreExact) {
  struct Case {
    double rx, ry, A, S;
    bool centre;
    Box box;
  } cases[] = {
      {10, 10, 0, 90, false, {0, 0, 10, 10}},
      {10, 10, 0, 90, true, {0, 0, 10, 10}},
      {10,
       10,
       350,
       20,
       false,
       {std::cos(10 / 57.29577951308232) * 10, -std::sin(10 / 57.29577951308232) * 10, 10,
        std::sin(10 / 57.29577951308232) * 10}},
      {10,
       10,
       45,
       10,
       true,
       {0, 0, std::cos(45 / 57.29577951308232) * 10, std::sin(55 / 57.29577951308232) * 10}},
      {20, 10, 0, 360, false, {-20, -10, 20, 10}},
      {20, 10, 0, -180, false, {-20, -10, 20, 0}},
  };
  for (const Case& c : cases) {
    const Box b = Bounds(0, 0, c.rx, c.ry, c.A, c.S, c.centre);
    EXPECT_NEAR(b.minx, c.box.minx, 1e-9);
    EXPECT_NEAR(b.miny, c.box.miny, 1e-9);
    EXPECT_NEAR(b.maxx, c.box.maxx, 1e-9);
    EXPECT_NEAR(b.maxy, c.box.maxy, 1e-9);
  }
}

TEST(ArcGeometry, EndHandleRule) {
  const double deg = 57.29577951308232;
  // A = 0, S = 30, never latched: pointer at 300 degrees turns the arc over.
  SweepChoice c = EndHandleSweep(30 / deg, 0, 300 / deg, 0);
  EXPECT_NEAR(c.sweep * deg, -60, 1e-6);
  EXPECT_EQ(c.latch, 0);
  // Growing to 60 latches the positive way; then 300 keeps that way.
  c = EndHandleSweep(30 / deg, 0, 60 / deg, 0);
  EXPECT_NEAR(c.sweep * deg, 60, 1e-6);
  EXPECT_EQ(c.latch, 1);
  c = EndHandleSweep(c.sweep, c.latch, 300 / deg, 0);
  EXPECT_NEAR(c.sweep * deg, 300, 1e-6);
  EXPECT_EQ(c.latch, 1);
  // A latched sweep that shrinks flips the latch.
  c = EndHandleSweep(300 / deg, 1, 100 / deg, 0);
  EXPECT_NEAR(c.sweep * deg, 100, 1e-6);
  EXPECT_EQ(c.latch, -1);
  // The negative side mirrors it.
  c = EndHandleSweep(-30 / deg, 0, 60 / deg, 0);
  EXPECT_NEAR(c.sweep * deg, 60, 1e-6);
  EXPECT_EQ(c.latch, 0);
  c = EndHandleSweep(-30 / deg, 0, 300 / deg, 0);
  EXPECT_NEAR(c.sweep * deg, -60, 1e-6);
  EXPECT_EQ(c.latch, -1);
  c = EndHandleSweep(-60 / deg, -1, 60 / deg, 0);
  EXPECT_NEAR(c.sweep * deg, -300, 1e-6);
  EXPECT_EQ(c.latch, -1);
  c = EndHandleSweep(-300 / deg, -1, 300 / deg, 0);
  EXPECT_NEAR(c.sweep * deg, -60, 1e-6);
  EXPECT_EQ(c.latch, 1);
}

TEST(ArcGeometry, ArcThroughThreePoints) {
  ThreePoint t = ThroughThreePoints(10, 0, 0, 10, -10, 0);
  EXPECT_FALSE(t.collinear);
  EXPECT_NEAR(t.cx, 0, 1e-12);
  EXPECT_NEAR(t.cy, 0, 1e-12);
  EXPECT_NEAR(t.r, 10, 1e-12);
  EXPECT_NEAR(t.A, 0, 1e-12);
  EXPECT_NEAR(t.S, 180, 1e-9);
  t = ThroughThreePoints(10, 0, 0, -10, -10, 0);
  EXPECT_NEAR(t.S, -180, 1e-9);

  // A chord with a slope near 0 or a vertical chord is no special case.
  t = ThroughThreePoints(0, 0, 10, 1e-7, 20, 10);
  EXPECT_FALSE(t.collinear);
  EXPECT_NEAR(std::hypot(t.cx - 20, t.cy - 10), t.r, 1e-6 * t.r);
  EXPECT_NEAR(std::hypot(t.cx - 10, t.cy - 1e-7), t.r, 1e-6 * t.r);
  t = ThroughThreePoints(0, 0, 0, 10, 5, 5);
  EXPECT_NEAR(t.cx, 0, 1e-12);
  EXPECT_NEAR(t.cy, 5, 1e-12);
  EXPECT_NEAR(t.r, 5, 1e-12);

  for (const auto& p :
       {std::array<double, 6>{0, 0, 5, 5, 10, 10}, std::array<double, 6>{3, 0, 3, 4, 3, 9},
        std::array<double, 6>{1, 1, 1, 1, 7, 2}}) {
    t = ThroughThreePoints(p[0], p[1], p[2], p[3], p[4], p[5]);
    EXPECT_TRUE(t.collinear);
    EXPECT_EQ(t.cx, 0);
    EXPECT_EQ(t.cy, 0);
    EXPECT_EQ(t.r, 0);
    EXPECT_TRUE(std::isfinite(t.A) && std::isfinite(t.S));
  }
}

TEST(ArcGeometry, ConstrainedPointStaysFinite) {
  const CheckedArray<double> table{0, 45, 90};
  struct Case {
    double x, y, ex, ey;
  } cases[] = {
      {10, 1, 10, 0},
      {10, 9, 10, 10},
      {-10, 1, -10, 0},
      {-10, 10.5, 0, 10.5},
  };
  for (const Case& c : cases) {
    const QPointF p = ConstrainedPoint(0, 0, c.x, c.y, table);
    EXPECT_NEAR(p.x(), c.ex, 1e-9) << c.x << "," << c.y;
    EXPECT_NEAR(p.y(), c.ey, 1e-9) << c.x << "," << c.y;
  }
  // Only 0 in the table, pointer nearly vertical and left of the pivot:
  // the opposite direction (180) is chosen and tan is never divided by.
  const CheckedArray<double> flat{0};
  const QPointF p = ConstrainedPoint(0, 0, -1, 10, flat);
  EXPECT_EQ(p.x(), 0);
  EXPECT_EQ(p.y(), 10);
  // Only 90 in the table, pointer nearly horizontal.
  const QPointF q = ConstrainedPoint(0, 0, 10, 1, CheckedArray<double>{90});
  EXPECT_EQ(q.x(), 10);
  EXPECT_EQ(q.y(), 0);
  // No constraint angle: the pointer as it is.
  const QPointF r = ConstrainedPoint(0, 0, 3, 4, CheckedArray<double>{});
  EXPECT_EQ(r, QPointF(3, 4));
}

TEST(ArcGeometry, BandWidthAndPoints) {
  EXPECT_EQ(BandWidth(0.5, 1, false), 5);
  EXPECT_EQ(BandWidth(10, 1, false), 20);
  EXPECT_EQ(BandWidth(40, 1, false), 60);
  EXPECT_EQ(BandWidth(2, 3, true), 12);

  const auto zero = HighlightBand(0, 0, 10, 10, 30, 0, 0, 0, 1, 6);
  ASSERT_EQ(zero.size(), 4u);
  EXPECT_NEAR(zero[0].x(), zero[1].x(), 1e-12);
  EXPECT_NEAR(zero[2].x(), zero[3].x(), 1e-12);

  // Quarter circle of radius 100 px with offsets: inner radius 97, outer 103.
  const auto band = HighlightBand(0, 0, 50, 50, 0, 90, 10, 20, 2, 6);
  ASSERT_GE(band.size(), 6u);
  EXPECT_EQ(band.size() % 2, 0u);
  EXPECT_NEAR(band.front().x(), 20 + 97, 1e-9);
  EXPECT_NEAR(band.front().y(), 40, 1e-9);
  EXPECT_NEAR(band[band.size() / 2 - 1].y(), 40 + 97, 1e-9);
  EXPECT_NEAR(band[band.size() / 2].y(), 40 + 103, 1e-9);
  EXPECT_NEAR(band.back().x(), 20 + 103, 1e-9);

  // A sweep that is not a number or huge still gives a bounded band.
  EXPECT_LE(HighlightBand(0, 0, 10, 10, 0, NAN, 0, 0, 1, 6).size(), 4u);
  EXPECT_LE(HighlightBand(0, 0, 10, 10, 0, 1e300, 0, 0, 1, 6).size(), 1300u);
}

}  // namespace ArcGeometryTest
