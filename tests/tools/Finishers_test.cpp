// The finishing of the multi-click and freehand tools, driven by pointer
// events on a headless drawing: each finished shape lands at the end of the
// active layer's run, the runs after it move up, and one undo step records
// it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "document/Drag_Fixture.h"
#include "document/DrawingTool.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Bezier.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_String.h"
#include "support/Building.h"
#include "support/TestSupport.h"
#include "tools/ClickByClickTools.h"
#include "tools/LeaderTools.h"
#include "tools/ToolFinish.h"

namespace {

using Runs = std::vector<std::pair<std::int64_t, std::int64_t>>;

class FinisherTest : public DragTest {
 protected:
  void SetUp() override {
    DragTest::SetUp();
    ui->modifiers = ::Keys::Modifiers{};
  }
  // (first object, count) of every layer.
  Runs LayerRuns() const {
    Runs runs;
    for (const Ref<Layer>& l : d->drawing.Tab_Layers)
      runs.emplace_back(l->first_object, l->nombre_object);
    return runs;
  }
  // The pointer moving with the button up, as between the clicks of a
  // multi-click shape; the first move after a release only records where
  // the pointer is.
  void Hover(std::int64_t x, std::int64_t y) {
    d->Canvas1_MouseMove(x + 3, y + 3);
    d->Canvas1_MouseMove(x, y);
  }
  void Click(std::int64_t x, std::int64_t y) {
    Press(x, y);
    Release(x, y);
  }
  // The second press of a double click, within 30 ticks of the first.
  void SecondPress(std::int64_t x, std::int64_t y) {
    ui->ticks += 10;
    d->Canvas1_MouseDown(x, y);
    Release(x, y);
  }
  bool Crashed() const {
    for (const QString& m : ui->messages)
      if (m.startsWith("Crash!")) return true;
    return false;
  }
};

// --- Arcs -----------------------------------------------------------------------------------

TEST_F(FinisherTest, AnArcByCentreTakesItsPlaceInTheActiveLayerWithOneSnapshot) {
  FillLayers(*d, {2, 3, 4});
  const long undos = Undos();
  Tool(6);
  Gesture(0, 0, 10, 0);
  ASSERT_TRUE(ClickByClick::Shown(*d).arc);
  ASSERT_EQ(d->Dim_Liste, 10);
  const Ref<Objet_Arc> arc = Obj(10).as<Objet_Arc>();
  ASSERT_TRUE(arc);
  EXPECT_EQ(arc->LPointsX[0], 0);
  EXPECT_EQ(arc->LPointsY[0], 0);
  EXPECT_EQ(arc->LPointsX[1], 10);
  EXPECT_EQ(arc->LPointsY[2], 10);
  EXPECT_EQ(arc->LPointsY[1], 0);
  EXPECT_EQ(arc->LPointsX[2], 0);
  EXPECT_EQ(Undos(), undos);

  Hover(0, 10);  // the sweep follows the pointer
  Click(0, 10);  // the second release
  EXPECT_FALSE(ClickByClick::Shown(*d).arc);
  EXPECT_NEAR(arc->LPointsX[2], 90, 1e-9);
  EXPECT_EQ(d->Liste_Objet[3], Ref<Objet_Dessin>(arc));
  EXPECT_EQ(LayerRuns(), (Runs{{1, 3}, {4, 3}, {7, 4}}));
  EXPECT_EQ(d->NbSelected, 1);
  EXPECT_EQ(d->Liste_Selected[1], 3);
  EXPECT_EQ(Undos(), undos + 1);
  EXPECT_EQ(Tool::Number(tools.Tool_Selected), 6);

  // Straight down the start angle is the vertical direction in degrees.
  Gesture(0, 0, 0, 10);
  EXPECT_EQ(Obj(d->Dim_Liste)->LPointsY[1], 1.5707963267949 * 57.29577951308232);
}

TEST_F(FinisherTest, AnArcWithoutSizeLeavesNothingAndNoUndoStep) {
  FillLayers(*d, {1});
  const long undos = Undos();
  // A click with the arc by centre, by diameter or of an ellipse; an arc by
  // centre whose sweep never opened.
  for (std::int64_t tool : {6, 26, 27}) {
    SCOPED_TRACE(tool);
    Tool(tool);
    Click(50, 50);
    EXPECT_EQ(d->Dim_Liste, 1);
    EXPECT_EQ(d->NbSelected, 0);
    EXPECT_FALSE(ClickByClick::Shown(*d).arc);
    EXPECT_EQ(Tool::Number(tools.Tool_Selected), 0);
    EXPECT_EQ(Undos(), undos);
  }
  Tool(6);
  Gesture(50, 50, 90, 50);
  ASSERT_TRUE(ClickByClick::Shown(*d).arc);
  Click(90, 50);
  EXPECT_EQ(d->Dim_Liste, 1);
  EXPECT_EQ(d->ObjetsHierarchises(), 1);
  EXPECT_EQ(Undos(), undos);
}

TEST_F(FinisherTest, AThreePointArcReleaseWithNothingStartedLeavesTheDrawingAlone) {
  // The last object is a polygon of the drawing, in its layer's run.
  TestSupport::Building(*d)->Add_Polygon(0, 0, ObjectStyle{.width = 1});
  d->Add_PointToPolygon(40, 0);
  d->Hierarchise_Objets(1);
  Tool(25);
  d->gesture.MMouseDown = 1;
  d->DoMouseUp(d->Pointer_At(40, 0));
  ASSERT_EQ(d->Dim_Liste, 1);
  EXPECT_EQ(Obj(1)->Return_type(), 7);
  EXPECT_EQ(d->ObjetsHierarchises(), 1);
  EXPECT_FALSE(ClickByClick::Shown(*d).arc);
}

// --- Bezier curves --------------------------------------------------------------------------

TEST_F(FinisherTest, BezierCurvesOfTwoAndThreeAnchors) {
  FillLayers(*d, {1, 2});
  const long undos = Undos();
  Tool(39);
  // Two anchors, ended by Control held at a release.
  Gesture(100, 100, 140, 100);
  ASSERT_EQ(Obj(4)->Return_type(), 14);
  EXPECT_EQ(Undos(), undos);
  Press(140, 100);
  SetKeys(false, false, true);
  Release(140, 100);
  SetKeys(false);
  EXPECT_FALSE(ClickByClick::Shown(*d).polygon);
  const Ref<Objet_Bezier> two = Obj(2).as<Objet_Bezier>();
  ASSERT_TRUE(two);
  EXPECT_EQ(two->mPtsX.LastIndex(), 5);
  EXPECT_EQ(two->mPtsX[1], 100);
  EXPECT_EQ(two->mPtsX[4], 140);
  EXPECT_EQ(LayerRuns(), (Runs{{1, 2}, {3, 2}}));
  EXPECT_EQ(Undos(), undos + 1);

  // Three anchors, ended by a double click on the third.
  Gesture(200, 100, 240, 100);
  Hover(250, 140);
  Hover(260, 140);
  Click(260, 140);
  SecondPress(260, 140);
  EXPECT_FALSE(ClickByClick::Shown(*d).polygon);
  const Ref<Objet_Bezier> three = Obj(3).as<Objet_Bezier>();
  ASSERT_TRUE(three);
  ASSERT_EQ(three->mPtsX.LastIndex(), 8);
  EXPECT_EQ(three->mPtsX[1], 200);
  EXPECT_EQ(three->mPtsX[4], 240);
  EXPECT_EQ(three->mPtsX[7], 260);
  EXPECT_EQ(three->mPtsY[7], 140);
  EXPECT_EQ(LayerRuns(), (Runs{{1, 3}, {4, 2}}));
  EXPECT_EQ(Undos(), undos + 2);
}

TEST_F(FinisherTest, TheCleanUpAfterABezierLeavesTheObjectAtItsOldPlaceAlone) {
  FillLayers(*d, {1, 1});
  // Layer 1 ends with a polygon whose last vertex repeats: the curve's old
  // index is its index once the curve has moved down.
  d->drawing.Actif_Layer = 1;
  TestSupport::Building(*d)->Add_Polygon(0, 0, ObjectStyle{.width = 1});
  d->Add_PointToPolygon(30, 0);
  d->Add_PointToPolygon(30, 0);
  d->Hierarchise_Objets(3);
  d->drawing.Actif_Layer = 0;
  const Ref<Objet_Dessin> innocent = Obj(3);
  Tool(39);
  Gesture(100, 100, 140, 100);
  EXPECT_EQ(d->gesture.Objet_Drag, 4);
  Hover(160, 140);
  Click(160, 140);
  SecondPress(160, 140);
  EXPECT_EQ(Obj(4), innocent);
  EXPECT_EQ(innocent->LPointsX.Count(), 3);
  EXPECT_EQ(Obj(2)->Return_type(), 14);
}

TEST_F(FinisherTest, ABezierEndedAtItsFirstReleaseStaysAnOpenPolygonOrGoes) {
  FillLayers(*d, {1});
  const long undos = Undos();
  Tool(39);
  Press(100, 100);
  Drag(120, 100);
  Drag(140, 100);
  SetKeys(false, false, true);
  Release(140, 100);
  SetKeys(false);
  ASSERT_EQ(d->Dim_Liste, 2);
  EXPECT_EQ(Obj(2)->Return_type(), 7);
  EXPECT_EQ(Obj(2)->LPointsX, (CheckedArray<double>{100, 140}));
  EXPECT_EQ(d->ObjetsHierarchises(), 2);
  EXPECT_EQ(Undos(), undos + 1);

  // Without size it goes, with no undo step.
  Press(300, 300);
  SetKeys(false, false, true);
  Release(300, 300);
  SetKeys(false);
  EXPECT_EQ(d->Dim_Liste, 2);
  EXPECT_EQ(d->NbSelected, 0);
  EXPECT_EQ(Undos(), undos + 1);
  EXPECT_FALSE(Crashed());
}

// --- Pencil and lasso -----------------------------------------------------------------------

TEST_F(FinisherTest, APencilStrokeIsThinnedToItsEndsAndFiled) {
  FillLayers(*d, {2, 3});
  const long undos = Undos();
  Tool(30);
  Press(0, 0);
  for (int x = 5; x <= 100; x += 5) Drag(x, 0);
  Release(100, 0);
  ASSERT_EQ(d->Dim_Liste, 6);
  const Ref<Objet_Dessin> stroke = Obj(3);
  EXPECT_EQ(stroke->Return_type(), 7);
  EXPECT_EQ(stroke->LPointsX, (CheckedArray<double>{0, 100}));
  EXPECT_EQ(LayerRuns(), (Runs{{1, 3}, {4, 3}}));
  EXPECT_EQ(d->Liste_Selected[1], 3);
  EXPECT_EQ(Undos(), undos + 1);
  EXPECT_EQ(Tool::Number(tools.Tool_Selected), 30);

  // A click draws nothing.
  Click(200, 200);
  EXPECT_EQ(d->Dim_Liste, 6);
  EXPECT_EQ(Tool::Number(tools.Tool_Selected), 0);
  EXPECT_EQ(Undos(), undos + 1);
}

TEST_F(FinisherTest, TheLassoSelectsWhatItEnclosesAndStretchesNothingWhenCancelled) {
  TestSupport::Building(*d)->Add_Rect(10, 10, 50, 40, ObjectStyle{.width = 1});
  TestSupport::Building(*d)->Add_Rect(200, 200, 250, 240, ObjectStyle{.width = 1});
  d->Hierarchise_Objets(1);
  const long undos = Undos();
  Tool(14);
  auto lasso = [&] {
    Press(0, 0);
    Drag(1, 0);
    Drag(100, 0);
    Drag(100, 100);
    Drag(0, 100);
    Release(0, 100);
  };
  lasso();
  ASSERT_EQ(d->Dim_Liste, 2);
  EXPECT_EQ(d->NbSelected, 1);
  EXPECT_EQ(d->Liste_Selected[1], 1);
  EXPECT_TRUE(Obj(1)->isSelected);
  EXPECT_FALSE(Obj(2)->isSelected);
  EXPECT_EQ(Undos(), undos);
  EXPECT_EQ(Tool::Number(tools.Tool_Selected), 14);

  // With Option at the release the move-points prompt is asked; cancelled,
  // nothing moves and the outline goes.
  lasso();
  SetKeys(false, true);
  Press(0, 0);
  Drag(1, 0);
  Drag(100, 0);
  Drag(100, 100);
  Drag(0, 100);
  Release(0, 100);
  SetKeys(false);
  EXPECT_EQ(d->Dim_Liste, 2);
  EXPECT_EQ(Obj(1)->LPointsX[0], 10);
  EXPECT_EQ(Undos(), undos);
  EXPECT_FALSE(Crashed());
}

TEST_F(FinisherTest, ALassoClickKeepsTheShiftSelectionListed) {
  TestSupport::Building(*d)->Add_Rect(10, 10, 50, 40, ObjectStyle{.width = 1});
  TestSupport::Building(*d)->Add_Rect(200, 200, 250, 240, ObjectStyle{.width = 1});
  d->Hierarchise_Objets(1);
  d->Selectionne_Objet(2, false);
  Tool(14);
  SetKeys(true);
  Click(400, 400);
  SetKeys(false);
  EXPECT_EQ(d->Dim_Liste, 2);
  EXPECT_EQ(d->NbSelected, 1);
  EXPECT_EQ(d->Liste_Selected, (CheckedArray<std::int64_t>{0, 2}));
  EXPECT_EQ(Tool::Number(tools.Tool_Selected), 0);
}

TEST_F(FinisherTest, TypedStretchDistancesAreReadInTheDrawingsUnit) {
  d->file.w_Data_Prefs->unite = 1000;  // millimetres
  d->file.w_Data_Prefs->echelle = 50;
  double dx = -1;
  double dy = -1;
  ASSERT_TRUE(ToolFinish::TypedOffsets(*d, "10", "", dx, dy));
  EXPECT_DOUBLE_EQ(dx, 10 * (2834.6456692913384 / 50) / 1000);
  EXPECT_EQ(dy, 0);
  // An entry with no finite value refuses the displacement, with a beep.
  const int beeps = ui->beeps;
  dx = dy = -1;
  EXPECT_FALSE(ToolFinish::TypedOffsets(*d, "1/0", "2*3", dx, dy));
  EXPECT_EQ(dx, -1);
  EXPECT_EQ(dy, -1);
  EXPECT_EQ(ui->beeps, beeps + 1);
}

// --- Polygons, three-point shapes and splines ---------------------------------------------------

TEST_F(FinisherTest, AFourClickPolygonEndedByADoubleClick) {
  FillLayers(*d, {3, 2, 4});
  d->drawing.Actif_Layer = 1;
  const long undos = Undos();
  Tool(7);
  Gesture(0, 0, 50, 0);
  Hover(50, 40);
  Click(50, 40);
  Hover(10, 40);
  Click(10, 40);
  SecondPress(10, 40);
  EXPECT_FALSE(ClickByClick::Shown(*d).polygon);
  ASSERT_EQ(d->Dim_Liste, 10);
  const Ref<Objet_Dessin> p = Obj(6);
  EXPECT_EQ(p->Return_type(), 7);
  EXPECT_EQ(p->LPointsX, (CheckedArray<double>{0, 50, 50, 10}));
  EXPECT_EQ(p->LPointsY, (CheckedArray<double>{0, 0, 40, 40}));
  EXPECT_EQ(LayerRuns(), (Runs{{1, 3}, {4, 3}, {7, 4}}));
  EXPECT_EQ(Undos(), undos + 1);
}

TEST_F(FinisherTest, APolygonEndedWithControlAndNoParallelLeavesNothingToFinish) {
  FillLayers(*d, {1});
  Module1::g_para_DecalIn = 5;
  Module1::g_para_NbFoisIn = 0;
  Module1::g_para_NbFoisOut = 0;
  const long undos = Undos();
  Tool(7);
  SetKeys(false, true);  // Option at the press draws parallels with it
  Press(0, 0);
  SetKeys(false);
  Drag(20, 0);
  Drag(50, 0);
  Release(50, 0);
  ASSERT_TRUE(d->Active_Tool().Parallels().Fl_DoObjPara);
  Hover(50, 40);
  Press(50, 40);
  SetKeys(false, false, true);
  Release(50, 40);
  SetKeys(false);
  Module1::g_para_DecalIn = 0;
  EXPECT_FALSE(ClickByClick::Shown(*d).polygon);
  EXPECT_EQ(d->Dim_Liste, 1);
  EXPECT_EQ(d->NbSelected, 0);
  EXPECT_EQ(Undos(), undos);
  EXPECT_FALSE(Crashed());
}

TEST_F(FinisherTest, ThreePointCirclesAndArcs) {
  FillLayers(*d, {1, 1});
  struct Case {
    std::int64_t tool;
    std::int64_t kind;
  } cases[] = {{24, 3}, {25, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    const long undos = Undos();
    const std::int64_t before = d->Dim_Liste;
    Tool(c.tool);
    Gesture(0, 0, 100, 0);
    EXPECT_EQ(d->NbSelected, 2);
    Hover(50, 40);
    Hover(50, 50);
    Click(50, 50);
    ASSERT_EQ(d->Dim_Liste, before + 1);
    EXPECT_EQ(d->NbSelected, 1);
    const std::int64_t at = d->Liste_Selected[1];
    EXPECT_EQ(at, d->drawing.Tab_Layers[0]->nombre_object);
    const Ref<Objet_Dessin> shape = Obj(at);
    EXPECT_EQ(shape->Return_type(), c.kind);
    EXPECT_NEAR(shape->Min_x, 0, 1e-6);
    EXPECT_NEAR(shape->Max_x, 100, 1e-6);
    EXPECT_EQ(d->ObjetsHierarchises(), d->Dim_Liste);
    EXPECT_EQ(d->drawing.Tab_Layers[1]->first_object, at + 1);
    EXPECT_EQ(Undos(), undos + 1);
    EXPECT_EQ(Tool::Number(tools.Tool_Selected), c.tool);
  }
  // A second click on the first point gives up.
  const long undos = Undos();
  const std::int64_t before = d->Dim_Liste;
  Tool(24);
  Gesture(300, 300, 300, 300);
  EXPECT_EQ(d->Dim_Liste, before);
  EXPECT_EQ(Tool::Number(tools.Tool_Selected), 0);
  EXPECT_EQ(Undos(), undos);
}

TEST_F(FinisherTest, ASplineThroughFivePoints) {
  FillLayers(*d, {2, 1, 1});
  d->drawing.Actif_Layer = 1;
  const long undos = Undos();
  Tool(29);
  Gesture(0, 0, 40, 0);
  Hover(60, 30);
  Click(60, 30);
  Hover(80, 0);
  Click(80, 0);
  Hover(100, 30);
  Click(100, 30);
  SecondPress(100, 30);
  EXPECT_FALSE(ClickByClick::Shown(*d).polygon);
  ASSERT_EQ(d->Dim_Liste, 5);
  const Ref<Objet_Dessin> s = Obj(4);
  EXPECT_EQ(s->Return_type(), 9);
  EXPECT_EQ(s->LPointsX, (CheckedArray<double>{0, 40, 60, 80, 100}));
  EXPECT_EQ(s->LPointsY, (CheckedArray<double>{0, 0, 30, 0, 30}));
  EXPECT_EQ(LayerRuns(), (Runs{{1, 2}, {3, 2}, {5, 1}}));
  EXPECT_EQ(Undos(), undos + 1);
}

// --- Leader texts
// ---------------------------------------------------------------------------------

TEST_F(FinisherTest, ALeaderTextGroupsItsTextAndLineInTheActiveLayer) {
  FillLayers(*d, {2, 3});
  Module1::PTTA_Type = 1;
  Module1::PTTA_TextSize = 12;
  Module1::PTTA_LineSize = 0.25;
  Module1::PTTA_Fleche->Affecte(2, 8, 25);
  const long undos = Undos();
  const std::int64_t groups = d->drawing.Nb_groupe;
  Tool(16);
  Gesture(100, 100, 150, 150);
  ASSERT_TRUE(Leaders::Shown(*d).shoulder);
  Hover(180, 150);
  Hover(200, 150);
  Click(200, 150);
  EXPECT_FALSE(Leaders::Shown(*d).shoulder);
  ASSERT_EQ(d->Dim_Liste, 7);
  const Ref<Objet_String> text = Obj(3).as<Objet_String>();
  ASSERT_TRUE(text);
  const Ref<Objet_Polygon> leader = Obj(4).as<Objet_Polygon>();
  ASSERT_TRUE(leader);
  EXPECT_EQ(leader->LPointsX, (CheckedArray<double>{100, 150, 200}));
  EXPECT_EQ(leader->LPointsY, (CheckedArray<double>{100, 150, 150}));
  EXPECT_TRUE(leader->FlecheD);
  EXPECT_EQ(leader->Ep_Trait, 0.25);
  EXPECT_EQ(text->Option2, 0);
  EXPECT_EQ(text->LPointsX[0], 205);
  EXPECT_EQ(d->drawing.Nb_groupe, groups + 1);
  for (const Ref<Objet_Dessin>& o : {Ref<Objet_Dessin>(text), Ref<Objet_Dessin>(leader)}) {
    EXPECT_TRUE(o->isGrouped);
    EXPECT_EQ(o->Num_Group, (CheckedArray<std::int64_t>{groups + 1}));
    EXPECT_TRUE(o->isSelected);
  }
  EXPECT_EQ(d->Liste_Selected, (CheckedArray<std::int64_t>{0, 3, 4}));
  EXPECT_EQ(LayerRuns(), (Runs{{1, 4}, {5, 3}}));
  // The text's editor is open on it; its commit makes the step.
  EXPECT_EQ(d->gesture.NumStringEdit, 3);
  EXPECT_EQ(Undos(), undos);
  Headless(d->view()).noStyledText = "A";
  d->Ferme_EditField_NoStyled();
  EXPECT_EQ(Undos(), undos + 1);
  EXPECT_EQ(d->gesture.NumStringEdit, 0);
  EXPECT_FALSE(Crashed());

  // With a spline leader: text, shoulder, spline; the shoulder going left
  // puts the text right-aligned before it.
  Tool(40);
  Gesture(300, 300, 350, 350);
  Hover(320, 350);
  Hover(300, 350);
  Click(300, 350);
  ASSERT_EQ(d->Dim_Liste, 10);
  EXPECT_EQ(d->NbSelected, 3);
  EXPECT_EQ(Obj(5)->Return_type(), 5);
  EXPECT_EQ(Obj(6)->Return_type(), 1);
  EXPECT_EQ(Obj(7)->Return_type(), 9);
  EXPECT_EQ(Obj(5).as<Objet_String>()->Option2, 2);
  EXPECT_EQ(LayerRuns(), (Runs{{1, 7}, {8, 3}}));
  Headless(d->view()).noStyledText = "B";
  d->Ferme_EditField_NoStyled();
  EXPECT_EQ(Undos(), undos + 2);
}

// The spline leader's way of bending its spline is its own: a spline drawn
// next with the spline tool goes through its clicks.
TEST_F(FinisherTest, ASplineAfterASplineLeaderGoesThroughItsClicks) {
  Tool(40);
  Gesture(300, 300, 350, 350);
  Hover(320, 350);
  Hover(300, 350);
  Click(300, 350);
  Headless(d->view()).noStyledText = "B";
  d->Ferme_EditField_NoStyled();
  const std::int64_t before = d->Dim_Liste;
  Tool(29);
  Gesture(0, 0, 40, 0);
  Hover(60, 30);
  Click(60, 30);
  Hover(80, 0);
  Click(80, 0);
  SecondPress(80, 0);
  ASSERT_EQ(d->Dim_Liste, before + 1);
  const Ref<Objet_Dessin> s = Obj(d->Dim_Liste);
  EXPECT_EQ(s->Return_type(), 9);
  EXPECT_EQ(s->LPointsX, (CheckedArray<double>{0, 40, 60, 80}));
  EXPECT_EQ(s->LPointsY, (CheckedArray<double>{0, 0, 30, 0}));
}

// --- Thinning a freehand stroke ---------------------------------------------------------------

// The stroke as taking its points out one by one from the end leaves it.
void ThinnedOneByOne(std::vector<double>& X, std::vector<double>& Y, double zoom) {
  double t = (10 / zoom) / zoom;
  t = std::clamp(t, 0.1, 20.0);
  for (long b = static_cast<long>(X.size()) - 1; b >= 2; --b) {
    const double dx2 = X[b - 2] - X[b], dy2 = Y[b - 2] - Y[b];
    const double dx1 = X[b - 1] - X[b], dy1 = Y[b - 1] - Y[b];
    if (std::fabs(dx1 * dy2 - dy1 * dx2) < t) {
      X.erase(X.begin() + b - 1);
      Y.erase(Y.begin() + b - 1);
    }
  }
}

// A saw of the given corners, a point halfway along each side.
std::pair<std::vector<double>, std::vector<double>> Saw(int corners) {
  std::vector<double> xs, ys;
  for (int k = 0; k < corners; ++k) {
    xs.push_back(20.0 * k);
    ys.push_back(k % 2 ? 100 : 0);
    xs.push_back(20.0 * k + 10);
    ys.push_back(50);
  }
  return {xs, ys};
}

TEST(FinisherThinning, AStrokeIsThinnedInOnePassAsPointByPoint) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> step(-3, 3);
  std::vector<std::pair<std::vector<double>, std::vector<double>>> strokes = {
      {{}, {}},
      {{0, 1}, {0, 0}},
      {{0, 1, 2}, {0, 0, 0}},
      {{0, 5, 5, 5, 10}, {0, 0, 0, 0, 0}},
      {{0, 10, 10, 0, 0}, {0, 0, 10, 10, 0}},
      Saw(50),
  };
  // A hand's wander, its points a few units apart.
  std::vector<double> xs{0}, ys{0};
  for (int k = 1; k < 3000; ++k) {
    xs.push_back(xs.back() + 2 + step(random));
    ys.push_back(ys.back() + step(random));
  }
  strokes.emplace_back(xs, ys);
  for (const double zoom : {1.0, 0.1, 10.0, 0.7}) {
    for (const auto& [sx, sy] : strokes) {
      std::vector<double> rx = sx, ry = sy;
      ThinnedOneByOne(rx, ry, zoom);
      auto stroke = Objet_Dessin::Make<Objet_Polygon>(nullptr);
      stroke->LPointsX = sx;
      stroke->LPointsY = sy;
      ToolFinish::ThinStroke(*stroke, zoom);
      EXPECT_EQ(stroke->LPointsX.vec(), rx) << sx.size() << " points, zoom " << zoom;
      EXPECT_EQ(stroke->LPointsY.vec(), ry) << sx.size() << " points, zoom " << zoom;
    }
  }
}

// Four times the points take four times the work, not the sixteen of
// shifting the rest of the stroke at every point that goes.
TEST(FinisherThinning, ThinningWorkIsLinearInTheStrokesPoints) {
  auto work = [](int corners) {
    const auto [xs, ys] = Saw(corners);
    auto stroke = Objet_Dessin::Make<Objet_Polygon>(nullptr);
    stroke->LPointsX = xs;
    stroke->LPointsY = ys;
    const std::int64_t steps = TestSupport::WorkOf([&] { ToolFinish::ThinStroke(*stroke, 1); });
    // The corners stay, with the last point; the halfway points go.
    EXPECT_EQ(stroke->LPointsX.Count(), corners + 1);
    return steps;
  };
  EXPECT_TRUE(TestSupport::WorkGrowsLinearly(10000, work));
}

}  // namespace
