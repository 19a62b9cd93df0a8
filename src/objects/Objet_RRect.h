// The rounded rectangle (kind 4): the box with each corner replaced by a
// quarter ellipse of diameters Diam1 (along x) and Diam2 (along y). It keeps
// its outline as a polygon, rebuilt by Min_Max.
#pragma once

#include "objects/Objet_4Poignees.h"

class Objet_Polygon;

class Objet_RRect : public Objet_4Poignees {
 public:
  explicit Objet_RRect(const Ref<Objet_Dessin>& source = nullptr);
  std::int64_t Return_type() const override { return 4; }
  // The box's bounds, then a new outline with the diameters limited to the
  // box's sides for the conversion only.
  void Min_Max() override;

  double Diam1 = 0;
  double Diam2 = 0;
  Ref<Objet_Polygon> mPolygon;
};
