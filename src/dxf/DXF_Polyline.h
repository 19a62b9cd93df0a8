// What the polyline readers share (POLYLINE and LWPOLYLINE, in the ENTITIES
// section and in block definitions): a vertex with the bulge of the
// segment that leaves it, the arc a bulge describes, the walk that cuts a
// vertex list into straight runs, arcs and circles, the polyface mesh's
// faces and outlines, and the sinks that turn each piece into an object of
// the drawing or of a block.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "dxf/DXF_Entity.h"
#include "objects/Objet_Dessin.h"

class Objet_RRect;

namespace DXF_Module {

// A vertex: its position and the bulge of the segment that starts at it
// (the tangent of a quarter of the arc's included angle, positive
// counter-clockwise with Y up).
struct Point3D {
  double x = 0;
  double y = 0;
  double z = 0;
};

// The circular arc of a bulged segment from P to Q, worked out with Y
// down: centre, radius, the directions from the centre to P and to Q
// (radians, 0 up to 2 pi, from +x towards +y) and the signed sweep from P
// to Q (radians, negative for a positive bulge).
struct BulgeArc {
  double cx = 0;
  double cy = 0;
  double r = 0;
  double start = 0;
  double end = 0;
  double sweep = 0;
  // Every value finite.
  bool Finite() const;
};
BulgeArc Bulge_To_Arc(double px, double py, double qx, double qy, double bulge);

// A bulge as read: one that is not finite counts as none.
double Bulge_Value(double b);

// The outline of a rounded rectangle whose corners are quarter circles, in
// the drawing's frame: from the start of its first side round the box, each
// vertex with the bulge of the side that leaves it as a file gives it (Y
// up), a side its corners take whole leaving no vertex. Empty for corners
// that are quarter ellipses, which no bulge makes, or a box of no finite
// size.
std::vector<Point3D> Rounded_Box_Outline(const Objet_RRect& r);

// The rounded rectangle whose outline (as above, from any of its vertices
// and either way round) a closed polyline's vertices are, the closing one
// left out: four quarter turns of one radius and straight sides; null for
// any other outline.
Ref<Objet_RRect> Rounded_Box_Of(const std::vector<Point3D>& vertices);

// Whether two rounded rectangles are one: the same box, corners and turn,
// but for the last digits.
bool Same_Rounded_Box(const Objet_RRect& a, const Objet_RRect& b);

// Vertices as read made the drawing's or the block's: divided by scale, Y
// times ySign; an entity seen from behind (its extrusion pointing away) is
// mirrored about the y axis, its bulges turning the other way.
void Place_Vertices(std::vector<Point3D>& vertices, bool mirrored, double scale, double ySign);
class PolylineSink;

// The drawing's part of an ENTITIES polyline reader, once its pairs are
// read: an entity accepted, its vertices placed and within the drawing
// (else counted out of range), output is handed a DrawingSink (see below)
// and the entity is counted read with the objects it made.
void Output_To_Drawing(PairReader& in, QByteArrayView kind, const EntityCommon& common,
                       std::vector<Point3D>& vertices, bool mirrored, bool twoPointLines,
                       bool arcsDashed, const std::function<void(PolylineSink&)>& output);

// Where a walk's pieces go. The points are in the sink's frame: drawing
// units with Y down for the drawing, file units with Y up for a block.
class PolylineSink {
 public:
  virtual ~PolylineSink() = default;
  // Whether a piece of this size is one the sink's drawing holds.
  virtual bool Kept(double x, double y) const = 0;
  // The bulged segment from P to Q.
  virtual void Arc(double px, double py, double qx, double qy, double bulge) = 0;
  // A whole circle.
  virtual void Circle(double cx, double cy, double r) = 0;
  // A straight run of two points or more, or a face or outline of a mesh
  // (always a polygon).
  virtual void Run(std::vector<double>&& xs, std::vector<double>&& ys) = 0;
  virtual void Polygon(std::vector<double>&& xs, std::vector<double>&& ys) = 0;
};

// How a walk orders and closes its pieces.
struct WalkRules {
  // A bulged segment's arc comes before the run that leads up to it
  // (POLYLINE), else after it (LWPOLYLINE).
  bool arcBeforeRun = true;
  // The last run is kept for the mesh instead of being drawn.
  bool keepLastRun = false;
};

// Walks the vertices of one polyline. A closed one gets a copy of its first
// vertex at the end (unless its last vertex already lies there), so that
// the last vertex's bulge governs the closing segment; a closed one of two
// vertices whose bulges are both 1 or both -1 is one circle. Gives back
// the last run's points when the rules keep it (empty otherwise).
std::vector<Point3D> Walk_Polyline(std::vector<Point3D> vertices, bool closed,
                                   const WalkRules& rules, PolylineSink& sink);

// A polyface mesh's face record: vertex numbers of groups 71 to 74 (a
// negative one starts an invisible edge, 0 is none).
using Face = std::array<std::int64_t, 4>;

// The faces of a mesh over its points: each face of four vertices becomes
// a closed polygon; the visible edges of the others are chained into
// outlines, each a polygon. A face that names a vertex outside the points
// is left out, and counted in g_state.Faces_Left_Out.
void Polyface_Output(const std::vector<Point3D>& points, const std::vector<Face>& faces,
                     PolylineSink& sink);

// The chaining of edges into outlines, on its own: each outline as the
// vertex numbers it passes through.
struct Edge {
  std::int64_t vertex1 = 0;
  std::int64_t vertex2 = 0;
};
std::vector<std::vector<std::int64_t>> Chain_Edges(const std::vector<Edge>& edges);

// The sinks. The drawing's adds each piece to Module1::FDessin through its
// Add_*; arcs and circles take the entity's layer (and, when arcsDashed,
// its dash pattern), runs and faces its layer and dash pattern. A run of two
// points is a line when twoPointLines.
class DrawingSink : public PolylineSink {
 public:
  DrawingSink(PairReader& in, const EntityCommon& common, bool twoPointLines, bool arcsDashed);
  bool Kept(double x, double y) const override;
  void Arc(double px, double py, double qx, double qy, double bulge) override;
  void Circle(double cx, double cy, double r) override;
  void Run(std::vector<double>&& xs, std::vector<double>&& ys) override;
  void Polygon(std::vector<double>&& xs, std::vector<double>&& ys) override;

 private:
  void Added(std::int64_t before, bool dashed);
  PairReader& in_;
  const EntityCommon& common_;
  bool twoPointLines_;
  bool arcsDashed_;
  std::int64_t colour_;
  QString hex_;
};

// The block's builds each piece in block form (file units, Y up; an arc as
// centre, radius, start and end angles counter-clockwise; a circle as
// centre and radii) and appends it to TabBlock(block).LObjet.
class BlockSink : public PolylineSink {
 public:
  BlockSink(const EntityCommon& common, std::int64_t block, bool twoPointLines);
  bool Kept(double x, double y) const override;
  void Arc(double px, double py, double qx, double qy, double bulge) override;
  void Circle(double cx, double cy, double r) override;
  void Run(std::vector<double>&& xs, std::vector<double>&& ys) override;
  void Polygon(std::vector<double>&& xs, std::vector<double>&& ys) override;

 private:
  void Append(const Ref<Objet_Dessin>& obj);
  const EntityCommon& common_;
  std::int64_t block_;
  bool twoPointLines_;
};

}  // namespace DXF_Module
