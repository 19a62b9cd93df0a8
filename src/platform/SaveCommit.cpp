#include "platform/SaveCommit.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QStringList>
#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "platform/FileAttributes.h"
#include "platform/FileEntry.h"
#include "platform/FileMessages.h"
#include "platform/SaveRecord.h"
#include "platform/Services.h"
#include "platform/Trash.h"
#include "platform/WorkThreads.h"

namespace SaveCommit {

// What the commit's steps share; named, since a save's state holds a copy
// file of this kind.
namespace internal {

using namespace SaveRecord;
using FileEntry::SystemReason;
using FileGate::IdentityAt;
using FileGate::IdentityOf;

qsizetype SaveNameBytes(const QString& name) { return QFile::encodeName(name).size(); }

// Whether a write's words say the disk had no room for it.
bool NoRoomWords(const QString& why) {
  return FileMessages::NoRoom(why) || why.isEmpty() || why == QLatin1String("Unknown error") ||
         why == QLatin1String("Writing canceled by application") ||
         why == FileMessages::WriteFailure(QString());
}

// A reason given after a sentence: in brackets, or, where it is a sentence
// itself (the words a full disk gets), after it as one.
QString ReasonAfter(const QString& why) {
  if (why.isEmpty()) return QString();
  return why.endsWith('.') ? " " + why : " (" + why + ").";
}

// Why the copy of the version a save replaces could not be kept beside its
// file; where the disk is full, what the copy is for (kept).
QString CopyFailure(const QString& why, const char* kept) {
  if (NoRoomWords(why))
    return QStringLiteral("There is no room on the disk for the copy of the version it replaces, "
                          "which this save keeps beside the file ") +
           QLatin1String(kept) + QStringLiteral(": free some room on it, or save elsewhere.") +
           ReasonAfter(why);
  return "The version it replaces could not be copied beside the file to be kept." +
         ReasonAfter(why);
}

// On a disk without links, where only a copy keeps the old version.
QString KeptCopyFailure(const QString& why) {
  return CopyFailure(why, "(this disk keeps no second name of a file)");
}

// For a save into the file, whose copy lets a cut write be put back.
QString InPlaceCopyFailure(const QString& why) {
  return CopyFailure(why, "while it writes into it (it keeps the file's owner and group)");
}

// Whether another process is saving real into the file at this moment
// (another window, another copy of the program): its entries are on
// record under its process while it runs.
bool SaveUnderWayElsewhere(const QString& real) {
  const std::vector<Leftover> entries = LedgerRead().entries;
  return std::any_of(entries.begin(), entries.end(), [&](const Leftover& e) {
    return e.owner == real && e.pid > 0 && e.pid != ::getpid() && InProgress(e);
  });
}

// Where the gate found the program's own copy no longer as this save
// wrote it, when it was to take the file's name: the program's own check,
// not a permission the user lacks.
QString CopyChangedWords() {
  return QStringLiteral(
      "The copy this save wrote beside the file was no longer as it wrote it when it was to "
      "take the file's name, so it did not take it: the file was left as it was.");
}

QString AnotherSaveWords() {
  return QStringLiteral(
      "Another save of this file is under way, in another window or another copy of the "
      "program: this one was not made. Save again once that one is done.");
}

// Where the old version of real is kept: its backup name, or, when another
// file holds that name, the first free name with a number after it; what
// the program adds after the file's name is shortened to fit the folder. A
// leftover of ours there that holds a version the writer's earlier saves
// replaced is an older kept version of its, which goes; any other stays. Empty when
// no name is free, with noRoom set when not even a shortened name fits
// beside the file, or when the name the save gives is not one the program
// knows for a kept version again.
QString BackupPathFor(const QString& real, const QString& backupName, bool& noRoom,
                      const std::vector<FileId>& earlier,
                      const std::vector<QByteArray>& earlierDigests,
                      const std::function<bool(const QString&)>& holdsOld = nullptr,
                      std::optional<Leftover>* held = nullptr) {
  const QFileInfo info(real);
  const QDir folder(info.absolutePath());
  const qsizetype max = FileGate::NameMax(info.absolutePath());
  const qsizetype keep =
      backupName.startsWith(info.fileName()) ? info.fileName().size() + 1 : backupName.size();
  const std::vector<Leftover> entries = LedgerRead().entries;
  noRoom = false;
  for (int n = 1; n <= 1000; ++n) {
    const QString name =
        FileGate::FitName(backupName, n == 1 ? QString() : "." + QString::number(n), keep, max);
    const QString candidate = folder.filePath(name);
    if (name.isEmpty() || !FileGate::InPlace(FileGate::Kind::KeptVersion, candidate, real)) {
      noRoom = true;
      return QString();
    }
    if (!NameTaken(candidate)) return candidate;
    // A version kept there before that holds the very version to keep (a
    // cut save's, on a disk the trash is not on) keeps it still: no second
    // one beside it.
    const auto same = std::find_if(entries.begin(), entries.end(), [&](const Leftover& e) {
      return held && holdsOld && e.path == candidate && e.kind == LeftoverKind::OldVersion &&
             !InProgress(e) && LeftoverStillThere(e, real) && holdsOld(candidate);
    });
    if (same != entries.end()) {
      *held = *same;
      return candidate;
    }
    // Known by its identity, or, on a disk whose inode numbers do not last
    // (and whose renames date a file anew), by its bytes where it lies.
    std::optional<FileGate::Made> known;
    const auto ours = std::find_if(entries.begin(), entries.end(), [&](const Leftover& e) {
      if (e.path != candidate || e.kind != LeftoverKind::OldVersion || InProgress(e) ||
          !KeptByEarlierSave(e, earlier, earlierDigests))
        return false;
      known = MadeOf(e, real);
      if (!FileGate::StillMade(*known)) known = FileGate::KnownByContent(*known, e.digest);
      return known.has_value();
    });
    if (ours != entries.end() && !FileEntry::SameFile(candidate, real) &&
        FileGate::Remove(*known)) {
      LedgerForget({*ours});
      return candidate;
    }
  }
  return QString();
}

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

// The digest of what a save writes, taken on the program's pool as the
// bytes go by: the window's thread copies each megabyte once rather than
// hashing it. Blocks are hashed in order, one at a time; the result waits
// for those still out, hashing them itself where the pool has not come to
// them, and so does a writer that gets far ahead.
class DigestAway {
 public:
  void addData(QByteArrayView bytes) {
    pending_.append(bytes.data(), bytes.size());
    if (pending_.size() >= kBlock) Submit();
  }
  QByteArray result() {
    if (!pending_.isEmpty()) {
      std::lock_guard lock(s_->m);
      s_->queue.push_back(std::move(pending_));
      pending_ = QByteArray();
    }
    Drain(*s_);
    return s_->hash.result();
  }

 private:
  static constexpr qsizetype kBlock = qsizetype{1} << 20;
  static constexpr std::size_t kMostOut = 4;
  struct Shared {
    std::mutex m;
    std::condition_variable turn;
    std::deque<QByteArray> queue;
    bool hashing = false;
    bool jobOut = false;
    QCryptographicHash hash{FileGate::kDigest};
  };

