// The point of an ellipse, possibly turned, whose tangent passes through a
// given point, found by Newton's method.
#pragma once

#include "geometry/EllipseFrame.h"

namespace Tang_Oval {

// The ellipse (semi-axes, centre, turn) with the fallback point (px, py).
EllipseFrame TO_Init(double sa, double sb, double px, double py, double cx, double cy, double turn);
// The tangent point for the given point (gx, gy), from the start (sx, sy),
// left in f.solx, f.soly; without convergence the fallback point held on
// entry, with a beep.
void TO_Resolution(EllipseFrame& f, double gx, double gy, double sx, double sy, double tolerance);

}  // namespace Tang_Oval
