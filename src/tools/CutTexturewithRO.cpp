// The clipping of the stroke arrays to the first closed shape of the
// selection, through the member for its kind.
#include "document/WDessin.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_Spline.h"
#include "tools/TextureClip.h"

// Picks the outline by its kind name, then the clipper by its class. tableBuilt sits outside the
// guarded body so that the cleanup at the end still sees it after a failure.
void TextureClip::CutTexturewithRO(WDessin& d, bool cutInside, bool cutOutside) {
  bool tableBuilt = false;
  Guarded("WDessin:CutTextureWithRO", [&] {
    Ref<Objet_Dessin> outline;
    // The selection counts from 1 and the first match ends the loop: with a line, a rectangle and
    // an oval selected in that order, the rectangle cuts.
    for (std::int64_t i = 1; i <= d.NbSelected && !outline; ++i) {
      const Ref<Objet_Dessin>& o = d.Liste_Objet[d.Liste_Selected[i]];
      const QString kind = d.Return_Type_Objet(o);
      if (kind == QLatin1String("O_Rect") || kind == QLatin1String("O_RRect") ||
          kind == QLatin1String("O_Oval") || kind == QLatin1String("O_Polygon") ||
          kind == QLatin1String("O_Spline") || kind == QLatin1String("O_Arc"))
        outline = o;
    }
    if (!outline) return;
    if (const Ref<Objet_Oval> oval = outline.as<Objet_Oval>()) {
      const Ref<Objet_Polygon> p = oval->Outline();
      // Set before the build, so that a table left half filled by a failure is cleared too.
      tableBuilt = true;
      Geometrie::Construc_TabEquaDroite(p->LPointsX, p->LPointsY);
      TextureClip::CutTextureWithPolygon(p, cutInside, cutOutside);
    } else if (outline.as<Objet_Arc>()) {
      TextureClip::CutTextureWithArc(d, outline, cutInside, cutOutside, 0.001);
    } else if (outline.as<Objet_Polygon>()) {
      tableBuilt = true;
      Geometrie::Construc_TabEquaDroite(outline->LPointsX, outline->LPointsY);
      TextureClip::CutTextureWithPolygon(outline, cutInside, cutOutside);
    } else if (const Ref<Objet_Spline> spline = outline.as<Objet_Spline>()) {
      tableBuilt = true;
      Geometrie::Construc_TabEquaDroite(spline->LocalPointsX(), spline->LocalPointsY());
      TextureClip::CutTextureWithSpline(spline, cutInside, cutOutside);
    } else {
      // What matched no class above is clipped as a box; 0.001 is the tolerance for deciding
      // whether a crossing lies on the stroke.
      TextureClip::CutTextureWithRect(outline, cutInside, cutOutside, 0.001);
    }
  });
  // The table lives for one clipping only, a failed one included.
  if (tableBuilt) Geometrie::Tab_EquaDroite.clear();
}
