/*
 * Checks the searches for crossings of straight lines, circles, arcs, ellipses and rectangles
 * against coordinates that can be worked out by hand. Most searches return a Crossing that
 * converts to true when something was found and holds up to two points. The circle search returns
 * a Crossings list instead, and the line-against-arc search fills one passed to it. The order of
 * the points is part of what is checked. Calls given an unsuitable object must fail and report an
 * origin text.
 */
#include <cmath>

#include "GeometryTestSupport.h"

using namespace Geometrie;
using namespace GeoTest;

namespace {
// GoogleTest builds a new fixture for each test, so found and line never carry over between tests;
// within one test, found keeps its content until the next search replaces it.
class Intersections : public GeometryTest {
 protected:
  // The line the line-against-curve searches take.
  void LoadLine(double x1, double y1, double x2, double y2) { line = {x1, y1, x2, y2}; }
  // Compares in order, so the same points listed the other way round fail. The count is asserted
  // first, which leaves this helper, though not the calling test, before any point is read. An
  // empty list checks only that the count is 0.
  void ExpectSolutions(std::initializer_list<std::pair<double, double>> pts, double tol = 1e-9) {
    ASSERT_EQ(found.count, static_cast<long>(pts.size()));
    long i = 0;
    for (const auto& p : pts) {
      EXPECT_NEAR(found.x[i], p.first, tol) << i;
      EXPECT_NEAR(found.y[i], p.second, tol) << i;
      ++i;
    }
  }
  // The crossings the last search found.
  Crossings found;
  struct {
    double x1, y1, x2, y2;
  } line{};
};
}  // namespace

TEST_F(Intersections, LineLinePointForm) {
  Crossing c;
  // The lines count as infinite: the second segment stops at y = 5, yet the crossing lies on its
  // extension at (5, 0).
  EXPECT_TRUE(c = Intersection_Ligne_Ligne(0, 0, 10, 0, 5, 5, 5, 8));
  EXPECT_EQ(c.p1.X, 5);
  EXPECT_EQ(c.p1.Y, 0);
  // Overlapping, no shared end.
  EXPECT_FALSE(c = Intersection_Ligne_Ligne(0, 0, 10, 0, 5, 0, 15, 0));
  EXPECT_EQ(c.count, 0);
  // Ends 0.00005 apart count as shared, although the two lines have the same slope.
  EXPECT_TRUE(c = Intersection_Ligne_Ligne(0, 0, 10, 0, 10.00005, 0, 20, 0));
  EXPECT_EQ(c.p1.X, 10);  // line 1's own end
  // Second line vertical within 1e-4.
  EXPECT_TRUE(c = Intersection_Ligne_Ligne(0, 0, 1, 1, 3, 0, 3.00005, 10));
  EXPECT_EQ(c.p1.X, 3);
  EXPECT_EQ(c.p1.Y, 3);
  // As line 1 it is steep.
  EXPECT_TRUE(c = Intersection_Ligne_Ligne(3, 0, 3.00005, 10, 0, 0, 1, 1));
  EXPECT_NEAR(c.p1.X, 3.0000150000450002, 1e-9);
  EXPECT_FALSE(Intersection_Ligne_Ligne(0, 0, 1, 2, 0, 1, 1, 3.000005));  // slopes 2 and 2.000005
  EXPECT_TRUE(c = Intersection_Ligne_Ligne(0, 0, 3, 1, 0, 7, 1, 7));
  EXPECT_EQ(c.p1.Y, 7);  // a horizontal second line gives its own y
  EXPECT_TRUE(c = Intersection_Ligne_Ligne(Line(0, 0, 10, 10), Line(0, 10, 10, 0)));
  EXPECT_EQ(c.p1.X, 5);
  // A null object gives false and a report; no exception reaches the caller.
  EXPECT_FALSE(Intersection_Ligne_Ligne(Line(0, 0, 1, 1), Ref<Objet_Dessin>()));
  EXPECT_TRUE(Reported("Geometrie:Intersection_Ligne_Ligne"));
}

