// The option prompts of "Cut lines with object..." and "Cut lines with
// lines...". Each use is a new instance: it opens with its defaults, OK sets
// IsOK and Cancel (or Escape) clears it, and the command reads the buttons'
// states afterwards.
#pragma once

#include "document/OptionDialog.h"

// Which pieces go (inside: RadioButton1, outside: RadioButton2), which lines
// are cut (all: RadioButton3, the selected ones: RadioButton4), and whether
// the lines are extended to the outline (CheckBox1).
class DialogCutLinesWRO : public OptionDialog {
 public:
  DialogCutLinesWRO();

  bool IsOK = false;
  bool RadioButton1 = true;
  bool RadioButton2 = false;
  bool RadioButton3 = true;
  bool RadioButton4 = false;
  bool CheckBox1 = false;

  void PushButton1_Pressed() override { IsOK = true; }
  void PushButton2_Pressed() override { IsOK = false; }
};

// What is done where lines cross (cut: RadioButton1, extend: RadioButton2,
// extend and cut: RadioButton3) and which pairs are taken (every pair:
// RadioButton4, the last selected with each other: RadioButton5).
class DialogCutLineswithLines : public OptionDialog {
 public:
  DialogCutLineswithLines();

  bool IsOK = false;
  bool RadioButton1 = true;
  bool RadioButton2 = false;
  bool RadioButton3 = false;
  bool RadioButton4 = true;
  bool RadioButton5 = false;

  void PushButton1_Pressed() override { IsOK = true; }
  void PushButton2_Pressed() override { IsOK = false; }
};
