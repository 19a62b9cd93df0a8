// The line held perpendicular to a reference object while its free end
// follows the pointer: the start goes to the foot of the perpendicular
// dropped from the pointer onto the reference (a line, the sides of an
// outline, an oval or arc through the perpendicular solver, the sides of a
// text's or picture's box), the end to the pointer. The live parallel of
// tool 13 measures its offset with the same line in list element 0.
#include <algorithm>
#include <cmath>

#include "document/WDessin.h"
#include "document/WDessin_ToolSupport.h"
#include "geometry/Geometrie.h"
#include "geometry/Perp_Oval.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_RRect.h"
#include "objects/Objet_Rect.h"
#include "objects/Objet_Spline.h"
#include "tools/ArcEnds.h"
#include "tools/ConstructionLines.h"

namespace {

void SetLine(Objet_Dessin& line, double x0, double y0, double x1, double y1) {
  line.LPointsX[0] = x0;
  line.LPointsY[0] = y0;
  line.LPointsX[1] = x1;
  line.LPointsY[1] = y1;
}

// The distance from (x, y) to the segment, for the side nearest the pointer.
double SegmentDistance(double x, double y, double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1, dy = y2 - y1;
  const double l2 = dx * dx + dy * dy;
  double t = l2 > 0 ? ((x - x1) * dx + (y - y1) * dy) / l2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(x - (x1 + t * dx), y - (y1 + t * dy));
}

// The outline's sides k = 1..n, side k from point k - 1 to point k: the
// nearest side whose foot lies on it, else the side used last (side), else,
// when that names no side of this outline, the side nearest the pointer.
void OutlineCase(Objet_Dessin& line, DoubleView X, DoubleView Y, std::int64_t& side, double x,
                 double y) {
  const long n = std::min(X.LastIndex(), Y.LastIndex());
  if (n < 1) return;  // a single point has no side to be perpendicular to
  double best = -100;
  Point foot;
  bool chosen = false;
  for (long k = 1; k <= n; ++k) {
    const double x1 = X[k - 1], y1 = Y[k - 1], x2 = X[k], y2 = Y[k];
    const Point p = Geometrie::Point_Perpendiculaire(x, y, x1, y1, x2, y2);
    if (!Geometrie::Point_In_Line(p.X, p.Y, x1, y1, x2, y2, 1e-4)) continue;
    const double d = Geometrie::Distance(p.X, p.Y, x, y);
    if (best > d || best < 0) {
      best = d;
      foot = p;
      side = k;
      chosen = true;
    }
  }
  if (!chosen) {
    if (side < 1 || side > n) {
      // Past a corner both sides meeting there are as near: the one whose
      // extension passes nearer the pointer takes it.
      double nearest = -1, along = 0;
      for (long k = 1; k <= n; ++k) {
        const double d = SegmentDistance(x, y, X[k - 1], Y[k - 1], X[k], Y[k]);
        const Point f = Geometrie::Point_Perpendiculaire(x, y, X[k - 1], Y[k - 1], X[k], Y[k]);
        const double e = Geometrie::Distance(f.X, f.Y, x, y);
        if (nearest < 0 || d < nearest || (d == nearest && e < along)) {
          nearest = d;
          along = e;
          side = k;
        }
      }
    }
    foot = Geometrie::Point_Perpendiculaire(x, y, X[side - 1], Y[side - 1], X[side], Y[side]);
  }
  SetLine(line, foot.X, foot.Y, x, y);
}

// The foot on an oval or on the whole ellipse of an arc, searched from the
// last foot; without convergence the last foot stays (the solver beeps).
void SolveFoot(EllipseFrame& f, double x, double y) {
  Perp_Oval::PO_Resolution(f, x, y, f.solx, f.soly, f.Tolerance());
}

// The arc case once the foot on its ellipse is known: the foot when it lies
// within the sweep, else the nearer end with the free end on the normal there.
void ArcCase(Objet_Dessin& line, const Objet_Dessin& arc, const EllipseFrame& foot, double x,
             double y) {
  const ArcEnds ends(arc);
  const double fx = foot.solx, fy = foot.soly;
  SetLine(line, fx, fy, x, y);
  if (ends.Within(fx, fy)) return;

  double a;
  const Point e = ends.Nearer(fx, fy, a);
  if (ends.circle) {
    const double d = Geometrie::Distance(ends.xc, ends.yc, x, y);
    SetLine(line, e.X, e.Y, ends.xc + d * std::cos(a), ends.yc + d * std::sin(a));
    return;
  }
  const double alpha = ends.FocalMean(e);
  const double d = Geometrie::Distance(e.X, e.Y, x, y);
  const Point plus(e.X + d * std::cos(alpha), e.Y + d * std::sin(alpha));
  const Point minus(e.X - d * std::cos(alpha), e.Y - d * std::sin(alpha));
  const bool inside =
      Geometrie::Point_In_Oval(x, y, ends.xc, ends.yc, ends.rx, ends.ry, 0) &&
      Geometrie::Point_In_Oval(plus.X, plus.Y, ends.xc, ends.yc, ends.rx, ends.ry, 0);
  const Point end = inside ? plus : minus;
  line.LPointsX[1] = end.X;
  line.LPointsY[1] = end.Y;
  line.LPointsX[0] = e.X;
  line.LPointsY[0] = e.Y;
}

// Any other kind: the sides of the unturned box of its points 0 and 1;
// off a corner nothing is written.
void BoxCase(Objet_Dessin& line, const Objet_Dessin& ref, double x, double y) {
  const double X0 = ref.LPointsX[0], Y0 = ref.LPointsY[0];
  const double X1 = ref.LPointsX[1], Y1 = ref.LPointsY[1];
  const double dx0 = std::abs(x - X0), dx1 = std::abs(x - X1);
  const double dy0 = std::abs(y - Y0), dy1 = std::abs(y - Y1);
  const double mx = std::min(dx0, dx1), my = std::min(dy0, dy1);
  const double sideX = dx0 < dx1 ? X0 : X1;
  const double sideY = dy0 < dy1 ? Y0 : Y1;
  const bool inY = Y0 <= y && y <= Y1;
  const bool inX = X0 <= x && x <= X1;
  if (inY) SetLine(line, sideX, y, x, y);
  if (inX) {
    if (inY && mx < my)
      SetLine(line, sideX, y, x, y);
    else
      SetLine(line, x, sideY, x, y);
  }
}

}  // namespace

