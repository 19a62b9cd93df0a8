/*
 * Answers clicks, snaps, measures and palette rows for a turnable box whose corners are rounded by
 * quarter ellipses of diameters Diam1 and Diam2. Click, selection and highlight tests work on a
 * polygon built by Outline, with the diameters capped to the sides, while the arc centres,
 * measures and palette use the stored diameters. Outline and the edge middles read the turned
 * corners, so Min_Max must have run first. A grabbed rounded-corner handle is marked by isModif
 * with x_modif and y_modif at 2, which the end-point snap reads back.
 */
#include "objects/Objet_RRect.h"

#include <cmath>

#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "core/Translation.h"
#include "geometry/Geometrie.h"
#include "objects/BoxOutline.h"
#include "objects/Objet_Polygon.h"
#include "objects/OwnDrawing.h"

namespace {

bool InSquare(double x, double y, double px, double py, double tol) {
  return Geometrie::Test_PtInRect(x, y, px - tol, py - tol, px + tol, py + tol);
}

// The perimeter of the whole ellipse of diameters d1 and d2; 0 for a flat
// one.
double CornerEllipse(double d1, double d2) {
  // Written as a negated test so that a NaN product gives 0 as well.
  if (!(d1 * d2 > 0)) return 0;
  return BoxOutline::EllipsePerimeter(d1, d2);
}

}  // namespace

void Objet_RRect::Constructor(const Ref<Objet_Dessin>& source) {
  Guarded("Objet_RRect:Constructor", [&] {
    Objet_4Poignees::Constructor(source);
    // A source of another kind leaves both diameters as they were.
    if (const Ref<Objet_RRect> r = source.as<Objet_RRect>()) {
      Diam1 = r->Diam1;
      Diam2 = r->Diam2;
    }
  });
}

QString Objet_RRect::Return_Name() { return Translation::dc_RRect(); }

void Objet_RRect::Min_Max() {
  Min_Max_Box();
  Refresh_FillStrokes();
}

// Caps the diameter without changing Diam1: a width of 30 with Diam1 at 40 gives 30, and widening
// the box again brings the 40 back.
double Objet_RRect::OutlineDiam1() const {
  const double w = std::abs(LPointsX[1] - LPointsX[0]);
  return w < Diam1 ? w : Diam1;
}

double Objet_RRect::OutlineDiam2() const {
  const double h = std::abs(LPointsY[1] - LPointsY[0]);
  return h < Diam2 ? h : Diam2;
}

Ref<Objet_Polygon> Objet_RRect::Outline() const {
  // The turned corners are what Min_Max leaves: none, no outline yet.
  if (LocalPointsX.Count() < 4) return nullptr;
  Ref<Objet_Polygon> p = Geometrie::RRectOutlinePolygon(Self(), OutlineDiam1(), OutlineDiam2());
  // A selected polygon draws its vertex handles in Dessine; this one serves as an outline only.
  if (p) p->isSelected = false;
  return p;
}

// Takes the centre's offset from the middle of the box in polar form and adds the box's turn. For
// an unturned box from (0, 0) to (100, 60) with both diameters 20, dx is 40 and dy 20, so k = 0 to
// 3 gives (10, 10), (90, 10), (90, 50) and (10, 50).
QPointF Objet_RRect::ArcCentre(long k) const {
  const double xc = (LPointsX[0] + LPointsX[1]) / 2;
  const double yc = (LPointsY[0] + LPointsY[1]) / 2;
  const double dx = (std::abs(LPointsX[0] - LPointsX[1]) - Diam1) / 2;
  const double dy = (std::abs(LPointsY[0] - LPointsY[1]) - Diam2) / 2;
  const double r = std::sqrt(dx * dx + dy * dy);
  // When Diam1 equals the width the quotient would divide by zero; a quarter turn puts the centres
  // on the vertical axis.
  const double t = dx != 0 ? std::atan(dy / dx) : 1.5707963267949;
  const double v = angle / 57.29577951308232;
  const double phi[4] = {3.141592653589793 + t + v, v - t, t + v, 3.141592653589793 - t + v};
  return QPointF(xc + r * std::cos(phi[k]), yc + r * std::sin(phi[k]));
}

