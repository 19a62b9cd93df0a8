// Runs a compiled script on its drawing, within the run's limits: steps,
// time, text length and objects added. A run that lasts is long work with
// a stop of its own, shown after a moment, which lets the events in between
// its statements (and within its long drawing calls); it ends normally,
// with the first runtime error, or at the user's stop.
#pragma once

#include <optional>

#include "scripts/ScriptBindings.h"
#include "scripts/ScriptProgram.h"

namespace Script {

struct RunFailure {
  int line = 0;
  QString message;
  // The user stopped the run (its window's Cancel, Escape, the drawing
  // closed under it).
  bool stopped = false;
};

// Runs program; the error that stopped it, if any.
std::optional<RunFailure> Execute(const Program& program, RunContext& context);

}  // namespace Script
