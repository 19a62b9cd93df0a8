// The extend-and-cut tool's options: its mode ("Extend", "Extend and Cut",
// "Extend, Cut and Delete"), shared with the fillet and chamfer, and whether
// the second line is treated too. Creating it loads both settings; OK writes
// them back, Cancel nothing.
#pragma once

#include "document/OptionDialog.h"

class DialOptionToolCutLines : public OptionDialog {
 public:
  DialOptionToolCutLines();

  bool RadioButton1 = false;
  bool RadioButton2 = false;
  bool RadioButton3 = false;
  bool CheckBox1 = false;

  // OK: no mode button on stores mode 3.
  void PushButton1_Pressed() override;
  void PushButton2_Pressed() override {}
};
