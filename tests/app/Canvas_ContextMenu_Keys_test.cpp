// The canvas's contextual menu on a real window: a right click with nothing
// selected offers the tool picker, with a selection the Action menu; and an
// arrow typed in the tool palette nudges with one undo step, as on the
// canvas.
#include <gtest/gtest.h>

#include <QtWidgets/QMenu>

#include "AppFixture.h"
#include "platform/PopupMenu.h"
#include "support/Building.h"

namespace {

class CanvasContextMenuAppTest : public ToolPaletteAppFixture {
 protected:
  void TearDown() override {
    PopupMenu::Chooser = nullptr;
    ToolPaletteAppFixture::TearDown();
  }
  void RightClick(QPoint at) {
    services->ticks += 60;
    QTest::mouseClick(Win(), Qt::RightButton, {}, window->canvas()->mapTo(window, at));
  }
  std::int64_t AddSelectedLine() {
    TestSupport::Building(*doc)->Add_Line(40, 40, 120, 40, ObjectStyle{.width = 1});
    doc->Hierarchise_Objets(doc->Dim_Liste);
    doc->Selectionne_Objet(doc->Dim_Liste, true);
    return doc->Dim_Liste;
  }
};

// The entry of that caption in the submenu of that caption, or null.
QAction* EntryOf(const QMenu& menu, const QString& submenu, const QString& caption) {
  for (QAction* a : menu.actions())
    if (a->menu() && a->text() == submenu)
      for (QAction* e : a->menu()->actions())
        if (e->text() == caption) return e;
  return nullptr;
}

TEST_F(CanvasContextMenuAppTest, ARightClickOffersTheToolsOrTheActionMenu) {
  QStringList tops;
  PopupMenu::Chooser = [&](QMenu& menu, const QPoint&) -> QAction* {
    tops.clear();
    for (QAction* a : menu.actions()) tops << (a->isSeparator() ? "-" : a->text());
    return EntryOf(menu, "Line", "Free line by two points");
  };
  RightClick({200, 150});
  EXPECT_EQ(tops.size(), 14);
  EXPECT_EQ(tops.value(0), "Select");
  EXPECT_EQ(tops.value(13), "Layer layouts");
  EXPECT_EQ(Module1::mTools_Palette->Tool_Selected, Tool::Line);
  EXPECT_EQ(doc->gesture.MMouseDown, 0);
  EXPECT_EQ(doc->Dim_Liste, 0);  // the click drew nothing

  AddSelectedLine();
  QAction* duplicate = ItemOf(window, "ActionDuplicate");
  ASSERT_NE(duplicate, nullptr);
  MenuBar::Event_MenuBarSelected();
  PopupMenu::Chooser = [&](QMenu& menu, const QPoint&) -> QAction* {
    return menu.actions().contains(duplicate) ? duplicate : nullptr;
  };
  RightClick({200, 150});
  EXPECT_EQ(doc->Dim_Liste, 2);
  EXPECT_FALSE(Crashed());
}

TEST_F(CanvasContextMenuAppTest, AnArrowTypedInTheToolPaletteNudgesWithOneUndoStep) {
  Drawn(Tool::Line, {40, 40}, {120, 40});  // a step of its own, undo goes back to it
  const std::int64_t i = doc->Dim_Liste;
  Module1::mTools_Palette->DoSelectTools(Tool::Arrow);
  doc->Selectionne_Objet(i, true);
  const double x = doc->Liste_Objet[i]->LPointsX[0];
  doc->gesture.dMoveArrow = 5;
  const long steps = doc->drawing.Array_UndoData.Count();
  services->keysDown = {124};
  QTest::keyPress(palette, Qt::Key_Right);
  QTest::keyPress(palette, Qt::Key_Right, {}, -1);  // auto-repeat
  EXPECT_DOUBLE_EQ(doc->Liste_Objet[i]->LPointsX[0], x + 10);
  EXPECT_EQ(doc->display.TimerKeypressed.RunMode, TimerState::Multiple);
  services->keysDown = {};
  ASSERT_TRUE(TestSupport::WaitFor(
      [&] { return doc->display.TimerKeypressed.RunMode == TimerState::Off; }));
  EXPECT_EQ(doc->drawing.Array_UndoData.Count(), steps + 1);
  Choose("EditUndo");
  EXPECT_DOUBLE_EQ(doc->Liste_Objet[i]->LPointsX[0], x);
}

}  // namespace
