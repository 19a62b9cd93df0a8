// The edit, transform and document-setup prompts on their shared frame,
// answered by a scripted hand: each window's title, size and buttons (OK at
// the right after the opening exchange, but for paste special), Return and
// Escape, the pointer, and what each prompt opens with and leaves for its
// command.
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QCursor>
#include <QtGui/QEnterEvent>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <functional>
#include <memory>

#include "core/Module1.h"
#include "document/DDrawingSize.h"
#include "document/DialogMovePoints.h"
#include "document/DialogRotate.h"
#include "document/DialogScale.h"
#include "document/PasteOptions.h"
#include "document/WDessin.h"
#include "support/ScriptedServices.h"
#include "support/TestSupport.h"

namespace {

// Puts a new drawing in front and keeps the shared Module1 settings, so that the next test finds
// them as they were. ShowModal hands the open window to ui->onModal; whatever a test wants to know
// of the window it reads there.
class PromptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    front = WDessin::Make();
    Module1::Activ_FDessin = front.get();
    savedCoef = Module1::coef_DimUI;
    Module1::coef_DimUI = 1;
    savedTexts = Module1::fl_scale_Texts;
    savedArrows = Module1::fl_scale_Arrows;
  }
  void TearDown() override {
    // Module1 holds a bare pointer, and front lets go of the drawing only after TearDown, when the
    // fixture's members are destroyed, so the pointer has to go first.
    Module1::Activ_FDessin = nullptr;
    Module1::coef_DimUI = savedCoef;
    Module1::fl_scale_Texts = savedTexts;
    Module1::fl_scale_Arrows = savedArrows;
  }

  // Looks through the whole window by object name and gives null when there is no such field; the
  // check of the font size below relies on that null.
  static QLineEdit* Field(QDialog& box, const char* name) {
    return box.findChild<QLineEdit*>(name);
  }
  static QPushButton* Button(QDialog& box, const char* name) {
    return box.findChild<QPushButton*>(name);
  }
  // Shows the window, sends the key to the field and waits for it to hide.
  static void KeyInShownWindow(QDialog& box, const char* field, Qt::Key key) {
    // The line edit leaves Return and Escape unhandled, so they pass up to the shown window, which
    // is where the prompt is answered.
    box.show();
    QTest::keyClick(Field(box, field), key);
    (void)TestSupport::WaitFor([&] { return !box.isVisible(); });
  }

  ScopedServices ui;
  Ref<WDessin> front;
  double savedCoef = 1;
  bool savedTexts = true, savedArrows = true;
};

