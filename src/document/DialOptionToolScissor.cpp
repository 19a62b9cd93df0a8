/*
 * Carries one global flag through a check box: creation copies Module1::fl_OptionToolScissor into
 * CheckBox1, and the OK handler copies it back, so a tick alone leaves the flag as it was.
 */
#include "document/DialOptionToolScissor.h"

#include "core/Module1.h"
#include "core/Translation.h"

// Laid out with OK on the left; the opening exchanges the buttons.
DialOptionToolScissor::DialOptionToolScissor()
    : OptionDialog(Frame{.name = "DialOptionToolScissor",
                         .size = QSize(358, 102),
                         .caption1 = Translation::dc_OKButton(),
                         .bounds1 = QRect(89, 62, 70, 20),
                         .caption2 = Translation::dc_CancelButton(),
                         .bounds2 = QRect(198, 62, 70, 20)}) {
  Title = Translation::dc_OptionScissors();
  CheckBox1 = Module1::fl_OptionToolScissor;
}

void DialOptionToolScissor::PushButton1_Pressed() { Module1::fl_OptionToolScissor = CheckBox1; }
