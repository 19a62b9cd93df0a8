/*
 * Sends menu item names to a drawing and checks the answer, the tool, the locks and the undo list
 * that result. HandleMenuItem answers true when the command acted, and false when it is not built
 * or the drawing has no handler for it. Commands are registered in two tables, DrawingCommands and
 * AppCommands, and MenuDescription places them in the bar; the last test compares the three by
 * name, without needing a drawing.
 */
#include <gtest/gtest.h>

#include <map>

#include "DrawingFixture.h"
#include "app/AppCommands.h"
#include "document/DrawingCommands.h"
#include "support/Building.h"

using MenusTest = DrawingTest;

TEST_F(MenusTest, EveryWindowItemOfTheBarIsBound) {
  Ref<WDessin> d = NewDrawing();
  // A new window command has to be added here as well, or the handler count below no longer
  // matches.
  const char* names[] = {"ActionConverttolines",
                         "ActionConverttopolygon",
                         "ActionConverttoSpline",
                         "ActionCutlineswithlines",
                         "ActionCutlinesWRO",
                         "ActionDivise",
                         "ActionDuplicate",
                         "ActionFusionner",
                         "ActionGroup",
                         "ActionHachures",
                         "ActionLengthArea",
                         "ActionMirrorhorizontal",
                         "ActionMirrorvertical",
                         "ActionMoveandDuplicate",
                         "ActionParallels",
                         "ActionRotate",
                         "ActionScale",
                         "ActionSelectjoinedlines",
                         "ActionSendBackward",
                         "ActionSendForward",
                         "ActionSendToBack",
                         "ActionSendToFront",
                         "ActionSymetrie",
                         "ActionTextures",
                         "MTextFind",
                         "ActionUnGroup",
                         "Action_Apply_Attributes",
                         "Action_Lock",
                         "Action_UnLock",
                         "AlignBottom",
                         "AlignHcenter",
                         "AlignLeft",
                         "AlignRight",
                         "AlignTop",
                         "AlignVcenter",
                         "DistributeBottom",
                         "DistributeHcenter",
                         "DistributeLeft",
                         "DistributeRight",
                         "DistributeTop",
                         "DistributeVcenter",
                         "EditDrawingsize",
                         "EditParallels",
                         "EditSelectAll",
                         "EditPasteSpecial",
                         "AlignHVCenter",
                         "ActionDecomposeCL",
                         "WindowsInfo",
                         "FileClose",
                         "FileSave",
                         "SaveasTarnwickfile",
                         "SaveasTarnwickmodel",
                         "SaveasOther",
                         "SaveasDXFfile",
                         "SaveasDWGfile",
                         "FileImportPicture",
                         "FileFimp",
                         "FileImp",
                         "FileExportPDF",
                         "TransformUppercase",
                         "TransformLowercase",
                         "TransformCapitalise"};
  // Each answers that it acted, unless its command is not built yet: then
  // it reports that nothing was done.
  for (const char* name : names) {
    SCOPED_TRACE(name);
    // The drawing starts empty with no selection, so a built command must answer true even when it
    // finds nothing to work on.
    EXPECT_EQ(d->HandleMenuItem(name), MenuDescription::IsBuilt(name));
  }
  // Fixed examples, since the comparison above would also hold if both sides were false.
  EXPECT_TRUE(MenuDescription::IsBuilt("ActionDecomposeCL"));
  EXPECT_TRUE(MenuDescription::IsBuilt("Action_Lock"));
  // Close asks the window to close as its close box would.
  EXPECT_TRUE(Headless(d->view()).closeAsked);
  // The window stays open after FileClose, so the names after it in the list still run on a live
  // drawing.
  EXPECT_FALSE(Headless(d->view()).closed);
  // The Tools menu's 40 items are bound with them, the view's five (four
  // zooms, adding a stored view) and the Edit menu's six (undo, redo, cut,
  // copy, paste, clear).
  EXPECT_EQ(d->display.MenuHandlers.size(), std::size(names) + 40 + 5 + 6);
  // Tool 0 is set first so that the 3 below can come from Rect_2E alone; an earlier item may have
  // changed the tool.
  tools.Set_Tool(Tool::FromNumber(0));
  EXPECT_TRUE(d->HandleMenuItem("Rect_2E"));
  EXPECT_EQ(Tool::Number(tools.Tool_Selected), 3);
  EXPECT_FALSE(d->HandleMenuItem("FileOpen"));
}

