// Tool 38, the scissors: a press on a line, polygon, Bezier curve, spline or
// arc splits it in two pieces that meet at the press; a rectangle, rounded
// rectangle, oval or circle is opened there instead, remade as one polygon or
// arc that starts and ends at the press. With the tool's option, a press on
// the crossing of two objects cuts both. The whole action happens at the
// press; the first piece keeps the object's place, the second is appended.
#include <cmath>

#include "core/Module1.h"
#include "core/ToolId.h"
#include "core/Translation.h"
#include "document/WDessin_ToolSupport.h"
#include "geometry/Geometrie.h"
#include "geometry/Geometrie_CurveConversions.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_RRect.h"
#include "objects/Objet_Rect.h"
#include "objects/Objet_Spline.h"
#include "platform/Services.h"
#include "tools/CuttingSupport.h"
#include "tools/CuttingTools.h"

namespace {

using CuttingSupport::Cut;

// Where a press lies on a list of points: the first segment k (from point
// k - 1 to point k) within 0.0001 of the press, and the press's foot on it,
// which must lie within the segment's box.
struct PressOnPoints {
  bool found = false;
  long k = 0;
  Point P;
};

PressOnPoints FindPressOnPoints(DoubleView X, DoubleView Y, double px, double py) {
  PressOnPoints c;
  std::int64_t k = -1;
  Geometrie::Clic_On_Polygon(px, py, X, Y, false, 0.0001, k, false);
  if (k <= 0) return c;
  c.k = static_cast<long>(k);
  c.P = Geometrie::Point_Perpendiculaire(px, py, X[c.k - 1], Y[c.k - 1], X[c.k], Y[c.k]);
  c.found = Geometrie::Point2_In_Line(c.P.X, c.P.Y, X[c.k - 1], Y[c.k - 1], X[c.k], Y[c.k]);
  return c;
}

bool CutLine(Cut& cut, std::int64_t idx, double px, double py) {
  WDessin& d = cut.doc();
  const Ref<Objet_Dessin> o = d.Liste_Objet[idx];
  const Point P = Geometrie::Point_Perpendiculaire(px, py, o->LPointsX[0], o->LPointsY[0],
                                                   o->LPointsX[1], o->LPointsY[1]);
  if (!Geometrie::Point2_In_Line(P.X, P.Y, o->LPointsX[0], o->LPointsY[0], o->LPointsX[1],
                                 o->LPointsY[1]))
    return false;
  const Ref<Objet_Dessin> copy = cut.AppendCopy(idx);
  o->LPointsX[1] = P.X;
  o->LPointsY[1] = P.Y;
  copy->LPointsX[0] = P.X;
  copy->LPointsY[0] = P.Y;
  cut.Touched(idx);
  return true;
}

// The polygon at idx split at c: it keeps points 0 to k - 1 and ends at P;
// the copy starts at P and goes on with points k to n.
void SplitPolygon(Cut& cut, std::int64_t idx, const PressOnPoints& c) {
  WDessin& d = cut.doc();
  const Ref<Objet_Dessin> o = d.Liste_Objet[idx];
  const Ref<Objet_Dessin> copy = cut.AppendCopy(idx);
  o->LPointsX.Redim(c.k);
  o->LPointsY.Redim(c.k);
  o->LPointsX[c.k] = c.P.X;
  o->LPointsY[c.k] = c.P.Y;
  auto& X = copy->LPointsX;
  auto& Y = copy->LPointsY;
  X.assign(X.begin() + (c.k - 1), X.end());
  Y.assign(Y.begin() + (c.k - 1), Y.end());
  X[0] = c.P.X;
  Y[0] = c.P.Y;
  cut.Touched(idx);
}

bool CutPolygon(Cut& cut, std::int64_t idx, double px, double py) {
  const Ref<Objet_Dessin> o = cut.doc().Liste_Objet[idx];
  const PressOnPoints c = FindPressOnPoints(o->LPointsX, o->LPointsY, px, py);
  if (!c.found) return false;
  SplitPolygon(cut, idx, c);
  return true;
}

// The spline is split as the polygon through its curve; it is replaced by
// that polygon only when the press lies on the curve.
bool CutSpline(Cut& cut, std::int64_t idx, double px, double py) {
  WDessin& d = cut.doc();
  const Ref<Objet_Polygon> polygon =
      Geometrie::DoConvertSplineToPolygon(d.Liste_Objet[idx].cast<Objet_Spline>());
  if (!polygon) return false;
  const PressOnPoints c = FindPressOnPoints(polygon->LPointsX, polygon->LPointsY, px, py);
  if (!c.found) return false;
  cut.Replace(idx, polygon);
  polygon->Min_Max();
  SplitPolygon(cut, idx, c);
  return true;
}

bool CutArc(Cut& cut, std::int64_t idx, double px, double py) {
  WDessin& d = cut.doc();
  const Ref<Objet_Dessin> o = d.Liste_Objet[idx];
  const double s = o->LPointsY[1];
  const double w = o->LPointsX[2];
  const double e = s + w;
  // An arc of no sweep has nothing to split.
  if (!(w != 0) || !std::isfinite(s) || !std::isfinite(w)) return false;
  // The press's direction from the centre is the cut's angle, brought into
  // the arc's turn.
  double a = Geometrie::Angle2Pt(o->LPointsX[0], o->LPointsY[0], px, py) *
             CuttingSupport::kDegreesPerRadian;
  if (e > s && !(a > s && a < e) && e > 360) a += 360;
  if (e <= s && !(a > e && a < s) && e < 0) a -= 360;
  // A press at an end or beyond it (or one the turn above does not bring
  // into the arc) would make a piece of no sweep, or one past the arc.
  if (!(a > std::min(s, e) && a < std::max(s, e))) return false;
  const double w1 = std::abs(a - s) * w / std::abs(w);
  const double w2 = w - w1;
  const Ref<Objet_Dessin> copy = cut.AppendCopy(idx);
  o->LPointsX[2] = w1;
  copy->LPointsY[1] = s + w1;
  copy->LPointsX[2] = w2;
  cut.Touched(idx);
  return true;
}

// The closed outline Q opened at c, into R's points: P, Q(k) .. Q(n),
// Q(1) .. Q(k - 1), P (Q(0) is where Q(n) is).
void OpenAt(const Objet_Dessin& Q, Objet_Dessin& R, const PressOnPoints& c) {
  const long n = Q.LPointsX.LastIndex();
  CheckedArray<double> X, Y;
  X.Append(c.P.X);
  Y.Append(c.P.Y);
  for (long i = c.k; i <= n; ++i) {
    X.Append(Q.LPointsX[i]);
    Y.Append(Q.LPointsY[i]);
  }
  for (long i = 1; i <= c.k - 1; ++i) {
    X.Append(Q.LPointsX[i]);
    Y.Append(Q.LPointsY[i]);
  }
  X.Append(c.P.X);
  Y.Append(c.P.Y);
  R.LPointsX = std::move(X);
  R.LPointsY = std::move(Y);
}

// The closed outline that convert() makes of the object at idx, opened at
// the press, in the object's place; a press off the outline leaves it. The
// outline is searched before anything takes the object's place.
template <class Convert>
bool OpenOutline(Cut& cut, std::int64_t idx, double px, double py, Convert convert) {
  const Ref<Objet_Polygon> Q = convert();
  if (!Q) return false;
  const PressOnPoints c = FindPressOnPoints(Q->LPointsX, Q->LPointsY, px, py);
  if (!c.found) return false;
  const Ref<Objet_Polygon> R = convert();
  if (!R) return false;
  OpenAt(*Q, *R, c);
  cut.Replace(idx, R);
  return true;
}

// A rectangle or rounded rectangle becomes its outline polygon opened at
// the press.
bool CutBox(Cut& cut, std::int64_t idx, double px, double py) {
  const Ref<Objet_Dessin> o = cut.doc().Liste_Objet[idx];
  return OpenOutline(cut, idx, px, py, [&] {
    return o.as<Objet_RRect>() ? Geometrie::DoConvertRRectToPolygon(o)
                               : Geometrie::DoConvertRectToPolygon(o);
  });
}

// A circle or an unturned oval becomes an arc of 360 degrees from the
// press's direction; a turned oval its outline polygon opened at the press.
bool CutOval(Cut& cut, std::int64_t idx, double px, double py) {
  WDessin& d = cut.doc();
  const Ref<Objet_Oval> oval = d.Liste_Objet[idx].cast<Objet_Oval>();
  if (oval->is_Circle() || oval->angle == 0) {
    const double x0 = oval->LPointsX[0], y0 = oval->LPointsY[0];
    const double x1 = oval->LPointsX[1], y1 = oval->LPointsY[1];
    const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    const double rx = std::abs(x0 - x1) / 2, ry = std::abs(y0 - y1) / 2;
    const double t = Geometrie::Angle2Pt(cx, cy, px, py);
    const Ref<Objet_Arc> A = Objet_Dessin::Make<Objet_Arc>(oval);
    A->LPointsX.Redim(2);
    A->LPointsY.Redim(2);
    A->LPointsX[0] = cx;
    A->LPointsY[0] = cy;
    A->LPointsX[1] = rx;
    A->LPointsY[1] = t * CuttingSupport::kDegreesPerRadian;
    A->LPointsX[2] = 360;
    A->LPointsY[2] = ry;
    cut.Replace(idx, A);
    return true;
  }
  return OpenOutline(cut, idx, px, py, [&] {
    return Geometrie::DoConvertOvalToPolygon(oval, 0, 6.2831853071796, 0.06);
  });
}

// The step of the object's kind, tested in this order; nullptr for a kind
// the scissors refuse.
using ScissorsStep = bool (*)(Cut&, std::int64_t, double, double);
ScissorsStep ScissorsStepOf(const Ref<Objet_Dessin>& o) {
  if (o.as<Objet_Line>()) return CutLine;
  if (o.as<Objet_Rect>() || o.as<Objet_RRect>()) return CutBox;
  if (o.as<Objet_Spline>()) return CutSpline;
  if (o.as<Objet_Polygon>()) return CutPolygon;
  if (o.as<Objet_Arc>()) return CutArc;
  if (o.as<Objet_Oval>()) return CutOval;
  return nullptr;
}

}  // namespace

