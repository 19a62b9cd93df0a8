// The custom dash pattern's window: four numbered rows of two fields under
// "L =" and "e =", OK above Cancel on the right.
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include "core/Translation.h"
#include "dialogs/DialogOtherPointille.h"
#include "platform/AsWritten.h"
#include "ui/ControlSet.h"

// Its buttons stand one above the other: they are not exchanged.
DialogOtherPointille::DialogOtherPointille()
    : ModalPrompt({.name = "DialogOtherPointille",
                   .title = Translation::dc_MDashes(),
                   .size = {283, 160},
                   .minimizeButton = true,
                   .opening = {Step::AdaptPopups, Step::Own, Step::Scale},
                   .caption1 = Translation::dc_OKButton(),
                   .bounds1 = {193, 46, 70, 20},
                   .caption2 = Translation::dc_CancelButton(),
                   .bounds2 = {193, 101, 70, 20}}) {}

namespace {

// The eight fields share one object name and differ only in the index given by SetIndex. Callers
// use a position in this list directly as the index into mEditField, so the list has to come in
// index order.
QList<QLineEdit*> Fields(const QDialog& window) {
  return ControlSet::Members<QLineEdit>(window, "mEditField");
}

}  // namespace

void DialogOtherPointille::CreateControls(QDialog& window) {
  auto label = [&](const QString& name, const QString& text, const QRect& r, Qt::Alignment a) {
    auto* l = AsWritten::Label(text, &window);
    l->setObjectName(name);
    l->setGeometry(r);
    l->setAlignment(a | Qt::AlignVCenter);
  };
  QWidget* previous = nullptr;
  for (int i = 0; i < 8; ++i) {
    const int row = i / 2;
    auto* f = new QLineEdit(&window);
    f->setObjectName("mEditField");
    ControlSet::SetIndex(f, i);
    // Even indices are the left column, odd ones the right: i = 5 is row 2, x = 93, y = 32 + 56 =
    // 88.
    f->setGeometry(i % 2 == 0 ? 50 : 93, 32 + 28 * row, 40, 22);
    if (previous) QWidget::setTabOrder(previous, f);
    previous = f;
  }
  // The buttons are looked up, not made; if either is missing, the chain simply ends at the last
  // field.
  QWidget* ok = window.findChild<QPushButton*>("PushButton1");
  QWidget* cancel = window.findChild<QPushButton*>("PushButton2");
  if (ok && cancel) {
    QWidget::setTabOrder(previous, ok);
    QWidget::setTabOrder(ok, cancel);
  }
  for (int row = 0; row < 4; ++row) {
    // Numbers take Label1 to Label4 and the "pixel" captions Label5 to Label8, so the column heads
    // continue with 9 and 10.
    label(QString("Label%1").arg(row + 1), QString::number(row + 1),
          QRect(19, 33 + 28 * row, 25, 20), Qt::AlignRight);
    label(QString("Label%1").arg(row + 5), "pixel", QRect(137, 33 + 28 * row, 40, 20),
          Qt::AlignLeft);
  }
  label("Label9", "L =", QRect(50, 10, 28, 20), Qt::AlignRight);
  label("Label10", "e =", QRect(93, 10, 28, 20), Qt::AlignRight);
}

void DialogOtherPointille::Event_Opening_Own(QDialog& window) {
  // Has to run first: it fills mEditField, which is then copied into the controls.
  Event_Opening();
  const QList<QLineEdit*> fields = Fields(window);
  for (int i = 0; i < fields.size(); ++i) fields[i]->setText(mEditField[i]);
  // Relies on CreateControls having made the fields, as the first one is taken without a check.
  fields[0]->setFocus();
  fields[0]->selectAll();
}

void DialogOtherPointille::ReadControls(const QDialog& window) {
  const QList<QLineEdit*> fields = Fields(window);
  // The texts go back unconverted; Values() turns them into numbers when asked.
  for (int i = 0; i < fields.size(); ++i) mEditField[i] = fields[i]->text();
}
