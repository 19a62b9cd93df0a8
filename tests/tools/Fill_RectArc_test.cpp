// Hatch and texture segments over a rectangle, and their clipping to the
// sector of an arc.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/Fill_Arc.h"
#include "geometry/Fill_Rect.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_Arc.h"

namespace {

using Module1::TLineList;

// Each family is an angle in degrees followed by two spacings. The defaults leave the second
// family with zero spacings, so a call with three arguments hatches in one direction only.
Ref<THachure> Hatch(double a1, double s1, double s2, double a2 = 0, double s3 = 0, double s4 = 0) {
  Ref<THachure> h = Ref<THachure>::make();
  h->Affecte(a1, s1, s2, a2, s3, s4);
  return h;
}

Ref<TTexture> Texture(double sx, double sy, std::initializer_list<TLine> tile) {
  Ref<TTexture> t = Ref<TTexture>::make();
  t->PasdeduplicationX = sx;
  t->PasdeduplicationY = sy;
  // Cleared first so that the tile holds exactly the lines given, whatever a new texture starts
  // with; the segment counts below depend on it.
  t->TabLines.clear();
  for (const TLine& l : tile) t->TabLines.Append(l);
  return t;
}

// Ends are compared in order, so a segment running the other way fails. The default tolerance
// suits expected values written to four decimals.
void ExpectRectArcSegment(const TLine& s, double x1, double y1, double x2, double y2,
                          double tol = 1e-4) {
  EXPECT_NEAR(s.Pt1X, x1, tol);
  EXPECT_NEAR(s.Pt1Y, y1, tol);
  EXPECT_NEAR(s.Pt2X, x2, tol);
  EXPECT_NEAR(s.Pt2Y, y2, tol);
}

// Returns the Ref as it comes, since the tests tell a null one (no hatch made) from an empty list
// (a hatch with no line in the rectangle).
Ref<TLineList> Rect100x50(const Ref<THachure>& h, double scale = 1) {
  return Module1::do_HachureRect(0, 0, 100, 50, h, scale);
}

}  // namespace

