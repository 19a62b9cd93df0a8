// The foot of the perpendicular dropped from a point onto an ellipse,
// possibly turned, found by Newton's method.
#pragma once

#include "geometry/EllipseFrame.h"

namespace Perp_Oval {

inline EllipseFrame frame;
// The module's variables, kept in the frame (see EllipseFrame).
inline double &a = frame.a, &b = frame.b, &xc = frame.xc, &yc = frame.yc;
inline double& angle = frame.angle;
inline double &x1 = frame.x1, &y1 = frame.y1;
inline double &PO_solx = frame.solx, &PO_soly = frame.soly;
// a·a − b·b.
inline double cc = 0;

double fonction1(double x, double y);
double fonction2(double x, double y);
double df1x(double x, double y);
double df1y(double x, double y);
double df2x(double x, double y);
double df2y(double x, double y);

void PO_Init(double sa, double sb, double px, double py, double cx, double cy, double turn);
// The foot for the given point (gx, gy), from the start (sx, sy); without
// convergence the fallback point held on entry, with a beep.
void PO_Resolution(double gx, double gy, double sx, double sy, double tolerance);

}  // namespace Perp_Oval
