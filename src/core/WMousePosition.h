// The pointer-position window's state: the value labels the drawing's
// readout writes (pointer, last press, the vector between them). The window
// that mirrors it comes later; Module1::mWMousePosition holds the one
// instance.
#pragma once

#include "core/PaletteControls.h"

class WMousePosition {
 public:
  PaletteLabel xMP, yMP;  // pointer
  PaletteLabel xLC, yLC;  // last press
  PaletteLabel value_dx, value_dy;
  PaletteLabel value_L, value_A;  // length and direction
  // The unit beside the pointer, press and vector values.
  PaletteLabel unit_MP, unit_LC, unit_dx, unit_dy;

  void update_unitLabels(const QString& text) {
    unit_MP.Text = text;
    unit_LC.Text = text;
    unit_dx.Text = text;
    unit_dy.Text = text;
  }
};
