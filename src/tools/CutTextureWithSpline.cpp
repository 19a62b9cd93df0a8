// Clipping the stroke arrays to a spline's computed curve, as to a polygon
// through its samples; a stroke without cuts is judged by its two ends.
#include "document/WDessin.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_Spline.h"
#include "tools/ClipPointList.h"
#include "tools/TextureClip.h"

void TextureClip::CutTextureWithSpline(const Ref<Objet_Spline>& outline, bool cutInside,
                                       bool cutOutside) {
  using ClipStrokes::Pt;
  Guarded("WDessin:CutTextureWithSpline", [&] {
    auto inside = [&](Pt t) { return Geometrie::Point_In_Spline(t.x, t.y, outline); };
    ClipStrokes::ClipToPointList(outline->LocalPointsX(), outline->LocalPointsY(), cutInside,
                                 cutOutside, inside, [&](Pt P, Pt Q) {
                                   if (cutInside) return inside(Q) || inside(P);
                                   return !(inside(Q) && inside(P));
                                 });
  });
}
