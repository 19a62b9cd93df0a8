// The user's trash, laid out as desktops on this system expect it: the home
// trash "Trash" in the user's data folder, with the items in "files" and,
// for each, a ".trashinfo" file in "info" that tells where it came from and
// when it was thrown away, so that the desktop's trash can put it back. And
// the program's saves, which keep a replaced file's old version there and
// keep a record of what a save cut short may leave beside a file.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <memory>

class QFileInfo;
class QSaveFile;

namespace Trash {

// The home trash folder: "Trash" in $XDG_DATA_HOME, or in ~/.local/share
// when that variable is unset, empty or not an absolute path. Empty when
// neither gives a place: no absolute data folder and no home folder (an
// unset, relative or missing home, or the filesystem's root). The trash
// itself need not exist yet.
QString HomeTrash();

// Moves the file or folder at path into the home trash, making the trash
// (and the data folder above it) with owner-only access when missing. An
// item of the same name already there makes the new one take a numbered
// name, and a name too long for the trash's info file is shortened there
// (the info file keeps the whole path). Returns false, with the item where
// it was and no info file left behind, when the trash cannot be found, made
// or written; trashedPath, when given, receives where the item now lies.
bool MoveToTrash(const QString& path, QString* trashedPath = nullptr);

// The backup name of an old version, made from the file it holds: its name
// and what the program adds after it.
using BackupName = QString (*)(const QFileInfo& old);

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
  // disk (FileEntry::Commit). False, with the old file under its name.
  bool Commit();
  // Commits as Commit does, keeping the old file first under
  // backupName(old) beside it (a second link to it, or a copy; the name with
  // a number after it when a file of someone else's holds that one; the
  // part the program adds shortened when the name would be too long, and no
  // version kept when even a shortened one cannot be); the kept version
  // then goes to the trash when the trash lies on the same file system;
  // otherwise, or when no trash takes it, it stays beside the file under that
  // name, and older versions this program kept there go. False, with the
  // save cancelled, the old file under its name and no backup left, when the
  // old version cannot be kept or the new one cannot take its place.
  bool ReplaceKeepingOld(BackupName backupName);
  // Why the save failed, for a message.
  QString ErrorString() const;

 private:
  struct State;
  std::unique_ptr<State> s_;
};

// Clears what interrupted saves of file's name left beside it. Only what
// the program itself left is cleared: it keeps a record, in its data
// folder, of each old version and save copy it puts beside a file, by
// exact name (a copy that takes its name only at its commit is recorded
// under that name before it takes it) and by the file's identity (device, inode, birth time
// where the file system keeps one; for an old version, and for a copy
// whose save reached its commit, its size and time of change as well), and
// a file whose name merely has such a shape, that is no longer the file
// recorded, or that a save still running is writing, is never touched. A
// second name of the file itself is removed, an old version goes to the
// trash when it lies on the trash's file system (elsewhere it is the version
// kept beside the file), and a save's copy goes to the trash, or is removed
// when it was a file of the program's own.
void ClearLeftovers(const QString& file);

// At start: clears what cut writes left of the program's own files (its
// record's and its settings' copies in its data folder, and an info file a
// move into the trash cut short left without its item), recognised by the
// same record.
void ClearOwnLeftovers();

// What the record holds for file: the paths of the leftovers its saves may
// have left beside it, as recorded (a copy named only at its commit by its
// name's pattern). Empty when no save of it is running or was cut short.
QStringList OnRecord(const QString& file);

}  // namespace Trash
