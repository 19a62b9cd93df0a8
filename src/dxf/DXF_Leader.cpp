// The LEADER reader: each leg between two vertices becomes a line, the
// first one with the attribute palette's start arrow head. Only the
// vertices are read of the leader's own data.
#include <vector>

#include "document/WDessin.h"
#include "dxf/DXF_Entities.h"
#include "dxf/DXF_Entity.h"
#include "dxf/DXF_Module.h"

namespace DXF_Module {

void Read_DXF_Leader(PairReader& in) {
  Fl_Entitie_Visible = true;
  EntityCommon common(false);
  struct Vertex {
    double x, y;
  };
  std::vector<Vertex> vertices;
  double x = 0;
  do {
    in.Read();
    switch (in.LVariant1) {
      case 10: x = in.Num() / Coef_Ech; break;
      // A vertex is made by its y, with the latest x before it.
      case 20:
        if (vertices.size() < static_cast<std::size_t>(g_state.Max_Objects))
          vertices.push_back({x, -in.Num() / Coef_Ech});
        break;
      // The leader is not mirrored by its extrusion.
      case 230: break;
      default: common.Take(in); break;
    }
  } while (in.LVariant1 != 0 && !in.AtEnd());
  if (!common.Accepted("LEADER")) return;
  for (const Vertex& v : vertices) {
    if (!Coordinate_Kept(v.x) || !Coordinate_Kept(v.y)) {
      Count_Out_Of_Range("LEADER");
      return;
    }
  }
  WDessin& d = Drawing();
  const std::int64_t colour = common.Colour(&d);
  const QString hex = common.Hex(&d);
  for (std::size_t k = 1; k < vertices.size(); ++k) {
    if (!Room_For_Object()) return;
    const std::int64_t before = d.Dim_Liste;
    d.Add_Line(
        vertices[k - 1].x, vertices[k - 1].y, vertices[k].x, vertices[k].y,
        ObjectStyle{
            .width = common.Width(), .lineColour = colour, .lineHex = hex, .arrowAtStart = k == 1});
    if (d.Dim_Liste != before + 1) return;
    // Without a line type of its own a leader is solid, whatever its layer's.
    common.Finish(*d.Liste_Objet[d.Dim_Liste], EntityCommon::Dash::Named);
  }
}

}  // namespace DXF_Module
