// The DXF import options window and the DXF reading window, offscreen.
#include "dxf/DialogDXF.h"

#include <gtest/gtest.h>

#include <QtCore/QRect>
#include <QtGui/QFontMetrics>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include "dxf/DXFReading.h"
#include "dxf/DXF_Module.h"
#include "platform/WorkStop.h"
#include "support/TestSupport.h"

namespace {

// Runs the options window, the hand doing what the user does.
void RunOptions(DialogDXF& options, const std::function<void(QDialog&)>& hand, ScopedServices& ui) {
  // The handler holds hand by reference, so it is good only while RunOptions runs, and a later
  // showing needs its own call. What hand leaves behind is read from options once ShowModal
  // returns.
  ui->onModal = [&](QDialog& box) {
    // Without this the window could be hidden from the start, and the tests that expect
    // isVisible() to be false after Escape, a close or OK would prove nothing.
    box.show();
    hand(box);
  };
  options.ShowModal();
}

// The widgets are found by object name. A renamed field gives a null pointer here, which the
// callers use unchecked.
QLineEdit* Field(QDialog& box) { return box.findChild<QLineEdit*>("EditField1"); }
QString Shown(QDialog& box) { return box.findChild<QLabel*>("Label5")->text(); }

}  // namespace

TEST(DialogDXF, OpensWithItsDesignValuesAndLayout) {
  ScopedServices ui;
  // The extents are globals that the size is worked out from, so they are set before the window
  // opens. At scale 1 in metres, 10 file units stay 10.
  DXF_Module::g_state.Fl_Extents_Read = true;
  DXF_Module::ExtMaxX_DXF = 10;
  DXF_Module::ExtMaxY_DXF = 10;
  DialogDXF options;
  RunOptions(
      options,
      [](QDialog& box) {
        EXPECT_EQ(box.windowTitle(), "Options DWG-DXF");
        // At its design size, or wider where a text needs more room.
        EXPECT_GE(box.width(), 270);
        EXPECT_EQ(box.height(), 335);
        EXPECT_EQ(Field(box)->text(), "1");
        // The whole scale is selected at the opening, so the first key typed replaces it. The next
        // test relies on this: typing 50 must give 50, not 150 or 501.
        EXPECT_EQ(Field(box)->selectedText(), "1");
        EXPECT_EQ(Shown(box), "10x10");
        auto* unit = box.findChild<QComboBox*>("PopupMenu1");
        EXPECT_EQ(unit->currentIndex(), 0);
        EXPECT_EQ(unit->count(), 5);
        // The position in this list is the unit's code in In_Unit, where 2 multiplies metres by
        // 1000. Reordering the entries would change the conversion.
        EXPECT_EQ(unit->itemText(2), "millimeters");
        // Raised by 7 at the opening.
        EXPECT_EQ(unit->geometry(), QRect(138, 103, 105, 28));
        const struct {
          const char* name;
          int top;
          bool checked;
          const char* text;
        } boxes[] = {{"CheckBox1", 146, true, "Delete objects out of page"},
                     {"CheckBox4", 171, true, "Delete the layers without objects"},
                     {"CheckBox2", 196, true, "Read the hatches"},
                     {"CheckBox3", 221, false, "Load the XRef files"},
                     {"CheckBox5", 246, true, "Load model space"},
                     {"CheckBox6", 271, false, "Load paper space"}};
        for (const auto& b : boxes) {
          auto* check = box.findChild<QCheckBox*>(b.name);
          // A failed ASSERT leaves only this lambda, not the test, so the checks after RunOptions
          // still run.
          ASSERT_NE(check, nullptr) << b.name;
          EXPECT_EQ(check->y(), b.top) << b.name;
          EXPECT_EQ(check->isChecked(), b.checked) << b.name;
          EXPECT_EQ(check->text(), b.text) << b.name;
        }
        EXPECT_EQ(box.findChild<QLabel*>("Label4")->text(), "Size of drawing =");
        EXPECT_EQ(box.findChild<QLabel*>("Label6")->text(), "m");
        EXPECT_TRUE(box.findChild<QPushButton*>("PushButton1")->isDefault());
        // The focus goes from the scale to OK, then to the unit.
        EXPECT_EQ(Field(box)->nextInFocusChain(), box.findChild<QPushButton*>("PushButton1"));
        box.findChild<QPushButton*>("PushButton1")->click();
      },
      ui);
  // OK leaves the scale in the member as text, just as the field showed it.
  EXPECT_EQ(options.EditField1, "1");
}

