// "Cut lines with object..." and "Cut lines with lines...", run through their
// menu items on a headless drawing, the option prompt answered by the test's
// hand: each run is one undo step, Cancel none.
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <random>
#include <string>

#include "CuttingFixture.h"
#include "core/TArrow.h"
#include "document/Layer.h"
#include "geometry/Geometrie.h"
#include "support/Building.h"
#include "tools/Trimming.h"

namespace {

class TrimLinesTest : public CuttingTest {
 protected:
  void SetUp() override {
    CuttingTest::SetUp();
    ui->onModal = nullptr;
    ui->modals.clear();
    Trimming::decideByBoxes = true;
  }
  void TearDown() override {
    ui->onModal = nullptr;
    Trimming::decideByBoxes = true;
    CuttingTest::TearDown();
  }

  void Select(std::initializer_list<std::int64_t> indices) {
    for (std::int64_t i : indices) d->Selectionne_Objet(i, true);
  }
  // The next prompt: these buttons turned on, then OK (or Cancel).
  void Answer(std::vector<const char*> on, bool ok = true) {
    ui->onModal = [on, ok](QDialog& box) {
      for (const char* name : on) {
        if (auto* r = box.findChild<QRadioButton*>(name)) r->setChecked(true);
        if (auto* c = box.findChild<QCheckBox*>(name)) c->setChecked(true);
      }
      box.findChild<QPushButton*>(ok ? "PushButton1" : "PushButton2")->click();
    };
  }
  // "Cut lines with object..." with the outline first in the selection.
  void CutWithObject(std::vector<const char*> on) {
    Answer(std::move(on));
    d->HandleMenuItem("ActionCutlinesWRO");
  }
  void CutWithLines(std::vector<const char*> on) {
    Answer(std::move(on));
    d->HandleMenuItem("ActionCutlineswithlines");
  }
  std::int64_t AddSpline(const std::vector<std::pair<double, double>>& p) {
    TestSupport::Building(*d)->Add_Spline(p[0].first, p[0].second, p[1].first, p[1].second,
                                          ObjectStyle{});
    const Ref<Objet_Dessin>& s = d->Liste_Objet[d->Dim_Liste];
    for (std::size_t k = 2; k < p.size(); ++k) {
      s->LPointsX.Append(p[k].first);
      s->LPointsY.Append(p[k].second);
    }
    s->Min_Max();
    return Placed();
  }
  // One line added and selected after the outline, trimmed alone: the
  // lines left, in list order.
  void ExpectTrimmed(std::int64_t outline, const std::array<double, 4>& l, bool inside,
                     bool prolong, const std::vector<std::array<double, 4>>& left) {
    Select({outline, AddLine(l[0], l[1], l[2], l[3])});
    std::vector<const char*> on = {inside ? "RadioButton1" : "RadioButton2", "RadioButton4"};
    if (prolong) on.push_back("CheckBox1");
    CutWithObject(on);
    const std::vector<Ref<Objet_Dessin>> lines = Lines();
    ASSERT_EQ(lines.size(), left.size());
    for (std::size_t k = 0; k < lines.size(); ++k)
      ExpectEnds(*lines[k], left[k][0], left[k][1], left[k][2], left[k][3]);
  }
  static void Heads(Objet_Dessin& o) {
    o.AArrow(Module1::Tab_Fleche[2], true, false);
    o.AArrow(Module1::Tab_Fleche[5], false, true);
  }
  static bool HasHeads(const Objet_Dessin& o) {
    const auto& l = dynamic_cast<const Objet_Line&>(o);
    return l.FlecheD && l.FlecheF && l.FlecheD->Type == Module1::Tab_Fleche[2]->Type &&
           l.FlecheF->Type == Module1::Tab_Fleche[5]->Type;
  }
};

TEST_F(TrimLinesTest, CircleCutsInAndOutOneStepEach) {
  struct Case {
    const char* mode;
    std::vector<std::array<double, 4>> lines;  // what is left, in list order
  } cases[] = {
      {"RadioButton1", {{-20, 50, 0, 50}, {100, 50, 120, 50}}},
      // Outside: the chord from C1 to C2, the larger x first: reversed.
      {"RadioButton2", {{100, 50, 0, 50}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    SetUp();
    const std::int64_t circle = AddOval(0, 0, 100, 100);
    const std::int64_t line = AddLine(-20, 50, 120, 50);
    Heads(*Obj(line));
    Select({circle, line});
    Start();
    CutWithObject({c.mode});
    ASSERT_EQ(ui->modals.size(), 1);
    const std::vector<Ref<Objet_Dessin>> lines = Lines();
    ASSERT_EQ(lines.size(), c.lines.size());
    for (std::size_t k = 0; k < lines.size(); ++k) {
      const auto& e = c.lines[k];
      ExpectEnds(*lines[k], e[0], e[1], e[2], e[3]);
      EXPECT_TRUE(HasHeads(*lines[k]));
    }
    EXPECT_TRUE(Obj(circle).as<Objet_Oval>());
    EXPECT_EQ(d->NbSelected, 0);
    for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) EXPECT_FALSE(Obj(i)->isSelected);
    EXPECT_TRUE(AllInRuns());
    ExpectOneStep();
  }
}

// Locks are not looked at; the pieces of a locked line are not locked.
TEST_F(TrimLinesTest, LockedLinesAreTrimmedAndTheirPiecesAreNotLocked) {
  const std::int64_t circle = AddOval(0, 0, 100, 100);
  const std::int64_t line = AddLine(-20, 50, 120, 50);
  Obj(line)->isLocked = true;
  Select({circle});
  CutWithObject({"RadioButton1"});
  ASSERT_EQ(d->Dim_Liste, 3);
  ExpectEnds(*Obj(line), -20, 50, 0, 50);
  EXPECT_TRUE(Obj(line)->isLocked);
  ExpectEnds(*Obj(3), 100, 50, 120, 50);
  EXPECT_FALSE(Obj(3)->isLocked);
}

TEST_F(TrimLinesTest, CancelChangesNothingAndRecordsNoStep) {
  for (const char* item : {"ActionCutlinesWRO", "ActionCutlineswithlines"}) {
    SCOPED_TRACE(item);
    SetUp();
    const std::int64_t circle = AddOval(0, 0, 100, 100);
    const std::int64_t line = AddLine(-20, 50, 120, 50);
    const std::int64_t other = AddLine(50, -20, 50, 120);
    Select({circle, line, other});
    Start();
    Answer({}, false);
    d->HandleMenuItem(item);
    ExpectNoStep();
    EXPECT_EQ(d->NbSelected, 3);
  }
}

// A sector of a quarter turn: its end radius and its curve cut the line.
TEST_F(TrimLinesTest, ArcSectorCutsAlongItsCurveAndRadius) {
  const double c = 8.660254037844387;
  struct Case {
    const char* mode;
    std::vector<std::array<double, 4>> lines;
  } cases[] = {
      {"RadioButton1", {{-5, 5, 0, 5}, {c, 5, 20, 5}}},
      {"RadioButton2", {{c, 5, 0, 5}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.mode);
    SetUp();
    const std::int64_t arc = AddArc(0, 0, 10, 0, 90);
    const std::int64_t line = AddLine(-5, 5, 20, 5);
    Heads(*Obj(line));
    Select({arc, line});
    Start();
    CutWithObject({k.mode});
    const std::vector<Ref<Objet_Dessin>> lines = Lines();
    ASSERT_EQ(lines.size(), k.lines.size());
    for (std::size_t n = 0; n < lines.size(); ++n) {
      const auto& e = k.lines[n];
      ExpectEnds(*lines[n], e[0], e[1], e[2], e[3]);
      EXPECT_TRUE(HasHeads(*lines[n]));
    }
    ExpectOneStep();
  }
}

// The circle (0, 0)-(100, 100) and the box (0, 0)-(100, 100): C1 is the
// crossing of larger x (the circle) or of the first edge met (the box).
TEST_F(TrimLinesTest, OvalAndBoxWorkedCases) {
  struct Case {
    const char* name;
    bool box;
    std::array<double, 4> line;
    bool inside;
    bool prolong;
    std::vector<std::array<double, 4>> left;
  } cases[] = {
      {"circle, one end inside", false, {50, 50, 150, 50}, true, false, {{100, 50, 150, 50}}},
      {"circle, one end inside, chord", false, {50, 50, 150, 50}, false, true, {{100, 50, 0, 50}}},
      {"circle, beyond, out", false, {110, 50, 150, 50}, false, false, {}},
      {"circle, beyond, out, chord", false, {110, 50, 150, 50}, false, true, {{100, 50, 0, 50}}},
      {"circle, beyond, nearest end", false, {110, 50, 150, 50}, true, true, {{100, 50, 150, 50}}},
      {"circle, wholly inside, out", false, {40, 50, 60, 50}, false, false, {{40, 50, 60, 50}}},
      {"box, along an edge, in", true, {20, 0, 80, 0}, true, false, {}},
      {"box, along an edge, out", true, {20, 0, 80, 0}, false, false, {{20, 0, 80, 0}}},
      {"box, along an edge, out, whole edge", true, {20, 0, 80, 0}, false, true, {{0, 0, 100, 0}}},
      {"box, through a corner, in",
       true,
       {90, -10, 110, 10},
       true,
       false,
       {{90, -10, 100, 0}, {100, 0, 110, 10}}},
      {"box, through a corner, out", true, {90, -10, 110, 10}, false, false, {{100, 0, 100, 0}}},
  };
  // A rounded rectangle is trimmed as its full box: its corners play no part.
  for (const bool rounded : {false, true}) {
    for (const Case& c : cases) {
      if (rounded && !c.box) continue;
      SCOPED_TRACE(c.name);
      SCOPED_TRACE(rounded ? "rounded" : "");
      SetUp();
      std::int64_t o = 0;
      if (rounded) {
        TestSupport::Building(*d)->Add_RRect(0, 0, 100, 100, 30, 30, ObjectStyle{});
        o = Placed();
      } else {
        o = c.box ? AddRect(0, 0, 100, 100) : AddOval(0, 0, 100, 100);
      }
      ExpectTrimmed(o, c.line, c.inside, c.prolong, c.left);
    }
  }
}

// Outside without prolongation, a line centred on the box's right edge: its
// ends lie so near the one crossing that it stays, until it is long enough.
TEST_F(TrimLinesTest, BoxLeavesALineThatOnlyTouchesItsEdge) {
  for (const double length : {0.01, 0.1}) {
    SCOPED_TRACE(length);
    SetUp();
    const std::int64_t box = AddRect(0, 0, 10, 10);
    const std::int64_t line = AddLine(10 - length / 2, 5, 10 + length / 2, 5);
    Select({box, line});
    CutWithObject({"RadioButton2"});
    const std::vector<Ref<Objet_Dessin>> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    if (length < 0.05)
      ExpectEnds(*lines[0], 10 - length / 2, 5, 10 + length / 2, 5);
    else
      ExpectEnds(*lines[0], 10 - length / 2, 5, 10, 5);
  }
}

TEST_F(TrimLinesTest, PolygonOutsideWithProlongationExtendsOnlyTheNearestEnds) {
  const std::int64_t square = AddPolygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
  const std::int64_t near = AddLine(10, 50, 20, 50);
  const std::int64_t middle = AddLine(40, 50, 60, 50);
  Select({square, near, middle});
  Start();
  CutWithObject({"RadioButton2", "CheckBox1"});
  ASSERT_EQ(d->Dim_Liste, 3);
  ExpectEnds(*Obj(near), 0, 50, 20, 50);
  ExpectEnds(*Obj(middle), 0, 50, 100, 50);
  ExpectOneStep();
}

// Across both arms of a U: five pieces, judged by their one-third points.
TEST_F(TrimLinesTest, WithNoLineToCutNothingChangesAndThatIsSaid) {
  // Every line of the visible layers, or the selected ones: with none, the
  // outline is left as it was, one step taken, and the user told.
  const std::vector<std::pair<double, double>> square = {
      {0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}};
  for (const char* mode : {"RadioButton3", "RadioButton4"}) {
    SCOPED_TRACE(mode);
    SetUp();
    const std::int64_t p = AddPolygon(square);
    Select({p});
    Start();
    ui->messages.clear();
    CutWithObject({"RadioButton1", mode});
    EXPECT_EQ(d->Dim_Liste, 1);
    EXPECT_EQ(ui->messages,
              QStringList{"No line was cut: the selection holds no closed object, or there is "
                          "no line to cut."});
    ExpectOneStep();
  }
}

TEST_F(TrimLinesTest, ConcavePolygonJudgesEachPieceByItself) {
  const std::vector<std::pair<double, double>> U = {
      {0, 0}, {100, 0}, {100, 100}, {70, 100}, {70, 30}, {30, 30}, {30, 100}, {0, 100}, {0, 0}};
  struct Case {
    const char* mode;
    std::vector<std::array<double, 4>> pieces;
  } cases[] = {
      {"RadioButton1", {{-10, 60, 0, 60}, {30, 60, 70, 60}, {100, 60, 110, 60}}},
      {"RadioButton2", {{0, 60, 30, 60}, {70, 60, 100, 60}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    SetUp();
    const std::int64_t u = AddPolygon(U);
    const std::int64_t line = AddLine(-10, 60, 110, 60);
    Select({u, line});
    Start();
    CutWithObject({c.mode});
    const std::vector<Ref<Objet_Dessin>> lines = Lines();
    ASSERT_EQ(lines.size(), c.pieces.size());
    for (std::size_t k = 0; k < lines.size(); ++k) {
      const auto& e = c.pieces[k];
      ExpectEnds(*lines[k], e[0], e[1], e[2], e[3]);
    }
    ExpectOneStep();
  }
}

// Worked cases on a square and on a U whose notch lies between x = 30 and
// x = 70 above y = 30: ends moved only where the rules allow, pieces in
// order along the line.
TEST_F(TrimLinesTest, PolygonWorkedCases) {
  const std::vector<std::pair<double, double>> square = {
      {0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}};
  const std::vector<std::pair<double, double>> U = {
      {0, 0}, {100, 0}, {100, 100}, {70, 100}, {70, 30}, {30, 30}, {30, 100}, {0, 100}, {0, 0}};
  struct Case {
    const std::vector<std::pair<double, double>>* outline;
    std::array<double, 4> line;
    bool inside;
    bool prolong;
    std::vector<std::array<double, 4>> left;
  } cases[] = {
      {&square, {-50, 50, 150, 50}, true, false, {{-50, 50, 0, 50}, {100, 50, 150, 50}}},
      // The one nearest crossing lies behind the start, which is inside.
      {&square, {50, 50, 150, 50}, true, true, {{100, 50, 150, 50}}},
      {&square, {-20, 50, 50, 50}, true, true, {{-20, 50, 0, 50}}},
      {&square, {110, 50, 150, 50}, true, true, {{100, 50, 150, 50}}},
      {&square, {150, 50, 110, 50}, true, true, {{150, 50, 100, 50}}},
      {&square, {110, 50, 150, 50}, true, false, {{110, 50, 150, 50}}},
      {&square, {20, 50, 80, 50}, true, true, {}},
      {&square, {90, 50, 150, 50}, false, true, {{0, 50, 100, 50}}},
      {&U, {40, 60, 60, 60}, true, true, {{30, 60, 70, 60}}},
      {&U, {40, 60, 85, 60}, true, true, {{30, 60, 70, 60}}},
      {&U, {20, 60, 80, 60}, true, false, {{30, 60, 70, 60}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.line[0] << "," << c.line[1] << " " << c.line[2] << "," << c.line[3]
                 << (c.inside ? " in" : " out") << (c.prolong ? " prolonged" : ""));
    SetUp();
    const std::int64_t o = AddPolygon(*c.outline);
    ExpectTrimmed(o, c.line, c.inside, c.prolong, c.left);
  }
}

// The spline's curve, not its through-points, is the outline.
TEST_F(TrimLinesTest, SplineCutsAlongItsComputedCurve) {
  const std::int64_t s = AddSpline({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
  const std::int64_t line = AddLine(-100, 50, 200, 50);
  Select({s, line});
  CutWithObject({"RadioButton2"});
  const std::vector<Ref<Objet_Dessin>> lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  const auto& spline = dynamic_cast<const Objet_Spline&>(*Obj(s));
  const CheckedArray<double>& X = spline.LocalPointsX();
  const CheckedArray<double>& Y = spline.LocalPointsY();
  for (int e = 0; e <= 1; ++e) {
    const double x = lines[0]->LPointsX[e], y = lines[0]->LPointsY[e];
    double nearest = 1e9;
    for (long k = 1; k <= X.LastIndex(); ++k)
      nearest = std::min(nearest, Geometrie::Dist_Point_Line(x, y, X[k - 1], Y[k - 1], X[k], Y[k]));
    EXPECT_LT(nearest, 1e-9);
    EXPECT_GT(std::abs(x - 50), 50.5);  // beyond the through-points
  }
}

TEST_F(TrimLinesTest, OnlySelectedLinesAndVisibleLayersAreTrimmed) {
  const std::int64_t circle = AddOval(0, 0, 100, 100);
  const std::int64_t chosen = AddLine(-20, 30, 120, 30);
  const std::int64_t left = AddLine(-20, 70, 120, 70);
  Select({circle, chosen});
  CutWithObject({"RadioButton2", "RadioButton4"});
  ASSERT_EQ(d->Dim_Liste, 3);
  EXPECT_GT(Obj(chosen)->LPointsX[0], 0);
  ExpectEnds(*Obj(left), -20, 70, 120, 70);

  // "All lines": a hidden layer's lines and a line on no layer stay.
  SetUp();
  const std::int64_t c2 = AddOval(0, 0, 100, 100);
  const std::int64_t lost = AddLine(-20, 50, 120, 50);
  Obj(lost)->Num_Layer = 7;
  d->New_Layer(false, true);
  const std::int64_t hidden = AddLine(-20, 60, 120, 60);
  d->drawing.Tab_Layers[Obj(hidden)->Num_Layer]->Fl_Visible = false;
  Select({c2});
  CutWithObject({"RadioButton1"});
  ExpectEnds(*Obj(lost), -20, 50, 120, 50);
  bool hiddenStays = false;
  for (const Ref<Objet_Dessin>& l : Lines())
    hiddenStays |= l->LPointsY[0] == 60 && l->LPointsX[0] == -20 && l->LPointsX[1] == 120;
  EXPECT_TRUE(hiddenStays);
  EXPECT_FALSE(Crashed());
}

// An oval of no width holds nothing and crosses nothing; a line through a
// sector's centre gives fewer crossings than its rule names, and stays.
TEST_F(TrimLinesTest, DegenerateOutlinesLeaveLinesSound) {
  struct Case {
    const char* name;
    std::function<std::int64_t()> outline;
    std::array<double, 4> line;
    const char* mode;
    bool deleted;
  } cases[] = {
      {"flat oval, in",
       [&] { return AddOval(0, 0, 0, 100); },
       {0, -10, 0, 110},
       "RadioButton1",
       false},
      {"flat oval, out",
       [&] { return AddOval(0, 0, 0, 100); },
       {0, -10, 0, 110},
       "RadioButton2",
       true},
      // Through the centre only: one crossing, where the rule names a fourth.
      {"line through the centre, out",
       [&] { return AddArc(0, 0, 10, 0, 90); },
       {0, -5, 0, 1},
       "RadioButton2",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    const std::int64_t o = c.outline();
    const std::int64_t line = AddLine(c.line[0], c.line[1], c.line[2], c.line[3]);
    Select({o, line});
    CutWithObject({c.mode});
    const std::vector<Ref<Objet_Dessin>> lines = Lines();
    for (const Ref<Objet_Dessin>& l : lines)
      for (int e = 0; e <= 1; ++e) {
        EXPECT_TRUE(std::isfinite(l->LPointsX[e]));
        EXPECT_TRUE(std::isfinite(l->LPointsY[e]));
      }
    if (c.deleted) {
      EXPECT_TRUE(lines.empty());
    } else {
      ASSERT_EQ(lines.size(), 1u);
      ExpectEnds(*lines[0], c.line[0], c.line[1], c.line[2], c.line[3]);
    }
    EXPECT_TRUE(d->Index_Consistent());
  }
}

// A trimmer that fails mid-run: no object stays marked or selected, the
// pieces made stand in their runs and the step is taken.
TEST_F(TrimLinesTest, AFailingLineLeavesNoMarksAndNoStrayPieces) {
  const std::int64_t circle = AddOval(0, 0, 100, 100);
  const std::int64_t whole = AddLine(-20, 50, 120, 50);
  const Ref<FailingLine> bad = AddFailingLine(-20, 20, 120, 20);
  const std::int64_t inside = AddLine(40, 40, 60, 60);
  bad->armed = true;
  Select({circle});
  Start();
  CutWithObject({"RadioButton1"});
  EXPECT_TRUE(Crashed());
  for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) EXPECT_FALSE(Obj(i)->isSelected);
  EXPECT_EQ(d->NbSelected, 0);
  EXPECT_TRUE(AllInRuns());
  EXPECT_TRUE(RunsHoldTheirLayers());
  EXPECT_TRUE(d->Index_Consistent());
  (void)whole;
  (void)inside;
  bad->armed = false;
  ExpectOneStep();
}

// A failure in the walk itself (a selection entry naming no object, met
// after a line was cut): no object stays marked, the pieces made stand in
// their runs and the step is taken.
TEST_F(TrimLinesTest, AFailingWalkLeavesNoMarksAndNoStrayPieces) {
  const std::int64_t circle = AddOval(0, 0, 100, 100);
  const std::int64_t line = AddLine(-20, 50, 120, 50);
  const std::int64_t inside = AddLine(40, 40, 60, 60);
  Select({circle});
  DocumentEdit(*d, DocumentEdit::NoUndo).Add_Selected(99);
  Select({inside, line});
  Start();
  CutWithObject({"RadioButton1", "RadioButton4"});
  EXPECT_TRUE(Crashed());
  for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) EXPECT_FALSE(Obj(i)->isSelected);
  EXPECT_EQ(d->NbSelected, 0);
  ASSERT_EQ(d->Dim_Liste, 4);  // the line split, the one inside not reached
  EXPECT_TRUE(AllInRuns());
  EXPECT_TRUE(d->Index_Consistent());
  ExpectOneStep();
}

// Cut lines with lines failing after a line was split: the pieces made
// stand in their runs, nothing stays selected, and the step is taken.
TEST_F(TrimLinesTest, CutLinesWithLinesFailingLeavesTheDrawingSound) {
  const Ref<FailingLine> bad = AddFailingLine(0, 100, 100, 0);
  const std::int64_t good = AddLine(0, 0, 100, 100);
  Select({1, good});
  bad->armed = true;
  Start();
  CutWithLines({});
  bad->armed = false;
  EXPECT_TRUE(Crashed());
  // The good line split; the failing one's piece made before its failure.
  ASSERT_EQ(d->Dim_Liste, 4);
  ExpectEnds(*Obj(good), 50, 50, 100, 100);
  ExpectEnds(*Obj(3), 0, 0, 50, 50);
  ExpectEnds(*Obj(4), 0, 100, 50, 50);
  for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) EXPECT_FALSE(Obj(i)->isSelected);
  EXPECT_EQ(d->NbSelected, 0);
  EXPECT_TRUE(AllInRuns());
  ExpectOneStep();
}

// Seeded drawings: without prolongation the length kept equals the length
// outside ("in") or inside ("out"), found apart by clipping each line to the
// outline, and every moved end lies on the outline.
TEST_F(TrimLinesTest, KeptLengthsMatchTheOutlineMeasuredApart) {
  std::mt19937 rng(46);
  std::uniform_real_distribution<double> u(-60, 160);
  // A convex hexagon, counter-clockwise, and a circle of radius 50 about
  // (50, 50).
  std::vector<std::pair<double, double>> hexagon;
  for (int k = 0; k <= 6; ++k) {
    const double a = (k % 6) * 3.141592653589793 / 3 + 0.2;
    hexagon.emplace_back(50 + 50 * std::cos(a), 50 + 50 * std::sin(a));
  }
  using Segment = std::array<double, 4>;
  // The parameters [t0, t1] of the segment within the outline.
  auto clipHexagon = [&](const Segment& s, double& t0, double& t1) {
    t0 = 0;
    t1 = 1;
    const double dx = s[2] - s[0], dy = s[3] - s[1];
    for (std::size_t k = 1; k < hexagon.size(); ++k) {
      const auto [ax, ay] = hexagon[k - 1];
      const auto [bx, by] = hexagon[k];
      // Inside: (b - a) x (p - a) >= 0.
      const double f0 = (bx - ax) * (s[1] - ay) - (by - ay) * (s[0] - ax);
      const double df = (bx - ax) * dy - (by - ay) * dx;
      if (df == 0) {
        if (f0 < 0) t1 = -1;
        continue;
      }
      const double t = -f0 / df;
      if (df > 0)
        t0 = std::max(t0, t);
      else
        t1 = std::min(t1, t);
    }
  };
  auto clipCircle = [](const Segment& s, double& t0, double& t1) {
    const double dx = s[2] - s[0], dy = s[3] - s[1], ex = s[0] - 50, ey = s[1] - 50;
    const double A = dx * dx + dy * dy, B = 2 * (dx * ex + dy * ey), C = ex * ex + ey * ey - 2500;
    const double D = B * B - 4 * A * C;
    t0 = 1;
    t1 = 0;
    if (D <= 0) return;
    t0 = std::max(0.0, (-B - std::sqrt(D)) / (2 * A));
    t1 = std::min(1.0, (-B + std::sqrt(D)) / (2 * A));
  };
  auto onHexagon = [&](double x, double y) {
    double m = 1e9;
    for (std::size_t k = 1; k < hexagon.size(); ++k)
      m = std::min(m, Geometrie::Dist_Point_Line(x, y, hexagon[k - 1].first, hexagon[k - 1].second,
                                                 hexagon[k].first, hexagon[k].second));
    return m;
  };
  auto onCircle = [](double x, double y) { return std::abs(std::hypot(x - 50, y - 50) - 50); };
  for (int shape = 0; shape < 2; ++shape) {
    for (const char* mode : {"RadioButton1", "RadioButton2"}) {
      SCOPED_TRACE(shape == 0 ? "hexagon" : "circle");
      SCOPED_TRACE(mode);
      SetUp();
      const std::int64_t o = shape == 0 ? AddPolygon(hexagon) : AddOval(0, 0, 100, 100);
      std::vector<Segment> segments;
      for (int n = 0; n < 60; ++n) {
        const Segment s{u(rng), u(rng), u(rng), u(rng)};
        segments.push_back(s);
        AddLine(s[0], s[1], s[2], s[3]);
      }
      Select({o});
      CutWithObject({mode});
      const bool keepInside = std::string(mode) == "RadioButton2";
      double expected = 0;
      for (const Segment& s : segments) {
        double t0 = 0, t1 = 0;
        if (shape == 0)
          clipHexagon(s, t0, t1);
        else
          clipCircle(s, t0, t1);
        const double len = std::hypot(s[2] - s[0], s[3] - s[1]);
        const double in = std::max(0.0, t1 - t0) * len;
        expected += keepInside ? in : len - in;
      }
      double kept = 0;
      for (const Ref<Objet_Dessin>& l : Lines()) {
        kept += std::hypot(l->LPointsX[1] - l->LPointsX[0], l->LPointsY[1] - l->LPointsY[0]);
        for (int e = 0; e <= 1; ++e) {
          const double x = l->LPointsX[e], y = l->LPointsY[e];
          bool original = false;
          for (const Segment& s : segments)
            original |= (x == s[0] && y == s[1]) || (x == s[2] && y == s[3]);
          if (!original) {
            EXPECT_LT(shape == 0 ? onHexagon(x, y) : onCircle(x, y), 1e-9);
          }
        }
      }
      EXPECT_NEAR(kept, expected, 1e-9 * expected);
    }
  }
}

// Deciding the lines clear of the outline's box by their boxes gives the
// drawing that trimming every line gives.
TEST_F(TrimLinesTest, LinesClearOfTheOutlineAreDecidedAsTheTrimmersWould) {
  std::uniform_real_distribution<double> u(-300, 400);
  for (int kind = 0; kind < 5; ++kind) {
    for (const char* mode : {"RadioButton1", "RadioButton2"}) {
      QByteArray results[2];
      for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(kind);
        SetUp();
        Trimming::decideByBoxes = way == 0;
        std::int64_t o = 0;
        switch (kind) {
          case 0: o = AddOval(0, 0, 100, 60); break;
          case 1: o = AddRect(0, 0, 100, 60); break;
          case 2: o = AddArc(50, 50, 40, 30, 200); break;
          case 3: o = AddPolygon({{0, 0}, {100, 20}, {60, 100}, {20, 50}}); break;
          case 4: o = AddSpline({{0, 0}, {100, 20}, {60, 100}, {20, 50}, {0, 0}}); break;
        }
        std::mt19937 lines(static_cast<unsigned>(kind * 97 + mode[11]));
        for (int n = 0; n < 300; ++n) {
          const double x = u(lines), y = u(lines);
          AddLine(x, y, x + u(lines) / 8, y + u(lines) / 8);
        }
        Select({o});
        CutWithObject({mode});
        results[way] = Saved();
      }
      EXPECT_EQ(results[0], results[1]) << kind << " " << mode;
    }
  }
}

// "Cut" taking only the partners whose boxes meet gives the drawing that
// taking every pair gives.
TEST_F(TrimLinesTest, CutLinesWithLinesByMeetingBoxesAsByEveryPair) {
  std::uniform_real_distribution<double> u(0, 300);
  for (const char* pairing : {"RadioButton4", "RadioButton5"}) {
    QByteArray results[2];
    for (int way = 0; way < 2; ++way) {
      SCOPED_TRACE(pairing);
      SetUp();
      Trimming::decideByBoxes = way == 0;
      std::mt19937 lines(4602);
      for (int n = 0; n < 120; ++n) {
        const double x = u(lines), y = u(lines);
        AddLine(x, y, x + u(lines) / 4 - 37, y + u(lines) / 4 - 37);
      }
      // Some share ends exactly, some are vertical.
      AddLine(10, 10, 10, 200);
      AddLine(10, 200, 250, 200);
      AddLine(100, 0, 100, 300);
      for (std::int64_t i = d->Dim_Liste; i >= 1; --i) d->Selectionne_Objet(i, true);
      CutWithLines({"RadioButton1", pairing});
      results[way] = Saved();
    }
    EXPECT_EQ(results[0], results[1]) << pairing;
  }
}

TEST_F(TrimLinesTest, CutLinesWithLinesSplitsAtCrossings) {
  // A selected before B.
  const std::int64_t A = AddLine(0, 0, 100, 100);
  const std::int64_t B = AddLine(0, 100, 100, 0);
  Heads(*Obj(A));
  Select({A, B});
  Start();
  CutWithLines({"RadioButton1", "RadioButton4"});
  ASSERT_EQ(d->Dim_Liste, 4);
  ExpectEnds(*Obj(1), 50, 50, 100, 100);
  ExpectEnds(*Obj(2), 50, 50, 100, 0);
  // B's crossing is recorded first, as the outer line's.
  ExpectEnds(*Obj(3), 0, 100, 50, 50);
  ExpectEnds(*Obj(4), 0, 0, 50, 50);
  EXPECT_TRUE(HasHeads(*Obj(4)));
  EXPECT_EQ(d->NbSelected, 0);
  for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) EXPECT_FALSE(Obj(i)->isSelected);
  EXPECT_TRUE(AllInRuns());
  ExpectOneStep();

  SetUp();
  AddLine(0, 0, 100, 100);
  AddLine(0, 100, 100, 0);
  Select({1, 2});
  CutWithLines({"RadioButton5"});
  ASSERT_EQ(d->Dim_Liste, 3);
  ExpectEnds(*Obj(1), 50, 50, 100, 100);
  ExpectEnds(*Obj(2), 0, 100, 100, 0);
  ExpectEnds(*Obj(3), 0, 0, 50, 50);
}

TEST_F(TrimLinesTest, ExtendAndExtendAndCut) {
  // Extend: both reach the crossing beyond them; nothing is split.
  const std::int64_t h = AddLine(0, 50, 40, 50);
  const std::int64_t v = AddLine(50, 0, 50, 100);
  Select({h, v});
  Start();
  CutWithLines({"RadioButton2"});
  ASSERT_EQ(d->Dim_Liste, 2);
  ExpectEnds(*Obj(h), 0, 50, 50, 50);
  ExpectEnds(*Obj(v), 50, 0, 50, 100);
  EXPECT_EQ(d->NbSelected, 0);
  ExpectOneStep();

  // Extend and cut: H ends on V unsplit, V is split there.
  SetUp();
  AddLine(0, 50, 40, 50);
  AddLine(50, 0, 50, 100);
  Select({1, 2});
  Start();
  CutWithLines({"RadioButton3"});
  ASSERT_EQ(d->Dim_Liste, 3);
  ExpectEnds(*Obj(1), 0, 50, 50, 50);
  ExpectEnds(*Obj(2), 50, 50, 50, 100);
  ExpectEnds(*Obj(3), 50, 0, 50, 50);
  ExpectOneStep();

  // Extend with nothing to extend still takes its step.
  SetUp();
  AddLine(0, 0, 10, 0);
  AddLine(0, 5, 10, 5);
  Select({1, 2});
  Start();
  CutWithLines({"RadioButton2"});
  ExpectOneStep();
}

// Three lines through one point: each is cut there twice, and the piece of
// no length between stays.
TEST_F(TrimLinesTest, ThreeLinesThroughOnePointKeepTheirPiecesOfNoLength) {
  AddLine(0, 50, 100, 50);
  AddLine(50, 0, 50, 100);
  AddLine(0, 0, 100, 100);
  Select({1, 2, 3});
  CutWithLines({});
  ASSERT_EQ(d->Dim_Liste, 9);
  int none = 0;
  for (std::int64_t i = 1; i <= 9; ++i) {
    const Objet_Dessin& o = *Obj(i);
    const double len = std::hypot(o.LPointsX[1] - o.LPointsX[0], o.LPointsY[1] - o.LPointsY[0]);
    if (len < 1e-9) ++none;
  }
  EXPECT_EQ(none, 3);
  EXPECT_TRUE(AllInRuns());
}

// The last selected alone against the others needs two selected objects.
TEST_F(TrimLinesTest, LastSelectedWithFewerThanTwoFormsNoPair) {
  for (int selected : {0, 1}) {
    SCOPED_TRACE(selected);
    SetUp();
    AddLine(0, 0, 100, 100);
    AddLine(0, 100, 100, 0);
    if (selected) Select({1});
    Start();
    CutWithLines({"RadioButton3", "RadioButton5"});
    EXPECT_EQ(d->Dim_Liste, 2);
    EXPECT_FALSE(Crashed());
    ExpectOneStep();
  }
}

// A dense grid: every line cut at each crossing, in order along it.
TEST_F(TrimLinesTest, AGridIsCutIntoItsCells) {
  const int n = 12;
  for (int k = 0; k < n; ++k) {
    AddLine(0, 10 * k + 5, 10 * n, 10 * k + 5);
    AddLine(10 * k + 5, 0, 10 * k + 5, 10 * n);
  }
  for (std::int64_t i = 1; i <= 2 * n; ++i) d->Selectionne_Objet(i, true);
  CutWithLines({});
  ASSERT_EQ(d->Dim_Liste, 2 * n * (n + 1));
  double total = 0;
  for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) {
    const Objet_Dessin& o = *Obj(i);
    const double len = std::hypot(o.LPointsX[1] - o.LPointsX[0], o.LPointsY[1] - o.LPointsY[0]);
    EXPECT_TRUE(std::abs(len - 10) < 1e-9 || std::abs(len - 5) < 1e-9) << len;
    total += len;
  }
  EXPECT_NEAR(total, 2 * n * 10 * n, 1e-6);
}

}  // namespace
