// The program's record of what its writes may leave beside a file if they
// are cut short ("Interrupted saves" in its data folder), shared by the
// saves (SaveCommit) and the trash (Trash): one line an entry, appended
// under the record's lock, read back only as the program writes it.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <vector>

#include "platform/FileGate.h"

namespace SaveRecord {

using FileId = FileGate::Identity;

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
// the same name later, or one that reuses the inode, is never touched, and
// neither is a file the entry names elsewhere than where the program puts
// its files (FileGate::InPlace), whatever wrote the line.
// And a write into a file itself (where a new file could not take its
// owner or group): the file's identity as it was, the whole copy of it kept
// beside it, and the digest and size of the bytes written, so that a write
// cut short is put back from that copy.
// Entries are appended, one line each; a later line for the same file
// replaces an earlier one, and a forget line drops it.
enum class LeftoverKind : char {
  OldVersion = 'B',
  SaveCopy = 'C',
  ProgramCopy = 'T',
  TrashInfo = 'I',
  InPlace = 'W',
  // Beside a write in place's entry, by which a later start tells by its
  // bytes what the write left: the save's own copy of the new bytes, the
  // mark it wrote over them, and how far it gave another program's
  // version back. Earlier versions pass over these lines.
  InPlaceCheck = 'P',
  Forget = 'X'
};

struct Leftover {
  LeftoverKind kind = LeftoverKind::OldVersion;
  FileId id;
  QString path;
  // Empty in the entries of earlier versions, which tell it by the name.
  QString owner;
  qint64 pid = 0;
  // Of a write in place: the copy kept of the version written over, and
  // the digest and size of what was written. Of a copy or a kept version
  // whose content is final, on a file system whose inode numbers do not
  // last: the digest of its bytes, by which it is known again there
  // (FileGate::KnownByContent).
  QString kept = {};
  QByteArray digest = {};
  qint64 newSize = -1;
  // Of an old version kept by a save of a writer that keeps one version
  // of its file (a drawing's own version, not another's it saved over):
  // the process that kept it. A later save of that file keeps the newer
  // version in its place, in a later run too; in the run that kept it, the
  // rule of that run holds (only what the same writer's saves replaced
  // gives way). 0: it stays until the user removes it.
  qint64 keeper = 0;
  // Of a write in place's check entry: the save's copy of the new bytes
  // (empty: none kept), the mark and the new bytes under it (markAt -1:
  // none), and, where it was giving another program's version back
  // (giveOurs >= 0), the give-back's bounds and the digest of that
  // program's bytes (FileGate::GiveBack).
  QString fresh = {};
  qint64 markAt = -1;
  QByteArray mark = {}, unmarked = {};
  qint64 giveOurs = -1, giveSize = 0, giveLength = 0;
  QByteArray giveTheirs = {};
};

// Whether two entries record the same thing: the same path, and, but for an
// old version (recorded again when a copy stands for a link) the same
// inode, so that a forget of one program's entry leaves another's at the
// same name.
bool SameEntry(const Leftover& a, const Leftover& b);
// The entry as the gate sees it: what the program made, for owner (the
// file asked about, for an entry of an earlier version that names none).
FileGate::Made MadeOf(const Leftover& e, const QString& owner = QString());

// The record as read: its live entries, and how many lines it holds.
struct Ledger {
  std::vector<Leftover> entries;
  qsizetype lines = 0;
};
Ledger LedgerRead();
// Adds lines to the record, each whole; false (the user told once) when
// it cannot be written.
bool LedgerAppend(const std::vector<Leftover>& entries);
bool LedgerNote(const Leftover& e);
// Drops the entries from the record.
void LedgerForget(const std::vector<Leftover>& entries);
// At the start: a record that holds lines the program never writes (not
// a line a kill cut short, but bytes changed by a damaged disk, a sync
// tool's conflict, a hand) is set aside as "Interrupted saves.bad" (or
// the first free ".N.bad") and the user told, once; what could be read of
// it goes on in a new record. One that cannot be set aside stays as it is,
// told, and is not rewritten in this run.
void LedgerCheck();

// Whether the process an entry names is still at work on it.
bool InProgress(const Leftover& e);
// Whether the file now at the entry's path is the one the entry records,
// where the program puts such a file.
bool LeftoverStillThere(const Leftover& e, const QString& owner = QString());
// Whether the folder is there, on the device the entry recorded.
bool OnRecordedDevice(const QString& folder, const Leftover& e);
// Whether the file an entry records is gone for good.
bool LeftoverGone(const Leftover& e);
// Whether an entry was left by a save of file.
bool BelongsTo(const Leftover& e, const QString& file);

// Whether anything, a dangling link too, holds the name.
bool NameTaken(const QString& path);
// Whether the file at path has another name as well.
bool SecondName(const QString& path);
// Whether a kept version holds one of the versions a writer's own earlier
// saves replaced: by its identity, or, where its entry holds the digest of
// its bytes, by that digest among theirs (a disk whose renames give a file
// a new time of change, FAT's through FUSE).
bool KeptByEarlierSave(const Leftover& e, const std::vector<FileId>& earlier,
                       const std::vector<QByteArray>& earlierDigests = {});

}  // namespace SaveRecord
