// The user's trash, laid out as desktops on this system expect it: the home
// trash "Trash" in the user's data folder, with the items in "files" and,
// for each, a ".trashinfo" file in "info" that tells where it came from and
// when it was thrown away, so that the desktop's trash can put it back. And
// the clearing of what cut writes left beside a file (by the record,
// SaveRecord), which mostly goes there.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <vector>

#include "platform/FileGate.h"

namespace Trash {

// The home trash folder (FileGate::HomeTrash).
using FileGate::HomeTrash;

// Moves what the program made (a save's copy, or an old version kept,
// beside its file: nothing else passes the gate) into the home trash,
// making the trash (and the data folder above it) with owner-only access
// when missing. An item of the same name already there makes the new one
// take a numbered name, and a name too long for the trash's info file is
// shortened there (the info file keeps the whole path). Across file systems
// the item is copied whole, synced and checked before it goes from where it
// was. Returns false, with the item where it was, no part of a copy and no
// info file left behind, and why saying what failed, when the trash cannot
// be found, made or written; trashedPath, when given, receives where the
// item now lies.
bool MoveToTrash(const FileGate::Made& made, QString* trashedPath = nullptr,
                 QString* why = nullptr);


// Clears what interrupted saves of file's name left beside it. Only what
// the program itself left, where it puts such files, is cleared: it keeps a record, in its data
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
// move into the trash cut short left without its item), and what cut writes
// left beside a file that has since been renamed, moved or removed (its
// copies and kept versions, into the trash when they hold the user's work),
// recognised by the same record and the same rule.
void ClearOwnLeftovers();

// What the record holds for file: the paths of the leftovers its saves may
// have left beside it, as recorded (a copy named only at its commit by its
// name's pattern). Empty when no save of it is running or was cut short.
QStringList OnRecord(const QString& file);

// What ClearLeftovers does with an old version on record that is not a
// second name of its file: keeps it beside the file where the trash lies on
// another file system, drops it there when it holds what the saving
// writer's own earlier save replaced (earlier), or puts it in the trash
// wherever it lies (its file is gone). spare: a kept version left alone.
enum class KeptCopies { Keep, Drop, Trash };
void ClearLeftovers(const QString& file, KeptCopies kept, const QString& spare,
                    const std::vector<FileGate::Identity>& earlier = {},
                    const std::vector<QByteArray>& earlierDigests = {});

// Whether a move from folder into the home trash is a rename on one file
// system rather than a copy.
bool OnTrashVolume(const QString& folder);

}  // namespace Trash

