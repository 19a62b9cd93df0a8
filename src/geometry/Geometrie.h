// The plane-geometry module: angles, distances, rotations, point tests per
// object kind, polygon and spline tests, containment and rectangle-crossing
// tests, line intersections and the conversion of curves and boxes into
// polygons. Routines that find points return them: the crossing routines a
// Crossing (or Crossings), the intersection snaps a SnapResult.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "geometry/Crossings.h"
#include "geometry/EquationDroite.h"
#include "geometry/Point.h"
#include "geometry/SnapResult.h"
#include "platform/RuntimeFailure.h"
#include "platform/SmallDoubleArray.h"

class Objet_Dessin;
class Objet_Polygon;
class Objet_Spline;
class Objet_String;
class Objet_Texture;

namespace Geometrie {

class OutlineSearch;
using Obj = Ref<Objet_Dessin>;
using Coords = CheckedArray<double>;

// The largest coordinate, in drawing units, that a drawing takes from
// outside or from a command: beyond it the routines that draw, convert and
// cross objects lose every digit that matters, and further ones overflow.
inline constexpr double MaxCoordinate = 1e12;
// Whether a coordinate lies within MaxCoordinate (never a NaN or infinity).
inline bool Within_Reach(double v) { return v >= -MaxCoordinate && v <= MaxCoordinate; }
// Whether the box of half sizes rx, ry (either sign) about (cx, cy) lies
// within it.
inline bool Box_Within_Reach(double cx, double cy, double rx, double ry) {
  return Within_Reach(cx - rx) && Within_Reach(cx + rx) && Within_Reach(cy - ry) &&
         Within_Reach(cy + ry);
}

// --- Module variables ----------------------------------------------------------
// One line equation per edge of the outline last prepared; entry 0 unused.
inline CheckedArray<Ref<EquationDroite>> Tab_EquaDroite{Ref<EquationDroite>()};
// The angular dimension tool's two reference lines, vertex, directions and
// working distances.
inline double geo_x1 = 0, geo_y1 = 0, geo_x2 = 0, geo_y2 = 0;
inline double geo_x3 = 0, geo_y3 = 0, geo_x4 = 0, geo_y4 = 0;
inline double geo_cx = 0, geo_cy = 0;
inline double geo_angle1 = 0, geo_angle2 = 0;
inline double geo_Dist1 = 0, geo_Dist2 = 0, geo_Dist3 = 0, geo_Dist4 = 0;

// A point the snaps move: a snap that found a point gives it that point, a
// miss leaves it where it was.
struct SnapPoint {
  double x = 0;
  double y = 0;
  bool Take(const SnapResult& r) {
    if (!r.found) return false;
    x = r.x;
    y = r.y;
    return true;
  }
};

// Puts the module variables above back to their starting values.
inline void Clear_Results() {
  Tab_EquaDroite = CheckedArray<Ref<EquationDroite>>{Ref<EquationDroite>()};
  geo_x1 = geo_y1 = geo_x2 = geo_y2 = geo_x3 = geo_y3 = geo_x4 = geo_y4 = 0;
  geo_cx = geo_cy = geo_angle1 = geo_angle2 = 0;
  geo_Dist1 = geo_Dist2 = geo_Dist3 = geo_Dist4 = 0;
}

// --- Plane primitives ------------------------------------------------------------
double Angle2Pt(double x1, double y1, double x2, double y2);
double Angle2Pt(const Point& p1, const Point& p2);
double Angle_equi_ellipse(double a, double rx, double ry);
// The parameters on the ellipse of radii rx, ry where an arc starting at A
// degrees and sweeping S degrees begins and ends: the angles themselves on
// a circle, the equal-angle ones on an ellipse.
void ArcEllipseAngles(double A, double S, double rx, double ry, double& a, double& b);
bool Angle_In_Two_Other(double a, double b1, double b2, double margin);
double Delta_Angle(double first, double second);
double Distance(double x1, double y1, double x2, double y2);
double Distance(const Point& p1, const Point& p2);
double Dist_Point_Line(double px, double py, double x1, double y1, double x2, double y2);
double Longueur_Arc(double cx, double cy, double rx, double ry, double start, double end);
bool Point2_In_Line(double px, double py, double x1, double y1, double x2, double y2);
// Of (x1, y1) and (x2, y2), the one nearer (px, py); a tie gives the second.
Point PointPlusProche(double px, double py, double x1, double y1, double x2, double y2);
bool Points_egal(double x1, double y1, double x2, double y2);
Point Point_Perpendiculaire(double px, double py, double x1, double y1, double x2, double y2);
// (px, py) turned about (cx, cy) by angle radians.
Point Rotate_Point(double cx, double cy, double px, double py, double angle);
// An angle in radians beyond a turn either way, less its whole turns: added
// to another direction, a huge angle would swallow it. Within a turn it is
// left exactly as it is.
double Within_Turn(double angle);
void rotation_Pt_GtoL(double& x, double& y, double angle);
void rotation_Pt_LtoG(double& x, double& y, double angle);
bool Test_PtInRect(double px, double py, double left, double top, double right, double bottom);

// --- Point tests on objects -------------------------------------------------------
bool Point_In_Line(double px, double py, double x1, double y1, double x2, double y2, double tol);
// Point_In_Line's test itself, inline for loops that make many of them:
// within tol of the segment's box, and of its line unless it is vertical.
inline bool PointNearSegment(double px, double py, double x1, double y1, double x2, double y2,
                             double tol) {
  if (px < std::min(x1, x2) - tol || px > std::max(x1, x2) + tol || py < std::min(y1, y2) - tol ||
      py > std::max(y1, y2) + tol)
    return false;
  if (std::abs(x2 - x1) <= 1e-5) return true;
  const double m = (y2 - y1) / (x2 - x1);
  const double off = std::abs(py - m * px - (y1 - m * x1));
  // The divisor is at least 1, so an offset already under tol stays under
  // it: the root is taken only when it can decide.
  if (off < tol) return true;
  return off / std::sqrt(m * m + 1) < tol;
}
bool Point_In_Line(double x, double y, const Obj& line, double tol);
bool Point_Extremite_Ligne(double x, double y, const Obj& line);
bool Point_In_Oval(double px, double py, double cx, double cy, double rx, double ry, double a);
bool Point_In_Oval(double x, double y, const Obj& box);
bool Point_In_Rect(double x, double y, const Obj& obj);
bool Point_In_Arc(double x, double y, const Obj& arc);
bool Point_On_Arc(double x, double y, const Obj& arc);

// --- Polygon and spline tests -----------------------------------------------------
// The edges the polygon hit test and the point-in-polygon vote have read,
// one by one or in walks over every edge (for tests and benchmarks).
inline std::int64_t Polygon_Edges_Read = 0;
void Construc_TabEquaDroite(DoubleView X, DoubleView Y);
bool Point_In_Polygon(double x, double y, DoubleView X, DoubleView Y);
// The same answer without the equation table (Construc_TabEquaDroite),
// each edge's equation made as it is asked for: for outlines too long to
// hold one.
bool Point_In_Polygon_Walked(double x, double y, DoubleView X, DoubleView Y);
bool Clic_On_Polygon(double x, double y, DoubleView X, DoubleView Y, bool filled, double tol,
                     std::int64_t& edge, bool centre);
// The same, asking search (made of X, Y) for the edges near the point and
// whether the outline holds it, when it is given and can answer; the shared
// edge table is then left alone.
bool Clic_On_Polygon(double x, double y, DoubleView X, DoubleView Y, bool filled, double tol,
                     std::int64_t& edge, bool centre, const OutlineSearch* search);
Ref<Point> Calcul_Center_Polygon(DoubleView X, DoubleView Y);
bool Is_Polygon_Simple(DoubleView X, DoubleView Y);
bool Point_In_Spline(double x, double y, const Ref<Objet_Spline>& spline);

// A polygon prepared for many point tests against it (a lasso's outline and
// the objects of one drag step): its edge equations, and its edges sorted
// into bands across each axis, so that a test follows only the edges whose
// band holds the point. It answers as Point_In_Polygon with the polygon's
// points and their edge table; the shared edge table is left alone.
class PreparedOutline {
 public:
  PreparedOutline(DoubleView X, DoubleView Y);

