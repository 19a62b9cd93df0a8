// The foot of the perpendicular dropped from a point onto an ellipse,
// possibly turned, found by Newton's method.
#pragma once

#include "geometry/EllipseFrame.h"

namespace Perp_Oval {

// The ellipse (semi-axes, centre, turn) with the fallback point (px, py).
EllipseFrame PO_Init(double sa, double sb, double px, double py, double cx, double cy, double turn);
// The foot for the given point (gx, gy), from the start (sx, sy), left in
// f.solx, f.soly; without convergence the fallback point held on entry,
// with a beep.
void PO_Resolution(EllipseFrame& f, double gx, double gy, double sx, double sy, double tolerance);

}  // namespace Perp_Oval
