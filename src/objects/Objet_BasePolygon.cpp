#include "objects/Objet_BasePolygon.h"

#include <cmath>

#include "geometry/Geometrie.h"
#include "platform/Services.h"

Objet_BasePolygon::Objet_BasePolygon(const Ref<Objet_Dessin>& source) : Objet_Dessin(source) {
  const Ref<Objet_BasePolygon> src = source.as<Objet_BasePolygon>();
  if (!src) return;
  Guarded("Objet_BasePolygon:Constructor", [&] {
    for (long i = 2; i <= src->LPointsX.LastIndex(); ++i) {
      LPointsX.Append(src->LPointsX[i]);
      LPointsY.Append(src->LPointsY[i]);
    }
  });
}

void Objet_BasePolygon::Min_Max() {
  const long n = LPointsX.LastIndex();
  if (n == -1) return;
  Max_x = Min_x = LPointsX[0];
  Max_y = Min_y = LPointsY[0];
  for (long i = 1; i <= n; ++i) {
    if (LPointsX[i] > Max_x) Max_x = LPointsX[i];
    if (LPointsY[i] > Max_y) Max_y = LPointsY[i];
    if (LPointsX[i] < Min_x) Min_x = LPointsX[i];
    if (LPointsY[i] < Min_y) Min_y = LPointsY[i];
  }
}

void Objet_BasePolygon::Rotate(double x, double y, double a) {
  Guarded("Objet_BasePolygon:MirrorH", [&] {
    if (isLocked) {
      Services::instance().Beep();
      return;
    }
    for (long i = 0; i <= LPointsX.LastIndex(); ++i) {
      Geometrie::Rotate_Point(x, y, LPointsX[i], LPointsY[i], a);
      LPointsX[i] = Geometrie::CX1;
      LPointsY[i] = Geometrie::CY1;
    }
    Min_Max();
  });
}

double Objet_BasePolygon::Longueur_Objet(double factor) {
  return Guarded("Objet_Polygon:Longueur_Objet", 0.0, [&] {
    double sum = 0;
    for (long i = 1; i <= LPointsX.LastIndex(); ++i) {
      const double dx = LPointsX[i] - LPointsX[i - 1];
      const double dy = LPointsY[i] - LPointsY[i - 1];
      sum += std::sqrt(dx * dx + dy * dy);
    }
    return sum * factor;
  });
}
