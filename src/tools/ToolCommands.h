// The drawing's tool and editing commands (transforms, arranging, fills,
// cutting, dividing, conversions, measures): their menu rows, registered
// into the drawing's command table at start-up.
#pragma once

class WDessin;

namespace ToolCommands {

// Adds this layer's rows to DrawingCommands and fills the links the
// drawing's own commands reach these through. Called once, at start-up.
void Register();

}  // namespace ToolCommands
