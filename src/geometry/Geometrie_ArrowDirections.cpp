// Arrow-head directions at the ends of the objects that carry arrow heads.
#include <cmath>

#include "geometry/Geometrie_Arrows.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_Spline.h"

namespace Geometrie {

namespace {

// Index 0 holds the centre; X[1] and Y[2] are radii, not coordinates; Y[1] is the start angle and
// X[2] the signed sweep, both in degrees.
double ArcDirection(const Objet_Dessin& o, bool atStart) {
  const double cx = o.LPointsX[0], cy = o.LPointsY[0];
  const double rx = o.LPointsX[1], ry = o.LPointsY[2];
  const double S = o.LPointsY[1], W = o.LPointsX[2];
  const bool circular = std::abs(rx - ry) < 1e-5;
  double a1, a2;
  if (circular) {
    a1 = S / 57.29577951308232;
    a2 = (W + S) / 57.29577951308232;
  } else {
    // With unequal radii, cos and sin need the curve's parameter, not the polar angle, so both
    // ends are converted first.
    a1 = Angle_equi_ellipse(S / 57.29577951308232, rx, ry);
    a2 = Angle_equi_ellipse((W + S) / 57.29577951308232, rx, ry);
  }
  const double s = a2 - a1;
  if (circular) {
    // The tangent lies a quarter turn from the radius, pointing into the arc: start 0 and sweep 90
    // give 90 degrees here and 0 at the end.
    if (atStart) return s > 0 ? a1 + 1.5707963267949 : a1 - 1.5707963267949;
    return s > 0 ? (a1 + s) - 1.5707963267949 : (a1 + s) + 1.5707963267949;
  }
  // A zero sweep has no sign: the chord is then taken forwards, which keeps
  // the direction a number.
  const double d = s < 0 ? -0.06 : 0.06;
  auto px = [&](double t) { return cx + std::cos(t) * rx; };
  auto py = [&](double t) { return cy + std::sin(t) * ry; };
  if (atStart) return Angle2Pt(px(a1), py(a1), px(a1 + d), py(a1 + d));
  return Angle2Pt(px(a2), py(a2), px(a2 - d), py(a2 - d));
}

// Needs at least two points: with one, n is 0 and the end case asks for index -1.
double ListDirection(DoubleView X, DoubleView Y, bool atStart) {
  if (atStart) return Angle2Pt(X[0], Y[0], X[1], Y[1]);
  const long n = X.LastIndex();
  return Angle2Pt(X[n], Y[n], X[n - 1], Y[n - 1]);
}

}  // namespace

double Angle_Object_Arrow(const Obj& object, bool atStart) {
  const Objet_Dessin& o = *object;
  if (dynamic_cast<const Objet_Line*>(&o)) return ListDirection(o.LPointsX, o.LPointsY, atStart);
  if (dynamic_cast<const Objet_Arc*>(&o)) return ArcDirection(o, atStart);
  // A spline is measured on its computed curve, not on LPointsX and LPointsY.
  if (const auto* sp = dynamic_cast<const Objet_Spline*>(&o))
    return ListDirection(sp->LocalPointsX(), sp->LocalPointsY(), atStart);
  if (dynamic_cast<const Objet_Polygon*>(&o)) return ListDirection(o.LPointsX, o.LPointsY, atStart);
  return 0;
}

}  // namespace Geometrie
