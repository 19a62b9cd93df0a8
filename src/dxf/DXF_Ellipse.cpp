// The ELLIPSE readers. An ellipse becomes an oval when it is whole and
// round or flat, a circular arc when it is a round part, and otherwise a
// polygon sampled along it and turned to its major axis. The drawing's y
// points down while the axis keeps the file's sign: the angles carry the
// flip (360 minus an arc angle, T minus a sample angle, a turn by -θ).
#include <cmath>
#include <optional>

#include "document/WDessin.h"
#include "dxf/DXF_Entities.h"
#include "dxf/DXF_Entity.h"
#include "dxf/DXF_Module.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Polygon.h"

namespace DXF_Module {

namespace {

// The full turn the files' parameters are compared with (not the closest
// double to 2π), degrees per radian, π.
constexpr double kTurn = 6.2831853071796;
constexpr double kDeg = 57.29577951308232;
constexpr double kPi = 3.141592653589793;
constexpr double kStep = 0.06;

struct EllipseGroups {
  explicit EllipseGroups(bool block) : common(block) {}
  EntityCommon common;
  double cx = 0, cy = 0, ux = 0, uy = 0, ratio = 0, p1 = 0, p2 = kTurn;
  std::int64_t z = 1;
  bool round = false;

  void Read(PairReader& in) {
    do {
      in.Read();
      switch (in.LVariant1) {
        case 10: cx = in.Num(); break;
        case 20: cy = in.Num(); break;
        case 11: ux = in.Num(); break;
        case 21: uy = in.Num(); break;
        case 40: ratio = in.Num(); break;
        case 41: p1 = in.Num(); break;
        case 42: p2 = in.Num(); break;
        // Only whether it is 1 matters; x is not mirrored.
        case 230: z = in.Int(); break;
        default: common.Take(in); break;
      }
    } while (in.LVariant1 != 0 && !in.AtEnd());
    // Parameters that are no numbers take their defaults; the arc runs from
    // p1 up to p2, over one turn at most.
    if (!std::isfinite(p1)) p1 = 0;
    if (!std::isfinite(p2)) p2 = kTurn;
    if (!std::isfinite(ratio)) ratio = 0;
    if (p2 < p1) p2 = p2 + kTurn;
    if (p2 - p1 > kTurn) {
      p1 = 0;
      p2 = kTurn;
    }
    // Only within a thousandth of 1 is the ellipse taken for a circle.
    round = ratio > 0.999 && ratio < 1.001;
    if (ratio >= 1.001) SwapAxes();
  }

  // A ratio above 1 makes the "minor" axis the longer one: that axis,
  // a quarter turn from the given one about the extrusion, becomes the
  // major, the ratio its inverse, and each parameter a quarter turn less.
  void SwapAxes() {
    const double s = z == 1 ? 1 : -1;
    const double nx = -uy * s * ratio;
    const double ny = ux * s * ratio;
    ux = nx;
    uy = ny;
    ratio = 1 / ratio;
    if (Full()) return;
    p1 -= kPi / 2;
    p2 -= kPi / 2;
    if (p1 < 0) {
      p1 += kTurn;
      p2 += kTurn;
    }
  }

