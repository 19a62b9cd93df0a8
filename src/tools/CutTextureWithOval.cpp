// Clipping the stroke arrays to the exact ellipse inscribed in a box,
// turned with it. A line meets the ellipse in two points at most, found for
// the stroke's whole line at once.
#include <cmath>

#include "document/WDessin.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_4Poignees.h"
#include "tools/StrokeBuffer.h"
#include "tools/TextureClip.h"

void TextureClip::CutTextureWithOval(const Ref<Objet_Dessin>& outline, bool cutInside,
                                     bool cutOutside, double tolerance) {
  using namespace Geometrie;
  using ClipStrokes::Pt;
  Guarded("WDessin:CutTextureWithOval", [&] {
    // Checked first, so that a wrong outline is reported once and not for
    // every stroke.
    const Ref<Objet_4Poignees> box = outline.cast<Objet_4Poignees>();
    if (box->LPointsX.Count() < 2 || box->LPointsY.Count() < 2) throw OutOfBoundsException();
    ClipStrokes::StrokeBuffer strokes;
    // A box of no width or height (or not a number) holds no ellipse: every
    // line misses it.
    const double a = (outline->LPointsX[1] - outline->LPointsX[0]) / 2;
    const double b = (outline->LPointsY[1] - outline->LPointsY[0]) / 2;
    const bool flat = !(std::abs(a) > 0 && std::abs(b) > 0 && std::isfinite(a) && std::isfinite(b));
    auto inside = [&](Pt t) { return Point_In_Oval(t.x, t.y, outline); };
    for (long n = strokes.Last(); n >= 1; n -= 2) {
      const Pt P = strokes.At(n - 1), Q = strokes.At(n);
      Crossing met;
      if (flat || !(met = Intersection_Ligne_Oval(Q.x, Q.y, P.x, P.y, outline))) {
        if (cutOutside) strokes.Remove(n);
        continue;
      }
      const Pt C1{met.p1.X, met.p1.Y}, C2{met.p2.X, met.p2.Y};
      const bool inQ = inside(Q), inP = inside(P);
      // The on-stroke test runs over the stroke from Q to P.
      auto onStroke = [&](Pt c) { return Point_In_Line(c.x, c.y, Q.x, Q.y, P.x, P.y, tolerance); };
      if (cutInside) {
        if (inQ && inP) {
          strokes.Remove(n);
        } else if (inQ) {
          strokes.Set(n, Distance(P.x, P.y, C1.x, C1.y) < Distance(P.x, P.y, C2.x, C2.y) ? C1 : C2);
        } else if (inP) {
          strokes.Set(n - 1,
                      Distance(Q.x, Q.y, C1.x, C1.y) < Distance(Q.x, Q.y, C2.x, C2.y) ? C1 : C2);
        } else if (onStroke(C1) && onStroke(C2)) {
          if (Point_In_Line(C1.x, C1.y, Q.x, Q.y, C2.x, C2.y, tolerance)) {
            strokes.Append(C2, P);
            strokes.Set(n - 1, C1);
          } else {
            strokes.Append(C1, P);
            strokes.Set(n - 1, C2);
          }
        }
        continue;
      }
      const bool on1 = onStroke(C1), on2 = onStroke(C2);
      if (on1 && on2) {
        strokes.Set(n, C1);
        strokes.Set(n - 1, C2);
      } else if (on1 || on2) {
        strokes.Set(inQ ? n - 1 : n, on1 ? C1 : C2);
      } else if (!(inQ && inP)) {
        strokes.Remove(n);
      }
    }
  });
}
