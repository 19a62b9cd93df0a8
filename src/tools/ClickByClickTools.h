// The click-by-click tools' finishers: the polygon, the spline, the Bezier
// curve and the arcs, which become their object once their clicks are in.
#pragma once

#include <cstdint>

class WDessin;

namespace ClickByClick {

// Finishers of the point-by-point and freehand tools.
void DoToolPolygone(WDessin& d);
void DoToolArc(WDessin& d);
void DoToolSpline(WDessin& d);
void DoToolBezier(WDessin& d);

}  // namespace ClickByClick
