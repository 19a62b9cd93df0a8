// The rotatable box with four handles, base of rectangles, rounded
// rectangles, ovals, texts and pictures: points 0 and 1 are two opposite
// corners of the unrotated box, turned by `angle` degrees about its centre.
#pragma once

#include "objects/Objet_Dessin.h"

class Objet_4Poignees : public Objet_Dessin {
 public:
  explicit Objet_4Poignees(const Ref<Objet_Dessin>& source = nullptr);

  // Orders the corners, rebuilds the turned corners and the bounds, and
  // folds the angle into -360..360.
  void Min_Max() override;
  // Rebuilds LocalPointsX/Y: the four turned corners and corner 0 again.
  virtual void Calcul_Sommets();

  double angle = 0;
  CheckedArray<double> LocalPointsX;
  CheckedArray<double> LocalPointsY;
};