TEST(FillRect, HatchFamiliesAcrossTheRectangle) {
  struct Expected {
    long index;
    double x1, y1, x2, y2;
  };
  struct Case {
    double angle;
    long count;
    std::vector<Expected> segments;
  } cases[] = {
      {45,
       10,
       {{0, 0, 14.1421, 14.1421, 0},
        {3, 6.5685, 50, 56.5685, 0},
        {7, 63.1371, 50, 100, 13.1371},
        {9, 91.4214, 50, 100, 41.4214}}},
      {135, 10, {{0, 0, 35.8579, 14.1421, 50}, {9, 91.4214, 0, 100, 8.5786}}},
      {-45, 10, {{0, 0, 35.8579, 14.1421, 50}, {9, 91.4214, 0, 100, 8.5786}}},
      {0, 4, {{0, 0, 40, 100, 40}, {3, 0, 10, 100, 10}}},
      {180, 4, {{0, 0, 40, 100, 40}, {3, 0, 10, 100, 10}}},
      {0.3, 4, {{0, 0, 10.0001, 100, 10.0001}, {3, 0, 40.0005, 100, 40.0005}}},
      {0.5, 5, {{0, 0, 10.0004, 100, 9.1277}, {4, 0.2182, 50, 100, 49.1292}}},
      {90, 9, {{0, 10, 50, 10, 0}, {8, 90, 50, 90, 0}}},
      {270, 9, {{0, 10, 50, 10, 0}, {8, 90, 50, 90, 0}}},
      {89.5, 9, {{0, 10.0004, 50, 10.0004, 0}, {1, 20.0008, 50, 20.0008, 0}}},
      {89.49, 10, {{0, 9.5553, 50, 10.0004, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    const Ref<TLineList> l = Rect100x50(Hatch(c.angle, 10, 0));
    // The null check comes before the dereference and the count check before the indexing; either
    // failure ends the whole test, not just this angle.
    ASSERT_TRUE(l);
    ASSERT_EQ(l->Count(), c.count);
    for (const Expected& e : c.segments)
      ExpectRectArcSegment((*l)[e.index], e.x1, e.y1, e.x2, e.y2);
  }
}

TEST(FillRect, AlternatingSpacingsAndTwoFamilies) {
  // The spacings take turns: x = 10, 15, 25, 30 and so on up to 90, twelve lines, with none on the
  // edge at 100. At -90 the lines run from y = 0 to 50, the reverse of those at 90.
  const Ref<TLineList> v = Rect100x50(Hatch(-90, 10, 5));
  ASSERT_EQ(v->Count(), 12);
  ExpectRectArcSegment((*v)[0], 10, 0, 10, 50);
  EXPECT_NEAR((*v)[1].Pt1X, 15, 1e-9);
  EXPECT_NEAR((*v)[2].Pt1X, 25, 1e-9);
  EXPECT_NEAR((*v)[3].Pt1X, 30, 1e-9);

  // Across the lines the rectangle measures 100 sin 30 + 50 cos 30 = 93.3. Distances 10, 14, 24,
  // 28 up to 84 fit, twelve in all, and the next, 94, does not.
  const Ref<TLineList> one = Rect100x50(Hatch(30, 10, 4));
  ASSERT_EQ(one->Count(), 12);
  ExpectRectArcSegment((*one)[0], 0, 11.5470, 20, 0);
  ExpectRectArcSegment((*one)[1], 0, 16.1658, 28, 0);

  // The second family is appended after the first, so its lines start at index 12. Its extent is
  // 111.6, which at spacing 6 gives 18 more lines.
  const Ref<TLineList> two = Rect100x50(Hatch(30, 10, 4, -60, 6, 0));
  ASSERT_EQ(two->Count(), 30);
  ExpectRectArcSegment((*two)[12], 0, 38, 6.9282, 50);

  // Only the second family.
  const Ref<TLineList> second = Rect100x50(Hatch(0, 0, 0, 0, 10, 0));
  ASSERT_TRUE(second);
  EXPECT_EQ(second->Count(), 4);
}

TEST(FillRect, NoListEmptyListAndMovedRectangle) {
  // A family needs a positive first spacing: the 5 in second place does not rescue the first
  // family, and -1 rules out the other. With neither usable the result is null.
  EXPECT_FALSE(Rect100x50(Hatch(45, 0, 5, 30, -1, 0)));
  EXPECT_FALSE(Rect100x50(Hatch(45, 10, 0), 0));
  EXPECT_FALSE(Rect100x50(Hatch(45, 10, 0), -1));
  EXPECT_FALSE(Rect100x50(Hatch(45, std::nan(""), 0)));

  // Reversed corners, or a spacing of 200 over an extent of 106, give a list that exists but is
  // empty, unlike the null results above.
  for (auto l : {Module1::do_HachureRect(100, 0, 0, 50, Hatch(45, 10, 0), 1),
                 Module1::do_HachureRect(0, 50, 100, 0, Hatch(45, 10, 0), 1),
                 Rect100x50(Hatch(45, 200, 0))}) {
    ASSERT_TRUE(l);
    EXPECT_EQ(l->Count(), 0);
  }

  const Ref<TLineList> base = Rect100x50(Hatch(45, 10, 0));
  // Spacing 5 at scale 2 equals spacing 10 at scale 1, and the pattern starts from the rectangle's
  // own corner, so the lines match the base ones shifted by (10, 20).
  const Ref<TLineList> moved = Module1::do_HachureRect(10, 20, 110, 70, Hatch(45, 5, 0), 2);
  ASSERT_EQ(moved->Count(), base->Count());
  for (long i = 0; i < base->Count(); ++i) {
    const TLine& b = (*base)[i];
    ExpectRectArcSegment((*moved)[i], b.Pt1X + 10, b.Pt1Y + 20, b.Pt2X + 10, b.Pt2Y + 20, 1e-9);
  }

  // Zero width is not treated like reversed corners: each line that meets the left side still
  // yields a zero-length segment, at multiples of 10 / cos 30 = 11.5470.
  const Ref<TLineList> flat = Module1::do_HachureRect(0, 0, 0, 50, Hatch(30, 10, 0), 1);
  ASSERT_EQ(flat->Count(), 4);
  const double ys[] = {11.5470, 23.0940, 34.6410, 46.1880};
  for (long i = 0; i < 4; ++i) ExpectRectArcSegment((*flat)[i], 0, ys[i], 0, ys[i]);
}

TEST(FillRect, TinySpacingIsAFailureNotAHang) {
  // Spacing 1e-9 over an extent of 106 would mean about 1e11 lines; the answer must be null, as
  // for bounds that are not finite and for a null hatch.
  EXPECT_FALSE(Rect100x50(Hatch(45, 1e-9, 0)));
  EXPECT_FALSE(Module1::do_HachureRect(0, -INFINITY, 100, 50, Hatch(0, 10, 0), 1));
  EXPECT_FALSE(Module1::do_HachureRect(0, NAN, 100, 50, Hatch(30, 10, 0), 1));
  EXPECT_FALSE(Module1::do_HachureRect(0, 0, 100, 50, Ref<THachure>(), 1));
}

TEST(FillRect, TextureTilesCoverTheRectangle) {
  const auto t = Texture(10, 5, {TLine(0, 0, 10, 5)});
  const Ref<TLineList> l = Module1::do_TextureRect(0, 0, 20, 10, t, 1);
  // Tiles overshoot and are not clipped. An exact fit of 2 by 2 gives 4 by 4 tiles, while 19.99 by
  // 9.99 below gives 3 by 3. Index 1 moves in y and index 4 in x, so tiles go column by column.
  ASSERT_EQ(l->Count(), 16);
  ExpectRectArcSegment((*l)[0], 0, 0, 10, 5);
  ExpectRectArcSegment((*l)[1], 0, 5, 10, 10);
  ExpectRectArcSegment((*l)[4], 10, 0, 20, 5);
  ExpectRectArcSegment((*l)[15], 30, 15, 40, 20);

  const Ref<TLineList> m =
      Module1::do_TextureRect(0, 0, 19.99, 9.99, Texture(10, 5, {TLine(1, 2, 3, 4)}), 1);
  ASSERT_EQ(m->Count(), 9);
  ExpectRectArcSegment((*m)[0], 1, 2, 3, 4);
  ExpectRectArcSegment((*m)[8], 21, 12, 23, 14);

  // Scale 2 enlarges both the tile and its steps to 20 by 10, and the first tile sits on the
  // rectangle's corner (3, 4).
  const Ref<TLineList> s = Module1::do_TextureRect(3, 4, 23, 14, t, 2);
  ASSERT_EQ(s->Count(), 9);
  ExpectRectArcSegment((*s)[0], 3, 4, 23, 14);

  // A zero step, a tile without lines, a zero width and a negative scale all give an empty list
  // here, where a hatch with a negative scale gives null. Only the oversized request after the
  // loop is null.
  for (auto e :
       {Module1::do_TextureRect(0, 0, 20, 10, Texture(0, 5, {TLine(0, 0, 1, 1)}), 1),
        Module1::do_TextureRect(0, 0, 20, 10, Texture(10, 5, {}), 1),
        Module1::do_TextureRect(0, 0, 0, 10, t, 1), Module1::do_TextureRect(0, 0, 20, 10, t, -1)}) {
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Count(), 0);
  }
  EXPECT_FALSE(Module1::do_TextureRect(0, 0, 1e12, 1e12, t, 1));
}

namespace {

// An arc by centre, radii, start and sweep (degrees), its box computed.
Ref<Objet_Arc> WedgeArc(double cx, double cy, double rx, double ry, double A, double S) {
  Ref<Objet_Arc> a = Ref<Objet_Arc>::make();
  // The points pack unlike values: X holds centre, x radius and sweep; Y holds centre, start angle
  // and y radius. Min_Max comes after them because the box is computed from them.
  a->LPointsX = CheckedArray<double>{cx, rx, S};
  a->LPointsY = CheckedArray<double>{cy, A, ry};
  a->Min_Max();
  return a;
}

// The cuts edit their list in place, so each case builds a new one.
TLineList RectArcLines(std::initializer_list<TLine> l) {
  TLineList r;
  for (const TLine& s : l) r.Append(s);
  return r;
}

}  // namespace

TEST(FillArc, KeepInsideAndCutInsideByCrossingCount) {
  const Ref<Objet_Arc> quarter = WedgeArc(0, 0, 10, 10, 0, 90);
  // Where the line y = 5 meets the circle of radius 10: x = sqrt(100 - 25), about 8.66.
  const double c = std::sqrt(75.0);

  TLineList empty;
  Module1::do_CutTextureWithArc(empty, quarter, false, true, 1e-4);
  EXPECT_EQ(empty.Count(), 0);

  // No crossing: the first end decides.
  TLineList none = RectArcLines({TLine(2, 2, 3, 3), TLine(20, 20, 30, 30)});
  Module1::do_CutTextureWithArc(none, quarter, false, true, 1e-4);
  ASSERT_EQ(none.Count(), 1);
  ExpectRectArcSegment(none[0], 2, 2, 3, 3);
  TLineList noneCut = RectArcLines({TLine(2, 2, 3, 3), TLine(20, 20, 30, 30)});
  // With the first flag true the inside is removed instead, so the other segment of the same pair
  // survives.
  Module1::do_CutTextureWithArc(noneCut, quarter, true, true, 1e-4);
  ASSERT_EQ(noneCut.Count(), 1);
  ExpectRectArcSegment(noneCut[0], 20, 20, 30, 30);

  // One crossing on the curve, first end inside.
  TLineList one = RectArcLines({TLine(5, 5, 20, 5)});
  Module1::do_CutTextureWithArc(one, quarter, false, true, 1e-4);
  ASSERT_EQ(one.Count(), 1);
  ExpectRectArcSegment(one[0], 5, 5, c, 5);

  // Two crossings, both radii: the piece between them stays.
  TLineList radii = RectArcLines({TLine(-1, 6, 6, -1)});
  Module1::do_CutTextureWithArc(radii, quarter, false, true, 1e-4);
  ASSERT_EQ(radii.Count(), 1);
  // The piece comes back from (5, 0) to (0, 5) although the segment was drawn the other way;
  // direction is not kept once there are two crossings.
  ExpectRectArcSegment(radii[0], 5, 0, 0, 5);

  // A radius and the curve.
  TLineList across = RectArcLines({TLine(-5, 5, 20, 5)});
  Module1::do_CutTextureWithArc(across, quarter, false, true, 1e-4);
  ASSERT_EQ(across.Count(), 1);
  ExpectRectArcSegment(across[0], c, 5, 0, 5);

  // The second flag changes nothing.
  TLineList flag = RectArcLines({TLine(-5, 5, 20, 5)});
  Module1::do_CutTextureWithArc(flag, quarter, false, false, 1e-4);
  ExpectRectArcSegment(flag[0], c, 5, 0, 5);
}

TEST(FillArc, ThreeAndFourCrossingsThroughTheLeftOutWedge) {
  // Three quarters of a circle leave out the wedge between 270 and 360
  // degrees; the line y = x - 5 crosses both radii in it and the curve twice.
  const Ref<Objet_Arc> arc = WedgeArc(0, 0, 10, 10, 0, 270);
  // Putting y = x - 5 into x² + y² = 100 gives 2x² - 10x - 75 = 0, so r is about 9.114 and the
  // other root is 5 - r, about -4.114.
  const double r = (5 + std::sqrt(175.0)) / 2;  // curve crossings at x = r, 5 - r
  const TLine q0(5 - r, -r, 0, -5), q2(5, 0, r, r - 5);

  TLineList four = RectArcLines({TLine(-10, -15, 15, 10)});
  Module1::do_CutTextureWithArc(four, arc, false, true, 1e-4);
  ASSERT_EQ(four.Count(), 2);
  ExpectRectArcSegment(four[0], q0.Pt1X, q0.Pt1Y, q0.Pt2X, q0.Pt2Y);
  ExpectRectArcSegment(four[1], q2.Pt1X, q2.Pt1Y, q2.Pt2X, q2.Pt2Y);

  TLineList fourCut = RectArcLines({TLine(-10, -15, 15, 10)});
  Module1::do_CutTextureWithArc(fourCut, arc, true, true, 1e-4);
  // The two outer ends stay, and so does the middle piece, which lies within the circle but in the
  // wedge the arc leaves out.
  ASSERT_EQ(fourCut.Count(), 3);
  ExpectRectArcSegment(fourCut[0], -10, -15, 5 - r, -r);
  ExpectRectArcSegment(fourCut[1], 0, -5, 5, 0);
  ExpectRectArcSegment(fourCut[2], r, r - 5, 15, 10);

  TLineList three = RectArcLines({TLine(-10, -15, 7, 2)});
  Module1::do_CutTextureWithArc(three, arc, false, true, 1e-4);
  ASSERT_EQ(three.Count(), 2);
  // The segment ends inside the sector at (7, 2), leaving three crossings. The piece holding that
  // end is listed first, ahead of the one between crossings.
  ExpectRectArcSegment(three[0], 5, 0, 7, 2);
  ExpectRectArcSegment(three[1], q0.Pt1X, q0.Pt1Y, q0.Pt2X, q0.Pt2Y);
}

TEST(FillArc, HatchOfASectorKeepsOnlyItsInside) {
  const Ref<Objet_Arc> arc = WedgeArc(50, 50, 40, 20, 30, 200);
  const Ref<TLineList> l =
      Module1::do_HachureRect(arc->Min_x, arc->Min_y, arc->Max_x, arc->Max_y, Hatch(30, 3, 0), 1);
  ASSERT_TRUE(l);
  Module1::do_CutTextureWithArc(*l, arc, false, true, 1e-4);
  // Guards the loop below, which would pass without checking anything if the cut had emptied the
  // list.
  ASSERT_GT(l->Count(), 5);
  for (const TLine& s : *l) {
    // Middles are tested because the ends of cut pieces lie on the sector's boundary, where
    // rounding could decide the answer.
    const double mx = (s.Pt1X + s.Pt2X) / 2, my = (s.Pt1Y + s.Pt2Y) / 2;
    EXPECT_TRUE(Geometrie::Point_In_Arc(mx, my, arc)) << mx << " " << my;
  }
}
