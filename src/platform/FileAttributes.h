// What a file carries besides its bytes, which a new version written in its
// place is to keep: its owner and group, its mode, and its extended
// attributes, a POSIX ACL among them (system.posix_acl_access).
#pragma once

#include <QtCore/QString>

namespace FileAttributes {

enum class Given {
  // The new file carries all of it (but for what its file system does
  // not keep at all).
  All,
  // The new file could not be given the old one's owner or group, or an
  // attribute of it: only the old file itself keeps them, and a save then
  // writes into it.
  NotTaken,
};

// Gives the file open as to (a new version, written and not yet named)
// what the file at from carries (a path that opens the old version: its
// name, or /proc/self/fd/N of a handle held on it), in this order: owner
// and group (which clears the set-user and set-group bits), mode, then the
// extended attributes, removing any the new file was given that the old
// one has not (an ACL inherited from the folder) but those the system
// gives its files (security.*). An attribute the new file's file system
// does not keep (ENOTSUP) is left out, and so is a system's (security.*)
// it refuses: neither makes the save go another way.
Given Give(const QString& from, int to);

// Makes the file open as to (a copy of the file at from, which another
// user may own) no more open than that file: its group where the saver
// may give it, then its ACL where the group is the file's, and its mode
// without the bits the file withholds (the set-user and set-group bits
// and the sticky bit never); where the group cannot be given, only its
// owner, the saver, and the file's owner, named in its ACL with what the
// file gives its owner (where the disk keeps ACLs), may read and write it;
// 0600 where the file cannot be looked at.
void KeepNoMoreOpen(const QString& from, int to);

}  // namespace FileAttributes
