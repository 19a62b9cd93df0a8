#include "platform/Trash.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QRandomGenerator>
#include <QtCore/QSaveFile>
#include <QtCore/QStringList>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/FileEntry.h"
#include "platform/FileMessages.h"
#include "platform/Folders.h"

namespace Trash {

// What the saves and the trash share; named, since a save's state holds
// its record's entries.
namespace internal {

bool TrashItemExists(const QString& path) {
  const QFileInfo info(path);
  return info.exists() || info.isSymLink();
}

QString SystemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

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

// The longest name a folder takes, in bytes of the file system's encoding.
qsizetype TrashNameLimit(const QString& folder) {
  const long n = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
  return n > 0 ? n : 255;
}

// The longest name the program makes there: at most 255 bytes, since file
// systems that count their limit in characters (FAT's 255 of UTF-16) tell a
// larger one in bytes than a name of 255 characters can have.
qsizetype TrashNameMax(const QString& folder) {
  return std::min<qsizetype>(TrashNameLimit(folder), 255);
}

qsizetype TrashNameBytes(const QString& name) { return QFile::encodeName(name).size(); }

// name with tail after it, name cut from its end so that the whole takes at
// most max bytes, never into its first keep characters; empty when it
// cannot be.
QString TrashFitName(QString name, const QString& tail, qsizetype keep, qsizetype max) {
  while (TrashNameBytes(name + tail) > max) {
    const qsizetype cut = name.size() >= 2 && name.back().isLowSurrogate() ? 2 : 1;
    if (name.size() - cut < keep) return QString();
    name.chop(cut);
  }
  return name + tail;
}

// Six letters or digits, as QSaveFile gives its copies.
QString TrashRandomSuffix() {
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  QString s;
  for (int i = 0; i < 6; ++i)
    s += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)]);
  return s;
}

bool TrashWriteAll(int fd, const QByteArray& bytes) {
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t n =
        ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += n;
  }
  return true;
}

// A file's identity: what tells it from another file that later takes its
// name or its inode number. Times in nanoseconds; a birth time of 0 is one
// the file system does not keep.
struct FileId {
  quint64 dev = 0, ino = 0;
  qint64 size = -1, mtime = 0, btime = 0, ctime = 0;
  quint64 links = 0;
};

qint64 Nanoseconds(qint64 sec, qint64 nsec) { return sec * 1000000000 + nsec; }

