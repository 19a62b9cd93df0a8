// Base of the point-list objects (polygons, splines, Bezier curves): every
// entry of LPointsX/LPointsY is a point, index 0 first.
#pragma once

#include "objects/Objet_Dessin.h"

class Objet_BasePolygon : public Objet_Dessin {
 public:
  // The base copy; from another point-list object also every further point.
  explicit Objet_BasePolygon(const Ref<Objet_Dessin>& source = nullptr);

  // Extremes of all points; nothing when there is none.
  void Min_Max() override;
  // Turns every point about (x, y) by a radians; a locked object beeps.
  void Rotate(double x, double y, double a) override;
  // Sum of the segment lengths of the open outline, times the factor.
  double Longueur_Objet(double factor) override;
};
