#include <random>

#include "GeometryTestSupport.h"
#include "support/TestSupport.h"

using namespace Geometrie;
using namespace GeoTest;

namespace {
class Containment : public GeometryTest {};

const auto kSquare = [] { return Poly({0, 10, 10, 0, 0}, {0, 0, 10, 10, 0}); };
}  // namespace

TEST_F(Containment, InArcAndOvalByCharacteristicPoints) {
  const auto sector = Arc(0, 0, 10, 10, 0, 90);
  EXPECT_TRUE(Objet_In_Arc(Arc(2, 2, 1, 1, 0, 90), sector));
  EXPECT_FALSE(Objet_In_Arc(Arc(0.5, 0.5, 1, 1, 180, 90), sector));  // start (-0.5, 0.5) outside
  EXPECT_FALSE(Objet_In_Arc(Arc(-1, 5, 1, 1, 0, 90), sector));
  EXPECT_TRUE(Objet_In_Arc(Spline({}, {}), sector));  // no curve point fails

  const auto ring13 = Box<Objet_Oval>(-1.3, -1.3, 1.3, 1.3);
  const auto ring15 = Box<Objet_Oval>(-1.5, -1.5, 1.5, 1.5);
  const auto circle = Box<Objet_Oval>(-1, -1, 1, 1);
  EXPECT_FALSE(Objet_In_Oval(circle, ring13));  // its stored corners lie √2 out
  EXPECT_TRUE(Objet_In_Oval(circle, ring15));
  // A turned outline is honoured.
  const auto tall = Box<Objet_Oval>(-5, -1, 5, 1, 90);
  EXPECT_TRUE(Objet_In_Oval(Line(0, -4, 0, 4), tall));
  EXPECT_FALSE(Objet_In_Oval(Line(-4, 0, 4, 0), tall));
  // An outline that is no box fails in the point test, which reports it.
  EXPECT_FALSE(Objet_In_Oval(Line(0, 0, 1, 1), Line(0, 0, 1, 1)));
  EXPECT_TRUE(Reported("Geometrie:Point_In_Oval"));
  ClearLog();
  EXPECT_FALSE(Objet_In_Arc(Ref<Objet_Dessin>(), sector));
  EXPECT_TRUE(Reported("Geometrie:Objet_In_Arc"));
}

TEST_F(Containment, AnEllipticInnerArcIsTestedOnItsOwnPoints) {
  // The arc of semi-axes 10 and 2 from 80 to 100 degrees runs near (0, 2);
  // points taken with the horizontal radius in both terms would lie near
  // (0, 10), outside the outline.
  const auto flat = Arc(0, 0, 10, 2, 80, 20);
  const auto outline = Box<Objet_Oval>(-5, -4, 5, 4);
  EXPECT_TRUE(Objet_In_Oval(flat, outline));
  const auto square = Poly<Objet_Spline>({-5, 5, 5, -5, -5}, {-4, -4, 4, 4, -4});
  square->SetCurve(square->LPointsX, square->LPointsY);
  EXPECT_TRUE(Objet_In_Spline(flat, square));
}

TEST_F(Containment, NotchedSquareRejectsARectangleAroundItsTip) {
  const auto notch = Poly({0, 10, 10, 6, 5, 4, 0, 0}, {0, 0, 10, 10, 5, 10, 10, 0});
  const auto rect = Box<Objet_Rect>(2, 1, 8, 7);
  EXPECT_FALSE(Objet_In_Polygon(rect, notch));
  // The table is handed back built for the outline after the reverse test.
  EXPECT_TRUE(Point_In_Polygon(5, 2, notch->LPointsX, notch->LPointsY));
  EXPECT_FALSE(Point_In_Polygon(5, 8, notch->LPointsX, notch->LPointsY));
  EXPECT_TRUE(Objet_In_Polygon(rect, kSquare()));
}

TEST_F(Containment, LinesAndTexturesMustNotCrossTheOutline) {
  const auto U = Poly({0, 10, 10, 7, 7, 3, 3, 0, 0}, {0, 0, 10, 10, 3, 3, 10, 10, 0});
  EXPECT_FALSE(Objet_In_Polygon(Line(1, 5, 9, 5), U));
  EXPECT_TRUE(Objet_In_Polygon(Line(1, 1, 9, 2), U));
  EXPECT_FALSE(Objet_In_Polygon(Line(5, 5, 5, 10), kSquare()));
  // An open outline: its missing side takes part in the point test only.
  const auto open = Poly({10, 10, 0, 0}, {0, 10, 10, 0});
  EXPECT_TRUE(Objet_In_Polygon(Line(2, 5, 8, 5), open));
  EXPECT_TRUE(Objet_In_Polygon(Texture({}, {}), U));
  EXPECT_FALSE(Objet_In_Polygon(Texture({1, 9}, {5, 5}), U));
  EXPECT_TRUE(Objet_In_Polygon(Texture({1, 2, 8, 9}, {5, 5, 5, 5}), U));  // the gap is never tested
}

