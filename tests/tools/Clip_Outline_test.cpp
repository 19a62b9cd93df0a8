// The drawing window's clipping of the stroke arrays (Module1::GTabx/GTaby)
// to one outline: the members for boxes, ovals, arcs, polygons and splines,
// and the dispatcher that picks the outline from the selection.
#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "app/Error_Crash.h"
#include "document/DrawingFixture.h"
#include "geometry/Geometrie.h"
#include "geometry/GeometryTestSupport.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Bezier.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_RRect.h"
#include "objects/Objet_Rect.h"
#include "objects/Objet_Spline.h"
#include "support/Building.h"
#include "tools/TextureClip.h"

namespace {

// A stroke as its first end P and its second end Q: {P.x, P.y, Q.x, Q.y}.
using ClipStroke = std::array<double, 4>;
using Strokes = std::vector<ClipStroke>;

// Which part stays: the dispatcher's two calls.
enum class Keep { Inside, Outside };

class ClipTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    d = NewDrawing();
    Module1::Activ_FDessin = d.get();
    d->display.Coef_Zoom = 1;
    GeoTest::ResetModule();
    Geometrie::Tab_EquaDroite.clear();
    GeoTest::ClearLog();
    Load({});
  }
  void TearDown() override {
    Load({});
    Geometrie::Tab_EquaDroite.clear();
    DrawingTest::TearDown();
  }

  static void Load(const Strokes& strokes) {
    Module1::GTabx.clear();
    Module1::GTaby.clear();
    for (const ClipStroke& s : strokes) {
      Module1::GTabx.Append(s[0]);
      Module1::GTaby.Append(s[1]);
      Module1::GTabx.Append(s[2]);
      Module1::GTaby.Append(s[3]);
    }
  }
  static Strokes Result() {
    EXPECT_EQ(Module1::GTabx.Count(), Module1::GTaby.Count());
    EXPECT_EQ(Module1::GTabx.Count() % 2, 0);
    Strokes out;
    for (long i = 0; i + 1 < Module1::GTabx.Count() && i + 1 < Module1::GTaby.Count(); i += 2)
      out.push_back(
          {Module1::GTabx[i], Module1::GTaby[i], Module1::GTabx[i + 1], Module1::GTaby[i + 1]});
    return out;
  }
  static void ExpectStrokes(const Strokes& expected, double tol = 1e-9) {
    const Strokes got = Result();
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i)
      for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(got[i][k], expected[i][k], tol) << "stroke " << i << " value " << k;
  }
  static bool Flag(Keep keep, bool inside) { return (keep == Keep::Outside) == inside; }

  // A closed shape of the drawing, selected.
  template <class T>
  Ref<T> Add(const Ref<T>& o, bool selected = true) {
    TestSupport::Building(*d)->Add_StoredObject(o, ObjectStyle{.width = 1, .selected = selected});
    return o;
  }

  Ref<WDessin> d;
};

template <class T>
Ref<T> Make(std::initializer_list<double> xs, std::initializer_list<double> ys) {
  Ref<T> o = Objet_Dessin::Make<T>();
  o->LPointsX = CheckedArray<double>(xs);
  o->LPointsY = CheckedArray<double>(ys);
  return o;
}

template <class T>
Ref<T> OutlineBox(double x0, double y0, double x1, double y1, double angle = 0) {
  Ref<T> b = Make<T>({x0, x1}, {y0, y1});
  b->angle = angle;
  b->Min_Max();
  return b;
}

// An arc by centre, radii, start and sweep in degrees.
Ref<Objet_Arc> CircleArc(double cx, double cy, double r, double start, double sweep) {
  Ref<Objet_Arc> a = Make<Objet_Arc>({cx, r, sweep}, {cy, start, r});
  a->Min_Max();
  return a;
}

const double k3 = 5 * std::sqrt(3.0);  // 8.660254...: where y = 5 meets a circle of radius 10

// --- Rectangles --------------------------------------------------------------------------------