TEST_F(MenusTest, SymmetryStartsTheAxisAndKeepsTheSelection) {
  Ref<WDessin> d = NewDrawing();
  TestSupport::Building(*d)->Add_Line(0, 0, 1, 1, ObjectStyle{.width = 1, .selected = true});
  tools.Set_Tool(Tool::FromNumber(3));
  EXPECT_TRUE(d->ActionSymetrie());
  // The second call finds the axis tool already set and must answer the same, without dropping the
  // selection.
  EXPECT_TRUE(d->ActionSymetrie());
  EXPECT_EQ(Tool::Number(tools.Tool_Selected), -1001);
  EXPECT_EQ(Module1::IDCursor, 415);
  EXPECT_EQ(d->NbSelected, 1);
  // Left to the end because ActionSymetrie throws without the palette.
  Module1::mTools_Palette = nullptr;
  EXPECT_THROW(d->ActionSymetrie(), NilObjectException);
}

TEST_F(MenusTest, LockingGoesThroughItsItem) {
  Ref<WDessin> d = NewDrawing();
  TestSupport::Building(*d)->Add_Line(0, 0, 1, 1, ObjectStyle{.width = 1, .selected = true});
  // Counted after the line is added, so the one extra snapshot comes from locking.
  const auto snapshots = d->drawing.Array_UndoData.Count();
  // Dispatch is given a name and no drawing; the command still has to reach the drawing just made.
  MenuBar::Dispatch("Action_Lock");
  EXPECT_TRUE(d->Liste_Objet[1]->isLocked);
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), snapshots + 1);
}

TEST_F(MenusTest, ShortcutsMapToThisPlatformsKeys) {
  EXPECT_EQ(MenuDescription::KeySequenceText("Cmd+Shift+F"), "Ctrl+Shift+F");
  // The last plus is the key itself, not a separator, and has to survive the translation.
  EXPECT_EQ(MenuDescription::KeySequenceText("Cmd++"), "Ctrl++");
  // Control becomes Meta because Ctrl already stands for Cmd; with one name for both, two
  // different shortcuts could collide.
  EXPECT_EQ(MenuDescription::KeySequenceText("Control+B"), "Meta+B");
  EXPECT_EQ(MenuDescription::KeySequenceText("Cmd+Option+V"), "Ctrl+Alt+V");
}

// Each command is registered once, by the drawing or by the application (a
// name in both would never reach the application's handler), and the bar
// places each at most once.
TEST(CommandTables, EachCommandIsRegisteredOnceAndPlacedAtMostOnce) {
  std::map<QString, int> registered;
  for (const DrawingCommands::Command& c : DrawingCommands::All()) ++registered[c.name];
  for (const AppCommands::Command& c : AppCommands::All()) ++registered[c.name];
  for (const auto& [name, n] : registered) EXPECT_EQ(n, 1) << name.toStdString();
  std::map<QString, int> placed;
  // Items that neither table registers are skipped, so the names in placed are a subset of those
  // in registered.
  for (const MenuDescription::Item& it : MenuDescription::Items())
    if (registered.count(it.name)) ++placed[it.name];
  for (const auto& [name, n] : placed) EXPECT_EQ(n, 1) << name.toStdString();
  // Only the merge of the selection is reached by name alone.
  EXPECT_EQ(registered.size() - placed.size(), 1u);
  // The sizes show that one registered name has no place in the bar; this line shows which.
  EXPECT_FALSE(placed.count("ActionFusionner"));
}
