// Where two lines cross, and where a line meets a circle, an arc, an ellipse
// or a box; where two circles meet. Lines are infinite throughout.
#include <cmath>

#include "geometry/Geometrie.h"
#include "objects/Objet_4Poignees.h"

namespace Geometrie {

// Each line becomes y = a * x + b, or a vertical marked by nv = false with a and b left at 0. For
// (0,0)-(10,10) and (0,10)-(10,0), a1 = 1, b1 = 0, a2 = -1, b2 = 10, and they cross at (5, 5).
Crossing Intersection_Ligne_Ligne(double x1, double y1, double x2, double y2, double x3, double y3,
                                  double x4, double y4) {
  return Guarded("Geometrie:Intersection_Ligne_Ligne", Crossing{}, [&]() -> Crossing {
    const bool nv1 = std::abs(x2 - x1) > 1e-5;
    double a1 = 0, b1 = 0;
    if (nv1) {
      a1 = (y2 - y1) / (x2 - x1);
      b1 = y1 - a1 * x1;
    }
    const bool nv2 = std::abs(x4 - x3) > 1e-4;
    double a2 = 0, b2 = 0;
    if (nv2) {
      a2 = (y4 - y3) / (x4 - x3);
      b2 = y3 - a2 * x3;
    }
    // The flags must match as well: a vertical line's placeholder slope of 0 equals that of a
    // level line, and the two would otherwise pass for parallel.
    if (std::abs(a1 - a2) < 1e-5 && nv1 == nv2) {
      // Parallel lines meet only at a shared end, reported as line 1's own.
      auto same = [](double xa, double ya, double xb, double yb) {
        return std::abs(xa - xb) < 1e-4 && std::abs(ya - yb) < 1e-4;
      };
      if (same(x1, y1, x3, y3) || same(x1, y1, x4, y4)) return Crossing::One(x1, y1);
      if (same(x2, y2, x3, y3) || same(x2, y2, x4, y4)) return Crossing::One(x2, y2);
      return {};
    }
    double cx, cy;
    if (nv1 && nv2) {
      cx = (b2 - b1) / (a1 - a2);
      // On a level second line the height is b2 itself, free of the rounding in a1 * cx + b1.
      cy = a2 == 0 ? b2 : a1 * cx + b1;
    } else if (nv1) {
      cx = x3;
      cy = a1 * x3 + b1;
    } else {
      cx = x1;
      cy = a2 * x1 + b2;
    }
    return Crossing::One(cx, cy);
  });
}

// Reads just the first two points of each object.
Crossing Intersection_Ligne_Ligne(const Obj& line1, const Obj& line2) {
  return Guarded("Geometrie:Intersection_Ligne_Ligne", Crossing{}, [&] {
    const Objet_Dessin& p = *line1;
    const Objet_Dessin& q = *line2;
    return Intersection_Ligne_Ligne(p.LPointsX[0], p.LPointsY[0], p.LPointsX[1], p.LPointsY[1],
                                    q.LPointsX[0], q.LPointsY[0], q.LPointsX[1], q.LPointsY[1]);
  });
}

Crossing Intersection2_Ligne_Ligne(double x0, double a1, double b1, bool nv1, double x1, double y1,
                                   double x2, double y2) {
  return Guarded("Geometrie:Intersection2_Ligne_Ligne", Crossing{}, [&]() -> Crossing {
    const bool nv2 = std::abs(x1 - x2) > 1e-5;
    double a2, b2;
    if (nv2) {
      a2 = (y2 - y1) / (x2 - x1);
      b2 = y1 - a2 * x1;
    } else {
      a2 = 0;
      b2 = x1;
    }
    if (a1 == a2 && nv1 == nv2) {
      if (b1 == b2) return Crossing::One(x1, y1);
      return {};
    }
    if (nv1 && nv2) {
      const double cx = (b2 - b1) / (a1 - a2);
      return Crossing::One(cx, a2 == 0 ? b2 : a1 * cx + b1);
    }
    if (nv1) return Crossing::One(x1, x1 * a1 + b1);
    if (nv2) return Crossing::One(x0, x0 * a2 + b2);
    return {};
  });
}

// Both lines come reduced, and the caller supplies the point to report when they coincide. Unlike
// its siblings it runs without Guarded.
Crossing Intersection3_Ligne_Ligne(double x01, double a1, double b1, bool nv1, double x02,
                                   double a2, double b2, bool nv2, const Point& coincident) {
  if (a1 == a2 && nv1 == nv2) {
    if (b1 == b2) return Crossing::One(coincident.X, coincident.Y);
    return {};
  }
  if (nv1 && nv2) {
    const double cx = (b2 - b1) / (a1 - a2);
    return Crossing::One(cx, a2 == 0 ? b2 : a1 * cx + b1);
  }
  if (nv1) return Crossing::One(x02, x02 * a1 + b1);
  if (nv2) return Crossing::One(x01, x01 * a2 + b2);
  // Two verticals get this far only if their a values differ; their x then decides.
  if (x01 == x02) return Crossing::One(x01, coincident.Y);
  return {};
}

// Subtracting one circle's equation from the other leaves the line through both crossings; putting
// that into a circle gives t * z * z + u * z + v = 0. z is y when the centres are level, otherwise
// x. Circles that just touch (D = 0) yield the same point twice.
Crossings Intersection_Cercle_Cercle(double x1, double y1, double r1, double x2, double y2,
                                     double r2) {
  const bool sameHeight = std::abs(y1 - y2) < 0.001;
  double t, u, v;
  double X = 0, r = 0, o = 0;
  if (sameHeight) {
    // With level centres the line is vertical, at x = X. Circles of radius 5 at (0,0) and (6,0)
    // give X = 3, v = -16 and D = 64, so y is -4 and 4.
    X = (r2 * r2 - r1 * r1 - x2 * x2 + x1 * x1) / (2 * (x1 - x2));
    t = 1;
    u = -2 * y2;
    v = x2 * x2 + X * X - 2 * x2 * X + y2 * y2 - r2 * r2;
  } else {
    // The line is y = o - r * x; r is a slope here, not a radius.
    r = (x1 - x2) / (y1 - y2);
    o = (r2 * r2 - r1 * r1 - x2 * x2 + x1 * x1 - y2 * y2 + y1 * y1) / (2 * (y1 - y2));
    t = r * r + 1;
    u = 2 * y1 * r - 2 * o * r - 2 * x1;
    v = x1 * x1 + y1 * y1 + o * o - r1 * r1 - 2 * y1 * o;
  }
  const double D = u * u - 4 * t * v;
  if (D < 0) return {};
  const double s = std::sqrt(D);
  const double zA = (-u - s) / (2 * t);
  const double zB = (-u + s) / (2 * t);
  double ax, ay, bx, by;
  if (sameHeight) {
    ay = zA;
    by = zB;
    const double k = r1 * r1 - (ay - y1) * (ay - y1);
    if (k < 0) return {};
    const double w = std::sqrt(k);
    double x = x1 - w;
    // Circle 1 allows x on either side of its centre, and circle 2 decides. In the example above x
    // = -3 misses by 72, so x = 3 is taken for both points.
    if (std::abs((x - x2) * (x - x2) - (r2 * r2 - (ay - y2) * (ay - y2))) >= 0.001) x = x1 + w;
    ax = x;
    bx = x;
  } else {
    ax = zA;
    ay = o - r * zA;
    bx = zB;
    by = o - r * zB;
  }
  Crossings points;
  points.Append(ax, ay);
  points.Append(bx, by);
  return points;
}

// Crosses the line with the whole ellipse first, then keeps the points on the arc and, withRadii,
// those on the two radii to its ends. The result is the last index of points, not their number.
// Both outputs are set before the guarded part, so they hold defined values even if it fails.
std::int64_t Intersection_Ligne_Arc(double x1, double y1, double x2, double y2, const Obj& arc,
                                    bool withRadii, Crossings& points, Crossing* ellipse) {
  points = Crossings{};
  if (ellipse) *ellipse = Crossing{0, Point(x1, y1), Point(x2, y2)};
  return Guarded("WDessin:Intersection_Ligne_Arc", std::int64_t(0), [&]() -> std::int64_t {
    const double lx1 = x1, ly1 = y1, lx2 = x2, ly2 = y2;
    // The line's points, which become the crossings with the whole ellipse.
    double c1x = x1, c1y = y1, c2x = x2, c2y = y2;
    const Objet_Dessin& o = *arc;
    const double xc = o.LPointsX[0], yc = o.LPointsY[0];
    const double Rx = o.LPointsX[1], Ry = o.LPointsY[2];
    const double start = o.LPointsY[1], sweep = o.LPointsX[2];
    bool found = false;
    if (std::abs(c1x - c2x) > 1e-5 && std::abs(c1y - c2y) < 1e-5) {
      const double dy = c1y - yc;
      // Level line: y is known and x follows from the ellipse. With Rx = 10, Ry = 5 and dy = 3, q
      // = 100 * (1 - 9 / 25) = 64, so x is 8 to either side. A line that only touches (q = 0) is
      // not counted.
      const double q = Rx * Rx * (1 - dy * dy / (Ry * Ry));
      if (q > 0) {
        const double sq = std::sqrt(q);
        c1x = xc + sq;
        c2x = xc - sq;
        found = true;
      }
    } else if (std::abs(c1x - c2x) > 1e-5) {
      // Sloped line, in coordinates about the centre: y = m * e + k put into the ellipse's
      // equation gives A, B and C, with e the x offset. Touching, D = 0, is again no crossing. A
      // is positive, so the first point is the one with the larger x.
      const double m = (c2y - c1y) / (c2x - c1x);
      const double k = (c1y - yc) - m * (c1x - xc);
      const double A = 1 / (Rx * Rx) + m * m / (Ry * Ry);
      const double B = 2 * m * k / (Ry * Ry);
      const double C = k * k / (Ry * Ry) - 1;
      const double D = B * B - 4 * A * C;
      if (D > 0) {
        const double e1 = (-B + std::sqrt(D)) / (2 * A);
        const double e2 = (-B - std::sqrt(D)) / (2 * A);
        c1x = xc + e1;
        c1y = yc + m * e1 + k;
        c2x = xc + e2;
        c2y = yc + m * e2 + k;
        found = true;
      }
    } else if (o.Min_x <= c1x && c1x <= o.Max_x) {
      // Vertical line, tried only within the arc's own bounds: beyond them even the ellipse result
      // stays at 0 crossings. The slope used above would divide by almost nothing here.
      const double dx = c1x - xc;
      const double h = std::sqrt((1 - dx * dx / (Rx * Rx)) * (Ry * Ry));
      c1y = yc - h;
      c2x = c1x;
      c2y = yc + h;
      found = true;
    }
    // Reports both crossings with the full ellipse, whether or not the arc covers them.
    if (ellipse) *ellipse = Crossing{found ? 2 : 0, Point(c1x, c1y), Point(c2x, c2y)};
    if (found) {
      if (Point_In_Arc(c1x, c1y, arc)) points.Append(c1x, c1y);
      if (Point_In_Arc(c2x, c2y, arc)) points.Append(c2x, c2y);
    }
    if (!withRadii) return points.LastIndex();
    double a1 = start / 57.29577951308232;
    double a2 = (start + sweep) / 57.29577951308232;
    // The sampled outline of an arc gets its end angles by the same rule, so the radii end where
    // that outline does.
    if (!(std::abs(Rx - Ry) < 1e-5)) {
      a1 = Angle_equi_ellipse(a1, Rx, Ry);
      a2 = Angle_equi_ellipse(a2, Rx, Ry);
    }
    const double ends[2][2] = {{xc + std::cos(a1) * Rx, yc + std::sin(a1) * Ry},
                               {xc + std::cos(a2) * Rx, yc + std::sin(a2) * Ry}};
    for (const auto& e : ends) {
      // Both lines count as infinite here, so the crossing must also lie between the centre and
      // the arc's end. A line through the centre can add that point once for each radius.
      const Crossing r = Intersection_Ligne_Ligne(xc, yc, e[0], e[1], lx1, ly1, lx2, ly2);
      if (r && Point_In_Line(r.p1.X, r.p1.Y, xc, yc, e[0], e[1], 1e-4))
        points.Append(r.p1.X, r.p1.Y);
    }
    return points.LastIndex();
  });
}

// a and b are half the ellipse's width and height. A turned ellipse is solved in its local frame,
// where its axes are level and upright, and the crossings are turned back. With a count of 0 the
// two points are not crossings.
Crossing Intersection_Ligne_Oval(double x1, double y1, double x2, double y2, double xc, double yc,
                                 double a, double b, double turn) {
  return Guarded("WDessin:Intersection_Ligne_Oval", Crossing{}, [&]() -> Crossing {
    double c1x = x1, c1y = y1, c2x = x2, c2y = y2;
    auto answer = [&](int count) { return Crossing{count, Point(c1x, c1y), Point(c2x, c2y)}; };
    // A box of no width or height (or not a number) holds no ellipse: the
    // quadratic would divide by zero and give ends that are not numbers.
    if (!(std::abs(a) > 0 && std::abs(b) > 0)) return answer(0);
    if (turn != 0) {
      // The rotation is given no pivot, so the centre has to be turned along with the line's
      // points.
      rotation_Pt_GtoL(xc, yc, turn);
      rotation_Pt_GtoL(c1x, c1y, turn);
      rotation_Pt_GtoL(c2x, c2y, turn);
    }
    if (std::abs(c1x - c2x) > 1e-5) {
      const double m = (c2y - c1y) / (c2x - c1x);
      const double k = (c1y - yc) - m * (c1x - xc);
      const double A = 1 / (a * a) + m * m / (b * b);
      const double B = 2 * m * k / (b * b);
      const double C = k * k / (b * b) - 1;
      const double D = B * B - 4 * A * C;
      // A sloped line that only touches counts as a miss.
      if (D <= 0) return answer(0);
      const double e1 = (-B + std::sqrt(D)) / (2 * A);
      const double e2 = (-B - std::sqrt(D)) / (2 * A);
      c1x = xc + e1;
      c1y = yc + m * e1 + k;
      c2x = xc + e2;
      c2y = yc + m * e2 + k;
    } else {
      if (!(xc - a <= c1x && c1x <= xc + a)) return answer(0);
      const double dx = c1x - xc;
      // For a = 10, b = 5 and dx = 6, g = 0.64 and the crossings lie 4 above and below the centre.
      // At the very edge g is 0 and both points are the same, still counted as two.
      const double g = 1 - dx * dx / (a * a);
      // Rounding can leave g just below 0 at the edge, where the root would not be a number.
      if (g < 0) {
        if (turn != 0) {
          rotation_Pt_LtoG(c1x, c1y, turn);
          rotation_Pt_LtoG(c2x, c2y, turn);
        }
        return answer(0);
      }
      const double h = std::sqrt(g * (b * b));
      c1y = yc - h;
      c2x = c1x;
      c2y = yc + h;
    }
    if (turn != 0) {
      rotation_Pt_LtoG(c1x, c1y, turn);
      rotation_Pt_LtoG(c2x, c2y, turn);
    }
    return answer(2);
  });
}

Crossing Intersection_Ligne_Oval(double x1, double y1, double x2, double y2, const Obj& oval) {
  return Guarded("WDessin:Intersection_Ligne_Oval", Crossing{}, [&] {
    const Ref<Objet_4Poignees> box = oval.cast<Objet_4Poignees>();
    const double X0 = box->LPointsX[0], X1 = box->LPointsX[1];
    const double Y0 = box->LPointsY[0], Y1 = box->LPointsY[1];
    return Intersection_Ligne_Oval(x1, y1, x2, y2, (X0 + X1) / 2, (Y0 + Y1) / 2, (X1 - X0) / 2,
                                   (Y1 - Y0) / 2, box->angle);
  });
}

// Tests the infinite line against the four sides in the box's local frame. Without a turn the
// ranges use the corners as stored, so point 0 must hold the smaller x and y.
Crossing Intersection_Ligne_Rect(double x1, double y1, double x2, double y2, const Obj& boxObj) {
  return Guarded("WDessin:Intersection_Ligne_Rect", Crossing{}, [&]() -> Crossing {
    const Ref<Objet_4Poignees> box = boxObj.cast<Objet_4Poignees>();
    double c1x = x1, c1y = y1, c2x = x2, c2y = y2;
    const double X0 = box->LPointsX[0], X1 = box->LPointsX[1];
    const double Y0 = box->LPointsY[0], Y1 = box->LPointsY[1];
    const double turn = box->angle;
    double xmin = X0, xmax = X1, ymin = Y0, ymax = Y1;
    if (turn != 0) {
      double cx = (X0 + X1) / 2, cy = (Y0 + Y1) / 2;
      rotation_Pt_GtoL(cx, cy, turn);
      rotation_Pt_GtoL(c1x, c1y, turn);
      rotation_Pt_GtoL(c2x, c2y, turn);
      const double hw = std::abs(X1 - X0) / 2, hh = std::abs(Y1 - Y0) / 2;
      xmin = cx - hw;
      xmax = cx + hw;
      ymin = cy - hh;
      ymax = cy + hh;
    }
    bool first = false, second = false;
    if (std::abs(c1x - c2x) > 1e-5) {
      const double m = (c2y - c1y) / (c2x - c1x);
      const double k = c1y - m * c1x;
      // A line through a corner meets two sides at one point, so a hit equal to the first is
      // ignored. For y = x and a box from 0 to 10, the left and right sides give (0,0) and
      // (10,10), and the other two only repeat them. m and k are worked out beforehand because
      // this overwrites the line's points.
      auto keep = [&](double x, double y) {
        if (!first) {
          c1x = x;
          c1y = y;
          first = true;
        } else if (std::abs(x - c1x) > 1e-4 || std::abs(y - c1y) > 1e-4) {
          c2x = x;
          c2y = y;
          second = true;
        }
      };
      double y = m * xmin + k;
      if (ymin <= y && y <= ymax) keep(xmin, y);
      y = m * xmax + k;
      if (ymin <= y && y <= ymax) keep(xmax, y);
      // On a level line m is 0 and the quotient is infinite or not a number; the range test then
      // fails, and the left and right sides alone answer.
      double x = (ymin - k) / m;
      if (xmin <= x && x <= xmax) keep(x, ymin);
      x = (ymax - k) / m;
      if (xmin <= x && x <= xmax) keep(x, ymax);
    } else if (xmin <= c1x && c1x <= xmax) {
      c1y = ymin;
      c2y = ymax;
      first = second = true;
    }
    // With fewer than two hits the second point repeats the first, so a count of 1 carries the
    // same point twice.
    if (!second) {
      c2x = c1x;
      c2y = c1y;
    }
    if (turn != 0) {
      rotation_Pt_LtoG(c1x, c1y, turn);
      rotation_Pt_LtoG(c2x, c2y, turn);
    }
    return Crossing{second ? 2 : first ? 1 : 0, Point(c1x, c1y), Point(c2x, c2y)};
  });
}

}  // namespace Geometrie
