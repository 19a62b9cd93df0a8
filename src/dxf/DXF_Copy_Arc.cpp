// A block arc (centre, radius, start and end angles counter-clockwise with
// Y up) copied as an arc of the drawing (start and signed sweep with Y
// down), a mirroring scale reversing its direction. Unequal scales make it
// an arc of an ellipse whose axes lie along the block's: an elliptic arc
// of the drawing where the turns to come leave its axes level or upright,
// else a polygon along the curve, as a turned ELLIPSE comes in; so do
// sheared axes, which tilt the ellipse's.
#include <algorithm>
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

// The block arc's start and end angles in radians, counter-clockwise from
// start to end, over one turn at most.
void Copy_Arc_Sweep(const Objet_Arc& o, double& t0, double& t1) {
  t0 = o.LPointsY[1] / kArcDegrees;
  t1 = o.LPointsX[2] / kArcDegrees;
  if (t0 > t1) t1 = t1 + 2 * kArcPi;
  if (t1 - t0 > 2 * kArcPi) t1 = t0 + 2 * kArcPi;
}

// Every turn to come, in degrees: this insertion's, those of the
// insertions it lies in, and the file's coordinate system's.
double Copy_Arc_Turns_To_Come(const Expansion& e) {
  return e.ins.Rotation + e.ins.Outer_Rotation +
         (std::isfinite(UCS_angle) ? UCS_angle * kArcDegrees : 0);
}

// The copy's line, the insertion's weight and colour where it gives them.
ObjectStyle Copy_Arc_Style(const Expansion& e, const Objet_Arc& o) {
  const Copy_Colour_Ref c = Copy_Colour(o, e.ins);
  return ObjectStyle{.width = Copy_Width(o.Ep_Trait, e.ins.Insert_LineWeight),
                     .lineColour = c.index,
                     .lineHex = c.hex};
}

// Whether axes at degrees (the turns to come included) lie level or
// upright, where an arc of the drawing can follow them; across: each
// radius then lies along the other axis.
bool Copy_Arc_Axes_Level(double degrees, bool& across) {
  const double quarters = std::round(degrees / 90);
  across = std::fmod(quarters, 2) != 0;
  return std::abs(degrees / 90 - quarters) <= 1e-9;
}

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
  d.Add_Arc(e.x0, e.y0, r, r, s, w, Copy_Arc_Style(e, o));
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
  double t0 = 0, t1 = 0;
  Copy_Arc_Sweep(o, t0, t1);
  const auto u = [&](double t) {
    const double ux = A < 0 ? kArcPi - t : t;
    return B < 0 ? -ux : ux;
  };
  const double u0 = u(t0);
  const double u1 = u(t1);
  if (!std::isfinite(u0) || !std::isfinite(u1) || !std::isfinite(rx) || !std::isfinite(ry) ||
      !e.Kept(e.x0 - rx, e.y0 - ry) || !e.Kept(e.x0 + rx, e.y0 + ry))
    return false;
  const ObjectStyle style = Copy_Arc_Style(e, o);
  WDessin& d = Drawing();
  const std::int64_t before = d.Dim_Liste;
  // An arc of the drawing turns its centre and its angles but keeps its
  // axes along x and y; a quarter turn is met by giving it each radius
  // along the other axis now.
  bool across = false;
  if (rx > 0 && ry > 0 && Copy_Arc_Axes_Level(Copy_Arc_Turns_To_Come(e), across)) {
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

// Under sheared axes the block circle's point at angle t is placed at the
// copy's centre plus M (cos t, sin t), M the axes in drawing units: an
// ellipse whose axes lie along M's singular directions. Where the turns to
// come leave them level or upright it is an elliptic arc of the drawing,
// its ends at their angles about the centre; else a polygon along the
// curve.
bool Copy_Sheared_Arc(const Expansion& e, const Objet_Arc& o) {
  const double r = o.LPointsX[1];
  const double m00 = r * e.ins.XScale / Coef_Ech;
  const double m01 = r * e.ins.Shear / Coef_Ech;
  const double m11 = -r * e.ins.YScale / Coef_Ech;
  double t0 = 0, t1 = 0;
  Copy_Arc_Sweep(o, t0, t1);
  const bool whole = t1 - t0 >= 2 * kArcPi;
  // The semi-axes and the direction of the longer one, in the drawing's
  // angles (Y down).
  const double p = m00 * m00 + m01 * m01;
  const double w = m11 * m11;
  const double q = m01 * m11;
  const double half = std::hypot((p - w) / 2, q);
  const double major = std::sqrt((p + w) / 2 + half);
  const double det = m00 * m11;
  const double minor = major > 0 ? std::abs(det) / major : 0;
  const double axis = 0.5 * std::atan2(2 * q, p - w) * kArcDegrees;
  const double extent = major;
  if (!std::isfinite(t0) || !std::isfinite(t1) || !std::isfinite(major) || !std::isfinite(axis) ||
      !e.Kept(e.x0 - extent, e.y0 - extent) || !e.Kept(e.x0 + extent, e.y0 + extent))
    return false;
  const ObjectStyle style = Copy_Arc_Style(e, o);
  WDessin& d = Drawing();
  const std::int64_t before = d.Dim_Liste;
  bool across = false;
  if (minor > 0 && Copy_Arc_Axes_Level(axis + Copy_Arc_Turns_To_Come(e), across)) {
    const auto polar = [&](double t) {
      const double a =
          std::atan2(m11 * std::sin(t), m00 * std::cos(t) + m01 * std::sin(t)) * kArcDegrees;
      return a < 0 ? a + 360 : a;
    };
    double start = polar(t0);
    const double end = polar(t1);
    // Counter-clockwise in the block is clockwise in the drawing's angles
    // unless the axes mirror; the copy runs clockwise, as a circular one.
    double sweep = whole ? 360 : std::fmod(det < 0 ? start - end + 720 : end - start + 720, 360);
    if (det > 0) start = start + sweep;
    sweep = -sweep;
    d.Add_Arc(e.x0, e.y0, across ? minor : major, across ? major : minor, start, sweep, style);
  } else {
    const double span = t1 - t0;
    const long n = std::max<long>(2, static_cast<long>(std::ceil(span / kArcStep)));
    const Ref<Objet_Polygon> poly = Objet_Dessin::Make<Objet_Polygon>();
    poly->LPointsX.Redim(n);
    poly->LPointsY.Redim(n);
    for (long k = 0; k <= n; ++k) {
      const double t = t0 + span * static_cast<double>(k) / static_cast<double>(n);
      poly->LPointsX[k] = e.x0 + m00 * std::cos(t) + m01 * std::sin(t);
      poly->LPointsY[k] = e.y0 + m11 * std::sin(t);
    }
    // A whole ellipse closes on its first point.
    if (whole) {
      poly->LPointsX[n] = poly->LPointsX[0];
      poly->LPointsY[n] = poly->LPointsY[0];
    }
    poly->Min_Max();
    d.Add_StoredObject(poly, style);
  }
  return d.Dim_Liste == before + 1;
}

}  // namespace

bool Copy_Arc(const Expansion& e, const Objet_Arc& o) {
  if (e.ins.Shear != 0) return Copy_Sheared_Arc(e, o);
  // Equal scales keep it circular.
  if (std::abs(e.ins.XScale) == std::abs(e.ins.YScale)) return Copy_Circular_Arc(e, o);
  return Copy_Elliptic_Arc(e, o);
}

}  // namespace DXF_Module
