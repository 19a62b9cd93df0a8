// The walk that lays a dash pattern along a line, one dash after another
// from a start to a limit, repeating the pattern: the attribute palette's
// line preview, its dash menu's pictures and the dash pattern editor draw
// with it.
#pragma once

#include <vector>

#include "platform/RuntimeFailure.h"

class Graphics;

namespace DashWalk {

struct Dash {
  double from = 0;
  double to = 0;
};

// The dashes of values (dash, gap, dash, gap... in pattern units, unit
// pixels each) from start to limit, each end a whole pixel; the last dash
// is cut at the limit. Only whole pairs take part: a lone value at the end
// is skipped, and a pattern without a pair lays no dash. A length that is
// not a positive number counts as 0, and every step moves on at least one
// pixel, so the walk ends within limit − start steps (and 100 000 dashes).
std::vector<Dash> Dashes(const CheckedArray<double>& values, double start, double limit,
                         double unit);

// Whether the pattern has a dash-gap pair to walk.
bool HasPairs(const CheckedArray<double>& values);

// Draws the dashes along y with the surface's colour and pen; a pattern
// without a pair is drawn as a continuous line from start to limit.
void Draw(Graphics& g, const CheckedArray<double>& values, double start, double limit, double unit,
          double y);

}  // namespace DashWalk
