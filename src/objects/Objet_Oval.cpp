/*
 * Answers hits, snaps, containment and measures for an ellipse known only by its box. Min_Max must
 * run first, as it leaves the turned corners that Outline and the snap rely on. The outline
 * polygon is built anew at each request and handed to the BoxOutline helpers, while perimeter and
 * area come straight from the box's two defining points.
 */
#include "objects/Objet_Oval.h"

#include <cmath>

#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "core/Translation.h"
#include "geometry/Geometrie.h"
#include "objects/BoxOutline.h"
#include "objects/Objet_Polygon.h"
#include "objects/OwnDrawing.h"

Ref<Objet_Polygon> Objet_Oval::Outline() const {
  // The turned corners are what Min_Max leaves: none, no outline yet.
  if (LocalPointsX.Count() < 4) return nullptr;
  // A full turn in steps of 0.03 radian makes about 210 points.
  Ref<Objet_Polygon> p = Geometrie::DoConvertOvalToPolygon(Self(), 0, 6.2831853071796, 0.03);
  if (!p) return p;
  p->isSelected = false;
  p->Set_mType_Hatch(nullptr);
  p->Set_mType_Texture(nullptr);
  p->Set_mObj_Texture(nullptr);
  return p;
}

void Objet_Oval::Min_Max() {
  Min_Max_Box();
  Refresh_FillStrokes();
}

void Objet_Oval::Update_FillStrokes() { Build_BoxFillStrokes(true); }

QString Objet_Oval::Return_Name() { return Translation::dc_Oval(); }

bool Objet_Oval::Clic_On(double x, double y, double tol) {
  // The outline is made only for a point within the bounds.
  if (!Test_PtInObjet(x, y, tol)) return false;
  return Guarded("Objet_Oval:Clic_on", false, [&] {
    // An outline hit or a clear miss settles the answer; only Near goes on to the corner handles.
    const BoxOutline::Hit hit = BoxOutline::ClicOn(*this, Outline(), x, y, tol);
    if (hit != BoxOutline::Hit::Near) return hit == BoxOutline::Hit::Outline;
    // A selected oval's handles sit on its box corners, off the ellipse.
    return BoxOutline::OnCornerHandle(*this, x, y, tol);
  });
}

Geometrie::SnapResult Objet_Oval::Extremite_Near(double px, double py, double d2) {
  return Guarded("Objet_Oval:Extremite_Near", Geometrie::SnapResult{}, [&] {
    // The ends of the axes: the middles of the box's sides.
    for (long i = 0; i <= 3; ++i) {
      // The fourth side reads index 4, so the corner list must go on past its four corners to a
      // closing point.
      const double x = (LocalPointsX[i] + LocalPointsX[i + 1]) * 0.5;
      const double y = (LocalPointsY[i] + LocalPointsY[i + 1]) * 0.5;
      const double s = (px - x) * (px - x) + (py - y) * (py - y);
      // d2 is a squared distance: with d2 = 25, a point 3 and 4 away is taken and reported at 5.
      // The first side within reach wins, not the nearest.
      if (s <= d2) return Geometrie::SnapResult{true, x, y, std::sqrt(s)};
    }
    return Geometrie::SnapResult{};
  });
}

bool Objet_Oval::is_Circle() {
  return Guarded("Objet_Oval:is_Circle", false,
                 [&] { return std::abs((Max_x - Min_x) - (Max_y - Min_y)) < 0.001; });
}

bool Objet_Oval::is_In_Rect(const Ref<Objet_Dessin>& r) {
  // An unturned ellipse touches all four sides of its box, so no outline is built for it.
  return Guarded("Objet_Oval:is_In_Rect", false,
                 [&] { return BoxOutline::InRect(*this, angle != 0 ? Outline() : nullptr, r); });
}

void Objet_Oval::Highlight(Graphics* g, std::int64_t dx, std::int64_t dy, double z,
                           bool zoomWidth) const {
  Guarded("Objet_Oval:Highlight",
          [&] { BoxOutline::Highlight(Outline(), g, dx, dy, z, zoomWidth); });
}

double Objet_Oval::Perimetre_Objet(double k) {
  return Guarded("Objet_Oval:Perimetre_Objet", 0.0, [&] {
    const double w = LPointsX[1] - LPointsX[0];
    const double h = LPointsY[1] - LPointsY[0];
    // Written as a negation so that NaN sizes also give 0.
    if (!(w > 0 && h > 0)) return 0.0;
    return BoxOutline::EllipsePerimeter(w, h) * k;
  });
}

double Objet_Oval::Surface_Objet(double k) {
  return Guarded("Objet_Oval:Surface_Objet", 0.0, [&] {
    // Pi / 4 times width times height: a 4 by 2 box gives about 6.28. The factor applies to both
    // dimensions, hence k twice.
    return 0.7853981633974483 * (LPointsX[1] - LPointsX[0]) * (LPointsY[1] - LPointsY[0]) * k * k;
  });
}

double Objet_Oval::Affiche_Donnees(double u, std::int64_t au, std::int64_t nd, double ox, double oy,
                                   bool inv) {
  const double result = Objet_4Poignees::Affiche_Donnees(u, au, nd, ox, oy, inv);
  Edit_Palette& p = Edit_Palette::Current();
  p.Label15.Text = Translation::dc_Oval();
  // The shape's rows refreshed the window already; its own caption too.
  p.Refresh();
  return result;
}
