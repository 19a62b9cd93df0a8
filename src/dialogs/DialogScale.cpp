#include "document/DialogScale.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include "core/Module1.h"
#include "core/Translation.h"
#include "dialogs/PromptControls.h"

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

void DialogScale::CreateControls(QDialog& window) {
  using namespace PromptControls;
  AddLabel(window, "Label1", "X *", {13, 16, 22, 20}, Qt::AlignRight);
  QLineEdit* x = AddField(window, "EditField1", {41, 15, 40, 22});
  AddLabel(window, "Label2", "Y *", {102, 16, 22, 20}, Qt::AlignRight);
  QLineEdit* y = AddField(window, "EditField2", {130, 15, 40, 22});
  AddCheckBox(window, "CheckBox1", Translation::dc_Scaletextsize(), {41, 48, 148, 20});
  AddCheckBox(window, "CheckBox2", Translation::dc_ScaleArrows(), {41, 78, 148, 20});
  // The vertical factor follows every change of the horizontal one, typed
  // or set; a change of the vertical one changes nothing else.
  QObject::connect(x, &QLineEdit::textChanged, y, [y](const QString& text) { y->setText(text); });
  TabOrder(window,
           {"EditField1", "EditField2", "CheckBox1", "PushButton1", "PushButton2", "CheckBox2"});
}

void DialogScale::Event_Opening_Own(QDialog& window) {
  using namespace PromptControls;
  QLineEdit* x = Field(window, "EditField1");
  x->setText("1");
  Field(window, "EditField2")->setText("1");
  x->setSelection(0, 255);
  x->setFocus();
  CheckBox(window, "CheckBox1")->setChecked(Module1::fl_scale_Texts);
  CheckBox(window, "CheckBox2")->setChecked(Module1::fl_scale_Arrows);
}

void DialogScale::ReadControls(const QDialog& window) {
  using namespace PromptControls;
  EditField1 = Field(window, "EditField1")->text();
  EditField2 = Field(window, "EditField2")->text();
  CheckBox1 = CheckBox(window, "CheckBox1")->isChecked();
  CheckBox2 = CheckBox(window, "CheckBox2")->isChecked();
}

void DialogScale::PushButton1_Pressed() {
  Module1::fl_scale_Texts = CheckBox1;
  Module1::fl_scale_Arrows = CheckBox2;
  IsOK = true;
}
