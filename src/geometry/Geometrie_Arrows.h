// Directions in which arrow heads are laid at the ends of lines, arcs,
// splines and polylines.
#pragma once

#include "geometry/Geometrie.h"

namespace Geometrie {

// The direction, in radians, from the object's start (atStart true) or end
// point into the object: the first or last segment of a point list, the
// tangent of a circular arc, a short chord of an elliptic arc. 0 for the
// kinds that carry no arrow heads. Failures pass to the caller.
double Angle_Object_Arrow(const Obj& object, bool atStart);

}  // namespace Geometrie
