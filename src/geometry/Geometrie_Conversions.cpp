// Ovals, arcs, rectangles and rounded rectangles flattened into polygons.
#include <cmath>

#include "core/TArrow.h"
#include "core/THachure.h"
#include "core/TPointille.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_RRect.h"
#include "objects/Objet_Rect.h"
#include "objects/Objet_Texture.h"
#include "platform/Numbers.h"

namespace Geometrie {

namespace {

// No outline of the program needs more points than this; a sweep or step that
// would ask for more is a failure rather than a huge allocation.
constexpr std::int64_t MaxSamples = 1000000;

// Points are taken at cos(theta) * rx, sin(theta) * ry about the centre, with theta in radians
// from start to start + sweep, and the curve is left open. Both corner orders of the box work,
// since the radii are absolute values. It throws on bad input, so callers run it inside Guarded.
Ref<Objet_Polygon> SampleEllipse(double x1, double y1, double x2, double y2, double start,
                                 double sweep, double step) {
  // Angles that are not finite numbers give no outline.
  if (!std::isfinite(start) || !std::isfinite(sweep)) throw RuntimeException();
  const double cx = (x1 + x2) * 0.5;
  const double cy = (y1 + y2) * 0.5;
  const double rx = std::abs((x1 - x2) * 0.5);
  const double ry = std::abs((y1 - y2) * 0.5);
  // Ties the step to the size: acos(1 - 1/R), R being the mean radius, is the angle at which cos
  // has fallen by one unit on that radius. For R = 100 the cap is 0.14 and a step of 0.03 stands;
  // for R = 5000 it is 0.02 and replaces it.
  const double c = 1 - 2 / (rx + ry);
  double st = step;
  // Radii adding up to less than 1 put c below -1, where acos is not a number; the step then stays
  // as given.
  if (-1 <= c && c <= 1) {
    const double cap = std::acos(c);
    st = cap > step ? step : cap;
    // Keeps the step off zero when c rounds to 1 on a huge radius, and holds a full turn to about
    // 6283 steps.
    if (st < 0.001) st = 0.001;
  }
  // The step takes the sweep's sign, so a negative sweep runs backwards while the quotient sweep /
  // s stays positive.
  const double s = sweep * st / std::abs(sweep);
  // Whole steps only. A sweep of 1 with steps of 0.3 gives n = 3: points at 0, 0.3, 0.6 and 0.9
  // from the start, and the end is added after the loop.
  const std::int64_t n = Numbers::ToInt64(std::floor(sweep / s), 0);
  if (n < 0 || n > MaxSamples) throw OutOfBoundsException();

  const Ref<Objet_Polygon> p = Ref<Objet_Polygon>::make();
  p->LPointsX[0] = std::cos(start) * rx + cx;
  p->LPointsY[0] = std::sin(start) * ry + cy;
  // Redim takes the last index, so n makes room for n + 1 points.
  p->LPointsX.Redim(static_cast<long>(n));
  p->LPointsY.Redim(static_cast<long>(n));
  double theta = start;
  for (long i = 1; i <= n; ++i) {
    theta = theta + s;
    p->LPointsX[i] = std::cos(theta) * rx + cx;
    p->LPointsY[i] = std::sin(theta) * ry + cy;
  }
  // Adds the exact end when the whole steps stop short of it; the tolerance keeps rounding in the
  // summed theta from doubling the last point.
  if (std::abs(start + sweep - theta) > 0.0001) {
    p->LPointsX.Append(std::cos(start + sweep) * rx + cx);
    p->LPointsY.Append(std::sin(start + sweep) * ry + cy);
  }
  p->Objet_BasePolygon::Min_Max();
  return p;
}

// The drawing attributes that an outline takes over from its source.
void CopyDrawingAttributes(const Objet_Dessin& s, Objet_Polygon& p) {
  p.Ep_Trait = s.Ep_Trait;
  p.CLine = s.CLine;
  p.CFond = s.CFond;
  p.hexColorBack = s.hexColorBack;
  p.hexColorLine = s.hexColorLine;
  p.TrLine = s.TrLine;
  p.TrFond = s.TrFond;
  p.isRempli = s.isRempli;
  p.Ech_Obj = s.Ech_Obj;
  p.isSelected = s.isSelected;
  p.Num_Layer = s.Num_Layer;
}

// Appends to the group list without clearing it, so p has to be a polygon whose list is still
// empty.
void CopyGroups(const Objet_Dessin& s, Objet_Polygon& p) {
  if (!s.isGrouped) return;
  p.isGrouped = true;
  for (long i = 0; i <= s.Num_Group.LastIndex(); ++i) p.Num_Group.Append(s.Num_Group[i]);
}

}  // namespace

Ref<Objet_Polygon> DoConvertOvalToPolygon(double x1, double y1, double x2, double y2, double start,
                                          double sweep, double step) {
  return Guarded("Geometrie:DoConvertOvalToPolygon", Ref<Objet_Polygon>(),
                 [&] { return SampleEllipse(x1, y1, x2, y2, start, sweep, step); });
}

// The angles are radians in the oval's own frame, before its turn. Points 0 and 1 of the oval are
// opposite corners of its box.
Ref<Objet_Polygon> DoConvertOvalToPolygon(const Obj& ovalObj, double start, double sweep,
                                          double step) {
  return Guarded("Geometrie:DoConvertOvalToPolygon", Ref<Objet_Polygon>(), [&] {
    const Ref<Objet_Oval> oval = ovalObj.cast<Objet_Oval>();
    const Objet_Oval& o = *oval;
    const Ref<Objet_Polygon> p = SampleEllipse(o.LPointsX[0], o.LPointsY[0], o.LPointsX[1],
                                               o.LPointsY[1], start, sweep, step);
    CopyDrawingAttributes(o, *p);
    // The samples are of an upright ellipse, so the turn comes last, about the middle of the
    // oval's bounds; the angle is stored in degrees.
    if (o.angle != 0)
      p->Rotate((o.Min_x + o.Max_x) * 0.5, (o.Min_y + o.Max_y) * 0.5, o.angle / 57.29577951308232);
    CopyGroups(o, *p);
    return p;
  });
}

// Turns start A and sweep S, in degrees, into the radians that cos(theta) * rx, sin(theta) * ry
// expects. b is the end angle, not the sweep: on a circle A = 90, S = 90 gives 1.571 and 3.142.
void ArcEllipseAngles(double A, double S, double rx, double ry, double& a, double& b) {
  if (std::abs(rx - ry) < 0.00001) {
    a = A / 57.29577951308232;
    b = (A + S) / 57.29577951308232;
  } else {
    a = Angle_equi_ellipse(A / 57.29577951308232, rx, ry);
    b = Angle_equi_ellipse((A + S) / 57.29577951308232, rx, ry);
  }
}

Ref<Objet_Polygon> DoConvertArcToPolygon(const Obj& arcObj) {
  return Guarded("Geometrie:DoConvertArcToPolygon", Ref<Objet_Polygon>(), [&] {
    const Ref<Objet_Arc> arc = arcObj.cast<Objet_Arc>();
    const Objet_Arc& o = *arc;
    // An arc packs its data into three points: 0 is the centre, X[1] and Y[2] are the radii, Y[1]
    // is the start and X[2] the sweep, both in degrees.
    const double cx = o.LPointsX[0], cy = o.LPointsY[0];
    const double rx = o.LPointsX[1], ry = o.LPointsY[2];
    const double A = o.LPointsY[1], S = o.LPointsX[2];
    double a, b;
    ArcEllipseAngles(A, S, rx, ry, a, b);
    const Ref<Objet_Polygon> p = SampleEllipse(cx - rx, cy - ry, cx + rx, cy + ry, a, b - a, 0.03);
    // A filled arc becomes a closed slice, through the centre and back to the first sample;
    // otherwise the polygon remains an open curve.
    if (o.isRempli || o.FillStrokes()) {
      p->LPointsX.Append(cx);
      p->LPointsY.Append(cy);
      p->LPointsX.Append(p->LPointsX[0]);
      p->LPointsY.Append(p->LPointsY[0]);
    }
    CopyDrawingAttributes(o, *p);
    // Dash pattern, hatch or texture and arrow heads of the polygon's own,
    // so that the outline draws exactly as the arc would.
    if (o.isPointille) {
      p->isPointille = true;
      p->SPointille = Ref<TPointille>::make();
      p->SPointille->Affecte(o.SPointille->valeurs.vec());
    }
    if (o.mType_Hatch() || o.mType_Texture()) {
      if (o.mType_Hatch())
        p->Affecte_Hatch(o.mType_Hatch(), o.ep_Hatch());
      else
        p->Affecte_Hatch(0, 0, 0, 0, 0, 0, 0);
      p->Affecte_Texture(o.mType_Texture(), o.textureScale(), o.ep_Hatch());
    }
    p->AArrow(o.FlecheD, true, false);
    p->AArrow(o.FlecheF, false, true);
    CopyGroups(o, *p);
    // The bounds from the sampling miss the centre added since. A slice of radius 100 from 45 to
    // 135 degrees has samples 70.7 to 100 from the centre in y, yet must reach 0.
    p->Min_Max();
    return p;
  });
}

Ref<Objet_Polygon> DoConvertRectToPolygon(const Obj& rectObj) {
  return Guarded("Geometrie:DoConvertRectToPolygon", Ref<Objet_Polygon>(), [&] {
    const Ref<Objet_Rect> rect = rectObj.cast<Objet_Rect>();
    const Objet_Rect& r = *rect;
    const Ref<Objet_Polygon> p = Ref<Objet_Polygon>::make(rectObj);
    const double X0 = r.LPointsX[0], Y0 = r.LPointsY[0], X1 = r.LPointsX[1], Y1 = r.LPointsY[1];
    // Four corners and the first again to close the outline, hence last index 4.
    p->LPointsX.Redim(4);
    p->LPointsY.Redim(4);
    const double xs[5] = {X0, X1, X1, X0, X0};
    const double ys[5] = {Y0, Y0, Y1, Y1, Y0};
    for (long i = 0; i < 5; ++i) {
      p->LPointsX[i] = xs[i];
      p->LPointsY[i] = ys[i];
    }
    p->isSelected = r.isSelected;
    if (r.angle != 0)
      p->Rotate((r.Min_x + r.Max_x) / 2, (r.Min_y + r.Max_y) / 2, r.angle / 57.29577951308232);
    // Has to follow the turn, or the bounds would be those of the upright rectangle.
    p->Min_Max();
    return p;
  });
}

namespace {

// The rounded rectangle's outline with the corner diameters given; without
// its fill the polygon carries no hatch or texture (nor builds their strokes).
Ref<Objet_Polygon> RRectPolygon(const Obj& rrectObj, double diam1, double diam2, bool withFill) {
  const Ref<Objet_RRect> rrect = rrectObj.cast<Objet_RRect>();
  const Objet_RRect& r = *rrect;
  const Ref<Objet_Polygon> p = Ref<Objet_Polygon>::make(rrectObj);
  if (!withFill) {
    p->Set_mType_Hatch(nullptr);
    p->Set_mType_Texture(nullptr);
  }
  const double X0 = r.LPointsX[0], Y0 = r.LPointsY[0], X1 = r.LPointsX[1], Y1 = r.LPointsY[1];
  const double cxL = X0 + diam1 * 0.5;
  const double cxR = X1 - diam1 * 0.5;
  const double cyT = Y0 + diam2 * 0.5;
  const double cyB = Y1 - diam2 * 0.5;
  const double rx = diam1 * 0.5;
  const double ry = diam2 * 0.5;
  // Rounds down to 35 steps; 35 * 0.044 = 1.54 stops short of the quarter turn, so the corner's
  // end is added separately.
  const long steps = static_cast<long>(1.5707963267949 / 0.044);

  auto& X = p->LPointsX;
  auto& Y = p->LPointsY;
  X.clear();
  Y.clear();
  // Nine points added singly and 4 * 35 on the corners.
  X.reserve(149);
  Y.reserve(149);
  auto add = [&](double x, double y) {
    X.Append(x);
    Y.Append(y);
  };
  // Leaves out the corner's starting point (k begins at 1), because the straight side before it
  // has already added it.
  auto corner = [&](double cx, double cy, double from) {
    for (long k = 1; k <= steps; ++k) {
      const double theta = from + 0.044 * k;
      add(cx + rx * std::cos(theta), cy + ry * std::sin(theta));
    }
  };
  add(cxL, Y0);
  add(cxR, Y0);
  corner(cxR, cyT, 4.7123889803847);
  add(cxR + rx, cyT);
  add(X1, cyB);
  corner(cxR, cyB, 0);
  add(cxR, cyB + ry);
  add(cxL, Y1);
  corner(cxL, cyB, 1.5707963267949);
  add(cxL - rx, cyB);
  add(X0, cyT);
  corner(cxL, cyT, 3.141592653589793);
  // Comes back to the first point, (cxL, Y0), and so closes the outline.
  add(cxL, cyT - ry);

  p->isSelected = r.isSelected;
  if (r.angle != 0)
    p->Rotate((r.Min_x + r.Max_x) / 2, (r.Min_y + r.Max_y) / 2, r.angle / 57.29577951308232);
  p->Min_Max();
  return p;
}

}  // namespace

Ref<Objet_Polygon> DoConvertRRectToPolygon(const Obj& rrectObj) {
  return Guarded("Geometrie:DoConvertRRectToPolygon", Ref<Objet_Polygon>(), [&] {
    const Ref<Objet_RRect> rrect = rrectObj.cast<Objet_RRect>();
    return RRectPolygon(rrectObj, rrect->Diam1, rrect->Diam2, true);
  });
}

// Takes the diameters from the caller instead of the object.
Ref<Objet_Polygon> RRectOutlinePolygon(const Obj& rrectObj, double diam1, double diam2) {
  return Guarded("Geometrie:RRectOutlinePolygon", Ref<Objet_Polygon>(),
                 [&] { return RRectPolygon(rrectObj, diam1, diam2, false); });
}

}  // namespace Geometrie
