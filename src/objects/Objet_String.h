// The text object (kind 5), a box: its frame is points 0 and 1 turned by
// `angle`. Lx/Ly hold at 1 to 4 the corners of the laid-out frame (0 and 5 the
// smallest and largest of them).
#pragma once

#include "objects/Objet_4Poignees.h"

class Objet_String : public Objet_4Poignees {
 public:
  explicit Objet_String(const Ref<Objet_Dessin>& source = nullptr) : Objet_4Poignees(source) {}
  std::int64_t Return_type() const override { return 5; }

  CheckedArray<double> Lx{0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  CheckedArray<double> Ly{0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
};
