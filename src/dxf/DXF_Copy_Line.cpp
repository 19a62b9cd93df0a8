// A block line copied: both ends placed, the insertion's colour and width
// rules.
#include "document/WDessin.h"
#include "dxf/DXF_Block2.h"
#include "objects/Objet_Line.h"

namespace DXF_Module {

bool Copy_Line(const Expansion& e, const Objet_Line& o) {
  const double x1 = e.x0;
  const double y1 = e.y0;
  const double x2 = e.X(o.LPointsX[1], o.LPointsY[1]);
  const double y2 = e.Y(o.LPointsY[1]);
  if (!e.Kept(x1, y1) || !e.Kept(x2, y2)) return false;
  WDessin& d = Drawing();
  const std::int64_t before = d.Dim_Liste;
  const Copy_Colour_Ref c = Copy_Colour(o, e.ins);
  d.Add_Line(x1, y1, x2, y2,
             ObjectStyle{.width = Copy_Width(o.Ep_Trait, e.ins.Insert_LineWeight),
                         .lineColour = c.index,
                         .lineHex = c.hex});
  return d.Dim_Liste == before + 1;
}

}  // namespace DXF_Module