TEST_F(Intersections, LineLineEquationForms) {
  // Lines that are one meet at the point the caller gives for that case.
  const Point given(42, 42);
  Crossing c;
  // Each line takes four arguments: with the flag true, the second and third are slope and
  // intercept; with it false, the first is the x of a vertical.
  EXPECT_TRUE(c = Intersection3_Ligne_Ligne(0, 2, 1, true, 0, 2, 1, true, given));  // the same line
  EXPECT_EQ(c.p1.X, 42);
  // Far away.
  EXPECT_TRUE(c = Intersection3_Ligne_Ligne(0, 2, 0, true, 0, 2.000005, 1, true, given));
  // 2x = 2.000005x + 1 gives x = -200000. The point form above refuses these same slopes as
  // parallel.
  EXPECT_NEAR(c.p1.X, -200000, 1e-3);
  // Two verticals, same x.
  EXPECT_TRUE(c = Intersection3_Ligne_Ligne(4, 9, 0, false, 4, 1, 0, false, given));
  // Two verticals on one x give that x, not the 42 of the given point.
  EXPECT_EQ(c.p1.X, 4);
  EXPECT_FALSE(Intersection3_Ligne_Ligne(4, 9, 0, false, 5, 1, 0, false, given));
  EXPECT_TRUE(c = Intersection3_Ligne_Ligne(0, 1, 0, true, 3, 3, 0, false, given));
  EXPECT_EQ(c.p1.X, 3);
  EXPECT_EQ(c.p1.Y, 3);

  EXPECT_TRUE(c = Intersection2_Ligne_Ligne(0, 1, 0, true, 2, 2, 5, 5));  // line 1 is line 2
  EXPECT_EQ(c.p1.X, 2);
  EXPECT_EQ(c.p1.Y, 2);
  EXPECT_TRUE(c = Intersection2_Ligne_Ligne(0, 1, 0, true, 3, 0, 3, 10));
  EXPECT_EQ(c.p1.Y, 3);
  EXPECT_TRUE(c = Intersection2_Ligne_Ligne(4, 0, 0, false, 0, 1, 10, 6));
  EXPECT_EQ(c.p1.X, 4);
  EXPECT_EQ(c.p1.Y, 3);
  EXPECT_FALSE(Intersection2_Ligne_Ligne(4, 0, 0, false, 3, 0, 3, 10));
  EXPECT_TRUE(c = Intersection2_Ligne_Ligne(0, 0.5, 1, true, 0, 7, 10, 7));
  EXPECT_EQ(c.p1.Y, 7);
}

TEST_F(Intersections, CircleCircle) {
  EXPECT_TRUE(found = Intersection_Cercle_Cercle(0, 0, 5, 8, 0, 5));
  // The centres are 8 apart, so the chord is at x = 4 with half length sqrt(25 - 16) = 3. The
  // lower point comes first here, the left one in the next case.
  ExpectSolutions({{4, -3}, {4, 3}});
  EXPECT_TRUE(found = Intersection_Cercle_Cercle(0, 0, 5, 0, 8, 5));
  ExpectSolutions({{-3, 4}, {3, 4}});
  EXPECT_TRUE(found = Intersection_Cercle_Cercle(0, 0, 5, 10, 0, 5));
  // Touching circles still count as two solutions, the same point twice.
  ExpectSolutions({{5, 0}, {5, 0}});
  EXPECT_FALSE(found = Intersection_Cercle_Cercle(0, 0, 1, 10, 0, 1));
  ExpectSolutions({});
  EXPECT_FALSE(found = Intersection_Cercle_Cercle(0, 0, 10, 1, 0, 1));
  ExpectSolutions({});
}

TEST_F(Intersections, LineArc) {
  const auto arc = Arc(0, 0, 5, 5, 0, 90);
  LoadLine(-10, 3, 10, 3);
  // The result is the index of the last solution: 0 for one, 1 for two, -1 for none. Of the
  // crossings at x = -4 and 4, only the second lies on the sweep.
  EXPECT_EQ(Intersection_Ligne_Arc(line.x1, line.y1, line.x2, line.y2, arc, false, found), 0);
  ExpectSolutions({{4, 3}});
  LoadLine(-10, 3, 10, 3);
  EXPECT_EQ(Intersection_Ligne_Arc(line.x1, line.y1, line.x2, line.y2, arc, true, found), 1);
  // With radii included, the radius at 90 degrees adds (0, 3) after the curve point; the one at 0
  // degrees is parallel to the line.
  ExpectSolutions({{4, 3}, {0, 3}});
  for (bool radii : {false, true}) {
    LoadLine(-10, 6, 10, 6);
    EXPECT_EQ(Intersection_Ligne_Arc(line.x1, line.y1, line.x2, line.y2, arc, radii, found), -1);
    LoadLine(-10, -20, -10, 20);
    EXPECT_EQ(Intersection_Ligne_Arc(line.x1, line.y1, line.x2, line.y2, arc, radii, found), -1);
  }
  LoadLine(-10, 5, 10, 5);  // tangent: no curve point
  EXPECT_EQ(Intersection_Ligne_Arc(line.x1, line.y1, line.x2, line.y2, arc, false, found), -1);
  LoadLine(3, -10, 3, 10);  // vertical: lower point first, only the upper is on the arc
  EXPECT_EQ(Intersection_Ligne_Arc(line.x1, line.y1, line.x2, line.y2, arc, false, found), 0);
  ExpectSolutions({{3, 4}});
  // An elliptic arc's radii end on the ellipse at the polar end directions.
  const auto ell = Arc(0, 0, 10, 5, 0, 90);
  LoadLine(-20, 1, 20, 1);
  EXPECT_EQ(Intersection_Ligne_Arc(line.x1, line.y1, line.x2, line.y2, ell, true, found), 1);
  EXPECT_NEAR(found.x[0], 10 * std::sqrt(1 - 1.0 / 25), 1e-9);
  EXPECT_NEAR(found.x[1], 0, 1e-9);
  // An object that is not an arc returns 0, not the -1 of a search without crossings, so the
  // report is what marks the failure.
  EXPECT_EQ(
      Intersection_Ligne_Arc(line.x1, line.y1, line.x2, line.y2, Line(0, 0, 1, 1), false, found),
      0);
  EXPECT_TRUE(Reported("WDessin:Intersection_Ligne_Arc"));
}

