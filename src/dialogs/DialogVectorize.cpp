#include "document/DialogVectorize.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>

#include "core/Module1.h"
#include "core/Translation.h"
#include "dialogs/DialogWindows.h"
#include "dialogs/OptionWindow.h"

// The window of DialogVectorize.
class DialogVectorizeWindow final : public OptionWindow {
 public:
  explicit DialogVectorizeWindow(DialogVectorize& d) : OptionWindow(d), d_(d) {}

 protected:
  void CreateControls(QDialog& window) override;
  void ReadControls(const QDialog& window) override;

 private:
  DialogVectorize& d_;
};

void DialogVectorizeWindow::CreateControls(QDialog& window) {
  auto* box = new QCheckBox(Translation::dc_vectorize(), &window);
  box->setObjectName("CheckBox1");
  box->setGeometry(20, 33, 127, 20);
  box->setChecked(d_.CheckBox1);
}

void DialogVectorizeWindow::ReadControls(const QDialog& window) {
  if (const auto* box = window.findChild<QCheckBox*>("CheckBox1")) d_.CheckBox1 = box->isChecked();
}

void DialogWindows::Install_DialogVectorize() {
  OptionWindow::Install<DialogVectorizeWindow, DialogVectorize>();
}
