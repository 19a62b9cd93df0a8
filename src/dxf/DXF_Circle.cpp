// The CIRCLE readers: a circle becomes an oval whose box is its bounding
// square; in block form the oval holds its centre and its two radii.
#include "document/WDessin.h"
#include "dxf/DXF_Entities.h"
#include "dxf/DXF_Entity.h"
#include "dxf/DXF_Module.h"
#include "objects/Objet_Oval.h"

namespace DXF_Module {

namespace {

struct CircleGroups {
  explicit CircleGroups(bool block) : common(block) {}
  EntityCommon common;
  double x = 0, y = 0, r = 0;

  void Read(PairReader& in) {
    do {
      in.Read();
      switch (in.LVariant1) {
        case 10: x = in.Num(); break;
        case 20: y = in.Num(); break;
        case 40: r = in.Num(); break;
        // In the drawing an extrusion towards -z mirrors the centre's x;
        // in a block the circle keeps it.
        case 230:
          if (!common.Block()) common.Set_X_Sign(in.Int());
          break;
        default: common.Take(in); break;
      }
    } while (in.LVariant1 != 0 && !in.AtEnd());
  }
};

}  // namespace

void Read_DXF_Circle(PairReader& in) {
  Guarded("DXF_Module:Read_DXF_Circle", [&] {
    Fl_Entitie_Visible = true;
    CircleGroups g(false);
    g.Read(in);
    if (!g.common.Accepted("CIRCLE")) return;
    const double x = static_cast<double>(g.common.X_Sign()) * (g.x / Coef_Ech);
    const double y = -g.y / Coef_Ech;
    const double r = g.r / Coef_Ech;
    if (!Geometrie::Box_Within_Reach(x, y, r, r)) {
      Count_Out_Of_Range("CIRCLE");
      return;
    }
    if (!Room_For_Object()) return;
    WDessin& d = Drawing();
    const std::int64_t before = d.Dim_Liste;
    d.Add_Oval(x - r, y - r, x + r, y + r,
               ObjectStyle{.width = g.common.Width(),
                           .lineColour = g.common.Colour(&d),
                           .lineHex = g.common.Hex(&d)});
    if (d.Dim_Liste != before + 1) return;
    g.common.Finish(*d.Liste_Objet[d.Dim_Liste]);
  });
}

void Read_DXF_Block_Circle(PairReader& in, std::int64_t block) {
  Guarded("DXF_Module:Read_DXF_Block_Circle", [&] {
    CircleGroups g(true);
    g.Read(in);
    auto oval = Objet_Dessin::Make<Objet_Oval>();
    oval->Ep_Trait = g.common.Width();
    g.common.Colour_Block_Object(*oval);
    oval->CFond = 0;
    oval->isRempli = false;
    oval->Ech_Obj = 1;
    oval->LPointsX[0] = g.x;
    oval->LPointsY[0] = g.y;
    oval->LPointsX[1] = g.r;
    oval->LPointsY[1] = g.r;
    g.common.Finish(*oval);
    TabBlock[block]->LObjet.Append(oval);
  });
}

}  // namespace DXF_Module
