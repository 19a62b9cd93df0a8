// An alpha (0 to 1) as the opacity in percent objects hold: × 100, cut
// toward zero; what is not a number is opaque.
#pragma once

#include <cmath>
#include <cstdint>

inline std::int64_t PdfPercent(double alpha) {
  const double v = std::trunc(100 * alpha);
  if (!(v > 0)) return std::isnan(v) ? 100 : 0;
  return v > 100 ? 100 : static_cast<std::int64_t>(v);
}
