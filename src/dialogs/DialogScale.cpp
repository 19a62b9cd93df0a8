#include "document/DialogScale.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include "core/Module1.h"
#include "core/Translation.h"
#include "dialogs/DialogWindows.h"
#include "dialogs/PromptControls.h"
#include "dialogs/PromptWindow.h"

// The window of DialogScale.
class DialogScaleWindow final : public PromptWindow {
 public:
  explicit DialogScaleWindow(DialogScale& d) : PromptWindow(d), d_(d) {}

 protected:
  void CreateControls(QDialog& window) override;
  void Event_Opening_Own(QDialog& window) override;
  void ReadControls(const QDialog& window) override;

 private:
  DialogScale& d_;
};

void DialogScaleWindow::CreateControls(QDialog& window) {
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

void DialogScaleWindow::Event_Opening_Own(QDialog& window) {
  using namespace PromptControls;
  QLineEdit* x = Field(window, "EditField1");
  x->setText("1");
  Field(window, "EditField2")->setText("1");
  x->setSelection(0, 255);
  x->setFocus();
  CheckBox(window, "CheckBox1")->setChecked(Module1::fl_scale_Texts);
  CheckBox(window, "CheckBox2")->setChecked(Module1::fl_scale_Arrows);
}

void DialogScaleWindow::ReadControls(const QDialog& window) {
  using namespace PromptControls;
  d_.EditField1 = Field(window, "EditField1")->text();
  d_.EditField2 = Field(window, "EditField2")->text();
  d_.CheckBox1 = CheckBox(window, "CheckBox1")->isChecked();
  d_.CheckBox2 = CheckBox(window, "CheckBox2")->isChecked();
}

void DialogWindows::Install_DialogScale() {
  PromptWindow::Install<DialogScaleWindow, DialogScale>();
}
