// The pieces of a polyline added to the drawing being imported, each
// through its Add_* with the entity's colour and width, then given the
// entity's layer and, for runs and faces, its dash pattern (the layer's
// when the entity names none).
#include <cmath>

#include "document/WDessin.h"
#include "dxf/DXF_Module.h"
#include "dxf/DXF_Polyline.h"
#include "objects/Objet_Dessin.h"

namespace DXF_Module {

namespace {

constexpr double kDegrees = 57.29577951308232;

}  // namespace

DrawingSink::DrawingSink(PairReader& in, const EntityCommon& common, bool twoPointLines,
                         bool arcsDashed)
    : in_(in),
      common_(common),
      twoPointLines_(twoPointLines),
      arcsDashed_(arcsDashed),
      colour_(common.Colour(&Drawing())),
      hex_(common.Hex(&Drawing())) {}

bool DrawingSink::Kept(double x, double y) const {
  return Coordinate_Kept(x) && Coordinate_Kept(y);
}

void DrawingSink::Added(std::int64_t before, bool dashed) {
  WDessin& d = Drawing();
  // An Add_* that failed has reported it and appended nothing.
  if (d.Dim_Liste != before + 1) return;
  Objet_Dessin& obj = *d.Liste_Objet[d.Dim_Liste];
  if (dashed)
    common_.Finish(obj);
  else
    obj.Num_Layer = common_.Layer();
}

void DrawingSink::Arc(double px, double py, double qx, double qy, double bulge) {
  if (!Room_For_Object()) return;
  const BulgeArc a = Bulge_To_Arc(px, py, qx, qy, bulge);
  WDessin& d = Drawing();
  const std::int64_t before = d.Dim_Liste;
  d.Add_Arc(a.cx, a.cy, a.r, a.r, a.start * kDegrees, a.sweep * kDegrees,
            ObjectStyle{.width = common_.Width(), .lineColour = colour_, .lineHex = hex_});
  Added(before, arcsDashed_);
}

void DrawingSink::Circle(double cx, double cy, double r) {
  if (!Room_For_Object()) return;
  WDessin& d = Drawing();
  const std::int64_t before = d.Dim_Liste;
  d.Add_Oval(cx - r, cy - r, cx + r, cy + r,
             ObjectStyle{.width = common_.Width(), .lineColour = colour_, .lineHex = hex_});
  Added(before, arcsDashed_);
}

void DrawingSink::Run(std::vector<double>&& xs, std::vector<double>&& ys) {
  if (!twoPointLines_ || xs.size() != 2) return Polygon(std::move(xs), std::move(ys));
  if (!Room_For_Object()) return;
  WDessin& d = Drawing();
  const std::int64_t before = d.Dim_Liste;
  d.Add_Line(xs[0], ys[0], xs[1], ys[1],
             ObjectStyle{.width = common_.Width(), .lineColour = colour_, .lineHex = hex_});
  Added(before, true);
}

void DrawingSink::Polygon(std::vector<double>&& xs, std::vector<double>&& ys) {
  if (xs.empty() || !Room_For_Object()) return;
  WDessin& d = Drawing();
  const std::int64_t before = d.Dim_Liste;
  d.Add_Polygon(xs[0], ys[0],
                ObjectStyle{.width = common_.Width(), .lineColour = colour_, .lineHex = hex_});
  if (d.Dim_Liste != before + 1) return;
  // The points all at once, and the bounds once they are all there. The
  // polygon copies exactly what the run holds, whatever room the run had.
  Objet_Dessin& obj = *d.Liste_Objet[d.Dim_Liste];
  obj.LPointsX = xs;
  obj.LPointsY = ys;
  obj.Min_Max();
  Added(before, true);
}

}  // namespace DXF_Module
