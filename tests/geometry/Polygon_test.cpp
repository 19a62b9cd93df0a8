#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "GeometryTestSupport.h"

using namespace Geometrie;
using namespace GeoTest;

namespace {
class PolygonTests : public GeometryTest {};

bool Inside(double x, double y, const CheckedArray<double>& X, const CheckedArray<double>& Y) {
  Construc_TabEquaDroite(X, Y);
  return Point_In_Polygon(x, y, X, Y);
}
}  // namespace

TEST_F(PolygonTests, EdgeEquations) {
  const auto X = Arr({0, 0.00001, 5, 5, 5.1, 5.1});
  const auto Y = Arr({0, 3, 4, 4.00001, 4.00002, 4.00002});
  Construc_TabEquaDroite(X, Y);
  ASSERT_EQ(Tab_EquaDroite.LastIndex(), 5);
  EXPECT_TRUE(Tab_EquaDroite[0].isNil());  // entry 0 is never written
  const EquationDroite& e1 = *Tab_EquaDroite[1];
  EXPECT_FALSE(e1.dd);  // dx of exactly 0.00001 is vertical
  EXPECT_EQ(e1.ad, 0);
  EXPECT_EQ(e1.bd, 0);
  const EquationDroite& e2 = *Tab_EquaDroite[2];
  EXPECT_TRUE(e2.dd);
  EXPECT_DOUBLE_EQ(e2.ad, 1 / (5 - 0.00001));
  EXPECT_DOUBLE_EQ(e2.bd, 3 - e2.ad * 0.00001);
  const EquationDroite& e3 = *Tab_EquaDroite[3];  // zero dx, stored vertical at its start
  EXPECT_FALSE(e3.dd);
  EXPECT_EQ(e3.ad, 5);
  const EquationDroite& e4 = *Tab_EquaDroite[4];  // dy of 0.00001 keeps its slope
  EXPECT_TRUE(e4.dd);
  EXPECT_NE(e4.ad, 0);
  const EquationDroite& e5 = *Tab_EquaDroite[5];  // zero length
  EXPECT_FALSE(e5.dd);
  EXPECT_EQ(e5.ad, 5.1);

  const auto flatX = Arr({0, 10}), flatY = Arr({2, 2.000005});
  Construc_TabEquaDroite(flatX, flatY);
  EXPECT_EQ(Tab_EquaDroite[1]->ad, 0);  // nearly horizontal: slope exactly 0
  EXPECT_EQ(Tab_EquaDroite[1]->bd, 2);

  Construc_TabEquaDroite(Arr({}), Arr({}));
  EXPECT_EQ(Tab_EquaDroite.LastIndex(), -1);
  Construc_TabEquaDroite(Arr({4}), Arr({4}));
  EXPECT_EQ(Tab_EquaDroite.LastIndex(), 0);
}

TEST_F(PolygonTests, RayVoteOnSquaresAndVertices) {
  const auto closedX = Arr({0, 10, 10, 0, 0}), closedY = Arr({0, 0, 10, 10, 0});
  const auto openX = Arr({0, 10, 10, 0}), openY = Arr({0, 0, 10, 10});
  for (const auto* xy : {&closedX, &openX}) {
    const auto& X = *xy;
    const auto& Y = xy == &closedX ? closedY : openY;
    EXPECT_TRUE(Inside(5, 5, X, Y));
    EXPECT_FALSE(Inside(15, 5, X, Y));
    EXPECT_FALSE(Inside(-1, -1, X, Y));
  }
  // A diamond: the rays of its centre pass through its four vertices; each
  // is counted once, by the edge that starts there.
  const auto dX = Arr({5, 10, 5, 0, 5}), dY = Arr({0, 5, 10, 5, 0});
  EXPECT_TRUE(Inside(5, 5, dX, dY));
  EXPECT_TRUE(Inside(5, 1, dX, dY));
  EXPECT_FALSE(Inside(5, -1, dX, dY));
  // A roof whose peak (5, 5) is a local highest point counts 0 there.
  const auto rX = Arr({0, 5, 10, 10, 0, 0}), rY = Arr({0, 5, 0, -5, -5, 0});
  EXPECT_FALSE(Inside(2, 5, rX, rY));
  EXPECT_TRUE(Inside(5, -1, rX, rY));
}

