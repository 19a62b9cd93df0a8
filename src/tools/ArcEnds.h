// An axis-parallel arc as the lines held perpendicular or tangent to it
// read it: its ellipse, its sweep, its two ends, and the focal bisector at
// an end, which lies along the ellipse's normal there.
#pragma once

#include <cmath>

#include "geometry/Geometrie.h"
#include "geometry/Point.h"
#include "objects/Objet_Dessin.h"

struct ArcEnds {
  explicit ArcEnds(const Objet_Dessin& arc)
      : xc(arc.LPointsX[0]),
        yc(arc.LPointsY[0]),
        rx(arc.LPointsX[1]),
        ry(arc.LPointsY[2]),
        s(arc.LPointsY[1] / 57.29577951308232),
        w(arc.LPointsX[2] / 57.29577951308232),
        circle(std::abs(rx - ry) < 1e-5) {
    // On an ellipse the stored angles are directions from the centre: the
    // ends' parameters differ from them.
    a1 = circle ? s : Geometrie::Angle_equi_ellipse(s, rx, ry);
    a2 = circle ? s + w
                : Geometrie::Angle_equi_ellipse(
                      (arc.LPointsY[1] + arc.LPointsX[2]) / 57.29577951308232, rx, ry);
    e1 = Point(xc + rx * std::cos(a1), yc + ry * std::sin(a1));
    e2 = Point(xc + rx * std::cos(a2), yc + ry * std::sin(a2));
  }

  // Whether the direction from the centre to (x, y) lies within the sweep,
  // its ends included, whatever the sweep's sign.
  bool Within(double x, double y) const {
    return Geometrie::Angle_In_Two_Other(Geometrie::Angle2Pt(xc, yc, x, y), s, s + w, 0);
  }

  // The end nearer to (x, y), the end of the sweep on a tie; a gets its
  // parameter.
  Point Nearer(double x, double y, double& a) const {
    const bool first =
        Geometrie::Distance(x, y, e2.X, e2.Y) > Geometrie::Distance(x, y, e1.X, e1.Y);
    a = first ? a1 : a2;
    return first ? e1 : e2;
  }

  // The plain mean of the directions from p to the two foci (each from 0 to
  // 2 pi): the inward normal at p, or the outward one when the two
  // directions straddle the zero direction.
  double FocalMean(const Point& p) const {
    Point f1, f2;
    if (rx > ry) {
      const double c = std::sqrt(rx * rx - ry * ry);
      f1 = Point(xc - c, yc);
      f2 = Point(xc + c, yc);
    } else {
      const double c = std::sqrt(ry * ry - rx * rx);
      f1 = Point(xc, yc - c);
      f2 = Point(xc, yc + c);
    }
    return (Geometrie::Angle2Pt(p, f1) + Geometrie::Angle2Pt(p, f2)) / 2;
  }

  double xc, yc, rx, ry;
  double s, w;  // start and sweep, radians
  bool circle;
  double a1 = 0, a2 = 0;  // the parameters of the start and of the end of the sweep
  Point e1, e2;
};
