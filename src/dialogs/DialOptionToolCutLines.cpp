/*
 * Shows the line-cutting options as three exclusive modes and one independent check box.
 * CreateControls sets the controls from the dialog's fields and ReadControls copies them back. The
 * two share no pointers and meet only through the controls' object names.
 */
#include "document/DialOptionToolCutLines.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include "core/Module1.h"
#include "core/Translation.h"
#include "dialogs/DialogWindows.h"
#include "dialogs/OptionWindow.h"

// The window of DialOptionToolCutLines.
class DialOptionToolCutLinesWindow final : public OptionWindow {
 public:
  explicit DialOptionToolCutLinesWindow(DialOptionToolCutLines& d) : OptionWindow(d), d_(d) {}

 protected:
  void CreateControls(QDialog& window) override;
  void ReadControls(const QDialog& window) override;

 private:
  DialOptionToolCutLines& d_;
};

void DialOptionToolCutLinesWindow::CreateControls(QDialog& window) {
  auto radio = [&](const char* name, const QString& caption, int top, bool on) {
    auto* b = new QRadioButton(caption, &window);
    b->setObjectName(name);
    b->setGeometry(11, top, 175, 20);
    // Radio buttons with the same parent exclude each other. If two flags were set, the button
    // made last would stay on; with no flag set, none is on.
    b->setChecked(on);
    return b;
  };
  QWidget* r1 = radio("RadioButton1", Translation::dc_Prolong(), 8, d_.RadioButton1);
  QWidget* r2 = radio("RadioButton2", Translation::dc_ProlongCut(), 31, d_.RadioButton2);
  QWidget* r3 = radio("RadioButton3", Translation::dc_ProlongCutDelete(), 54, d_.RadioButton3);
  auto* box = new QCheckBox(Translation::dc_second_line_also(), &window);
  box->setObjectName("CheckBox1");
  box->setGeometry(11, 83, 175, 20);
  box->setChecked(d_.CheckBox1);
  // The keyboard goes through the modes, the buttons, then the check box.
  QWidget* ok = window.findChild<QPushButton*>("PushButton1");
  // Both push buttons are looked up, not made here, so they must already be in the window when
  // CreateControls runs.
  QWidget* cancel = window.findChild<QPushButton*>("PushButton2");
  // Each call places its second widget right after its first, so the chain has to be built from
  // front to back.
  QWidget::setTabOrder(r1, r2);
  QWidget::setTabOrder(r2, r3);
  QWidget::setTabOrder(r3, ok);
  QWidget::setTabOrder(ok, cancel);
  QWidget::setTabOrder(cancel, box);
}

// The names must match those given in CreateControls. A renamed control has to be changed in both
// places.
void DialOptionToolCutLinesWindow::ReadControls(const QDialog& window) {
  d_.RadioButton1 = OptionWindow::IsChecked(window, "RadioButton1");
  d_.RadioButton2 = OptionWindow::IsChecked(window, "RadioButton2");
  d_.RadioButton3 = OptionWindow::IsChecked(window, "RadioButton3");
  d_.CheckBox1 = OptionWindow::IsChecked(window, "CheckBox1");
}

void DialogWindows::Install_DialOptionToolCutLines() {
  OptionWindow::Install<DialOptionToolCutLinesWindow, DialOptionToolCutLines>();
}
