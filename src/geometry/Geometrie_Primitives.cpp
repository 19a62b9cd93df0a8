// Angles, distances, rotations and the other plane primitives.
#include <cmath>

#include "core/Module1.h"
#include "geometry/Geometrie.h"
#include "objects/ObjectDocument.h"
#include "objects/Objet_Polygon.h"

namespace Geometrie {

// Gives the direction from the first point to the second in radians, counted from the positive x
// axis toward positive y, between 0 and one turn. Reco_Forme depends on this range when it undoes
// jumps across angle 0.
double Angle2Pt(double x1, double y1, double x2, double y2) {
  return Guarded("Geometrie:Angle2Pt", 0.0, [&] {
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    double r;
    // A near-vertical direction is settled by the sign of dy alone, which avoids dividing by a dx
    // close to zero; coincident points give 0.
    if (std::abs(dx) <= 1e-5) {
      if (dy == 0)
        r = 0;
      else if (dy > 0)
        r = 1.5707963267949;
      else
        r = 4.7123889803847;
    } else {
      // The arctangent of the absolute slope lies in the first quadrant, so the signs of dx and dy
      // choose the real one: dx = -1, dy = 1 gives pi - pi/4.
      const double t = std::abs(std::atan(dy / dx));
      if (dx >= 0)
        r = dy < 0 ? 6.2831853071796 - t : t;
      else
        r = dy > 0 ? 3.141592653589793 - t : 3.141592653589793 + t;
    }
    // An angle within rounding of a full turn folds back to almost 0.
    if (r > 6.283185) r = r - 6.283185;
    return r;
  });
}

double Angle2Pt(const Point& p1, const Point& p2) {
  return Guarded("Geometrie:Angle2Pt", 0.0, [&] { return Angle2Pt(p1.X, p1.Y, p2.X, p2.Y); });
}

// Turns the polar angle of a point on an ellipse into the parameter angle used with cos and sin,
// in radians. For a = 45 degrees, rx = 2, ry = 1: s = 0.8, e = 0.447, and the result is 1.107,
// about 63.4 degrees.
double Angle_equi_ellipse(double a, double rx, double ry) {
  return Guarded("Geometrie:Angle_equi_ellipse", 0.0, [&] {
    // No turn can be taken off an angle that is not a finite number.
    if (!std::isfinite(a)) return a;
    const double twoPi = 6.283185307179586;
    double d = a;
    // Far beyond a few turns, subtracting one turn at a time would not end.
    if (std::abs(d) > 1000 * twoPi) d = std::fmod(d, twoPi);
    while (d > twoPi) d -= twoPi;
    while (d < 0) d += twoPi;
    // A flat ellipse would divide by zero, so the angle comes back as given, not reduced.
    if (std::abs(rx) <= 1e-5 || std::abs(ry) <= 1e-5) return a;
    const double tn = std::tan(d);
    const double s = 1 / (1 / rx / rx + tn * tn / ry / ry);
    // The tangent repeats every half turn, so the sign of the root restores the left or right
    // half.
    double e = (d < 1.5707963267948966 || d > 4.71238898038469) ? std::sqrt(s) : -std::sqrt(s);
    e = e / rx;
    // Rounding can push the ratio just past 1, where acos gives NaN.
    if (e > 1) e = 1;
    if (e < -1) e = -1;
    const double c = std::acos(e);
    // acos only covers 0 to pi; the half turn in which a lies decides the mirroring and the turns
    // to put back.
    if (a > 9.42477796076938) return 12.566370614359172 - c;
    if (a > 6.283185307179586) return 6.283185307179586 + c;
    if (a > 3.141592653589793) return 6.283185307179586 - c;
    if (a < -9.42477796076938) return c - 12.566370614359172;
    if (a < -6.283185307179586) return -6.283185307179586 - c;
    if (a < -3.141592653589793) return c - 6.283185307179586;
    if (a < 0) return -c;
    return c;
  });
}

// The bounds may come in either order, and the span runs from the smaller to the larger. With
// bounds 0.1 and 1 and margin 0.2, lo is -0.1, so angles from about 6.183 to a full turn pass as
// well as 0 to 1.2.
bool Angle_In_Two_Other(double a, double b1, double b2, double margin) {
  const double T = 6.2831853071796;
  double lo, hi;
  if (b1 < b2) {
    lo = b1 - margin;
    hi = b2 + margin;
  } else {
    lo = b2 - margin;
    hi = b1 + margin;
  }
  if (lo < 0) {
    if (hi >= 0) {
      if (lo + T <= a && a <= T) return true;
      lo = 0;
    } else {
      if (lo + T <= a && a <= hi + T) return true;
    }
  }
  if (hi > T) {
    if (0 <= a && a <= hi - T) return true;
    hi = T;
  }
  return lo <= a && a <= hi;
}

// Works in degrees, for angles within one turn: 350 and 10 differ by 340, which becomes 20.
double Delta_Angle(double first, double second) {
  const double d = first > second ? first - second : second - first;
  return d > 180 ? 360 - d : d;
}

double Distance(double x1, double y1, double x2, double y2) {
  return Guarded("Geometrie:Distance", 0.0, [&] {
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    return std::sqrt(dx * dx + dy * dy);
  });
}

double Distance(const Point& p1, const Point& p2) {
  return Guarded("Geometrie:Distance", 0.0, [&] { return Distance(p1.X, p1.Y, p2.X, p2.Y); });
}

// Measures to the endless line through both points, not to the segment between them.
double Dist_Point_Line(double px, double py, double x1, double y1, double x2, double y2) {
  return Guarded("Geometrie:Dist_Point_Line", 0.0, [&] {
    if (std::abs(x1 - x2) > 1e-5) {
      const double m = (y2 - y1) / (x2 - x1);
      return std::abs(m * px - py + (y1 - m * x1)) / std::sqrt(m * m + 1);
    }
    return std::abs(px - x1);
  });
}

double Longueur_Arc(double cx, double cy, double rx, double ry, double start, double end) {
  // On a circle the length is angle times radius; an ellipse is flattened into a polygon whose
  // length is taken, after both angles become parameter angles.
  if (std::abs(rx - ry) < 1e-5) return std::abs(end - start) / 57.29577951308232 * rx;
  const double t1 = Angle_equi_ellipse(start / 57.29577951308232, rx, ry);
  const double t2 = Angle_equi_ellipse(end / 57.29577951308232, rx, ry);
  const Ref<Objet_Polygon> p =
      DoConvertOvalToPolygon(cx - rx, cy - ry, cx + rx, cy + ry, t1, t2 - t1, 1e-4);
  return p->Longueur_Objet(1);
}

// Tests only the box spanned by the two ends, edges included: (2, 8) passes for the segment (0, 0)
// to (10, 10).
bool Point2_In_Line(double px, double py, double x1, double y1, double x2, double y2) {
  if (px < x1 && px < x2) return false;
  if (px > x1 && px > x2) return false;
  if (py < y1 && py < y2) return false;
  if (py > y1 && py > y2) return false;
  return true;
}

Point PointPlusProche(double px, double py, double x1, double y1, double x2, double y2) {
  return Guarded("Geometrie:PointPlusProche", Point(), [&] {
    const double d1 = Distance(px, py, x1, y1);
    const double d2 = Distance(px, py, x2, y2);
    // On a tie the second end is returned.
    return d1 < d2 ? Point(x1, y1) : Point(x2, y2);
  });
}

bool Points_egal(double x1, double y1, double x2, double y2) {
  return Guarded("Geometrie:Points_egal", false, [&] {
    const double d = Distance(x1, y1, x2, y2);
    // A hundredth of a pixel at the front window's zoom.
    double tolerance = 0.01;
    if (const ObjectDocument* front = ObjectDocument::Front()) tolerance = 0.01 / front->Zoom();
    return d < tolerance;
  });
}

// Foot of the perpendicular on the endless line, found by crossing it with the line of slope -1/m
// through the point. For (10, 0) and the line through (0, 0) and (10, 10), it is (5, 5).
Point Point_Perpendiculaire(double px, double py, double x1, double y1, double x2, double y2) {
  Point p;
  if (std::abs(x1 - x2) <= 1e-4) {
    p.X = x1;
    p.Y = py;
    return p;
  }
  const double m = (y2 - y1) / (x2 - x1);
  const double b = y1 - m * x1;
  // A nearly level line would make -1/m blow up, so its y is taken as constant.
  if (std::abs(m) > 1e-5) {
    const double n = -1 / m;
    p.X = (py - n * px - b) / (m - n);
    p.Y = b + p.X * m;
  } else {
    p.X = px;
    p.Y = y1;
  }
  return p;
}

double Within_Turn(double angle) {
  // The remainder lies between minus and plus half a turn: 7 becomes about 0.717.
  return std::abs(angle) > 6.283185307179586 ? std::remainder(angle, 6.283185307179586) : angle;
}

Point Rotate_Point(double cx, double cy, double px, double py, double angle) {
  return Guarded("Geometrie:Rotate_Point", Point(), [&] {
    const double f = Angle2Pt(cx, cy, px, py);
    const double r = Distance(cx, cy, px, py);
    // Every point of a shape keeps its own direction however many turns.
    const double a = Within_Turn(angle);
    return Point(cx + r * std::cos(f + a), cy + r * std::sin(f + a));
  });
}

// Turns the vector in place by minus the angle, in degrees; rotation_Pt_LtoG undoes it. At 90
// degrees (0, 1) becomes (1, 0).
void rotation_Pt_GtoL(double& x, double& y, double angle) {
  const double a = angle / 57.29577951308232;
  const double nx = x * std::cos(a) + y * std::sin(a);
  const double ny = -x * std::sin(a) + y * std::cos(a);
  // Assigned only after both results are computed, since ny still needs the old x.
  x = nx;
  y = ny;
}

void rotation_Pt_LtoG(double& x, double& y, double angle) {
  const double a = angle / 57.29577951308232;
  const double nx = x * std::cos(a) - y * std::sin(a);
  const double ny = x * std::sin(a) + y * std::cos(a);
  x = nx;
  y = ny;
}

// Points on the edges count as inside. Bounds must be ordered: with left greater than right, no
// finite px passes.
bool Test_PtInRect(double px, double py, double left, double top, double right, double bottom) {
  return !(px < left || px > right || py < top || py > bottom);
}

}  // namespace Geometrie