TEST_F(PolygonTests, OutlinesOfFewPointsAndFailures) {
  EXPECT_FALSE(Inside(0, 0, Arr({0}), Arr({0})));
  EXPECT_FALSE(Reported("Geometrie:Point_In_Polygon"));
  EXPECT_FALSE(Inside(0, 0, Arr({}), Arr({})));
  EXPECT_TRUE(Reported("Geometrie:Point_In_Polygon"));

  ClearLog();
  const auto X = Arr({0, 10, 10, 0, 0}), Y = Arr({0, 0, 10, 10, 0});
  Construc_TabEquaDroite(Arr({0, 10}), Arr({0, 0}));  // a table for a shorter outline
  EXPECT_FALSE(Point_In_Polygon(5, 5, X, Y));
  EXPECT_TRUE(Reported("Geometrie:Point_In_Polygon"));

  ClearLog();
  Construc_TabEquaDroite(Arr({0, 10, 10}), Arr({0, 0}));  // Y shorter than X
  EXPECT_TRUE(Reported("Geometrie:Objet_Polygon:Construc_TabEquaDroite"));
  EXPECT_EQ(Tab_EquaDroite.LastIndex(), 2);
  EXPECT_FALSE(Tab_EquaDroite[1].isNil());
  EXPECT_TRUE(Tab_EquaDroite[2].isNil());
}

TEST_F(PolygonTests, AnEdgeAlongTheRayDoesNotCountWhateverWasLeftInTheResults) {
  // The horizontal line through (5, 5) runs along the edges (-10, 5)-(0, 5)
  // and (10, 5)-(20, 5); the vertical line through (5, 5) of the mirrored
  // outline along two vertical edges. Those edges give no crossing point and
  // do not count, however often the point is asked.
  const auto hX = Arr({-10, 0, 0, 10, 10, 20, 20, -10, -10});
  const auto hY = Arr({5, 5, 0, 0, 5, 5, 10, 10, 5});
  for (const bool mirrored : {false, true}) {
    const auto& X = mirrored ? hY : hX;
    const auto& Y = mirrored ? hX : hY;
    Construc_TabEquaDroite(X, Y);
    bool answers[3];
    for (int i = 0; i < 3; ++i) {
      answers[i] = Point_In_Polygon(5, 5, X, Y);
    }
    EXPECT_EQ(answers[0], answers[2]) << mirrored;
    EXPECT_EQ(answers[1], answers[2]) << mirrored;
    EXPECT_FALSE(answers[2]);  // two odd rays against two even ones
    EXPECT_TRUE(mirrored ? Point_In_Polygon(7, 5, X, Y) : Point_In_Polygon(5, 7, X, Y));
  }
}

TEST_F(PolygonTests, HitTestOnEdgesCentreAndInside) {
  const auto X = Arr({0, 10, 10, 0, 0}), Y = Arr({0, 0, 10, 10, 0});
  std::int64_t edge = -7;
  EXPECT_TRUE(Clic_On_Polygon(5, 0.4, X, Y, false, 0.5, edge, false));
  EXPECT_EQ(edge, 1);
  edge = -7;
  EXPECT_FALSE(Clic_On_Polygon(5, 5, X, Y, false, 0.5, edge, false));
  EXPECT_EQ(edge, -7);  // untouched without a hit
  EXPECT_TRUE(Clic_On_Polygon(5, 5, X, Y, true, 0.5, edge, false));
  EXPECT_EQ(edge, -7);
  // Two edges within reach: the lower number wins.
  EXPECT_TRUE(Clic_On_Polygon(9.8, 0.1, X, Y, false, 0.5, edge, false));
  EXPECT_EQ(edge, 1);
  // Vertical edge: the widened box alone decides, its border included.
  EXPECT_TRUE(Clic_On_Polygon(10.5, 10.5, X, Y, false, 0.5, edge, false));
  EXPECT_EQ(edge, 2);
  // Slanted edge at exactly the tolerance is no hit.
  const auto sX = Arr({0, 10}), sY = Arr({0, 0});
  EXPECT_FALSE(Clic_On_Polygon(5, 0.5, sX, sY, false, 0.5, edge, false));
  // The centre step: at exactly the tolerance from the centroid.
  EXPECT_TRUE(Clic_On_Polygon(5, 5.5, X, Y, false, 0.5, edge, true));
  EXPECT_FALSE(Clic_On_Polygon(5, 5.6, X, Y, false, 0.5, edge, true));
  // An outline that crosses itself has no centre to take, though its area
  // has one (12.571…, 12), far from every side.
  const auto cX = Arr({0, 20, 20, 0, 12, 0}), cY = Arr({0, 0, 20, 20, -4, 0});
  EXPECT_FALSE(Clic_On_Polygon(88.0 / 7, 12, cX, cY, false, 0.5, edge, true));
  // An open polyline is not hit near its missing side, but inside when filled.
  const auto oX = Arr({0, 10, 10, 0}), oY = Arr({0, 0, 10, 10});
  EXPECT_FALSE(Clic_On_Polygon(0, 5, oX, oY, false, 0.5, edge, false));
  EXPECT_TRUE(Clic_On_Polygon(0.6, 5, oX, oY, true, 0.5, edge, false));
}

