// The paste-special prompt's window, clicked as a user would: each box and
// anchor button reaches the prompt's rule and the window mirrors the result
// at once (the two positions exclude each other, the second layer or page
// option follows the first), and OK or Cancel leave the mode and the anchor
// for the command.
#include "document/PasteOptions.h"

#include <gtest/gtest.h>

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <functional>
#include <string>

#include "core/Module1.h"
#include "support/ScriptedServices.h"

namespace {

class PasteSpecialWindowTest : public ::testing::Test {
 protected:
  // Shows the prompt for a drawing of that kind and runs hand on its window.
  void Show(bool plan, const std::function<void(QDialog&)>& hand) {
    bool seen = false;
    ui->onModal = [&](QDialog& box) {
      seen = true;
      hand(box);
    };
    prompt.ShowModal(plan);
    EXPECT_TRUE(seen);
  }
  static QCheckBox* Box(QDialog& box, const char* name) {
    QCheckBox* c = box.findChild<QCheckBox*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  static std::string Shown(QDialog& box) {
    QString s;
    for (const char* name : {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4"}) {
      const QCheckBox* c = Box(box, name);
      s += c->isChecked() ? '1' : '0';
      s += c->isEnabled() ? ' ' : '-';
    }
    s += box.findChild<QGroupBox*>("GroupBox1")->isEnabled() ? "anchors" : "no anchors";
    return s.toStdString();
  }

  ScopedServices ui;
  DialOptionPasteSpecial prompt;
};

TEST_F(PasteSpecialWindowTest, EachClickRunsItsRuleAndTheWindowMirrorsIt) {
  Module1::Option_PasteSpecial = 1;
  Module1::fl_Pos_Ancrage = 0;
  Show(true, [](QDialog& box) {
    EXPECT_EQ(Box(box, "CheckBox2")->text(), "Through layers");
    EXPECT_EQ(Box(box, "CheckBox3")->text(), "Create missing layers");
    // Each box in turn: checked (1) or not, enabled or not (-), then the
    // anchor group.
    struct Step {
      const char* click;
      const char* shows;
    };
    const Step steps[] = {
        {nullptr, "1 0 0-0 anchors"},         // as stored: at mouse
        {"CheckBox4", "0 0 0-1 anchors"},     // on the drawing clears at mouse
        {"CheckBox1", "1 0 0-0 anchors"},     // and the other way round
        {"CheckBox1", "0 0 0-0 no anchors"},  // no position, no anchor
        {"CheckBox2", "0 1 0 0 no anchors"},  // the second option opens
        {"CheckBox3", "0 1 1 0 no anchors"},  // and checks
        {"CheckBox2", "0 0 0-0 no anchors"},  // and closes, cleared
        {"CheckBox2", "0 1 0 0 no anchors"},  // reopened unchecked
        {"CheckBox3", "0 1 1 0 no anchors"},  // checked again
        {"CheckBox1", "1 1 1 0 anchors"},     // positions keep the options
    };
    for (const Step& s : steps) {
      if (s.click) Box(box, s.click)->click();
      EXPECT_EQ(Shown(box), s.shows) << (s.click ? s.click : "opening");
    }
    // An anchor is stored as it is chosen.
    box.findChild<QRadioButton*>("Pos_Ancrage3")->click();
    EXPECT_EQ(Module1::fl_Pos_Ancrage, 3);
    box.findChild<QPushButton*>("PushButton1")->click();
  });
  EXPECT_TRUE(prompt.isOk);
  EXPECT_EQ(Module1::Option_PasteSpecial, 7);

  // Opened again from what OK left, in a drawing of pages; Cancel keeps the
  // mode but not the boxes' changes, and the anchor chosen stays.
  Show(false, [](QDialog& box) {
    EXPECT_EQ(Box(box, "CheckBox2")->text(), "On a new page");
    EXPECT_EQ(Box(box, "CheckBox3")->text(), "Rotate page");
    EXPECT_EQ(Shown(box), "1 1 1 0 anchors");
    EXPECT_TRUE(box.findChild<QRadioButton*>("Pos_Ancrage3")->isChecked());
    Box(box, "CheckBox4")->click();
    box.findChild<QRadioButton*>("Pos_Ancrage1")->click();
    box.findChild<QPushButton*>("PushButton2")->click();
  });
  EXPECT_FALSE(prompt.isOk);
  EXPECT_EQ(Module1::Option_PasteSpecial, 7);
  EXPECT_EQ(Module1::fl_Pos_Ancrage, 1);
}

}  // namespace
