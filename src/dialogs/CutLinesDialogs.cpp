#include "dialogs/OptionWindow.h"
#include "document/CutLinesDialogs.h"

#include <QtWidgets/QDialog>

#include "core/Translation.h"
#include "dialogs/PromptControls.h"

DialogCutLinesWRO::DialogCutLinesWRO()
    : OptionDialog(Frame{.name = "DialogCutLinesWRO",
                         .size = QSize(285, 166),
                         .caption1 = Translation::dc_OKButton(),
                         .bounds1 = QRect(194, 91, 70, 20),
                         .caption2 = Translation::dc_CancelButton(),
                         .bounds2 = QRect(194, 126, 70, 20)}) {
  Title = Translation::dc_CutLWO();
}

// Each group box makes its radio buttons one exclusive group of their own;
// every control starts off.
void DialogCutLinesWRO::CreateControls(QDialog& window) {
  QGroupBox* lines = PromptControls::AddGroup(window, "GroupBox2", " ", QRect(6, 61, 168, 70));
  PromptControls::AddRadio(*lines, "RadioButton3", Translation::dc_Alllines(),
                           QRect(13, 82, 150, 20));
  PromptControls::AddRadio(*lines, "RadioButton4", Translation::dc_Onlyselectedlines(),
                           QRect(13, 105, 150, 20));
  PromptControls::AddCheckBox(window, "CheckBox1", Translation::dc_withprolongation(),
                              QRect(13, 139, 161, 20));
  QGroupBox* mode = PromptControls::AddGroup(window, "GroupBox1", " ", QRect(6, -5, 270, 70));
  PromptControls::AddRadio(*mode, "RadioButton1", Translation::dc_Cutdeletein(),
                           QRect(13, 16, 255, 20));
  PromptControls::AddRadio(*mode, "RadioButton2", Translation::dc_Cutdeleteout(),
                           QRect(13, 39, 255, 20));
  PromptControls::TabOrder(window, {"RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4",
                                    "PushButton1", "PushButton2", "CheckBox1"});
}

void DialogCutLinesWRO::Opening_Own(QDialog& window, int) {
  PromptControls::Radio(window, "RadioButton1")->setChecked(true);
  PromptControls::Radio(window, "RadioButton3")->setChecked(true);
}

void DialogCutLinesWRO::ReadControls(const QDialog& window) {
  RadioButton1 = OptionWindow::IsChecked(window, "RadioButton1");
  RadioButton2 = OptionWindow::IsChecked(window, "RadioButton2");
  RadioButton3 = OptionWindow::IsChecked(window, "RadioButton3");
  RadioButton4 = OptionWindow::IsChecked(window, "RadioButton4");
  CheckBox1 = OptionWindow::IsChecked(window, "CheckBox1");
}

DialogCutLineswithLines::DialogCutLineswithLines()
    : OptionDialog(Frame{.name = "DialogCutLineswithLines",
                         .size = QSize(250, 160),
                         .caption1 = Translation::dc_OKButton(),
                         .bounds1 = QRect(173, 16, 70, 20),
                         .caption2 = Translation::dc_CancelButton(),
                         .bounds2 = QRect(173, 47, 70, 20)}) {
  Title = Translation::dc_CutLWL();
}

void DialogCutLineswithLines::CreateControls(QDialog& window) {
  // The captions are one no-break space, not empty.
  const QString nbsp(QChar(0x00A0));
  QGroupBox* pairs = PromptControls::AddGroup(window, "GroupBox2", nbsp, QRect(7, 83, 220, 70));
  PromptControls::AddRadio(*pairs, "RadioButton4", Translation::dc_Allwithall(),
                           QRect(13, 104, 210, 20));
  PromptControls::AddRadio(*pairs, "RadioButton5", Translation::dc_Allwithlastselected(),
                           QRect(13, 127, 210, 20));
  QGroupBox* mode = PromptControls::AddGroup(window, "GroupBox1", nbsp, QRect(7, -5, 152, 93));
  PromptControls::AddRadio(*mode, "RadioButton1", Translation::dc_Cut(), QRect(13, 16, 140, 20));
  PromptControls::AddRadio(*mode, "RadioButton2", Translation::dc_Prolong(),
                           QRect(13, 39, 140, 20));
  PromptControls::AddRadio(*mode, "RadioButton3", Translation::dc_ProlongCut(),
                           QRect(13, 62, 140, 20));
  PromptControls::TabOrder(window, {"RadioButton1", "RadioButton2", "RadioButton3", "PushButton1",
                                    "PushButton2", "RadioButton4", "RadioButton5"});
}

void DialogCutLineswithLines::Opening_Own(QDialog& window, int) {
  PromptControls::Radio(window, "RadioButton1")->setChecked(true);
  PromptControls::Radio(window, "RadioButton4")->setChecked(true);
}

void DialogCutLineswithLines::ReadControls(const QDialog& window) {
  RadioButton1 = OptionWindow::IsChecked(window, "RadioButton1");
  RadioButton2 = OptionWindow::IsChecked(window, "RadioButton2");
  RadioButton3 = OptionWindow::IsChecked(window, "RadioButton3");
  RadioButton4 = OptionWindow::IsChecked(window, "RadioButton4");
  RadioButton5 = OptionWindow::IsChecked(window, "RadioButton5");
}
