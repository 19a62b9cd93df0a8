// The texture fill of one closed shape: copies of the tile laid in columns
// and rows over the shape's box, each stroke of each copy handed to the
// clipping member for the shape's kind, which keeps what lies inside.
#include <cmath>
#include <optional>

#include "core/Module1.h"
#include "core/THachure.h"
#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "geometry/Geometrie.h"
#include "geometry/TextureTiles.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_Spline.h"
#include "platform/Numbers.h"
#include "tools/Hatches.h"
#include "tools/TextureClip.h"

void Hatches::Texture_Rect(WDessin& d, double x1, double y1, double x2, double y2,
                           const Ref<TTexture>& texture, double scale, std::int64_t index) {
  Guarded("WDessin:Texture_Rect", [&] {
    const TTexture& t = *texture;
    const double sx = t.PasdeduplicationX * scale;
    const double sy = t.PasdeduplicationY * scale;
    const double W = x2 - x1;
    const double H = y2 - y1;
    const Ref<Objet_Dessin> B = d.Liste_Objet[index];
    const Ref<Objet_Spline> spline = B.as<Objet_Spline>();
    // The edge table is built once for every stroke of the fill.
    if (B.as<Objet_Polygon>())
      Geometrie::Construc_TabEquaDroite(B->LPointsX, B->LPointsY);
    else if (spline)
      Geometrie::Construc_TabEquaDroite(spline->LocalPointsX(), spline->LocalPointsY());
    if (!(sx > 0 && sy > 0 && W > 0 && H > 0)) return;
    const long n = t.TabLines.LastIndex();
    // A tile tiny beside the box would lay copies without end: counted in
    // doubles first, beyond the fills' cap it is a failure, not a hang.
    if (!Module1::WithinSegmentCap(Module1::TextureRectSegments(W, H, sx, sy, double(n + 1))))
      throw OutOfBoundsException();
    // The polygon's inside tests, prepared once for every stroke.
    std::optional<Geometrie::PreparedOutline> prepared;
    std::optional<TextureClip::PreparedScope> preparedScope;
    if (B.as<Objet_Polygon>()) {
      prepared.emplace(B->LPointsX, B->LPointsY);
      preparedScope.emplace(*prepared, B.get());
    }
    d.drawing.Nb_groupe += 1;
    const std::int64_t nx = Numbers::ToInt64(W / sx + 1);
    const std::int64_t ny = Numbers::ToInt64(H / sy + 1);

    enum class Kind { Oval, Arc, Polygon, Spline, Rect } kind = Kind::Rect;
    if (B.as<Objet_Oval>())
      kind = Kind::Oval;
    else if (B.as<Objet_Arc>())
      kind = Kind::Arc;
    else if (B.as<Objet_Polygon>())
      kind = Kind::Polygon;
    else if (spline)
      kind = Kind::Spline;
    auto clip = [&](double xa, double ya, double xb, double yb) {
      switch (kind) {
        case Kind::Oval: return TextureClip::AddToTextureWithOval(B, 0.001, xa, ya, xb, yb);
        case Kind::Arc: return TextureClip::AddToTextureWithArc(B, 0.001, xa, ya, xb, yb);
        case Kind::Polygon: return TextureClip::AddToTextureWithPolygon(B, xa, ya, xb, yb);
        case Kind::Spline: return TextureClip::AddToTextureWithSpline(spline, xa, ya, xb, yb);
        case Kind::Rect: return TextureClip::AddToTextureWithRect(B, 0.001, xa, ya, xb, yb);
      }
    };

    // Positions are accumulated column by column and row by row, as the
    // copies are laid, not multiplied out.
    double x = x1 - sx;
    for (std::int64_t i = 0; i <= nx; ++i) {
      x += sx;
      double y = y1 - sy;
      for (std::int64_t j = 0; j <= ny; ++j) {
        y += sy;
        for (long k = 0; k <= n; ++k) {
          const TLine& L = t.TabLines[k];
          clip(L.Pt1X * scale + x, L.Pt1Y * scale + y, L.Pt2X * scale + x, L.Pt2Y * scale + y);
        }
      }
    }
  });
  // Also after a failure: the selection list and the edge table never keep
  // what the fill left in them.
  DocumentEdit(d, DocumentEdit::Quiet).Resize_Selection(0);
  Geometrie::Tab_EquaDroite = CheckedArray<Ref<EquationDroite>>{Ref<EquationDroite>()};
}
