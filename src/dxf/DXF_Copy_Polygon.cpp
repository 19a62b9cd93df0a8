// A block polygon copied point by point; a closed outline of many sides
// that follows a circle becomes a circle.
#include <algorithm>
#include <cmath>

#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "dxf/DXF_Block2.h"
#include "dxf/DXF_Entities.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_Polygon.h"

namespace DXF_Module {

bool Copy_Polygon(const Expansion& e, const Objet_Polygon& o) {
  // An ellipse's samples, and a spline's, are taken again for the size the
  // insertion's scales give it: the block's were taken for its size at
  // scale 1.
  Ref<Objet_Polygon> resampled;
  const double scale = e.ins.Shear != 0
                           ? std::hypot(std::hypot(e.ins.XScale, e.ins.YScale), e.ins.Shear)
                           : std::max(std::abs(e.ins.XScale), std::abs(e.ins.YScale));
  if (scale > 0 && std::isfinite(scale)) {
    const auto ellipse = e.block.Ellipses.constFind(&o);
    const auto spline = e.block.Splines.constFind(&o);
    if (ellipse != e.block.Ellipses.cend())
      resampled = Sample_Block_Ellipse(ellipse->curve, Coef_Ech / scale);
    else if (spline != e.block.Splines.cend() && scale != 1)
      resampled = Sample_Block_Spline(spline->curve, Coef_Ech / scale);
  }
  const Objet_Dessin& points = resampled ? *resampled : o;
  const long n = std::min(points.LPointsX.LastIndex(), points.LPointsY.LastIndex());
  CheckedArray<double> xs(n);
  CheckedArray<double> ys(n);
  for (long k = 0; k <= n; ++k) {
    xs[k] = e.X(points.LPointsX[k], points.LPointsY[k]);
    ys[k] = e.Y(points.LPointsY[k]);
    if (!e.Kept(xs[k], ys[k])) return false;
  }
  WDessin& d = Drawing();
  const std::int64_t before = d.Dim_Liste;
  const Copy_Colour_Ref c = Copy_Colour(o, e.ins);
  d.Add_Polygon(e.x0, e.y0,
                ObjectStyle{.width = Copy_Width(o.Ep_Trait, e.ins.Insert_LineWeight),
                            .lineColour = c.index,
                            .lineHex = c.hex,
                            .fillColour = o.isRempli ? c.index : 0,
                            .fillHex = o.isRempli ? c.hex : QString(),
                            .filled = o.isRempli});
  if (d.Dim_Liste != before + 1) return false;
  const Ref<Objet_Dessin> copy = d.Liste_Objet[d.Dim_Liste];
  copy->LPointsX = std::move(xs);
  copy->LPointsY = std::move(ys);
  copy->Min_Max();
  const Ref<Objet_Dessin> shape = Boundary_Circle(copy);
  if (shape && shape.get() != copy.get()) {
    DocumentEdit edit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
    edit.Replace(d.Dim_Liste, shape);
  }
  return true;
}

}  // namespace DXF_Module
