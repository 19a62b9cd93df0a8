/*
 * Cuts fill strokes at the edges of a point-list outline and judges each piece by its midpoint.
 * The outline is copied, tilted and then turned into the shared edge table, in that order, because
 * the crossings and the inside test must work on the same shape. During the walk, strokes to drop
 * are only marked and new pieces are appended; one pass at the end takes the marked ones out.
 */
#include "geometry/Fill_Polygon.h"

#include <cmath>
#include <vector>

#include "geometry/Geometrie.h"

namespace Module1 {

namespace {

// Near-horizontal edges are tilted a little so that a hatch line lying on
// one still meets the outline at a single point.
void TiltFlatEdges(CheckedArray<double>& X, CheckedArray<double>& Y) {
  const CheckedArray<double> X0 = X;
  const CheckedArray<double> Y0 = Y;
  for (long i = X.LastIndex() - 1; i >= 0; --i) {
    // The test reads the untouched copies, so moving one point cannot change the verdict on the
    // next edge. A lone edge (0, 5)-(10, 5) becomes (0.002, 5.002)-(10, 5).
    if (std::abs(Y0[i + 1] - Y0[i]) < 0.001) {
      Y[i] = Y0[i] + 0.002;
      if (X0[i] > X0[i + 1])
        X[i] = X0[i] - 0.002;
      else
        X[i] = X0[i] + 0.002;
    }
  }
}

}  // namespace

void do_CutTextureWithPolygon(TLineList& segments, const CheckedArray<Point>& outline,
                              bool cutInside, bool cutOutside, double /*tolerance*/) {
  using namespace Geometrie;
  Guarded("Module1:do_CutTextureWithPolygon", [&] {
    // No point, no edge: every middle is outside, as for a single point.
    if (outline.empty()) {
      if (!cutInside) segments.clear();
      return;
    }
    CheckedArray<double> X, Y;
    for (const Point& p : outline) {
      X.Append(p.X);
      Y.Append(p.Y);
    }
    TiltFlatEdges(X, Y);
    Construc_TabEquaDroite(X, Y);
    const long m = X.LastIndex();
    // Asked after the tilt: if point 0 was moved, an outline that repeated its first point counts
    // as open, and the short closing edge is crossed too.
    const bool open = !(X[0] == X[m] && Y[0] == Y[m]);

    SegmentRemovals removals(segments);
    std::vector<double> cx, cy, dist;
    for (long idx = segments.LastIndex(); idx >= 0; --idx) {
      const TLine& seg = segments[idx];
      const double x1 = seg.Pt1X, y1 = seg.Pt1Y, x2 = seg.Pt2X, y2 = seg.Pt2Y;
      const bool nv = std::abs(x1 - x2) > 0.00001;
      double s = 0, b = x1;
      if (nv) {
        s = (y2 - y1) / (x2 - x1);
        b = y1 - s * x1;
      }

      cx.clear();
      cy.clear();
      for (long i = 1; i <= m; ++i) {
        // A segment on the edge's own line meets it at the edge's first point.
        const EquationDroite& e = *Tab_EquaDroite[i];
        const Crossing c = Intersection3_Ligne_Ligne(x1, s, b, nv, X[i - 1], e.ad, e.bd, e.dd,
                                                     Point(X[i - 1], Y[i - 1]));
        // The crossing is that of two endless lines, so it must lie on both the edge and the
        // stroke.
        if (c && Point2_In_Line(c.p1.X, c.p1.Y, X[i - 1], Y[i - 1], X[i], Y[i]) &&
            Point2_In_Line(c.p1.X, c.p1.Y, x1, y1, x2, y2)) {
          cx.push_back(c.p1.X);
          cy.push_back(c.p1.Y);
        }
      }
      // The closing edge has no entry in the table, so its line is taken from its two points.
      if (open) {
        const Crossing c = Intersection2_Ligne_Ligne(x1, s, b, nv, X[m], Y[m], X[0], Y[0]);
        if (c && Point2_In_Line(c.p1.X, c.p1.Y, X[m], Y[m], X[0], Y[0]) &&
            Point2_In_Line(c.p1.X, c.p1.Y, x1, y1, x2, y2)) {
          cx.push_back(c.p1.X);
          cy.push_back(c.p1.Y);
        }
      }

      // cutOutside plays no part here: an uncrossed stroke outside goes whenever cutInside is
      // false.
      if (cx.empty()) {
        const bool inside = Point_In_Polygon((x1 + x2) / 2, (y1 + y2) / 2, X, Y);
        if (cutInside ? inside : !inside) removals.Remove(idx);
        continue;
      }

      const std::size_t n = cx.size();
      dist.assign(n, 0);
      for (std::size_t j = 0; j < n; ++j) dist[j] = Distance(x1, y1, cx[j], cy[j]);
      // Sorted by distance from the first end, so that neighbouring crossings bound one piece.
      for (std::size_t j = 0; j < n; ++j) {
        for (std::size_t k = j + 1; k < n; ++k) {
          if (dist[k] < dist[j]) {
            std::swap(dist[k], dist[j]);
            std::swap(cx[k], cx[j]);
            std::swap(cy[k], cy[j]);
          }
        }
      }
      double ax = x1, ay = y1;
      // n crossings give n + 1 pieces. A stroke from x = 0 to 10 crossed at 3 and 7 gives 0-3, 3-7
      // and 7-10; if only the middle is inside, cutInside drops 3-7.
      for (std::size_t j = 0; j <= n; ++j) {
        const double bx = j < n ? cx[j] : x2;
        const double by = j < n ? cy[j] : y2;
        const bool inside = Point_In_Polygon((ax + bx) / 2, (ay + by) / 2, X, Y);
        if (!(inside && cutInside) && !(!inside && cutOutside))
          segments.Append(TLine(ax, ay, bx, by));
        ax = bx;
        ay = by;
      }
      removals.Remove(idx);
    }
    removals.Apply(segments);
    Tab_EquaDroite.clear();
  });
}

}  // namespace Module1
