/*
 * Sets up the scale prompt through ModalPrompt and, on OK, hands its two check boxes over to
 * Module1.
 */
#include "document/DialogScale.h"

#include "core/Module1.h"
#include "core/Translation.h"

DialogScale::DialogScale()
    : ModalPrompt({.name = "DialogScale",
                   .title = Translation::dc_MResize(),
                   .size = {200, 142},
                   .minimizeButton = true,
                   .opening = {Step::ExchangeButtons, Step::AdaptPopups, Step::Scale, Step::Own},
                   .caption1 = Translation::dc_OKButton(),
                   .bounds1 = {16, 109, 70, 20},
                   .caption2 = Translation::dc_CancelButton(),
                   .bounds2 = {115, 109, 70, 20}}) {}

// Cancel does not come through here, so both Module1 flags then keep their earlier values.
void DialogScale::PushButton1_Pressed() {
  Module1::fl_scale_Texts = CheckBox1;
  Module1::fl_scale_Arrows = CheckBox2;
  IsOK = true;
}
