// The paste-special options prompt: where the clipboard's objects go (where
// they were, at the pointer, or anchored on the page), which point of their
// bounds is the anchor, and the layer or page options. Its state and rules
// are this plain object; its window on the prompts' frame mirrors them.
#pragma once

#include <QtCore/QString>
#include <cstdint>

#include "document/ModalPrompt.h"

class DialOptionPasteSpecial : public ModalPrompt {
 public:
  DialOptionPasteSpecial();

  bool isOk = false;
  // "At mouse", the layer or page option, its second option, "On the drawing".
  bool CheckBox1 = false;
  bool CheckBox2 = false;
  bool CheckBox3 = false;
  bool CheckBox4 = false;
  bool CheckBox3_Enabled = false;
  // The anchor group, enabled while a position box is checked.
  bool GroupBox1_Enabled = false;
  QString CheckBox2_Caption;
  QString CheckBox3_Caption;
  // The anchor button that is on, 0 (centre) to 4.
  std::int64_t Pos_Ancrage = 0;

  // Opening: the boxes from Module1::Option_PasteSpecial, the captions from
  // the kind of the front drawing (plan: layers; otherwise pages), the
  // anchor from Module1::fl_Pos_Ancrage, then the enabling rules.
  void Event_Opening(bool plan);
  void Caption_Switch(bool plan);
  void CheckBox1_ValueChanged(bool checked);
  void CheckBox2_ValueChanged(bool checked);
  void CheckBox3_ValueChanged(bool checked);
  void CheckBox4_ValueChanged(bool checked);
  // Choosing an anchor stores it at once, whatever ends the prompt.
  void Pos_Ancrage_ValueChanged(std::int64_t index);
  // OK builds the mode into Module1::Option_PasteSpecial; Cancel keeps it.
  void PushButton1_Pressed() override;
  void PushButton2_Pressed() override;

  // Opens the prompt for a drawing of that kind and returns once OK or
  // Cancel closed it; isOk tells which.
  void ShowModal(bool plan);

 private:
  friend class DialOptionPasteSpecialWindow;
  bool plan_ = true;
};
