// Objects as tests make them outside any drawing: models, the parts of
// composed lines, records to write.
#pragma once

#include "objects/Objet_Line.h"

namespace TestSupport {

// The line from (x0, y0) to (x1, y1), its bounds fitted.
inline Ref<Objet_Line> LooseLine(double x0, double y0, double x1, double y1) {
  auto l = Objet_Dessin::Make<Objet_Line>();
  l->LPointsX[0] = x0;
  l->LPointsY[0] = y0;
  l->LPointsX[1] = x1;
  l->LPointsY[1] = y1;
  l->Min_Max();
  return l;
}

}  // namespace TestSupport