TEST_F(ClipTest, RectangleKeepsTheInsideOrTheOutsideOfEachStroke) {
  struct Case {
    const char* what;
    ClipStroke stroke;
    Keep keep;
    Strokes expected;
  } cases[] = {
      {"through, keep inside", {-5, 5, 15, 5}, Keep::Inside, {{10, 5, 0, 5}}},
      {"through, keep outside", {-5, 5, 15, 5}, Keep::Outside, {{10, 5, 15, 5}, {0, 5, -5, 5}}},
      {"P inside, keep inside", {5, 5, 15, 5}, Keep::Inside, {{5, 5, 10, 5}}},
      {"P inside, keep outside", {5, 5, 15, 5}, Keep::Outside, {{10, 5, 15, 5}}},
      {"Q inside, keep inside", {15, 5, 5, 5}, Keep::Inside, {{10, 5, 5, 5}}},
      {"Q inside, keep outside", {15, 5, 5, 5}, Keep::Outside, {{15, 5, 10, 5}}},
      {"ends on the border, keep inside", {0, 2, 10, 2}, Keep::Inside, {{0, 2, 10, 2}}},
      {"ends on the border, keep outside", {0, 2, 10, 2}, Keep::Outside, {}},
      {"along a side, keep inside", {2, 10, 8, 10}, Keep::Inside, {{2, 10, 8, 10}}},
      {"along a side, keep outside", {2, 10, 8, 10}, Keep::Outside, {}},
      {"line misses, keep inside", {20, 0, 30, 1}, Keep::Inside, {}},
      {"line misses, keep outside", {20, 0, 30, 1}, Keep::Outside, {{20, 0, 30, 1}}},
      {"crosses beyond the stroke, keep inside", {20, 5, 30, 5}, Keep::Inside, {}},
      {"crosses beyond the stroke, keep outside", {20, 5, 30, 5}, Keep::Outside, {{20, 5, 30, 5}}},
      {"through a corner, keep inside", {5, 15, 15, 5}, Keep::Inside, {{10, 10, 10, 10}}},
      {"through a corner, keep outside",
       {5, 15, 15, 5},
       Keep::Outside,
       {{10, 10, 15, 5}, {10, 10, 5, 15}}},
      // A crossing within the tolerance beyond an end counts as on the stroke.
      {"ends short of the border, keep inside", {-5, 5, -0.0005, 5}, Keep::Inside, {{-5, 5, 0, 5}}},
      {"ends short of the border, keep outside",
       {-5, 5, -0.0005, 5},
       Keep::Outside,
       {{-5, 5, -0.0005, 5}}},
      {"zero length inside, keep inside", {5, 5, 5, 5}, Keep::Inside, {{5, 5, 5, 5}}},
      {"zero length inside, keep outside", {5, 5, 5, 5}, Keep::Outside, {}},
      {"zero length outside, keep inside", {5, 20, 5, 20}, Keep::Inside, {}},
      {"zero length outside, keep outside", {5, 20, 5, 20}, Keep::Outside, {{5, 20, 5, 20}}},
  };
  const Ref<Objet_Rect> box = OutlineBox<Objet_Rect>(0, 0, 10, 10);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load({c.stroke});
    TextureClip::CutTextureWithRect(box, Flag(c.keep, true), Flag(c.keep, false), 0.001);
    ExpectStrokes(c.expected);
  }
  EXPECT_FALSE(QFile::exists(Error_Crash::LogPath()));
}

TEST_F(ClipTest, RectangleClipsToTheTurnedBoxAndIgnoresRoundedCorners) {
  // Turned by 30 degrees about its centre (5, 5): y = 5 crosses it 5 / cos 30 from the centre.
  const double h = 5 / std::cos(3.14159265358979323846 / 6);
  Load({{-10, 5, 20, 5}});
  TextureClip::CutTextureWithRect(OutlineBox<Objet_Rect>(0, 0, 10, 10, 30), false, true, 0.001);
  Strokes got = Result();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_NEAR(std::min(got[0][0], got[0][2]), 5 - h, 1e-9);
  EXPECT_NEAR(std::max(got[0][0], got[0][2]), 5 + h, 1e-9);
  // Inside the plain box near its corner, outside the turned one.
  Load({{0.5, 0.5, 0.5, 0.5}});
  TextureClip::CutTextureWithRect(OutlineBox<Objet_Rect>(0, 0, 10, 10, 30), false, true, 0.001);
  EXPECT_TRUE(Result().empty());

  // A rounded rectangle is cut at its box's corners, its rounded corners
  // counting as inside.
  Ref<Objet_RRect> rr = OutlineBox<Objet_RRect>(0, 0, 10, 10);
  rr->Diam1 = rr->Diam2 = 4;
  Load({{-5, -5, 15, 15}, {0.2, 0.2, 0.3, 0.3}});
  TextureClip::CutTextureWithRect(rr, false, true, 0.001);
  ExpectStrokes({{10, 10, 0, 0}, {0.2, 0.2, 0.3, 0.3}});
}

