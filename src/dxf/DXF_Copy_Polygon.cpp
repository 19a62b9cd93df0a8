// A block polygon copied point by point; a closed outline of many sides
// that follows a circle becomes a circle.
#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "dxf/DXF_Block2.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_Polygon.h"

namespace DXF_Module {

bool Copy_Polygon(const Expansion& e, const Objet_Polygon& o) {
  const long n = o.LPointsX.LastIndex();
  CheckedArray<double> xs(n);
  CheckedArray<double> ys(n);
  for (long k = 0; k <= n; ++k) {
    xs[k] = e.X(o.LPointsX[k]);
    ys[k] = e.Y(o.LPointsY[k]);
    if (!e.Kept(xs[k], ys[k])) return false;
  }
  WDessin& d = Drawing();
  const std::int64_t before = d.Dim_Liste;
  const std::int64_t c = Copy_Colour(o.CLine, e.ins.Insert_Color);
  d.Add_Polygon(e.x0, e.y0,
                ObjectStyle{.width = Copy_Width(o.Ep_Trait, e.ins.Insert_LineWeight),
                            .lineColour = c,
                            .fillColour = o.isRempli ? c : 0,
                            .filled = o.isRempli});
  if (d.Dim_Liste != before + 1) return false;
  const Ref<Objet_Dessin> copy = d.Liste_Objet[d.Dim_Liste];
  copy->LPointsX = std::move(xs);
  copy->LPointsY = std::move(ys);
  copy->Min_Max();
  const Ref<Objet_Dessin> shape = Geometrie::Reco_Forme(copy, true);
  if (shape && shape.get() != copy.get()) {
    DocumentEdit edit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
    edit.Replace(d.Dim_Liste, shape);
  }
  return true;
}

}  // namespace DXF_Module
