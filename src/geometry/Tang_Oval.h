// The point of an ellipse, possibly turned, whose tangent passes through a
// given point, found by Newton's method.
#pragma once

namespace Tang_Oval {

// Semi-axes along the ellipse's own axes, centre, turn in degrees.
inline double a = 0, b = 0, xc = 0, yc = 0;
inline double angle = 0;
// The given point, centred and turned into the ellipse's frame.
inline double x1 = 0, y1 = 0;
// On entry the fallback point, then the iterate, afterwards the result.
inline double TO_solx = 0, TO_soly = 0;

double fonction1(double x, double y);
double fonction2(double x, double y);
double df1x(double x, double y);
double df1y(double x, double y);
double df2x(double x, double y);
double df2y(double x, double y);

void TO_Init(double sa, double sb, double px, double py, double cx, double cy, double turn);
// The tangent point for the given point (gx, gy), from the start (sx, sy);
// without convergence the fallback point held on entry, with a beep.
void TO_Resolution(double gx, double gy, double sx, double sy, double tolerance);

}  // namespace Tang_Oval
