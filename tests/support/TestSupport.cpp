/*
 * Bounds the waits of the test programs and runs risky work in forked children, so that a hang, a
 * crash or a private mount stays out of the test process. Processor time comes from getrusage and
 * /proc, and WaitLimit compares it with the time at its start while counting looks. The waits on
 * processes poll under such a limit and kill what outlasts it. The sweep and the disk in memory
 * both fork, hand their findings back through a file and an exit status, and let the parent judge
 * these after WaitChild.
 */
#include "support/TestSupport.h"

#include <sched.h>
#include <sys/mount.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <algorithm>

#include "app/Error_Crash.h"
#include "document/WDessin.h"
#include "platform/WorkStop.h"
#include "support/AllocationLimit.h"

namespace TestSupport {

namespace {

// Microseconds are cut to whole milliseconds: 2 s and 345678 us give 2345.
std::int64_t WaitsMs(const timeval& t) {
  return static_cast<std::int64_t>(t.tv_sec) * 1000 + t.tv_usec / 1000;
}

// The processor time of a process and of the children it waited for, from
// its line in /proc (utime, stime, cutime and cstime, in clock ticks); -1
// when it is gone.
std::int64_t WaitsStatMs(pid_t process) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(process));
  if (!stat.open(QIODevice::ReadOnly)) return -1;
  // The name may itself hold spaces and parentheses, so the split starts after the last closing
  // one.
  const QByteArray text = stat.readAll();
  // The fields after the name, which is in parentheses: utime is the 14th
  // of the line, the 12th after the name.
  const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
  if (fields.size() < 15) return -1;
  std::int64_t ticks = 0;
  // Index 0 is the state, field 3 of the line, so fields 14 to 17 are at 11 to 14.
  for (int i = 11; i <= 14; ++i) ticks += fields[i].toLongLong();
  // Multiplying first keeps the part below a second: at 100 ticks a second, 250 ticks give 2500
  // ms.
  return ticks * 1000 / ::sysconf(_SC_CLK_TCK);
}

// The processor time of the processes under process that still run, with
// the children each waited for.
std::int64_t WaitsUnderMs(pid_t process) {
  std::int64_t ms = 0;
  const QString tasks = QStringLiteral("/proc/%1/task").arg(process);
  // The kernel lists children by the thread that started them, so every thread's list is read.
  for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile children(tasks + '/' + task + "/children");
    // A thread may end between the listing and this open; its list is then passed over.
    if (!children.open(QIODevice::ReadOnly)) continue;
    for (const QByteArray& child : children.readAll().split(' ')) {
      const pid_t pid = static_cast<pid_t>(child.trimmed().toInt());
      // The space that ends the list leaves an empty piece, which reads as 0.
      if (pid <= 0) continue;
      // A child that ended since the listing gives -1, raised to 0 so that it takes nothing off
      // the sum.
      ms += std::max<std::int64_t>(WaitsStatMs(pid), 0) + WaitsUnderMs(pid);
    }
  }
  return ms;
}

}  // namespace

std::int64_t ProcessorMs() {
  rusage self{}, children{};
  ::getrusage(RUSAGE_SELF, &self);
  ::getrusage(RUSAGE_CHILDREN, &children);
  // RUSAGE_CHILDREN holds only children already waited for, so those still running are added from
  // /proc.
  return WaitsMs(self.ru_utime) + WaitsMs(self.ru_stime) + WaitsMs(children.ru_utime) +
         WaitsMs(children.ru_stime) + WaitsUnderMs(::getpid());
}

std::int64_t ProcessorMs(pid_t process) {
  const std::int64_t own = WaitsStatMs(process);
  return own < 0 ? -1 : own + WaitsUnderMs(process);
}

// Looks come from the pause: 50 ms allows 600000 / 50 = 12000 of them. A pause of 0 counts as 1,
// which avoids a division by zero.
WaitLimit::WaitLimit(pid_t process, int pauseMs)
    : process_(process),
      processorAtStart_(process > 0 ? ProcessorMs(process) : ProcessorMs()),
      looksLeft_(kSleepLimitMs / std::max(pauseMs, 1)) {}

bool WaitLimit::Over() const {
  // Each call spends a look, even on a const object, so Over() belongs once after each pause and
  // not in extra checks.
  if (++looks_ > looksLeft_) return true;
  const std::int64_t now = process_ > 0 ? ProcessorMs(process_) : ProcessorMs();
  // A process that is gone (-1) is not over its limit: the caller's own wait finds out that it
  // ended.
  return now >= 0 && now - processorAtStart_ > kWorkLimitMs;
}

// The timer fires only while the guarded loop handles events. The connection has the member timer
// as its context, so it goes with the guard and never calls into a destroyed one.
LoopGuard::LoopGuard(std::function<void()> exit) {
  timer_.setInterval(100);
  QObject::connect(&timer_, &QTimer::timeout, &timer_, [this, exit = std::move(exit)] {
    if (!limit_.Over()) return;
    // Stopped first, so that exit is not called again should the loop take a few more turns.
    timer_.stop();
    exit();
  });
  timer_.start();
}

