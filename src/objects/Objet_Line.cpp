#include "objects/Objet_Line.h"

#include <cmath>

#include "core/Translation.h"
#include "geometry/Geometrie.h"
#include "platform/Services.h"

void Objet_Line::Constructor(const Ref<Objet_Dessin>& source) {
  Guarded("Objet_Line:Constructor", [&] {
    Objet_Dessin::Constructor(source);
    // A composed line counts: it is a line.
    if (const Ref<Objet_Line> line = source.as<Objet_Line>()) {
      AArrow(line->FlecheD, true, false);
      AArrow(line->FlecheF, false, true);
    }
  });
}

void Objet_Line::AArrow(const Ref<TArrow>& arrow, bool atStart, bool atEnd) {
  // Held here: the record given may be one of this object's own heads.
  const Ref<TArrow> given = arrow;
  // Each end keeps a copy of its own, so later changes of the caller's
  // record never reach this line.
  auto assign = [&](CompactRef<TArrow>& head) {
    if (!given || given->Type == 0) {
      head = nullptr;
      return;
    }
    if (!head) head = Ref<TArrow>::make();
    head->Affecte_avec(given);
  };
  if (atStart) assign(FlecheD);
  if (atEnd) assign(FlecheF);
}

QString Objet_Line::Return_Name() { return Translation::dc_Line(); }

double Objet_Line::Longueur_Objet(double factor) {
  return Guarded("Objet_Line:Longueur_Objet", 0.0, [&] {
    const double dx = LPointsX[1] - LPointsX[0];
    const double dy = LPointsY[1] - LPointsY[0];
    return std::sqrt(dx * dx + dy * dy) * factor;
  });
}

bool Objet_Line::Clic_On(double x, double y, double tol) {
  // Every point that hits lies within the bounds widened by the tolerance:
  // most objects of a search end here, before their points are read.
  if (!Test_PtInObjet(x, y, tol)) return false;
  return Guarded("Objet_Line:Clic_on", false, [&] {
    const double X0 = LPointsX[0], Y0 = LPointsY[0], X1 = LPointsX[1], Y1 = LPointsY[1];
    const double dx = X1 - X0, dy = Y1 - Y0;
    double left = Min_x, right = Max_x, top = Min_y, bottom = Max_y;
    // A nearly vertical (or horizontal) line gets a box wide enough to hit.
    if (std::abs(dx) <= tol) {
      left = Min_x - tol + std::abs(dx);
      right = Max_x + tol - std::abs(dx);
    }
    if (std::abs(dy) <= tol) {
      top = Min_y - tol + std::abs(dy);
      bottom = Max_y + tol - std::abs(dy);
    }
    if (!Geometrie::Test_PtInRect(x, y, left, top, right, bottom) &&
        !Geometrie::Test_PtInRect(x, y, X0 - tol, Y0 - tol, X0 + tol, Y0 + tol) &&
        !Geometrie::Test_PtInRect(x, y, X1 - tol, Y1 - tol, X1 + tol, Y1 + tol))
      return false;
    if (std::abs(X0 - X1) <= 0.00001) return true;
    const double m = dy / dx;
    const double h = Y0 - m * X0;
    return std::abs(y - m * x - h) / std::sqrt(m * m + 1) < tol;
  });
}

bool Objet_Line::Clic_On_Poignees(double x, double y, double tol) {
  isModif = false;
  x_modif = -1;
  y_modif = -1;
  return Guarded("Objet_Line:Clic_on_Poignees", false, [&] {
    for (long e = 0; e <= 1; ++e) {
      const double px = LPointsX[e], py = LPointsY[e];
      if (Geometrie::Test_PtInRect(x, y, px - tol, py - tol, px + tol, py + tol)) {
        isModif = true;
        x_modif = e;
        y_modif = e;
        return true;
      }
    }
    return false;
  });
}

Geometrie::SnapResult Objet_Line::Extremite_Near(double px, double py, double d2) {
  return Guarded("Objet_Line:Extremite_Near", Geometrie::SnapResult{}, [&] {
    // The end being dragged is never its own snap point.
    for (long e = 0; e <= 1; ++e) {
      if (isModif && x_modif == e) continue;
      if (const auto r = SnapTo(px, py, LPointsX[e], LPointsY[e], d2)) return r;
    }
    return Geometrie::SnapResult{};
  });
}

Geometrie::SnapResult Objet_Line::Middle_Near(double px, double py, double d2) {
  return Guarded("Objet_Line:Middle_Near", Geometrie::SnapResult{}, [&] {
    return SnapTo(px, py, (LPointsX[0] + LPointsX[1]) * 0.5, (LPointsY[0] + LPointsY[1]) * 0.5, d2);
  });
}

// The middle of a line comes from Middle_Near; the base centre snap is off.
Geometrie::SnapResult Objet_Line::Center_Near(double, double, double) { return {}; }

void Objet_Line::Rotate(double x, double y, double a) {
  if (isLocked) {
    Services::instance().Beep();
    return;
  }
  Guarded("Objet_Line:DoRotate", [&] {
    for (long e = 0; e <= 1; ++e) {
      const Point p = Geometrie::Rotate_Point(x, y, LPointsX[e], LPointsY[e], a);
      LPointsX[e] = p.X;
      LPointsY[e] = p.Y;
    }
    Min_Max();
  });
}

void Objet_Line::Scale(double fx, double fy, bool scaleTexts, bool scaleArrows) {
  Guarded("Objet_Line:Scale", [&] {
    Objet_Dessin::Scale(fx, fy, scaleTexts, scaleArrows);
    if (!scaleArrows) return;
    const double mean = (fx + fy) / 2;
    if (FlecheD) FlecheD->ScaleArrow(mean);
    if (FlecheF) FlecheF->ScaleArrow(mean);
    Min_Max();
  });
}
