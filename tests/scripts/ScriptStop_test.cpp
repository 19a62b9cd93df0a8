// A run that lasts is long work: after a moment it shows its progress, lets
// the events in between its statements and stops at its own stop (its
// window's Cancel, Escape, the drawing's closing), keeping what it did as
// one undo step, told. A key held since before it began never stops it,
// and a save reminder that comes due meanwhile waits for its end.
#include <gtest/gtest.h>

#include <QtCore/QRegularExpression>

#include "ScriptRunFixture.h"
#include "objects/Objet_Line.h"
#include "platform/Keys.h"
#include "platform/WorkStop.h"
#include "support/TestSupport.h"

namespace {

class ScriptStopTest : public ScriptRunTest {
 protected:
  void TearDown() override {
    WorkStop::Stepped() = nullptr;
    ScriptRunTest::TearDown();
  }
  long Undos() const { return d->drawing.Array_UndoData.Count(); }
};

// A line, then a loop that never ends on its own.
constexpr const char* kBusy =
    "Add_Line(0, 0, 50, 50, 1, 7, False, False, False, 100)\n"
    "Dim i As Integer\n"
    "While True\n"
    "  i = i + 1\n"
    "  GlobalScript1 = i\n"
    "Wend";

TEST_F(ScriptStopTest, ALongRunShowsItsProgressAndStopsKeepingWhatItDidAsOneStep) {
  d->script.Scripter1.Name = "Busy";
  const long undos = Undos();
  int steps = 0;
  QString title, text;
  std::int64_t total = 0;
  WorkStop::Stepped() = [&](WorkStop& work) {
    if (++steps == 1) {
      title = work.Title();
      text = work.Text();
      total = work.Total();
      EXPECT_EQ(work.kind(), WorkStop::Kind::Holding);
      // The drawing is whole while the events run: its new line is not
      // yet placed, but the index knows it.
      EXPECT_TRUE(d->Index_Consistent());
    }
    if (steps == 3) work.Ask();
  };
  Run(kBusy);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(title, "Running \"Busy\"");
  EXPECT_TRUE(text.endsWith(" statements run. Escape stops it.")) << text.toStdString();
  EXPECT_EQ(total, 1000);
  // It stopped between two statements of the loop, after half a million.
  ASSERT_EQ(ui->messages.size(), 1);
  EXPECT_TRUE(QRegularExpression("^The script was stopped at line [345]: the drawing holds what "
                                 "it did before the stop, as one undo step\\.$")
                  .match(ui->messages[0])
                  .hasMatch())
      << ui->messages[0].toStdString();
  EXPECT_GT(d->script.GlobalScript1, 100000);
  ASSERT_EQ(d->Dim_Liste, 1);
  EXPECT_TRUE(d->Liste_Objet[1].as<Objet_Line>());
  EXPECT_EQ(d->NbSelected, 1);
  EXPECT_FALSE(d->script.Scripter1.Running);
  EXPECT_EQ(Undos(), undos + 1);
  d->EditUndo();
  EXPECT_EQ(d->Dim_Liste, 0);
  EXPECT_TRUE(d->Index_Consistent());

  // A run stopped before it changed anything says so, and leaves no step.
  ui->messages.clear();
  steps = 0;
  Run("Dim i As Integer\nWhile True\n  i = i + 1\nWend");
  ASSERT_EQ(ui->messages.size(), 1);
  EXPECT_TRUE(QRegularExpression("^The script was stopped at line [23], before it changed the "
                                 "drawing\\.$")
                  .match(ui->messages[0])
                  .hasMatch())
      << ui->messages[0].toStdString();
  EXPECT_EQ(Undos(), undos);
}

// A run that ends by itself, however long, is not stopped by a key held
// since before it began: only a press while it runs stops it.
TEST_F(ScriptStopTest, AKeyHeldFromBeforeTheRunDoesNotStopIt) {
  ui->keysDown = {Keys::Escape};
  int steps = 0;
  WorkStop::Stepped() = [&](WorkStop&) { ++steps; };
  Run("Dim i As Integer\nFor i = 1 To 1500000\n  GlobalScript1 = i\nNext");
  ui->keysDown.clear();
  EXPECT_GT(steps, 0);
  EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join("|").toStdString();
  EXPECT_EQ(d->script.GlobalScript1, 1500000);
}

// Closing the drawing while its script runs stops the run and keeps the
// drawing open, with what the run did; it closes once asked again. A
// drawing closed by the program under the run is left as its closing left
// it, and the run ends without touching it.
TEST_F(ScriptStopTest, ClosingTheDrawingStopsTheRunAndKeepsItOpen) {
  bool refused = false;
  WorkStop::Stepped() = [&](WorkStop&) {
    if (!refused) refused = d->Event_CancelClosing(false);
  };
  Run(kBusy);
  EXPECT_TRUE(refused);
  ASSERT_EQ(ui->messages.size(), 1);
  EXPECT_TRUE(ui->messages[0].startsWith("The script was stopped at line "))
      << ui->messages[0].toStdString();
  EXPECT_EQ(d->Dim_Liste, 1);
  // Once the run has ended, closing asks about the unsaved line as ever.
  const qsizetype questions = ui->questions.size();
  d->Event_CancelClosing(false);
  EXPECT_EQ(ui->questions.size(), questions + 1);

  ui->messages.clear();
  const Ref<WDessin> closed = d;
  WorkStop::Stepped() = [&](WorkStop&) {
    if (closed->Dim_Liste > 0) closed->Event_Closing();
  };
  Run(kBusy);
  EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join("|").toStdString();
  EXPECT_EQ(closed->Dim_Liste, 0);
  EXPECT_FALSE(closed->script.Scripter1.Running);
}

// The save reminder's timer, come due while the run lets the events in,
// asks once the run has ended, not over the drawing in the middle of it.
TEST_F(ScriptStopTest, ASaveReminderDueDuringTheRunWaitsForItsEnd) {
  d->file.Fl_Fichiermodifie = true;
  d->file.w_Data_Prefs->fl_PeriodicSave = true;
  qsizetype askedDuring = -1;
  int steps = 0;
  WorkStop::Stepped() = [&](WorkStop& work) {
    if (++steps == 1) d->TimerPeriodicSave_Action();
    if (steps == 2) {
      askedDuring = ui->questions.size();
      work.Ask();
    }
  };
  ui->answers = {1};  // not now
  Run(kBusy);
  EXPECT_EQ(askedDuring, 0);
  ASSERT_TRUE(TestSupport::WaitFor([&] { return ui->questions.size() == 1; }));
  EXPECT_FALSE(d->gesture.Fl_DoPeriodicSave);
}

}  // namespace
