// The pencil's options dialog on the option-dialog frame, answered by a
// scripted hand: its layout, what each ending leaves for the opener, its
// placement by the laid-out size, and that it leaves the pointer alone.
#include "document/DialogVectorize.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QCursor>
#include <QtGui/QEnterEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>
#include <functional>
#include <memory>

#include "core/Module1.h"
#include "support/ScriptedServices.h"
#include "support/TestSupport.h"
#include "ui/Module1_WindowPlacement.h"

namespace {

// Each test hands Run a callback that plays the user: it receives the live QDialog while ShowModal
// runs, checks or ends it, and the test then reads isOK and CheckBox1 from the DialogVectorize
// object. The dialog's inputs are globals, namely the interface scale, the vectorize flag and the
// palette window, so SetUp saves them before setting scale 1 and flag off, and TearDown puts them
// back. A test that needs other values must set them before it builds or runs the dialog.
class VectorizeDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedCoef = Module1::coef_DimUI;
    savedFlag = Module1::fl_Vectorize;
    savedPalette = Module1::mTools_PaletteWindow;
    Module1::coef_DimUI = 1;
    Module1::fl_Vectorize = false;
  }
  void TearDown() override {
    Module1::coef_DimUI = savedCoef;
    Module1::fl_Vectorize = savedFlag;
    Module1::mTools_PaletteWindow = savedPalette;
  }

  // Takes the dialog by reference so the caller can read its answers afterwards. The hand must be
  // installed first, because it is called from within ShowModal.
  void Run(DialogVectorize& d, std::function<void(QDialog&)> hand) {
    ui->onModal = std::move(hand);
    d.ShowModal();
  }

  static QCheckBox* Box(QDialog& box) { return box.findChild<QCheckBox*>("CheckBox1"); }
  static QPushButton* Button(QDialog& box, const char* name) {
    return box.findChild<QPushButton*>(name);
  }

  // Shows the window, sends the key to the check box and waits for it to hide.
  static void KeyInShownWindow(QDialog& box, Qt::Key key) {
    box.show();
    // The key goes to the check box, which has no use for Return or Escape, so it reaches the
    // dialog: Return presses the default button and Escape rejects. The wait's result is dropped,
    // so a window that stays open shows up only in the caller's checks.
    QTest::keyClick(Box(box), key);
    (void)TestSupport::WaitFor([&] { return !box.isVisible(); });
  }

  ScopedServices ui;
  double savedCoef = 1;
  bool savedFlag = false;
  // Becomes null by itself if the widget is destroyed during a test, so TearDown cannot restore a
  // dangling pointer.
  QPointer<QWidget> savedPalette;
};

TEST_F(VectorizeDialogTest, OpensWithTheSettingOkAboveCancelAndOkTheDefault) {
  for (bool setting : {false, true}) {
    SCOPED_TRACE(setting);
    Module1::fl_Vectorize = setting;
    // Built after the flag is set, since CheckBox1 must already match it before the window runs.
    DialogVectorize d;
    EXPECT_EQ(d.Title, "Pencil tool");
    EXPECT_EQ(d.CheckBox1, setting);
    EXPECT_FALSE(d.isOK);
    Run(d, [&](QDialog& box) {
      EXPECT_EQ(box.objectName(), "DialogVectorize");
      EXPECT_EQ(box.size(), QSize(249, 86));
      // Equal minimum and maximum sizes mean the user cannot resize the window.
      EXPECT_EQ(box.minimumSize(), box.maximumSize());
      ASSERT_TRUE(Box(box));
      EXPECT_EQ(Box(box)->text(), "Vectorize");
      EXPECT_EQ(Box(box)->isChecked(), setting);
      EXPECT_EQ(Box(box)->geometry(), QRect(20, 33, 127, 20));
      EXPECT_EQ(Box(box)->font().pixelSize(), 11);
      // The numbering is easy to mix up: here PushButton1 is Cancel and PushButton2 is OK.
      QPushButton* cancel = Button(box, "PushButton1");
      QPushButton* ok = Button(box, "PushButton2");
      EXPECT_EQ(cancel->text(), "Cancel");
      EXPECT_EQ(ok->text(), "OK");
      // No exchange: OK stays above Cancel.
      EXPECT_EQ(ok->geometry(), QRect(159, 14, 70, 20));
      EXPECT_EQ(cancel->geometry(), QRect(159, 46, 70, 20));
      EXPECT_TRUE(ok->isDefault());
      EXPECT_FALSE(cancel->isDefault());
      cancel->click();
    });
  }
  // One title is recorded per run, hence two for the two settings.
  EXPECT_EQ(ui->modals, QStringList({"Pencil tool", "Pencil tool"}));
}

