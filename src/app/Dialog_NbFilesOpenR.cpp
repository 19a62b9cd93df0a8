/*
 * Lays the count dialog out at its design size, then scales it and widens it to fit its labels.
 * Whenever the window becomes active, the number field takes the focus with its text selected. OK
 * turns that text into nbFilesOpenR, fits Tab_OpenR to it, has the submenu rebuilt when the count
 * falls below what it shows, and hides the dialog for its next use.
 */
#include "app/Dialog_NbFilesOpenR.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <algorithm>
#include <initializer_list>

#include "app/Module1_RecentFiles.h"
#include "core/Module1.h"
#include "core/Translation.h"
#include "core/TypedReading.h"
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

// The QPointer turns null if the dialog is ever deleted, so the next call builds a new one.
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

  // The fonts must be set before Event_Opening, which measures the labels in them.
  for (QWidget* w :
       std::initializer_list<QWidget*>{PushButton1, Label1, TextField1, Label2, Label3})
    w->setFont(CountDialogFont(w));
  setTabOrder(PushButton1, TextField1);
  Event_Opening();
}

void Dialog_NbFilesOpenR::Event_Opening() {
  Module1::Adap_SizeUI(this);
  // The labels as wide as their texts in the font they show, the row moved
  // along and the window widened for them, OK kept in its middle.
  const int grow = std::max(0, Label1->sizeHint().width() - Label1->width());
  Label1->resize(Label1->width() + grow, Label1->height());
  for (QWidget* w : std::initializer_list<QWidget*>{Label3, TextField1, Label2})
    w->move(w->x() + grow, w->y());
  Label3->resize(std::max(Label3->width(), Label3->sizeHint().width()), Label3->height());
  Label2->resize(std::max(Label2->width(), Label2->sizeHint().width()), Label2->height());
  const int margin = Label1->x();
  // At the design sizes, a Label1 needing 125 instead of 105 gives grow 20: Label2 then ends at
  // 204 + 52 = 256, the width becomes 267 and OK moves to x 93.
  const int width = std::max(this->width(), Label2->geometry().right() + 1 + margin);
  PushButton1->move((width - PushButton1->width()) / 2, PushButton1->y());
  setFixedSize(width, height());
}

void Dialog_NbFilesOpenR::Event_Activated() {
  TextField1->setFocus();
  TextField1->selectAll();
}

void Dialog_NbFilesOpenR::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // ActivationChange also comes when the window loses activation.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) Event_Activated();
}

void Dialog_NbFilesOpenR::PushButton1_Pressed() {
  using namespace Module1;
  // The entries the submenu shows now, or its one "None" item.
  std::int64_t shown = 0;
  // Counted under the old nbFilesOpenR, so before the new count is stored.
  for (long i = 0; i < nbFilesOpenR && i <= Tab_OpenR.LastIndex(); ++i)
    if (Tab_OpenR[i]) ++shown;
  shown = std::max<std::int64_t>(shown, 1);

  // A count that could be meant otherwise ("1,000") keeps the count, told.
  TypedReading typed;
  const std::int64_t count = std::clamp<std::int64_t>(
      Numbers::ToInt64(typed.Leading(TextField1->text(), static_cast<double>(nbFilesOpenR))), 0,
      50);
  nbFilesOpenR = count;
  // A table of exactly count entries comes here too: with 10 entries and a count of 10, Redim(9)
  // keeps its size.
  if (Tab_OpenR.LastIndex() < count) {
    Tab_OpenR.Redim(static_cast<long>(count) - 1);
  } else if (count < shown) {
    // Going from 10 shown to 3 removes index 0 seven times, so entries go from the front of the
    // table.
    for (std::int64_t k = 0; k < shown - count && !Tab_OpenR.empty(); ++k) Tab_OpenR.Remove(0);
    ConstrucMenu_OpenRecent();
  }
  hide();
}
