// Shared by the test programs.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QString>
#include <csignal>
#include <cstdint>
#include <optional>

#include "platform/WorkCount.h"
#include "support/ScriptedServices.h"

namespace TestSupport {
// The work the program's loops counted (WorkCount) while f ran: what tells
// linear work from quadratic, whatever the machine's speed or load.
template <class F>
std::int64_t WorkOf(F&& f) {
  const std::int64_t before = WorkCount::done;
  f();
  return WorkCount::done - before;
}

// Whether the work counted by work(n) on an input of n elements, and then
// by work(4 * n) on one four times as large, grows as the input does: at
// least one step per element, so that the count sees the work, and on the
// larger input at most four times as much with a tenth to spare. Work
// quadratic in the input takes about sixteen times as much.
template <class Work>
testing::AssertionResult WorkGrowsLinearly(int n, Work&& work) {
  const std::int64_t small = work(n);
  const std::int64_t large = work(4 * n);
  const auto figures = [&] {
    return testing::Message() << small << " steps on " << n << " elements, " << large << " on "
                              << 4 * n;
  };
  if (small < n) return testing::AssertionFailure() << "fewer steps than elements: " << figures();
  if (10 * large > 44 * small)
    return testing::AssertionFailure() << "more than linear: " << figures();
  return testing::AssertionSuccess() << figures();
}

// How long a test waits for what the event loop or a child process is to
// bring (a timer's action, a dialog's answer, a child's end): far longer
// than any of them takes on a loaded machine, so that only a fault runs it
// out; a passing test waits only as long as it needs.
inline constexpr int kWaitLimitMs = 30000;

// The temporary folder that stands in for the user's folders in this run.
QString UserFoldersRoot();
// Where a case that needs a second disk makes its folder: one of the run's
// own folders (its temporary folder, the user's folders), which go with it
// however it ends, on another file system than path; empty when both lie
// on that of path.
QString OtherDisk(const QString& path);
// The path of a file in tests/fixtures.
QString Fixture(const QString& name);

// The user's locale set to the one named ("de_DE", "ar_EG", "fa_IR") for a
// scope, and put back after it.
class ScopedLocale {
 public:
  explicit ScopedLocale(const QString& name) : saved_(QLocale()) {
    QLocale::setDefault(QLocale(name));
  }
  ~ScopedLocale() { QLocale::setDefault(saved_); }
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

 private:
  QLocale saved_;
};

// An environment variable set (or, with no value, removed) for a scope, and
// put back as it was after it.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::optional<QString>& value)
      : name_(name), had_(qEnvironmentVariableIsSet(name)), saved_(qgetenv(name)) {
    if (value)
      qputenv(name_, value->toLocal8Bit());
    else
      qunsetenv(name_);
  }
  ~ScopedEnvironment() {
    if (had_)
      qputenv(name_, saved_);
    else
      qunsetenv(name_);
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* name_;
  bool had_;
  QByteArray saved_;
};

// The working folder changed for a scope, and put back after it.
class ScopedCurrentFolder {
 public:
  explicit ScopedCurrentFolder(const QString& folder) : saved_(QDir::currentPath()) {
    QDir::setCurrent(folder);
  }
  ~ScopedCurrentFolder() { QDir::setCurrent(saved_); }
  ScopedCurrentFolder(const ScopedCurrentFolder&) = delete;
  ScopedCurrentFolder& operator=(const ScopedCurrentFolder&) = delete;

 private:
  QString saved_;
};

// The locales whose numbers the user-facing number tests go through: a
// decimal comma, and Arabic and Persian digits with the Arabic separator.
inline const char* const kUserLocales[] = {"de_DE", "ar_EG", "fa_IR"};
// A file made with bytes (its folder too), and a file's bytes (empty when it
// cannot be read).
inline bool WriteWholeFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}
inline QByteArray ReadWholeFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Polls a child process until it ends, for at most kWaitLimitMs: a child
// that hangs is killed and counts as not ended. Its wait status goes to
// status when given.
inline bool WaitChild(pid_t child, int* status = nullptr) {
  timespec start{}, now{};
  ::clock_gettime(CLOCK_MONOTONIC, &start);
  do {
    if (::waitpid(child, status, WNOHANG) == child) return true;
    ::usleep(1000);
    ::clock_gettime(CLOCK_MONOTONIC, &now);
  } while ((now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1000000 <
           kWaitLimitMs);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  return false;
}

// Writes past `bytes` fail while it lives, as on a full disk (the signal
// such a write raises is ignored, so the write fails with an error
// instead).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    signal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, signal_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  void (*signal_)(int) = nullptr;
};

// A flag of a folder's inode set or cleared: the administrator's alone.
inline bool FolderFlag(const QString& folder, int flag, bool on) {
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  int flags = 0;
  bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (done) {
    flags = on ? flags | flag : flags & ~flag;
    done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  return done;
}

// The immutable flag of a folder, which stops even the administrator.
inline bool ImmutableFlag(const QString& folder, bool on) {
  return FolderFlag(folder, FS_IMMUTABLE_FL, on);
}

// The append-only flag of a folder: names can be made in it, but none
// removed or renamed, by the administrator too.
inline bool AppendOnlyFlag(const QString& folder, bool on) {
  return FolderFlag(folder, FS_APPEND_FL, on);
}

// A folder that cannot be written while the object lives, as one on a
// read-only disk: without write permission for an ordinary user, immutable
// for the administrator, whom permissions do not stop. Nothing can be made,
// renamed or removed in it. Made() is false where neither can be had (an
// administrator without the right to make a folder immutable).
class UnwritableFolder {
 public:
  explicit UnwritableFolder(const QString& folder) : folder_(folder) {
    if (::geteuid() != 0)
      QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    else
      ImmutableFlag(folder, true);
    made_ = ::access(QFile::encodeName(folder).constData(), W_OK) != 0;
  }
  ~UnwritableFolder() {
    if (::geteuid() == 0) ImmutableFlag(folder_, false);
    QFile::setPermissions(folder_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  UnwritableFolder(const UnwritableFolder&) = delete;
  UnwritableFolder& operator=(const UnwritableFolder&) = delete;
  bool Made() const { return made_; }

 private:
  QString folder_;
  bool made_ = false;
};

}  // namespace TestSupport
