// The intersection snaps between lines, axis-parallel boxes, ovals and arcs:
// a few closed-form candidates per call, or one Newton solve for two curves.
#include <cmath>

#include "geometry/Inters_Oval.h"
#include "geometry/PairSnaps.h"

namespace Geometrie {

namespace {

// A line, taken within its own bounds, against an ellipse: the larger-x
// crossing first, the upper one first for a vertical (or nearly vertical)
// line. The arc's sweep plays no part here.
bool SnapLineOnEllipse(SnapSupport::Probe& at, const Objet_Dessin& line,
                       const SnapSupport::Ellipse& e) {
  using namespace SnapSupport;
  const double r2 = AccrocheRadius2();
  Segment l;
  if (!Usable(r2) || e.Flat() || !LineOf(line, l)) return false;
  auto take = [&](double x, double y) {
    return at.Within(x, y, r2) && line.Min_x <= x && x <= line.Max_x && line.Min_y <= y &&
           y <= line.Max_y && at.Take(x, y);
  };
  if (l.sloped && l.s < 5729) {
    double u1, u2, k;
    if (!SlopedRoots(l.x1, l.y1, l.s, e, u1, u2, k)) return false;
    return take(e.xc + u1, e.yc + l.s * u1 + k) || take(e.xc + u2, e.yc + l.s * u2 + k);
  }
  const double x0 = l.x1;
  if (x0 < e.Min_x || x0 > e.Max_x) return false;
  const double w = VerticalHalfChord(x0, e);
  return take(x0, e.yc + w) || take(x0, e.yc - w);
}

// The point the Newton solve of the two ellipses reaches from the point to
// be snapped. It is a crossing only when it lies on both curves: the solve
// may stop anywhere after its last step, or give its start back.
void SolveCurvesFromPointer(const SnapSupport::Probe& at, const SnapSupport::Ellipse& e1,
                            const SnapSupport::Ellipse& e2, double& x, double& y) {
  const Point p = Inters_Oval::IOO_Resolution(
      Inters_Oval::IOO_Init(e1.a, e1.b, e1.xc, e1.yc, e2.a, e2.b, e2.xc, e2.yc), at.px, at.py, 0);
  x = p.X;
  y = p.Y;
}

// A box's side lines against an ellipse: its horizontal sides, then its
// vertical ones, the larger coordinate first on each. A side that misses the
// ellipse gives candidates that are not numbers. An arc keeps a crossing
// within the whole box and on its own sweep.
bool SnapBoxOnEllipse(SnapSupport::Probe& at, const Objet_Dessin& box,
                      const SnapSupport::Ellipse& e, const Obj* arc) {
  using namespace SnapSupport;
  const double r2 = AccrocheRadius2();
  const BoxSides r(box);
  if (!Usable(r2) || r.Flat() || e.Flat()) return false;
  const double A2 = e.a * e.a, B2 = e.b * e.b;
  auto onHorizontal = [&](double x, double y) {
    if (!at.Within(x, y, r2) || !(r.Min_x <= x && x <= r.Max_x)) return false;
    if (arc && !(r.Min_y <= y && y <= r.Max_y && Point_On_Arc(x, y, *arc))) return false;
    return at.Take(x, y);
  };
  auto onVertical = [&](double x, double y) {
    if (!at.Within(x, y, r2) || !(r.Min_y <= y && y <= r.Max_y)) return false;
    if (arc && !(r.Min_x <= x && x <= r.Max_x && Point_On_Arc(x, y, *arc))) return false;
    return at.Take(x, y);
  };
  for (const double y : {r.Y0, r.Y1}) {
    const double d = HalfChord(y - e.yc, B2, A2);
    if (onHorizontal(e.xc + d, y) || onHorizontal(e.xc - d, y)) return true;
  }
  for (const double x : {r.X0, r.X1}) {
    const double d = HalfChord(x - e.xc, A2, B2);
    if (onVertical(x, e.yc + d) || onVertical(x, e.yc - d)) return true;
  }
  return false;
}

}  // namespace

SnapResult Intersection_Line_Line(const Obj& a, const Obj& b, double px, double py) {
  SnapSupport::Probe at{px, py};
  const bool found = Guarded("Geometrie:Intersection_Line_line", false, [&] {
    using namespace SnapSupport;
    Segment p, q;
    if (!LineOf(*a, p) || !LineOf(*b, q)) return false;
    // Parallel, coinciding and any two vertical lines have no crossing.
    double x, y;
    if (Cross(p, q, false, x, y) != Meet::Point) return false;
    const double r2 = AccrocheRadius2();
    return Usable(r2) && at.Within(x, y, r2) && at.Take(x, y);
  });
  return found ? at.result : SnapResult{};
}

SnapResult Intersection_Line_Rect(const Obj& line, const Obj& box, double px, double py) {
  SnapSupport::Probe at{px, py};
  const bool found = Guarded("Geometrie:Intersection_Line_Rect", false, [&] {
    using namespace SnapSupport;
    const double r2 = AccrocheRadius2();
    const BoxSides r(*box);
    Segment l;
    if (!Usable(r2) || r.Flat() || !LineOf(*line, l)) return false;
    // The whole straight line counts, limited by the box's sides only.
    return CrossBoxSides(l, r,
                         [&](double x, double y) { return at.Within(x, y, r2) && at.Take(x, y); });
  });
  return found ? at.result : SnapResult{};
}

SnapResult Intersection_Line_Oval(const Obj& line, const Obj& oval, double px, double py) {
  SnapSupport::Probe at{px, py};
  const bool found = Guarded("Geometrie:Intersection_Line_Oval", false, [&] {
    return SnapLineOnEllipse(at, *line, SnapSupport::OvalEllipse(*oval));
  });
  return found ? at.result : SnapResult{};
}

SnapResult Intersection_Line_Arc(const Obj& line, const Obj& arc, double px, double py) {
  SnapSupport::Probe at{px, py};
  const bool found = Guarded("Geometrie:Intersection_Line_Arc", false, [&] {
    return SnapLineOnEllipse(at, *line, SnapSupport::ArcEllipse(*arc));
  });
  return found ? at.result : SnapResult{};
}

SnapResult Intersection_Arc_Arc(const Obj& a, const Obj& b, double px, double py) {
  SnapSupport::Probe at{px, py};
  const bool found = Guarded("Geometrie:Intersection_Arc_Arc", false, [&] {
    using namespace SnapSupport;
    const Ellipse ea = ArcEllipse(*a), eb = ArcEllipse(*b);
    const double r2 = AccrocheRadius2();
    if (!Usable(r2) || ea.Flat() || eb.Flat()) return false;
    double x, y;
    SolveCurvesFromPointer(at, ea, eb, x, y);
    return Point_On_Arc(x, y, a) && Point_On_Arc(x, y, b) && at.Within(x, y, r2) && at.Take(x, y);
  });
  return found ? at.result : SnapResult{};
}

SnapResult Intersection_Oval_Arc(const Obj& oval, const Obj& arc, double px, double py) {
  SnapSupport::Probe at{px, py};
  const bool found = Guarded("Geometrie:Intersection_Oval_Arc", false, [&] {
    using namespace SnapSupport;
    const Ellipse eo = OvalEllipse(*oval), ea = ArcEllipse(*arc);
    const double r2 = AccrocheRadius2();
    if (!Usable(r2) || eo.Flat() || ea.Flat()) return false;
    double x, y;
    SolveCurvesFromPointer(at, eo, ea, x, y);
    return On_Ellipse(x, y, eo) && Point_On_Arc(x, y, arc) && at.Within(x, y, r2) && at.Take(x, y);
  });
  return found ? at.result : SnapResult{};
}

SnapResult Intersection_Oval_Oval(const Obj& a, const Obj& b, double px, double py) {
  SnapSupport::Probe at{px, py};
  const bool found = Guarded("Geometrie:Intersection_Oval_Oval", false, [&] {
    using namespace SnapSupport;
    const BoxSides A(*a), B(*b);
    // One oval lying on a copy of itself: no crossing to snap to.
    if (A.Min_x == B.Min_x && A.Max_x == B.Max_x && A.Min_y == B.Min_y && A.Max_y == B.Max_y)
      return false;
    const Ellipse ea = OvalEllipse(*a), eb = OvalEllipse(*b);
    const double r2 = AccrocheRadius2();
    if (!Usable(r2) || ea.Flat() || eb.Flat()) return false;
    double x, y;
    SolveCurvesFromPointer(at, ea, eb, x, y);
    return On_Ellipse(x, y, ea) && On_Ellipse(x, y, eb) && at.Within(x, y, r2) && at.Take(x, y);
  });
  return found ? at.result : SnapResult{};
}

// Only where a's vertical sides meet b's horizontal ones: the other crossings
// come when the pair is tried the other way round.
SnapResult Intersection_Rect_Rect(const Obj& a, const Obj& b, double px, double py) {
  using namespace SnapSupport;
  Probe at{px, py};
  const BoxSides A(*a), B(*b);
  const double r2 = PixelRadius2();
  if (!Usable(r2) || A.Flat() || B.Flat()) return {};
  auto side = [&](double x) {
    if (!(B.Min_x <= x && x <= B.Max_x)) return false;
    if (A.Min_y <= B.Min_y && B.Min_y <= A.Max_y && at.Within(x, B.Min_y, r2))
      return at.Take(x, B.Min_y);
    return A.Min_y <= B.Max_y && B.Max_y <= A.Max_y && at.Within(x, B.Max_y, r2) &&
           at.Take(x, B.Max_y);
  };
  return side(A.Min_x) || side(A.Max_x) ? at.result : SnapResult{};
}

SnapResult Intersection_Rect_Oval(const Obj& box, const Obj& oval, double px, double py) {
  SnapSupport::Probe at{px, py};
  const bool found = Guarded("Geometrie:Intersection_Rect_Oval", false, [&] {
    return SnapBoxOnEllipse(at, *box, SnapSupport::OvalEllipse(*oval), nullptr);
  });
  return found ? at.result : SnapResult{};
}

SnapResult Intersection_Rect_Arc(const Obj& box, const Obj& arc, double px, double py) {
  SnapSupport::Probe at{px, py};
  const bool found = Guarded("Geometrie:Intersection_Rect_Arc", false, [&] {
    return SnapBoxOnEllipse(at, *box, SnapSupport::ArcEllipse(*arc), &arc);
  });
  return found ? at.result : SnapResult{};
}

}  // namespace Geometrie