bool Objet_RRect::Corner_Circle_Near(double x, double y, double tol, QPointF& centre,
                                     double& radius) const {
  const double d1 = OutlineDiam1(), d2 = OutlineDiam2();
  // A corner limited by a short side is drawn with other diameters than
  // the stored ones; only a quarter circle has a radius.
  if (!(d1 > 0) || std::abs(d1 - d2) >= 1e-4 || d1 != Diam1 || d2 != Diam2) return false;
  const double r = d1 / 2;
  const double xc = (LPointsX[0] + LPointsX[1]) / 2;
  const double yc = (LPointsY[0] + LPointsY[1]) / 2;
  const double hw = std::abs(LPointsX[1] - LPointsX[0]) / 2;
  const double hh = std::abs(LPointsY[1] - LPointsY[0]) / 2;
  // The point in the box's own frame, unturned.
  const double v = angle / 57.29577951308232;
  const double c = std::cos(v), s = std::sin(v);
  const double u = (x - xc) * c + (y - yc) * s;
  const double w = -(x - xc) * s + (y - yc) * c;
  // Nearer the middle than this the outline is a straight side. With a half width of 50 and a
  // radius of 10, a point with |u| under 40 belongs to no corner.
  if (std::abs(u) < hw - r || std::abs(w) < hh - r) return false;
  // The signs of u and w choose the corner in whose quadrant the point lies.
  const double cu = std::copysign(hw - r, u), cw = std::copysign(hh - r, w);
  if (!(std::abs(std::hypot(u - cu, w - cw) - r) <= tol)) return false;
  // Turns the centre back from the box's frame; centre and radius are written only on success.
  centre = QPointF(xc + cu * c - cw * s, yc + cu * s + cw * c);
  radius = r;
  return true;
}

bool Objet_RRect::Clic_On(double x, double y, double tol) {
  // The outline is made only for a point within the bounds.
  if (!Test_PtInObjet(x, y, tol)) return false;
  return Guarded("Objet_RRect:Clic_on", false, [&] {
    const BoxOutline::Hit hit = BoxOutline::ClicOn(*this, Outline(), x, y, tol);
    // Only Near goes on to the handle tests; the other results settle the click here.
    if (hit != BoxOutline::Hit::Near) return hit == BoxOutline::Hit::Outline;
    for (long k = 0; k <= 3; ++k) {
      const QPointF c = ArcCentre(k);
      if (InSquare(x, y, c.x(), c.y(), tol)) return true;
    }
    return BoxOutline::OnCornerHandle(*this, x, y, tol);
  });
}

bool Objet_RRect::Clic_On_Poignees(double x, double y, double tol) {
  // A corner handle wins over the rounded-corner handle.
  if (Objet_4Poignees::Clic_On_Poignees(x, y, tol)) return true;
  // Only the first arc centre is a handle, though Clic_On accepts all four.
  const QPointF c = ArcCentre(0);
  if (InSquare(x, y, c.x(), c.y(), tol)) {
    isModif = true;
    x_modif = 2;
    y_modif = 2;
    return true;
  }
  return false;
}

Geometrie::SnapResult Objet_RRect::Extremite_Near(double px, double py, double d2) {
  return Guarded("Objet_RRect:Extremite_Near", Geometrie::SnapResult{}, [&] {
    if (const auto r = Objet_4Poignees::Extremite_Near(px, py, d2)) return r;
    // The rounded-corner handle is not its own snap point while dragged.
    if (isModif && x_modif == 2 && y_modif == 2) return Geometrie::SnapResult{};
    // Unturned, the handle is half of each diameter in from the minimum corner. The turned form
    // below rotates that offset: diameters 20 and 10 at 90 degrees move it by (-5, 10) from the
    // first turned corner.
    if (angle == 0) return SnapTo(px, py, Min_x + Diam1 * 0.5, Min_y + Diam2 * 0.5, d2);
    const double v = angle / 57.29577951308232;
    return SnapTo(px, py, LocalPointsX[0] + Diam1 * 0.5 * std::cos(v) - Diam2 * 0.5 * std::sin(v),
                  LocalPointsY[0] + Diam2 * 0.5 * std::cos(v) + Diam1 * 0.5 * std::sin(v), d2);
  });
}