TEST_F(PolygonTests, CentreStepOnlyBelow500Points) {
  CheckedArray<double> X, Y;
  for (int i = 0; i <= 500; ++i) {  // 501 points around a circle of radius 100
    const double t = 6.283185307179586 * i / 500;
    X.Append(100 * std::cos(t));
    Y.Append(100 * std::sin(t));
  }
  std::int64_t edge = 0;
  EXPECT_FALSE(Clic_On_Polygon(0, 0, X, Y, false, 1, edge, true));
  X.Remove(500);
  Y.Remove(500);
  X.Remove(0);
  Y.Remove(0);
  EXPECT_TRUE(Clic_On_Polygon(0, 0, X, Y, false, 1, edge, true));
}

TEST_F(PolygonTests, CentroidLeavesTheArraysAlone) {
  struct Case {
    std::initializer_list<double> x, y;
    bool has;
  } cases[] = {
      {{0, 10, 10, 0, 0}, {0, 0, 10, 10, 0}, true},
      {{0, 0, 10, 10, 0}, {0, 10, 10, 0, 0}, true},   // clockwise
      {{0, 10, 10, 0}, {0, 0, 10, 10}, true},         // open
      {{0, 10, 5}, {0, 0, 8}, false},                 // fewer than four points
      {{0, 10, 10, 0, 0}, {0, 10, 0, 10, 0}, false},  // crosses itself
      {{0, 1, 2, 3}, {0, 0, 0, 0}, false},            // no area
  };
  for (const Case& c : cases) {
    const auto X = Arr(c.x), Y = Arr(c.y);
    const Ref<Point> p = Calcul_Center_Polygon(X, Y);
    EXPECT_EQ(!p.isNil(), c.has);
    if (p && c.has) {
      EXPECT_DOUBLE_EQ(p->X, 5);
      EXPECT_DOUBLE_EQ(p->Y, 5);
    }
    EXPECT_TRUE(X == Arr(c.x));
    EXPECT_TRUE(Y == Arr(c.y));
  }
  const Ref<Point> tri = Calcul_Center_Polygon(Arr({0, 9, 0, 0}), Arr({0, 0, 9, 0}));
  ASSERT_FALSE(tri.isNil());
  EXPECT_DOUBLE_EQ(tri->X, 3);
  // A Y array too short: reported, nothing, and the arrays are as they were.
  const auto X = Arr({0, 10, 10, 0}), Y = Arr({0, 0, 10});
  EXPECT_TRUE(Calcul_Center_Polygon(X, Y).isNil());
  EXPECT_TRUE(Reported("Geometrie:Calcul_Center_Polygon"));
  EXPECT_EQ(X.LastIndex(), 3);
  EXPECT_EQ(Y.LastIndex(), 2);
}

