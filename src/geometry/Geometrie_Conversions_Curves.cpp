/*
 * Turns lines, Bezier curves and splines into new polygons. Each conversion builds a polygon from
 * the source object, replaces its points and calls Min_Max last, because the bounds depend on the
 * final points. Curves are recalculated before their points are read, and Bezier samples then pass
 * through ThinStraightRuns. The work runs inside Guarded, with an empty Ref as the result of a
 * failure.
 */
#include <vector>

#include "geometry/Geometrie.h"
#include "geometry/Geometrie_CurveConversions.h"
#include "objects/Objet_Bezier.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_Spline.h"

namespace Geometrie {

void ThinStraightRuns(CheckedArray<double>& X, CheckedArray<double>& Y) {
  std::vector<double>& x = X.vec();
  std::vector<double>& y = Y.vec();
  if (x.size() != y.size()) throw OutOfBoundsException();
  const long n = static_cast<long>(x.size());
  if (n == 0) return;
  // Compacts in place: the kept points fill 0..i, the candidate is at r, and
  // r runs ahead of i, so nothing still to be read is overwritten.
  long i = 0;
  long r = 1;
  // Stops before the last two points, which are copied untested below. With (0,0), (1,0.01),
  // (2,0), (3,1), (4,2), point 1 is 0.01 off the segment to point 2 and goes; point 2 is 0.63 off
  // the segment from 0 to 3 and stays.
  while (r <= n - 3) {
    if (!PointNearSegment(x[r], y[r], x[i], y[i], x[r + 1], y[r + 1], 0.015)) {
      ++i;
      x[i] = x[r];
      y[i] = y[r];
    }
    ++r;
  }
  for (; r < n; ++r) {
    ++i;
    x[i] = x[r];
    y[i] = y[r];
  }
  x.resize(static_cast<std::size_t>(i + 1));
  y.resize(static_cast<std::size_t>(i + 1));
}

}  // namespace Geometrie

namespace Geometrie {

Ref<Objet_Polygon> DoConvertLineToPolygon(const Ref<Objet_Dessin>& line, std::int64_t n) {
  return Guarded("Geometrie:DoConvertLineToPolygon", Ref<Objet_Polygon>(), [&] {
    const Objet_Dessin& L = *line;
    const Ref<Objet_Polygon> p = Objet_Dessin::Make<Objet_Polygon>(line);
    p->LPointsX.clear();
    p->LPointsY.clear();
    const double x0 = L.LPointsX[0], y0 = L.LPointsY[0];
    const double x1 = L.LPointsX[1], y1 = L.LPointsY[1];
    p->LPointsX.Append(x0);
    p->LPointsY.Append(y0);
    // Also keeps n = 0 out of the division. From 0 to 10 with n = 4 the inner points are 2.5, 5
    // and 7.5.
    if (n > 1) {
      const double dx = (x1 - x0) / static_cast<double>(n);
      const double dy = (y1 - y0) / static_cast<double>(n);
      // Accumulated by repeated addition, as the points are stepped out.
      double x = x0, y = y0;
      for (std::int64_t i = 1; i <= n - 1; ++i) {
        x = x + dx;
        y = y + dy;
        p->LPointsX.Append(x);
        p->LPointsY.Append(y);
      }
    }
    // The end is taken from the source, so rounding in the summed steps never reaches it.
    p->LPointsX.Append(x1);
    p->LPointsY.Append(y1);
    p->isRempli = false;
    // Only a line has arrow heads to hand on: any other kind is a failed cast.
    const Ref<Objet_Line> source = line.cast<Objet_Line>();
    p->isSelected = source->isSelected;
    p->AArrow(source->FlecheD, true, false);
    p->AArrow(source->FlecheF, false, true);
    p->Min_Max();
    return p;
  });
}

Ref<Objet_Polygon> DoConvertBezierToPolygon(const Ref<Objet_Bezier>& curve) {
  return Guarded("Geometrie:DoConvertBezierToPolygon", Ref<Objet_Polygon>(), [&] {
    // Must come before the points are read, or they could be stale.
    curve->CalculCubicBezier();
    const Ref<Objet_Polygon> p = Objet_Dessin::Make<Objet_Polygon>(curve);
    CheckedArray<double> X = curve->LPointsX.Checked();
    CheckedArray<double> Y = curve->LPointsY.Checked();
    ThinStraightRuns(X, Y);
    p->LPointsX = X;
    p->LPointsY = Y;
    p->isSelected = curve->isSelected;
    p->Min_Max();
    return p;
  });
}

Ref<Objet_Polygon> DoConvertSplineToPolygon(const Ref<Objet_Spline>& spline) {
  return Guarded("Geometrie:DoConvertSplineToPolygon", Ref<Objet_Polygon>(), [&] {
    spline->CalculSpline();
    const Ref<Objet_Polygon> p = Objet_Dessin::Make<Objet_Polygon>(spline);
    // The points are taken as calculated, with no thinning at this stage.
    p->LPointsX = spline->LocalPointsX();
    p->LPointsY = spline->LocalPointsY();
    p->isSelected = spline->isSelected;
    p->Min_Max();
    return p;
  });
}

}  // namespace Geometrie
