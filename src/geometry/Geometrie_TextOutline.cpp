#include "geometry/Geometrie_TextOutline.h"

#include "objects/Objet_Polygon.h"
#include "objects/Objet_String.h"
#include "platform/Picture.h"

namespace Geometrie {

Ref<Objet_Polygon> DoConvertStringToPolygon(const Ref<Objet_String>& text) {
  return Guarded("Geometrie:DoConvertStringToPolygon", Ref<Objet_Polygon>(), [&] {
    Objet_String& t = *text;
    Picture scratch(200, 200);
    t.Dessine(&scratch.graphics(), 0, 0, 1, true);
    // The drawing fits the box but leaves the outline arrays alone: bring
    // them up to date at the scale of drawing units.
    t.Calcul_Lx_Ly(&scratch.graphics(), 0, 0, 1, t.angle / 57.29577951308232);
    Ref<Objet_Polygon> P = Objet_Dessin::Make<Objet_Polygon>(text);
    P->LPointsX.clear();
    P->LPointsY.clear();
    for (long c = 0; c <= 4; ++c) {
      const long i = c % 4;
      if (t.angle == 0) {
        P->LPointsX.Append(t.Lx()[i + 1]);
        P->LPointsY.Append(t.Ly()[i + 1]);
      } else {
        // A turned text's box turns about its centre: its corners are the
        // box's own turned corners.
        P->LPointsX.Append(t.LocalPointsX[i]);
        P->LPointsY.Append(t.LocalPointsY[i]);
      }
    }
    P->isSelected = t.isSelected;
    P->isLocked = false;
    P->isModif = false;
    P->Min_Max();
    return P;
  });
}

}  // namespace Geometrie
