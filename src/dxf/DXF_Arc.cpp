// The ARC readers: an arc becomes a circular arc of the drawing, its
// start and sweep turned to the drawing's downward y; in block form it
// keeps its centre, radius and DXF angles for its insertions to turn.
#include <cmath>

#include "document/WDessin.h"
#include "dxf/DXF_Entities.h"
#include "dxf/DXF_Entity.h"
#include "dxf/DXF_Module.h"
#include "objects/Objet_Arc.h"

namespace DXF_Module {

namespace {

struct ArcGroups {
  explicit ArcGroups(bool block) : common(block) {}
  EntityCommon common;
  double x = 0, y = 0, r = 0, s = 0, e = 0;
  std::int64_t z = 1;

  void Read(PairReader& in) {
    do {
      in.Read();
      switch (in.LVariant1) {
        case 10: x = in.Num(); break;
        case 20: y = in.Num(); break;
        case 40: r = in.Num(); break;
        case 50: s = in.Num(); break;
        case 51: e = in.Num(); break;
        case 230:
          z = in.Int();
          common.Set_X_Sign(z);
          break;
        default: common.Take(in); break;
      }
    } while (in.LVariant1 != 0 && !in.AtEnd());
  }
};

}  // namespace

void Read_DXF_Arc(PairReader& in) {
  Fl_Entitie_Visible = true;
  ArcGroups g(false);
  g.Read(in);
  if (!g.common.Accepted("ARC")) return;
  // Also false for a radius that is no number.
  if (!(g.r > 0)) return;
  double s = g.s;
  double e = g.e;
  // Seen from -z, each direction φ is 180 - φ and the sense reverses.
  if (g.z == -1) {
    s = 180 - g.e;
    e = 180 - g.s;
  }
  const double start = 360 - e;
  const double sweep = s <= e ? e - s : 360 + e - s;
  const double x = static_cast<double>(g.z) * (g.x / Coef_Ech);
  const double y = -g.y / Coef_Ech;
  const double r = g.r / Coef_Ech;
  if (!Geometrie::Box_Within_Reach(x, y, r, r) || !std::isfinite(start) || !std::isfinite(sweep)) {
    Count_Out_Of_Range("ARC");
    return;
  }
  if (!Room_For_Object()) return;
  WDessin& d = Drawing();
  const std::int64_t before = d.Dim_Liste;
  d.Add_Arc(x, y, r, r, start, sweep,
            ObjectStyle{.width = g.common.Width(),
                        .lineColour = g.common.Colour(&d),
                        .lineHex = g.common.Hex(&d)});
  if (d.Dim_Liste != before + 1) return;
  // An arc without a line type of its own is solid, whatever its layer's.
  g.common.Finish(*d.Liste_Objet[d.Dim_Liste], EntityCommon::Dash::Named);
}

void Read_DXF_Block_Arc(PairReader& in, std::int64_t block) {
  Guarded("DXF_Module:Read_DXF_Block_Arc", [&] {
    ArcGroups g(true);
    g.Read(in);
    if (!(g.r > 0)) return;
    auto arc = Objet_Dessin::Make<Objet_Arc>();
    arc->LPointsX.Redim(2);
    arc->LPointsY.Redim(2);
    arc->Ep_Trait = g.common.Width();
    g.common.Colour_Block_Object(*arc);
    arc->CFond = 0;
    arc->isRempli = false;
    arc->Ech_Obj = 1;
    arc->LPointsX[0] = static_cast<double>(g.z) * g.x;
    arc->LPointsY[0] = g.y;
    arc->LPointsX[1] = g.r;
    // The block keeps DXF's angles; any z but 1 mirrors them.
    arc->LPointsY[1] = g.z == 1 ? g.s : 180 - g.e;
    arc->LPointsX[2] = g.z == 1 ? g.e : 180 - g.s;
    arc->LPointsY[2] = 0;
    g.common.Finish(*arc);
    TabBlock[block]->LObjet.Append(arc);
  });
}

}  // namespace DXF_Module
