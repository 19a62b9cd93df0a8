// Texture strokes clipped to one outline (the members that add to the
// stroke buffer) and the laying of a tile over a box that feeds them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "core/FactoryDefaults.h"
#include "core/Module1.h"
#include "core/THachure.h"
#include "document/DrawingFixture.h"
#include "geometry/GeometryTestSupport.h"
#include "support/Building.h"
#include "tools/Hatches.h"
#include "tools/TextureClip.h"

namespace {

using namespace GeoTest;

struct Piece {
  double x1, y1, x2, y2;
};

enum class Member { Rect, Oval, Arc, Polygon, Spline };

struct ClipCase {
  const char* what;
  Member member;
  Ref<Objet_Dessin> outline;
  Piece stroke;
  std::vector<Piece> pieces;
};

class TextureClipTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    ResetModule();
    ClearLog();
    Module1::GTabx.clear();
    Module1::GTaby.clear();
    d = NewDrawing();
  }
  void TearDown() override {
    Module1::GTabx.clear();
    Module1::GTaby.clear();
    ResetModule();
    DrawingTest::TearDown();
  }

  // The pieces the buffer holds, two entries each in both arrays.
  static std::vector<Piece> Pieces() {
    EXPECT_EQ(Module1::GTabx.Count(), Module1::GTaby.Count());
    EXPECT_EQ(Module1::GTabx.Count() % 2, 0);
    std::vector<Piece> out;
    for (long i = 0; i + 1 < Module1::GTabx.Count(); i += 2)
      out.push_back(
          {Module1::GTabx[i], Module1::GTaby[i], Module1::GTabx[i + 1], Module1::GTaby[i + 1]});
    return out;
  }
  static void ExpectPieces(const std::vector<Piece>& expected, double tol = 1e-6) {
    const std::vector<Piece> got = Pieces();
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t k = 0; k < got.size(); ++k) {
      SCOPED_TRACE(k);
      EXPECT_NEAR(got[k].x1, expected[k].x1, tol);
      EXPECT_NEAR(got[k].y1, expected[k].y1, tol);
      EXPECT_NEAR(got[k].x2, expected[k].x2, tol);
      EXPECT_NEAR(got[k].y2, expected[k].y2, tol);
    }
  }
  void Add(Member m, const Ref<Objet_Dessin>& outline, const Piece& s) {
    switch (m) {
      case Member::Rect:
        return TextureClip::AddToTextureWithRect(outline, 0.001, s.x1, s.y1, s.x2, s.y2);
      case Member::Oval:
        return TextureClip::AddToTextureWithOval(outline, 0.001, s.x1, s.y1, s.x2, s.y2);
      case Member::Arc:
        return TextureClip::AddToTextureWithArc(outline, 0.001, s.x1, s.y1, s.x2, s.y2);
      case Member::Polygon:
        return TextureClip::AddToTextureWithPolygon(outline, s.x1, s.y1, s.x2, s.y2);
      case Member::Spline:
        return TextureClip::AddToTextureWithSpline(outline.cast<Objet_Spline>(), s.x1, s.y1, s.x2,
                                                   s.y2);
    }
  }
  bool Crashed() const {
    for (const QString& m : ui->messages)
      if (m.startsWith("Crash!")) return true;
    return !Log().isEmpty();
  }

  // Each case from an empty buffer, then after a piece already there,
  // which stays in front; the edge table built as the laying builds it.
  void RunClipCases(const std::vector<ClipCase>& cases) {
    for (const ClipCase& c : cases) {
      SCOPED_TRACE(c.what);
      for (bool after : {false, true}) {
        Module1::GTabx.clear();
        Module1::GTaby.clear();
        std::vector<Piece> expected;
        if (after) {
          expected.push_back({100, 101, 102, 103});
          Module1::GTabx.Append(100);
          Module1::GTaby.Append(101);
          Module1::GTabx.Append(102);
          Module1::GTaby.Append(103);
        }
        expected.insert(expected.end(), c.pieces.begin(), c.pieces.end());
        if (const Ref<Objet_Spline> s = c.outline.as<Objet_Spline>())
          Geometrie::Construc_TabEquaDroite(s->LocalPointsX(), s->LocalPointsY());
        else if (c.member == Member::Polygon)
          Geometrie::Construc_TabEquaDroite(c.outline->LPointsX, c.outline->LPointsY);
        Add(c.member, c.outline, c.stroke);
        ExpectPieces(expected);
      }
    }
  }

  Ref<WDessin> d;
};

}  // namespace

