// A block circle or ellipse (centre and radii) copied as an oval whose box
// the insertion's scales stretch along the drawing's axes; sheared axes
// tilt it.
#include <cmath>

#include "document/WDessin.h"
#include "dxf/DXF_Block2.h"
#include "objects/Objet_Oval.h"

namespace DXF_Module {

namespace {

// Under sheared axes the block ellipse of radii (rx, ry) is placed as the
// ellipse whose axes are those of M = axes times the radii (drawing units,
// Y down): an oval of those semi-axes, turned to the longer one.
bool Copy_Sheared_Oval(const Expansion& e, const Objet_Oval& o) {
  const double rx = o.LPointsX[1];
  const double ry = o.LPointsY[1];
  const double m00 = rx * e.ins.XScale / Coef_Ech;
  const double m01 = ry * e.ins.Shear / Coef_Ech;
  const double m11 = -ry * e.ins.YScale / Coef_Ech;
  const double p = m00 * m00 + m01 * m01;
  const double w = m11 * m11;
  const double q = m01 * m11;
  const double major = std::sqrt((p + w) / 2 + std::hypot((p - w) / 2, q));
  const double minor = major > 0 ? std::abs(m00 * m11) / major : 0;
  const double axis = 0.5 * std::atan2(2 * q, p - w);
  if (!std::isfinite(major) || !std::isfinite(axis) || !e.Kept(e.x0 - major, e.y0 - major) ||
      !e.Kept(e.x0 + major, e.y0 + major))
    return false;
  WDessin& d = Drawing();
  const std::int64_t before = d.Dim_Liste;
  const Copy_Colour_Ref c = Copy_Colour(o, e.ins);
  d.Add_Oval(e.x0 - major, e.y0 - minor, e.x0 + major, e.y0 + minor,
             ObjectStyle{.width = Copy_Width(o.Ep_Trait, e.ins.Insert_LineWeight),
                         .lineColour = c.index,
                         .lineHex = c.hex});
  if (d.Dim_Liste != before + 1) return false;
  if (axis != 0) d.Liste_Objet[d.Dim_Liste]->Rotate(e.x0, e.y0, axis);
  return true;
}

}  // namespace

bool Copy_Oval(const Expansion& e, const Objet_Oval& o) {
  if (e.ins.Shear != 0) return Copy_Sheared_Oval(e, o);
  const double rx = o.LPointsX[1] * e.ins.XScale / Coef_Ech;
  const double ry = o.LPointsY[1] * e.ins.YScale / Coef_Ech;
  const double x1 = e.x0 - rx;
  const double y1 = e.y0 - ry;
  const double x2 = e.x0 + rx;
  const double y2 = e.y0 + ry;
  if (!e.Kept(x1, y1) || !e.Kept(x2, y2)) return false;
  WDessin& d = Drawing();
  const std::int64_t before = d.Dim_Liste;
  const Copy_Colour_Ref c = Copy_Colour(o, e.ins);
  d.Add_Oval(x1, y1, x2, y2,
             ObjectStyle{.width = Copy_Width(o.Ep_Trait, e.ins.Insert_LineWeight),
                         .lineColour = c.index,
                         .lineHex = c.hex});
  return d.Dim_Liste == before + 1;
}

}  // namespace DXF_Module