// --- Ovals -------------------------------------------------------------------------------------

TEST_F(ClipTest, OvalKeepsTheInsideOrTheOutsideOfEachStroke) {
  struct Case {
    const char* what;
    ClipStroke stroke;
    Keep keep;
    Strokes expected;
  } cases[] = {
      {"wholly inside, keep inside", {-1, 0, 1, 0}, Keep::Inside, {{-1, 0, 1, 0}}},
      {"wholly inside, keep outside", {-1, 0, 1, 0}, Keep::Outside, {}},
      {"through, keep inside", {-20, 0, 20, 0}, Keep::Inside, {{-10, 0, 10, 0}}},
      {"through, keep outside", {-20, 0, 20, 0}, Keep::Outside, {{10, 0, 20, 0}, {-10, 0, -20, 0}}},
      {"P inside, keep inside", {0, 0, 20, 0}, Keep::Inside, {{0, 0, 10, 0}}},
      {"P inside, keep outside", {0, 0, 20, 0}, Keep::Outside, {{10, 0, 20, 0}}},
      {"Q inside, keep outside", {20, 0, 0, 0}, Keep::Outside, {{20, 0, 10, 0}}},
      {"beside, keep inside", {-20, 0, -15, 0}, Keep::Inside, {}},
      {"beside, keep outside", {-20, 0, -15, 0}, Keep::Outside, {{-20, 0, -15, 0}}},
      {"line misses, keep inside", {-20, 20, 20, 20}, Keep::Inside, {}},
      {"line misses, keep outside", {-20, 20, 20, 20}, Keep::Outside, {{-20, 20, 20, 20}}},
      // A vertical line touching the oval gives its touching point twice.
      {"touching, keep inside", {10, -5, 10, 5}, Keep::Inside, {{10, 0, 10, 0}}},
      {"touching, keep outside", {10, -5, 10, 5}, Keep::Outside, {{10, 0, 10, 5}, {10, 0, 10, -5}}},
      {"touching beside, keep inside", {10, 2, 10, 5}, Keep::Inside, {}},
      {"point inside, keep inside", {3, 3, 3, 3}, Keep::Inside, {{3, 3, 3, 3}}},
      {"point inside, keep outside", {3, 3, 3, 3}, Keep::Outside, {}},
      {"point outside within the width, keep inside", {5, 20, 5, 20}, Keep::Inside, {}},
      {"point outside within the width, keep outside",
       {5, 20, 5, 20},
       Keep::Outside,
       {{5, 20, 5, 20}}},
      {"point beyond the width, keep inside", {20, 20, 20, 20}, Keep::Inside, {}},
      {"point beyond the width, keep outside", {20, 20, 20, 20}, Keep::Outside, {{20, 20, 20, 20}}},
  };
  const Ref<Objet_Oval> oval = OutlineBox<Objet_Oval>(-10, -10, 10, 10);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load({c.stroke});
    TextureClip::CutTextureWithOval(oval, Flag(c.keep, true), Flag(c.keep, false), 0.001);
    ExpectStrokes(c.expected);
  }
  EXPECT_FALSE(QFile::exists(Error_Crash::LogPath()));
}

TEST_F(ClipTest, OvalFollowsItsTurnAndAFlatOneIsMissedByEveryLine) {
  // Half-axes 10 and 5 turned by 30 degrees: a stroke along the major axis
  // keeps the axis.
  const double c = std::cos(3.14159265358979323846 / 6), s = std::sin(3.14159265358979323846 / 6);
  Load({{-20 * c, -20 * s, 20 * c, 20 * s}});
  TextureClip::CutTextureWithOval(OutlineBox<Objet_Oval>(-10, -5, 10, 5, 30), false, true, 0.001);
  ExpectStrokes({{-10 * c, -10 * s, 10 * c, 10 * s}}, 1e-9);

  for (const Ref<Objet_Oval>& flat :
       {OutlineBox<Objet_Oval>(0, 0, 10, 0), OutlineBox<Objet_Oval>(3, 0, 3, 10)}) {
    const Strokes strokes = {{-5, 0, 15, 0}, {3, -5, 3, 15}, {5, 0, 5, 0}};
    Load(strokes);
    TextureClip::CutTextureWithOval(flat, true, false, 0.001);
    ExpectStrokes(strokes, 0);
    TextureClip::CutTextureWithOval(flat, false, true, 0.001);
    EXPECT_TRUE(Result().empty());
  }
  EXPECT_FALSE(QFile::exists(Error_Crash::LogPath()));
}

