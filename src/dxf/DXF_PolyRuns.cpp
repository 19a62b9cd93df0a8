// The walk along a polyline's vertices: straight segments gather into runs,
// each bulged segment becomes an arc and ends the run before it, and a
// closed polyline runs back to its first vertex through the last vertex's
// bulge.
#include <cmath>

#include "document/WDessin.h"
#include "dxf/DXF_Module.h"
#include "dxf/DXF_Polyline.h"
#include "geometry/Geometrie.h"

namespace DXF_Module {

namespace {

// Whether the arc of a bulged segment is one to draw: finite and within the
// sink's drawing; else the segment is drawn straight.
bool Arc_Drawable(const Point3D& p, const Point3D& q, const PolylineSink& sink) {
  const BulgeArc a = Bulge_To_Arc(p.x, p.y, q.x, q.y, p.z);
  return a.Finite() && sink.Kept(a.cx - a.r, a.cy - a.r) && sink.Kept(a.cx + a.r, a.cy + a.r);
}

}  // namespace

void Place_Vertices(std::vector<Point3D>& vertices, bool mirrored, double scale, double ySign) {
  const double xSign = mirrored ? -1 : 1;
  for (Point3D& p : vertices) {
    p.x = xSign * p.x / scale;
    p.y = ySign * p.y / scale;
    p.z = xSign * p.z;
  }
}

void Output_To_Drawing(PairReader& in, QByteArrayView kind, const EntityCommon& common,
                       std::vector<Point3D>& vertices, bool mirrored, bool twoPointLines,
                       bool arcsDashed, const std::function<void(PolylineSink&)>& output) {
  if (!common.Accepted(kind)) return;
  Place_Vertices(vertices, mirrored, Coef_Ech, -1);
  for (const Point3D& p : vertices) {
    if (!Coordinate_Kept(p.x) || !Coordinate_Kept(p.y)) {
      Count_Out_Of_Range(kind);
      return;
    }
  }
  const std::int64_t before = Drawing().Dim_Liste;
  DrawingSink sink(in, common, twoPointLines, arcsDashed);
  output(sink);
  Count_Read(kind, Drawing().Dim_Liste - before);
}

std::vector<Point3D> Walk_Polyline(std::vector<Point3D> v, bool closed, const WalkRules& rules,
                                   PolylineSink& sink) {
  for (Point3D& p : v) p.z = Bulge_Value(p.z);
  if (closed && v.size() >= 2) {
    const Point3D first = v.front();
    const Point3D& last = v.back();
    const bool meets = Geometrie::Points_egal(first.x, first.y, last.x, last.y);
    // Two half circles over one diameter, turning the same way: one circle.
    if (v.size() == 2 && !meets && first.z == last.z && std::abs(first.z) == 1) {
      sink.Circle((first.x + last.x) * 0.5, (first.y + last.y) * 0.5,
                  std::hypot(last.x - first.x, last.y - first.y) * 0.5);
      return {};
    }
    if (!meets) v.push_back(Point3D{first.x, first.y, 0});
  }
  // A run holds at most every vertex: one allocation each, not one per
  // doubling.
  std::vector<double> xs;
  std::vector<double> ys;
  xs.reserve(v.size());
  ys.reserve(v.size());
  auto flush = [&] {
    if (xs.size() >= 2) sink.Run(std::move(xs), std::move(ys));
    xs.clear();
    ys.clear();
  };
  std::size_t runStart = 0;
  for (std::size_t m = 0; m + 1 < v.size(); ++m) {
    const Point3D& p = v[m];
    const Point3D& q = v[m + 1];
    if (p.z == 0 || !Arc_Drawable(p, q, sink)) {
      xs.push_back(p.x);
      ys.push_back(p.y);
      continue;
    }
    // The run before the arc ends at the arc's start; a bulged segment that
    // begins the run leaves no run.
    if (!xs.empty()) {
      xs.push_back(p.x);
      ys.push_back(p.y);
    }
    if (rules.arcBeforeRun) {
      sink.Arc(p.x, p.y, q.x, q.y, p.z);
      flush();
    } else {
      flush();
      sink.Arc(p.x, p.y, q.x, q.y, p.z);
    }
    runStart = m + 1;
  }
  if (rules.keepLastRun) {
    if (runStart >= v.size()) return {};
    return std::vector<Point3D>(v.begin() + static_cast<std::ptrdiff_t>(runStart), v.end());
  }
  if (!xs.empty() && !v.empty()) {
    xs.push_back(v.back().x);
    ys.push_back(v.back().y);
  }
  flush();
  return {};
}

}  // namespace DXF_Module
