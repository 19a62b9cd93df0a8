// The shapes drawn in one drag: the lines (free, from the centre,
// constrained), the rectangles and rounded rectangles (from a corner or the
// centre), the oval and the circles, and the composed line. The press adds
// the shape at the press point, the drag reshapes it and the release ends it.
#include "core/Module1.h"
#include "core/ToolId.h"
#include "document/DrawingTool.h"
#include "document/WDessin.h"
#include "objects/Objet_Dessin.h"
#include "tools/ToolFamilies.h"

namespace {

using ToolSteps::Creation;
using ToolSteps::Then;

// The shape just added takes the palette's dash and is the one selected.
Then Selected(Creation& c) {
  Objet_Dessin& o = c.Added();
  o.isSelected = true;
  c.Dash(o);
  c.w.gesture.Fl_Create = true;
  return Then::Tail;
}

Then CreateLine(Creation& c) {
  c.w.Add_Line(c.x, c.y, c.x, c.y, c.palette);
  return Selected(c);
}

Then CreateRect(Creation& c) {
  c.w.Add_Rect(c.x, c.y, c.x, c.y, c.palette);
  Selected(c);
  if (c.w.display.fl_drawingPrintArea) {
    // The print area's frame: dashed, width 4, never filled or selected.
    Objet_Dessin& frame = c.Added();
    frame.isSelected = false;
    frame.Ep_Trait = 4;
    frame.APointille(true, {4, 4});
    frame.isRempli = false;
  }
  return Then::Tail;
}

Then CreateRoundRect(Creation& c) {
  c.w.Add_RRect(c.x, c.y, c.x, c.y, 20, 20, c.palette);
  return Selected(c);
}

Then CreateOval(Creation& c) {
  c.w.Add_Oval(c.x, c.y, c.x, c.y, c.palette);
  return Selected(c);
}

Then CreateComposedLine(Creation& c) {
  c.w.Add_ComposedLine(Module1::selectedCL, c.x, c.y, c.x, c.y, c.palette);
  c.Added();
  return Then::Tail;
}

// The free line shows its tangent hints while the tangent mode is on.
bool SeekAnchorOrTangent(WDessin& w, std::int64_t px, std::int64_t py) {
  return w.Find_Ancrage(px, py, w.snap.Fl_Tangente);
}

constexpr ToolSteps::Steps Shape(Tool::Id tool, ToolSteps::Create create) {
  return {.tool = tool, .create = create, .shapeEnd = ToolSteps::EndShape};
}

// The free line's end also seeks the tangent to the object under it.
const ToolSteps::Steps kLine{.tool = Tool::Line,
                             .create = CreateLine,
                             .seek = SeekAnchorOrTangent,
                             .shapeEnd = ToolSteps::EndShape};
const ToolSteps::Steps kLineFromCentre = Shape(Tool::LineFromCentre, CreateLine);
const ToolSteps::Steps kConstrainedLine = Shape(Tool::ConstrainedLine, CreateLine);
const ToolSteps::Steps kConstrainedLineFromCentre =
    Shape(Tool::ConstrainedLineFromCentre, CreateLine);
const ToolSteps::Steps kRect = Shape(Tool::Rect, CreateRect);
const ToolSteps::Steps kRectFromCentre = Shape(Tool::RectFromCentre, CreateRect);
const ToolSteps::Steps kRoundRect = Shape(Tool::RoundRect, CreateRoundRect);
const ToolSteps::Steps kRoundRectFromCentre = Shape(Tool::RoundRectFromCentre, CreateRoundRect);
const ToolSteps::Steps kOval = Shape(Tool::Oval, CreateOval);
const ToolSteps::Steps kCircleDiameter = Shape(Tool::CircleDiameter, CreateOval);
const ToolSteps::Steps kCircleRadius = Shape(Tool::CircleRadius, CreateOval);
const ToolSteps::Steps kComposedLine = Shape(Tool::ComposedLine, CreateComposedLine);

}  // namespace

namespace ToolFamilies {

void Register_Shapes() {
  Register_Rows({&kLine, &kLineFromCentre, &kConstrainedLine, &kConstrainedLineFromCentre, &kRect,
                 &kRectFromCentre, &kRoundRect, &kRoundRectFromCentre, &kOval, &kCircleDiameter,
                 &kCircleRadius, &kComposedLine});
}

}  // namespace ToolFamilies
