// Tool 8, cut lines, clicked through the canvas: the stretch of a line
// between its nearest crossings goes, as one undo step.
#include "CuttingFixture.h"
#include "core/TArrow.h"
#include "core/TPointille.h"
#include "objects/Objet_ComposedLine.h"
#include "objects/Objet_String.h"
#include "support/Building.h"

namespace {

class CutLinesTest : public CuttingTest {
 protected:
  void SetUp() override {
    CuttingTest::SetUp();
    Choose(Tool::CutLines);
  }
};

TEST_F(CutLinesTest, TheStretchBetweenTwoCrossingsGoesAndThePiecesKeepTheLook) {
  const std::int64_t cut =
      AddLine(0, 50, 100, 50, ObjectStyle{.width = 3, .lineColour = 5, .lineOpacity = 70});
  Obj(cut)->APointille(true, {6, 3});
  Obj(cut)->AArrow(Module1::Tab_Fleche[2], true, false);
  Obj(cut)->AArrow(Module1::Tab_Fleche[5], false, true);
  AddLine(30, 0, 30, 100);
  AddLine(70, 0, 70, 100);
  Start();
  Click(50, 50);

  const std::vector<Ref<Objet_Dessin>> lines = Lines();
  ASSERT_EQ(lines.size(), 4u);
  // The two crossing lines first, then the pieces at the top of the layer.
  ExpectEnds(*lines[2], 0, 50, 30, 50);
  ExpectEnds(*lines[3], 70, 50, 100, 50);
  for (const Ref<Objet_Dessin>& p : {lines[2], lines[3]}) {
    const auto& l = dynamic_cast<const Objet_Line&>(*p);
    EXPECT_EQ(l.CLine, 5);
    EXPECT_EQ(l.TrLine, 70);
    EXPECT_EQ(l.Ep_Trait, 3);
    ASSERT_TRUE(l.isPointille);
    EXPECT_EQ(l.SPointille->valeurs.vec(), (std::vector<double>{6, 3}));
    ASSERT_TRUE(l.FlecheD && l.FlecheF);
    EXPECT_EQ(l.FlecheD->Type, Module1::Tab_Fleche[2]->Type);
    EXPECT_EQ(l.FlecheF->Type, Module1::Tab_Fleche[5]->Type);
    EXPECT_FALSE(l.isSelected);
  }
  EXPECT_EQ(d->NbSelected, 0);
  EXPECT_TRUE(AllInRuns());
  EXPECT_EQ(tools.Tool_Selected, Tool::CutLines);
  ExpectOneStep();
}

// Crossed once, the end on the clicked side moves onto the crossing; a click
// as far from point 0 as the crossing is moves point 1; crossed nowhere, the
// line goes; a line left with no size goes too.
TEST_F(CutLinesTest, OneCrossingMovesTheClickedEndAndNoneDeletesTheLine) {
  struct Case {
    const char* name;
    std::int64_t click;
    bool crossed;
    double x0, x1;  // what is left; x0 > x1: nothing
  } cases[] = {
      {"clicked on point 0's side", 20, true, 40, 100},
      {"clicked on point 1's side", 70, true, 0, 40},
      {"clicked as far as the crossing", 40, true, 0, 40},
      {"crossed nowhere", 20, false, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // The line cut on top, so that a click on the crossing takes it.
    if (c.crossed) AddLine(40, 0, 40, 100);
    const std::int64_t line = AddLine(0, 50, 100, 50);
    Start();
    Click(c.click, 50);
    if (c.x0 > c.x1) {
      EXPECT_EQ(d->Dim_Liste, c.crossed ? 1 : 0);
    } else {
      ASSERT_EQ(d->Dim_Liste, 2);
      ExpectEnds(*Obj(line), c.x0, 50, c.x1, 50);
    }
    ExpectOneStep();
  }

  // Crossed exactly at the end it keeps: no size is left and it goes.
  SetUp();
  AddLine(0, 50, 100, 50);
  AddLine(100, 0, 100, 100);
  Start();
  Click(30, 50);
  EXPECT_EQ(d->Dim_Liste, 1);
  ExpectOneStep();
}

// Ends lying on their crossings make no piece; a click beyond the stretch
// that two crossings in different directions bound leaves the line whole,
// yet the click is a step.
TEST_F(CutLinesTest, EndsOnTheCrossingsAndClicksBeyondTheStretch) {
  AddLine(30, 50, 70, 50);
  AddLine(30, 0, 30, 100);
  AddLine(70, 0, 70, 100);
  Start();
  Click(50, 50);
  EXPECT_EQ(Lines().size(), 2u);
  ExpectOneStep();

  SetUp();
  AddLine(0, 50, 100, 50);
  AddLine(44, 0, 44, 100);
  AddLine(46, 0, 46, 100);
  Start();
  // Both crossings lie to the left of (50, 52), more than 0.1 radian apart.
  Click(50, 52);
  ASSERT_EQ(d->Dim_Liste, 3);
  ExpectEnds(*Obj(1), 0, 50, 100, 50);
  EXPECT_EQ(Undos(), 2);
}

TEST_F(CutLinesTest, WhatCutsAndWhatDoesNot) {
  // A Bezier curve cuts with its samples, a locked line is cut (its pieces
  // are not locked), texts and the objects of hidden layers do not cut.
  d->New_Layer(false, true);
  d->drawing.Actif_Layer = 0;
  const std::int64_t line = AddLine(0, 50, 100, 50);
  Obj(line)->isLocked = true;
  d->drawing.Actif_Layer = 1;
  AddLine(10, 0, 10, 100);
  d->drawing.Tab_Layers[1]->Fl_Visible = false;
  d->drawing.Actif_Layer = 0;
  TestSupport::Building(*d)->Add_String("x", 15, 65, TextFormat{.size = 30}, ObjectStyle{});
  Placed();
  AddPolygon({{20, 0}, {20, 100}});
  AddPolygon({{80, 0}, {80, 100}});
  ASSERT_TRUE(Obj(2)->Min_y < 50 && Obj(2)->Max_y > 50);  // the text lies across the line
  Start();
  Click(50, 50);
  const std::vector<Ref<Objet_Dessin>> lines = Lines();
  // The two pieces at the end of layer 0, then the hidden line.
  ASSERT_EQ(lines.size(), 3u);
  ExpectEnds(*lines[0], 0, 50, 20, 50);
  ExpectEnds(*lines[1], 80, 50, 100, 50);
  EXPECT_FALSE(lines[0]->isLocked || lines[1]->isLocked);
  EXPECT_EQ(lines[2]->Num_Layer, 1);
  ExpectOneStep();

  // A composed line is cut as a line and cuts as one.
  SetUp();
  auto composed = [&](double x0, double y0, double x1, double y1) {
    Ref<Objet_Dessin> c = Objet_Dessin::Make<Objet_ComposedLine>(Objet_Dessin::Make<Objet_Line>());
    c->LPointsX[0] = x0, c->LPointsY[0] = y0, c->LPointsX[1] = x1, c->LPointsY[1] = y1;
    c->Num_Layer = 0;
    DocumentEdit(*d).Append(c);
    c->Min_Max();
    return Placed();
  };
  composed(40, 0, 40, 100);
  const std::int64_t cut = composed(0, 50, 100, 50);
  Click(20, 50);
  ASSERT_TRUE(Obj(cut).as<Objet_ComposedLine>());
  ExpectEnds(*Obj(cut), 40, 50, 100, 50);
}

TEST_F(CutLinesTest, NotALineOrNothingUnderTheClick) {
  AddRect(20, 20, 80, 80);
  Start();
  Press(20, 50);
  EXPECT_EQ(ui->messages, QStringList{"Only with a line."});
  EXPECT_EQ(tools.Tool_Selected, Tool::CutLines);
  EXPECT_EQ(d->NbSelected, 0);
  EXPECT_EQ(d->gesture.MMouseDown, 0);
  Release(20, 50);
  ExpectNoStep();

  // Empty space: back to the arrow, nothing recorded.
  Press(300, 300);
  Release(300, 300);
  EXPECT_EQ(tools.Tool_Selected, Tool::Arrow);
  ExpectNoStep();
  EXPECT_FALSE(Crashed());
}

// A failure after the line's end has moved is reported; the change is
// still one step and nothing stays selected.
TEST_F(CutLinesTest, AFailureHalfWayStillRecordsTheStep) {
  AddLine(30, 0, 30, 100);
  const Ref<FailingLine> line = AddFailingLine(0, 50, 100, 50);
  Start();
  line->armed = true;
  Click(50, 50);
  line->armed = false;
  EXPECT_TRUE(Crashed());
  EXPECT_EQ(line->LPointsX[1], 30);
  EXPECT_EQ(d->NbSelected, 0);
  ExpectOneStep();
}

TEST_F(CutLinesTest, UsedOnceTheArrowComesBack) {
  Module1::fl_SelectOneTime = true;
  AddLine(0, 50, 100, 50);
  Click(50, 50);
  EXPECT_EQ(tools.Tool_Selected, Tool::Arrow);
  EXPECT_EQ(d->gesture.MMouseDown, 0);
}

}  // namespace
