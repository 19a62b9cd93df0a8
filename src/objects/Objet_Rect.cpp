/*
 * Answers hit tests, side-midpoint snaps, measures and the palette caption for the rectangle.
 * Width and height come from LPointsX/Y, whose entries 0 and 1 are opposite corners of the
 * unturned box, while a turned box is hit-tested and snapped on LocalPointsX/Y.
 */
#include "objects/Objet_Rect.h"

#include <cmath>

#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "core/Translation.h"
#include "geometry/Geometrie.h"
#include "objects/OwnDrawing.h"

QString Objet_Rect::Return_Name() { return Translation::dc_Rect(); }

bool Objet_Rect::Clic_On(double x, double y, double tol) {
  return Guarded("Objet_Rect:Clic_on", false, [&] {
    if (!Objet_Dessin::Clic_On(x, y, tol)) return false;
    const bool filled = isRempli || FillStrokes();
    if (angle == 0) {
      if (filled) return true;
      // The differences are signed, so a point far outside also passes: the base test must run
      // first. With Min_x 10, Max_x 110 and tol 3, x = 12 hits the left side, x = 60 needs another
      // side or the centre.
      if (x - Min_x < tol || Max_x - x < tol || y - Min_y < tol || Max_y - y < tol) return true;
      const double xc = (LPointsX[0] + LPointsX[1]) * 0.5;
      const double yc = (LPointsY[0] + LPointsY[1]) * 0.5;
      return std::abs(x - xc) < tol && std::abs(y - yc) < tol;
    }
    std::int64_t edge = 0;
    return Geometrie::Clic_On_Polygon(x, y, LocalPointsX.Checked(), LocalPointsY.Checked(), filled,
                                      tol, edge, true);
  });
}

Geometrie::SnapResult Objet_Rect::Middle_Near(double px, double py, double d2) {
  return Guarded("Objet_Rect:Middle_Near", Geometrie::SnapResult{}, [&] {
    // The first side within reach wins, not the nearest. Side 3 reads point 4, so the lists must
    // repeat the first corner at their end. d2 is a squared distance.
    for (long i = 0; i <= 3; ++i) {
      const double mx = (LocalPointsX[i] + LocalPointsX[i + 1]) * 0.5;
      const double my = (LocalPointsY[i] + LocalPointsY[i + 1]) * 0.5;
      const double s = (px - mx) * (px - mx) + (py - my) * (py - my);
      if (s <= d2) return Geometrie::SnapResult{true, mx, my, std::sqrt(s)};
    }
    return Geometrie::SnapResult{};
  });
}

double Objet_Rect::Perimetre_Objet(double k) {
  return Guarded("Objet_Rect:Perimetre_Objet", 0.0, [&] {
    const double w = std::abs(LPointsX[1] - LPointsX[0]);
    const double h = std::abs(LPointsY[1] - LPointsY[0]);
    return ((w + h) * 2) * k;
  });
}

double Objet_Rect::Surface_Objet(double k) {
  return Guarded("Objet_Rect:Surface_Objet", 0.0, [&] {
    const double w = std::abs(LPointsX[1] - LPointsX[0]);
    const double h = std::abs(LPointsY[1] - LPointsY[0]);
    // Area takes the factor twice: 4 by 3 with k = 2 gives 48.
    return ((w * h) * k) * k;
  });
}

double Objet_Rect::Affiche_Donnees(double u, std::int64_t au, std::int64_t nd, double ox, double oy,
                                   bool inv) {
  const double result = Objet_4Poignees::Affiche_Donnees(u, au, nd, ox, oy, inv);
  Edit_Palette& p = Edit_Palette::Current();
  p.Label15.Text = Translation::dc_Rect();
  // The shape's rows refreshed the window already; its own caption too.
  p.Refresh();
  return result;
}
