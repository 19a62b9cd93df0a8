#include <gtest/gtest.h>

#include <cmath>

#include "DrawingFixture.h"
#include "core/Data_Cote.h"
#include "core/Module1.h"
#include "core/PaletteWindow.h"
#include "dialogs/DialogWindows.h"
#include "document/ComposedLineModels.h"
#include "document/DialEditComposedLine.h"
#include "document/DialogHost.h"
#include "document/DocumentEdit.h"
#include "document/DocumentHost.h"
#include "document/HeadlessDrawingView.h"
#include "fileformat/DocumentFile.h"
#include "objects/Objet_ComposedLine.h"
#include "objects/Objet_Rect.h"
#include "support/Building.h"

namespace {

enum ModelsAnswer { OK = 0, GoOnEditing = 1, Discard = 2 };

// A model of the given length whose objects are rectangles at x = 10 k.
Ref<Objet_ComposedLine> LibraryModel(double base, std::vector<std::int64_t> options) {
  auto m = Objet_Dessin::Make<Objet_ComposedLine>();
  m->baseLength = base;
  for (std::size_t k = 0; k < options.size(); ++k) {
    auto r = Objet_Dessin::Make<Objet_Rect>();
    r->LPointsX[0] = 10.0 * static_cast<double>(k);
    r->LPointsY[0] = -3;
    r->LPointsX[1] = 10.0 * static_cast<double>(k) + 5;
    r->LPointsY[1] = 3;
    r->Min_Max();
    m->listObjects.Append(r);
    m->optionObjects.Append(options[k]);
  }
  return m;
}

// The model windows open on a headless host; the editor dialog is answered
// by a script of outcomes ('O' OK, 'C' Cancel, 'E' Edit), recording what it
// was opened on.
class ComposedLineModelsTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    previous = DocumentHost::install(std::make_unique<DocumentHost>());
    Module1::Tab_ComposedLines.clear();
    Module1::selectedCL = 0;
    DialogHost::Install<DialEditComposedLine>([this](DialEditComposedLine& dialog) {
      opened.push_back(dialog.lComposedLine);
      const char outcome = outcomes.empty() ? 'C' : outcomes.front();
      if (!outcomes.empty()) outcomes.erase(0, 1);
      if (outcome == 'O') dialog.Button1_Pressed();
      if (outcome == 'E') dialog.Button3_Pressed();
    });
  }
  void TearDown() override {
    // The window start-up installed comes back for the other tests.
    DialogWindows::Install_DialEditComposedLine();
    for (const Ref<WDessin>& d : DocumentHost::instance().madeDrawings) d->Event_Closing();
    DocumentHost::install(std::move(previous));
    Module1::Tab_ComposedLines.clear();
    DrawingTest::TearDown();
  }

  void Library(int count) {
    for (int i = 0; i < count; ++i) Module1::Tab_ComposedLines.Append(LibraryModel(100 + i, {1}));
  }

  static double LineLength(WDessin& d) {
    const Objet_Dessin& l = *d.Liste_Objet[1];
    return std::hypot(l.LPointsX[1] - l.LPointsX[0], l.LPointsY[1] - l.LPointsY[0]);
  }

  std::unique_ptr<DocumentHost> previous;
  std::string outcomes;
  std::vector<Ref<Objet_ComposedLine>> opened;
};

