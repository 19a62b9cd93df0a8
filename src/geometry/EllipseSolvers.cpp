// The three ellipse solvers: their equations and resolutions.
#include "geometry/Geometrie.h"
#include "geometry/Inters_Oval.h"
#include "geometry/NewtonStep.h"
#include "geometry/Perp_Oval.h"
#include "geometry/Tang_Oval.h"
#include "platform/Services.h"

namespace Inters_Oval {

double Ellipses::fonction1(double x, double y) const {
  // The expanded (x - xc1)²/ao1² + (y - yc1)²/bo1² - 1: zero on the first ellipse, negative
  // inside, positive outside. With semi-axes 5 and 3 centred on the origin, (5, 0) gives 0 and the
  // centre gives -1. The semi-axes must not be zero.
  return (x * x - 2 * x * xc1 + xc1 * xc1) / ao1 / ao1 +
         (y * y - 2 * y * yc1 + yc1 * yc1) / bo1 / bo1 - 1;
}
double Ellipses::fonction2(double x, double y) const {
  return (x * x - 2 * x * xc2 + xc2 * xc2) / ao2 / ao2 +
         (y * y - 2 * y * yc2 + yc2 * yc2) / bo2 / bo2 - 1;
}
// The partial derivatives of the two functions above, which must change with them. Each depends on
// one coordinate only because the ellipses are not turned here: there is no x·y term.
double Ellipses::df1x(double x, double) const { return (2 * x - 2 * xc1) / ao1 / ao1; }
double Ellipses::df1y(double, double y) const { return (2 * y - 2 * yc1) / bo1 / bo1; }
double Ellipses::df2x(double x, double) const { return (2 * x - 2 * xc2) / ao2 / ao2; }
double Ellipses::df2y(double, double y) const { return (2 * y - 2 * yc2) / bo2 / bo2; }

Ellipses IOO_Init(double a1, double b1, double x1, double y1, double a2, double b2, double x2,
                  double y2) {
  // Filled by position, so the order of these values must match the order of the members in
  // Ellipses.
  return Ellipses{a1, b1, x1, y1, a2, b2, x2, y2};
}

Point IOO_Resolution(const Ellipses& e, double x, double y, double tolerance) {
  // The given point serves both as the start of the search and as its fallback. Two ellipses may
  // meet in up to four points, and one call yields a single point, so the start determines which.
  Point sol(x, y);
  Guarded("Inters_Oval:IOO_Resolution", [&] {
    // Past the step limit the last iterate stays: the callers filter it.
    Geometrie::Newton::Solve(e, sol.X, sol.Y, x, y, tolerance);
  });
  return sol;
}

}  // namespace Inters_Oval

namespace {

// The tangent and perpendicular solvers work centred and turned into the
// ellipse's frame, and fall back on the previous answer.
template <class Eq>
void ResolveInFrame(const Eq& eq, EllipseFrame& f, double gx, double gy, double sx, double sy,
                    double tolerance) {
  f.x1 = gx - f.xc;
  f.y1 = gy - f.yc;
  // The previous answer must be taken before solx and soly are overwritten with the start of the
  // search.
  double fx = f.solx - f.xc;
  double fy = f.soly - f.yc;
  f.solx = sx - f.xc;
  f.soly = sy - f.yc;
  if (f.angle != 0) {
    Geometrie::rotation_Pt_GtoL(f.x1, f.y1, f.angle);
    Geometrie::rotation_Pt_GtoL(fx, fy, f.angle);
    Geometrie::rotation_Pt_GtoL(f.solx, f.soly, f.angle);
  }
  const int steps = Geometrie::Newton::Solve(eq, f.solx, f.soly, fx, fy, tolerance);
  // More than 100 steps means the search did not settle. The fallback put back here is still in
  // the ellipse's frame, so the turn and shift below apply to it as to a found point.
  if (steps > 100) {
    Services::instance().Beep();
    f.solx = fx;
    f.soly = fy;
  }
  if (f.angle != 0) Geometrie::rotation_Pt_LtoG(f.solx, f.soly, f.angle);
  // Back in drawing coordinates, the result is also the fallback of the next call on this frame.
  // For an unturned ellipse centred at (10, 5), a local (3, 0) becomes (13, 5).
  f.solx = f.solx + f.xc;
  f.soly = f.soly + f.yc;
}

}  // namespace

