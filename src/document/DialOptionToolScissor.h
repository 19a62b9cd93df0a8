// The scissors' one option: a press on the crossing of two objects cuts
// both. Creating it shows the setting; OK writes it, Cancel nothing.
#pragma once

#include "document/OptionDialog.h"

class DialOptionToolScissor : public OptionDialog {
 public:
  DialOptionToolScissor();

  bool CheckBox1 = false;

  void PushButton1_Pressed() override;
  void PushButton2_Pressed() override {}
};
