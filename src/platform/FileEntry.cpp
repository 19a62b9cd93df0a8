/*
 * Answers questions about a path by passing the bytes from Native to the system's stat calls, and
 * reads regular files under a size bound. LinkStat looks at the name itself and FollowStat at what
 * its links lead to; the kind checks, the refusal messages and the same-file tests are built on
 * these two. ReplaceableFile combines KindOf, NotAFile and Resolved into one decision. The public
 * readers all go through ReadRegularFile, which judges the opened handle rather than the name. No
 * state is kept between calls, so an answer holds only for the moment it was taken.
 */
#include "platform/FileEntry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/TextEncoding.h"

namespace FileEntry {

QByteArray Native(const QString& path) { return TextEncoding::ToUtf8Kept(path); }

namespace {

bool LinkStat(const QString& path, struct stat& st) {
  return !path.isEmpty() && ::lstat(Native(path).constData(), &st) == 0;
}

bool FollowStat(const QString& path, struct stat& st) {
  return !path.isEmpty() && ::stat(Native(path).constData(), &st) == 0;
}

// What a name that is no regular file is, for a message.
QString KindText(mode_t mode) {
  if (S_ISDIR(mode)) return QStringLiteral("a folder");
  if (S_ISFIFO(mode)) return QStringLiteral("a named pipe");
  if (S_ISCHR(mode) || S_ISBLK(mode)) return QStringLiteral("a device");
  if (S_ISSOCK(mode)) return QStringLiteral("a socket");
  return QStringLiteral("a special file");
}

QString Quoted(const QString& path) { return "\"" + QDir::toNativeSeparators(path) + "\""; }

}  // namespace

bool Exists(const QString& path) {
  struct stat st {};
  return FollowStat(path, st);
}

bool IsFile(const QString& path) {
  struct stat st {};
  return FollowStat(path, st) && S_ISREG(st.st_mode);
}

QString Canonical(const QString& path) {
  if (path.isEmpty()) return QString();
  // Given a null buffer, realpath allocates the result itself, so it has to be released with free
  // once the text is copied out.
  char* real = ::realpath(Native(path).constData(), nullptr);
  if (!real) return QString();
  const QString text = TextEncoding::FromUtf8Kept(real);
  std::free(real);
  return text;
}

Kind KindOf(const QString& path) {
  struct stat st {};
  // Any failure of lstat counts as Absent, an empty path included.
  if (!LinkStat(path, st)) return Kind::Absent;
  if (S_ISLNK(st.st_mode)) return Kind::Link;
  if (S_ISREG(st.st_mode)) return Kind::File;
  if (S_ISDIR(st.st_mode)) return Kind::Folder;
  return Kind::Other;
}

bool AbsentOrFile(const QString& path) {
  const Kind k = KindOf(path);
  return k == Kind::Absent || k == Kind::File;
}

QString Resolved(const QString& path) {
  QFileInfo info(path);
  // The same bound as QSaveFile's, so that both agree on the file.
  for (int depth = 128; depth > 0 && info.isSymLink(); --depth) {
    const QString next = info.symLinkTarget();
    if (next.isEmpty()) break;
    info.setFile(next);
  }
  // A chain still on a link after 128 steps, or one whose target reads empty, gives back path
  // unchanged; NotAFile recognises a dead end by that equality. Otherwise the result is absolute.
  return info.isSymLink() ? path : info.absoluteFilePath();
}

QString NotAFile(const QString& path) {
  struct stat st {};
  if (!LinkStat(path, st)) return QStringLiteral("it does not exist");
  if (S_ISREG(st.st_mode)) return QString();
  if (!S_ISLNK(st.st_mode)) return "it is " + KindText(st.st_mode) + ", not a file";
  const QString target = Resolved(path);
  if (target == path) return QStringLiteral("it is a link that leads to no file");
  // From here st describes the link's target, no longer the link that LinkStat found.
  if (!FollowStat(path, st)) return "it is a link to " + Quoted(target) + ", which does not exist";
  if (S_ISREG(st.st_mode)) return QString();
  return "it is a link to " + Quoted(target) + ", which is " + KindText(st.st_mode) +
         ", not a file";
}

QString ReplaceableFile(const QString& path, QString* why) {
  QString reason;
  QString file = path;
  switch (KindOf(path)) {
    case Kind::Absent: break;
    case Kind::File:
      if (!QFileInfo(path).isWritable()) reason = QStringLiteral("it is read-only");
      break;
    case Kind::Link: {
      // A link is accepted only if it ends at a regular file, so a dangling one is refused
      // although a plain absent name is accepted.
      reason = NotAFile(path);
      if (!reason.isEmpty()) break;
      file = Resolved(path);
      struct stat st {};
      if (!FollowStat(file, st) || st.st_uid != ::geteuid())
        reason = "it is a link to " + Quoted(file) + ", which belongs to another user";
      else if (!QFileInfo(file).isWritable())
        reason = "it is a link to " + Quoted(file) + ", which is read-only";
      break;
    }
    default: reason = NotAFile(path);
  }
  // Written on success too, as an empty string, so an earlier reason does not linger.
  if (why) *why = reason;
  return reason.isEmpty() ? file : QString();
}

QString SystemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

bool WriteAll(int fd, const char* data, qint64 size) {
  qint64 done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, data + done, static_cast<size_t>(size - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that returns 0 sets no errno, so one is supplied for the caller's message.
      if (n == 0) errno = ENOSPC;
      return false;
    }
    done += n;
  }
  return true;
}

