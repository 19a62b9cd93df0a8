// The POLYLINE readers: the header record, its VERTEX records and the
// SEQEND that ends them. The ENTITIES one adds the polyline's runs, arcs
// and mesh faces to the drawing being imported; the block one keeps them
// in block form for the block's insertions. A missing SEQEND ends the
// vertices at the next entity, which is then read as its own.
#include "dxf/DXF_Polyline.h"

#include "document/WDessin.h"
#include "dxf/DXF_Module.h"

namespace DXF_Module {

namespace {

// One POLYLINE as the file gives it.
struct PolylineRecords {
  explicit PolylineRecords(bool block) : common(block) {}
  EntityCommon common;
  bool closed = false;
  // The extrusion points away from the viewer: the polyline is seen from
  // behind, mirrored about the y axis.
  bool mirrored = false;
  std::vector<Point3D> vertices;
  std::vector<Face> faces;

  void Read(PairReader& in);
  void Output(PolylineSink& sink);
};

void PolylineRecords::Read(PairReader& in) {
  // The header, up to its first code-0 pair.
  do {
    in.Read();
    switch (in.LVariant1) {
      case 0: break;
      case 70: closed = (in.Int() & 1) != 0; break;
      case 230: mirrored = in.Num() < 0; break;
      default: common.Take(in); break;
    }
  } while (in.LVariant1 != 0 && !in.AtEnd());
  // Each VERTEX up to the next code-0 pair. A vertex without its own x or
  // y repeats the one before it.
  double x = 0;
  double y = 0;
  while (in.LVariant1 == 0 && in.Is("VERTEX") && !in.AtEnd()) {
    double bulge = 0;
    bool face = false;
    Face numbers{};
    do {
      in.Read();
      switch (in.LVariant1) {
        case 10: x = in.Num(); break;
        case 20: y = in.Num(); break;
        case 42: bulge = in.Num(); break;
        case 70: face = in.Int() == 128; break;
        case 71:
        case 72:
        case 73:
        case 74: numbers[static_cast<std::size_t>(in.LVariant1 - 71)] = in.Int(); break;
        case 370: common.Take(in); break;
        default: break;
      }
    } while (in.LVariant1 != 0 && !in.AtEnd());
    // A face record is a vertex too: the mesh's numbers count it.
    vertices.push_back(Point3D{x, y, Bulge_Value(bulge)});
    if (face) faces.push_back(numbers);
  }
}

void PolylineRecords::Output(PolylineSink& sink) {
  if (faces.empty()) {
    Walk_Polyline(std::move(vertices), closed, WalkRules{}, sink);
    return;
  }
  // A mesh: its faces over the points of its last run (all of them, as a
  // mesh has no bulges); two points are a line.
  std::vector<Point3D> points =
      Walk_Polyline(std::move(vertices), false, WalkRules{.keepLastRun = true}, sink);
  if (points.size() == 2) {
    sink.Run({points[0].x, points[1].x}, {points[0].y, points[1].y});
  } else if (points.size() >= 3) {
    Polyface_Output(points, faces, sink);
  }
}

}  // namespace

void Read_DXF_Polyline(PairReader& in) {
  Fl_Entitie_Visible = true;
  PolylineRecords g(false);
  g.Read(in);
  Output_To_Drawing(in, "POLYLINE", g.common, g.vertices, g.mirrored, true, false,
                    [&](PolylineSink& sink) { g.Output(sink); });
}

void Read_DXF_Block_Polyline(PairReader& in, std::int64_t block) {
  Guarded("DXF_Module:Read_DXF_Block_Polyline", [&] {
    PolylineRecords g(true);
    g.Read(in);
    Place_Vertices(g.vertices, g.mirrored, 1, 1);
    BlockSink sink(g.common, block, true);
    g.Output(sink);
  });
}

}  // namespace DXF_Module
