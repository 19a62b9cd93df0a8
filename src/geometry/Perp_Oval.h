// The foot of the perpendicular dropped from a point onto an ellipse,
// possibly turned, found by Newton's method.
#pragma once

namespace Perp_Oval {

// Semi-axes along the ellipse's own axes, centre, turn in degrees.
inline double a = 0, b = 0, xc = 0, yc = 0;
inline double angle = 0;
// a·a − b·b.
inline double cc = 0;
// The given point, centred and turned into the ellipse's frame.
inline double x1 = 0, y1 = 0;
// On entry the fallback point, then the iterate, afterwards the result.
inline double PO_solx = 0, PO_soly = 0;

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
