// One texture stroke clipped to the closed sector of an arc (the arc and its
// two radii): none, one or two pieces appended. A sector wider than a half
// turn is not convex, so a stroke can leave it across one radius and come
// back across the other.
#include "document/WDessin.h"
#include "geometry/Geometrie.h"
#include "tools/TextureClip.h"

void TextureClip::AddToTextureWithArc(const Ref<Objet_Dessin>& outline, double tol, double x1,
                                      double y1, double x2, double y2) {
  Guarded("WDessin:AddToTextureWithArc", [&] {
    using namespace Geometrie;
    // The crossings with the arc's ellipse inside the sector, then with the
    // start radius, then with the end radius.
    Crossings S;
    Intersection_Ligne_Arc(x1, y1, x2, y2, outline, true, S);
    const int count = S.count;  // what the list holds, even after a failure
    if (count == 0) return;
    const bool inA = Point_In_Arc(x1, y1, outline);
    const bool inB = Point_In_Arc(x2, y2, outline);
    // A solution the list does not hold is on nothing, and a stroke whose
    // case would name one keeps nothing: strokes through the centre or an
    // end of the arc, or grazing it within the tolerance, can leave the
    // list short.
    auto has = [&](int k) { return k < count; };
    bool on[4] = {};
    for (int k = 0; k < count; ++k) on[k] = Point_In_Line(S.x[k], S.y[k], x1, y1, x2, y2, tol);
    auto between = [&](int k, double px, double py, int q, double t) {
      return Point_In_Line(S.x[k], S.y[k], px, py, S.x[q], S.y[q], t);
    };
    auto piece = [&](double px, double py, double qx, double qy) {
      TextureClip::AppendPiece(px, py, qx, qy);
    };
    auto sol = [&](int k, double& px, double& py) {
      px = S.x[k];
      py = S.y[k];
    };
    double ax, ay, bx, by;

    if (inA && inB) {
      if (has(3) && on[2]) {
        if (between(3, x1, y1, 2, tol)) {
          piece(S.x[2], S.y[2], x2, y2);
          piece(x1, y1, S.x[3], S.y[3]);
        } else {
          piece(S.x[3], S.y[3], x2, y2);
          piece(x1, y1, S.x[2], S.y[2]);
        }
        return;
      }
      if (count >= 3 && on[2]) return;
      return piece(x1, y1, x2, y2);
    }

    if (inA != inB) {
      const double ex = inA ? x1 : x2, ey = inA ? y1 : y2;
      if (count <= 2) {
        if (on[0]) return piece(ex, ey, S.x[0], S.y[0]);
        if (has(1)) piece(ex, ey, S.x[1], S.y[1]);
        return;
      }
      const int f = on[0] ? 0 : 1;
      if (on[0] || on[1]) {
        if (!on[2]) return piece(ex, ey, S.x[f], S.y[f]);
        if (!has(3)) return;
        if (between(3, ex, ey, 2, 0.0001)) {
          piece(S.x[2], S.y[2], S.x[f], S.y[f]);
          piece(ex, ey, S.x[3], S.y[3]);
        } else {
          piece(S.x[3], S.y[3], S.x[f], S.y[f]);
          piece(ex, ey, S.x[2], S.y[2]);
        }
        return;
      }
      if (on[2]) return piece(ex, ey, S.x[2], S.y[2]);
      if (has(3)) piece(ex, ey, S.x[3], S.y[3]);
      return;
    }

    // Both ends outside.
    if (!on[0] && !on[1] && !on[2] && !on[3]) return;
    if (on[0] && on[1]) {
      if (count == 4) {
        if (between(3, S.x[0], S.y[0], 2, 0.0001)) {
          piece(S.x[2], S.y[2], S.x[1], S.y[1]);
          piece(S.x[0], S.y[0], S.x[3], S.y[3]);
        } else {
          piece(S.x[3], S.y[3], S.x[1], S.y[1]);
          piece(S.x[0], S.y[0], S.x[2], S.y[2]);
        }
        return;
      }
      return piece(S.x[0], S.y[0], S.x[1], S.y[1]);
    }
    // One arc crossing on the stroke (S1 when S0 is not), the other end at a
    // radius crossing.
    const int from = on[0] ? 0 : 1;
    if (!has(from)) return;
    sol(from, ax, ay);
    if (on[3]) {
      sol(3, bx, by);
    } else if (has(2)) {
      sol(2, bx, by);
    } else {
      return;
    }
    piece(ax, ay, bx, by);
  });
}
