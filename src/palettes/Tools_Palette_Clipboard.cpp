// The bounds of the in-application clipboard, which paste special places.
#include "core/Tools_Palette.h"
#include "objects/Objet_Dessin.h"

void Tools_Palette::Calcul_RectBounds_Liste() {
  Guarded("Tools_Palette:Calcul_RectBounds_Liste", [&] {
    // An empty clipboard keeps the fixed seeds; otherwise the first object
    // seeds both corners, so objects that lie wholly at negative (or very
    // large) coordinates get a rectangle that holds them.
    double minX = 1000000;
    double minY = 1000000;
    double maxX = 0;
    double maxY = 0;
    for (std::int64_t i = 1; i <= Dim_Copie; ++i) {
      Objet_Dessin& o = *Liste_Copie[static_cast<long>(i)];
      o.Min_Max();
      if (i == 1) {
        minX = o.Min_x;
        minY = o.Min_y;
        maxX = o.Max_x;
        maxY = o.Max_y;
        continue;
      }
      minX = std::min(minX, o.Min_x);
      minY = std::min(minY, o.Min_y);
      maxX = std::max(maxX, o.Max_x);
      maxY = std::max(maxY, o.Max_y);
    }
    Objet_Dessin& bounds = *Liste_Copie[0];
    bounds.LPointsX[0] = minX;
    bounds.LPointsY[0] = minY;
    bounds.LPointsX[1] = maxX;
    bounds.LPointsY[1] = maxY;
  });
}
