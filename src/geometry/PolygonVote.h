// The parts of the point-in-polygon vote, shared by the walk over every
// edge (Point_In_Polygon) and the searches that look at only some edges one
// by one (OutlineSearch): the four rays, the test of one edge against one
// ray, and the closing edge.
#pragma once

#include "geometry/EquationDroite.h"
#include "geometry/Geometrie.h"
#include "platform/SmallDoubleArray.h"

namespace Geometrie::Vote {

// The four rays of the vote, in their order: +x, +y, -y, -x.
enum class Ray { PlusX, PlusY, MinusY, MinusX };
inline constexpr Ray kRays[4] = {Ray::PlusX, Ray::PlusY, Ray::MinusY, Ray::MinusX};

inline bool Horizontal(Ray r) { return r == Ray::PlusX || r == Ray::MinusX; }

// Band test: the edge from (sx, sy) to (ex, ey) takes part when the point's
// coordinate across the ray equals the start's or lies strictly between.
inline bool InBand(bool horizontal, double x, double y, double sx, double sy, double ex,
                   double ey) {
  const double c = horizontal ? y : x;
  const double s = horizontal ? sy : sx;
  const double e = horizontal ? ey : ex;
  return !((c > s && c >= e) || (c < s && c <= e));
}

// Reach test: at least one end lies strictly on the ray's side of the point.
inline bool Reaches(Ray r, double x, double y, double sx, double sy, double ex, double ey) {
  switch (r) {
    case Ray::PlusX: return sx > x || ex > x;
    case Ray::PlusY: return sy > y || ey > y;
    case Ray::MinusY: return sy < y || ey < y;
    case Ray::MinusX: return sx < x || ex < x;
  }
  return false;
}

// The crossing c lies strictly beyond the point along the ray.
inline bool Beyond(Ray r, double x, double y, const Point& c) {
  switch (r) {
    case Ray::PlusX: return c.X > x;
    case Ray::PlusY: return c.Y > y;
    case Ray::MinusY: return c.Y < y;
    case Ray::MinusX: return c.X < x;
  }
  return false;
}

// An edge whose equation is parallel to the ray's line gives no crossing point
// of its own (at best the lines coincide): such an edge does not count.
inline bool ParallelToRay(bool horizontal, const EquationDroite& e) {
  return horizontal ? (e.dd && e.ad == 0) : !e.dd;
}

// The equation of the edge from point i - 1 to point i.
inline EquationDroite EdgeEquation(DoubleView X, DoubleView Y, long i) {
  const double dx = X[i] - X[i - 1];
  const double dy = Y[i] - Y[i - 1];
  if (std::abs(dx) > 0.00001) {
    const double ad = std::abs(dy) < 0.00001 ? 0 : dy / dx;
    return EquationDroite(ad, Y[i - 1] - ad * X[i - 1], true);
  }
  return EquationDroite(X[i - 1], 0, false);
}

// Whether a vertex the ray passes through is passed over at the edge that
// starts there: the edges before and after it lie on one side of the ray.
inline bool VertexPassed(bool horizontal, DoubleView X, DoubleView Y, long i) {
  const long k = i >= 2 ? i - 2 : X.LastIndex();
  const double c = horizontal ? Y[i - 1] : X[i - 1];
  const double p = horizontal ? Y[k] : X[k];
  const double en = horizontal ? Y[i] : X[i];
  return (p >= c && en > c) || (p <= c && en < c);
}

// Whether edge i (from point i - 1 to point i), of equation e, counts as a
// crossing of ray r from (x, y).
inline bool EdgeCounts(Ray r, double x, double y, DoubleView X, DoubleView Y, long i,
                       const EquationDroite& e) {
  const bool horiz = Horizontal(r);
  const double sx = X[i - 1], sy = Y[i - 1], ex = X[i], ey = Y[i];
  if (!InBand(horiz, x, y, sx, sy, ex, ey)) return false;
  if (!Reaches(r, x, y, sx, sy, ex, ey)) return false;
  if (ParallelToRay(horiz, e)) return false;
  // The ray's line: horizontal (x, 0, y, true), vertical (x, 0, 0, false).
  const Crossing met =
      Intersection3_Ligne_Ligne(x, 0, horiz ? y : 0, horiz, sx, e.ad, e.bd, e.dd, Point(sx, sy));
  if (!met) return false;
  if (!Beyond(r, x, y, met.p1)) return false;
  if ((horiz ? y : x) == (horiz ? sy : sx) && VertexPassed(horiz, X, Y, i)) return false;
  return true;
}

// Whether the edge that closes an open outline, from its last point back to
// its first, counts as a crossing of ray r from (x, y).
inline bool ClosingCounts(Ray r, double x, double y, DoubleView X, DoubleView Y) {
  const long n = X.LastIndex();
  if (X[0] == X[n] && Y[0] == Y[n]) return false;
  const bool horiz = Horizontal(r);
  const double sx = X[n], sy = Y[n], ex = X[0], ey = Y[0];
  if (!InBand(horiz, x, y, sx, sy, ex, ey) || !Reaches(r, x, y, sx, sy, ex, ey)) return false;
  const Crossing met = Intersection2_Ligne_Ligne(x, 0, horiz ? y : 0, horiz, sx, sy, ex, ey);
  return met && Beyond(r, x, y, met.p1);
}

// The vote of the four rays' crossing counts (odd: inside).
inline bool Inside(const bool odd[4]) {
  int inside = 0;
  for (int k = 0; k < 4; ++k) inside += odd[k] ? 1 : 0;
  return 4 - inside < inside;
}

}  // namespace Geometrie::Vote
