// Lines held perpendicular or tangent while they are drawn with the line
// tool: pressed on an object with the matching snap mode on, dragged and
// released through the canvas handlers, each line one undo step.
#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>

#include "core/ToolId.h"
#include "geometry/Perp_Oval.h"
#include "geometry/Tang_Oval.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_RRect.h"
#include "objects/Objet_Rect.h"
#include "objects/Objet_Spline.h"
#include "support/Building.h"
#include "tools/ConstructionLines.h"
#include "tools/TransformFixture.h"

namespace {

constexpr double kEps = 1e-9;

class ConstructionLines : public TransformTest {
 protected:
  void SetUp() override {
    TransformTest::SetUp();
    Tool(Tool::Line);
  }

  std::int64_t Arc(double cx, double cy, double rx, double ry, double start, double sweep) {
    TestSupport::Building(*d)->Add_Arc(cx, cy, rx, ry, start, sweep, ObjectStyle{.width = 1});
    d->Hierarchise_Objets(d->Dim_Liste);
    return d->Dim_Liste;
  }
  std::int64_t Spline(const Points& pts) {
    TestSupport::Building(*d)->Add_Spline(pts[0].first, pts[0].second, pts[1].first, pts[1].second,
                                          ObjectStyle{.width = 1});
    const Ref<Objet_Dessin>& s = d->Liste_Objet[d->Dim_Liste];
    s->LPointsX.Redim(static_cast<long>(pts.size()) - 1);
    s->LPointsY.Redim(static_cast<long>(pts.size()) - 1);
    for (std::size_t k = 0; k < pts.size(); ++k) {
      s->LPointsX[static_cast<long>(k)] = pts[k].first;
      s->LPointsY[static_cast<long>(k)] = pts[k].second;
    }
    s->Min_Max();
    d->Hierarchise_Objets(d->Dim_Liste);
    return d->Dim_Liste;
  }

