// The activation flag is false while a file or print dialog is up, so that
// window activation and palette hovering stay quiet, and true again however
// the dialog ends.
#pragma once

#include "core/Module1.h"

class DialogsUp {
 public:
  DialogsUp() { Module1::fl_doActiv_WDessin = false; }
  ~DialogsUp() { Module1::fl_doActiv_WDessin = true; }
  DialogsUp(const DialogsUp&) = delete;
  DialogsUp& operator=(const DialogsUp&) = delete;
};
