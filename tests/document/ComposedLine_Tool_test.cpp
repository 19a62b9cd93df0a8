// The composed-line tool on a drawing, the edit palette's width, the
// breakdown, the divide command and the cached picture after a move.
#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include "Drag_Fixture.h"
#include "core/Edit_Palette.h"
#include "core/Module1_Colors.h"
#include "document/CanvasRenderer.h"
#include "objects/Objet_ComposedLine.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Oval.h"
#include "platform/Picture.h"
#include "support/Building.h"
#include "support/LooseObjects.h"

namespace {

using TestSupport::LooseLine;

// A library model: the given objects, each with the given option.
Ref<Objet_ComposedLine> Model(std::vector<Ref<Objet_Dessin>> objects, std::int64_t option,
                              double base) {
  // Passed to Put as it is, or placed in Tab_ComposedLines for the tool to find.
  auto m = Objet_Dessin::Make<Objet_ComposedLine>();
  for (const Ref<Objet_Dessin>& o : objects) {
    m->listObjects.Append(o);
    // Kept in step with listObjects: entry i here is the option of object i there, so the two
    // arrays must grow together.
    m->optionObjects.Append(option);
  }
  m->baseLength = base;
  return m;
}

// Gives each test a library of one model, at index 0 and selected. Draw makes a composed line
// through the tool and a mouse gesture; Put adds one directly, for tests that are about what
// happens to the line afterwards.
class ComposedLineToolTest : public DragTest {
 protected:
  void SetUp() override {
    DragTest::SetUp();
    // The colour table is global and outlives a test, so it is filled only when nothing has filled
    // it yet.
    if (Module1::mColors.empty()) Module1::SetPalStandart();
    Module1::Tab_ComposedLines.clear();
    // Model 0: a rising segment repeated every 10.
    Module1::Tab_ComposedLines.Append(Model({LooseLine(0, 0, 10, 10)}, 2, 10));
    Module1::selectedCL = 0;
    // Comes last, so that the tests start counting their undo steps from a drawing that is already
    // set up.
    d->Reset_UndoData();
  }

  // Tool 41 pressed, dragged and released in drawing units (zoom 1).
  Ref<Objet_ComposedLine> Draw(double x0, double y0, double x1, double y1) {
    tools.DoSelectTools(Tool::ComposedLine);
    EXPECT_EQ(tools.Tool_Selected, Tool::ComposedLine);
    Gesture(std::lround(x0), std::lround(y0), std::lround(x1), std::lround(y1));
    // With the arrow back in hand, a later Gesture selects or moves instead of drawing a second
    // line.
    tools.Set_Tool(Tool::Arrow);
    // Liste_Objet counts from 1, so Dim_Liste is both the number of objects and the index of the
    // newest one.
    return d->Liste_Objet[d->Dim_Liste].as<Objet_ComposedLine>();
  }

  // A composed line of the model put in the drawing as a reader puts it.
  Ref<Objet_ComposedLine> Put(const Ref<Objet_ComposedLine>& model, double x0, double y0, double x1,
                              double y1) {
    TestSupport::Building(*d)->Add_ComposedLine(model, x0, y0, x1, y1, ObjectStyle{});
    // The index given is the first object added since the last call: here the one just appended,
    // but 1 in the breakdown test, where two lines are added before it.
    d->Hierarchise_Objets(d->Dim_Liste);
    return d->Liste_Objet[d->Dim_Liste].as<Objet_ComposedLine>();
  }

  void SelectOnly(std::int64_t i) {
    d->Deselect_All(false);
    d->Selectionne_Objet(i, false);
  }
};

}  // namespace

