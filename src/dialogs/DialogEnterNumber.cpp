/*
 * Shows one labelled text field, filled from the dialog object, and hands its text back to that
 * object when the controls are read.
 */
#include "document/DialogEnterNumber.h"

#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include "core/Module1.h"
#include "core/Translation.h"
#include "dialogs/DialogWindows.h"
#include "dialogs/OptionWindow.h"
#include "document/WDessin.h"
#include "platform/AsWritten.h"
#include "platform/Numbers.h"

// The window of DialogEnterNumber.
class DialogEnterNumberWindow final : public OptionWindow {
 public:
  explicit DialogEnterNumberWindow(DialogEnterNumber& d) : OptionWindow(d), d_(d) {}

 protected:
  void CreateControls(QDialog& window) override;
  void ReadControls(const QDialog& window) override;

 private:
  DialogEnterNumber& d_;
};

void DialogEnterNumberWindow::CreateControls(QDialog& window) {
  auto* label = AsWritten::Label(d_.Label1, &window);
  // The label is right-aligned and ends at x = 10 + 132 = 142, five pixels before the field, so
  // captions of different lengths all end beside it.
  label->setObjectName("Label1");
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setGeometry(10, 21, 132, 20);
  auto* field = new QLineEdit(d_.EditField1, &window);
  // ReadControls looks the field up by this name, so the two strings must stay the same.
  field->setObjectName("EditField1");
  field->setGeometry(147, 20, 50, 22);
  // The text is selected, so that typing replaces it.
  field->selectAll();
  field->setFocus();
}

void DialogEnterNumberWindow::ReadControls(const QDialog& window) {
  // The text is stored as typed, without being parsed as a number. If the field isn't found,
  // EditField1 keeps its earlier value.
  if (const auto* field = window.findChild<QLineEdit*>("EditField1")) d_.EditField1 = field->text();
}

void DialogWindows::Install_DialogEnterNumber() {
  OptionWindow::Install<DialogEnterNumberWindow, DialogEnterNumber>();
}
