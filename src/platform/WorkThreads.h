// The program's own threads for work done away from the window's thread
// (a long outline drawn, many files read side by side). Qt's global pool
// is not used for it: Qt 6.4's raster engine hands its own span fills to
// that pool and waits for them, so a job of ours holding its threads would
// hold the window's paint, and with as many jobs as threads deadlock it.
#pragma once

#include <QtCore/QThreadPool>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <new>
#include <utility>

namespace WorkThreads {

// The pool, made at its first use; it waits for its jobs at the program's
// end.
QThreadPool& Pool();

// The jobs handed to the pool since the start: what tests count to know
// that work went away from the thread that asked for it.
inline std::atomic<std::uint64_t> Jobs_Handed{0};

// Hands job to the pool; false, job not begun, when there was no room to
// queue it (memory short), and the caller does the work itself. Its
// threads are made beforehand (Keep_Threads): a thread the pool made while
// memory is short ends the program when it cannot allocate as it starts,
// inside Qt, beyond any catch of ours.
template <typename Job>
bool Try_Start(Job&& job) {
  try {
    Pool().start(std::forward<Job>(job));
    Jobs_Handed.fetch_add(1, std::memory_order_relaxed);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

// Runs piece(k) for every k below count on the pool's threads beside the
// caller's, which takes pieces too, and returns once every piece is done:
// a pool busy with other jobs leaves them all to the caller. A piece's
// failure skips the pieces not yet begun and is passed on to the caller
// once those begun are done (the first in the pieces' order). A piece must
// not hand work to the pool and wait for it.
void Share(std::size_t count, const std::function<void(std::size_t)>& piece);
// How many pieces a work of items items is cut into for Share: one for
// each thread that can take one (the pool's and the caller's), none
// smaller than least items; at least one.
std::size_t Share_Pieces(std::int64_t items, std::int64_t least);

// As many threads as the machine runs at once, at least one (the pool's
// count at start).
int Threads_Default();

// The pool's count (tests run the canvas with one and two threads), and
// Qt's own pool's with it, as a machine with that many processors has.
// 0 puts both back to what they were at start.
void Set_Threads(int count);

// Qt's raster engine hands its span fills to Qt's own pool and waits for
// them, as a held batch of ours does: a thread that pool cannot make at
// that moment (the address space short) leaves the fill never drawn and
// the window's thread waiting for good, and a thread either pool makes
// that cannot allocate as it starts ends the program. So the program
// makes the threads of both at start-up, while there is room, and keeps
// them for its life (once called, a change of the count makes them
// again), and before them the threads Qt would make on a first use inside
// the event loop (its accessibility bridge's D-Bus thread, for which the
// loop's start waits). The runtime's preparation calls it, for the test
// and benchmark programs too. False when a thread could not be made even
// then: a bound on the process's memory leaves the program too little
// room to run.
bool Keep_Threads();

}  // namespace WorkThreads
