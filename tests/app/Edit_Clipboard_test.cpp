// The Edit menu's clipboard, delete, undo and redo commands in the real
// application: shortcuts and keys typed on the drawing window, menu items
// chosen, and objects pasted into another drawing window.
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include "AppFixture.h"
#include "core/Tools_Palette.h"
#include "document/WDessin.h"
#include "support/Building.h"

namespace {

// Holds no state of its own. Both helpers act on the fixture's window, so a test that opens a
// second drawing has to look up that window's menu items itself.
class AppEdit : public DrawingAppFixture {
 protected:
  // Sent to the native window and not to a widget, so Qt resolves focus and shortcuts as for a
  // real key press.
  void Key(Qt::Key key, Qt::KeyboardModifiers m = {}) {
    QTest::keyClick(window->windowHandle(), key, m);
  }
  // The menu bar's handler runs first, so the state read follows the latest selection or copy.
  bool Enabled(const char* name) {
    MenuBar::Event_MenuBarSelected();
    return ItemOf(window, name)->isEnabled();
  }
};

TEST_F(AppEdit, CopyPasteDeleteUndoAndRedoFromTheKeyboard) {
  for (int i = 0; i < 3; ++i)
    TestSupport::Building(*doc)->Add_Line(100, 100 + 40 * i, 200, 100 + 40 * i,
                                          ObjectStyle{.width = 1, .lineColour = 7});
  doc->Hierarchise_Objets(1);
  doc->drawing.Array_UndoData.Append(doc->Enregistre_Undo(true));
  EXPECT_FALSE(Enabled("EditCopy"));
  EXPECT_FALSE(Enabled("EditPaste"));

  doc->Selectionne_Objet(2, true);
  EXPECT_TRUE(Enabled("EditCopy"));
  EXPECT_TRUE(Enabled("EditCut"));
  EXPECT_TRUE(Enabled("EditClear"));
  Key(Qt::Key_C, Qt::ControlModifier);
  ASSERT_EQ(Module1::mTools_Palette->Dim_Copie, 1);
  EXPECT_TRUE(Enabled("EditPaste"));
  Key(Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(doc->Dim_Liste, 4);
  EXPECT_EQ(doc->NbSelected, 1);
  EXPECT_EQ(doc->Liste_Selected[1], 4);

  Key(Qt::Key_Delete);
  EXPECT_EQ(doc->Dim_Liste, 3);
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(doc->Dim_Liste, 4);
  Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(doc->Dim_Liste, 3);
  EXPECT_FALSE(Crashed());
}

TEST_F(AppEdit, CutInOneDrawingAndPasteInAnother) {
  TestSupport::Building(*doc)->Add_Line(10, 10, 60, 60, ObjectStyle{.width = 1, .lineColour = 7});
  doc->Hierarchise_Objets(1);
  doc->Selectionne_Objet(1, true);
  ASSERT_TRUE(Enabled("EditCut"));
  ItemOf(window, "EditCut")->trigger();
  EXPECT_EQ(doc->Dim_Liste, 0);

  ItemOf(window, "CNewPlan")->trigger();
  QApplication::processEvents();
  WDessin* other = Module1::Activ_FDessin;
  ASSERT_NE(other, nullptr);
  ASSERT_NE(other, doc);
  auto* otherWindow = dynamic_cast<WDessinWindow*>(&other->view());
  ASSERT_NE(otherWindow, nullptr);
  // Counted before the paste, so the check below holds whatever steps a new drawing starts with:
  // the paste must add exactly one.
  const long steps = other->drawing.Array_UndoData.Count();
  MenuBar::Event_MenuBarSelected();
  QAction* paste = ItemOf(otherWindow, "EditPaste");
  ASSERT_TRUE(paste->isEnabled());
  paste->trigger();
  ASSERT_EQ(other->Dim_Liste, 1);
  // Points count from 0 and objects from 1: this is the line's second end, still at x 60 as in the
  // drawing it was cut from.
  EXPECT_EQ(other->Liste_Objet[1]->LPointsX[1], 60);
  EXPECT_EQ(other->drawing.Array_UndoData.Count(), steps + 1);
  EXPECT_FALSE(Crashed());
}

// A paste that puts an object over the one highlighted under the pointer
// takes the highlight away; the next move finds the object on top.
TEST_F(AppEdit, APasteOverTheHoveredObjectTakesItsHighlightAway) {
  doc->file.w_Data_Prefs->fl_HighlightObjects = true;
  TestSupport::Building(*doc)->Add_Line(100, 200, 300, 200,
                                        ObjectStyle{.width = 1, .lineColour = 7});
  doc->Hierarchise_Objets(1);
  doc->drawing.Array_UndoData.Append(doc->Enregistre_Undo(true));
  doc->Selectionne_Objet(1, true);
  // The copy takes the selected objects, so it has to come before the deselection.
  doc->Liste_Copy();
  doc->Deselect_All(false);
  Module1::mTools_Palette->DoSelectTools(Tool::Arrow);
  // First a place 30 below the line, then one on it, so that the pointer arrives on the object by
  // a move.
  QTest::mouseMove(window->windowHandle(), At(150, 230));
  QTest::mouseMove(window->windowHandle(), At(200, 200));
  QApplication::processEvents();
  ASSERT_EQ(doc->snap.Last_Attirant, 1);
  MenuBar::Event_MenuBarSelected();
  ItemOf(window, "EditPaste")->trigger();
  ASSERT_EQ(doc->Dim_Liste, 2);
  EXPECT_EQ(doc->snap.Last_Attirant, 0);
  QTest::mouseMove(window->windowHandle(), At(201, 200));
  QApplication::processEvents();
  EXPECT_EQ(doc->snap.Last_Attirant, 2);
  EXPECT_FALSE(Crashed());
}

TEST_F(AppEdit, TheSnapNameGoesWithThePointUnderIt) {
  Module1::fl_AttirExt = true;
  doc->file.w_Data_Prefs->fl_AttractionName = true;
  TestSupport::Building(*doc)->Add_Line(100, 200, 300, 200,
                                        ObjectStyle{.width = 1, .lineColour = 7});
  doc->Hierarchise_Objets(1);
  // The line was added directly to the drawing. Recording this state gives the undo after the
  // delete one that holds the line.
  doc->drawing.Array_UndoData.Append(doc->Enregistre_Undo(true));
  doc->Selectionne_Objet(1, false);
  // Dark pixels where the name's box stands, up and right of the pointer.
  auto nameInk = [&] {
    QApplication::processEvents();
    const QImage shot = window->canvas()->grab().toImage();
    // The box covers 30 to 7 pixels above the pointer, so the horizontal line drawn at the
    // pointer's height adds no dark pixels to the count.
    const QRect box(static_cast<int>(doc->gesture.XPre) + 8,
                    static_cast<int>(doc->gesture.YPre) - 30, 50, 24);
    int dark = 0;
    // QRect's bottom and right are the last pixels inside it, hence the inclusive bounds.
    for (int y = box.top(); y <= box.bottom(); ++y)
      for (int x = box.left(); x <= box.right(); ++x)
        if (shot.rect().contains(x, y) && qGray(shot.pixel(x, y)) < 90) ++dark;
    return dark;
  };
  QTest::mouseMove(Win(), At(298, 201));
  QTest::mouseMove(Win(), At(299, 200));
  ASSERT_EQ(doc->snap.type_Attirance, 1);
  EXPECT_GT(nameInk(), 0);
  Key(Qt::Key_Delete);
  ASSERT_EQ(doc->Dim_Liste, 0);
  // No mouse move comes between the key and this check: the delete itself must drop the snap and
  // its name.
  EXPECT_EQ(doc->snap.type_Attirance, 0);
  EXPECT_EQ(nameInk(), 0);
  // The line back under a pointer that did not move: no name until it moves.
  Key(Qt::Key_Z, Qt::ControlModifier);
  ASSERT_EQ(doc->Dim_Liste, 1);
  EXPECT_EQ(nameInk(), 0);
  QTest::mouseMove(Win(), At(300, 201));
  EXPECT_EQ(doc->snap.type_Attirance, 1);
  EXPECT_FALSE(Crashed());
}

}  // namespace
