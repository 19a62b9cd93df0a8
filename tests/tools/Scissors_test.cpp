// Tool 38, the scissors, pressed through the canvas: lines, polygons,
// splines and arcs split in two at the press; boxes, ovals and circles
// opened there; both objects cut at their crossing; the refusals; one undo
// step for each press that cut.
#include <random>

#include "CuttingFixture.h"
#include "core/TArrow.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_String.h"
#include "support/Building.h"

namespace {

using Points = std::vector<std::pair<double, double>>;

Points PiecePoints(const Objet_Dessin& o) {
  Points p;
  for (long k = 0; k <= o.LPointsX.LastIndex(); ++k) p.emplace_back(o.LPointsX[k], o.LPointsY[k]);
  return p;
}

class ScissorsTest : public CuttingTest {
 protected:
  void SetUp() override {
    CuttingTest::SetUp();
    Choose(Tool::Scissors);
  }
  // A press at a drawing point that need not fall on a pixel: the view is
  // scrolled by the fraction, so that the press lands on it exactly.
  void ClickExactly(double x, double y) {
    const double px = std::round(x), py = std::round(y);
    d->display.deltax = px - x;
    d->display.deltay = py - y;
    Click(static_cast<std::int64_t>(px), static_cast<std::int64_t>(py));
  }
  static const Objet_Arc& ArcAt(const Ref<Objet_Dessin>& o) {
    return dynamic_cast<const Objet_Arc&>(*o);
  }
};

TEST_F(ScissorsTest, ALineSplitsInTwoThatShareThePressAndKeepItsHeads) {
  const std::int64_t line = AddLine(0, 50, 100, 50, ObjectStyle{.width = 2, .lineColour = 4});
  Obj(line)->AArrow(Module1::Tab_Fleche[3], false, true);
  Obj(line)->isLocked = true;
  Start();
  Click(40, 50);
  ASSERT_EQ(d->Dim_Liste, 2);
  ExpectEnds(*Obj(1), 0, 50, 40, 50);
  ExpectEnds(*Obj(2), 40, 50, 100, 50);
  for (std::int64_t i : {1, 2}) {
    const auto& l = dynamic_cast<const Objet_Line&>(*Obj(i));
    EXPECT_EQ(l.CLine, 4);
    EXPECT_TRUE(l.FlecheD.isNil());
    ASSERT_TRUE(l.FlecheF);
    EXPECT_EQ(l.FlecheF->Type, Module1::Tab_Fleche[3]->Type);
  }
  // The line itself keeps its lock; the new piece is never locked.
  EXPECT_TRUE(Obj(1)->isLocked);
  EXPECT_FALSE(Obj(2)->isLocked);
  EXPECT_EQ(d->NbSelected, 0);
  EXPECT_EQ(tools.Tool_Selected, Tool::Scissors);
  ExpectOneStep();
}

// A circle opens into an arc of 360 degrees from the press's direction;
// a second press splits that arc.
TEST_F(ScissorsTest, ACircleOpensIntoAnArcThatASecondPressSplits) {
  AddOval(50, 50, 150, 150);
  Start();
  Click(150, 100);
  ASSERT_EQ(d->Dim_Liste, 1);
  const Objet_Arc& open = ArcAt(Obj(1));
  EXPECT_EQ(open.LPointsX[0], 100);
  EXPECT_EQ(open.LPointsY[0], 100);
  EXPECT_EQ(open.LPointsX[1], 50);
  EXPECT_EQ(open.LPointsY[2], 50);
  EXPECT_EQ(open.LPointsY[1], 0);
  EXPECT_EQ(open.LPointsX[2], 360);
  ExpectOneStep();

  Start();
  Click(100, 150);
  ASSERT_EQ(d->Dim_Liste, 2);
  EXPECT_EQ(ArcAt(Obj(1)).LPointsY[1], 0);
  EXPECT_NEAR(ArcAt(Obj(1)).LPointsX[2], 90, 1e-9);
  EXPECT_NEAR(ArcAt(Obj(2)).LPointsY[1], 90, 1e-9);
  EXPECT_NEAR(ArcAt(Obj(2)).LPointsX[2], 270, 1e-9);
  ExpectOneStep();
}

// The arc's pieces continue each other at the press's direction, across
// 360 degrees or below 0; presses at or past an end cut nothing.
TEST_F(ScissorsTest, ArcsSplitAtThePressDirection) {
  struct Case {
    const char* name;
    double start, sweep;
    std::int64_t x, y;
    bool cuts;
  } cases[] = {
      {"across 360", 350, 40, 149, 109, true},
      {"below 0", 10, -40, 149, 91, true},
      {"at its start", 0, 90, 150, 100, false},
      {"a positive sweep from a negative start, pressed below 0", -30, 60, 149, 91, false},
      {"of no sweep", 0, 0, 150, 100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    AddArc(100, 100, 50, c.start, c.sweep);
    Start();
    Click(c.x, c.y);
    if (!c.cuts) {
      // The press found the arc (the tool stays) and cut nothing.
      EXPECT_EQ(tools.Tool_Selected, Tool::Scissors);
      EXPECT_EQ(d->Dim_Liste, 1);
      ExpectNoStep();
      continue;
    }
    ASSERT_EQ(d->Dim_Liste, 2);
    double a = Geometrie::Angle2Pt(100, 100, c.x, c.y) * 57.29577951308232;
    if (c.sweep > 0) a += 360;
    if (c.sweep < 0) a -= 360;
    const Objet_Arc& first = ArcAt(Obj(1));
    const Objet_Arc& second = ArcAt(Obj(2));
    EXPECT_EQ(first.LPointsY[1], c.start);
    EXPECT_NEAR(first.LPointsX[2], a - c.start, 1e-9);
    // The copy starts where the object ends (its bounds fold whole turns).
    EXPECT_NEAR(std::remainder(second.LPointsY[1] - a, 360), 0, 1e-9);
    EXPECT_NEAR(first.LPointsX[2] + second.LPointsX[2], c.sweep, 1e-9);
    ExpectOneStep();
  }
}

TEST_F(ScissorsTest, ARectangleOpensIntoOnePolygonAtItsPlace) {
  AddLine(0, 0, 10, 10);
  AddRect(20, 20, 80, 60);
  AddLine(0, 10, 10, 0);
  Start();
  Click(50, 20);
  ASSERT_EQ(d->Dim_Liste, 3);
  ASSERT_TRUE(Obj(2).as<Objet_Polygon>());
  EXPECT_EQ(PiecePoints(*Obj(2)),
            (Points{{50, 20}, {80, 20}, {80, 60}, {20, 60}, {20, 20}, {50, 20}}));
  ExpectOneStep();

  // A press off its outline, within the hit tolerance, leaves it.
  SetUp();
  AddRect(20, 20, 80, 60);
  Start();
  Click(50, 21);
  EXPECT_TRUE(Obj(1).as<Objet_Rect>());
  ExpectNoStep();
}

// A turned ellipse stays as it is when the press misses its outline, and
// becomes that outline opened at the press when it does not.
TEST_F(ScissorsTest, ATurnedEllipseOpensOnlyOnItsOutline) {
  const std::int64_t oval = AddOval(20, 20, 120, 70);
  dynamic_cast<Objet_Oval&>(*Obj(oval)).angle = 30;
  Obj(oval)->Min_Max();
  const Ref<Objet_Polygon> outline =
      Geometrie::DoConvertOvalToPolygon(Obj(oval), 0, 6.2831853071796, 0.06);
  const double vx = outline->LPointsX[10], vy = outline->LPointsY[10];
  Start();
  Click(std::lround(vx), std::lround(vy));
  EXPECT_TRUE(Obj(oval).as<Objet_Oval>());
  ExpectNoStep();

  ClickExactly(vx, vy);
  ASSERT_TRUE(Obj(oval).as<Objet_Polygon>());
  const Points p = PiecePoints(*Obj(oval));
  ASSERT_EQ(p.size(), outline->LPointsX.Count() + 1u);
  EXPECT_NEAR(p.front().first, vx, 1e-9);
  EXPECT_NEAR(p.front().second, vy, 1e-9);
  EXPECT_EQ(p.front(), p.back());
  EXPECT_EQ(Undos(), 2);
}

TEST_F(ScissorsTest, SplinesSplitOnlyOnTheirCurve) {
  // A straight spline: its curve runs along the chord.
  TestSupport::Building(*d)->Add_Spline(0, 50, 100, 50, ObjectStyle{});
  Placed();
  Start();
  Click(40, 51);  // within the hit tolerance, off the curve
  EXPECT_TRUE(Obj(1).as<Objet_Spline>());
  ExpectNoStep();

  Click(40, 50);
  ASSERT_EQ(d->Dim_Liste, 2);
  ASSERT_TRUE(Obj(1).as<Objet_Polygon>() && Obj(2).as<Objet_Polygon>());
  EXPECT_EQ(PiecePoints(*Obj(1)).back(), (std::pair<double, double>{40, 50}));
  EXPECT_EQ(PiecePoints(*Obj(2)).front(), (std::pair<double, double>{40, 50}));
  EXPECT_EQ(Undos(), 2);
}

// Seeded polygons pressed on an edge: the two pieces meet at the press and
// together retrace every point of the polygon.
TEST_F(ScissorsTest, PolygonPiecesRetraceTheOriginalPoints) {
  std::mt19937 rng(38);
  std::uniform_int_distribution<int> coord(5, 220);
  for (int n = 0; n < 30; ++n) {
    SCOPED_TRACE(n);
    SetUp();
    Points p;
    const int count = 3 + n % 5;
    for (int k = 0; k < count; ++k) p.emplace_back(2 * coord(rng), 2 * coord(rng));
    if (n % 3 == 0) p.push_back(p.front());  // closed
    const std::int64_t poly = AddPolygon(p);
    // The middle of an edge, a whole pixel on it.
    const std::size_t k = 1 + static_cast<std::size_t>(n) % (p.size() - 1);
    const double mx = (p[k - 1].first + p[k].first) / 2, my = (p[k - 1].second + p[k].second) / 2;
    Start();
    Click(static_cast<std::int64_t>(mx), static_cast<std::int64_t>(my));
    ASSERT_EQ(d->Dim_Liste, 2);
    const Points a = PiecePoints(*Obj(poly)), b = PiecePoints(*Obj(2));
    ASSERT_EQ(a.back(), b.front());
    Points joined = a;
    joined.insert(joined.end(), b.begin() + 1, b.end());
    // The press lies on the first edge it falls on, at or before edge k.
    Points expected = p;
    const std::size_t at = a.size() - 1;
    ASSERT_LE(at, k);
    expected.insert(expected.begin() + static_cast<long>(at), a.back());
    EXPECT_EQ(joined, expected);
    ExpectOneStep();
  }
}

// With the option, a press on the crossing of two lines cuts both; off it
// by a little, only the line snapped; two lines on top of each other both.
TEST_F(ScissorsTest, TwoObjectsAtTheirCrossing) {
  struct Case {
    const char* name;
    bool option;
    std::int64_t x, y;
    double x2, y2, x3, y3;  // the second line
    std::size_t lines;
  } cases[] = {
      {"on the crossing", true, 50, 50, 50, 0, 50, 100, 4},
      {"option off", false, 50, 50, 50, 0, 50, 100, 3},
      {"beside the crossing", true, 52, 50, 50, 0, 50, 100, 3},
      {"lying on each other", true, 40, 50, 0, 50, 100, 50, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Module1::fl_OptionToolScissor = c.option;
    d->New_Layer(false, true);
    d->drawing.Actif_Layer = 0;
    AddLine(0, 50, 100, 50);
    d->drawing.Actif_Layer = 1;
    AddLine(c.x2, c.y2, c.x3, c.y3);
    AddLine(200, 200, 210, 210);
    Start();
    Click(c.x, c.y);
    EXPECT_EQ(Lines().size(), c.lines + 1);
    // Each piece in the run of its own layer.
    EXPECT_TRUE(AllInRuns());
    EXPECT_TRUE(RunsHoldTheirLayers());
    ExpectOneStep();
  }
}

TEST_F(ScissorsTest, KindsWithoutAStepAreRefusedBeforeAnythingIsCut) {
  TestSupport::Building(*d)->Add_String("Text", 20, 70, TextFormat{.size = 40}, ObjectStyle{});
  Placed();
  ASSERT_TRUE(Obj(1)->Min_y < 50 && Obj(1)->Max_y > 50);
  // The line on top: it is found first, the text second.
  AddLine(0, 50, 200, 50);
  Start();
  Press(40, 50);
  EXPECT_EQ(ui->beeps, 2);
  EXPECT_EQ(ui->messages, QStringList{"Not with this kind of object!"});
  EXPECT_EQ(d->NbSelected, 0);
  EXPECT_EQ(d->gesture.MMouseDown, 0);
  Release(40, 50);
  ExpectNoStep();
  EXPECT_EQ(tools.Tool_Selected, Tool::Scissors);

  // Nothing under the press: the arrow comes back.
  Click(300, 300);
  EXPECT_EQ(tools.Tool_Selected, Tool::Arrow);
  ExpectNoStep();
  EXPECT_FALSE(Crashed());
}

// A failure half way through a press is reported, and the press still ends
// whole: the pieces in their runs, nothing selected, the step recorded, the
// index right.
TEST_F(ScissorsTest, AFailureHalfWayStillPlacesThePiecesAndRecordsTheStep) {
  AddLine(50, 0, 50, 100);
  const Ref<FailingLine> failing = AddFailingLine(0, 50, 100, 50);  // on top: cut first
  AddLine(200, 200, 210, 210);
  failing->armed = true;
  Start();
  Click(50, 50);
  EXPECT_TRUE(Crashed());
  // The first line was cut, then the failure stopped the press before the
  // second: its two pieces, the other line and the short one.
  EXPECT_EQ(d->Dim_Liste, 4);
  EXPECT_TRUE(AllInRuns());
  EXPECT_EQ(d->NbSelected, 0);
  failing->armed = false;
  ExpectOneStep();
}

TEST_F(ScissorsTest, UsedOnceTheArrowComesBack) {
  Module1::fl_SelectOneTime = true;
  AddLine(0, 50, 100, 50);
  Click(40, 50);
  EXPECT_EQ(tools.Tool_Selected, Tool::Arrow);
  EXPECT_EQ(d->Dim_Liste, 2);
}

}  // namespace
