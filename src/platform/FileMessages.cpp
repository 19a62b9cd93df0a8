#include "platform/FileMessages.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QIODevice>
#include <cerrno>

#include "platform/FileEntry.h"

namespace FileMessages {

QString About(const QString& path, const QString& text, const QString& reason) {
  QString message = "\"" + QFileInfo(path).fileName() + "\"\r" + text;
  if (!reason.isEmpty()) message += "\r" + reason;
  return message;
}

QString WriteFailure(const QIODevice& file) { return WriteFailure(file.errorString()); }

QString WriteFailure(const QString& e) {
  if (e.isEmpty() || e == QLatin1String("Unknown error") ||
      e == QLatin1String("Writing canceled by application"))
    return QStringLiteral("The new version could not be written whole: the disk may be full.");
  return e;
}

QString NoMemoryToWrite() {
  return QStringLiteral(
      "There is not enough memory to write this file; it was not saved, and a file of that name "
      "keeps what it held.");
}

bool NoRoom(const QString& e) {
  if (e.startsWith(QLatin1String("There is no room left for it"))) return true;
  for (const int error : {ENOSPC, EDQUOT, EFBIG})
    if (e.contains(FileEntry::SystemReason(error))) return true;
  return false;
}

namespace {

// Words that say nothing of why a write failed.
bool Unclear(const QString& e) {
  return e.isEmpty() || e == QLatin1String("Unknown error") ||
         e == QLatin1String("Writing canceled by application");
}

// Whether the disk of folder has no room left for this user to speak of (a
// file system that tells no size tells nothing of it either).
bool DiskFull(const QString& folder) {
  struct statvfs vfs {};
  if (::statvfs(QFile::encodeName(folder).constData(), &vfs) != 0 || vfs.f_blocks == 0)
    return false;
  return static_cast<unsigned long long>(vfs.f_bavail) * vfs.f_frsize < (64u << 10);
}

// Words that blame a permission: a write that began with every permission it
// needed and is then refused one on a full disk was refused for room (FAT
// through FUSE answers so).
bool Refused(const QString& e) {
  return e.contains(FileEntry::SystemReason(EPERM)) || e.contains(FileEntry::SystemReason(EACCES));
}

// The inode flags of the file or folder at path (FS_IOC_GETFLAGS), 0 where
// it cannot be opened or its file system keeps none.
int FileFlags(const QString& path, bool folder) {
  const int fd = ::open(QFile::encodeName(path).constData(),
                        O_RDONLY | O_NONBLOCK | O_CLOEXEC | (folder ? O_DIRECTORY : O_NOFOLLOW));
  if (fd < 0) return 0;
  // The kernel takes an int, whatever the call's name says.
  int flags = 0;
  if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) flags = 0;
  ::close(fd);
  return flags;
}

QString Quoted(const QString& folder) { return "\"" + QDir::toNativeSeparators(folder) + "\""; }

}  // namespace

QString WriteFailureIn(const QString& folder, const QString& e) {
  // Said so already.
  if (e.startsWith(QLatin1String("There is no room left for it"))) return e;
  if (NoRoom(e))
    return "There is no room left for it on the disk of " + Quoted(folder) + " (" + e + ").";
  // Told as the system tells a full disk, which it is.
  if ((Unclear(e) || Refused(e)) && DiskFull(folder))
    return WriteFailureIn(folder, FileEntry::SystemReason(ENOSPC));
  return WriteFailure(e);
}

QString Unwritable(const QString& path) {
  const QString readOnlyDisk = QStringLiteral("The disk it is on is read-only.");
  const QString readOnlyFile = QStringLiteral("The file is read-only.");
  const QString folder = QFileInfo(path).absolutePath();
  const QByteArray name = QFile::encodeName(path), parent = QFile::encodeName(folder);
  struct stat st {};
  const bool exists = ::stat(name.constData(), &st) == 0;
  // A disk mounted read-only refuses every write, the administrator's too.
  struct statvfs vfs {};
  if (::statvfs(exists ? name.constData() : parent.constData(), &vfs) == 0 &&
      (vfs.f_flag & ST_RDONLY))
    return readOnlyDisk;
  if (exists && S_ISREG(st.st_mode)) {
    const bool writable = ::access(name.constData(), W_OK) == 0;
    if (!writable && errno == EROFS) return readOnlyDisk;
    if (!writable || !(st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) ||
        (FileFlags(path, false) & (FS_IMMUTABLE_FL | FS_APPEND_FL)))
      return readOnlyFile;
  }
  struct stat dir {};
  if (::stat(parent.constData(), &dir) != 0 || !S_ISDIR(dir.st_mode))
    return "The folder " + Quoted(folder) + " does not exist.";
  if (::access(parent.constData(), W_OK | X_OK) != 0)
    return errno == EROFS ? readOnlyDisk : "The folder " + Quoted(folder) + " cannot be written.";
  const int flags = FileFlags(folder, true);
  if (flags & FS_IMMUTABLE_FL) return "The folder " + Quoted(folder) + " cannot be written.";
  // Names may be made there, none taken away: a write, which puts its file
  // in place of the old one by a rename, cannot end there.
  if (flags & FS_APPEND_FL)
    return "The folder " + Quoted(folder) +
           " is append-only: files may be added to it, none replaced or removed.";
  return {};
}

QString NotReplaceable(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists() || info.isFile()) return {};
  QString why = FileEntry::NotAFile(path);
  if (why.isEmpty()) return {};
  why[0] = why[0].toUpper();
  return why + ".";
}

}  // namespace FileMessages
