// The spline (kind 9): its points are the points the curve passes through;
// LocalPointsX/Y hold the computed curve, empty until first computed.
#pragma once

#include "objects/Objet_BasePolygon.h"

class Objet_Spline : public Objet_BasePolygon {
 public:
  explicit Objet_Spline(const Ref<Objet_Dessin>& source = nullptr) : Objet_BasePolygon(source) {}
  std::int64_t Return_type() const override { return 9; }

  CheckedArray<double> LocalPointsX;
  CheckedArray<double> LocalPointsY;
};
