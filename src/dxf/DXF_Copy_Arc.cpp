// A block arc (centre, radius, start and end angles counter-clockwise with
// Y up) copied as a circular arc of the drawing (start and signed sweep
// with Y down), a mirroring scale reversing its direction.
#include <cmath>

#include "document/WDessin.h"
#include "dxf/DXF_Block2.h"
#include "objects/Objet_Arc.h"

namespace DXF_Module {

namespace {

// An angle mirrored across the vertical axis.
double Mirrored(double t) { return t <= 180 ? 180 - t : 540 - t; }

}  // namespace

bool Copy_Arc(const Expansion& e, const Objet_Arc& o) {
  const double r = o.LPointsX[1] * std::abs(e.ins.XScale) / Coef_Ech;
  double a = o.LPointsY[1];
  double b = o.LPointsX[2];
  if (e.ins.XScale < 0) {
    const double start = Mirrored(b);
    b = Mirrored(a);
    a = start;
  }
  if (e.ins.YScale < 0) {
    const double start = -b;
    b = -a;
    a = start;
  }
  if (a > b) b = b + 360;
  const double s = 360 - a;
  const double g = 360 - b;
  const double w = g - s;
  if (!e.Kept(e.x0 - r, e.y0 - r) || !e.Kept(e.x0 + r, e.y0 + r) || !std::isfinite(s) ||
      !std::isfinite(w))
    return false;
  WDessin& d = Drawing();
  const std::int64_t before = d.Dim_Liste;
  d.Add_Arc(e.x0, e.y0, r, r, s, w,
            ObjectStyle{.width = Copy_Width(o.Ep_Trait, e.ins.Insert_LineWeight),
                        .lineColour = Copy_Colour(o.CLine, e.ins.Insert_Color)});
  return d.Dim_Liste == before + 1;
}

}  // namespace DXF_Module
