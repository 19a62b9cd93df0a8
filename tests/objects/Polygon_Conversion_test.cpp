// Lines, Bezier curves and splines converted into new polygons.
#include "PointListTestSupport.h"
#include "geometry/Geometrie_CurveConversions.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Rect.h"

using namespace PolyTest;
using namespace Geometrie;

namespace {

// Turns a line, a Bezier curve and a spline into polygons and reads the points, bounds, flags and
// arrow heads that come out. Each test builds its source, converts it once or more, and compares
// the result with the source, which may itself be resampled on the way. A source of the wrong
// kind, or none, gives an empty reference and a report.
class PolygonConversion : public PointListTest {};

Ref<Objet_Line> NewLine(double x0, double y0, double x1, double y1) {
  auto l = Objet_Dessin::Make<Objet_Line>(nullptr);
  l->LPointsX = Arr({x0, x1});
  l->LPointsY = Arr({y0, y1});
  l->Min_Max();
  return l;
}

TEST_F(PolygonConversion, ALineInEqualSegments) {
  const auto l = NewLine(0, 0, 3, 6);
  const auto p = DoConvertLineToPolygon(l, 3);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->LPointsX, Arr({0, 1, 2, 3}));
  EXPECT_EQ(p->LPointsY, Arr({0, 2, 4, 6}));
  EXPECT_EQ(p->Max_y, 6);
  // Counts of one or less add no inner points: just the line's ends, x = 0 and x = 3, remain.
  for (std::int64_t n : {1, 0, -2}) {
    const auto q = DoConvertLineToPolygon(l, n);
    EXPECT_EQ(q->LPointsX, Arr({0, 3})) << n;
  }
  // A line of no length is still divided: 4 segments give 4 + 1 entries.
  const auto zero = DoConvertLineToPolygon(NewLine(2, 2, 2, 2), 4);
  EXPECT_EQ(zero->LPointsX.Count(), 5);
}

TEST_F(PolygonConversion, TheLinesFlagsAndArrows) {
  const auto l = NewLine(0, 0, 10, 0);
  l->isRempli = true;
  l->isSelected = true;
  l->FlecheD = Arrow(2, 5, 5);
  // A head of type 0 is not carried over, while the one of type 2 arrives as a separate object.
  l->FlecheF = Arrow(0, 5, 5);
  const auto p = DoConvertLineToPolygon(l, 2);
  EXPECT_FALSE(p->isRempli);
  EXPECT_TRUE(p->isSelected);
  EXPECT_FALSE(p->isLocked);
  ASSERT_TRUE(p->FlecheD);
  EXPECT_NE(p->FlecheD.get(), l->FlecheD.get());
  EXPECT_EQ(p->FlecheD->Type, 2);
  EXPECT_FALSE(p->FlecheF);
}

TEST_F(PolygonConversion, OnlyALineConverts) {
  auto r = Objet_Dessin::Make<Objet_Rect>(nullptr);
  EXPECT_FALSE(DoConvertLineToPolygon(r, 2));
  EXPECT_TRUE(Reported("Geometrie:DoConvertLineToPolygon"));
}

TEST_F(PolygonConversion, ABezierKeepsItsBentSamples) {
  const auto straight = Bezier({0, 0, 10, 20, 30, 40}, {0, 0, 0, 0, 0, 0});
  straight->isSelected = true;
  straight->AArrow(Arrow(1, 4, 4), false, true);
  // This overwrites the samples, so the three points and the 31 samples counted below need a new
  // sampling, which also refills the source's own list.
  straight->LPointsX = Arr({0, 0});  // resampled first
  const auto p = DoConvertBezierToPolygon(straight);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->LPointsX.Count(), 3);  // first, next-to-last, last
  EXPECT_EQ(p->LPointsX[0], 0);
  EXPECT_EQ(p->LPointsX[2], 30);
  EXPECT_TRUE(p->isSelected);
  EXPECT_TRUE(p->FlecheF);
  EXPECT_EQ(straight->LPointsX.Count(), 31);
  // Entries 1 and 4 are the ends; entries 2 and 3 lift the curve to y = 75 at its middle.
  const auto bent = Bezier({0, 0, 0, 100, 100, 100}, {0, 0, 100, 100, 0, 0});
  const auto q = DoConvertBezierToPolygon(bent);
  EXPECT_GT(q->LPointsX.Count(), 20);
  EXPECT_EQ(q->Return_type(), 7);
}

TEST_F(PolygonConversion, ASplineGivesItsCurve) {
  const auto s = With<Objet_Spline>({0, 40, 80, 120}, {0, 30, -10, 20});
  s->AArrow(Arrow(1, 4, 4), true, false);
  // No curve is kept after its Min_Max: the conversion computes it.
  const auto p = DoConvertSplineToPolygon(s);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->LPointsX, s->LocalPointsX());
  EXPECT_EQ(p->LPointsY, s->LocalPointsY());
  EXPECT_TRUE(p->FlecheD);
  EXPECT_EQ(p->Min_x, 0);
  EXPECT_EQ(p->Max_x, 120);
  EXPECT_FALSE(DoConvertSplineToPolygon(nullptr));
  EXPECT_TRUE(Reported("Geometrie:DoConvertSplineToPolygon"));
}

}  // namespace
