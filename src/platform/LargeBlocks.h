// The pages of blocks freed by the edit of an outline of millions of points
// go back to the system once the program comes to rest. The allocator keeps
// freed blocks below 32 MB in its heap for reuse (the lists of an outline
// of a million points, an undo step's runs of them), where they count in
// the program's memory long after the edit: hundreds of megabytes after an
// undo of twenty such outlines. Given back at rest, the work itself still
// reuses them while it runs.
#pragma once

#include <cstddef>

namespace LargeBlocks {

// A list of this many bytes or more written, read or drawn away is worth a
// give-back once the program rests: the work around it frees as much.
constexpr std::size_t kWorthFrom = std::size_t{8} << 20;

// From this many bytes free in the heap on, a give-back returns them.
constexpr std::size_t kGivenBackFrom = std::size_t{32} << 20;

// Asks for a give-back a second after the last ask (from any thread; the
// asks of one stretch of work make one give-back). Without an application
// running, nothing.
void GiveBackSoon();

// For tests, on the application's thread: whether a give-back is asked
// for and not yet made; and the one asked for made at once (the call from
// another thread taken first), whether there was one.
bool GiveBackAsked();
bool GiveBackAskedNow();

// Gives back the free pages of the heap now, if kGivenBackFrom bytes or
// more lie free there; the bytes the heap held free before.
std::size_t GiveBackNow();

}  // namespace LargeBlocks
