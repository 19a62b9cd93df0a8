// What a run made is drawn before its message shows, and the time its texts
// take to lay out (which their first paint takes again) counts against the
// run's time, so that a run stopped at its bound leaves a window that
// answers.
#include <gtest/gtest.h>

#include "ScriptRunFixture.h"
#include "document/HeadlessDrawingView.h"
#include "scripts/ScriptInterpreter.h"
#include "scripts/ScriptParser.h"
#include "support/Building.h"

namespace {

class ScriptRunPaintTest : public ScriptRunTest {};

TEST_F(ScriptRunPaintTest, WhatTheRunMadeIsPaintedBeforeItsMessage) {
  auto* view = dynamic_cast<HeadlessDrawingView*>(&d->view());
  ASSERT_NE(view, nullptr);
  int paintedAtMessage = -1;
  ui->duringMessage = [&] { paintedAtMessage = view->paintsNow; };
  const int before = view->paintsNow;
  Run("Add_String(\"made\", 0, 0, 10, 0, False, False, False, 7, 0, \"Helvetica\", False, False, "
      "0, 100, 100)\nDim a As Integer\na = 1 / 0");
  ui->duringMessage = nullptr;
  ASSERT_EQ(ui->messages.size(), 1);
  EXPECT_EQ(paintedAtMessage, before + 1);
  // A run with nothing to say paints in its own time.
  ui->messages.clear();
  Run("Add_Line(0, 0, 5, 5, 1, 7, False, False, False, 100)");
  EXPECT_TRUE(ui->messages.isEmpty());
  EXPECT_EQ(view->paintsNow, before + 1);
}

TEST_F(ScriptRunPaintTest, TheLayoutOfLongTextsCountsAgainstTheRunsTime) {
  // Texts of 2^16 * 11 characters, made until the run's time is up. The
  // run's clock moves one millisecond at each reading, the readings around
  // each layout included, so that every text's layout takes one.
  const QString source =
      "Dim s As String\ns = \"xxxxxxxxxx \"\nDim i As Integer\nFor i = 1 To 16\n  s = s + s\n"
      "Next\nWhile True\n  Add_String(s, 0, 0, 10, 0, False, False, False, 7, 0, \"Helvetica\", "
      "False, False, 0, 100, 100)\nWend";
  const Script::Compiled c = Script::Compile(source, Script::DrawingBindings());
  ASSERT_TRUE(c.program);
  Script::RunContext context(*d);
  context.maxMilliseconds = 40;
  std::int64_t readings = 0;
  context.clock = [&] { return readings++; };
  std::optional<Script::RunFailure> failure;
  TestSupport::Building::Run(*d, [&] { failure = Script::Execute(*c.program, context); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->message, "The script ran too long");
  ASSERT_GT(context.layoutMilliseconds, 0);
  ASSERT_FALSE(context.created.empty());
  // The run's own clock and the layouts together passed the bound at its
  // last reading: the run stopped before its clock alone reached it, by
  // about what the layouts took.
  const std::int64_t ran = readings - 1;
  EXPECT_GT(ran + context.layoutMilliseconds, context.maxMilliseconds);
  EXPECT_LT(ran, context.maxMilliseconds);
}

}  // namespace
