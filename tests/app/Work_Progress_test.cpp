// Long work's window ended while memory is short: the work's end, which may
// come while a failure unwinds it, never ends the program, and leaves no
// window of the ended work once the event loop turns again.
#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <memory>
#include <optional>
#include <vector>

#include "app/AppFixture.h"
#include "app/AppWorkProgress.h"
#include "dialogs/WorkWindow.h"
#include "objects/ObjectStyle.h"
#include "platform/WorkStop.h"
#include "support/AllocationLimit.h"
#include "support/Building.h"

namespace {

class WorkProgressApp : public DrawingAppFixture {};

int WorkWindows() {
  int n = 0;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (dynamic_cast<WorkWindow*>(w)) ++n;
  return n;
}

// Memory running out at each allocation of a work's last changes and its
// end, none to be had while that failure unwinds the work (Qt's own code
// then fails without throwing): the work is no longer running, and at the
// event loop's next turn its window is put away.
TEST_F(WorkProgressApp, AWorkEndedWhileMemoryIsShortLeavesNoWindowOfItAtTheNextTurn) {
  std::size_t tried = 0;
  for (std::size_t n = 1; n < 1000; ++n) {
    SCOPED_TRACE(n);
    std::optional<TestSupport::FailingAllocation> fail;
    std::size_t made = 0;
    try {
      WorkStop work(QStringLiteral("Parallels in \"plan\""),
                    QStringLiteral("Making the parallel copies"));
      ASSERT_NE(ShownWorkWindow(), nullptr);
      fail.emplace(n);
      work.SetProgress(1, 3);
      work.SetText(QStringLiteral("Making the parallel copies again"));
      made = fail->Made();
      // What the work asks for next is not there.
      for (;;) (void)std::make_unique<char>();
    } catch (const std::bad_alloc&) {
    }
    ASSERT_TRUE(fail && fail->Failed());
    fail.reset();
    ++tried;
    EXPECT_EQ(WorkStop::Current(), nullptr);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ShownWorkWindow(), nullptr);
    EXPECT_EQ(WorkWindows(), 0);
    // Past the work's changes: the failure came after them, as it does
    // for any later allocation.
    if (made > 0) break;
  }
  EXPECT_GE(tried, 2u);
  EXPECT_FALSE(Crashed()) << services->messages.join("\n").toStdString();
}

// Works inside works, each with its window, all ended by one failure with
// no memory to be had: however many wait, each is put away at the next
// turn, none kept for good.
TEST_F(WorkProgressApp, ManyWorksEndedTogetherWhileMemoryIsShortAreAllPutAwayAtTheNextTurn) {
  for (const int count : {1, 5, 12}) {
    SCOPED_TRACE(count);
    std::optional<TestSupport::FailingAllocation> fail;
    try {
      std::vector<std::unique_ptr<WorkStop>> works;
      for (int i = 0; i < count; ++i)
        works.push_back(std::make_unique<WorkStop>(QStringLiteral("Work %1").arg(i),
                                                   QStringLiteral("Working")));
      EXPECT_EQ(WorkWindows(), count);
      fail.emplace(1);
      (void)std::make_unique<char>();
    } catch (const std::bad_alloc&) {
    }
    ASSERT_TRUE(fail && fail->Failed());
    EXPECT_EQ(fail->RefusedUnwinding(), 0u) << "the works' ends asked for memory";
    fail.reset();
    EXPECT_EQ(WorkStop::Current(), nullptr);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(WorkWindows(), 0);
  }
  EXPECT_FALSE(Crashed()) << services->messages.join("\n").toStdString();
}

// An arrow pressed during a work that leaves the drawing as it was waits,
// said so in the work's window, and nudges the selection once at its end,
// as its key would have: one press, one step of the undo.
TEST_F(WorkProgressApp, AnArrowPressedDuringAWorkWaitsAndNudgesAtItsEnd) {
  TestSupport::Building(*doc)->Add_Line(100, 100, 300, 100, ObjectStyle{.width = 3, .lineColour = 7});
  doc->Hierarchise_Objets(1);
  doc->Selectionne_Objet(1, false);
  ASSERT_EQ(doc->NbSelected, 1);
  const double x1 = doc->Liste_Objet[1]->LPointsX[0];
  const double step = doc->gesture.dMoveArrow;
  ASSERT_GT(step, 0);
  const std::int64_t undos = doc->drawing.Undo_Revision;
  services->messages.clear();
  {
    WorkStop work(QStringLiteral("Printing \"plan\""), QStringLiteral("Drawing the page"));
    WorkWindow* shown = ShownWorkWindow();
    ASSERT_NE(shown, nullptr);
    QTest::keyClick(shown, Qt::Key_Left);
    EXPECT_EQ(shown->Label2.Text(), "\"Left arrow\" waits for the end of this work.");
    EXPECT_DOUBLE_EQ(doc->Liste_Objet[1]->LPointsX[0], x1);
  }
  ASSERT_TRUE(TestSupport::WaitFor([] { return !AppWorkProgress::CommandsWaiting(); }));
  ASSERT_TRUE(TestSupport::WaitFor([&] { return doc->drawing.Undo_Revision != undos; }));
  EXPECT_DOUBLE_EQ(doc->Liste_Objet[1]->LPointsX[0], x1 - step);
  EXPECT_TRUE(services->messages.isEmpty()) << services->messages.join("\n").toStdString();
  EXPECT_FALSE(Crashed());
}

}  // namespace
