#include "geometry/Fill_Oval.h"

#include <gtest/gtest.h>

#include <cmath>

#include "objects/Objet_Oval.h"

namespace {

// The circle of radius 5 about the origin.
Ref<Objet_Oval> Circle() {
  Ref<Objet_Oval> o = Objet_Dessin::Make<Objet_Oval>(nullptr);
  o->LPointsX[0] = -5;
  o->LPointsY[0] = -5;
  o->LPointsX[1] = 5;
  o->LPointsY[1] = 5;
  o->Min_Max();
  return o;
}

Module1::TLineList List(std::initializer_list<TLine> lines) { return Module1::TLineList(lines); }

void ExpectSegment(const TLine& s, double x1, double y1, double x2, double y2) {
  EXPECT_NEAR(s.Pt1X, x1, 1e-6);
  EXPECT_NEAR(s.Pt1Y, y1, 1e-6);
  EXPECT_NEAR(s.Pt2X, x2, 1e-6);
  EXPECT_NEAR(s.Pt2Y, y2, 1e-6);
}

TEST(FillOval, KeepingTheInside) {
  auto segments = List({
      TLine(-2, 0, 2, 0),    // inside: unchanged
      TLine(-10, 3, 10, 3),  // through: the chord
      TLine(0, -1, 0, 10),   // one end inside: cut at the outline
      TLine(8, -10, 8, 10),  // line misses the ellipse: removed
      TLine(6, 0, 10, 0),    // line crosses beside the segment: removed
  });
  Module1::do_CutTextureWithOval(segments, Circle(), false, true, 0.0001);
  ASSERT_EQ(segments.Count(), 3);
  ExpectSegment(segments[0], -2, 0, 2, 0);
  const TLine& chord = segments[1];
  EXPECT_NEAR(std::abs(chord.Pt1X), 4, 1e-6);
  EXPECT_NEAR(chord.Pt1X + chord.Pt2X, 0, 1e-6);
  EXPECT_NEAR(chord.Pt1Y, 3, 1e-6);
  ExpectSegment(segments[2], 0, -1, 0, 5);
}

TEST(FillOval, CuttingTheInsideSplitsAndAppends) {
  auto segments =
      List({TLine(-10, 0, 10, 0), TLine(0, 1, 0, 10), TLine(-1, 1, 1, 1), TLine(8, -10, 8, 10)});
  Module1::do_CutTextureWithOval(segments, Circle(), true, false, 0.0001);
  ASSERT_EQ(segments.Count(), 4);
  ExpectSegment(segments[0], -10, 0, -5, 0);
  ExpectSegment(segments[1], 0, 5, 0, 10);
  ExpectSegment(segments[2], 8, -10, 8, 10);  // kept: the outside is not cut
  ExpectSegment(segments[3], 5, 0, 10, 0);    // the far piece, appended
}

TEST(FillOval, TurnedOvalAndAnEmptyList) {
  auto empty = List({});
  Module1::do_CutTextureWithOval(empty, Circle(), false, true, 0.0001);
  EXPECT_EQ(empty.Count(), 0);

  // A 20 × 4 ellipse turned upright: x within ±2, y within ±10.
  Ref<Objet_Oval> o = Objet_Dessin::Make<Objet_Oval>(nullptr);
  o->LPointsX[0] = -10;
  o->LPointsY[0] = -2;
  o->LPointsX[1] = 10;
  o->LPointsY[1] = 2;
  o->angle = 90;
  o->Min_Max();
  auto segments = List({TLine(0, -20, 0, 20), TLine(-20, 0, 20, 0)});
  Module1::do_CutTextureWithOval(segments, o, false, true, 0.0001);
  ASSERT_EQ(segments.Count(), 2);
  EXPECT_NEAR(std::abs(segments[0].Pt1Y), 10, 1e-6);
  EXPECT_NEAR(std::abs(segments[1].Pt1X), 2, 1e-6);
}

}  // namespace