  void Submit() {
    bool start = false, behind = false;
    {
      std::lock_guard lock(s_->m);
      s_->queue.push_back(std::move(pending_));
      start = !s_->jobOut;
      s_->jobOut = true;
      behind = s_->queue.size() > kMostOut;
    }
    pending_ = QByteArray();
    // Without room for the pool's job the blocks are hashed here.
    if (start && !WorkThreads::Try_Start([s = s_] {
          std::unique_lock lock(s->m);
          while (!s->hashing && !s->queue.empty()) Hash(*s, lock);
          s->jobOut = false;
        })) {
      {
        std::lock_guard lock(s_->m);
        s_->jobOut = false;
      }
      behind = true;
    }
    if (behind) Drain(*s_);
    pending_.reserve(kBlock);
  }
  // The next block hashed, the lock let go meanwhile.
  static void Hash(Shared& s, std::unique_lock<std::mutex>& lock) {
    const QByteArray block = std::move(s.queue.front());
    s.queue.pop_front();
    s.hashing = true;
    lock.unlock();
    s.hash.addData(block);
    lock.lock();
    s.hashing = false;
    s.turn.notify_all();
  }
  // Every block out hashed, by this thread where the pool's is not at it.
  static void Drain(Shared& s) {
    std::unique_lock lock(s.m);
    while (s.hashing || !s.queue.empty()) {
      if (s.hashing)
        s.turn.wait(lock);
      else
        Hash(s, lock);
    }
  }

  std::shared_ptr<Shared> s_ = std::make_shared<Shared>();
  QByteArray pending_;
};

// QSaveFile, remembering a write that failed: its own record of that is
// kept from its users, and the commit a save makes itself must not put a
// file cut by a full disk in place.
class SaveCopyFile final : public QSaveFile {
 public:
  using QSaveFile::QSaveFile;
  bool failed = false;
  QString why;
  // The digest of the bytes written, while they were written in one run
  // from the start (a seek elsewhere ends it).
  DigestAway digest;
  qint64 digested = 0;
  bool inOrder = true;
  // Where its inode number does not last: handed the digest of its first
  // FileGate::kCutCopyHead bytes once they are out of this process, by
  // which a copy cut while it is written is known again where it lies.
  std::function<void(const QByteArray&)> headOut;
  QCryptographicHash head{FileGate::kDigest};

  bool seek(qint64 pos) override {
    if (pos != digested) inOrder = false;
    return QSaveFile::seek(pos);
  }

 protected:
  qint64 writeData(const char* data, qint64 len) override {
    // The start its entry is to learn goes out alone, and is noted before
    // the rest is written: a write of the whole drawing at once, cut, must
    // not leave the copy unknown.
    if (headOut && inOrder && digested < FileGate::kCutCopyHead &&
        digested + len > FileGate::kCutCopyHead) {
      const qint64 first = FileGate::kCutCopyHead - digested;
      const qint64 start = WritePart(data, first);
      if (start != first) return start;
      const qint64 rest = WritePart(data + first, len - first);
      return rest < 0 ? first : first + rest;
    }
    return WritePart(data, len);
  }

 private:
  qint64 WritePart(const char* data, qint64 len) {
    const qint64 written = QSaveFile::writeData(data, len);
    if (written != len && !failed) {
      failed = true;
      why = errorString();
    }
    if (written > 0 && inOrder) {
      if (headOut && digested < FileGate::kCutCopyHead) {
        const qint64 take = std::min(written, FileGate::kCutCopyHead - digested);
        head.addData(QByteArrayView(data, take));
        if (digested + take == FileGate::kCutCopyHead && QSaveFile::flush())
          std::exchange(headOut, nullptr)(head.result());
      }
      digest.addData(QByteArrayView(data, written));
      digested += written;
    }
    return written;
  }
};

// Whether a failed flush to disk means the content may not be there: not
// when the file system has no such thing to do.
bool SyncFailed(int handle) {
  if (::fsync(handle) == 0) return false;
  return errno != EINVAL && errno != EROFS && errno != ENOTSUP;
}

}  // namespace internal

using namespace internal;

struct RecordedSave::State {
  QString path;
  Copy copy = Copy::Work;
  // The file replaced: the one a link at the name leads to.
  QString real;
  // The shorter name in real's folder written through when real's name is
  // too long for QSaveFile's named copy beside it.
  QString alias;
  std::unique_ptr<SaveCopyFile> file;
  // The copy's entry while it has a name (QSaveFile's named copy from the
  // start), and the alias's once it is to take the copy.
  std::vector<Leftover> records;
  QString error;
  bool ended = false;
  // A copy that only takes a name nothing holds (WriteCopy's).
  bool anew = false;
  // The file put in place, once it is.
  std::optional<FileId> written;
  // What the commit replaces, once ReplaceKeepingOld has kept it: that very
  // version (expect; none for nothing there), and nothing else put at the
  // name meanwhile. expectLinked: expect is the inode the kept version is a
  // second name of, so that whatever comes out of the name is it when it is
  // that inode; otherwise (a copy kept, or none) the version as checked.
  bool exact = false;
  std::optional<FileId> expect;
  bool expectLinked = false;
  // A handle on the version checked, while the save runs, and that
  // version as it is held (nothing may write into it meanwhile).
  int expectHandle = -1;
  std::optional<FileId> expectHeld;
  // The name held another version than expect (found: what it held).
  bool changed = false;
  std::optional<FileId> found;
  // The old version's copy found no room on the disk.
  bool noRoomToKeep = false;
  // The new file could not take the old one's owner, group or an
  // attribute, or no rename over the old one can work (another's file in
  // a folder that keeps each user's files to that user): the save writes
  // into the old file itself, once a whole copy of it is kept beside it
  // and recorded. attributed: the new file was given what it could take.
  bool inPlace = false;
  bool attributed = false;
  // Where this save's bytes were kept beside the file, another program
  // having written into it meanwhile (otherWrote).
  QString savedAside;
  bool otherWrote = false;
  // Another save of the file into it was under way: this one stopped.
  bool busy = false;
  // What a write into the file marks it with while it runs.
  FileGate::CutMark mark;
  // The gate found the copy no longer the file this save made.
  bool copyChanged = false;
  // Why a step of the gate failed, errno e: its own check in its own
  // words, else the system's.
  void GateFailed(int e) {
    copyChanged = e == ESTALE;
    error = copyChanged ? CopyChangedWords() : SystemReason(e);
  }
  // The copy an entry records, as it is now. A rename gives a file a new
  // time of change on some file systems (FAT's through FUSE, in its
  // two-second steps), whose inode numbers do not last either: there the
  // copy is known again by what lasts, its place, name, size and the
  // digest of its bytes, and recorded so.
  FileGate::Made Known(const Leftover& e) {
    const FileGate::Made made = MadeOf(e);
    // A copy still written holds only the digest of its start.
    if (e.digest.isEmpty() || e.id.size < 0 || FileGate::StillMade(made)) return made;
    const std::optional<FileGate::Made> known = FileGate::KnownByContent(made, e.digest);
    if (!known) return made;
    Leftover now = e;
    now.id = known->id;
    now.id.ctime = 0;
    LedgerNote(now);
    return *known;
  }
  bool Busy() {
    if (!SaveUnderWayElsewhere(real)) return false;
    busy = true;
    error = AnotherSaveWords();
    return true;
  }

