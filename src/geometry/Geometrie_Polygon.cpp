// Outline edge equations, the point-in-polygon vote, the polygon hit test,
// the centroid and the self-crossing test.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "geometry/Geometrie.h"
#include "geometry/OutlineSearch.h"
#include "geometry/PolygonVote.h"
#include "objects/Objet_Line.h"
#include "platform/WorkCount.h"

namespace Geometrie {

using Vote::EdgeEquation;

void Construc_TabEquaDroite(DoubleView X, DoubleView Y) {
  Guarded("Geometrie:Objet_Polygon:Construc_TabEquaDroite", [&] {
    const long n = X.LastIndex();
    Tab_EquaDroite.Redim(n);
    for (long i = 1; i <= n; ++i)
      Tab_EquaDroite[i] = Ref<EquationDroite>::make(EdgeEquation(X, Y, i));
  });
}

namespace {

// The vote of the four rays from (x, y) over the edges that `band` offers
// for a ray: every edge whose band holds the point, and maybe others, in
// ascending order; `equation(i)` is edge i's equation.
template <class Band, class Equation>
bool PointInPolygonVote(double x, double y, DoubleView X, DoubleView Y, Band band,
                        Equation equation) {
  bool odd[4];
  for (int k = 0; k < 4; ++k) {
    const Vote::Ray r = Vote::kRays[k];
    long count = 0;
    band(Vote::Horizontal(r), [&](long i) {
      if (Vote::EdgeCounts(r, x, y, X, Y, i, equation(i))) ++count;
    });
    if (Vote::ClosingCounts(r, x, y, X, Y)) ++count;
    odd[k] = count % 2 == 1;
  }
  return Vote::Inside(odd);
}

}  // namespace

bool Point_In_Polygon(double x, double y, DoubleView X, DoubleView Y) {
  return Guarded("Geometrie:Point_In_Polygon", false, [&] {
    const long n = X.LastIndex();
    Polygon_Edges_Read += 4 * std::max<long>(n, 0);
    auto every = [n](bool, auto&& edge) {
      for (long i = 1; i <= n; ++i) edge(i);
    };
    return PointInPolygonVote(x, y, X, Y, every,
                              [](long i) -> const EquationDroite& { return *Tab_EquaDroite[i]; });
  });
}

bool Point_In_Polygon_Walked(double x, double y, DoubleView X, DoubleView Y) {
  return Guarded("Geometrie:Point_In_Polygon", false, [&] {
    const long n = X.LastIndex();
    Polygon_Edges_Read += std::max<long>(n, 0);
    // One pass over the edges for the four rays: the two rays along an
    // axis share an edge's band, its equation and its crossing with their
    // line, each counting the crossing on its own side. The tests are
    // those of Vote::EdgeCounts, each edge's equation made once it is in a
    // band.
    long count[4] = {0, 0, 0, 0};
    for (long i = 1; i <= n; ++i) {
      const double sx = X[i - 1], sy = Y[i - 1], ex = X[i], ey = Y[i];
      bool made = false;
      EquationDroite e;
      for (const bool horiz : {true, false}) {
        if (!Vote::InBand(horiz, x, y, sx, sy, ex, ey)) continue;
        const Vote::Ray a = horiz ? Vote::Ray::PlusX : Vote::Ray::PlusY;
        const Vote::Ray b = horiz ? Vote::Ray::MinusX : Vote::Ray::MinusY;
        const bool reachesA = Vote::Reaches(a, x, y, sx, sy, ex, ey);
        const bool reachesB = Vote::Reaches(b, x, y, sx, sy, ex, ey);
        if (!reachesA && !reachesB) continue;
        if (!made) e = Vote::EdgeEquation(X, Y, i), made = true;
        if (Vote::ParallelToRay(horiz, e)) continue;
        const Crossing met = Intersection3_Ligne_Ligne(x, 0, horiz ? y : 0, horiz, sx, e.ad, e.bd,
                                                       e.dd, Point(sx, sy));
        if (!met) continue;
        if ((horiz ? y : x) == (horiz ? sy : sx) && Vote::VertexPassed(horiz, X, Y, i)) continue;
        if (reachesA && Vote::Beyond(a, x, y, met.p1)) ++count[static_cast<int>(a)];
        if (reachesB && Vote::Beyond(b, x, y, met.p1)) ++count[static_cast<int>(b)];
      }
    }
    bool odd[4];
    for (int k = 0; k < 4; ++k) {
      const Vote::Ray r = Vote::kRays[k];
      if (Vote::ClosingCounts(r, x, y, X, Y)) ++count[static_cast<int>(r)];
      odd[k] = count[static_cast<int>(r)] % 2 == 1;
    }
    return Vote::Inside(odd);
  });
}

PreparedOutline::PreparedOutline(DoubleView X, DoubleView Y) : X_(X.Checked()), Y_(Y.Checked()) {
  const long n = X.LastIndex();
  equations_.assign(static_cast<std::size_t>(std::max<long>(n + 1, 1)), EquationDroite());
  for (long i = 1; i <= n; ++i) equations_[static_cast<std::size_t>(i)] = EdgeEquation(X, Y, i);
  Sort(X, bands_[0]);  // vertical rays: across x
  Sort(Y, bands_[1]);  // horizontal rays: across y
}

namespace {
// What the bands of a prepared outline hold at most, in entries an edge.
constexpr long kBandEntriesPerEdge = 8;
}  // namespace

void PreparedOutline::Sort(DoubleView C, Bands& b) {
  const long n = C.LastIndex();
  b.all = n < 1;
  for (long i = 0; i <= n && !b.all; ++i) b.all = !std::isfinite(C[i]);
  if (b.all) return;
  b.lo = b.hi = C[0];
  for (long i = 1; i <= n; ++i) {
    b.lo = std::min(b.lo, C[i]);
    b.hi = std::max(b.hi, C[i]);
  }
  // One band an edge, unless the edges are long beside them: each edge
  // goes in every band it crosses, so the bands are as many as keep the
  // table within a few entries an edge (a scattered outline, whose edges
  // cross most of its span, gets a few wide bands rather than n² entries).
  double across = 0;
  for (long i = 1; i <= n; ++i) across += std::abs(C[i] - C[i - 1]);
  const double span = b.hi - b.lo;
  const double room = static_cast<double>(kBandEntriesPerEdge - 2) * static_cast<double>(n);
  double bands = static_cast<double>(n);
  if (across > 0 && span > 0 && across / span * bands > room) bands = std::floor(room * span / across);
  b.count = static_cast<long>(std::max(1.0, std::min(bands, static_cast<double>(n))));
  b.width = (b.hi - b.lo) / static_cast<double>(b.count);
  if (!(b.width > 0) || !std::isfinite(b.width)) b.count = 1;
  b.start.assign(static_cast<std::size_t>(b.count + 1), 0);
  // Each edge goes in every band its span meets; the band of a value is a
  // non-decreasing function of it, so a point's band holds every edge whose
  // span holds the point.
  auto fill = [&](bool place) {
    std::vector<std::uint32_t> at(b.start.begin(), b.start.end() - 1);
    for (long i = 1; i <= n; ++i) {
      const long first = b.Of(std::min(C[i - 1], C[i])), last = b.Of(std::max(C[i - 1], C[i]));
      for (long k = first; k <= last; ++k) {
        if (place)
          b.edges[at[static_cast<std::size_t>(k)]++] = static_cast<std::int32_t>(i);
        else
          ++b.start[static_cast<std::size_t>(k) + 1];
      }
    }
  };
  fill(false);
  for (long k = 1; k <= b.count; ++k)
    b.start[static_cast<std::size_t>(k)] += b.start[static_cast<std::size_t>(k) - 1];
  b.edges.resize(b.start.back());
  fill(true);
  WorkCount::Add(static_cast<std::int64_t>(n) + static_cast<std::int64_t>(b.edges.size()));
}

long PreparedOutline::Bands::Of(double c) const {
  if (count <= 1) return 0;
  // Never below 0 for a value within the span: truncation is the floor.
  const double k = (c - lo) / width;
  return !(k > 0) ? 0 : k >= static_cast<double>(count) ? count - 1 : static_cast<long>(k);
}

PreparedOutline::Offer PreparedOutline::EdgesAcross(bool horizontal, double c) const {
  const Bands& b = bands_[horizontal ? 1 : 0];
  Offer o;
  // A point that is not a number passes every band test; outside the span
  // of every edge no edge takes part.
  if (b.all || std::isnan(c)) {
    o.every = true;
  } else if (!(c < b.lo || c > b.hi)) {
    const std::size_t k = static_cast<std::size_t>(b.Of(c));
    o.from = b.start[k];
    o.to = b.start[k + 1];
  }
  return o;
}

bool Point_In_Polygon(double x, double y, const PreparedOutline& outline) {
  return Guarded("Geometrie:Point_In_Polygon", false, [&] {
    // The edges each axis offers, found once for the two rays along it.
    const PreparedOutline::Offer across[2] = {outline.EdgesAcross(false, x),
                                              outline.EdgesAcross(true, y)};
    auto band = [&](bool horizontal, auto&& edge) {
      outline.ForEdges(horizontal, across[horizontal ? 1 : 0], edge);
    };
    return PointInPolygonVote(x, y, outline.X(), outline.Y(), band,
                              [&](long i) -> const EquationDroite& { return outline.Equation(i); });
  });
}

namespace {

// Whether (x, y) lies within tol of the edge from (sx, sy) to (ex, ey), as
// the polygon hit test measures it.
bool PolygonEdgeHit(double x, double y, double sx, double sy, double ex, double ey, double tol) {
  if (x < std::min(sx, ex) - tol || x > std::max(sx, ex) + tol || y < std::min(sy, ey) - tol ||
      y > std::max(sy, ey) + tol)
    return false;
  if (std::abs(sx - ex) > 0.00001) {
    const double s = (ey - sy) / (ex - sx);
    const double b = sy - s * sx;
    const double d = std::abs(y - s * x - b) / std::sqrt(s * s + 1);
    return tol > d;
  }
  return true;
}

// The centre of the outline's area, whether or not the outline is simple;
// none for fewer than four points or no area.
Ref<Point> PolygonCentreOfArea(DoubleView X, DoubleView Y) {
  const long m = X.LastIndex();
  if (m < 3) return nullptr;
  // An open outline is closed by its first point again, read in place so
  // that the caller's arrays are never touched.
  const bool open = std::abs(X[m] - X[0]) > 0.00001 || std::abs(Y[m] - Y[0]) > 0.00001;
  const long last = open ? m + 1 : m;
  auto px = [&](long i) { return i > m ? X[0] : X[i]; };
  auto py = [&](long i) { return i > m ? Y[0] : Y[i]; };
  double sx = 0, sy = 0, sc = 0;
  for (long i = 0; i <= last - 1; ++i) {
    const double xi = px(i), yi = py(i), xj = px(i + 1), yj = py(i + 1);
    const double c = xi * yj - xj * yi;
    sx += (xi + xj) * c;
    sy += (yi + yj) * c;
    sc += c;
  }
  const double A = 0.5 * sc;
  if (A == 0) return nullptr;
  return Ref<Point>::make((sx / 6) / A, (sy / 6) / A);
}

}  // namespace

bool Clic_On_Polygon(double x, double y, DoubleView X, DoubleView Y, bool filled, double tol,
                     std::int64_t& edge, bool centre) {
  return Clic_On_Polygon(x, y, X, Y, filled, tol, edge, centre, nullptr);
}

bool Clic_On_Polygon(double x, double y, DoubleView X, DoubleView Y, bool filled, double tol,
                     std::int64_t& edge, bool centre, const OutlineSearch* search) {
  const long n = X.LastIndex();
  bool searched = false;
  if (search && search->Usable() && std::isfinite(x) && std::isfinite(y)) {
    // The first edge near the point: the least of those near it.
    long first = 0;
    searched = search->ForEdgesNear(x, y, tol, [&](long i) {
      ++Polygon_Edges_Read;
      if ((first == 0 || i < first) && PolygonEdgeHit(x, y, X[i - 1], Y[i - 1], X[i], Y[i], tol))
        first = i;
    });
    if (searched && first > 0) {
      edge = first;
      return true;
    }
  }
  if (!searched) {
    for (long i = 1; i <= n; ++i) {
      ++Polygon_Edges_Read;
      if (PolygonEdgeHit(x, y, X[i - 1], Y[i - 1], X[i], Y[i], tol)) {
        edge = i;
        return true;
      }
    }
  }
  if (centre && n < 500) {
    // The centre takes the click only on a simple outline; whether the
    // outline is simple costs a test of every pair of its sides, so it is
    // asked only when the point lies at the centre.
    const Ref<Point> c = Guarded("Geometrie:Calcul_Center_Polygon", Ref<Point>(),
                                 [&] { return PolygonCentreOfArea(X, Y); });
    if (c) {
      const double dx = x - c->X, dy = y - c->Y;
      if (dx * dx + dy * dy <= tol * tol && Calcul_Center_Polygon(X, Y)) return true;
    }
  }
  if (filled) {
    if (searched) {
      const bool inside = search->Contains(x, y, X, Y);
      Polygon_Edges_Read += search->edgesRead;
      return inside;
    }
    // A long outline without a search is voted on edge by edge, without an
    // equation table of its own.
    if (n > OutlineSearch::kMinEdges) return Point_In_Polygon_Walked(x, y, X, Y);
    Construc_TabEquaDroite(X, Y);
    return Point_In_Polygon(x, y, X, Y);
  }
  return false;
}

Ref<Point> Calcul_Center_Polygon(DoubleView X, DoubleView Y) {
  return Guarded("Geometrie:Calcul_Center_Polygon", Ref<Point>(), [&]() -> Ref<Point> {
    if (!Is_Polygon_Simple(X, Y)) return nullptr;
    return PolygonCentreOfArea(X, Y);
  });
}

bool Is_Polygon_Simple(DoubleView X, DoubleView Y) {
  // The sides, read from the points as a line object would hold them (a
  // short Y throws as reading it would), each with its bounds widened by
  // the tolerance of the on-side test below; side i runs from point i to
  // point i + 1, the closing side (when the ends differ) from the last
  // point to the first.
  struct Side {
    double x1, y1, x2, y2;
    double minx, miny, maxx, maxy;
  };
  constexpr double kOnSide = 0.0001;
  const long n = X.LastIndex();
  const bool closing = std::abs(X[n] - X[0]) > 0.00001 || std::abs(Y[n] - Y[0]) > 0.00001;
  const long m = std::max(n - 1, -1L) + (closing ? 1 : 0);
  auto side = [&](long i) {
    const long a = i, b = i == n ? 0 : i + 1;
    const double x1 = X[a], y1 = Y[a], x2 = X[b], y2 = Y[b];
    return Side{x1, y1, x2, y2, std::min(x1, x2) - kOnSide, std::min(y1, y2) - kOnSide,
                std::max(x1, x2) + kOnSide, std::max(y1, y2) + kOnSide};
  };
  // Sides j < k that do not follow each other (nor the last and the first)
  // cross where their lines meet at a point on both.
  auto cross = [&](long j, long k) {
    const Side p = side(j), q = side(k);
    const Crossing c = Intersection_Ligne_Ligne(p.x1, p.y1, p.x2, p.y2, q.x1, q.y1, q.x2, q.y2);
    return c && Point_In_Line(c.p1.X, c.p1.Y, p.x1, p.y1, p.x2, p.y2, kOnSide) &&
           Point_In_Line(c.p1.X, c.p1.Y, q.x1, q.y1, q.x2, q.y2, kOnSide);
  };
  auto apart = [](long j, long k, long last) { return k >= j + 2 && !(j == 0 && k == last); };
  // Sides close along the outline cross first where any do (a scattered
  // outline crosses itself every few sides): one pass over them answers
  // most such outlines before any sweep.
  for (long j = 0; j + 2 <= m; ++j)
    for (long k = j + 2; k <= std::min(j + 3, m); ++k)
      if (apart(j, k, m) && cross(j, k)) return false;
  // With coordinates this small every step of the crossing stays a finite
  // number, so a point on both sides lies within both widened bounds:
  // only sides whose bounds meet are tried, swept along x.
  bool small = true;
  for (long i = 0; i <= n && small; ++i)
    if (!(std::abs(X[i]) <= 1e50) || !(std::abs(Y[i]) <= 1e50)) small = false;
  if (!small) {
    for (long j = 0; j <= m - 2; ++j)
      for (long k = j + 2; k <= m; ++k)
        if (apart(j, k, m) && cross(j, k)) return false;
    return true;
  }
  // The sides by their left bound: the bound and the side, sorted as pairs.
  std::vector<std::pair<double, long>> byLeft(static_cast<std::size_t>(m + 1));
  for (long i = 0; i <= m; ++i) byLeft[static_cast<std::size_t>(i)] = {side(i).minx, i};
  std::sort(byLeft.begin(), byLeft.end());
  for (std::size_t a = 0; a < byLeft.size(); ++a) {
    const Side s = side(byLeft[a].second);
    for (std::size_t b = a + 1; b < byLeft.size(); ++b) {
      if (byLeft[b].first > s.maxx) break;
      const Side t = side(byLeft[b].second);
      if (t.miny > s.maxy || s.miny > t.maxy) continue;
      const long j = std::min(byLeft[a].second, byLeft[b].second);
      const long k = std::max(byLeft[a].second, byLeft[b].second);
      if (apart(j, k, m) && cross(j, k)) return false;
    }
  }
  return true;
}

}  // namespace Geometrie
