// Freehand shape recognition: circles, arcs, rectangles and the straightened
// polyline, on hand-made strokes.
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "GeometryTestSupport.h"

using namespace Geometrie;
using namespace GeoTest;

namespace {

class Recognition : public GeometryTest {};

// A polygon through the given points, bounds computed.
Ref<Objet_Polygon> Stroke(const std::vector<double>& xs, const std::vector<double>& ys) {
  Ref<Objet_Polygon> p = Ref<Objet_Polygon>::make();
  p->LPointsX = xs;
  p->LPointsY = ys;
  p->Min_Max();
  return p;
}

// Points on the circle of centre (cx, cy) and radius r, from angle `from`
// to `to` degrees (measured towards +y) every `step` degrees.
Ref<Objet_Polygon> CircleStroke(double cx, double cy, double r, double from, double to,
                                double step) {
  std::vector<double> xs, ys;
  const int n = static_cast<int>(std::lround((to - from) / step));
  for (int i = 0; i <= n; ++i) {
    const double a = (from + i * step) / 57.29577951308232;
    xs.push_back(cx + r * std::cos(a));
    ys.push_back(cy + r * std::sin(a));
  }
  return Stroke(xs, ys);
}

// A path through the corners, n points on every side (the corner included
// once), as a hand would draw it.
Ref<Objet_Polygon> PathStroke(const std::vector<std::pair<double, double>>& corners, int n) {
  std::vector<double> xs, ys;
  for (std::size_t c = 0; c + 1 < corners.size(); ++c) {
    const auto [x0, y0] = corners[c];
    const auto [x1, y1] = corners[c + 1];
    for (int i = 0; i < n; ++i) {
      xs.push_back(x0 + (x1 - x0) * i / n);
      ys.push_back(y0 + (y1 - y0) * i / n);
    }
  }
  xs.push_back(corners.back().first);
  ys.push_back(corners.back().second);
  return Stroke(xs, ys);
}

std::vector<double> Xs(const Ref<Objet_Dessin>& o) { return o->LPointsX.vec(); }
std::vector<double> Ys(const Ref<Objet_Dessin>& o) { return o->LPointsY.vec(); }

}  // namespace

TEST_F(Recognition, AClosedCircleBecomesACircleWithTheStrokesAttributes) {
  for (bool circlesOnly : {false, true}) {
    Ref<Objet_Polygon> stroke = CircleStroke(300, 200, 100, 0, 360, 10);
    ASSERT_EQ(stroke->LPointsX.Count(), 37);
    stroke->CLine = 5;
    stroke->Ep_Trait = 3;
    stroke->Num_Layer = 2;
    stroke->isRempli = true;
    stroke->isSelected = true;
    const Obj shape = Reco_Forme(stroke, circlesOnly);
    const Ref<Objet_Oval> oval = shape.as<Objet_Oval>();
    ASSERT_TRUE(oval) << circlesOnly;
    EXPECT_NEAR(oval->LPointsX[0], 200, 1e-9);
    EXPECT_NEAR(oval->LPointsY[0], 100, 1e-9);
    EXPECT_NEAR(oval->LPointsX[1], 400, 1e-9);
    EXPECT_NEAR(oval->LPointsY[1], 300, 1e-9);
    EXPECT_NEAR(oval->Min_x, 200, 1e-9);
    EXPECT_NEAR(oval->Max_y, 300, 1e-9);
    EXPECT_EQ(oval->angle, 0);
    EXPECT_EQ(oval->CLine, 5);
    EXPECT_EQ(oval->Ep_Trait, 3);
    EXPECT_EQ(oval->Num_Layer, 2);
    EXPECT_TRUE(oval->isRempli);
    EXPECT_TRUE(oval->isSelected);
    // The stroke itself is left as it was.
    EXPECT_EQ(stroke->LPointsX.Count(), 37);
  }
}

