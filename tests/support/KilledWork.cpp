#include "support/KilledWork.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QtCore/QFile>
#include <optional>

namespace TestSupport {

namespace {

// Which argument of a call that names a file holds the new name; none for
// another call.
std::optional<int> KilledWorkNewName(unsigned long long nr, Call call) {
  switch (call) {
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

constexpr int kNoTrace = 97;

}  // namespace

Cut RunKilledAt(const std::function<void()>& work, Call call, const QString& newName) {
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
    if (::ptrace(PTRACE_GET_SYSCALL_INFO, child, reinterpret_cast<void*>(sizeof info), &info) <=
            0 ||
        info.op != PTRACE_SYSCALL_INFO_ENTRY)
      continue;
    const std::optional<int> arg = KilledWorkNewName(info.entry.nr, call);
    if (arg && KilledWorkPath(child, info.entry.args[*arg]) == wanted) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      return Cut::Killed;
    }
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, &status, 0);
  return Cut::Finished;
}

}  // namespace TestSupport
