// The intersection snaps that walk point chains: a polygon's edges (a Bezier
// curve's samples, a turned box's outline) and a spline's computed curve,
// against a line, a box, an ellipse or another chain. Each piece is pruned by
// its box widened by the snap radius before anything is computed on it: an
// accepted crossing lies in its piece's box and within the radius of the
// point to be snapped, so the pruning loses none.
#include <cmath>

#include "geometry/PairSnaps.h"
#include "objects/Objet_Spline.h"

namespace Geometrie {

namespace {

// Calls piece(seg) for each piece of the chain near the point to be snapped,
// in order, until one returns true.
template <class Piece>
bool WalkChain(const SnapSupport::Probe& at, const SnapSupport::Chain& c, double margin,
               Piece&& piece) {
  // A piece is far when both its ends lie beyond the same side of the
  // pointer's square of half-width margin: its box widened by the margin then
  // leaves the pointer out. Tested on the raw points, before anything else.
  const double left = at.px - margin, right = at.px + margin;
  const double low = at.py - margin, high = at.py + margin;
  const double* x = c.x;
  const double* y = c.y;
  SnapSupport::Segment seg;
  for (long k = 0; k + 1 < c.n; ++k) {
    if ((x[k] < left && x[k + 1] < left) || (x[k] > right && x[k + 1] > right)) continue;
    if ((y[k] < low && y[k + 1] < low) || (y[k] > high && y[k + 1] > high)) continue;
    c.Piece(k, seg);
    if (!seg.Near(at, margin)) continue;
    seg.Classify();
    if (piece(seg)) return true;
  }
  return false;
}

// Two vertical pieces on exactly one x: the point to be snapped moves sideways
// onto their common line when it lies along both and the line is within the
// radius. Only x changes.
bool TakeCommonLine(SnapSupport::Probe& at, double x, const SnapSupport::Segment& p,
                    const SnapSupport::Segment* q, double r2) {
  using namespace SnapSupport;
  if (!p.Holds(x, at.py) || (q && !q->Holds(x, at.py))) return false;
  if (!at.Within(x, at.py, r2)) return false;
  return at.Take(x, at.py);
}

// The crossing of each piece with the whole straight line of a line object.
bool ChainOnLine(SnapSupport::Probe& at, const SnapSupport::Chain& c, const Objet_Dessin& line,
                 double r2) {
  using namespace SnapSupport;
  SnapSupport::Segment l;
  if (!Usable(r2) || !LineOf(line, l)) return false;
  return WalkChain(at, c, std::sqrt(r2), [&](const SnapSupport::Segment& p) {
    double x, y;
    switch (Cross(p, l, false, x, y)) {
      case Meet::Point: return at.Within(x, y, r2) && p.Holds(x, y) && at.Take(x, y);
      case Meet::CommonLine: return TakeCommonLine(at, x, p, nullptr, r2);
      case Meet::None: break;
    }
    return false;
  });
}

// Each piece of the first chain against each piece of the second; y on the
// flatter line, or on the first chain's when onFirst.
bool ChainOnChain(SnapSupport::Probe& at, const SnapSupport::Chain& ca,
                  const SnapSupport::Chain& cb, double r2, bool onFirst) {
  using namespace SnapSupport;
  if (!Usable(r2)) return false;
  const double m = std::sqrt(r2);
  return WalkChain(at, ca, m, [&](const SnapSupport::Segment& p) {
    return WalkChain(at, cb, m, [&](const SnapSupport::Segment& q) {
      double x, y;
      switch (Cross(p, q, onFirst, x, y)) {
        case Meet::Point:
          return at.Within(x, y, r2) && p.Holds(x, y) && q.Holds(x, y) && at.Take(x, y);
        case Meet::CommonLine: return TakeCommonLine(at, x, p, &q, r2);
        case Meet::None: break;
      }
      return false;
    });
  });
}

bool ChainOnBox(SnapSupport::Probe& at, const SnapSupport::Chain& c, const Objet_Dessin& box,
                double r2) {
  using namespace SnapSupport;
  const BoxSides r(box);
  if (!Usable(r2) || r.Flat()) return false;
  return WalkChain(at, c, std::sqrt(r2), [&](const SnapSupport::Segment& p) {
    return CrossBoxSides(p, r, [&](double x, double y) {
      return at.Within(x, y, r2) && p.Holds(x, y) && at.Take(x, y);
    });
  });
}

// Each piece's line against an ellipse, the larger-x crossing first (the
// upper one on a vertical piece). A polygon's edge gives y as yc + s u + k, a
// spline's segment as s u + k + yc. An arc keeps the crossings on its sweep.
bool ChainOnEllipse(SnapSupport::Probe& at, const SnapSupport::Chain& c,
                    const SnapSupport::Ellipse& e, double r2, const Obj* arc, bool splineOrder) {
  using namespace SnapSupport;
  if (!Usable(r2) || e.Flat()) return false;
  return WalkChain(at, c, std::sqrt(r2), [&](const SnapSupport::Segment& p) {
    auto take = [&](double x, double y) {
      return at.Within(x, y, r2) && p.Holds(x, y) && (!arc || Point_On_Arc(x, y, *arc)) &&
             at.Take(x, y);
    };
    if (p.sloped) {
      double u1, u2, k;
      if (!SlopedRoots(p.x1, p.y1, p.s, e, u1, u2, k)) return false;
      if (splineOrder)
        return take(e.xc + u1, p.s * u1 + k + e.yc) || take(e.xc + u2, p.s * u2 + k + e.yc);
      return take(e.xc + u1, e.yc + p.s * u1 + k) || take(e.xc + u2, e.yc + p.s * u2 + k);
    }
    if (!(e.Min_x <= p.x1 && p.x1 <= e.Max_x)) return false;
    const double w = VerticalHalfChord(p.x1, e);
    return take(p.x1, e.yc + w) || take(p.x1, e.yc - w);
  });
}

SnapSupport::Chain PolygonChain(const Objet_Dessin& polygon) {
  return SnapSupport::Chain(polygon.LPointsX, polygon.LPointsY);
}
SnapSupport::Chain SplineChain(const Objet_Spline& spline) {
  return SnapSupport::Chain(spline.LocalPointsX(), spline.LocalPointsY());
}

}  // namespace

SnapResult Intersection_Polygon_Line(const Obj& polygon, const Obj& line, double px, double py) {
  SnapSupport::Probe at{px, py};
  const bool found = Guarded("Geometrie:Intersection_Polygon_line", false, [&] {
    return ChainOnLine(at, PolygonChain(*polygon), *line, SnapSupport::AccrocheRadius2());
  });
  return found ? at.result : SnapResult{};
}

SnapResult Intersection_Polygon_Arc(const Obj& polygon, const Obj& arc, double px, double py) {
  SnapSupport::Probe at{px, py};
  const bool found = Guarded("Geometrie:Intersection_Polygon_Arc", false, [&] {
    return ChainOnEllipse(at, PolygonChain(*polygon), SnapSupport::ArcEllipse(*arc),
                          SnapSupport::PixelRadius2(), &arc, false);
  });
  return found ? at.result : SnapResult{};
}

SnapResult Intersection_Polygon_Oval(const Obj& polygon, const Obj& oval, double px, double py) {
  SnapSupport::Probe at{px, py};
  const bool found = Guarded("Geometrie:Intersection_Polygon_Oval", false, [&] {
    return ChainOnEllipse(at, PolygonChain(*polygon), SnapSupport::OvalEllipse(*oval),
                          SnapSupport::PixelRadius2(), nullptr, false);
  });
  return found ? at.result : SnapResult{};
}

SnapResult Intersection_Polygon_Polygon(const Obj& a, const Obj& b, double px, double py) {
  SnapSupport::Probe at{px, py};
  const bool found = Guarded("Geometrie:Intersection_Polygon_Polygon", false, [&] {
    return ChainOnChain(at, PolygonChain(*a), PolygonChain(*b), SnapSupport::PixelRadius2(), false);
  });
  return found ? at.result : SnapResult{};
}

SnapResult Intersection_Polygon_Rect(const Obj& polygon, const Obj& box, double px, double py) {
  SnapSupport::Probe at{px, py};
  const bool found = Guarded("Geometrie:Intersection_Polygon_Rect", false, [&] {
    return ChainOnBox(at, PolygonChain(*polygon), *box, SnapSupport::AccrocheRadius2());
  });
  return found ? at.result : SnapResult{};
}

SnapResult Intersection_Polygon_Spline(const Obj& polygon, const Ref<Objet_Spline>& spline,
                                       double px, double py) {
  SnapSupport::Probe at{px, py};
  const bool found = Guarded("Geometrie:Intersection_Polygon_Spline", false, [&] {
    return ChainOnChain(at, PolygonChain(*polygon), SplineChain(*spline),
                        SnapSupport::PixelRadius2(), false);
  });
  return found ? at.result : SnapResult{};
}

SnapResult Intersection_Spline_Line(const Ref<Objet_Spline>& spline, const Obj& line, double px,
                                    double py) {
  SnapSupport::Probe at{px, py};
  const bool found = Guarded("Geometrie:Intersection_Spline_line", false, [&] {
    return ChainOnLine(at, SplineChain(*spline), *line, SnapSupport::AccrocheRadius2());
  });
  return found ? at.result : SnapResult{};
}

SnapResult Intersection_Spline_Rect(const Ref<Objet_Spline>& spline, const Obj& box, double px,
                                    double py) {
  SnapSupport::Probe at{px, py};
  const bool found = Guarded("Geometrie:Intersection_Spline_Rect", false, [&] {
    return ChainOnBox(at, SplineChain(*spline), *box, SnapSupport::AccrocheRadius2());
  });
  return found ? at.result : SnapResult{};
}

SnapResult Intersection_Spline_Oval(const Ref<Objet_Spline>& spline, const Obj& oval, double px,
                                    double py) {
  SnapSupport::Probe at{px, py};
  const bool found = Guarded("Geometrie:Intersection_Spline_Oval", false, [&] {
    return ChainOnEllipse(at, SplineChain(*spline), SnapSupport::OvalEllipse(*oval),
                          SnapSupport::AccrocheRadius2(), nullptr, true);
  });
  return found ? at.result : SnapResult{};
}

SnapResult Intersection_Spline_Arc(const Ref<Objet_Spline>& spline, const Obj& arc, double px,
                                   double py) {
  SnapSupport::Probe at{px, py};
  const bool found = Guarded("Geometrie:Intersection_Spline_Arc", false, [&] {
    return ChainOnEllipse(at, SplineChain(*spline), SnapSupport::ArcEllipse(*arc),
                          SnapSupport::AccrocheRadius2(), &arc, true);
  });
  return found ? at.result : SnapResult{};
}

SnapResult Intersection_Spline_Spline(const Ref<Objet_Spline>& a, const Ref<Objet_Spline>& b,
                                      double px, double py) {
  SnapSupport::Probe at{px, py};
  const bool found = Guarded("Geometrie:Intersection_Spline_Spline", false, [&] {
    return ChainOnChain(at, SplineChain(*a), SplineChain(*b), SnapSupport::AccrocheRadius2(), true);
  });
  return found ? at.result : SnapResult{};
}

}  // namespace Geometrie