TEST_F(Recognition, ThreeQuartersOfACircleBecomeAnArcInTheDirectionDrawn) {
  struct Case {
    double from, to, step, start, sweep;
  } cases[] = {
      {0, 270, 10, 0, 270},
      {270, 0, -10, 270, -270},
  };
  for (const Case& c : cases) {
    Ref<Objet_Polygon> stroke = CircleStroke(50, -40, 100, c.from, c.to, c.step);
    stroke->isSelected = false;
    const Ref<Objet_Arc> arc = Reco_Forme(stroke, false).as<Objet_Arc>();
    ASSERT_TRUE(arc) << c.from;
    ASSERT_EQ(arc->LPointsX.Count(), 3);
    ASSERT_EQ(arc->LPointsY.Count(), 3);
    EXPECT_NEAR(arc->LPointsX[0], 50, 1e-9);
    EXPECT_NEAR(arc->LPointsY[0], -40, 1e-9);
    EXPECT_NEAR(arc->LPointsX[1], 100, 1e-9);
    EXPECT_NEAR(arc->LPointsY[2], 100, 1e-9);
    EXPECT_NEAR(arc->LPointsY[1], c.start, 1e-6);
    EXPECT_NEAR(arc->LPointsX[2], c.sweep, 1e-6);
    EXPECT_FALSE(arc->isSelected);
    // In circles-only mode an arc is not a circle: the stroke comes back.
    const std::vector<double> xs = Xs(stroke);
    const Obj same = Reco_Forme(stroke, true);
    EXPECT_EQ(same, Obj(stroke));
    EXPECT_EQ(Xs(same), xs);
  }
}

TEST_F(Recognition, ASmallQuarterCircleIsNoArc) {
  Ref<Objet_Polygon> stroke = CircleStroke(0, 0, 30, 0, 90, 10);
  const std::vector<double> xs = Xs(stroke), ys = Ys(stroke);
  EXPECT_EQ(Reco_Forme(stroke, true), Obj(stroke));
  EXPECT_EQ(Xs(stroke), xs);
  EXPECT_EQ(Ys(stroke), ys);
  const Obj shape = Reco_Forme(stroke, false);
  EXPECT_FALSE(shape.as<Objet_Arc>());
  EXPECT_FALSE(shape.as<Objet_Oval>());
  EXPECT_EQ(shape, Obj(stroke));  // straightened in place
}

TEST_F(Recognition, TooFewPointsAndOtherKindsComeBackUntouched) {
  // Four points: untouched; five: worked on (straightened to two points).
  Ref<Objet_Polygon> four = Stroke({0, 30, 60, 90}, {0, 1, 0, 1});
  EXPECT_EQ(Reco_Forme(four, false), Obj(four));
  EXPECT_EQ(Xs(four), (std::vector<double>{0, 30, 60, 90}));
  Ref<Objet_Polygon> five = Stroke({0, 30, 60, 90, 120}, {0, 1, 0, 1, 0});
  EXPECT_EQ(Reco_Forme(five, false), Obj(five));
  EXPECT_EQ(five->LPointsX.Count(), 2);

  // Circles only: a whole turn in 16 points stays, in 17 becomes a circle.
  Ref<Objet_Polygon> sixteen = CircleStroke(0, 0, 100, 0, 360, 24);
  ASSERT_EQ(sixteen->LPointsX.Count(), 16);
  EXPECT_EQ(Reco_Forme(sixteen, true), Obj(sixteen));
  EXPECT_EQ(sixteen->LPointsX.Count(), 16);
  EXPECT_TRUE(Reco_Forme(sixteen, false).as<Objet_Oval>());
  Ref<Objet_Polygon> seventeen = CircleStroke(0, 0, 100, 0, 360, 22.5);
  ASSERT_EQ(seventeen->LPointsX.Count(), 17);
  EXPECT_TRUE(Reco_Forme(seventeen, true).as<Objet_Oval>());

  // Not a polygon: a line, however many points it were given.
  Ref<Objet_Line> line = Line(0, 0, 100, 0);
  EXPECT_EQ(Reco_Forme(line, false), Obj(line));
  // A Bezier curve is a polygon, and is worked on.
  Ref<Objet_Bezier> bezier =
      WithPoints<Objet_Bezier>({0, 100, 200, 300, 400, 500}, {0, 3, -2, 4, 1, 0});
  EXPECT_EQ(Reco_Forme(bezier, false), Obj(bezier));
  EXPECT_EQ(bezier->LPointsX.Count(), 2);
}