bool CuttingTools::DoToolScissors(WDessin& d) {
  return Guarded("WDessin:DoToolScissors", false, [&]() -> bool {
    const Geometrie::SnapPoint click =
        d.Do_Find_Object_Clicked(Module1::fl_OptionToolScissor ? 2 : 1);
    const double px = click.x, py = click.y;
    if (d.NbSelected == 2) {
      // Both are cut at the press when it lies on their crossing, or when no
      // crossing lies within the snap distance; a crossing near the press
      // but off it leaves only the first.
      const Geometrie::SnapResult r = Geometrie::Intersection_Objets(
          d.Liste_Objet[d.Liste_Selected[1]], d.Liste_Objet[d.Liste_Selected[2]], px, py);
      if (r.found && (std::abs(r.x - px) >= 0.001 || std::abs(r.y - py) >= 0.001))
        DocumentEdit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint).Remove_Selected(2);
    }
    if (d.NbSelected == 0) {
      d.gesture.MMouseDown = 0;
      Module1::fl_MouseDown = false;
      ToolSupport::Palette().DoSelectTools(Tool::Arrow);
      d.Update_Mouse_Cursor();
      return true;
    }
    // Both kinds are tested before anything is cut.
    for (std::int64_t i = 1; i <= d.NbSelected; ++i) {
      if (ScissorsStepOf(d.Liste_Objet[d.Liste_Selected[i]])) continue;
      d.gesture.MMouseDown = 0;
      Module1::fl_MouseDown = false;
      DocumentEdit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint).Clear_Selection();
      Services::instance().Beep();
      Services::instance().Beep();
      Services::instance().ShowMessage(Translation::dc_not_with_this_kind_of_object());
      return false;
    }
    const std::vector<std::int64_t> found(d.Liste_Selected.vec().begin() + 1,
                                          d.Liste_Selected.vec().begin() + 1 + d.NbSelected);
    const bool done = CuttingSupport::Run(d, "WDessin:DoToolScissors", [&](Cut& cut) {
      for (const std::int64_t idx : found) {
        // A step replaces objects at their own places and appends after the
        // list: the second index stays valid.
        if (!ScissorsStepOf(d.Liste_Objet[idx])(cut, idx, px, py)) continue;
        d.Liste_Objet[idx]->Min_Max();
        d.Liste_Objet[d.Dim_Liste]->Min_Max();
      }
    });
    CuttingSupport::OneTimeTool(d, true);
    return done;
  });
}
