// The LINE readers: the ENTITIES one adds a line to the drawing being
// imported, the block one keeps a line in block form for its insertions.
#include "document/WDessin.h"
#include "dxf/DXF_Entity.h"
#include "dxf/DXF_Module.h"
#include "objects/Objet_Line.h"

namespace DXF_Module {

namespace {

// The two ends of a LINE as the file gives them, and the groups it shares
// with every entity.
struct LineGroups {
  explicit LineGroups(bool block) : common(block) {}
  EntityCommon common;
  double x10 = 0, y20 = 0, x11 = 0, y21 = 0;

  // Reads the entity's pairs up to the code-0 pair that ends it.
  void Read(PairReader& in) {
    do {
      in.Read();
      switch (in.LVariant1) {
        case 10: x10 = in.Num(); break;
        case 20: y20 = in.Num(); break;
        case 11: x11 = in.Num(); break;
        case 21: y21 = in.Num(); break;
        default: common.Take(in); break;
      }
    } while (in.LVariant1 != 0 && !in.AtEnd());
  }
};

}  // namespace

void Read_DXF_Line(PairReader& in) {
  Fl_Entitie_Visible = true;
  LineGroups g(false);
  g.Read(in);
  if (!g.common.Accepted("LINE")) return;
  const double sign = static_cast<double>(g.common.X_Sign());
  const double x1 = sign * (g.x10 / Coef_Ech);
  const double y1 = -g.y20 / Coef_Ech;
  const double x2 = sign * (g.x11 / Coef_Ech);
  const double y2 = -g.y21 / Coef_Ech;
  if (!Coordinate_Kept(x1) || !Coordinate_Kept(y1) || !Coordinate_Kept(x2) ||
      !Coordinate_Kept(y2)) {
    Count_Out_Of_Range("LINE");
    return;
  }
  if (!Room_For_Object()) return;
  WDessin& d = Drawing();
  const std::int64_t before = d.Dim_Liste;
  d.Add_Line(x1, y1, x2, y2,
             ObjectStyle{.width = g.common.Width(),
                         .lineColour = g.common.Colour(&d),
                         .lineHex = g.common.Hex(&d)});
  // Add_Line reports its own failure: then there is no new object to finish.
  if (d.Dim_Liste != before + 1) return;
  g.common.Finish(*d.Liste_Objet[d.Dim_Liste]);
}

void Read_DXF_Block_Line(PairReader& in, std::int64_t block) {
  Guarded("DXF_Module:Read_DXF_Block_Line", [&] {
    LineGroups g(true);
    g.Read(in);
    auto line = Objet_Dessin::Make<Objet_Line>();
    line->Ep_Trait = g.common.Width();
    g.common.Colour_Block_Object(*line);
    line->Ech_Obj = 1;
    const double sign = static_cast<double>(g.common.X_Sign());
    line->LPointsX[0] = sign * g.x10;
    line->LPointsY[0] = g.y20;
    line->LPointsX[1] = sign * g.x11;
    line->LPointsY[1] = g.y21;
    g.common.Finish(*line);
    TabBlock[block]->LObjet.Append(line);
  });
}

}  // namespace DXF_Module
