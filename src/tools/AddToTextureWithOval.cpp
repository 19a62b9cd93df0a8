// One texture stroke clipped to an oval or circle (turned with its box): the
// part inside is appended, at most one piece.
#include "document/WDessin.h"
#include "geometry/Geometrie.h"
#include "tools/TextureClip.h"

void TextureClip::AddToTextureWithOval(const Ref<Objet_Dessin>& outline, double tol, double x1,
                                       double y1, double x2, double y2) {
  Guarded("WDessin:AddToTextureWithOval", [&] {
    using namespace Geometrie;
    // A line that misses the ellipse, or only touches it, keeps nothing,
    // whatever its ends: the crossings are sought first.
    const Crossing met = Intersection_Ligne_Oval(x1, y1, x2, y2, outline);
    if (!met) return;
    const double c1x = met.p1.X, c1y = met.p1.Y, c2x = met.p2.X, c2y = met.p2.Y;
    const bool inA = Point_In_Oval(x1, y1, outline);
    const bool inB = Point_In_Oval(x2, y2, outline);
    if (inA && inB) return TextureClip::AppendPiece(x1, y1, x2, y2);
    const bool on1 = Point_In_Line(c1x, c1y, x1, y1, x2, y2, tol);
    const bool on2 = Point_In_Line(c2x, c2y, x1, y1, x2, y2, tol);
    if (on1 && on2) return TextureClip::AppendPiece(c1x, c1y, c2x, c2y);
    if (!on1 && !on2) return;
    const double cx = on1 ? c1x : c2x, cy = on1 ? c1y : c2y;
    // The piece starts at the end that is inside, the second end included.
    if (inA)
      TextureClip::AppendPiece(x1, y1, cx, cy);
    else
      TextureClip::AppendPiece(x2, y2, cx, cy);
  });
}
