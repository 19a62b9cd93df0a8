// Tools 33 and 34, chamfer and fillet, stroked through the canvas from the
// part of one line that stays to the part of another: the join, what each
// line becomes by the cut mode, the one undo step, and the strokes that
// change nothing.
#include <array>
#include <functional>
#include <random>

#include "CuttingFixture.h"
#include "geometry/Geometrie.h"

namespace {

class CornerToolsTest : public CuttingTest {
 protected:
  void SetUp() override {
    CuttingTest::SetUp();
    Module1::OptionToolChanfrein = 1;
    Module1::g_DimToolChanfrein = 20;
    Module1::OptionToolConge = 2;
    Module1::g_DimToolConge = 20;
  }

  // L1 (0,0)-(100,0) and L2 (100,0)-(100,100), stroked from (50,0) to
  // (100,50) with the tool.
  void SquareCorner(Tool::Id tool) {
    l1 = AddLine(0, 0, 100, 0, ObjectStyle{.width = 2, .lineColour = 6});
    l2 = AddLine(100, 0, 100, 100);
    Choose(tool);
    Start();
    Gesture(50, 0, 100, 50);
  }

  // The one object the stroke added (the last of the layer's run).
  const Objet_Dessin& Join() const { return *Obj(d->Dim_Liste); }

  // Distance from (x, y) to the infinite line through the line's ends.
  static double OffLine(const Objet_Dessin& l, double x, double y) {
    const double x0 = l.LPointsX[0], y0 = l.LPointsY[0], x1 = l.LPointsX[1], y1 = l.LPointsY[1];
    return std::abs((x1 - x0) * (y0 - y) - (x0 - x) * (y1 - y0)) / std::hypot(x1 - x0, y1 - y0);
  }

