// The Newton iteration shared by the ellipse solvers: two equations in two
// unknowns, the 2x2 Jacobian eliminated with df1x as the pivot.
#pragma once

#include <cmath>

namespace Geometrie::Newton {

// Runs steps of the equations eq from (x, y) until a step moves both coordinates by at most tol
// or more than 100 steps were made. A zero (or undefined) pivot puts the
// fallback point in place and ends at once. Returns the number of steps.
template <class Eq>
int Solve(const Eq& eq, double& x, double& y, double fallbackX, double fallbackY, double tol) {
  int count = 0;
  for (;;) {
    const double d1x = eq.df1x(x, y);
    const double d1y = eq.df1y(x, y);
    const double d2x = eq.df2x(x, y);
    const double d2y = eq.df2y(x, y);
    const double f1 = eq.fonction1(x, y);
    const double f2 = eq.fonction2(x, y);
    const double r = d2y - d1y * d2x / d1x;
    if (r == 0 || std::isnan(r)) {
      x = fallbackX;
      y = fallbackY;
      return count;
    }
    const double dy = (-f2 + d2x * f1 / d1x) / r;
    if (d1x == 0 || std::isnan(d1x)) {
      x = fallbackX;
      y = fallbackY;
      return count;
    }
    const double dx = (-f1 - d1y * dy) / d1x;
    const double nx = x + dx;
    const double ny = y + dy;
    ++count;
    const bool converged = std::abs(nx - x) <= tol && std::abs(ny - y) <= tol;
    x = nx;
    y = ny;
    if (converged || count > 100) return count;
  }
}

}  // namespace Geometrie::Newton
