#include "document/DialogVectorize.h"

#include "core/Module1.h"
#include "core/Translation.h"

// OK stands above Cancel at the right edge, OK being the second button: the
// buttons keep their places, and the window is placed beside the tool
// palette by its laid-out size before it is scaled.
DialogVectorize::DialogVectorize()
    : OptionDialog(Frame{.name = "DialogVectorize",
                         .size = QSize(249, 86),
                         .caption1 = Translation::dc_CancelButton(),
                         .bounds1 = QRect(159, 46, 70, 20),
                         .caption2 = Translation::dc_OKButton(),
                         .bounds2 = QRect(159, 14, 70, 20)}) {
  Title = Translation::dc_Penciltool();
  Event_Opening();
}

void DialogVectorize::Event_Opening() { CheckBox1 = Module1::fl_Vectorize; }

void DialogVectorize::PushButton1_Pressed() { isOK = false; }

void DialogVectorize::PushButton2_Pressed() { isOK = true; }