  bool Full() const { return p1 == 0 && p2 == kTurn; }
  bool Round() const { return round; }
  double Theta() const { return Geometrie::Angle2Pt(0, 0, ux, uy); }
  double A() const { return std::sqrt(ux * ux + uy * uy); }
};

// A piece of an ellipse whose axes lie along x and y, read just after the
// solid hatch that fills it: the filled elliptic arc it was written from,
// for that hatch to join. Null when it is no such piece, or the hatch
// fills something else.
Ref<Objet_Arc> Filled_Elliptic_Arc(WDessin& d, const EllipseGroups& g, double cx, double cy,
                                   double a, double b, double theta) {
  const std::int64_t fill = g_state.Fill_Before;
  // A writer's closest double to a turn makes a whole ellipse too.
  if (g.p2 - g.p1 >= kTurn - 1e-9 || g.Round() || !(a > 0) || !(b > 0) || fill < 1 ||
      fill > d.Dim_Liste || !d.Liste_Objet[fill]->isRempli)
    return Ref<Objet_Arc>();
  const double quarters = std::round(theta / (kPi / 2));
  if (!(std::abs(theta - quarters * (kPi / 2)) <= 1e-9)) return Ref<Objet_Arc>();
  const bool across = std::fmod(quarters, 2) != 0;
  const double axis = quarters * (kPi / 2);
  // As for a circle-like piece, with the points' polar angles for the
  // parameters: seen from -z they run the other way round the axis.
  const double p1 = Ellipse_Polar(g.p1, a, b), p2 = Ellipse_Polar(g.p2, a, b);
  const double s = 360 - (g.z == 1 ? axis + p1 : axis - p1) * kDeg;
  const double e = 360 - (g.z == 1 ? axis + p2 : axis - p2) * kDeg;
  auto arc = Objet_Dessin::Make<Objet_Arc>();
  arc->LPointsX.Redim(2);
  arc->LPointsY.Redim(2);
  arc->LPointsX[0] = cx;
  arc->LPointsY[0] = cy;
  arc->LPointsX[1] = across ? b : a;
  arc->LPointsY[1] = s;
  arc->LPointsX[2] = e - s;
  arc->LPointsY[2] = across ? a : b;
  arc->Min_Max();
  if (!Same_Boundary(*d.Liste_Objet[fill], *arc, g_state.Solid_Hatch_Path.get()))
    return Ref<Objet_Arc>();
  return arc;
}

}  // namespace

void Read_DXF_Ellipse(PairReader& in) {
  Guarded("DXF_Module:Read_DXF_Ellipse", [&] {
    Fl_Entitie_Visible = true;
    EllipseGroups g(false);
    g.Read(in);
    if (!g.common.Accepted("ELLIPSE")) return;
    const double cx = g.cx / Coef_Ech;
    const double cy = -g.cy / Coef_Ech;
    g.ux = g.ux / Coef_Ech;
    g.uy = g.uy / Coef_Ech;
    const double theta = g.Theta();
    const double a = g.A();
    const double b = a * g.ratio;
    const bool full = g.Full();
    if (!g.Round() && full && a == 0 && b == 0) return;
    if (!Geometrie::Box_Within_Reach(cx, cy, a, std::abs(b)) || !std::isfinite(theta)) {
      Count_Out_Of_Range("ELLIPSE");
      return;
    }
    if (!Room_For_Object()) return;
    WDessin& d = Drawing();
    const ObjectStyle style{
        .width = g.common.Width(), .lineColour = g.common.Colour(&d), .lineHex = g.common.Hex(&d)};
    const std::int64_t before = d.Dim_Liste;
    if (g.Round() && full) {
      d.Add_Oval(cx - a, cy - b, cx + a, cy + b, style);
    } else if (g.Round()) {
      // Seen from -z the parameters run the other way round the axis, which
      // the file gives as it is (not mirrored, unlike an ARC's centre).
      const double sp = g.z == 1 ? theta + g.p1 : theta - g.p1;
      const double ep = g.z == 1 ? theta + g.p2 : theta - g.p2;
      const double s = 360 - sp * kDeg;
      const double e = 360 - ep * kDeg;
      d.Add_Arc(cx, cy, a, a, s, e - s, style);
    } else if (const Ref<Objet_Arc> arc = Filled_Elliptic_Arc(d, g, cx, cy, a, b, theta)) {
      d.Add_Arc(cx, cy, arc->LPointsX[1], arc->LPointsY[2], arc->LPointsY[1], arc->LPointsX[2],
                style);
    } else if ((a != 0 && b != 0) || !full) {
      // The minor axis is the extrusion turned into the major one: seen
      // from -z the samples run the other way round it.
      const double s = g.z == 1 ? kTurn - g.p1 : g.p1;
      const double e = g.z == 1 ? kTurn - g.p2 : g.p2;
      const Ref<Objet_Polygon> p =
          Geometrie::DoConvertOvalToPolygon(cx - a, cy - b, cx + a, cy + b, s, e - s, kStep);
      if (!p) return;
      if (a != 0 && b != 0) p->Rotate(cx, cy, -theta);
      // The curve itself, for a solid hatch just before that fills it; a
      // writer's closest double to a turn goes round it too.
      if (g.p2 - g.p1 >= kTurn - 1e-9 && a != 0 && b != 0)
        g_state.Sampled_Ellipse = {
            .set = true, .cx = cx, .cy = cy, .a = a, .b = std::abs(b), .turn = theta};
      d.Add_StoredObject(p, style);
    } else {
      d.Add_Oval(cx - a, cy - b, cx + a, cy + b, style);
    }
    // Only an object this entity added is finished.
    if (d.Dim_Liste != before + 1) return;
    g.common.Finish(*d.Liste_Objet[d.Dim_Liste]);
  });
}

void Read_DXF_Block_Ellipse(PairReader& in, std::int64_t block) {
  Guarded("DXF_Module:Read_DXF_Block_Ellipse", [&] {
    EllipseGroups g(true);
    g.Read(in);
    const double cx = g.cx;
    const double cy = g.cy;
    const double theta = g.Theta();
    const double a = g.A();
    const double b = a * g.ratio;
    if (!g.Round() && a == 0 && b == 0) return;
    Ref<Objet_Dessin> obj;
    std::optional<Block_Ellipse> curve;
    if (g.Round() && !g.Full()) {
      auto arc = Objet_Dessin::Make<Objet_Arc>();
      arc->LPointsX.Redim(2);
      arc->LPointsY.Redim(2);
      arc->LPointsX[0] = cx;
      arc->LPointsY[0] = cy;
      arc->LPointsX[1] = a;
      // Counter-clockwise from start to end: seen from -z the parameters
      // run clockwise from the axis, so the end parameter gives the start.
      arc->LPointsY[1] = g.z == 1 ? kDeg * (theta + g.p1) : kDeg * (theta - g.p2);
      arc->LPointsX[2] = g.z == 1 ? kDeg * (theta + g.p2) : kDeg * (theta - g.p1);
      arc->LPointsY[2] = 0;
      obj = arc;
    } else if (g.Round() || a == 0 || b == 0) {
      // Whole and round, or flat (whose parameters are not looked at).
      auto oval = Objet_Dessin::Make<Objet_Oval>();
      oval->LPointsX[0] = cx;
      oval->LPointsY[0] = cy;
      oval->LPointsX[1] = a;
      oval->LPointsY[1] = b;
      obj = oval;
    } else {
      const double s = g.z == 1 ? g.p1 : -g.p1;
      const double e = g.z == 1 ? g.p2 : -g.p2;
      curve = {.cx = cx, .cy = cy, .a = a, .b = b, .turn = theta, .start = s, .sweep = e - s};
      const Ref<Objet_Polygon> p = Sample_Block_Ellipse(*curve, Coef_Ech);
      if (!p) return;
      obj = p;
    }
    obj->Ep_Trait = g.common.Width();
    g.common.Colour_Block_Object(*obj);
    obj->CFond = 0;
    obj->isRempli = false;
    obj->Ech_Obj = 1;
    g.common.Finish(*obj);
    DXF_Block& into = *TabBlock[block];
    into.LObjet.Append(obj);
    if (curve) into.Ellipses.insert(obj.get(), {obj, *curve});
  });
}

double Ellipse_Polar(double t, double a, double b) {
  return t + std::remainder(std::atan2(b * std::sin(t), a * std::cos(t)) - t, 2 * kPi);
}

Ref<Objet_Polygon> Sample_Block_Ellipse(const Block_Ellipse& e, double k) {
  // Sampled at its size in the drawing, as in the drawing's own space, and
  // kept in file units as the block's other objects are.
  if (!(k > 0) || !std::isfinite(k)) k = 1;
  const Ref<Objet_Polygon> p =
      Geometrie::DoConvertOvalToPolygon((e.cx - e.a) / k, (e.cy - e.b) / k, (e.cx + e.a) / k,
                                        (e.cy + e.b) / k, e.start, e.sweep, kStep);
  if (!p) return p;
  for (long i = 0; i <= p->LPointsX.LastIndex(); ++i) {
    p->LPointsX[i] = p->LPointsX[i] * k;
    p->LPointsY[i] = p->LPointsY[i] * k;
  }
  p->Rotate(e.cx, e.cy, e.turn);
  return p;
}

}  // namespace DXF_Module
