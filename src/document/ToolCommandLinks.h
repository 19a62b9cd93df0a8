// What the drawing's own commands ask of the editing commands of the layer
// above (tools/), which fills these at start-up (ToolCommands::Register). An
// unset link does nothing.
#pragma once

class WDessin;

namespace ToolCommandLinks {

struct Links {
  // The pasted selection turned a quarter turn for a page of the other
  // orientation (Transforms::DoRotatePaysagePortrait).
  void (*DoRotatePaysagePortrait)(WDessin& d) = nullptr;
};
inline Links links;

}  // namespace ToolCommandLinks