namespace Tang_Oval {

namespace {
// In the ellipse's frame: the tangent at (x, y) passes through (x1, y1).
struct Eq {
  // A reference, not a copy: ResolveInFrame sets x1 and y1 after this object is built, and the
  // equations must see those values.
  const EllipseFrame& f;
  double fonction1(double x, double y) const {
    // The line through the tangent points seen from (x1, y1); fonction2 then holds the solution to
    // the ellipse. With a = b = 5 and the point (10, 0) it gives x = 2.5, and so y = ±4.33: the
    // start picks one of the two. A point inside the ellipse has no real solution.
    return x * f.x1 / f.a / f.a + y * f.y1 / f.b / f.b - 1;
  }
  double fonction2(double x, double y) const { return x * x / f.a / f.a + y * y / f.b / f.b - 1; }
  double df1x(double, double) const { return f.x1 / f.a / f.a; }
  double df1y(double, double) const { return f.y1 / f.b / f.b; }
  double df2x(double x, double) const { return 2 * x / f.a / f.a; }
  double df2y(double, double y) const { return 2 * y / f.b / f.b; }
};
}  // namespace

EllipseFrame TO_Init(double sa, double sb, double px, double py, double cx, double cy,
                     double turn) {
  EllipseFrame f;
  f.Set(sa, sb, px, py, cx, cy, turn);
  return f;
}

void TO_Resolution(EllipseFrame& f, double gx, double gy, double sx, double sy, double tolerance) {
  Guarded("Tang_Oval:TO_Resolution", [&] { ResolveInFrame(Eq{f}, f, gx, gy, sx, sy, tolerance); });
}

}  // namespace Tang_Oval

namespace Perp_Oval {

namespace {
// In the ellipse's frame: the normal at (x, y) passes through (x1, y1).
struct Eq {
  const EllipseFrame& f;
  double fonction1(double x, double y) const {
    // From (x1 - x)·y/b² = (y1 - y)·x/a², multiplied out by a²·b². For a = 5, b = 3 and the point
    // (10, 0), both (5, 0) and (-5, 0) satisfy it, so the start decides between the near and the
    // far foot. On a circle cc is 0 and the equation becomes the line through the centre and the
    // point.
    return f.a * f.a * f.x1 * y - f.b * f.b * f.y1 * x - x * f.cc * y;
  }
  double fonction2(double x, double y) const { return x * x / f.a / f.a + y * y / f.b / f.b - 1; }
  double df1x(double, double y) const { return -(f.b * f.b * f.y1 + y * f.cc); }
  double df1y(double x, double) const { return f.a * f.a * f.x1 - x * f.cc; }
  double df2x(double x, double) const { return 2 * x / f.a / f.a; }
  double df2y(double, double y) const { return 2 * y / f.b / f.b; }
};
}  // namespace

EllipseFrame PO_Init(double sa, double sb, double px, double py, double cx, double cy,
                     double turn) {
  EllipseFrame f;
  f.Set(sa, sb, px, py, cx, cy, turn);
  // Must follow Set, which fills a and b but leaves cc alone.
  f.cc = f.a * f.a - f.b * f.b;
  return f;
}

void PO_Resolution(EllipseFrame& f, double gx, double gy, double sx, double sy, double tolerance) {
  Guarded("Perp_Oval:PO_Resolution", [&] { ResolveInFrame(Eq{f}, f, gx, gy, sx, sy, tolerance); });
}

}  // namespace Perp_Oval
