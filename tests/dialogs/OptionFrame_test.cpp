// The option-dialog frame on a window of its own: scaling by the interface
// size, placement beside the tool palette at the edges of its rules, the
// buttons' exchange, the Return and Escape keys, the window kind.
#include <gtest/gtest.h>

#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "core/Module1.h"
#include "document/OptionDialog.h"
#include "support/ScriptedServices.h"
#include "support/TestSupport.h"
#include "ui/Module1_WindowPlacement.h"

namespace {

// A window of 260 × 200 with a field at left 34, on the row of a dialog
// that scales, places, exchanges and raises in that order.
class Probe : public OptionDialog {
 public:
  Probe()
      : OptionDialog(Frame{.name = "DialogConstrainAngles",
                           .size = QSize(260, 200),
                           .caption1 = "OK",
                           .bounds1 = QRect(40, 160, 70, 20),
                           .caption2 = "Cancel",
                           .bounds2 = QRect(150, 160, 70, 20)}) {}
  int confirmed = 0, cancelled = 0;
  QString typed;
  void PushButton1_Pressed() override { ++confirmed; }
  void PushButton2_Pressed() override { ++cancelled; }

 protected:
  void CreateControls(QDialog& window) override {
    auto* f = new QLineEdit(&window);
    f->setObjectName("EditField1");
    f->setGeometry(34, 20, 60, 22);
  }
  void ReadControls(const QDialog& window) override {
    typed = window.findChild<QLineEdit*>("EditField1")->text();
  }
};

class OptionFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedCoef = Module1::coef_DimUI;
    savedPalette = Module1::mTools_PaletteWindow;
    palette = std::make_unique<QWidget>();
    Module1::mTools_PaletteWindow = palette.get();
  }
  void TearDown() override {
    Module1::coef_DimUI = savedCoef;
    Module1::mTools_PaletteWindow = savedPalette;
  }
  QSize Screen() const { return QGuiApplication::primaryScreen()->geometry().size(); }
  // Opens the probe with the hand given.
  void Run(Probe& p, std::function<void(QDialog&)> hand) {
    ui->onModal = std::move(hand);
    p.ShowModal();
  }
  static QPushButton* Button(QDialog& b, const char* name) {
    return b.findChild<QPushButton*>(name);
  }

  ScopedServices ui;
  std::unique_ptr<QWidget> palette;
  double savedCoef = 1;
  QPointer<QWidget> savedPalette;
};

TEST_F(OptionFrameTest, ScaledByTheInterfaceSizeThenPlacedAndTheButtonsExchanged) {
  palette->setGeometry(10, 40, 140, 265);
  struct Case {
    double coef;
    QRect window, field, ok, cancel;
  } cases[] = {
      {1, QRect(158, 40, 260, 200), QRect(34, 20, 60, 22), QRect(150, 160, 70, 20),
       QRect(40, 160, 70, 20)},
      {1.5, QRect(158, 40, 390, 300), QRect(51, 30, 90, 33), QRect(225, 240, 105, 30),
       QRect(60, 240, 105, 30)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coef);
    Module1::coef_DimUI = c.coef;
    Probe p;
    Run(p, [&](QDialog& box) {
      EXPECT_EQ(box.geometry(), c.window);
      EXPECT_EQ(box.findChild<QLineEdit*>("EditField1")->geometry(), c.field);
      // OK stands where Cancel was laid out, and is still the default.
      EXPECT_EQ(Button(box, "PushButton1")->geometry(), c.ok);
      EXPECT_EQ(Button(box, "PushButton2")->geometry(), c.cancel);
      EXPECT_TRUE(Button(box, "PushButton1")->isDefault());
      EXPECT_EQ(Button(box, "PushButton1")->font().pixelSize(), std::lround(11 * c.coef));
      EXPECT_EQ(box.minimumSize(), box.maximumSize());
      EXPECT_TRUE(box.windowFlags() & Qt::WindowMinimizeButtonHint);
      EXPECT_FALSE(box.windowFlags() & Qt::WindowCloseButtonHint);
    });
  }
}

