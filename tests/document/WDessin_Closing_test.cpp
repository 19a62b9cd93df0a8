/*
 * Checks the two steps of closing a window. Event_CancelClosing asks what to do with unsaved work
 * and returns true when the window must stay; its argument says whether the whole program is
 * quitting. Event_Closing then detaches the window from the globals, menus and tools. The dialogs
 * are scripted: ui->answers holds the button indexes to be given in order, and ui->questions
 * gathers the texts that were asked.
 */
#include <gtest/gtest.h>

#include <QtCore/QFileInfo>

#include "DrawingFixture.h"
#include "core/Translation.h"
#include "objects/Objet_Rect.h"
#include "support/Building.h"
#include "support/DrawingTestAccess.h"

using ClosingTest = DrawingTest;

namespace {

// Button positions in the save question. The enum is unscoped so that its names convert to the
// integers in ui->answers. Texture and model windows use the same three positions under other
// words, hence the plain numbers in their tests.
enum Answer { Save = 0, Cancel = 1, DontSave = 2 };

}  // namespace

TEST_F(ClosingTest, AnEmptyOrUnchangedDrawingClosesWithoutAQuestion) {
  Ref<WDessin> d = NewDrawing();
  d->file.MyFile = Ref<QFileInfo>::make("/tmp/plan.twkd");
  // The first call meets a drawing without objects, the second one with an object but no change.
  // Both name the same path, and the list of recent files must still end with a single entry.
  EXPECT_FALSE(d->Event_CancelClosing(false));
  FillLayers(*d, {1});
  d->file.Fl_Fichiermodifie = false;
  EXPECT_FALSE(d->Event_CancelClosing(false));
  EXPECT_TRUE(ui->questions.isEmpty());
  // The one entry, in the first of the list's slots.
  ASSERT_EQ(Module1::Tab_OpenR.Count(), Module1::nbFilesOpenR);
  EXPECT_EQ(Module1::Tab_OpenR[0]->TAbsolutePath, "/tmp/plan.twkd");
  EXPECT_TRUE(Module1::Tab_OpenR[1].isNil());
  EXPECT_TRUE(Module1::fl_doActiv_WDessin);

  // While a conversion runs, closing a drawing leaves the list of recent files alone.
  Module1::fl_Conversion = true;
  Module1::Tab_OpenR.clear();
  EXPECT_FALSE(d->Event_CancelClosing(false));
  EXPECT_TRUE(Module1::Tab_OpenR.empty());
}

TEST_F(ClosingTest, CancelKeepsTheWindowAndReturnsToTheArrow) {
  Ref<WDessin> d = NewDrawing();
  FillLayers(*d, {2});
  d->Liste_Objet[1]->isSelected = true;
  DrawingTestAccess::Liste_Selected(*d).Append(1);
  DrawingTestAccess::NbSelected(*d) = 1;
  d->file.Fl_Fichiermodifie = true;
  tools.Set_Tool(Tool::FromNumber(3));
  ui->answers = {Cancel};
  EXPECT_TRUE(d->Event_CancelClosing(true));
  EXPECT_EQ(ui->questions,
            QStringList{QString("Do you want to save the changes to \"%1\" before quitting?")
                            .arg(d->file.WName)});
  // Staying open is not quite a return to the state before: the selection is emptied and tool 3
  // gives way to tool 0.
  EXPECT_EQ(d->NbSelected, 0);
  EXPECT_EQ(Tool::Number(tools.Tool_Selected), 0);
  EXPECT_TRUE(Module1::fl_doActiv_WDessin);
}

// The question names the drawing and what is happening: a quit, or a window
// closing while the program goes on; under it, what "Don't save" does.
TEST_F(ClosingTest, TheQuestionSaysWhetherTheProgramQuits) {
  Ref<WDessin> d = NewDrawing();
  FillLayers(*d, {1});
  d->file.WName = "plan.twkd";
  d->file.Fl_Fichiermodifie = true;
  ui->answers = {Cancel, Cancel};
  EXPECT_TRUE(d->Event_CancelClosing(false));
  EXPECT_TRUE(d->Event_CancelClosing(true));
  EXPECT_EQ(ui->questions,
            (QStringList{"Do you want to save the changes to \"plan.twkd\" before closing?",
                         "Do you want to save the changes to \"plan.twkd\" before quitting?"}));
  EXPECT_EQ(ui->explanations, (QStringList(2, "Your changes are lost if you don't save them.")));
}

TEST_F(ClosingTest, DontSaveClosesAndStampsAQuit) {
  Ref<WDessin> d = NewDrawing();
  FillLayers(*d, {1});
  d->file.Fl_Fichiermodifie = true;
  ui->answers = {DontSave};
  ui->ticks = 9000;
  EXPECT_FALSE(d->Event_CancelClosing(true));
  // A quit that goes ahead is stamped with the current tick. Where the window stays, the tests
  // below expect the value to be still -1000.
  EXPECT_EQ(Module1::time_appQuitting, 9000);
}

