// Lines, Bezier curves and splines turned into new polygons, and the thinning
// of nearly straight runs that the spline curve and the Bezier conversion
// share.
#pragma once

#include <cstdint>

#include "platform/RuntimeFailure.h"

class Objet_Dessin;
class Objet_Polygon;
class Objet_Bezier;
class Objet_Spline;

namespace Geometrie {

// The line cut into n equal segments (n ≤ 1: its two ends), with its arrow
// heads; nil, reported, when the source is no line.
Ref<Objet_Polygon> DoConvertLineToPolygon(const Ref<Objet_Dessin>& line, std::int64_t n);
// The curve's samples, computed afresh and thinned.
Ref<Objet_Polygon> DoConvertBezierToPolygon(const Ref<Objet_Bezier>& curve);
// The spline's curve points, computed afresh.
Ref<Objet_Polygon> DoConvertSplineToPolygon(const Ref<Objet_Spline>& spline);

// One forward pass that drops every point lying within 0.015 of the segment
// from the last point kept to the point after it; the first, the next-to-last
// and the last points always stay.
void ThinStraightRuns(CheckedArray<double>& X, CheckedArray<double>& Y);

}  // namespace Geometrie
