#include "support/KilledWork.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QtCore/QFile>
#include <optional>

#include "support/TestSupport.h"

namespace TestSupport {

namespace {

// Which argument of a call that names a file holds the new name; none for
// another call.
std::optional<int> KilledWorkNewName(unsigned long long nr, Call call) {
  switch (call) {
    case Call::Truncate:
#ifdef SYS_truncate
      if (nr == SYS_truncate) return 0;
#endif
      return std::nullopt;
    case Call::Link:
#ifdef SYS_link
      if (nr == SYS_link) return 1;
#endif
      if (nr == SYS_linkat) return 3;
      return std::nullopt;
    case Call::Rename:
#ifdef SYS_rename
      if (nr == SYS_rename) return 1;
#endif
#ifdef SYS_renameat
      if (nr == SYS_renameat) return 3;
#endif
      if (nr == SYS_renameat2) return 3;
      return std::nullopt;
  }
  return std::nullopt;
}

// A path in the child's memory.
QByteArray KilledWorkPath(pid_t child, unsigned long long at) {
  const QByteArray mem = "/proc/" + QByteArray::number(child) + "/mem";
  const int fd = ::open(mem.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return QByteArray();
  QByteArray path(4096, '\0');
  const ssize_t n =
      ::pread(fd, path.data(), static_cast<size_t>(path.size()), static_cast<off_t>(at));
  ::close(fd);
  if (n <= 0) return QByteArray();
  path.truncate(n);
  const qsizetype end = path.indexOf('\0');
  return end < 0 ? QByteArray() : path.left(end);
}

// The file a handle of the child holds.
QByteArray KilledWorkHandlePath(pid_t child, unsigned long long fd) {
  const QByteArray link = "/proc/" + QByteArray::number(child) + "/fd/" + QByteArray::number(fd);
  QByteArray path(4096, '\0');
  const ssize_t n = ::readlink(link.constData(), path.data(), static_cast<size_t>(path.size()));
  return n > 0 ? path.left(n) : QByteArray();
}

// Whether the call the child enters is the one looked for.
bool KilledWorkWanted(pid_t child, const __ptrace_syscall_info& info, Call call,
                      const QByteArray& wanted) {
  if (call == Call::Truncate && info.entry.nr == SYS_ftruncate)
    return KilledWorkHandlePath(child, info.entry.args[0]) == wanted;
  const std::optional<int> arg = KilledWorkNewName(info.entry.nr, call);
  return arg && KilledWorkPath(child, info.entry.args[*arg]) == wanted;
}

// The error a disk like FAT gives the call, or 0 for a call it makes.
int KilledWorkFatError(const __ptrace_syscall_info& info) {
  const unsigned long long nr = info.entry.nr;
#ifdef SYS_link
  if (nr == SYS_link) return EPERM;
#endif
  if (nr == SYS_linkat) return EPERM;
  unsigned long long flags = 0;
#ifdef SYS_open
  if (nr == SYS_open) flags = info.entry.args[1];
#endif
  if (nr == SYS_openat) flags = info.entry.args[2];
  if (nr == SYS_renameat2 && (info.entry.args[4] & RENAME_EXCHANGE)) return EINVAL;
  return (flags & O_TMPFILE) == O_TMPFILE ? EOPNOTSUPP : 0;
}

// The error a user who may give no file another owner gets for the call,
// or 0 for another call.
int KilledWorkOwnerError(const __ptrace_syscall_info& info) {
  const unsigned long long nr = info.entry.nr;
#ifdef SYS_chown
  if (nr == SYS_chown) return EPERM;
#endif
#ifdef SYS_lchown
  if (nr == SYS_lchown) return EPERM;
#endif
  return nr == SYS_fchown || nr == SYS_fchownat ? EPERM : 0;
}

// Makes the call the child enters do nothing, and, at its end, fail with
// error.
bool KilledWorkSkipCall(pid_t child) {
#if defined(__x86_64__)
  user_regs_struct regs{};
  if (::ptrace(PTRACE_GETREGS, child, nullptr, &regs) != 0) return false;
  regs.orig_rax = static_cast<unsigned long long>(-1);
  return ::ptrace(PTRACE_SETREGS, child, nullptr, &regs) == 0;
#else
  (void)child;
  return false;
#endif
}

bool KilledWorkFailCall(pid_t child, int error) {
#if defined(__x86_64__)
  user_regs_struct regs{};
  if (::ptrace(PTRACE_GETREGS, child, nullptr, &regs) != 0) return false;
  regs.rax = static_cast<unsigned long long>(-static_cast<long long>(error));
  return ::ptrace(PTRACE_SETREGS, child, nullptr, &regs) == 0;
#else
  (void)child;
  (void)error;
  return false;
#endif
}

constexpr int kNoTrace = 97;

// Runs work in a traced child until it enters the call looked for, then
// kills it, or (with whilePaused) runs that and lets the child go on.
Cut KilledWorkRun(const std::function<void()>& work, Call call, const QString& newName, Disk disk,
                  const std::function<void()>* whilePaused) {
#if !defined(__x86_64__)
  if (disk != Disk::Any) return Cut::NoTrace;
#endif
  const QByteArray wanted = QFile::encodeName(newName);
  const pid_t child = ::fork();
  if (child == 0) {
    if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(kNoTrace);
    ::raise(SIGSTOP);
    work();
    ::_exit(0);
  }
  if (child < 0) return Cut::NoTrace;
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return Cut::NoTrace;
  if (WIFEXITED(status)) return WEXITSTATUS(status) == kNoTrace ? Cut::NoTrace : Cut::Finished;
  ::ptrace(PTRACE_SETOPTIONS, child, nullptr,
           reinterpret_cast<void*>(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL));
  long pass = 0;
  // The error the call being made is to end with, when it was refused.
  int refused = 0;
  for (;;) {
    if (::ptrace(PTRACE_SYSCALL, child, nullptr, reinterpret_cast<void*>(pass)) != 0) break;
    pass = 0;
    if (::waitpid(child, &status, 0) != child) break;
    if (WIFEXITED(status) || WIFSIGNALED(status)) return Cut::Finished;
    if (!WIFSTOPPED(status)) continue;
    if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
      // A signal of the child's own, delivered as it would be untraced.
      if (WSTOPSIG(status) != SIGSTOP) pass = WSTOPSIG(status);
      continue;
    }
    __ptrace_syscall_info info{};
    if (::ptrace(PTRACE_GET_SYSCALL_INFO, child, reinterpret_cast<void*>(sizeof info), &info) <= 0)
      continue;
    if (info.op == PTRACE_SYSCALL_INFO_EXIT) {
      if (refused != 0 && !KilledWorkFailCall(child, refused)) break;
      refused = 0;
      continue;
    }
    if (info.op != PTRACE_SYSCALL_INFO_ENTRY) continue;
    if (KilledWorkWanted(child, info, call, wanted)) {
      if (whilePaused) {
        (*whilePaused)();
        // Let go at the call, which then runs, and the rest untraced.
        ::ptrace(PTRACE_DETACH, child, nullptr, nullptr);
        return TestSupport::WaitChild(child) ? Cut::Paused : Cut::Finished;
      }
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      return Cut::Killed;
    }
    if (disk != Disk::Any) {
      refused = disk == Disk::LikeFat ? KilledWorkFatError(info) : KilledWorkOwnerError(info);
      if (refused != 0 && !KilledWorkSkipCall(child)) break;
    }
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, &status, 0);
  return Cut::Finished;
}

}  // namespace

Cut RunKilledAt(const std::function<void()>& work, Call call, const QString& newName, Disk disk) {
  return KilledWorkRun(work, call, newName, disk, nullptr);
}

Cut RunPausedAt(const std::function<void()>& work, Call call, const QString& newName,
                const std::function<void()>& whilePaused) {
  return KilledWorkRun(work, call, newName, Disk::Any, &whilePaused);
}

}  // namespace TestSupport
