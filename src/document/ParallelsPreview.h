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

  // The shape no longer gets parallels: the flag and the copies go.
  void Drop() {
    Fl_DoObjPara = false;
    copies.clear();
  }
};
