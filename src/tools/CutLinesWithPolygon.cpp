// Trimming a line by an outline given as points: a polygon's (a Bezier
// curve's sampled points) or a spline's computed curve. One routine serves
// both, given the points and the inside test. The crossings of the line's
// carrier with the edges are sorted into those within the line's box, where
// the line is cut, and the others, where it may be extended; a cut line
// leaves only new pieces, each kept or dropped by the side its point a third
// of the way along lies on.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "document/WDessin.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_Spline.h"
#include "tools/Cutting.h"
#include "tools/Trimming.h"

namespace Trimming {

namespace {

struct TrimPoint {
  double x, y;
};

// Whether every coordinate is a number well inside the doubles' range: then
// the crossings found from them are numbers too, and an edge whose box is
// clear of the line's gives no crossing within it.
bool TamePoints(DoubleView X, DoubleView Y) {
  auto tame = [](DoubleView C) {
    return std::all_of(C.begin(), C.end(), [](double c) { return std::abs(c) < 1e100; });
  };
  return tame(X) && tame(Y);
}

}  // namespace

PointOutline::PointOutline(DoubleView X, DoubleView Y, Ref<Objet_Spline> spline)
    : prepared_(X, Y), spline_(std::move(spline)), tame_(TamePoints(X, Y)) {}

PointOutline PointOutline::OfPolygon(const Ref<Objet_Dessin>& polygon) {
  return PointOutline(polygon->LPointsX, polygon->LPointsY, nullptr);
}

PointOutline PointOutline::OfSpline(const Ref<Objet_Spline>& spline) {
  return PointOutline(spline->LocalPointsX(), spline->LocalPointsY(), spline);
}

bool PointOutline::Inside(double x, double y) const {
  if (spline_) return Geometrie::Point_In_Spline(x, y, spline_, prepared_);
  return Geometrie::Point_In_Polygon(x, y, prepared_);
}

void TrimByPoints(WDessin& d, std::int64_t i, const PointOutline& outline, const Flags& f) {
  using namespace Geometrie;
  const Ref<Objet_Dessin> L = d.Liste_Objet[i];
  Objet_Dessin& line = *L;
  const double x0 = line.LPointsX[0], y0 = line.LPointsY[0];
  const double x1 = line.LPointsX[1], y1 = line.LPointsY[1];
  // The carrier line; a vertical one is given by its x in the intercept's
  // place.
  const bool nv = std::abs(x0 - x1) > 1e-5;
  double slope = 0, intercept = x0;
  if (nv) {
    slope = (y1 - y0) / (x1 - x0);
    intercept = y0 - slope * x0;
  }

  const PreparedOutline& E = outline.edges();
  const auto& X = E.X();
  const auto& Y = E.Y();
  const long n = X.LastIndex();
  std::vector<TrimPoint> seg, ext;
  // The extension crossings nearest the start and the end: the first one
  // found until one is strictly nearer than the last chosen.
  double dS = 1000000, dE = 1000000;
  std::size_t iS = 0, iE = 0;
  auto classify = [&](double cx, double cy) {
    if (Point2_In_Line(cx, cy, x0, y0, x1, y1)) {
      seg.push_back({cx, cy});
      return;
    }
    ext.push_back({cx, cy});
    const double a = Distance(x0, y0, cx, cy);
    if (a < dS) {
      dS = a;
      iS = ext.size() - 1;
    }
    const double e = Distance(x1, y1, cx, cy);
    if (e < dE) {
      dE = e;
      iE = ext.size() - 1;
    }
  };
  // Without prolongation only the crossings within the line's box count:
  // an edge whose box is clear of it is passed over unread.
  const double lox = std::min(x0, x1), hix = std::max(x0, x1);
  const double loy = std::min(y0, y1), hiy = std::max(y0, y1);
  const bool prune = !f.prolongation && outline.tame() && std::abs(x0) < 1e100 &&
                     std::abs(y0) < 1e100 && std::abs(x1) < 1e100 && std::abs(y1) < 1e100;
  for (long k = 1; k <= n; ++k) {
    const double xs = X[k - 1], ys = Y[k - 1], xe = X[k], ye = Y[k];
    if (prune && ((xs < lox && xe < lox) || (xs > hix && xe > hix) || (ys < loy && ye < loy) ||
                  (ys > hiy && ye > hiy)))
      continue;
    // A line along the edge crosses it at the edge's first point.
    const EquationDroite& e = E.Equation(k);
    const Crossing met =
        Intersection3_Ligne_Ligne(x0, slope, intercept, nv, xs, e.ad, e.bd, e.dd, Point(xs, ys));
    if (!met) continue;
    const double cx = met.p1.X, cy = met.p1.Y;
    if (Point2_In_Line(cx, cy, xs, ys, xe, ye)) classify(cx, cy);
  }
  if (n >= 1 && (X[n] != X[0] || Y[n] != Y[0])) {
    if (const Crossing met =
            Intersection2_Ligne_Ligne(x0, slope, intercept, nv, X[n], Y[n], X[0], Y[0])) {
      const double cx = met.p1.X, cy = met.p1.Y;
      if (Point2_In_Line(cx, cy, X[n], Y[n], X[0], Y[0])) classify(cx, cy);
    }
  }

  const bool oneNearest = iS == iE;
  const bool nearerStart = dE > dS;
  auto moveStart = [&] { SetEnd(line, 0, ext[iS].x, ext[iS].y); };
  auto moveEnd = [&] { SetEnd(line, 1, ext[iE].x, ext[iE].y); };
  // Extends the line with no inside test (a line without a cut).
  auto prolongUntested = [&] {
    if (!oneNearest) {
      moveStart();
      moveEnd();
    } else if (nearerStart) {
      moveStart();
    } else {
      moveEnd();
    }
    line.Min_Max();
  };
  // Before a cut, extends only the ends on the side given (inside for the
  // delete-outside mode, outside for the delete-inside one).
  auto prolongEnds = [&](bool movesWhenInside) {
    auto moves = [&](double x, double y) { return outline.Inside(x, y) == movesWhenInside; };
    if (!oneNearest) {
      if (moves(x0, y0)) {
        moveStart();
        line.Min_Max();
      }
      if (moves(x1, y1)) {
        moveEnd();
        line.Min_Max();
      }
    } else if (nearerStart) {
      if (moves(x0, y0)) {
        moveStart();
        line.Min_Max();
      }
    } else if (moves(x1, y1)) {
      moveEnd();
      line.Min_Max();
    }
  };

  if (seg.empty()) {
    if (!f.deleteInside) {
      // The end is tested only when the start is outside.
      if (!outline.Inside(x0, y0) && !outline.Inside(x1, y1)) {
        line.isSelected = true;
        return;
      }
    } else if (outline.Inside(x0, y0) && outline.Inside(x1, y1)) {
      line.isSelected = true;
      return;
    }
    if (f.prolongation && !ext.empty()) prolongUntested();
    return;
  }
  if (f.prolongation && !ext.empty()) prolongEnds(!f.deleteInside);

  // The cuts in order from the line's start as it now stands, by an
  // exchange sort that leaves equal distances as it finds them.
  const double sx = line.LPointsX[0], sy = line.LPointsY[0];
  const std::size_t N = seg.size();
  std::vector<double> dist(N);
  for (std::size_t k = 0; k < N; ++k) dist[k] = Distance(sx, sy, seg[k].x, seg[k].y);
  for (std::size_t a = 0; a < N; ++a) {
    for (std::size_t c = a + 1; c < N; ++c) {
      if (dist[c] < dist[a]) {
        std::swap(dist[c], dist[a]);
        std::swap(seg[c], seg[a]);
      }
    }
  }
  const TrimPoint start{sx, sy}, end{line.LPointsX[1], line.LPointsY[1]};
  for (std::size_t q = 0; q <= N; ++q) {
    const TrimPoint A = q == 0 ? start : seg[q - 1];
    const TrimPoint B = q == N ? end : seg[q];
    const bool in = outline.Inside(A.x + (B.x - A.x) / 3, A.y + (B.y - A.y) / 3);
    if ((in && f.deleteInside) || (!in && f.deleteOutside)) continue;
    const Ref<Objet_Dessin> piece = AppendPiece(d, i);
    SetEnd(*piece, 0, A.x, A.y);
    SetEnd(*piece, 1, B.x, B.y);
    piece->Min_Max();
  }
  line.isSelected = true;
}

void TrimByPointsGuarded(WDessin& d, std::int64_t i, const PointOutline& outline, const Flags& f) {
  Guarded(outline.spline() ? "WDessin:CutLinesWithSpline" : "WDessin:CutLinesWithPolygon",
          [&] { TrimByPoints(d, i, outline, f); });
}

}  // namespace Trimming

void Cutting::CutLinesWithPolygon(WDessin& d, std::int64_t index, const Ref<Objet_Dessin>& outline,
                                  bool deleteInside, bool deleteOutside, bool prolongation) {
  Guarded("WDessin:CutLinesWithPolygon", [&] {
    const Trimming::PointOutline points = Trimming::PointOutline::OfPolygon(outline);
    Trimming::TrimByPoints(d, index, points, {deleteInside, deleteOutside, prolongation});
  });
}

void Cutting::CutLinesWithSpline(WDessin& d, std::int64_t index, const Ref<Objet_Spline>& outline,
                                 bool deleteInside, bool deleteOutside, bool prolongation) {
  Guarded("WDessin:CutLinesWithSpline", [&] {
    const Trimming::PointOutline points = Trimming::PointOutline::OfSpline(outline);
    Trimming::TrimByPoints(d, index, points, {deleteInside, deleteOutside, prolongation});
  });
}