TEST_F(ComposedLineModelsTest, PlusOpensANewModelAndClosingAppendsIt) {
  Library(5);
  const std::int64_t userL1 = Module1::g_Data_Cote->Cote_L1;
  Module1::g_Data_Cote->Cote_L1 = Data_Cote().Cote_L1 + 7;
  const Ref<WDessin> d = Module1::EditAdd_CompositeLine(5);
  Module1::g_Data_Cote->Cote_L1 = userL1;
  ASSERT_TRUE(d);
  // The user's default dimension style stays out of a model window.
  EXPECT_EQ(d->file.w_Data_Cote->Cote_L1, Data_Cote().Cote_L1);
  EXPECT_EQ(d->file.WName, "Edit composite line number 5");
  EXPECT_EQ(d->Title(), d->file.WName);
  EXPECT_TRUE(d->file.ComposedLine_ModelWindow);
  EXPECT_TRUE(Headless(d->view()).visible);
  ASSERT_EQ(d->drawing.Tab_Layers.Count(), 2);
  EXPECT_EQ(d->drawing.Actif_Layer, 0);
  // The red line, then the two hints on the second layer.
  ASSERT_EQ(d->Dim_Liste, 3);
  EXPECT_EQ(d->Liste_Objet[1]->CLine, 1);
  EXPECT_DOUBLE_EQ(LineLength(*d), 150);
  EXPECT_EQ(d->Liste_Objet[2]->Num_Layer, 1);
  EXPECT_EQ(d->Liste_Objet[3]->Num_Layer, 1);
  EXPECT_EQ(d->NbSelected, 0);
  EXPECT_DOUBLE_EQ(d->display.dx_origine, d->Liste_Objet[1]->LPointsX[0]);
  EXPECT_DOUBLE_EQ(d->display.dy_origine, d->Liste_Objet[1]->LPointsY[0]);
  EXPECT_EQ(d->file.w_Data_Prefs->unite, -1);
  EXPECT_EQ(Module1::Tab_ComposedLines.Count(), 5);

  const double x0 = d->display.dx_origine;
  const double y0 = d->display.dy_origine;
  TestSupport::Building(*d)->Add_Line(x0 + 10, y0 - 5, x0 + 60, y0 - 5, ObjectStyle{.width = 1});
  d->Ordonne_Liste();
  ui->answers = {OK};
  EXPECT_FALSE(d->Event_CancelClosing(false));
  EXPECT_EQ(ui->questions.first(), "This drawing is the model of a composite line.");
  ASSERT_EQ(Module1::Tab_ComposedLines.Count(), 6);
  EXPECT_EQ(Module1::selectedCL, 5);
  const Objet_ComposedLine& m = *Module1::Tab_ComposedLines[5];
  EXPECT_EQ(m.baseLength, 150);
  ASSERT_EQ(m.listObjects.Count(), 1);
  EXPECT_DOUBLE_EQ(m.listObjects[0]->LPointsX[0], 10);
  EXPECT_DOUBLE_EQ(m.listObjects[0]->LPointsY[0], -5);
  EXPECT_EQ(m.listObjects[0]->Num_Layer, 0);
  EXPECT_EQ(m.optionObjects.vec(), std::vector<std::int64_t>{1});
  EXPECT_FALSE(Headless(d->view()).visible);
  // The editor opened on a copy of the new model.
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_NE(opened[0].get(), &m);
  EXPECT_EQ(opened[0]->listObjects.Count(), 1);
}

TEST_F(ComposedLineModelsTest, TheRedLineRoundsToTheModelLengthAndCancelStoresNothing) {
  const struct {
    double length;
    double base;
  } cases[] = {{200.4, 200}, {200.6, 201}, {150, 150}};
  for (const auto& c : cases) {
    Module1::Tab_ComposedLines.clear();
    Library(1);
    const Ref<WDessin> d = Module1::EditAdd_CompositeLine(1);
    Objet_Dessin& line = *d->Liste_Objet[1];
    line.LPointsX[1] = line.LPointsX[0] + c.length;
    line.Min_Max();
    ui->answers = {OK};
    EXPECT_FALSE(d->Event_CancelClosing(false));
    ASSERT_EQ(Module1::Tab_ComposedLines.Count(), 2) << c.length;
    EXPECT_EQ(Module1::Tab_ComposedLines[1]->baseLength, c.base) << c.length;
    EXPECT_TRUE(Module1::Tab_ComposedLines[1]->listObjects.empty());
  }
  const Ref<WDessin> d = Module1::EditAdd_CompositeLine(0);
  ui->answers = {Discard};
  EXPECT_FALSE(d->Event_CancelClosing(false));
  EXPECT_EQ(Module1::Tab_ComposedLines.Count(), 2);
  EXPECT_EQ(Module1::Tab_ComposedLines[0]->baseLength, 100);
  EXPECT_EQ(opened.size(), 3u);
}

