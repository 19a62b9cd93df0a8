// The straight segment between two points (kind 1): points 0 and 1 are its
// start and its end.
#pragma once

#include "objects/Objet_Dessin.h"

class Objet_Line : public Objet_Dessin {
 public:
  explicit Objet_Line(const Ref<Objet_Dessin>& source = nullptr) : Objet_Dessin(source) {}
  std::int64_t Return_type() const override { return 1; }
};
