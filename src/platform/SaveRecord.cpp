#include "platform/SaveRecord.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QStringList>
#include <algorithm>
#include <cerrno>
#include <optional>
#include <vector>

#include "platform/FileEntry.h"
#include "platform/FileMessages.h"
#include "platform/Folders.h"
#include "platform/SaveCommit.h"
#include "platform/Services.h"

namespace SaveRecord {

using FileEntry::SystemReason;
using FileGate::IdentityAt;

bool NameTaken(const QString& path) {
  const QFileInfo info(path);
  return info.exists() || info.isSymLink();
}


// Whether two entries record the same thing: the same path, and, but for an
// old version (recorded again when a copy stands for a link) the same
// inode, so that a forget of one program's entry leaves another's at the
// same name.
bool SameEntry(const Leftover& a, const Leftover& b) {
  if (a.path != b.path) return false;
  // A write in place and its check entry stand side by side (a forget of
  // the one drops both).
  if (a.kind != b.kind && a.kind != LeftoverKind::Forget && b.kind != LeftoverKind::Forget &&
      (a.kind == LeftoverKind::InPlaceCheck || b.kind == LeftoverKind::InPlaceCheck))
    return false;
  if (a.kind == LeftoverKind::OldVersion || b.kind == LeftoverKind::OldVersion) return true;
  return a.id.dev == b.id.dev && a.id.ino == b.id.ino;
}

// The entry as the gate sees it: what the program made, for owner (the
// file asked about, for an entry of an earlier version that names none).
// Each kind of entry lies under the names of its own kind only: an old
// version's entry never names a copy's place, nor a copy's entry a kept
// version's.
FileGate::Made MadeOf(const Leftover& e, const QString& owner) {
  const FileGate::Kind kind = e.kind == LeftoverKind::TrashInfo    ? FileGate::Kind::TrashInfo
                              : e.kind == LeftoverKind::OldVersion ? FileGate::Kind::KeptVersion
                                                                   : FileGate::Kind::Copy;
  return FileGate::Made{kind, e.path, e.owner.isEmpty() ? owner : e.owner, e.id};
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
  line += ' ' + LedgerEncode(e.owner) + ' ' + QByteArray::number(e.pid);
  auto hex = [](const QByteArray& b) { return b.isEmpty() ? QByteArray("-") : b.toHex(); };
  if (e.kind == LeftoverKind::InPlace)
    line += ' ' + LedgerEncode(e.kept) + ' ' + (e.digest.isEmpty() ? "-" : e.digest.toHex()) + ' ' +
            QByteArray::number(e.newSize);
  else if (e.kind == LeftoverKind::InPlaceCheck)
    line += ' ' + LedgerEncode(e.fresh) + ' ' + QByteArray::number(e.markAt) + ' ' + hex(e.mark) +
            ' ' + hex(e.unmarked) + ' ' + QByteArray::number(e.giveOurs) + ' ' +
            QByteArray::number(e.giveSize) + ' ' + QByteArray::number(e.giveLength) + ' ' +
            hex(e.giveTheirs);
  else if (!e.digest.isEmpty())
    line += ' ' + e.digest.toHex();
  if (e.kind == LeftoverKind::OldVersion && e.keeper > 0)
    line += " G" + QByteArray::number(e.keeper);
  return line + '\n';
}

// An entry of an earlier version: kind, device, inode, size, time of
// change, path.
QByteArray LedgerEarlierLine(const Leftover& e) {
  QByteArray line(1, static_cast<char>(e.kind));
  for (const qint64 n : {qint64(e.id.dev), qint64(e.id.ino), e.id.size, e.id.mtime})
    line += ' ' + QByteArray::number(n);
  return line + ' ' + LedgerEncode(e.path) + '\n';
}

// An entry of this version (ten fields; eleven for a copy or a kept
// version whose inode number does not last, with the digest of its bytes;
// thirteen for a write
// in place) or of an earlier one (six: kind, device, inode, size, time of
// change, path), only when the line is one the program writes, byte for
// byte: a line cut short, or changed by anything else (a sync tool, a
// restore, a damaged disk), is passed over.
std::optional<Leftover> LedgerParse(const QByteArray& line) {
  QList<QByteArray> fields = line.split(' ');
  // A kept version that gives way to a later one ends with its keeper.
  qint64 keeper = 0;
  if ((fields.size() == 11 || fields.size() == 12) && fields.back().startsWith('G') &&
      fields[0] == QByteArray(1, static_cast<char>(LeftoverKind::OldVersion))) {
    bool ok = false;
    keeper = fields.back().mid(1).toLongLong(&ok);
    if (!ok || keeper <= 0) return std::nullopt;
    fields.removeLast();
  }
  if ((fields.size() != 6 && fields.size() != 10 && fields.size() != 11 && fields.size() != 13 &&
       fields.size() != 18) ||
      fields[0].size() != 1 ||
      (fields.size() == 13) != (fields[0][0] == static_cast<char>(LeftoverKind::InPlace)) ||
      (fields.size() == 18) != (fields[0][0] == static_cast<char>(LeftoverKind::InPlaceCheck)))
    return std::nullopt;
  Leftover e;
  e.kind = static_cast<LeftoverKind>(fields[0][0]);
  e.keeper = keeper;
  switch (e.kind) {
    case LeftoverKind::OldVersion:
    case LeftoverKind::SaveCopy:
    case LeftoverKind::ProgramCopy:
    case LeftoverKind::TrashInfo:
    case LeftoverKind::InPlace:
    case LeftoverKind::InPlaceCheck:
    case LeftoverKind::Forget: break;
    default: return std::nullopt;
  }
  bool ok[8] = {true, true, true, true, true, true, true, true};
  e.id.dev = fields[1].toULongLong(&ok[0]);
  e.id.ino = fields[2].toULongLong(&ok[1]);
  e.id.size = fields[3].toLongLong(&ok[2]);
  e.id.mtime = fields[4].toLongLong(&ok[3]);
  e.path = LedgerDecode(fields[5]);
  if (fields.size() >= 10) {
    e.id.btime = fields[6].toLongLong(&ok[4]);
    e.id.ctime = fields[7].toLongLong(&ok[5]);
    e.owner = LedgerDecode(fields[8]);
    e.pid = fields[9].toLongLong(&ok[6]);
    ok[7] = e.owner.isEmpty() || QDir::isAbsolutePath(e.owner);
    if (fields.size() == 11) {
      // Only a copy's or a kept version's, and only a whole digest.
      e.digest = QByteArray::fromHex(fields[10]);
      ok[7] = ok[7] && e.kind != LeftoverKind::TrashInfo &&
              e.digest.size() == QCryptographicHash::hashLength(FileGate::kDigest);
    }
    if (fields.size() == 13) {
      e.kept = LedgerDecode(fields[10]);
      e.digest = fields[11] == "-" ? QByteArray() : QByteArray::fromHex(fields[11]);
      e.newSize = fields[12].toLongLong(&ok[7]);
      ok[7] = ok[7] && QDir::isAbsolutePath(e.kept) && QDir::isAbsolutePath(e.owner);
    }
    if (fields.size() == 18) {
      auto unhex = [](const QByteArray& f) {
        return f == "-" ? QByteArray() : QByteArray::fromHex(f);
      };
      bool n[4] = {false, false, false, false};
      e.fresh = LedgerDecode(fields[10]);
      e.markAt = fields[11].toLongLong(&n[0]);
      e.mark = unhex(fields[12]);
      e.unmarked = unhex(fields[13]);
      e.giveOurs = fields[14].toLongLong(&n[1]);
      e.giveSize = fields[15].toLongLong(&n[2]);
      e.giveLength = fields[16].toLongLong(&n[3]);
      e.giveTheirs = unhex(fields[17]);
      ok[7] = n[0] && n[1] && n[2] && n[3] && QDir::isAbsolutePath(e.owner) &&
              (e.fresh.isEmpty() || QDir::isAbsolutePath(e.fresh)) &&
              e.mark.size() == e.unmarked.size();
    }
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
  // A size not known yet is only ever written for a copy or an info file
  // named from its start, while it is written; an old version is recorded
  // whole.
  if (e.id.size < -1 || (e.id.size == -1 && e.kind == LeftoverKind::OldVersion))
    return std::nullopt;
  const QByteArray written = fields.size() == 6 ? LedgerEarlierLine(e) : LedgerLine(e);
  if (written.size() != line.size() + 1 || !written.startsWith(line)) return std::nullopt;
  return e;
}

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

// Whether the record could not be written at its last try: the user is
// told once, until a write succeeds again.
bool g_ledgerFailed = false;

void LedgerFailed(const QString& path, int error) {
  if (g_ledgerFailed) return;
  g_ledgerFailed = true;
  Services::instance().ShowMessage(FileMessages::About(
      path.isEmpty() ? QStringLiteral("Interrupted saves") : path,
      "The program's record of interrupted saves cannot be written" +
          (path.isEmpty()
               ? QString()
               : " in \"" + QDir::toNativeSeparators(QFileInfo(path).absolutePath()) + "\"") +
          ". Until it can, a save keeps no old version beside the file it replaces unless it "
          "names it to you, and what a "
          "save cut short leaves beside a file stays there.",
      SystemReason(error)));
}

// The record is shared by every run of the program (two windows' worth of
// runs on one home): each append, and the rewrite that compacts it, holds
// the record's lock (flock) while it looks at its end and writes, so that
// no run's line runs into another's cut line, is cut back with it, or lands
// in a file a rewrite has replaced.
struct LedgerHandle {
  int fd = -1;
  // Whether the lock is held: not on a file system that has none.
  bool locked = false;
};

// Whether fd is still the file at path.
bool LedgerIsAt(int fd, const QString& path) {
  struct stat held {
  }, at{};
  return ::fstat(fd, &held) == 0 && ::lstat(QFile::encodeName(path).constData(), &at) == 0 &&
         held.st_dev == at.st_dev && held.st_ino == at.st_ino;
}

// The record at path opened for appending and locked: when a rewrite
// replaced it while this run waited for the lock, the file now at the name.
// fd -1, with errno saying why, when it cannot be opened.
LedgerHandle LedgerOpen(const QString& path) {
  for (int attempt = 0; attempt < 16; ++attempt) {
    LedgerHandle h;
    h.fd = ::open(QFile::encodeName(path).constData(),
                  O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (h.fd < 0) return h;
    struct stat st {};
    if (::fstat(h.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      ::close(h.fd);
      errno = EISDIR;
      return LedgerHandle{};
    }
    int locked = 0;
    while ((locked = ::flock(h.fd, LOCK_EX)) != 0 && errno == EINTR) {
    }
    h.locked = locked == 0;
    if (!h.locked || LedgerIsAt(h.fd, path)) return h;
    ::close(h.fd);
  }
  errno = EBUSY;
  return LedgerHandle{};
}

// The record's handle this run holds locked while it rewrites the record:
// what the rewrite itself appends goes through it.
LedgerHandle g_ledgerHeld;

// Adds lines to the record, each whole: a line cut by an earlier end of a
// process is closed first, so that it cannot run into the new ones, and a
// write that fails (a full disk) takes back what it wrote of its lines (only
// under the lock: unlocked, another run's line may follow them, and the cut
// line is left for the next append to close).
bool LedgerAppend(const std::vector<Leftover>& entries) {
  if (entries.empty()) return true;
  const QString path = LedgerPath();
  if (path.isEmpty() || !FileEntry::AbsentOrFile(path)) {
    LedgerFailed(path, path.isEmpty() ? ENOENT : EISDIR);
    return false;
  }
  const bool held = g_ledgerHeld.fd >= 0 && LedgerIsAt(g_ledgerHeld.fd, path);
  const LedgerHandle h = held ? g_ledgerHeld : LedgerOpen(path);
  if (h.fd < 0) {
    LedgerFailed(path, errno);
    return false;
  }
  struct stat st {};
  bool ok = ::fstat(h.fd, &st) == 0 && S_ISREG(st.st_mode);
  int error = ok ? 0 : EISDIR;
  QByteArray bytes;
  char last = '\n';
  if (ok && st.st_size > 0 && ::pread(h.fd, &last, 1, st.st_size - 1) == 1 && last != '\n')
    bytes += '\n';
  for (const Leftover& e : entries) bytes += LedgerLine(e);
  if (ok && !FileEntry::WriteAll(h.fd, bytes.constData(), bytes.size())) {
    ok = false;
    error = errno ? errno : ENOSPC;
    if (h.locked && ::ftruncate(h.fd, st.st_size) != 0) {
      // What stays of the cut line is closed by the next append.
    }
  }
  if (!held) ::close(h.fd);
  if (!ok) {
    LedgerFailed(path, error);
    return false;
  }
  g_ledgerFailed = false;
  if (st.st_size + bytes.size() > kLedgerCompact) LedgerCompact();
  return true;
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

// Whether the file now at the entry's path is the one the entry records,
// where the program puts such a file.
bool LeftoverStillThere(const Leftover& e, const QString& owner) {
  return FileGate::StillMade(MadeOf(e, owner));
}

// Whether the folder at path is there, on the device an entry recorded: a
// folder that is not there, or lies on another device (the empty folder a
// disk is mounted on while it is away, or another disk mounted there), says
// nothing of the files recorded in it.
// An entry that holds the digest of its file's bytes was made on a disk
// that numbers its files anew when it is read in again, and whose device
// number need not last either (FUSE's, when another disk was mounted
// meanwhile): a folder on such a disk is taken for its own, and the file
// known there by its bytes.
bool OnRecordedDevice(const QString& folder, const Leftover& e) {
  struct stat st {};
  if (::stat(QFile::encodeName(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  return e.id.dev == 0 || static_cast<quint64>(st.st_dev) == e.id.dev ||
         (!e.digest.isEmpty() && e.kind != LeftoverKind::InPlace &&
          !FileGate::LastingInodes(folder));
}

// Whether the file an entry records is gone for good: its folder is there,
// on the recorded device, and holds no longer that file. Otherwise (a disk
// not mounted now) the entry stays.
bool LeftoverGone(const Leftover& e) {
  return OnRecordedDevice(QFileInfo(e.path).absolutePath(), e) && !FileGate::IsStill(e.path, e.id);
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

// Whether the file at path has another name as well (the drawing it was
// kept for, renamed since its save was cut; a second link the user made):
// nothing of it is lost when this name goes, and the trash is no place for
// a second name of a live file, which would change with it.
bool SecondName(const QString& path) {
  const std::optional<FileId> now = IdentityAt(path);
  return now && now->links > 1;
}

// Whether a kept version holds one of the versions a writer's own earlier
// saves replaced.
bool KeptByEarlierSave(const Leftover& e, const std::vector<FileId>& earlier,
                       const std::vector<QByteArray>& earlierDigests) {
  const FileId& id = e.id;
  // Kept by a run that has ended, of a writer that keeps one version.
  if (e.keeper > 0 && e.keeper != ::getpid() && ::kill(static_cast<pid_t>(e.keeper), 0) != 0 &&
      errno == ESRCH)
    return true;
  if (!e.digest.isEmpty() &&
      std::find(earlierDigests.begin(), earlierDigests.end(), e.digest) != earlierDigests.end())
    return true;
  // A second name of that very version, or a whole copy of it, which
  // keeps its size and time of change (a save into the file keeps its
  // old version so, and a disk without links too).
  return std::any_of(earlier.begin(), earlier.end(), [&](const FileId& w) {
    return FileGate::SameWrite(id, w) ||
           (id.dev == w.dev && id.size == w.size && id.mtime == w.mtime && id.mtime != 0);
  });
}

// Compaction writes through a recorded save, which appends to the record;
// it must not start another compaction.
bool g_compacting = false;

// A record damaged that could not be set aside: kept as it is, never
// rewritten, in this run; and told once.
bool g_ledgerKeptDamaged = false;

// Whether a line that does not parse is one a kill cut short: a kind the
// program writes, then fields of the characters it writes in them (digits,
// a path's percent-encoded bytes, a digest's hex). Anything else was
// changed by something other than the program.
bool LedgerCutLine(const QByteArray& line) {
  if (line.isEmpty()) return true;
  if (!QByteArrayView("BCTIWPX").contains(line[0]) || (line.size() > 1 && line[1] != ' '))
    return false;
  for (const char c : line.sliced(1))
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
          QByteArrayView(" -._~/%").contains(c)))
      return false;
  return true;
}

bool LedgerDamaged(const QByteArray& bytes) {
  for (const QByteArray& line : bytes.split('\n'))
    if (!LedgerParse(line) && !LedgerCutLine(line)) return true;
  return false;
}

void LedgerTellDamage(const QString& path, const QString& what) {
  Services::instance().ShowMessage(FileMessages::About(
      path,
      "The program's record of interrupted saves is damaged: it holds lines the program "
      "never writes. " +
          what));
}

// With the record locked (h): where it is damaged, set aside, and what
// could be read of it written to a new record; or, where it cannot be set
// aside, kept as it is. Whether it was damaged.
bool LedgerSetAsideDamaged(const QString& path, const LedgerHandle& h) {
  if (g_ledgerKeptDamaged) return true;
  QByteArray bytes(kLedgerBytes, Qt::Uninitialized);
  const ssize_t n = ::pread(h.fd, bytes.data(), static_cast<size_t>(bytes.size()), 0);
  if (n <= 0) return false;
  bytes.resize(n);
  if (!LedgerDamaged(bytes)) return false;
  const std::vector<Leftover> entries = LedgerRead().entries;
  QString aside, why;
  if (!FileGate::SetAsideAsBad(path, &aside, &why)) {
    g_ledgerKeptDamaged = true;
    LedgerTellDamage(path, "It could not be set aside (" + why +
                               "): it stays as it is, and what it names that the program could "
                               "not read is left where it is.");
    return true;
  }
  LedgerAppend(entries);
  LedgerTellDamage(path, "It was set aside as \"" + QDir::toNativeSeparators(aside) +
                             "\", and what could be read of it goes on in a new record; a file a "
                             "damaged line named is left where it is, for you to look at.");
  return true;
}

void LedgerCheck() {
  const QString path = LedgerPath();
  if (path.isEmpty() || FileEntry::KindOf(path) != FileEntry::Kind::File) return;
  const LedgerHandle h = LedgerOpen(path);
  if (h.fd < 0) return;
  if (h.locked) {
    g_ledgerHeld = h;
    LedgerSetAsideDamaged(path, h);
    g_ledgerHeld = LedgerHandle{};
  }
  ::close(h.fd);
}

void LedgerCompact() {
  if (g_compacting) return;
  // Locked from the reading to the new record's taking its name: another
  // run's line waits, then goes into the new record.
  const QString path = LedgerPath();
  const LedgerHandle h = path.isEmpty() ? LedgerHandle{} : LedgerOpen(path);
  if (h.fd < 0) return;
  if (!h.locked) {
    // Without a lock the rewrite could drop a line another run appends
    // meanwhile: the record only grows, within its bound.
    ::close(h.fd);
    return;
  }
  g_compacting = true;
  g_ledgerHeld = h;
  struct Done {
    ~Done() {
      g_compacting = false;
      ::close(g_ledgerHeld.fd);
      g_ledgerHeld = LedgerHandle{};
    }
  } done;
  // Damaged lines are never compacted away unseen.
  if (LedgerSetAsideDamaged(path, h)) return;
  const Ledger before = LedgerRead();
  if (before.lines <= static_cast<qsizetype>(before.entries.size()) * 2 + 16) return;
  // The copy this rewrite writes is itself recorded, in the record it
  // replaces, until it has taken its place.
  SaveCommit::RecordedSave save(path, SaveCommit::RecordedSave::Copy::Program);
  if (!save.Open()) return;
  QByteArray bytes;
  for (const Leftover& e : LedgerRead().entries) bytes += LedgerLine(e);
  if (save.File().write(bytes) == bytes.size()) save.Commit();
}

}  // namespace SaveRecord
