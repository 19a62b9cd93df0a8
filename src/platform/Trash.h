// The user's trash, laid out as desktops on this system expect it: the home
// trash "Trash" in the user's data folder, with the items in "files" and,
// for each, a ".trashinfo" file in "info" that tells where it came from and
// when it was thrown away, so that the desktop's trash can put it back.
#pragma once

#include <QtCore/QString>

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

}  // namespace Trash
