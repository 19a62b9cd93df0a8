// Whether a point lies inside the closed outline of a spline's computed curve.
#include <cmath>

#include "geometry/Geometrie.h"
#include "objects/Objet_Spline.h"

namespace Geometrie {

namespace {

// The count along the one ray the point's direction from the centre of the
// spline's bounds chooses, over the edges `offered` hands over for that
// ray (every edge whose span across the ray holds the point, and maybe
// others); `equation(i)` is edge i's equation.
template <class Offered, class Equation>
bool PointInSplineRay(double x, double y, const Objet_Spline& s, Offered offered,
                      Equation equation) {
  if (x < s.Min_x || x > s.Max_x || y < s.Min_y || y > s.Max_y) return false;
  const double cx = (s.Max_x + s.Min_x) * 0.5;
  const double cy = (s.Max_y + s.Min_y) * 0.5;
  const double theta = Angle2Pt(cx, cy, x, y);
  enum { PlusX, PlusY, MinusX, MinusY } dir;
  if (theta <= 0.7853981633974483 || theta > 5.497787143782138)
    dir = PlusX;
  else if (theta <= 2.356194490192345)
    dir = PlusY;
  else if (theta <= 3.9269908169872414)
    dir = MinusX;
  else
    dir = MinusY;
  const bool horiz = dir == PlusX || dir == MinusX;
  const double p = horiz ? y : x;
  const double rb = horiz ? y : 0;
  auto reaches = [&](double ax, double ay, double bx, double by) {
    switch (dir) {
      case PlusX: return ax > x || bx > x;
      case PlusY: return ay > y || by > y;
      case MinusX: return ax < x || bx < x;
      case MinusY: return ay < y || by < y;
    }
    return false;
  };
  auto beyond = [&](const Point& c) {
    switch (dir) {
      case PlusX: return c.X > x;
      case PlusY: return c.Y > y;
      case MinusX: return c.X < x;
      case MinusY: return c.Y < y;
    }
    return false;
  };
  const auto& X = s.LocalPointsX();
  const auto& Y = s.LocalPointsY();
  const long n = X.LastIndex();
  long count = 0;
  offered(horiz, p, [&](long i) {
    const double ax = X[i - 1], ay = Y[i - 1], bx = X[i], by = Y[i];
    const double aA = horiz ? ay : ax;
    const double aB = horiz ? by : bx;
    if ((p > aA && p >= aB) || (p < aA && p <= aB)) return;
    if (!reaches(ax, ay, bx, by)) return;
    const EquationDroite& e = equation(i);
    // A segment parallel to the ray's line gives no meeting point of its own.
    if (horiz ? (e.dd && e.ad == 0) : !e.dd) return;
    const Crossing met =
        Intersection3_Ligne_Ligne(x, 0, rb, horiz, ax, e.ad, e.bd, e.dd, Point(ax, ay));
    if (!met) return;
    if (!beyond(met.p1)) return;
    if (p == aA) {
      const long k = i >= 2 ? i - 2 : n;
      const double aV = horiz ? Y[k] : X[k];
      if ((aV >= p && aB > p) || (aV <= p && aB < p)) return;
    }
    ++count;
  });
  if (X[0] != X[n] || Y[0] != Y[n]) {
    const double ax = X[n], ay = Y[n], bx = X[0], by = Y[0];
    const double aA = horiz ? ay : ax;
    const double aB = horiz ? by : bx;
    const bool straddles = !((p > aA && p >= aB) || (p < aA && p <= aB));
    // As for the other segments, one that lies along the ray's line does not count.
    const bool nonVertical = std::abs(ax - bx) > 1e-5;
    const bool parallel = horiz ? (nonVertical && (by - ay) / (bx - ax) == 0) : !nonVertical;
    if (straddles && !parallel && reaches(ax, ay, bx, by)) {
      const Crossing met = Intersection2_Ligne_Ligne(x, 0, rb, horiz, ax, ay, bx, by);
      if (met && beyond(met.p1)) ++count;
    }
  }
  return count % 2 == 1;
}

}  // namespace

bool Point_In_Spline(double x, double y, const Ref<Objet_Spline>& spline) {
  return Guarded("Geometrie:Point_In_Spline", false, [&] {
    const Objet_Spline& s = *spline;
    const long n = s.LocalPointsX().LastIndex();
    auto every = [n](bool, double, auto&& edge) {
      for (long i = 1; i <= n; ++i) edge(i);
    };
    return PointInSplineRay(x, y, s, every,
                            [](long i) -> const EquationDroite& { return *Tab_EquaDroite[i]; });
  });
}

bool Point_In_Spline(double x, double y, const Ref<Objet_Spline>& spline,
                     const PreparedOutline& curve) {
  return Guarded("Geometrie:Point_In_Spline", false, [&] {
    auto offered = [&](bool horizontal, double c, auto&& edge) {
      curve.ForEdges(horizontal, curve.EdgesAcross(horizontal, c), edge);
    };
    return PointInSplineRay(x, y, *spline, offered,
                            [&](long i) -> const EquationDroite& { return curve.Equation(i); });
  });
}

}  // namespace Geometrie
