// The SOLID readers: three or four corners become one filled polygon, its
// outline and inside of one colour. DXF draws a SOLID through its first,
// second, fourth and third corners; a fourth corner at the origin makes it
// a triangle.
#include "document/WDessin.h"
#include "dxf/DXF_Entities.h"
#include "dxf/DXF_Entity.h"
#include "dxf/DXF_Module.h"
#include "objects/Objet_Polygon.h"

namespace DXF_Module {

namespace {

struct SolidGroups {
  explicit SolidGroups(bool block) : common(block) {}
  EntityCommon common;
  double x[4] = {0, 0, 0, 0};
  double y[4] = {0, 0, 0, 0};

  void Read(PairReader& in) {
    do {
      in.Read();
      const std::int64_t c = in.LVariant1;
      if (c >= 10 && c <= 13) {
        x[c - 10] = in.Num();
      } else if (c >= 20 && c <= 23) {
        y[c - 20] = in.Num();
      } else if (c == 230) {
        common.Set_X_Sign(in.Int());
      } else if (common.Block() && c == 60) {
        // Unlike the other block readers, an invisible SOLID stays out.
        if (in.Int() == 1) Fl_Entitie_Visible = false;
      } else if (common.Block() && c == 6) {
        // A block's SOLID is never dashed.
      } else {
        common.Take(in);
      }
    } while (in.LVariant1 != 0 && !in.AtEnd());
  }

  // The corners in the order of the outline, the x sign applied.
  void Outline(double (&px)[4], double (&py)[4]) const {
    const int order[4] = {0, 1, 3, 2};
    const bool triangle = x[3] == 0 && y[3] == 0;
    const int triangleOrder[4] = {0, 1, 2, 0};
    const double sign = static_cast<double>(common.X_Sign());
    for (int k = 0; k < 4; ++k) {
      const int c = triangle ? triangleOrder[k] : order[k];
      px[k] = sign * x[c];
      py[k] = y[c];
    }
  }
};

}  // namespace

void Read_DXF_Solid(PairReader& in) {
  Fl_Entitie_Visible = true;
  SolidGroups g(false);
  g.Read(in);
  if (!g.common.Accepted("SOLID")) return;
  for (int k = 0; k < 4; ++k) {
    g.x[k] = g.x[k] / Coef_Ech;
    g.y[k] = -g.y[k] / Coef_Ech;
  }
  double px[4], py[4];
  g.Outline(px, py);
  for (int k = 0; k < 4; ++k) {
    if (!Coordinate_Kept(px[k]) || !Coordinate_Kept(py[k])) {
      Count_Out_Of_Range("SOLID");
      return;
    }
  }
  if (!Room_For_Object()) return;
  WDessin& d = Drawing();
  const std::int64_t colour = g.common.Colour(&d);
  const QString hex = g.common.Hex(&d);
  const std::int64_t before = d.Dim_Liste;
  d.Add_Polygon(px[0], py[0],
                ObjectStyle{.width = g.common.Width(),
                            .lineColour = colour,
                            .lineHex = hex,
                            .fillColour = colour,
                            .fillHex = hex,
                            .filled = true});
  // Only the polygon this entity added gets its other corners.
  if (d.Dim_Liste != before + 1) return;
  for (int k = 1; k < 4; ++k) d.Add_PointToPolygon(px[k], py[k]);
  // A SOLID without a line type of its own is solid, whatever its layer's.
  g.common.Finish(*d.Liste_Objet[d.Dim_Liste], EntityCommon::Dash::Named);
}

void Read_DXF_Block_Solid(PairReader& in, std::int64_t block) {
  Guarded("DXF_Module:Read_DXF_Block_Solide", [&] {
    Fl_Entitie_Visible = true;
    SolidGroups g(true);
    g.Read(in);
    if (!Fl_Entitie_Visible) return;
    auto p = Objet_Dessin::Make<Objet_Polygon>();
    p->Ep_Trait = g.common.Width();
    g.common.Colour_Block_Object(*p);
    p->CFond = p->CLine;
    p->hexColorBack = p->hexColorLine;
    p->isRempli = true;
    p->Ech_Obj = 1;
    double px[4], py[4];
    g.Outline(px, py);
    p->LPointsX.Redim(3);
    p->LPointsY.Redim(3);
    for (int k = 0; k < 4; ++k) {
      p->LPointsX[k] = px[k];
      p->LPointsY[k] = py[k];
    }
    p->Test_Points();
    g.common.Finish(*p);
    TabBlock[block]->LObjet.Append(p);
  });
}

}  // namespace DXF_Module
