// The parallels dialogs answered by a scripted hand: what they open with in
// the front drawing's unit, and what OK stores.
#include <gtest/gtest.h>

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <algorithm>
#include <functional>
#include <vector>

#include "core/Data_Prefs.h"
#include "core/Module1.h"
#include "document/DialogParallel.h"
#include "document/WDessin.h"
#include "support/ScriptedServices.h"

namespace {

// Each test puts known values into the Module1 globals that hold the parallels settings, opens a
// dialog on them, and works its controls from a callback while the window is up. The fixture makes
// a drawing active first, because the dialogs show distances in that drawing's unit and scale
// while the globals keep them in points. Checks inside the callback cover what the dialog opened
// with or how it is laid out, and checks after Run cover what reached the globals. Nearly all
// state is global, so SetUp writes it anew before each test.
class ParallelDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    front = WDessin::Make();
    Module1::Activ_FDessin = front.get();
    Data_Prefs& p = *front->file.w_Data_Prefs;
    p.unite = 1;  // metres
    p.echelle = 50;
    // Two decimals are why the 50 m distance is expected as "50.00".
    p.nb_virgule = 2;
    Module1::coef_DimUI = 1;
    Module1::g_para_NbFoisIn = 1;
    // 50 m at 1:50 is 1 m on paper: 1000 / 25.4 × 72 = 2834.6457 points.
    Module1::g_para_DecalIn = 2834.6456692913384;  // 50 m at 1:50
    Module1::g_para_NbFoisOut = 0;
    Module1::g_para_DecalOut = 0;
    Module1::g_para_number = 1;
    Module1::g_para_offset = 0;
    // Deliberately out of range, so that a test can see the tool dialog's constructor put it back
    // to 0.
    Module1::g_para_option = 5;
    Module1::g_para_modeStatic = 0;
  }
  void TearDown() override {
    // Cleared here because front is released only after TearDown, when the fixture is destroyed;
    // the global would otherwise outlive this test's hold on the drawing.
    Module1::Activ_FDessin = nullptr;
    Module1::g_para_option = 0;
  }
  // The hand must be installed before ShowModal, which runs it on the open window. Each hand ends
  // by pressing a button, and the callers read the results once Run has returned.
  void Run(OptionDialog& d, std::function<void(QDialog&)> hand) {
    ui->onModal = std::move(hand);
    d.ShowModal();
  }
  static QLineEdit* Field(QDialog& b, const char* n) { return b.findChild<QLineEdit*>(n); }
  static QCheckBox* Check(QDialog& b, const char* n) { return b.findChild<QCheckBox*>(n); }
  static void Press(QDialog& b, const char* n) { b.findChild<QPushButton*>(n)->click(); }

  ScopedServices ui;
  Ref<WDessin> front;
};

TEST_F(ParallelDialogs, ToolOptionsOpenInTheDrawingsUnitAndStoreWhatIsTyped) {
  DialogParallelTool dialog;
  EXPECT_EQ(Module1::g_para_option, 0);  // an option out of range is mended at once
  Run(dialog, [](QDialog& box) {
    EXPECT_EQ(Field(box, "EditField2")->text(), "50.00");
    EXPECT_EQ(box.findChild<QLabel*>("Label7")->text(), "m");
    EXPECT_TRUE(Check(box, "CheckBox1")->isChecked());
    EXPECT_FALSE(Check(box, "CheckBox2")->isChecked());
    // An outer count of 0 opens as an empty field, not as "0".
    EXPECT_EQ(Field(box, "EditField3")->text(), "");
    EXPECT_TRUE(box.findChild<QRadioButton*>("radioButton_offset0")->isChecked());
    Field(box, "EditField1")->setText("2.9");
    // A distance may be typed as a sum: 15 m at 1:50 is 0.3 m on paper, or 850.3937 points.
    Field(box, "EditField2")->setText("10+5");
    // Neither -4 nor its magnitude is stored: the number is expected to be 1 afterwards.
    Field(box, "TextField1")->setText("-4");
    Field(box, "TextField2")->setText("");
    box.findChild<QRadioButton*>("radioButton_offset2")->setChecked(true);
    box.findChild<QTabWidget*>("TabPanel1")->setCurrentIndex(1);
    Press(box, "PushButton1");
  });
  EXPECT_TRUE(dialog.IsOK);
  // The fraction is dropped, not rounded: 2.9 gives 2.
  EXPECT_EQ(Module1::g_para_NbFoisIn, 2);
  EXPECT_NEAR(Module1::g_para_DecalIn, 850.3937007874016, 1e-9);
  EXPECT_EQ(Module1::g_para_number, 1);
  EXPECT_EQ(Module1::g_para_option, 0);  // no offset: interactive
  EXPECT_EQ(Module1::g_para_modeStatic, 1);
}

