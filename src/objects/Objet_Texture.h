// Free stroke segments (kind 10), such as the computed hatch or texture
// strokes of a filled shape: stroke k runs from point 2k to point 2k + 1 of
// Tabx/Taby.
#pragma once

#include "objects/Objet_Dessin.h"

class Objet_Texture : public Objet_Dessin {
 public:
  // The base copy; from another texture also its strokes.
  explicit Objet_Texture(const Ref<Objet_Dessin>& source = nullptr);
  std::int64_t Return_type() const override { return 10; }
  // Bounds of all stroke ends, which also become points 0 and 1.
  void Min_Max() override;

  CheckedArray<double> Tabx;
  CheckedArray<double> Taby;
};
