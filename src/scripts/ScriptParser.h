// The script language's compiler: one statement a line, names resolved and
// types checked before anything runs. The first error stops it: a source
// that does not compile runs nothing.
#pragma once

#include <QtCore/QString>
#include <memory>
#include <optional>

#include "scripts/ScriptBindings.h"
#include "scripts/ScriptProgram.h"

namespace Script {

struct Compiled {
  std::shared_ptr<const Program> program;  // null when the source has an error
  std::optional<CompileError> error;
};

Compiled Compile(const QString& source, const BindingTable& table);

}  // namespace Script
