// A meeting point of two ellipses whose axes are parallel to the drawing
// axes, found by Newton's method from a start point.
#pragma once

namespace Inters_Oval {

// Semi-axes and centre of the first and of the second ellipse.
inline double ao1 = 0, bo1 = 0, xc1 = 0, yc1 = 0;
inline double ao2 = 0, bo2 = 0, xc2 = 0, yc2 = 0;
// The iterate while solving; the result afterwards.
inline double IOO_solx = 0, IOO_soly = 0;

double fonction1(double x, double y);
double fonction2(double x, double y);
double df1x(double x, double y);
double df1y(double x, double y);
double df2x(double x, double y);
double df2y(double x, double y);

void IOO_Init(double a1, double b1, double x1, double y1, double a2, double b2, double x2,
              double y2);
// Leaves the point that the iteration reaches from (x, y) in IOO_solx/IOO_soly.
void IOO_Resolution(double x, double y, double tolerance);

}  // namespace Inters_Oval
