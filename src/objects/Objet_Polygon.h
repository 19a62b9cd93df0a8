// The polygon or polyline (kind 7): its points are its vertices, closed when
// the last repeats the first. The conversions of other kinds return one.
#pragma once

#include "objects/Objet_BasePolygon.h"

class Objet_Polygon : public Objet_BasePolygon {
 public:
  explicit Objet_Polygon(const Ref<Objet_Dessin>& source = nullptr) : Objet_BasePolygon(source) {}
  std::int64_t Return_type() const override { return 7; }

  bool fl_isRegular = false;
};
