// Circular or elliptic arc (kind 8). Point 0 is the centre; LPointsX(1) is the
// horizontal radius, LPointsY(2) the vertical radius, LPointsY(1) the start
// angle and LPointsX(2) the signed sweep, both in degrees. A new arc holds the
// two points of the base; its maker sizes the lists to three entries.
#pragma once

#include "objects/Objet_Dessin.h"

class Objet_Arc : public Objet_Dessin {
 public:
  explicit Objet_Arc(const Ref<Objet_Dessin>& source = nullptr);
  std::int64_t Return_type() const override { return 8; }

  // Direction latch of the end-handle drag.
  std::int64_t Option1 = 0;
};
