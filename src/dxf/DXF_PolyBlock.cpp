// The pieces of a polyline kept in a block definition, in block form: file
// units with Y up, no bounds; an arc as centre, radius and its start and
// end angles counter-clockwise; a circle as centre and radii. Each takes
// the entity's colour, width, layer and dash pattern.
#include <cmath>

#include "dxf/DXF_Module.h"
#include "dxf/DXF_Polyline.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Polygon.h"

namespace DXF_Module {

namespace {

constexpr double kToDegrees = 57.29577951308232;

// A direction worked out with Y down, as an angle with Y up: above 0 and
// at most 360.
double Up_Angle(double radians) { return 360 - radians * kToDegrees; }

}  // namespace

BlockSink::BlockSink(const EntityCommon& common, std::int64_t block, bool twoPointLines)
    : common_(common), block_(block), twoPointLines_(twoPointLines) {}

bool BlockSink::Kept(double x, double y) const { return std::isfinite(x) && std::isfinite(y); }

void BlockSink::Append(const Ref<Objet_Dessin>& obj) {
  obj->Ep_Trait = common_.Width();
  common_.Colour_Block_Object(*obj);
  obj->Ech_Obj = 1;
  common_.Finish(*obj);
  TabBlock[static_cast<long>(block_)]->LObjet.Append(obj);
}

void BlockSink::Arc(double px, double py, double qx, double qy, double bulge) {
  // Worked out with Y down, as in the drawing, then turned back.
  const BulgeArc a = Bulge_To_Arc(px, -py, qx, -qy, bulge);
  auto arc = Objet_Dessin::Make<Objet_Arc>();
  arc->CFond = 0;
  arc->isRempli = false;
  arc->LPointsX.Redim(2);
  arc->LPointsY.Redim(2);
  arc->LPointsX[0] = a.cx;
  arc->LPointsY[0] = -a.cy;
  arc->LPointsX[1] = a.r;
  // Counter-clockwise with Y up: from P to Q for a positive bulge, from Q
  // to P for a negative one.
  arc->LPointsY[1] = Up_Angle(bulge < 0 ? a.end : a.start);
  arc->LPointsX[2] = Up_Angle(bulge < 0 ? a.start : a.end);
  Append(arc);
}

void BlockSink::Circle(double cx, double cy, double r) {
  auto oval = Objet_Dessin::Make<Objet_Oval>();
  oval->CFond = 0;
  oval->isRempli = false;
  oval->LPointsX[0] = cx;
  oval->LPointsY[0] = cy;
  oval->LPointsX[1] = r;
  oval->LPointsY[1] = r;
  Append(oval);
}

void BlockSink::Run(std::vector<double>&& xs, std::vector<double>&& ys) {
  if (!twoPointLines_ || xs.size() != 2) return Polygon(std::move(xs), std::move(ys));
  auto line = Objet_Dessin::Make<Objet_Line>();
  line->LPointsX[0] = xs[0];
  line->LPointsY[0] = ys[0];
  line->LPointsX[1] = xs[1];
  line->LPointsY[1] = ys[1];
  Append(line);
}

void BlockSink::Polygon(std::vector<double>&& xs, std::vector<double>&& ys) {
  if (xs.empty()) return;
  auto polygon = Objet_Dessin::Make<Objet_Polygon>();
  polygon->CFond = 0;
  polygon->isRempli = false;
  polygon->LPointsX = xs;
  polygon->LPointsY = ys;
  Append(polygon);
}

}  // namespace DXF_Module
