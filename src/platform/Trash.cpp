#include "platform/Trash.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QSaveFile>
#include <QtCore/QStringList>
#include <algorithm>
#include <optional>
#include <vector>

#include "platform/FileEntry.h"
#include "platform/Folders.h"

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

// The program's own record of what its saves may leave beside a file if
// they are cut short: the old version kept under a backup name, and the
// named copy QSaveFile writes where it cannot write unnamed. Each entry holds
// the exact path and the identity of the file put there (device and inode;
// for an old version its size and time of change as well), so that only a
// file the program itself made is ever cleared: a file of the user's with a
// name of the same shape, or one put at the same name later, is never
// touched. An entry whose file is gone or is another file is dropped.
enum class LeftoverKind : char { OldVersion = 'B', SaveCopy = 'C' };

struct Leftover {
  LeftoverKind kind = LeftoverKind::OldVersion;
  quint64 dev = 0, ino = 0;
  qint64 size = 0, mtime = 0;
  QString path;
};

// At most this many entries are kept: the oldest go first, and a leftover
// whose entry went is only left where it lies.
constexpr qsizetype kLedgerEntries = 2000;
constexpr qint64 kLedgerBytes = 1 << 20;

QString LedgerPath() {
  const QString data = Folders::ApplicationData();
  return data.isEmpty() ? QString() : QDir(data).filePath(QStringLiteral("Interrupted saves"));
}

