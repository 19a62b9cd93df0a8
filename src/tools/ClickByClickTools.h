// The click-by-click tools' finishers: the polygon, the spline, the Bezier
// curve and the arcs, which become their object once their clicks are in.
#pragma once

#include <cstdint>

class WDessin;

namespace ClickByClick {

// How far the click-by-click tool at work has come: the tool's own, so
// that it goes with the tool when another one is chosen.
struct Clicks {
  // The polygon of its clicks is open: the polygon, the spline and the
  // Bezier curve, and the guide of the circle and arc through three points.
  bool polygon = false;
  // An arc's sweep follows the pointer (the arc by centre, the arc through
  // three points past its guide), or a spline's first segment is drawn.
  bool arc = false;
};

// The clicks of the click-by-click tool at work; nullptr while another
// tool is.
Clicks* At_Work(WDessin& d);
// The same to read: none for another tool.
const Clicks& Shown(const WDessin& d);

// Finishers of the point-by-point tools, at each release.
void DoToolPolygone(WDessin& d, Clicks& clicks);
void DoToolArc(WDessin& d, Clicks& clicks);
void DoToolSpline(WDessin& d, Clicks& clicks);
void DoToolBezier(WDessin& d, Clicks& clicks);

}  // namespace ClickByClick
