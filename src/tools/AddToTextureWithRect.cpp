// One texture stroke clipped to a box (a turned box in its own frame): the
// part inside is appended, at most one piece.
#include "document/WDessin.h"
#include "geometry/Geometrie.h"
#include "tools/TextureClip.h"

void TextureClip::AddToTextureWithRect(const Ref<Objet_Dessin>& outline, double tol, double x1,
                                       double y1, double x2, double y2) {
  Guarded("WDessin:AddToTextureWithRect", [&] {
    using namespace Geometrie;
    const bool inA = Point_In_Rect(x1, y1, outline);
    const bool inB = Point_In_Rect(x2, y2, outline);
    // Borders count as inside: a stroke with both ends in is kept whole
    // before any crossing is sought.
    if (inA && inB) return TextureClip::AppendPiece(x1, y1, x2, y2);
    const Crossing met = Intersection_Ligne_Rect(x1, y1, x2, y2, outline);
    if (!met) return;
    const double c1x = met.p1.X, c1y = met.p1.Y, c2x = met.p2.X, c2y = met.p2.Y;
    const bool on1 = Point_In_Line(c1x, c1y, x1, y1, x2, y2, tol);
    const bool on2 = Point_In_Line(c2x, c2y, x1, y1, x2, y2, tol);
    // Between two crossings the piece follows the crossing routine's order,
    // not the stroke's direction.
    if (on1 && on2) return TextureClip::AppendPiece(c1x, c1y, c2x, c2y);
    if (!on1 && !on2) return;
    const double cx = on1 ? c1x : c2x, cy = on1 ? c1y : c2y;
    if (inA)
      TextureClip::AppendPiece(x1, y1, cx, cy);
    else
      TextureClip::AppendPiece(cx, cy, x2, y2);
  });
}
