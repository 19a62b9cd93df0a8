// The select-by-criteria prompt on its own: the size menu's opening row for
// the text palette's size, the sizes the user picks (a prompt for another
// one), and the criteria it hands over.
#include "dialogs/DialogSelectSpecial.h"

#include <gtest/gtest.h>

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include "core/Module1.h"
#include "support/ScriptedServices.h"

namespace {

class SelectSpecialPrompt : public ::testing::Test {
 protected:
  void SetUp() override {
    Module1::Init_Globals();
    services->onModal = [this](QDialog& box) {
      bool ok = true;
      if (box.objectName() == "DialogFontSize") {
        // The size prompt: what it opened with, then the user's answer.
        auto* field = box.findChild<QLineEdit*>("EditField1");
        asked = field->text();
        field->setText(sizeTyped);
        ok = !sizeTyped.isEmpty();
      } else if (inspect) {
        inspect(box);
      }
      box.findChild<QPushButton*>(ok ? "PushButton1" : "PushButton2")->click();
    };
  }

  ScopedServices services;
  std::function<void(QDialog&)> inspect;
  QString asked;
  QString sizeTyped;  // empty: the size prompt is cancelled
};

TEST_F(SelectSpecialPrompt, TheSizeMenuOpensOnTheTextPalettesSize) {
  struct Case {
    double size;
    int row;
    QString last;
    std::int64_t criterion;
  };
  for (const Case& c :
       {Case{12, 2, "...", 12}, Case{11.9, 9, "11...", 11}, Case{11, 9, "11...", 11}}) {
    SCOPED_TRACE(c.size);
    DialogSelectSpecial prompt;
    prompt.TPSize = c.size;
    inspect = [&](QDialog& box) {
      auto* sizes = box.findChild<QComboBox*>("PopupMenu2");
      EXPECT_EQ(sizes->count(), 10);
      EXPECT_EQ(sizes->currentIndex(), c.row);
      EXPECT_EQ(sizes->itemText(9), c.last);
    };
    prompt.ShowModal();
    EXPECT_EQ(prompt.LTextSize, c.criterion);
    EXPECT_TRUE(prompt.IsOk);
  }
}

TEST_F(SelectSpecialPrompt, PickedSizesSetTheCriterionAndAnotherIsAskedFor) {
  DialogSelectSpecial prompt;
  prompt.ShowModal();
  prompt.PopupMenu2_SelectionChanged(6);  // "24"
  EXPECT_EQ(prompt.LTextSize, 24);
  EXPECT_EQ(prompt.PopupMenu2Rows[9], "Other...");
  // The other-size row asks, starting from the dimension text size.
  sizeTyped = "16";
  prompt.PopupMenu2_SelectionChanged(9);
  EXPECT_EQ(prompt.LTextSize, 16);
  EXPECT_EQ(prompt.PopupMenu2Rows[9], "Other...16");
  EXPECT_EQ(prompt.PopupMenu2, 9);
  EXPECT_FALSE(asked.isEmpty());
  // Cancelled, the criterion stays.
  sizeTyped.clear();
  prompt.PopupMenu2_SelectionChanged(9);
  EXPECT_EQ(prompt.LTextSize, 16);
  EXPECT_TRUE(prompt.Criteria().Text);
}

}  // namespace
