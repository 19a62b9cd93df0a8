#include "document/DialogEnterNumber.h"

#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include "core/Module1.h"
#include "core/Translation.h"
#include "document/WDessin.h"
#include "platform/Numbers.h"

DialogEnterNumber::DialogEnterNumber()
    : OptionDialog(Frame{.name = "DialogEnterNumber",
                         .size = QSize(220, 99),
                         .caption1 = Translation::dc_OKButton(),
                         .bounds1 = QRect(33, 62, 70, 20),
                         .caption2 = Translation::dc_CancelButton(),
                         .bounds2 = QRect(126, 62, 70, 20)}) {
  Title = "Enter number";
  Label1 = Translation::dc_Nbsides();
  Event_Opening();
}

void DialogEnterNumber::Event_Opening() {
  if (const WDessin* front = Module1::Activ_FDessin)
    EditField1 = QString::number(front->regPoly_nbSides);
}

std::int64_t DialogEnterNumber::Number() const {
  return Numbers::ToInt64(Numbers::ValTyped(EditField1));
}

void DialogEnterNumber::PushButton1_Pressed() { fl_isOK = true; }

void DialogEnterNumber::PushButton2_Pressed() {
  fl_isOK = false;
  EditField1 = "1";
}

void DialogEnterNumber::CreateControls(QDialog& window) {
  auto* label = new QLabel(Label1, &window);
  label->setObjectName("Label1");
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setGeometry(10, 21, 132, 20);
  auto* field = new QLineEdit(EditField1, &window);
  field->setObjectName("EditField1");
  field->setGeometry(147, 20, 50, 22);
  // The text is selected, so that typing replaces it.
  field->selectAll();
  field->setFocus();
}

void DialogEnterNumber::ReadControls(const QDialog& window) {
  if (const auto* field = window.findChild<QLineEdit*>("EditField1")) EditField1 = field->text();
}