TEST_F(ComposedLineToolTest, TheToolDrawsALineOfTheSelectedModelAsOneStep) {
  d->New_Layer(false, true);
  // Layer 1 is made active so that Num_Layer below proves the line went to the active layer; on
  // layer 0 a default value would pass as well.
  d->drawing.Actif_Layer = 1;
  const long undos = Undos();
  const auto cl = Draw(100, 100, 125, 100);
  ASSERT_TRUE(cl);
  EXPECT_EQ(d->Dim_Liste, 1);
  EXPECT_EQ(cl->Num_Layer, 1);
  EXPECT_EQ(cl->listObjects.Count(), 1);
  // The line must hold its own copies of the model's objects. Were they shared, changing the drawn
  // line would change the library model too.
  EXPECT_NE(cl->listObjects[0].get(), Module1::Tab_ComposedLines[0]->listObjects[0].get());
  EXPECT_EQ(d->NbSelected, 1);
  EXPECT_EQ(d->Liste_Selected[1], 1);
  EXPECT_EQ(Undos(), undos + 1);
  const double x0 = cl->LPointsX[0], y0 = cl->LPointsY[0];
  // 25 units at a base length of 10 take three copies, the count checked after the redo.
  ASSERT_DOUBLE_EQ(cl->LPointsX[1] - x0, 25);
  // Hit where its second copy is drawn, before any paint, through the index.
  EXPECT_TRUE(cl->Clic_On(x0 + 15, y0 + 5, 0.5));
  // The second copy runs from (10, 0) to (20, 10) relative to the start, so (15, 9) is off its
  // stroke but within its height. The line is found there only if the index covers the drawn
  // copies and not just the two end points, which both lie at y0.
  const std::vector<std::int64_t> near = d->Objects_Near(x0 + 15, y0 + 9, 0.5);
  EXPECT_EQ(near, (std::vector<std::int64_t>{1}));

  // Undo takes it away; redo gives it back with its model.
  d->Lit_Undo();
  EXPECT_EQ(d->Dim_Liste, 0);
  d->Lit_Redo();
  ASSERT_EQ(d->Dim_Liste, 1);
  // Read from the list again instead of through cl, since what matters is the object the redo put
  // there.
  const auto back = d->Liste_Objet[1].as<Objet_ComposedLine>();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->listObjects.Count(), 1);
  EXPECT_EQ(back->drawnObjects.Count(), 3);
}

TEST_F(ComposedLineToolTest, TheEditPalettesWidthWidensTheLineAsOneStep) {
  // Two parallel strokes at -5 and 5 make the model 10 wide, the width that the typed value has to
  // replace.
  auto model = Model({LooseLine(0, -5, 10, -5), LooseLine(0, 5, 10, 5)}, 1, 10);
  const auto cl = Put(model, 0, 0, 40, 0);
  SelectOnly(1);
  // Object 1 is named as the displayed one before the palette is filled and read back.
  d->gesture.Num_Displayed = 1;
  cl->Affiche_Donnees(d->file.w_Data_Prefs->unite, 0, 2, 0, 0, false);
  EXPECT_EQ(edit.Label24.Text, "w =");
  EXPECT_TRUE(edit.EditField10.Visible);
  const long undos = Undos();
  edit.EditField10.Text = "20";
  d->Lit_Donnees_EditPalette();
  EXPECT_EQ(Undos(), undos + 1);
  // Typed in the drawing's unit: the copies lie that far apart.
  const double apart = cl->drawnObjects[1]->LPointsY[0] - cl->drawnObjects[0]->LPointsY[0];
  EXPECT_NEAR(apart, cl->largDrawnCL, 1e-9);
  // More than the model's own 10 shows that the typed width was really applied; the check above
  // would also hold for an unchanged line.
  EXPECT_GT(cl->largDrawnCL, 10);
}

