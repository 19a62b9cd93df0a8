#include "app/Dialog_NbFilesOpenR.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include "app/Module1_RecentFiles.h"
#include "core/Module1.h"
#include "core/Translation.h"
#include "platform/AsWritten.h"
#include "platform/Numbers.h"
#include "platform/RuntimeFailure.h"
#include "ui/Module1_LayoutScaling.h"

namespace {

QFont CountDialogFont(QWidget* w) {
  QFont f = w->font();
  f.setPointSize(11);
  return f;
}

}  // namespace

Dialog_NbFilesOpenR& Dialog_NbFilesOpenR::Instance() {
  static QPointer<Dialog_NbFilesOpenR> instance;
  if (!instance) instance = new Dialog_NbFilesOpenR();
  return *instance;
}

Dialog_NbFilesOpenR::Dialog_NbFilesOpenR()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setWindowTitle(Translation::dc_OpenR());
  setModal(true);
  resize(DesignWidth, DesignHeight);

  PushButton1 = new QPushButton("OK", this);
  PushButton1->setObjectName("PushButton1");
  PushButton1->setGeometry(88, 54, 80, 20);
  PushButton1->setDefault(true);
  PushButton1->setAutoDefault(true);
  connect(PushButton1, &QPushButton::clicked, this,
          GuardedSlot("Dialog_NbFilesOpenR:PushButton1.Action", [this] { PushButton1_Pressed(); }));

  Label1 = AsWritten::Label(Translation::dc_NumberOfFiles(), this);
  Label1->setObjectName("Label1");
  Label1->setGeometry(11, 19, 105, 20);
  Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  TextField1 = new QLineEdit("10", this);
  TextField1->setObjectName("TextField1");
  TextField1->setGeometry(135, 18, 42, 22);

  Label2 = AsWritten::Label("(0 - 50)", this);
  Label2->setObjectName("Label2");
  Label2->setGeometry(184, 19, 52, 20);

  Label3 = AsWritten::Label("=", this);
  Label3->setObjectName("Label3");
  Label3->setGeometry(120, 18, 10, 20);

  for (QWidget* w :
       std::initializer_list<QWidget*>{PushButton1, Label1, TextField1, Label2, Label3})
    w->setFont(CountDialogFont(w));
  setTabOrder(PushButton1, TextField1);
  Event_Opening();
}

void Dialog_NbFilesOpenR::Event_Opening() {
  Module1::Adap_SizeUI(this);
  setFixedSize(size());
}

void Dialog_NbFilesOpenR::Event_Activated() {
  TextField1->setFocus();
  TextField1->selectAll();
}

void Dialog_NbFilesOpenR::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) Event_Activated();
}

void Dialog_NbFilesOpenR::PushButton1_Pressed() {
  using namespace Module1;
  // The entries the submenu shows now, or its one "None" item.
  std::int64_t shown = 0;
  for (long i = 0; i < nbFilesOpenR && i <= Tab_OpenR.LastIndex(); ++i)
    if (Tab_OpenR[i]) ++shown;
  shown = std::max<std::int64_t>(shown, 1);

  const std::int64_t count =
      std::clamp<std::int64_t>(Numbers::ToInt64(Numbers::Val(TextField1->text())), 0, 50);
  nbFilesOpenR = count;
  if (Tab_OpenR.LastIndex() < count) {
    Tab_OpenR.Redim(static_cast<long>(count) - 1);
  } else if (count < shown) {
    for (std::int64_t k = 0; k < shown - count && !Tab_OpenR.empty(); ++k) Tab_OpenR.Remove(0);
    ConstrucMenu_OpenRecent();
  }
  hide();
}
