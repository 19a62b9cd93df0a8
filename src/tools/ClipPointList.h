// The clipping of the stroke arrays to an outline given as a list of points
// (a polygon's vertices, a spline's curve), shared by the polygon and spline
// members: each stroke is cut at every edge it crosses, the cuts ordered
// from its second end, and each piece kept or dropped by the side of the
// outline its point a third of the way along lies on.
#pragma once

#include <functional>

#include "platform/RuntimeFailure.h"
#include "platform/SmallDoubleArray.h"
#include "tools/StrokeBuffer.h"

namespace ClipStrokes {

// X, Y: the outline's points, closed by a straight edge when the last
// differs from the first; the shared edge table must hold their edges
// (checked first: nothing changes when it does not). inside answers for a
// point; removeUncut, for a stroke without cuts from its first end P and
// second end Q, whether it goes.
void ClipToPointList(DoubleView X, DoubleView Y, bool cutInside, bool cutOutside,
                     const std::function<bool(Pt)>& inside,
                     const std::function<bool(Pt P, Pt Q)>& removeUncut);

}  // namespace ClipStrokes
