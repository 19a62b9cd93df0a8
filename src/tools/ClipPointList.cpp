#include "tools/ClipPointList.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "geometry/Geometrie.h"

namespace ClipStrokes {

void ClipToPointList(DoubleView X, DoubleView Y, bool cutInside, bool cutOutside,
                     const std::function<bool(Pt)>& inside,
                     const std::function<bool(Pt P, Pt Q)>& removeUncut) {
  using namespace Geometrie;
  const long m = X.LastIndex();
  if (m < 0 || Y.LastIndex() != m || Tab_EquaDroite.LastIndex() != m) throw OutOfBoundsException();
  std::vector<const EquationDroite*> edges(static_cast<std::size_t>(m) + 1, nullptr);
  for (long i = 1; i <= m; ++i) edges[static_cast<std::size_t>(i)] = &*Tab_EquaDroite[i];
  const DoubleView x = X;
  const DoubleView y = Y;
  const bool closing = x[m] != x[0] || y[m] != y[0];
  // The box test below only skips edges whose crossing would be refused;
  // a crossing that is not a number passes the refusing tests, so it is
  // made only where every value is a number.
  bool finiteOutline = true;
  for (long i = 0; i <= m && finiteOutline; ++i)
    finiteOutline = std::isfinite(x[i]) && std::isfinite(y[i]);

  StrokeBuffer strokes;
  std::vector<double> cx, cy, dist;
  for (long n = strokes.Last(); n >= 1; n -= 2) {
    const Pt P = strokes.At(n - 1), Q = strokes.At(n);
    const bool nv = !(std::abs(Q.x - P.x) <= 1e-5);
    double a = 0, b = Q.x;
    if (nv) {
      a = (P.y - Q.y) / (P.x - Q.x);
      b = Q.y - a * Q.x;
    }
    cx.clear();
    cy.clear();
    dist.clear();
    // A cut point lies in the boxes of both the edge and the stroke; an
    // edge whose box is clear of the stroke's gives none.
    const double sx0 = std::min(P.x, Q.x), sx1 = std::max(P.x, Q.x);
    const double sy0 = std::min(P.y, Q.y), sy1 = std::max(P.y, Q.y);
    const bool boxTest = finiteOutline && std::isfinite(P.x) && std::isfinite(P.y) &&
                         std::isfinite(Q.x) && std::isfinite(Q.y);
    auto clear = [&](double vx, double vy, double wx, double wy) {
      return boxTest && ((vx < sx0 && wx < sx0) || (vx > sx1 && wx > sx1) ||
                         (vy < sy0 && wy < sy0) || (vy > sy1 && wy > sy1));
    };
    auto take = [&](const Point& c, double vx, double vy, double wx, double wy) {
      if (Point2_In_Line(c.X, c.Y, vx, vy, wx, wy) &&
          Point2_In_Line(c.X, c.Y, Q.x, Q.y, P.x, P.y)) {
        cx.push_back(c.X);
        cy.push_back(c.Y);
      }
    };
    for (long i = 1; i <= m; ++i) {
      const double vx = x[i - 1], vy = y[i - 1], wx = x[i], wy = y[i];
      if (clear(vx, vy, wx, wy)) continue;
      // A stroke along the edge's own line meets it at the edge's first point.
      const EquationDroite& e = *edges[static_cast<std::size_t>(i)];
      if (const Crossing c =
              Intersection3_Ligne_Ligne(Q.x, a, b, nv, vx, e.ad, e.bd, e.dd, Point(vx, vy)))
        take(c.p1, vx, vy, wx, wy);
    }
    if (closing && !clear(x[m], y[m], x[0], y[0])) {
      if (const Crossing c = Intersection2_Ligne_Ligne(Q.x, a, b, nv, x[m], y[m], x[0], y[0]))
        take(c.p1, x[m], y[m], x[0], y[0]);
    }

    const std::size_t k = cx.size();
    if (k == 0) {
      if (removeUncut(P, Q)) strokes.Remove(n);
      continue;
    }
    for (std::size_t j = 0; j < k; ++j) dist.push_back(Distance(Q.x, Q.y, cx[j], cy[j]));
    for (std::size_t j = 0; j < k; ++j) {
      for (std::size_t l = j + 1; l < k; ++l) {
        if (dist[l] < dist[j]) {
          std::swap(dist[l], dist[j]);
          std::swap(cx[l], cx[j]);
          std::swap(cy[l], cy[j]);
        }
      }
    }
    // The pieces from Q to P, each judged a third of the way along.
    for (std::size_t j = 0; j <= k; ++j) {
      const Pt A = j == 0 ? strokes.At(n) : Pt{cx[j - 1], cy[j - 1]};
      const Pt B = j == k ? strokes.At(n - 1) : Pt{cx[j], cy[j]};
      const Pt T{A.x + (B.x - A.x) / 3, A.y + (B.y - A.y) / 3};
      const bool in = inside(T);
      if ((in && !cutInside) || (!in && !cutOutside)) strokes.Append(A, B);
    }
    strokes.Remove(n);
  }
}

}  // namespace ClipStrokes
