#include "platform/Trash.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QLocale>
#include <QtCore/QSaveFile>
#include <QtCore/QSet>
#include <QtCore/QStringList>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/FileAttributes.h"
#include "platform/FileEntry.h"
#include "platform/FileMessages.h"
#include "platform/Folders.h"
#include "platform/SaveRecord.h"
#include "platform/Services.h"


namespace Trash {

namespace internal {

using namespace SaveRecord;
using FileEntry::SystemReason;
using FileGate::IdentityAt;
using FileGate::IdentityOf;

// Makes the folder and every missing folder above it, each readable only by
// its owner. Only absolute paths are made, so nothing can land in the
// working folder.
bool TrashMakeFolder(const QString& path) {
  if (!QDir::isAbsolutePath(path)) return false;
  QStringList missing;
  QString p = QDir::cleanPath(path);
  while (!NameTaken(p)) {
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


// Whether a move from folder into the home trash is a rename on one file
// system rather than a copy: the trash, or the nearest folder above it that
// exists, lies on the same device as folder.
bool TrashOnSameVolume(const QString& folder) {
  QString p = HomeTrash();
  if (p.isEmpty()) return false;
  while (!NameTaken(p)) {
    const QString parent = QFileInfo(p).absolutePath();
    if (parent == p) return false;
    p = parent;
  }
  return FileEntry::SameFileSystem(p, folder);
}

// The trash item an info file stands for.
QString TrashItemOf(const QString& infoPath) {
  const QFileInfo info(infoPath);
  QString name = info.fileName();
  name.chop(QStringLiteral(".trashinfo").size());
  return QFileInfo(info.absolutePath()).absolutePath() + "/files/" + name;
}

bool TrashMove(const FileGate::Made& made, QString* trashedPath, QString* why);

// The copies that the user was told stay where they are, by identity: told
// once a run.
QSet<QString>& ToldCopies() {
  static QSet<QString> told;
  return told;
}

// Tells the user where a copy of their work stays that a cut save left and
// no trash could take.
void TellCopyStays(const Leftover& e, const QString& why) {
  const QString key = QString::number(e.id.dev) + ":" + QString::number(e.id.ino) + ":" +
                      QString::number(e.id.btime);
  if (ToldCopies().contains(key)) return;
  ToldCopies().insert(key);
  Services::instance().ShowMessage(
      FileMessages::About(e.path,
                          "A save that was cut short left this copy of your work in \"" +
                              QDir::toNativeSeparators(QFileInfo(e.path).absolutePath()) +
                              "\". It could not be put in the Trash, and stays there.",
                          why));
}

// A copy a cut write left on a file system whose inode numbers do not last
// (FAT's), not known again by its bytes (cut while it was written, or
// changed since): the name still holds a file, which may be that copy or
// one of the user's put there since. Nothing tells which, so it stays where
// it is, and the user is told once which file it is (once the other
// entries are acted on); the entry goes.
bool UnsureLeftover(const Leftover& e) {
  if (e.kind != LeftoverKind::SaveCopy && e.kind != LeftoverKind::ProgramCopy) return false;
  const QString folder = QFileInfo(e.path).absolutePath();
  return OnRecordedDevice(folder, e) && !FileGate::LastingInodes(folder) &&
         IdentityAt(e.path).has_value();
}

void TellMayBeLeftover(const Leftover& e) {
  Services::instance().ShowMessage(FileMessages::About(
      e.path, "A save that was cut short may have left this file in \"" +
                  QDir::toNativeSeparators(QFileInfo(e.path).absolutePath()) +
                  "\". On this disk the program cannot tell whether it is the copy it wrote, "
                  "and leaves it there: remove it once you no longer need it."));
}

// The check entry that stands beside a write in place's entry (none in a
// record of an earlier version).
const Leftover* InPlaceCheckOf(const Leftover& w, const std::vector<Leftover>& entries) {
  const auto it = std::find_if(entries.begin(), entries.end(), [&](const Leftover& e) {
    return e.kind == LeftoverKind::InPlaceCheck && e.path == w.path && e.owner == w.owner &&
           e.id.dev == w.id.dev && e.id.ino == w.id.ino;
  });
  return it == entries.end() ? nullptr : &*it;
}

// What became of a file a save into it left cut short, where it is not
// what that save would have made of it.
enum class CutFound {
  GivenBack,     // another program's version, given back by this start
  WrittenSince,  // another's version written into it since
  Replaced,      // another file put at its name since
  Gone,          // no file at its name any more
};

// Tells the user so, and where the two versions that save stood between
// are: the one the file held before it (kept: its copy's name; inTrash:
// there, not beside the file; empty: neither) and the one it was writing
// (trashed: where it went, whole, if it went to the trash here).
void TellCutWrite(const Leftover& w, CutFound found, const QString& kept, bool inTrash,
                  const QString& trashed = QString()) {
  QString text;
  switch (found) {
    case CutFound::GivenBack:
      text = QStringLiteral(
          "A save into this file was cut short while it gave back what another "
          "program had written into it meanwhile; that was finished now, and "
          "the file holds the other program's version.");
      break;
    case CutFound::WrittenSince:
      text = QStringLiteral(
          "A save into this file was cut short, and the file has been written "
          "since (by another program, another user or another copy of the "
          "program): it was left as it is.");
      break;
    case CutFound::Replaced:
      text = QStringLiteral(
          "A save into this file was cut short, and another version has been "
          "put at its name since (by another program, another user or another "
          "copy of the program): it was left as it is.");
      break;
    case CutFound::Gone:
      text = QStringLiteral(
          "A save into this file was cut short, and the file has been removed, "
          "renamed or moved since.");
      break;
  }
  const QString name = QFileInfo(kept).fileName();
  if (!kept.isEmpty() && inTrash)
    text += " The version it held before that save is whole in the Trash, as \"" + name + "\".";
  else if (!kept.isEmpty())
    text += " The version it held before that save is kept beside it as \"" + name +
            "\": it is yours to keep or remove.";
  if (!trashed.isEmpty())
    text += " The version that save was writing is whole in the Trash, as \"" +
            QFileInfo(trashed).fileName() + "\".";
  Services::instance().ShowMessage(FileMessages::About(w.path, text));
}

// A write in place whose file has since been replaced by another at its
// name, or has gone: its copies are acted on as any other entry's, then
// the user is told where they went (TellCutWrite).
struct ReplacedWrite {
  Leftover w;
  bool gone = false;
  QString fresh;
};

// A write in place that a process's end cut short: what it left at the
// file's name is settled by its bytes (FileGate::SettleCutWrite), read
// against the whole copy it kept of the version it wrote over and the
// save's own copy of the new bytes: written over only where it is exactly
// what the cut write left (then put back), finished where every new byte
// is in, and otherwise left as it is, the user told, the kept copy the
// user's from then on. The kept copy goes where the file holds its bytes
// again, and is otherwise acted on as any other entry (a kept version
// stays kept, a copy of a write that kept none goes to the trash). Not
// settled while the file cannot be read or written back, or lies on a
// disk that is away: both stay on record. gone receives what went here;
// replaced, a write whose file another took the place of, or that is gone.
bool SettleInPlace(const Leftover& w, const std::vector<Leftover>& entries,
                   std::vector<Leftover>& gone, std::vector<ReplacedWrite>& replaced) {
  const auto keptEntry = std::find_if(entries.begin(), entries.end(), [&](const Leftover& e) {
    return e.path == w.kept && e.owner == w.owner &&
           (e.kind == LeftoverKind::OldVersion || e.kind == LeftoverKind::SaveCopy ||
            e.kind == LeftoverKind::ProgramCopy);
  });
  const std::optional<FileId> now = IdentityAt(w.path);
  if (!now || now->dev != w.id.dev || now->ino != w.id.ino || now->btime != w.id.btime) {
    if (!OnRecordedDevice(QFileInfo(w.path).absolutePath(), w)) return false;
    const Leftover* check = InPlaceCheckOf(w, entries);
    replaced.push_back({w, !now && !NameTaken(w.path), check ? check->fresh : QString()});
    return true;
  }
  if (keptEntry == entries.end()) return true;
  const FileGate::Made kept = MadeOf(*keptEntry, w.owner);
  if (!FileGate::StillMade(kept)) return true;
  FileGate::CutWrite cut;
  cut.was = w.id;
  cut.newSize = w.newSize;
  cut.newDigest = w.digest;
  const Leftover* freshEntry = nullptr;
  if (const Leftover* check = InPlaceCheckOf(w, entries)) {
    cut.mark = {check->markAt, check->mark};
    cut.unmarked = check->unmarked;
    if (check->giveOurs >= 0)
      cut.givingBack = FileGate::GiveBack{check->giveOurs, check->giveSize, check->giveLength,
                                          check->giveTheirs};
    const auto fresh = std::find_if(entries.begin(), entries.end(), [&](const Leftover& e) {
      return !check->fresh.isEmpty() && e.path == check->fresh && e.owner == w.owner &&
             (e.kind == LeftoverKind::SaveCopy || e.kind == LeftoverKind::ProgramCopy);
    });
    if (fresh != entries.end()) {
      freshEntry = &*fresh;
      FileGate::Made made = MadeOf(*fresh, w.owner);
      if (!FileGate::StillMade(made))
        if (const std::optional<FileGate::Made> known =
                FileGate::KnownByContent(made, fresh->digest))
          made = *known;
      cut.fresh = made;
    }
  }
  const bool copyOnly = keptEntry->kind != LeftoverKind::OldVersion;
  // Where the file is left as another made it, the save's whole copy of
  // its new bytes goes to the trash now, so that the message can say where.
  auto freshToTrash = [&]() -> QString {
    if (!freshEntry || !cut.fresh || !FileGate::StillMade(*cut.fresh)) return QString();
    QString trashed;
    if (!TrashMove(*cut.fresh, &trashed, nullptr)) return QString();
    gone.push_back(*freshEntry);
    return trashed;
  };
  switch (FileGate::SettleCutWrite(w.path, cut, kept)) {
    case FileGate::CutEnd::NotThere:
    case FileGate::CutEnd::Stopped: return false;
    case FileGate::CutEnd::NewWhole:
    case FileGate::CutEnd::Finished:
      // Written whole: a copy only made for the write goes, and so does
      // the save's own copy of what the file holds.
      if (copyOnly && FileGate::Remove(kept)) gone.push_back(*keptEntry);
      if (freshEntry && cut.fresh && FileGate::Remove(*cut.fresh)) gone.push_back(*freshEntry);
      return true;
    case FileGate::CutEnd::OldWhole:
    case FileGate::CutEnd::PutBack:
      // The file holds the kept version whole again: its copy goes.
      if (FileGate::Remove(kept)) gone.push_back(*keptEntry);
      return true;
    case FileGate::CutEnd::GivenBack:
      TellCutWrite(w, CutFound::GivenBack, kept.path, false, freshToTrash());
      gone.push_back(*keptEntry);
      return true;
    case FileGate::CutEnd::Others: break;
  }
  // Another's version at the name: the copy of the one before stays
  // beside it, on no record, named to the user.
  TellCutWrite(w, CutFound::WrittenSince, kept.path, false, freshToTrash());
  gone.push_back(*keptEntry);
  return true;
}

// Whether the kept version an entry records holds exactly what file holds
// now, byte for byte.
bool HoldsFilesBytes(const Leftover& e, const QString& file) {
  const std::optional<FileId> kept = IdentityAt(e.path), now = IdentityAt(file);
  if (!kept || !now || kept->size != now->size) return false;
  const QByteArray digest = FileGate::DigestAt(file, *now);
  return !digest.isEmpty() && FileGate::DigestAt(e.path, *kept) == digest;
}

// Clears the leftovers of file's saves that the record holds and that are
// still the files it recorded, where the program put them. A write in
// place cut short is settled first (SettleInPlace). A second name of
// a file still there (the file itself, or the file under a name it took
// since) is only a name, and goes. An old version on the trash's file
// system goes to the trash, where its save was taking it; elsewhere it is
// the version kept beside the file, and stays unless kept says otherwise
// (dropped only when it holds one of earlier, the versions the saving
// writer's own earlier saves replaced). A save's copy goes to the trash (it may be the only copy
// of work a cut save wrote, and the user is told where it stays when no
// trash takes it), a copy of a file of the program's own is removed. An
// entry whose file is still there stays on record. atStart: the clearing
// at the program's start, which also takes a kept version that a cut save
// left and the file still holds byte for byte.
void TrashClearLeftovers(const QString& file, KeptCopies kept, const QString& spare,
                         const std::vector<FileId>& earlier = {},
                         const std::vector<QByteArray>& earlierDigests = {}, bool atStart = false) {
  const QString folder = QFileInfo(file).absolutePath();
  std::vector<Leftover> done, untouched, unsure;
  std::optional<bool> sameVolume;
  // The program's own copies go first: a save cut right after its exchange
  // left the old version at its copy's name too, and the kept version is
  // then no second name of a live file, but the one that keeps it.
  std::vector<Leftover> entries = LedgerRead().entries;
  // The copies that writes in place not settled yet would put back from.
  QSet<QString> held;
  std::vector<ReplacedWrite> replaced;
  // Where the copies moved into the trash here went.
  QHash<QString, QString> trashedAt;
  for (const Leftover& w : entries) {
    if (w.kind != LeftoverKind::InPlace || !BelongsTo(w, file)) continue;
    if (InProgress(w) || !SettleInPlace(w, entries, done, replaced)) {
      held.insert(w.kept);
      if (const Leftover* check = InPlaceCheckOf(w, entries); check && !check->fresh.isEmpty())
        held.insert(check->fresh);
    } else {
      done.push_back(w);
    }
  }
  std::erase_if(entries, [&](const Leftover& e) {
    return e.kind == LeftoverKind::InPlace || e.kind == LeftoverKind::InPlaceCheck ||
           held.contains(e.path) || std::any_of(done.begin(), done.end(), [&](const Leftover& d) {
             return SameEntry(d, e);
           });
  });
  std::stable_partition(entries.begin(), entries.end(),
                        [](const Leftover& e) { return e.kind == LeftoverKind::ProgramCopy; });
  for (const Leftover& e : entries) {
    if (e.kind == LeftoverKind::TrashInfo || !BelongsTo(e, file) || e.path == spare ||
        InProgress(e))
      continue;
    FileGate::Made made = MadeOf(e, file);
    // Only what lies where the program puts its files is ever acted on.
    if (!FileGate::InPlace(made.kind, made.path, made.owner)) continue;
    bool gone = false;
    bool still = FileGate::StillMade(made);
    // On a disk whose inode numbers do not last, a whole copy is known by
    // its bytes where it lies.
    if (const std::optional<FileGate::Made> known =
            still ? std::nullopt : FileGate::KnownByContent(made, e.digest)) {
      made = *known;
      still = true;
    }
    if (still) {
      if (!sameVolume) sameVolume = TrashOnSameVolume(folder);
      QString why;
      QString trashed;
      if (e.kind == LeftoverKind::SaveCopy) {
        gone = TrashMove(made, &trashed, &why);
        if (!gone) TellCopyStays(e, why);
      } else if (e.kind == LeftoverKind::ProgramCopy) {
        gone = FileGate::Remove(made);
      } else if (FileEntry::SameFile(e.path, file) || SecondName(e.path)) {
        gone = FileGate::Remove(made);
      } else if (atStart && e.pid != 0 && HoldsFilesBytes(e, file)) {
        // A copy kept by a save cut before it wrote (the file still holds
        // that very version): nothing of it would be lost. Only at the
        // start: until then the file's next save keeps it as its kept
        // version rather than copy it again.
        gone = FileGate::Remove(made);
      } else if (*sameVolume || kept == KeptCopies::Trash) {
        gone = TrashMove(made, &trashed, &why);
      } else if (kept == KeptCopies::Drop && KeptByEarlierSave(e, earlier, earlierDigests)) {
        gone = FileGate::Remove(made);
      }
      if (!trashed.isEmpty()) trashedAt.insert(e.path, trashed);
    } else if (UnsureLeftover(e)) {
      unsure.push_back(e);
      gone = true;
    } else {
      gone = LeftoverGone(e);
    }
    if (gone)
      done.push_back(e);
    else if (e.pid != 0)
      untouched.push_back(e);
  }
  LedgerForget(done);
  // An entry of a process that is gone stays, without its process.
  for (Leftover& e : untouched) e.pid = 0;
  LedgerAppend(untouched);
  // Told once the others are acted on: another entry of that name (the
  // copy an exchange cut short would have put out there) may have cleared
  // it meanwhile.
  QSet<QString> told;
  for (const Leftover& e : unsure) {
    if (told.contains(e.path) || !IdentityAt(e.path)) continue;
    told.insert(e.path);
    TellMayBeLeftover(e);
  }
  // A write in place whose file another took the place of (saved over it
  // by a new file renamed there, as another's save may): its versions are
  // the user's only record of that save, wherever they went.
  for (const ReplacedWrite& r : replaced) {
    const QString keptTrashed = trashedAt.value(r.w.kept);
    const bool keptBeside = keptTrashed.isEmpty() && IdentityAt(r.w.kept).has_value() &&
                            std::none_of(done.begin(), done.end(),
                                         [&](const Leftover& e) { return e.path == r.w.kept; });
    const QString fresh = r.fresh.isEmpty() ? QString() : trashedAt.value(r.fresh);
    if (keptTrashed.isEmpty() && !keptBeside && fresh.isEmpty()) continue;
    TellCutWrite(r.w, r.gone ? CutFound::Gone : CutFound::Replaced,
                 keptTrashed.isEmpty() ? (keptBeside ? r.w.kept : QString()) : keptTrashed,
                 !keptTrashed.isEmpty(), fresh);
  }
}

// Removes the info files that moves into the trash cut short left without
// their item.
void TrashClearInfos() {
  std::vector<Leftover> done;
  for (const Leftover& e : LedgerRead().entries) {
    if (e.kind != LeftoverKind::TrashInfo || InProgress(e)) continue;
    const FileGate::Made made = MadeOf(e);
    if (!FileGate::InPlace(made.kind, made.path, made.owner)) continue;
    if (FileGate::StillMade(made)) {
      if (!NameTaken(TrashItemOf(e.path)) && !FileGate::Remove(made)) continue;
    } else if (!LeftoverGone(e)) {
      continue;
    }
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
    if (FileEntry::WriteAll(unnamed, info.constData(), info.size())) id = IdentityOf(unnamed);
    bool linked = false;
    int error = EIO;
    if (id) {
      record.id = *id;
      record.id.ctime = 0;
      LedgerNote(record);
      linked = FileGate::NameUnnamed(unnamed, FileGate::Kind::TrashInfo, infoPath, item);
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
  const bool written = FileEntry::WriteAll(fd, info.constData(), info.size());
  ::close(fd);
  if (written) return InfoMade::Made;
  if (FileGate::Remove(MadeOf(record)) || !NameTaken(infoPath)) LedgerForget({record});
  return InfoMade::Failed;
}

// Moves what the program made into the home trash (see MoveToTrash).
bool TrashMove(const FileGate::Made& made, QString* trashedPath, QString* why) {
  auto fail = [&](const QString& reason) {
    if (why) *why = reason;
    return false;
  };
  if (!FileGate::StillMade(made)) return fail(SystemReason(ENOENT));
  const QString trash = HomeTrash();
  if (trash.isEmpty()) return fail(QStringLiteral("There is no home folder to keep a Trash in."));
  const QString files = trash + "/files";
  const QString infos = trash + "/info";
  if (!TrashMakeFolder(trash) || !TrashMakeFolder(files) || !TrashMakeFolder(infos))
    return fail("The Trash \"" + QDir::toNativeSeparators(trash) + "\" could not be made.");

  const QFileInfo item(made.path);
  const QString original = item.absoluteFilePath();
  const QString name = item.fileName();
  const QByteArray info = TrashInfo(original);
  const QString infoSuffix = QStringLiteral(".trashinfo");
  // The item's name in the trash, with its info file's suffix, fits both
  // folders; the info file keeps the whole path.
  const qsizetype max =
      std::min(FileGate::NameMax(files), FileGate::NameMax(infos) - infoSuffix.size());
  // The copy a move across file systems writes under a name of its own is
  // on record while it has that name: a move cut short leaves a file the
  // next start knows for the program's own, and removes, since the item
  // then still lies where it was.
  const FileGate::Recorder recorder{
      [](const FileGate::Made& copy) {
        return LedgerNote(
            Leftover{LeftoverKind::ProgramCopy, copy.id, copy.path, copy.owner, ::getpid()});
      },
      [](const FileGate::Made& copy) {
        LedgerForget({Leftover{LeftoverKind::ProgramCopy, copy.id, copy.path, copy.owner, 0}});
      }};
  // A name is taken once its info file is made, which only one program can
  // do; an item already in "files" under the name takes it as well.
  for (int n = 1; n <= 10000; ++n) {
    const QString candidate =
        FileGate::FitName(name, n == 1 ? QString() : "." + QString::number(n), 1, max);
    if (candidate.isEmpty()) return fail(SystemReason(ENAMETOOLONG));
    const QString target = files + "/" + candidate;
    if (NameTaken(target)) continue;
    const QString infoPath = infos + "/" + candidate + infoSuffix;
    Leftover record;
    const InfoMade madeInfo = TrashWriteInfo(infoPath, info, original, record);
    if (madeInfo == InfoMade::Taken) continue;
    if (madeInfo == InfoMade::Failed)
      return fail("The Trash's information on the file could not be written (" +
                  SystemReason(errno) + ").");
    QString moveWhy;
    const bool moved = FileGate::Move(made, target, recorder, &moveWhy);
    bool forget = true;
    if (!moved) forget = FileGate::Remove(MadeOf(record)) || !NameTaken(infoPath);
    if (forget)
      LedgerForget({record});
    else
      LedgerNote(Leftover{record.kind, record.id, record.path, record.owner, 0});
    if (!moved) return fail(moveWhy);
    if (trashedPath) *trashedPath = target;
    return true;
  }
  return fail(SystemReason(EEXIST));
}

}  // namespace internal

using namespace internal;

bool MoveToTrash(const FileGate::Made& made, QString* trashedPath, QString* why) {
  return TrashMove(made, trashedPath, why);
}

void ClearLeftovers(const QString& file) {
  TrashClearLeftovers(FileEntry::Resolved(file), KeptCopies::Keep, QString());
}

void ClearOwnLeftovers() {
  LedgerCheck();
  TrashClearInfos();
  const QString data = Folders::ApplicationData();
  QStringList owners, gone;
  QSet<QString> listed;
  for (const Leftover& e : LedgerRead().entries) {
    if (e.owner.isEmpty() || e.kind == LeftoverKind::TrashInfo || listed.contains(e.owner))
      continue;
    // A file a write in place left cut short is put back at once, not
    // only when it is next opened (by this program or another).
    if ((e.kind == LeftoverKind::InPlace && !InProgress(e)) ||
        (!data.isEmpty() && QFileInfo(e.owner).absolutePath() == QDir::cleanPath(data))) {
      owners << e.owner;
      listed.insert(e.owner);
    } else if (FileEntry::KindOf(e.owner) == FileEntry::Kind::Absent &&
               OnRecordedDevice(QFileInfo(e.owner).absolutePath(), e)) {
      // Its file was renamed, moved or removed since: nothing writes that
      // name again to clear what is left beside it. Not so for a file on a
      // disk that is away, whose folder may stay behind, empty.
      gone << e.owner;
      listed.insert(e.owner);
    } else if (!InProgress(e) && (e.pid != 0 || e.kind == LeftoverKind::SaveCopy ||
                                  e.kind == LeftoverKind::ProgramCopy)) {
      // What a write cut short left beside a file that is still there (an
      // export's or a print's copy killed at its rename, a kept version of
      // a save killed before it wrote): not only when that very file is
      // next written or opened, which for an export may be never.
      owners << e.owner;
      listed.insert(e.owner);
    }
  }
  for (const QString& owner : owners)
    TrashClearLeftovers(owner, KeptCopies::Keep, QString(), {}, {}, true);
  for (const QString& owner : gone) TrashClearLeftovers(owner, KeptCopies::Trash, QString());
}

QStringList OnRecord(const QString& file) {
  const QString real = FileEntry::Resolved(file);
  QStringList paths;
  for (const Leftover& e : LedgerRead().entries)
    if (e.kind != LeftoverKind::TrashInfo && BelongsTo(e, real)) paths << e.path;
  return paths;
}

void ClearLeftovers(const QString& file, KeptCopies kept, const QString& spare,
                    const std::vector<FileGate::Identity>& earlier,
                    const std::vector<QByteArray>& earlierDigests) {
  TrashClearLeftovers(file, kept, spare, earlier, earlierDigests);
}

bool OnTrashVolume(const QString& folder) { return TrashOnSameVolume(folder); }

}  // namespace Trash
