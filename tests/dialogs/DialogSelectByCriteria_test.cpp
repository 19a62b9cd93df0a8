// The select-by-criteria prompt on its own: the size and font menus' opening
// rows for the text palette's size and font, its place on the screen, the sizes the user picks (a
// prompt for another one), and the criteria it hands over.
#include "dialogs/DialogSelectByCriteria.h"

#include <gtest/gtest.h>

#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include "core/Module1.h"
#include "document/Text_Palette.h"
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

TEST_F(SelectSpecialPrompt, TheSizeAndFontMenusOpenOnTheTextPalettes) {
  const QStringList savedFonts = Module1::fontFNamesAvailable;
  Module1::fontFNamesAvailable = {"Arial", "Helvetica", "Times"};
  Text_Palette palette;
  Module1::mText_Palette = &palette;
  struct Case {
    double size;
    QString font;
    int row;
    QString last;
    std::int64_t criterion;
    int fontRow;  // -1: the palette's font is not in the list
  };
  for (const Case& c :
       {Case{12, "times", 2, "...", 12, 2}, Case{11.9, "Helvetica", 9, "11...", 11, 1},
        Case{11, "Courier", 9, "11...", 11, -1}}) {
    SCOPED_TRACE(c.size);
    palette.TPSize = c.size;
    palette.TPFont = c.font;
    DialogSelectSpecial prompt;
    inspect = [&](QDialog& box) {
      auto* sizes = box.findChild<QComboBox*>("PopupMenu2");
      EXPECT_EQ(sizes->count(), 10);
      EXPECT_EQ(sizes->currentIndex(), c.row);
      EXPECT_EQ(sizes->itemText(9), c.last);
      EXPECT_EQ(box.findChild<QComboBox*>("PopupMenu1")->currentIndex(), c.fontRow);
    };
    prompt.ShowModal();
    EXPECT_EQ(prompt.LTextSize, c.criterion);
    EXPECT_EQ(prompt.LTextFont, c.font);
    EXPECT_EQ(prompt.PopupMenu1, c.fontRow);
    EXPECT_TRUE(prompt.IsOk);
  }
  Module1::mText_Palette = nullptr;
  Module1::fontFNamesAvailable = savedFonts;
}

TEST_F(SelectSpecialPrompt, CentredAtItsDesignSizeThenScaledAndThePenSizeGreyUntilChecked) {
  const double savedCoef = Module1::coef_DimUI;
  Module1::coef_DimUI = 1.5;
  inspect = [](QDialog& box) {
    // Centred as designed, 400 x 395, before the interface scaling.
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(box.pos(),
              QPoint(screen->geometry().x() + (screen->geometry().width() - 400) / 2,
                     screen->geometry().y() + (screen->availableGeometry().height() - 395) / 2));
    EXPECT_EQ(box.width(), 600);
    // The interior right of the text: grey while disabled, white once its
    // criterion is checked.
    auto* size = box.findChild<QLineEdit*>("EditField1");
    auto background = [size] {
      const QImage image = size->grab().toImage();
      return image.pixelColor(image.width() - 5, image.height() / 2);
    };
    EXPECT_FALSE(size->isEnabled());
    EXPECT_NE(background(), QColor(Qt::white));
    box.findChild<QCheckBox*>("CheckBox9")->setChecked(true);
    EXPECT_TRUE(size->isEnabled());
    EXPECT_EQ(background(), QColor(Qt::white));
  };
  DialogSelectSpecial prompt;
  prompt.ShowModal();
  Module1::coef_DimUI = savedCoef;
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
