// The arc of a bulged polyline segment. The bulge b is the tangent of a
// quarter of the included angle, positive counter-clockwise with Y up; with
// Y down the arc turns through -4 atan(b). Its centre lies on the chord's
// perpendicular through its midpoint, at h / tan(half the sweep) to the
// left of P->Q (in the frame's own sense of turning), h being half the
// chord: the side comes from the bulge's sign and size alone, so that a
// bulge near -1 finds its centre as surely as any other.
#include <algorithm>
#include <cmath>

#include "dxf/DXF_Polyline.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_RRect.h"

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

namespace DXF_Module {

namespace {

// A quarter turn's bulge, clockwise with Y up: a rounded box's corner as the
// export writes it.
constexpr double kQuarterBulge = -0.41421356237309503;

// Whether two outlines are the same vertices with the same bulges, from the
// same vertex on, within eps.
bool Same_Outline_From(const std::vector<Point3D>& a, const std::vector<Point3D>& b,
                       std::size_t from, double eps) {
  const std::size_t n = a.size();
  for (std::size_t k = 0; k < n; ++k) {
    const Point3D& p = a[(from + k) % n];
    const Point3D& q = b[k];
    if (!(std::abs(p.x - q.x) <= eps && std::abs(p.y - q.y) <= eps && std::abs(p.z - q.z) <= 1e-9))
      return false;
  }
  return true;
}

}  // namespace

std::vector<Point3D> Rounded_Box_Outline(const Objet_RRect& r) {
  if (r.LPointsX.Count() < 2 || r.LPointsY.Count() < 2) return {};
  const double x0 = std::min(r.LPointsX[0], r.LPointsX[1]);
  const double x1 = std::max(r.LPointsX[0], r.LPointsX[1]);
  const double y0 = std::min(r.LPointsY[0], r.LPointsY[1]);
  const double y1 = std::max(r.LPointsY[0], r.LPointsY[1]);
  // The corners' diameters as the screen draws them, held to the sides;
  // a rounding apart (a slot's, as wide as its side) they are a circle's.
  double d1 = std::min(x1 - x0, r.Diam1), d2 = std::min(y1 - y0, r.Diam2);
  const double same = 1e-12 * std::max({1.0, x1 - x0, y1 - y0});
  if (std::abs(d1 - d2) <= same) d1 = d2 = std::min(d1, d2);
  if (d1 != d2 || !(d1 >= 0) || !std::isfinite(x1 - x0) || !std::isfinite(y1 - y0)) return {};
  const double q = d1 * 0.5;
  // Each corner a quarter turn, clockwise in the file's frame (its y up).
  const double b = kQuarterBulge;
  const Point3D corners[8] = {{x0 + q, y0, 0}, {x1 - q, y0, b}, {x1, y0 + q, 0}, {x1, y1 - q, b},
                              {x1 - q, y1, 0}, {x0 + q, y1, b}, {x0, y1 - q, 0}, {x0, y0 + q, b}};
  // A side the corners take whole (a slot's round end, a corner of
  // nothing) leaves no segment: its vertex goes with its own segment.
  const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, turn = r.angle / 57.29577951308232;
  std::vector<Point3D> kept;
  for (int k = 0; k < 8; ++k) {
    const Point3D& v = corners[k];
    const Point3D& next = corners[(k + 1) % 8];
    if (std::abs(next.x - v.x) <= same && std::abs(next.y - v.y) <= same) continue;
    if (r.angle == 0) {
      kept.push_back(v);
      continue;
    }
    const Point p = Geometrie::Rotate_Point(cx, cy, v.x, v.y, turn);
    kept.push_back({p.X, p.Y, v.z});
  }
  return kept;
}

Ref<Objet_RRect> Rounded_Box_Of(const std::vector<Point3D>& vertices) {
  std::vector<Point3D> v = vertices;
  if (v.size() >= 2 && v.front().x == v.back().x && v.front().y == v.back().y) v.pop_back();
  const std::size_t n = v.size();
  if (n < 4 || n > 8) return Ref<Objet_RRect>();
  // Four quarter turns, all one way: turned the other way, the same outline
  // read backwards, each side's bulge now on its other end.
  std::vector<std::size_t> arcs;
  for (std::size_t k = 0; k < n; ++k)
    if (v[k].z != 0) arcs.push_back(k);
  if (arcs.size() != 4) return Ref<Objet_RRect>();
  const double sign = v[arcs[0]].z < 0 ? 1 : -1;
  for (const std::size_t k : arcs)
    if (!(std::abs(v[k].z - sign * kQuarterBulge) <= 1e-9)) return Ref<Objet_RRect>();
  double x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
  for (const Point3D& p : v) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return Ref<Objet_RRect>();
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  const double eps = 1e-9 * std::max({1.0, x1 - x0, y1 - y0, std::abs(x0), std::abs(x1),
                                      std::abs(y0), std::abs(y1)});
  // The corners' centres and their radius.
  double cx[4], cy[4], radius = 0;
  for (int i = 0; i < 4; ++i) {
    const Point3D& p = v[arcs[static_cast<std::size_t>(i)]];
    const Point3D& q = v[(arcs[static_cast<std::size_t>(i)] + 1) % n];
    const BulgeArc a = Bulge_To_Arc(p.x, p.y, q.x, q.y, p.z);
    if (!a.Finite()) return Ref<Objet_RRect>();
    cx[i] = a.cx;
    cy[i] = a.cy;
    radius += a.r / 4;
  }
  if (!(radius > 0)) return Ref<Objet_RRect>();
  // The box's turn, from one centre to the next apart from it, folded
  // within an eighth of a turn of the drawing's axes; a box along them
  // exactly along them.
  double turn = 0;
  for (int i = 0; i < 4; ++i) {
    const double dx = cx[(i + 1) % 4] - cx[i], dy = cy[(i + 1) % 4] - cy[i];
    if (std::hypot(dx, dy) <= eps) continue;
    turn = std::atan2(dy, dx);
    break;
  }
  turn -= M_PI / 2 * std::round(turn / (M_PI / 2));
  if (std::abs(turn) <= 1e-12) turn = 0;
  auto box = Objet_Dessin::Make<Objet_RRect>();
  box->LPointsX.Redim(1);
  box->LPointsY.Redim(1);
  if (turn != 0) {
    // The box in its own frame: the vertices turned back about the centres'
    // middle, which is the box's.
    const double mx = (cx[0] + cx[1] + cx[2] + cx[3]) / 4, my = (cy[0] + cy[1] + cy[2] + cy[3]) / 4;
    const double c = std::cos(-turn), s = std::sin(-turn);
    for (std::size_t k = 0; k < n; ++k) {
      const double dx = v[k].x - mx, dy = v[k].y - my;
      const double x = mx + dx * c - dy * s, y = my + dx * s + dy * c;
      if (k == 0) {
        x0 = x1 = x;
        y0 = y1 = y;
      }
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
  }
  box->LPointsX[0] = x0;
  box->LPointsY[0] = y0;
  box->LPointsX[1] = x1;
  box->LPointsY[1] = y1;
  // Corners that take a side whole take exactly that side.
  double diameter = 2 * radius;
  if (std::abs(diameter - std::min(x1 - x0, y1 - y0)) <= eps) diameter = std::min(x1 - x0, y1 - y0);
  box->Diam1 = diameter;
  box->Diam2 = diameter;
  box->angle = turn * 57.29577951308232;
  // The box is that outline only if its own outline is the one read.
  std::vector<Point3D> own = Rounded_Box_Outline(*box);
  if (own.size() != n) return Ref<Objet_RRect>();
  if (sign < 0) {
    std::vector<Point3D> back(n);
    for (std::size_t k = 0; k < n; ++k)
      back[k] = {v[n - 1 - k].x, v[n - 1 - k].y, -v[(2 * n - 2 - k) % n].z};
    v.swap(back);
  }
  for (std::size_t from = 0; from < n; ++from)
    if (Same_Outline_From(v, own, from, eps)) {
      box->Min_Max();
      return box;
    }
  return Ref<Objet_RRect>();
}

bool Same_Rounded_Box(const Objet_RRect& a, const Objet_RRect& b) {
  if (a.LPointsX.Count() < 2 || a.LPointsY.Count() < 2 || b.LPointsX.Count() < 2 ||
      b.LPointsY.Count() < 2)
    return false;
  const double eps = 1e-9 * std::max({1.0, std::abs(a.LPointsX[0]), std::abs(a.LPointsX[1]),
                                      std::abs(a.LPointsY[0]), std::abs(a.LPointsY[1])});
  auto near = [eps](double p, double q) { return std::abs(p - q) <= eps; };
  return near(a.LPointsX[0], b.LPointsX[0]) && near(a.LPointsX[1], b.LPointsX[1]) &&
         near(a.LPointsY[0], b.LPointsY[0]) && near(a.LPointsY[1], b.LPointsY[1]) &&
         near(a.Diam1, b.Diam1) && near(a.Diam2, b.Diam2) && std::abs(a.angle - b.angle) <= 1e-9;
}

}  // namespace DXF_Module
