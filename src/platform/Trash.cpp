#include "platform/Trash.h"

#include <unistd.h>

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QSaveFile>
#include <QtCore/QStringList>

namespace Trash {

namespace {

bool TrashItemExists(const QString& path) {
  const QFileInfo info(path);
  return info.exists() || info.isSymLink();
}

// Makes the folder and every missing folder above it, each readable only by
// its owner. Only absolute paths are made, so nothing can land in the
// working folder.
bool TrashMakeFolder(const QString& path) {
  if (!QDir::isAbsolutePath(path)) return false;
  QStringList missing;
  QString p = QDir::cleanPath(path);
  while (!TrashItemExists(p)) {
    missing.prepend(p);
    const QString parent = QFileInfo(p).absolutePath();
    if (parent == p) return false;
    p = parent;
  }
  if (!QFileInfo(p).isDir()) return false;
  const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
  for (const QString& folder : missing)
    if (!QDir().mkdir(folder, ownerOnly)) return false;
  return true;
}

QByteArray TrashInfo(const QString& original) {
  // The path as the filesystem spells it, escaped as in URLs; the date in
  // local time.
  const QByteArray path = QFile::encodeName(original).toPercentEncoding("/");
  const QByteArray date =
      QLocale::c().toString(QDateTime::currentDateTime(), "yyyy-MM-dd'T'HH:mm:ss").toUtf8();
  return "[Trash Info]\nPath=" + path + "\nDeletionDate=" + date + "\n";
}

// A second name for the file at from; false when the filesystem has no
// hard links or refuses this one.
bool TrashHardLink(const QString& from, const QString& to) {
  return ::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool TrashMoveItem(const QString& from, const QString& to) {
  const QFileInfo item(from);
  // A file on another filesystem than the trash is copied over and then
  // removed; a folder must stay on its own filesystem.
  if (item.isDir() && !item.isSymLink()) return QDir().rename(from, to);
  return QFile::rename(from, to);
}

}  // namespace

QString HomeTrash() {
  QString data = qEnvironmentVariable("XDG_DATA_HOME");
  if (data.isEmpty() || !QDir::isAbsolutePath(data)) {
    const QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty() || !QDir::isAbsolutePath(home)) return {};
    const QString cleanHome = QDir::cleanPath(home);
    // The home itself is not ours to make, and the root is no home.
    if (cleanHome == QDir::rootPath() || !QFileInfo(cleanHome).isDir()) return {};
    data = cleanHome + "/.local/share";
  }
  return QDir::cleanPath(data) + "/Trash";
}

bool MoveToTrash(const QString& path, QString* trashedPath) {
  if (path.isEmpty() || !TrashItemExists(path)) return false;
  const QString trash = HomeTrash();
  if (trash.isEmpty()) return false;
  const QString files = trash + "/files";
  const QString infos = trash + "/info";
  if (!TrashMakeFolder(trash) || !TrashMakeFolder(files) || !TrashMakeFolder(infos)) return false;

  const QFileInfo item(path);
  const QString original = item.absoluteFilePath();
  const QString name = item.fileName();
  const QByteArray info = TrashInfo(original);
  // A name is taken once its info file is made, which only one program can
  // do; an item already in "files" under the name takes it as well.
  for (int n = 1; n <= 10000; ++n) {
    const QString candidate = n == 1 ? name : name + "." + QString::number(n);
    const QString target = files + "/" + candidate;
    if (TrashItemExists(target)) continue;
    const QString infoPath = infos + "/" + candidate + ".trashinfo";
    QFile infoFile(infoPath);
    if (!infoFile.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
      if (TrashItemExists(infoPath)) continue;
      return false;
    }
    const bool written = infoFile.write(info) == info.size() && infoFile.flush();
    infoFile.close();
    if (written && TrashMoveItem(original, target)) {
      if (trashedPath) *trashedPath = target;
      return true;
    }
    QFile::remove(infoPath);
    return false;
  }
  return false;
}

bool ReplaceKeepingOld(QSaveFile& file, const QString& backupName) {
  const QFileInfo target(file.fileName());
  // The old version is kept under its backup name by a second link to the
  // same file (a copy where the filesystem has no links) while the name
  // itself goes on holding it: the commit then puts the new file in its
  // place in one step, so that whenever the save stops the name holds the
  // old file or the new one, whole.
  QString backup;
  if (target.exists()) {
    backup = QDir(target.absolutePath()).filePath(backupName);
    if (TrashItemExists(backup) && !QFile::remove(backup)) {
      file.cancelWriting();
      return false;
    }
    if (!TrashHardLink(target.absoluteFilePath(), backup) &&
        !QFile::copy(target.absoluteFilePath(), backup)) {
      file.cancelWriting();
      return false;
    }
  }
  if (!file.commit()) {
    if (!backup.isEmpty()) QFile::remove(backup);
    return false;
  }
  if (!backup.isEmpty()) MoveToTrash(backup);
  return true;
}

}  // namespace Trash