TEST_F(Containment, PicturesPolygonsArcsOvals) {
  EXPECT_TRUE(Objet_In_Polygon(Box<Objet_Picture>(2, 2, 4, 4), kSquare()));
  // Turned by 45 degrees: corners of the unturned box, then the outline's
  // vertices against the turned box.
  const auto small = Poly({0, 2, 2, 0, 0}, {0, 0, 2, 2, 0});
  EXPECT_TRUE(Objet_In_Polygon(Box<Objet_Picture>(0.5, 0.5, 1.5, 1.5, 45), small));
  EXPECT_FALSE(Objet_In_Polygon(Box<Objet_Picture>(-1, -1, 3, 3, 45), small));

  EXPECT_TRUE(Objet_In_Polygon(Poly<Objet_Bezier>({1, 2, 3}, {1, 3, 1}), kSquare()));
  EXPECT_FALSE(Objet_In_Polygon(Poly({1, 12, 3}, {1, 3, 1}), kSquare()));
  EXPECT_TRUE(Objet_In_Polygon(Arc(5, 5, 3, 3, 0, 90), kSquare()));
  EXPECT_FALSE(Objet_In_Polygon(Arc(5, 5, 6, 6, 0, 90), kSquare()));
  EXPECT_TRUE(Objet_In_Polygon(Box<Objet_Oval>(1, 1, 9, 9), kSquare()));
  EXPECT_FALSE(Objet_In_Polygon(Box<Objet_Oval>(1, 1, 9, 9), Poly({0, 10, 5, 0}, {0, 0, 10, 0})));
  auto rr = Box<Objet_RRect>(1, 1, 9, 9);
  rr->Diam1 = rr->Diam2 = 2;
  EXPECT_TRUE(Objet_In_Polygon(rr, kSquare()));
  // An object of no known kind counts as inside.
  EXPECT_TRUE(Objet_In_Polygon(Ref<Objet_4Poignees>::make(), kSquare()));
}

TEST_F(Containment, FailuresAnswerFalseAndLeaveTheOutlineTable) {
  const auto square = kSquare();
  const auto broken = Poly({1, 2, 3}, {1, 2, 3});
  broken->LPointsY.Remove(2);
  EXPECT_FALSE(Objet_In_Polygon(broken, square));
  EXPECT_TRUE(Reported("Geometrie:Objet_In_Polygon"));
  EXPECT_TRUE(Point_In_Polygon(5, 5, square->LPointsX, square->LPointsY));
  EXPECT_FALSE(Objet_In_Polygon(square, Ref<Objet_Dessin>()));
}

TEST_F(Containment, InSplineByCharacteristicPoints) {
  auto s = Spline({0, 10, 10, 0, 0}, {0, 0, 10, 10, 0});
  // A turned rectangle is judged by its two stored corners alone.
  EXPECT_TRUE(Objet_In_Spline(Box<Objet_Rect>(1, 4, 9, 6, 60), s));
  EXPECT_FALSE(Objet_In_Spline(Arc(11, 5, 1, 1, 0, 90), s));
  // Centre, start, middle and end inside.
  EXPECT_TRUE(Objet_In_Spline(Arc(1, 1, 8, 8, 10, 70), s));
  EXPECT_TRUE(Objet_In_Spline(Spline({}, {}), s));
  EXPECT_EQ(Tab_EquaDroite.LastIndex(), 4);
  EXPECT_FALSE(Objet_In_Spline(Line(1, 1, 2, 2), kSquare()));
  EXPECT_TRUE(Reported("Geometrie:Objet_In_Spline"));
}

TEST_F(Containment, SplinesAreTestedThroughTheirCurve) {
  const auto through = [](std::initializer_list<double> xs, std::initializer_list<double> ys) {
    Ref<Objet_Spline> s = WithPoints<Objet_Spline>(xs, ys);
    s->Min_Max();
    return s;
  };
  EXPECT_TRUE(Objet_In_Polygon(through({2, 5, 8}, {2, 6, 2}), kSquare()));
  EXPECT_FALSE(Objet_In_Polygon(through({2, 5, 8}, {2, 12, 2}), kSquare()));
}

