// The window's hatch sweeps over a box and an oval: the lines each family
// lays into the scratch stroke arrays, in order, with the refusals of
// spacings too small for the box and values that are not numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "document/DrawingFixture.h"
#include "geometry/Fill_Rect.h"
#include "objects/Objet_Oval.h"
#include "support/Building.h"
#include "tools/Hatches.h"

namespace {

struct Stroke {
  double ax, ay, bx, by;
};

class HatchSweepTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    d = NewDrawing();
    Module1::GTabx.clear();
    Module1::GTaby.clear();
  }
  void TearDown() override {
    Module1::GTabx.clear();
    Module1::GTaby.clear();
    DrawingTest::TearDown();
  }
  static std::vector<Stroke> Strokes() {
    EXPECT_EQ(Module1::GTabx.Count(), Module1::GTaby.Count());
    EXPECT_EQ(Module1::GTabx.Count() % 2, 0);
    std::vector<Stroke> out;
    for (long i = 0; i + 1 <= Module1::GTabx.LastIndex(); i += 2)
      out.push_back(
          {Module1::GTabx[i], Module1::GTaby[i], Module1::GTabx[i + 1], Module1::GTaby[i + 1]});
    return out;
  }
  static void ExpectStrokes(const std::vector<Stroke>& want, double tol) {
    const std::vector<Stroke> got = Strokes();
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t k = 0; k < want.size(); ++k) {
      SCOPED_TRACE(k);
      EXPECT_NEAR(got[k].ax, want[k].ax, tol);
      EXPECT_NEAR(got[k].ay, want[k].ay, tol);
      EXPECT_NEAR(got[k].bx, want[k].bx, tol);
      EXPECT_NEAR(got[k].by, want[k].by, tol);
    }
  }
  bool Reported() const {
    for (const QString& m : ui->messages)
      if (m.startsWith("Crash!")) return true;
    return false;
  }
  Ref<WDessin> d;
};

constexpr double kPi = 3.141592653589793;

