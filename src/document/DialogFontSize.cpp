/*
 * Checks the typed number when OK is pressed and leaves any correction in EditField1. Ambiguous
 * text keeps isOK false, while a number out of range is replaced in the field and still confirmed,
 * so the caller must read the field after ShowModal and not rely on an earlier value.
 */
#include "document/DialogFontSize.h"

#include <cmath>

#include "core/Translation.h"
#include "platform/Numbers.h"
#include "platform/Services.h"

// The hint "(1 - 127)" opens emptied: the prompt is made under the general
// rule, before any caller sets its own.
DialogFontSize::DialogFontSize()
    : ModalPrompt({.name = "DialogFontSize",
                   .title = Translation::dc_Size(),
                   .size = {180, 85},
                   .minimizeButton = true,
                   .opening = {Step::ExchangeButtons, Step::AdaptPopups, Step::Scale},
                   .caption1 = Translation::dc_OKButton(),
                   .bounds1 = {13, 53, 70, 20},
                   .caption2 = Translation::dc_CancelButton(),
                   .bounds2 = {98, 53, 70, 20}}),
      Title(Translation::dc_Size()),
      Label1(Translation::dc_Size()) {}

double DialogFontSize::Value() const { return Numbers::ValTyped(EditField1).value_or(0); }

void DialogFontSize::PushButton1_Pressed() {
  // A size that could be meant otherwise ("1,500") changes nothing.
  if (!Numbers::FromTyped(EditField1)) {
    Services::instance().Beep();
    isOK = false;
    return;
  }
  const double v = Value();
  // The negated comparisons also catch NaN, for which both v >= 1 and v > 0 are false.
  const bool low = Fl_FontSize ? !(v >= 1) : !(v > 0);
  const bool refused = low || !std::isfinite(v);
  // With Largest at 500, 800 becomes 500; with Largest at 0, 20000 exceeds MaxValue and becomes 1.
  // Infinity counts as refused and becomes 1 in both cases.
  if (!refused && Largest > 0 && v > Largest) {
    Services::instance().Beep();
    EditField1 = Numbers::ShowLocal(Largest);
  } else if (refused || (Largest <= 0 && v > MaxValue)) {
    Services::instance().Beep();
    EditField1 = "1";
  }
  isOK = true;
}

void DialogFontSize::PushButton2_Pressed() { isOK = false; }

void DialogFontSize::ShowModal() {
  isOK = false;
  ModalPrompt::ShowModal();
}