TEST_F(VectorizeDialogTest, EachEndingLeavesTheFlagAndTheBoxForTheOpener) {
  struct Case {
    const char* name;
    std::function<void(QDialog&)> end;
    bool ok;
  };
  const std::vector<Case> cases = {
      {"OK", [](QDialog& b) { Button(b, "PushButton2")->click(); }, true},
      {"Cancel", [](QDialog& b) { Button(b, "PushButton1")->click(); }, false},
      {"Return", [](QDialog& b) { KeyInShownWindow(b, Qt::Key_Return); }, true},
      {"Escape", [](QDialog& b) { KeyInShownWindow(b, Qt::Key_Escape); }, false},
      {"closed unanswered", [](QDialog&) {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DialogVectorize d;
    Run(d, [&](QDialog& box) {
      // SetUp left the flag off, so one click turns the box on.
      Box(box)->click();  // ticked
      c.end(box);
    });
    EXPECT_EQ(d.isOK, c.ok);
    // The tick is kept even after Cancel or Escape, so an opener has to look at isOK before using
    // CheckBox1.
    EXPECT_TRUE(d.CheckBox1);
    // The dialog writes no setting itself.
    EXPECT_FALSE(Module1::fl_Vectorize);
  }
}

TEST_F(VectorizeDialogTest, PlacedBesideThePaletteByItsLaidOutWidthThenScaled) {
  auto palette = std::make_unique<QWidget>();
  const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
  // The palette in the right half of the screen: the dialog goes to its left.
  palette->setGeometry(screen.width() - 150, 40, 140, 265);
  Module1::mTools_PaletteWindow = palette.get();
  Module1::coef_DimUI = 1.5;
  DialogVectorize d;
  Run(d, [&](QDialog& box) {
    // Placement uses the unscaled width of 249 plus a gap of 8. On a screen 800 wide the palette
    // starts at 650 and the dialog at 393.
    EXPECT_EQ(box.x(), screen.width() - 150 - 249 - 8);
    EXPECT_EQ(box.y(), 40);
    // 249 × 1.5 is 373.5, and the fraction is dropped; 86 × 1.5 is exactly 129.
    EXPECT_EQ(box.width(), 373);
    EXPECT_EQ(box.height(), 129);
    // Wider by more than 8 points, it reaches over the palette's left edge.
    EXPECT_GT(box.x() + box.width(), palette->x());
    EXPECT_EQ(Button(box, "PushButton2")->geometry().x(), Button(box, "PushButton1")->x());
  });
}

TEST_F(VectorizeDialogTest, ThePointerEnteringTheWindowKeepsItsShape) {
  // Override cursors form a stack, so it is popped until nothing is left.
  auto clear = [] {
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
  };
  clear();
  QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor));
  DialogVectorize d;
  Run(d, [&](QDialog& box) {
    // Sent directly, the event is handled before the hand returns, with no need for a real
    // pointer.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(&box, &enter);
  });
  // Null here would mean the dialog had popped the cross cursor; the next line catches another
  // shape pushed over it.
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
  clear();
}

}  // namespace
