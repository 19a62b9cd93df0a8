// The tools that move the view rather than the drawing: the zoom, whose
// press zooms out or starts a frame that its release zooms into, and the
// hand, whose drag scrolls the drawing (with Option, moves it on the
// printed pages).
#include "core/ToolId.h"
#include "document/DrawingTool.h"
#include "document/WDessin.h"
#include "tools/ToolFamilies.h"

namespace {

bool PressZoom(WDessin& w, const CanvasPoint&) { return w.DoToolZoom(); }
bool PressHand(WDessin& w, const CanvasPoint&) { return w.PressHand(); }
void ReleaseZoom(WDessin& w) { w.DoToolZoomIn(); }
ToolSteps::Then DragHand(WDessin& w, const ToolSteps::DragAt& at) {
  w.DoMouseDrag_Main(at.px, at.py, at.x, at.y);
  return ToolSteps::Then::Tail;
}

const ToolSteps::Steps kZoom{.tool = Tool::Zoom, .press = PressZoom, .release = ReleaseZoom};
const ToolSteps::Steps kHand{
    .tool = Tool::Hand, .press = PressHand, .drag = DragHand, .pansItself = true};

}  // namespace

namespace ToolFamilies {

void Register_View() { Register_Rows({&kZoom, &kHand}); }

}  // namespace ToolFamilies
