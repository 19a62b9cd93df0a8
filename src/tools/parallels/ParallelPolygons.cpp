// Outline parallels (polygons, polylines, Bezier curves, and splines through
// a polygon of their curve): each vertex of a copy is where the offset lines
// of its two edges cross (a mitre), the ends of an open outline move square
// to their own edges. Which side is inside is found once per call, at the
// first interior vertex.
#include <algorithm>
#include <cmath>
#include <vector>

#include "document/DocumentEdit.h"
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

// P moved by t along the normal of an edge of angle a (its sine and
// cosine given): to the edge's left for the inner series, to its right for
// the outer one.
P Offset(P p, double sa, double ca, double t, bool inner) {
  if (inner) return {p.x + t * sa, p.y - t * ca};
  return {p.x - t * sa, p.y + t * ca};
}
P Offset(P p, double a, double t, bool inner) {
  return Offset(p, std::sin(a), std::cos(a), t, inner);
}

struct Line {
  P a, b;
};

// An edge's direction, the same for every copy.
struct Direction {
  double sa, ca;
};
Direction DirectionOf(P pi, P pj) {
  const double a = Geometrie::Angle2Pt(pi.x, pi.y, pj.x, pj.y);
  return {std::sin(a), std::cos(a)};
}

// The offset line of the edge from pi to pj. A vertical edge (equal X,
// exactly) moves along X only, its Y kept.
Line OffsetLine(P pi, P pj, Direction a, double t, bool inner) {
  if (pi.x == pj.x) {
    const double dx = (inner ? t : -t) * a.sa;
    return {{pi.x + dx, pi.y}, {pj.x + dx, pj.y}};
  }
  return {Offset(pi, a.sa, a.ca, t, inner), Offset(pj, a.sa, a.ca, t, inner)};
}
Line OffsetLine(P pi, P pj, double t, bool inner) {
  return OffsetLine(pi, pj, DirectionOf(pi, pj), t, inner);
}

Geometrie::Crossing Cross(const Line& A, const Line& B) {
  return Geometrie::Intersection_Ligne_Ligne(A.a.x, A.a.y, A.b.x, A.b.y, B.a.x, B.a.y, B.b.x,
                                             B.b.y);
}

void Put(Objet_Dessin& copy, long i, const Geometrie::Crossing& c) {
  copy.LPointsX[i] = c.p1.X;
  copy.LPointsY[i] = c.p1.Y;
}

// One copy being shaped: its distance (signed by the side found inside),
// its series, and the offset line of the edge before the next vertex.
struct Shaping {
  Ref<Objet_Dessin> copy;
  double t;
  bool inner;
  Line before;
};

