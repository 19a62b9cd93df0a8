/*
 * Turns one stored paste option number into linked check boxes when the prompt opens, and packs
 * them back into that number when the first button is pressed. In between, the change handlers
 * keep the boxes consistent. The number reaches Module1 only through that button, whereas an
 * anchor choice is stored there at once and outlasts a cancel.
 */
#include "document/PasteOptions.h"

#include <array>

#include "core/Module1.h"
#include "core/Translation.h"
#include "platform/RuntimeFailure.h"
#include "platform/Services.h"

void DialOptionPasteSpecial::Caption_Switch(bool plan) {
  CheckBox2_Caption = plan ? Translation::dc_ThroughLayers() : Translation::dc_OnNewPage();
  CheckBox3_Caption = plan ? Translation::dc_Create_Layers() : Translation::dc_Rotatepage();
}

void DialOptionPasteSpecial::Event_Opening(bool plan) {
  const std::int64_t v = Module1::Option_PasteSpecial;
  auto in = [v](std::initializer_list<std::int64_t> set) {
    for (std::int64_t s : set)
      if (s == v) return true;
    return false;
  };
  // Units and tens share one number: 7 is 1 + 2 + 4 and ticks boxes 1, 2 and 3, while 12 is 10 + 2
  // and ticks boxes 4 and 2. A number in no set, such as 0, leaves all four clear.
  CheckBox1 = in({1, 3, 5, 7});
  CheckBox2 = in({2, 3, 6, 7, 12, 16});
  CheckBox3 = in({6, 7, 16});
  CheckBox4 = v > 9;
  Caption_Switch(plan);
  // Only the anchor buttons write the anchor, so it is always one of them.
  Pos_Ancrage =
      Module1::fl_Pos_Ancrage >= 0 && Module1::fl_Pos_Ancrage <= 4 ? Module1::fl_Pos_Ancrage : 0;
  GroupBox1_Enabled = CheckBox1 || CheckBox4;
  CheckBox3_Enabled = CheckBox2;
  if (!CheckBox3_Enabled) CheckBox3 = false;
}

// Boxes 1 and 4 exclude each other, but both may be off, which disables the anchor group.
void DialOptionPasteSpecial::CheckBox1_ValueChanged(bool checked) {
  CheckBox1 = checked;
  if (checked) CheckBox4 = false;
  GroupBox1_Enabled = CheckBox1 || CheckBox4;
}

void DialOptionPasteSpecial::CheckBox4_ValueChanged(bool checked) {
  CheckBox4 = checked;
  if (checked) CheckBox1 = false;
  GroupBox1_Enabled = CheckBox1 || CheckBox4;
}

// Box 3 depends on box 2, so clearing box 2 clears it too.
void DialOptionPasteSpecial::CheckBox2_ValueChanged(bool checked) {
  CheckBox2 = checked;
  CheckBox3_Enabled = checked;
  if (!checked) CheckBox3 = false;
}

void DialOptionPasteSpecial::CheckBox3_ValueChanged(bool checked) {
  if (CheckBox3_Enabled) CheckBox3 = checked;
}

void DialOptionPasteSpecial::Pos_Ancrage_ValueChanged(std::int64_t index) {
  if (index < 0 || index > 4) return;
  Pos_Ancrage = index;
  Module1::fl_Pos_Ancrage = index;
}

// Must stay the inverse of the sets in Event_Opening: boxes 4, 2 and 3 give 10 + 2 + 4 = 16.
void DialOptionPasteSpecial::PushButton1_Pressed() {
  std::int64_t v = 0;
  if (CheckBox1) v = 1;
  if (CheckBox4) v = 10;
  if (CheckBox2) v += 2;
  if (CheckBox3_Enabled && CheckBox3) v += 4;
  Module1::Option_PasteSpecial = v;
  isOk = true;
}

void DialOptionPasteSpecial::PushButton2_Pressed() { isOk = false; }

// The prompt on the frame: its two buttons stand one above the other, so
// they are not exchanged, and its own opening comes before the scaling.
DialOptionPasteSpecial::DialOptionPasteSpecial()
    : ModalPrompt({.name = "DialOptionPasteSpecial",
                   .title = Translation::dc_PasteSpecial(),
                   .size = {329, 198},
                   .minimizeButton = true,
                   .opening = {Step::AdaptPopups, Step::Own, Step::Scale},
                   .caption1 = Translation::dc_OKButton(),
                   .bounds1 = {200, 107, 70, 20},
                   .caption2 = Translation::dc_CancelButton(),
                   .bounds2 = {200, 137, 70, 20}}) {}

void DialOptionPasteSpecial::ShowModal(bool plan) {
  // Cleared before the prompt runs, so an earlier OK cannot carry over.
  isOk = false;
  plan_ = plan;
  ModalPrompt::ShowModal();
}