TEST_F(PolygonTests, Simplicity) {
  EXPECT_TRUE(Is_Polygon_Simple(Arr({0}), Arr({0})));
  EXPECT_TRUE(Is_Polygon_Simple(Arr({0, 1}), Arr({0, 1})));
  EXPECT_TRUE(Is_Polygon_Simple(Arr({0, 10, 5}), Arr({0, 0, 8})));
  EXPECT_TRUE(Is_Polygon_Simple(Arr({0, 10, 5, 0}), Arr({0, 0, 8, 0})));
  EXPECT_FALSE(Is_Polygon_Simple(Arr({0, 10, 10, 0, 0}), Arr({0, 10, 0, 10, 0})));
  EXPECT_TRUE(Is_Polygon_Simple(Arr({0, 10, 10, 0, 0}), Arr({0, 0, 10, 10, 0})));
  // Two edges along one line sharing no end are not found.
  EXPECT_TRUE(Is_Polygon_Simple(Arr({0, 4, 4, 6, 6, 10, 10, 0}), Arr({0, 0, 5, 5, 0, 0, 10, 10})));
  EXPECT_THROW(Is_Polygon_Simple(Arr({}), Arr({})), OutOfBoundsException);
  EXPECT_THROW(Is_Polygon_Simple(Arr({0, 10, 5}), Arr({0, 0})), OutOfBoundsException);
}

// Only sides whose bounds meet are tried against each other: the answer is
// still that of trying every pair of sides that do not follow each other,
// on outlines that cross, touch within the tolerance of the on-side test,
// or run along one line, small and past the size where the bounds are
// trusted.
TEST_F(PolygonTests, SimplicityTriesEveryPairThatCanCross) {
  auto everyPair = [](const CheckedArray<double>& X, const CheckedArray<double>& Y) {
    const long n = X.LastIndex();
    std::vector<std::array<double, 4>> sides;
    for (long i = 0; i < n; ++i) sides.push_back({X[i], Y[i], X[i + 1], Y[i + 1]});
    if (std::abs(X[n] - X[0]) > 0.00001 || std::abs(Y[n] - Y[0]) > 0.00001)
      sides.push_back({X[n], Y[n], X[0], Y[0]});
    const long m = static_cast<long>(sides.size()) - 1;
    for (long j = 0; j <= m - 2; ++j)
      for (long k = j + 2; k <= m; ++k) {
        if (j == 0 && k == m) continue;
        const auto& p = sides[j];
        const auto& q = sides[k];
        const Crossing c = Intersection_Ligne_Ligne(p[0], p[1], p[2], p[3], q[0], q[1], q[2], q[3]);
        if (c && Point_In_Line(c.p1.X, c.p1.Y, p[0], p[1], p[2], p[3], 0.0001) &&
            Point_In_Line(c.p1.X, c.p1.Y, q[0], q[1], q[2], q[3], 0.0001))
          return false;
      }
    return true;
  };
  // A zigzag whose last tooth comes back to touch the first side, within
  // the tolerance or just beyond it, or crosses it.
  for (const double gap : {-0.5, -0.00005, 0.0, 0.00005, 0.00015, 0.5}) {
    SCOPED_TRACE(gap);
    const auto X = Arr({0, 10, 10, 2, 2, 8, 8, 4, 4});
    const auto Y = Arr({0, 0, 10, 10, 3, 3, 6, 6, gap});
    EXPECT_EQ(Is_Polygon_Simple(X, Y), everyPair(X, Y));
  }
  EXPECT_FALSE(Is_Polygon_Simple(Arr({0, 10, 10, 5, 5, 0}), Arr({0, 0, 5, 5, -1, 0})));
  // Random outlines of few and many points, a dent through the box and
  // scaled past 1e50 where the bounds are not trusted.
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> at(0, 10);
  for (int k = 0; k < 300; ++k) {
    const int n = 3 + k % 40;
    const double scale = k % 10 == 9 ? 1e60 : 1;
    CheckedArray<double> X, Y;
    for (int i = 0; i < n; ++i) {
      X.Append(at(rng) * scale);
      Y.Append(k % 7 == 0 ? std::round(at(rng)) * scale : at(rng) * scale);
    }
    if (k % 2) {
      X.Append(X[0]);
      Y.Append(Y[0]);
    }
    EXPECT_EQ(Is_Polygon_Simple(X, Y), everyPair(X, Y)) << "outline " << k;
  }
  // A convex outline of many points is simple.
  CheckedArray<double> X, Y;
  for (int i = 0; i < 400; ++i) {
    X.Append(std::cos(i * 0.0157));
    Y.Append(std::sin(i * 0.0157));
  }
  EXPECT_TRUE(Is_Polygon_Simple(X, Y));
}
