// Tool 12, extend and cut, stroked through the canvas from a line to
// another object: the line is brought to their crossing, extended, split or
// trimmed by the tool's mode, as one undo step.
#include <array>
#include <functional>

#include "CuttingFixture.h"
#include "geometry/Geometrie.h"
#include "support/Building.h"

namespace {

class ExtendCutTest : public CuttingTest {
 protected:
  void SetUp() override {
    CuttingTest::SetUp();
    Choose(Tool::CutExtend);
  }
  // A stroke from (x0, y0) to (x1, y1) in canvas pixels.
  void Stroke(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
    Gesture(x0, y0, x1, y1);
  }
};

// From a line to each kind it reaches: the nearer end of the line moves
// onto the other object.
TEST_F(ExtendCutTest, ALineReachesALineACircleARectangleAndAPolygonEdge) {
  struct Case {
    const char* name;
    std::function<void()> add;
    std::int64_t x, y;                          // where the stroke ends, on the object
    std::function<double(double, double)> off;  // how far a point is off the object
  };
  const std::vector<Case> cases = {
      {"line", [this] { AddLine(100, 0, 100, 100); }, 100, 30,
       [](double x, double) { return x - 100; }},
      {"circle", [this] { AddOval(60, 20, 120, 80); }, 61, 42,
       [](double x, double y) { return std::hypot(x - 90, y - 50) - 30; }},
      {"rectangle", [this] { AddRect(70, 10, 130, 90); }, 70, 30,
       [](double x, double) { return x - 70; }},
      {"polygon edge",
       [this] {
         AddPolygon({{60, 0}, {63, 100}, {120, 100}});
       },
       61, 30, [](double x, double y) { return x - (60 + 3 * y / 100); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    const std::int64_t line = AddLine(0, 50, 40, 50);
    c.add();
    Start();
    Stroke(20, 50, c.x, c.y);
    const Objet_Dessin& l = *Obj(line);
    EXPECT_EQ(l.LPointsX[0], 0);
    EXPECT_EQ(l.LPointsY[0], 50);
    EXPECT_LT(std::abs(c.off(l.LPointsX[1], l.LPointsY[1])), 1e-9 * 100);
    EXPECT_NEAR(l.LPointsY[1], 50, 1e-9);
    EXPECT_EQ(d->NbSelected, 0);
    EXPECT_EQ(tools.Tool_Selected, Tool::CutExtend);
    ExpectOneStep();
  }
}

// The three modes on two lines that cross inside both, with and without
// the second line.
TEST_F(ExtendCutTest, TheModesOnTwoLinesThatCross) {
  struct Case {
    std::int64_t mode;
    bool second;
    std::vector<std::array<double, 4>> lines;  // in list order afterwards
  } cases[] = {
      {1, true, {{0, 50, 100, 50}, {60, 0, 60, 100}}},
      // Split: each line keeps its start and ends at the crossing, its copy
      // runs on from there, in its layer's run (the second line first).
      {2, true, {{0, 50, 60, 50}, {60, 0, 60, 50}, {60, 50, 60, 100}, {60, 50, 100, 50}}},
      {2, false, {{0, 50, 60, 50}, {60, 0, 60, 100}, {60, 50, 100, 50}}},
      // Trimmed: the part on the stroke's side stays.
      {3, true, {{0, 50, 60, 50}, {60, 50, 60, 100}}},
      {3, false, {{0, 50, 60, 50}, {60, 0, 60, 100}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << (c.second ? " both" : " one"));
    SetUp();
    Module1::OptionToolCutLine = c.mode;
    Module1::OptionToolCutSecondLine = c.second;
    AddLine(0, 50, 100, 50);
    AddLine(60, 0, 60, 100);
    Start();
    Stroke(20, 50, 60, 80);
    const std::vector<Ref<Objet_Dessin>> lines = Lines();
    ASSERT_EQ(lines.size(), c.lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
      ExpectEnds(*lines[i], c.lines[i][0], c.lines[i][1], c.lines[i][2], c.lines[i][3]);
    EXPECT_TRUE(AllInRuns());
    // Extending nothing still records the step once a crossing was found.
    ExpectOneStep();
  }
}

// Lines that do not reach their crossing are extended in every mode; the
// second one only with its option.
TEST_F(ExtendCutTest, BothExtendedToACrossingBeyondTheirEnds) {
  for (bool second : {true, false}) {
    SCOPED_TRACE(second);
    SetUp();
    Module1::OptionToolCutSecondLine = second;
    const std::int64_t a = AddLine(0, 50, 40, 50);
    const std::int64_t b = AddLine(60, 0, 60, 30);
    Start();
    Stroke(20, 50, 60, 20);
    ExpectEnds(*Obj(a), 0, 50, 60, 50);
    if (second)
      ExpectEnds(*Obj(b), 60, 0, 60, 50);
    else
      ExpectEnds(*Obj(b), 60, 0, 60, 30);
    ExpectOneStep();
  }
}

// The roles follow the kinds: from a circle to a line, the line is brought
// to the crossing with the circle nearer the stroke's start.
TEST_F(ExtendCutTest, FromACircleToALine) {
  AddOval(60, 20, 120, 80);
  const std::int64_t line = AddLine(0, 50, 40, 50);
  Start();
  Stroke(118, 40, 20, 50);
  ExpectEnds(*Obj(line), 0, 50, 120, 50);
  ExpectOneStep();
}

// Strokes that change nothing record nothing.
TEST_F(ExtendCutTest, StrokesThatFindNoCrossing) {
  struct Case {
    const char* name;
    std::function<void()> add;
    std::int64_t x0, y0, x1, y1;
  };
  const std::vector<Case> cases = {
      {"to empty space", [] {}, 20, 50, 200, 200},
      {"along the same line", [] {}, 10, 50, 30, 50},
      {"from empty space", [this] { AddLine(60, 0, 60, 100); }, 20, 80, 60, 40},
      {"to a parallel line", [this] { AddLine(0, 80, 40, 80); }, 20, 50, 20, 80},
      {"to a spline",
       [this] {
         TestSupport::Building(*d)->Add_Spline(60, 0, 60, 100, ObjectStyle{});
         Placed();
       },
       20, 50, 60, 40},
      {"to a polygon edge that runs along the line",
       [this] {
         AddPolygon({{50, 60}, {90, 60}, {90, 0}});
       },
       20, 50, 70, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    AddLine(0, 50, 40, 50);
    AddLine(0, 60, 40, 60);
    c.add();
    Start();
    const std::int64_t count = d->Dim_Liste;
    Stroke(c.x0, c.y0, c.x1, c.y1);
    EXPECT_EQ(d->Dim_Liste, count);
    ExpectNoStep();
    EXPECT_EQ(d->NbSelected, 0);
    EXPECT_FALSE(Crashed());
  }
}

// A failure after both lines were split, before the line's bounds were
// computed, is reported; the pieces still join their layer's run and the
// step is recorded.
TEST_F(ExtendCutTest, AFailureHalfWayStillPlacesThePieceAndRecordsTheStep) {
  Module1::OptionToolCutLine = 2;
  const Ref<FailingLine> line = AddFailingLine(0, 50, 100, 50);
  AddLine(60, 0, 60, 100);
  Start();
  line->armed = true;
  Stroke(20, 50, 60, 80);
  line->armed = false;
  EXPECT_TRUE(Crashed());
  EXPECT_EQ(Lines().size(), 4u);
  EXPECT_TRUE(AllInRuns());
  ExpectOneStep();
}

TEST_F(ExtendCutTest, UsedOnceTheArrowComesBack) {
  Module1::fl_SelectOneTime = true;
  AddLine(0, 50, 40, 50);
  AddLine(60, 0, 60, 100);
  Stroke(20, 50, 60, 30);
  EXPECT_EQ(tools.Tool_Selected, Tool::Arrow);
}

}  // namespace
