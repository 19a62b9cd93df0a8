// The tool interface's own answers, which are those of a tool worked through
// its steps' row alone, and the makers the families register.
#include "document/DrawingTool.h"

#include <utility>
#include <vector>

#include "core/Module1.h"
#include "core/ToolRecord.h"
#include "document/WDessin.h"
#include "objects/OwnDrawing.h"
#include "platform/Numbers.h"

namespace {

std::vector<std::pair<Tool::Id, DrawingTool::Maker>>& Makers() {
  static std::vector<std::pair<Tool::Id, DrawingTool::Maker>> makers;
  return makers;
}

}  // namespace

bool DrawingTool::Press(WDessin& d, const CanvasPoint& at) {
  return d.Canvas1_MouseDown(at.px, at.py, false);
}

void DrawingTool::Move(WDessin& d, const CanvasPoint& at) {
  if (Module1::fl_MouseDown)
    d.Canvas1_MouseDrag(at.px, at.py);
  else
    d.Canvas1_MouseMove(at.px, at.py);
}

void DrawingTool::Release(WDessin& d, const CanvasPoint& at) { d.Canvas1_MouseUp(at.px, at.py); }

void DrawingTool::Point(WDessin& d, double x, double y) {
  const CanvasPoint at =
      d.Pointer_At(Numbers::RoundToInt64((x + d.display.deltax) * d.display.Coef_Zoom),
                   Numbers::RoundToInt64((y + d.display.deltay) * d.display.Coef_Zoom));
  Move(d, at);
  if (Press(d, at)) Release(d, at);
}

void DrawingTool::Typed(WDessin& d) { d.Take_Pending_Click(); }

bool DrawingTool::Building(const WDessin& d) const { return d.ShapeUnderConstruction(); }

void DrawingTool::Finish(WDessin& d) {
  // With nothing under construction and every object in its layer there is
  // nothing to end (and no selection to end it by).
  if (d.ObjetsHierarchises() >= d.Dim_Liste && !Building(d)) return;
  d.Finish_Construction();
}

void DrawingTool::Cancel(WDessin& d) { d.Cancel_Construction(); }

void DrawingTool::ForEachPreview(const WDessin&,
                                 const std::function<void(const Objet_Dessin&)>& f) const {
  // Parallel copies of the object being drawn, or of the parallels tool's
  // live drag, as the pointer handlers last made them.
  if (parallels_.Fl_DoObjPara ||
      (Tool::Has(id_, Tool::PreviewsParallels) && Module1::g_para_modeStatic == 1))
    for (const Ref<Objet_Dessin>& o : parallels_.copies) f(*o);
}

void DrawingTool::Register(Tool::Id id, Maker make) {
  for (auto& entry : Makers())
    if (entry.first == id) {
      entry.second = make;
      return;
    }
  Makers().emplace_back(id, make);
}

std::unique_ptr<DrawingTool> DrawingTool::Make(Tool::Id id) {
  for (const auto& [tool, make] : Makers())
    if (tool == id) return make(id);
  return std::make_unique<DrawingTool>(id);
}
