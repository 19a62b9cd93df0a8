// Whether a point lies on a segment, at a line's end, inside an oval, a box or
// an arc's sector, or on an arc's curve.
#include <algorithm>
#include <cmath>

#include "geometry/Geometrie.h"
#include "objects/Objet_4Poignees.h"

namespace Geometrie {

// The line-cut kernels and Is_Polygon_Simple pass a computed crossing through this with a
// tolerance of 0.0001, so a change in how tol is measured also changes which cuts and
// self-crossings are found.
bool Point_In_Line(double px, double py, double x1, double y1, double x2, double y2, double tol) {
  return Guarded("Geometrie:Point_In_Line", false,
                 [&] { return PointNearSegment(px, py, x1, y1, x2, y2, tol); });
}

bool Point_In_Line(double x, double y, const Obj& line, double tol) {
  return Guarded("Geometrie:Point_In_Line", false, [&] {
    const Objet_Dessin& o = *line;
    return Point_In_Line(x, y, o.LPointsX[0], o.LPointsY[0], o.LPointsX[1], o.LPointsY[1], tol);
  });
}

bool Point_Extremite_Ligne(double x, double y, const Obj& line) {
  return Guarded("Geometrie:Point_Extremite_Ligne", false, [&] {
    const Objet_Dessin& o = *line;
    // The comparison is exact: a point must carry the stored coordinates of an end, and one
    // recomputed with a rounding difference does not match.
    return (x == o.LPointsX[0] && y == o.LPointsY[0]) || (x == o.LPointsX[1] && y == o.LPointsY[1]);
  });
}

bool Point_In_Oval(double px, double py, double cx, double cy, double rx, double ry, double a) {
  return Guarded("Geometrie:Point_In_Oval", false, [&] {
    // An ellipse of no width or height encloses nothing.
    if (!(std::abs(rx) > 0 && std::abs(ry) > 0)) return false;
    // Centre and point are turned by the same angle about the origin, so their difference comes
    // out in the oval's own axes. Turning only one of them would shift the oval.
    if (a != 0) {
      rotation_Pt_GtoL(cx, cy, a);
      rotation_Pt_GtoL(px, py, a);
    }
    const double dx = px - cx;
    const double dy = py - cy;
    const double q = dx * dx / rx / rx + dy * dy / ry / ry;
    // The slack keeps points on the outline inside despite rounding: with rx = 100 it reaches
    // about 100.00005 along that axis.
    return q < 1.000001;
  });
}

bool Point_In_Oval(double x, double y, const Obj& box) {
  return Guarded("Geometrie:Point_In_Oval", false, [&] {
    const Ref<Objet_4Poignees> b = box.cast<Objet_4Poignees>();
    const double X0 = b->LPointsX[0], X1 = b->LPointsX[1];
    const double Y0 = b->LPointsY[0], Y1 = b->LPointsY[1];
    // Corners stored in reverse order give negative radii, which is harmless because each radius
    // is divided by twice.
    return Point_In_Oval(x, y, (X0 + X1) / 2, (Y0 + Y1) / 2, (X1 - X0) / 2, (Y1 - Y0) / 2,
                         b->angle);
  });
}

bool Point_In_Rect(double x, double y, const Obj& obj) {
  return Guarded("Geometrie:Point_In_Rect", false, [&] {
    const Objet_Dessin& o = *obj;
    const double X0 = o.LPointsX[0], X1 = o.LPointsX[1];
    const double Y0 = o.LPointsY[0], Y1 = o.LPointsY[1];
    double left = X0, right = X1, top = Y0, bottom = Y1;
    const Ref<Objet_4Poignees> box = obj.as<Objet_4Poignees>();
    const double rotation = box ? box->angle : 0;
    if (rotation != 0) {
      double cx = (X0 + X1) / 2, cy = (Y0 + Y1) / 2;
      rotation_Pt_GtoL(cx, cy, rotation);
      rotation_Pt_GtoL(x, y, rotation);
      // The turned centre and the half sizes rebuild the box upright in the turned frame,
      // whichever corner was stored first.
      const double hw = std::abs(X1 - X0) / 2;
      const double hh = std::abs(Y1 - Y0) / 2;
      left = cx - hw;
      right = cx + hw;
      top = cy - hh;
      bottom = cy + hh;
    }
    return !(x < left || x > right || y < top || y > bottom);
  });
}

bool Point_In_Arc(double x, double y, const Obj& arc) {
  return Guarded("Geometrie:Point_In_Arc", false, [&] {
    const Objet_Dessin& o = *arc;
    const double X0 = o.LPointsX[0], Y0 = o.LPointsY[0];
    const double X1 = o.LPointsX[1], Y1 = o.LPointsY[1];
    const double X2 = o.LPointsX[2], Y2 = o.LPointsY[2];
    // Point 0 is the centre, X1 and Y2 are the radii, Y1 is the start and X2 the sweep in degrees:
    // 270 and 90 give limits of about 4.712 and 6.283 radians.
    const double d = Angle2Pt(X0, Y0, x, y);
    if (!Angle_In_Two_Other(d, Y1 / 57.29577951308232, (Y1 + X2) / 57.29577951308232, 0))
      return false;
    return Point_In_Oval(x, y, X0, Y0, X1, Y2, 0);
  });
}

bool Point_On_Arc(double x, double y, const Obj& arc) {
  return Guarded("Geometrie:Point_On_Arc", false, [&] {
    const Objet_Dessin& o = *arc;
    const double X0 = o.LPointsX[0], Y0 = o.LPointsY[0];
    const double Y1 = o.LPointsY[1], X2 = o.LPointsX[2];
    const double rx = o.LPointsX[1], ry = o.LPointsY[2];
    double m;
    // For a circle m is a distance, so the limit below is 0.0001 units. For an ellipse it is the
    // equation's residue, which scales with size: at the end of a radius of 100 it allows about
    // 0.005 units.
    if (std::abs(rx - ry) < 1e-5) {
      m = Distance(x, y, X0, Y0) - rx;
    } else {
      const double dx = x - X0, dy = y - Y0;
      m = dx * dx / rx / rx + dy * dy / ry / ry - 1;
    }
    // Written as a negation so that a NaN, as 0 / 0 from a zero radius gives, is refused too.
    if (!(std::abs(m) < 1e-4)) return false;
    const double pi = 3.141592653589793;
    return Angle_In_Two_Other(Angle2Pt(X0, Y0, x, y), Y1 * pi / 180, (Y1 + X2) * pi / 180, 0);
  });
}

}  // namespace Geometrie