TEST_F(ParallelDialogs, CommandDialogTurnsOffASideWithNothingToMakeAndCancelStoresNothing) {
  {
    DialogParallel dialog;
    Run(dialog, [](QDialog& box) {
      EXPECT_EQ(Field(box, "EditField2")->text(), "50.00");
      EXPECT_EQ(box.findChild<QLabel*>("Label3")->text(), "m");
      Field(box, "EditField1")->setText("");  // no count: the inner side goes off
      Check(box, "CheckBox2")->setChecked(true);
      Field(box, "EditField3")->setText("1000000000");
      Field(box, "EditField4")->setText("-2");
      Press(box, "PushButton1");
    });
    EXPECT_TRUE(dialog.IsOK);
  }
  EXPECT_EQ(Module1::g_para_NbFoisIn, 0);
  EXPECT_NEAR(Module1::g_para_DecalIn, 2834.6456692913384, 1e-9);   // stored all the same
  EXPECT_EQ(Module1::g_para_NbFoisOut, 1000);                       // bounded
  // 2 m at 1:50 is 0.04 m on paper, or 113.3858 points, with the sign dropped.
  EXPECT_NEAR(Module1::g_para_DecalOut, 113.38582677165354, 1e-9);  // a magnitude

  DialogParallel again;
  Run(again, [](QDialog& box) {
    // A valid count, so only Cancel can explain the 0 still stored afterwards.
    Field(box, "EditField1")->setText("9");
    Press(box, "PushButton2");
  });
  EXPECT_FALSE(again.IsOK);
  EXPECT_EQ(Module1::g_para_NbFoisIn, 0);
}

// Tab walks the rows in their own order: the outer side before the inner one
// although the inner stands above, the dynamic page's offset before its
// number, and the option members top to bottom 1, 2, 0.
TEST_F(ParallelDialogs, TabWalksTheControlsInEachDialogsOrder) {
  // Follows the focus chain from the first expected control and returns the expected names in the
  // order met. A control missing from the chain leaves the result short, so the comparison fails.
  auto chain = [](QDialog& box, const std::vector<QByteArray>& order) {
    std::vector<QByteArray> seen;
    QWidget* w = box.findChild<QWidget*>(order.front());
    for (QWidget* start = w; w && seen.size() < order.size();) {
      const QByteArray name = w->objectName().toLatin1();
      // The chain also runs through labels, pages and other widgets that are not listed; these are
      // passed over, and a name counts only the first time.
      if (std::find(order.begin(), order.end(), name) != order.end() &&
          std::find(seen.begin(), seen.end(), name) == seen.end())
        seen.push_back(name);
      w = w->nextInFocusChain();
      // The chain is a ring, so coming back to the start ends the walk even when some name was not
      // found.
      if (w == start) break;
    }
    return seen;
  };
  const std::vector<QByteArray> command = {"PushButton1", "PushButton2", "CheckBox3",
                                           "CheckBox2",   "EditField3",  "EditField4",
                                           "EditField1",  "EditField2",  "CheckBox1"};
  const std::vector<QByteArray> tool = {
      "CheckBox3",           "PushButton1", "PushButton2",         "TabPanel1",
      "CheckBox1",           "CheckBox2",   "EditField3",          "EditField4",
      "EditField1",          "EditField2",  "radioButton_offset1", "radioButton_offset2",
      "radioButton_offset0", "TextField2",  "TextField1"};
  DialogParallel commandDialog;
  Run(commandDialog, [&](QDialog& box) {
    EXPECT_EQ(chain(box, command), command);
    Press(box, "PushButton2");
  });
  DialogParallelTool toolDialog;
  Run(toolDialog, [&](QDialog& box) {
    EXPECT_EQ(chain(box, tool), tool);
    Press(box, "PushButton2");
  });
}

// Every caption of both dialogs shows whole in the font it is drawn in,
// the tool's dynamic page included.
TEST_F(ParallelDialogs, EveryCaptionShowsWhole) {
  auto whole = [](QDialog& box) {
    int seen = 0;
    // findChildren also reaches labels on a tab page that is not showing, so the dynamic page is
    // measured without turning to it.
    for (const QLabel* l : box.findChildren<QLabel*>()) {
      if (l->text().isEmpty()) continue;
      ++seen;
      EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->contentsRect().width())
          << l->objectName().toStdString() << ": " << l->text().toStdString();
    }
    // Keeps the check from passing on a window where few or no captions were found: at least five
    // must have been measured.
    EXPECT_GT(seen, 4);
    Press(box, "PushButton2");
  };
  DialogParallel commandDialog;
  Run(commandDialog, whole);
  DialogParallelTool toolDialog;
  Run(toolDialog, whole);
}

}  // namespace
