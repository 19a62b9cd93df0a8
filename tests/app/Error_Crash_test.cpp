#include "app/Error_Crash.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <sys/wait.h>
#include <unistd.h>

#include <typeinfo>

#include "platform/Folders.h"
#include "platform/RuntimeFailure.h"
#include "support/AllocationLimit.h"
#include "support/TestSupport.h"

namespace {

QString ReadLog() {
  QFile f(Error_Crash::LogPath());
  if (!f.open(QIODevice::ReadOnly)) return "<missing>";
  return QString::fromUtf8(f.readAll());
}

template <class E>
std::exception_ptr Make(E e) {
  return std::make_exception_ptr(e);
}

struct Failure {
  std::exception_ptr exc;
  const char* name;
};

class CrashReporter : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fresh clock far from the previous test's reports.
    services->ticks = next_ticks += 100000;
  }
  ScopedServices services;
  static inline long long next_ticks = 0;
};

}  // namespace

TEST_F(CrashReporter, NamesEachKindOfFailure) {
  const Failure cases[] = {
      {Make(NilObjectException()), "NilObjectException"},
      {Make(IllegalCastException()), "IllegalCastException"},
      {Make(std::bad_cast()), "IllegalCastException"},
      {Make(StackOverflowException()), "stackOverflowException"},
      {Make(TypeMismatchException()), "typeMismatchException"},
      {Make(OutOfBoundsException()), "OutOfBoundsException"},
      {Make(std::out_of_range("x")), "OutOfBoundsException"},
      {Make(EndException()), "EndException"},
      {Make(RuntimeException()), "RuntimeException"},
      {Make(std::runtime_error("file")), "RuntimeException"},
      {Make(42), "UnknownException"},
      {nullptr, "UnknownException"},
  };
  for (const Failure& c : cases) EXPECT_EQ(Error_Crash::KindName(c.exc), c.name) << c.name;
}

TEST_F(CrashReporter, WritesTheLogAndShowsTheMessage) {
  Error_Crash::Crash(Make(NilObjectException()), "WDessin:DoMove");

  const QString support = Error_Crash::SupportLine;
  EXPECT_EQ(ReadLog(),
            "Crash!\n\nError Type 'NilObjectException' inMethod/Class 'WDessin:DoMove'\n" +
                support + "\n\n");
  ASSERT_EQ(services->messages.size(), 1);
  EXPECT_EQ(
      services->messages[0],
      "Crash!\nError Type 'NilObjectException' in Method/Class'WDessin:DoMove'\n" + support + "\n");
}

TEST_F(CrashReporter, KeepsOnlyTheLastReportAndTheOriginAsGiven) {
  Error_Crash::Crash(Make(OutOfBoundsException()), "First:Report");
  Error_Crash::Crash(nullptr, "Odd 'quoted': origin");
  const QString log = ReadLog();
  EXPECT_FALSE(log.contains("First:Report"));
  EXPECT_TRUE(log.contains("Error Type 'UnknownException' inMethod/Class 'Odd 'quoted': origin'"));
}

TEST_F(CrashReporter, PassesTheEndOfProgramOnAfterReporting) {
  EXPECT_THROW(Error_Crash::Crash(Make(EndException()), "App1:Close"), EndException);
  EXPECT_TRUE(ReadLog().contains("'EndException' inMethod/Class 'App1:Close'"));
  EXPECT_EQ(services->messages.size(), 1);
}

TEST_F(CrashReporter, ARepeatedReportIsShownOnceUntilTimePasses) {
  for (int i = 0; i < 5; ++i) Error_Crash::Crash(Make(NilObjectException()), "W:Paint");
  EXPECT_EQ(services->messages.size(), 1);
  Error_Crash::Crash(Make(NilObjectException()), "W:Other");  // another report shows
  EXPECT_EQ(services->messages.size(), 2);
  services->ticks += Error_Crash::RepeatQuietTicks;
  Error_Crash::Crash(Make(NilObjectException()), "W:Other");
  EXPECT_EQ(services->messages.size(), 3);
}

