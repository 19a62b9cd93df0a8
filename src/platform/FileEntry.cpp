#include "platform/FileEntry.h"

#include <sys/stat.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace FileEntry {

namespace {

bool LinkStat(const QString& path, struct stat& st) {
  return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

bool FollowStat(const QString& path, struct stat& st) {
  return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &st) == 0;
}

}  // namespace

Kind KindOf(const QString& path) {
  struct stat st {};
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

bool Remove(const QString& path) {
  switch (KindOf(path)) {
    case Kind::Absent: return true;
    case Kind::Folder:
      // Qt removes links met inside as links; only the top needs the check.
      return QDir(path).removeRecursively();
    default: return QFile::remove(path);
  }
}

QString Resolved(const QString& path) {
  QFileInfo info(path);
  // The same bound as QSaveFile's, so that both agree on the file.
  for (int depth = 128; depth > 0 && info.isSymLink(); --depth) {
    const QString next = info.symLinkTarget();
    if (next.isEmpty()) break;
    info.setFile(next);
  }
  return info.isSymLink() ? path : info.absoluteFilePath();
}

bool SameFile(const QString& a, const QString& b) {
  struct stat sa {
  }, sb{};
  return FollowStat(a, sa) && FollowStat(b, sb) && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool SameFileSystem(const QString& a, const QString& b) {
  struct stat sa {
  }, sb{};
  return FollowStat(a, sa) && FollowStat(b, sb) && sa.st_dev == sb.st_dev;
}

}  // namespace FileEntry
