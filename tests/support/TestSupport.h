// Shared by the test programs.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <csignal>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/WorkCount.h"
#include "support/ScriptedServices.h"

class WDessin;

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

// How long a test waits for what the event loop or another process is to
// bring (a timer's action, a dialog's answer, a page drawn, a child's end).
// A passing test waits only as long as it needs; only a fault reaches a
// limit, whatever the machine's load and however fast its clock runs:
//
// - the processor time (user and system) that what is waited for takes:
//   this program with the processes it started, or the one process waited
//   for. The work a test waits for takes a few seconds of it at most, and
//   neither a loaded machine nor a clock run fast changes that. It ends a
//   wait on work that never ends.
inline constexpr int kWorkLimitMs = 60000;
// - the looks a wait takes, each after a pause of its own, which end a wait
//   on what only sleeps (a timer never started, a child that waits for
//   ever, a program outside this one's processes): as many as ten minutes
//   of pauses take, far beyond the timers and the processes a test waits
//   for, on a loaded machine with a clock run eight times as fast. Counted,
//   not timed, so that no reading of the clock ends a wait.
inline constexpr int kSleepLimitMs = 600000;
// - the clock's time a test waits for the window system of this program (a
//   window shown or made active: offscreen, at the next turn of the event
//   loop), which does no work to speak of.
inline constexpr int kWaitLimitMs = 30000;

// The processor time, in milliseconds, that this program, the children it
// waited for and the processes under it that still run have taken; of one
// process and the children it waited for (-1 once it is gone). Read from
// the kernel's accounts, which a clock run fast does not change.
std::int64_t ProcessorMs();
std::int64_t ProcessorMs(pid_t process);

// A wait's limit, from its start: over once what is waited for took
// kWorkLimitMs of processor time (this program and the processes under it,
// or the one process given), or once the wait, asking Over() after each
// pause of pauseMs, has paused kSleepLimitMs in all.
class WaitLimit {
 public:
  explicit WaitLimit(pid_t process = 0, int pauseMs = 50);
  bool Over() const;

 private:
  pid_t process_;
  std::int64_t processorAtStart_;
  std::int64_t looksLeft_;
  mutable std::int64_t looks_ = 0;
};

// Runs the event loop until holds() is true, within a wait's limit
// (WaitLimit: this program and the processes under it, or the process
// given). Whether it came to hold.
template <class Holds>
bool WaitFor(Holds&& holds, pid_t process = 0) {
  const WaitLimit limit(process);
  while (!QTest::qWaitFor(std::ref(holds), 50))
    if (limit.Over()) return holds();
  return true;
}

// Ends a loop a test runs (the program's own, which returns once it ends)
// with exit, once the loop went on past a wait's limit: a loop that never
// ends fails its test rather than the whole run.
class LoopGuard {
 public:
  explicit LoopGuard(std::function<void()> exit);

 private:
  const WaitLimit limit_{0, 100};
  QTimer timer_;
};

// Waits for a process this program started to end, running no events,
// within a wait's limit on that process; one still running then is killed
// and counts as not ended, as does one that could not start.
bool WaitProcess(QProcess& process);

// The temporary folder that stands in for the user's folders in this run.
QString UserFoldersRoot();
// Where a case that needs a second disk makes its folder: one of the run's
// own folders (its temporary folder, the user's folders), which go with it
// however it ends, on another file system than path; empty when both lie
// on that of path.
QString OtherDisk(const QString& path);

// What work gave in a child with a mount namespace of its own, where
// folder is an empty disk in memory of the given size, made read-only
// after setup when told; none where no process here may mount one (not
// the administrator, or a container that keeps it from it).
std::optional<QByteArray> OnDiskInMemory(const QString& folder, qint64 bytes,
                                         const std::function<void()>& setup, bool readOnly,
                                         const std::function<QByteArray()>& work);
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

// Polls a child process until it ends, within a wait's limit on that
// child: one that runs past it is killed and counts as not ended. Its wait
// status goes to status when given.
bool WaitChild(pid_t child, int* status = nullptr);

// The end of a sweep of failing allocations run in a child: the child ended
// by itself and cleanly, and wrote no fault into `faults`; `trying` names
// the allocation it was at, for the message of a child that did not end.
void ExpectSweepChildClean(pid_t child, const QString& trying, const QString& faults);

// A command run with each allocation the program's own code asks for
// failing in turn, from its beginning (its dialog's making and answer
// included), in a child process: each run ends done, with its one undo
// step and no word, whose undo gives back the drawing, or told once in the
// memory words (never "Crash!", and no crash report written), with the
// drawing as it was (what `state` reads: its bytes, its index), its
// selection and its undo and redo steps; no work is left running, no rule
// is broken (CodeCheck), and the program goes on.
struct ShortfallSweep {
  std::function<void()> prepare;  // before each run: its selection, its dialog's answer
  std::function<void()> run;
  std::function<QByteArray()> state, selection;
  std::function<long()> undos, redos;
  std::function<void()> undo;
  QStringList* messages = nullptr;
  std::int64_t* ticks = nullptr;  // the clock the words are told by
  // What a done run made, told when wrong (empty when right).
  std::function<QString()> made;
  // Runs that must have failed inside the command.
  std::size_t least = 100;
};
void ExpectShortfallsSound(const ShortfallSweep& sweep);
// A sweep's looks at a drawing `d`: its state `saved` (its bytes) with its
// index checked, its selection as the list of selected indices, its undo
// and redo steps counted and a done run undone by its undo, the words and
// the clock those of `ui`. The caller adds what the run is and what it
// makes.
ShortfallSweep DrawingSweep(WDessin& d, std::function<QByteArray()> saved, ScriptedServices& ui);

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
