// A save's commit: the new version written whole beside the file and put
// in its place in one step, or written into the file itself where a new
// file could not take what the old one carries; the old version kept
// beside it or in the trash, every step on record (SaveRecord) so that a
// save cut short leaves nothing the program does not know for its own.
#pragma once

#include <QtCore/QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/FileGate.h"

class QFileInfo;
class QSaveFile;

namespace SaveCommit {

// Copies the file from to `to`, a name nothing holds, written as a save
// writes its file (a copy beside `to`, on record while it has a name, that
// takes the name whole in one step), so that no cut leaves a part of it
// that the program does not know for its own (and removes, the source
// being whole where it was). False, with why and nothing
// new at `to`, when it cannot be read or written or `to` is taken.
bool WriteCopy(const QString& from, const QString& to, QString* why = nullptr);

// The backup name of an old version, made from the file it holds: its name,
// "_", then digits and dashes (its date), the only shape the program knows
// for a version it kept.
using BackupName = QString (*)(const QFileInfo& old);

// What a save that keeps the old version knows of it.
struct Replaced {
  // The versions its writer's own earlier saves replaced (a drawing's, in
  // this run), and so kept: an older version kept beside the file that is
  // one of them may give way to the one kept now. No other kept version is
  // ever removed: not one another writer's save kept, nor one an earlier
  // run kept.
  std::vector<FileGate::Identity> earlier;
  // The digests of their bytes, where known: a kept copy is known by them
  // for one of them on a disk that dates a file anew when it is renamed.
  std::vector<QByteArray> earlierDigests;
  // The version replaced is another's (written by another program or
  // another window since its writer read or wrote the file): a save that
  // cannot keep it fails, and it is never removed where it cannot be kept.
  bool mustKeep = false;
  // What the name holds is a write cut short (parts of two versions, the
  // whole one before it kept by the record that puts it back): replaced
  // exactly as checked, as mustKeep asks, but nothing of it is kept.
  bool mixed = false;
  // The writer looked at what the name holds and agreed to replace it:
  // expected, the version it found (its own, or one the user said to save
  // over), or, empty, nothing there. Without it, the version found when the
  // commit begins. Either way the commit replaces exactly that version and
  // keeps exactly it: another put at the name meanwhile is left at its
  // name, and the save fails with Changed().
  bool checked = false;
  std::optional<FileGate::Identity> expected;
  // The writer keeps one version of its file beside it (a drawing): the
  // version kept now, unless it is another's (mustKeep), gives way to the
  // one a later save keeps, in a later run too.
  bool oneKept = false;
  // The kept version goes to the trash wherever the trash lies, copied
  // there across file systems: a small file of the program's own folder,
  // which nothing of the user's keeps beside it.
  bool trashAcrossDisks = false;
};

// For tests: called where a version put at a save's name would fall
// between its writer's check and its commit (before the old version is
// kept, once it is kept and before what was kept is checked, and before
// the new one takes the name), so that a test puts one there at that very
// step. Nothing in the program sets it.
enum class CommitStep { Keep, Kept, Replace };
inline std::function<void(CommitStep, const QString& file)> g_atCommitStep;

// One save of a file: written whole into a copy beside the file it
// replaces (QSaveFile's, in the folder of the file a link at the name leads
// to) and put in its place in one step, so that the name holds the old file
// or the new one, whole, whenever the save stops. From its opening to its
// end the program keeps a record of the copy ("Interrupted saves" in its
// data folder): a save cut short by the process's end leaves nothing that
// the file's next save or opening would not know for the program's own and
// clear, and a save that ends in any other way, committed, failed or given
// up, leaves no record. A name too long to take QSaveFile's copy beside it
// is written through a shorter one in the same folder.
class RecordedSave {
 public:
  // What a copy a cut save left is: possibly the only copy of the user's
  // work, which goes to the trash, or a file of the program's own (its
  // settings), which is removed.
  enum class Copy { Work, Program };

  explicit RecordedSave(const QString& path, Copy copy = Copy::Work);
  // A save neither committed nor replaced is cancelled: its copy goes and
  // its record with it.
  ~RecordedSave();
  RecordedSave(const RecordedSave&) = delete;
  RecordedSave& operator=(const RecordedSave&) = delete;

