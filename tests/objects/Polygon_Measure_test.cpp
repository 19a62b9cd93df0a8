// Lengths, perimeters, areas, segment directions and winding of point lists.
#include "PointListTestSupport.h"

using namespace PolyTest;

namespace {

// Checks the figures read off a point list: open length, perimeter, area, length and angle of one
// segment, and winding sense. The scale argument multiplies lengths once and areas twice, so a
// scale of 2 gives four times the area. A segment index out of range yields 0 and a report under
// the method's name, which the tests look up with Reported.
class PolygonMeasure : public PointListTest {};

TEST_F(PolygonMeasure, LengthsPerimetersAndAreas) {
  struct Case {
    std::initializer_list<double> xs, ys;
    double length, perimeter, area;
  };
  // The perimeter adds the edge back to the start: the square of four entries has length 2 + 2 + 2
  // = 6 and perimeter 8. Two points are measured there and back, 5 + 5 = 10.
  const Case cases[] = {
      {{0, 3}, {0, 4}, 5, 10, 0},                   // two points
      {{0, 2, 2, 0, 0}, {0, 0, 2, 2, 0}, 8, 8, 4},  // square, five entries
      {{0, 2, 2, 0}, {0, 0, 2, 2}, 6, 8, 4},        // square, four entries
      {{}, {}, 0, 0, 0},
      {{5}, {5}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const auto p = With<Objet_Polygon>(c.xs, c.ys);
    EXPECT_DOUBLE_EQ(p->Longueur_Objet(1), c.length);
    EXPECT_DOUBLE_EQ(p->Perimetre_Objet(1), c.perimeter);
    EXPECT_DOUBLE_EQ(p->Surface_Objet(1), c.area);
    EXPECT_DOUBLE_EQ(p->Longueur_Objet(2), 2 * c.length);
    EXPECT_DOUBLE_EQ(p->Perimetre_Objet(2), 2 * c.perimeter);
    EXPECT_DOUBLE_EQ(p->Surface_Objet(2), 4 * c.area);
  }
}

TEST_F(PolygonMeasure, EndsWithinTheToleranceAddNoClosingEdge) {
  const auto p = With<Objet_Polygon>({0, 2, 0.00001}, {0, 1, 0});
  EXPECT_DOUBLE_EQ(p->Perimetre_Objet(1), p->Longueur_Objet(1));
  const auto q = With<Objet_Polygon>({0, 2, 0.00002}, {0, 1, 0});
  EXPECT_GT(q->Perimetre_Objet(1), q->Longueur_Objet(1));
}

TEST_F(PolygonMeasure, ACrossingOutlineHasNoArea) {
  const auto eight = With<Objet_Polygon>({0, 10, 10, 0, 0}, {0, 10, 0, 10, 0});
  // NaN compares unequal even to itself, hence isnan instead of an equality check.
  EXPECT_TRUE(std::isnan(eight->Surface_Objet(1)));
  const auto spline = With<Objet_Spline>({0, 10, 10, 0, 0}, {0, 10, 0, 10, 0});
  const double a = spline->Surface_Objet(1);
  EXPECT_FALSE(std::isnan(a));
  EXPECT_LT(a, 10);  // lobes of opposite sense cancel
}

TEST_F(PolygonMeasure, SplinesMeasureTheirCurve) {
  const auto s = With<Objet_Spline>({0, 10}, {0, 0});
  EXPECT_DOUBLE_EQ(s->Longueur_Objet(1), 10);
  EXPECT_DOUBLE_EQ(s->Perimetre_Objet(1), 20);
  // The indices count the computed points of the curve: 2 is valid although the stored list ends
  // at 1, and 3 is refused.
  EXPECT_DOUBLE_EQ(s->Longueur_Segment(1, 2), 10 - s->LocalPointsX()[1]);
  EXPECT_EQ(s->Longueur_Segment(1, 3), 0);
  EXPECT_TRUE(Reported("Objet_Spline:Longueur_Segment"));
}

TEST_F(PolygonMeasure, Segments) {
  const auto p = With<Objet_Polygon>({0, 3, -7}, {0, 4, 4});
  EXPECT_DOUBLE_EQ(p->Longueur_Segment(2, 1), 10);
  // Segment 2 runs from point 1 to point 2, here straight left, which is pi in radians.
  EXPECT_DOUBLE_EQ(p->Angle_Segment(2), 3.141592653589793);
  EXPECT_EQ(p->Longueur_Segment(1, 0), 0);
  EXPECT_TRUE(Reported("Objet_Polygon:Longueur_Segment"));
  EXPECT_EQ(p->Angle_Segment(3), 0);
  EXPECT_TRUE(Reported("Objet_Polygon:Angle_Segment"));
}

TEST_F(PolygonMeasure, Winding) {
  struct Case {
    std::initializer_list<double> xs, ys;
    bool clockwise;
  };
  // On screen y grows downwards, so going right and then down, as the first case does, is
  // clockwise.
  const Case cases[] = {
      {{0, 10, 10, 0}, {0, 0, 10, 10}, true},  // clockwise on screen
      {{0, 0, 10, 10}, {0, 10, 10, 0}, false}, {{0, 10, 5}, {0, 0, 10}, true},  // three entries
      {{0, 10, 5, 0}, {0, 0, 10, 0}, false},  // closed triangle: k2 is the first point
      {{0, 5, 10, 0}, {0, 10, 0, 0}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(With<Objet_Polygon>(c.xs, c.ys)->ClockWise(), c.clockwise);
}

}  // namespace