bool LeftoverStat(const QString& path, struct stat& st) {
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

qint64 StatTime(const struct stat& st) {
  return static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

Leftover LeftoverOf(LeftoverKind kind, const QString& path, const struct stat& st) {
  return Leftover{kind,
                  static_cast<quint64>(st.st_dev),
                  static_cast<quint64>(st.st_ino),
                  static_cast<qint64>(st.st_size),
                  StatTime(st),
                  path};
}

// A save's copy written unnamed gets a name ("name." and six letters or
// digits) only for the moment its commit renames it into place: it is
// recorded before, under this pattern and its device and inode.
const QString kCopyPattern = QStringLiteral("??????");

bool IsCopyPattern(const Leftover& e) {
  return e.kind == LeftoverKind::SaveCopy && e.path.endsWith("." + kCopyPattern);
}

// The path of the file an entry records: for a copy recorded by its
// pattern, the name it was given, if any (found by its inode).
QString LeftoverPath(const Leftover& e) {
  if (!IsCopyPattern(e)) return e.path;
  const QFileInfo info(e.path);
  const QDir folder(info.absolutePath());
  for (const QString& entry :
       folder.entryList({info.fileName()}, QDir::Files | QDir::Hidden | QDir::System)) {
    const QString path = folder.filePath(entry);
    struct stat st {};
    if (LeftoverStat(path, st) && static_cast<quint64>(st.st_dev) == e.dev &&
        static_cast<quint64>(st.st_ino) == e.ino)
      return path;
  }
  return QString();
}

// Whether the file now at the entry's path is the one the entry records. A
// save's copy grows while it is written: its device and inode tell it.
bool LeftoverStillThere(const Leftover& e) {
  struct stat st {};
  if (!LeftoverStat(LeftoverPath(e), st)) return false;
  if (static_cast<quint64>(st.st_dev) != e.dev || static_cast<quint64>(st.st_ino) != e.ino)
    return false;
  return e.kind == LeftoverKind::SaveCopy ||
         (static_cast<qint64>(st.st_size) == e.size && StatTime(st) == e.mtime);
}

std::vector<Leftover> LedgerRead() {
  std::vector<Leftover> entries;
  const QString path = LedgerPath();
  if (path.isEmpty() || FileEntry::KindOf(path) != FileEntry::Kind::File) return entries;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return entries;
  const QByteArray bytes = f.read(kLedgerBytes);
  for (const QByteArray& line : bytes.split('\n')) {
    const QList<QByteArray> fields = line.split(' ');
    if (fields.size() != 6 || fields[0].size() != 1) continue;
    Leftover e;
    const char k = fields[0][0];
    if (k != static_cast<char>(LeftoverKind::OldVersion) &&
        k != static_cast<char>(LeftoverKind::SaveCopy))
      continue;
    e.kind = static_cast<LeftoverKind>(k);
    bool ok[4] = {};
    e.dev = fields[1].toULongLong(&ok[0]);
    e.ino = fields[2].toULongLong(&ok[1]);
    e.size = fields[3].toLongLong(&ok[2]);
    e.mtime = fields[4].toLongLong(&ok[3]);
    e.path = QFile::decodeName(QByteArray::fromPercentEncoding(fields[5]));
    if (!ok[0] || !ok[1] || !ok[2] || !ok[3] || !QDir::isAbsolutePath(e.path)) continue;
    entries.push_back(std::move(e));
  }
  return entries;
}

bool LedgerWrite(const std::vector<Leftover>& entries) {
  const QString path = LedgerPath();
  if (path.isEmpty() || !FileEntry::AbsentOrFile(path)) return false;
  const std::size_t first = entries.size() > kLedgerEntries ? entries.size() - kLedgerEntries : 0;
  QByteArray bytes;
  for (std::size_t i = first; i < entries.size(); ++i) {
    const Leftover& e = entries[i];
    bytes += static_cast<char>(e.kind);
    bytes += ' ' + QByteArray::number(e.dev) + ' ' + QByteArray::number(e.ino) + ' ' +
             QByteArray::number(e.size) + ' ' + QByteArray::number(e.mtime) + ' ' +
             QFile::encodeName(e.path).toPercentEncoding("/") + '\n';
  }
  QSaveFile f(path);
  f.setDirectWriteFallback(false);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
}

// Records (or, with no stat, forgets) what lies at path.
bool LedgerSet(const QString& path, std::optional<Leftover> entry) {
  std::vector<Leftover> entries = LedgerRead();
  const auto size = entries.size();
  std::erase_if(entries, [&](const Leftover& e) { return e.path == path; });
  if (!entry && entries.size() == size) return true;
  if (entry) entries.push_back(*entry);
  return LedgerWrite(entries);
}

bool LedgerNote(LeftoverKind kind, const QString& path, const struct stat& st) {
  return LedgerSet(path, LeftoverOf(kind, path, st));
}

void LedgerForget(const QString& path) { LedgerSet(path, std::nullopt); }

// The inode of the file a save has open, so that its own temporary copy,
// named or not yet, is never taken for a leftover.
bool TrashIsOpenFile(const Leftover& e, int handle) {
  struct stat held {};
  return handle >= 0 && ::fstat(handle, &held) == 0 && static_cast<quint64>(held.st_dev) == e.dev &&
         static_cast<quint64>(held.st_ino) == e.ino;
}

enum class TrashKeptCopies { Keep, Drop };

// Clears the leftovers of file's name that the record holds and that are
// still the files it recorded. A second name of the file itself is only a
// name, and goes. An old version on the trash's file system goes to the
// trash, where its save was taking it; elsewhere it is the version kept
// beside the file, and stays unless kept says to drop it. A save's copy
// goes to the trash: it may be the only copy of work a cut save wrote.
void TrashClearLeftovers(const QString& file, TrashKeptCopies kept, int ownHandle,
                         const QString& spare) {
  const QFileInfo info(file);
  const QString folder = info.absolutePath();
  const QString name = info.fileName();
  std::vector<Leftover> entries = LedgerRead();
  bool changed = false;
  std::optional<bool> sameVolume;
  for (auto it = entries.begin(); it != entries.end();) {
    const QFileInfo at(it->path);
    const QString entry = at.fileName();
    const bool mine = at.absolutePath() == folder && entry.size() > name.size() + 1 &&
                      entry.startsWith(name) &&
                      entry[name.size()] == (it->kind == LeftoverKind::SaveCopy ? '.' : '_');
    if (!mine || it->path == spare || TrashIsOpenFile(*it, ownHandle)) {
      ++it;
      continue;
    }
    bool gone = true;
    if (LeftoverStillThere(*it)) {
      if (!sameVolume) sameVolume = TrashOnSameVolume(folder);
      if (it->kind == LeftoverKind::SaveCopy) {
        gone = MoveToTrash(LeftoverPath(*it));
      } else if (FileEntry::SameFile(it->path, file)) {
        gone = QFile::remove(it->path);
      } else if (*sameVolume) {
        gone = MoveToTrash(it->path);
      } else if (kept == TrashKeptCopies::Drop) {
        gone = QFile::remove(it->path);
      } else {
        gone = false;
      }
    }
    if (gone) {
      it = entries.erase(it);
      changed = true;
    } else {
      ++it;
    }
  }
  if (changed) LedgerWrite(entries);
}

// Records the copy a save is writing, found by the inode it holds open;
// the path recorded, or empty when there is no copy to record.
QString TrashNoteSaveCopy(const QSaveFile& file) {
  struct stat held {};
  if (file.handle() < 0 || ::fstat(file.handle(), &held) != 0) return QString();
  // QSaveFile writes beside the file a link at its name leads to, under
  // that file's name, "." and six letters or digits; a copy written
  // unnamed takes such a name for the moment of its commit, so it is
  // recorded under the pattern.
  const QFileInfo real(FileEntry::Resolved(file.fileName()));
  const QString prefix = real.fileName() + ".";
  const QDir folder(real.absolutePath());
  for (const QString& entry :
       folder.entryList({prefix + kCopyPattern}, QDir::Files | QDir::Hidden | QDir::System)) {
    const QString path = folder.filePath(entry);
    struct stat st {};
    if (LeftoverStat(path, st) && st.st_dev == held.st_dev && st.st_ino == held.st_ino) {
      LedgerNote(LeftoverKind::SaveCopy, path, st);
      return path;
    }
  }
  if (!S_ISREG(held.st_mode)) return QString();
  const QString pattern = folder.filePath(prefix + kCopyPattern);
  LedgerNote(LeftoverKind::SaveCopy, pattern, held);
  return pattern;
}

// Where the old version of real is kept: its backup name, or, when a file
// that is not a leftover of ours holds that name, the first free name with
// a number after it. A leftover of ours there is an older kept version,
// which goes.
QString BackupPathFor(const QString& real, const QString& backupName) {
  const QDir folder(QFileInfo(real).absolutePath());
  const std::vector<Leftover> entries = LedgerRead();
  for (int n = 1; n <= 1000; ++n) {
    const QString candidate =
        folder.filePath(n == 1 ? backupName : backupName + "." + QString::number(n));
    if (!TrashItemExists(candidate)) return candidate;
    const bool ours = std::any_of(entries.begin(), entries.end(), [&](const Leftover& e) {
      return e.path == candidate && e.kind == LeftoverKind::OldVersion && LeftoverStillThere(e);
    });
    if (ours && !FileEntry::SameFile(candidate, real) && QFile::remove(candidate)) {
      LedgerForget(candidate);
      return candidate;
    }
  }
  return QString();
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

void NoteSaveCopy(const QSaveFile& file) { TrashNoteSaveCopy(file); }

bool ReplaceKeepingOld(QSaveFile& file, BackupName backupName) {
  // The save replaces the file a link at its name leads to: that file's old
  // version is the one kept, beside it.
  const QString real = FileEntry::Resolved(file.fileName());
  const QFileInfo target(real);
  const QString copy = TrashNoteSaveCopy(file);
  TrashClearLeftovers(real, TrashKeptCopies::Keep, file.handle(), QString());
  // The old version is kept under its backup name by a second link to the
  // same file (a copy where the filesystem has no links) while the name
  // itself goes on holding it: the commit then puts the new file in its
  // place in one step, so that whenever the save stops the name holds the
  // old file or the new one, whole. The record of it is made first, so that
  // a save cut at any later point leaves nothing the program would not
  // know for its own.
  QString backup;
  struct stat old {};
  if (LeftoverStat(real, old)) {
    backup = BackupPathFor(real, backupName(target));
    if (backup.isEmpty()) {
      file.cancelWriting();
      return false;
    }
    LedgerNote(LeftoverKind::OldVersion, backup, old);
    bool kept = TrashHardLink(real, backup);
    if (!kept && QFile::copy(real, backup)) {
      struct stat copy {};
      kept = LeftoverStat(backup, copy);
      if (kept) LedgerNote(LeftoverKind::OldVersion, backup, copy);
    }
    if (!kept) {
      if (TrashItemExists(backup)) QFile::remove(backup);
      LedgerForget(backup);
      file.cancelWriting();
      return false;
    }
  }
  if (!file.commit()) {
    if (!backup.isEmpty()) {
      QFile::remove(backup);
      LedgerForget(backup);
    }
    if (!copy.isEmpty()) LedgerForget(copy);
    return false;
  }
  if (!copy.isEmpty()) LedgerForget(copy);
  if (backup.isEmpty()) return true;
  // A move to a trash on another file system would copy the whole file at
  // every save: there, as without a trash, the old version stays beside the
  // file, the one version kept, and the older ones kept so go.
  if (TrashOnSameVolume(target.absolutePath()) && MoveToTrash(backup))
    LedgerForget(backup);
  else
    TrashClearLeftovers(real, TrashKeptCopies::Drop, -1, backup);
  return true;
}

}  // namespace Trash