// The ends of a copy: a closed outline's closing vertex, an open one's
// ends square to their own edges.
void ShapeEnds(const Objet_Dessin& src, Shaping& c, long n) {
  Objet_Dessin& copy = *c.copy;
  const double t = c.t;
  const bool in = c.inner;
  const P p0 = At(src, 0), pn = At(src, n);
  if (p0.x == pn.x && p0.y == pn.y) {
    // The closing vertex: first and last points stay one point.
    if (const Geometrie::Crossing x =
            Cross(OffsetLine(At(src, n - 1), pn, t, in), OffsetLine(p0, At(src, 1), t, in))) {
      Put(copy, 0, x);
      Put(copy, n, x);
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
}

// The vertices between the ends of every copy, where the offset lines of
// their two edges cross, in pieces of the edges: each edge's direction is
// found once for all the copies, each edge's offset line serves the
// vertices at both its ends. A step of the command's work between two
// pieces; false when it was stopped.
bool ShapeVertices(const Objet_Dessin& src, std::vector<Shaping>& copies, long n) {
  if (n < 2) return true;
  // Every array holds the points 0 to n: the walk reads and writes them
  // without a check each.
  auto whole = [n](long count) {
    if (count < n + 1) throw OutOfBoundsException();
  };
  whole(src.LPointsX.Count());
  whole(src.LPointsY.Count());
  for (const Shaping& c : copies) {
    whole(c.copy->LPointsX.Count());
    whole(c.copy->LPointsY.Count());
  }
  const double* X = src.LPointsX.data();
  const double* Y = src.LPointsY.data();
  Parallels::Making* making = Parallels::CurrentMaking();
  const long piece = static_cast<long>(std::max<std::int64_t>(1, Parallels::Edges_Per_Step));
  std::vector<Direction> directions(static_cast<std::size_t>(std::min<long>(piece, n)));
  const std::int64_t many = static_cast<std::int64_t>(copies.size());
  // The directions of a few edges at a time, held on the stack: the
  // points they are read from stay in the cache for every copy.
  constexpr long kHeld = 256;
  Direction dir[kHeld];
  // Edges 0 to n - 1; vertex i lies between edge i - 1 and edge i.
  for (long first = 0; first < n; first += piece) {
    const long last = std::min(n, first + piece);
    for (long from = first; from < last; from += kHeld) {
      const long to = std::min(last, from + kHeld);
      for (long e = from; e < to; ++e)
        dir[e - from] = DirectionOf({X[e], Y[e]}, {X[e + 1], Y[e + 1]});
      for (Shaping& c : copies) {
        double* QX = c.copy->LPointsX.data();
        double* QY = c.copy->LPointsY.data();
        for (long e = from; e < to; ++e) {
          const Line after =
              OffsetLine({X[e], Y[e]}, {X[e + 1], Y[e + 1]}, dir[e - from], c.t, c.inner);
          if (e > 0)
            if (const Geometrie::Crossing x = Cross(c.before, after)) {
              QX[e] = x.p1.X;
              QY[e] = x.p1.Y;
            }
          c.before = after;
        }
      }
    }
    if (making && !making->Step((last - first) * many)) return false;
  }
  return true;
}

}  // namespace

double Parallels::InsideSide(const Objet_Dessin& src) {
  if (src.LPointsX.LastIndex() < 2) return 1;
  const Line A = OffsetLine(At(src, 0), At(src, 1), 1, true);
  const Line B = OffsetLine(At(src, 1), At(src, 2), 1, true);
  // One question of the outline: no table of its edges is made for it.
  if (const Geometrie::Crossing c = Cross(A, B))
    return Geometrie::Point_In_Polygon_Walked(c.p1.X, c.p1.Y, src.LPointsX, src.LPointsY) ? 1 : -1;
  return 1;
}

void Parallels::Outline(WDessin& d, Ref<Objet_Dessin> source, std::int64_t nbIn, double dIn,
                        std::int64_t nbOut, double dOut, bool finish, const double* side) {
  double s = 1;
  const bool started = Guarded("WDessin:DoParallelePolygon", false, [&] {
    const Objet_Dessin& src = *source;
    const long N = src.LPointsX.LastIndex();
    // An outline of fewer than two points has no edge to be parallel to.
    if (N < 1) return false;
    if (side)
      s = *side;
    else if (!d.Active_Tool().Parallels().Fl_DoObjPara)
      s = Parallels::InsideSide(src);
    return true;
  });
  // A step of the command's work after the inside test and after each
  // copy taken of the outline, each a walk of its points.
  Parallels::Making* making = Parallels::CurrentMaking();
  auto goOn = [making] { return !making || making->Step(0); };
  if (!started || !goOn()) return;

  // The copies enter only once all are whole: a failure while they are
  // shaped drops them all, as a stop does.
  DocumentEdit edit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
  Guarded("WDessin:DoParallelePolygon", [&] {
    const Objet_Dessin& src = *source;
    std::vector<Shaping> shaping;
    shaping.reserve(
        static_cast<std::size_t>(Parallels::ClampCount(nbIn) + Parallels::ClampCount(nbOut)));
    bool stopped = false;
    Parallels::ForEachCopy(nbIn, dIn, nbOut, dOut, [&](const Parallels::Copy& c) {
      if (stopped) return;
      shaping.push_back(
          {Parallels::NewCopy(d, source, finish), c.d * s * static_cast<double>(c.k), c.inner, {}});
      stopped = !goOn();
    });
    if (stopped || shaping.empty()) return;
    const long n = shaping.front().copy->LPointsX.LastIndex();
    for (Shaping& c : shaping) ShapeEnds(src, c, n);
    if (!ShapeVertices(src, shaping, n)) return;
    for (const Shaping& c : shaping) Parallels::Deliver(d, c.copy, finish);
  });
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
