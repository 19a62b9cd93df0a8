// A name in a folder as it is, looked at without following a link at its
// end, and removing a name so that nothing a link names is ever reached.
#pragma once

#include <QtCore/QString>

namespace FileEntry {

enum class Kind { Absent, File, Folder, Link, Other };

// What path itself is: a symbolic link counts as a link whatever it names.
Kind KindOf(const QString& path);

// Whether a file may be written at path without reaching through a link or
// replacing a folder or device: nothing there yet, or a regular file.
bool AbsentOrFile(const QString& path);

// Removes what path names: a link itself (never what it leads to), a file,
// or a folder with everything in it (links inside removed as links). True
// when nothing is left under the name.
bool Remove(const QString& path);

// The file that a save to path replaces: path with the links at its end
// followed, as QSaveFile follows them; path itself when it is none.
QString Resolved(const QString& path);

// Whether two paths name the same file (the same inode on the same device).
bool SameFile(const QString& a, const QString& b);

// Whether two existing paths lie on the same file system.
bool SameFileSystem(const QString& a, const QString& b);

}  // namespace FileEntry
