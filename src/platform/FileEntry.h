// A name in a folder as it is, looked at without following a link at its
// end: what it is, what a save there replaces, and whether it may be.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace FileEntry {

// The bytes the system knows path by: its text in UTF-8, and each byte kept
// from a name that was not UTF-8 (TextEncoding::FromUtf8Kept) that byte
// again. Qt's own file classes cannot reach such a name; what a drawing
// names is looked at through these.
QByteArray Native(const QString& path);
// Whether anything is at path, its links followed.
bool Exists(const QString& path);
// Whether path, its links followed, is a regular file.
bool IsFile(const QString& path);
// path with its links, "." and ".." resolved, as the system finds it;
// empty when it leads nowhere.
QString Canonical(const QString& path);

enum class Kind { Absent, File, Folder, Link, Other };

// What path itself is: a symbolic link counts as a link whatever it names.
Kind KindOf(const QString& path);

// Whether a file may be written at path without reaching through a link or
// replacing a folder or device: nothing there yet, or a regular file.
bool AbsentOrFile(const QString& path);

// The file that a save to path replaces: path with the links at its end
// followed, as QSaveFile follows them; path itself when it is none.
QString Resolved(const QString& path);

// Why path, its links followed, is no regular file, said for a message:
// empty when it is one; otherwise "it is a named pipe, not a file", "it is
// a link to "/dev/zero", which is a device, not a file", "it does not exist".
QString NotAFile(const QString& path);

// The file a small file of the program's (its preferences) is written to
// in place of path: path itself when nothing is there or a regular file is,
// or the regular file of the user's that a link there leads to, so that a
// file kept as a link goes on being the user's. Empty, with why (as
// NotAFile says it, or "it belongs to another user", "it is read-only"),
// when that is no regular file, not the user's, or read-only.
QString ReplaceableFile(const QString& path, QString* why);

// The system's words for an errno value ("No space left on device").
QString SystemReason(int error);

// Writes size bytes to the open handle fd whole, past interruptions; false,
// with errno saying why (ENOSPC for a write that took nothing), when it
// cannot.
bool WriteAll(int fd, const char* data, qint64 size);

// Why nothing can be made in folder, as the system says it ("Read-only file
// system", "Permission denied"); empty when something can.
QString FolderUnwritable(const QString& folder);

// Whether two paths name the same file (the same inode on the same device).
bool SameFile(const QString& a, const QString& b);

// Whether two existing paths lie on the same file system.
bool SameFileSystem(const QString& a, const QString& b);

// The bytes of the regular file at path (a link at its name followed), at
// most limit of them; false, with why said as NotAFile or the system says
// it, for anything else. A pipe or a device is told apart without waiting
// on it, also one put at the name a moment ago.
bool ReadRegular(const QString& path, qint64 limit, QByteArray& bytes, QString* why = nullptr);
// The first n bytes of such a file (fewer when it is shorter); empty for
// anything else.
QByteArray ReadRegularStart(const QString& path, qint64 n);
// The same, false for anything else, so that an empty file is told apart.
bool ReadRegularStart(const QString& path, qint64 n, QByteArray& bytes);

}  // namespace FileEntry