TEST_F(Recognition, StraightStrokesBecomeTheirPieceLine) {
  struct Case {
    const char* what;
    std::vector<double> xs, ys, wantX, wantY;
  } cases[] = {
      {"horizontal: mean y between the ends' x",
       {0, 25, 50, 75, 100},
       {0, 6, -4, 2, 1},
       {0, 100},
       {1, 1}},
      {"vertical: mean x between the ends' y",
       {2, -3, 5, 0, 1},
       {0, 40, 80, 120, 160},
       {1, 1},
       {0, 160}},
      {"short and horizontal: a vertical piece first",
       {0, 4, 8, 12, 16},
       {0, 1, 0, 1, 0},
       {8, 8},
       {0, 0}},
  };
  for (const Case& c : cases) {
    Ref<Objet_Polygon> stroke = Stroke(c.xs, c.ys);
    EXPECT_EQ(Reco_Forme(stroke, false), Obj(stroke)) << c.what;
    EXPECT_EQ(Xs(stroke), c.wantX) << c.what;
    EXPECT_EQ(Ys(stroke), c.wantY) << c.what;
    EXPECT_EQ(stroke->Min_x, std::min(c.wantX.front(), c.wantX.back())) << c.what;
  }
  // An inclined stroke: its ends are the feet of the perpendiculars on the
  // fitted line.
  Ref<Objet_Polygon> inclined = Stroke({0, 50, 100, 150, 200}, {0, 25, 50, 75, 100});
  EXPECT_EQ(Reco_Forme(inclined, false), Obj(inclined));
  ASSERT_EQ(inclined->LPointsX.Count(), 2);
  EXPECT_NEAR(inclined->LPointsX[0], 0, 1e-9);
  EXPECT_NEAR(inclined->LPointsY[0], 0, 1e-9);
  EXPECT_NEAR(inclined->LPointsX[1], 200, 1e-9);
  EXPECT_NEAR(inclined->LPointsY[1], 100, 1e-9);
}

TEST_F(Recognition, AClosedRectangleStrokeBecomesARectangleEitherWayRound) {
  const std::vector<std::vector<std::pair<double, double>>> paths = {
      {{0, 0}, {200, 0}, {200, 100}, {0, 100}, {0, 8}},  // along the top first
      {{0, 0}, {0, 100}, {200, 100}, {200, 0}, {8, 0}},  // down the side first
      {{200, 100}, {0, 100}, {0, 0}, {200, 0}, {200, 90}},
  };
  for (const auto& path : paths) {
    // A corner and a point halfway along each side, as a thinned stroke is.
    Ref<Objet_Polygon> stroke = PathStroke(path, 2);
    stroke->isSelected = true;
    stroke->Num_Layer = 3;
    const Ref<Objet_Rect> rect = Reco_Forme(stroke, false).as<Objet_Rect>();
    ASSERT_TRUE(rect) << path[1].first;
    EXPECT_NEAR(rect->Min_x, 0, 1e-9);
    EXPECT_NEAR(rect->Min_y, 0, 1e-9);
    EXPECT_NEAR(rect->Max_x, 200, 1e-9);
    EXPECT_NEAR(rect->Max_y, 100, 1e-9);
    EXPECT_EQ(rect->angle, 0);
    EXPECT_TRUE(rect->isSelected);
    EXPECT_EQ(rect->Num_Layer, 3);
  }
  // Its ends more than 20 apart, it is the polyline of its four sides, left
  // open: the first side's line meets the last side's beyond its end.
  Ref<Objet_Polygon> open = PathStroke({{0, 0}, {200, 0}, {200, 100}, {0, 100}, {0, 25}}, 2);
  EXPECT_EQ(Reco_Forme(open, false), Obj(open));
  EXPECT_EQ(Xs(open), (std::vector<double>{0, 200, 200, 0, 0}));
  EXPECT_EQ(Ys(open), (std::vector<double>{0, 0, 100, 100, 25}));
}

TEST_F(Recognition, AFourSidedStrokeWithASlantedSideClosesOnItsFirstCorner) {
  Ref<Objet_Polygon> stroke = PathStroke({{0, 0}, {200, 0}, {200, 100}, {0, 160}, {0, -10}}, 2);
  EXPECT_EQ(Reco_Forme(stroke, false), Obj(stroke));
  const std::vector<double> wantX{0, 200, 200, 0, 0}, wantY{0, 0, 100, 160, 0};
  ASSERT_EQ(stroke->LPointsX.Count(), 5);
  for (long i = 0; i < 5; ++i) {
    EXPECT_NEAR(stroke->LPointsX[i], wantX[i], 1e-9) << i;
    EXPECT_NEAR(stroke->LPointsY[i], wantY[i], 1e-9) << i;
  }
  EXPECT_EQ(stroke->LPointsX[0], stroke->LPointsX[4]);
  EXPECT_EQ(stroke->LPointsY[0], stroke->LPointsY[4]);
}

