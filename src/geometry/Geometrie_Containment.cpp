// Whether a drawing object lies inside the outline of another: an arc's
// sector, an oval, a polygon or a spline's curve.
#include <algorithm>
#include <cmath>
#include <functional>

#include "geometry/Geometrie.h"
#include "geometry/Geometrie_CurveConversions.h"
#include "geometry/Geometrie_TextOutline.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Picture.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_RRect.h"
#include "objects/Objet_Rect.h"
#include "objects/Objet_Spline.h"
#include "objects/Objet_String.h"
#include "objects/Objet_Texture.h"

namespace Geometrie {

namespace {

using PointTest = std::function<bool(double, double)>;

// The point of an arc in the polar direction of `degrees` seen from its centre.
Point ArcPointAt(const Objet_Dessin& arc, double degrees) {
  const double cx = arc.LPointsX[0], cy = arc.LPointsY[0];
  const double rx = arc.LPointsX[1], ry = arc.LPointsY[2];
  const double theta = degrees / 57.29577951308232;
  if (std::abs(rx - ry) < 0.00001)
    return Point(cx + rx * std::cos(theta), cy + rx * std::sin(theta));
  // On an ellipse the polar direction is first made the curve's parameter, so
  // the point lies on the arc itself.
  const double t = Angle_equi_ellipse(theta, rx, ry);
  return Point(cx + rx * std::cos(t), cy + ry * std::sin(t));
}

// The characteristic points of an object, tested one by one: an arc's centre,
// start, middle and end; a spline's computed curve; any other object's points.
bool CharacteristicPointsPass(const Obj& inner, const PointTest& test) {
  const Objet_Dessin& o = *inner;
  if (inner.as<Objet_Arc>()) {
    if (!test(o.LPointsX[0], o.LPointsY[0])) return false;
    const double start = o.LPointsY[1], sweep = o.LPointsX[2];
    for (double deg : {start, start + sweep / 2, start + sweep}) {
      const Point p = ArcPointAt(o, deg);
      if (!test(p.X, p.Y)) return false;
    }
    return true;
  }
  if (const Ref<Objet_Spline> s = inner.as<Objet_Spline>()) {
    const long n = s->LocalPointsX.LastIndex();
    for (long i = 0; i <= n; ++i)
      if (!test(s->LocalPointsX[i], s->LocalPointsY[i])) return false;
    return true;
  }
  const long n = o.LPointsX.LastIndex();
  for (long i = 0; i <= n; ++i)
    if (!test(o.LPointsX[i], o.LPointsY[i])) return false;
  return true;
}

}  // namespace

bool Objet_In_Arc(const Obj& inner, const Obj& outline) {
  return Guarded("Geometrie:Objet_In_Arc", false, [&] {
    return CharacteristicPointsPass(
        inner, [&](double x, double y) { return Point_In_Arc(x, y, outline); });
  });
}

bool Objet_In_Oval(const Obj& inner, const Obj& outline) {
  return Guarded("Geometrie:Objet_In_Oval", false, [&] {
    return CharacteristicPointsPass(
        inner, [&](double x, double y) { return Point_In_Oval(x, y, outline); });
  });
}

namespace {

// A point inside the outline L, by its prepared edges when there are some.
bool InOutline(double x, double y, const Objet_Dessin& L, const PreparedOutline* prepared) {
  return prepared ? Point_In_Polygon(x, y, *prepared)
                  : Point_In_Polygon(x, y, L.LPointsX, L.LPointsY);
}

// Every point of P inside L, then no vertex of L inside P. Leaves the edge
// table built from P (fromP set) when it got that far.
bool PolygonInPolygon(const Objet_Dessin& P, const Objet_Dessin& L, bool& fromP,
                      const PreparedOutline* prepared) {
  const Coords &LX = L.LPointsX, &LY = L.LPointsY;
  for (long i = 0; i <= P.LPointsX.LastIndex(); ++i)
    if (!InOutline(P.LPointsX[i], P.LPointsY[i], L, prepared)) return false;
  // A vertex of L strictly outside the box of P's vertices is outside P,
  // whatever the test would add up: of its four rays, the three that lead
  // away from the box meet no edge and vote outside. Only the vertices
  // within the box are tested, and P's edge table is built for the first.
  const Coords &PX = P.LPointsX, &PY = P.LPointsY;
  bool boxed = PX.LastIndex() >= 0;
  double minx = 0, miny = 0, maxx = 0, maxy = 0;
  for (long i = 0; boxed && i <= PX.LastIndex(); ++i) {
    const double x = PX[i], y = PY[i];
    boxed = std::isfinite(x) && std::isfinite(y);
    minx = i == 0 ? x : std::min(minx, x);
    maxx = i == 0 ? x : std::max(maxx, x);
    miny = i == 0 ? y : std::min(miny, y);
    maxy = i == 0 ? y : std::max(maxy, y);
  }
  for (long k = 0; k <= LX.LastIndex(); ++k) {
    if (boxed && (LX[k] < minx || LX[k] > maxx || LY[k] < miny || LY[k] > maxy)) continue;
    if (!fromP) {
      Construc_TabEquaDroite(PX, PY);
      fromP = true;
    }
    if (Point_In_Polygon(LX[k], LY[k], PX, PY)) return false;
  }
  return true;
}

// No stroke crosses an edge of L (edges k to k + 1, no closing edge).
bool StrokeCrossesOutline(double x1, double y1, double x2, double y2, const Objet_Dessin& L) {
  const bool nv = std::abs(x1 - x2) > 0.00001;
  const double m = nv ? (y2 - y1) / (x2 - x1) : 0;
  const double b = nv ? y1 - m * x1 : x1;
  const Coords &LX = L.LPointsX, &LY = L.LPointsY;
  const long n = LX.LastIndex();
  for (long k = 0; k <= n - 1; ++k) {
    if (Intersection2_Ligne_Ligne(x1, m, b, nv, LX[k], LY[k], LX[k + 1], LY[k + 1]) &&
        Point2_In_Line(CX1, CY1, x1, y1, x2, y2) &&
        Point2_In_Line(CX1, CY1, LX[k], LY[k], LX[k + 1], LY[k + 1]))
      return true;
  }
  return false;
}

bool ObjetInPolygonBody(const Obj& inner, const Obj& outline, bool& fromP,
                        const PreparedOutline* prepared) {
  const Objet_Dessin& L = *outline;
  const Coords &LX = L.LPointsX, &LY = L.LPointsY;
  if (!prepared) Construc_TabEquaDroite(LX, LY);

  Ref<Objet_Polygon> P;
  if (inner.as<Objet_Arc>()) {
    P = DoConvertArcToPolygon(inner);
  } else if (inner.as<Objet_Oval>()) {
    P = DoConvertOvalToPolygon(inner, 0, 6.2831853071796, 0.06);
  } else if (inner.as<Objet_RRect>()) {
    P = DoConvertRRectToPolygon(inner);
  } else if (inner.as<Objet_Rect>()) {
    P = DoConvertRectToPolygon(inner);
  } else if (const Ref<Objet_Polygon> poly = inner.as<Objet_Polygon>()) {
    P = poly;
  } else if (const Ref<Objet_String> text = inner.as<Objet_String>()) {
    P = DoConvertStringToPolygon(text);
  } else if (const Ref<Objet_Spline> spline = inner.as<Objet_Spline>()) {
    P = DoConvertSplineToPolygon(spline);
  } else if (inner.as<Objet_Picture>()) {
    const Objet_Dessin& o = *inner;
    const double X0 = o.LPointsX[0], Y0 = o.LPointsY[0], X1 = o.LPointsX[1], Y1 = o.LPointsY[1];
    const double corners[4][2] = {{X0, Y0}, {X1, Y1}, {X0, Y1}, {X1, Y0}};
    for (const auto& c : corners)
      if (!InOutline(c[0], c[1], L, prepared)) return false;
    for (long k = 0; k <= LX.LastIndex(); ++k)
      if (Point_In_Rect(LX[k], LY[k], inner)) return false;
    return true;
  } else if (inner.as<Objet_Line>()) {
    const Objet_Dessin& o = *inner;
    for (long i = 0; i <= o.LPointsX.LastIndex(); ++i)
      if (!InOutline(o.LPointsX[i], o.LPointsY[i], L, prepared)) return false;
    return !StrokeCrossesOutline(o.LPointsX[0], o.LPointsY[0], o.LPointsX[1], o.LPointsY[1], L);
  } else if (const Ref<Objet_Texture> t = inner.as<Objet_Texture>()) {
    for (long i = 0; i <= t->Tabx.LastIndex(); ++i)
      if (!InOutline(t->Tabx[i], t->Taby[i], L, prepared)) return false;
    for (long j = 0; j <= t->Tabx.LastIndex(); j += 2)
      if (StrokeCrossesOutline(t->Tabx[j], t->Taby[j], t->Tabx[j + 1], t->Taby[j + 1], L))
        return false;
    return true;
  } else {
    return true;
  }
  if (!P) return false;
  return PolygonInPolygon(*P, L, fromP, prepared);
}

}  // namespace

bool Objet_In_Polygon(const Obj& inner, const Obj& outline) {
  bool fromP = false;
  const bool inside = Guarded("Geometrie:Objet_In_Polygon", false,
                              [&] { return ObjetInPolygonBody(inner, outline, fromP, nullptr); });
  // Callers go on testing points against the outline: hand the table back
  // built for it, however the test ended.
  if (fromP) Construc_TabEquaDroite(outline->LPointsX, outline->LPointsY);
  return inside;
}

bool Objet_In_Polygon(const Obj& inner, const Obj& outline, const PreparedOutline& prepared) {
  bool fromP = false;
  return Guarded("Geometrie:Objet_In_Polygon", false,
                 [&] { return ObjetInPolygonBody(inner, outline, fromP, &prepared); });
}

bool Objet_In_Spline(const Obj& inner, const Obj& outline) {
  return Guarded("Geometrie:Objet_In_Spline", false, [&] {
    const Ref<Objet_Spline> s = outline.cast<Objet_Spline>();
    Construc_TabEquaDroite(s->LocalPointsX, s->LocalPointsY);
    return CharacteristicPointsPass(inner,
                                    [&](double x, double y) { return Point_In_Spline(x, y, s); });
  });
}

}  // namespace Geometrie