TEST_F(CrashReporter, NeverOpensABoxInsidePainting) {
  {
    RuntimeFailure::PaintScope painting;
    Error_Crash::Crash(Make(NilObjectException()), "WDessin:Canvas1.Paint");
    Error_Crash::Crash(Make(NilObjectException()), "WDessin:Canvas1.Paint");
    EXPECT_TRUE(services->messages.isEmpty());
    EXPECT_TRUE(ReadLog().contains("WDessin:Canvas1.Paint"));  // logged at once
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(services->messages.size(), 1);
}

// --- The guard ---------------------------------------------------------------

namespace {
struct Thing {
  int value = 7;
};
}  // namespace

TEST_F(CrashReporter, GuardReportsANilObjectAndReturnsTheFailureValue) {
  Ref<Thing> nothing;
  bool rest_ran = false;
  const int r = Guarded("Geometrie:Angle2Pt", -1, [&] {
    const int v = nothing->value;
    rest_ran = true;
    return v;
  });
  EXPECT_EQ(r, -1);
  EXPECT_FALSE(rest_ran);
  EXPECT_TRUE(ReadLog().contains("'NilObjectException' inMethod/Class 'Geometrie:Angle2Pt'"));
}

TEST_F(CrashReporter, GuardReportsAnIndexOutOfRange) {
  ListFrom1<int> list;
  list.Append(5);
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(Guarded("WDessin:Liste", 0, [&] { return list[1] + list[2]; }), 0);
  EXPECT_TRUE(ReadLog().contains("'OutOfBoundsException' inMethod/Class 'WDessin:Liste'"));

  std::vector<int> v;
  EXPECT_EQ(Guarded("Std:At", -1, [&] { return v.at(3); }), -1);
  EXPECT_TRUE(ReadLog().contains("'OutOfBoundsException' inMethod/Class 'Std:At'"));
}

TEST_F(CrashReporter, GuardPassesForeignExceptionsAndEndOn) {
  EXPECT_THROW(Guarded("X:Y", [] { throw 3; }), int);
  EXPECT_TRUE(services->messages.isEmpty());
  EXPECT_THROW(Guarded("X:End", [] { throw EndException(); }), EndException);
  EXPECT_EQ(services->messages.size(), 1);
}

TEST_F(CrashReporter, RunawayRecursionFailsCleanly) {
  std::function<int(int)> deep = [&](int n) {
    DepthGuard guard(100);
    return n == 0 ? 0 : deep(n - 1) + 1;
  };
  EXPECT_EQ(Guarded("Deep:Walk", -1, [&] { return deep(50); }), 50);
  EXPECT_EQ(Guarded("Deep:Walk", -1, [&] { return deep(500); }), -1);
  EXPECT_TRUE(ReadLog().contains("'stackOverflowException'"));
  EXPECT_EQ(Guarded("Deep:Walk", -1, [&] { return deep(50); }), 50);  // depth was unwound
}

TEST_F(CrashReporter, CheckedReferenceCasts) {
  struct Base {
    virtual ~Base() = default;
  };
  struct Derived : Base {};
  struct Other : Base {};
  Ref<Base> b(std::make_shared<Derived>());
  EXPECT_FALSE(b.as<Derived>().isNil());
  EXPECT_TRUE(b.as<Other>().isNil());
  EXPECT_THROW(b.cast<Other>(), IllegalCastException);
  EXPECT_TRUE(Ref<Base>().cast<Other>().isNil());
}

// --- No exception crosses Qt's event dispatch ---------------------------------

namespace {
class Throwing : public QObject {
 public:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::User) throw NilObjectException();
    return QObject::event(e);
  }
};
}  // namespace

TEST_F(CrashReporter, AnEscapedFailureIsReportedByTheEventDispatch) {
  Throwing t;
  QEvent e(QEvent::User);
  EXPECT_NO_THROW(QCoreApplication::sendEvent(&t, &e));
  EXPECT_TRUE(ReadLog().contains("'NilObjectException'"));
  EXPECT_EQ(services->messages.size(), 1);

  // Also from a slot run by a timer.
  QTimer::singleShot(0, [] { throw std::out_of_range("late"); });
  EXPECT_NO_THROW(QCoreApplication::processEvents());
  EXPECT_TRUE(ReadLog().contains("'OutOfBoundsException'"));
}

// Memory running out is told in words, not as a crash to send in: it writes
// no report, and the report of a failure met while memory is short asks for
// none. With every allocation refused the log is written whole, the user
// told once, and nothing leaves the reporter or the event dispatch, so the
// program and its drawings go on.
TEST_F(CrashReporter, AReportWhileMemoryIsShortAsksForNoneAndIsToldInWords) {
  const QString origin = "WDessin:DoConverttoLines";
  // The log's write, with every allocation refused, even its folder gone.
  QDir(QFileInfo(Error_Crash::LogPath()).path()).removeRecursively();
  std::size_t refused = 0;
  const std::exception_ptr failure = Make(NilObjectException());
  {
    const TestSupport::ScopedAllocationLimit none(0);
    Error_Crash::Write_Log(failure, origin);
    refused = none.Refused();
  }
  EXPECT_EQ(refused, 0u);
  const QString report = Error_Crash::LogText("NilObjectException", origin) + "\n";
  EXPECT_EQ(ReadLog(), report);

  // A shortfall reaching a command's boundary: the user is told once, in
  // words, and the last report stays as it was, whichever boundary took it.
  for (const char* boundary : {"WDessin:Open_File", "WDessin:Enregistre_Undo",
                               "App1:Save_OpenRecent", "App1:Close"}) {
    SCOPED_TRACE(boundary);
    services->messages.clear();
    services->ticks += 100000;
    for (int again = 0; again < 2; ++again)
      Guarded(boundary, [] { throw std::bad_alloc(); });
    EXPECT_EQ(ReadLog(), report);
    ASSERT_EQ(services->messages.size(), 1);
    EXPECT_TRUE(services->messages[0].contains("not enough memory"));
    EXPECT_FALSE(services->messages[0].contains("Crash!"));
    EXPECT_FALSE(services->messages[0].contains(Error_Crash::SupportLine));
  }
  // With no report before, none is made.
  QFile::remove(Error_Crash::LogPath());
  Error_Crash::Crash(Make(std::bad_alloc()), origin);
  EXPECT_FALSE(QFile::exists(Error_Crash::LogPath()));

  // A handler's shortfall that reaches Qt's dispatch with memory still
  // refused there leaves nothing to end the program.
  class Short : public QObject {
   public:
    bool event(QEvent* e) override {
      if (e->type() == QEvent::User) throw std::bad_alloc();
      return QObject::event(e);
    }
  } receiver;
  QEvent e(QEvent::User);
  {
    const TestSupport::ScopedAllocationLimit none(0);
    EXPECT_NO_THROW(QCoreApplication::sendEvent(&receiver, &e));
  }
  EXPECT_FALSE(QFile::exists(Error_Crash::LogPath()));
}

