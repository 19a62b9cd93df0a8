// The tool families of this layer register their tools' makers with the
// drawing's tool interface (document/DrawingTool.h) at start-up: each
// family's file defines its Register_ function, which Install calls.
#pragma once

namespace ToolFamilies {

void Install();

// The polygon, spline, Bezier curve and the three-point circle and arc.
void Register_ClickByClick();
// Cut lines, the scissors, cut and extend, the chamfer and the fillet.
void Register_Cutting();
// The rotation.
void Register_Rotation();

}  // namespace ToolFamilies
