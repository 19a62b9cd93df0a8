// The oval (kind 3): the ellipse inscribed in the box, turned with it. It
// keeps its outline as a polygon, rebuilt by Min_Max.
#pragma once

#include "objects/Objet_4Poignees.h"

class Objet_Polygon;

class Objet_Oval : public Objet_4Poignees {
 public:
  explicit Objet_Oval(const Ref<Objet_Dessin>& source = nullptr) : Objet_4Poignees(source) {}
  std::int64_t Return_type() const override { return 3; }
  // The box's bounds, then a new outline.
  void Min_Max() override;

  Ref<Objet_Polygon> mPolygon;
};