TEST_F(PromptTest, EachPromptHasItsTitleSizeAndButtons) {
  // The rectangles are x, y, width and height. In the resize prompt OK spans 115 to 185 and Cancel
  // 16 to 86, so OK stands at the right.
  struct Case {
    const char* title;
    std::function<void()> show;
    QSize size;
    QRect ok, cancel;
    bool minimize;
  };
  // The entries of cases hold these by reference, so they have to outlive the loop. The move
  // prompt has one shared instance instead.
  DialogScale scale;
  DialogRotate rotate;
  DDrawingSize size(front.get());
  DialOptionPasteSpecial paste;
  const std::vector<Case> cases = {
      {"Resize...",
       [&] { scale.ShowModal(); },
       {200, 142},
       {115, 109, 70, 20},
       {16, 109, 70, 20},
       true},
      {"Rotation...",
       [&] { rotate.ShowModal(); },
       {280, 184},
       {150, 153, 70, 20},
       {60, 153, 70, 20},
       true},
      {"Move points",
       [&] { DialogMovePoints::Instance().ShowModal(); },
       {250, 100},
       {144, 65, 70, 20},
       {47, 65, 70, 20},
       true},
      {"Drawing size...",
       [&] { size.ShowModal(); },
       {245, 379},
       {134, 344, 70, 20},
       {40, 344, 70, 20},
       false},
      // One above the other: not exchanged.
      {"Paste special...",
       [&] { paste.ShowModal(true); },
       {329, 198},
       {200, 107, 70, 20},
       {200, 137, 70, 20},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // The checks sit inside the hook, so a prompt that never opened would fail none of them; this
    // flag catches that.
    bool seen = false;
    ui->onModal = [&](QDialog& box) {
      seen = true;
      EXPECT_EQ(box.windowTitle(), c.title);
      // As designed, or wider where a text needs more room.
      EXPECT_GE(box.width(), c.size.width());
      EXPECT_EQ(box.height(), c.size.height());
      EXPECT_EQ(box.minimumSize(), box.maximumSize());
      EXPECT_EQ(Button(box, "PushButton1")->geometry(), c.ok);
      EXPECT_EQ(Button(box, "PushButton2")->geometry(), c.cancel);
      EXPECT_EQ(Button(box, "PushButton1")->text(), "OK");
      EXPECT_EQ(Button(box, "PushButton2")->text(), "Cancel");
      EXPECT_TRUE(Button(box, "PushButton1")->isDefault());
      EXPECT_FALSE(box.windowFlags().testFlag(Qt::WindowCloseButtonHint));
      EXPECT_EQ(box.windowFlags().testFlag(Qt::WindowMinimizeButtonHint), c.minimize);
      EXPECT_EQ(box.windowModality(), Qt::ApplicationModal);
      // A window without an EditField1 compares 11 with itself and passes.
      EXPECT_EQ(Field(box, "EditField1") ? Field(box, "EditField1")->font().pixelSize() : 11, 11);
    };
    c.show();
    EXPECT_TRUE(seen);
  }
}

TEST_F(PromptTest, ReturnAnswersOkAndEscapeCancelsAsTheButtonsDo) {
  struct Case {
    const char* name;
    std::function<void(QDialog&)> end;
    bool ok;
  };
  const std::vector<Case> cases = {
      {"OK", [](QDialog& b) { Button(b, "PushButton1")->click(); }, true},
      {"Cancel", [](QDialog& b) { Button(b, "PushButton2")->click(); }, false},
      {"Return", [](QDialog& b) { KeyInShownWindow(b, "EditField1", Qt::Key_Return); }, true},
      {"Escape", [](QDialog& b) { KeyInShownWindow(b, "EditField1", Qt::Key_Escape); }, false},
      {"closed unanswered", [](QDialog&) {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DialogRotate rotate;
    ui->onModal = [&](QDialog& box) {
      Field(box, "EditField1")->setText("12");
      c.end(box);
    };
    rotate.ShowModal();
    EXPECT_EQ(rotate.isOk, c.ok);
    // The typed text comes back whatever the answer, so a caller has to look at isOk before it
    // uses the field.
    EXPECT_EQ(rotate.EditField1, "12");
    // The shared instance still holds the answer of the previous round, which is true from OK when
    // Cancel's turn comes. ShowModal therefore has to set it afresh.
    DialogMovePoints& points = DialogMovePoints::Instance();
    points.ShowModal();
    EXPECT_EQ(points.isOK, c.ok);
    EXPECT_FALSE(points.Visible());
  }
}

TEST_F(PromptTest, ThePointerEnteringAPromptShowsTheArrow) {
  // Override cursors form a stack that belongs to the whole application; one restore takes off one
  // level, so this goes on until none is left.
  auto clear = [] {
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
  };
  clear();
  // A cross to begin with, so that an arrow found afterwards can only come from the prompt.
  QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor));
  DialogScale scale;
  ui->onModal = [&](QDialog& box) {
    // Sent by hand, so that the result does not hang on where the real pointer is.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(&box, &enter);
  };
  scale.ShowModal();
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);
  clear();
}