// One stroke at a time: what each member appends.
TEST_F(TextureClipTest, EachMemberAppendsThePiecesInsideItsOutline) {
  const Ref<Objet_Dessin> box = Box<Objet_Rect>(0, 0, 10, 10);
  const Ref<Objet_Dessin> circle = Box<Objet_Oval>(0, 0, 10, 10);
  const Ref<Objet_Dessin> sector = Arc(0, 0, 10, 10, 0, 270);
  const Ref<Objet_Dessin> quarter = Arc(0, 0, 10, 10, 0, 90);
  const std::vector<ClipCase> cases = {
      {"box: inside", Member::Rect, box, {2, 2, 8, 8}, {{2, 2, 8, 8}}},
      {"box: enters", Member::Rect, box, {-5, 5, 5, 5}, {{0, 5, 5, 5}}},
      {"box: leaves", Member::Rect, box, {5, 5, 15, 5}, {{5, 5, 10, 5}}},
      {"box: across", Member::Rect, box, {-5, 5, 15, 5}, {{0, 5, 10, 5}}},
      {"box: across, end first", Member::Rect, box, {15, 5, -5, 5}, {{0, 5, 10, 5}}},
      {"box: along the border", Member::Rect, box, {0, 0, 10, 0}, {{0, 0, 10, 0}}},
      {"box: vertical", Member::Rect, box, {5, -5, 5, 5}, {{5, 0, 5, 5}}},
      {"box: misses", Member::Rect, box, {-5, 20, 15, 20}, {}},
      {"circle: inside", Member::Oval, circle, {4, 4, 6, 6}, {{4, 4, 6, 6}}},
      {"circle: enters, end first", Member::Oval, circle, {-5, 5, 5, 5}, {{5, 5, 0, 5}}},
      {"circle: across", Member::Oval, circle, {-5, 5, 15, 5}, {{10, 5, 0, 5}}},
      {"circle: across, end first", Member::Oval, circle, {15, 5, -5, 5}, {{10, 5, 0, 5}}},
      {"circle: touches", Member::Oval, circle, {-5, 10, 15, 10}, {}},
      {"sector: inside", Member::Arc, sector, {2, 3, 4, 5}, {{2, 3, 4, 5}}},
      {"sector: leaves", Member::Arc, sector, {5, 6, 15, 6}, {{5, 6, 8, 6}}},
      {"sector: enters", Member::Arc, sector, {15, 6, 5, 6}, {{5, 6, 8, 6}}},
      {"sector: both ends in, out and back",
       Member::Arc,
       sector,
       {5, 3, -3, -5},
       {{0, -2, -3, -5}, {5, 3, 2, 0}}},
      {"sector: both ends out, two pieces",
       Member::Arc,
       sector,
       {10, 8, -8, -10},
       {{0, -2, -6, -8}, {8, 6, 2, 0}}},
      {"sector: start in, two pieces",
       Member::Arc,
       sector,
       {5, 3, -8, -10},
       {{0, -2, -6, -8}, {5, 3, 2, 0}}},
      {"sector: start in, one piece", Member::Arc, sector, {5, 3, 12, 10}, {{5, 3, 8, 6}}},
      {"sector: across", Member::Arc, sector, {-12, 6, 12, 6}, {{8, 6, -8, 6}}},
      {"sector: across, end first", Member::Arc, sector, {12, 6, -12, 6}, {{8, 6, -8, 6}}},
      {"sector: misses", Member::Arc, sector, {20, 20, 30, 20}, {}},
      {"quarter: curve to radius", Member::Arc, quarter, {6, -5, 6, 12}, {{6, 8, 6, 0}}},
  };
  RunClipCases(cases);
}

