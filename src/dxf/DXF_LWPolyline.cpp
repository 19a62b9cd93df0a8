// The LWPOLYLINE readers: the vertices and bulges of one entity, walked
// into polygons for its straight runs and arcs for its bulged segments; the
// ENTITIES one adds them to the drawing being imported, the block one keeps
// them in block form.
#include "document/WDessin.h"
#include "dxf/DXF_Module.h"
#include "dxf/DXF_Polyline.h"
#include "objects/Objet_RRect.h"

namespace DXF_Module {

namespace {

// One LWPOLYLINE as the file gives it.
struct LWPolylineGroups {
  explicit LWPolylineGroups(bool block) : common(block) {}
  EntityCommon common;
  bool closed = false;
  bool mirrored = false;
  std::vector<Point3D> vertices;

  // Reads the entity's pairs up to the code-0 pair that ends it. A vertex
  // is made at its y; one without its own x takes the x before it. A bulge
  // belongs to the vertex read last (none before the first).
  void Read(PairReader& in) {
    double x = 0;
    // Most have a few vertices: room for them at once.
    vertices.reserve(8);
    do {
      in.Read();
      switch (in.LVariant1) {
        case 10: x = in.Num(); break;
        case 20: vertices.push_back(Point3D{x, in.Num(), 0}); break;
        case 42:
          if (!vertices.empty()) vertices.back().z = Bulge_Value(in.Num());
          break;
        case 70: closed = (in.Int() & 1) != 0; break;
        case 230: mirrored = in.Num() < 0; break;
        default: common.Take(in); break;
      }
    } while (in.LVariant1 != 0 && !in.AtEnd());
  }
};

constexpr WalkRules kLWRules{.arcBeforeRun = false};

// A closed outline (its vertices placed) of a rounded box, as a rounded box
// is written: the box itself, with the entity's line, is added, so that a
// box comes back as one whether filled or not; where the solid hatch just
// before it fills that box, the box takes the fill. False, and nothing
// added, for any other outline.
bool Rounded_Box_Read(const std::vector<Point3D>& vertices, const EntityCommon& common) {
  const Ref<Objet_RRect> box = Rounded_Box_Of(vertices);
  if (!box) return false;
  WDessin& d = Drawing();
  if (!Room_For_Object()) return true;
  const std::int64_t before = d.Dim_Liste;
  d.Add_StoredObject(box, ObjectStyle{.width = common.Width(),
                                      .lineColour = common.Colour(&d),
                                      .lineHex = common.Hex(&d)});
  if (d.Dim_Liste == before + 1) common.Finish(*d.Liste_Objet[d.Dim_Liste]);
  return true;
}

}  // namespace

void Read_DXF_LWPolyline(PairReader& in) {
  Fl_Entitie_Visible = true;
  LWPolylineGroups g(false);
  g.Read(in);
  Output_To_Drawing(in, "LWPOLYLINE", g.common, g.vertices, g.mirrored, false, true,
                    [&](PolylineSink& sink) {
                      if (g.closed && Rounded_Box_Read(g.vertices, g.common)) return;
                      Walk_Polyline(std::move(g.vertices), g.closed, kLWRules, sink);
                    });
}

void Read_DXF_Block_LWPolyline(PairReader& in, std::int64_t block) {
  Guarded("DXF_Module:Read_DXF_Block_LWPolyline", [&] {
    LWPolylineGroups g(true);
    g.Read(in);
    Place_Vertices(g.vertices, g.mirrored, 1, 1);
    BlockSink sink(g.common, block, false);
    Walk_Polyline(std::move(g.vertices), g.closed, kLWRules, sink);
  });
}

}  // namespace DXF_Module