  // A line drawn from the press through the drag points, released at the
  // last; the first drag step after a press only records where it is.
  std::int64_t Draw(std::int64_t px, std::int64_t py,
                    std::initializer_list<std::pair<std::int64_t, std::int64_t>> drags) {
    Press(px, py);
    Drag(px, py + 1);
    for (const auto& [x, y] : drags) Drag(x, y);
    const auto& last = *(drags.end() - 1);
    Release(last.first, last.second);
    return d->Dim_Liste;
  }
  Ref<Objet_Dessin> Drawn() const { return Obj(d->Dim_Liste); }
};

// --- Perpendicular ---------------------------------------------------------------------------

TEST_F(ConstructionLines, PerpendicularToALineFromItsFootToThePointer) {
  Module1::fl_AttirPerp = true;
  Line(0, 0, 100, 0);
  std::int64_t l = 0;
  OneStep([&] { l = Draw(50, 0, {{40, 20}, {30, 40}}); });
  ASSERT_EQ(l, 2);
  ExpectPointsNear(At(l), {{30, 0}, {30, 40}});
  EXPECT_TRUE(Obj(l).as<Objet_Line>());
}

TEST_F(ConstructionLines, PerpendicularToATurnedRectangleMeetsItsSideSquarely) {
  Module1::fl_AttirPerp = true;
  const std::int64_t r = Rect(100, 100, 200, 160);
  Obj(r).as<Objet_Rect>()->angle = 30;
  Obj(r)->Min_Max();
  // The middle of the turned top side.
  const auto& R = *Obj(r).as<Objet_Rect>();
  const double mx = (R.LocalPointsX[0] + R.LocalPointsX[1]) / 2;
  const double my = (R.LocalPointsY[0] + R.LocalPointsY[1]) / 2;
  const std::int64_t l = Draw(std::lround(mx), std::lround(my), {{160, 70}, {170, 60}});
  ASSERT_EQ(l, 2);
  const Objet_Dessin& line = *Obj(l);
  // Along the normal of one of the turned sides, its foot on that side.
  bool square = false;
  for (int k = 0; k < 4; ++k) {
    const double sx = R.LocalPointsX[k + 1] - R.LocalPointsX[k];
    const double sy = R.LocalPointsY[k + 1] - R.LocalPointsY[k];
    const double lx = line.LPointsX[1] - line.LPointsX[0];
    const double ly = line.LPointsY[1] - line.LPointsY[0];
    const double cosine = (sx * lx + sy * ly) / std::hypot(sx, sy) / std::hypot(lx, ly);
    const double onSide = ((line.LPointsX[0] - R.LocalPointsX[k]) * sy -
                           (line.LPointsY[0] - R.LocalPointsY[k]) * sx) /
                          std::hypot(sx, sy);
    if (std::abs(cosine) < kEps && std::abs(onSide) < 1e-9) square = true;
  }
  EXPECT_TRUE(square);
  EXPECT_EQ(line.LPointsX[1], 170);
  EXPECT_EQ(line.LPointsY[1], 60);
}

TEST_F(ConstructionLines, PerpendicularToAPolygonKeepsItsSidePastACorner) {
  Module1::fl_AttirPerp = true;
  Polygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
  // Beyond the corner (100, 0) no side takes the foot: the bottom side
  // goes on along its extension.
  const std::int64_t l = Draw(50, 0, {{60, -20}, {130, -30}});
  ExpectPointsNear(At(l), {{130, 0}, {130, -30}});
  EXPECT_EQ(d->snap.Ref_Perp_Poly, 1);
}

TEST_F(ConstructionLines, PerpendicularToAnOvalLiesOnItsNormal) {
  Module1::fl_AttirPerp = true;
  Oval(0, 0, 200, 100);  // centre (100, 50), semi-axes 100 and 50
  const std::int64_t l = Draw(100, 0, {{120, -30}, {130, -40}});
  const Objet_Dessin& line = *Obj(l);
  const double fx = line.LPointsX[0] - 100, fy = line.LPointsY[0] - 50;
  EXPECT_NEAR(fx * fx / 10000 + fy * fy / 2500, 1, kEps);
  // The normal at the foot, (fx / a², fy / b²), runs to the pointer.
  const double nx = fx / 10000, ny = fy / 2500;
  const double lx = line.LPointsX[1] - line.LPointsX[0], ly = line.LPointsY[1] - line.LPointsY[0];
  EXPECT_NEAR((nx * ly - ny * lx) / std::hypot(nx, ny) / std::hypot(lx, ly), 0, kEps);
  EXPECT_EQ(line.LPointsX[1], 130);
  EXPECT_EQ(line.LPointsY[1], -40);
}

TEST_F(ConstructionLines, PerpendicularToAnArcBeyondItsEndRunsOnTheEndsRadius) {
  Module1::fl_AttirPerp = true;
  Arc(0, 0, 50, 50, 0, 90);  // from (50, 0) to (0, 50)
  const std::int64_t l = Draw(35, 35, {{60, 10}, {70, -20}});
  // The foot (angle -16 degrees) is past the start: the line lies on the
  // start's radius, as far out as the pointer.
  ExpectPointsNear(At(l), {{50, 0}, {std::hypot(70, 20), 0}});
}

TEST_F(ConstructionLines, PerpendicularToASplineRectangleOrRoundedRectangleAddsNothing) {
  Module1::fl_AttirPerp = true;
  struct Case {
    const char* name;
    std::function<std::int64_t()> make;
    std::int64_t px, py;
  };
  const Case cases[] = {
      {"spline",
       [&] {
         return Spline({{0, 0}, {50, -20}, {100, 0}, {150, 30}});
       },
       0, 0},
      {"rectangle", [&] { return Rect(0, 0, 100, 60); }, 50, 0},
      {"rounded rectangle",
       [&] {
         TestSupport::Building(*d)->Add_RRect(0, 0, 100, 60, 20, 20, ObjectStyle{.width = 1});
         d->Hierarchise_Objets(d->Dim_Liste);
         return d->Dim_Liste;
       },
       50, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Module1::fl_AttirPerp = true;
    const std::int64_t ref = c.make();
    const std::vector<Ref<Objet_Dessin>> before = d->Liste_Objet.vec();
    Press(c.px, c.py);
    ASSERT_TRUE(d->snap.Fl_Perpendiculaire);
    ASSERT_EQ(d->snap.Ref_Perp, ref);
    for (const auto& [x, y] : {std::pair{c.px + 5, c.py - 20}, {c.px + 10, c.py - 30}}) {
      Drag(x, y);
      // The reference's outline never joins the list: only the new line.
      EXPECT_EQ(d->Dim_Liste, ref + 1);
      ASSERT_EQ(d->Liste_Objet.Count(), static_cast<long>(before.size()) + 1);
      for (std::size_t k = 0; k < before.size(); ++k)
        EXPECT_EQ(d->Liste_Objet[static_cast<long>(k)], before[k]);
    }
    Release(c.px + 10, c.py - 30);
    const Objet_Dessin& line = *Drawn();
    EXPECT_EQ(line.LPointsX[1], c.px + 10);
    EXPECT_EQ(line.LPointsY[1], c.py - 30);
    EXPECT_TRUE(d->Index_Consistent());
  }
}

TEST_F(ConstructionLines, APerpendicularWhoseReferenceLeftTheListChangesNothing) {
  Line(0, 0, 100, 0);
  Line(0, 50, 100, 50);
  Obj(2)->LPointsX[1] = 10;
  d->snap.Ref_Perp = 7;  // an index past the list, as after an undo mid-gesture
  ::ConstructionLines::Ligne_Perpendiculaire(*d, 2, 40, 40);
  ExpectPointsNear(At(2), {{0, 50}, {10, 50}});
  d->snap.Ref_Perp = 2;  // the line itself
  ::ConstructionLines::Ligne_Perpendiculaire(*d, 2, 40, 40);
  ExpectPointsNear(At(2), {{0, 50}, {10, 50}});
  EXPECT_FALSE(Crashed());
}

// Past a corner no side takes the foot and the side used last goes on; a
// side number that names no side of this outline (left by another
// reference, or none yet) gives way to the side nearest the pointer.
TEST_F(ConstructionLines, PastACornerAStaleSideGivesWayToTheNearest) {
  const std::int64_t square = Polygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
  const std::int64_t line = Line(0, 0, 1, 1);
  d->snap.Ref_Perp = square;
  for (const std::int64_t stale :
       {std::int64_t{0}, std::int64_t{-3}, std::int64_t{5}, std::int64_t{99}}) {
    SCOPED_TRACE(stale);
    d->snap.Ref_Perp_Poly = stale;
    // Off the corner (100, 0), nearer the right side's extension.
    ::ConstructionLines::Ligne_Perpendiculaire(*d, line, 120, -40);
    ExpectPointsNear(At(line), {{100, -40}, {120, -40}});
    EXPECT_EQ(d->snap.Ref_Perp_Poly, 2);
  }
  EXPECT_FALSE(Crashed());
}

// A tangent whose reference is no curve (the list changed under the
// gesture) leaves the line as it is.
TEST_F(ConstructionLines, ATangentFromNoCurveChangesNothing) {
  Line(0, 0, 100, 0);
  const std::int64_t line = Line(0, 50, 10, 50);
  d->snap.Ref_Perp = 1;
  ::ConstructionLines::Ligne_Tangente(*d, line, 40, 40);
  ExpectPointsNear(At(line), {{0, 50}, {10, 50}});
  EXPECT_FALSE(Crashed());
}

// With index 0 the foot and the pointer land in the reserved element 0,
// whose distance is the offset the live parallels measure.
TEST_F(ConstructionLines, IndexZeroMeasuresThePointersDistanceFromTheReference) {
  Line(0, 0, 100, 0);
  d->snap.Ref_Perp = 1;
  ::ConstructionLines::Ligne_Perpendiculaire(*d, 0, 30, 40);
  const Objet_Dessin& zero = *Obj(0);
  EXPECT_NEAR(std::hypot(zero.LPointsX[1] - zero.LPointsX[0], zero.LPointsY[1] - zero.LPointsY[0]),
              40, kEps);
  ExpectPointsNear(At(1), {{0, 0}, {100, 0}});
}

// A property over many drag steps: the foot lies on the reference and the
// line meets it at a right angle there.
TEST_F(ConstructionLines, PerpendicularsMeetTheirReferenceSquarelyAtTheFoot) {
  std::mt19937 rng(48);
  std::uniform_real_distribution<double> step(-6, 6);
  struct Kind {
    const char* name;
    std::function<std::int64_t()> make;
    std::int64_t px, py;
  };
  const Kind kinds[] = {
      {"line", [&] { return Line(100, 100, 300, 180); }, 200, 140},
      {"polygon side",
       [&] {
         return Polygon({{100, 100}, {300, 120}, {280, 300}});
       },
       200, 110},
      {"ellipse", [&] { return Oval(100, 100, 400, 220); }, 250, 100},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.name);
    SetUp();
    Module1::fl_AttirPerp = true;
    const std::int64_t ref = k.make();
    Press(k.px, k.py);
    ASSERT_TRUE(d->snap.Fl_Perpendiculaire);
    double x = static_cast<double>(k.px), y = static_cast<double>(k.py) - 40;
    for (int n = 0; n < 200; ++n) {
      x += step(rng);
      y += step(rng);
      if (y > static_cast<double>(k.py) - 20) y -= 10;
      Drag(std::lround(x), std::lround(y));
      const Objet_Dessin& line = *Drawn();
      const double fx = line.LPointsX[0], fy = line.LPointsY[0];
      const double lx = line.LPointsX[1] - fx, ly = line.LPointsY[1] - fy;
      const double len = std::hypot(lx, ly);
      if (len < 1) continue;
      const Objet_Dessin& o = *Obj(ref);
      double tx, ty;  // the reference's direction at the foot
      if (k.name == std::string("ellipse")) {
        const double ex = fx - 250, ey = fy - 160;
        ASSERT_NEAR(ex * ex / 22500 + ey * ey / 3600, 1, kEps);
        tx = -ey / 3600;
        ty = ex / 22500;
      } else {
        const long s = k.name == std::string("line") ? 1 : d->snap.Ref_Perp_Poly;
        tx = o.LPointsX[s] - o.LPointsX[s - 1];
        ty = o.LPointsY[s] - o.LPointsY[s - 1];
        const double off = ((fx - o.LPointsX[s - 1]) * ty - (fy - o.LPointsY[s - 1]) * tx) /
                           std::hypot(tx, ty) / std::max(1.0, std::hypot(fx, fy));
        ASSERT_NEAR(off, 0, kEps);
      }
      ASSERT_NEAR((tx * lx + ty * ly) / std::hypot(tx, ty) / len, 0, kEps) << n;
    }
    Release(std::lround(x), std::lround(y));
  }
}

// --- Tangent ---------------------------------------------------------------------------------

TEST_F(ConstructionLines, TangentFromThePointerToACircle) {
  Module1::fl_AttirTang = true;
  Oval(0, 0, 20, 20);
  std::int64_t l = 0;
  OneStep([&] { l = Draw(10, 0, {{25, 5}, {40, 10}}); });
  const Objet_Dessin& line = *Obj(l);
  EXPECT_NEAR(line.LPointsX[0], 13.333333333333334, 1e-9);
  EXPECT_NEAR(line.LPointsY[0], 0.5719095841793657, 1e-9);
  EXPECT_EQ(line.LPointsX[1], 40);
  EXPECT_EQ(line.LPointsY[1], 10);
  // The centre lies at the radius from the line.
  const double lx = 40 - line.LPointsX[0], ly = 10 - line.LPointsY[0];
  EXPECT_NEAR(
      std::abs((10 - line.LPointsX[0]) * ly - (10 - line.LPointsY[0]) * lx) / std::hypot(lx, ly),
      10, 1e-9);
}

// Beyond the sweep of an arc the line lies along the tangent at the nearer
// end: on a circle the free end is the pointer projected onto it, on an
// ellipse it keeps the pointer's distance from the end.
TEST_F(ConstructionLines, TangentBeyondAnArcsSweepFollowsTheTangentAtItsEnd) {
  struct Case {
    const char* name;
    double rx, ry;
    std::int64_t px, py;  // a point of the arc at 45 degrees
  };
  for (const Case& c : {Case{"circular", 50, 50, 235, 235}, Case{"elliptic", 80, 40, 236, 236}}) {
    SCOPED_TRACE(c.name);
    SetUp();
    Module1::fl_AttirTang = true;
    const std::int64_t a = Arc(200, 200, c.rx, c.ry, 0, 90);
    Press(c.px, c.py);
    ASSERT_TRUE(d->snap.Fl_Tangente);
    ASSERT_EQ(d->snap.Ref_Perp, a);
    Drag(c.px, c.py + 1);
    // Both tangent points through (59, 149) lie outside the sweep; the
    // sweep's end (at 90 degrees) is the nearer.
    for (const auto& [x, y] : {std::pair{150, 150}, {59, 149}}) Drag(x, y);
    const Objet_Dessin& line = *Drawn();
    const double ex = 200, ey = 200 + c.ry;
    EXPECT_NEAR(line.LPointsX[0], ex, kEps);
    EXPECT_NEAR(line.LPointsY[0], ey, kEps);
    // The tangent there is horizontal.
    EXPECT_NEAR(line.LPointsY[1], ey, kEps);
    if (c.rx == c.ry)
      EXPECT_NEAR(line.LPointsX[1], 59, kEps);  // the pointer's foot on it
    else
      EXPECT_NEAR(line.LPointsX[1], ex - std::hypot(59 - ex, 149 - ey), kEps);
    // The solver keeps its own point, beyond the end, for the next step.
    EXPECT_GT(std::hypot(d->snap.Tang_Frame.solx - ex, d->snap.Tang_Frame.soly - ey), 1);
    Release(59, 149);
  }
}

// Two circles: the common tangents, one of which the line takes.
class TwoCircles : public ConstructionLines {
 protected:
  // The line started on the first circle, dragged near the second and then
  // onto its outline at (x, y); answers the line as it was before that.
  std::vector<double> DragOnto(std::int64_t px, std::int64_t py, std::int64_t nx, std::int64_t ny,
                               std::int64_t x, std::int64_t y) {
    Module1::fl_AttirTang = true;
    Press(px, py);
    EXPECT_TRUE(d->snap.Fl_Tangente);
    Drag(px, py + 1);
    Drag(nx, ny);
    const Objet_Dessin& line = *Drawn();
    const std::vector<double> before{line.LPointsX[0], line.LPointsY[0], line.LPointsX[1],
                                     line.LPointsY[1]};
    Drag(x, y);
    return before;
  }
  // The distance from a centre to the line drawn.
  double From(double cx, double cy) const {
    const Objet_Dessin& l = *Drawn();
    const double lx = l.LPointsX[1] - l.LPointsX[0], ly = l.LPointsY[1] - l.LPointsY[0];
    return std::abs((cx - l.LPointsX[0]) * ly - (cy - l.LPointsY[0]) * lx) / std::hypot(lx, ly);
  }
};

TEST_F(TwoCircles, TheCommonTangentNearestThePreviousLine) {
  Oval(-20, -20, 20, 20);  // centre (0, 0), radius 20
  Oval(40, -10, 60, 10);   // centre (50, 0), radius 10
  const std::vector<double> before = DragOnto(0, -20, 45, -30, 50, -10);
  const Objet_Dessin& line = *Drawn();
  EXPECT_NEAR(std::hypot(line.LPointsX[0], line.LPointsY[0]), 20, kEps);
  EXPECT_NEAR(std::hypot(line.LPointsX[1] - 50, line.LPointsY[1]), 10, kEps);
  EXPECT_NEAR(From(0, 0), 20, kEps);
  EXPECT_NEAR(From(50, 0), 10, kEps);
  // The four common tangents, in closed form: normals n with
  // n.(1, 0) = (20 -+ 10) / 50; tangent points 20 n and (50, 0) -+ 10 n.
  double bestScore = 1e300;
  std::vector<double> best;
  for (const double k : {0.2, 0.6})
    for (const double side : {1.0, -1.0}) {
      const double nx = k, ny = side * std::sqrt(1 - k * k);
      const double sign = k == 0.2 ? 1 : -1;  // outer: same side; inner: opposite
      const std::vector<double> c{20 * nx, 20 * ny, 50 + sign * 10 * nx, sign * 10 * ny};
      const double score = std::hypot(before[0] - c[0], before[1] - c[1]) +
                           std::hypot(before[2] - c[2], before[3] - c[3]);
      if (score < bestScore) {
        bestScore = score;
        best = c;
      }
    }
  EXPECT_NEAR(line.LPointsX[0], best[0], 1e-9);
  EXPECT_NEAR(line.LPointsY[0], best[1], 1e-9);
  EXPECT_NEAR(line.LPointsX[1], best[2], 1e-9);
  EXPECT_NEAR(line.LPointsY[1], best[3], 1e-9);
  // Further steps over the same circle keep it.
  Drag(51, -10);
  EXPECT_NEAR(line.LPointsX[0], best[0], 1e-9);
  EXPECT_NEAR(line.LPointsY[1], best[3], 1e-9);
  Release(51, -10);
}

TEST_F(TwoCircles, EqualRadiiHaveTheirOuterTangents) {
  Oval(-10, -10, 10, 10);  // centre (0, 0), radius 10
  Oval(40, -10, 60, 10);   // centre (50, 0), radius 10
  const int beeps = ui->beeps;
  DragOnto(0, -10, 30, -30, 50, -10);
  const Objet_Dessin& line = *Drawn();
  for (const double v : {line.LPointsX[0], line.LPointsY[0], line.LPointsX[1], line.LPointsY[1]})
    ASSERT_TRUE(std::isfinite(v));
  EXPECT_NEAR(From(0, 0), 10, kEps);
  EXPECT_NEAR(From(50, 0), 10, kEps);
  // Started above: the outer tangent along y = -10.
  ExpectPointsNear(At(d->Dim_Liste), {{0, -10}, {50, -10}});
  EXPECT_EQ(ui->beeps, beeps);
  Release(50, -10);
}

TEST_F(TwoCircles, ConcentricCirclesBeepAndChangeNothing) {
  Oval(-20, -20, 20, 20);
  Oval(-5, -5, 5, 5);
  Module1::fl_AttirTang = true;
  Press(0, -20);
  Drag(0, -19);
  Drag(15, -40);
  const Points before = At(d->Dim_Liste);
  const int beeps = ui->beeps;
  Drag(0, -5);  // onto the inner circle
  ExpectPointsNear(At(d->Dim_Liste), before, 0);
  EXPECT_GT(ui->beeps, beeps);
  Release(0, -5);
}

// The tangent point lies on the oval and the line touches it there, over
// many drag steps around a turned ellipse and a large one: the searches
// settle (no beep) at every step, also where coordinates run to thousands.
TEST_F(ConstructionLines, TangentsTouchTheOvalAtTheirPoint) {
  std::mt19937 rng(4848);
  std::uniform_real_distribution<double> step(-15, 15);
  struct Case {
    const char* name;
    double a, b, cx, cy, turn;
  };
  for (const Case& c :
       {Case{"turned", 60, 25, 200, 150, 20}, Case{"large", 2000, 500, 200, 600, 0}}) {
    SCOPED_TRACE(c.name);
    SetUp();
    Module1::fl_AttirTang = true;
    const std::int64_t o = Oval(c.cx - c.a, c.cy - c.b, c.cx + c.a, c.cy + c.b);
    Obj(o).as<Objet_Oval>()->angle = c.turn;
    Obj(o)->Min_Max();
    // The press on the outline, at the end of the turned minor axis.
    const double t = c.turn / 57.29577951308232;
    Press(std::lround(c.cx + c.b * std::sin(t)), std::lround(c.cy - c.b * std::cos(t)));
    ASSERT_TRUE(d->snap.Fl_Tangente);
    double x = c.cx, y = c.cy - c.b - 40 / std::cos(t);
    Drag(std::lround(x), std::lround(y));  // the first step only records where it is
    const int beeps = ui->beeps;
    for (int n = 0; n < 150; ++n) {
      x = std::clamp(x + step(rng), 20.0, 800.0);
      y = std::clamp(y + step(rng), 20.0, c.cy - c.b - 40);
      Drag(std::lround(x), std::lround(y));
      const Objet_Dessin& line = *Drawn();
      // In the oval's own frame.
      const double ux = line.LPointsX[0] - c.cx, uy = line.LPointsY[0] - c.cy;
      const double vx = line.LPointsX[1] - c.cx, vy = line.LPointsY[1] - c.cy;
      const double co = std::cos(t), si = std::sin(t);
      const double u1 = ux * co + uy * si, u2 = -ux * si + uy * co;
      const double v1 = vx * co + vy * si, v2 = -vx * si + vy * co;
      ASSERT_NEAR(u1 * u1 / (c.a * c.a) + u2 * u2 / (c.b * c.b), 1, kEps) << n;
      // The pointer lies on the tangent at the point: v . u / axes² = 1.
      // A pointer on the oval's own minor axis keeps the previous point.
      if (v1 == 0) continue;
      ASSERT_NEAR(v1 * u1 / (c.a * c.a) + v2 * u2 / (c.b * c.b), 1, kEps) << n;
    }
    EXPECT_EQ(ui->beeps, beeps);
    Release(std::lround(x), std::lround(y));
  }
}

}  // namespace