TEST_F(ComposedLineModelsTest, AnUnchangedModelComesBackAsItWas) {
  Library(2);
  Module1::Tab_ComposedLines.Append(LibraryModel(120, {2, 3, 1}));
  Module1::selectedCL = 0;
  const Ref<Objet_ComposedLine> before = Module1::Tab_ComposedLines[2];
  const Ref<WDessin> d = Module1::EditAdd_CompositeLine(2);
  EXPECT_EQ(d->Dim_Liste, 6);
  ui->answers = {OK};
  EXPECT_FALSE(d->Event_CancelClosing(false));
  ASSERT_EQ(Module1::Tab_ComposedLines.Count(), 3);
  EXPECT_EQ(Module1::selectedCL, 0);
  const Objet_ComposedLine& m = *Module1::Tab_ComposedLines[2];
  EXPECT_EQ(m.baseLength, 120);
  EXPECT_EQ(m.optionObjects.vec(), (std::vector<std::int64_t>{2, 3, 1}));
  ASSERT_EQ(m.listObjects.Count(), 3);
  for (long k = 0; k < 3; ++k)
    for (long p = 0; p < 2; ++p) {
      EXPECT_DOUBLE_EQ(m.listObjects[k]->LPointsX[p], before->listObjects[k]->LPointsX[p]);
      EXPECT_DOUBLE_EQ(m.listObjects[k]->LPointsY[p], before->listObjects[k]->LPointsY[p]);
    }
}

TEST_F(ComposedLineModelsTest, OptionsFollowPositionsAndLaterLayersComeLast) {
  Module1::Tab_ComposedLines.Append(LibraryModel(120, {2, 3, 1}));
  Module1::Tab_ComposedLines.Append(LibraryModel(80, {2, 3}));
  {
    // The second object deleted: the remaining two take the first two codes.
    const Ref<WDessin> d = Module1::EditAdd_CompositeLine(0);
    {
      DocumentEdit edit(*d);
      edit.Take_Object(3);
      edit.Objects_Changed();
    }
    d->Ordonne_Liste();
    ui->answers = {OK};
    EXPECT_FALSE(d->Event_CancelClosing(false));
    const Objet_ComposedLine& m = *Module1::Tab_ComposedLines[0];
    ASSERT_EQ(m.listObjects.Count(), 2);
    EXPECT_DOUBLE_EQ(m.listObjects[1]->LPointsX[0], 20);
    EXPECT_EQ(m.optionObjects.vec(), (std::vector<std::int64_t>{2, 3}));
  }
  {
    // Two objects added, one on a third layer: new objects get 1, and the
    // third layer's come after the first's, on what is then layer 1.
    const Ref<WDessin> d = Module1::EditAdd_CompositeLine(1);
    d->New_Layer(true, true);
    d->drawing.Actif_Layer = 2;
    TestSupport::Building(*d)->Add_Line(0, 0, 5, 5, ObjectStyle{.width = 1});
    d->Ordonne_Liste();
    d->drawing.Actif_Layer = 0;
    TestSupport::Building(*d)->Add_Line(1, 1, 6, 6, ObjectStyle{.width = 1});
    d->Ordonne_Liste();
    ui->answers = {OK};
    EXPECT_FALSE(d->Event_CancelClosing(false));
    const Objet_ComposedLine& m = *Module1::Tab_ComposedLines[1];
    ASSERT_EQ(m.listObjects.Count(), 4);
    EXPECT_EQ(m.optionObjects.vec(), (std::vector<std::int64_t>{2, 3, 1, 1}));
    EXPECT_EQ(m.listObjects[2]->Num_Layer, 0);
    EXPECT_EQ(m.listObjects[3]->Num_Layer, 1);
  }
}

