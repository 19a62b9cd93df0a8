// Clipping the stroke arrays to the closed sector of an arc: the arc and
// its two radii. A stroke's line meets that outline in up to four points
// (two on the arc, one on each radius, the arc's first); which of them lie
// on the stroke and which of its ends lie inside choose the rule.
//
// A stroke through a corner of the sector, or touching the arc, can give
// fewer points than a rule names, or fewer on the stroke than it reads.
// Such a stroke is left as it was: each stroke is worked out on copies and
// written back only when every point its rule reads exists.
#include <vector>

#include "document/WDessin.h"
#include "geometry/Geometrie.h"
#include "tools/StrokeBuffer.h"
#include "tools/TextureClip.h"

namespace {

// A rule read a point the crossings do not provide.
struct Degenerate {};

}  // namespace

void TextureClip::CutTextureWithArc(WDessin& d, const Ref<Objet_Dessin>& outline, bool cutInside,
                                    bool cutOutside, double tolerance) {
  using namespace Geometrie;
  using ClipStrokes::Pt;
  Guarded("WDessin:CutTextureWithArc", [&] {
    // Checked first, so that a wrong outline is reported once and not for
    // every stroke.
    if (outline->LPointsX.Count() < 3 || outline->LPointsY.Count() < 3)
      throw OutOfBoundsException();
    ClipStrokes::StrokeBuffer strokes;
    std::vector<Pt> pieces;  // the pieces a stroke appends, in order
    for (long n = strokes.Last(); n >= 1; n -= 2) {
      // E1 is the stroke's first end (entry n - 1), E2 its second (entry n).
      Pt E1 = strokes.At(n - 1), E2 = strokes.At(n);
      // The work line runs from E2 to E1; rule 6d shortens it.
      Pt w0 = E2, w1 = E1;
      Crossings found;
      const std::int64_t m = Intersection_Ligne_Arc(E2.x, E2.y, E1.x, E1.y, outline, true, found);
      if (m < 0) {
        if (cutOutside) strokes.Remove(n);
        continue;
      }
      auto S = [&](std::int64_t k) -> Pt {
        if (k < 0 || k > m || k >= found.count) throw Degenerate{};
        return {found.x[k], found.y[k]};
      };
      auto on = [](Pt s, Pt a, Pt b, double t) {
        return Point_In_Line(s.x, s.y, a.x, a.y, b.x, b.y, t);
      };
      auto onStroke = [&](Pt s, double t) { return on(s, w0, w1, t); };
      auto append = [&](Pt a, Pt b) {
        pieces.push_back(a);
        pieces.push_back(b);
      };
      pieces.clear();
      bool remove = false;
      try {
        const bool in2 = Point_In_Arc(E2.x, E2.y, outline);
        const bool in1 = Point_In_Arc(E1.x, E1.y, outline);
        if (cutInside) {
          if (in2 && in1) {
            if (m < 2) {
              remove = true;
            } else {
              E2 = S(2);
              E1 = S(3);
            }
          } else {
            // The solutions on the stroke, by index; only the first i count.
            std::int64_t list[4] = {0, 0, 0, 0};
            std::int64_t i = 0;
            for (std::int64_t k = 0; k <= m; ++k)
              if (onStroke(S(k), tolerance)) list[i++] = k;
            auto listed = [&](std::int64_t j) {
              if (j >= i) throw Degenerate{};
              return S(list[j]);
            };
            if (!in2 && !in1) {
              if (i > 0) {
                const Pt A = listed(0), B = listed(1);
                if (on(A, E2, B, tolerance)) {
                  append(B, E1);
                  E1 = A;
                } else {
                  append(A, E1);
                  E1 = B;
                }
                if (m == 3 && i == 4) append(S(2), S(3));
              }
            } else if (i < 2) {
              (in2 ? E2 : E1) = listed(0);
            } else {
              if (i == 4) append(S(2), S(3));
              for (std::int64_t k = 0; k <= 1; ++k) {
                const Pt s = S(k);
                if (!onStroke(s, tolerance)) continue;
                if (in2) {
                  E2 = s;
                  w0 = s;
                } else {
                  E1 = s;
                  w1 = s;
                }
              }
            }
          }
        } else if (in2 && in1) {
          if (m >= 2 && onStroke(S(3), tolerance)) {
            const Pt S2 = S(2), S3 = S(3);
            if (on(S3, E2, S2, tolerance)) {
              append(S2, E1);
              E1 = S3;
            } else {
              append(S3, E1);
              E1 = S2;
            }
          }
        } else if (in2 || in1) {
          Pt& outside = in2 ? E1 : E2;
          if (m < 2) {
            if (onStroke(S(0), tolerance))
              outside = S(0);
            else if (onStroke(S(1), tolerance))
              outside = S(1);
          } else {
            // Three screen pixels at the window's zoom.
            const double p = 3 / d.display.Coef_Zoom;
            const Pt S0 = S(0), S1 = S(1), S2 = S(2);
            const bool on0 = onStroke(S0, p);
            if (on0 || onStroke(S1, p)) {
              outside = on0 ? S0 : S1;
              if (onStroke(S2, p)) {
                const Pt S3 = S(3);
                if (on(S3, w0, S2, 1e-4)) {
                  append(S2, E1);
                  E1 = S3;
                } else {
                  append(S3, E1);
                  E1 = S2;
                }
              }
            } else {
              outside = onStroke(S2, p) ? S2 : S(3);
            }
          }
        } else {
          bool any = false;
          for (std::int64_t k = 0; k <= m && !any; ++k) any = onStroke(S(k), tolerance);
          if (!any) {
            remove = true;
          } else if (onStroke(S(0), 1e-4) && onStroke(S(1), 1e-4)) {
            const Pt S0 = S(0), S1 = S(1);
            E2 = S0;
            E1 = S1;
            if (m == 3) {
              const Pt S2 = S(2), S3 = S(3);
              if (on(S3, S0, S2, 1e-4)) {
                append(S2, S1);
                E1 = S3;
              } else {
                append(S3, S1);
                E1 = S2;
              }
            }
          } else {
            const Pt near = onStroke(S(0), 1e-4) ? S(0) : S(1);
            const Pt S3 = S(3);
            const Pt far = onStroke(S3, 1e-4) ? S3 : S(2);
            E2 = near;
            E1 = far;
          }
        }
      } catch (const Degenerate&) {
        continue;
      }
      if (remove) {
        strokes.Remove(n);
        continue;
      }
      strokes.Set(n - 1, E1);
      strokes.Set(n, E2);
      for (std::size_t k = 0; k < pieces.size(); k += 2) strokes.Append(pieces[k], pieces[k + 1]);
    }
  });
}
