// Whether the outline of a drawing object crosses a rectangle (the marquee of
// the rectangle selection in its crossing mode). These tests handle no
// failure: the selection that calls them reports it.
#include <algorithm>
#include <cmath>

#include "geometry/Geometrie.h"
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

void SetSegment(Objet_Dessin& line, double x0, double y0, double x1, double y1) {
  line.LPointsX[0] = x0;
  line.LPointsY[0] = y0;
  line.LPointsX[1] = x1;
  line.LPointsY[1] = y1;
}

// Walks pieces (i, i + 1) of two arrays, i from 0 by `stride` while i is at
// most `lastStart`, through one scratch line.
bool WalkPieces(DoubleView X, DoubleView Y, long lastStart, long stride, const Obj& rect) {
  const Ref<Objet_Line> scratch = Ref<Objet_Line>::make();
  const Obj line = scratch;
  for (long i = 0; i <= lastStart; i += stride) {
    SetSegment(*scratch, X[i], Y[i], X[i + 1], Y[i + 1]);
    if (Test_Intersection_Ligne_Rect(line, rect)) return true;
  }
  return false;
}

}  // namespace

bool Test_Intersection_Ligne_Rect(const Obj& segment, const Obj& rect) {
  const Objet_Dessin& s = *segment;
  const Crossing c =
      Intersection_Ligne_Rect(s.LPointsX[0], s.LPointsY[0], s.LPointsX[1], s.LPointsY[1], rect);
  if (!c) return false;
  if (Point_In_Line(c.p1.X, c.p1.Y, segment, 0.0001)) return true;
  return Point_In_Line(c.p2.X, c.p2.Y, segment, 0.0001);
}

bool Test_Intersection_Polygon_Rect(const Obj& points, const Obj& rect) {
  const Objet_Dessin& p = *points;
  return WalkPieces(p.LPointsX, p.LPointsY, p.LPointsX.LastIndex() - 1, 1, rect);
}

bool Test_Intersection_Spline_Rect(const Ref<Objet_Spline>& spline, const Obj& rect) {
  const Objet_Spline& s = *spline;
  return WalkPieces(s.LocalPointsX(), s.LocalPointsY(), s.LocalPointsX().LastIndex() - 1, 1, rect);
}

bool Test_Intersection_Texture_Rect(const Ref<Objet_Texture>& texture, const Obj& rect) {
  const Objet_Texture& t = *texture;
  return WalkPieces(t.Tabx, t.Taby, t.Tabx.LastIndex(), 2, rect);
}

bool Test_Intersection_String_Rect(const Ref<Objet_String>& text, const Obj& rect) {
  const Objet_String& s = *text;
  const Ref<Objet_Line> scratch = Ref<Objet_Line>::make();
  const Obj line = scratch;
  Objet_Line& l = *scratch;
  const double X0 = s.LPointsX[0], Y0 = s.LPointsY[0], X1 = s.LPointsX[1], Y1 = s.LPointsY[1];
  if (s.angle == 0) {
    const double edges[4][4] = {
        {X0, Y0, X1, Y0}, {X1, Y0, X1, Y1}, {X1, Y1, X0, Y1}, {X0, Y1, X0, Y0}};
    for (const auto& e : edges) {
      SetSegment(l, e[0], e[1], e[2], e[3]);
      if (Test_Intersection_Ligne_Rect(line, rect)) return true;
    }
    return false;
  }
  // Turned about the middle of the edge at Y1, as texts are laid out.
  const double a = s.angle * 0.01745329252;
  const double cx = (X1 + X0) * 0.5, cy = Y1;
  auto turn = [&](double px, double py) {
    const double theta = Angle2Pt(cx, cy, px, py);
    const double d = Distance(cx, cy, px, py);
    return Point(cx + d * std::cos(theta + a), cy + d * std::sin(theta + a));
  };
  const Point p1 = turn(X0, Y0);
  const Point p2 = turn(X0, Y1);
  SetSegment(l, p1.X, p1.Y, p2.X, p2.Y);
  if (Test_Intersection_Ligne_Rect(line, rect)) return true;
  const Point p3 = turn(X1, Y1);
  l.LPointsX[0] = p3.X;
  l.LPointsY[0] = p3.Y;
  if (Test_Intersection_Ligne_Rect(line, rect)) return true;
  const Point p4 = turn(X1, Y0);
  l.LPointsX[1] = p4.X;
  l.LPointsY[1] = p4.Y;
  if (Test_Intersection_Ligne_Rect(line, rect)) return true;
  l.LPointsX[0] = p1.X;
  l.LPointsY[0] = p1.Y;
  return Test_Intersection_Ligne_Rect(line, rect);
}

bool Test_Intersection_Rect_Rect(const Obj& box, const Obj& rect) {
  const Ref<Objet_Line> scratch = Ref<Objet_Line>::make();
  const Obj line = scratch;
  const Objet_Dessin& b = *box;
  const double X0 = b.LPointsX[0], X1 = b.LPointsX[1], Y0 = b.LPointsY[0], Y1 = b.LPointsY[1];
  const double edges[4][4] = {
      {X0, Y0, X1, Y0}, {X1, Y0, X1, Y1}, {X1, Y1, X0, Y1}, {X0, Y1, X0, Y0}};
  for (const auto& e : edges) {
    SetSegment(*scratch, e[0], e[1], e[2], e[3]);
    if (Test_Intersection_Ligne_Rect(line, rect)) return true;
  }
  return false;
}