TEST(DialogDXF, TheSizeFollowsEveryChangeOfTheScaleAndTheUnit) {
  ScopedServices ui;
  // 21000 by 14850 file units at a scale of 50 make 420 by 297, the first size expected below.
  DXF_Module::g_state.Fl_Extents_Read = true;
  DXF_Module::ExtMinX_DXF = 0;
  DXF_Module::ExtMinY_DXF = 0;
  DXF_Module::ExtMaxX_DXF = 21000;
  DXF_Module::ExtMaxY_DXF = 14850;
  DialogDXF options;
  QStringList shown;
  RunOptions(
      options,
      [&](QDialog& box) {
        QTest::keyClicks(Field(box), "50");
        shown << Shown(box);
        // Millimetres divide by 1000: 420 gives 0.42 and 297 gives 0.297, shown as 0.3, since two
        // decimals are kept at most and a closing zero is dropped.
        box.findChild<QComboBox*>("PopupMenu1")->setCurrentIndex(2);
        shown << Shown(box);
        // Feet are turned into metres: 420 x 0.3048 = 128.016, shown as 128.02, and 297 x 0.3048 =
        // 90.5256, shown as 90.53.
        box.findChild<QComboBox*>("PopupMenu1")->setCurrentIndex(3);
        shown << Shown(box);
        // This leaves 5 as the scale, so the size grows tenfold, to 1280.16 by 905.256. The next
        // Backspace empties the field, and an empty scale shows no size instead of a division by
        // zero.
        QTest::keyClick(Field(box), Qt::Key_Backspace);
        shown << Shown(box);
        QTest::keyClick(Field(box), Qt::Key_Backspace);
        shown << Shown(box);
        QTest::keyClicks(Field(box), "x");
        shown << Shown(box);
        box.findChild<QPushButton*>("PushButton1")->click();
      },
      ui);
  EXPECT_EQ(shown, QStringList({"420x297", "0.42x0.3", "128.02x90.53", "1280.16x905.26", "", ""}));
  // The size in decimal feet at 1:1 of 10 by 10 file units.
  DXF_Module::ExtMaxX_DXF = 10;
  DXF_Module::ExtMaxY_DXF = 10;
  // Affiche_Dim works on the members alone, so the size can be had without a window: 10 x 0.3048 =
  // 3.048, shown as 3.05.
  options.EditField1 = "1";
  options.PopupMenu1 = 3;
  options.Affiche_Dim();
  EXPECT_EQ(options.Label5, "3.05x3.05");
  // Extents the file did not give show no size.
  DXF_Module::g_state.Fl_Extents_Read = false;
  // Scale and unit are still those that gave 3.05x3.05, so the cleared flag alone empties the
  // label.
  options.Affiche_Dim();
  EXPECT_EQ(options.Label5, "");
}

// Escape, or the window's close request, gives the import up, whatever the
// scale typed: the caller reads Cancelled.
TEST(DialogDXF, EscapeOrTheCloseRequestGivesTheImportUp) {
  ScopedServices ui;
  for (const bool escape : {true, false}) {
    DialogDXF options;
    RunOptions(
        options,
        [&](QDialog& box) {
          // OK would take 50, so Cancelled can only come from the way the window was closed.
          Field(box)->setText("50");
          if (escape)
            QTest::keyClick(Field(box), Qt::Key_Escape);
          else
            box.close();
          EXPECT_FALSE(box.isVisible());
        },
        ui);
    EXPECT_TRUE(options.Cancelled) << escape;
  }
  // Giving up skips the check of the scale, so no message comes up.
  EXPECT_TRUE(ui->messages.isEmpty());
}

// A scale of 0 or less, or one too large for a layer to take, is refused
// with the reason; the largest one is taken.
TEST(DialogDXF, OnlyAScaleAboveZeroAndNotTooLargeLetsTheWindowGo) {
  ScopedServices ui;
  const QString tooLarge = "Enter a value up to 1000000000!";
  // Text that is no number counts as 0 and gets the first message. 1e300 is read as a number, so
  // it meets the upper bound, which is inclusive: 1000000000 passes and 1000000001 does not.
  const struct {
    const char* typed;
    QString message;
  } cases[] = {{"", "Enter a value > 0!"},    {"0", "Enter a value > 0!"},
               {"-3", "Enter a value > 0!"},  {"abc", "Enter a value > 0!"},
               {"0,0", "Enter a value > 0!"}, {"1e300", tooLarge},
               {"1000000001", tooLarge}};
  for (const auto& c : cases) {
    DialogDXF options;
    bool stayed = false;
    RunOptions(
        options,
        [&](QDialog& box) {
          Field(box)->setText(c.typed);
          QTest::keyClick(Field(box), Qt::Key_Return);
          // A result of 0 also stands for a rejected QDialog, so only together with the visible
          // window does it show that Return ended nothing.
          stayed = box.isVisible() && box.result() == 0;
          // The same window then takes a good value, which shows that a refusal leaves it usable.
          // The single beep and message counted below belong to the first Return.
          Field(box)->setText("1000000000");
          QTest::keyClick(Field(box), Qt::Key_Return);
          EXPECT_FALSE(box.isVisible());
        },
        ui);
    EXPECT_TRUE(stayed) << c.typed;
    EXPECT_EQ(ui->beeps, 1) << c.typed;
    EXPECT_EQ(ui->messages, QStringList({c.message})) << c.typed;
    EXPECT_EQ(options.EditField1, "1000000000");
    EXPECT_FALSE(options.Cancelled);
    // The services are shared by all the cases, so the counts must start again from nothing.
    ui->beeps = 0;
    ui->messages.clear();
  }
}

