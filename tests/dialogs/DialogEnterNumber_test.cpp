// The number prompt on the option-dialog frame, answered by a scripted hand:
// what it opens with, what OK, Cancel, Return and Escape leave for the
// opener, where the buttons stand and how it scales, and the pointer.
#include "document/DialogEnterNumber.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QCursor>
#include <QtGui/QEnterEvent>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <functional>

#include "core/Module1.h"
#include "document/WDessin.h"
#include "support/ScriptedServices.h"
#include "support/TestSupport.h"

namespace {

// Gives each test a front drawing with 6 sides, which the prompt reads for its first number, and
// an interface scale of 1, so that the pixel sizes expected are the design ones. Both globals are
// put back afterwards, the scale to its former value.
class EnterNumberTest : public ::testing::Test {
 protected:
  void SetUp() override {
    front = WDessin::Make();
    front->file.regularPolygon.regPoly_nbSides = 6;
    // The global is a plain pointer, and front keeps the drawing alive behind it. TearDown clears
    // it before the fixture's members are destroyed.
    Module1::Activ_FDessin = front.get();
    savedCoef = Module1::coef_DimUI;
    Module1::coef_DimUI = 1;
  }
  void TearDown() override {
    Module1::Activ_FDessin = nullptr;
    Module1::coef_DimUI = savedCoef;
  }

  // Runs the prompt with the hand given; returns it for reading.
  void Run(DialogEnterNumber& d, std::function<void(QDialog&)> hand) {
    ui->onModal = std::move(hand);
    d.ShowModal();
  }

  static QLineEdit* Field(QDialog& box) { return box.findChild<QLineEdit*>("EditField1"); }
  static QPushButton* Button(QDialog& box, const char* name) {
    return box.findChild<QPushButton*>(name);
  }

  // Shows the window, sends the key to the field and waits for it to hide.
  static void KeyInShownWindow(QDialog& box, Qt::Key key) {
    // The wait below ends when the window is hidden, so a window never shown would end it at once.
    box.show();
    QTest::keyClick(Field(box), key);
    (void)TestSupport::WaitFor([&] { return !box.isVisible(); });
  }

