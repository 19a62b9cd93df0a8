// Edit > Hatches...: the hatch dialog opened afresh on the application's set.
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include "app/AppFixture.h"
#include "core/THachure.h"

namespace {

class EditHatchesTest : public DrawingAppFixture {};

TEST_F(EditHatchesTest, TheMenuEditsTheSetWhateverModeWasLeft) {
  // Left in apply mode by a hatch command.
  Module1::fl_EditHT = false;
  Module1::Epaisseur_Hachure = 1;
  QAction* item = ItemOf(window, "EditHatch");
  ASSERT_NE(item, nullptr);
  MenuBar::Event_MenuBarSelected();
  EXPECT_TRUE(item->isEnabled());
  const double before = Module1::Tab_Hachure[1]->Space1;
  QString caption;
  services->onModal = [&](QDialog& box) {
    caption = box.findChild<QPushButton*>("PushButton1")->text();
    box.findChild<QLineEdit*>("EditField2")->setText("17");
    box.findChild<QLineEdit*>("EditField4")->setText("2");
    box.findChild<QPushButton*>("PushButton1")->click();
    box.findChild<QPushButton*>("PushButton3")->click();
  };
  ASSERT_TRUE(MenuBar::Dispatch("EditHatch"));
  services->onModal = nullptr;
  EXPECT_EQ(caption, "Apply");
  EXPECT_EQ(services->modals.count("Hatches..."), 1);
  EXPECT_TRUE(Module1::fl_EditHT);
  EXPECT_EQ(Module1::Tab_Hachure[0]->Space1, 17);
  EXPECT_EQ(Module1::Tab_Hachure[1]->Space1, before);
  EXPECT_EQ(Module1::Epaisseur_Hachure, 2);
  EXPECT_FALSE(Crashed());
}

}  // namespace
