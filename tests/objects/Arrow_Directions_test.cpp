// Directions in which arrow heads are laid at the ends of objects.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/Geometrie_Arrows.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_Spline.h"

namespace {

template <class T>
Ref<T> Points(std::initializer_list<double> xs, std::initializer_list<double> ys) {
  Ref<T> o = Ref<T>::make();
  o->LPointsX = CheckedArray<double>(xs);
  o->LPointsY = CheckedArray<double>(ys);
  return o;
}

Ref<Objet_Arc> ArrowArc(double rx, double ry, double A, double S) {
  return Points<Objet_Arc>({0, rx, S}, {0, A, ry});
}

}  // namespace

TEST(AngleObjectArrow, PointLists) {
  using Geometrie::Angle_Object_Arrow;
  struct Case {
    Ref<Objet_Dessin> o;
    double start, end;
  } cases[] = {
      {Points<Objet_Line>({0, 10}, {0, 0}), 0, 3.141592653589793},
      {Points<Objet_Line>({0, 0}, {0, 10}), 1.5707963267949, 4.7123889803847},
      {Points<Objet_Line>({3, 3}, {4, 4}), 0, 0},
      {Points<Objet_Polygon>({0, 10, 10}, {0, 0, 10}), 0, 4.7123889803847},
      {Points<Objet_Polygon>({0, 10, 10, 0}, {0, 0, 10, 0}), 0, Geometrie::Angle2Pt(0, 0, 10, 10)},
      {Points<Objet_Oval>({0, 10}, {0, 10}), 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(Angle_Object_Arrow(c.o, true), c.start);
    EXPECT_DOUBLE_EQ(Angle_Object_Arrow(c.o, false), c.end);
  }
  // A spline from its computed curve, not its through-points.
  Ref<Objet_Spline> s = Points<Objet_Spline>({0, 10}, {0, 0});
  s->SetCurve(CheckedArray<double>{0, 0, 5}, CheckedArray<double>{0, 10, 10});
  EXPECT_DOUBLE_EQ(Angle_Object_Arrow(s, true), 1.5707963267949);
  EXPECT_DOUBLE_EQ(Angle_Object_Arrow(s, false), 3.141592653589793);
  // Too few points is the caller's failure.
  EXPECT_THROW(Angle_Object_Arrow(Points<Objet_Polygon>({1}, {1}), true), OutOfBoundsException);
}

TEST(AngleObjectArrow, Arcs) {
  using Geometrie::Angle_Object_Arrow;
  EXPECT_DOUBLE_EQ(Angle_Object_Arrow(ArrowArc(10, 10, 0, 90), true), 1.5707963267949);
  EXPECT_DOUBLE_EQ(Angle_Object_Arrow(ArrowArc(10, 10, 0, 90), false),
                   90 / 57.29577951308232 - 1.5707963267949);
  EXPECT_LT(Angle_Object_Arrow(ArrowArc(10, 10, 0, 90), false), 0);
  EXPECT_DOUBLE_EQ(Angle_Object_Arrow(ArrowArc(10, 10, 0, -90), true), -1.5707963267949);
  EXPECT_DOUBLE_EQ(Angle_Object_Arrow(ArrowArc(10, 10, 0, -90), false),
                   -90 / 57.29577951308232 + 1.5707963267949);
  EXPECT_DOUBLE_EQ(Angle_Object_Arrow(ArrowArc(10, 10, 30, 0), true),
                   30 / 57.29577951308232 - 1.5707963267949);
  EXPECT_DOUBLE_EQ(Angle_Object_Arrow(ArrowArc(10, 10, 30, 0), false),
                   30 / 57.29577951308232 + 1.5707963267949);
  // Radii closer than 1e-5 are a circle.
  EXPECT_DOUBLE_EQ(Angle_Object_Arrow(ArrowArc(10, 10.000009, 0, 90), true), 1.5707963267949);

  EXPECT_NEAR(Angle_Object_Arrow(ArrowArc(2, 1, 0, 90), true), 1.6307, 1e-4);
  EXPECT_NEAR(Angle_Object_Arrow(ArrowArc(2, 1, 0, 90), false), 6.2682, 1e-4);
  EXPECT_NE(Angle_Object_Arrow(ArrowArc(10, 10.00002, 0, 90), true), 1.5707963267949);
  // An elliptic arc of no sweep still gives a number.
  EXPECT_TRUE(std::isfinite(Angle_Object_Arrow(ArrowArc(2, 1, 30, 0), true)));
  EXPECT_TRUE(std::isfinite(Angle_Object_Arrow(ArrowArc(2, 1, 30, 0), false)));
}
