// The application's menu commands, those that belong to no single drawing
// window, each registered once as the drawing's are (document/DrawingCommands.h):
// item name, caption, shortcut, enabling rule and handler.
#pragma once

#include <functional>
#include <vector>

#include "document/DrawingCommands.h"

class Tarnwick;

namespace AppCommands {

struct Command : Commands::Spec {
  // True when it handled the item.
  std::function<bool(Tarnwick&)> run;
};

// Every application command, in no particular order.
const std::vector<Command>& All();
// The command of that item name; null when the application has none.
const Command* Find(const QString& name);
// Runs the command of that name as its item's handler, with none of the
// menu's checks; false when no command bears the name.
bool Run(const QString& name);

}  // namespace AppCommands
