#include "platform/Folders.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QThread>
#include <csignal>
#include <functional>

#include "support/TestSupport.h"

TEST(Folders, TestsNeverTouchTheUsersFolders) {
  const QString root = TestSupport::UserFoldersRoot();
  for (const QString& f : {Folders::ApplicationData(), Folders::Documents(), Folders::Preferences(),
                           Folders::Temporary()}) {
    EXPECT_TRUE(f.startsWith(root)) << f.toStdString();
    EXPECT_TRUE(QDir(f).exists()) << f.toStdString();
  }
  EXPECT_TRUE(Folders::ApplicationData().endsWith("/Tarnwick"));
}

// A settings folder that cannot be written (a read-only disk) stays the
// user's, so that what it holds is read; the reason is the system's. Only
// the crash log, which must go somewhere, goes to a private folder then.
TEST(Folders, AnUnwritableSettingsFolderIsStillTheUsers) {
  const QString folder = Folders::ApplicationData();
  const QString above = QFileInfo(folder).absolutePath();
  EXPECT_EQ(Folders::ApplicationDataUnwritable(), QString());
  EXPECT_EQ(Folders::LogFolder(), folder);
  EXPECT_FALSE(Folders::LogFolderIsStandIn());
  struct Case {
    const char* what;
    QString locked;
    bool there;  // the folder itself is there
  };
  for (const Case& c : {Case{"the folder", folder, true}, Case{"the folder above", above, false}}) {
    SCOPED_TRACE(c.what);
    if (!c.there) {
      ASSERT_TRUE(QDir(folder).removeRecursively());
    }
    TestSupport::UnwritableFolder locked(c.locked);
    if (!locked.Made()) GTEST_SKIP() << "no folder can be made unwritable here";
    EXPECT_EQ(Folders::ApplicationData(), folder);
    EXPECT_EQ(QFileInfo(folder).isDir(), c.there);
    EXPECT_FALSE(Folders::ApplicationDataUnwritable().isEmpty());
    const QString log = Folders::LogFolder();
    EXPECT_NE(log, folder);
    EXPECT_TRUE(Folders::LogFolderIsStandIn());
    EXPECT_TRUE(QFileInfo(log).isDir() && QFileInfo(log).isWritable()) << log.toStdString();
    EXPECT_EQ(Folders::LogFolder(), log);  // one for the run
  }
  EXPECT_EQ(Folders::ApplicationData(), folder);
  EXPECT_TRUE(QFileInfo(folder).isDir());
  EXPECT_EQ(Folders::ApplicationDataUnwritable(), QString());
  EXPECT_EQ(Folders::LogFolder(), folder);
}

namespace {

// Whether the condition comes to hold within a wait's limit on the process
// given (0: this program and the processes under it), asked every 20 ms.
bool WithinTheWaitLimit(const std::function<bool()>& holds, pid_t process = 0) {
  const TestSupport::WaitLimit limit(process, 20);
  while (!limit.Over()) {
    if (holds()) return true;
    QThread::msleep(20);
  }
  return holds();
}

}  // namespace

namespace {

// Whether the process pid has ended (a zombie not yet reaped has).
bool Ended(pid_t pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return true;
  const QByteArray line = stat.readAll();
  const qsizetype close = line.lastIndexOf(')');
  return close < 0 || line.mid(close + 2, 1) == "Z";
}

}  // namespace

// A test program's user folders and its temporary folder go with it
// however it ends: by itself, or terminated or killed outright in the
// middle of a test (a crash, a timeout), which skip the folders' own
// removal; and so does a process it started and left running, which
// would otherwise sleep on for ever, orphaned.
TEST(Folders, ATestProgramsFoldersAndProcessesGoWithItHoweverItEnds) {
  // The run this test starts runs this test again, which starts a process
  // that never ends by itself, once, names it and does nothing more.
  if (qEnvironmentVariableIsSet("TARNWICK_TEST_FOLDERS_IN")) {
    static bool started = false;
    const QByteArray named = qgetenv("TARNWICK_TEST_CHILD_NAMED_IN");
    const QString sleeper = QStandardPaths::findExecutable("sleep");
    if (!started && !named.isEmpty() && !sleeper.isEmpty()) {
      started = true;
      const QByteArray program = QFile::encodeName(sleeper);
      const pid_t child = ::fork();
      if (child == 0) {
        ::execl(program.constData(), program.constData(), "3600", static_cast<char*>(nullptr));
        ::_exit(127);
      }
      QFile file(QFile::decodeName(named));
      if (child > 0 && file.open(QIODevice::WriteOnly)) file.write(QByteArray::number(child));
    }
    GTEST_SKIP();
  }
  const QString in = QDir(TestSupport::UserFoldersRoot()).filePath("runs");
  ASSERT_TRUE(QDir().mkpath(in));
  const QString named = QDir(TestSupport::UserFoldersRoot()).filePath("child");
  const ::testing::TestInfo& self = *::testing::UnitTest::GetInstance()->current_test_info();
  const QString filter = QString("--gtest_filter=%1.%2").arg(self.test_suite_name(), self.name());
  auto leftovers = [&] {
    return QDir(in).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  };
  auto child = [&]() -> pid_t {
    QFile file(named);
    return file.open(QIODevice::ReadOnly) ? static_cast<pid_t>(file.readAll().toLong()) : 0;
  };
  // Its folders are made and a test has started the process in them.
  auto started = [&] {
    for (const QString& f : leftovers())
      if (QFileInfo(QDir(in).filePath(f + "/xdg-data")).isDir()) return child() > 0;
    return false;
  };
  struct Case {
    const char* name;
    int signal;  // 0: the run ends by itself
  };
  for (const Case& c : {Case{"ends", 0}, Case{"terminated", SIGTERM}, Case{"killed", SIGKILL}}) {
    SCOPED_TRACE(c.name);
    QFile::remove(named);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TARNWICK_TEST_FOLDERS_IN", in);
    env.insert("TARNWICK_TEST_CHILD_NAMED_IN", named);
    env.insert("TMPDIR", in);
    env.remove("GTEST_TOTAL_SHARDS");
    env.remove("GTEST_SHARD_INDEX");
    QProcess run;
    run.setProcessEnvironment(env);
    run.setStandardOutputFile(QProcess::nullDevice());
    run.setStandardErrorFile(QProcess::nullDevice());
    QStringList arguments{filter};
    if (c.signal) arguments << "--gtest_repeat=-1";  // runs until stopped
    run.start(QCoreApplication::applicationFilePath(), arguments);
    ASSERT_TRUE(run.waitForStarted(TestSupport::kSleepLimitMs));
    if (c.signal) {
      ASSERT_TRUE(WithinTheWaitLimit(started, static_cast<pid_t>(run.processId())));
      ::kill(static_cast<pid_t>(run.processId()), c.signal);
    }
    ASSERT_TRUE(TestSupport::WaitProcess(run));
    // The run's own removal, or the process it left to remove them, which
    // is no longer under this program.
    EXPECT_TRUE(WithinTheWaitLimit([&] { return leftovers().isEmpty(); }))
        << leftovers().join(' ').toStdString();
    const pid_t sleeper = child();
    ASSERT_GT(sleeper, 0);
    EXPECT_TRUE(WithinTheWaitLimit([&] { return Ended(sleeper); })) << sleeper;
    if (!Ended(sleeper)) ::kill(sleeper, SIGKILL);
  }
}
