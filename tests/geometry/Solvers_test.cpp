#include <cmath>

#include "GeometryTestSupport.h"
#include "geometry/Inters_Oval.h"
#include "geometry/Perp_Oval.h"
#include "geometry/Tang_Oval.h"
#include "support/ScriptedServices.h"

using namespace GeoTest;

namespace {
class Solvers : public GeometryTest {
 protected:
  ScopedServices services;
};
}  // namespace

TEST_F(Solvers, TangentPoint) {
  EllipseFrame f;
  f = Tang_Oval::TO_Init(1, 1, 1, 1, 0, 0, 0);
  Tang_Oval::TO_Resolution(f, 2, 0, 1, 1, 1e-13);
  EXPECT_NEAR(f.solx, 0.5, 1e-12);
  EXPECT_NEAR(f.soly, std::sqrt(3.0) / 2, 1e-12);
  EXPECT_EQ(services->beeps, 0);
}

TEST_F(Solvers, TangentFromInsideOrFromTheCentreFallsBack) {
  EllipseFrame f;
  // Start at the centre: zero pivot at once, fallback, no beep.
  f = Tang_Oval::TO_Init(3, 2, 7, 8, 1, 1, 0);
  Tang_Oval::TO_Resolution(f, 10, 1, 1, 1, 1e-13);
  EXPECT_EQ(f.solx, 7);
  EXPECT_EQ(f.soly, 8);
  EXPECT_EQ(services->beeps, 0);
  // A given point inside the ellipse has no tangent: the iteration runs out
  // (beep) or meets a zero pivot (silent); either way the fallback comes back.
  f = Tang_Oval::TO_Init(3, 2, 7, 8, 1, 1, 0);
  Tang_Oval::TO_Resolution(f, 1.5, 1.2, 3, 2, 1e-13);
  EXPECT_EQ(f.solx, 7);
  EXPECT_EQ(f.soly, 8);
}

TEST_F(Solvers, PerpendicularFeet) {
  EllipseFrame f;
  f = Perp_Oval::PO_Init(1, 1, 0.6, 0.8, 0, 0, 0);
  EXPECT_EQ(f.cc, 0);
  Perp_Oval::PO_Resolution(f, 2, 2, 0.6, 0.8, 1e-13);
  EXPECT_NEAR(f.solx, std::sqrt(2.0) / 2, 1e-12);
  EXPECT_NEAR(f.soly, std::sqrt(2.0) / 2, 1e-12);

  // Long axis along the drawing's y axis: the vertex above the centre.
  f = Perp_Oval::PO_Init(2, 1, 9.7, 6.9, 10, 5, 90);
  Perp_Oval::PO_Resolution(f, 10, 9, 9.7, 6.9, 1e-13);
  EXPECT_NEAR(f.solx, 10, 1e-9);
  EXPECT_NEAR(f.soly, 7, 1e-9);
  EXPECT_EQ(services->beeps, 0);
}

TEST_F(Solvers, ConvergenceAtTheLastStepStillCountsAsFailure) {
  EllipseFrame f;
  // A tolerance of 0 is met only when an iterate repeats exactly; the
  // resolution then either ends early or spends all 101 steps. When it spends
  // them, the answer is the fallback and a beep sounds.
  f = Perp_Oval::PO_Init(5, 1, 4, 4, 0, 0, 0);
  Perp_Oval::PO_Resolution(f, 0.2, 3, 0.3, 0.99, -1);  // a negative tolerance never converges
  EXPECT_EQ(services->beeps, 1);
  EXPECT_EQ(f.solx, 4);
  EXPECT_EQ(f.soly, 4);
}

// On an ellipse a thousand units across, coordinates are spaced about
// 1e-13 apart: a search held to a fixed 1e-13 rarely settles, one held to
// the frame's tolerance (4e-13 of the semi-axis) does, to the same point.
TEST_F(Solvers, LargeEllipsesSettleWithinTheirFramesTolerance) {
  EllipseFrame f;
  int fixedFailures = 0;
  for (int k = 0; k < 20; ++k) {
    const double gx = 1500 + 37 * k, gy = -900 - 11 * k;
    f = Tang_Oval::TO_Init(1000, 700, 0, -700, 0, 0, 0);
    EXPECT_DOUBLE_EQ(f.Tolerance(), 4e-10);
    Tang_Oval::TO_Resolution(f, gx, gy, 0, -700, f.Tolerance());
    const double x = f.solx, y = f.soly;
    EXPECT_NEAR(x * x / 1e6 + y * y / 4.9e5, 1, 1e-12);
    EXPECT_NEAR(x * gx / 1e6 + y * gy / 4.9e5, 1, 1e-12);
    EXPECT_EQ(services->beeps, 0);
    f = Tang_Oval::TO_Init(1000, 700, 0, -700, 0, 0, 0);
    Tang_Oval::TO_Resolution(f, gx, gy, 0, -700, 1e-13);
    fixedFailures += services->beeps;
    services->beeps = 0;
  }
  EXPECT_GT(fixedFailures, 0);
  // Small ellipses keep the tolerance of 1e-13 they always had, and more.
  f = Perp_Oval::PO_Init(0.5, 0.25, 0, 0, 0, 0, 0);
  EXPECT_EQ(f.Tolerance(), 4e-13);
}

TEST_F(Solvers, IntersectionOfTwoEllipses) {
  Point sol = Inters_Oval::IOO_Resolution(Inters_Oval::IOO_Init(1, 1, 0, 0, 1, 1, 1, 0), 0.5, 1, 0);
  EXPECT_NEAR(sol.X, 0.5, 1e-12);
  EXPECT_NEAR(sol.Y, std::sqrt(3.0) / 2, 1e-12);
  // Ellipses that never meet: the last iterate stays, silently.
  sol = Inters_Oval::IOO_Resolution(Inters_Oval::IOO_Init(1, 1, 0, 0, 1, 1, 5, 0), 2.5, 0.3, 0);
  EXPECT_TRUE(std::abs(sol.X - 2.5) > 0 || std::abs(sol.Y - 0.3) > 0);
  EXPECT_EQ(services->beeps, 0);
  // A zero semi-axis: no usable equations, the start point comes back.
  sol = Inters_Oval::IOO_Resolution(Inters_Oval::IOO_Init(0, 1, 0, 0, 1, 1, 1, 0), 0.5, 0.7, 0);
  EXPECT_EQ(sol.X, 0.5);
  EXPECT_EQ(sol.Y, 0.7);
}