// --- Arcs --------------------------------------------------------------------------------------

TEST_F(ClipTest, ArcSectorWorkedExamples) {
  struct Case {
    const char* what;
    Ref<Objet_Arc> arc;
    ClipStroke stroke;
    Keep keep;
    Strokes expected;
  };
  const Ref<Objet_Arc> quarter = CircleArc(0, 0, 10, 0, 90);
  // Wider than a half turn: open between -45 and 45 degrees.
  const Ref<Objet_Arc> wide = CircleArc(0, 0, 10, 45, 270);
  const Ref<Objet_Arc> full = CircleArc(0, 0, 10, 0, 360);
  const double w = std::sqrt(91.0);  // where x = 3 meets the circle
  const double f = std::sqrt(75.0);  // where x = 5 meets it
  const Case cases[] = {
      {"both outside, keep inside", quarter, {-5, 5, 15, 5}, Keep::Inside, {{0, 5, k3, 5}}},
      {"both outside, keep outside",
       quarter,
       {-5, 5, 15, 5},
       Keep::Outside,
       {{k3, 5, 15, 5}, {0, 5, -5, 5}}},
      {"first inside, keep inside", quarter, {5, 5, 15, 5}, Keep::Inside, {{5, 5, k3, 5}}},
      {"first inside, keep outside", quarter, {5, 5, 15, 5}, Keep::Outside, {{k3, 5, 15, 5}}},
      {"second inside, keep inside", quarter, {15, 5, 5, 5}, Keep::Inside, {{k3, 5, 5, 5}}},
      {"second inside, keep outside", quarter, {15, 5, 5, 5}, Keep::Outside, {{15, 5, k3, 5}}},
      {"both inside, keep inside", quarter, {2, 2, 4, 3}, Keep::Inside, {{2, 2, 4, 3}}},
      {"both inside, keep outside", quarter, {2, 2, 4, 3}, Keep::Outside, {}},
      {"line misses, keep inside", quarter, {20, 20, 30, 20}, Keep::Inside, {}},
      {"line misses, keep outside", quarter, {20, 20, 30, 20}, Keep::Outside, {{20, 20, 30, 20}}},
      // Arc, start radius, end radius, arc again.
      {"wide sector, keep inside",
       wide,
       {3, -20, 3, 20},
       Keep::Inside,
       {{3, -3, 3, -w}, {3, 3, 3, w}}},
      {"wide sector, keep outside",
       wide,
       {3, -20, 3, 20},
       Keep::Outside,
       {{3, w, 3, 20}, {3, -w, 3, -20}, {3, 3, 3, -3}}},
      // The two radii of a full turn coincide.
      {"full turn, keep inside",
       full,
       {5, -20, 5, 20},
       Keep::Inside,
       {{5, 0, 5, -f}, {5, 0, 5, f}}},
      {"full turn, keep outside",
       full,
       {5, -20, 5, 20},
       Keep::Outside,
       {{5, f, 5, 20}, {5, -f, 5, -20}, {5, 0, 5, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load({c.stroke});
    TextureClip::CutTextureWithArc(*d, c.arc, Flag(c.keep, true), Flag(c.keep, false), 0.001);
    ExpectStrokes(c.expected, 1e-6);
  }
  EXPECT_FALSE(QFile::exists(Error_Crash::LogPath()));
}

// A stroke through a corner of the sector, or touching it there, gives fewer
// crossings than its rule reads: it is left as it was, no failure is
// reported, and the strokes before it are still clipped.
TEST_F(ClipTest, ArcLeavesAStrokeWithTooFewCrossingsUnchanged) {
  const Ref<Objet_Arc> quarter = CircleArc(0, 0, 10, 0, 90);
  const ClipStroke before = {5, 5, 15, 5};
  struct Case {
    const char* what;
    ClipStroke stroke;
    Keep keep;
  } cases[] = {
      // Both ends inside on a line through the centre: the two radii meet
      // the line at one point, and the rule reads a fourth.
      {"both inside through the centre", {2, 2, 5, 5}, Keep::Outside},
      // Tangent where the arc ends: one crossing only, on the end radius.
      {"touching at the corner, keep outside", {-5, 10, 5, 10}, Keep::Outside},
      {"touching at the corner, keep inside", {-5, 10, 5, 10}, Keep::Inside},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load({before, c.stroke});
    TextureClip::CutTextureWithArc(*d, quarter, Flag(c.keep, true), Flag(c.keep, false), 0.001);
    const Strokes got = Result();
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got[1], c.stroke);
    EXPECT_NE(got[0], before);  // clipped after the degenerate one
  }
  EXPECT_FALSE(QFile::exists(Error_Crash::LogPath()));
}

// --- Polygons and splines -------------------------------------------------------------------

class ClipPolygonTest : public ClipTest {
 protected:
  void Clip(const Ref<Objet_Dessin>& outline, Keep keep) {
    Geometrie::Construc_TabEquaDroite(outline->LPointsX, outline->LPointsY);
    TextureClip::CutTextureWithPolygon(outline, Flag(keep, true), Flag(keep, false));
    Geometrie::Tab_EquaDroite.clear();
  }
};

TEST_F(ClipPolygonTest, PiecesRunFromTheSecondEndAndAreJudgedAThirdOfTheWayAlong) {
  struct Case {
    const char* what;
    ClipStroke stroke;
    Keep keep;
    Strokes expected;
  } cases[] = {
      {"wholly inside, keep inside", {2, 5, 8, 5}, Keep::Inside, {{2, 5, 8, 5}}},
      {"wholly inside, keep outside", {2, 5, 8, 5}, Keep::Outside, {}},
      {"wholly outside, keep inside", {20, 5, 30, 5}, Keep::Inside, {}},
      {"wholly outside, keep outside", {20, 5, 30, 5}, Keep::Outside, {{20, 5, 30, 5}}},
      {"P inside, keep inside", {5, 5, 15, 5}, Keep::Inside, {{10, 5, 5, 5}}},
      {"P inside, keep outside", {5, 5, 15, 5}, Keep::Outside, {{15, 5, 10, 5}}},
      {"through, keep inside", {-5, 5, 15, 5}, Keep::Inside, {{10, 5, 0, 5}}},
      {"through, keep outside", {-5, 5, 15, 5}, Keep::Outside, {{15, 5, 10, 5}, {0, 5, -5, 5}}},
      // Handled as vertical at the x of Q: its cut points have exactly that x.
      {"nearly vertical", {5.000001, -5, 5, 15}, Keep::Inside, {{5, 10, 5, 0}}},
      // An end on an edge is a cut point: the empty piece there is judged
      // at the end itself, on the outline, which the vote puts outside.
      {"ends on an edge, keep inside", {5, 5, 10, 5}, Keep::Inside, {{10, 5, 5, 5}}},
      {"ends on an edge, keep outside", {5, 5, 10, 5}, Keep::Outside, {{10, 5, 10, 5}}},
  };
  // The same square open (closed by its last edge) and closed.
  const Ref<Objet_Polygon> open = Make<Objet_Polygon>({0, 10, 10, 0}, {0, 0, 10, 10});
  const Ref<Objet_Polygon> closed = Make<Objet_Polygon>({0, 10, 10, 0, 0}, {0, 0, 10, 10, 0});
  for (const Ref<Objet_Polygon>& square : {open, closed}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      Load({c.stroke});
      Clip(square, c.keep);
      ExpectStrokes(c.expected);
    }
  }
  EXPECT_FALSE(QFile::exists(Error_Crash::LogPath()));
}

TEST_F(ClipPolygonTest, WholeStrokesStayInPlaceAndPiecesFollowInTheWalksOrder) {
  const Ref<Objet_Polygon> square = Make<Objet_Polygon>({0, 10, 10, 0}, {0, 0, 10, 10});
  Load({{-5, 2, 15, 2}, {2, 5, 8, 5}, {-5, 8, 15, 8}, {3, 20, 4, 20}});
  Clip(square, Keep::Inside);
  ExpectStrokes({{2, 5, 8, 5}, {10, 8, 0, 8}, {10, 2, 0, 2}});

  // A concave outline: a stroke crossing the notch comes out in two pieces.
  const Ref<Objet_Polygon> notch =
      Make<Objet_Polygon>({0, 10, 10, 6, 6, 4, 4, 0}, {0, 0, 10, 10, 4, 4, 10, 10});
  Load({{-1, 7, 11, 7}});
  Clip(notch, Keep::Inside);
  ExpectStrokes({{10, 7, 6, 7}, {4, 7, 0, 7}});
}

TEST_F(ClipPolygonTest, AtAVertexEachEdgeDecidesItsOwnCut) {
  const Ref<Objet_Polygon> square = Make<Objet_Polygon>({0, 10, 10, 0}, {0, 0, 10, 10});
  // Touching the corner (10, 10) from outside: both edges meeting there
  // report it, and the pieces beside it lie outside.
  Load({{5, 15, 15, 5}});
  Clip(square, Keep::Outside);
  Strokes got = Result();
  ASSERT_GE(got.size(), 2u);
  EXPECT_EQ(got.front(), (ClipStroke{15, 5, 10, 10}));
  EXPECT_EQ(got.back(), (ClipStroke{10, 10, 5, 15}));

  // Through the apex of an open triangle where the crossing computed for
  // each edge falls just outside that edge's box: the only cut is on the
  // base, and the piece from Q over the apex to the base is judged a third
  // of the way along, above the apex (four tenths along), so it is outside.
  const Ref<Objet_Polygon> apex = Make<Objet_Polygon>({-10, 2.846, 10}, {-10, 11.553, -10});
  const ClipStroke through = {2.832991, -13.0, 2.853613, 25.921667};
  Load({through});
  Clip(apex, Keep::Inside);
  EXPECT_TRUE(Result().empty());
  Load({through});
  Clip(apex, Keep::Outside);
  got = Result();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ((std::array<double, 2>{got[0][0], got[0][1]}),
            (std::array<double, 2>{through[2], through[3]}));
  EXPECT_NEAR(got[0][3], -10, 1e-12);
  EXPECT_EQ((std::array<double, 2>{got[1][2], got[1][3]}),
            (std::array<double, 2>{through[0], through[1]}));
}

TEST_F(ClipTest, SplineIsClippedAlongItsSampledCurveAndJudgesUncutStrokesByTheirEnds) {
  // A diamond of curve points, open: its closing edge belongs to it.
  const Ref<Objet_Spline> s = GeoTest::Spline({0, 10, 0, -10}, {-10, 0, 10, 0});
  auto clip = [&](Keep keep) {
    Geometrie::Construc_TabEquaDroite(s->LocalPointsX(), s->LocalPointsY());
    TextureClip::CutTextureWithSpline(s, Flag(keep, true), Flag(keep, false));
    Geometrie::Tab_EquaDroite.clear();
  };
  const Strokes strokes = {{-20, -0.5, 20, -0.5}, {-1, -1, 1, 1}, {30, 0, 40, 0}};
  Load(strokes);
  clip(Keep::Inside);
  // Cut on the edges between samples, the closing one included (x = -9.5).
  ExpectStrokes({{-1, -1, 1, 1}, {9.5, -0.5, -9.5, -0.5}});
  Load(strokes);
  clip(Keep::Outside);
  ExpectStrokes({{30, 0, 40, 0}, {20, -0.5, 9.5, -0.5}, {-9.5, -0.5, -20, -0.5}});

  // Through the apex from inside to outside, where the crossing computed
  // for each of the two edges falls just outside that edge's box: no cut,
  // one end inside, removed whichever part is kept.
  const Ref<Objet_Spline> apex = GeoTest::Spline({-10, 1.059, 10}, {-10, 11.068, -10});
  const ClipStroke through = {1.3550074754581725, 9.461511695046076, 0.7629925245418274,
                              12.674488304953924};
  Geometrie::Construc_TabEquaDroite(apex->LocalPointsX(), apex->LocalPointsY());
  ASSERT_TRUE(Geometrie::Point_In_Spline(through[0], through[1], apex));
  ASSERT_FALSE(Geometrie::Point_In_Spline(through[2], through[3], apex));
  for (Keep keep : {Keep::Inside, Keep::Outside}) {
    Load({through});
    Geometrie::Construc_TabEquaDroite(apex->LocalPointsX(), apex->LocalPointsY());
    TextureClip::CutTextureWithSpline(apex, Flag(keep, true), Flag(keep, false));
    Geometrie::Tab_EquaDroite.clear();
    EXPECT_TRUE(Result().empty());
  }
  EXPECT_FALSE(QFile::exists(Error_Crash::LogPath()));
}

// Kept inside plus kept outside give back each stroke's length, over
// random concave outlines and random strokes; and every piece kept inside
// lies inside at its quarter points.
TEST_F(ClipPolygonTest, KeptInsideAndKeptOutsideMakeUpEveryStroke) {
  std::mt19937 rng(20261218);
  std::uniform_real_distribution<double> unit(0, 1);
  auto length = [](const Strokes& s) {
    double total = 0;
    for (const ClipStroke& t : s) total += std::hypot(t[2] - t[0], t[3] - t[1]);
    return total;
  };
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    // A star-shaped outline about (50, 50): convex when the radii agree.
    const int n = 3 + static_cast<int>(unit(rng) * 30);
    const bool convex = round % 4 == 0;
    Ref<Objet_Polygon> p = Objet_Dessin::Make<Objet_Polygon>();
    p->LPointsX.clear();
    p->LPointsY.clear();
    for (int i = 0; i < n; ++i) {
      const double a = 2 * 3.14159265358979323846 * (i + 0.8 * unit(rng)) / n;
      const double r = convex ? 30 : 5 + 35 * unit(rng);
      p->LPointsX.Append(50 + r * std::cos(a));
      p->LPointsY.Append(50 + r * std::sin(a));
    }
    Strokes strokes;
    for (int i = 0; i < 30; ++i)
      strokes.push_back({100 * unit(rng), 100 * unit(rng), 100 * unit(rng), 100 * unit(rng)});

    Load(strokes);
    Clip(p, Keep::Inside);
    const Strokes in = Result();
    Load(strokes);
    Clip(p, Keep::Outside);
    const Strokes out = Result();
    EXPECT_NEAR(length(in) + length(out), length(strokes), 1e-9 * length(strokes));

    Geometrie::Construc_TabEquaDroite(p->LPointsX, p->LPointsY);
    for (const ClipStroke& t : in) {
      for (double f : {0.25, 0.5, 0.75}) {
        const double x = t[0] + f * (t[2] - t[0]), y = t[1] + f * (t[3] - t[1]);
        // On the outline within rounding counts as inside.
        bool near = false;
        for (long i = 0; i < n; ++i) {
          const long j = (i + 1) % n;
          near = near || Geometrie::Dist_Point_Line(x, y, p->LPointsX[i], p->LPointsY[i],
                                                    p->LPointsX[j], p->LPointsY[j]) < 1e-9 * 100;
        }
        EXPECT_TRUE(near || Geometrie::Point_In_Polygon(x, y, p->LPointsX, p->LPointsY))
            << x << ", " << y;
      }
    }
    Geometrie::Tab_EquaDroite.clear();
  }
  EXPECT_FALSE(QFile::exists(Error_Crash::LogPath()));
}

