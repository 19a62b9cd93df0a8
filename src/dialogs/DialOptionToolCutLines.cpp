#include "dialogs/OptionWindow.h"
#include "document/DialOptionToolCutLines.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include "core/Module1.h"
#include "core/Translation.h"

// OK stands above Cancel at the right; the modes one under another at the
// left with the check box below them.
DialOptionToolCutLines::DialOptionToolCutLines()
    : OptionDialog(Frame{.name = "DialOptionToolCutLines",
                         .size = QSize(280, 110),
                         .caption1 = Translation::dc_OKButton(),
                         .bounds1 = QRect(196, 24, 70, 20),
                         .caption2 = Translation::dc_CancelButton(),
                         .bounds2 = QRect(196, 55, 70, 20)}) {
  Title = Translation::dc_CutLines();
  RadioButton1 = Module1::OptionToolCutLine == 1;
  RadioButton2 = Module1::OptionToolCutLine == 2;
  RadioButton3 = Module1::OptionToolCutLine == 3;
  CheckBox1 = Module1::OptionToolCutSecondLine;
}

void DialOptionToolCutLines::PushButton1_Pressed() {
  Module1::OptionToolCutLine = RadioButton1 ? 1 : RadioButton2 ? 2 : 3;
  Module1::OptionToolCutSecondLine = CheckBox1;
}

void DialOptionToolCutLines::CreateControls(QDialog& window) {
  auto radio = [&](const char* name, const QString& caption, int top, bool on) {
    auto* b = new QRadioButton(caption, &window);
    b->setObjectName(name);
    b->setGeometry(11, top, 175, 20);
    b->setChecked(on);
    return b;
  };
  QWidget* r1 = radio("RadioButton1", Translation::dc_Prolong(), 8, RadioButton1);
  QWidget* r2 = radio("RadioButton2", Translation::dc_ProlongCut(), 31, RadioButton2);
  QWidget* r3 = radio("RadioButton3", Translation::dc_ProlongCutDelete(), 54, RadioButton3);
  auto* box = new QCheckBox(Translation::dc_second_line_also(), &window);
  box->setObjectName("CheckBox1");
  box->setGeometry(11, 83, 175, 20);
  box->setChecked(CheckBox1);
  // The keyboard goes through the modes, the buttons, then the check box.
  QWidget* ok = window.findChild<QPushButton*>("PushButton1");
  QWidget* cancel = window.findChild<QPushButton*>("PushButton2");
  QWidget::setTabOrder(r1, r2);
  QWidget::setTabOrder(r2, r3);
  QWidget::setTabOrder(r3, ok);
  QWidget::setTabOrder(ok, cancel);
  QWidget::setTabOrder(cancel, box);
}

void DialOptionToolCutLines::ReadControls(const QDialog& window) {
  RadioButton1 = OptionWindow::IsChecked(window, "RadioButton1");
  RadioButton2 = OptionWindow::IsChecked(window, "RadioButton2");
  RadioButton3 = OptionWindow::IsChecked(window, "RadioButton3");
  CheckBox1 = OptionWindow::IsChecked(window, "CheckBox1");
}