// The identity of a regular file, by path (a link at its end not followed)
// or, with AT_EMPTY_PATH, by an open handle.
std::optional<FileId> TrashIdentity(int dirfd, const char* path, int flags) {
  FileId id;
  struct statx sx {};
  if (::statx(dirfd, path, flags | AT_STATX_SYNC_AS_STAT, STATX_BASIC_STATS | STATX_BTIME, &sx) ==
      0) {
    if (!S_ISREG(sx.stx_mode)) return std::nullopt;
    id.dev = makedev(sx.stx_dev_major, sx.stx_dev_minor);
    id.ino = sx.stx_ino;
    id.size = static_cast<qint64>(sx.stx_size);
    id.mtime = Nanoseconds(sx.stx_mtime.tv_sec, sx.stx_mtime.tv_nsec);
    id.ctime = Nanoseconds(sx.stx_ctime.tv_sec, sx.stx_ctime.tv_nsec);
    if (sx.stx_mask & STATX_BTIME)
      id.btime = Nanoseconds(sx.stx_btime.tv_sec, sx.stx_btime.tv_nsec);
    id.links = sx.stx_nlink;
    return id;
  }
  if (errno != ENOSYS) return std::nullopt;
  struct stat st {};
  if (((flags & AT_EMPTY_PATH) ? ::fstat(dirfd, &st) : ::lstat(path, &st)) != 0 ||
      !S_ISREG(st.st_mode))
    return std::nullopt;
  id.dev = st.st_dev;
  id.ino = st.st_ino;
  id.size = st.st_size;
  id.mtime = Nanoseconds(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
  id.ctime = Nanoseconds(st.st_ctim.tv_sec, st.st_ctim.tv_nsec);
  id.links = st.st_nlink;
  return id;
}

std::optional<FileId> IdentityAt(const QString& path) {
  return TrashIdentity(AT_FDCWD, QFile::encodeName(path).constData(), AT_SYMLINK_NOFOLLOW);
}

std::optional<FileId> IdentityOf(int handle) {
  if (handle < 0) return std::nullopt;
  return TrashIdentity(handle, "", AT_EMPTY_PATH);
}

// The program's own record of what its writes may leave if they are cut
// short: the old version kept under a backup name, the copy a save writes
// (QSaveFile's, named from its start where the file system cannot write it
// unnamed, or the name an unnamed copy takes for the moment of its commit),
// and the info file of a move into the trash. Each entry holds the exact
// path, the file whose save left it, the process at work on it while it
// is, and the identity of the file put there (device, inode and birth time;
// for a file whose content is final its size and time of change as well,
// and for an old version the time its inode last changed, which any move
// or link changes), so that only a file the program itself made is ever
// cleared: a file of the user's with a name of the same shape, one put at
// the same name later, or one that reuses the inode, is never touched.
// Entries are appended, one line each; a later line for the same file
// replaces an earlier one, and a forget line drops it.
enum class LeftoverKind : char {
  OldVersion = 'B',
  SaveCopy = 'C',
  ProgramCopy = 'T',
  TrashInfo = 'I',
  Forget = 'X'
};

struct Leftover {
  LeftoverKind kind = LeftoverKind::OldVersion;
  FileId id;
  QString path;
  // Empty in the entries of earlier versions, which tell it by the name.
  QString owner;
  qint64 pid = 0;
};

// Whether two entries record the same thing: the same path, and, but for an
// old version (recorded again when a copy stands for a link) the same
// inode, so that a forget of one program's entry leaves another's at the
// same name.
bool SameEntry(const Leftover& a, const Leftover& b) {
  if (a.path != b.path) return false;
  if (a.kind == LeftoverKind::OldVersion || b.kind == LeftoverKind::OldVersion) return true;
  return a.id.dev == b.id.dev && a.id.ino == b.id.ino;
}

// At most this many entries are kept: the oldest go first, and a leftover
// whose entry went is only left where it lies. The record is rewritten
// without its dead lines once it grows past kLedgerCompact.
constexpr std::size_t kLedgerEntries = 2000;
constexpr qint64 kLedgerBytes = 8 << 20;
constexpr qint64 kLedgerCompact = 64 << 10;

QString LedgerPath() {
  const QString data = Folders::ApplicationData();
  return data.isEmpty() ? QString() : QDir(data).filePath(QStringLiteral("Interrupted saves"));
}

QByteArray LedgerEncode(const QString& path) {
  return path.isEmpty() ? QByteArray("-") : QFile::encodeName(path).toPercentEncoding("/");
}

QString LedgerDecode(const QByteArray& field) {
  return field == "-" ? QString() : QFile::decodeName(QByteArray::fromPercentEncoding(field));
}

QByteArray LedgerLine(const Leftover& e) {
  QByteArray line(1, static_cast<char>(e.kind));
  for (const qint64 n : {qint64(e.id.dev), qint64(e.id.ino), e.id.size, e.id.mtime})
    line += ' ' + QByteArray::number(n);
  line += ' ' + LedgerEncode(e.path);
  for (const qint64 n : {e.id.btime, e.id.ctime}) line += ' ' + QByteArray::number(n);
  line += ' ' + LedgerEncode(e.owner) + ' ' + QByteArray::number(e.pid) + '\n';
  return line;
}

// An entry of this version (ten fields) or of an earlier one (six: kind,
// device, inode, size, time of change, path).
std::optional<Leftover> LedgerParse(const QByteArray& line) {
  const QList<QByteArray> fields = line.split(' ');
  if ((fields.size() != 6 && fields.size() != 10) || fields[0].size() != 1) return std::nullopt;
  Leftover e;
  e.kind = static_cast<LeftoverKind>(fields[0][0]);
  switch (e.kind) {
    case LeftoverKind::OldVersion:
    case LeftoverKind::SaveCopy:
    case LeftoverKind::ProgramCopy:
    case LeftoverKind::TrashInfo:
    case LeftoverKind::Forget: break;
    default: return std::nullopt;
  }
  bool ok[8] = {true, true, true, true, true, true, true, true};
  e.id.dev = fields[1].toULongLong(&ok[0]);
  e.id.ino = fields[2].toULongLong(&ok[1]);
  e.id.size = fields[3].toLongLong(&ok[2]);
  e.id.mtime = fields[4].toLongLong(&ok[3]);
  e.path = LedgerDecode(fields[5]);
  if (fields.size() == 10) {
    e.id.btime = fields[6].toLongLong(&ok[4]);
    e.id.ctime = fields[7].toLongLong(&ok[5]);
    e.owner = LedgerDecode(fields[8]);
    e.pid = fields[9].toLongLong(&ok[6]);
    ok[7] = e.owner.isEmpty() || QDir::isAbsolutePath(e.owner);
  } else if (e.kind == LeftoverKind::SaveCopy) {
    // An earlier version recorded a copy by its device and inode alone, an
    // unnamed one under the pattern of the name it would take: neither is
    // enough to know a file for the program's own.
    return std::nullopt;
  } else if (e.kind != LeftoverKind::OldVersion) {
    return std::nullopt;
  }
  if (std::find(std::begin(ok), std::end(ok), false) != std::end(ok) ||
      !QDir::isAbsolutePath(e.path))
    return std::nullopt;
  return e;
}

struct Ledger {
  std::vector<Leftover> entries;
  qsizetype lines = 0;
};

Ledger LedgerRead() {
  Ledger ledger;
  const QString path = LedgerPath();
  if (path.isEmpty() || FileEntry::KindOf(path) != FileEntry::Kind::File) return ledger;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return ledger;
  const QByteArray bytes = f.read(kLedgerBytes);
  for (const QByteArray& line : bytes.split('\n')) {
    const std::optional<Leftover> e = LedgerParse(line);
    if (!e) continue;
    ++ledger.lines;
    std::erase_if(ledger.entries, [&](const Leftover& old) { return SameEntry(old, *e); });
    if (e->kind != LeftoverKind::Forget) ledger.entries.push_back(*e);
  }
  if (ledger.entries.size() > kLedgerEntries)
    ledger.entries.erase(ledger.entries.begin(),
                         ledger.entries.end() - static_cast<std::ptrdiff_t>(kLedgerEntries));
  return ledger;
}

void LedgerCompact();

// Adds lines to the record, each whole: a line cut by an earlier end of the
// process is closed first, so that it cannot run into the new ones.
bool LedgerAppend(const std::vector<Leftover>& entries) {
  if (entries.empty()) return true;
  const QString path = LedgerPath();
  if (path.isEmpty() || !FileEntry::AbsentOrFile(path)) return false;
  const int fd = ::open(QFile::encodeName(path).constData(),
                        O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  QByteArray bytes;
  char last = '\n';
  if (ok && st.st_size > 0 && ::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n')
    bytes += '\n';
  for (const Leftover& e : entries) bytes += LedgerLine(e);
  ok = ok && TrashWriteAll(fd, bytes);
  ::close(fd);
  if (ok && st.st_size + bytes.size() > kLedgerCompact) LedgerCompact();
  return ok;
}

bool LedgerNote(const Leftover& e) { return LedgerAppend({e}); }

void LedgerForget(const std::vector<Leftover>& entries) {
  std::vector<Leftover> lines;
  for (const Leftover& e : entries) {
    Leftover f = e;
    f.kind = LeftoverKind::Forget;
    f.pid = 0;
    lines.push_back(f);
  }
  LedgerAppend(lines);
}

// Whether the process an entry names is still at work on it: its own
// leftovers are not leftovers yet. A number handed out again only delays a
// clearing.
bool InProgress(const Leftover& e) {
  if (e.pid <= 0) return false;
  if (e.pid == ::getpid()) return true;
  return ::kill(static_cast<pid_t>(e.pid), 0) == 0 || errno == EPERM;
}

// Whether the file now at the entry's path is the one the entry records.
bool LeftoverStillThere(const Leftover& e) {
  const std::optional<FileId> now = IdentityAt(e.path);
  if (!now || now->dev != e.id.dev || now->ino != e.id.ino) return false;
  if (e.id.btime != 0 && now->btime != e.id.btime) return false;
  if (e.id.ctime != 0 && now->ctime != e.id.ctime) return false;
  return e.id.size < 0 || (now->size == e.id.size && now->mtime == e.id.mtime);
}

// Whether an entry was left by a save of file: by the file it names, or,
// in an entry of an earlier version, by its name: the file's, then "_" for
// an old version.
bool BelongsTo(const Leftover& e, const QString& file) {
  if (!e.owner.isEmpty()) return e.owner == file;
  const QFileInfo info(file), at(e.path);
  const QString name = info.fileName(), entry = at.fileName();
  return e.kind == LeftoverKind::OldVersion && at.absolutePath() == info.absolutePath() &&
         entry.size() > name.size() + 1 && entry.startsWith(name) && entry[name.size()] == '_';
}

// The trash item an info file stands for.
QString TrashItemOf(const QString& infoPath) {
  const QFileInfo info(infoPath);
  QString name = info.fileName();
  name.chop(QStringLiteral(".trashinfo").size());
  return QFileInfo(info.absolutePath()).absolutePath() + "/files/" + name;
}

enum class TrashKeptCopies { Keep, Drop };

// Clears the leftovers of file's saves that the record holds and that are
// still the files it recorded. A second name of the file itself is only a
// name, and goes. An old version on the trash's file system goes to the
// trash, where its save was taking it; elsewhere it is the version kept
// beside the file, and stays unless kept says to drop it. A save's copy
// goes to the trash (it may be the only copy of work a cut save wrote), a
// copy of a file of the program's own is removed.
void TrashClearLeftovers(const QString& file, TrashKeptCopies kept, const QString& spare) {
  const QString folder = QFileInfo(file).absolutePath();
  std::vector<Leftover> done;
  std::optional<bool> sameVolume;
  for (const Leftover& e : LedgerRead().entries) {
    if (e.kind == LeftoverKind::TrashInfo || !BelongsTo(e, file) || e.path == spare ||
        InProgress(e))
      continue;
    bool gone = true;
    if (LeftoverStillThere(e)) {
      if (!sameVolume) sameVolume = TrashOnSameVolume(folder);
      if (e.kind == LeftoverKind::SaveCopy) {
        gone = MoveToTrash(e.path);
      } else if (e.kind == LeftoverKind::ProgramCopy) {
        gone = QFile::remove(e.path);
      } else if (FileEntry::SameFile(e.path, file)) {
        gone = QFile::remove(e.path);
      } else if (*sameVolume) {
        gone = MoveToTrash(e.path);
      } else if (kept == TrashKeptCopies::Drop) {
        gone = QFile::remove(e.path);
      } else {
        gone = false;
      }
    }
    if (gone) done.push_back(e);
  }
  LedgerForget(done);
}

// Removes the info files that moves into the trash cut short left without
// their item.
void TrashClearInfos() {
  std::vector<Leftover> done;
  for (const Leftover& e : LedgerRead().entries) {
    if (e.kind != LeftoverKind::TrashInfo || InProgress(e)) continue;
    if (LeftoverStillThere(e) && !TrashItemExists(TrashItemOf(e.path)) && !QFile::remove(e.path))
      continue;
    done.push_back(e);
  }
  LedgerForget(done);
}

// Makes the info file under infoPath, whole, only if no file holds that
// name: written unnamed and recorded before it takes the name, where the
// file system allows it, so that no cut leaves an info file the record does
// not know.
enum class InfoMade { Made, Taken, Failed };

InfoMade TrashWriteInfo(const QString& infoPath, const QByteArray& info, const QString& item,
                        Leftover& record) {
  record = Leftover{LeftoverKind::TrashInfo, {}, infoPath, item, ::getpid()};
  const QByteArray name = QFile::encodeName(infoPath);
  const int unnamed = ::open(QFile::encodeName(QFileInfo(infoPath).absolutePath()).constData(),
                             O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (unnamed >= 0) {
    std::optional<FileId> id;
    if (TrashWriteAll(unnamed, info)) id = IdentityOf(unnamed);
    bool linked = false;
    int error = EIO;
    if (id) {
      record.id = *id;
      record.id.ctime = 0;
      LedgerNote(record);
      const QByteArray handle = "/proc/self/fd/" + QByteArray::number(unnamed);
      linked = ::linkat(AT_FDCWD, handle.constData(), AT_FDCWD, name.constData(),
                        AT_SYMLINK_FOLLOW) == 0;
      error = errno;
      if (!linked) LedgerForget({record});
    }
    ::close(unnamed);
    if (linked) return InfoMade::Made;
    if (error == EEXIST) return InfoMade::Taken;
    if (error != ENOENT && error != EPERM && error != EXDEV) return InfoMade::Failed;
    // No /proc to name it through: made under its name directly.
  }
  const int fd =
      ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return errno == EEXIST ? InfoMade::Taken : InfoMade::Failed;
  if (const std::optional<FileId> id = IdentityOf(fd)) {
    record.id = *id;
    record.id.size = -1;
    record.id.ctime = 0;
    LedgerNote(record);
  }
  const bool written = TrashWriteAll(fd, info);
  ::close(fd);
  if (written) return InfoMade::Made;
  ::unlink(name.constData());
  LedgerForget({record});
  return InfoMade::Failed;
}

// Where the old version of real is kept: its backup name, or, when a file
// that is not a leftover of ours holds that name, the first free name with
// a number after it; what the program adds after the file's name is
// shortened to fit the folder. A leftover of ours there is an older kept
// version, which goes. Empty when no name is free, with noRoom set when not
// even a shortened name fits beside the file.
QString BackupPathFor(const QString& real, const QString& backupName, bool& noRoom) {
  const QFileInfo info(real);
  const QDir folder(info.absolutePath());
  const qsizetype max = TrashNameMax(info.absolutePath());
  const qsizetype keep =
      backupName.startsWith(info.fileName()) ? info.fileName().size() + 1 : backupName.size();
  const std::vector<Leftover> entries = LedgerRead().entries;
  noRoom = false;
  for (int n = 1; n <= 1000; ++n) {
    const QString name =
        TrashFitName(backupName, n == 1 ? QString() : "." + QString::number(n), keep, max);
    if (name.isEmpty()) {
      noRoom = true;
      return QString();
    }
    const QString candidate = folder.filePath(name);
    if (!TrashItemExists(candidate)) return candidate;
    const auto ours = std::find_if(entries.begin(), entries.end(), [&](const Leftover& e) {
      return e.path == candidate && e.kind == LeftoverKind::OldVersion && !InProgress(e) &&
             LeftoverStillThere(e);
    });
    if (ours != entries.end() && !FileEntry::SameFile(candidate, real) &&
        QFile::remove(candidate)) {
      LedgerForget({*ours});
      return candidate;
    }
  }
  return QString();
}

// Compaction writes through a recorded save, which appends to the record;
// it must not start another compaction.
bool g_compacting = false;

void LedgerCompact() {
  if (g_compacting) return;
  g_compacting = true;
  struct Done {
    ~Done() { g_compacting = false; }
  } done;
  const Ledger before = LedgerRead();
  if (before.lines <= static_cast<qsizetype>(before.entries.size()) * 2 + 16) return;
  // The copy this rewrite writes is itself recorded, in the record it
  // replaces, until it has taken its place.
  RecordedSave save(LedgerPath(), RecordedSave::Copy::Program);
  if (!save.Open()) return;
  QByteArray bytes;
  for (const Leftover& e : LedgerRead().entries) bytes += LedgerLine(e);
  if (save.File().write(bytes) == bytes.size()) save.Commit();
}

}  // namespace internal

using namespace internal;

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
  const QString infoSuffix = QStringLiteral(".trashinfo");
  // The item's name in the trash, with its info file's suffix, fits both
  // folders; the info file keeps the whole path.
  const qsizetype max = std::min(TrashNameMax(files), TrashNameMax(infos) - infoSuffix.size());
  // A name is taken once its info file is made, which only one program can
  // do; an item already in "files" under the name takes it as well.
  for (int n = 1; n <= 10000; ++n) {
    const QString candidate =
        TrashFitName(name, n == 1 ? QString() : "." + QString::number(n), 1, max);
    if (candidate.isEmpty()) return false;
    const QString target = files + "/" + candidate;
    if (TrashItemExists(target)) continue;
    const QString infoPath = infos + "/" + candidate + infoSuffix;
    Leftover record;
    const InfoMade made = TrashWriteInfo(infoPath, info, original, record);
    if (made == InfoMade::Taken) continue;
    if (made == InfoMade::Failed) return false;
    const bool moved = TrashMoveItem(original, target);
    if (!moved) QFile::remove(infoPath);
    LedgerForget({record});
    if (moved && trashedPath) *trashedPath = target;
    return moved;
  }
  return false;
}

void ClearLeftovers(const QString& file) {
  TrashClearLeftovers(FileEntry::Resolved(file), TrashKeptCopies::Keep, QString());
}

void ClearOwnLeftovers() {
  TrashClearInfos();
  const QString data = Folders::ApplicationData();
  if (data.isEmpty()) return;
  QStringList owners;
  for (const Leftover& e : LedgerRead().entries)
    if (!e.owner.isEmpty() && QFileInfo(e.owner).absolutePath() == QDir::cleanPath(data) &&
        !owners.contains(e.owner))
      owners << e.owner;
  for (const QString& owner : owners) TrashClearLeftovers(owner, TrashKeptCopies::Keep, QString());
}

QStringList OnRecord(const QString& file) {
  const QString real = FileEntry::Resolved(file);
  QStringList paths;
  for (const Leftover& e : LedgerRead().entries)
    if (e.kind != LeftoverKind::TrashInfo && BelongsTo(e, real)) paths << e.path;
  return paths;
}

namespace internal {

// The name of the copy QSaveFile writes under from its start: the file
// its handle names, or, without /proc, the one beside the file it replaces
// that bears the name of its copies ("name." and six letters) and holds
// that inode.
QString CopyName(const QSaveFile& file, const FileId& held) {
  auto holds = [&](const QString& at) {
    const std::optional<FileId> id = IdentityAt(at);
    return id && id->dev == held.dev && id->ino == held.ino;
  };
  const QByteArray link = "/proc/self/fd/" + QByteArray::number(file.handle());
  char buffer[4096];
  const ssize_t n = ::readlink(link.constData(), buffer, sizeof buffer);
  if (n > 0 && n < static_cast<ssize_t>(sizeof buffer)) {
    const QString at = QFile::decodeName(QByteArray(buffer, static_cast<qsizetype>(n)));
    if (QDir::isAbsolutePath(at) && holds(at)) return at;
  }
  const QFileInfo target(FileEntry::Resolved(file.fileName()));
  const QDir folder(target.absolutePath());
  const QString prefix = target.fileName() + ".";
  for (const QString& entry : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
    if (entry.size() != prefix.size() + 6 || !entry.startsWith(prefix)) continue;
    if (holds(folder.filePath(entry))) return folder.filePath(entry);
  }
  return QString();
}

// QSaveFile, remembering a write that failed: its own record of that is
// kept from its users, and the commit a save makes itself must not put a
// file cut by a full disk in place.
class TrashCopyFile final : public QSaveFile {
 public:
  using QSaveFile::QSaveFile;
  bool failed = false;
  QString why;

 protected:
  qint64 writeData(const char* data, qint64 len) override {
    const qint64 written = QSaveFile::writeData(data, len);
    if (written != len && !failed) {
      failed = true;
      why = errorString();
    }
    return written;
  }
};

}  // namespace internal

struct RecordedSave::State {
  QString path;
  Copy copy = Copy::Work;
  // The file replaced: the one a link at the name leads to.
  QString real;
  // The shorter name in real's folder written through when real's name is
  // too long for QSaveFile's named copy beside it.
  QString alias;
  std::unique_ptr<TrashCopyFile> file;
  // The copy's entry while it has a name (QSaveFile's named copy from the
  // start), and the alias's once it is to take the copy.
  std::vector<Leftover> records;
  QString error;
  bool ended = false;

  LeftoverKind Kind() const {
    return copy == Copy::Work ? LeftoverKind::SaveCopy : LeftoverKind::ProgramCopy;
  }
  Leftover Entry(const QString& at, const FileId& id) const {
    return Leftover{Kind(), id, at, real, ::getpid()};
  }
  void Forget() {
    LedgerForget(records);
    records.clear();
  }
  // Gives the save up: the copy goes and its record with it (kept only for
  // a copy still there, which the next save then clears).
  void Cancel() {
    if (ended || !file) return;
    ended = true;
    if (file->isOpen()) {
      file->cancelWriting();
      file->commit();
    }
    if (!alias.isEmpty() && TrashItemExists(alias)) QFile::remove(alias);
    std::vector<Leftover> gone, left;
    for (Leftover& e : records) {
      e.pid = 0;
      (LeftoverStillThere(e) ? left : gone).push_back(e);
    }
    LedgerForget(gone);
    LedgerAppend(left);
    records.clear();
  }
};

RecordedSave::RecordedSave(const QString& path, Copy copy) : s_(std::make_unique<State>()) {
  s_->path = path;
  s_->copy = copy;
}

RecordedSave::~RecordedSave() { s_->Cancel(); }

QSaveFile& RecordedSave::File() { return *s_->file; }

QString RecordedSave::ErrorString() const {
  if (!s_->error.isEmpty()) return s_->error;
  return s_->file ? s_->file->errorString() : QString();
}

bool RecordedSave::Open() {
  State& s = *s_;
  // QSaveFile would put a regular file in the place of a pipe or a device
  // (through a link too): no save replaces what is not a file.
  if (const QString why = FileMessages::NotReplaceable(s.path); !why.isEmpty()) {
    s.error = why;
    return false;
  }
  s.real = FileEntry::Resolved(s.path);
  const QFileInfo real(s.real);
  const qsizetype max = TrashNameMax(real.absolutePath());
  const qsizetype bytes = TrashNameBytes(real.fileName());
  if (const qsizetype limit = TrashNameLimit(real.absolutePath()); bytes > limit) {
    s.error = QStringLiteral(
                  "The name is too long: it takes %1 bytes, and its folder takes at "
                  "most %2.")
                  .arg(bytes)
                  .arg(limit);
    return false;
  }
  TrashClearLeftovers(s.real, TrashKeptCopies::Keep, QString());
  s.file = std::make_unique<TrashCopyFile>(s.path);
  if (!s.file->open(QIODevice::WriteOnly)) {
    // QSaveFile names its copy after the file, ".", and six letters: where
    // it must name it from the start, a long name leaves no room for that,
    // and the copy is written under a shorter name beside the file.
    const qsizetype room = max - 7;
    if (bytes <= room) return false;
    if (real.exists() && !real.isWritable()) return false;
    for (int attempt = 0; attempt < 16 && s.alias.isEmpty(); ++attempt) {
      const QString alias =
          real.dir().filePath(TrashFitName(real.fileName(), "." + TrashRandomSuffix(), 1, room));
      if (!TrashItemExists(alias)) s.alias = alias;
    }
    if (s.alias.isEmpty()) return false;
    s.file = std::make_unique<TrashCopyFile>(s.alias);
    if (!s.file->open(QIODevice::WriteOnly)) return false;
    struct stat old {};
    if (::stat(QFile::encodeName(s.real).constData(), &old) == 0)
      ::fchmod(s.file->handle(), old.st_mode & 07777);
  }
  // A copy named from the start is recorded by that name now; an unnamed
  // one has no name to record until its commit gives it one.
  const std::optional<FileId> held = IdentityOf(s.file->handle());
  if (held && held->links > 0) {
    const QString at = CopyName(*s.file, *held);
    if (!at.isEmpty()) {
      FileId recorded = *held;
      recorded.size = -1;
      recorded.ctime = 0;
      s.records.push_back(s.Entry(at, recorded));
      LedgerNote(s.records.back());
    }
  }
  return true;
}

namespace {

// Whether a failed flush to disk means the content may not be there: not
// when the file system has no such thing to do.
bool SyncFailed(int handle) {
  if (::fsync(handle) == 0) return false;
  return errno != EINVAL && errno != EROFS && errno != ENOTSUP;
}

}  // namespace

bool RecordedSave::Commit() {
  State& s = *s_;
  if (!s.file || s.ended) return false;
  TrashCopyFile& file = *s.file;
  const int handle = file.handle();
  // Every byte written, or the old file stays.
  if (file.failed || !file.flush()) {
    s.error = file.failed ? file.why : file.errorString();
    s.Cancel();
    return false;
  }
  std::optional<FileId> id = IdentityOf(handle);
  if (!id) {
    s.error = SystemReason(errno);
    s.Cancel();
    return false;
  }
  id->ctime = 0;
  if (id->links == 0) {
    // Unnamed: named here under a name of the program's choosing, recorded
    // first, then put in place in one step.
    if (SyncFailed(handle)) {
      s.error = SystemReason(errno);
      s.Cancel();
      return false;
    }
    const QFileInfo real(s.real);
    const qsizetype max = TrashNameMax(real.absolutePath());
    const QByteArray from = "/proc/self/fd/" + QByteArray::number(handle);
    QString named;
    int error = EEXIST;
    for (int attempt = 0; attempt < 16 && named.isEmpty() && error == EEXIST; ++attempt) {
      const QString at =
          real.dir().filePath(TrashFitName(real.fileName(), "." + TrashRandomSuffix(), 1, max));
      s.records.push_back(s.Entry(at, *id));
      LedgerNote(s.records.back());
      if (::linkat(AT_FDCWD, from.constData(), AT_FDCWD, QFile::encodeName(at).constData(),
                   AT_SYMLINK_FOLLOW) == 0) {
        named = at;
      } else {
        error = errno;
        s.Forget();
      }
    }
    if (named.isEmpty()) {
      // No /proc to name the copy through: QSaveFile's own commit does.
      if (error != ENOENT && error != EXDEV) {
        s.error = SystemReason(error);
        s.Cancel();
        return false;
      }
    } else {
      const bool replaced = ::rename(QFile::encodeName(named).constData(),
                                     QFile::encodeName(s.real).constData()) == 0;
      if (!replaced) {
        s.error = SystemReason(errno);
        ::unlink(QFile::encodeName(named).constData());
      }
      s.Forget();
      // The copy has taken the name (or is gone): QSaveFile has nothing
      // left to do but close it.
      s.Cancel();
      return replaced;
    }
  }
  // Named from the start: the record learns its final content, and the
  // name the alias gives it, before its commit renames it.
  std::vector<Leftover> complete;
  for (Leftover& e : s.records) {
    e.id = *id;
    complete.push_back(e);
  }
  if (!s.alias.isEmpty()) {
    s.records.push_back(s.Entry(s.alias, *id));
    complete.push_back(s.records.back());
  }
  LedgerAppend(complete);
  s.ended = true;
  if (!FileEntry::Commit(file)) {
    s.error = file.errorString();
    if (!s.alias.isEmpty() && TrashItemExists(s.alias)) QFile::remove(s.alias);
    s.Forget();
    return false;
  }
  bool replaced = true;
  if (!s.alias.isEmpty()) {
    replaced = ::rename(QFile::encodeName(s.alias).constData(),
                        QFile::encodeName(s.real).constData()) == 0;
    if (!replaced) {
      s.error = SystemReason(errno);
      QFile::remove(s.alias);
    }
  }
  s.Forget();
  return replaced;
}

bool RecordedSave::ReplaceKeepingOld(BackupName backupName) {
  State& s = *s_;
  if (!s.file || s.ended) return false;
  // The old version is kept under its backup name by a second link to the
  // same file (a copy where the filesystem has no links) while the name
  // itself goes on holding it: the commit then puts the new file in its
  // place in one step, so that whenever the save stops the name holds the
  // old file or the new one, whole. The record of it is made first, so that
  // a save cut at any later point leaves nothing the program would not
  // know for its own.
  QString backup;
  Leftover kept;
  if (const std::optional<FileId> old = IdentityAt(s.real)) {
    bool noRoom = false;
    backup = BackupPathFor(s.real, backupName(QFileInfo(s.real)), noRoom);
    if (backup.isEmpty() && !noRoom) {
      s.error = QStringLiteral(
          "The old version could not be kept: every name for it beside the file is taken.");
      s.Cancel();
      return false;
    }
    // Without room for any name beside the file, no old version is kept.
    if (!backup.isEmpty()) {
      kept = Leftover{LeftoverKind::OldVersion, *old, backup, s.real, ::getpid()};
      kept.id.ctime = 0;
      LedgerNote(kept);
      bool made = TrashHardLink(s.real, backup);
      const int linkError = errno;
      if (!made) {
        QFile copy(s.real);
        made = copy.copy(backup);
        const std::optional<FileId> copied = made ? IdentityAt(backup) : std::nullopt;
        made = copied.has_value();
        if (made) {
          kept.id = *copied;
          LedgerNote(kept);
        } else {
          s.error = "The old version could not be kept beside the file (" +
                    SystemReason(linkError) + "; " + copy.errorString() + ").";
        }
      }
      if (!made) {
        if (TrashItemExists(backup)) QFile::remove(backup);
        LedgerForget({kept});
        s.Cancel();
        return false;
      }
    }
  }
  if (!Commit()) {
    if (!backup.isEmpty()) {
      QFile::remove(backup);
      LedgerForget({kept});
    }
    return false;
  }
  if (backup.isEmpty()) return true;
  // From here the kept version is recorded with the time its inode last
  // changed: moved into the trash and put back by the user, it is the
  // user's.
  if (const std::optional<FileId> now = IdentityAt(backup)) kept.id = *now;
  LedgerNote(kept);
  // A move to a trash on another file system would copy the whole file at
  // every save: there, as without a trash, the old version stays beside the
  // file, the one version kept, and the older ones kept so go.
  const QString folder = QFileInfo(s.real).absolutePath();
  if (TrashOnSameVolume(folder) && MoveToTrash(backup)) {
    LedgerForget({kept});
  } else {
    kept.pid = 0;
    LedgerNote(kept);
    TrashClearLeftovers(s.real, TrashKeptCopies::Drop, backup);
  }
  return true;
}

}  // namespace Trash