// Only a palette left of half the screen puts the dialog on its right; a
// dialog whose bottom would pass the screen's is moved up onto it.
TEST_F(OptionFrameTest, PlacementAtTheEdgesOfItsRules) {
  Module1::coef_DimUI = 1;
  const QSize screen = Screen();
  ASSERT_EQ(screen.width() % 2, 0);
  struct Case {
    const char* name;
    int paletteLeft, paletteTop;
    QPoint at;
  } cases[] = {
      {"just left of half", screen.width() / 2 - 1, 30, {screen.width() / 2 - 1 + 140 + 8, 30}},
      {"exactly at half", screen.width() / 2, 30, {screen.width() / 2 - 260 - 8, 30}},
      {"bottom just above", 10, screen.height() - 201, {158, screen.height() - 201}},
      {"bottom below", 10, screen.height() - 100, {158, screen.height() - 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    palette->setGeometry(c.paletteLeft, c.paletteTop, 140, 265);
    Probe p;
    Run(p, [&](QDialog& box) { EXPECT_EQ(box.pos(), c.at); });
  }
}

// Return presses the confirming button and Escape the cancelling one, also
// from a text field; a window closed otherwise counts as cancelled.
TEST_F(OptionFrameTest, ReturnConfirmsAndEscapeCancelsFromATextField) {
  struct Case {
    const char* name;
    int key;  // 0: closed without a key
    int confirmed, cancelled;
  } cases[] = {
      {"Return", Qt::Key_Return, 1, 0}, {"Escape", Qt::Key_Escape, 0, 1}, {"closed", 0, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Probe p;
    Run(p, [&](QDialog& box) {
      if (c.key == 0) return;
      box.show();
      QLineEdit* field = box.findChild<QLineEdit*>("EditField1");
      QTest::keyClicks(field, "42");
      QTest::keyClick(field, static_cast<Qt::Key>(c.key));
      (void)TestSupport::WaitFor([&] { return !box.isVisible(); });
    });
    EXPECT_EQ(p.confirmed, c.confirmed);
    EXPECT_EQ(p.cancelled, c.cancelled);
    // The controls are read back before either handler.
    EXPECT_EQ(p.typed, c.key == 0 ? "" : "42");
  }
}

TEST_F(OptionFrameTest, EveryDialogOfTheFrameHasItsRow) {
  for (const char* name :
       {"DialogConstrainAngles", "DialogRegularPolygon", "DialogEnterNumber", "DialogParallelTool",
        "DialogParallel", "DialogCutLineswithLines", "DialogCutLinesWRO", "DialogPTTA",
        "DialOptionToolScissor", "DialogVectorize", "DialOptionToolConge",
        "DialOptionToolChanfrein", "DialOptionToolCutLines"})
    EXPECT_NO_THROW(OptionDialog::RowOf(name)) << name;
  EXPECT_THROW(OptionDialog::RowOf("DialogUnknown"), OutOfBoundsException);
  // The leader-text tools' dialog has no minimise button; the vectorize
  // dialog's second button confirms; the scissors' dialog leaves the pointer.
  EXPECT_FALSE(OptionDialog::RowOf("DialogPTTA").minimizeButton);
  EXPECT_TRUE(OptionDialog::RowOf("DialogVectorize").pushButton2Confirms);
  EXPECT_FALSE(OptionDialog::RowOf("DialOptionToolScissor").arrowOnEnter);
}

}  // namespace

// A title longer than the window has room for beside the title bar's
// buttons widens the window, so that no window manager cuts it; a short one
// leaves the window as laid out.
TEST_F(OptionFrameTest, ALongTitleWidensTheWindow) {
  Module1::coef_DimUI = 1;
  palette->setGeometry(10, 40, 140, 265);
  for (const QString& title : {QString("Short"), QString("Convert to polygon").repeated(3)}) {
    SCOPED_TRACE(title.toStdString());
    Probe p;
    p.Title = title;
    Run(p, [&](QDialog& box) {
      const int need = QFontMetrics(QApplication::font()).horizontalAdvance(title) + 120;
      EXPECT_EQ(box.width(), std::max(260, need));
      EXPECT_EQ(box.minimumSize(), box.maximumSize());
    });
  }
}