TEST_F(ComposedLineToolTest, BreakdownGivesTheSelectedGroupedPiecesAsOneStep) {
  TestSupport::Building(*d)->Add_Line(0, 200, 10, 200, ObjectStyle{});
  TestSupport::Building(*d)->Add_Line(0, 210, 10, 210, ObjectStyle{});
  d->Hierarchise_Objets(1);
  const auto cl = Put(Model({LooseLine(0, 0, 10, 10)}, 2, 10), 0, 0, 30, 0);
  // The line stands first in its layer: its pieces end the run.
  std::swap(DrawingTestAccess::Liste_Objet(*d)[1], DrawingTestAccess::Liste_Objet(*d)[3]);
  // The swap went round the drawing's commands, so the undo data starts again from the swapped
  // order. The undo at the end has to find the composed line at index 1.
  d->Reset_UndoData();
  SelectOnly(1);
  const std::int64_t groups = d->drawing.Nb_groupe;
  const long undos = Undos();
  ASSERT_TRUE(d->HandleMenuItem("ActionDecomposeCL"));
  ASSERT_EQ(d->Dim_Liste, 5);
  EXPECT_EQ(d->NbSelected, 3);
  // Entry 0 is a filler, as the selection counts from 1. The two plain lines have moved down to 1
  // and 2, and the three pieces follow them as 3 to 5.
  EXPECT_EQ(d->Liste_Selected.vec(), (std::vector<std::int64_t>{0, 3, 4, 5}));
  for (std::int64_t i = 3; i <= 5; ++i) {
    EXPECT_EQ(Obj(i)->Return_type(), 1);
    EXPECT_TRUE(Obj(i)->isGrouped);
    // The pieces share one new group, numbered just after the last group in use.
    EXPECT_EQ(Obj(i)->Num_Group.vec(), (std::vector<std::int64_t>{groups + 1}));
  }
  // The third piece starts two base lengths along: 2 × 10 = 20.
  EXPECT_EQ(Obj(5)->LPointsX[0], 20);
  EXPECT_EQ(Undos(), undos + 1);
  d->Lit_Undo();
  ASSERT_EQ(d->Dim_Liste, 3);
  EXPECT_TRUE(Obj(1).as<Objet_ComposedLine>());
}

TEST_F(ComposedLineToolTest, BreakdownOfOneOrNoPieceIsStillOneStep) {
  struct Case {
    const char* name;
    Ref<Objet_ComposedLine> model;
    std::int64_t pieces;
  } cases[] = {{"one piece", Model({LooseLine(0, 0, 10, 0)}, 0, 10), 1},
               {"none", Model({}, 0, 10), 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    d = NewDrawing();
    // The drawing was replaced, so the global front drawing has to follow it before the command
    // runs.
    Module1::Activ_FDessin = d.get();
    Put(c.model, 0, 0, 30, 0);
    d->Reset_UndoData();
    SelectOnly(1);
    const long undos = Undos();
    ASSERT_TRUE(d->HandleMenuItem("ActionDecomposeCL"));
    EXPECT_EQ(d->Dim_Liste, c.pieces);
    EXPECT_EQ(d->NbSelected, c.pieces);
    EXPECT_EQ(Undos(), undos + 1);
    if (c.pieces == 1) {
      // A lone piece gets no group.
      EXPECT_FALSE(Obj(1)->isGrouped);
    }
    d->Lit_Undo();
    ASSERT_EQ(d->Dim_Liste, 1);
    EXPECT_TRUE(Obj(1).as<Objet_ComposedLine>());
  }
}

TEST_F(ComposedLineToolTest, DividingGivesComposedLinesWithTheModel) {
  Put(Module1::Tab_ComposedLines[0], 0, 0, 30, 0);
  SelectOnly(1);
  // The command waits in its modal dialog, so the answer is installed beforehand: three parts,
  // then the confirming button.
  ui->onModal = [](QDialog& box) {
    box.findChild<QLineEdit*>("EditField1")->setText("3");
    box.findChild<QPushButton*>("PushButton1")->click();
  };
  ASSERT_TRUE(d->HandleMenuItem("ActionDivise"));
  ui->onModal = nullptr;
  ASSERT_EQ(d->Dim_Liste, 3);
  for (std::int64_t i = 1; i <= 3; ++i) {
    const auto piece = Obj(i).as<Objet_ComposedLine>();
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->listObjects.Count(), 1);
    // Each piece lays one copy along its own ten units.
    ASSERT_EQ(piece->drawnObjects.Count(), 1);
    // 30 units in three parts: the copies start at 0, 10 and 20.
    EXPECT_DOUBLE_EQ(piece->drawnObjects[0]->LPointsX[0], 10.0 * static_cast<double>(i - 1));
  }
}

