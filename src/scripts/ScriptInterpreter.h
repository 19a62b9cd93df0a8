// Runs a compiled script on its drawing, within the run's limits: steps,
// time, text length and objects added. A run never returns to the event
// loop; it ends normally or with the first runtime error.
#pragma once

#include <optional>

#include "scripts/ScriptBindings.h"
#include "scripts/ScriptProgram.h"

namespace Script {

struct RunFailure {
  int line = 0;
  QString message;
};

// Runs program; the error that stopped it, if any.
std::optional<RunFailure> Execute(const Program& program, RunContext& context);

}  // namespace Script
