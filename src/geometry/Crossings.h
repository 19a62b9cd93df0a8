// The points where a line meets circles or an arc, in the order the search
// found them: four at most (a line against an arc and its two radii). Held
// in place, so that a search allocates nothing.
#pragma once

#include <cstdint>
#include <stdexcept>

namespace Geometrie {

struct Crossings {
  static constexpr int kMax = 4;
  int count = 0;
  double x[kMax] = {};
  double y[kMax] = {};

  void Append(double px, double py) {
    if (count >= kMax) throw std::out_of_range("Crossings::Append");
    x[count] = px;
    y[count] = py;
    ++count;
  }
  // The index of the last point, -1 when there is none.
  std::int64_t LastIndex() const { return count - 1; }
  explicit operator bool() const { return count > 0; }
};

}  // namespace Geometrie