// A stroke whose case would name a crossing the list does not hold reads
// nothing past it and appends nothing; nothing is reported either.
TEST_F(TextureClipTest, ArcStrokesThroughTheCentreReadNothingPastTheCrossings) {
  const Ref<Objet_Dessin> quarter = Arc(0, 0, 10, 10, 0, 90);
  // Through the centre: the curve once inside the sector, both radii at
  // the centre, three crossings in all.
  const std::vector<ClipCase> cases = {
      {"one end in", Member::Arc, quarter, {2, 2, -3, -3}, {}},
      {"one end in, end first", Member::Arc, quarter, {-3, -3, 2, 2}, {}},
      // The case of the list's length does not name a missing crossing.
      {"both ends in", Member::Arc, quarter, {0.5, 0.5, 2, 2}, {{0.5, 0.5, 2, 2}}},
  };
  RunClipCases(cases);
  EXPECT_FALSE(Crashed());
}

// Part of a U: the stroke enters and leaves twice; given end first it gives
// the same pieces reversed, in the reverse order. The same cuts hold for an
// open outline (closed by its closing edge) and for a spline's curve.
TEST_F(TextureClipTest, PointListMembersCutAtEveryCrossingInStrokeOrder) {
  const Ref<Objet_Dessin> u =
      Poly({0, 30, 30, 20, 20, 10, 10, 0, 0}, {0, 0, 20, 20, 10, 10, 20, 20, 0});
  const Ref<Objet_Dessin> open =
      Poly({0, 30, 30, 20, 20, 10, 10, 0}, {0, 0, 20, 20, 10, 10, 20, 20});
  const Ref<Objet_Dessin> curve =
      Spline({0, 30, 30, 20, 20, 10, 10, 0, 0}, {0, 0, 20, 20, 10, 10, 20, 20, 0});
  const Ref<Objet_Dessin> square = Poly({0, 10, 10, 0, 0}, {0, 0, 10, 10, 0});
  const std::vector<ClipCase> cases = {
      {"U", Member::Polygon, u, {-5, 15, 35, 15}, {{0, 15, 10, 15}, {20, 15, 30, 15}}},
      {"U, end first", Member::Polygon, u, {35, 15, -5, 15}, {{30, 15, 20, 15}, {10, 15, 0, 15}}},
      {"open U", Member::Polygon, open, {-5, 15, 35, 15}, {{0, 15, 10, 15}, {20, 15, 30, 15}}},
      {"open U, vertical", Member::Polygon, open, {5, -5, 5, 25}, {{5, 0, 5, 20}}},
      {"spline U", Member::Spline, curve, {-5, 15, 35, 15}, {{0, 15, 10, 15}, {20, 15, 30, 15}}},
      {"inside", Member::Polygon, square, {2, 3, 8, 7}, {{2, 3, 8, 7}}},
      {"outside", Member::Polygon, square, {12, 3, 18, 7}, {}},
      {"leaves", Member::Polygon, square, {5, 5, 15, 5}, {{5, 5, 10, 5}}},
      {"across", Member::Polygon, square, {-5, 4, 15, 4}, {{0, 4, 10, 4}}},
  };
  RunClipCases(cases);
}

// An edge table built over another, shorter outline is not read past: the
// stroke appends nothing, and no failure is reported.
TEST_F(TextureClipTest, PointListMembersReadNothingPastTheEdgeTable) {
  const Ref<Objet_Dessin> u =
      Poly({0, 30, 30, 20, 20, 10, 10, 0, 0}, {0, 0, 20, 20, 10, 10, 20, 20, 0});
  const Ref<Objet_Spline> curve =
      Spline({0, 30, 30, 20, 20, 10, 10, 0, 0}, {0, 0, 20, 20, 10, 10, 20, 20, 0});
  Geometrie::Construc_TabEquaDroite(Arr({0, 10, 10}), Arr({0, 0, 10}));
  TextureClip::AddToTextureWithPolygon(u, -5, 15, 35, 15);
  TextureClip::AddToTextureWithSpline(curve, -5, 15, 35, 15);
  EXPECT_TRUE(Pieces().empty());
  EXPECT_FALSE(Crashed());
}

// --- Laying the tile ----------------------------------------------------------------------

