// What a run of a test or benchmark program starts and makes goes with it,
// however the run ends (a crash, an abort, a kill, a CTest timeout), none
// of which lets it end them itself. A process of its own, started before
// any thread and out of the run's process tree, waits for the run's end;
// then it ends every process the run started, at any depth (each holds the
// run's mark, a descriptor that every child inherits: one that closes all
// its descriptors on purpose, a daemon, is its own), and removes the
// folders the run named to it, in the order named, and nothing else.
#pragma once

#include <QtCore/QByteArray>

namespace RunWatch {

// Starts the watch and marks the run: first thing in main, before any
// thread. Without it (no process could be started) the run goes on
// unwatched.
void Start();

// The folder at path goes with the run (named before it holds anything).
void RemoveAtEnd(const QByteArray& path);

// Removes path and all it holds, each name as its bytes are (one that is
// no UTF-8 text too), a link as a link, nothing of another file system.
void RemoveTree(const QByteArray& path);

}  // namespace RunWatch
