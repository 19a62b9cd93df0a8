/*
 * Shows a text field between two labels, all filled from the dialog object, and copies the field's
 * text back to it. CreateControls builds and focuses the field, Event_Activated selects its
 * contents, and ReadControls stores the result; the last two find the field by its object name.
 */
#include "document/DialogFontSize.h"

#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <cmath>

#include "core/Translation.h"
#include "dialogs/DialogWindows.h"
#include "dialogs/PromptWindow.h"
#include "platform/AsWritten.h"
#include "platform/Numbers.h"
#include "platform/Services.h"

// The window of DialogFontSize.
class DialogFontSizeWindow final : public PromptWindow {
 public:
  explicit DialogFontSizeWindow(DialogFontSize& d) : PromptWindow(d), d_(d) {}

 protected:
  void CreateControls(QDialog& window) override;
  void Event_Activated(QDialog& window) override;
  void ReadControls(const QDialog& window) override;

 private:
  DialogFontSize& d_;
};

void DialogFontSizeWindow::CreateControls(QDialog& window) {
  window.setWindowTitle(d_.Title);
  // The caller chooses the horizontal side only. Label1 is aligned right and Label2 left, so both
  // texts sit against the field, which spans x = 68 to 113.
  auto label = [&](const char* name, const QString& text, const QRect& r, Qt::Alignment a) {
    auto* l = AsWritten::Label(text, &window);
    l->setObjectName(name);
    l->setGeometry(r);
    l->setAlignment(a | Qt::AlignVCenter);
  };
  label("Label1", d_.Label1, QRect(11, 17, 50, 20), Qt::AlignRight);
  label("Label2", d_.Label2, QRect(119, 17, 50, 20), Qt::AlignLeft);
  auto* field = new QLineEdit(d_.EditField1, &window);
  field->setObjectName("EditField1");
  field->setGeometry(68, 16, 45, 22);
  field->setFocus();
}

void DialogFontSizeWindow::Event_Activated(QDialog& window) {
  // With the whole text selected, the first key typed replaces it. The selection is made here,
  // while CreateControls only sets the focus.
  if (auto* field = window.findChild<QLineEdit*>("EditField1")) field->selectAll();
}

void DialogFontSizeWindow::ReadControls(const QDialog& window) {
  // The text is stored without a check or conversion, and EditField1 is left alone if the field
  // isn't found.
  if (auto* field = window.findChild<QLineEdit*>("EditField1")) d_.EditField1 = field->text();
}

void DialogWindows::Install_DialogFontSize() {
  PromptWindow::Install<DialogFontSizeWindow, DialogFontSize>();
}
