// The script input dialog: as high as its rows, OK writing all ten inputs
// of the drawing, Cancel none.
#include "document/InputScript.h"

#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include "document/DrawingFixture.h"
#include "support/DialogHand.h"

namespace {

// Runs a drawing's DoInputScript with a scripted hand in place of the user, then compares the
// window's measures or the drawing's ten script inputs. SetUp gives every row a distinct prompt
// and default, so a value landing in the wrong row is noticed. Each test installs its own hand
// before the call.
class InputScriptDialogTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    d = NewDrawing();
    ui->onModal = nullptr;
    for (int i = 0; i < 10; ++i) {
      prompts[static_cast<std::size_t>(i)] = QString("prompt %1").arg(i);
      defaults[static_cast<std::size_t>(i)] = QString("value %1").arg(i);
    }
  }
  void TearDown() override {
    // The hands capture locals of the test body by reference, and those are gone by now.
    ui->onModal = nullptr;
    DrawingTest::TearDown();
  }
  // Gathers the inputs in order for a single comparison. They count from 1 but the edit fields
  // from 0, so Edit_Input0 feeds UserInput1.
  std::vector<QString> Inputs() const {
    return {d->script.UserInput1, d->script.UserInput2, d->script.UserInput3, d->script.UserInput4,
            d->script.UserInput5, d->script.UserInput6, d->script.UserInput7, d->script.UserInput8,
            d->script.UserInput9, d->script.UserInput10};
  }
  Ref<WDessin> d;
  std::array<QString, 10> prompts, defaults;
  ScopedServices ui;
};

TEST_F(InputScriptDialogTest, TheDialogIsAsHighAsItsRows) {
  // Each row adds 26: three rows give 91 + 2 × 26 = 143, ten give 91 + 9 × 26 = 325. The buttons'
  // top stays 40 less than the height.
  const std::tuple<int, int, int> sizes[] = {{1, 91, 51}, {3, 143, 103}, {10, 325, 285}};
  for (const auto& [n, height, top] : sizes) {
    EXPECT_EQ(InputScript::HeightFor(n), height);
    EXPECT_EQ(InputScript::ButtonTopFor(n), top);
    int shownHeight = 0, buttonTop = 0, fields = 0;
    QString label;
    ui->onModal = [&](QDialog& box) {
      shownHeight = box.height();
      buttonTop = box.findChild<QPushButton*>("PushButton1")->geometry().top();
      // Tests each field's own hidden state, because isVisible would also be false whenever the
      // window itself is not shown.
      for (QLineEdit* f : box.findChildren<QLineEdit*>())
        if (!f->isHidden()) ++fields;
      label = box.findChild<QWidget*>("DataText0")->property("text").toString();
      DialogHand::Press(box, "PushButton2");
    };
    EXPECT_FALSE(d->DoInputScript(n, prompts, defaults));
    EXPECT_EQ(shownHeight, height) << n;
    EXPECT_EQ(buttonTop, top) << n;
    EXPECT_EQ(fields, n);
    EXPECT_EQ(label, "prompt 0");
  }
}

TEST_F(InputScriptDialogTest, OkWritesEveryInputAndCancelNone) {
  // Lies beyond the three rows asked for, to prove that OK overwrites the unused inputs too.
  d->script.UserInput5 = "left over";
  ui->onModal = [&](QDialog& box) {
    EXPECT_EQ(DialogHand::Text(box, "Edit_Input1"), "value 1");
    DialogHand::Type(box, "Edit_Input0", "typed");
    DialogHand::Type(box, "Edit_Input2", "");
    DialogHand::Press(box, "PushButton1");
  };
  EXPECT_TRUE(d->DoInputScript(3, prompts, defaults));
  // Row 0 was retyped, row 1 kept its default, and row 2 was emptied, which gives an empty input
  // and not "value 2". Inputs 4 to 10 come out empty although their defaults are set.
  const std::vector<QString> want = {"typed", "value 1", "", "", "", "", "", "", "", ""};
  EXPECT_EQ(Inputs(), want);

  ui->onModal = [&](QDialog& box) {
    DialogHand::Type(box, "Edit_Input0", "other");
    DialogHand::Press(box, "PushButton2");
  };
  EXPECT_FALSE(d->DoInputScript(3, prompts, defaults));
  // Still the answers from the earlier OK: "other" was typed but not stored.
  EXPECT_EQ(Inputs(), want);
}

}  // namespace
