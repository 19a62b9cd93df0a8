// The dialog host: a state is shown by the window installed for its own
// type, else by the one for the type it was shown as; with neither it is
// answered at once, as a window closed without a button.
#include "document/DialogHost.h"

#include <gtest/gtest.h>

#include <QtCore/QString>
#include <vector>

#include "dialogs/DialogWindows.h"
#include "document/ModalPrompt.h"

namespace {

class DialogHostProbe : public ModalPrompt {
 public:
  explicit DialogHostProbe(const QString& caption1 = "OK")
      : ModalPrompt({.name = "DialogHostProbe",
                     .title = {},
                     .size = {},
                     .opening = {},
                     .caption1 = caption1,
                     .caption2 = "Cancel"}) {}
  int confirmed = 0, cancelled = 0;
  void PushButton1_Pressed() override { ++confirmed; }
  void PushButton2_Pressed() override { ++cancelled; }
};

class DialogHostOtherProbe : public DialogHostProbe {};

// No window for the probes' types, nor the prompts' frame, during a test;
// the windows start-up installs are back after it.
class DialogHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DialogHost::Uninstall<ModalPrompt>();
    DialogHost::Uninstall<DialogHostProbe>();
    DialogHost::Uninstall<DialogHostOtherProbe>();
  }
  void TearDown() override {
    SetUp();
    DialogWindows::Install();
  }
};

TEST_F(DialogHostTest, TheWindowOfTheStatesOwnTypeShowsIt) {
  std::vector<const DialogHostProbe*> shown;
  DialogHost::Install<DialogHostProbe>([&](DialogHostProbe& p) {
    shown.push_back(&p);
    p.PushButton1_Pressed();
  });
  DialogHostProbe probe;
  DialogHostOtherProbe other;
  EXPECT_TRUE(DialogHost::Run(probe));
  // Shown as its base, a state still finds the window of its own type, and
  // no other: the derived probe has none.
  EXPECT_TRUE(DialogHost::Run(static_cast<DialogHostProbe&>(other)));
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], &probe);
  EXPECT_EQ(shown[1], &other);
  DialogHost::Install<DialogHostOtherProbe>(
      [](DialogHostOtherProbe& p) { p.PushButton2_Pressed(); });
  other.ShowModal();
  EXPECT_EQ(other.cancelled, 1);
  EXPECT_EQ(shown.size(), 2u);
}

TEST_F(DialogHostTest, WithNoWindowAPromptIsAnsweredAsCancelled) {
  DialogHostProbe probe;
  EXPECT_FALSE(DialogHost::Run(probe));
  probe.ShowModal();
  EXPECT_EQ(probe.confirmed, 0);
  EXPECT_EQ(probe.cancelled, 1);
  // A prompt without buttons has no answer to give.
  DialogHostProbe bare("");
  bare.ShowModal();
  EXPECT_EQ(bare.cancelled, 0);
}

}  // namespace
