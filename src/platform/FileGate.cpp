#include "platform/FileGate.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>
#include <QtCore/QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/FileEntry.h"
#include "platform/Folders.h"
#include "platform/WorkStop.h"

namespace FileGate {

namespace {

QByteArray Encoded(const QString& path) { return QFile::encodeName(path); }

using FileEntry::SystemReason;
using FileEntry::WriteAll;

qint64 Nanoseconds(qint64 sec, qint64 nsec) { return sec * 1000000000 + nsec; }

// The identity of a regular file, by path (a link at its end not followed)
// or, with AT_EMPTY_PATH, by an open handle.
std::optional<Identity> IdentityStat(int dirfd, const char* path, int flags) {
  Identity id;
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

bool AsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool AsciiLetterOrDigit(QChar c) {
  return AsciiDigit(c) || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// A number as the program writes one: decimal digits, no leading zero.
bool PlainNumber(QStringView n) {
  return !n.isEmpty() && std::all_of(n.begin(), n.end(), AsciiDigit) &&
         (n.size() == 1 || n[0] != u'0');
}

// A kept version's date as the saves write it: three numbers (a time) or
// six (a date and a time) joined by dashes; or, cut short to fit, a start
// of one.
bool VersionDate(QStringView date, bool cut) {
  const QList<QStringView> numbers = date.split(u'-');
  if (!cut) {
    return (numbers.size() == 3 || numbers.size() == 6) &&
           std::all_of(numbers.begin(), numbers.end(), PlainNumber);
  }
  if (date.isEmpty()) return true;
  if (numbers.size() > 6) return false;
  for (qsizetype i = 0; i < numbers.size(); ++i) {
    // The last may be cut anywhere, even before its first digit.
    if (i + 1 == numbers.size() && numbers[i].isEmpty()) break;
    if (!PlainNumber(numbers[i])) return false;
  }
  return true;
}

// An old version's name: the owner's, "_", its date, then maybe "." and a
// number from 2 (the next free name); or, only when it is as long as the
// folder takes (max bytes), the same with its date cut short to fit.
bool KeptVersionName(QStringView name, QStringView owner, qsizetype max) {
  if (name.size() <= owner.size() || !name.startsWith(owner) || name[owner.size()] != u'_')
    return false;
  QStringView date = name.mid(owner.size() + 1);
  if (const qsizetype dot = date.lastIndexOf(u'.'); dot >= 0) {
    const QStringView n = date.mid(dot + 1);
    if (!PlainNumber(n) || n == u"0" || n == u"1") return false;
    date = date.left(dot);
  }
  if (VersionDate(date, false)) return true;
  return QFile::encodeName(name.toString()).size() == max && VersionDate(date, true);
}

// "." and six letters or digits at the end of name, after a start of one
// character at least.
bool SixLetterTail(QStringView name) {
  return name.size() >= 8 && name[name.size() - 7] == u'.' &&
         std::all_of(name.end() - 6, name.end(), AsciiLetterOrDigit);
}

// A copy's name as a write names it: the owner's name and the tail, the
// name cut to fit max bytes.
bool FittedCopyName(QStringView name, const QString& owner, qsizetype max) {
  return SixLetterTail(name) && name == FitName(owner, name.right(7).toString(), 1, max);
}

// A copy's name: the owner's, then "." and six letters or digits, the
// owner's name cut to fit the folder's max bytes. An owner's name too long
// for QSaveFile to name its copy from the start is written through a
// shorter name (the alias, cut to leave room for QSaveFile's tail), which
// QSaveFile then names its own copy after. And, for an owner whose name
// holds a run of six X's or more, QSaveFile's copy, which puts letters in
// place of the last such run.
bool CopyName(QStringView name, const QString& owner, qsizetype max) {
  if (FittedCopyName(name, owner, max)) return true;
  if (QFile::encodeName(owner).size() + 7 > max &&
      (FittedCopyName(name, owner, max - 7) ||
       (SixLetterTail(name) && FittedCopyName(name.chopped(7), owner, max - 7))))
    return true;
  qsizetype end = owner.size(), run = 0;
  for (qsizetype i = owner.size() - 1; i >= 0; --i) {
    if (owner[i] == u'X') {
      if (run == 0) end = i + 1;
      ++run;
      continue;
    }
    if (run >= 6) break;
    run = 0;
  }
  if (run < 6 || name.size() != owner.size()) return false;
  const qsizetype start = end - run;
  return name.left(start) == QStringView(owner).left(start) &&
         name.mid(end) == QStringView(owner).mid(end) &&
         std::all_of(name.begin() + start, name.begin() + end, AsciiLetterOrDigit);
}

QString Folder(const QString& path) { return QDir::cleanPath(QFileInfo(path).absolutePath()); }

// A rename that leaves a file at to as it is. Where the file system cannot
// say so in one call, a name found taken stops it.
bool RenameNoReplace(const QString& from, const QString& to) {
  const QByteArray a = Encoded(from), b = Encoded(to);
  if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_NOREPLACE) == 0)
    return true;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return false;
  struct stat st {};
  if (::lstat(b.constData(), &st) == 0) {
    errno = EEXIST;
    return false;
  }
  return ::rename(a.constData(), b.constData()) == 0;
}

// Removes a file this call itself made a moment ago, while it still is.
void UnlinkIfStill(const QString& path, const Identity& id) {
  if (IsStill(path, id)) ::unlink(Encoded(path).constData());
}

// Whether a flush to disk failed in a way that means the content may not
// be there: not when the file system has no such thing to do.
bool SyncFailed(int fd) {
  if (::fsync(fd) == 0) return false;
  return errno != EINVAL && errno != EROFS && errno != ENOTSUP;
}

bool SyncFolder(const QString& folder) {
  const int fd = ::open(Encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return true;
  const bool failed = SyncFailed(fd);
  ::close(fd);
  return !failed;
}

// Whether the process holds the right to act on any user's files in a
// folder that keeps each user's files to that user.
bool MayActOnOthersFiles() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (status.open(QIODevice::ReadOnly)) {
    for (const QByteArray& line : status.readAll().split('\n')) {
      if (!line.startsWith("CapEff:")) continue;
      bool ok = false;
      const quint64 caps = line.mid(7).trimmed().toULongLong(&ok, 16);
      constexpr quint64 kOwner = 1u << 3;  // CAP_FOWNER
      if (ok) return (caps & kOwner) != 0;
    }
  }
  return ::geteuid() == 0;
}

// The copy of a move across file systems, beside its target: unnamed
// where the file system writes one, else named and recorded.
struct AcrossCopy {
  int fd = -1;
  Made named;  // path empty while unnamed
};

}  // namespace

std::optional<Identity> IdentityAt(const QString& path) {
  if (path.isEmpty()) return std::nullopt;
  return IdentityStat(AT_FDCWD, Encoded(path).constData(), AT_SYMLINK_NOFOLLOW);
}

std::optional<Identity> IdentityOf(int handle) {
  if (handle < 0) return std::nullopt;
  return IdentityStat(handle, "", AT_EMPTY_PATH);
}

bool IsStill(const QString& path, const Identity& made) {
  const std::optional<Identity> now = IdentityAt(path);
  // The birth time too: recorded as the file system gives it, 0 only where
  // it keeps none, so that a file with one is another.
  if (!now || now->dev != made.dev || now->ino != made.ino || now->btime != made.btime)
    return false;
  if (made.ctime != 0 && now->ctime != made.ctime) return false;
  return made.size < 0 || (now->size == made.size && now->mtime == made.mtime);
}

bool SameWrite(const Identity& a, const Identity& b) {
  return a.dev == b.dev && a.ino == b.ino && a.btime == b.btime && a.size == b.size &&
         a.mtime == b.mtime;
}

bool SameVersion(const Identity& a, const Identity& b) {
  return SameWrite(a, b) && (a.ctime == 0 || b.ctime == 0 || a.ctime == b.ctime);
}

QByteArray DigestOf(int handle, qint64 upTo) {
  if (handle < 0) return {};
  QCryptographicHash digest(kDigest);
  QByteArray block(1 << 20, Qt::Uninitialized);
  off_t at = 0;
  for (;;) {
    size_t want = static_cast<size_t>(block.size());
    if (upTo >= 0) want = static_cast<size_t>(std::min<qint64>(block.size(), upTo - at));
    if (want == 0) break;
    const ssize_t n = ::pread(handle, block.data(), want, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return {};
    if (n == 0) break;
    digest.addData(QByteArrayView(block.constData(), n));
    at += n;
  }
  if (upTo >= 0 && at < upTo) return {};
  return digest.result();
}

QByteArray DigestAt(const QString& path, const Identity& id, qint64 upTo) {
  const int fd = ::open(Encoded(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {};
  const std::optional<Identity> before = IdentityOf(fd);
  QByteArray digest;
  if (before && SameVersion(*before, id)) digest = DigestOf(fd, upTo);
  // Read whole as it was: not while another write changed it.
  const std::optional<Identity> after = IdentityOf(fd);
  ::close(fd);
  if (!after || !SameVersion(*after, id)) return {};
  return digest;
}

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

bool InPlace(Kind kind, const QString& path, const QString& owner) {
  if (!QDir::isAbsolutePath(path) || !QDir::isAbsolutePath(owner)) return false;
  const QFileInfo at(path);
  switch (kind) {
    case Kind::Copy:
    case Kind::KeptVersion: {
      const QString folder = Folder(path);
      if (folder != Folder(owner)) return false;
      const QString name = at.fileName(), of = QFileInfo(owner).fileName();
      if (of.isEmpty()) return false;
      const qsizetype max = NameMax(folder);
      return kind == Kind::Copy ? CopyName(name, of, max) : KeptVersionName(name, of, max);
    }
    case Kind::Model: {
      const QString name = at.fileName(), prefix = QStringLiteral("CompositeLine");
      if (Folder(path) != QDir::cleanPath(owner) || !name.startsWith(prefix) ||
          name.size() == prefix.size())
        return false;
      for (qsizetype i = prefix.size(); i < name.size(); ++i)
        if (name[i] < QLatin1Char('0') || name[i] > QLatin1Char('9')) return false;
      return true;
    }
    case Kind::TrashInfo: {
      const QString trash = HomeTrash();
      const QString suffix = QStringLiteral(".trashinfo");
      return !trash.isEmpty() && Folder(path) == trash + "/info" &&
             at.fileName().size() > suffix.size() && at.fileName().endsWith(suffix);
    }
  }
  return false;
}

bool StillMade(const Made& made) {
  return InPlace(made.kind, made.path, made.owner) && IsStill(made.path, made.id);
}

bool LastingInodes(const QString& folder) {
  if (g_lastingInodes) return g_lastingInodes(folder);
  struct statfs fs {};
  if (::statfs(Encoded(folder).constData(), &fs) != 0) return true;
  constexpr decltype(fs.f_type) kFat = 0x4d44, kExFat = 0x2011BAB0, kFuse = 0x65735546;
  return fs.f_type != kFat && fs.f_type != kExFat && fs.f_type != kFuse;
}

std::optional<Made> KnownByContent(const Made& made, const QByteArray& digest) {
  // Only a copy is ever recorded while it is written.
  const bool cut = made.id.size < 0;
  if (digest.isEmpty() || (cut && made.kind != Kind::Copy) ||
      !InPlace(made.kind, made.path, made.owner) || LastingInodes(Folder(made.path)))
    return std::nullopt;
  // Nor does its device number last there (FUSE's, when another disk was
  // mounted meanwhile): its place, size and bytes tell it, or, cut while it
  // was written, its place and the bytes it began with.
  const std::optional<Identity> now = IdentityAt(made.path);
  if (!now || now->links > 1 || (cut ? now->size < kCutCopyHead : now->size != made.id.size))
    return std::nullopt;
  if (DigestAt(made.path, *now, cut ? kCutCopyHead : -1) != digest) return std::nullopt;
  Made known = made;
  known.id = *now;
  return known;
}

bool Remove(const Made& made) {
  if (!StillMade(made)) {
    errno = ENOENT;
    return false;
  }
  return ::unlink(Encoded(made.path).constData()) == 0;
}

namespace {

// Whether path is a name of the program's settings folder that holds a
// regular file or a link (or, with absentToo, nothing).
bool SettingsName(const QString& path, bool absentToo) {
  const QString data = Folders::ApplicationData();
  if (data.isEmpty() || !QDir::isAbsolutePath(path) || Folder(path) != QDir::cleanPath(data))
    return false;
  struct stat st {};
  if (::lstat(Encoded(path).constData(), &st) != 0) return absentToo && errno == ENOENT;
  return S_ISREG(st.st_mode) || S_ISLNK(st.st_mode);
}

}  // namespace

bool RemoveSettingsFile(const QString& path) {
  if (!SettingsName(path, false)) return false;
  return ::unlink(Encoded(path).constData()) == 0;
}

bool SetAside(const QString& path, const QString& aside, QString* why) {
  auto fail = [&](const QString& reason) {
    if (why) *why = reason;
    return false;
  };
  if (!SettingsName(path, false) || Folder(aside) != Folder(path)) return fail(SystemReason(EPERM));
  // What an earlier start set aside there stays: a name of its own is
  // asked for then.
  if (!SettingsName(aside, true)) return fail(QStringLiteral("something else holds its name"));
  if (!RenameNoReplace(path, aside))
    return fail(errno == EEXIST ? QStringLiteral("something else holds its name")
                                : SystemReason(errno));
  return true;
}

bool SetAsideAsBad(const QString& path, QString* aside, QString* why) {
  QString reason = QStringLiteral("every name it could take is taken");
  struct stat st {};
  if (::lstat(Encoded(path).constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
    if (why) *why = QStringLiteral("it is a link");
    return false;
  }
  for (int n = 1; n <= 99; ++n) {
    const QString name = n == 1 ? path + ".bad" : path + "." + QString::number(n) + ".bad";
    if (::lstat(Encoded(name).constData(), &st) == 0) continue;
    if (SetAside(path, name, &reason)) {
      if (aside) *aside = name;
      return true;
    }
    if (::lstat(Encoded(name).constData(), &st) != 0) break;
  }
  if (why) *why = reason;
  return false;
}

bool LinkKeptVersion(const QString& real, const QString& backup, int handle) {
  if (!InPlace(Kind::KeptVersion, backup, real)) {
    errno = EPERM;
    return false;
  }
  const std::optional<Identity> held = IdentityOf(handle);
  if (held && held->links > 0) {
    const QByteArray from = "/proc/self/fd/" + QByteArray::number(handle);
    if (::linkat(AT_FDCWD, from.constData(), AT_FDCWD, Encoded(backup).constData(),
                 AT_SYMLINK_FOLLOW) == 0)
      return true;
    if (errno != ENOENT && errno != ENOTDIR) return false;
  }
  if (::link(Encoded(real).constData(), Encoded(backup).constData()) != 0) return false;
  if (!held) return true;
  // Linked by its name: the very file held, or the link goes again.
  if (const std::optional<Identity> at = IdentityAt(backup);
      at && at->dev == held->dev && at->ino == held->ino)
    return true;
  if (const std::optional<Identity> at = IdentityAt(backup); at && at->links > 1)
    ::unlink(Encoded(backup).constData());
  errno = EBUSY;
  return false;
}

bool NameUnnamed(int handle, Kind kind, const QString& at, const QString& owner) {
  if (handle < 0 || !InPlace(kind, at, owner)) {
    errno = EPERM;
    return false;
  }
  const QByteArray from = "/proc/self/fd/" + QByteArray::number(handle);
  return ::linkat(AT_FDCWD, from.constData(), AT_FDCWD, Encoded(at).constData(),
                  AT_SYMLINK_FOLLOW) == 0;
}

namespace {

void Renamed(const QString& to) {
  if (g_renamed) g_renamed(to);
}

}  // namespace

bool Rename(const Made& copy, const QString& target, bool replace) {
  if (Folder(copy.path) != Folder(target)) {
    errno = EPERM;
    return false;
  }
  if (!StillMade(copy)) {
    errno = ESTALE;
    return false;
  }
  const bool done = replace
                        ? ::rename(Encoded(copy.path).constData(), Encoded(target).constData()) == 0
                        : RenameNoReplace(copy.path, target);
  if (done) Renamed(target);
  return done;
}

bool Exchange(const Made& copy, const QString& target, bool back) {
  if (!InPlace(copy.kind, copy.path, copy.owner) || copy.kind != Kind::Copy ||
      QDir::cleanPath(copy.owner) != QDir::cleanPath(target)) {
    errno = EPERM;
    return false;
  }
  if (!IsStill(back ? target : copy.path, copy.id)) {
    errno = ESTALE;
    return false;
  }
  if (::renameat2(AT_FDCWD, Encoded(copy.path).constData(), AT_FDCWD, Encoded(target).constData(),
                  RENAME_EXCHANGE) != 0)
    return false;
  Renamed(target);
  Renamed(copy.path);
  return true;
}

bool RemoveExchanged(const QString& at, const QString& owner, const Identity& out,
                     const Identity& copy) {
  Identity was = out;
  // The exchange itself changed its time of inode change.
  was.ctime = 0;
  Identity held = copy;
  held.ctime = 0;
  if (!InPlace(Kind::Copy, at, owner) || !IsStill(at, was) || !IsStill(owner, held)) {
    errno = EPERM;
    return false;
  }
  return ::unlink(Encoded(at).constData()) == 0;
}

bool Commit(QSaveFile& file) {
  // A failed flush leaves the file uncommitted: its destructor drops the
  // new file, and the error stays for the caller's message.
  if (!file.flush()) return false;
  if (!file.commit()) return false;
  Renamed(file.fileName());
  return true;
}

void Discard(QSaveFile& file) {
  file.cancelWriting();
  file.commit();
}

QString NotReplaceable(const QString& path) {
  struct stat st {};
  const QByteArray name = Encoded(path), parent = Encoded(Folder(path));
  if (::lstat(name.constData(), &st) != 0) return QString();
  if (::faccessat(AT_FDCWD, parent.constData(), W_OK | X_OK, AT_EACCESS) != 0)
    return SystemReason(errno);
  return QString();
}

bool KeptToItsOwner(const QString& path) {
  struct stat st {
  }, folder{};
  if (::lstat(Encoded(path).constData(), &st) != 0 ||
      ::stat(Encoded(Folder(path)).constData(), &folder) != 0)
    return false;
  const uid_t me = ::geteuid();
  // In a folder such as /tmp only a file's owner, or the folder's, may
  // rename over it.
  return (folder.st_mode & S_ISVTX) && st.st_uid != me && folder.st_uid != me &&
         !MayActOnOthersFiles();
}

namespace {

// size bytes of fd from at into `into`, whole.
bool InPlaceRead(int fd, QByteArray& into, qint64 size, off_t at) {
  into.resize(size);
  for (qint64 done = 0; done < size;) {
    const ssize_t r = ::pread(fd, into.data() + done, static_cast<size_t>(size - done), at + done);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    done += r;
  }
  return true;
}

bool InPlacePut(int fd, const char* data, qint64 size, off_t at) {
  for (qint64 done = 0; done < size;) {
    const ssize_t w = ::pwrite(fd, data + done, static_cast<size_t>(size - done), at + done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      if (w == 0) errno = ENOSPC;
      return false;
    }
    done += w;
  }
  return true;
}

void InPlaceHook(InPlaceStep step, qint64 written) {
  if (g_inPlaceStep) g_inPlaceStep(step, written);
}

// What a write into a file did before another program's write was caught:
// the bytes [0, end) are this write's (each written by it), and, with cut,
// the file was cut to end by it, taking off the kept version's bytes past
// it.
struct InPlaceDone {
  qint64 end = 0;
  bool cut = false;
  // The mark written with the first part was covered by the new bytes.
  bool unmarked = false;
};

constexpr qint64 kInPlaceBlock = 1 << 20;

// Whether the mark covers the byte at pos.
bool InPlaceMarked(const CutMark& mark, qint64 pos) {
  return mark.at >= 0 && pos >= mark.at && pos < mark.at + mark.bytes.size();
}

// block (the new bytes at `at`) as the write puts it in the file while the
// mark stands: the mark in place of what it covers.
void InPlaceApplyMark(QByteArray& block, qint64 at, const CutMark& mark) {
  for (qint64 i = 0; i < block.size(); ++i)
    if (InPlaceMarked(mark, at + i)) block[i] = mark.bytes[at + i - mark.at];
}

// A give-back's own writes: out made length long (cut, or the kept
// version's tail past size written back), then the kept version's bytes
// written over [0, ours) where they differ, a block at a time, each only
// while the file is as the last one left it. What it writes is the same
// whenever it is made again from any point it reached.
// Past kPutBackShown bytes it is shown as long work, named by the file's
// name; stopped there, stopped is set and it ends where it came (the record
// made before it lets the next start go on).
bool InPlaceGiveBlocks(int out, int was, qint64 ours, qint64 oldSize, qint64 length,
                       const QString& name = QString(), bool* stopped = nullptr) {
  std::optional<Identity> mine = IdentityOf(out);
  if (!mine) return false;
  const qint64 work = std::min({ours, oldSize, length}) + std::max<qint64>(0, length - mine->size);
  std::optional<WorkStop> stop;
  if (!name.isEmpty() && work > kPutBackShown) {
    stop.emplace(QStringLiteral("Giving back"),
                 "Giving back to \"" + name +
                     "\" what another program wrote into it while a save wrote into it…");
    stop->SetProgress(0, work);
  }
  qint64 worked = 0;
  // After each part: false where the user stopped the work.
  auto goOn = [&](qint64 n) {
    if (!stop) return true;
    worked += n;
    stop->SetProgress(std::min(worked, work), work);
    if (!stop->Step()) return true;
    if (stopped) *stopped = true;
    return false;
  };
  QByteArray there, old;
  if (length < mine->size) {
    if (::ftruncate(out, length) != 0) return false;
  } else {
    for (qint64 at = mine->size; at < length; at += kInPlaceBlock) {
      const qint64 n = std::min(kInPlaceBlock, length - at);
      if (!InPlaceRead(was, old, n, at) || !InPlacePut(out, old.constData(), n, at)) return false;
      if (!goOn(n)) return false;
    }
  }
  mine = IdentityOf(out);
  if (!mine || mine->size != length) return false;
  const qint64 back = std::min({ours, oldSize, length});
  for (qint64 at = 0; at < back; at += kInPlaceBlock) {
    const qint64 n = std::min(kInPlaceBlock, back - at);
    if (!InPlaceRead(out, there, n, at) || !InPlaceRead(was, old, n, at)) return false;
    if (there != old) {
      InPlaceHook(InPlaceStep::GivingBack, at);
      const std::optional<Identity> now = IdentityOf(out);
      if (!now || !SameWrite(*now, *mine) || !InPlacePut(out, old.constData(), n, at)) return false;
      mine = IdentityOf(out);
      if (!mine || mine->size != length) return false;
    }
    if (!goOn(n)) return false;
  }
  const std::optional<Identity> now = IdentityOf(out);
  return !SyncFailed(out) && now && now->size == length;
}

// Where another program wrote into the file while this write ran: the
// kept version's bytes put back where this write wrote, and the file's
// length where this write changed it, so that the file holds what the
// other program made of the version it found. Only where that is what
// the file then holds: every byte this write wrote that the file still has
// is as it wrote it (a byte the other program wrote over one of this
// write's cannot be told from it where the two are the same, nor one it
// wrote before this write covered it), and the other program's bytes lie
// where the old version had bytes: past what this write wrote, where it
// wrote no further than the old version's end and did not cut it. False
// where it is not, the file then left as it is. givingBack is told first,
// with the other program's bytes' digest, so that a cut meanwhile is
// carried on later.
bool InPlaceGiveBack(int out, int from, int was, qint64 oldSize, const InPlaceDone& done,
                     const CutMark& mark, const std::function<void(const GiveBack&)>& givingBack,
                     const QString& name, bool& stopped) {
  std::optional<Identity> mine = IdentityOf(out);
  if (!mine) return false;
  const qint64 size = mine->size, end = done.end;
  const qint64 ours = std::min(end, size);
  // The length the other program left the old version with.
  qint64 length = size;
  if (size > end) {
    if (end > oldSize || done.cut) return false;
  } else if (size == end && (done.cut || end >= oldSize)) {
    length = oldSize;
  } else if (size > oldSize) {
    return false;
  }
  // This write's bytes, as it left them (the mark where it still stood).
  QByteArray there, mineBytes;
  for (qint64 at = 0; at < ours; at += kInPlaceBlock) {
    const qint64 n = std::min(kInPlaceBlock, ours - at);
    if (!InPlaceRead(out, there, n, at) || !InPlaceRead(from, mineBytes, n, at)) return false;
    if (!done.unmarked) InPlaceApplyMark(mineBytes, at, mark);
    if (there != mineBytes) return false;
  }
  if (givingBack) {
    QCryptographicHash theirs(kDigest);
    for (qint64 at = ours; at < size; at += kInPlaceBlock) {
      const qint64 n = std::min(kInPlaceBlock, size - at);
      if (!InPlaceRead(out, there, n, at)) return false;
      theirs.addData(there);
    }
    const std::optional<Identity> now = IdentityOf(out);
    if (!now || !SameWrite(*now, *mine)) return false;
    givingBack(GiveBack{ours, size, length, theirs.result()});
  }
  return InPlaceGiveBlocks(out, was, ours, oldSize, length, name, &stopped);
}

// The bytes of from, from its start, written over out's from its start;
// out then cut to their size where it is longer, and synced. Where was (the
// kept copy of what out held, -1 for none) is given, each part is written
// only while out is as the write's last part left it and still holds was's
// bytes where the part goes, and after it out must be as long as that part
// makes it; the old bytes past the new end are was's when the cut takes
// them off, and once on disk out holds exactly from's bytes: another
// writer's bytes are not written over nor counted as this write's, and
// done says what this write did when one is caught.
bool InPlaceCopy(int from, int out, int was, InPlaceWrite& result, InPlaceDone& done,
                 const CutMark& mark = {}, const std::function<bool(qint64)>& onPart = nullptr) {
  QByteArray block(kInPlaceBlock, Qt::Uninitialized), there, old, marked;
  std::optional<Identity> mine = IdentityOf(out);
  const qint64 oldSize = mine ? mine->size : 0;
  QCryptographicHash digest(kDigest);
  auto caught = [&] {
    result.otherWrote = true;
    errno = ESTALE;
    return false;
  };
  off_t at = 0;
  for (;;) {
    const ssize_t n = ::pread(from, block.data(), static_cast<size_t>(block.size()), at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    if (was >= 0) {
      digest.addData(QByteArrayView(block.constData(), n));
      const qint64 overlap = std::min<qint64>(n, oldSize - at);
      if (overlap > 0 && (!InPlaceRead(out, there, overlap, at) ||
                          !InPlaceRead(was, old, overlap, at) || there != old))
        return caught();
      // Looked at last, right before the part is written: a write into
      // these very bytes between the two is all that can pass unseen.
      const std::optional<Identity> now = IdentityOf(out);
      if (!now || !mine || !SameWrite(*now, *mine)) return caught();
    }
    InPlaceHook(InPlaceStep::Checked, at);
    // The part that holds the mark is written with it, in the same write.
    const char* data = block.constData();
    if (mark.at >= 0 && mark.at < at + n && mark.at + mark.bytes.size() > at) {
      marked = block.left(n);
      InPlaceApplyMark(marked, at, mark);
      data = marked.constData();
    }
    for (ssize_t put = 0; put < n;) {
      const ssize_t w = ::pwrite(out, data + put, static_cast<size_t>(n - put), at + put);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        if (w == 0) errno = ENOSPC;
        return false;
      }
      result.touched = true;
      put += w;
      done.end = at + put;
    }
    InPlaceHook(InPlaceStep::Writing, at + n);
    // As long as the part makes it, no longer (another's append) nor
    // shorter (another's cut).
    const qint64 grown = std::max<qint64>(mine ? mine->size : 0, at + n);
    mine = IdentityOf(out);
    at += n;
    if (was >= 0 && (!mine || mine->size != grown)) return caught();
    InPlaceHook(InPlaceStep::Written, at);
    if (onPart && !onPart(at)) {
      errno = EINTR;
      return false;
    }
  }
  result.touched = true;
  if (mark.at >= 0) {
    // Every part in: the new bytes under the mark go in last, only while
    // the file is as the last part left it and still holds the mark.
    const std::optional<Identity> now = IdentityOf(out);
    if (!now || !mine || !SameWrite(*now, *mine) ||
        !InPlaceRead(out, there, mark.bytes.size(), mark.at) || there != mark.bytes)
      return caught();
    if (!InPlaceRead(from, old, mark.bytes.size(), mark.at) ||
        !InPlacePut(out, old.constData(), old.size(), mark.at))
      return false;
    done.unmarked = true;
    mine = IdentityOf(out);
    if (!mine || mine->size != now->size) return caught();
  }
  const bool longer = !mine || mine->size != at;
  if (was >= 0) {
    // What the cut takes off is still the kept version's tail.
    for (qint64 tail = at; longer && mine && tail < mine->size; tail += kInPlaceBlock) {
      const qint64 n = std::min(kInPlaceBlock, mine->size - tail);
      if (mine->size != oldSize || !InPlaceRead(out, there, n, tail) ||
          !InPlaceRead(was, old, n, tail) || there != old)
        return caught();
    }
    const std::optional<Identity> now = IdentityOf(out);
    if (!now || !mine || !SameWrite(*now, *mine)) return caught();
  }
  InPlaceHook(InPlaceStep::Cutting, at);
  // Cut only where the old version was longer: an append made since the
  // last look then stays, and shows.
  if (longer) {
    if (::ftruncate(out, at) != 0) return false;
    done.cut = true;
  }
  if (SyncFailed(out)) return false;
  result.left = IdentityOf(out);
  if (was >= 0) {
    // Read back once on disk: exactly the bytes written, and no write
    // while it was read.
    if (!result.left || result.left->size != at || DigestOf(out) != digest.result())
      return caught();
    const std::optional<Identity> after = IdentityOf(out);
    if (!after || !SameVersion(*after, *result.left)) return caught();
  }
  return true;
}

// target opened for reading and writing into, only while it is still the
// inode of id (its size and time of change too, with whole); -1, errno
// set, otherwise.
int InPlaceOpen(const QString& target, const Identity& id, bool whole) {
  const int fd = ::open(Encoded(target).constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return -1;
  const std::optional<Identity> now = IdentityOf(fd);
  if (!now || now->dev != id.dev || now->ino != id.ino || now->btime != id.btime ||
      (whole && !SameWrite(*now, id))) {
    ::close(fd);
    errno = ESTALE;
    return -1;
  }
  return fd;
}

}  // namespace

bool WriteInPlace(const QString& target, const Identity& version, const Made& kept, int from,
                  InPlaceWrite& out, const CutMark& givenMark,
                  const std::function<void(const GiveBack&)>& givingBack) {
  out = InPlaceWrite{};
  // A mark lies within the first part, and within the new bytes.
  CutMark mark = givenMark;
  const std::optional<Identity> fromId = IdentityOf(from);
  if (mark.at < 0 || mark.bytes.isEmpty() || !fromId ||
      mark.at + mark.bytes.size() > std::min(kInPlaceBlock, fromId->size))
    mark = CutMark{};
  // The bytes overwritten are kept: a whole copy of that very version,
  // the program's, beside the file.
  if (from < 0 || kept.kind == Kind::TrashInfo || kept.kind == Kind::Model ||
      QDir::cleanPath(kept.owner) != QDir::cleanPath(target) || !StillMade(kept) ||
      kept.id.size != version.size) {
    errno = EPERM;
    return false;
  }
  const int was = ::open(Encoded(kept.path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  const std::optional<Identity> wasId = IdentityOf(was);
  if (!wasId || wasId->dev != kept.id.dev || wasId->ino != kept.id.ino) {
    if (was >= 0) ::close(was);
    errno = EPERM;
    return false;
  }
  const int fd = InPlaceOpen(target, version, true);
  if (fd < 0) {
    ::close(was);
    return false;
  }
  InPlaceDone did;
  const bool done = InPlaceCopy(from, fd, was, out, did, mark);
  const int error = errno;
  if (out.otherWrote)
    out.theirs =
        !out.touched || InPlaceGiveBack(fd, from, was, kept.id.size, did, mark, givingBack,
                                        QFileInfo(target).fileName(), out.givingBackStopped);
  ::close(fd);
  ::close(was);
  errno = error;
  return done;
}

namespace {

// The mark a put-back of kept keeps standing until its end: the write's own
// mark where it lies within the kept version's first part, else none.
CutMark PutBackMark(const CutMark& mark, qint64 keptSize) {
  if (mark.at < 0 || mark.bytes.isEmpty() ||
      mark.at + mark.bytes.size() > std::min(kInPlaceBlock, keptSize))
    return CutMark{};
  return mark;
}

}  // namespace

bool PutBackInPlace(const QString& target, const Identity& was, const Made& kept,
                    const CutMark& mark) {
  if (kept.kind == Kind::TrashInfo || kept.kind == Kind::Model ||
      QDir::cleanPath(kept.owner) != QDir::cleanPath(target) || !StillMade(kept)) {
    errno = EPERM;
    return false;
  }
  const int from = ::open(Encoded(kept.path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (from < 0) return false;
  const std::optional<Identity> source = IdentityOf(from);
  bool done = false;
  int error = ESTALE;
  if (source && source->dev == kept.id.dev && source->ino == kept.id.ino) {
    const int fd = InPlaceOpen(target, was, false);
    InPlaceWrite back;
    InPlaceDone did;
    done = fd >= 0 && InPlaceCopy(from, fd, -1, back, did, PutBackMark(mark, source->size));
    error = errno;
    if (done) {
      // As it was when it was kept: its time of change too.
      const struct timespec times[2] = {
          {0, UTIME_OMIT}, {static_cast<time_t>(was.mtime / 1000000000), was.mtime % 1000000000}};
      ::futimens(fd, times);
    }
    if (fd >= 0) ::close(fd);
  }
  ::close(from);
  errno = error;
  return done;
}

namespace {

// The handles a settling reads and writes through, closed at its end.
struct CutHandles {
  int file = -1, kept = -1, fresh = -1;
  ~CutHandles() {
    for (const int fd : {file, kept, fresh})
      if (fd >= 0) ::close(fd);
  }
};

// made opened for reading, only while it is the very file made.
int CutOpenMade(const Made& made) {
  if (!StillMade(made)) return -1;
  const int fd = ::open(Encoded(made.path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  const std::optional<Identity> id = IdentityOf(fd);
  if (!id || id->dev != made.id.dev || id->ino != made.id.ino) {
    if (fd >= 0) ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

CutEnd SettleCutWrite(const QString& target, const CutWrite& cut, const Made& kept) {
  if (kept.kind == Kind::TrashInfo || kept.kind == Kind::Model ||
      QDir::cleanPath(kept.owner) != QDir::cleanPath(target))
    return CutEnd::NotThere;
  CutHandles h;
  h.kept = CutOpenMade(kept);
  if (h.kept < 0) return CutEnd::NotThere;
  h.file = InPlaceOpen(target, cut.was, false);
  if (h.file < 0) return CutEnd::NotThere;
  const qint64 newSize = cut.newSize;
  if (cut.fresh && QDir::cleanPath(cut.fresh->owner) == QDir::cleanPath(target))
    h.fresh = CutOpenMade(*cut.fresh);
  if (const std::optional<Identity> fresh = IdentityOf(h.fresh); !fresh || fresh->size != newSize) {
    if (h.fresh >= 0) ::close(h.fresh);
    h.fresh = -1;
  }
  const std::optional<Identity> now = IdentityOf(h.file), keptNow = IdentityOf(h.kept);
  if (!now || !keptNow) return CutEnd::NotThere;
  const qint64 size = now->size, oldSize = keptNow->size;
  const CutMark& mark = cut.mark;
  const bool marks = mark.at >= 0 && !mark.bytes.isEmpty() &&
                     cut.unmarked.size() == mark.bytes.size() &&
                     mark.at + mark.bytes.size() <= newSize;
  const std::optional<GiveBack>& g = cut.givingBack;

  // One reading of the three files, side by side: what the file's bytes
  // are, each against the kept version's, the new ones' and the mark's.
  QCryptographicHash whole(kDigest), prefix(kDigest), theirs(kDigest);
  bool oldWhole = size == oldSize, tailOld = true, markThere = false;
  // The window a cut write and a put-back of it leave: the bytes that
  // differ from the kept version's run from the first to the last as the
  // new bytes (the mark at its place) have them.
  qint64 firstDiff = -1;
  bool notNewSince = false, windowBad = h.fresh < 0;
  bool giveBad = !g;
  QByteArray f, k, n;
  for (qint64 at = 0; at < size; at += kInPlaceBlock) {
    const qint64 len = std::min(kInPlaceBlock, size - at);
    const qint64 kLen = std::clamp<qint64>(oldSize - at, 0, len);
    const qint64 nLen = h.fresh < 0 ? 0 : std::clamp<qint64>(newSize - at, 0, len);
    if (!InPlaceRead(h.file, f, len, at) || (kLen > 0 && !InPlaceRead(h.kept, k, kLen, at)) ||
        (nLen > 0 && !InPlaceRead(h.fresh, n, nLen, at)))
      return CutEnd::Stopped;
    whole.addData(f);
    if (at < newSize) {
      QByteArray head = f.left(std::min(len, newSize - at));
      if (marks && mark.at < at + head.size() && mark.at + mark.bytes.size() > at) {
        // The new bytes under the mark, where the mark still stands.
        bool all = true;
        for (qint64 i = 0; i < head.size(); ++i)
          if (InPlaceMarked(mark, at + i) && head[i] != mark.bytes[at + i - mark.at]) all = false;
        if (all) {
          markThere = true;
          for (qint64 i = 0; i < head.size(); ++i)
            if (InPlaceMarked(mark, at + i)) head[i] = cut.unmarked[at + i - mark.at];
        }
      }
      prefix.addData(head);
    }
    for (qint64 i = 0; i < len; ++i) {
      const qint64 pos = at + i;
      const char b = f[i];
      const bool isOld = i < kLen && k[i] == b;
      const bool isNew = i < nLen && n[i] == b;
      const bool isMark = marks && InPlaceMarked(mark, pos) && mark.bytes[pos - mark.at] == b;
      const bool asWritten = marks && InPlaceMarked(mark, pos) ? isMark : isNew;
      if (!isOld) {
        oldWhole = false;
        if (pos >= newSize) tailOld = false;
      }
      // The mark standing is no part of the window: a put-back cut short
      // leaves it before the kept bytes it has written back.
      if (marks && InPlaceMarked(mark, pos) && isMark) {
      } else if (!isOld) {
        if (firstDiff < 0) firstDiff = pos;
        if (notNewSince || !asWritten) windowBad = true;
      } else if (firstDiff >= 0 && !asWritten) {
        notNewSince = true;
      }
      if (g && pos < g->ours && !isOld && !isNew && !isMark) giveBad = true;
      if (g && pos >= g->ours && g->size <= g->ours && !isOld) giveBad = true;
    }
    if (g && at + len > g->ours) {
      const qint64 from = std::max<qint64>(0, g->ours - at);
      theirs.addData(QByteArrayView(f.constData() + from, len - from));
    }
  }
  if (g && !giveBad) {
    giveBad = g->size > g->ours
                  ? size != g->size || theirs.result() != g->theirs
                  : size < std::min(g->size, g->length) || size > std::max(g->size, g->length);
  }
  auto stillAsRead = [&] {
    const std::optional<Identity> again = IdentityOf(h.file);
    return again && SameVersion(*again, *now);
  };
  if (!g && size == newSize && whole.result() == cut.newDigest) return CutEnd::NewWhole;
  if (!g && size >= newSize && prefix.result() == cut.newDigest &&
      (size == newSize || (size == oldSize && tailOld))) {
    // Every new byte is in: the write's last steps, the bytes under the
    // mark and the cut, made now.
    if (!stillAsRead()) return CutEnd::Stopped;
    if (markThere && !InPlacePut(h.file, cut.unmarked.constData(), cut.unmarked.size(), mark.at))
      return CutEnd::Stopped;
    if (size > newSize && ::ftruncate(h.file, newSize) != 0) return CutEnd::Stopped;
    return SyncFailed(h.file) ? CutEnd::Stopped : CutEnd::Finished;
  }
  if (oldWhole) return CutEnd::OldWhole;
  if (g) {
    if (giveBad) return CutEnd::Others;
    if (!stillAsRead()) return CutEnd::Stopped;
    return InPlaceGiveBlocks(h.file, h.kept, g->ours, oldSize, g->length,
                             QFileInfo(target).fileName())
               ? CutEnd::GivenBack
               : CutEnd::Stopped;
  }
  if (windowBad || size < oldSize || !stillAsRead()) return CutEnd::Others;
  // Exactly what the cut write left (or a put-back of it cut short): the
  // kept version written back over it from the start, in large parts, shown
  // as long work where it is long; the mark stands until the rest is back.
  std::optional<WorkStop> stop;
  if (oldSize > kPutBackShown) {
    stop.emplace(QStringLiteral("Putting back"),
                 "Putting back the version of \"" + QFileInfo(target).fileName() +
                     "\" that a save cut short had begun to write over…");
    stop->SetProgress(0, oldSize);
  }
  InPlaceWrite back;
  InPlaceDone did;
  const CutMark standing = marks ? PutBackMark(mark, oldSize) : CutMark{};
  const bool done = InPlaceCopy(h.kept, h.file, -1, back, did, standing, [&](qint64 written) {
    if (!stop) return true;
    stop->SetProgress(written, oldSize);
    return !stop->Step();
  });
  if (!done) return CutEnd::Stopped;
  // As it was when it was kept: its time of change too.
  const struct timespec times[2] = {
      {0, UTIME_OMIT},
      {static_cast<time_t>(cut.was.mtime / 1000000000), cut.was.mtime % 1000000000}};
  ::futimens(h.file, times);
  return CutEnd::PutBack;
}

bool Move(const Made& made, const QString& target, const Recorder& recorder, QString* why) {
  auto fail = [&](int error) {
    if (why) *why = SystemReason(error);
    return false;
  };
  if (!StillMade(made)) return fail(ENOENT);
  if (RenameNoReplace(made.path, target)) return true;
  if (errno != EXDEV) return fail(errno);

  // Across file systems: the source stays whole until a whole copy, on
  // disk, holds the target's name.
  const int in = ::open(Encoded(made.path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (in < 0) return fail(errno);
  struct stat source {};
  const std::optional<Identity> before = IdentityOf(in);
  if (::fstat(in, &source) != 0 || !before || before->dev != made.id.dev ||
      before->ino != made.id.ino) {
    ::close(in);
    return fail(ENOENT);
  }
  const QString folder = Folder(target);
  const QString targetName = QFileInfo(target).fileName();
  const bool proc = ::access("/proc/self/fd", X_OK) == 0;
  AcrossCopy copy;
  if (proc) copy.fd = ::open(Encoded(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  int error = errno;
  if (copy.fd < 0 && (!proc || error == EOPNOTSUPP || error == EISDIR || error == EINVAL)) {
    // No unnamed file here: a named copy beside the target, recorded.
    const qsizetype max = NameMax(folder);
    for (int attempt = 0; attempt < 16 && copy.fd < 0; ++attempt) {
      const QString at = QDir(folder).filePath(FitName(targetName, "." + RandomSuffix(), 1, max));
      copy.fd = ::open(Encoded(at).constData(),
                       O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
      error = errno;
      if (copy.fd >= 0) {
        copy.named = Made{Kind::Copy, at, target, IdentityOf(copy.fd).value_or(Identity{})};
        copy.named.id.size = -1;
        copy.named.id.ctime = 0;
        if (recorder.note) recorder.note(copy.named);
      } else if (error != EEXIST) {
        break;
      }
    }
  }
  if (copy.fd < 0) {
    ::close(in);
    return fail(error);
  }
  auto give_up = [&](int e) {
    if (!copy.named.path.isEmpty()) {
      UnlinkIfStill(copy.named.path, copy.named.id);
      if (recorder.forget) recorder.forget(copy.named);
    }
    ::close(copy.fd);
    ::close(in);
    return fail(e);
  };
  // The copy keeps the item's mode, no more open than it: its group's bits
  // only where it is in the item's group (a group the mover is not in is
  // refused, and the mover's own would take them).
  struct stat copied {};
  const bool sameGroup = (::fstat(copy.fd, &copied) == 0 && copied.st_gid == source.st_gid) ||
                         ::fchown(copy.fd, static_cast<uid_t>(-1), source.st_gid) == 0;
  ::fchmod(copy.fd, source.st_mode & (sameGroup ? 0777 : 0707));
  QByteArray block(1 << 20, Qt::Uninitialized);
  for (;;) {
    const ssize_t n = ::read(in, block.data(), static_cast<size_t>(block.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return give_up(errno);
    if (n == 0) break;
    if (!WriteAll(copy.fd, block.constData(), n)) return give_up(errno);
  }
  if (SyncFailed(copy.fd)) return give_up(errno);
  const std::optional<Identity> written = IdentityOf(copy.fd);
  // Whole: as large as the source, which did not change meanwhile.
  if (!written || written->size != before->size) return give_up(EIO);
  if (!IsStill(made.path, *before)) return give_up(EBUSY);
  bool named = false;
  if (copy.named.path.isEmpty()) {
    const QByteArray from = "/proc/self/fd/" + QByteArray::number(copy.fd);
    named = ::linkat(AT_FDCWD, from.constData(), AT_FDCWD, Encoded(target).constData(),
                     AT_SYMLINK_FOLLOW) == 0;
  } else {
    copy.named.id = *written;
    copy.named.id.ctime = 0;
    if (recorder.note) recorder.note(copy.named);
    named = RenameNoReplace(copy.named.path, target);
  }
  if (!named) return give_up(errno);
  if (!copy.named.path.isEmpty() && recorder.forget) recorder.forget(copy.named);
  ::close(copy.fd);
  ::close(in);
  // The target's name on disk too, before the source goes.
  if (!SyncFolder(folder) || !IsStill(made.path, *before) ||
      ::unlink(Encoded(made.path).constData()) != 0) {
    const int e = errno ? errno : EIO;
    // The source stays: the copy, which this move made, goes again.
    if (const std::optional<Identity> at = IdentityAt(target);
        at && at->dev == written->dev && at->ino == written->ino)
      ::unlink(Encoded(target).constData());
    return fail(e);
  }
  return true;
}

bool RenameAsked(const QString& from, const QString& to, QString* why) {
  if (Folder(from) != Folder(to)) {
    if (why) *why = SystemReason(EXDEV);
    return false;
  }
  if (RenameNoReplace(from, to)) return true;
  if (why) *why = SystemReason(errno);
  return false;
}

qsizetype NameLimit(const QString& folder) {
  const long n = ::pathconf(Encoded(folder).constData(), _PC_NAME_MAX);
  return n > 0 ? n : 255;
}

qsizetype NameMax(const QString& folder) { return std::min<qsizetype>(NameLimit(folder), 255); }

QString FitName(QString name, const QString& tail, qsizetype keep, qsizetype max) {
  while (Encoded(name + tail).size() > max) {
    const qsizetype cut = name.size() >= 2 && name.back().isLowSurrogate() ? 2 : 1;
    if (name.size() - cut < keep) return QString();
    name.chop(cut);
  }
  return name + tail;
}

QString RandomSuffix() {
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  QString s;
  for (int i = 0; i < 6; ++i)
    s += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)]);
  return s;
}

namespace {

// A private folder whose end could not clear it for want of memory: what
// names it, for the next chance in this run (a later run cannot tell it for
// its own). Each folder made keeps room for itself in the list, so that
// its end, which may come while memory is short, never needs to grow it.
struct LeftFolder {
  QByteArray encoded;
  quint64 dev = 0, ino = 0;
};

struct LeftFolders {
  std::mutex lock;
  std::vector<LeftFolder> list;
  std::size_t live = 0;  // folders made and not yet ended
};

LeftFolders& Left() {
  static LeftFolders left;
  return left;
}

enum class Clearing { Cleared, Stays, ShortOfMemory };

Clearing ClearMade(const QByteArray& encoded, quint64 dev, quint64 ino);

// Clears the folders left: each one that goes is taken off the list.
void ClearLeft() noexcept {
  LeftFolders& left = Left();
  const std::lock_guard<std::mutex> hold(left.lock);
  for (auto it = left.list.begin(); it != left.list.end();) {
    if (ClearMade(it->encoded, it->dev, it->ino) == Clearing::ShortOfMemory)
      ++it;
    else
      it = left.list.erase(it);
  }
}

}  // namespace

PrivateFolder::PrivateFolder(const QString& parent, const QString& prefix) {
  QByteArray pattern = Encoded(QDir(parent).filePath(prefix + "XXXXXX"));
  if (!QDir::isAbsolutePath(parent)) return;
  ClearLeft();
  {
    LeftFolders& left = Left();
    const std::lock_guard<std::mutex> hold(left.lock);
    left.list.reserve(left.list.size() + left.live + 1);
  }
  if (!::mkdtemp(pattern.data())) return;
  struct stat st {};
  if (::lstat(pattern.constData(), &st) != 0 || !S_ISDIR(st.st_mode)) return;
  path_ = QFile::decodeName(pattern);
  encoded_ = pattern;
  dev_ = st.st_dev;
  ino_ = st.st_ino;
  const std::lock_guard<std::mutex> hold(Left().lock);
  ++Left().live;
}

void ClearPrivateFoldersLeft() { ClearLeft(); }

namespace {

// Where a folder lies: its file system and, where the system tells it, the
// mount it is reached through (a bind mount of the same file system is
// another).
struct PrivatePlace {
  quint64 dev = 0, mount = 0;
  bool operator==(const PrivatePlace&) const = default;
};

std::optional<PrivatePlace> PrivatePlaceOf(int fd) {
  struct statx sx {};
  if (::statx(fd, "", AT_EMPTY_PATH | AT_STATX_SYNC_AS_STAT, STATX_TYPE | STATX_MNT_ID, &sx) == 0)
    return PrivatePlace{makedev(sx.stx_dev_major, sx.stx_dev_minor),
                        (sx.stx_mask & STATX_MNT_ID) ? sx.stx_mnt_id : 0};
  struct stat st {};
  if (::fstat(fd, &st) != 0) return std::nullopt;
  return PrivatePlace{st.st_dev, 0};
}

// How deep a private folder is cleared: what lies deeper stays, with the
// folders that lead to it.
constexpr int kPrivateDepth = 64;

// Empties the folder open as fd: every entry but a folder goes as it is (a
// link as a link), and a folder inside once it is emptied the same way.
// Nothing of another mount is entered. False when something stays; a
// shortfall throws, the folder's reading needing memory.
bool ClearPrivate(int fd, const PrivatePlace& place, int depth) {
  DIR* dir = ::fdopendir(fd);
  if (!dir) {
    const int e = errno;
    ::close(fd);
    if (e == ENOMEM) throw std::bad_alloc();
    return false;
  }
  // Closed however the clearing ends, a shortfall in its list included.
  struct Closing {
    DIR* dir;
    ~Closing() { ::closedir(dir); }
  } closing{dir};
  QList<QByteArray> names;
  while (const dirent* e = ::readdir(dir)) {
    const QByteArray name(e->d_name);
    if (name != "." && name != "..") names << name;
  }
  bool all = true;
  for (const QByteArray& name : names) {
    struct stat st {};
    if (::fstatat(fd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      all = all && errno == ENOENT;
      continue;
    }
    if (!S_ISDIR(st.st_mode)) {
      all = ::unlinkat(fd, name.constData(), 0) == 0 && all;
      continue;
    }
    if (depth >= kPrivateDepth) {
      all = false;
      continue;
    }
    const int inner =
        ::openat(fd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (inner < 0) {
      all = false;
      continue;
    }
    if (PrivatePlaceOf(inner) != place) {
      ::close(inner);
      all = false;
      continue;
    }
    // A folder a program made without the right to change it (0500) is
    // still this user's to empty.
    if (st.st_uid == ::geteuid()) ::fchmod(inner, S_IRWXU);
    if (ClearPrivate(inner, place, depth + 1))
      all = ::unlinkat(fd, name.constData(), AT_REMOVEDIR) == 0 && all;
    else
      all = false;
  }
  return all;
}

Clearing ClearMade(const QByteArray& encoded, quint64 dev, quint64 ino) {
  const int fd = ::open(encoded.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return Clearing::Stays;
  struct stat st {};
  const std::optional<PrivatePlace> place = PrivatePlaceOf(fd);
  // Only the very folder made is cleared.
  if (!place || ::fstat(fd, &st) != 0 || st.st_dev != dev || st.st_ino != ino) {
    ::close(fd);
    return Clearing::Stays;
  }
  // The list of what it holds needs memory: where none can be had, the
  // folder stays whole for a later chance; one holding what cannot be
  // cleared stays for good.
  try {
    if (ClearPrivate(fd, *place, 0) && ::rmdir(encoded.constData()) == 0) return Clearing::Cleared;
    return Clearing::Stays;
  } catch (...) {
    return Clearing::ShortOfMemory;
  }
}

}  // namespace

PrivateFolder::~PrivateFolder() {
  if (path_.isEmpty()) return;
  LeftFolders& left = Left();
  {
    const std::lock_guard<std::mutex> hold(left.lock);
    --left.live;
  }
  if (kept_) return;
  if (ClearMade(encoded_, dev_, ino_) == Clearing::ShortOfMemory) {
    // In the room its making kept: nothing is allocated.
    const std::lock_guard<std::mutex> hold(left.lock);
    left.list.push_back(LeftFolder{std::move(encoded_), dev_, ino_});
    return;
  }
  // A folder an earlier end left goes now, while memory is to be had.
  if (std::uncaught_exceptions() == 0) ClearLeft();
}

bool PrivateFolder::IsValid() const { return !path_.isEmpty() && QFileInfo(path_).isDir(); }

QString PrivateFolder::Path() const { return path_; }

QString PrivateFolder::File(const QString& name) const { return QDir(path_).filePath(name); }

void PrivateFolder::Keep() { kept_ = true; }

namespace {

bool DirectlyIn(const QString& folder, const QString& path) {
  return !folder.isEmpty() && QDir::isAbsolutePath(path) && Folder(path) == folder &&
         !QFileInfo(path).fileName().isEmpty();
}

}  // namespace

bool PrivateFolder::Remove(const QString& path) const {
  if (!DirectlyIn(path_, path)) return false;
  struct stat st {};
  if (::lstat(Encoded(path).constData(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  return ::unlink(Encoded(path).constData()) == 0;
}

bool PrivateFolder::Rename(const QString& from, const QString& to) const {
  if (!DirectlyIn(path_, from) || !DirectlyIn(path_, to)) return false;
  return ::rename(Encoded(from).constData(), Encoded(to).constData()) == 0;
}

bool PrivateFolder::CopyIn(const QString& from, const QString& name) const {
  const QString to = File(name);
  if (!DirectlyIn(path_, to)) return false;
  const int in = ::open(Encoded(from).constData(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  const int out =
      ::open(Encoded(to).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  bool ok = out >= 0;
  QByteArray block(1 << 20, Qt::Uninitialized);
  while (ok) {
    const ssize_t n = ::read(in, block.data(), static_cast<size_t>(block.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    ok = WriteAll(out, block.constData(), n);
  }
  ::close(in);
  if (out >= 0) {
    ok = ::close(out) == 0 && ok;
    if (!ok) ::unlink(Encoded(to).constData());
  }
  return ok;
}

}  // namespace FileGate