bool WaitProcess(QProcess& process) {
  // One that could not start never ends; one that ended already has.
  if (!process.waitForStarted(kSleepLimitMs))
    return process.state() == QProcess::NotRunning && process.error() != QProcess::FailedToStart;
  const WaitLimit limit(static_cast<pid_t>(process.processId()), 100);
  // waitForFinished also gives false for a process that had already ended, hence the look at the
  // state before the limit is asked.
  while (!process.waitForFinished(100)) {
    if (process.state() == QProcess::NotRunning) return true;
    if (limit.Over()) {
      process.kill();
      // Waits without a limit for the killed process, so that it is gone before the caller goes
      // on.
      process.waitForFinished(-1);
      return false;
    }
  }
  return true;
}

bool WaitChild(pid_t child, int* status) {
  const WaitLimit limit(child, 1);
  do {
    // WNOHANG gives 0 while the child runs. The first look comes before any pause, so a child
    // already ended costs no wait.
    if (::waitpid(child, status, WNOHANG) == child) return true;
    ::usleep(1000);
  } while (!limit.Over());
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  // The killed child's status is not passed on; status means something only when this returns
  // true.
  return false;
}

// The checks run in this order because each ASSERT leaves the function: a failed fork (-1) must
// not reach the wait, and the status can be read only after it.
void ExpectSweepChildClean(pid_t child, const QString& trying, const QString& faults) {
  ASSERT_GT(child, 0);
  int status = 0;
  ASSERT_TRUE(WaitChild(child, &status));
  const QByteArray at = ReadWholeFile(trying);
  ASSERT_TRUE(WIFEXITED(status)) << "the program ended at allocation " << at.toStdString()
                                 << ", by signal " << WTERMSIG(status);
  ASSERT_EQ(WEXITSTATUS(status), 0);
  // A missing file would read as empty too, but status 0 is given only after the child wrote this
  // one.
  EXPECT_EQ(ReadWholeFile(faults).toStdString(), "");
}

void ExpectShortfallsSound(const ShortfallSweep& s) {
  const QTemporaryDir notes;
  ASSERT_TRUE(notes.isValid());
  const QString trying = notes.filePath("trying"), faults = notes.filePath("faults");
  // A rule the child breaks (CodeCheck) fails its test there, where the
  // parent would not see it: the child tells it.
  const bool failingBefore = ::testing::Test::HasFailure();
  // The child leaves through _exit alone: returning would run the remaining tests twice, and the
  // destructor of notes would remove the folder the parent still reads.
  const pid_t child = ::fork();
  if (child == 0) {
    // The work's progress shows nowhere.
    struct Host : WorkStop::Host {
      void Begun(WorkStop&) override {}
      void Changed(WorkStop&) override {}
      void Ended(WorkStop&) noexcept override {}
    } host;
    WorkStop::SetHost(&host);
    std::optional<FailingAllocation> fail;
    // How many the whole command asks for, done once and undone.
    s.prepare();
    const QByteArray first = s.state();
    const long firstUndos = s.undos();
    // A number no run reaches: nothing fails, and Made() gives the length of the sweep.
    fail.emplace(SIZE_MAX);
    s.run();
    const std::size_t all = fail->Made();
    fail.reset();
    QByteArray found;
    if (!s.messages->isEmpty() || s.undos() != firstUndos + 1) found += "not done unhindered\n";
    s.undo();
    if (s.state() != first) found += "its undo unhindered is not what was\n";
    std::size_t tried = 0, told = 0;
    // Long commands are sampled in the middle. With 3000 allocations the step is 10: n goes one by
    // one to 300, by tens to 2710, then one by one again. Below 600 each is tried.
    const std::size_t every = std::max<std::size_t>(1, all / 300);
    for (std::size_t n = 1; n <= all + 50; n += (n < 300 || n + 300 > all) ? 1 : every) {
      // Written before the run, so that the parent can name the allocation if a signal ends the
      // child.
      if (!WriteWholeFile(trying, QByteArray::number(qulonglong(n)))) ::_exit(2);
      s.prepare();
      s.messages->clear();
      // An hour apart: the same words are told again, not taken for a
      // repeat.
      *s.ticks += 60 * 60 * 60;
      const QByteArray before = s.state(), selected = s.selection();
      const long undos = s.undos(), redos = s.redos();
      QFile::remove(Error_Crash::LogPath());
      fail.emplace(n, true);
      s.run();
      // Read, then reset before the checks, which allocate memory themselves.
      const bool failed = fail->Failed();
      fail.reset();
      if (!failed) {
        // Past the command's last allocation: done whole, and so would be
        // every later one.
        if (s.undos() == undos + 1) s.undo();
        break;
      }
      ++tried;
      QStringList wrong;
      if (WorkStop::Current()) wrong << "a work left running";
      if (QFile::exists(Error_Crash::LogPath())) wrong << "a crash report written";
      // One more undo step means the command got over the failed allocation; otherwise it must
      // have given up and left everything as it was.
      if (s.undos() == undos + 1) {
        if (!s.messages->isEmpty()) wrong << "done, told: " + s.messages->join("|");
        if (s.made) {
          if (const QString m = s.made(); !m.isEmpty()) wrong << "done, " + m;
        }
        s.undo();
        if (s.state() != before) wrong << "its undo is not what was";
      } else {
        ++told;
        if (s.messages->size() != 1 || !(*s.messages)[0].contains("not enough memory") ||
            (*s.messages)[0].contains("Crash!"))
          wrong << "told: " + s.messages->join("|");
        if (s.state() != before) wrong << "the drawing or its index changed";
        if (s.selection() != selected) wrong << "the selection changed";
        if (s.undos() != undos || s.redos() != redos) wrong << "the undo changed";
      }
      // Further faults are dropped once eight lines are noted, which keeps the message readable.
      if (!wrong.isEmpty() && found.count('\n') < 8)
        found += "allocation " + QByteArray::number(qulonglong(n)) + ": " +
                 wrong.join("; ").toUtf8() + "\n";
    }
    // The sweep reached through the command, and a shortfall was told.
    if (tried < s.least || told == 0)
      found += "tried " + QByteArray::number(qulonglong(tried)) + " of " +
               QByteArray::number(qulonglong(all)) + ", told " +
               QByteArray::number(qulonglong(told)) + "\n";
    // The child inherits the parent's test result, so a failure from before the fork is not
    // counted as its own.
    if (!failingBefore && ::testing::Test::HasFailure())
      found += "a check failed in the child (told above)\n";
    WorkStop::SetHost(nullptr);
    ::_exit(WriteWholeFile(faults, found) ? 0 : 2);
  }
  ExpectSweepChildClean(child, trying, faults);
}

