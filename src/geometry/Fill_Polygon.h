// Clipping of hatch and texture fill segments to a point-list outline: the
// polygon and spline member of the fill generators' clipping family.
#pragma once

#include "geometry/Fill_Rect.h"
#include "geometry/Point.h"
#include "platform/RuntimeFailure.h"

namespace Module1 {

// Cuts every segment at its crossings with the closed outline (the last point
// joins the first unless they are equal) and keeps, by the inside test of each
// piece's midpoint, what the flags leave: cutInside drops inside parts,
// cutOutside drops outside parts of crossed segments. Segments kept whole stay
// in place; pieces are appended. The tolerance is not read. An outline
// without any point is treated as one of a single point: nothing is inside.
void do_CutTextureWithPolygon(TLineList& segments, const CheckedArray<Point>& outline,
                              bool cutInside, bool cutOutside, double tolerance);

}  // namespace Module1