// A level run, then a run rising 80 over four long steps: a horizontal
// piece and an inclined one of slope 1.8e-10. Within 1e-9 of each other the
// slopes count as parallel: no corner (their lines would cross 0.89 steps
// left of the join), the polyline runs from the first point to the last
// point's foot. With steps ten times shorter (slope 1.8e-9) they cross.
TEST_F(Recognition, NeighbouringPiecesWithinTheParallelToleranceGiveNoCorner) {
  struct Case {
    double step;
    std::size_t points;
  };
  for (const Case& c : {Case{1e11, 2}, Case{1e10, 3}}) {
    SCOPED_TRACE(c.step);
    std::vector<double> xs, ys;
    for (int i = -4; i <= 0; ++i) {
      xs.push_back(i * c.step);
      ys.push_back(0);
    }
    for (const auto& [i, y] :
         std::vector<std::pair<int, double>>{{1, 50}, {2, 60}, {3, 70}, {4, 80}}) {
      xs.push_back(i * c.step);
      ys.push_back(y);
    }
    Ref<Objet_Polygon> stroke = Stroke(xs, ys);
    EXPECT_EQ(Reco_Forme(stroke, false), Obj(stroke));
    ASSERT_EQ(stroke->LPointsX.Count(), static_cast<long>(c.points));
    EXPECT_EQ(stroke->LPointsX[0], -4 * c.step);
    EXPECT_EQ(stroke->LPointsY[0], 0);
    // The inclined piece's line: y = 18 / step x + 16.
    if (c.points == 3) {
      EXPECT_NEAR(stroke->LPointsX[1], -16 * c.step / 18, 1e-6 * c.step);
      EXPECT_EQ(stroke->LPointsY[1], 0);
    }
    EXPECT_NEAR(stroke->LPointsX.vec().back(), 4 * c.step, 1e-6 * c.step);
    // That line is level within the foot's tolerance: the foot keeps the
    // point's x and takes the height of the line's defining point.
    EXPECT_NEAR(stroke->LPointsY.vec().back(), 16, 1e-6);
  }
}

TEST_F(Recognition, DegenerateStrokesGiveNoFarOffOrMissingPoints) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Points that are no numbers: nothing to recognise.
  for (double bad : {nan, inf}) {
    Ref<Objet_Polygon> stroke = Stroke({0, 50, bad, 150, 200, 250}, {0, 10, 20, 30, 40, 50});
    EXPECT_EQ(Reco_Forme(stroke, false), Obj(stroke));
    EXPECT_EQ(stroke->LPointsX.Count(), 6);
  }
  // Every point triple has two chords within the horizontal tolerance but
  // of opposite slopes: no centre, so a straight line.
  Ref<Objet_Polygon> flat = Stroke({0, 100, 200, 300, 400, 500}, {0, 0, 0.0016, 0.0016, 0, 0});
  EXPECT_EQ(Reco_Forme(flat, false), Obj(flat));
  EXPECT_EQ(Xs(flat), (std::vector<double>{0, 500}));
  // All points on one spot, or one repeated per half: no circle, no crash.
  Ref<Objet_Polygon> spot = Stroke({5, 5, 5, 5, 5, 5}, {7, 7, 7, 7, 7, 7});
  EXPECT_EQ(Reco_Forme(spot, false), Obj(spot));
  for (double v : Xs(spot)) EXPECT_EQ(v, 5);

  // Seeded wobbly strokes: whatever they become, every point is a number.
  std::mt19937 rng(38);
  std::uniform_real_distribution<double> step(-40, 60);
  for (int round = 0; round < 300; ++round) {
    std::vector<double> xs{0}, ys{0};
    const int n = 5 + round % 40;
    for (int i = 1; i < n; ++i) {
      xs.push_back(xs.back() + step(rng));
      ys.push_back(ys.back() + step(rng) * (round % 3));
    }
    const Obj shape = Reco_Forme(Stroke(xs, ys), false);
    for (long i = 0; i <= shape->LPointsX.LastIndex(); ++i) {
      ASSERT_TRUE(std::isfinite(shape->LPointsX[i])) << round;
      ASSERT_TRUE(std::isfinite(shape->LPointsY[i])) << round;
    }
  }
}
