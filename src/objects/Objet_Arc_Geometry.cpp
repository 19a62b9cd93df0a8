/*
 * Turns the centre, radii, start angle and sweep of an arc into points, boxes and outlines, and
 * pointer positions back into sweeps, centres and radii. Parameters changes degrees into curve
 * parameters; Bounds and HighlightBand then walk from t0 towards t1 with PointAt and add t1 itself
 * separately, because the step seldom divides the sweep. Sweeps are signed, so the walk may go
 * either way round. The direction latch of EndHandleSweep comes in and goes back through its
 * caller, which has to store it between two pointer moves.
 */
#include "objects/Objet_Arc_Geometry.h"

#include <cmath>

#include "geometry/Geometrie.h"
#include "platform/Numbers.h"

namespace ArcGeometry {

namespace {

// Beyond this many turns the folding loops would run for long: the value is
// first brought within one turn at once (fmod is exact).
constexpr double HugeTurns = 100;

void Widen(Box& b, const QPointF& p) {
  if (p.x() < b.minx) b.minx = p.x();
  if (p.x() > b.maxx) b.maxx = p.x();
  if (p.y() < b.miny) b.miny = p.y();
  if (p.y() > b.maxy) b.maxy = p.y();
}

}  // namespace

// For a circle t1 - t0 is the sweep in radians: A = 30 and S = 90 give about 0.524 and 2.094. The
// tolerance is in the units of the radii passed, so zoomed radii can take the ellipse path where
// the unzoomed ones take the circle path.
Params Parameters(double rx, double ry, double A, double S, double circleTol) {
  if (std::abs(rx - ry) < circleTol) return {A / 57.29577951308232, (A + S) / 57.29577951308232};
  return {Geometrie::Angle_equi_ellipse(A / 57.29577951308232, rx, ry),
          Geometrie::Angle_equi_ellipse((A + S) / 57.29577951308232, rx, ry)};
}

QPointF PointAt(double cx, double cy, double rx, double ry, double t) {
  return {cx + rx * std::cos(t), cy + ry * std::sin(t)};
}

// A value equal to limit stays: with limit and turn 360, 360 remains 360 while 450 becomes 90. The
// limit must be at least half a turn for both bounds to hold, since the second loop can undo the
// first: with limit 90 and turn 360, 100 goes to -260 and back to 100.
double FoldTurns(double value, double limit, double turn) {
  if (!std::isfinite(value)) return 0;
  if (std::abs(value) > HugeTurns * turn) value = std::fmod(value, turn);
  while (value > limit) value -= turn;
  while (value < -limit) value += turn;
  return value;
}

double FoldAbove(double value, double limit, double turn) {
  if (!std::isfinite(value)) return 0;
  // A negative value passes through unchanged, however large.
  if (value > HugeTurns * turn) value = std::fmod(value, turn);
  while (value > limit) value -= turn;
  return value;
}

Box Bounds(double cx, double cy, double rx, double ry, double A, double S, bool withCentre) {
  const Params p = Parameters(rx, ry, A, S);
  const std::int64_t n = Numbers::ToInt64(std::abs((p.t1 - p.t0) / 0.1));
  const QPointF start = PointAt(cx, cy, rx, ry, p.t0);
  Box b{start.x(), start.y(), start.x(), start.y()};
  if (withCentre) Widen(b, QPointF(cx, cy));
  // The walk follows the sign of S, so it agrees with the order of t0 and t1.
  const double step = S > 0 ? 0.1 : -0.1;
  double t = p.t0;
  // After folding the parameters span at most two turns each way.
  for (std::int64_t i = 0; i < n && i < 1000; ++i) {
    t = t + step;
    Widen(b, PointAt(cx, cy, rx, ry, t));
  }
  Widen(b, PointAt(cx, cy, rx, ry, p.t1));
  // The extremes of an ellipse lie at multiples of a quarter turn, and a sample can miss one by up
  // to 0.05 radian, about 1.25 units on a radius of 1000. Adding the quadrant points inside the
  // sweep closes that gap.
  for (const double q :
       {1.5707963267948966, 3.141592653589793, 4.71238898038469, 6.283185307179586}) {
    if (Geometrie::Angle_In_Two_Other(q, p.t0, p.t1, 1e-4)) Widen(b, PointAt(cx, cy, rx, ry, q));
  }
  return b;
}

// k is the sweep that reaches the pointer the positive way and l the negative way, one turn apart.
// Latch 1 with s >= 0 keeps the positive way even across the start: s = 0.3, a = 0, h = 6.1 gives
// 6.1. With latch 0 the same pointer gives l, about -0.183, so a small sweep can change sign
// there. A pointer moving back (k < s) turns latch 1 into -1, which allows that change on a later
// move. Negative sweeps mirror these rules.
SweepChoice EndHandleSweep(double s, std::int64_t latch, double h, double a) {
  double k, l;
  if (h > a) {
    k = h - a;
    l = k - 6.2831853071796;
  } else {
    l = h - a;
    k = l + 6.2831853071796;
  }
  const double quarter = 3.141592653589793 / 4;
  if (s >= 0) {
    if (latch == 1) return k >= s ? SweepChoice{k, 1} : SweepChoice{k, -1};
    if (s < quarter && s < k && k > std::abs(l)) return {l, latch};
    if (k > s) return {k, 1};
    return {k, latch};
  }
  if (latch == -1) return s >= l ? SweepChoice{l, -1} : SweepChoice{l, 1};
  if (std::abs(s) < quarter && s > l && std::abs(l) > k) return {k, latch};
  if (s > l) return {l, -1};
  return {l, latch};
}

ThreePoint ThroughThreePoints(double x0, double y0, double x1, double y1, double x2, double y2) {
  ThreePoint r{0, 0, 0, 0, 0, false};
  // The circumcentre from P0; the points are in line when the two chords
  // from P0 are parallel (or one has no length).
  const double bx = x1 - x0, by = y1 - y0;
  const double qx = x2 - x0, qy = y2 - y0;
  const double cross = bx * qy - by * qx;
  const double lb = std::hypot(bx, by), lq = std::hypot(qx, qy);
  // The limit scales with both chord lengths, so the test does not depend on the size of the
  // drawing. The negated form also sends zero-length chords and NaN to the collinear branch,
  // before any division by d.
  if (!(std::abs(cross) > 1e-9 * lb * lq)) {
    r.collinear = true;
  } else {
    // For (0, 0), (1, 1), (2, 0): cross is -2, d is -4, and the centre comes out at (1, 0) with
    // radius 1.
    const double b2 = bx * bx + by * by, q2 = qx * qx + qy * qy;
    const double d = 2 * cross;
    r.cx = x0 + (qy * b2 - by * q2) / d;
    r.cy = y0 + (bx * q2 - qx * b2) / d;
    r.r = std::sqrt((x0 - r.cx) * (x0 - r.cx) + (y0 - r.cy) * (y0 - r.cy));
  }
  const double a0 = Geometrie::Angle2Pt(r.cx, r.cy, x0, y0);
  const double a1 = Geometrie::Angle2Pt(r.cx, r.cy, x1, y1);
  const double a2 = Geometrie::Angle2Pt(r.cx, r.cy, x2, y2);
  r.A = a0 / 3.141592653589793 * 180;
  double sweep;
  // When a1 lies between the others the sweep is the plain difference. Otherwise the arc passes
  // the zero angle and goes the other way round: a0 = 6, a1 = 0.2, a2 = 1 gives 6.283 - 5 = 1.283.
  if ((a0 < a1 && a1 < a2) || (a0 > a1 && a1 > a2))
    sweep = a2 - a0;
  else if (a0 > a2)
    sweep = 6.2831853071796 - std::abs(a0 - a2);
  else
    sweep = std::abs(a0 - a2) - 6.2831853071796;
  r.S = sweep * 57.29577951308232;
  return r;
}

QPointF ConstrainedPoint(double pivotX, double pivotY, double x, double y,
                         const CheckedArray<double>& table) {
  if (table.empty()) return {x, y};
  const double d = Geometrie::Angle2Pt(pivotX, pivotY, x, y) * 57.29577951308232;
  double best = 181;
  double c = table[0];
  bool opposite = false;
  for (long i = 0; i <= table.LastIndex(); ++i) {
    const double e = table[i];
    const double d1 = Geometrie::Delta_Angle(e, d);
    if (d1 < best) {
      best = d1;
      c = e;
      opposite = false;
    }
    // Each table entry stands for a whole line, so its reverse direction competes as well.
    const double d2 = Geometrie::Delta_Angle(e + 180, d);
    if (d2 < best) {
      best = d2;
      c = e;
      opposite = true;
    }
  }
  const double theta = (c + (opposite ? 180 : 0)) * 3.141592653589793 / 180;
  const double dx = x - pivotX, dy = y - pivotY;
  // A horizontal direction has no x for a given y, a vertical one no y for
  // a given x: the offset along the other axis is then dropped.
  if (std::abs(dx) > std::abs(dy)) {
    // The side of the pivot comes from the sign of dx or dy, as tan repeats every 180 degrees.
    // With 45 as the nearest entry, an offset of (10, 6) becomes (10, 10). The cosine test avoids
    // a huge tan near the vertical.
    if (std::abs(std::cos(theta)) <= 1e-5) return {pivotX + dx, pivotY};
    return {pivotX + dx, pivotY + dx * std::tan(theta)};
  }
  if (std::abs(std::sin(theta)) <= 1e-5) return {pivotX, pivotY + dy};
  return {pivotX + dy / std::tan(theta), pivotY + dy};
}

// Thin lines get a fixed margin and thicker ones a proportional one: 0.2 counts as 1 and gives 5,
// 10 gives 20, 40 gives 60.
double BandWidth(double epTrait, double zoom, bool widthsFollowZoom) {
  double e = widthsFollowZoom ? epTrait * zoom : epTrait;
  if (e < 1) e = 1;
  if (e < 4) return e + 4;
  if (e < 30) return 2 * e;
  return 1.5 * e;
}

std::vector<QPointF> HighlightBand(double cx, double cy, double rx, double ry, double A, double S,
                                   std::int64_t dx, std::int64_t dy, double zoom,
                                   double bandWidth) {
  const double L = bandWidth / 2;
  const double rxs = rx * zoom, rys = ry * zoom;
  const Params p = Parameters(rxs, rys, A, S);
  double s = p.t1 - p.t0;
  if (!std::isfinite(s)) s = 0;
  // The loops after this use a limit slightly above one turn, so a full circle with a rounding
  // error is not folded down to almost nothing.
  if (std::abs(s) > HugeTurns * 6.283185307179586) s = std::fmod(s, 6.283185307179586);
  while (s > 6.28318531) s -= 6.283185307179586;
  while (s < -6.28318531) s += 6.283185307179586;
  const double pcx = (cx + double(dx)) * zoom;
  const double pcy = (cy + double(dy)) * zoom;
  // The step shrinks as the mean radius in pixels grows, to keep the chords close to the curve:
  // 100 pixels is capped at 0.06, 1000 gives about 0.045, and beyond about 20000 the floor of 0.01
  // holds. A radius sum below 1 puts q under -1, outside acos, and keeps 0.06.
  const double q = 1 - 2 / (rxs + rys);
  double step = 0.06;
  if (!(q < -1 || q > 1)) {
    step = std::acos(q);
    if (step < 0.01) step = 0.01;
    if (step > 0.06) step = 0.06;
  }
  if (!(s > 0)) step = -step;
  const std::int64_t n = Numbers::ToInt64(std::abs(s / step));

  std::vector<double> ts;
  ts.reserve(static_cast<std::size_t>(n + 2));
  for (std::int64_t i = 0; i <= n; ++i) ts.push_back(p.t0 + double(i) * step);
  ts.push_back(p.t1);

  std::vector<QPointF> band;
  band.reserve(ts.size() * 2);
  // Inner points run forwards and outer ones backwards, so the outline closes across both ends
  // without crossing itself.
  for (const double t : ts) band.push_back(PointAt(pcx, pcy, rxs - L, rys - L, t));
  for (auto it = ts.rbegin(); it != ts.rend(); ++it)
    band.push_back(PointAt(pcx, pcy, rxs + L, rys + L, *it));
  return band;
}

}  // namespace ArcGeometry