namespace {

Ref<TTexture> Tile(double sx, double sy, std::initializer_list<TLine> lines) {
  Ref<TTexture> t = Ref<TTexture>::make();
  t->PasdeduplicationX = sx;
  t->PasdeduplicationY = sy;
  t->TabLines.clear();
  for (const TLine& l : lines) t->TabLines.Append(l);
  return t;
}

}  // namespace

// Over a boundary far larger than the box every stroke is kept whole, so the
// buffer shows each clipping call in order: column by column, row by row,
// segment by segment, nx + 1 columns and ny + 1 rows.
TEST_F(TextureClipTest, TheTileIsLaidColumnByColumnOverTheBox) {
  TestSupport::Building(*d)->Add_StoredObject(Box<Objet_Rect>(-1000, -1000, 1000, 1000),
                                              ObjectStyle{.width = 1});
  const Ref<TTexture> tile = Tile(5, 4, {TLine(0, 0, 1, 0), TLine(0, 1, 0, 2)});
  struct Case {
    const char* what;
    double x2, y2, scale;
    std::vector<double> columns, rows;
  } cases[] = {
      {"10 x 4, steps 5 and 4", 10, 4, 1, {0, 5, 10, 15}, {0, 4, 8}},
      {"width 9: 9 / 5 + 1 truncated", 9, 4, 1, {0, 5, 10}, {0, 4, 8}},
      {"width below the step: two columns", 3, 4, 1, {0, 5}, {0, 4, 8}},
      {"scale 2: copies 10 and 8 apart", 10, 4, 2, {0, 10, 20}, {0, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Module1::GTabx.clear();
    Module1::GTaby.clear();
    const std::int64_t groups = d->drawing.Nb_groupe;
    Hatches::Texture_Rect(*d, 0, 0, c.x2, c.y2, tile, c.scale, 1);
    EXPECT_EQ(d->drawing.Nb_groupe, groups + 1);
    std::vector<Piece> expected;
    for (double x : c.columns)
      for (double y : c.rows) {
        expected.push_back({x, y, x + c.scale, y});
        expected.push_back({x, y + c.scale, x, y + 2 * c.scale});
      }
    ExpectPieces(expected, 0);
  }
  EXPECT_FALSE(Crashed());
}

// Whether copies are laid or not, the fill ends with the selection list and
// the edge table empty; nothing is laid for a step, scale, width or height
// that is not above 0, nor beyond the cap (a failure, the same ending).
TEST_F(TextureClipTest, NothingLaidLeavesTheSameEnding) {
  TestSupport::Building(*d)->Add_StoredObject(
      Poly({-50, 50, 50, -50, -50}, {-50, -50, 50, 50, -50}),
      ObjectStyle{.width = 1, .selected = true});
  ASSERT_EQ(d->NbSelected, 1);
  const Ref<TTexture> tile = Tile(5, 4, {TLine(0, 0, 1, 0)});
  struct Case {
    const char* what;
    double x2, y2, scale;
    Ref<TTexture> tile;
    bool laid;
  } cases[] = {
      {"scale 0", 10, 4, 0, tile, false},
      {"negative scale", 10, 4, -1, tile, false},
      {"NaN scale", 10, 4, std::nan(""), tile, false},
      {"empty box", 0, 4, 1, tile, false},
      {"inverted box", 10, -4, 1, tile, false},
      {"zero step", 10, 4, 1, Tile(0, 4, {TLine(0, 0, 1, 0)}), false},
      {"no segment", 10, 4, 1, Tile(5, 4, {}), true},
      {"beyond the cap", 10, 4, 1e-6, tile, false},
      {"laid", 10, 4, 1, tile, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Module1::GTabx.clear();
    Module1::GTaby.clear();
    {
      DocumentEdit edit(*d, DocumentEdit::NoUndo);
      edit.Set_Selection(CheckedArray<std::int64_t>{0, 1}, 1);
    }
    const std::int64_t groups = d->drawing.Nb_groupe;
    Hatches::Texture_Rect(*d, 0, 0, c.x2, c.y2, c.tile, c.scale, 1);
    EXPECT_EQ(d->NbSelected, 0);
    EXPECT_EQ(d->Liste_Selected.LastIndex(), 0);
    EXPECT_LE(Geometrie::Tab_EquaDroite.LastIndex(), 0);
    EXPECT_EQ(d->drawing.Nb_groupe, groups + (c.laid ? 1 : 0));
    EXPECT_EQ(Pieces().empty(), !c.laid || c.tile->TabLines.empty());
  }
}

// Seeded: random convex and star-shaped (mostly concave) outlines, as
// polygons open or closed and as spline curves, filled with random factory
// tiles at random scales. A point at a quarter, a half and three quarters of
// every kept piece lies inside the outline.
TEST_F(TextureClipTest, EveryKeptPieceLiesInsideTheOutline) {
  FactoryDefaults::Init_Textures();
  std::mt19937 rng(40);
  std::uniform_real_distribution<double> unit(0, 1);
  long pieces = 0;
  for (int round = 0; round < 24; ++round) {
    SCOPED_TRACE(round);
    const int n = 3 + static_cast<int>(unit(rng) * 12);
    const bool convex = round % 2 == 0;
    const double cx = unit(rng) * 100 - 50, cy = unit(rng) * 100 - 50;
    std::vector<double> angles;
    for (int i = 0; i < n; ++i) angles.push_back(unit(rng) * 6.283185307179586);
    std::sort(angles.begin(), angles.end());
    CheckedArray<double> X, Y;
    for (double a : angles) {
      const double r = convex ? 40 : 10 + unit(rng) * 40;
      X.Append(cx + r * std::cos(a) * (convex ? 1 : 1.3));
      Y.Append(cy + r * std::sin(a));
    }
    // 0 closed polygon, 1 open polygon, 2 closed spline through the points
    // (of a convex outline, whose curve does not cross itself).
    const int kind = round % 3 == 2 && (!convex || n < 5) ? 0 : round % 3;
    if (kind != 1) {
      X.Append(X[0]);
      Y.Append(Y[0]);
    }
    const Ref<Objet_Dessin> outline = kind == 2 ? Ref<Objet_Dessin>(Ref<Objet_Spline>::make())
                                                : Ref<Objet_Dessin>(Ref<Objet_Polygon>::make());
    outline->LPointsX = X;
    outline->LPointsY = Y;
    TestSupport::Building(*d)->Add_StoredObject(outline, ObjectStyle{.width = 1});
    if (kind == 2) {
      X = outline.cast<Objet_Spline>()->LocalPointsX();
      Y = outline.cast<Objet_Spline>()->LocalPointsY();
    }
    const long index = d->Dim_Liste;
    const Ref<TTexture> tile = Module1::Tab_Textures[static_cast<long>(unit(rng) * 36)];
    const double scale = 0.25 + unit(rng) * 2;
    Module1::GTabx.clear();
    Module1::GTaby.clear();
    Hatches::Texture_Rect(*d, outline->Min_x, outline->Min_y, outline->Max_x, outline->Max_y, tile,
                          scale, index);
    // An even-odd ray test of our own, with the outline closed; a point on
    // the outline (a piece left at a vertex) counts as inside.
    auto inside = [&](double px, double py) {
      bool in = false;
      const long m = X.LastIndex();
      for (long i = 0, j = m; i <= m; j = i++) {
        const double ex = X[i] - X[j], ey = Y[i] - Y[j], len2 = ex * ex + ey * ey;
        const double t =
            len2 > 0 ? std::clamp(((px - X[j]) * ex + (py - Y[j]) * ey) / len2, 0.0, 1.0) : 0;
        if (std::hypot(px - X[j] - t * ex, py - Y[j] - t * ey) < 1e-9) return true;
        if ((Y[i] > py) != (Y[j] > py) && px < (X[j] - X[i]) * (py - Y[i]) / (Y[j] - Y[i]) + X[i])
          in = !in;
      }
      return in;
    };
    for (const Piece& p : Pieces()) {
      for (double f : {0.25, 0.5, 0.75}) {
        const double px = p.x1 + (p.x2 - p.x1) * f, py = p.y1 + (p.y2 - p.y1) * f;
        EXPECT_TRUE(inside(px, py)) << px << ", " << py;
      }
      ++pieces;
    }
  }
  EXPECT_GT(pieces, 1000);
  EXPECT_FALSE(Crashed());
}
