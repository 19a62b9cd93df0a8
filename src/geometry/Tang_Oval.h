// The point of an ellipse, possibly turned, whose tangent passes through a
// given point, found by Newton's method.
#pragma once

#include "geometry/EllipseFrame.h"

namespace Tang_Oval {

inline EllipseFrame frame;
// The module's variables, kept in the frame (see EllipseFrame).
inline double &a = frame.a, &b = frame.b, &xc = frame.xc, &yc = frame.yc;
inline double& angle = frame.angle;
inline double &x1 = frame.x1, &y1 = frame.y1;
inline double &TO_solx = frame.solx, &TO_soly = frame.soly;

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
