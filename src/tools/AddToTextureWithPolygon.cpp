// One texture stroke clipped to a polygon (Bezier curves among them, through
// their sampled points): every piece inside appended, judged at one third of
// its length from its start.
#include "document/WDessin.h"
#include "geometry/Geometrie.h"
#include "tools/TextureClip.h"

void TextureClip::AddToTextureWithPolygon(const Ref<Objet_Dessin>& outline, double x1, double y1,
                                          double x2, double y2) {
  Guarded("WDessin:AddToTextureWithPolygon", [&] {
    const auto& X = outline->LPointsX;
    const auto& Y = outline->LPointsY;
    TextureClip::AppendPiecesInside(
        X, Y, x1, y1, x2, y2,
        [&](double x, double y) {
          if (TextureClip::preparedFor == outline.get() && TextureClip::preparedPolygon)
            return Geometrie::Point_In_Polygon(x, y, *TextureClip::preparedPolygon);
          return Geometrie::Point_In_Polygon(x, y, X, Y);
        },
        [](double xs, double ys, double xe, double ye, double& px, double& py) {
          px = xs + (xe - xs) / 3;
          py = ys + (ye - ys) / 3;
        });
  });
}
