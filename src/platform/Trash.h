// The user's trash, laid out as desktops on this system expect it: the home
// trash "Trash" in the user's data folder, with the items in "files" and,
// for each, a ".trashinfo" file in "info" that tells where it came from and
// when it was thrown away, so that the desktop's trash can put it back.
#pragma once

#include <QtCore/QString>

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

// Puts a complete save, still open, in place of the file it replaces. An old
// file there is first kept under backupName beside it (a second link to it,
// or a copy), the name still holding it; the new file then takes the name in
// one step and the kept version goes to the trash, or stays beside it under
// that name when no trash takes it. At no moment is the name without a
// whole file. False, with the save cancelled, the old file under its name
// and no backup left, when the old version cannot be kept or the new one
// cannot take its place.
bool ReplaceKeepingOld(QSaveFile& file, const QString& backupName);

}  // namespace Trash
