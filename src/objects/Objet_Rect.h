// The rectangle (kind 2): the box itself. The marquee of the rectangle
// selection is one too.
#pragma once

#include "objects/Objet_4Poignees.h"

class Objet_Rect : public Objet_4Poignees {
 public:
  explicit Objet_Rect(const Ref<Objet_Dessin>& source = nullptr) : Objet_4Poignees(source) {}
  std::int64_t Return_type() const override { return 2; }
};
