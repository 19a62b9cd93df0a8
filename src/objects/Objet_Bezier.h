// The Bezier curve (kind 14), a polygon whose points are the sampled curve;
// mPtsX/mPtsY hold its control points.
#pragma once

#include "objects/Objet_Polygon.h"

class Objet_Bezier : public Objet_Polygon {
 public:
  explicit Objet_Bezier(const Ref<Objet_Dessin>& source = nullptr) : Objet_Polygon(source) {}
  std::int64_t Return_type() const override { return 14; }

  CheckedArray<double> mPtsX;
  CheckedArray<double> mPtsY;
};
