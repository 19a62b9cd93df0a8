#include <cmath>
#include <limits>

#include "GeometryTestSupport.h"
#include "core/Module1.h"
#include "document/WDessin.h"

using namespace Geometrie;
using namespace GeoTest;

namespace {
class Primitives : public GeometryTest {};
const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();
}  // namespace

TEST_F(Primitives, DirectionAngles) {
  struct Case {
    double x1, y1, x2, y2, expected;
  } cases[] = {
      {0, 0, 1, 0, 0},
      {0, 0, 0, 1, 1.5707963267949},
      {0, 0, 0, -1, 4.7123889803847},
      {0, 0, -1, 0, 3.141592653589793},
      {0, 0, -1, -1, 3.9269908169872414},
      {0, 0, 1, -1, 5.497787143782152},
      {3, 3, 3, 3, 0},
      {0, 0, 1e-6, 5, 1.5707963267949},  // counted as vertical
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(Angle2Pt(c.x1, c.y1, c.x2, c.y2), c.expected) << c.x2 << "," << c.y2;
  // Just below the +x axis the fold at 6.283185 gives a tiny angle, not one near 2π.
  EXPECT_NEAR(Angle2Pt(0, 0, 1, -1e-9), 3.0618e-7, 1e-11);
  EXPECT_EQ(Angle2Pt(Point(0, 0), Point(0, 1)), 1.5707963267949);
}

TEST_F(Primitives, ParametricAngleOnAnEllipse) {
  struct Case {
    double a, rx, ry, expected;
  } cases[] = {
      {0.3, 2, 1, 0.554036},
      {-0.3, 2, 1, -0.554036},
      {7.0, 2, 1, 7.333081},
      {-7.0, 2, 1, -7.333081},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Angle_equi_ellipse(c.a, c.rx, c.ry), c.expected, 1e-6) << c.a;
  EXPECT_EQ(Angle_equi_ellipse(0.7, 1e-5, 3), 0.7);  // degenerate semi-axis
  EXPECT_EQ(Angle_equi_ellipse(0.7, 3, -1e-5), 0.7);
  EXPECT_NEAR(Angle_equi_ellipse(2.5, 4, 4), 2.5, 1e-12);  // a circle keeps its angle
}

TEST_F(Primitives, HugeOrInfiniteAnglesEndTheirFolding) {
  const double r = Angle_equi_ellipse(1e300, 2, 1);
  EXPECT_TRUE(std::isfinite(r));
  EXPECT_TRUE(std::isinf(Angle_equi_ellipse(kInf, 2, 1)));
  EXPECT_TRUE(std::isnan(Angle_equi_ellipse(kNaN, 2, 1)));
  // Reduction happens only far beyond a few turns: those keep their answer
  // (past 4π the first row of the mapping applies unchanged).
  EXPECT_NEAR(Angle_equi_ellipse(6.283185307179586 * 3 + 0.3, 2, 1), 12.566370614359172 - 0.554036,
              1e-6);
  EXPECT_FALSE(Reported("Geometrie:Angle_equi_ellipse"));

  Ref<Objet_Rect> box = Box<Objet_Rect>(0, 0, 10, 5, 1e300);
  EXPECT_LE(std::abs(box->angle), 360);
  box->angle = kInf;
  box->Min_Max();
  EXPECT_EQ(box->angle, 0);
  EXPECT_EQ(box->Max_x, 10);
  box->angle = 725;
  box->Min_Max();
  EXPECT_EQ(box->angle, 5);
  box->angle = -360;
  box->Min_Max();
  EXPECT_EQ(box->angle, -360);
}

TEST_F(Primitives, AngularRange) {
  struct Case {
    double a, b1, b2, m;
    bool expected;
  } cases[] = {
      {0.1, 6.1, 6.4, 0, true},   {0.1, 6.4, 6.1, 0, true},     {6.2, 0.1, -0.2, 0, true},
      {3.0, 0.1, -0.2, 0, false}, {6.15, 6.1, 6.4, 0, true},    {0.2, 6.1, 6.4, 0, false},
      {1.0, 1.0, 2.0, 0, true},   {0.95, 1.0, 2.0, 0.05, true}, {0.94, 1.0, 2.0, 0.05, false},
      {6.0, -0.5, -0.2, 0, true}, {0.1, -0.5, -0.2, 0, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Angle_In_Two_Other(c.a, c.b1, c.b2, c.m), c.expected)
        << c.a << " in " << c.b1 << ".." << c.b2;
}

TEST_F(Primitives, FoldedDifferenceDistancesAndMembership) {
  EXPECT_EQ(Delta_Angle(10, 350), 20);
  EXPECT_EQ(Delta_Angle(350, 10), 20);
  EXPECT_EQ(Delta_Angle(0, 180), 180);
  EXPECT_EQ(Delta_Angle(450, 10), -80);

  EXPECT_EQ(Distance(0, 0, 3, 4), 5);
  EXPECT_EQ(Distance(Point(1, 1), Point(4, 5)), 5);
  EXPECT_EQ(Dist_Point_Line(5, 7, 2, 0, 2, 10), 3);
  EXPECT_EQ(Dist_Point_Line(5, 7, 2, 0, 2, 0), 3);
  EXPECT_DOUBLE_EQ(Dist_Point_Line(0, 1, -1, -1, 1, 1), std::sqrt(0.5));

  EXPECT_TRUE(Point2_In_Line(2, 5, 2, 0, 2, 10));
  EXPECT_FALSE(Point2_In_Line(2.000000001, 5, 2, 0, 2, 10));
  EXPECT_TRUE(Point2_In_Line(5, 5, 10, 10, 0, 0));
  EXPECT_TRUE(Test_PtInRect(10, 5, 0, 0, 10, 5));
  EXPECT_FALSE(Test_PtInRect(5, 2, 10, 0, 0, 5));  // left > right holds nothing
}

TEST_F(Primitives, ArcLength) {
  EXPECT_DOUBLE_EQ(Longueur_Arc(0, 0, 10, 10, 0, 90), 15.707963267948966);
  EXPECT_DOUBLE_EQ(Longueur_Arc(0, 0, 10, 10, 90, 0), 15.707963267948966);
  // A whole ellipse of semi-axes 20 and 10 against its perimeter.
  EXPECT_NEAR(Longueur_Arc(5, 5, 20, 10, 0, 360), 96.8845, 2e-3);
  EXPECT_EQ(Longueur_Arc(0, 0, 20, 10, 30, 30), 0);  // equal ends: no length
}

TEST_F(Primitives, NearerPointCoincidenceAndPerpendicular) {
  EXPECT_EQ(PointPlusProche(0, 0, 1, 0, 3, 0).X, 1);
  EXPECT_EQ(PointPlusProche(0, 0, -2, 0, 2, 0).X, 2);  // a tie gives the second point

  // No drawing window open: a hundredth of a drawing unit.
  EXPECT_TRUE(Points_egal(0, 0, 0.005, 0));
  EXPECT_FALSE(Points_egal(0, 0, 0.01, 0));
  // A front window at zoom 2: a hundredth of its pixel.
  WDessin front;
  front.display.Coef_Zoom = 2;
  Module1::Activ_FDessin = &front;
  EXPECT_TRUE(Points_egal(0, 0, 0.004, 0));
  EXPECT_FALSE(Points_egal(0, 0, 0.006, 0));
  Module1::Activ_FDessin = nullptr;

  Point p = Point_Perpendiculaire(3, 4, 0, 1, 10, 1);
  EXPECT_EQ(p.X, 3);
  EXPECT_EQ(p.Y, 1);
  p = Point_Perpendiculaire(3, 4, 2, 0, 2.00005, 9);
  EXPECT_EQ(p.X, 2);
  EXPECT_EQ(p.Y, 4);
  p = Point_Perpendiculaire(0, 2, 0, 0, 2, 2);
  EXPECT_DOUBLE_EQ(p.X, 1);
  EXPECT_DOUBLE_EQ(p.Y, 1);
}

TEST_F(Primitives, Rotations) {
  Point r = Rotate_Point(0, 0, 1, 0, 1.5707963267948966);
  EXPECT_NEAR(r.X, 0, 1e-12);
  EXPECT_NEAR(r.Y, 1, 1e-12);
  r = Rotate_Point(2, 3, 2, 3, 1);
  EXPECT_EQ(r.X, 2);
  EXPECT_EQ(r.Y, 3);

  // However many turns the angle holds, the points of a shape keep their
  // directions from the centre apart: two opposite points stay opposite
  // instead of meeting on one line, and a quarter turn more is still one.
  for (const double turns : {1e300, -1e20, 4e15 * 3.141592653589793}) {
    SCOPED_TRACE(turns);
    const Point a = Rotate_Point(0, 0, 10, 0, turns);
    const Point b = Rotate_Point(0, 0, -10, 0, turns);
    EXPECT_NEAR(std::hypot(a.X - b.X, a.Y - b.Y), 20, 1e-9);
    const Point c = Rotate_Point(0, 0, 0, 10, turns);
    EXPECT_NEAR(std::hypot(a.X - c.X, a.Y - c.Y), std::sqrt(200.0), 1e-9);
  }

  double x = 3.5, y = -1.25;
  rotation_Pt_GtoL(x, y, 37);
  rotation_Pt_LtoG(x, y, 37);
  EXPECT_NEAR(x, 3.5, 1e-12);
  EXPECT_NEAR(y, -1.25, 1e-12);
  x = 1;
  y = 0;
  rotation_Pt_GtoL(x, y, 90);  // into a frame turned by +90: the x axis points down it
  EXPECT_NEAR(x, 0, 1e-12);
  EXPECT_NEAR(y, -1, 1e-12);
}