// Without an outline to test (a failed conversion, reported there) the
// object is taken as not crossing: the selection stays as it is.
bool Test_Intersection_Arc_Rect(const Obj& arc, const Obj& rect) {
  const Ref<Objet_Polygon> p = DoConvertArcToPolygon(arc);
  return p && Test_Intersection_Polygon_Rect(p, rect);
}

bool Test_Intersection_Oval_Rect(const Obj& oval, const Obj& rect) {
  const Ref<Objet_Polygon> p = DoConvertOvalToPolygon(oval, 0, 6.2831853071796, 0.06);
  return p && Test_Intersection_Polygon_Rect(p, rect);
}

bool Test_Intersection_RRect_Rect(const Obj& rrect, const Obj& rect) {
  const Ref<Objet_Polygon> p = DoConvertRRectToPolygon(rrect);
  return p && Test_Intersection_Polygon_Rect(p, rect);
}

namespace {

// True when the box [x0, x1] × [y0, y1], which holds every point of an
// outline, stays clear of the rectangle's own box by more than the reach of
// the segment test (0.0001, plus rounding): the outline cannot cross it, and
// the costly flattening is skipped.
bool ClearOf(double x0, double y0, double x1, double y1, const Objet_Rect& r) {
  double rx0, ry0, rx1, ry1;
  if (r.angle == 0) {
    rx0 = r.LPointsX[0], ry0 = r.LPointsY[0], rx1 = r.LPointsX[1], ry1 = r.LPointsY[1];
  } else {
    // Bounds of the turned corners, as the segment test places them.
    const double cx = (r.LPointsX[0] + r.LPointsX[1]) / 2, cy = (r.LPointsY[0] + r.LPointsY[1]) / 2;
    const double reach =
        std::hypot(r.LPointsX[1] - r.LPointsX[0], r.LPointsY[1] - r.LPointsY[0]) / 2;
    rx0 = cx - reach, rx1 = cx + reach, ry0 = cy - reach, ry1 = cy + reach;
  }
  const double margin =
      0.001 + 1e-9 * (std::abs(x0) + std::abs(x1) + std::abs(y0) + std::abs(y1) + std::abs(rx0) +
                      std::abs(rx1) + std::abs(ry0) + std::abs(ry1));
  return std::min(x0, x1) - margin > std::max(rx0, rx1) ||
         std::max(x0, x1) + margin < std::min(rx0, rx1) ||
         std::min(y0, y1) - margin > std::max(ry0, ry1) ||
         std::max(y0, y1) + margin < std::min(ry0, ry1);
}

}  // namespace

bool Objet_Cut_By(const Obj& obj, const Obj& rect) {
  Obj t = obj;
  if (const Ref<Objet_Rect> r = obj.as<Objet_Rect>(); r && r->angle != 0)
    t = DoConvertRectToPolygon(obj);
  else if (const Ref<Objet_RRect> rr = obj.as<Objet_RRect>(); rr && rr->angle != 0)
    t = rr->Outline();
  else if (const Ref<Objet_Oval> ov = obj.as<Objet_Oval>(); ov && ov->angle != 0)
    t = ov->Outline();
  if (!rect.as<Objet_Rect>()) return false;
  if (!t) return false;

  if (t.as<Objet_Line>()) return Test_Intersection_Ligne_Rect(t, rect);
  if (t.as<Objet_Rect>()) return Test_Intersection_Rect_Rect(t, rect);
  const Objet_Rect& marquee = *rect.as<Objet_Rect>();
  if (const Ref<Objet_Arc> a = t.as<Objet_Arc>()) {
    const Objet_Arc& o = *a;
    const double cx = o.LPointsX[0], cy = o.LPointsY[0];
    const double rx = std::abs(o.LPointsX[1]), ry = std::abs(o.LPointsY[2]);
    if (ClearOf(cx - rx, cy - ry, cx + rx, cy + ry, marquee)) return false;
    return Test_Intersection_Arc_Rect(t, rect);
  }
  if (const Ref<Objet_Oval> ov = t.as<Objet_Oval>()) {
    if (ClearOf(ov->LPointsX[0], ov->LPointsY[0], ov->LPointsX[1], ov->LPointsY[1], marquee))
      return false;
    return Test_Intersection_Oval_Rect(t, rect);
  }
  if (const Ref<Objet_RRect> rr = t.as<Objet_RRect>()) {
    // Corner arcs of stored diameters larger than the box reach beyond it.
    const double d1 = std::abs(rr->Diam1), d2 = std::abs(rr->Diam2);
    if (ClearOf(std::min(rr->LPointsX[0], rr->LPointsX[1]) - d1,
                std::min(rr->LPointsY[0], rr->LPointsY[1]) - d2,
                std::max(rr->LPointsX[0], rr->LPointsX[1]) + d1,
                std::max(rr->LPointsY[0], rr->LPointsY[1]) + d2, marquee))
      return false;
    return Test_Intersection_RRect_Rect(t, rect);
  }
  if (t.as<Objet_Polygon>()) return Test_Intersection_Polygon_Rect(t, rect);
  if (const Ref<Objet_Spline> s = t.as<Objet_Spline>())
    return Test_Intersection_Spline_Rect(s, rect);
  if (t.as<Objet_Picture>()) return Test_Intersection_Rect_Rect(t, rect);
  if (const Ref<Objet_Texture> x = t.as<Objet_Texture>())
    return Test_Intersection_Texture_Rect(x, rect);
  if (const Ref<Objet_String> s = t.as<Objet_String>())
    return Test_Intersection_String_Rect(s, rect);
  return false;
}

}  // namespace Geometrie
