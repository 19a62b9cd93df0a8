// Outline parallels (polygons, polylines, Bezier curves, and splines through
// a polygon of their curve): each vertex of a copy is where the offset lines
// of its two edges cross (a mitre), the ends of an open outline move square
// to their own edges. Which side is inside is found once per call, at the
// first interior vertex.
#include <cmath>

#include "document/DrawingTool.h"
#include "document/WDessin.h"
#include "geometry/Geometrie.h"
#include "geometry/Geometrie_CurveConversions.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_Spline.h"
#include "tools/parallels/ParallelSeries.h"
#include "tools/parallels/Parallels.h"

namespace {

struct P {
  double x, y;
};

P At(const Objet_Dessin& o, long i) { return {o.LPointsX[i], o.LPointsY[i]}; }

// P moved by t along the normal of an edge of angle a: to the edge's left
// for the inner series, to its right for the outer one.
P Offset(P p, double a, double t, bool inner) {
  if (inner) return {p.x + t * std::sin(a), p.y - t * std::cos(a)};
  return {p.x - t * std::sin(a), p.y + t * std::cos(a)};
}

struct Line {
  P a, b;
};

// The offset line of the edge from pi to pj. A vertical edge (equal X,
// exactly) moves along X only, its Y kept.
Line OffsetLine(P pi, P pj, double t, bool inner) {
  const double a = Geometrie::Angle2Pt(pi.x, pi.y, pj.x, pj.y);
  if (pi.x == pj.x) {
    const double dx = (inner ? t : -t) * std::sin(a);
    return {{pi.x + dx, pi.y}, {pj.x + dx, pj.y}};
  }
  return {Offset(pi, a, t, inner), Offset(pj, a, t, inner)};
}

Geometrie::Crossing Cross(const Line& A, const Line& B) {
  return Geometrie::Intersection_Ligne_Ligne(A.a.x, A.a.y, A.b.x, A.b.y, B.a.x, B.a.y, B.b.x,
                                             B.b.y);
}

void Put(Objet_Dessin& copy, long i, const Geometrie::Crossing& c) {
  copy.LPointsX[i] = c.p1.X;
  copy.LPointsY[i] = c.p1.Y;
}

}  // namespace

void Parallels::Outline(WDessin& d, Ref<Objet_Dessin> source, std::int64_t nbIn, double dIn,
                        std::int64_t nbOut, double dOut, bool finish) {
  double s = 1;
  const bool started = Guarded("WDessin:DoParallelePolygon", false, [&] {
    const Objet_Dessin& src = *source;
    const long N = src.LPointsX.LastIndex();
    // An outline of fewer than two points has no edge to be parallel to.
    if (N < 1) return false;
    if (!d.Active_Tool().Parallels().Fl_DoObjPara && N > 1) {
      const Line A = OffsetLine(At(src, 0), At(src, 1), 1, true);
      const Line B = OffsetLine(At(src, 1), At(src, 2), 1, true);
      // One question of the outline: no table of its edges is made for it.
      if (const Geometrie::Crossing c = Cross(A, B))
        s = Geometrie::Point_In_Polygon_Walked(c.p1.X, c.p1.Y, src.LPointsX, src.LPointsY) ? 1
                                                                                          : -1;
    }
    return true;
  });
  if (!started) return;

  Parallels::Series(
      d, "WDessin:DoParallelePolygon", source, nbIn, dIn, nbOut, dOut, nullptr,
      [s](const Objet_Dessin& src, Objet_Dessin& copy, const Parallels::Copy& c) {
        const long n = copy.LPointsX.LastIndex();
        const double t = c.d * s * static_cast<double>(c.k);
        const bool in = c.inner;
        const P p0 = At(src, 0), pn = At(src, n);
        if (p0.x == pn.x && p0.y == pn.y) {
          // The closing vertex: first and last points stay one point.
          if (const Geometrie::Crossing c =
                  Cross(OffsetLine(At(src, n - 1), pn, t, in), OffsetLine(p0, At(src, 1), t, in))) {
            Put(copy, 0, c);
            Put(copy, n, c);
          }
        } else {
          const P q0 =
              Offset(p0, Geometrie::Angle2Pt(p0.x, p0.y, src.LPointsX[1], src.LPointsY[1]), t, in);
          copy.LPointsX[0] = q0.x;
          copy.LPointsY[0] = q0.y;
          const P pm = At(src, n - 1);
          const P qn = Offset(pn, Geometrie::Angle2Pt(pm.x, pm.y, pn.x, pn.y), t, in);
          copy.LPointsX[n] = qn.x;
          copy.LPointsY[n] = qn.y;
        }
        // Each edge's offset line serves the vertices at both its ends.
        Line before = n >= 2 ? OffsetLine(At(src, 0), At(src, 1), t, in) : Line{};
        for (long i = 1; i <= n - 1; ++i) {
          const Line after = OffsetLine(At(src, i), At(src, i + 1), t, in);
          if (const Geometrie::Crossing c = Cross(before, after)) Put(copy, i, c);
          before = after;
        }
      },
      finish);
}

void Parallels::DoParallelePolygon(WDessin& d, std::int64_t index, std::int64_t nbIn, double dIn,
                                   std::int64_t nbOut, double dOut, bool finish) {
  Parallels::Outline(d, d.Liste_Objet[index], nbIn, dIn, nbOut, dOut, finish);
}

// The spline's parallels are those of a polygon through its curve, made
// outside the list, so that nothing of it stays there.
void Parallels::DoParalleleSpline(WDessin& d, std::int64_t index, std::int64_t nbIn, double dIn,
                                  std::int64_t nbOut, double dOut) {
  const Ref<Objet_Spline> spline = d.Liste_Objet[index].as<Objet_Spline>();
  if (!spline) return;
  const Ref<Objet_Polygon> outline = Guarded("WDessin:DoParallele", Ref<Objet_Polygon>(), [&] {
    return Geometrie::DoConvertSplineToPolygon(spline);
  });
  if (outline) Parallels::Outline(d, outline, nbIn, dIn, nbOut, dOut, true);
}
