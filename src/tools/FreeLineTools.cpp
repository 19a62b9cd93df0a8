// The freehand strokes: the pencil draws a polyline of the points its drag
// passes; the lasso draws an outline whose release selects what it holds.
#include "tools/FreeLineTools.h"

#include "core/ToolId.h"
#include "document/DrawingTool.h"
#include "document/WDessin.h"
#include "tools/ToolFamilies.h"

namespace {

using ToolSteps::Creation;
using ToolSteps::Then;

// The pencil's stroke collects its points from the drags.
Then CreatePencil(Creation& c) {
  Objet_Dessin& o = c.AddPalettePolygon(true);
  o.isSelected = false;
  o.x_modif = 1;
  o.y_modif = 1;
  c.Dash(o);
  return Then::Tail;
}

bool PressLasso(WDessin& w, const CanvasPoint&) { return w.DoToolLasso(); }

void ReleasePencil(WDessin& w) {
  w.gesture.Fl_Create = true;
  FreeLine::DoToolFreeLine(w);
}

void ReleaseLasso(WDessin& w) { FreeLine::DoToolFreeLine(w); }

const ToolSteps::Steps kPencil{.tool = Tool::Pencil,
                               .create = CreatePencil,
                               .seek = ToolSteps::SeekAnchorBesideStroke,
                               .drag = ToolSteps::DragStroke,
                               .shapeEnd = ToolSteps::EndShape,
                               .release = ReleasePencil,
                               .keepsHandle = true};
const ToolSteps::Steps kLasso{.tool = Tool::Lasso,
                              .press = PressLasso,
                              .drag = ToolSteps::DragStroke,
                              .release = ReleaseLasso};

}  // namespace

namespace ToolFamilies {

void Register_FreeLine() { Register_Rows({&kPencil, &kLasso}); }

}  // namespace ToolFamilies
