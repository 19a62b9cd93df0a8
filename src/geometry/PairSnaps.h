// What the intersection snaps share: the kinds the dispatcher sorts objects
// into and its choice of routine, the two snap radii, the straight pieces of
// point chains, and the crossings of a straight line with a box and with an
// ellipse. Everything here runs on every pointer move: nothing allocates.
#pragma once

#include <cmath>

#include "geometry/Geometrie.h"
#include "objects/Objet_Dessin.h"

namespace Geometrie {

// The kinds of the intersection snaps, in the rank that names their routines.
enum class SnapKind { Polygon, Spline, Line, Box, Oval, Arc, None };

// The 21 pair snaps, and none for a pair that has no crossing to offer.
enum class PairSnap {
  None,
  Polygon_Polygon,
  Polygon_Spline,
  Polygon_Line,
  Polygon_Rect,
  Polygon_Oval,
  Polygon_Arc,
  Spline_Spline,
  Spline_Line,
  Spline_Rect,
  Spline_Oval,
  Spline_Arc,
  Line_Line,
  Line_Rect,
  Line_Oval,
  Line_Arc,
  Rect_Rect,
  Rect_Oval,
  Rect_Arc,
  Oval_Oval,
  Oval_Arc,
  Arc_Arc,
};

// The routine the dispatcher runs for a pair, and whether it takes the
// second object first.
struct SnapRoute {
  PairSnap routine = PairSnap::None;
  bool swapped = false;
};

// The kind an object snaps as: a turned rectangle, rounded rectangle or oval
// snaps as its outline polygon; texts, pictures and textures have none.
SnapKind Intersection_Kind(const Objet_Dessin* o);
SnapRoute Intersection_Route(const Objet_Dessin* first, const Objet_Dessin* second);

namespace SnapSupport {

// The front window's squared snap distance, and eight of its pixels squared.
// Without a front window there is no radius: a nil failure.
double AccrocheRadius2();
double PixelRadius2();

// A squared radius that can accept anything at all: a zoom of 0 makes it
// infinite, and an infinite radius would take any crossing on the drawing.
inline bool Usable(double r2) { return r2 > 0 && std::isfinite(r2); }

// The point to be snapped, and the crossing a pair snap takes for it.
struct Probe {
  double px, py;
  SnapResult result;

  Probe(double x, double y) : px(x), py(y) {}

  // Strictly within the squared radius of the point to be snapped. A
  // candidate that is not a number fails here, as every comparison with it
  // does.
  bool Within(double x, double y, double r2) const {
    return (x - px) * (x - px) + (y - py) * (y - py) < r2;
  }
  bool Take(double x, double y) {
    result = {true, x, y, std::sqrt((x - px) * (x - px) + (y - py) * (y - py))};
    return true;
  }
};

// The ends and the box of a straight piece: an edge of a polygon, a segment
// of a spline's curve, or the line through a line object's two ends. Its
// line is y = s x + b when sloped, else x = x1.
struct Segment {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  bool sloped = false;
  double s = 0, b = 0;

