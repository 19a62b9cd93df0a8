// The prompt of File > Import a picture... for a bitmap: store the picture
// as a reference to its file or inside the document, with the size its
// data would take there. Both buttons answer; Escape abandons the import.
#pragma once

#include <QtCore/QString>

#include "document/ModalPrompt.h"

class DialImportPicture : public ModalPrompt {
 public:
  DialImportPicture();

  // The answer: true for a reference to the file.
  bool Fl_ByRef = false;
  // The size in thousands of bytes, shown before "Ko".
  QString Label5;

  // Escape was pressed: the picture is not imported.
  bool Escaped = false;

  void PushButton1_Pressed() override { Fl_ByRef = true; }
  void PushButton2_Pressed() override { Fl_ByRef = false; }

 protected:
  bool EscapeKey(QDialog&) override {
    Escaped = true;
    return false;
  }
};
