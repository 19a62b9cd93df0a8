// What the gesture hands to an object's handle drag (Objet_Dessin::Modifie
// and Modifie_Contraint): the tool at work, which shapes the drag of an
// object it is creating (from the centre, by the diameter...), the point
// the drag keeps fixed (the press of a drawing tool, the rotation's and the
// angular dimension's centre) and the first click of the drawing action.
// The drawing keeps the points between the steps of its gesture.
#pragma once

#include "core/ToolId.h"

struct HandleDrag {
  Tool::Id tool = Tool::Arrow;
  double Pivot_x = 0;
  double Pivot_y = 0;
  double FCX1 = 0;
  double FCY1 = 0;
};
