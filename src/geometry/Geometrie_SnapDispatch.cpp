// The intersection snap between any two objects: the kind of each, the pair
// snap for the two kinds, and the outline that stands for a turned box; with
// the snap radii and ellipses the pair snaps read.
#include <cmath>
#include <utility>

#include "core/Module1.h"
#include "geometry/PairSnaps.h"
#include "objects/ObjectDocument.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_RRect.h"
#include "objects/Objet_Rect.h"
#include "objects/Objet_Spline.h"

namespace Geometrie {

namespace {

// An angle that is not a number leaves the box unturned.
bool DispatchTurned(double angle) { return angle != 0 && !std::isnan(angle); }

// One routine per pair of kinds, named and fed lower rank first; only the
// cells on and above the diagonal are read.
constexpr PairSnap DispatchTable[6][6] = {
    {PairSnap::Polygon_Polygon, PairSnap::Polygon_Spline, PairSnap::Polygon_Line,
     PairSnap::Polygon_Rect, PairSnap::Polygon_Oval, PairSnap::Polygon_Arc},
    {PairSnap::None, PairSnap::Spline_Spline, PairSnap::Spline_Line, PairSnap::Spline_Rect,
     PairSnap::Spline_Oval, PairSnap::Spline_Arc},
    {PairSnap::None, PairSnap::None, PairSnap::Line_Line, PairSnap::Line_Rect, PairSnap::Line_Oval,
     PairSnap::Line_Arc},
    {PairSnap::None, PairSnap::None, PairSnap::None, PairSnap::Rect_Rect, PairSnap::Rect_Oval,
     PairSnap::Rect_Arc},
    {PairSnap::None, PairSnap::None, PairSnap::None, PairSnap::None, PairSnap::Oval_Oval,
     PairSnap::Oval_Arc},
    {PairSnap::None, PairSnap::None, PairSnap::None, PairSnap::None, PairSnap::None,
     PairSnap::Arc_Arc},
};

// The enum values of the six real kinds serve as row and column numbers, so they must keep the
// table's order: Polygon, Spline, Line, Box, Oval, Arc. None is turned away first and never
// indexes the table. For a Line and a Polygon, b < a sets swapped, the cell read is row Polygon,
// column Line, and the caller must exchange its operands to match. Two equal kinds keep their
// order.
SnapRoute DispatchRoute(SnapKind a, SnapKind b) {
  if (a == SnapKind::None || b == SnapKind::None) return {};
  const bool swapped = b < a;
  const int lo = static_cast<int>(swapped ? b : a);
  const int hi = static_cast<int>(swapped ? a : b);
  return {DispatchTable[lo][hi], swapped};
}

// What the pair snaps read of an object of the kind given: a turned box's
// outline polygon, made now (nil when it has none), or the object itself.
const Obj* DispatchOutline(const Obj& o, SnapKind kind, Obj& holder) {
  // The pointer returned refers either to o or to holder, so both must outlive its use. A real
  // polygon also has kind Polygon; it matches none of the casts below and is handed back as it is.
  if (kind != SnapKind::Polygon) return &o;
  const Objet_Dessin* p = o.get();
  if (dynamic_cast<const Objet_Rect*>(p))
    holder = DoConvertRectToPolygon(o);
  else if (const auto* r = dynamic_cast<const Objet_RRect*>(p))
    holder = r->Outline();
  else if (const auto* v = dynamic_cast<const Objet_Oval*>(p))
    holder = v->Outline();
  else
    return &o;
  return &holder;
}

// Expects the operands already in the routine's order: the spline conversions rely on the position
// the route gave each object.
SnapResult DispatchRun(PairSnap routine, const Obj& a, const Obj& b, double px, double py) {
  switch (routine) {
    case PairSnap::Polygon_Polygon: return Intersection_Polygon_Polygon(a, b, px, py);
    case PairSnap::Polygon_Spline:
      return Intersection_Polygon_Spline(a, b.as<Objet_Spline>(), px, py);
    case PairSnap::Polygon_Line: return Intersection_Polygon_Line(a, b, px, py);
    case PairSnap::Polygon_Rect: return Intersection_Polygon_Rect(a, b, px, py);
    case PairSnap::Polygon_Oval: return Intersection_Polygon_Oval(a, b, px, py);
    case PairSnap::Polygon_Arc: return Intersection_Polygon_Arc(a, b, px, py);
    case PairSnap::Spline_Spline:
      return Intersection_Spline_Spline(a.as<Objet_Spline>(), b.as<Objet_Spline>(), px, py);
    case PairSnap::Spline_Line: return Intersection_Spline_Line(a.as<Objet_Spline>(), b, px, py);
    case PairSnap::Spline_Rect: return Intersection_Spline_Rect(a.as<Objet_Spline>(), b, px, py);
    case PairSnap::Spline_Oval: return Intersection_Spline_Oval(a.as<Objet_Spline>(), b, px, py);
    case PairSnap::Spline_Arc: return Intersection_Spline_Arc(a.as<Objet_Spline>(), b, px, py);
    case PairSnap::Line_Line: return Intersection_Line_Line(a, b, px, py);
    case PairSnap::Line_Rect: return Intersection_Line_Rect(a, b, px, py);
    case PairSnap::Line_Oval: return Intersection_Line_Oval(a, b, px, py);
    case PairSnap::Line_Arc: return Intersection_Line_Arc(a, b, px, py);
    case PairSnap::Rect_Rect: return Intersection_Rect_Rect(a, b, px, py);
    case PairSnap::Rect_Oval: return Intersection_Rect_Oval(a, b, px, py);
    case PairSnap::Rect_Arc: return Intersection_Rect_Arc(a, b, px, py);
    case PairSnap::Oval_Oval: return Intersection_Oval_Oval(a, b, px, py);
    case PairSnap::Oval_Arc: return Intersection_Oval_Arc(a, b, px, py);
    case PairSnap::Arc_Arc: return Intersection_Arc_Arc(a, b, px, py);
    case PairSnap::None: return {};
  }
  return {};
}

}  // namespace

// A null pointer fails each cast and ends as None. Turned boxes and ovals report Polygon, which
// obliges the caller to pass them through DispatchOutline before running a polygon routine. Any
// angle other than zero counts as turned, 360 included.
SnapKind Intersection_Kind(const Objet_Dessin* o) {
  if (dynamic_cast<const Objet_Polygon*>(o)) return SnapKind::Polygon;
  if (dynamic_cast<const Objet_Spline*>(o)) return SnapKind::Spline;
  if (dynamic_cast<const Objet_Line*>(o)) return SnapKind::Line;
  if (const auto* r = dynamic_cast<const Objet_Rect*>(o))
    return DispatchTurned(r->angle) ? SnapKind::Polygon : SnapKind::Box;
  // Unturned, it shares the Rect routines with plain rectangles.
  if (const auto* r = dynamic_cast<const Objet_RRect*>(o))
    return DispatchTurned(r->angle) ? SnapKind::Polygon : SnapKind::Box;
  if (const auto* v = dynamic_cast<const Objet_Oval*>(o))
    return DispatchTurned(v->angle) ? SnapKind::Polygon : SnapKind::Oval;
  if (dynamic_cast<const Objet_Arc*>(o)) return SnapKind::Arc;
  return SnapKind::None;
}

// Decides from the kinds alone, without building an outline or computing a crossing, so a route
// other than None does not promise a snap.
SnapRoute Intersection_Route(const Objet_Dessin* first, const Objet_Dessin* second) {
  return DispatchRoute(Intersection_Kind(first), Intersection_Kind(second));
}

SnapResult Intersection_Objets(const Obj& first, const Obj& second, double px, double py) {
  return Guarded("Geometrie:Intersection_Objets", SnapResult{}, [&]() -> SnapResult {
    const SnapKind ka = Intersection_Kind(first.get());
    const SnapKind kb = Intersection_Kind(second.get());
    const SnapRoute route = DispatchRoute(ka, kb);
    if (route.routine == PairSnap::None) return {};
    // These holders keep freshly made outlines alive until DispatchRun returns, since a and b may
    // point into them.
    Obj holdA, holdB;
    const Obj* a = DispatchOutline(first, ka, holdA);
    const Obj* b = DispatchOutline(second, kb, holdB);
    // A turned box may have no outline; the pair routines dereference their operands, so stop
    // here.
    if (!*a || !*b) return {};
    // Swapped only after the outlines are made, because ka belongs to first and kb to second. With
    // a line first and a rectangle turned by 30 second, the route is Polygon_Line and the
    // rectangle's outline becomes a.
    if (route.swapped) std::swap(a, b);
    return DispatchRun(route.routine, *a, *b, px, py);
  });
}

namespace SnapSupport {

// The value is a squared distance; the chain walks take its root to get their pruning margin.
// Without a front document it throws, so callers need a guard around it.
double AccrocheRadius2() {
  const ObjectDocument* w = ObjectDocument::Front();
  if (!w) throw NilObjectException();
  return w->SnapRadius2();
}

double PixelRadius2() {
  const ObjectDocument* w = ObjectDocument::Front();
  if (!w) throw NilObjectException();
  // The reach shrinks as the zoom grows: zoom 2 gives a radius of 4 and returns 16, zoom 0.5 gives
  // 16 and returns 256.
  const double r = 8 / w->Zoom();
  return r * r;
}

// Centre and half-axes come from the box sides: x from 10 to 30 and y from 0 to 10 give centre
// (20, 5), a = 10, b = 5. The angle is not read, as turned ovals are routed as polygons.
Ellipse OvalEllipse(const Objet_Dessin& oval) {
  const BoxSides box(oval);
  Ellipse e;
  e.xc = (box.Min_x + box.Max_x) * 0.5;
  e.yc = (box.Min_y + box.Max_y) * 0.5;
  e.a = (box.Max_x - box.Min_x) * 0.5;
  e.b = (box.Max_y - box.Min_y) * 0.5;
  e.Min_x = box.Min_x;
  e.Max_x = box.Max_x;
  return e;
}

// Reads points 0, 1 and 2, so the arc must hold at least three.
Ellipse ArcEllipse(const Objet_Dessin& arc) {
  Ellipse e;
  e.xc = arc.LPointsX[0];
  e.yc = arc.LPointsY[0];
  e.a = arc.LPointsX[1];
  e.b = arc.LPointsY[2];
  // Taken from the arc's own bounds rather than from xc and a; vertical lines and chain pieces
  // outside them are dropped before a chord is computed.
  e.Min_x = arc.Min_x;
  e.Max_x = arc.Max_x;
  return e;
}

// Confirms that a Newton result really lies on the curve. Callers reject flat ellipses first,
// which matters for the divisions below.
bool On_Ellipse(double x, double y, const Ellipse& e) {
  double m;
  if (std::abs(e.a - e.b) < 1e-5) {
    // For a near circle, m is a distance in drawing units.
    m = Distance(x, y, e.xc, e.yc) - e.a;
  } else {
    const double dx = x - e.xc, dy = y - e.yc;
    // Here m is a ratio without units, so the same tolerance reaches further on a large ellipse:
    // with a = 100, it allows about 0.005 at the end of that axis.
    m = dx * dx / e.a / e.a + dy * dy / e.b / e.b - 1;
  }
  // A coordinate that is not a number fails this comparison and is refused.
  return std::abs(m) < 1e-4;
}

}  // namespace SnapSupport
}  // namespace Geometrie
