// The POINT readers: a point becomes a line a thousandth long, from the
// point up and right by 0.001 in the unit of each form.
#include "document/WDessin.h"
#include "dxf/DXF_Entities.h"
#include "dxf/DXF_Entity.h"
#include "dxf/DXF_Module.h"
#include "objects/Objet_Line.h"

namespace DXF_Module {

namespace {

// The groups of one POINT, gathered the same way for both readers below; a coordinate the entity
// does not give stays 0.
struct PointGroups {
  explicit PointGroups(bool block) : common(block) {}
  EntityCommon common;
  double x = 0, y = 0;

  void Read(PairReader& in) {
    // The code 0 that ends the loop belongs to what follows, and stays in the reader as the pair
    // read last; AtEnd stops an entity that the file's end cuts short.
    do {
      in.Read();
      switch (in.LVariant1) {
        case 10: x = in.Num(); break;
        case 20: y = in.Num(); break;
        // A point is never dashed.
        case 6: break;
        // Nor is its line-type scale read.
        case 48: break;
        default: common.Take(in); break;
      }
    } while (in.LVariant1 != 0 && !in.AtEnd());
  }
};

}  // namespace

void Read_DXF_Point(PairReader& in) {
  Fl_Entitie_Visible = true;
  PointGroups g(false);
  g.Read(in);
  if (!g.common.Accepted("POINT")) return;
  // From file units with Y up to drawing units with Y down: with Coef_Ech at 2, the point 10, 20
  // becomes 5, -10.
  const double x = g.x / Coef_Ech;
  const double y = -g.y / Coef_Ech;
  if (!Coordinate_Kept(x) || !Coordinate_Kept(y)) {
    Count_Out_Of_Range("POINT");
    return;
  }
  if (!Room_For_Object()) return;
  WDessin& d = Drawing();
  const std::int64_t before = d.Dim_Liste;
  d.Add_Line(x, y, x + 0.001, y + 0.001,
             ObjectStyle{.width = g.common.Width(),
                         .lineColour = g.common.Colour(&d),
                         .lineHex = g.common.Hex(&d)});
  // Dim_Liste is the index of the newest object: had nothing been appended, Finish would change
  // the object added before this one.
  if (d.Dim_Liste != before + 1) return;
  g.common.Finish(*d.Liste_Objet[d.Dim_Liste], EntityCommon::Dash::None);
}

void Read_DXF_Block_Point(PairReader& in, std::int64_t block) {
  Guarded("DXF_Module:Read_DXF_Block_Point", [&] {
    PointGroups g(true);
    g.Read(in);
    auto line = Objet_Dessin::Make<Objet_Line>();
    line->Ep_Trait = g.common.Width();
    g.common.Colour_Block_Object(*line);
    line->Ech_Obj = 1;
    // Block form keeps the file's own units and Y up, so neither Coef_Ech nor the sign change of
    // Read_DXF_Point applies.
    line->LPointsX[0] = g.x;
    line->LPointsY[0] = g.y;
    line->LPointsX[1] = g.x + 0.001;
    line->LPointsY[1] = g.y + 0.001;
    g.common.Finish(*line, EntityCommon::Dash::None);
    TabBlock[block]->LObjet.Append(line);
  });
}

}  // namespace DXF_Module