// --- Failures ----------------------------------------------------------------------------------

// Arrays that do not hold whole strokes, or a polygon whose edge table was
// not built: the member reports once and changes nothing.
TEST_F(ClipTest, BrokenInputIsReportedOnceAndChangesNothing) {
  const Ref<Objet_Polygon> square = Make<Objet_Polygon>({0, 10, 10, 0}, {0, 0, 10, 10});
  const Ref<Objet_Rect> box = OutlineBox<Objet_Rect>(0, 0, 10, 10);
  const Ref<Objet_Oval> oval = OutlineBox<Objet_Oval>(0, 0, 10, 10);
  const Ref<Objet_Arc> arc = CircleArc(0, 0, 10, 0, 90);
  struct Case {
    const char* origin;
    std::function<void()> call;
  } cases[] = {{"WDessin:CutTextureWithRect",
                [&] { TextureClip::CutTextureWithRect(box, false, true, 0.001); }},
               {"WDessin:CutTextureWithOval",
                [&] { TextureClip::CutTextureWithOval(oval, false, true, 0.001); }},
               {"WDessin:CutTextureWithArc",
                [&] { TextureClip::CutTextureWithArc(*d, arc, false, true, 0.001); }},
               {"WDessin:CutTextureWithPolygon", [&] {
                  Geometrie::Construc_TabEquaDroite(square->LPointsX, square->LPointsY);
                  TextureClip::CutTextureWithPolygon(square, false, true);
                  Geometrie::Tab_EquaDroite.clear();
                }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.origin);
    // One y short.
    Load({{-5, 5, 15, 5}, {-5, 6, 15, 6}});
    Module1::GTaby.Remove(3);
    GeoTest::ClearLog();
    c.call();
    EXPECT_TRUE(GeoTest::Reported(c.origin));
    EXPECT_EQ(Module1::GTabx.Count(), 4);
    EXPECT_EQ(Module1::GTaby.Count(), 3);
    EXPECT_EQ(Module1::GTabx[3], 15);
  }
  // A table of another outline.
  Load({{-5, 5, 15, 5}});
  GeoTest::ClearLog();
  Geometrie::Construc_TabEquaDroite(GeoTest::Arr({0, 1, 2}), GeoTest::Arr({0, 1, 0}));
  TextureClip::CutTextureWithPolygon(square, false, true);
  EXPECT_TRUE(GeoTest::Reported("WDessin:CutTextureWithPolygon"));
  ExpectStrokes({{-5, 5, 15, 5}}, 0);
  // A box member given no box.
  GeoTest::ClearLog();
  TextureClip::CutTextureWithRect(square, false, true, 0.001);
  EXPECT_TRUE(GeoTest::Reported("WDessin:CutTextureWithRect"));
  ExpectStrokes({{-5, 5, 15, 5}}, 0);
}

