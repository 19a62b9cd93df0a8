// The messages that speak of one file: its name, what happened and why, so
// that every save and open that fails says it the same way.
#pragma once

#include <QtCore/QString>

class QIODevice;

namespace FileMessages {

// The file's name in quotes, then text, then reason when there is one,
// each on a line of its own.
QString About(const QString& path, const QString& text, const QString& reason = {});

// Why a write to file failed, for a message: the system's words, or the
// likeliest cause when it gave none (a cancelled write leaves none of its
// own either).
QString WriteFailure(const QIODevice& file);
// The same from the words a write's error gave.
QString WriteFailure(const QString& systemWords);

// Why a whole-file write was not made when memory ran short while it was
// written: nothing was saved, and the file at its name is as it was.
QString NoMemoryToWrite();

// Whether a write's words (the system's) say there was no room for it: a
// full disk, a quota, a file larger than the disk or the process takes.
bool NoRoom(const QString& systemWords);
// Why a write failed, naming the disk that had no room for it (by the
// folder written into) when that was why (the system's words say so, or,
// where they say nothing or blame a permission, that disk has no room
// left), else as WriteFailure says it.
QString WriteFailureIn(const QString& folder, const QString& systemWords);

// Why no file may be written at path (the file a write replaces, links at
// its end followed, or a new one), said as every writer says it, one set
// of words for each cause, whatever the kind of file: "The disk it is on
// is read-only." (for a new file and an existing one alike), "The file is
// read-only." (no right to write it, none for anyone, or marked so: the
// administrator too takes that as meant), "The folder ... does not exist.",
// "The folder ... cannot be written.", or an append-only folder, where a
// file may be added and none replaced or removed. Empty when it may be, as
// far as can be told before writing.
QString Unwritable(const QString& path);

// Why a save must not put its file at path, said for a message ("It is a
// named pipe, not a file."): what is there, its links followed, is no
// regular file, and a saved file would take the place of what the name
// leads to (a device, for the administrator). Empty when nothing or a
// regular file is there.
QString NotReplaceable(const QString& path);

}  // namespace FileMessages
