// What the tangent and perpendicular solvers of an ellipse keep between their
// set-up and their resolution, held by whoever runs them (the drawing keeps
// its snap's frames in SnapState): the ellipse, possibly turned, the given point
// in the ellipse's own frame, and the answer.
#pragma once

#include <algorithm>
#include <cmath>

struct EllipseFrame {
  // Semi-axes along the ellipse's own axes, centre, turn in degrees.
  double a = 0, b = 0, xc = 0, yc = 0;
  double angle = 0;
  // The given point, centred and turned into the ellipse's frame.
  double x1 = 0, y1 = 0;
  // On entry the fallback point, then the iterate, afterwards the result.
  double solx = 0, soly = 0;
  // a·a − b·b, for the perpendicular's equations.
  double cc = 0;

  // The ellipse (semi-axes, centre, turn) and the fallback point.
  void Set(double sa, double sb, double px, double py, double cx, double cy, double turn) {
    a = sa;
    b = sb;
    solx = px;
    soly = py;
    xc = cx;
    yc = cy;
    angle = turn;
  }

  // The step below which a search has settled. Doubles a thousand units
  // out are spaced about 1e-13 apart, so a fixed tolerance would never be
  // met on a large ellipse: it grows with the ellipse's size.
  double Tolerance() const { return 4e-13 * std::max({1.0, std::abs(a), std::abs(b)}); }
};
