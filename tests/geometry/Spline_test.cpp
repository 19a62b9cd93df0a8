#include "GeometryTestSupport.h"

using namespace Geometrie;
using namespace GeoTest;

namespace {
class SplineTests : public GeometryTest {
 protected:
  bool Inside(double x, double y, const Ref<Objet_Spline>& s) {
    Construc_TabEquaDroite(s->LocalPointsX(), s->LocalPointsY());
    return Point_In_Spline(x, y, s);
  }
};
}  // namespace

TEST_F(SplineTests, BoxRejectionAndRayDirections) {
  const auto square = Spline({0, 10, 10, 0, 0}, {0, 0, 10, 10, 0});
  Tab_EquaDroite.clear();  // outside the box the table is never read
  EXPECT_FALSE(Point_In_Spline(10.000001, 5, square));
  EXPECT_FALSE(Reported("Geometrie:Point_In_Spline"));
  // The centre casts +x; the four diagonal directions cast +x, +y, -x, -y.
  struct Case {
    double x, y;
    bool inside;
  } cases[] = {{5, 5, true}, {9, 9, true},   {1, 9, true}, {1, 1, true},
               {9, 1, true}, {10, 5, false}, {0, 5, false}};
  for (const Case& c : cases) EXPECT_EQ(Inside(c.x, c.y, square), c.inside) << c.x << "," << c.y;
  // The same square left open is closed by its last segment back to the first point.
  EXPECT_TRUE(Inside(5, 5, Spline({0, 10, 10, 0}, {0, 0, 10, 10})));
}

TEST_F(SplineTests, VerticesOnTheRay) {
  // A diamond's centre: its +x ray passes through the vertex (10, 5) where
  // the curve goes on across the line: counted once.
  EXPECT_TRUE(Inside(5, 5, Spline({5, 10, 5, 0, 5}, {0, 5, 10, 5, 0})));
  // A curve that turns back at (10, 5) (both neighbours below): nothing there.
  const auto notch = Spline({0, 10, 12, 12, 0, 0}, {0, 5, 0, 10, 10, 0});
  EXPECT_TRUE(Inside(8, 8, notch));
  // Closed curve: the first segment's vertex rule looks at Pn, the copy of P0.
  const auto shared = Spline({4, 10, 10, 0, 0, 4}, {5, 0, 10, 10, 0, 5});
  EXPECT_TRUE(Inside(2, 6, shared));
}

TEST_F(SplineTests, FewPointsAndFailures) {
  EXPECT_FALSE(Inside(0, 0, Spline({0}, {0})));
  // Two distinct points: the closing segment runs back over the first one.
  EXPECT_FALSE(Inside(5, 0, Spline({0, 10}, {0, 0})));
  EXPECT_FALSE(Inside(5, 5, Spline({0, 10}, {0, 10})));
  // No curve at all, with bounds that let the point through.
  const auto empty = Spline({}, {});
  empty->Max_x = empty->Max_y = 10;
  EXPECT_FALSE(Inside(5, 5, empty));
  EXPECT_TRUE(Reported("Geometrie:Point_In_Spline"));
  ClearLog();
  EXPECT_FALSE(Point_In_Spline(1, 1, Ref<Objet_Spline>()));
  EXPECT_TRUE(Reported("Geometrie:Point_In_Spline"));
}

TEST_F(SplineTests, ASegmentAlongTheRayDoesNotCount) {
  // The +x ray of (9, 5) runs along the segment (10, 5)-(14, 5), which gives
  // no meeting point of its own: asked again and again, the answer stays
  // the same.
  const auto s = Spline({0, 10, 10, 14, 14, 0, 0}, {0, 0, 5, 5, 10, 10, 0});
  bool answers[3];
  for (int i = 0; i < 3; ++i) {
    answers[i] = Inside(9, 5, s);
  }
  EXPECT_EQ(answers[0], answers[2]);
  EXPECT_EQ(answers[1], answers[2]);
  // A closing segment along the ray is treated like any other segment there.
  const auto closed = Spline({10, 10, 0, 0, 14, 14, 10}, {5, 0, 0, 10, 10, 5, 5});
  const auto open = Spline({10, 10, 0, 0, 14, 14}, {5, 0, 0, 10, 10, 5});
  EXPECT_EQ(Inside(9, 5, open), Inside(9, 5, closed));
}
