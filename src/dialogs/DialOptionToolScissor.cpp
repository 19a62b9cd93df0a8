/*
 * Shows the scissor tool's single option as a check box. CreateControls sets it from the dialog's
 * field, and ReadControls finds it again by object name to copy the answer back.
 */
#include "document/DialOptionToolScissor.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>

#include "core/Module1.h"
#include "core/Translation.h"
#include "dialogs/DialogWindows.h"
#include "dialogs/OptionWindow.h"

// The window of DialOptionToolScissor.
class DialOptionToolScissorWindow final : public OptionWindow {
 public:
  explicit DialOptionToolScissorWindow(DialOptionToolScissor& d) : OptionWindow(d), d_(d) {}

 protected:
  void CreateControls(QDialog& window) override;
  void ReadControls(const QDialog& window) override;

 private:
  DialOptionToolScissor& d_;
};

void DialOptionToolScissorWindow::CreateControls(QDialog& window) {
  // One line across the top, in the system's own font size.
  auto* box = new QCheckBox(Translation::dc_flOptionScissor(), &window);
  // ReadControls looks the box up under this name, so the two strings must stay equal.
  box->setObjectName("CheckBox1");
  box->setGeometry(20, 20, 318, 20);
  box->setChecked(d_.CheckBox1);
  OptionWindow::KeepSystemFontSize(box);
}

void DialOptionToolScissorWindow::ReadControls(const QDialog& window) {
  d_.CheckBox1 = OptionWindow::IsChecked(window, "CheckBox1");
}

void DialogWindows::Install_DialOptionToolScissor() {
  OptionWindow::Install<DialOptionToolScissorWindow, DialOptionToolScissor>();
}
