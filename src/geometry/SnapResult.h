// What a snap search answers: whether it found a point within reach, the
// point, and its distance from the position it measured from. Returned by
// value: the searches run on every pointer move and allocate nothing.
#pragma once

namespace Geometrie {

struct SnapResult {
  bool found = false;
  double x = 0;
  double y = 0;
  double dist = 0;

  explicit operator bool() const { return found; }
};

}  // namespace Geometrie
