// What the crossing routines answer: one routine's points (Crossing), and
// the points a line meets circles or an arc in (Crossings).
#pragma once

#include <cstdint>
#include <stdexcept>

#include "geometry/Point.h"

namespace Geometrie {

// The answer of one crossing routine: how many points it found (0, 1 or 2)
// and the points themselves, first p1, then p2. Each routine says what its
// points hold beyond the count (a routine that finds one point may repeat
// it in p2, one that finds none may leave its working points there).
struct Crossing {
  int count = 0;
  Point p1, p2;

  static Crossing One(double x, double y) { return {1, Point(x, y), Point(x, y)}; }
  explicit operator bool() const { return count > 0; }
};

// The points where a line meets circles or an arc, in the order the search
// found them: four at most (a line against an arc and its two radii). Held
// in place, so that a search allocates nothing.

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
