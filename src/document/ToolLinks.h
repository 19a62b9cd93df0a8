// What the drawing's own code asks of the tools' layer outside a tool's
// steps: the parallel copies a shape being drawn previews, the line tools'
// perpendicular and tangent ends and a pasted page's quarter turn. Filled
// at start-up by the tools (ToolFamilies::Install, ToolCommands::Register);
// a link left empty does nothing.
#pragma once

#include <cstdint>

class WDessin;

namespace ToolLinks {

struct Links {
  // Appends the parallel copies of each selected object (to the preview
  // while the drawing asks for it).
  void (*parallels)(WDessin&, std::int64_t nbIn, double dIn, std::int64_t nbOut,
                    double dOut) = nullptr;
  // The line at index i turned perpendicular, or tangent, to the reference
  // from the point (x, y).
  void (*perpendicular)(WDessin&, std::int64_t i, double x, double y) = nullptr;
  void (*tangent)(WDessin&, std::int64_t i, double x, double y) = nullptr;
  // The pasted selection turned a quarter turn for a page of the other
  // orientation.
  void (*rotatePaysagePortrait)(WDessin&) = nullptr;
};

inline Links links;

}  // namespace ToolLinks
