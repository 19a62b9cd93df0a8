// The parallel copies a tool shows while it draws a shape with the parallels
// option (or while the parallels tool's static drag follows the pointer).
// They are never part of the drawing: the pointer handlers remake them and
// the release adopts them. The active tool owns them, so they last as long
// as its gesture and go with it.
#pragma once

#include "objects/Objet_Dessin.h"

struct ParallelsPreview {
  // The shape being drawn gets parallel copies: the option key was held at
  // its press with an offset set.
  bool Fl_DoObjPara = false;
  // While set, the parallels routines put their copies here instead of into
  // the list, which stays untouched.
  bool collecting = false;
  CheckedArray<Ref<Objet_Dessin>> copies;

  // The parallels tool's live drag from an outline too long to copy at
  // every move of the pointer: the copies shown are those of a stand-in,
  // the outline thinned for the view, and the release makes the whole
  // copies of the outline itself, as the drag last showed them.
  struct Whole {
    Ref<Objet_Dessin> of;       // the outline
    Ref<Objet_Dessin> standIn;  // its thinned stand-in
    double side = 1;            // the outline's inside, found once on it
    std::int64_t edge = 0;      // the stand-in's side last met by the probe
    bool shown = false;         // copies on show, for the pointer at x, y
    double x = 0, y = 0;
  } whole;

  // The shape no longer gets parallels: the flag and the copies go.
  void Drop() {
    Fl_DoObjPara = false;
    copies.clear();
    whole = {};
  }
};
