// A meeting point of two ellipses whose axes are parallel to the drawing
// axes, found by Newton's method from a start point.
#pragma once

#include "geometry/Point.h"

namespace Inters_Oval {

// The two ellipses: semi-axes and centre of the first and of the second,
// and the equations the solve runs on.
struct Ellipses {
  double ao1 = 0, bo1 = 0, xc1 = 0, yc1 = 0;
  double ao2 = 0, bo2 = 0, xc2 = 0, yc2 = 0;

  double fonction1(double x, double y) const;
  double fonction2(double x, double y) const;
  double df1x(double x, double y) const;
  double df1y(double x, double y) const;
  double df2x(double x, double y) const;
  double df2y(double x, double y) const;
};

Ellipses IOO_Init(double a1, double b1, double x1, double y1, double a2, double b2, double x2,
                  double y2);
// The point the iteration reaches from (x, y): the last iterate past the
// step limit, the start point when the equations give no step.
Point IOO_Resolution(const Ellipses& e, double x, double y, double tolerance);

}  // namespace Inters_Oval