TEST_F(Intersections, LineEllipse) {
  Crossing c;
  EXPECT_TRUE(c = Intersection_Ligne_Oval(-10, 0, 10, 0, 0, 0, 4, 2, 0));
  EXPECT_EQ(c.p1.X, 4);
  EXPECT_EQ(c.p2.X, -4);
  // Turned by 90 degrees, the half axis of 2 lies along the line, hence 2 and -2, larger x first.
  EXPECT_TRUE(c = Intersection_Ligne_Oval(-10, 0, 10, 0, 0, 0, 4, 2, 90));
  EXPECT_NEAR(c.p1.X, 2, 1e-12);
  EXPECT_NEAR(c.p1.Y, 0, 1e-12);
  EXPECT_NEAR(c.p2.X, -2, 1e-12);
  EXPECT_FALSE(Intersection_Ligne_Oval(-10, 2, 10, 2, 0, 0, 4, 2, 0));  // tangent misses
  EXPECT_FALSE(Intersection_Ligne_Oval(5, -1, 5, 1, 0, 0, 4, 2, 0));
  EXPECT_TRUE(c = Intersection_Ligne_Oval(0, -9, 0, 9, 0, 0, 4, 2, 0));
  // On a vertical line the lower point comes first.
  EXPECT_EQ(c.p1.Y, -2);
  EXPECT_EQ(c.p2.Y, 2);
  EXPECT_TRUE(c = Intersection_Ligne_Oval(0, 0, 10, 0, Box<Objet_Oval>(2, -1, 6, 1)));
  EXPECT_EQ(c.p1.X, 6);
  EXPECT_EQ(c.p2.X, 2);
  EXPECT_FALSE(Intersection_Ligne_Oval(0, 0, 10, 0, Line(0, 0, 1, 1)));
  EXPECT_TRUE(Reported("WDessin:Intersection_Ligne_Oval"));
}

TEST_F(Intersections, LineRectangle) {
  struct Case {
    double x1, y1, x2, y2, angle;
    bool found;
    double cx1, cy1, cx2, cy2;
  } cases[] = {
      {-5, 2.5, 15, 2.5, 0, true, 0, 2.5, 10, 2.5},
      {3, -1, 3, 1, 0, true, 3, 0, 3, 5},
      {-5, 2.5, 15, 2.5, 90, true, 7.5, 2.5, 2.5, 2.5},
      {-5, 20, 15, 20, 0, false, -5, 20, -5, 20},
  };
  for (const Case& c : cases) {
    // The box turned by 90 degrees about its centre (5, 2.5) spans x from 2.5 to 7.5. Its first
    // point is at 7.5, so the points are not sorted by x.
    const Crossing r =
        Intersection_Ligne_Rect(c.x1, c.y1, c.x2, c.y2, Box<Objet_Rect>(0, 0, 10, 5, c.angle));
    EXPECT_EQ(static_cast<bool>(r), c.found);
    // The points are checked after a miss too: both then hold the line's first point, (-5, 20) in
    // the last case.
    EXPECT_NEAR(r.p1.X, c.cx1, 1e-9);
    EXPECT_NEAR(r.p1.Y, c.cy1, 1e-9);
    EXPECT_NEAR(r.p2.X, c.cx2, 1e-9);
    EXPECT_NEAR(r.p2.Y, c.cy2, 1e-9);
  }
  const auto square = Box<Objet_Rect>(0, 0, 10, 10);
  Crossing r;
  // The diagonal passes through two corners, each shared by two sides, and must still give both
  // corners rather than one of them twice.
  EXPECT_TRUE(r = Intersection_Ligne_Rect(-1, -1, 1, 1, square));
  EXPECT_EQ(r.p1.X, 0);
  EXPECT_EQ(r.p2.X, 10);
  EXPECT_EQ(r.p2.Y, 10);
  EXPECT_TRUE(r = Intersection_Ligne_Rect(-1, 1, 1, -1, square));  // touches one corner
  EXPECT_EQ(r.p1.X, 0);
  EXPECT_EQ(r.p1.Y, 0);
  EXPECT_EQ(r.p2.X, 0);
  EXPECT_EQ(r.p2.Y, 0);
  EXPECT_FALSE(Intersection_Ligne_Rect(0, 0, 0, 0, Line(0, 0, 1, 1)));
  EXPECT_TRUE(Reported("WDessin:Intersection_Ligne_Rect"));
}
