// The tool families of this layer register their tools' makers with the
// drawing's tool interface (document/DrawingTool.h) at start-up: each
// family's file defines its Register_ function, which Install calls.
#pragma once

#include <initializer_list>

#include "document/DrawingTool.h"

namespace ToolFamilies {

void Install();

// The polygon, spline, Bezier curve, the three-point circle and arc, and
// the arcs by centre, diameter and ellipse.
void Register_ClickByClick();
// Cut lines, the scissors, cut and extend, the chamfer and the fillet.
void Register_Cutting();
// The rotation.
void Register_Rotation();
// The linear, angular, radius and diameter dimensions and the measure.
void Register_Dimensions();
// The pencil and the lasso.
void Register_FreeLine();
// The leader texts, with a line or a spline.
void Register_Leaders();
// The mirror axis.
void Register_Symmetry();
// The parallels tool and the parallels commands.
void Register_Parallels();
// Duplicate and move, and the tool that waits for a circular duplication's
// centre.
void Register_Move();
// The regular polygon.
void Register_RegularPolygon();
// The line tools' perpendicular and tangent ends.
void Register_Construction();
// The shapes drawn in one drag: lines, rectangles, rounded rectangles, the
// oval, the circles and the composed line.
void Register_Shapes();
// The zoom and the hand.
void Register_View();
// The arrow.
void Register_Selection();
// The text tool.
void Register_Text();
// A script's requests for a line or a rectangle.
void Register_ScriptInputs();

// A tool whose behaviour is its steps' row alone.
class RowTool : public DrawingTool {
 public:
  RowTool(Tool::Id id, const ToolSteps::Steps& steps) : DrawingTool(id), steps_(steps) {}
  const ToolSteps::Steps* Steps() const override { return &steps_; }

 private:
  const ToolSteps::Steps& steps_;
};

// Registers each row's tool as a RowTool working through that row.
void Register_Rows(std::initializer_list<const ToolSteps::Steps*> rows);
// The row registered for a tool; nullptr for none.
const ToolSteps::Steps* RowOf(Tool::Id id);

}  // namespace ToolFamilies