TEST(DialogDXF, TheScaleIsTypedInTheUsersDecimalSeparator) {
  ScopedServices ui;
  const TestSupport::ScopedLocale german("de_DE");
  EXPECT_EQ(DialogDXF::Scale_Of("2,5"), 2.5);
  // The point is still read as a decimal sign here, although German uses it to group thousands.
  EXPECT_EQ(DialogDXF::Scale_Of("2.5"), 2.5);
  // Unreadable text gives 0, the value that OK refuses as not above zero.
  EXPECT_EQ(DialogDXF::Scale_Of("abc"), 0);
  DXF_Module::g_state.Fl_Extents_Read = true;
  // 25 / 2.5 = 10 and 5 / 2.5 = 2. If the comma ended the number, the scale would be 2 and the
  // width 12.5.
  DXF_Module::ExtMaxX_DXF = 25;
  DXF_Module::ExtMaxY_DXF = 5;
  DialogDXF options;
  options.EditField1 = "2,5";
  options.Affiche_Dim();
  EXPECT_EQ(options.Label5, "10x2");
}

TEST(DialogDXF, TheUnitsConvertMetresAsWritten) {
  // 0.7 has no exact binary form and EXPECT_EQ compares doubles exactly, so the conversion must
  // use the same operation as written here. Multiplying by a rounded reciprocal could differ in
  // the last bit.
  const double m = 0.7;
  EXPECT_EQ(DialogDXF::In_Unit(m, 0), m);
  EXPECT_EQ(DialogDXF::In_Unit(m, 1), m * 100);
  EXPECT_EQ(DialogDXF::In_Unit(m, 2), m * 1000);
  // In_Unit goes from metres to the unit. The size in the window goes the other way and multiplies
  // by 0.3048 for the same code.
  EXPECT_EQ(DialogDXF::In_Unit(m, 3), m / 0.3048);
  EXPECT_EQ(DialogDXF::In_Unit(m, 4), m / 0.0254);
  // A code outside the five entries leaves the metres unchanged.
  EXPECT_EQ(DialogDXF::In_Unit(m, 9), m);
}

// --- The reading window ----------------------------------------------------------------

TEST(DXFReading, ShowsThePartReadAndHowToStop) {
  if (DXFReading::Exists()) DXFReading::Instance().Close();
  QApplication::processEvents();
  DXFReading& w = DXFReading::Instance();
  // Every call gives the same window until it is closed, and making it does not show it.
  EXPECT_EQ(&DXFReading::Instance(), &w);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.windowTitle(), "Reading the DWG or DXF file...");
  EXPECT_GE(w.width(), 231);
  // Wide enough for its title beside the title bar's buttons.
  EXPECT_GE(w.width(), QFontMetrics(QApplication::font()).horizontalAdvance(w.windowTitle()) + 100);
  EXPECT_EQ(w.height(), 70);
  EXPECT_EQ(w.windowModality(), Qt::ApplicationModal);
  EXPECT_EQ(w.Label1.Text(), "Reading:");
  EXPECT_EQ(w.Label3.Text(), "To stop, press Esc or Ctrl+period");
  EXPECT_TRUE(w.Label2.Text().isEmpty());
  // The file's name lies below the window's edge.
  EXPECT_GE(w.Label4.widget()->y(), w.height());
  w.Show();
  w.Set_Section("ENTITIES");
  EXPECT_EQ(w.Label2.Text(), "ENTITIES");
  w.Set_Share(0.456);
  // The share is cut, not rounded: 45.6 gives 45%.
  EXPECT_EQ(w.Label2.Text(), "ENTITIES 45%");
  // A new section drops the share of the one before.
  w.Set_Section("End of file");
  EXPECT_EQ(w.Label2.Text(), "End of file");
  // Escape asks the reading it shows to stop; the window stays.
  {
    WorkStop reading(QString(), QString(), WorkStop::Kind::OwnWindow);
    w.Stopped_By(reading);
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(reading.Asked());
    EXPECT_TRUE(w.isVisible());
  }
  w.Close();
  // Close ends the shared instance at once, so w must not be used from here on, and Instance is
  // called again for the next reading.
  EXPECT_FALSE(DXFReading::Exists());
  // The next reading starts with a stop of its own, clear, which Ctrl with
  // the period asks too.
  DXFReading& next = DXFReading::Instance();
  {
    WorkStop reading(QString(), QString(), WorkStop::Kind::OwnWindow);
    next.Stopped_By(reading);
    next.Show();
    // The stop asked in the closed window does not carry over to the new one.
    EXPECT_FALSE(reading.Asked());
    QTest::keyClick(&next, Qt::Key_Period, Qt::ControlModifier);
    EXPECT_TRUE(reading.Asked());
  }
  next.Close();
  QApplication::processEvents();
}
