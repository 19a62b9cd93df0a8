#include "document/DialogVectorize.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>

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

void DialogVectorize::CreateControls(QDialog& window) {
  auto* box = new QCheckBox(Translation::dc_vectorize(), &window);
  box->setObjectName("CheckBox1");
  box->setGeometry(20, 33, 127, 20);
  box->setChecked(CheckBox1);
}

void DialogVectorize::ReadControls(const QDialog& window) {
  if (const auto* box = window.findChild<QCheckBox*>("CheckBox1")) CheckBox1 = box->isChecked();
}
