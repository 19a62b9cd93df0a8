// The tool families of this layer register their tools' makers with the
// drawing's tool interface (document/DrawingTool.h) at start-up.
#pragma once

namespace ToolFamilies {

void Install();

}  // namespace ToolFamilies
