// The picture object (kind 6), a box: points 0 and 1 are two opposite corners
// of its box before rotation, and it is drawn turned by `angle`.
#pragma once

#include "objects/Objet_4Poignees.h"

class Objet_Picture : public Objet_4Poignees {
 public:
  explicit Objet_Picture(const Ref<Objet_Dessin>& source = nullptr) : Objet_4Poignees(source) {}
  std::int64_t Return_type() const override { return 6; }
};