  // Clears what cut saves of the file left beside it, then opens the copy
  // for writing and records it. False, with ErrorString() saying why, when
  // the copy cannot be made.
  bool Open();
  // The copy being written; valid after a successful Open.
  QSaveFile& File();
  // Puts the copy in place of the file, only when every byte reached the
  // disk (FileGate::Commit). False, with the old file under its name.
  bool Commit();
  // Commits as Commit does, keeping the old file first under
  // backupName(old) beside it (a second link to it, or, without links, a
  // whole copy written as a save is; a kept version a cut save left that
  // holds the same bytes is that copy; the name with
  // a number after it when a file of someone else's holds that one; the
  // part the program adds shortened when the name would be too long, and no
  // version kept when even a shortened one cannot be); the kept version
  // then goes to the trash when the trash lies on the same file system (or
  // anywhere, with replaced.trashAcrossDisks); otherwise, or when no trash
  // takes it, it stays beside the file under that
  // name, and older versions this program kept there go when they are among
  // replaced.earlier. False, with the save cancelled, the old file under
  // its name and no backup left, when the old version cannot be kept or the
  // new one cannot take its place. While the record cannot be written (a
  // full disk), which the user is told once, a version is kept only on its
  // way into the trash, never beside the file; and none is linked when the
  // file may not be replaced here (another user's, in a folder such as
  // /tmp). The version kept and the version replaced are one: the one found
  // at the name (or replaced.expected), held open, linked as held, and put
  // out of the name by an exchange with the copy, after which what came out
  // is checked; another found there at any step stays at the name, and the
  // save fails with Changed(). Where the file system cannot exchange, the
  // name is looked at right before the rename over it.
  bool ReplaceKeepingOld(BackupName backupName, const Replaced& replaced = {});
  // The identity of the file a committed save put in place: what its
  // writer remembers to know the file for its own later; and the digest of
  // the bytes written (FileGate::kDigest), empty when they were not written
  // in one run from the start.
  std::optional<FileGate::Identity> Written() const;
  QByteArray WrittenDigest() const;
  // Whether ReplaceKeepingOld failed because the name no longer held the
  // version it was to replace (another put there meanwhile, which stays),
  // and what the name held then (none: nothing, or not a file).
  bool Changed() const;
  std::optional<FileGate::Identity> Found() const;
  // Whether it failed because the disk had no room for the copy that keeps
  // the old version (a disk without links).
  bool NoRoomToKeep() const;
  // Whether it failed because the copy it wrote was no longer as it wrote
  // it when it was to take the name (the program's own check, no
  // permission of the user's; ErrorString() says so).
  bool CopyChanged() const;
  // Whether another program wrote into the file while the save wrote into
  // it (Changed() then says so too, and ErrorString() what the file holds
  // now, where this save's bytes and the old version are), and where its
  // bytes were kept beside the file then (empty when they could not be,
  // and otherwise).
  bool AnotherProgramWrote() const;
  QString SavedAside() const;
  // Whether it stopped, before writing into the file, because another
  // save of that file into it was under way (another window, another copy
  // of the program).
  bool AnotherSaveUnderWay() const;
  // Why the save failed, for a message.
  QString ErrorString() const;
  // Where the save goes into the file itself, mark stands in the file in
  // place of the bytes it covers (at its offset, within the first
  // megabyte) until every other byte is in: a file such a write left cut
  // short says so to every reader that knows the mark (FileGate::CutMark).
  void SetCutMark(qint64 at, const QByteArray& mark);

 private:
  friend bool WriteCopy(const QString& from, const QString& to, QString* why);
  // A copy of from through a recorded save that takes to's name only while
  // nothing holds it; before, when given, learns the copy's identity once
  // its content is final and before it has the name (and the digest of its
  // bytes where its file system's inode numbers do not last, empty
  // elsewhere: FileGate::KnownByContent), and may stop it. The
  // copy is no more open than like (from, when empty) from its start
  // (FileAttributes::KeepNoMoreOpen).
  static bool CopyRecorded(const QString& from, const QString& to, Copy kind,
                           const std::function<bool(const FileGate::Identity&,
                                                    const QByteArray& digest)>& before,
                           QString* why, const QString& like = QString());

  struct State;
  std::unique_ptr<State> s_;
};

}  // namespace SaveCommit
