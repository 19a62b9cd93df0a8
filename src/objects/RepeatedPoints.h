// The clean-up of a point list's repeated points, shared by the objects,
// the tools' release and the importers.
#pragma once

#include <algorithm>

#include "platform/RuntimeFailure.h"
#include "platform/WorkCount.h"

namespace RepeatedPoints {

// Drops each point from index `from` on that `same` finds equal to the
// point before it as the list stood, keeping the order of the others.
// Taking such points out one by one from the last down compares exactly
// those pairs (a removal never moves a point still to be compared), so the
// one forward pass here gives the same list, in time linear in the points:
// a long outline whose joints all repeat (a hatch path, an import) would
// otherwise shift the rest of its list once per joint. A y list longer than
// the x list keeps its extra entries after the points; a shorter one
// throws before anything changes.
template <class Points, class Same>
void Drop(Points& X, Points& Y, long from, Same same) {
  if (from < 1) from = 1;
  const long count = X.Count();
  if (count <= from) return;
  if (Y.Count() < count) throw OutOfBoundsException();
  double* xs = X.data();
  double* ys = Y.data();
  double prevX = xs[from - 1], prevY = ys[from - 1];
  long kept = from;
  for (long n = from; n < count; ++n) {
    const double x = xs[n], y = ys[n];
    if (!same(x, y, prevX, prevY)) {
      xs[kept] = x;
      ys[kept] = y;
      ++kept;
    }
    prevX = x;
    prevY = y;
  }
  WorkCount::Add(count - from);
  if (kept == count) return;
  const long extraY = Y.Count() - count;
  std::copy(ys + count, ys + count + extraY, ys + kept);
  X.Redim(kept - 1);
  Y.Redim(kept + extraY - 1);
}

// Points equal in both coordinates, exactly.
inline bool Identical(double x1, double y1, double x2, double y2) { return x1 == x2 && y1 == y2; }

}  // namespace RepeatedPoints
