// The window's menu handlers: each drawing binds the commands of
// DrawingCommands.cpp by their item names, and runs them for the menu bar.
#include "core/CursorId.h"
#include "core/Module1.h"
#include "core/ToolId.h"
#include "core/Tools_Palette.h"
#include "document/DocumentHost.h"
#include "document/DrawingCommands.h"
#include "document/WDessin.h"

void WDessin::AddMenuHandlers() {
  display.MenuHandlers.clear();
  for (const DrawingCommands::Command& c : DrawingCommands::All())
    display.MenuHandlers[c.name] = [this, &c] { return c.run(*this); };
}

bool WDessin::HandleMenuItem(const QString& name) {
  // An item whose command is not built yet reports that nothing was done.
  if (!DocumentHost::instance().IsMenuBuilt(name)) return false;
  auto it = display.MenuHandlers.find(name);
  if (it == display.MenuHandlers.end() || !it->second) return false;
  // The half-built shape is the last object and the selection: a command
  // that changes either waits until Escape or the last click ends it.
  const DrawingCommands::Command* c = DrawingCommands::Find(name);
  if (c && c->enabling.whileBuilding == Commands::WhileBuilding::Refused && RefusedWhileBuilding())
    return false;
  // Each handler reports its own failures; this is the last net.
  return Guarded("WDessin:HandleMenuItem", true, [&] { return it->second(); });
}

// The symmetry axis: the next press, drag and release draw the axis and
// mirror the selection about it; the selection stays as it is.
bool WDessin::ActionSymetrie() {
  if (!Module1::mTools_Palette) throw NilObjectException();
  Module1::mTools_Palette->Set_Tool(Tool::SymmetryAxis);
  Module1::IDCursor = Cursor::Target;
  return true;
}