QString FolderUnwritable(const QString& folder) {
  const QByteArray name = Native(folder);
  // Making an entry in a folder takes both write and search permission.
  if (::access(name.constData(), W_OK | X_OK) == 0) return QString();
  return SystemReason(errno);
}

bool SameFile(const QString& a, const QString& b) {
  struct stat sa {
  }, sb{};
  // Inode numbers are unique only within one file system, hence the device is compared as well. If
  // either path leads nowhere the answer is false.
  return FollowStat(a, sa) && FollowStat(b, sb) && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool SameFileSystem(const QString& a, const QString& b) {
  struct stat sa {
  }, sb{};
  return FollowStat(a, sa) && FollowStat(b, sb) && sa.st_dev == sb.st_dev;
}

}  // namespace FileEntry

namespace {

// The regular file at path, its first bytes only when start.
bool ReadRegularFile(const QString& path, qint64 limit, bool start, QByteArray& bytes,
                     QString* why) {
  using namespace FileEntry;
  bytes.clear();
  const QByteArray name = Native(path);
  // Without O_NONBLOCK, opening a named pipe would wait for a writer; O_NOCTTY keeps a terminal
  // from becoming the controlling one.
  const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    if (why) *why = SystemReason(errno);
    return false;
  }
  struct stat st {};
  // Asked of the handle, so the file checked is the file read even if the name is replaced
  // meanwhile.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    if (why) {
      *why = NotAFile(path);
      // NotAFile looks at the name afresh and finds nothing to say if a regular file stands there
      // by now.
      if (why->isEmpty()) *why = QStringLiteral("it is not a file");
    }
    return false;
  }
  // With a limit of 4, a 10-byte file is refused here, but with start set its first 4 bytes are
  // read.
  if (st.st_size > limit && !start) {
    ::close(fd);
    if (why) *why = QStringLiteral("it is larger than the program reads");
    return false;
  }
  bytes.resize(static_cast<qsizetype>(std::min<qint64>(st.st_size, limit)));
  qint64 done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + done, static_cast<size_t>(bytes.size() - done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      if (why) *why = SystemReason(errno);
      ::close(fd);
      bytes.clear();
      return false;
    }
    if (n == 0) break;  // it became shorter: what it holds now
    done += n;
  }
  ::close(fd);
  // If 100 bytes were expected and the file shrank to 60, the 40 unread bytes are dropped.
  bytes.truncate(static_cast<qsizetype>(done));
  return true;
}

}  // namespace

namespace FileEntry {

bool ReadRegular(const QString& path, qint64 limit, QByteArray& bytes, QString* why) {
  return ReadRegularFile(path, limit, false, bytes, why);
}

QByteArray ReadRegularStart(const QString& path, qint64 n) {
  QByteArray bytes;
  // The result can be ignored because a failed read leaves bytes empty.
  ReadRegularFile(path, n, true, bytes, nullptr);
  return bytes;
}

bool ReadRegularStart(const QString& path, qint64 n, QByteArray& bytes) {
  return ReadRegularFile(path, n, true, bytes, nullptr);
}

}  // namespace FileEntry
