// The user's trash, laid out as desktops on this system expect it: the home
// trash "Trash" in the user's data folder, with the items in "files" and,
// for each, a ".trashinfo" file in "info" that tells where it came from and
// when it was thrown away, so that the desktop's trash can put it back.
#pragma once

#include <QtCore/QString>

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
// name. Returns false, with the item where it was and no info file left
// behind, when the trash cannot be found, made or written; trashedPath,
// when given, receives where the item now lies.
bool MoveToTrash(const QString& path, QString* trashedPath = nullptr);

// The backup name of an old version, made from the file it holds.
using BackupName = QString (*)(const QFileInfo& old);

// Puts a complete save, still open, in place of the file it replaces: the
// file its name leads to when the name is a symbolic link. An old file there
// is first kept under backupName(old) beside it (a second link to it, or a
// copy; the name with a number after it when a file of someone else's holds
// that one), the name still holding it; the new file then takes the name in
// one step and the kept version goes to the trash when the trash lies on the
// same file system; otherwise, or when no trash takes it, it stays beside
// the file under that name, and older versions this program kept there go.
// At no moment is the name without a whole file. False, with the save
// cancelled, the old file under its name and no backup left, when the old
// version cannot be kept or the new one cannot take its place. What an
// interrupted save of the same name left beside the file is cleared first
// (ClearLeftovers).
bool ReplaceKeepingOld(QSaveFile& file, BackupName backupName);

// Notes, right after a save is opened, the named copy QSaveFile writes when
// the file system cannot hold it unnamed, so that a save cut short leaves
// nothing that ClearLeftovers would not know for the program's own.
void NoteSaveCopy(const QSaveFile& file);

// Clears what interrupted saves of file's name left beside it. Only what
// the program itself left is cleared: it keeps a record, in its data
// folder, of each old version and save copy it puts beside a file, by
// exact name and by the file's identity, and a file whose name merely has
// such a shape, or that is no longer the file recorded, is never touched.
// A second name of the file itself is removed, an old version goes to the
// trash when it lies on the trash's file system (elsewhere it is the
// version kept beside the file), and a save's copy goes to the trash.
void ClearLeftovers(const QString& file);

}  // namespace Trash
