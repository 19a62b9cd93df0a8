// The program-wide state that every run needs before its first window:
// the file types, globals with their defaults, the font families, the
// standard colour table, the factory tables, the palettes' state, the
// preferences' host and the application's menu commands. The application
// and every test program prepare it the same way, so that no test sees
// state that a real start-up would not give. It needs the application
// object (Tarnwick) to exist.
#pragma once

namespace Startup {

// Prepares the runtime state once; a second call does nothing. Where the
// threads the program keeps cannot be made (a bound on its memory too
// tight), it ends the process at once, with words (EndShortOfMemory).
void PrepareRuntime();
// Says on the standard error that memory is too short to start, and ends
// the process.
[[noreturn]] void EndShortOfMemory();

// Gives the program-wide state back the values PrepareRuntime left (every
// module variable at its starting value, fresh palettes' state), so that a
// test never sees what an earlier one changed.
void ResetRuntime();

// Drops the palettes' state before the application object goes, and the
// run's private stand-in for a missing home (Folders::EndStandIn).
void ReleaseRuntime();

}  // namespace Startup
