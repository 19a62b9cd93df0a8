// The text tool: its press opens the text under the pointer in the editor
// or makes an empty one there; its drag only stretches the marquee, never
// moving a selected object.
#include "core/ToolId.h"
#include "document/DrawingTool.h"
#include "document/WDessin.h"
#include "tools/ToolFamilies.h"

namespace {

// The press point, when it found nothing to snap to, takes the grid first.
bool PressText(WDessin& w, const CanvasPoint&) {
  if (!w.snap.FlTrouvePoint) w.Attirance_Grille();
  return w.ClicWithText();
}

// The drag moves no selected object: it only stretches the marquee.
ToolSteps::Then DragMarquee(WDessin& w, const ToolSteps::DragAt& at) {
  if (w.Liste_Objet[0]->isModif) w.DoMouseDrag_0(at.x, at.y);
  return ToolSteps::Then::Tail;
}

const ToolSteps::Steps kText{.tool = Tool::Text, .press = PressText, .drag = DragMarquee};

}  // namespace

namespace ToolFamilies {

void Register_Text() { Register_Rows({&kText}); }

}  // namespace ToolFamilies
