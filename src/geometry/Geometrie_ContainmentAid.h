// Aids for testing many objects against one outline, each giving exactly the
// answer of the plain test: a grid over the outline that knows where the
// point vote cannot depend on anything but the cell, and the containment
// polygons of curved objects kept from one test to the next.
#pragma once

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "geometry/Geometrie.h"

namespace Geometrie {

// Cells over an outline's bounds. A cell that no edge comes near is "clear":
// a point in it whose coordinates stay away from every vertex coordinate
// meets each of the vote's four rays in edge interiors only, well away from
// the point, so all four rays count the true crossings and the vote is the
// cell's even-odd side. Everywhere else the vote itself is needed.
class OutlineCells {
 public:
  OutlineCells(DoubleView X, DoubleView Y, const PreparedOutline& prepared);

  // What the cells tell about the points of a box: `side` +1 (inside) or -1
  // (outside) for every point of it except those lying exactly on a vertex
  // coordinate, which the given ranges hold; 0 when only the vote can tell.
  struct BoxSide {
    int side = 0;
    const double *xb = nullptr, *xe = nullptr, *yb = nullptr, *ye = nullptr;
    // Whether the point needs the vote.
    bool Exact(double x, double y) const {
      return std::binary_search(xb, xe, x) || std::binary_search(yb, ye, y);
    }
  };
  BoxSide SideOfBox(double minx, double miny, double maxx, double maxy) const;
  // +1 inside, -1 outside, 0 when only the vote can tell.
  int SideOf(double x, double y) const;

 private:
  static bool OnLevelSpan(double lo, double hi,
                          const std::vector<std::pair<double, double>>& spans);
  long CellX(double x) const;
  long CellY(double y) const;

  bool usable_ = false;
  double x0_ = 0, y0_ = 0, cw_ = 1, ch_ = 1, perX_ = 1, perY_ = 1;
  long nx_ = 0, ny_ = 0;
  std::vector<signed char> side_;  // per cell: +1, -1, 0 near an edge or unknown
  // Inside and outside cells among those before (i, j), at j * (nx + 1) + i.
  std::vector<std::int32_t> inside_, outside_;
  std::vector<double> xs_, ys_;  // the vertices' coordinates, sorted
  // Spans that nearly level edges cover across them: the vote skips such an
  // edge on the rays along it, so points within its span need the vote.
  std::vector<std::pair<double, double>> levelX_, levelY_;
};

// The box of a polygon's points, when they are all numbers.
struct PointsBox {
  bool boxed = false;
  double minx = 0, miny = 0, maxx = 0, maxy = 0;
};

// The polygons that stand for curved and boxed objects in the containment
// test, kept while their objects stay as they were when converted.
class ContainmentPolygons {
 public:
  struct Kept {
    std::vector<double> key;     // what the conversion read of the object
    Ref<Objet_Polygon> polygon;  // null when the conversion failed
    PointsBox box;
    std::vector<double> xs, ys;  // the polygon's coordinates, sorted
  };
  // The polygon of an arc, an oval, a rounded rectangle or a rectangle (the
  // containment test's `kind` of it), made now or kept from an earlier test
  // of the object as it stands.
  const Kept* Of(const Obj& inner, int kind);
  void Clear() { kept_.clear(); }

 private:
  // So many objects at most are kept; the others are converted each time.
  static constexpr std::size_t kMostKept = 20000;
  std::unordered_map<const Objet_Dessin*, Kept> kept_;
  Kept unkept_;
  std::vector<double> key_;
};

// Objet_In_Polygon with the outline prepared, answered through the cells
// where they tell and through kept polygons when given.
bool Objet_In_Polygon(const Obj& inner, const Obj& outline, const PreparedOutline& prepared,
                      const OutlineCells& cells, ContainmentPolygons* kept);

}  // namespace Geometrie
