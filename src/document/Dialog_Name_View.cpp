#include "document/Dialog_Name_View.h"

#include <QtCore/QPointer>
#include <QtWidgets/QDialog>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include "core/Module1.h"
#include "core/Translation.h"
#include "document/WDessin.h"
#include "platform/RuntimeFailure.h"

namespace {

// The prompt's window while it is shown.
QPointer<QDialog>& NameViewWindow() {
  static QPointer<QDialog> window;
  return window;
}

}  // namespace

Dialog_Name_View& Dialog_Name_View::Instance() {
  static Dialog_Name_View prompt;
  return prompt;
}

void Dialog_Name_View::PushButton1_Pressed() {
  if (WDessin* front = Module1::Activ_FDessin) front->Store_View(TextField1);
  Visible = false;
  if (QDialog* w = NameViewWindow()) w->hide();
}

void Dialog_Name_View::PushButton2_Pressed() {
  Visible = false;
  if (QDialog* w = NameViewWindow()) w->close();
}

void Dialog_Name_View::Show() {
  Visible = true;
  if (Presenter) {
    Presenter(*this);
    return;
  }
  QPointer<QDialog>& window = NameViewWindow();
  if (!window) {
    auto* box = new QDialog;
    box->setObjectName("Dialog_Name_View");
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowTitle(Translation::dc_View_Name());
    auto* field = new QLineEdit(box);
    field->setObjectName("TextField1");
    auto* ok = new QPushButton(Translation::dc_OKButton(), box);
    ok->setObjectName("PushButton1");
    ok->setDefault(true);
    auto* cancel = new QPushButton(Translation::dc_CancelButton(), box);
    cancel->setObjectName("PushButton2");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cancel);
    buttons->addStretch();
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(new QLabel(Translation::dc_View_Name(), box));
    layout->addWidget(field);
    layout->addLayout(buttons);
    QObject::connect(ok, &QPushButton::clicked, box,
                     GuardedSlot("Dialog_Name_View:PushButton1.Action", [this, field] {
                       TextField1 = field->text();
                       PushButton1_Pressed();
                     }));
    QObject::connect(
        cancel, &QPushButton::clicked, box,
        GuardedSlot("Dialog_Name_View:PushButton2.Action", [this] { PushButton2_Pressed(); }));
    QObject::connect(box, &QDialog::rejected, box, [this] { Visible = false; });
    window = box;
  }
  auto* field = window->findChild<QLineEdit*>("TextField1");
  field->setText(TextField1);
  field->selectAll();
  field->setFocus();
  window->show();
  window->raise();
  window->activateWindow();
}