// Faults mended: the role, not the name, makes a model window; the entry
// held, not the number, is what the close replaces.
TEST_F(ComposedLineModelsTest, AUserDrawingNamedLikeAModelWindowIsOrdinary) {
  Library(3);
  Ref<WDessin> d = NewDrawing();
  d->file.WName = "Edit composite line number 2";
  FillLayers(*d, {1, 1});
  d->file.Fl_Fichiermodifie = true;
  ui->answers = {1};  // Cancel in the save question
  EXPECT_TRUE(d->Event_CancelClosing(false));
  EXPECT_EQ(ui->questions, QStringList{"Do you want to save the changes to \"Edit composite line "
                                       "number 2\" before closing?"});
  EXPECT_EQ(d->drawing.Tab_Layers.Count(), 2);
  EXPECT_EQ(Module1::Tab_ComposedLines.Count(), 3);
  EXPECT_EQ(Module1::Tab_ComposedLines[2]->baseLength, 102);
  // The composed-line tool is not refused there.
  Module1::Activ_FDessin = d.get();
  EXPECT_TRUE(PaletteHost::instance().ToolChangeAllowed(Tool::ComposedLine));
  const Ref<WDessin> model = Module1::EditAdd_CompositeLine(0);
  Module1::Activ_FDessin = model.get();
  EXPECT_FALSE(PaletteHost::instance().ToolChangeAllowed(Tool::ComposedLine));
  Module1::Activ_FDessin = nullptr;
}

TEST_F(ComposedLineModelsTest, AModelDeletedWhileItsWindowIsOpenIsAppended) {
  Library(4);
  const Ref<Objet_ComposedLine> third = Module1::Tab_ComposedLines[3];
  const Ref<WDessin> d = Module1::EditAdd_CompositeLine(2);
  Module1::Tab_ComposedLines.Remove(2);
  Module1::selectedCL = -1;
  ui->answers = {OK};
  EXPECT_FALSE(d->Event_CancelClosing(false));
  ASSERT_EQ(Module1::Tab_ComposedLines.Count(), 4);
  EXPECT_EQ(Module1::Tab_ComposedLines[2].get(), third.get());
  EXPECT_EQ(Module1::Tab_ComposedLines[3]->baseLength, 102);
  EXPECT_EQ(Module1::selectedCL, 3);

  // A model moved by a deletion before it is still the one replaced.
  const Ref<WDessin> e = Module1::EditAdd_CompositeLine(3);
  Module1::Tab_ComposedLines.Remove(0);
  Objet_Dessin& line = *e->Liste_Objet[1];
  line.LPointsX[1] = line.LPointsX[0] + 77;
  line.Min_Max();
  ui->answers = {OK};
  EXPECT_FALSE(e->Event_CancelClosing(false));
  ASSERT_EQ(Module1::Tab_ComposedLines.Count(), 3);
  EXPECT_EQ(Module1::Tab_ComposedLines[2]->baseLength, 77);
}

TEST_F(ComposedLineModelsTest, ModelObjectsOfLaterLayersOpenOnTheFirstLayer) {
  Ref<Objet_ComposedLine> m = LibraryModel(100, {1, 1});
  m->listObjects[0]->Num_Layer = 1;
  m->listObjects[1]->Num_Layer = 4;
  Module1::Tab_ComposedLines.Append(m);
  const Ref<WDessin> d = Module1::EditAdd_CompositeLine(0);
  ASSERT_EQ(d->Dim_Liste, 5);
  for (std::int64_t i = 1; i <= 3; ++i) EXPECT_EQ(d->Liste_Objet[i]->Num_Layer, 0) << i;
  EXPECT_EQ(d->drawing.Tab_Layers[0]->nombre_object, 3);
  EXPECT_EQ(d->drawing.Tab_Layers[1]->nombre_object, 2);
}