// --- The dispatcher ----------------------------------------------------------------------------

TEST_F(ClipTest, DispatcherTakesTheFirstSelectedClosedShape) {
  // Nothing selected, then only a line: the strokes stay.
  const Strokes strokes = {{-5, 5, 15, 5}, {-5, 25, 15, 25}};
  Load(strokes);
  TextureClip::CutTexturewithRO(*d, false, true);
  ExpectStrokes(strokes, 0);
  TestSupport::Building(*d)->Add_Line(0, 0, 5, 5, ObjectStyle{.width = 1, .selected = true});
  TextureClip::CutTexturewithRO(*d, false, true);
  ExpectStrokes(strokes, 0);
  EXPECT_EQ(Geometrie::Tab_EquaDroite.Count(), 0);

  // A rectangle after the line, then a second rectangle: the first one
  // clips alone.
  Add(OutlineBox<Objet_Rect>(0, 0, 10, 10));
  Add(OutlineBox<Objet_Rect>(0, 20, 10, 30));
  TextureClip::CutTexturewithRO(*d, false, true);
  ExpectStrokes({{10, 5, 0, 5}});
  Load(strokes);
  TextureClip::CutTexturewithRO(*d, true, false);
  ExpectStrokes({{10, 5, 15, 5}, {-5, 25, 15, 25}, {0, 5, -5, 5}});
  EXPECT_FALSE(QFile::exists(Error_Crash::LogPath()));
}

