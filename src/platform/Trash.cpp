#include "platform/Trash.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>
#include <QtCore/QSaveFile>
#include <QtCore/QStringList>

#include "platform/FileEntry.h"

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

// Whether a move from folder into the home trash is a rename on one file
// system rather than a copy: the trash, or the nearest folder above it that
// exists, lies on the same device as folder.
bool TrashOnSameVolume(const QString& folder) {
  QString p = HomeTrash();
  if (p.isEmpty()) return false;
  while (!TrashItemExists(p)) {
    const QString parent = QFileInfo(p).absolutePath();
    if (parent == p) return false;
    p = parent;
  }
  return FileEntry::SameFileSystem(p, folder);
}

// What an interrupted save of the file name leaves beside it: the dated
// second name of the old version (name, "_", then three or six numbers
// joined by "-", as the backup names are made), and the complete or partial
// new content that QSaveFile writes, where it cannot write unnamed, under
// the name, "." and six letters or digits.
struct TrashLeftoverNames {
  explicit TrashLeftoverNames(const QString& name)
      : name(name),
        dated(QStringLiteral("^") + QRegularExpression::escape(name) +
              QStringLiteral("_[0-9]{1,9}(?:-[0-9]{1,9}){2}(?:(?:-[0-9]{1,9}){3})?$")),
        saveCopy(QStringLiteral("^") + QRegularExpression::escape(name) +
                 QStringLiteral("\\.[A-Za-z0-9]{6}$")) {}
  QString name;
  QRegularExpression dated, saveCopy;
};

// The inode of the file a save has open, so that its own temporary copy is
// never taken for a leftover.
bool TrashIsOpenFile(const QString& path, int handle) {
  struct stat held {
  }, entry{};
  return handle >= 0 && ::fstat(handle, &held) == 0 &&
         ::lstat(QFile::encodeName(path).constData(), &entry) == 0 && held.st_dev == entry.st_dev &&
         held.st_ino == entry.st_ino;
}

enum class TrashKeptCopies { Keep, Drop };

// Clears the leftovers of file's name in its folder. A second name of the
// file itself is only a name, and goes. An old version on the trash's file
// system goes to the trash, where its save was taking it; elsewhere it is
// the version kept beside the file, and stays unless kept says to drop it.
// A save's copy goes to the trash, so that nothing is lost even when a file
// of the user's happens to have such a name.
void TrashClearLeftovers(const QString& file, TrashKeptCopies kept, int ownHandle,
                         const QString& spare) {
  const QFileInfo info(file);
  const TrashLeftoverNames names(info.fileName());
  const QDir folder(info.absolutePath());
  const bool sameVolume = TrashOnSameVolume(folder.absolutePath());
  for (const QString& entry : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
    if (entry.size() <= names.name.size() || !entry.startsWith(names.name)) continue;
    const bool dated = names.dated.match(entry).hasMatch();
    if (!dated && !names.saveCopy.match(entry).hasMatch()) continue;
    const QString path = folder.filePath(entry);
    if (path == spare || FileEntry::KindOf(path) != FileEntry::Kind::File ||
        TrashIsOpenFile(path, ownHandle))
      continue;
    if (dated && FileEntry::SameFile(path, file)) {
      QFile::remove(path);
    } else if (!dated || sameVolume) {
      MoveToTrash(path);
    } else if (kept == TrashKeptCopies::Drop) {
      QFile::remove(path);
    }
  }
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

void ClearLeftovers(const QString& file) {
  TrashClearLeftovers(FileEntry::Resolved(file), TrashKeptCopies::Keep, -1, QString());
}

bool ReplaceKeepingOld(QSaveFile& file, BackupName backupName) {
  // The save replaces the file a link at its name leads to: that file's old
  // version is the one kept, beside it.
  const QString real = FileEntry::Resolved(file.fileName());
  const QFileInfo target(real);
  TrashClearLeftovers(real, TrashKeptCopies::Keep, file.handle(), QString());
  // The old version is kept under its backup name by a second link to the
  // same file (a copy where the filesystem has no links) while the name
  // itself goes on holding it: the commit then puts the new file in its
  // place in one step, so that whenever the save stops the name holds the
  // old file or the new one, whole.
  QString backup;
  if (FileEntry::KindOf(real) == FileEntry::Kind::File) {
    backup = QDir(target.absolutePath()).filePath(backupName(target));
    if (TrashItemExists(backup) && !QFile::remove(backup)) {
      file.cancelWriting();
      return false;
    }
    if (!TrashHardLink(real, backup) && !QFile::copy(real, backup)) {
      file.cancelWriting();
      return false;
    }
  }
  if (!file.commit()) {
    if (!backup.isEmpty()) QFile::remove(backup);
    return false;
  }
  if (backup.isEmpty()) return true;
  // A move to a trash on another file system would copy the whole file at
  // every save: there, as without a trash, the old version stays beside the
  // file, the one version kept.
  if (!TrashOnSameVolume(target.absolutePath()) || !MoveToTrash(backup))
    TrashClearLeftovers(real, TrashKeptCopies::Drop, -1, backup);
  return true;
}

}  // namespace Trash
