/*
 * Checks the progress window that its users share through Instance, and the frame that gives
 * prompt windows their size. Instance creates the window on first use and returns the same one
 * until Close, after which the next call builds a new window with nothing left in it. The progress
 * bar wrapper keeps its own value and maximum beside those of the Qt widget, so the tests compare
 * the two. Since the window is shared, each test on it begins and ends by closing whatever is
 * open.
 */
#include "dialogs/DialogRead.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>

#include "dialogs/PromptWindow.h"
#include "support/TestSupport.h"

namespace {

void CloseIfAny() {
  // Exists is asked first because Instance would create a window merely to close it.
  if (DialogRead::Exists()) DialogRead::Instance().Close();
  QApplication::processEvents();
}

}  // namespace

TEST(DialogRead, EveryUseStartsFromAFreshWindow) {
  CloseIfAny();
  DialogRead& first = DialogRead::Instance();
  EXPECT_EQ(first.windowTitle(), "Loading the file...");
  EXPECT_TRUE(first.Label1.Text().isEmpty());
  EXPECT_TRUE(first.Label2.Text().isEmpty());
  EXPECT_EQ(first.ProgressBar1.Value(), 0);
  EXPECT_EQ(first.ProgressBar1.Maximum(), 0);
  EXPECT_FALSE(first.isVisible());
  // Repeated calls hand out the same window as long as it has not been closed.
  EXPECT_EQ(&DialogRead::Instance(), &first);

  first.setWindowTitle("Convert...");
  first.Label1.SetText("plan.twkd");
  first.Label2.SetText("1 converted files.");
  first.ProgressBar1.SetMaximum(6);
  first.ProgressBar1.SetValue(4);
  EXPECT_EQ(first.ProgressBar1.widget()->value(), 4);
  first.Show();
  first.Close();
  EXPECT_FALSE(DialogRead::Exists());

  DialogRead& second = DialogRead::Instance();
  EXPECT_EQ(second.windowTitle(), "Loading the file...");
  EXPECT_TRUE(second.Label1.Text().isEmpty());
  EXPECT_TRUE(second.Label2.Text().isEmpty());
  EXPECT_EQ(second.ProgressBar1.Value(), 0);
  EXPECT_EQ(second.ProgressBar1.Maximum(), 0);
  EXPECT_EQ(second.Label2.widget()->font().pointSize(), 10);
  CloseIfAny();
}

TEST(DialogRead, AnActivationAtMinusOneHidesTheWindow) {
  // A value of -1 is a request to go away: the next activation hides the window and sets the bar
  // back to 0. 0 and 5 leave it shown.
  struct Case {
    std::int64_t value;
    bool staysShown;
    std::int64_t after;
  } cases[] = {{-1, false, 0}, {0, true, 0}, {5, true, 5}};
  for (const Case& c : cases) {
    CloseIfAny();
    DialogRead& w = DialogRead::Instance();
    w.ProgressBar1.SetMaximum(10);
    w.ProgressBar1.SetValue(c.value);
    w.Show();
    w.activateWindow();
    // Waits for either outcome, hidden or active, so that no case has to sit out the timeout.
    ASSERT_TRUE(TestSupport::WaitFor([&] { return !w.isVisible() || w.isActiveWindow(); }));
    QApplication::processEvents();
    EXPECT_EQ(w.isVisible(), c.staysShown) << c.value;
    EXPECT_EQ(w.ProgressBar1.Value(), c.after) << c.value;
  }
  CloseIfAny();
}

TEST(DialogRead, AnIndeterminateOrEmptyBarRunsBusy) {
  CloseIfAny();
  DialogRead& w = DialogRead::Instance();
  QProgressBar* bar = w.ProgressBar1.widget();
  EXPECT_EQ(bar->maximum(), 0);  // no maximum yet
  w.ProgressBar1.SetMaximum(3276);
  w.ProgressBar1.SetValue(327);
  EXPECT_EQ(bar->maximum(), 3276);
  EXPECT_EQ(bar->value(), 327);
  w.ProgressBar1.SetIndeterminate(true);
  // Qt draws a bar whose range is 0 to 0 as busy. The wrapper still reports 3276, and can
  // therefore restore 327 of 3276 afterwards.
  EXPECT_EQ(bar->maximum(), 0);
  EXPECT_EQ(w.ProgressBar1.Maximum(), 3276);
  w.ProgressBar1.SetIndeterminate(false);
  EXPECT_EQ(bar->value(), 327);
  CloseIfAny();
}

// A window on the prompts' frame is wide enough for its title beside the
// title bar's buttons: the DXF reading window's, at 232 pixels, was cut.
TEST(PromptFrame, AWindowIsWideEnoughForItsTitle) {
  const ModalPrompt::Frame frame{.name = "Titled",
                                 .title = "Reading the DWG or DXF file...",
                                 .size = {232, 120},
                                 .minimizeButton = false,
                                 .opening = {},
                                 .caption1 = {},
                                 .bounds1 = {},
                                 .caption2 = {},
                                 .bounds2 = {},
                                 .arrowOnEnter = false};
  QDialog window;
  PromptWindow::Layout(window, frame);
  PromptWindow::Opening(window, frame, nullptr);
  // The frame asks for 232, and the title's width plus 100 for the buttons overrides it when
  // larger. The height of 120 is not touched.
  EXPECT_GE(window.width(),
            QFontMetrics(QApplication::font()).horizontalAdvance(frame.title) + 100);
  EXPECT_EQ(window.height(), 120);
}