Geometrie::SnapResult Objet_RRect::Center_Near(double px, double py, double d2) {
  if (const auto r = Objet_Dessin::Center_Near(px, py, d2)) return r;
  for (long k = 0; k <= 3; ++k) {
    const QPointF c = ArcCentre(k);
    if (const auto r = SnapTo(px, py, c.x(), c.y(), d2)) return r;
  }
  return {};
}

Geometrie::SnapResult Objet_RRect::Middle_Near(double px, double py, double d2) {
  return Guarded("Objet_RRect:Middle_Near", Geometrie::SnapResult{}, [&] {
    for (long i = 0; i <= 3; ++i) {
      // Edge i ends at turned corner i + 1, so the last pass reads index 4.
      if (const auto r = SnapTo(px, py, (LocalPointsX[i] + LocalPointsX[i + 1]) * 0.5,
                                (LocalPointsY[i] + LocalPointsY[i + 1]) * 0.5, d2))
        return r;
    }
    return Geometrie::SnapResult{};
  });
}

bool Objet_RRect::is_In_Rect(const Ref<Objet_Dessin>& r) {
  return Guarded("Objet_RRect:is_In_Rect", false,
                 [&] { return BoxOutline::InRect(*this, angle != 0 ? Outline() : nullptr, r); });
}

void Objet_RRect::Highlight(Graphics* g, std::int64_t dx, std::int64_t dy, double z,
                            bool zoomWidth) const {
  Guarded("Objet_RRect:Highlight",
          [&] { BoxOutline::Highlight(Outline(), g, dx, dy, z, zoomWidth); });
}

void Objet_RRect::Scale(double fx, double fy, bool scaleTexts, bool scaleArrows) {
  Guarded("Objet_RRect:Scale", [&] {
    Objet_Dessin::Scale(fx, fy, scaleTexts, scaleArrows);
    // Each diameter follows its own axis, so unequal factors make a circular corner elliptical.
    Diam1 = fx * Diam1;
    Diam2 = fy * Diam2;
  });
}

double Objet_RRect::Perimetre_Objet(double k) {
  const double w = std::abs(LPointsX[1] - LPointsX[0]);
  const double h = std::abs(LPointsY[1] - LPointsY[0]);
  // The straight sides lose one diameter each, and the four quarter arcs add up to one ellipse:
  // 100 by 60 with diameters of 20 gives 320 - 80 + 62.83 = 302.83.
  return ((w + h) * 2 - (Diam1 + Diam2) * 2 + CornerEllipse(Diam1, Diam2)) * k;
}

double Objet_RRect::Surface_Objet(double k) {
  const double w = std::abs(LPointsX[1] - LPointsX[0]);
  const double h = std::abs(LPointsY[1] - LPointsY[0]);
  // Swaps the four corner rectangles for one ellipse, π/4 of their area: the same box gives 6000 -
  // 400 + 314.16 = 5914.16. An area takes the length factor k twice.
  return (w * h - Diam1 * Diam2 + 0.7853981633974483 * Diam1 * Diam2) * k * k;
}

double Objet_RRect::Affiche_Donnees(double u, std::int64_t au, std::int64_t nd, double ox,
                                    double oy, bool inv) {
  const double result = Objet_4Poignees::Affiche_Donnees(u, au, nd, ox, oy, inv);
  Edit_Palette& p = Edit_Palette::Current();
  p.Label15.Text = Translation::dc_RRect();
  double c1 = 0, c2 = 0;
  Module1::Calcul_Coef_Ech_LUnite(c1, c2, u, Ech_Obj, false);
  QString text;
  // The 0.5 shows radii rather than diameters. A label keeps its text when LengthText returns
  // false.
  if (OwnDrawing::LengthText(*this, Diam1 * c1 * c2 * 0.5, u, nd, text)) p.Label14.Text = text;
  if (OwnDrawing::LengthText(*this, Diam2 * c1 * c2 * 0.5, u, nd, text)) p.Label21.Text = text;
  // The shape's rows refreshed the window already; the radii too.
  p.Refresh();
  return result;
}
