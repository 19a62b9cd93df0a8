// The edit palette's number entry field.
#include "core/NumberEntry.h"

#include <gtest/gtest.h>

#include <QtCore/QMimeData>
#include <QtGui/QDropEvent>
#include <QtTest/QTest>

#include "core/Module1.h"
#include "document/WDessin.h"
#include "ui/cTextField_w_Drop.h"

namespace {

// Replaces the NumberEntry links with lambdas that append to calls, so the tests can check which
// palette actions run and in what order. Key tests send simulated key strokes to a real field,
// while the drop test first uses a logging Field. Module1::Activ_FDessin decides whether letters
// and Return act on a drawing, so tests point it at a local WDessin.
class NumberEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Kept before the links are emptied, since TearDown puts them back.
    saved = NumberEntry::links;
    NumberEntry::links = NumberEntry::Links{};
    NumberEntry::links.ApplyEditPalette = [this] { calls << "apply"; };
    NumberEntry::links.UpdateWPictAndRedraw = [this] { calls << "redraw"; };
    NumberEntry::links.ShowFrontDrawing = [this] { calls << "front"; };
    NumberEntry::links.KeyPressed = [this](const QString& k) { calls << "key " + k; };
    NumberEntry::links.PaletteMouseIn = [this] { return mouseIn; };
    NumberEntry::links.SetPaletteOpacity = [this](double o) {
      calls << QString("opacity %1").arg(o);
    };
    NumberEntry::links.PaletteHasControls = [] { return true; };
    NumberEntry::links.SetPaletteFocus = [this](bool on) { calls << QString("focus %1").arg(on); };
    // The value the Return test expects back as "opacity 0.9".
    Module1::Pallet_Tranparency = 0.9;
  }
  void TearDown() override {
    // The drawing was a local of the test body and is already destroyed here, so the pointer would
    // dangle.
    Module1::Activ_FDessin = nullptr;
    // Start-up's links come back for the tests that follow.
    NumberEntry::links = saved;
  }

  NumberEntry::Links saved;

  QStringList calls;
  bool mouseIn = false;
};

}  // namespace

TEST_F(NumberEntryTest, TypedKeysWithAndWithoutADrawing) {
  cTextField_w_Drop field;
  field.show();
  QTest::keyClicks(&field, "=(1,5+2')*\"3 -/.");
  EXPECT_EQ(field.text(), "=(1,5+2')*\"3 -/.");
  field.clear();
  QTest::keyClicks(&field, "ab");  // no drawing: letters are typed
  EXPECT_EQ(field.text(), "ab");

  WDessin drawing;
  Module1::Activ_FDessin = &drawing;
  field.clear();
  // With a drawing, the letter goes to KeyPressed and not into the text: "1r2" leaves "12" and one
  // call.
  QTest::keyClicks(&field, "1r2");
  EXPECT_EQ(field.text(), "12");
  EXPECT_EQ(calls, QStringList{"key r"});
  // Editing keys still act on the field: Backspace turns "12" into "1", then Left moves the caret
  // from 1 to 0.
  QTest::keyClick(&field, Qt::Key_Backspace);
  QTest::keyClick(&field, Qt::Key_Left);
  EXPECT_EQ(field.text(), "1");
  EXPECT_EQ(field.cursorPosition(), 0);
}

TEST_F(NumberEntryTest, ReturnAppliesThePaletteOnlyWithADrawing) {
  cTextField_w_Drop field;
  field.show();
  QTest::keyClick(&field, Qt::Key_Return);
  EXPECT_TRUE(calls.isEmpty());

  WDessin drawing;
  Module1::Activ_FDessin = &drawing;
  field.setText("250");
  QTest::keyClick(&field, Qt::Key_Return);
  EXPECT_EQ(calls, QStringList({"apply", "redraw", "front", "opacity 0.9"}));
  EXPECT_EQ(field.text(), "250");
  EXPECT_TRUE(field.isVisible());
  calls.clear();
  // With the mouse over the palette, the same sequence runs without the opacity call.
  mouseIn = true;
  QTest::keyClick(&field, Qt::Key_Enter);
  EXPECT_EQ(calls, QStringList({"apply", "redraw", "front"}));
}

TEST_F(NumberEntryTest, DropReplacesTheTextAndFocusReachesThePalette) {
  struct Recorder : NumberEntry::Field {
    QStringList log;
    void HideAndShow() override { log << "hideshow"; }
    void SetText(const QString& t) override { log << "text " + t; }
    void TakeFocus() override { log << "focus"; }
    void SetCaret(int p) override { log << QString("caret %1").arg(p); }
  } field;
  NumberEntry::DropObject(false, "", field);
  EXPECT_TRUE(field.log.isEmpty());
  NumberEntry::DropObject(true, "12.5", field);
  // Text comes before the caret, and 255 merely means past the end.
  EXPECT_EQ(field.log, QStringList({"text 12.5", "focus", "caret 255"}));

  NumberEntry::FocusReceived();
  NumberEntry::FocusLost();
  EXPECT_EQ(calls, QStringList({"focus 1", "focus 0"}));
  NumberEntry::links.PaletteHasControls = [] { return false; };
  NumberEntry::FocusReceived();
  // Still the two earlier calls: a palette without controls is not given the focus.
  EXPECT_EQ(calls.size(), 2);

  cTextField_w_Drop widget;
  widget.setText("old text");
  widget.SetText("99");
  widget.SetCaret(255);
  // The widget holds the caret to the text's length, so 255 on "99" gives 2.
  EXPECT_EQ(widget.cursorPosition(), 2);
}
