// The line-cut kernels and the nearest-cut rule: which crossings of a line
// being cut each kind of object offers, in which order, and which of them
// the two cut registers keep around the click.
#include <algorithm>
#include <cmath>
#include <vector>

#include "GeometryTestSupport.h"
#include "core/Module1.h"
#include "geometry/Geometrie_LineCut.h"
#include "objects/Objet_ComposedLine.h"

namespace {

using namespace GeoTest;

struct Pt {
  double x, y;
};

class LineCutTest : public GeometryTest {
 protected:
  void SetUp() override {
    GeometryTest::SetUp();
    Reset();
  }
  // The registers emptied, measured from the click given last.
  void Reset() { cuts = Geometrie::Reset_Cuts(clickAtX, clickAtY); }
  // A click given while the registers are still empty.
  void Click(double x, double y) {
    clickAtX = x;
    clickAtY = y;
    Reset();
  }
  double clickAtX = 0;
  double clickAtY = 0;
  // The registers the kernels are given.
  Geometrie::Cuts cuts;
  void Offer(double x, double y) {
    Geometrie::Test_Intersection(cuts, Geometrie::Crossing::One(x, y));
  }
  bool Set1() const { return cuts.x1_inter > Geometrie::kCut1Unset; }
  bool Set2() const { return cuts.x2_inter > Geometrie::kCut2Unset; }
  Pt Cut1() const { return {cuts.x1_inter, cuts.y1_inter}; }
  Pt Cut2() const { return {cuts.x2_inter, cuts.y2_inter}; }
};

// Offers made one at a time, and what the registers hold after each.
TEST_F(LineCutTest, TheRuleKeepsTheNearestCrossingOnEachSideOfTheClick) {
  struct Step {
    Pt offer;
    Pt cut1;
    bool set2;
    Pt cut2;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  // The click at (50, 50) on the line y = 50.
  const std::vector<Case> cases = {
      {"the first offer fills register 1", {{{70, 50}, {70, 50}, false, {}}}},
      {"a nearer one on the same side replaces it",
       {{{70, 50}, {70, 50}, false, {}}, {{60, 50}, {60, 50}, false, {}}}},
      {"a farther one on the same side is dropped",
       {{{60, 50}, {60, 50}, false, {}}, {{70, 50}, {60, 50}, false, {}}}},
      // Mirrored about the diagonal: as far, and 0.04 radian apart.
      {"at equal distance the first offered stays",
       {{{50 + 10 * std::cos(0.765), 50 + 10 * std::sin(0.765)},
         {50 + 10 * std::cos(0.765), 50 + 10 * std::sin(0.765)},
         false,
         {}},
        {{50 + 10 * std::sin(0.765), 50 + 10 * std::cos(0.765)},
         {50 + 10 * std::cos(0.765), 50 + 10 * std::sin(0.765)},
         false,
         {}}}},
      {"the other side fills register 2",
       {{{70, 50}, {70, 50}, false, {}}, {{20, 50}, {70, 50}, true, {20, 50}}}},
      {"then each register takes the nearer one of its side",
       {{{70, 50}, {70, 50}, false, {}},
        {{20, 50}, {70, 50}, true, {20, 50}},
        {{30, 50}, {70, 50}, true, {30, 50}},
        {{10, 50}, {70, 50}, true, {30, 50}},
        {{55, 50}, {55, 50}, true, {30, 50}},
        {{50, 90}, {55, 50}, true, {30, 50}}}},
      {"a crossing on the click lies in direction 0 at distance 0",
       {{{20, 50}, {20, 50}, false, {}},
        {{50, 50}, {20, 50}, true, {50, 50}},
        {{70, 50}, {20, 50}, true, {50, 50}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    Click(50, 50);
    for (const Step& s : c.steps) {
      Offer(s.offer.x, s.offer.y);
      EXPECT_EQ(Cut1().x, s.cut1.x);
      EXPECT_EQ(Cut1().y, s.cut1.y);
      EXPECT_EQ(Set2(), s.set2);
      if (s.set2) {
        EXPECT_EQ(Cut2().x, s.cut2.x);
        EXPECT_EQ(Cut2().y, s.cut2.y);
      }
    }
  }
}

// A difference of exactly 0.1 radian is the same side while register 2 is
// empty, and no side once both are set; directions are not reduced by whole
// turns, so 0.05 and 6.25 are far apart.
TEST_F(LineCutTest, ExactlyATenthOfARadianAndNoReductionByTurns) {
  // A point whose direction from the origin is 0.1 exactly.
  double t = std::tan(0.1);
  while (Geometrie::Angle2Pt(0, 0, 1, t) < 0.1) t = std::nextafter(t, 1.0);
  while (Geometrie::Angle2Pt(0, 0, 1, t) > 0.1) t = std::nextafter(t, 0.0);
  ASSERT_EQ(Geometrie::Angle2Pt(0, 0, 1, t), 0.1);
  Click(0, 0);
  Offer(2, 0);  // direction 0
  Offer(1, t);  // direction 0.1, nearer: the same side
  EXPECT_EQ(Cut1().x, 1);
  EXPECT_FALSE(Set2());

  Reset();
  Offer(2, 0);
  Offer(-5, 0);  // direction π: register 2
  ASSERT_TRUE(Set2());
  Offer(1, t);  // 0.1 from register 1: no side any more
  EXPECT_EQ(Cut1().x, 2);
  EXPECT_EQ(Cut2().x, -5);

  // 0.05 and just under 2π are nearly the same direction, yet 6.2 apart.
  Reset();
  Offer(10, 0.5);
  Offer(10, -0.5);
  ASSERT_TRUE(Set2());
  EXPECT_EQ(Cut2().y, -0.5);
}

TEST_F(LineCutTest, CountsZeroOneAndTwoAndPointsThatAreNoNumbers) {
  Click(0, 0);
  Geometrie::Test_Intersection(cuts, Geometrie::Crossing{0, Point(5, 0), Point(-3, 0)});
  EXPECT_FALSE(Set1());
  Geometrie::Test_Intersection(cuts, Geometrie::Crossing{2, Point(5, 0), Point(-3, 0)});
  EXPECT_EQ(Cut1().x, 5);
  EXPECT_EQ(Cut2().x, -3);

  Reset();
  Offer(NAN, 0);
  Offer(4, INFINITY);
  EXPECT_FALSE(Set1());
  Offer(4, 0);
  EXPECT_EQ(Cut1().x, 4);
}

// The crossings a kernel finds on the line (0, 50)-(100, 50), as the
// registers keep them for a click between them; each kernel on its own.
class KernelTest : public LineCutTest {
 protected:
  void SetUp() override {
    LineCutTest::SetUp();
    line = Line(0, 50, 100, 50);
    line->Min_Max();
  }
  // Calls the kernel with the click given and answers what the registers
  // hold.
  // The click is the line's middle unless given (x on the line's height).
  std::vector<Pt> Run(const Ref<Objet_Dessin>& other, double clickX = NAN) {
    const double mx = (line->LPointsX[0] + line->LPointsX[1]) / 2;
    const double my = (line->LPointsY[0] + line->LPointsY[1]) / 2;
    Click(std::isnan(clickX) ? mx : clickX, my);
    Reset();
    Geometrie::DoToolDecoupe_Line_Object(cuts, line, other);
    std::vector<Pt> out;
    if (Set1()) out.push_back(Cut1());
    if (Set2()) out.push_back(Cut2());
    return out;
  }
  // The points in any order.
  static void ExpectPoints(std::vector<Pt> got, std::vector<Pt> want) {
    auto byX = [](const Pt& a, const Pt& b) { return a.x < b.x; };
    std::sort(got.begin(), got.end(), byX);
    std::sort(want.begin(), want.end(), byX);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].x, want[i].x, 1e-9) << i;
      EXPECT_NEAR(got[i].y, want[i].y, 1e-9) << i;
    }
  }
  Ref<Objet_Dessin> line;
};

TEST_F(KernelTest, LinesCrossOnBothSegmentsOnly) {
  ExpectPoints(Run(Line(30, 0, 30, 100)), {{30, 50}});
  // Beyond the other line's end, or beyond the cut line's.
  ExpectPoints(Run(Line(30, 0, 30, 49.99)), {});
  ExpectPoints(Run(Line(130, 0, 130, 100)), {});
  // At the cut line's end, within 0.0001.
  ExpectPoints(Run(Line(100.00005, 0, 100.00005, 100)), {{100.00005, 50}});
  // Parallel lines cross only where they share an end; the other line's end
  // is the one reported.
  ExpectPoints(Run(Line(0, 60, 100, 60)), {});
  ExpectPoints(Run(Line(100, 50, 150, 50)), {{100, 50}});
  // A composed line cuts as a line.
  auto composed = Objet_Dessin::Make<Objet_ComposedLine>(Line(70, 0, 70, 100));
  composed->Min_Max();
  ExpectPoints(Run(composed), {{70, 50}});
}

// The line kernel takes the other line as its first operand, whose vertical
// test is 1e-5 wide; a polygon edge is the second operand, vertical within
// 1e-4: a line 5e-5 from upright crosses at its own slope, an edge as if
// upright at its first point.
TEST_F(KernelTest, TheOperandOrderMeetsTheTwoVerticalThresholds) {
  ExpectPoints(Run(Line(50.00001, 0, 50.00006, 100)), {{50.000035, 50}});
  ExpectPoints(Run(Poly({50.00001, 50.00006}, {0, 100})), {{50.00001, 50}});
}

TEST_F(KernelTest, BoxesAndOvalsOfferTheirTwoBorderPointsOnTheSegment) {
  // Both on the segment: the first found (left side) and the second.
  ExpectPoints(Run(Box<Objet_Rect>(20, 30, 80, 70)), {{20, 50}, {80, 50}});
  // One only: the left one, or the right one moved into the first place.
  ExpectPoints(Run(Box<Objet_Rect>(80, 30, 140, 70)), {{80, 50}});
  ExpectPoints(Run(Box<Objet_Rect>(-40, 30, 20, 70)), {{20, 50}});
  ExpectPoints(Run(Box<Objet_Rect>(110, 30, 140, 70)), {});
  // Turned a quarter about its centre, a flat box stands across the line.
  ExpectPoints(Run(Box<Objet_Rect>(30, 40, 70, 60, 90)), {{40, 50}, {60, 50}});
  ExpectPoints(Run(Box<Objet_Oval>(20, 30, 80, 70)), {{80, 50}, {20, 50}});
  // A line along the oval's top only touches it: no crossing.
  line = Line(0, 30, 100, 30);
  line->Min_Max();
  ExpectPoints(Run(Box<Objet_Oval>(20, 30, 80, 70)), {});
}

TEST_F(KernelTest, ArcsOfferTheirCurveAndAFilledOneItsRadiiToo) {
  // The upper half of a circle of radius 30 about (50, 60) (angles grow
  // towards +y, downwards): the line at y = 50 crosses it twice.
  const double w = std::sqrt(900.0 - 100);
  ExpectPoints(Run(Arc(50, 60, 30, 30, 180, 180)), {{50 + w, 50}, {50 - w, 50}});
  // Only the right quarter: one crossing.
  ExpectPoints(Run(Arc(50, 60, 30, 30, 270, 90)), {{50 + w, 50}});
  // Filled, the pie's radii cross the line too; the vertical start radius
  // of the quarter at (50, 50) only where the line passes.
  Ref<Objet_Arc> pie = Arc(50, 60, 30, 30, 270, 90);
  pie->isRempli = true;
  ExpectPoints(Run(pie, 60), {{50 + w, 50}, {50, 50}});
  // An arc the search cannot read answers no crossing, without reading past
  // what it stored.
  Ref<Objet_Arc> broken = WithPoints<Objet_Arc>({50, 30}, {60, 180});
  broken->Min_x = 20, broken->Max_x = 80, broken->Min_y = 30, broken->Max_y = 90;
  ExpectPoints(Run(broken), {});
  EXPECT_TRUE(Reported("WDessin:Intersection_Ligne_Arc"));
}

TEST_F(KernelTest, PolygonsAndSplinesOfferTheirEdgesButNoClosingOne) {
  // Left open: the edge from its last point back to its first would offer
  // (50, 50), nearer the click on the same side.
  ExpectPoints(Run(Poly({40, 40, 60}, {0, 100, 100}), 90), {{40, 50}});
  ExpectPoints(Run(Poly({40, 40, 60, 40}, {0, 100, 100, 0}), 90), {{50, 50}});
  // A Bezier curve is cut along its sampled points.
  ExpectPoints(Run(Poly<Objet_Bezier>({10, 10}, {0, 100})), {{10, 50}});
  ExpectPoints(Run(Poly({30}, {50})), {});
  // A spline along its computed curve, not its through points.
  ExpectPoints(Run(Spline({20, 25, 30}, {0, 60, 100})), {{24.166666666666668, 50}});
}

// A rounded rectangle is taken apart into sides and quarter corners; with
// no corners it is its box; turned, it is searched in its own frame.
TEST_F(KernelTest, RoundedRectanglesOfferTheirSidesAndCornerArcs) {
  auto rrect = [](double x0, double y0, double x1, double y1, double d1, double d2,
                  double angle = 0) {
    Ref<Objet_RRect> r = Box<Objet_RRect>(x0, y0, x1, y1, angle);
    r->Diam1 = d1;
    r->Diam2 = d2;
    return r;
  };
  ExpectPoints(Run(rrect(20, 30, 80, 70, 0, 0)), {{20, 50}, {80, 50}});
  // A line through the corner arcs only, the box as high as its corners.
  line = Line(0, 35, 100, 35);
  line->Min_Max();
  const double dx = 20 - std::sqrt(400.0 - 225);  // the corner arc's crossing
  ExpectPoints(Run(rrect(20, 30, 80, 70, 40, 40)), {{20 + dx, 35}, {80 - dx, 35}});
  // Near a corner, within the side's shortening: the arc is crossed, unless
  // a diameter of 0.001 or less leaves no corner at all.
  line = Line(25, 0, 25, 100);
  line->Min_Max();
  const double dy = 20 - std::sqrt(400.0 - 225);
  ExpectPoints(Run(rrect(20, 30, 80, 70, 40, 40)), {{25, 30 + dy}, {25, 70 - dy}});
  ExpectPoints(Run(rrect(20, 30, 80, 70, 40, 0.001)), {});

  // Turned by 30 degrees, without corners: the same crossings as the turned
  // rectangle gives, which the outline then has.
  line = Line(0, 50, 100, 50);
  line->Min_Max();
  const std::vector<Pt> box = Run(Box<Objet_Rect>(20, 30, 80, 70, 30));
  ASSERT_EQ(box.size(), 2u);
  ExpectPoints(Run(rrect(20, 30, 80, 70, 0, 0, 30)), box);
  // Turned by 90 degrees, a tall box lies across the line, far from where
  // its unturned sides would be.
  ExpectPoints(Run(rrect(45, 0, 55, 100, 0, 0, 90)), {{0, 50}, {100, 50}});
}

TEST_F(KernelTest, TextsPicturesAndFillStrokesNeverCut) {
  EXPECT_FALSE(Geometrie::DoToolDecoupe_Line_Object(cuts, line,
                                                    WithPoints<Objet_String>({20, 80}, {30, 70})));
  EXPECT_FALSE(Geometrie::DoToolDecoupe_Line_Object(cuts, line,
                                                    WithPoints<Objet_Picture>({20, 80}, {30, 70})));
  EXPECT_FALSE(Geometrie::DoToolDecoupe_Line_Object(cuts, line, Texture({50, 50}, {0, 100})));
  EXPECT_FALSE(Set1());
}

}  // namespace