TEST_F(ComposedLineToolTest, MovingAWideLineRedrawsOnlyItsAreaAndMatchesAWholeRebuild) {
  // Circles at ±100 across the line: 200 wide.
  auto circle = [](double cx, double cy) {
    auto o = Objet_Dessin::Make<Objet_Oval>();
    o->LPointsX[0] = cx - 3;
    o->LPointsY[0] = cy - 3;
    o->LPointsX[1] = cx + 3;
    o->LPointsY[1] = cy + 3;
    o->Min_Max();
    return Ref<Objet_Dessin>(o);
  };
  Put(Model({circle(5, -100), circle(5, 100)}, 2, 10), 100, 150, 200, 150);
  // This diagonal passes through the area the wide line covers, from about (100, 72) to (200,
  // 176). A partial redraw must therefore restore the part of it that lies there.
  TestSupport::Building(*d)->Add_Line(50, 20, 300, 280, ObjectStyle{.width = 2});
  d->Hierarchise_Objets(2);
  d->Reset_UndoData();
  CanvasRenderer r(*d);
  auto paint = [&](CanvasRenderer& renderer) {
    Picture canvas(d->view().CanvasWidth(), d->view().CanvasHeight());
    renderer.Canvas1_Paint(canvas.graphics());
  };
  paint(r);
  SelectOnly(1);
  paint(r);
  // Read after the selection has been painted, so that only a rebuild caused by the move can
  // change the count.
  const std::int64_t rebuilds = r.WPict_Rebuilds;
  Gesture(150, 150, 180, 170);
  // The gesture goes 30 to the right, so the start moves from 100 to 130.
  EXPECT_EQ(Obj(1)->LPointsX[0], 130);
  paint(r);
  EXPECT_EQ(r.WPict_Rebuilds, rebuilds);
  // A new renderer has no cached picture and draws everything, which makes it the reference for
  // the partly redrawn one.
  CanvasRenderer whole(*d);
  paint(whole);
  const QImage& a = r.WPict->image();
  const QImage& b = whole.WPict->image();
  ASSERT_EQ(a.size(), b.size());
  // Counts all differing pixels but reports the position of the first three only, to keep a
  // failure readable.
  int differ = 0;
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y) && ++differ <= 3) ADD_FAILURE() << x << ", " << y;
  EXPECT_EQ(differ, 0);
}

// The width shows what was typed, to the palette's decimals, in the
// drawing's unit at its scale: not the last digits its conversion leaves.
TEST_F(ComposedLineToolTest, TheWidthShowsWhatWasTyped) {
  d->file.w_Data_Prefs->unite = 1;  // metres
  d->file.w_Data_Prefs->echelle = 50;
  auto model = Model({LooseLine(0, -5, 10, -5), LooseLine(0, 5, 10, 5)}, 1, 10);
  const auto cl = Put(model, 0, 0, 400, 0);
  SelectOnly(1);
  d->gesture.Num_Displayed = 1;
  cl->Affiche_Donnees(d->file.w_Data_Prefs->unite, 0, 2, 0, 0, false);
  edit.EditField10.Text = "1.5";
  d->Lit_Donnees_EditPalette();
  // Shown again after the commit, so the text has been converted to the drawing's units and back.
  cl->Affiche_Donnees(d->file.w_Data_Prefs->unite, 0, 2, 0, 0, false);
  EXPECT_EQ(edit.Label24.Text, "w =");
  EXPECT_EQ(edit.Label17.Text, "1.50");
}
