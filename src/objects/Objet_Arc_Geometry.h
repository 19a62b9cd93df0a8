// The arc's geometry as plain functions of its numbers: parameters of its
// end points, angle folding, bounds, the end-handle sweep rule, the arc
// through three points, the constrained pointer and the highlight band.
// Objet_Arc applies them to its points; they keep no state.
#pragma once

#include <QtCore/QPointF>
#include <cstdint>
#include <vector>

#include "platform/RuntimeFailure.h"

namespace ArcGeometry {

// Parameters of the start and end points: the angles in radians for a
// circle (radii closer than circleTol), else the ellipse parameters of the
// points seen at those angles.
struct Params {
  double t0;
  double t1;
};
Params Parameters(double rx, double ry, double A, double S, double circleTol = 1e-5);

// The point at parameter t.
QPointF PointAt(double cx, double cy, double rx, double ry, double t);

// Subtracts turn while value is above limit and adds it while below -limit.
// A value that is not finite becomes 0, and a huge one is reduced at once,
// so the folding always ends.
double FoldTurns(double value, double limit, double turn);
// Only the upper side of the same folding.
double FoldAbove(double value, double limit, double turn);

struct Box {
  double minx;
  double miny;
  double maxx;
  double maxy;
};
// The exact box of the arc (A and S already folded): its ends, the sampled
// curve and the quadrant points within the sweep; withCentre adds the
// centre (the sector of a filled or hatched arc).
Box Bounds(double cx, double cy, double rx, double ry, double A, double S, bool withCentre);

// The end-handle rule: the new sweep (radians) and direction latch when the
// pointer lies in direction h (radians) from the centre of an arc that
// starts at a (radians) with sweep s (radians) and latch latch.
struct SweepChoice {
  double sweep;
  std::int64_t latch;
};
SweepChoice EndHandleSweep(double s, std::int64_t latch, double h, double a);

// The circular arc from P0 through P1 to P2: centre, radius, start angle
// and sweep in degrees. Points in line (or coinciding) give collinear true,
// centre (0, 0) and radius 0, with the angles taken from there.
struct ThreePoint {
  double cx;
  double cy;
  double r;
  double A;
  double S;
  bool collinear;
};
ThreePoint ThroughThreePoints(double x0, double y0, double x1, double y1, double x2, double y2);

// The pointer moved onto the line through the pivot in the nearest
// direction of the constraint table (degrees), keeping the larger of its
// two offsets from the pivot. An empty table leaves the pointer as it is.
QPointF ConstrainedPoint(double pivotX, double pivotY, double x, double y,
                         const CheckedArray<double>& table);

// Width in pixels of the highlight band over a line of the given width.
double BandWidth(double epTrait, double zoom, bool widthsFollowZoom);

// The band polygon along the arc, in pixels: inner points from the start
// parameter to the end parameter, then outer points back.
std::vector<QPointF> HighlightBand(double cx, double cy, double rx, double ry, double A, double S,
                                   std::int64_t dx, std::int64_t dy, double zoom, double bandWidth);

}  // namespace ArcGeometry
