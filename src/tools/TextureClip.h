// What the routines that clip one texture stroke to an outline share: a kept
// piece goes to the stroke buffer (Module1::GTabx, GTaby) whole, start then
// end, four appends in the order the buffer's readers expect.
#pragma once

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/Module1.h"
#include "geometry/Geometrie.h"

class Objet_Dessin;
class Objet_Spline;
class WDessin;

namespace TextureClip {

// The polygon a fill in progress prepared for its many inside tests, and
// the object it was prepared from: the polygon routine answers through it,
// as it would through the edge table, for that object only.
inline const Geometrie::PreparedOutline* preparedPolygon = nullptr;
inline const Objet_Dessin* preparedFor = nullptr;

// Holds a prepared polygon in place for the length of a fill.
class PreparedScope {
 public:
  PreparedScope(const Geometrie::PreparedOutline& p, const Objet_Dessin* o) {
    preparedPolygon = &p;
    preparedFor = o;
  }
  ~PreparedScope() {
    preparedPolygon = nullptr;
    preparedFor = nullptr;
  }
  PreparedScope(const PreparedScope&) = delete;
  PreparedScope& operator=(const PreparedScope&) = delete;
};

inline void AppendPiece(double px, double py, double qx, double qy) {
  Module1::GTabx.Append(px);
  Module1::GTaby.Append(py);
  Module1::GTabx.Append(qx);
  Module1::GTaby.Append(qy);
}

// The polygon and spline routines: the stroke from (x1, y1) to (x2, y2) is
// cut at every crossing with the outline through (X(i), Y(i)) (edge j on
// the line Geometrie::Tab_EquaDroite[j] holds; the closing edge when the
// last point is not the first), the crossings ordered by their distance from
// the stroke's start, and each piece between two of them appended when its
// sample point is inside. An edge table or a Y list shorter than X is not
// that outline's: such a stroke appends nothing rather than reading past
// either.
template <class Inside, class Sample>
void AppendPiecesInside(DoubleView X, DoubleView Y, double x1, double y1, double x2, double y2,
                        Inside inside, Sample sample) {
  using namespace Geometrie;
  const long last = X.LastIndex();
  if (Y.LastIndex() < last || Tab_EquaDroite.LastIndex() < last) return;
  const bool notVertical = std::abs(x1 - x2) > 0.00001;
  double slope = 0, intercept = 0;
  if (notVertical) {
    slope = (y2 - y1) / (x2 - x1);
    intercept = y1 - slope * x1;
  }
  struct Crossing {
    double x, y, d;
  };
  std::vector<Crossing> c;
  auto accept = [&](const Point& p, double xs, double ys, double xe, double ye) {
    if (Point2_In_Line(p.X, p.Y, xs, ys, xe, ye) && Point2_In_Line(p.X, p.Y, x1, y1, x2, y2))
      c.push_back({p.X, p.Y, 0});
  };
  // A crossing is taken only inside both the edge's box and the stroke's:
  // an edge whose box misses the stroke's is passed over unread.
  const double lox = std::min(x1, x2), hix = std::max(x1, x2);
  const double loy = std::min(y1, y2), hiy = std::max(y1, y2);
  const double* px = X.data();
  const double* py = Y.data();
  for (long j = 1; j <= last; ++j) {
    const double xs = px[j - 1], ys = py[j - 1], xe = px[j], ye = py[j];
    if ((xs < lox && xe < lox) || (xs > hix && xe > hix) || (ys < loy && ye < loy) ||
        (ys > hiy && ye > hiy))
      continue;
    // An edge along the stroke's line is crossed at its start.
    const EquationDroite& e = *Tab_EquaDroite[j];
    if (const Geometrie::Crossing m = Intersection3_Ligne_Ligne(
            x1, slope, intercept, notVertical, xs, e.ad, e.bd, e.dd, Point(xs, ys)))
      accept(m.p1, xs, ys, xe, ye);
  }
  if (!(X[0] == X[last] && Y[0] == Y[last])) {
    if (const Geometrie::Crossing m = Intersection2_Ligne_Ligne(x1, slope, intercept, notVertical,
                                                                X[last], Y[last], X[0], Y[0]))
      accept(m.p1, X[last], Y[last], X[0], Y[0]);
  }
  if (c.empty()) {
    if (inside(x1, y1) || inside(x2, y2)) AppendPiece(x1, y1, x2, y2);
    return;
  }
  const std::size_t n = c.size();
  for (Crossing& k : c) k.d = Distance(x1, y1, k.x, k.y);
  // An exchange sort, equal distances left as found.
  for (std::size_t l = 0; l < n; ++l)
    for (std::size_t m = l + 1; m < n; ++m)
      if (c[l].d > c[m].d) std::swap(c[l], c[m]);
  for (std::size_t m = 0; m <= n; ++m) {
    const double xs = m == 0 ? x1 : c[m - 1].x, ys = m == 0 ? y1 : c[m - 1].y;
    const double xe = m == n ? x2 : c[m].x, ye = m == n ? y2 : c[m].y;
    double px, py;
    sample(xs, ys, xe, ye, px, py);
    if (inside(px, py)) AppendPiece(xs, ys, xe, ye);
  }
}

// The strokes are the pairs of entries of Module1::GTabx/GTaby. cutInside
// removes what lies inside the outline; cutOutside removes what lies
// outside it (the callers pass the two opposite). Strokes are shortened in
// place, removed, or split with the new pieces appended at the end; the
// walk runs from the last stroke down and never visits appended pieces.
// The first selected closed shape is the outline (none: strokes kept); an
// oval goes through its outline polygon. Polygons and splines get the edge
// table built here and emptied after.
void CutTexturewithRO(WDessin& d, bool cutInside, bool cutOutside);
void CutTextureWithRect(const Ref<Objet_Dessin>& outline, bool cutInside, bool cutOutside,
                        double tolerance);
// Reads the outline's points; the edge table must be built over them.
void CutTextureWithPolygon(const Ref<Objet_Dessin>& outline, bool cutInside, bool cutOutside);
// Reads the spline's curve; the edge table must be built over it.
void CutTextureWithSpline(const Ref<Objet_Spline>& outline, bool cutInside, bool cutOutside);
void CutTextureWithArc(WDessin& d, const Ref<Objet_Dessin>& outline, bool cutInside,
                       bool cutOutside, double tolerance);
// Against the exact ellipse of the box; no command calls it.
void CutTextureWithOval(const Ref<Objet_Dessin>& outline, bool cutInside, bool cutOutside,
                        double tolerance);
// The clipping routines: each appends the whole pieces of the stroke from
// (x1, y1) to (x2, y2) that lie inside the outline. The polygon and
// spline routines read the edge table built over the outline beforehand.
void AddToTextureWithRect(const Ref<Objet_Dessin>& outline, double tol, double x1, double y1,
                          double x2, double y2);
void AddToTextureWithOval(const Ref<Objet_Dessin>& outline, double tol, double x1, double y1,
                          double x2, double y2);
void AddToTextureWithArc(const Ref<Objet_Dessin>& outline, double tol, double x1, double y1,
                         double x2, double y2);
void AddToTextureWithPolygon(const Ref<Objet_Dessin>& outline, double x1, double y1, double x2,
                             double y2);
void AddToTextureWithSpline(const Ref<Objet_Spline>& outline, double x1, double y1, double x2,
                            double y2);

}  // namespace TextureClip