std::optional<QByteArray> OnDiskInMemory(const QString& folder, qint64 bytes,
                                         const std::function<void()>& setup, bool readOnly,
                                         const std::function<QByteArray()>& work) {
  // Differs from the 0 and 2 the child also ends with, so the parent can tell a refused mount from
  // failed work.
  constexpr int kNoMount = 97;
  // What the child said, beside the disk (on the file system both see).
  const QString said = folder + ".said";
  // An answer left by an earlier call must not be read as this one's.
  QFile::remove(said);
  const pid_t child = ::fork();
  if (child == 0) {
    const QByteArray at = QFile::encodeName(folder);
    const QByteArray size = "size=" + QByteArray::number(bytes);
    // The new namespace's mounts are made private before the disk is mounted; otherwise a shared
    // "/" could pass the mount on to the rest of the system.
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tarnwick-test", at.constData(), "tmpfs", 0, size.constData()) != 0)
      ::_exit(kNoMount);
    // Runs while the disk can still be written, so it can place the files that work finds on a
    // read-only one.
    if (setup) setup();
    if (readOnly &&
        ::mount(nullptr, at.constData(), nullptr, MS_REMOUNT | MS_RDONLY, size.constData()) != 0)
      ::_exit(kNoMount);
    ::_exit(WriteWholeFile(said, work()) ? 0 : 2);
  }
  if (child < 0) return std::nullopt;
  int status = 0;
  // A child killed at its limit or ended by a signal gives no value either, just as a refused
  // mount does.
  if (!WaitChild(child, &status) || !WIFEXITED(status) || WEXITSTATUS(status) == kNoMount)
    return std::nullopt;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  return ReadWholeFile(said);
}

// The sweep keeps references to d and pointers into ui, so both must outlive it. prepare and run
// are left empty and must be set before the sweep is run.
ShortfallSweep DrawingSweep(WDessin& d, std::function<QByteArray()> saved, ScriptedServices& ui) {
  ShortfallSweep sweep;
  sweep.state = [&d, saved = std::move(saved)] {
    // A broken index adds a word to the bytes, so a comparison with a sound state fails even when
    // the drawing's bytes agree.
    return saved() + (d.Index_Consistent() ? "" : " index");
  };
  sweep.selection = [&d] {
    QByteArray s;
    // The list counts from 1; objects 3 and 7 selected give " 3 7".
    for (std::int64_t k = 1; k <= d.NbSelected; ++k)
      s += " " + QByteArray::number(qlonglong(d.Liste_Selected[k]));
    return s;
  };
  sweep.undos = [&d] { return long(d.drawing.Array_UndoData.Count()); };
  sweep.redos = [&d] { return long(d.drawing.Array_RedoData.Count()); };
  sweep.undo = [&d] { d.Lit_Undo(); };
  sweep.messages = &ui.messages;
  sweep.ticks = &ui.ticks;
  return sweep;
}

}  // namespace TestSupport
