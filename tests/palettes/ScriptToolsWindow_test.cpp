// The script palette's window over a table of many scripts: it makes the
// buttons of the rows its strip shows, and those of the rows scrolled to.
#include "palettes/ScriptToolsWindow.h"

#include <gtest/gtest.h>

#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include "core/ScriptTools.h"
#include "support/ScriptedServices.h"

namespace {

class ScriptToolsWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = ScriptTools::links;
    ScriptTools::links = {};
    ScriptTools::links.Count = [this] { return count; };
    ScriptTools::links.EntryAt = [](std::int64_t) { return ScriptTools::Entry{}; };
  }
  void TearDown() override { ScriptTools::links = saved_; }

  std::int64_t count = 0;
  ScopedServices ui;

 private:
  ScriptTools::Links saved_;
};

TEST_F(ScriptToolsWindowTest, OnlyTheButtonsInViewAreMade) {
  for (const std::int64_t n : {std::int64_t{3}, std::int64_t{100'000}}) {
    count = n;
    ScriptTools state;
    ScriptToolsWindow window(state);
    window.show();
    QApplication::processEvents();
    // The strip shows a screen's rows at most, and one more each side.
    const std::int64_t rows = window.Strip()->viewport()->height() / ScriptTools::ButtonHeight + 4;
    EXPECT_LE(window.ButtonsMade(), std::min(n, 2 * rows)) << n;
    EXPECT_NE(window.Button(0), nullptr);
    EXPECT_NE(window.Button(n - 1), nullptr);
    EXPECT_EQ(window.Button(n), nullptr);
    if (n < 100) {
      EXPECT_EQ(window.ButtonsMade(), n);
      continue;
    }
    // Scrolled to the end, the last rows are there and the first ones gone.
    QScrollBar* bar = window.Strip()->verticalScrollBar();
    bar->setValue(bar->maximum());
    QApplication::processEvents();
    EXPECT_LE(window.ButtonsMade(), 2 * rows);
    QWidget* last = window.Button(n - 1);
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->isVisible());
    EXPECT_TRUE(window.Strip()->viewport()->rect().contains(
        last->mapTo(window.Strip()->viewport(), QPoint(10, 10))));
  }
}

}  // namespace
