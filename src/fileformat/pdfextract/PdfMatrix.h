// A PDF transformation matrix (a, b, c, d, x, y): the point (px, py) maps to
// (a·px + c·py + x, b·px + d·py + y). Plain values, copied freely.
#pragma once

#include <cmath>

struct PdfMatrix {
  double a = 1, b = 0, c = 0, d = 1, x = 0, y = 0;

  PdfMatrix() = default;
  PdfMatrix(double a_, double b_, double c_, double d_, double x_, double y_)
      : a(a_), b(b_), c(c_), d(d_), x(x_), y(y_) {}

  // The one length scale of the matrix: s for a uniform scale s, 1 for a
  // turn; the square root of the area factor otherwise.
  double ScaleFactor() const { return std::sqrt(std::fabs(a * d - b * c)); }
  // The turn of the x axis in radians, counter-clockwise; 0 when unturned.
  double RotationAngle() const {
    if (b == 0 && a >= 0) return 0;
    return std::atan2(b, a);
  }
  bool IsFinite() const {
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d) &&
           std::isfinite(x) && std::isfinite(y);
  }
  bool operator==(const PdfMatrix& o) const {
    return a == o.a && b == o.b && c == o.c && d == o.d && x == o.x && y == o.y;
  }

  // m1 × m2: m1 applied first, then m2.
  static PdfMatrix Multiply(const PdfMatrix& m1, const PdfMatrix& m2) {
    return PdfMatrix(m1.a * m2.a + m1.b * m2.c, m1.a * m2.b + m1.b * m2.d,
                     m1.c * m2.a + m1.d * m2.c, m1.c * m2.b + m1.d * m2.d,
                     m1.x * m2.a + m1.y * m2.c + m2.x, m1.x * m2.b + m1.y * m2.d + m2.y);
  }
  // Transforms (px, py) in place; the new y comes from the incoming x.
  void Transform(double& px, double& py) const {
    const double ix = px;
    const double iy = py;
    px = x + ix * a + iy * c;
    py = y + ix * b + iy * d;
  }
};
