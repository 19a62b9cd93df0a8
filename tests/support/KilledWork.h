// Work cut short at a known step, as a kill signal injected at a system
// call cuts a program: the work runs in a child process, traced, that is
// killed as it enters a call of a kind that gives a file a name, before the
// call does anything. What the child left on disk is then the parent's to
// look at. Or work held at such a step while something else runs (another
// run of the program), then let go on.
#pragma once

#include <QtCore/QString>
#include <functional>

namespace TestSupport {

// The calls that give a file a name, and the one that cuts a file short
// (truncate, ftruncate), whose file is the one the call names or the one
// its handle holds.
enum class Call { Link, Rename, Truncate };

enum class Cut {
  Killed,    // killed on entering the call
  Finished,  // the work ended without making it
  NoTrace,   // this machine allows no tracing of a child: nothing ran
  Paused,    // held on entering the call, then let go on to its end
};

// What the child's file systems can do: everything, or what FAT can (no
// hard links: link and linkat fail with EPERM; no unnamed files: an open
// with O_TMPFILE fails with EOPNOTSUPP) and no exchange of two names
// (renameat2 with RENAME_EXCHANGE fails with EINVAL, as on exFAT), on
// whatever disk the work runs. Or what a user who is not the administrator
// may do with the files of a shared folder: give no file another owner,
// nor a group of someone else's (chown, fchown, fchownat and lchown fail
// with EPERM, whatever they ask), as when saving over a file of another
// user's that its group may write.
enum class Disk { Any, LikeFat, NotOwner };

// Runs work in a child killed on entering the first call of the kind that
// gives newName (an absolute path) to a file. A disk like FAT that this
// machine cannot stand in for gives NoTrace.
Cut RunKilledAt(const std::function<void()>& work, Call call, const QString& newName,
                Disk disk = Disk::Any);

// Runs work in a child held on entering the first call of the kind that
// gives newName to a file (or cuts it short), runs whilePaused here while
// it is held, then lets the call and the rest of the work go on and waits
// for the child's end.
Cut RunPausedAt(const std::function<void()>& work, Call call, const QString& newName,
                const std::function<void()>& whilePaused);

}  // namespace TestSupport
