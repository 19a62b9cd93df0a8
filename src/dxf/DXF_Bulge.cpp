// The arc of a bulged polyline segment. The bulge b is the tangent of a
// quarter of the included angle, positive counter-clockwise with Y up; with
// Y down the arc turns through -4 atan(b). Its centre lies on the chord's
// perpendicular through its midpoint, at h / tan(half the sweep) to the
// left of P->Q (in the frame's own sense of turning), h being half the
// chord: the side comes from the bulge's sign and size alone, so that a
// bulge near -1 finds its centre as surely as any other.
#include <cmath>

#include "dxf/DXF_Polyline.h"

namespace DXF_Module {

namespace {

// The direction from (x1, y1) to (x2, y2), 0 up to 2 pi from +x towards +y,
// exact near the axes (an arc's ends must meet its neighbours' points).
double Direction(double x1, double y1, double x2, double y2) {
  const double a = std::atan2(y2 - y1, x2 - x1);
  return a < 0 ? a + 2 * M_PI : a;
}

}  // namespace

bool BulgeArc::Finite() const {
  return std::isfinite(cx) && std::isfinite(cy) && std::isfinite(r) && std::isfinite(start) &&
         std::isfinite(end) && std::isfinite(sweep);
}

double Bulge_Value(double b) { return std::isfinite(b) ? b : 0; }

BulgeArc Bulge_To_Arc(double px, double py, double qx, double qy, double bulge) {
  BulgeArc a;
  const double half = -2 * std::atan(bulge);  // half the sweep, Y down
  const double dx = qx - px;
  const double dy = qy - py;
  const double chord = std::hypot(dx, dy);
  const double h = chord * 0.5;
  const double mx = (px + qx) * 0.5;
  const double my = (py + qy) * 0.5;
  // The unit normal to the left of P->Q, and the signed distance of the
  // centre along it. Over a chord of length 0 the centre is P itself.
  double offset = 0;
  double nx = 0;
  double ny = 0;
  if (chord > 0) {
    nx = -dy / chord;
    ny = dx / chord;
    offset = h / std::tan(half);
  }
  a.cx = mx + nx * offset;
  a.cy = my + ny * offset;
  a.r = chord > 0 ? std::abs(h / std::sin(half)) : 0;
  a.sweep = 2 * half;
  a.start = Direction(a.cx, a.cy, px, py);
  a.end = Direction(a.cx, a.cy, qx, qy);
  return a;
}

}  // namespace DXF_Module