// The fields go through 1 and 1, then 2 and 2, then 2 and 0.5, then 23 and 23: the second takes
// each change of the first, while a change of the second leaves the first alone.
TEST_F(PromptTest, TheScalePromptStartsAtOneAndTheVerticalFactorFollowsTheHorizontal) {
  Module1::fl_scale_Texts = true;
  Module1::fl_scale_Arrows = false;
  QString x, y, selected, afterTwo, afterHalf, afterThree;
  bool texts = false, arrows = true;
  DialogScale scale;
  ui->onModal = [&](QDialog& box) {
    x = Field(box, "EditField1")->text();
    y = Field(box, "EditField2")->text();
    selected = Field(box, "EditField1")->selectedText();
    texts = box.findChild<QCheckBox*>("CheckBox1")->isChecked();
    arrows = box.findChild<QCheckBox*>("CheckBox2")->isChecked();
    // Typing replaces the selected "1".
    QTest::keyClicks(Field(box, "EditField1"), "2");
    afterTwo = Field(box, "EditField2")->text();
    Field(box, "EditField2")->setText("0.5");
    afterHalf = Field(box, "EditField1")->text();
    // The earlier typing left the cursor behind the 2 with nothing selected, so the 3 is added to
    // it and the result is 23, which also replaces the 0.5.
    QTest::keyClicks(Field(box, "EditField1"), "3");
    afterThree = Field(box, "EditField2")->text();
    box.findChild<QCheckBox*>("CheckBox1")->click();
    Button(box, "PushButton1")->click();
  };
  scale.ShowModal();
  EXPECT_EQ(x, "1");
  EXPECT_EQ(y, "1");
  EXPECT_EQ(selected, "1");
  EXPECT_TRUE(texts);
  EXPECT_FALSE(arrows);
  EXPECT_EQ(afterTwo, "2");
  EXPECT_EQ(afterHalf, "2");
  EXPECT_EQ(afterThree, "23");
  EXPECT_TRUE(scale.IsOK);
  EXPECT_EQ(scale.EditField1, "23");
  // OK stores the choices; Cancel keeps them.
  EXPECT_FALSE(Module1::fl_scale_Texts);
  EXPECT_FALSE(Module1::fl_scale_Arrows);
  // A second prompt opens at 1 again, not at the 23 just accepted, but its boxes show the stored
  // settings.
  DialogScale again;
  ui->onModal = [&](QDialog& box) {
    EXPECT_EQ(Field(box, "EditField1")->text(), "1");
    EXPECT_FALSE(box.findChild<QCheckBox*>("CheckBox1")->isChecked());
    // Both boxes are ticked before Cancel, so a prompt that stored them anyway would turn the two
    // settings true.
    box.findChild<QCheckBox*>("CheckBox1")->click();
    box.findChild<QCheckBox*>("CheckBox2")->click();
    Button(box, "PushButton2")->click();
  };
  again.ShowModal();
  EXPECT_FALSE(again.IsOK);
  EXPECT_FALSE(Module1::fl_scale_Texts);
  EXPECT_FALSE(Module1::fl_scale_Arrows);
}

TEST_F(PromptTest, TheRotatePromptNamesTheFrontDrawingsAngleUnit) {
  // 7 matches none of the three units and has to leave the label empty rather than show a wrong
  // name.
  for (const auto& [unit, unitName] : std::vector<std::pair<double, const char*>>{
           {1, "radians"}, {2, "degrees"}, {3, "grades"}, {7, ""}}) {
    const char* name = unitName;  // clang 14 cannot capture a structured binding
    SCOPED_TRACE(name);
    front->file.w_Data_Prefs->unite_Angle = unit;
    DialogRotate rotate;
    ui->onModal = [&](QDialog& box) {
      EXPECT_EQ(box.findChild<QLabel*>("Label2")->text(), name);
      EXPECT_EQ(box.findChild<QLabel*>("Label1")->text(), "Angle =");
      EXPECT_EQ(Field(box, "EditField1")->text(), "");
      EXPECT_TRUE(box.findChild<QRadioButton*>("RadioButton1")->isChecked());
      EXPECT_EQ(box.findChild<QGroupBox*>("GroupBox1")->title(), "Objects: ");
      EXPECT_EQ(box.findChild<QRadioButton*>("RadioButton3")->text(), "All from the next click");
      // The radio buttons exclude each other, so this also unticks the first; both states come
      // back in the members checked below.
      box.findChild<QRadioButton*>("RadioButton3")->click();
      Button(box, "PushButton1")->click();
    };
    rotate.ShowModal();
    EXPECT_FALSE(rotate.RadioButton1);
    EXPECT_TRUE(rotate.RadioButton3);
  }
}

