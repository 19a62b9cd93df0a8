// What the gesture hands to an object's handle drag (Objet_Dessin::Modifie
// and Modifie_Contraint): how the tool at work shapes the drag of an object
// it is creating (from the centre, by the diameter...), the point
// the drag keeps fixed (the press of a drawing tool, the rotation's and the
// angular dimension's centre) and the first click of the drawing action.
// The drawing keeps the points between the steps of its gesture.
#pragma once

#include "core/ToolRecord.h"

struct HandleDrag {
  // The shape an object being created takes from the drag.
  Tool::Shape shape = Tool::Shape::Box;
  // The free drag keeps the centre of the object being created.
  bool fromCentre = false;
  // The constrained drag keeps the press point as its centre.
  bool constrainedFromCentre = false;
  double Pivot_x = 0;
  double Pivot_y = 0;
  double FCX1 = 0;
  double FCY1 = 0;

  // The drag as tool shapes it, as its record says.
  void Follow(Tool::Id tool) {
    const Tool::Record& r = Tool::Describe(tool);
    shape = r.shape;
    fromCentre = r.Has(Tool::DragsFromCentre);
    constrainedFromCentre = r.Has(Tool::ConstrainedFromCentre);
  }
  // The drag of tool with its pivot and first click.
  static HandleDrag For(Tool::Id tool, double pivotX = 0, double pivotY = 0, double fcx = 0,
                        double fcy = 0) {
    HandleDrag d;
    d.Follow(tool);
    d.Pivot_x = pivotX;
    d.Pivot_y = pivotY;
    d.FCX1 = fcx;
    d.FCY1 = fcy;
    return d;
  }
};