TEST_F(ClosingTest, ASaveThatWritesNothingKeepsTheWork) {
  Ref<WDessin> d = NewDrawing();
  FillLayers(*d, {1});
  d->file.Fl_Fichiermodifie = true;
  // The save dialog of the untitled drawing is dismissed.
  ui->answers = {Save};
  // Choosing to save is not enough to close: with no file written, the answer counts as a cancel,
  // or the work would be lost.
  EXPECT_TRUE(d->Event_CancelClosing(true));
  EXPECT_EQ(Module1::time_appQuitting, -1000);
  EXPECT_TRUE(Module1::fl_doActiv_WDessin);
}

// A texture window always asks, with the words of a model window: going on
// editing keeps it (and stops a quit), discarding closes it.
TEST_F(ClosingTest, TextureWindowsAlwaysAskAndGoingOnKeepsThem) {
  Ref<WDessin> d = NewDrawing();
  d->file.WName = "Edit texture number 3";
  // Texture_Edited alone brings the question up. The drawing has no object and no change, which
  // would let an ordinary window close silently.
  d->file.Texture_Edited = 3;
  ui->answers = {1};
  EXPECT_TRUE(d->Event_CancelClosing(false));
  EXPECT_EQ(ui->questions, QStringList{"This drawing is a texture."});
  EXPECT_EQ(ui->buttonSets.last(), (QStringList{"Store", "Go on editing", "Discard"}));
  EXPECT_TRUE(Module1::fl_doActiv_WDessin);
  ui->answers = {1};
  EXPECT_TRUE(d->Event_CancelClosing(true));
  EXPECT_EQ(Module1::time_appQuitting, -1000);
  ui->answers = {2};
  EXPECT_FALSE(d->Event_CancelClosing(false));
}

TEST_F(ClosingTest, AnInvalidComposedLineModelKeepsItsWindow) {
  Ref<WDessin> d = NewDrawing();
  d->file.ComposedLine_ModelWindow = true;
  d->New_Layer(true, true);
  TestSupport::Building(*d)->Add_Rect(0, 0, 5, 5, ObjectStyle{.width = 1});
  // An added object lies outside the layers' runs until it is placed, so this puts the rectangle
  // into its layer before the model is examined.
  d->Hierarchise_Objets(1);
  // The first 0 chooses to store, the second dismisses the error message that follows.
  ui->answers = {0, 0};
  EXPECT_TRUE(d->Event_CancelClosing(false));
  EXPECT_EQ(ui->questions.last(), "Error in the model of the composite line.");
  EXPECT_EQ(ui->beeps, 2);
  EXPECT_FALSE(Headless(d->view()).closed);
  EXPECT_TRUE(Module1::fl_doActiv_WDessin);
  // Discarding it closes it.
  ui->answers = {2};
  EXPECT_FALSE(d->Event_CancelClosing(false));
}

TEST_F(ClosingTest, ClosingDetachesTheWindowEvenDuringAQuit) {
  Ref<WDessin> a = NewDrawing();
  Ref<WDessin> b = NewDrawing();
  Module1::fl_AppIsQuitting = true;
  tools.Set_Tool(Tool::FromNumber(5));
  ui->ticks = 100;
  // The quit was stamped 10 ticks before this closing, recent enough for the closing to belong to
  // it.
  Module1::time_appQuitting = 90;
  b->Event_Closing();
  // Window a is still open, but it does not take over: no window is in front after this.
  EXPECT_EQ(Module1::Activ_FDessin, nullptr);
  EXPECT_EQ(Module1::Nb_0penWindows, 1);
  // Part of the quit: the tool stays.
  EXPECT_EQ(Tool::Number(tools.Tool_Selected), 5);
  // With no front window the layouts menu shrinks to one disabled item saying that there is no
  // layout.
  const QList<QAction*> layouts = MenuBar::MenuLayersLayout()->actions();
  ASSERT_EQ(layouts.size(), 1);
  EXPECT_EQ(layouts[0]->text(), Translation::dc_Nolayout());
  EXPECT_FALSE(layouts[0]->isEnabled());
}

TEST_F(ClosingTest, ClosingTheFrontWindowReturnsToTheArrowUnlessComposedLine) {
  Ref<WDessin> d = NewDrawing();
  // Tool 41 outlives the closing of its window, while tool 5 in the second half falls back to 0.
  // No quit is under way in either case.
  tools.Set_Tool(Tool::FromNumber(41));
  d->Event_Closing();
  EXPECT_EQ(Tool::Number(tools.Tool_Selected), 41);
  Ref<WDessin> e = NewDrawing();
  tools.Set_Tool(Tool::FromNumber(5));
  e->Event_Closing();
  EXPECT_EQ(Tool::Number(tools.Tool_Selected), 0);
  EXPECT_EQ(Module1::Nb_0penWindows, 0);
}