  void Ends(double ax, double ay, double bx, double by) {
    x1 = ax;
    y1 = ay;
    x2 = bx;
    y2 = by;
    xmin = ax < bx ? ax : bx;
    xmax = ax < bx ? bx : ax;
    ymin = ay < by ? ay : by;
    ymax = ay < by ? by : ay;
  }
  void Classify() {
    sloped = std::abs(x1 - x2) > 1e-5;
    if (sloped) {
      s = (y2 - y1) / (x2 - x1);
      b = y1 - s * x1;
    }
  }
  // The point to be snapped lies within the box widened by m on every side.
  bool Near(const Probe& at, double m) const {
    return at.px >= xmin - m && at.px <= xmax + m && at.py >= ymin - m && at.py <= ymax + m;
  }
  bool Holds(double x, double y) const { return xmin <= x && x <= xmax && ymin <= y && y <= ymax; }
};

// A point chain read without bounds checks: its y list must be as long as
// its x list, or it is the out-of-bounds failure its routine reports.
struct Chain {
  const double* x = nullptr;
  const double* y = nullptr;
  long n = 0;
  Chain(DoubleView X, DoubleView Y) {
    if (Y.Count() < X.Count()) throw OutOfBoundsException();
    x = X.data();
    y = Y.data();
    n = X.Count();
  }
  void Piece(long k, Segment& seg) const { seg.Ends(x[k], y[k], x[k + 1], y[k + 1]); }
};

// A line object with two coincident ends has no direction: it crosses nothing.
inline bool LineOf(const Objet_Dessin& line, Segment& seg) {
  seg.Ends(line.LPointsX[0], line.LPointsY[0], line.LPointsX[1], line.LPointsY[1]);
  if (seg.x1 == seg.x2 && seg.y1 == seg.y2) return false;
  seg.Classify();
  return true;
}

// Where two straight lines meet. Two vertical lines on exactly the same x
// give the common line, where the point to be snapped may move sideways.
enum class Meet { None, Point, CommonLine };
// y is computed on the flatter line (on q for equal slopes), or always on p
// when onFirst.
inline Meet Cross(const Segment& p, const Segment& q, bool onFirst, double& x, double& y) {
  if (p.sloped && q.sloped) {
    if (p.s == q.s) return Meet::None;
    x = (q.b - p.b) / (p.s - q.s);
    y = onFirst || std::abs(p.s) < std::abs(q.s) ? p.s * x + p.b : q.s * x + q.b;
    return Meet::Point;
  }
  if (p.sloped) {
    x = q.x1;
    y = p.s * x + p.b;
    return Meet::Point;
  }
  if (q.sloped) {
    x = p.x1;
    y = q.s * x + q.b;
    return Meet::Point;
  }
  if (p.x1 != q.x1) return Meet::None;
  x = p.x1;
  return Meet::CommonLine;
}

// An axis-parallel box (a rectangle, a rounded rectangle taken square, an
// oval's box): its side lines and their extents. Unturned, a box's bounds are
// its two corners; they are read from the corners, which are exact, rather
// than from the bounds, which the turned-corner computation leaves a few units
// in the last place away, enough to lose a crossing on a side or a shared side.
struct BoxSides {
  double X0, X1, Y0, Y1;
  double Min_x, Max_x, Min_y, Max_y;
  explicit BoxSides(const Objet_Dessin& o)
      : X0(o.LPointsX[0]), X1(o.LPointsX[1]), Y0(o.LPointsY[0]), Y1(o.LPointsY[1]) {
    Min_x = X0 < X1 ? X0 : X1;
    Max_x = X0 < X1 ? X1 : X0;
    Min_y = Y0 < Y1 ? Y0 : Y1;
    Max_y = Y0 < Y1 ? Y1 : Y0;
  }
  // No width or no height: no outline to cross.
  bool Flat() const { return !(Max_x > Min_x && Max_y > Min_y); }
};

// The crossings of a straight line with a box's sides, in the order the box
// snaps share: a sloped line meets the vertical sides, then the horizontal
// ones (a horizontal line gets no finite x there); a vertical line meets the
// horizontal sides only. take(x, y) judges each crossing within its side and
// ends the walk by returning true.
template <class Take_>
bool CrossBoxSides(const Segment& line, const BoxSides& r, Take_&& take) {
  if (line.sloped) {
    double y = line.s * r.X0 + line.b;
    if (r.Min_y <= y && y <= r.Max_y && take(r.X0, y)) return true;
    y = line.s * r.X1 + line.b;
    if (r.Min_y <= y && y <= r.Max_y && take(r.X1, y)) return true;
    double x = (r.Y0 - line.b) / line.s;
    if (r.Min_x <= x && x <= r.Max_x && take(x, r.Y0)) return true;
    x = (r.Y1 - line.b) / line.s;
    return r.Min_x <= x && x <= r.Max_x && take(x, r.Y1);
  }
  if (!(r.Min_x <= line.x1 && line.x1 <= r.Max_x)) return false;
  return take(line.x1, r.Y0) || take(line.x1, r.Y1);
}

// An ellipse with axes along the drawing's: centre, semi-axes, and the
// horizontal extent that a vertical line must meet (an arc's drawn part, an
// oval's box). A zero semi-axis leaves no curve to cross.
struct Ellipse {
  double xc = 0, yc = 0, a = 0, b = 0;
  double Min_x = 0, Max_x = 0;
  bool Flat() const { return !(a != 0 && b != 0); }
};
// The ellipse inscribed in an oval's box.
Ellipse OvalEllipse(const Objet_Dessin& oval);
// The whole ellipse an arc runs on.
Ellipse ArcEllipse(const Objet_Dessin& arc);

// The crossings of the line of slope s through (x1, y1) with the ellipse, as
// offsets u from the centre along x, the larger first; k is the line's height
// over the centre at u = 0. False when the line misses or only touches it.
inline bool SlopedRoots(double x1, double y1, double s, const Ellipse& e, double& u1, double& u2,
                        double& k) {
  k = (y1 - e.yc) - s * (x1 - e.xc);
  const double a2 = e.a * e.a, b2 = e.b * e.b;
  const double alpha = 1 / a2 + s * s / b2;
  const double beta = 2 * s * k / b2;
  const double gamma = k * k / b2 - 1;
  const double delta = beta * beta - 4 * alpha * gamma;
  if (!(delta > 0)) return false;
  const double q = std::sqrt(delta);
  u1 = (q - beta) * 0.5 / alpha;
  u2 = -(q + beta) * 0.5 / alpha;
  return true;
}

// Half the chord that a line at distance d from the centre, across the axis
// of squared semi-axis p2, cuts from an ellipse whose other squared semi-axis
// is q2: not a number when the line passes beside it.
inline double HalfChord(double d, double p2, double q2) { return std::sqrt((1 - d * d / p2) * q2); }
inline double VerticalHalfChord(double x0, const Ellipse& e) {
  return HalfChord(x0 - e.xc, e.a * e.a, e.b * e.b);
}

// On an oval's ellipse within the residual the arcs are held to: for a
// circle the distance to the centre, else the ellipse's equation.
bool On_Ellipse(double x, double y, const Ellipse& e);

}  // namespace SnapSupport
}  // namespace Geometrie
