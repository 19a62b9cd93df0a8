// Clipping the stroke arrays to the box of a rectangle or rounded
// rectangle, turned with it; the rounded corners are not followed. A stroke
// meets a box in two points at most, found for its whole line at once, so
// the ends' sides and those two points decide which part stays.
#include "document/WDessin.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_4Poignees.h"
#include "tools/StrokeBuffer.h"
#include "tools/TextureClip.h"

void TextureClip::CutTextureWithRect(const Ref<Objet_Dessin>& outline, bool cutInside,
                                     bool cutOutside, double tolerance) {
  using namespace Geometrie;
  using ClipStrokes::Pt;
  Guarded("WDessin:CutTextureWithRect", [&] {
    // Checked first, so that a wrong outline is reported once and not for
    // every stroke.
    const Ref<Objet_4Poignees> box = outline.cast<Objet_4Poignees>();
    if (box->LPointsX.Count() < 2 || box->LPointsY.Count() < 2) throw OutOfBoundsException();
    ClipStrokes::StrokeBuffer strokes;
    auto inside = [&](Pt t) { return Point_In_Rect(t.x, t.y, outline); };
    for (long n = strokes.Last(); n >= 1; n -= 2) {
      const Pt P = strokes.At(n - 1), Q = strokes.At(n);
      if (inside(Q) && inside(P)) {
        if (cutInside) strokes.Remove(n);
        continue;
      }
      const Crossing met = Intersection_Ligne_Rect(Q.x, Q.y, P.x, P.y, outline);
      if (!met) {
        if (cutOutside) strokes.Remove(n);
        continue;
      }
      const Pt H1{met.p1.X, met.p1.Y}, H2{met.p2.X, met.p2.Y};
      auto onStroke = [&](Pt h) { return Point_In_Line(h.x, h.y, Q.x, Q.y, P.x, P.y, tolerance); };
      if (cutInside) {
        if (inside(Q)) {
          strokes.Set(n, onStroke(H1) ? H1 : H2);
        } else if (inside(P)) {
          strokes.Set(n - 1, onStroke(H1) ? H1 : H2);
        } else if (onStroke(H1) && onStroke(H2)) {
          // Split: the stroke keeps Q up to the nearer crossing, the piece
          // beyond the farther one runs back to P.
          if (Point_In_Line(H1.x, H1.y, Q.x, Q.y, H2.x, H2.y, tolerance)) {
            strokes.Append(H2, P);
            strokes.Set(n - 1, H1);
          } else {
            strokes.Append(H1, P);
            strokes.Set(n - 1, H2);
          }
        }
        continue;
      }
      const bool on1 = onStroke(H1);
      if (on1 && onStroke(H2)) {
        strokes.Set(n, H1);
        strokes.Set(n - 1, H2);
      } else if (on1 || onStroke(H2)) {
        const Pt H = on1 ? H1 : H2;
        strokes.Set(inside(Q) ? n - 1 : n, H);
      } else if (!(inside(Q) && inside(P))) {
        strokes.Remove(n);
      }
    }
  });
}
