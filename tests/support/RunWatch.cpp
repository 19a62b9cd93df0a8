#include "support/RunWatch.h"

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace RunWatch {

namespace {

// The run's end of the pipe whose other end only the watch holds.
int g_namesPipe = -1;

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
  ::remove(path);
  return 0;
}

// Whether the process pid holds a descriptor of the pipe whose inode is mark.
bool HoldsMark(const char* pid, ino_t mark) {
  const std::string folder = std::string("/proc/") + pid + "/fd";
  DIR* fds = ::opendir(folder.c_str());
  if (!fds) return false;
  const std::string wanted = "pipe:[" + std::to_string(mark) + "]";
  bool holds = false;
  while (const dirent* e = ::readdir(fds)) {
    if (e->d_name[0] == '.') continue;
    char link[64];
    const std::string path = folder + "/" + e->d_name;
    const ssize_t n = ::readlink(path.c_str(), link, sizeof link);
    if (n == static_cast<ssize_t>(wanted.size()) &&
        wanted.compare(0, wanted.size(), link, n) == 0) {
      holds = true;
      break;
    }
  }
  ::closedir(fds);
  return holds;
}

// Kills every process but this one that holds the mark; how many.
int KillHolders(ino_t mark) {
  int killed = 0;
  DIR* proc = ::opendir("/proc");
  if (!proc) return 0;
  const pid_t self = ::getpid();
  while (const dirent* e = ::readdir(proc)) {
    char* end = nullptr;
    const long pid = std::strtol(e->d_name, &end, 10);
    if (*end != '\0' || pid <= 0 || pid == self) continue;
    if (HoldsMark(e->d_name, mark) && ::kill(static_cast<pid_t>(pid), SIGKILL) == 0) ++killed;
  }
  ::closedir(proc);
  return killed;
}

// Ends what holds the mark (read at markFd): its last holder gone, the pipe
// hangs up. A holder that cannot be killed (another user's) is given up
// after a few rounds.
void EndHolders(int markFd) {
  struct stat mark;
  if (::fstat(markFd, &mark) != 0) return;
  for (int round = 0; round < 50; ++round) {
    pollfd hangup{markFd, 0, 0};
    if (::poll(&hangup, 1, 0) == 1 && (hangup.revents & POLLHUP)) return;
    if (KillHolders(mark.st_ino) == 0 && round > 0) return;
    // A killed process lets go of its descriptors as it ends.
    ::poll(&hangup, 1, 100);
  }
}

}  // namespace

void RemoveTree(const QByteArray& path) {
  ::nftw(path.constData(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS | FTW_MOUNT);
}

void Start() {
  int names[2], mark[2];
  if (::pipe2(names, O_CLOEXEC) != 0) return;
  // The mark: its writing end stays open, and every process started from
  // now on inherits it.
  if (::pipe(mark) != 0) {
    ::close(names[0]);
    ::close(names[1]);
    return;
  }
  const pid_t child = ::fork();
  if (child < 0) {
    for (int fd : {names[0], names[1], mark[0], mark[1]}) ::close(fd);
    return;
  }
  if (child == 0) {
    // Out of the run's session and process tree, so that a kill of either
    // leaves it; no descriptor of the run's but its ends of the two pipes,
    // so that nobody waits on its output and it holds no mark itself.
    ::setsid();
    if (::fork() != 0) ::_exit(0);
    const int null = ::open("/dev/null", O_RDWR);
    for (int fd = 0; fd <= 2; ++fd) ::dup2(null, fd);
    // Above every number they are put at, first, so that neither is lost.
    const int namesRead = ::fcntl(names[0], F_DUPFD, 10), markRead = ::fcntl(mark[0], F_DUPFD, 10);
    ::dup2(namesRead, 3);
    ::dup2(markRead, 4);
    ::close_range(5, ~0U, 0);
    std::string named;
    char block[512];
    ssize_t n = 0;
    while ((n = ::read(3, block, sizeof block)) > 0 || (n < 0 && errno == EINTR))
      if (n > 0) named.append(block, static_cast<size_t>(n));
    // The run has ended: first what it started, which may still be writing
    // into its folders, then the folders.
    EndHolders(4);
    std::string::size_type from = 0, end = 0;
    while ((end = named.find('\n', from)) != std::string::npos) {
      if (end > from)
        RemoveTree(QByteArray(named.data() + from, static_cast<qsizetype>(end - from)));
      from = end + 1;
    }
    ::_exit(0);
  }
  ::close(names[0]);
  ::close(mark[0]);
  ::waitpid(child, nullptr, 0);
  g_namesPipe = names[1];
}

void RemoveAtEnd(const QByteArray& path) {
  if (g_namesPipe < 0) return;
  const QByteArray line = path + '\n';
  if (::write(g_namesPipe, line.constData(), static_cast<size_t>(line.size())) != line.size())
    std::fprintf(stderr, "This folder of the run may outlive it: %s\n", line.constData());
}

}  // namespace RunWatch