  const Coords& X() const { return X_; }
  const Coords& Y() const { return Y_; }
  // The equation of the edge from point i - 1 to point i (1 to the last
  // index), as the edge table holds it.
  const EquationDroite& Equation(long i) const {
    return equations_.at(static_cast<std::size_t>(i));
  }
  // The edges a ray along an axis from a point meets at most: those of the
  // band across y (horizontal rays) or across x (vertical rays) that holds
  // the point's coordinate c, every edge whose span holds c and maybe
  // others; all of them when a coordinate is not a number.
  struct Offer {
    bool every = false;
    std::uint32_t from = 0, to = 0;
  };
  Offer EdgesAcross(bool horizontal, double c) const;
  template <class F>
  void ForEdges(bool horizontal, const Offer& o, F&& edge) const {
    if (o.every) {
      for (long i = 1; i <= X_.LastIndex(); ++i) edge(i);
      return;
    }
    const std::vector<std::int32_t>& edges = bands_[horizontal ? 1 : 0].edges;
    for (std::uint32_t j = o.from; j < o.to; ++j) edge(edges[j]);
  }

 private:
  struct Bands {
    bool all = true;  // the coordinates are not all numbers: every edge
    double lo = 0, hi = 0, width = 1;
    long count = 1;
    std::vector<std::uint32_t> start;  // band k's edges: start[k] .. start[k + 1]
    std::vector<std::int32_t> edges;
    long Of(double c) const;
  };
  static void Sort(DoubleView C, Bands& b);
  Coords X_, Y_;
  std::vector<EquationDroite> equations_;
  Bands bands_[2];  // across x (the vertical rays), across y (the horizontal ones)
};
bool Point_In_Polygon(double x, double y, const PreparedOutline& outline);
// Point_In_Spline with the spline's curve prepared once (from its
// LocalPointsX, LocalPointsY): the same answer, the shared edge table left
// alone.
bool Point_In_Spline(double x, double y, const Ref<Objet_Spline>& spline,
                     const PreparedOutline& curve);

// --- Containment -------------------------------------------------------------------
bool Objet_In_Arc(const Obj& inner, const Obj& outline);
bool Objet_In_Oval(const Obj& inner, const Obj& outline);
bool Objet_In_Polygon(const Obj& inner, const Obj& outline);
// The same, with the outline prepared once for many objects; the shared edge
// table is left built from whatever the test last needed.
bool Objet_In_Polygon(const Obj& inner, const Obj& outline, const PreparedOutline& prepared);
bool Objet_In_Spline(const Obj& inner, const Obj& outline);

// --- Rectangle crossing ---------------------------------------------------------------
bool Test_Intersection_Ligne_Rect(const Obj& segment, const Obj& rect);
bool Test_Intersection_Polygon_Rect(const Obj& points, const Obj& rect);
bool Test_Intersection_Spline_Rect(const Ref<Objet_Spline>& spline, const Obj& rect);
bool Test_Intersection_Texture_Rect(const Ref<Objet_Texture>& texture, const Obj& rect);
bool Test_Intersection_String_Rect(const Ref<Objet_String>& text, const Obj& rect);
bool Objet_Cut_By(const Obj& obj, const Obj& rect);
bool Test_Intersection_Rect_Rect(const Obj& box, const Obj& rect);
bool Test_Intersection_Arc_Rect(const Obj& arc, const Obj& rect);
bool Test_Intersection_Oval_Rect(const Obj& oval, const Obj& rect);
bool Test_Intersection_RRect_Rect(const Obj& rrect, const Obj& rect);

// --- Intersections ---------------------------------------------------------------------
// The point where the line (x1, y1)-(x2, y2) crosses (x3, y3)-(x4, y4), in
// p1 (p2 repeats it); none when they are parallel without a shared end.
Crossing Intersection_Ligne_Ligne(double x1, double y1, double x2, double y2, double x3, double y3,
                                  double x4, double y4);
Crossing Intersection_Ligne_Ligne(const Obj& line1, const Obj& line2);
// The same for line 1 given by its equation (y = a1 x + b1, or x = x0 when
// not nv1) and line 2 by two points; two lines that are one meet at
// (x1, y1).
Crossing Intersection2_Ligne_Ligne(double x0, double a1, double b1, bool nv1, double x1, double y1,
                                   double x2, double y2);
// The same for two lines given by their equations (line 2's vertical at
// x02). Two lines that are one meet at coincident; two vertical ones at the
// same x at (x01, coincident.Y).
Crossing Intersection3_Ligne_Ligne(double x01, double a1, double b1, bool nv1, double x02,
                                   double a2, double b2, bool nv2, const Point& coincident);
// The two points where two circles meet (the same point twice where they
// touch); none when they do not.
Crossings Intersection_Cercle_Cercle(double x1, double y1, double r1, double x2, double y2,
                                     double r2);
// The points where the line (x1, y1)-(x2, y2) meets the arc, and with
// withRadii its two radii, into points; answers the index of the last (-1:
// none, 0 on a failure). With ellipse, also the line's two crossings with
// the arc's whole ellipse (none: the line's own points).
std::int64_t Intersection_Ligne_Arc(double x1, double y1, double x2, double y2, const Obj& arc,
                                    bool withRadii, Crossings& points, Crossing* ellipse = nullptr);
// The two points where the line (x1, y1)-(x2, y2) crosses the ellipse of
// centre (xc, yc), half axes a and b, turned by turn degrees; none when it
// misses or only touches it.
Crossing Intersection_Ligne_Oval(double x1, double y1, double x2, double y2, double xc, double yc,
                                 double a, double b, double turn);
Crossing Intersection_Ligne_Oval(double x1, double y1, double x2, double y2, const Obj& oval);
// The points where the line (x1, y1)-(x2, y2) crosses the box's outline:
// two, or one (repeated in p2); with none, both points hold the line's first
// point.
Crossing Intersection_Ligne_Rect(double x1, double y1, double x2, double y2, const Obj& box);

// --- Intersection snaps -----------------------------------------------------------------
// Each answers the first crossing of its two objects, in its own order, that
// lies strictly within its snap radius of the point to be snapped (px, py).
// The dispatcher picks the routine from the kinds of any two objects and
// hands them over in the order it expects.
SnapResult Intersection_Objets(const Obj& first, const Obj& second, double px, double py);
SnapResult Intersection_Line_Line(const Obj& a, const Obj& b, double px, double py);
SnapResult Intersection_Line_Rect(const Obj& line, const Obj& box, double px, double py);
SnapResult Intersection_Line_Oval(const Obj& line, const Obj& oval, double px, double py);
SnapResult Intersection_Line_Arc(const Obj& line, const Obj& arc, double px, double py);
SnapResult Intersection_Arc_Arc(const Obj& a, const Obj& b, double px, double py);
SnapResult Intersection_Oval_Arc(const Obj& oval, const Obj& arc, double px, double py);
SnapResult Intersection_Oval_Oval(const Obj& a, const Obj& b, double px, double py);
SnapResult Intersection_Rect_Rect(const Obj& a, const Obj& b, double px, double py);
SnapResult Intersection_Rect_Oval(const Obj& box, const Obj& oval, double px, double py);
SnapResult Intersection_Rect_Arc(const Obj& box, const Obj& arc, double px, double py);
SnapResult Intersection_Polygon_Line(const Obj& polygon, const Obj& line, double px, double py);
SnapResult Intersection_Polygon_Arc(const Obj& polygon, const Obj& arc, double px, double py);
SnapResult Intersection_Polygon_Oval(const Obj& polygon, const Obj& oval, double px, double py);
SnapResult Intersection_Polygon_Polygon(const Obj& a, const Obj& b, double px, double py);
SnapResult Intersection_Polygon_Rect(const Obj& polygon, const Obj& box, double px, double py);
SnapResult Intersection_Polygon_Spline(const Obj& polygon, const Ref<Objet_Spline>& spline,
                                       double px, double py);
SnapResult Intersection_Spline_Line(const Ref<Objet_Spline>& spline, const Obj& line, double px,
                                    double py);
SnapResult Intersection_Spline_Rect(const Ref<Objet_Spline>& spline, const Obj& box, double px,
                                    double py);
SnapResult Intersection_Spline_Oval(const Ref<Objet_Spline>& spline, const Obj& oval, double px,
                                    double py);
SnapResult Intersection_Spline_Arc(const Ref<Objet_Spline>& spline, const Obj& arc, double px,
                                   double py);
SnapResult Intersection_Spline_Spline(const Ref<Objet_Spline>& a, const Ref<Objet_Spline>& b,
                                      double px, double py);

// --- Conversions to polygons ---------------------------------------------------------
Ref<Objet_Polygon> DoConvertOvalToPolygon(double x1, double y1, double x2, double y2, double start,
                                          double sweep, double step);
Ref<Objet_Polygon> DoConvertOvalToPolygon(const Obj& oval, double start, double sweep, double step);
Ref<Objet_Polygon> DoConvertArcToPolygon(const Obj& arc);
Ref<Objet_Polygon> DoConvertRectToPolygon(const Obj& rect);
Ref<Objet_Polygon> DoConvertRRectToPolygon(const Obj& rrect);
// The rounded rectangle's outline with the corner diameters given, carrying
// no hatch or texture.
Ref<Objet_Polygon> RRectOutlinePolygon(const Obj& rrect, double diam1, double diam2);

// --- Shape recognition ----------------------------------------------------------------
// The object that stands for a freehand stroke: the stroke itself, or a new
// object of the shape it resembles with the stroke's attributes and layer.
// With circlesOnly (the DXF readers) only a circle is ever recognised and
// anything else comes back untouched.
Obj Reco_Forme(const Obj& stroke, bool circlesOnly);

}  // namespace Geometrie
