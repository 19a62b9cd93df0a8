// A block arc (centre, radius, start and end angles counter-clockwise with
// Y up) copied as an arc of the drawing (start and signed sweep with Y
// down), a mirroring scale reversing its direction. Unequal scales make it
// an arc of an ellipse whose axes lie along the block's: an elliptic arc
// of the drawing where the turns to come leave its axes level or upright,
// else a polygon along the curve, as a turned ELLIPSE comes in.
#include <cmath>

#include "document/WDessin.h"
#include "dxf/DXF_Block2.h"
#include "dxf/DXF_Entities.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Polygon.h"

namespace DXF_Module {

namespace {

constexpr double kArcPi = 3.141592653589793;
constexpr double kArcDegrees = 57.29577951308232;
// The sampling step of an ellipse's polygon, as the ELLIPSE reader's.
constexpr double kArcStep = 0.06;

// An angle mirrored across the vertical axis.
double Mirrored(double t) { return t <= 180 ? 180 - t : 540 - t; }

bool Copy_Circular_Arc(const Expansion& e, const Objet_Arc& o) {
  const double r = o.LPointsX[1] * std::abs(e.ins.XScale) / Coef_Ech;
  double a = o.LPointsY[1];
  double b = o.LPointsX[2];
  if (e.ins.XScale < 0) {
    const double start = Mirrored(b);
    b = Mirrored(a);
    a = start;
  }
  if (e.ins.YScale < 0) {
    const double start = -b;
    b = -a;
    a = start;
  }
  if (a > b) b = b + 360;
  const double s = 360 - a;
  const double g = 360 - b;
  const double w = g - s;
  if (!e.Kept(e.x0 - r, e.y0 - r) || !e.Kept(e.x0 + r, e.y0 + r) || !std::isfinite(s) ||
      !std::isfinite(w))
    return false;
  WDessin& d = Drawing();
  const std::int64_t before = d.Dim_Liste;
  d.Add_Arc(e.x0, e.y0, r, r, s, w,
            ObjectStyle{.width = Copy_Width(o.Ep_Trait, e.ins.Insert_LineWeight),
                        .lineColour = Copy_Colour(o.CLine, e.ins.Insert_Color)});
  return d.Dim_Liste == before + 1;
}

// The block circle's point at angle t is placed at the copy's centre plus
// (A cos t, B sin t), A and B the radius scaled by each axis's scale, Y
// turned down: the point at parameter u = f(t) of the ellipse of semi-axes
// |A| and |B| along x and y, f(t) being t, -t, π - t or π + t by their
// signs.
bool Copy_Elliptic_Arc(const Expansion& e, const Objet_Arc& o) {
  const double A = o.LPointsX[1] * e.ins.XScale / Coef_Ech;
  const double B = -o.LPointsX[1] * e.ins.YScale / Coef_Ech;
  const double rx = std::abs(A);
  const double ry = std::abs(B);
  // Counter-clockwise from start to end, over one turn at most.
  const double t0 = o.LPointsY[1] / kArcDegrees;
  double t1 = o.LPointsX[2] / kArcDegrees;
  if (t0 > t1) t1 = t1 + 2 * kArcPi;
  if (t1 - t0 > 2 * kArcPi) t1 = t0 + 2 * kArcPi;
  const auto u = [&](double t) {
    const double ux = A < 0 ? kArcPi - t : t;
    return B < 0 ? -ux : ux;
  };
  const double u0 = u(t0);
  const double u1 = u(t1);
  if (!std::isfinite(u0) || !std::isfinite(u1) || !std::isfinite(rx) || !std::isfinite(ry) ||
      !e.Kept(e.x0 - rx, e.y0 - ry) || !e.Kept(e.x0 + rx, e.y0 + ry))
    return false;
  const ObjectStyle style{.width = Copy_Width(o.Ep_Trait, e.ins.Insert_LineWeight),
                          .lineColour = Copy_Colour(o.CLine, e.ins.Insert_Color)};
  WDessin& d = Drawing();
  const std::int64_t before = d.Dim_Liste;
  // Every turn to come: this insertion's, those of the insertions it lies
  // in, and the file's coordinate system's. An arc of the drawing turns its
  // centre and its angles but keeps its axes along x and y; a quarter turn
  // is met by giving it each radius along the other axis now.
  const double turn = e.ins.Rotation + e.ins.Outer_Rotation +
                      (std::isfinite(UCS_angle) ? UCS_angle * kArcDegrees : 0);
  const double quarters = std::round(turn / 90);
  if (rx > 0 && ry > 0 && std::abs(turn / 90 - quarters) <= 1e-9) {
    const bool across = std::fmod(quarters, 2) != 0;
    double s = Ellipse_Polar(u0, rx, ry) * kArcDegrees;
    double w = Ellipse_Polar(u1, rx, ry) * kArcDegrees - s;
    // Clockwise in the drawing's angles, as a circular copy runs: under a
    // mirroring scale it starts at the block arc's end.
    if (w > 0) {
      s = s + w;
      w = -w;
    }
    d.Add_Arc(e.x0, e.y0, across ? ry : rx, across ? rx : ry, s, w, style);
  } else {
    const Ref<Objet_Polygon> p = Geometrie::DoConvertOvalToPolygon(
        e.x0 - rx, e.y0 - ry, e.x0 + rx, e.y0 + ry, u0, u1 - u0, kArcStep);
    if (!p) return false;
    d.Add_StoredObject(p, style);
  }
  return d.Dim_Liste == before + 1;
}

}  // namespace

bool Copy_Arc(const Expansion& e, const Objet_Arc& o) {
  // Equal scales keep it circular.
  if (std::abs(e.ins.XScale) == std::abs(e.ins.YScale)) return Copy_Circular_Arc(e, o);
  return Copy_Elliptic_Arc(e, o);
}

}  // namespace DXF_Module
