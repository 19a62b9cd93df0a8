// The prompt that asks how an imported bitmap is kept: its texts, and the
// size it gives in kilobytes.
#include "document/DialImportPicture.h"

#include <gtest/gtest.h>

#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>

#include "support/ScriptedServices.h"

namespace {

TEST(DialImportPictureWindow, TheSizeReadsInKilobytes) {
  ScopedServices ui;
  DialImportPicture prompt;
  prompt.Label5 = "2";
  bool seen = false;
  ui->onModal = [&](QDialog& box) {
    seen = true;
    auto text = [&](const char* name) {
      const QLabel* label = box.findChild<QLabel*>(name);
      return label ? label->text() : QString("(none)");
    };
    EXPECT_EQ(text("Label4"),
              "Stored in the Tarnwick file, the selected picture will have a size of:");
    EXPECT_EQ(text("Label5") + " " + text("Label6"), "2 KB");
  };
  prompt.ShowModal();
  EXPECT_TRUE(seen);
}

}  // namespace
