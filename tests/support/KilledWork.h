// Work cut short at a known step, as a kill signal injected at a system
// call cuts a program: the work runs in a child process, traced, that is
// killed as it enters a call of a kind that gives a file a name, before the
// call does anything. What the child left on disk is then the parent's to
// look at.
#pragma once

#include <QtCore/QString>
#include <functional>

namespace TestSupport {

enum class Call { Link, Rename };

enum class Cut {
  Killed,    // killed on entering the call
  Finished,  // the work ended without making it
  NoTrace,   // this machine allows no tracing of a child: nothing ran
};

// What the child's file systems can do: everything, or what FAT can (no
// hard links: link and linkat fail with EPERM; no unnamed files: an open
// with O_TMPFILE fails with EOPNOTSUPP), on whatever disk the work runs.
enum class Disk { Any, LikeFat };

// Runs work in a child killed on entering the first call of the kind that
// gives newName (an absolute path) to a file. A disk like FAT that this
// machine cannot stand in for gives NoTrace.
Cut RunKilledAt(const std::function<void()>& work, Call call, const QString& newName,
                Disk disk = Disk::Any);

}  // namespace TestSupport