TEST_F(ComposedLineModelsTest, AnEmptyOrInvalidModelKeepsItsWindow) {
  Library(1);
  const Ref<WDessin> d = Module1::EditAdd_CompositeLine(0);
  d->drawing.Actif_Layer = 0;
  {
    DocumentEdit edit(*d);
    edit.Take_Object(1);
    edit.Objects_Changed();
  }
  d->Ordonne_Liste();
  ui->answers = {OK, OK};
  EXPECT_TRUE(d->Event_CancelClosing(false));
  EXPECT_EQ(ui->questions.last(), "Error in the model of the composite line.");
  EXPECT_EQ(ui->beeps, 2);
  EXPECT_EQ(Module1::Tab_ComposedLines.Count(), 1);
  EXPECT_TRUE(opened.empty());
  // The hint layer made active: its deletion is refused, the window stays.
  const Ref<WDessin> e = Module1::EditAdd_CompositeLine(1);
  e->drawing.Actif_Layer = 1;
  ui->answers = {OK};
  EXPECT_TRUE(e->Event_CancelClosing(false));
  EXPECT_EQ(Module1::Tab_ComposedLines.Count(), 1);
}

TEST_F(ComposedLineModelsTest, TheEditorsOutcomeReachesTheLibrary) {
  Library(2);
  Module1::selectedCL = 1;
  Module1::Tab_ComposedLines[1]->largModelCL = 7;
  Module1::Tab_ComposedLines[1]->largDrawnCL = 9;
  // OK: the edited copy replaces the entry, its widths to be measured again.
  outcomes = "O";
  DialogHost::Install<DialEditComposedLine>([this](DialEditComposedLine& dialog) {
    opened.push_back(dialog.lComposedLine);
    dialog.ListBox1_CellAction(0, 2, true);
    if (outcomes == "O") dialog.Button1_Pressed();
    if (outcomes == "E") dialog.Button3_Pressed();
  });
  Module1::Affiche_DialEditComposedLine();
  EXPECT_EQ(Module1::Tab_ComposedLines[1]->optionObjects.vec(), std::vector<std::int64_t>{3});
  EXPECT_EQ(Module1::Tab_ComposedLines[1]->largModelCL, -1);
  EXPECT_EQ(Module1::Tab_ComposedLines[1]->largDrawnCL, -1);
  EXPECT_EQ(DocumentHost::instance().madeDrawings.size(), 0u);
  // Cancel drops the change; Edit drops it too and opens the stored model.
  outcomes = "C";
  Module1::Tab_ComposedLines[1]->optionObjects[0] = 0;
  Module1::Affiche_DialEditComposedLine();
  EXPECT_EQ(Module1::Tab_ComposedLines[1]->optionObjects[0], 0);
  outcomes = "E";
  Module1::Affiche_DialEditComposedLine();
  EXPECT_EQ(Module1::Tab_ComposedLines[1]->optionObjects[0], 0);
  ASSERT_EQ(DocumentHost::instance().madeDrawings.size(), 1u);
  EXPECT_EQ(DocumentHost::instance().madeDrawings[0]->file.WName, "Edit composite line number 1");
  // A window open on the entry while the editor replaces it still replaces
  // it when it closes.
  outcomes = "O";
  Module1::Affiche_DialEditComposedLine();
  const Ref<WDessin> d = DocumentHost::instance().madeDrawings[0];
  outcomes = "C";
  ui->answers = {OK};
  EXPECT_FALSE(d->Event_CancelClosing(false));
  EXPECT_EQ(Module1::Tab_ComposedLines.Count(), 2);
  // No selection: a beep only.
  const std::size_t shown = opened.size();
  Module1::selectedCL = -1;
  Module1::Affiche_DialEditComposedLine();
  EXPECT_EQ(opened.size(), shown);
  EXPECT_EQ(ui->beeps, 1);
}

}  // namespace