  std::int64_t l1 = 0, l2 = 0;
};

TEST_F(CornerToolsTest, AChamferOfSetbackTwentyAndWhatEachCutModeLeaves) {
  struct Case {
    std::int64_t mode;
    std::vector<std::array<double, 4>> lines;  // in list order afterwards
  } cases[] = {
      {3, {{0, 0, 80, 0}, {100, 20, 100, 100}, {80, 0, 100, 20}}},
      {2,
       {{0, 0, 80, 0}, {100, 0, 100, 20}, {80, 0, 100, 20}, {80, 0, 100, 0}, {100, 20, 100, 100}}},
      {1, {{0, 0, 100, 0}, {100, 0, 100, 100}, {80, 0, 100, 20}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    SetUp();
    Module1::OptionToolCutLine = c.mode;
    SquareCorner(Tool::Chamfer);
    const std::vector<Ref<Objet_Dessin>> lines = Lines();
    ASSERT_EQ(lines.size(), c.lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
      ExpectEnds(*lines[i], c.lines[i][0], c.lines[i][1], c.lines[i][2], c.lines[i][3]);
    // The join takes the first line's width and colour, and no heads.
    const auto& join = dynamic_cast<const Objet_Line&>(*lines[2]);
    EXPECT_EQ(join.Ep_Trait, 2);
    EXPECT_EQ(join.CLine, 6);
    EXPECT_TRUE(join.FlecheD.isNil() && join.FlecheF.isNil());
    EXPECT_TRUE(AllInRuns());
    EXPECT_EQ(d->NbSelected, 0);
    EXPECT_EQ(tools.Tool_Selected, Tool::Chamfer);
    ExpectOneStep();
  }
}

TEST_F(CornerToolsTest, AChamferOfLengthTwenty) {
  Module1::OptionToolChanfrein = 2;
  SquareCorner(Tool::Chamfer);
  const Objet_Dessin& join = Join();
  ExpectEnds(join, 100 - 10 * std::sqrt(2.0), 0, 100, 10 * std::sqrt(2.0), 1e-9);
  EXPECT_NEAR(std::hypot(join.LPointsX[1] - join.LPointsX[0], join.LPointsY[1] - join.LPointsY[0]),
              20, 1e-9);
  ExpectOneStep();
}

// Lines that stop short of their join are extended to it under every mode.
TEST_F(CornerToolsTest, LinesShortOfTheJoinAreExtended) {
  for (std::int64_t mode : {1, 2, 3}) {
    SCOPED_TRACE(mode);
    SetUp();
    Module1::OptionToolCutLine = mode;
    l1 = AddLine(0, 0, 60, 0);
    l2 = AddLine(100, 40, 100, 100);
    Choose(Tool::Chamfer);
    Start();
    Gesture(30, 0, 100, 70);
    ASSERT_EQ(Lines().size(), 3u);
    ExpectEnds(*Obj(l1), 0, 0, 80, 0);
    ExpectEnds(*Obj(l2), 100, 20, 100, 100);
    ExpectEnds(Join(), 80, 0, 100, 20);
    ExpectOneStep();
  }
}

TEST_F(CornerToolsTest, AFilletOfRadiusTwentyOnASquareCorner) {
  SquareCorner(Tool::Fillet);
  const auto& arc = dynamic_cast<const Objet_Arc&>(Join());
  EXPECT_NEAR(arc.LPointsX[0], 80, 1e-9);
  EXPECT_NEAR(arc.LPointsY[0], 20, 1e-9);
  EXPECT_EQ(arc.LPointsX[1], 20);
  EXPECT_EQ(arc.LPointsY[2], 20);
  EXPECT_NEAR(arc.LPointsY[1], 270, 1e-9);
  EXPECT_NEAR(arc.LPointsX[2], 90, 1e-9);
  EXPECT_EQ(arc.CLine, 6);
  EXPECT_FALSE(arc.isRempli);
  ExpectEnds(*Obj(l1), 0, 0, 80, 0);
  ExpectEnds(*Obj(l2), 100, 20, 100, 100);
  ExpectOneStep();

  // The same arc from the distance along the lines, to rounding.
  SetUp();
  Module1::OptionToolConge = 1;
  SquareCorner(Tool::Fillet);
  EXPECT_NEAR(Join().LPointsX[1], 20, 1e-9);
  EXPECT_NEAR(Join().LPointsY[1], 270, 1e-9);
}

TEST_F(CornerToolsTest, AFilletWhoseTangentPointsShareTheirX) {
  Module1::g_DimToolConge = 10;
  l1 = AddLine(0, 0, 100, 50);
  l2 = AddLine(0, 100, 100, 50);
  Choose(Tool::Fillet);
  Start();
  Gesture(50, 25, 50, 75);
  const auto& arc = dynamic_cast<const Objet_Arc&>(Join());
  EXPECT_NEAR(arc.LPointsX[0], 77.6393202250021, 1e-9);
  EXPECT_NEAR(arc.LPointsY[0], 50, 1e-9);
  EXPECT_NEAR(arc.LPointsY[1], 296.565051177078, 1e-9);
  EXPECT_NEAR(arc.LPointsX[2], 126.869897645844, 1e-9);
  ExpectOneStep();
}

// Directions are compared the short way round: a stroke end just below
// 2π seen from the corner marks the part whose direction is just above 0,
// and the fillet is tangent to both lines.
TEST_F(CornerToolsTest, AKeptDirectionNearZeroIsFoundAcrossTheTurn) {
  Module1::g_DimToolConge = 10;
  // L1 crosses the corner (0, 50) rising slightly; its part towards
  // (100, 52) is kept. L2 runs straight down from the corner.
  l1 = AddLine(-100, 48, 100, 52);
  l2 = AddLine(0, 50, 0, 150);
  const Ref<Objet_Dessin> L1 = Objet_Dessin::Make<Objet_Line>(Obj(l1));
  const Ref<Objet_Dessin> L2 = Objet_Dessin::Make<Objet_Line>(Obj(l2));
  Choose(Tool::Fillet);
  Start();
  Gesture(60, 49, 0, 100);
  const Objet_Dessin& arc = Join();
  EXPECT_NEAR(OffLine(*L1, arc.LPointsX[0], arc.LPointsY[0]), 10, 1e-9);
  EXPECT_NEAR(OffLine(*L2, arc.LPointsX[0], arc.LPointsY[0]), 10, 1e-9);
  EXPECT_GT(Obj(l1)->LPointsX[0], 0);
  EXPECT_EQ(Obj(l1)->LPointsX[1], 100);
  ExpectOneStep();
}

// Seeded corners of many angles: the fillet's centre lies at R from both
// lines and its ends on them, and a chamfer's points on their lines at the
// same distance from the corner.
TEST_F(CornerToolsTest, PropertiesOfWellConditionedCorners) {
  std::mt19937 rng(45);
  std::uniform_real_distribution<double> angle(0.6, 2.8), turn(0, 6.283185307179586), size(5, 30);
  for (int n = 0; n < 40; ++n) {
    SCOPED_TRACE(n);
    const bool fillet = n % 2 == 0;
    SetUp();
    Module1::OptionToolConge = 2;
    Module1::OptionToolChanfrein = 1;
    const double R = size(rng), a1 = turn(rng), a2 = a1 + angle(rng);
    Module1::g_DimToolConge = R;
    Module1::g_DimToolChanfrein = R;
    const double ix = 300, iy = 300;
    // Each line from the corner outwards, 150 long; stroked at 100 from it.
    l1 = AddLine(ix, iy, ix + 150 * std::cos(a1), iy + 150 * std::sin(a1));
    l2 = AddLine(ix, iy, ix + 150 * std::cos(a2), iy + 150 * std::sin(a2));
    const Ref<Objet_Dessin> L1 = Objet_Dessin::Make<Objet_Line>(Obj(l1));
    const Ref<Objet_Dessin> L2 = Objet_Dessin::Make<Objet_Line>(Obj(l2));
    Choose(fillet ? Tool::Fillet : Tool::Chamfer);
    Gesture(std::lround(ix + 100 * std::cos(a1)), std::lround(iy + 100 * std::sin(a1)),
            std::lround(ix + 100 * std::cos(a2)), std::lround(iy + 100 * std::sin(a2)));
    ASSERT_EQ(d->Dim_Liste, 3);
    const Objet_Dessin& j = Join();
    if (fillet) {
      const double cx = j.LPointsX[0], cy = j.LPointsY[0];
      EXPECT_NEAR(OffLine(*L1, cx, cy), R, 1e-9 * R);
      EXPECT_NEAR(OffLine(*L2, cx, cy), R, 1e-9 * R);
      // Its ends, where the lines now start, at R from the centre.
      for (std::int64_t l : {l1, l2})
        EXPECT_NEAR(std::hypot(Obj(l)->LPointsX[0] - cx, Obj(l)->LPointsY[0] - cy), R, 1e-9 * R);
    } else {
      for (int k = 0; k <= 1; ++k) {
        const Objet_Dessin& line = k == 0 ? *L1 : *L2;
        EXPECT_NEAR(OffLine(line, j.LPointsX[k], j.LPointsY[k]), 0, 1e-9 * R);
        EXPECT_NEAR(std::hypot(j.LPointsX[k] - ix, j.LPointsY[k] - iy), R, 1e-9 * R);
      }
    }
  }
}

// Strokes that make no corner change nothing and record nothing.
TEST_F(CornerToolsTest, StrokesWithoutACorner) {
  struct Case {
    const char* name;
    std::function<void()> add;
    std::int64_t x0, y0, x1, y1;
  };
  const std::vector<Case> cases = {
      {"to empty space", [] {}, 50, 0, 300, 300},
      {"along the same line", [] {}, 20, 0, 60, 0},
      {"to a rectangle", [this] { AddRect(150, 30, 200, 80); }, 50, 0, 150, 50},
      {"to a parallel line", [this] { AddLine(0, 40, 90, 40); }, 50, 0, 50, 40},
      // Lying back over the first from its end: both kept parts point the
      // same way from the corner (100, 0).
      {"to a line lying back over the first", [this] { AddLine(100, 0, 50, 0); }, 30, 0, 70, 0},
  };
  // Each tool in the mode that reads the angle between the kept parts, and
  // the fillet by its distance along the lines too.
  const std::pair<Tool::Id, std::int64_t> toolModes[] = {
      {Tool::Chamfer, 2}, {Tool::Fillet, 2}, {Tool::Fillet, 1}};
  for (const auto& [tool, mode] : toolModes) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << Tool::Number(tool) << " mode " << mode << " " << c.name);
      SetUp();
      Module1::OptionToolChanfrein = mode;
      Module1::OptionToolConge = mode;
      AddLine(0, 0, 100, 0);
      c.add();
      Choose(tool);
      Start();
      const std::int64_t count = d->Dim_Liste;
      Gesture(c.x0, c.y0, c.x1, c.y1);
      EXPECT_EQ(d->Dim_Liste, count);
      ExpectNoStep();
      EXPECT_FALSE(Crashed());
    }
  }
}

// Both ends of a line on the corner give no ray to put a point on.
TEST_F(CornerToolsTest, ALineWithBothEndsOnTheCorner) {
  for (Tool::Id tool : {Tool::Chamfer, Tool::Fillet}) {
    SCOPED_TRACE(Tool::Number(tool));
    SetUp();
    AddLine(0, 0, 100, 0);
    // A line of no length at the corner, crossed at its point.
    AddLine(100, 0, 100, 0);
    Choose(tool);
    Start();
    Gesture(50, 0, 100, 0);
    ExpectNoStep();
  }
}

// A failure after the join was added and the first line trimmed is
// reported; the join still joins its layer's run and the step is recorded.
TEST_F(CornerToolsTest, AFailureHalfWayStillPlacesTheJoinAndRecordsTheStep) {
  l1 = AddLine(0, 0, 100, 0);
  const Ref<FailingLine> second = AddFailingLine(100, 0, 100, 100);
  Choose(Tool::Fillet);
  Start();
  second->armed = true;
  Gesture(50, 0, 100, 50);
  second->armed = false;
  EXPECT_TRUE(Crashed());
  ASSERT_EQ(d->Dim_Liste, 3);
  EXPECT_TRUE(Join().Return_type() == 8);
  EXPECT_TRUE(AllInRuns());
  ExpectOneStep();
}

TEST_F(CornerToolsTest, UsedOnceTheArrowComesBack) {
  Module1::fl_SelectOneTime = true;
  SquareCorner(Tool::Fillet);
  EXPECT_EQ(tools.Tool_Selected, Tool::Arrow);
}

}  // namespace