// The worked examples of the box sweep (coordinates to three decimals).
TEST_F(HatchSweepTest, BoxSweepLaysTheLinesOfTheWorkedExamples) {
  struct Case {
    double x2, y2, angle, s, s2;
    std::vector<Stroke> strokes;
  };
  const std::vector<Case> cases = {
      {10, 10, 0, 3, 0, {{0, 7, 10, 7}, {0, 4, 10, 4}, {0, 1, 10, 1}}},
      {10,
       10,
       0,
       2,
       1,
       {{0, 8, 10, 8}, {0, 7, 10, 7}, {0, 5, 10, 5}, {0, 4, 10, 4}, {0, 2, 10, 2}, {0, 1, 10, 1}}},
      {10, 10, 0.001, 3, 0, {{0, 3, 10, 3}, {0, 6, 10, 6}, {0, 9, 10, 9}}},
      {10, 10, kPi / 2, 3, 0, {{3, 10, 3, 0}, {6, 10, 6, 0}, {9, 10, 9, 0}}},
      {10, 10, kPi / 4, 5, 0, {{0, 7.071, 7.071, 0}, {4.142, 10, 10, 4.142}}},
      {10, 10, -kPi / 4, 5, 0, {{0, 2.929, 7.071, 10}, {4.142, 0, 10, 5.858}}},
      {10, 10, 3 * kPi / 4, 5, 0, {{0, 2.929, 7.071, 10}, {4.142, 0, 10, 5.858}}},
      {20,
       10,
       kPi / 6,
       4,
       0,
       {{0, 4.619, 8, 0}, {0, 9.238, 16, 0}, {6.679, 10, 20, 2.309}, {14.679, 10, 20, 6.928}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "angle " << c.angle << " box " << c.x2 << "x" << c.y2);
    Module1::GTabx.clear();
    Module1::GTaby.clear();
    const std::int64_t groups = d->drawing.Nb_groupe;
    Hatches::Hachure_Rect(*d, 0, 0, c.x2, c.y2, c.angle, c.s, c.s2, 0, 0, 0);
    EXPECT_EQ(d->drawing.Nb_groupe, groups + 1);
    ExpectStrokes(c.strokes, 5e-4);
  }
  EXPECT_FALSE(Reported());
}

TEST_F(HatchSweepTest, BoxSweepSkipsFamiliesAndKeepsTheirOrder) {
  // Neither first spacing positive: nothing, not even a group number.
  const std::int64_t groups = d->drawing.Nb_groupe;
  Hatches::Hachure_Rect(*d, 0, 0, 10, 10, 0, 0, 3, 0, -1, 3);
  EXPECT_TRUE(Strokes().empty());
  EXPECT_EQ(d->drawing.Nb_groupe, groups);
  // A first spacing that is no number passes the guard and skips its family.
  Hatches::Hachure_Rect(*d, 0, 0, 10, 10, 0, std::nan(""), 0, 0, 0, 0);
  EXPECT_TRUE(Strokes().empty());
  EXPECT_EQ(d->drawing.Nb_groupe, groups + 1);
  // Family 2 alone, then both: family 1's lines come first.
  Hatches::Hachure_Rect(*d, 0, 0, 10, 10, 0, 0, 0, kPi / 2, 5, 0);
  ExpectStrokes({{5, 10, 5, 0}}, 1e-12);
  Module1::GTabx.clear();
  Module1::GTaby.clear();
  Hatches::Hachure_Rect(*d, 0, 0, 10, 10, 0, 5, 0, kPi / 2, 5, 0);
  ExpectStrokes({{0, 5, 10, 5}, {5, 10, 5, 0}}, 1e-12);
  // What the arrays held stays in front.
  Hatches::Hachure_Rect(*d, 0, 0, 10, 10, -kPi / 2, 5, 0, 0, 0, 0);
  ExpectStrokes({{0, 5, 10, 5}, {5, 10, 5, 0}, {5, 0, 5, 10}}, 1e-12);
}

// The circle of the worked example, then the angle classes that differ
// from the box sweep: 0.9 degrees is horizontal here (truncated), 89.7
// degrees sloped.
TEST_F(HatchSweepTest, OvalSweepAppendsTheChordsInsideTheOval) {
  const Ref<Objet_Dessin> circle = Objet_Dessin::Make<Objet_Oval>(nullptr);
  circle->LPointsX[0] = 0;
  circle->LPointsY[0] = 0;
  circle->LPointsX[1] = 10;
  circle->LPointsY[1] = 10;
  circle->Min_Max();
  Hatches::Hachure_Oval(*d, 0, 0, 10, 10, 0, 3, 0, 0, 0, 0, circle);
  const std::vector<Stroke> got = Strokes();
  ASSERT_EQ(got.size(), 3u);
  const double half[] = {4.583, 4.899, 3};
  const double ys[] = {7, 4, 1};
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(got[k].ay, ys[k], 1e-9);
    EXPECT_NEAR(got[k].by, ys[k], 1e-9);
    EXPECT_NEAR(std::min(got[k].ax, got[k].bx), 5 - half[k], 5e-4);
    EXPECT_NEAR(std::max(got[k].ax, got[k].bx), 5 + half[k], 5e-4);
  }

  Module1::GTabx.clear();
  Module1::GTaby.clear();
  const double deg = kPi / 180;
  Hatches::Hachure_Oval(*d, 0, 0, 10, 10, 0.9 * deg, 3, 0, 0, 0, 0, circle);
  for (const Stroke& s : Strokes()) EXPECT_DOUBLE_EQ(s.ay, s.by);
  Module1::GTabx.clear();
  Module1::GTaby.clear();
  Hatches::Hachure_Rect(*d, 0, 0, 10, 10, 0.9 * deg, 3, 0, 0, 0, 0);
  for (const Stroke& s : Strokes()) EXPECT_NE(s.ay, s.by);

  Module1::GTabx.clear();
  Module1::GTaby.clear();
  Hatches::Hachure_Oval(*d, 0, 0, 10, 10, 89.7 * deg, 3, 0, 0, 0, 0, circle);
  ASSERT_FALSE(Strokes().empty());
  for (const Stroke& s : Strokes()) EXPECT_NE(s.ax, s.bx);
  for (const Stroke& s : Strokes())
    for (double r : {std::hypot(s.ax - 5, s.ay - 5), std::hypot(s.bx - 5, s.by - 5)})
      EXPECT_NEAR(r, 5, 1e-6);
  Module1::GTabx.clear();
  Module1::GTaby.clear();
  Hatches::Hachure_Rect(*d, 0, 0, 10, 10, 89.7 * deg, 3, 0, 0, 0, 0);
  for (const Stroke& s : Strokes()) EXPECT_EQ(s.ax, s.bx);
  EXPECT_FALSE(Reported());
}