TEST_F(ClipTest, DispatcherBuildsAndEmptiesTheEdgeTableForPointLists) {
  struct Case {
    const char* what;
    std::function<Ref<Objet_Dessin>()> make;
    double cut;  // where y = 5 leaves the shape on the right
    double tol;
  };
  const Case cases[] = {
      {"polygon",
       [] {
         return Make<Objet_Polygon>({0, 10, 10, 0}, {0, 0, 10, 10});
       },
       10, 1e-12},
      {"bezier",
       [] {
         return Make<Objet_Bezier>({0, 10, 10, 0, 0}, {0, 0, 10, 10, 0});
       },
       10, 1e-12},
      // On a chord of the outline polygon, inside the ellipse, not on it.
      {"oval", [] { return OutlineBox<Objet_Oval>(-10, -10, 10, 10); }, k3, 0.01},
      {"arc", [] { return CircleArc(0, 0, 10, 0, 90); }, k3, 1e-9},
      {"spline",
       [] {
         Ref<Objet_Spline> s = Make<Objet_Spline>({0, 10, 10, 0, 0}, {0, 0, 10, 10, 0});
         return s;
       },
       10, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    d = NewDrawing();
    Module1::Activ_FDessin = d.get();
    Geometrie::Tab_EquaDroite.clear();
    Add(c.make());
    Load({{-20, 5, 20, 5}});
    TextureClip::CutTexturewithRO(*d, false, true);
    EXPECT_EQ(Geometrie::Tab_EquaDroite.Count(), 0);
    const Strokes got = Result();
    ASSERT_EQ(got.size(), 1u);
    const double right = std::max(got[0][0], got[0][2]);
    EXPECT_NEAR(right, c.cut, c.tol);
    if (QString(c.what) == "oval") {
      EXPECT_NE(right, c.cut);
      EXPECT_LT(right, c.cut);
    }
    // Empty arrays: the table is still built and emptied.
    Load({});
    TextureClip::CutTexturewithRO(*d, false, true);
    EXPECT_TRUE(Result().empty());
    EXPECT_EQ(Geometrie::Tab_EquaDroite.Count(), 0);
  }
  EXPECT_FALSE(QFile::exists(Error_Crash::LogPath()));
}

}  // namespace
