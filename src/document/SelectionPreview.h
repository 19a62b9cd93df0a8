// What the marquee or the lasso being dragged shows over the drawing: the
// objects it would select and those it would deselect now, the lasso's
// outline, and what its press recorded for the selection pass. Never part
// of the drawing; the drawing that paints it holds it for the gesture's
// length, across a change of tool as before.
#pragma once

#include <cstdint>
#include <memory>

#include "objects/Objet_Dessin.h"

struct SelectionGesture;

struct SelectionPreview {
  // Candidates of the marquee or lasso being dragged (list indices), found by
  // the pointer handlers through Update_Preview_Selection at the pointer
  // position in canvas pixels.
  CheckedArray<std::int64_t> Liste_PreviewSelected;
  // Selected objects that the marquee or lasso would deselect now.
  CheckedArray<std::int64_t> Liste_PreviewDeselected;
  // The live preview found objects over an empty selection: the Edit
  // palette stays open. Cleared at every release.
  bool Fl_LiveSelection = false;
  // What the marquee or lasso being dragged recorded at its press.
  std::shared_ptr<SelectionGesture> selectionGesture_;
  std::int64_t lassoOutline_ = 0;  // the outline's list index, 0 for none
};
