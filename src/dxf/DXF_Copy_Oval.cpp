// A block circle or ellipse (centre and radii) copied as an oval whose box
// the insertion's scales stretch along the drawing's axes.
#include "document/WDessin.h"
#include "dxf/DXF_Block2.h"
#include "objects/Objet_Oval.h"

namespace DXF_Module {

bool Copy_Oval(const Expansion& e, const Objet_Oval& o) {
  const double rx = o.LPointsX[1] * e.ins.XScale / Coef_Ech;
  const double ry = o.LPointsY[1] * e.ins.YScale / Coef_Ech;
  const double x1 = e.x0 - rx;
  const double y1 = e.y0 - ry;
  const double x2 = e.x0 + rx;
  const double y2 = e.y0 + ry;
  if (!e.Kept(x1, y1) || !e.Kept(x2, y2)) return false;
  WDessin& d = Drawing();
  const std::int64_t before = d.Dim_Liste;
  d.Add_Oval(x1, y1, x2, y2,
             ObjectStyle{.width = Copy_Width(o.Ep_Trait, e.ins.Insert_LineWeight),
                         .lineColour = Copy_Colour(o.CLine, e.ins.Insert_Color)});
  return d.Dim_Liste == before + 1;
}

}  // namespace DXF_Module
