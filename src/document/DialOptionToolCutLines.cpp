#include "document/DialOptionToolCutLines.h"

#include "core/Module1.h"
#include "core/Translation.h"

// OK stands above Cancel at the right; the modes one under another at the
// left with the check box below them.
DialOptionToolCutLines::DialOptionToolCutLines()
    : OptionDialog(Frame{.name = "DialOptionToolCutLines",
                         .size = QSize(280, 110),
                         .caption1 = Translation::dc_OKButton(),
                         .bounds1 = QRect(196, 24, 70, 20),
                         .caption2 = Translation::dc_CancelButton(),
                         .bounds2 = QRect(196, 55, 70, 20)}) {
  Title = Translation::dc_CutLines();
  RadioButton1 = Module1::OptionToolCutLine == 1;
  RadioButton2 = Module1::OptionToolCutLine == 2;
  RadioButton3 = Module1::OptionToolCutLine == 3;
  CheckBox1 = Module1::OptionToolCutSecondLine;
}

void DialOptionToolCutLines::PushButton1_Pressed() {
  Module1::OptionToolCutLine = RadioButton1 ? 1 : RadioButton2 ? 2 : 3;
  Module1::OptionToolCutSecondLine = CheckBox1;
}
