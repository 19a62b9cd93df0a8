#include "document/DialogFontSize.h"

#include <QtWidgets/QDialog>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include "core/Translation.h"
#include "platform/Numbers.h"
#include "platform/RuntimeFailure.h"
#include "platform/Services.h"

double DialogFontSize::Value() const { return Numbers::ValTyped(EditField1); }

void DialogFontSize::PushButton1_Pressed() {
  const double v = Value();
  const bool refused = Fl_FontSize ? !(v >= 1) : !(v > 0);
  if (refused) {
    Services::instance().Beep();
    EditField1 = "1";
  }
  isOK = true;
}

void DialogFontSize::PushButton2_Pressed() { isOK = false; }

void DialogFontSize::ShowModal() {
  isOK = false;
  if (Presenter) {
    Presenter(*this);
    return;
  }
  QDialog box;
  box.setObjectName("DialogFontSize");
  box.setWindowTitle(Title);
  auto* field = new QLineEdit(EditField1, &box);
  field->setObjectName("EditField1");
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(Label1, &box));
  row->addWidget(field);
  row->addWidget(new QLabel(Label2, &box));
  auto* ok = new QPushButton(Translation::dc_OKButton(), &box);
  ok->setObjectName("PushButton1");
  ok->setDefault(true);
  auto* cancel = new QPushButton(Translation::dc_CancelButton(), &box);
  cancel->setObjectName("PushButton2");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cancel);
  buttons->addWidget(ok);
  auto* layout = new QVBoxLayout(&box);
  layout->addLayout(row);
  layout->addLayout(buttons);
  QObject::connect(ok, &QPushButton::clicked, &box,
                   GuardedSlot("DialogFontSize:PushButton1.Action", [&] {
                     EditField1 = field->text();
                     PushButton1_Pressed();
                     box.accept();
                   }));
  QObject::connect(cancel, &QPushButton::clicked, &box, [&] { box.reject(); });
  field->selectAll();
  field->setFocus();
  if (box.exec() != QDialog::Accepted) PushButton2_Pressed();
}
