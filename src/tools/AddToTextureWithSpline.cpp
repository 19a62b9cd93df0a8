// One texture stroke clipped to a closed spline through its computed curve:
// every piece inside appended, judged at its middle.
#include "document/WDessin.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_Spline.h"
#include "tools/TextureClip.h"

void TextureClip::AddToTextureWithSpline(const Ref<Objet_Spline>& outline, double x1, double y1,
                                         double x2, double y2) {
  Guarded("WDessin:AddToTextureWithSpline", [&] {
    const auto& X = outline->LocalPointsX();
    const auto& Y = outline->LocalPointsY();
    TextureClip::AppendPiecesInside(
        X, Y, x1, y1, x2, y2,
        [&](double x, double y) { return Geometrie::Point_In_Spline(x, y, outline); },
        [](double xs, double ys, double xe, double ye, double& px, double& py) {
          px = (xs + xe) * 0.5;
          py = (ys + ye) * 0.5;
        });
  });
}
