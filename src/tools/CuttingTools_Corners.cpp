// Tools 33 and 34, chamfer and fillet: a stroke from the part of one line
// that stays to the part of another that stays joins them at their corner
// (the crossing of their extensions) with a segment or a tangent arc; each
// line is then left whole, split, trimmed or extended at its point on the
// join, by the tool's cut mode.
#include <cmath>

#include "core/Module1.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_Line.h"
#include "tools/CuttingSupport.h"
#include "tools/CuttingTools.h"

namespace {

constexpr double kCornerTurn = 6.2831853071796;
constexpr double kCornerPi = 3.141592653589793;

// How far apart two directions of [0, 2π) are, the short way round: a kept
// direction near 0 is near a stroke direction just below 2π.
double DirectionsApart(double a, double b) {
  const double d = std::abs(a - b);
  return std::min(d, kCornerTurn - d);
}

// The direction, from the corner (ix, iy), of the part of the line that the
// stroke end (sx, sy) marks: the end whose direction is the nearer to the
// stroke end's (a tie takes point 1).
double KeptDirection(double ix, double iy, const Objet_Dessin& l, double sx, double sy) {
  const double a = Geometrie::Angle2Pt(ix, iy, l.LPointsX[0], l.LPointsY[0]);
  const double b = Geometrie::Angle2Pt(ix, iy, l.LPointsX[1], l.LPointsY[1]);
  const double s = Geometrie::Angle2Pt(ix, iy, sx, sy);
  return DirectionsApart(b, s) > DirectionsApart(a, s) ? a : b;
}

// A line's point on the join, at distance d from the corner on the ray
// towards the end the stroke marks; side tells that this end is point 0.
struct CornerPoint {
  double x = 0, y = 0;
  bool side = false;
  bool found = false;
};

CornerPoint CornerPointOn(const Objet_Dessin& l, double ix, double iy, double sx, double sy,
                          double d) {
  CornerPoint j;
  const double p0x = l.LPointsX[0], p0y = l.LPointsY[0];
  const double p1x = l.LPointsX[1], p1y = l.LPointsY[1];
  j.side = Geometrie::Distance(p0x, p0y, ix, iy) > Geometrie::Distance(p0x, p0y, sx, sy);
  double px = j.side ? p0x : p1x, py = j.side ? p0y : p1y;
  if (Geometrie::Distance(px, py, ix, iy) == 0) {
    px = j.side ? p1x : p0x;
    py = j.side ? p1y : p0y;
  }
  const double r = Geometrie::Distance(px, py, ix, iy);
  // Both ends on the corner give no ray.
  if (r == 0) return j;
  j.x = ix - (ix - px) * d / r;
  j.y = iy - (iy - py) * d / r;
  j.found = std::isfinite(j.x) && std::isfinite(j.y);
  return j;
}

// The fillet's arc from c1 to c2 of radius R, tangent at c1 to the line
// towards the corner: its centre, start and sweep (radians).
struct FilletArc {
  double cx = 0, cy = 0, start = 0, sweep = 0;
  bool found = false;
};

FilletArc FilletArcThrough(const CornerPoint& c1, const CornerPoint& c2, double ix, double iy,
                           double R) {
  FilletArc f;
  const double x1 = c1.x, y1 = c1.y, x2 = c2.x, y2 = c2.y;
  double ax, ay, bx, by;
  if (x1 == x2) {
    const double cy = (y1 + y2) * 0.5;
    const double h = std::abs(cy - y1);
    const double q = R * R - h * h;
    if (!(q >= 0)) return f;
    const double w = std::sqrt(q);
    ax = x1 + w;
    ay = cy;
    bx = x1 - w;
    by = cy;
  } else {
    // On the perpendicular bisector x = k + m·y, at R from c1.
    const double k = ((x2 * x2 + y2 * y2 - x1 * x1 - y1 * y1) * 0.5) / (x2 - x1);
    const double m = (y1 - y2) / (x2 - x1);
    const double A = m * m + 1;
    const double B = 2 * k * m - 2 * m * x1 - 2 * y1;
    const double C = k * k - 2 * k * x1 + x1 * x1 + y1 * y1 - R * R;
    const double q = B * B - 4 * A * C;
    if (!(q >= 0)) return f;
    ay = (-B + std::sqrt(q)) * 0.5 / A;
    by = (-B - std::sqrt(q)) * 0.5 / A;
    ax = k + m * ay;
    bx = k + m * by;
  }
  // The first candidate when the radius to c1 stands square to the line
  // within 0.01 radian, else the second.
  double u = Geometrie::Angle2Pt(x1, y1, ix, iy);
  double v = Geometrie::Angle2Pt(x1, y1, ax, ay);
  if (u > kCornerPi) u -= kCornerPi;
  if (v > kCornerPi) v -= kCornerPi;
  const bool firstOne = std::abs(std::abs(v - u) - 1.5707963267948966) <= 0.01;
  f.cx = firstOne ? ax : bx;
  f.cy = firstOne ? ay : by;
  // The shorter way from c1 to c2.
  f.start = Geometrie::Angle2Pt(f.cx, f.cy, x1, y1);
  const double end = Geometrie::Angle2Pt(f.cx, f.cy, x2, y2);
  f.sweep = end > f.start ? end - f.start : (kCornerTurn + end) - f.start;
  if (f.sweep > kCornerPi) f.sweep -= kCornerTurn;
  f.found = std::isfinite(f.cx) && std::isfinite(f.cy) && std::isfinite(f.start) &&
            std::isfinite(f.sweep) && std::isfinite(R);
  return f;
}

void CornerTool(WDessin& d, bool fillet, const char* origin) {
  Guarded(origin, [&] {
    const CuttingSupport::StrokeEnds s = CuttingSupport::TakeStroke(d);
    d.Efface_EditPalette(true);
    CuttingSupport::Run(d, origin, [&](CuttingSupport::Cut& cut) {
      if (!(d.snap.Last_Attirant > 0 && d.snap.Last_Attirant != d.snap.First_Attirant)) return;
      // The snapped indices are checked against the list without the stroke.
      const std::int64_t i1 = d.snap.First_Attirant, i2 = d.snap.Last_Attirant;
      const Ref<Objet_Dessin> L1 = CuttingSupport::ObjectAt(d, i1);
      const Ref<Objet_Dessin> L2 = CuttingSupport::ObjectAt(d, i2);
      if (!L1.as<Objet_Line>() || !L2.as<Objet_Line>()) return;
      const Geometrie::Crossing corner = Geometrie::Intersection_Ligne_Ligne(L1, L2);
      if (!corner) return;
      const double ix = corner.p1.X, iy = corner.p1.Y;

      const double size = fillet ? Module1::g_DimToolConge : Module1::g_DimToolChanfrein;
      const std::int64_t mode = fillet ? Module1::OptionToolConge : Module1::OptionToolChanfrein;
      double theta = 0;
      if (fillet || mode != 1) {
        theta = std::abs(KeptDirection(ix, iy, *L1, s.x0, s.y0) -
                         KeptDirection(ix, iy, *L2, s.x1, s.y1));
        // Both kept parts point the same way: there is no corner to join.
        if (theta == 0) return;
      }
      double dist = size, R = 0;
      if (!fillet) {
        if (mode != 1) dist = (0.5 * size) / std::sin(theta * 0.5);
      } else {
        const double half = theta * 0.5;
        if (mode == 1) {
          R = std::abs(std::tan(half) * size);
        } else {
          R = size;
          dist = std::abs(size / std::tan(half));
        }
      }
      if (!std::isfinite(dist) || !std::isfinite(R)) return;
      const CornerPoint c1 = CornerPointOn(*L1, ix, iy, s.x0, s.y0, dist);
      const CornerPoint c2 = CornerPointOn(*L2, ix, iy, s.x1, s.y1, dist);
      if (!c1.found || !c2.found) return;
      FilletArc arc;
      if (fillet) {
        arc = FilletArcThrough(c1, c2, ix, iy, R);
        if (!arc.found) return;
      }

      // Everything is known and finite: the join, then each line.
      const std::int64_t before = d.Dim_Liste;
      const ObjectStyle style{.width = L1->Ep_Trait,
                              .lineColour = L1->CLine,
                              .lineHex = L1->hexColorLine,
                              .fillColour = 7,
                              .filled = false,
                              .lineOpacity = 100,
                              .fillOpacity = 100};
      if (fillet)
        d.Add_Arc(arc.cx, arc.cy, R, R, arc.start * CuttingSupport::kDegreesPerRadian,
                  arc.sweep * CuttingSupport::kDegreesPerRadian, style);
      else
        d.Add_Line(c1.x, c1.y, c2.x, c2.y, style);
      if (d.Dim_Liste != before) cut.ListChanged();

      auto treat = [&](std::int64_t index, const CornerPoint& c) {
        const Ref<Objet_Dessin> L = d.Liste_Objet[index];
        int moved = -1;
        if (Geometrie::Point_In_Line(c.x, c.y, L, 0.0001)) {
          if (Module1::OptionToolCutLine == 2) {
            const Ref<Objet_Dessin> copy = cut.AppendCopy(index);
            copy->LPointsX[0] = c.x;
            copy->LPointsY[0] = c.y;
            moved = 1;
          } else if (Module1::OptionToolCutLine == 3) {
            moved = c.side ? 1 : 0;
          }
        } else {
          // Off the segment: its end nearer the point reaches it (a tie moves
          // point 0), whatever the mode.
          moved = Geometrie::Distance(c.x, c.y, L->LPointsX[0], L->LPointsY[0]) >
                          Geometrie::Distance(c.x, c.y, L->LPointsX[1], L->LPointsY[1])
                      ? 1
                      : 0;
        }
        if (moved >= 0) {
          L->LPointsX[moved] = c.x;
          L->LPointsY[moved] = c.y;
          cut.Touched(index);
        }
        L->Min_Max();
        d.Liste_Objet[d.Dim_Liste]->Min_Max();
      };
      treat(i1, c1);
      treat(i2, c2);
    });
    // No object keeps a selection mark.
    for (std::int64_t i = 1; i <= d.Dim_Liste; ++i)
      if (d.Liste_Objet[i]->isSelected) d.Liste_Objet[i]->isSelected = false;
    d.Efface_EditPalette(true);
    CuttingSupport::OneTimeTool(d, false);
  });
}

}  // namespace

void CuttingTools::DoToolChanfrein(WDessin& d) { CornerTool(d, false, "WDessin:DoToolChanfrein"); }

void CuttingTools::DoToolConge(WDessin& d) { CornerTool(d, true, "WDessin:DoToolConge"); }