// A spacing far too small for the box is refused before any stroke (the
// command's refusal is timed there); a box far from the origin, where a
// step no longer changes a coordinate, ends; values that are not numbers
// are refused.
TEST_F(HatchSweepTest, SweepsRefuseOrEndWhatWouldNeverFinish) {
  Hatches::Hachure_Rect(*d, 0, 0, 1000, 1000, 0.3, 1e-6, 0, 0, 0, 0);
  EXPECT_TRUE(Strokes().empty());
  EXPECT_TRUE(Reported());
  ui->messages.clear();
  // Within the cap: (1000 + 1000) / 0.01 lines at most.
  EXPECT_TRUE(Module1::HatchWithinCap(Module1::HatchStrokeEstimate(0, 0, 1000, 1000, 0.01, 0)));
  EXPECT_FALSE(Module1::HatchWithinCap(Module1::HatchStrokeEstimate(0, 0, 1000, 1000, 1e-6, 0)));
  EXPECT_FALSE(Module1::HatchWithinCap(Module1::HatchStrokeEstimate(0, 0, INFINITY, 1000, 1, 0)));

  const Ref<Objet_Dessin> far = Objet_Dessin::Make<Objet_Oval>(nullptr);
  far->LPointsX[0] = 1e17;
  far->LPointsY[0] = 0;
  far->LPointsX[1] = 1e17 + 64;
  far->LPointsY[1] = 64;
  far->Min_Max();
  for (double angle : {0.0, kPi / 2, kPi / 4, -kPi / 3}) {
    SCOPED_TRACE(angle);
    Hatches::Hachure_Rect(*d, 1e17, 0, 1e17 + 64, 64, angle, 1, 0, 0, 0, 0);
    Hatches::Hachure_Oval(*d, 1e17, 0, 1e17 + 64, 64, angle, 1, 0.5, 0, 0, 0, far);
    EXPECT_LE(Module1::GTabx.Count(), 2 * 4 * 128);
    Module1::GTabx.clear();
    Module1::GTaby.clear();
  }
  EXPECT_FALSE(Reported());

  // Each reported (a repeated report shows again once time has passed).
  for (const std::vector<double>& v :
       std::vector<std::vector<double>>{{NAN, 0, 1, 0}, {10, INFINITY, 1, 0}, {10, 0, 1, NAN}}) {
    ui->ticks += 100000;
    ui->messages.clear();
    Hatches::Hachure_Rect(*d, 0, 0, v[0], 10, v[1], v[2], 0, v[3], 2, 0);
    EXPECT_TRUE(Strokes().empty());
    EXPECT_TRUE(Reported());
  }
}

// A shape whose own hatch is far too fine for it (as a file may hold)
// draws unfilled, the failure reported once, not at every paint.
TEST_F(HatchSweepTest, AnObjectsOwnHatchBeyondTheCapIsReportedOnce) {
  TestSupport::Building(*d)->Add_Rect(0, 0, 1000, 1000, ObjectStyle{.width = 1});
  const Ref<Objet_Dessin> r = d->Liste_Objet[d->Dim_Liste];
  r->Affecte_Hatch(45, 1e-6, 0, 0, 0, 0, 1);
  r->Min_Max();
  EXPECT_FALSE(r->FillStrokes());
  EXPECT_TRUE(Reported());
  ui->messages.clear();
  ui->ticks += 100000;
  EXPECT_FALSE(r->FillStrokes());
  EXPECT_FALSE(Reported());
}

// The polygon sweep grows the box by 5 and the margins, so that the pattern
// is anchored at the grown box's corner, then keeps what lies inside the
// polygon; the selection ends empty, earlier marks untouched.
TEST_F(HatchSweepTest, PolygonSweepGrowsTheBoxThenKeepsTheInside) {
  TestSupport::Building(*d)->Add_Line(0, 0, 1, 1, ObjectStyle{.width = 1});
  TestSupport::Building(*d)->Add_Polygon(0, 0, ObjectStyle{.width = 1});
  for (const auto& [x, y] : std::vector<std::pair<double, double>>{{10, 0}, {10, 10}, {0, 10}})
    d->Add_PointToPolygon(x, y);
  d->Hierarchise_Objets(1);
  d->Liste_Objet[1]->isSelected = true;  // marked, but not in the selection list
  struct Case {
    double mx, my;
    std::vector<double> inside;  // the y of the lines strictly inside, ascending
  };
  for (const Case& c : std::vector<Case>{{0, 0, {3, 6, 9}}, {2, 1, {1, 4, 7}}}) {
    SCOPED_TRACE(c.mx);
    Module1::GTabx.clear();
    Module1::GTaby.clear();
    Hatches::Hachure_Polygon(*d, 0, 0, 10, 10, 0, 3, 0, 0, 0, 0, 2, c.mx, c.my);
    std::vector<double> inside;
    for (const Stroke& s : Strokes()) {
      EXPECT_EQ(s.ay, s.by);
      for (double x : {s.ax, s.bx}) {
        EXPECT_GE(x, -1e-9);
        EXPECT_LE(x, 10 + 1e-9);
      }
      if (s.ay > 0 && s.ay < 10) {
        EXPECT_NEAR(std::abs(s.bx - s.ax), 10, 1e-9);
        inside.push_back(s.ay);
      }
    }
    // The clipping appends the pieces it keeps: the order is its own.
    std::sort(inside.begin(), inside.end());
    EXPECT_EQ(inside, c.inside);
    EXPECT_EQ(d->NbSelected, 0);
    EXPECT_EQ(d->Liste_Selected.LastIndex(), 0);
    EXPECT_FALSE(d->Liste_Objet[2]->isSelected);
    EXPECT_TRUE(d->Liste_Objet[1]->isSelected);
  }
  EXPECT_FALSE(Reported());
}

}  // namespace