TEST_F(Containment, ShortcutsOfPolygonInPolygonChangeNoAnswer) {
  // Random polygons on a coarse grid, so that outline points often share
  // the inner polygon's coordinates: the answer must be that of testing
  // every point of each against the other, with the outline prepared or
  // not (skipped outline points, edges sorted into bands).
  std::mt19937 rnd(7);
  auto coord = [&](int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(rnd) * 1.25;
  };
  auto polygon = [&](int n, int lo, int hi) {
    Ref<Objet_Polygon> p = Ref<Objet_Polygon>::make();
    p->LPointsX.Redim(n);
    p->LPointsY.Redim(n);
    for (int i = 0; i < n; ++i) {
      p->LPointsX[i] = coord(lo, hi);
      p->LPointsY[i] = coord(lo, hi);
    }
    p->LPointsX[n] = p->LPointsX[0];
    p->LPointsY[n] = p->LPointsY[0];
    return p;
  };
  int inside = 0;
  for (int round = 0; round < 3000; ++round) {
    const Ref<Objet_Polygon> inner = polygon(std::uniform_int_distribution<int>(2, 6)(rnd), 3, 5);
    const Ref<Objet_Polygon> outline = polygon(std::uniform_int_distribution<int>(3, 9)(rnd), 0, 8);
    const auto& PX = inner->LPointsX;
    const auto& PY = inner->LPointsY;
    const auto& LX = outline->LPointsX;
    const auto& LY = outline->LPointsY;
    bool expected = true;
    Construc_TabEquaDroite(LX, LY);
    for (long i = 0; expected && i <= PX.LastIndex(); ++i)
      expected = Point_In_Polygon(PX[i], PY[i], LX, LY);
    Construc_TabEquaDroite(PX, PY);
    for (long k = 0; expected && k <= LX.LastIndex(); ++k)
      expected = !Point_In_Polygon(LX[k], LY[k], PX, PY);
    ASSERT_EQ(Objet_In_Polygon(inner, outline), expected) << "round " << round;
    const PreparedOutline prepared(LX, LY);
    ASSERT_EQ(Objet_In_Polygon(inner, outline, prepared), expected) << "round " << round;
    // Points on the grid, on edges and vertices included, and off it.
    Construc_TabEquaDroite(LX, LY);
    for (int i = -1; i <= 9; ++i)
      for (int j = -1; j <= 9; ++j) {
        const double x = i * 1.25, y = j * 1.25 + (round % 3 == 0 ? 0.3 : 0);
        ASSERT_EQ(Point_In_Polygon(x, y, prepared), Point_In_Polygon(x, y, LX, LY))
            << "round " << round << " at (" << x << ", " << y << ")";
      }
    inside += expected ? 1 : 0;
  }
  EXPECT_GT(inside, 30);  // the table is not all refusals
}

TEST(PreparedOutlineTest, AScatteredOutlineIsPreparedInLinearWorkAndAnswersAsTheWalk) {
  // Points scattered over a square: nearly every edge crosses most of the
  // span, so one band an edge would hold each edge in a third of the bands.
  auto scattered = [](int n, Coords& X, Coords& Y) {
    std::mt19937 rnd(7);
    std::uniform_real_distribution<double> at(0, 1000);
    X = Coords(n - 1);
    Y = Coords(n - 1);
    for (long i = 0; i < n; ++i) {
      X[i] = at(rnd);
      Y[i] = at(rnd);
    }
  };
  EXPECT_TRUE(TestSupport::WorkGrowsLinearly(2000, [&](int n) {
    Coords X, Y;
    scattered(n, X, Y);
    return TestSupport::WorkOf([&] { const PreparedOutline prepared(X, Y); });
  }));
  Coords X, Y;
  scattered(3000, X, Y);
  const PreparedOutline prepared(X, Y);
  std::mt19937 rnd(3);
  std::uniform_real_distribution<double> at(-50, 1050);
  for (int k = 0; k < 200; ++k) {
    const double x = at(rnd), y = at(rnd);
    ASSERT_EQ(Point_In_Polygon(x, y, prepared), Point_In_Polygon_Walked(x, y, X, Y))
        << "at (" << x << ", " << y << ")";
  }
}
