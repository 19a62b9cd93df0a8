// The one way long work is stopped: its own stop, clear when it begins,
// asked by a stop key pressed while it runs, never by a key held before.
#include "platform/WorkStop.h"

#include <gtest/gtest.h>

#include <QtGui/QKeyEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QWidget>
#include <optional>

#include "platform/Keys.h"
#include "support/AllocationLimit.h"
#include "support/TestSupport.h"

namespace {

// A key event as the window system gives it, repeat or not.
bool SendWorkKey(QWidget& to, int key, Qt::KeyboardModifiers m, bool repeat) {
  QKeyEvent press(QEvent::KeyPress, key, m, QString(), repeat);
  QApplication::sendEvent(&to, &press);
  return press.isAccepted();
}

}  // namespace

TEST(WorkStop, AStopKeyPressedWhileTheWorkRunsAsksItOnce) {
  QWidget window;
  window.show();
  Keys::KeyState::instance().Press(Keys::Escape);
  int told = 0;
  {
    WorkStop work(QString(), QString(), WorkStop::Kind::OwnWindow);
    work.SetWindow(&window);
    work.OnAsked([&] { ++told; });
    // Held since before: the tracker's state and the key's repeats play no
    // part, though no window sees them.
    EXPECT_FALSE(work.Step());
    EXPECT_TRUE(SendWorkKey(window, Qt::Key_Escape, Qt::NoModifier, true));
    EXPECT_FALSE(work.Asked());
    // Another key is the window's.
    SendWorkKey(window, Qt::Key_A, Qt::NoModifier, false);
    EXPECT_FALSE(work.Asked());
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_TRUE(work.Asked());
    EXPECT_EQ(told, 0);  // from the event loop, once the key is handled
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_TRUE(work.Step());
    QCoreApplication::processEvents();
    EXPECT_EQ(told, 1);
  }
  // The next work starts clear, and Ctrl with the period asks it too.
  WorkStop next(QString(), QString(), WorkStop::Kind::OwnWindow);
  next.SetWindow(&window);
  EXPECT_FALSE(next.Asked());
  QTest::keyClick(&window, Qt::Key_Period, Qt::ControlModifier);
  EXPECT_TRUE(next.Asked());
  Keys::KeyState::instance().ReleaseAll();
}

TEST(WorkStop, TheWorkBegunLastTakesTheKeysAndAQuestionInFrontKeepsItsOwn) {
  QWidget window;
  window.show();
  WorkStop outer(QString(), QString(), WorkStop::Kind::OwnWindow);
  outer.SetWindow(&window);
  {
    WorkStop inner(QString(), QString(), WorkStop::Kind::OwnWindow);
    inner.SetWindow(&window);
    EXPECT_EQ(WorkStop::Current(), &inner);
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_TRUE(inner.Asked());
    EXPECT_FALSE(outer.Asked());
  }
  EXPECT_EQ(WorkStop::Current(), &outer);
  // A question put while the work runs: Escape is the question's.
  QDialog question;
  question.setWindowModality(Qt::ApplicationModal);
  question.show();
  QTest::keyClick(&question, Qt::Key_Escape);
  EXPECT_FALSE(outer.Asked());
  EXPECT_FALSE(question.isVisible());
  QTest::keyClick(&window, Qt::Key_Escape);
  EXPECT_TRUE(outer.Asked());
}

// Only the work's window and the window whose work it is take its stop
// keys: Escape typed in any other window is that window's.
TEST(WorkStop, AStopKeyInAnotherWindowIsThatWindowsAlone) {
  QWidget shown, owner, other;
  for (QWidget* w : {&shown, &owner, &other}) w->show();
  struct Case {
    const char* what;
    QWidget* typedIn;
    bool stops;
  };
  const Case cases[] = {
      {"another window", &other, false},
      {"a child of another window", nullptr, false},
      {"the work's window", &shown, true},
      {"the window whose work it is", &owner, true},
  };
  QWidget* child = new QWidget(&other);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkStop work(QString(), QString(), WorkStop::Kind::OwnWindow);
    work.SetWindow(&shown);
    work.SetOwner(&owner);
    QWidget* to = c.typedIn ? c.typedIn : child;
    const bool taken = SendWorkKey(*to, Qt::Key_Escape, Qt::NoModifier, false);
    EXPECT_EQ(work.Asked(), c.stops);
    // Not taken, the key goes on to the window, which does with it what
    // it does (here: ignores it).
    if (!c.stops) {
      EXPECT_FALSE(taken);
    }
  }
}

// A work that cannot begin for want of memory, at any allocation of its
// beginning, is not left among the running (its stop keys would find it
// gone), and the next work takes the stop keys as ever.
TEST(WorkStop, AWorkThatCannotBeginForWantOfMemoryIsNotLeftRunning) {
  QWidget owner;
  owner.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner, TestSupport::kWaitLimitMs));
  std::size_t tried = 0;
  for (std::size_t n = 1; n < 100; ++n) {
    SCOPED_TRACE(n);
    std::optional<TestSupport::FailingAllocation> fail(std::in_place, n);
    bool begun = false;
    try {
      WorkStop work(QStringLiteral("Reading"), QStringLiteral("Reading the objects"),
                    WorkStop::Kind::OwnWindow);
      begun = true;
    } catch (const std::bad_alloc&) {
    }
    fail.reset();
    EXPECT_EQ(WorkStop::Current(), nullptr);
    if (begun) break;
    ++tried;
  }
  EXPECT_GE(tried, 1u);
  WorkStop work(QStringLiteral("Reading"), QStringLiteral("Reading the objects"),
                WorkStop::Kind::OwnWindow);
  work.SetWindow(&owner);
  QTest::keyClick(&owner, Qt::Key_Escape);
  EXPECT_TRUE(work.Asked());
}
