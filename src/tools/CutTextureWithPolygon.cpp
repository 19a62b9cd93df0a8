// Clipping the stroke arrays to a polygon's outline (a Bezier curve's
// sampled points, an oval's outline polygon), closed by a straight edge when
// open. A stroke without cuts is judged by its middle.
#include "document/WDessin.h"
#include "geometry/Geometrie.h"
#include "tools/ClipPointList.h"
#include "tools/TextureClip.h"

void TextureClip::CutTextureWithPolygon(const Ref<Objet_Dessin>& outline, bool cutInside,
                                        bool cutOutside) {
  using ClipStrokes::Pt;
  Guarded("WDessin:CutTextureWithPolygon", [&] {
    const auto& X = outline->LPointsX;
    const auto& Y = outline->LPointsY;
    // The outline prepared once answers every inside test of the call as
    // the edge table does, following only the edges near the point.
    const Geometrie::PreparedOutline prepared(X, Y);
    auto inside = [&](Pt t) { return Geometrie::Point_In_Polygon(t.x, t.y, prepared); };
    ClipStrokes::ClipToPointList(X, Y, cutInside, cutOutside, inside, [&](Pt P, Pt Q) {
      return inside(Pt{(P.x + Q.x) / 2, (P.y + Q.y) / 2}) == cutInside;
    });
  });
}
