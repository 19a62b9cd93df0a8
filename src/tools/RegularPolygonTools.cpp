// The regular polygon: all its vertices at the press point, the shape then
// rebuilt whole by each drag.
#include <algorithm>

#include "core/ToolId.h"
#include "document/DrawingTool.h"
#include "document/WDessin.h"
#include "tools/ToolFamilies.h"

namespace {

using ToolSteps::Creation;
using ToolSteps::Then;

// All the vertices of the regular polygon at the press point; its Modifie
// rebuilds the whole shape while x_modif = y_modif = -2. A count below 3 (a
// script can write one) has no shape: 3 at least.
Then CreateRegularPolygon(Creation& c) {
  const std::int64_t n = std::max<std::int64_t>(3, c.w.file.regularPolygon.regPoly_nbSides);
  Objet_Dessin& o = c.AddPalettePolygon(false);
  o.LPointsX.Redim(static_cast<long>(n));
  o.LPointsY.Redim(static_cast<long>(n));
  for (long i = 1; i <= static_cast<long>(n); ++i) {
    o.LPointsX[i] = c.x;
    o.LPointsY[i] = c.y;
  }
  o.x_modif = -2;
  o.y_modif = -2;
  o.isSelected = true;
  c.Dash(o);
  if (c.w.file.regularPolygon.regPoly_modeDrawing == 2) o.Modifie(c.x, c.y, c.w.Handle_Drag());
  return Then::Tail;
}

const ToolSteps::Steps kRegularPolygon{.tool = Tool::RegularPolygon,
                                       .create = CreateRegularPolygon,
                                       .shapeEnd = ToolSteps::EndShape,
                                       .keepsHandle = true};

}  // namespace

namespace ToolFamilies {

void Register_RegularPolygon() { Register_Rows({&kRegularPolygon}); }

}  // namespace ToolFamilies