void ConstructionLines::Perpendicular_To_Outline(Objet_Dessin& line, DoubleView X, DoubleView Y,
                                                 std::int64_t& side, double x, double y) {
  OutlineCase(line, X, Y, side, x, y);
  line.Min_Max();
}

void ConstructionLines::Ligne_Perpendiculaire(WDessin& d, std::int64_t i, double x, double y) {
  Guarded("WDessin:Ligne_Perpendiculaire", [&] {
    // A reference that no longer names another object of the list (the
    // list changed under the gesture) leaves the line as it is.
    if (i == d.snap.Ref_Perp || !ToolSupport::ValidObject(d, d.snap.Ref_Perp)) return;
    const Ref<Objet_Dessin> line = d.Liste_Objet[i];
    const Ref<Objet_Dessin> ref = d.Liste_Objet[d.snap.Ref_Perp];

    // Splines, rectangles and rounded rectangles stand in as their outline,
    // a polygon of this call only: the drawing's list never holds it.
    if (const Ref<Objet_Spline> spline = ref.as<Objet_Spline>()) {
      OutlineCase(*line, spline->LocalPointsX(), spline->LocalPointsY(), d.snap.Ref_Perp_Poly, x,
                  y);
    } else if (ref.as<Objet_Rect>() || ref.as<Objet_RRect>()) {
      const Ref<Objet_Polygon> outline = ref.as<Objet_Rect>()
                                             ? Geometrie::DoConvertRectToPolygon(ref)
                                             : Geometrie::DoConvertRRectToPolygon(ref);
      if (!outline) return;  // the conversion reported its failure
      OutlineCase(*line, outline->LPointsX, outline->LPointsY, d.snap.Ref_Perp_Poly, x, y);
    } else {
      const QString kind = d.Return_Type_Objet(ref);
      if (kind == QLatin1String("O_Line")) {
        const Point f = Geometrie::Point_Perpendiculaire(x, y, ref->LPointsX[0], ref->LPointsY[0],
                                                         ref->LPointsX[1], ref->LPointsY[1]);
        SetLine(*line, f.X, f.Y, x, y);
      } else if (kind == QLatin1String("O_Polygon")) {
        OutlineCase(*line, ref->LPointsX, ref->LPointsY, d.snap.Ref_Perp_Poly, x, y);
      } else if (kind == QLatin1String("O_Oval")) {
        SolveFoot(d.snap.Perp_Frame, x, y);
        SetLine(*line, d.snap.Perp_Frame.solx, d.snap.Perp_Frame.soly, x, y);
      } else if (kind == QLatin1String("O_Arc")) {
        SolveFoot(d.snap.Perp_Frame, x, y);
        ArcCase(*line, *ref, d.snap.Perp_Frame, x, y);
      } else {
        BoxCase(*line, *ref, x, y);
      }
    }
    line->Min_Max();
  });
}
