// The prompts of "Cut lines with object..." and "Cut lines with lines...",
// answered by a scripted hand: their defaults at every opening, their two
// independent groups of choices, and Return and Escape.
#include "document/CutLinesDialogs.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <functional>
#include <vector>

#include "core/Module1.h"
#include "support/ScriptedServices.h"
#include "support/TestSupport.h"

namespace {

// Saves and restores the interface scale around each test. At scale 1 the window sizes and button
// rectangles expected below are the laid-out ones.
class CutLinesDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedCoef = Module1::coef_DimUI;
    Module1::coef_DimUI = 1;
  }
  void TearDown() override { Module1::coef_DimUI = savedCoef; }

  // ShowModal passes the window to the hand stored in onModal, so the hand must be set first.
  // Results are read from the dialog object once ShowModal has returned.
  void Run(OptionDialog& d, std::function<void(QDialog&)> hand) {
    ui->onModal = std::move(hand);
    d.ShowModal();
  }
  static QRadioButton* Radio(QDialog& b, const char* n) {
    QRadioButton* r = b.findChild<QRadioButton*>(n);
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a function
    // that returns a pointer.
    EXPECT_TRUE(r) << n;
    return r;
  }
  static void Press(QDialog& b, const char* n) { b.findChild<QPushButton*>(n)->click(); }
  // Shows the window, sends the key to a radio button and waits for it to hide.
  static void Key(QDialog& box, Qt::Key key) {
    // The wait below ends when the window is not visible, so it has to be shown first for that to
    // mean the key closed it. The key goes to a radio button, which shows that Return and Escape
    // work without the focus on OK or Cancel.
    box.show();
    QTest::keyClick(Radio(box, "RadioButton1"), key);
    (void)TestSupport::WaitFor([&] { return !box.isVisible(); });
  }
  // The names of the radio buttons that are on, in the order given.
  static std::vector<std::string> On(QDialog& box, std::vector<const char*> names) {
    // The result keeps the order of the names passed in, so it compares directly with a literal
    // list.
    std::vector<std::string> on;
    for (const char* n : names)
      if (Radio(box, n)->isChecked()) on.push_back(n);
    return on;
  }

  ScopedServices ui;
  double savedCoef = 1;
};

TEST_F(CutLinesDialogsTest, CutWithObjectOpensWithItsDefaultsEveryTime) {
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    DialogCutLinesWRO d;
    EXPECT_EQ(d.Title, "Cut lines with object...");
    Run(d, [&](QDialog& box) {
      EXPECT_EQ(box.size(), QSize(285, 166));
      // Two buttons on at once show the two groups: 1 with 2, and 3 with 4.
      EXPECT_EQ(On(box, {"RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4"}),
                (std::vector<std::string>{"RadioButton1", "RadioButton3"}));
      EXPECT_FALSE(box.findChild<QCheckBox*>("CheckBox1")->isChecked());
      EXPECT_EQ(Radio(box, "RadioButton2")->text(), "Cut and delete lines out");
      // OK stays above Cancel.
      EXPECT_EQ(box.findChild<QPushButton*>("PushButton1")->geometry(), QRect(194, 91, 70, 20));
      EXPECT_EQ(box.findChild<QPushButton*>("PushButton2")->geometry(), QRect(194, 126, 70, 20));
      // The choices a first run makes do not come back in the second.
      Radio(box, "RadioButton2")->click();
      Radio(box, "RadioButton4")->click();
      box.findChild<QCheckBox*>("CheckBox1")->click();
      // Each group is exclusive by itself.
      EXPECT_EQ(On(box, {"RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4"}),
                (std::vector<std::string>{"RadioButton2", "RadioButton4"}));
      Press(box, "PushButton1");
    });
    // The window's choices have been copied into the dialog's own flags by now; both the chosen
    // and the cleared button of each pair are checked.
    EXPECT_TRUE(d.IsOK);
    EXPECT_TRUE(d.RadioButton2 && !d.RadioButton1 && d.RadioButton4 && !d.RadioButton3);
    EXPECT_TRUE(d.CheckBox1);
  }
}

TEST_F(CutLinesDialogsTest, CutWithLinesOpensWithItsDefaultsEveryTime) {
  // Here the groups are 1 to 3 and 4 to 5, unlike the even pairs of the other dialog.
  const std::vector<const char*> all = {"RadioButton1", "RadioButton2", "RadioButton3",
                                        "RadioButton4", "RadioButton5"};
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    DialogCutLineswithLines d;
    EXPECT_EQ(d.Title, "Cut lines with lines...");
    Run(d, [&](QDialog& box) {
      EXPECT_EQ(box.size(), QSize(250, 160));
      EXPECT_EQ(On(box, all), (std::vector<std::string>{"RadioButton1", "RadioButton4"}));
      // The title is one no-break space: it looks blank but is not an empty string, so a
      // comparison with "" would fail.
      EXPECT_EQ(box.findChild<QGroupBox*>("GroupBox1")->title(), QString(QChar(0x00A0)));
      EXPECT_EQ(box.findChild<QPushButton*>("PushButton1")->geometry(), QRect(173, 16, 70, 20));
      EXPECT_EQ(box.findChild<QPushButton*>("PushButton2")->geometry(), QRect(173, 47, 70, 20));
      Radio(box, "RadioButton3")->click();
      Radio(box, "RadioButton5")->click();
      // Clicking 3 must switch off 1 and leave 4 alone; clicking 5 must then switch off 4 and
      // leave 3 alone.
      EXPECT_EQ(On(box, all), (std::vector<std::string>{"RadioButton3", "RadioButton5"}));
      Press(box, "PushButton1");
    });
    EXPECT_TRUE(d.IsOK);
    EXPECT_TRUE(d.RadioButton3 && !d.RadioButton4 && d.RadioButton5);
  }
}

TEST_F(CutLinesDialogsTest, ReturnConfirmsAndEscapeCancels) {
  // The hands rely only on control names that both dialogs share, so one table serves both. Run
  // takes the hand by value, which lets the same entry be used twice. A hand that does nothing
  // must count as a refusal, not as OK.
  struct Case {
    const char* name;
    std::function<void(QDialog&)> hand;
    bool ok;
  } cases[] = {
      {"Return", [](QDialog& b) { Key(b, Qt::Key_Return); }, true},
      {"Escape", [](QDialog& b) { Key(b, Qt::Key_Escape); }, false},
      {"Cancel", [](QDialog& b) { Press(b, "PushButton2"); }, false},
      {"closed unanswered", [](QDialog&) {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DialogCutLinesWRO object;
    Run(object, c.hand);
    EXPECT_EQ(object.IsOK, c.ok);
    DialogCutLineswithLines lines;
    Run(lines, c.hand);
    EXPECT_EQ(lines.IsOK, c.ok);
  }
}

}  // namespace