  ScopedServices ui;
  Ref<WDessin> front;
  double savedCoef = 1;
};

TEST_F(EnterNumberTest, OpensWithTheFrontDrawingsSideCountSelectedAndTheOpenersTexts) {
  // The count is read when the prompt is constructed, so it must be set first. 9 differs from the
  // fixture's 6, which rules out a fixed default.
  front->file.regularPolygon.regPoly_nbSides = 9;
  DialogEnterNumber d;
  EXPECT_EQ(d.Title, "Enter number");
  EXPECT_EQ(d.EditField1, "9");
  EXPECT_FALSE(d.fl_isOK);

  // An opener sets its texts between construction and ShowModal. The 4 replaces the 9 taken from
  // the drawing.
  d.Title = "Divide...";
  d.Label1 = "Number of parts:";
  d.EditField1 = "4";
  QString shownTitle, shownLabel, shownField, selected;
  Run(d, [&](QDialog& box) {
    shownTitle = box.windowTitle();
    shownLabel = box.findChild<QLabel*>("Label1")->text();
    shownField = Field(box)->text();
    selected = Field(box)->selectedText();
    EXPECT_EQ(box.size(), QSize(220, 99));
    // Equal minimum and maximum sizes keep the user from resizing the window.
    EXPECT_EQ(box.minimumSize(), box.maximumSize());
    EXPECT_EQ(Field(box)->font().pixelSize(), 11);
    Button(box, "PushButton1")->click();
  });
  // The window is named by the command's caption, "..." included.
  EXPECT_EQ(shownTitle, "Divide...");
  EXPECT_EQ(shownLabel, "Number of parts:");
  EXPECT_EQ(shownField, "4");
  EXPECT_EQ(selected, "4");
  EXPECT_EQ(ui->modals, QStringList{"Divide..."});
}

TEST_F(EnterNumberTest, EachEndingLeavesTheFlagAndTheRawTextOrOne) {
  struct Case {
    const char* name;
    const char* typed;
    std::function<void(QDialog&)> end;
    bool ok;
    const char* field;
  };
  // OK hands over the text unchecked, even when empty, so the opener must judge the number itself.
  // The other endings put "1" in the field, neither the 12 typed nor the 6 it opened with. As 1 is
  // also a possible answer, only fl_isOK tells them apart.
  const std::vector<Case> cases = {
      {"OK", "-4.7abc", [](QDialog& b) { Button(b, "PushButton1")->click(); }, true, "-4.7abc"},
      {"OK empty", "", [](QDialog& b) { Button(b, "PushButton1")->click(); }, true, ""},
      {"Cancel", "12", [](QDialog& b) { Button(b, "PushButton2")->click(); }, false, "1"},
      {"Return", "12", [](QDialog& b) { KeyInShownWindow(b, Qt::Key_Return); }, true, "12"},
      {"Escape", "12", [](QDialog& b) { KeyInShownWindow(b, Qt::Key_Escape); }, false, "1"},
      {"closed unanswered", "12", [](QDialog&) {}, false, "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DialogEnterNumber d;
    Run(d, [&](QDialog& box) {
      Field(box)->setText(c.typed);
      c.end(box);
    });
    EXPECT_EQ(d.fl_isOK, c.ok);
    EXPECT_EQ(d.EditField1, c.field);
  }
}

TEST_F(EnterNumberTest, OkStandsRightOfCancelAndTheWindowScalesBeforeTheExchange) {
  struct Case {
    double coef;
    QSize size;
    QRect ok, cancel;
  };
  // At 1.5 the height 99 gives 148.5 and becomes 148, while Cancel's left edge 33 gives 49.5 and
  // becomes 50. Cutting every half off, or rounding every half up, would fail one of the two.
  const std::vector<Case> cases = {
      {1, QSize(220, 99), QRect(126, 62, 70, 20), QRect(33, 62, 70, 20)},
      {1.5, QSize(330, 148), QRect(189, 93, 105, 30), QRect(50, 93, 105, 30)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coef);
    Module1::coef_DimUI = c.coef;
    DialogEnterNumber d;
    Run(d, [&](QDialog& box) {
      // The hand already sees the final size, so the scaling is done before it gets the window.
      EXPECT_EQ(box.size(), c.size);
      EXPECT_EQ(Button(box, "PushButton1")->geometry(), c.ok);
      EXPECT_EQ(Button(box, "PushButton2")->geometry(), c.cancel);
      EXPECT_TRUE(Button(box, "PushButton1")->isDefault());
      EXPECT_FALSE(Button(box, "PushButton2")->isDefault());
    });
  }
}

TEST_F(EnterNumberTest, ThePointerEnteringTheWindowShowsTheArrow) {
  // Override cursors form a stack, so one restore may uncover another. Emptying it first and last
  // keeps this test and the others apart.
  auto clear = [] {
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
  };
  clear();
  // With a cross in force beforehand, an arrow afterwards can only come from the window's answer
  // to the enter event.
  QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor));
  DialogEnterNumber d;
  Run(d, [&](QDialog& box) {
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(&box, &enter);
  });
  // ASSERT stops the test here on null, as the next line dereferences the cursor.
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);
  clear();
}

TEST_F(EnterNumberTest, OpenersReadTheLeadingNumberTruncatedTowardZero) {
  // The fraction is dropped, so -4.7 gives -4 and not -5. Text with no leading number gives 0, the
  // same as a typed 0. 1e30 does not fit 64 bits and is held at the largest value, since a plain
  // cast of it would be undefined.
  const std::vector<std::pair<const char*, std::int64_t>> cases = {
      {"3", 3}, {"2.9", 2}, {"-4.7", -4}, {"abc", 0}, {"", 0}, {"12abc", 12}, {"1e30", INT64_MAX}};
  for (const auto& [text, number] : cases) {
    SCOPED_TRACE(text);
    DialogEnterNumber d;
    // Number reads the member's text, so no window has to be run.
    d.EditField1 = text;
    EXPECT_EQ(d.Number(), number);
  }
}

}  // namespace