// The log's write needs no memory at all, not even the C library's that
// Qt's strings use, whatever its origin is made of: a literal (whose text
// Qt ends with a zero only by copying it), one built at run time, one
// beyond the ASCII range. Each is written in a child, where nothing can be
// allocated (the runtime's exceptions have their own emergency room): a
// write that needed memory would end the child or fail there.
TEST_F(CrashReporter, TheLogsWriteNeedsNoMemoryAtAllWhateverItsOrigin) {
  const QString built = QString("WDessin:") + QString::number(42) + ":Enregistre_Undo";
  const QString origins[] = {QStringLiteral("WDessin:DoConverttoLines"), built,
                             QString::fromUtf8("Fen\u00eatre:Donn\u00e9es \u2014 \U0001F600")};
  for (const QString& origin : origins) {
    SCOPED_TRACE(origin.toStdString());
    QFile::remove(Error_Crash::LogPath());
    const pid_t child = ::fork();
    if (child == 0) {
      const std::exception_ptr failure = Make(NilObjectException());
      int code = 0;
      try {
        const TestSupport::NoAllocation none;
        Error_Crash::Write_Log(failure, origin);
      } catch (...) {
        code = 3;
      }
      ::_exit(code);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_TRUE(TestSupport::WaitChild(child, &status));
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a failure thrown";
    EXPECT_EQ(ReadLog(), Error_Crash::LogText("NilObjectException", origin) + "\n");
  }
}

TEST_F(CrashReporter, WithoutAHomeTheLogGoesToAPrivateFolderAndTheUserIsToldWhere) {
  // No home: the standard places would resolve to the filesystem's root.
  const QByteArray home = qgetenv("HOME");
  qputenv("HOME", "");
  Folders::RedirectForTests(QString());
  Error_Crash::Crash(Make(NilObjectException()), "Test:NoHome");
  const QString path = Error_Crash::LogPath();
  // What the run wrote there, and the folder: the test's to remove.
  const auto remove = qScopeGuard([folder = QFileInfo(path).path()] {
    for (const char* name : {"ERRORLOG", "Interrupted saves"}) QFile::remove(folder + "/" + name);
    QDir().rmdir(folder);
  });
  const QStringList shown = services->messages;
  qputenv("HOME", home);
  Folders::RedirectForTests(TestSupport::UserFoldersRoot());

  EXPECT_FALSE(path.startsWith("/.local")) << path.toStdString();
  EXPECT_TRUE(path.startsWith(QDir::tempPath())) << path.toStdString();
  QFile log(path);
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains("Test:NoHome"));
  ASSERT_FALSE(shown.isEmpty());
  EXPECT_TRUE(shown.last().contains(QDir::toNativeSeparators(path)));
  // The folder the user was told of outlives the run.
  Folders::EndStandIn();
  EXPECT_TRUE(QFileInfo::exists(path));
}

TEST_F(CrashReporter, AFailureInASlotOrATimerIsReportedOnceAndTheProgramGoesOn) {
  QAction action;
  QObject::connect(&action, &QAction::triggered,
                   GuardedSlot("Test:Triggered", [](bool) { throw OutOfBoundsException(); }));
  action.trigger();
  ASSERT_EQ(services->messages.size(), 1);
  EXPECT_TRUE(services->messages[0].contains("Test:Triggered"));

  services->ticks += 100000;
  bool later = false;
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout,
                   GuardedSlot("Test:Timer", [] { throw NilObjectException(); }));
  QTimer::singleShot(5, [&] { later = true; });
  timer.start(0);
  ASSERT_TRUE(TestSupport::WaitFor([&] { return later; }));
  ASSERT_EQ(services->messages.size(), 2);
  EXPECT_TRUE(services->messages[1].contains("Test:Timer"));
}