  ~State() { ReleaseExpected(); }
  // Gives the new file, written whole, what the old one at from carries,
  // once; where it cannot take it all, the save goes in place. Its bytes
  // are all out first: a write by another than the administrator clears
  // the set-user and set-group bits again.
  void TakeAttributes(const QString& from) {
    if (attributed || inPlace || !file) return;
    attributed = true;
    inPlace = FileAttributes::Give(from, file->handle()) == FileAttributes::Given::NotTaken;
  }
  // A handle that reads the new file's bytes from its start: its own, as
  // /proc gives it, or its name; -1 when neither.
  int ReadableCopy() const {
    const int handle = file->handle();
    const QByteArray proc = "/proc/self/fd/" + QByteArray::number(handle);
    int fd = ::open(proc.constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) return fd;
    const std::optional<FileId> id = IdentityOf(handle);
    for (const Leftover& e : records) {
      fd = ::open(QFile::encodeName(e.path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
      if (fd < 0) continue;
      const std::optional<FileId> at = IdentityOf(fd);
      if (id && at && at->dev == id->dev && at->ino == id->ino) return fd;
      ::close(fd);
    }
    return -1;
  }
  // What became of a write in place.
  enum class InPlaceEnd {
    Written,  // the file holds the new bytes, whole, where the name leads
    Kept,     // it holds the version it had: nothing written, or put back
    Changed,  // another version took the name: that one is left as it is
    Cut,      // cut short and not put back yet: the record puts it back
  };
  // The new bytes written into real, the version given, whose whole copy
  // kept is beside it and on record (its name on disk first); the write is
  // recorded before a byte changes, and a write that fails puts the kept
  // bytes back at once. written: the file as it is at the end.
  InPlaceEnd WriteInPlace(const Leftover& kept, const FileId& version) {
    // The kept copy as it is now (renamed into its name, on a disk that
    // dates a rename anew, it is known by its bytes).
    const FileGate::Made made = Known(kept);
    const QString folder = QFileInfo(real).absolutePath();
    if (const int dir =
            ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        dir >= 0) {
      SyncFailed(dir);
      ::close(dir);
    }
    const int from = ReadableCopy();
    if (from < 0) {
      error = SystemReason(errno);
      return InPlaceEnd::Kept;
    }
    const std::optional<FileId> copied = IdentityOf(from);
    Leftover w{LeftoverKind::InPlace, version, real, real, ::getpid()};
    w.kept = made.path;
    w.newSize = copied ? copied->size : -1;
    w.digest = copied && file->inOrder && file->digested == copied->size ? file->digest.result()
                                                                         : FileGate::DigestOf(from);
    // The new bytes under a name on record while they are written into
    // the file, by which a later start tells what a cut left there.
    const std::optional<Leftover> fresh = w.digest.isEmpty() ? std::nullopt : NameFresh(w.digest);
    // Named here, not by QSaveFile, which removes its own named copy when
    // the save is given up.
    const bool freshLinked =
        fresh && std::none_of(records.begin(), records.end(),
                              [&](const Leftover& r) { return r.path == fresh->path; });
    Leftover check{LeftoverKind::InPlaceCheck, version, real, real, ::getpid()};
    if (fresh) check.fresh = fresh->path;
    if (mark.at >= 0 && copied && mark.at + mark.bytes.size() <= copied->size) {
      QByteArray under(mark.bytes.size(), '\0');
      if (::pread(from, under.data(), static_cast<size_t>(under.size()), mark.at) == under.size()) {
        check.markAt = mark.at;
        check.mark = mark.bytes;
        check.unmarked = under;
      }
    }
    const FileGate::CutMark marked{check.markAt, check.mark};
    auto dropFresh = [&](bool keep) {
      if (!fresh) return;
      if (keep) {
        // Beside the file, on no record: the user's.
        LedgerForget({*fresh});
      } else if (FileGate::Remove(MadeOf(*fresh)) || !NameTaken(fresh->path)) {
        LedgerForget({*fresh});
      }
    };
    if (w.digest.isEmpty() || !LedgerAppend({w, check})) {
      ::close(from);
      dropFresh(false);
      error = QStringLiteral(
          "The file could not be written into, which keeps its owner and group: the program's "
          "record of interrupted saves cannot be written.");
      return InPlaceEnd::Kept;
    }
    if (g_atCommitStep) g_atCommitStep(CommitStep::Replace, real);
    FileGate::InPlaceWrite out;
    const bool done = FileGate::WriteInPlace(real, version, made, from, out, marked,
                                             [&](const FileGate::GiveBack& g) {
                                               Leftover giving = check;
                                               giving.giveOurs = g.ours;
                                               giving.giveSize = g.size;
                                               giving.giveLength = g.length;
                                               giving.giveTheirs = g.theirs;
                                               LedgerNote(giving);
                                             });
    const int e = errno;
    if (done) {
      dropFresh(false);
      // Where the name still leads: a version renamed over it meanwhile
      // stays there, told. The file was read back whole once on disk
      // (the gate's last step): what changes it from here on changes this
      // version, which the drawing knows by what the write left.
      ::close(from);
      LedgerForget({w});
      const std::optional<FileId> now = IdentityAt(real);
      if (!now || now->dev != version.dev || now->ino != version.ino || !out.left) {
        Changed(now);
        return InPlaceEnd::Changed;
      }
      written = *out.left;
      return InPlaceEnd::Written;
    }
    if (out.otherWrote) {
      // What the other program made of the file stays; where this save's
      // bytes could be told from its, they were put back as they were.
      // The old version is the kept copy's, and this save's bytes are
      // kept beside the file. A give-back the user stopped stays on record,
      // with the save's copy it reads, for the next start to finish.
      const bool stopped = out.givingBackStopped;
      if (!stopped) LedgerForget({w});
      QString whyNotAside;
      const QString aside = freshLinked && FileGate::StillMade(MadeOf(*fresh))
                                ? fresh->path
                                : SaveAside(from, &whyNotAside);
      if (!stopped) dropFresh(freshLinked && aside == fresh->path);
      ::close(from);
      Changed(IdentityAt(real));
      savedAside = aside;
      otherWrote = true;
      const QString name = QFileInfo(real).fileName();
      QString what;
      if (!out.touched)
        what = QStringLiteral(
            "before this save wrote any of it: the file holds what the other program left in "
            "it.");
      else if (stopped)
        what = "giving back the bytes this save had written into it was stopped: \"" + name +
               "\" holds parts of several versions until the program's next start gives the "
               "rest back, and is not to be used before.";
      else if (out.theirs)
        what = QStringLiteral(
            "the bytes this save had written into it were put back as they were, so that the "
            "file holds what the other program left in it.");
      else
        what = "its bytes and this save's could not be told apart: \"" + name +
               "\" now holds parts of several versions, and is not to be used as it is.";
      error = "Another program wrote into the file while this version was being saved into it; " +
              what + " " +
              (aside.isEmpty() ? "This version could not be kept beside it" +
                                     (whyNotAside.endsWith('.') ? ". " + whyNotAside
                                      : whyNotAside.isEmpty()   ? QStringLiteral(".")
                                                                : " (" + whyNotAside + ").") +
                                     QStringLiteral(" It is only in the drawing, unsaved.")
                               : "This version was saved beside it as \"" +
                                     QFileInfo(aside).fileName() + "\".") +
              " The version the file held before is kept as \"" + QFileInfo(made.path).fileName() +
              "\".";
      return InPlaceEnd::Changed;
    }
    ::close(from);
    const QString why = FileMessages::WriteFailureIn(folder, SystemReason(e));
    if (!out.touched) {
      dropFresh(false);
      LedgerForget({w});
      if (e == ESTALE) {
        Changed(IdentityAt(real));
        return InPlaceEnd::Changed;
      }
      error = why;
      return InPlaceEnd::Kept;
    }
    if (FileGate::PutBackInPlace(real, version, made, marked)) {
      dropFresh(false);
      LedgerForget({w});
      error = why + " The file holds the version it had.";
      return InPlaceEnd::Kept;
    }
    w.pid = 0;
    check.pid = 0;
    std::vector<Leftover> left{w, check};
    if (fresh) {
      left.push_back(*fresh);
      left.back().pid = 0;
    }
    LedgerAppend(left);
    error = why + " The version it had is kept beside it as \"" + QFileInfo(made.path).fileName() +
            "\", and is put back at the program's next start.";
    return InPlaceEnd::Cut;
  }
  // The save's copy, written whole, under a copy's name beside real and on
  // record (as it is, where it was named from its start), no more open
  // than real: what a later start reads a write into the file cut short
  // against. None where it cannot be named.
  std::optional<Leftover> NameFresh(const QByteArray& digest) {
    const int handle = file->handle();
    std::optional<FileId> id = IdentityOf(handle);
    if (!id) return std::nullopt;
    id->ctime = 0;
    if (id->links > 0) {
      if (records.empty() || !alias.isEmpty()) return std::nullopt;
      Leftover e = Final(records.front(), *id);
      e.digest = FileGate::LastingInodes(QFileInfo(e.path).absolutePath()) ? QByteArray() : digest;
      records.front() = e;
      return LedgerNote(e) ? std::optional<Leftover>(e) : std::nullopt;
    }
    FileAttributes::KeepNoMoreOpen(real, handle);
    if (const std::optional<FileId> now = IdentityOf(handle)) {
      id = now;
      id->ctime = 0;
    }
    const QFileInfo info(real);
    const qsizetype max = FileGate::NameMax(info.absolutePath());
    for (int attempt = 0; attempt < 16; ++attempt) {
      const QString at = info.dir().filePath(
          FileGate::FitName(info.fileName(), "." + FileGate::RandomSuffix(), 1, max));
      if (NameTaken(at)) continue;
      Leftover e = Entry(at, *id);
      if (!FileGate::LastingInodes(info.absolutePath())) e.digest = digest;
      if (!LedgerNote(e)) return std::nullopt;
      if (FileGate::NameUnnamed(handle, FileGate::Kind::Copy, at, real)) return e;
      const int error = errno;
      LedgerForget({e});
      if (error != EEXIST) return std::nullopt;
    }
    return std::nullopt;
  }
  // The bytes this save wrote, kept whole beside real under a copy's name
  // of its own that no record holds (the user's from then on), where
  // another program wrote into the file meanwhile. Empty when they cannot
  // be kept.
  QString SaveAside(int from, QString* why) {
    const QFileInfo info(real);
    const QString source = "/proc/self/fd/" + QString::number(from);
    if (::access(QFile::encodeName(source).constData(), R_OK) != 0) {
      *why = SystemReason(errno);
      return QString();
    }
    for (int attempt = 0; attempt < 16; ++attempt) {
      const QString at =
          info.dir().filePath(FileGate::FitName(info.fileName(), "." + FileGate::RandomSuffix(), 1,
                                                FileGate::NameMax(info.absolutePath())));
      if (NameTaken(at)) continue;
      if (CopyRecorded(source, at, Copy::Program, nullptr, why, real)) return at;
      if (!NameTaken(at)) return QString();
    }
    return QString();
  }
  // A commit that keeps no old version, into the file itself: a whole copy
  // of the version there is kept beside it for as long as the write runs
  // (a copy's name, on record), then goes.
  bool CommitInPlace(const FileId& version) {
    const QFileInfo info(real);
    const int held =
        ::open(QFile::encodeName(real).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    const std::optional<FileId> at = IdentityOf(held);
    if (!at || !FileGate::SameWrite(*at, version)) {
      error = held < 0
                  ? "The version it replaces could not be copied beside the file to be kept (" +
                        SystemReason(errno) + ")."
                  : QStringLiteral(
                        "Another version took the file's place while this one was being "
                        "saved; it was left as it is.");
      if (held >= 0) ::close(held);
      Cancel();
      return false;
    }
    if (Busy()) {
      ::close(held);
      Cancel();
      return false;
    }
    const QString from =
        ::access("/proc/self/fd", X_OK) == 0 ? "/proc/self/fd/" + QString::number(held) : real;
    Leftover kept{Kind(), {}, QString(), real, ::getpid()};
    QString why;
    bool made = false;
    for (int attempt = 0; attempt < 16 && !made; ++attempt) {
      kept.path =
          info.dir().filePath(FileGate::FitName(info.fileName(), "." + FileGate::RandomSuffix(), 1,
                                                FileGate::NameMax(info.absolutePath())));
      if (NameTaken(kept.path)) continue;
      made = CopyRecorded(
          from, kept.path, Copy::Program,
          [&](const FileId& copied, const QByteArray& digest) {
            kept.id = copied;
            kept.id.ctime = 0;
            kept.digest = digest;
            return LedgerNote(kept);
          },
          &why);
      if (!made) break;
    }
    // Copied as it was: its bytes unchanged meanwhile.
    const std::optional<FileId> after = IdentityOf(held);
    ::close(held);
    if (!made) {
      if (!NameTaken(kept.path)) LedgerForget({kept});
      error = InPlaceCopyFailure(why);
      noRoomToKeep = NoRoomWords(why);
      Busy();
      Cancel();
      return false;
    }
    InPlaceEnd end = InPlaceEnd::Changed;
    bool wroteInto = false;
    if (after && FileGate::SameWrite(*after, version)) {
      end = WriteInPlace(kept, version);
      wroteInto = true;
    } else {
      Changed(IdentityAt(real));
    }
    // The copy goes once the file holds a whole version, which is all it
    // was made for; a write cut short keeps it, on record, to be put
    // back. One that another program wrote into or renamed over meanwhile
    // leaves it as the only copy of the version written over, named in
    // the message: the user's from then on, on no record.
    if (end == InPlaceEnd::Written || end == InPlaceEnd::Kept || !wroteInto) {
      if (FileGate::Remove(MadeOf(kept)) || !NameTaken(kept.path)) LedgerForget({kept});
    } else if (end == InPlaceEnd::Changed) {
      LedgerForget({kept});
    } else {
      kept.pid = 0;
      LedgerNote(kept);
    }
    Cancel();
    if (end != InPlaceEnd::Written) return false;
    Forget();
    return true;
  }
  void ReleaseExpected() {
    if (expectHandle >= 0) ::close(expectHandle);
    expectHandle = -1;
  }
  void Changed(const std::optional<FileId>& now) {
    changed = true;
    found = now;
    error = QStringLiteral(
        "Another version took the file's place while this one was being saved; it was left as "
        "it is.");
  }
  // Whether what the name held is the version expected.
  bool IsExpected(const FileId& at) const {
    if (!expect || at.dev != expect->dev || at.ino != expect->ino || at.btime != expect->btime)
      return false;
    return expectLinked || (at.size == expect->size && at.mtime == expect->mtime);
  }
  // The copy, at its name beside real, takes real's name, replacing only
  // the version expected: by an exchange, after which what came out is
  // checked (another version goes back to its name, and the save has
  // changed), or, where the file system cannot exchange, by a rename right
  // after a last look at the name.
  bool PutInPlace(const FileGate::Made& copy) {
    if (!expect) {
      if (g_atCommitStep) g_atCommitStep(CommitStep::Replace, real);
      if (FileGate::Rename(copy, real, false)) return true;
      const int e = errno;
      if (e == EEXIST)
        Changed(IdentityAt(real));
      else
        GateFailed(e);
      return false;
    }
    if (expectHandle >= 0) {
      const std::optional<FileId> held = IdentityOf(expectHandle);
      if (!held || !expectHeld || !FileGate::SameVersion(*held, *expectHeld)) {
        Changed(IdentityAt(real));
        return false;
      }
    }
    // What an exchange takes out of the name lies at the copy's for a
    // moment: on record, so that a cut there leaves nothing unknown.
    Leftover out{LeftoverKind::ProgramCopy, *expect, copy.path, real, ::getpid()};
    out.id.ctime = 0;
    LedgerNote(out);
    if (g_atCommitStep) g_atCommitStep(CommitStep::Replace, real);
    if (FileGate::Exchange(copy, real)) {
      const std::optional<FileId> came = IdentityAt(copy.path);
      if (came && IsExpected(*came)) {
        // Gone, or, changed in this very moment, left as a file of the
        // user's under that name.
        FileGate::RemoveExchanged(copy.path, real, *came, copy.id);
        LedgerForget({out});
        return true;
      }
      // Another version had taken the name: it goes back there.
      const bool back = FileGate::Exchange(copy, real, true);
      LedgerForget({out});
      // As it is back at its name (the exchanges changed its time of inode
      // change).
      const int e = errno;
      Changed(back ? IdentityAt(real) : came);
      if (!back) GateFailed(e);
      return false;
    }
    const int e = errno;
    LedgerForget({out});
    if (e != EINVAL && e != ENOSYS && e != EOPNOTSUPP && e != ENOTSUP) {
      GateFailed(e);
      return false;
    }
    // No exchange on this file system: the name looked at last, then
    // replaced at once.
    const std::optional<FileId> now = IdentityAt(real);
    if (!now || !IsExpected(*now)) {
      Changed(now);
      return false;
    }
    if (FileGate::Rename(copy, real, true)) return true;
    GateFailed(errno);
    return false;
  }

  LeftoverKind Kind() const {
    return copy == Copy::Work ? LeftoverKind::SaveCopy : LeftoverKind::ProgramCopy;
  }
  Leftover Entry(const QString& at, const FileId& id) const {
    return Leftover{Kind(), id, at, real, ::getpid()};
  }
  // An entry of the copy once its content is final: its identity then,
  // and, on a file system that numbers its inodes anew when it reads them
  // in again (FAT's), the digest of its bytes, by which a later start
  // knows it there (FileGate::KnownByContent).
  Leftover Final(Leftover e, const FileId& id) const {
    e.id = id;
    e.digest.clear();
    if (file && file->inOrder && file->digested == id.size &&
        !FileGate::LastingInodes(QFileInfo(e.path).absolutePath()))
      e.digest = file->digest.result();
    return e;
  }
  void Forget() {
    LedgerForget(records);
    records.clear();
  }
  // The save is whole at its name: what it wrote is known by what stands
  // there now (the name's times, once renamed), and its records go.
  bool Done(const FileId& id) {
    written = id;
    if (const std::optional<FileId> now = IdentityAt(real);
        now && now->dev == id.dev && now->ino == id.ino)
      written = *now;
    Forget();
    return true;
  }
  // The alias, which this save made, removed again while it still is.
  void RemoveAlias() {
    if (alias.isEmpty() || !NameTaken(alias)) return;
    for (const Leftover& e : records)
      if (e.path == alias) FileGate::Remove(MadeOf(e));
  }
  // Gives the save up: the copy goes and its record with it (kept only for
  // a copy still there, which the next save then clears).
  void Cancel() {
    if (ended || !file) return;
    ended = true;
    if (file->isOpen()) FileGate::Discard(*file);
    RemoveAlias();
    Settle();
  }
  // The records of a save that ended without its copy taking the name:
  // what is gone is forgotten, what could not be removed stays on record,
  // without its process, for a later write to clear.
  void Settle() {
    std::vector<Leftover> gone, left;
    for (Leftover& e : records) {
      e.pid = 0;
      if (!LeftoverStillThere(e)) {
        gone.push_back(e);
        continue;
      }
      // Left for good: recorded whole, as it is now.
      if (const std::optional<FileId> now = IdentityAt(e.path)) {
        // Its digest holds only for the content it was taken of.
        if (now->size != e.id.size) e.digest.clear();
        e.id = *now;
        e.id.ctime = 0;
      }
      left.push_back(e);
    }
    LedgerForget(gone);
    LedgerAppend(left);
    records.clear();
  }
  // The steps of ReplaceKeepingOld, each false with the save cancelled
  // where it stops it.
  // The old version kept for the commit: its name beside the file (empty:
  // none kept), its entry, and whether the record could not take it.
  struct KeptOld {
    QString backup;
    Leftover kept;
    bool unrecorded = false;
  };
  // Whether this user may replace the name, and every byte of the new
  // version is out.
  bool MayReplace();
  // The version at the name, held open from here: none for nothing there;
  // false when it is not the one the writer checked.
  bool HoldOld(const Replaced& replaced, std::optional<FileId>& old);
  // The old version kept under its backup name (a second link, or a whole
  // copy on record), or, where none can be, not kept.
  bool KeepOld(const FileId& old, BackupName backupName, const Replaced& replaced, KeptOld& k);
  // The second name taken off again after a commit that failed.
  void UndoKeep(KeptOld& k);
  // The kept version, once the new one has the name: into the trash, or
  // beside the file, or gone when nothing could tell it for the program's.
  void SettleKept(KeptOld& k, const Replaced& replaced);
};

RecordedSave::RecordedSave(const QString& path, Copy copy) : s_(std::make_unique<State>()) {
  s_->path = path;
  s_->copy = copy;
}

RecordedSave::~RecordedSave() {
  // A save left by a memory shortfall ends here, often with the memory still
  // short: a step of its end that cannot have its room leaves what it would
  // clear on record for a later write, rather than throw out of a
  // destructor, which ends the program.
  try {
    s_->Cancel();
  } catch (...) {
  }
}

QSaveFile& RecordedSave::File() { return *s_->file; }

QString RecordedSave::ErrorString() const {
  if (!s_->error.isEmpty()) return s_->error;
  if (!s_->file) return QString();
  // A write that failed says why as every write says it (a full disk
  // named), in the words of its first failure: QSaveFile's own are those
  // of its last call, often none.
  const QString folder = QFileInfo(s_->real).absolutePath();
  if (s_->file->failed) return FileMessages::WriteFailureIn(folder, s_->file->why);
  // The copy could not be made: on a full disk, for want of room.
  const QString why = s_->file->errorString();
  return why.isEmpty() ? why : FileMessages::WriteFailureIn(folder, why);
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
  // A file that may not be written is refused before anything is written
  // beside it, in the words every write gives for that cause, not in
  // QSaveFile's or the system's: on a read-only disk, marked read-only (no
  // right to write for anyone, which the administrator too takes as
  // meant), not this user's to write, in a folder closed to writing or one
  // where nothing may be replaced (append-only).
  if (const QString why = FileMessages::Unwritable(s.real); !why.isEmpty()) {
    s.error = why;
    return false;
  }
  if (!FileGate::NotReplaceable(s.real).isEmpty()) {
    s.error = "The folder \"" + QDir::toNativeSeparators(QFileInfo(s.real).absolutePath()) +
              "\" cannot be written.";
    return false;
  }
  // Another user's file in a folder that keeps each user's files to that
  // user (as /tmp does) cannot be renamed over: it is written into.
  s.inPlace = FileGate::KeptToItsOwner(s.real);
  const QFileInfo real(s.real);
  const qsizetype max = FileGate::NameMax(real.absolutePath());
  const qsizetype bytes = SaveNameBytes(real.fileName());
  if (const qsizetype limit = FileGate::NameLimit(real.absolutePath()); bytes > limit) {
    s.error = QStringLiteral(
                  "The name is too long: it takes %1 bytes, and its folder takes at "
                  "most %2.")
                  .arg(bytes)
                  .arg(limit);
    return false;
  }
  Trash::ClearLeftovers(s.real, Trash::KeptCopies::Keep, QString());
  s.file = std::make_unique<SaveCopyFile>(s.path);
  if (!s.file->open(QIODevice::WriteOnly)) {
    // QSaveFile names its copy after the file, ".", and six letters: where
    // it must name it from the start, a long name leaves no room for that,
    // and the copy is written under a shorter name beside the file.
    const qsizetype room = max - 7;
    if (bytes <= room) return false;
    if (real.exists() && !real.isWritable()) return false;
    for (int attempt = 0; attempt < 16 && s.alias.isEmpty(); ++attempt) {
      const QString alias = real.dir().filePath(
          FileGate::FitName(real.fileName(), "." + FileGate::RandomSuffix(), 1, room));
      if (!NameTaken(alias)) s.alias = alias;
    }
    if (s.alias.isEmpty()) return false;
    s.file = std::make_unique<SaveCopyFile>(s.alias);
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
      // On a disk that numbers its files anew, the entry learns what the
      // copy begins with: cut while it is written, it is known by that.
      if (!FileGate::LastingInodes(QFileInfo(at).absolutePath()))
        s.file->headOut = [state = &s, at](const QByteArray& head) {
          for (Leftover& e : state->records)
            if (e.path == at && e.id.size < 0) {
              e.digest = head;
              LedgerNote(e);
            }
        };
    }
  }
  return true;
}

bool RecordedSave::Commit() {
  State& s = *s_;
  if (!s.file || s.ended) return false;
  SaveCopyFile& file = *s.file;
  const int handle = file.handle();
  const QString folder = QFileInfo(s.real).absolutePath();
  // Every byte written, and on disk, or the old file stays.
  if (file.failed || !file.flush()) {
    s.error = FileMessages::WriteFailureIn(folder, file.failed ? file.why : file.errorString());
    s.Cancel();
    return false;
  }
  // What the file replaced carries, the new one takes (its owner, group,
  // mode and extended attributes); where it cannot, the save writes into
  // the file itself. A save that keeps the old version gave it already.
  if (!s.exact && !s.anew) {
    if (const std::optional<FileId> there = IdentityAt(s.real)) {
      s.TakeAttributes(s.real);
      if (s.inPlace) return s.CommitInPlace(*there);
    }
  } else if (s.exact && s.inPlace && s.expect && !s.expectLinked) {
    // Exactly the version held, into the file, keeping none of it.
    return s.CommitInPlace(*s.expect);
  }
  if (SyncFailed(handle)) {
    s.error = FileMessages::WriteFailureIn(folder, SystemReason(errno));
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
  if (s.anew && NameTaken(s.real)) {
    s.error = SystemReason(EEXIST);
    s.Cancel();
    return false;
  }
  if (id->links == 0) {
    // Unnamed: named here under a name of the program's choosing, recorded
    // first, then put in place in one step.
    const QFileInfo real(s.real);
    const qsizetype max = FileGate::NameMax(real.absolutePath());
    QString named;
    int error = EEXIST;
    for (int attempt = 0; attempt < 16 && named.isEmpty() && error == EEXIST; ++attempt) {
      const QString at = real.dir().filePath(
          FileGate::FitName(real.fileName(), "." + FileGate::RandomSuffix(), 1, max));
      s.records.push_back(s.Final(s.Entry(at, *id), *id));
      LedgerNote(s.records.back());
      if (FileGate::NameUnnamed(handle, FileGate::Kind::Copy, at, s.real)) {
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
      const FileGate::Made copy = MadeOf(s.records.back());
      bool replaced = false;
      if (s.exact) {
        replaced = s.PutInPlace(copy);
      } else {
        replaced = FileGate::Rename(copy, s.real, !s.anew);
        if (!replaced) s.GateFailed(errno);
      }
      if (replaced) {
        // As it is at its name (a rename changes its time of inode change).
        s.written = IdentityOf(handle).value_or(*id);
        s.Forget();
      } else {
        FileGate::Remove(copy);
      }
      // The copy has taken the name, is gone, or stays on record: QSaveFile
      // has nothing left to do but close it.
      s.Cancel();
      return replaced;
    }
  }
  // Named from the start, to replace exactly the version kept: moved out of
  // QSaveFile's hands first (which would rename it over whatever the name
  // holds, and removes by name what it gives up), then put in place as an
  // unnamed copy is.
  if (s.exact && s.alias.isEmpty() && !s.records.empty()) {
    const QFileInfo real(s.real);
    const qsizetype max = FileGate::NameMax(real.absolutePath());
    const Leftover at = s.Final(s.records.front(), *id);
    LedgerNote(at);
    bool moved = false;
    int e = EEXIST;
    for (int attempt = 0; attempt < 16 && !moved && e == EEXIST; ++attempt) {
      const Leftover to =
          s.Final(s.Entry(real.dir().filePath(FileGate::FitName(
                              real.fileName(), "." + FileGate::RandomSuffix(), 1, max)),
                          *id),
                  *id);
      LedgerNote(to);
      if (FileGate::Rename(MadeOf(at), to.path, false)) {
        moved = true;
        LedgerForget({at});
        s.records = {to};
      } else {
        e = errno;
        LedgerForget({to});
      }
    }
    if (!moved) {
      s.GateFailed(e);
      s.Cancel();
      return false;
    }
    s.ended = true;
    FileGate::Discard(file);
    const FileGate::Made copy = s.Known(s.records.front());
    if (!s.PutInPlace(copy)) {
      FileGate::Remove(copy);
      s.Settle();
      return false;
    }
    return s.Done(*id);
  }
  // Named from the start: the record learns its final content, and the
  // name the alias gives it, before its commit renames it.
  std::vector<Leftover> complete;
  for (Leftover& e : s.records) {
    e = s.Final(e, *id);
    complete.push_back(e);
  }
  if (!s.alias.isEmpty()) {
    s.records.push_back(s.Final(s.Entry(s.alias, *id), *id));
    complete.push_back(s.records.back());
  }
  LedgerAppend(complete);
  if (s.exact && s.alias.isEmpty()) {
    // Its name unknown (no /proc, nothing found beside the file): the name
    // looked at last, right before QSaveFile renames over it.
    const std::optional<FileId> now = IdentityAt(s.real);
    if (s.expect ? !now || !s.IsExpected(*now) : now.has_value()) {
      s.Changed(now);
      s.Cancel();
      return false;
    }
  }
  s.ended = true;
  if (!FileGate::Commit(file)) {
    s.error = file.errorString();
    s.RemoveAlias();
    s.Settle();
    return false;
  }
  if (!s.alias.isEmpty()) {
    const FileGate::Made alias = s.Known(s.records.back());
    const bool replaced = s.exact ? s.PutInPlace(alias) : FileGate::Rename(alias, s.real, !s.anew);
    if (!replaced) {
      if (!s.exact) s.GateFailed(errno);
      s.RemoveAlias();
      s.Settle();
      return false;
    }
  }
  return s.Done(*id);
}

bool RecordedSave::CopyRecorded(const QString& from, const QString& to, Copy kind,
                                const std::function<bool(const FileGate::Identity&,
                                                         const QByteArray& digest)>& before,
                                QString* why, const QString& like) {
  auto fail = [&](const QString& reason) {
    if (why) *why = reason;
    return false;
  };
  QFile in(from);
  if (!in.open(QIODevice::ReadOnly)) return fail(in.errorString());
  if (NameTaken(to)) return fail(SystemReason(EEXIST));
  RecordedSave copy(to, kind);
  copy.s_->anew = true;
  if (!copy.Open()) return fail(copy.ErrorString());
  // A copy of a private file is no more open than it, from its first byte.
  FileAttributes::KeepNoMoreOpen(like.isEmpty() ? from : like, copy.File().handle());
  QByteArray block;
  while (!(block = in.read(1 << 20)).isEmpty())
    if (copy.File().write(block) != block.size()) break;
  if (in.error() != QFileDevice::NoError) return fail(in.errorString());
  // A copy keeps its source's time of change: a kept version is known by
  // it for the version it holds (KeptByEarlierSave), and shows its date.
  // Its time as its identity tells it (the same call as every identity).
  if (const std::optional<FileId> source = IdentityOf(in.handle());
      source && copy.File().flush()) {
    const struct timespec times[2] = {
        {0, UTIME_OMIT},
        {static_cast<time_t>(source->mtime / 1000000000), source->mtime % 1000000000}};
    ::futimens(copy.File().handle(), times);
  }
  if (before) {
    if (!copy.File().flush()) return fail(copy.ErrorString());
    const std::optional<FileId> id = IdentityOf(copy.File().handle());
    if (!id) return fail(SystemReason(errno));
    Leftover at;
    at.path = to;
    const QByteArray digest = copy.s_->Final(at, *id).digest;
    if (!before(*id, digest)) return fail(SystemReason(EIO));
  }
  if (!copy.Commit()) return fail(copy.ErrorString());
  return true;
}

bool WriteCopy(const QString& from, const QString& to, QString* why) {
  // The source stays whole where it is: a copy cut short is no one's only
  // copy of anything, and goes.
  return RecordedSave::CopyRecorded(from, to, RecordedSave::Copy::Program, nullptr, why);
}

bool RecordedSave::State::MayReplace() {
  // A name this user may not replace keeps no second name of its file that
  // nobody could remove: the save stops before anything is linked.
  if (!FileGate::NotReplaceable(real).isEmpty()) {
    error = FileMessages::Unwritable(real);
    if (error.isEmpty())
      error = "The folder \"" + QDir::toNativeSeparators(QFileInfo(real).absolutePath()) +
              "\" cannot be written.";
    Cancel();
    return false;
  }
  if (!file->flush()) {
    error = FileMessages::WriteFailureIn(QFileInfo(real).absolutePath(),
                                         file->failed ? file->why : file->errorString());
    Cancel();
    return false;
  }
  return true;
}

bool RecordedSave::State::HoldOld(const Replaced& replaced, std::optional<FileId>& old) {
  if (g_atCommitStep) g_atCommitStep(CommitStep::Keep, real);
  expectHandle =
      ::open(QFile::encodeName(real).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  old = expectHandle >= 0 ? IdentityOf(expectHandle) : IdentityAt(real);
  if (!old) ReleaseExpected();
  if (replaced.checked && (old.has_value() != replaced.expected.has_value() ||
                           (old && !FileGate::SameVersion(*old, *replaced.expected)))) {
    Changed(old);
    Cancel();
    return false;
  }
  exact = true;
  expect = old;
  expectHeld = old;
  return true;
}

bool RecordedSave::State::KeepOld(const FileId& old, BackupName backupName,
                                  const Replaced& replaced, KeptOld& k) {
  const QString folder = QFileInfo(real).absolutePath();
  // The version held, as a path that opens that very file.
  const QString heldPath = expectHandle >= 0 && ::access("/proc/self/fd", X_OK) == 0
                               ? "/proc/self/fd/" + QString::number(expectHandle)
                               : real;
  // Two saves into one file would write over each other's bytes.
  if (inPlace && Busy()) {
    Cancel();
    return false;
  }
  bool noRoom = false;
  std::optional<Leftover> already;
  QByteArray oldDigest;
  // A kept version that holds the version to keep: the same file, or, on
  // a disk without links, a copy of the same bytes.
  auto holdsOld = [&](const QString& candidate) {
    const std::optional<FileId> at = IdentityAt(candidate);
    if (!at || at->size != old.size) return false;
    if (at->dev == old.dev && at->ino == old.ino) return !inPlace;
    if (oldDigest.isEmpty()) oldDigest = FileGate::DigestOf(expectHandle);
    return !oldDigest.isEmpty() && FileGate::DigestAt(candidate, *at) == oldDigest;
  };
  k.backup = BackupPathFor(real, backupName(QFileInfo(real)), noRoom, replaced.earlier,
                           replaced.earlierDigests, holdsOld, &already);
  if (k.backup.isEmpty() && !noRoom) {
    error = QStringLiteral(
        "The old version could not be kept: every name for it beside the file is taken.");
    Cancel();
    return false;
  }
  if (already) {
    // Kept already, by a save that did not end: that one is the kept one.
    k.kept = *already;
    k.kept.pid = ::getpid();
    LedgerNote(k.kept);
    if (const std::optional<FileId> at = IdentityAt(k.backup);
        at && at->dev == old.dev && at->ino == old.ino) {
      expectLinked = true;
      expect = *at;
    }
  } else if (!k.backup.isEmpty()) {
    // Without room for any name beside the file, no old version is kept.
    k.kept = Leftover{LeftoverKind::OldVersion, old, k.backup, real, ::getpid()};
    k.kept.id.ctime = 0;
    if (replaced.oneKept && !replaced.mustKeep) k.kept.keeper = ::getpid();
    k.unrecorded = !LedgerNote(k.kept);
    if (k.unrecorded && !Trash::OnTrashVolume(folder)) k.backup.clear();
  }
  // Another's version is replaced only when it is kept.
  if (k.backup.isEmpty() && replaced.mustKeep) {
    error = noRoom ? QStringLiteral(
                         "The version on disk could not be kept: its name leaves no room "
                         "for a dated name beside it.")
                   : QStringLiteral(
                         "The version on disk could not be kept: the program's record of "
                         "interrupted saves cannot be written.");
    if (!noRoom) LedgerForget({k.kept});
    Cancel();
    return false;
  }
  // Written into, the version is kept only by a copy on record.
  if (inPlace && (k.backup.isEmpty() || k.unrecorded)) {
    error = noRoom ? QStringLiteral(
                         "The file could not be written into, which keeps its owner and "
                         "group: its name leaves no room for a dated name beside it, for the "
                         "copy of the version it replaces.")
                   : QStringLiteral(
                         "The file could not be written into, which keeps its owner and "
                         "group: the program's record of interrupted saves cannot be "
                         "written.");
    if (!k.backup.isEmpty() && !already) LedgerForget({k.kept});
    Cancel();
    return false;
  }
  if (k.backup.isEmpty() || already) return true;
  bool made = !inPlace && FileGate::LinkKeptVersion(real, k.backup, expectHandle);
  const int linkError = inPlace ? 0 : errno;
  if (made) {
    if (g_atCommitStep) g_atCommitStep(CommitStep::Kept, real);
    // The very version held, linked: as it is now (a link changes the
    // time of inode change, nothing else), unless a write came between.
    const std::optional<FileId> linked =
        expectHandle >= 0 ? IdentityOf(expectHandle) : IdentityAt(k.backup);
    if (!linked || !FileGate::SameWrite(*linked, old)) {
      if (SecondName(k.backup)) FileGate::Remove(MadeOf(k.kept));
      if (!NameTaken(k.backup)) LedgerForget({k.kept});
      Changed(IdentityAt(real));
      Cancel();
      return false;
    }
    expectLinked = true;
    expect = *linked;
    expectHeld = *linked;
  } else if (linkError == EEXIST) {
    error = SystemReason(linkError);
  } else {
    // No second link here (FAT): a whole copy, written as a save is,
    // whose identity the record holds before it takes the name.
    QString why;
    made = CopyRecorded(
        heldPath, k.backup, Copy::Program,
        [&](const FileId& copied, const QByteArray& digest) {
          k.kept.id = copied;
          k.kept.id.ctime = 0;
          k.kept.digest = digest;
          return LedgerNote(k.kept);
        },
        &why);
    if (!made) {
      // Said for what failed: the copy, on a disk that has no links
      // (the link's refusal is only how it tells that).
      const bool noLinks = linkError == EPERM || linkError == EOPNOTSUPP ||
                           linkError == ENOTSUP || linkError == EMLINK;
      error = inPlace ? InPlaceCopyFailure(why)
              : noLinks ? KeptCopyFailure(why)
                        : "The old version could not be kept beside the file (" +
                              SystemReason(linkError) + ")." + ReasonAfter(why);
      noRoomToKeep = (noLinks || inPlace) && NoRoomWords(why);
      if (inPlace) Busy();
    } else if (expectHandle >= 0) {
      if (g_atCommitStep) g_atCommitStep(CommitStep::Kept, real);
      // Copied whole as it was held: its bytes unchanged since. Its
      // time of inode change is no sign of that: another version
      // renamed over the name changes it too, and the copy is then
      // that version's only one, to keep.
      const std::optional<FileId> after = IdentityOf(expectHandle);
      if (!after || !FileGate::SameWrite(*after, old)) {
        FileGate::Remove(MadeOf(k.kept));
        if (!NameTaken(k.backup)) LedgerForget({k.kept});
        Changed(IdentityAt(real));
        Cancel();
        return false;
      }
    }
  }
  if (!made) {
    if (!NameTaken(k.backup)) LedgerForget({k.kept});
    Cancel();
    return false;
  }
  return true;
}

void RecordedSave::State::UndoKeep(KeptOld& k) {
  if (k.backup.isEmpty()) return;
  // The second name goes again, while the name still holds the version
  // it keeps; when another took its place meanwhile, this may be its
  // only copy, and it stays, on record. An entry whose file is still
  // there stays on record, for a later save to clear.
  const std::optional<FileId> now = IdentityAt(real);
  const bool stillThere = now && IsExpected(*now);
  if ((stillThere && FileGate::Remove(MadeOf(k.kept))) || !NameTaken(k.backup)) {
    LedgerForget({k.kept});
  } else {
    k.kept.pid = 0;
    LedgerNote(k.kept);
  }
}

void RecordedSave::State::SettleKept(KeptOld& k, const Replaced& replaced) {
  const QString folder = QFileInfo(real).absolutePath();
  // From here the kept version is recorded with the time its inode last
  // changed: moved into the trash and put back by the user, it is the
  // user's.
  if (const std::optional<FileId> now = IdentityAt(k.backup)) k.kept.id = *now;
  LedgerNote(k.kept);
  // A move to a trash on another file system would copy the whole file at
  // every save: there, as without a trash, the old version stays beside the
  // file, the one version kept, and the older ones kept so go.
  // Older versions kept beside it go only when they hold what this writer
  // wrote itself: a version another program or window wrote stays.
  if (SecondName(k.backup) && FileGate::Remove(MadeOf(k.kept))) {
    // The old version lies under another name too (a second link the user
    // made, which this save split from the file): that name keeps it.
    LedgerForget({k.kept});
  } else if ((Trash::OnTrashVolume(folder) || replaced.trashAcrossDisks) &&
             Trash::MoveToTrash(MadeOf(k.kept), nullptr, nullptr)) {
    LedgerForget({k.kept});
  } else if (k.unrecorded) {
    // Nothing could tell it for the program's later: it goes now, or, when
    // it is not this writer's own (or cannot go), stays as a file of the
    // user's, who is told where.
    if ((replaced.mustKeep || !FileGate::Remove(MadeOf(k.kept))) && NameTaken(k.backup))
      Services::instance().ShowMessage(FileMessages::About(
          k.backup,
          "The version this save replaced is kept beside the file as \"" +
              QFileInfo(k.backup).fileName() +
              "\". The program's record of interrupted saves cannot be written, so the "
              "program will not remove it: it is yours to keep or remove.",
          QString()));
  } else {
    k.kept.pid = 0;
    LedgerNote(k.kept);
    Trash::ClearLeftovers(real, Trash::KeptCopies::Drop, k.backup, replaced.earlier,
                          replaced.earlierDigests);
  }
}

bool RecordedSave::ReplaceKeepingOld(BackupName backupName, const Replaced& replaced) {
  State& s = *s_;
  if (!s.file || s.ended) return false;
  if (!s.MayReplace()) return false;
  // The old version is kept under its backup name by a second link to the
  // same file (a copy where the filesystem has no links) while the name
  // itself goes on holding it: the commit then puts the new file in its
  // place in one step, so that whenever the save stops the name holds the
  // old file or the new one, whole. The record of it is made first, so that
  // a save cut at any later point leaves nothing the program would not
  // know for its own. A version the record cannot hold could never be told
  // for the program's again: without the record one is kept only on its way
  // into the trash, and none beside the file.
  // What is kept and what the commit replaces are one version: the one the
  // writer checked, held open from here, linked as held, and checked again
  // when it comes out of the name.
  std::optional<FileId> old;
  if (!s.HoldOld(replaced, old)) return false;
  State::KeptOld k;
  if (old) {
    // The new file takes what the version it replaces carries; where it
    // cannot, that version is kept by a whole copy (a second link would be
    // written over with it), and the new bytes are written into the file.
    s.TakeAttributes(s.expectHandle >= 0 && ::access("/proc/self/fd", X_OK) == 0
                         ? "/proc/self/fd/" + QString::number(s.expectHandle)
                         : s.real);
    // A write cut short is no version: it is replaced as checked, and
    // nothing of it is kept (into the file itself, only for as long as the
    // write runs).
    if (replaced.mixed) {
      const bool done = Commit();
      s.ReleaseExpected();
      return done;
    }
    if (!s.KeepOld(*old, backupName, replaced, k)) return false;
  }
  if (s.inPlace && old) {
    // Into the very version kept: another put at the name meanwhile stays.
    const State::InPlaceEnd end = s.WriteInPlace(k.kept, *old);
    s.ReleaseExpected();
    if (end != State::InPlaceEnd::Written) {
      // The copy goes where the file holds the version it keeps; it is the
      // only one of the version checked where another took the name, and
      // what puts back a write cut short: it stays then, on record.
      if (end == State::InPlaceEnd::Kept && FileGate::Remove(MadeOf(k.kept))) {
        LedgerForget({k.kept});
      } else {
        k.kept.pid = 0;
        LedgerNote(k.kept);
      }
      s.Cancel();
      return false;
    }
    s.Cancel();
    s.Forget();
  } else if (!Commit()) {
    s.UndoKeep(k);
    s.ReleaseExpected();
    return false;
  } else {
    s.ReleaseExpected();
  }
  if (k.backup.isEmpty()) return true;
  s.SettleKept(k, replaced);
  return true;
}

std::optional<FileGate::Identity> RecordedSave::Written() const { return s_->written; }

QByteArray RecordedSave::WrittenDigest() const {
  if (!s_->written || !s_->file || !s_->file->inOrder || s_->file->digested != s_->written->size)
    return {};
  return s_->file->digest.result();
}

bool RecordedSave::Changed() const { return s_->changed; }

void RecordedSave::SetCutMark(qint64 at, const QByteArray& mark) { s_->mark = {at, mark}; }

bool RecordedSave::NoRoomToKeep() const { return s_->noRoomToKeep; }

QString RecordedSave::SavedAside() const { return s_->savedAside; }

bool RecordedSave::AnotherProgramWrote() const { return s_->otherWrote; }

bool RecordedSave::CopyChanged() const { return s_->copyChanged; }

bool RecordedSave::AnotherSaveUnderWay() const { return s_->busy; }

std::optional<FileGate::Identity> RecordedSave::Found() const { return s_->found; }


}  // namespace SaveCommit
