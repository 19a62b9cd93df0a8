// The program-wide state that every run needs before its first window:
// globals with their defaults, the standard colour table, the palettes'
// state and the application's menu commands. The application and every
// test program prepare it the same way, so that no test sees state that a
// real start-up would not give.
#pragma once

namespace Startup {

// Prepares the runtime state once; a second call does nothing.
void PrepareRuntime();

// Gives the program-wide state back the values PrepareRuntime left (every
// module variable at its starting value, fresh palettes' state), so that a
// test never sees what an earlier one changed.
void ResetRuntime();

// What the user sees first: a new drawing window with the tool palette
// floating above it.
void OpenFirstWindows();

// Drops the palettes' state before the application object goes.
void ReleaseRuntime();

}  // namespace Startup