TEST_F(PromptTest, TheMovePointsPromptKeepsItsTextsAndShowsTheUnit) {
  DialogMovePoints& points = DialogMovePoints::Instance();
  // The instance is shared with the other tests, one of which leaves 12 in the first field, so
  // both texts are emptied first.
  points.EditField1.clear();
  points.EditField2.clear();
  front->file.w_Data_Prefs->unite = 1000;
  QString unit0, unit1;
  ui->onModal = [&](QDialog& box) {
    EXPECT_EQ(Field(box, "EditField1")->text(), "");
    unit0 = box.findChild<QLabel*>("StaticLUnit0")->text();
    unit1 = box.findChild<QLabel*>("StaticLUnit1")->text();
    Field(box, "EditField1")->setText("12");
    Field(box, "EditField2")->setText("-3");
    // Even after Cancel the typed texts stay in the instance, as the second showing finds.
    Button(box, "PushButton2")->click();
  };
  points.ShowModal();
  EXPECT_EQ(unit0, "mm");
  EXPECT_EQ(unit1, "mm");
  EXPECT_FALSE(points.isOK);
  // Fractional inches name no unit; the texts typed before are still there.
  front->file.w_Data_Prefs->unite = -5;
  ui->onModal = [&](QDialog& box) {
    EXPECT_EQ(Field(box, "EditField1")->text(), "12");
    EXPECT_EQ(Field(box, "EditField2")->text(), "-3");
    unit0 = box.findChild<QLabel*>("StaticLUnit0")->text();
    Button(box, "PushButton1")->click();
  };
  points.ShowModal();
  EXPECT_EQ(unit0, "");
  EXPECT_TRUE(points.isOK);
  EXPECT_EQ(points.EditField1, "12");
  EXPECT_EQ(points.EditField2, "-3");
}

TEST_F(PromptTest, TheDrawingSizeWindowShowsThePageAndStartsInTheFirstMode) {
  // With 100 the lengths are in centimetres, and the page is in points of 1/72 inch: 842 / 72 *
  // 2.54 is 29.70 and 595 / 72 * 2.54 is 20.99, shown as 29.7 and 21.
  front->file.w_Data_Prefs->unite = 100;
  front->display.PageW = 595;
  front->display.PageH = 842;
  front->display.Largeur_Dessin_initiale = 595;
  front->display.Hauteur_Dessin_initiale = 842;
  DDrawingSize size(front.get());
  ui->onModal = [&](QDialog& box) {
    EXPECT_EQ(box.findChild<QLabel*>("Label10")->text(), "29.7");
    EXPECT_EQ(box.findChild<QLabel*>("Label9")->text(), "21");
    for (const char* unit : {"Label3", "Label4", "Label7", "Label8"})
      EXPECT_EQ(box.findChild<QLabel*>(unit)->text(), "cm") << unit;
    EXPECT_EQ(Field(box, "EditField1")->selectedText(), "21");
    EXPECT_EQ(Field(box, "EditField3")->text(), "25");
    EXPECT_TRUE(box.findChild<QRadioButton*>("RadioButton0")->isChecked());
    EXPECT_FALSE(box.findChild<QCheckBox*>("CB_inOnePage")->isChecked());
    // The help texts: none on the margin's button, one on its group.
    EXPECT_TRUE(box.findChild<QRadioButton*>("RadioButton1")->toolTip().isEmpty());
    EXPECT_TRUE(box.findChild<QGroupBox*>("GroupBox4")->toolTip().startsWith("Automatic sizing"));
    // 35 no-break spaces: the title looks blank but is not an empty string.
    EXPECT_EQ(box.findChild<QGroupBox*>("GroupBox2")->title(), QString(35, QChar(0x00A0)));
    box.findChild<QRadioButton*>("RadioButton2")->click();
    EXPECT_FALSE(box.findChild<QRadioButton*>("RadioButton0")->isChecked());
    Field(box, "EditField3")->setText("40");
    // Cancelled, yet the chosen mode and the 40 are still handed back; only isOk tells that the
    // window was refused.
    Button(box, "PushButton2")->click();
  };
  size.ShowModal();
  EXPECT_FALSE(size.isOk);
  EXPECT_TRUE(size.RadioButton2);
  EXPECT_EQ(size.EditField3, "40");
  // A new dialog starts again in the first mode with a margin of 25.
  DDrawingSize next(front.get());
  ui->onModal = [&](QDialog& box) {
    EXPECT_TRUE(box.findChild<QRadioButton*>("RadioButton0")->isChecked());
    EXPECT_EQ(Field(box, "EditField3")->text(), "25");
  };
  next.ShowModal();
}

}  // namespace