namespace {

// Undo in a model window comes back to the model as the window opened it,
// hints, unit and scale included, and never to an empty window.
TEST_F(ComposedLineModelsTest, UndoInAModelWindowBringsBackWhatWasDeleted) {
  Library(1);
  const Ref<WDessin> d = Module1::EditAdd_CompositeLine(1);
  ASSERT_EQ(d->Dim_Liste, 3);
  const double x1 = d->Liste_Objet[1]->LPointsX[1];
  d->Selectionne_Objet(1, true);
  ASSERT_TRUE(d->EditClear());
  ASSERT_EQ(d->Dim_Liste, 2);
  ASSERT_TRUE(d->EditUndo());
  ASSERT_EQ(d->Dim_Liste, 3);
  EXPECT_EQ(d->Liste_Objet[1]->CLine, 1);
  EXPECT_DOUBLE_EQ(d->Liste_Objet[1]->LPointsX[1], x1);
  EXPECT_EQ(d->Liste_Objet[2]->Num_Layer, 1);
  EXPECT_EQ(d->drawing.Tab_Layers.Count(), 2);
  EXPECT_EQ(d->file.w_Data_Prefs->echelle, 1);
  EXPECT_EQ(d->file.w_Data_Prefs->unite, -1);
  EXPECT_EQ(d->drawing.Tab_Layers[0]->Scale, 1);
  // Nothing before the opening to undo: the window stays as it opened.
  d->EditUndo();
  EXPECT_EQ(d->Dim_Liste, 3);
  EXPECT_EQ(d->file.w_Data_Prefs->unite, -1);
}

// A store that is refused changes nothing: the hints stay, and the message
// says what is wrong. The question's third answer keeps the window as it is.
TEST_F(ComposedLineModelsTest, ARefusedStoreKeepsTheHintsAndSaysWhy) {
  Library(1);
  const Ref<WDessin> d = Module1::EditAdd_CompositeLine(1);
  d->Selectionne_Objet(1, true);
  ASSERT_TRUE(d->EditClear());
  ASSERT_EQ(d->Dim_Liste, 2);
  ui->answers = {OK, OK};
  EXPECT_TRUE(d->Event_CancelClosing(false));
  EXPECT_EQ(ui->beeps, 2);
  EXPECT_EQ(ui->questions.last(), "Error in the model of the composite line.");
  EXPECT_EQ(ui->explanations.last(), "The red length line must be the first object of the model.");
  ASSERT_EQ(d->Dim_Liste, 2);
  ASSERT_EQ(d->drawing.Tab_Layers.Count(), 2);
  EXPECT_EQ(d->drawing.Tab_Layers[1]->nombre_object, 2);
  EXPECT_EQ(Module1::Tab_ComposedLines.Count(), 1);
  EXPECT_TRUE(opened.empty());

  // Store, Go on editing, Discard: going on keeps the window and its work.
  ui->answers = {GoOnEditing};
  EXPECT_TRUE(d->Event_CancelClosing(false));
  EXPECT_EQ(ui->buttonSets.last(), (QStringList{"Store", "Go on editing", "Discard"}));
  EXPECT_EQ(d->Dim_Liste, 2);
  EXPECT_TRUE(Module1::fl_doActiv_WDessin);
  ui->answers = {Discard};
  EXPECT_FALSE(d->Event_CancelClosing(false));
  EXPECT_EQ(Module1::Tab_ComposedLines.Count(), 1);
}

// Save in a model window stores the model in the library and leaves the
// window open with its hints; no file is asked for.
TEST_F(ComposedLineModelsTest, SaveInAModelWindowStoresTheModel) {
  Library(1);
  const Ref<WDessin> d = Module1::EditAdd_CompositeLine(1);
  const double x0 = d->display.dx_origine;
  const double y0 = d->display.dy_origine;
  TestSupport::Building(*d)->Add_Line(x0 + 10, y0 - 5, x0 + 60, y0 - 5, ObjectStyle{.width = 1});
  d->Ordonne_Liste();
  EXPECT_TRUE(DocumentFile::FileSave(*d));
  EXPECT_TRUE(ui->lastSaveProposed.isEmpty());
  ASSERT_EQ(Module1::Tab_ComposedLines.Count(), 2);
  EXPECT_EQ(Module1::Tab_ComposedLines[1]->listObjects.Count(), 1);
  EXPECT_EQ(Module1::Tab_ComposedLines[1]->baseLength, 150);
  EXPECT_TRUE(Headless(d->view()).visible);
  EXPECT_EQ(d->Dim_Liste, 4);
  EXPECT_TRUE(opened.empty());
  // Saved again, it replaces what it stored rather than adding a model.
  EXPECT_TRUE(DocumentFile::FileSave(*d));
  EXPECT_EQ(Module1::Tab_ComposedLines.Count(), 2);
}

}  // namespace
