/*
 * Gives two line-cutting option dialogs their windows. Each window class creates its controls,
 * switches on one button per group in Opening_Own, and copies the final states into its dialog
 * object in ReadControls. Values flow one way, from controls to object: earlier answers held by
 * the object are not loaded into the window. The control names tie the steps together, so a
 * renamed control must be changed in each method that uses it.
 */
#include "document/CutLinesDialogs.h"

#include <QtWidgets/QDialog>

#include "core/Translation.h"
#include "dialogs/DialogWindows.h"
#include "dialogs/OptionWindow.h"
#include "dialogs/PromptControls.h"

// The window of DialogCutLineswithLines.
class DialogCutLineswithLinesWindow final : public OptionWindow {
 public:
  explicit DialogCutLineswithLinesWindow(DialogCutLineswithLines& d) : OptionWindow(d), d_(d) {}

 protected:
  void CreateControls(QDialog& window) override;
  void Opening_Own(QDialog& window, int n) override;
  void ReadControls(const QDialog& window) override;

 private:
  // Held by reference so that the answers reach the caller's object, which must outlive the
  // window.
  DialogCutLineswithLines& d_;
};

// The window of DialogCutLinesWRO.
class DialogCutLinesWROWindow final : public OptionWindow {
 public:
  explicit DialogCutLinesWROWindow(DialogCutLinesWRO& d) : OptionWindow(d), d_(d) {}

 protected:
  void CreateControls(QDialog& window) override;
  void Opening_Own(QDialog& window, int n) override;
  void ReadControls(const QDialog& window) override;

 private:
  DialogCutLinesWRO& d_;
};

// Each group box makes its radio buttons one exclusive group of their own;
// every control starts off.
void DialogCutLinesWROWindow::CreateControls(QDialog& window) {
  // Positions count from the window's corner, not the box's: RadioButton3 at y 82 falls inside
  // this box, which spans 61 to 131.
  QGroupBox* lines = PromptControls::AddGroup(window, "GroupBox2", " ", QRect(6, 61, 168, 70));
  PromptControls::AddRadio(*lines, "RadioButton3", Translation::dc_Alllines(),
                           QRect(13, 82, 150, 20));
  PromptControls::AddRadio(*lines, "RadioButton4", Translation::dc_Onlyselectedlines(),
                           QRect(13, 105, 150, 20));
  // A child of the window rather than of a group, so it can be combined with either choice of
  // lines.
  PromptControls::AddCheckBox(window, "CheckBox1", Translation::dc_withprolongation(),
                              QRect(13, 139, 161, 20));
  // The top of -5 lifts the box's blank title strip to the window's upper edge. The box ends at
  // 65, slightly below the top of GroupBox2 at 61.
  QGroupBox* mode = PromptControls::AddGroup(window, "GroupBox1", " ", QRect(6, -5, 270, 70));
  PromptControls::AddRadio(*mode, "RadioButton1", Translation::dc_Cutdeletein(),
                           QRect(13, 16, 255, 20));
  PromptControls::AddRadio(*mode, "RadioButton2", Translation::dc_Cutdeleteout(),
                           QRect(13, 39, 255, 20));
  // The lower group is created first, so the creation order would not follow the layout; the order
  // is therefore spelled out, with the check box after the push buttons.
  PromptControls::TabOrder(window, {"RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4",
                                    "PushButton1", "PushButton2", "CheckBox1"});
}

// One button is switched on in each group, so neither group can be read back with no choice made:
// an exclusive group lets the user move the choice but not clear it. CheckBox1 is not touched
// here.
void DialogCutLinesWROWindow::Opening_Own(QDialog& window, int) {
  PromptControls::Radio(window, "RadioButton1")->setChecked(true);
  PromptControls::Radio(window, "RadioButton3")->setChecked(true);
}

// Both buttons of a pair are stored, as separate flags. An opening accepted unchanged gives
// RadioButton1 and RadioButton3 true, and RadioButton2 and RadioButton4 false.
void DialogCutLinesWROWindow::ReadControls(const QDialog& window) {
  d_.RadioButton1 = OptionWindow::IsChecked(window, "RadioButton1");
  d_.RadioButton2 = OptionWindow::IsChecked(window, "RadioButton2");
  d_.RadioButton3 = OptionWindow::IsChecked(window, "RadioButton3");
  d_.RadioButton4 = OptionWindow::IsChecked(window, "RadioButton4");
  d_.CheckBox1 = OptionWindow::IsChecked(window, "CheckBox1");
}

void DialogCutLineswithLinesWindow::CreateControls(QDialog& window) {
  // The captions are one no-break space, not empty.
  const QString nbsp(QChar(0x00A0));
  // Two groups keep the question of which lines are paired apart from the question of what is done
  // to them, so any of the three modes goes with either pairing.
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
  // The push buttons come between the modes and the pairings, so the keyboard reaches them before
  // RadioButton4 and RadioButton5.
  PromptControls::TabOrder(window, {"RadioButton1", "RadioButton2", "RadioButton3", "PushButton1",
                                    "PushButton2", "RadioButton4", "RadioButton5"});
}

// The starting choice is to cut, all lines with all.
void DialogCutLineswithLinesWindow::Opening_Own(QDialog& window, int) {
  PromptControls::Radio(window, "RadioButton1")->setChecked(true);
  PromptControls::Radio(window, "RadioButton4")->setChecked(true);
}

// After the defaults above, exactly one of RadioButton1 to RadioButton3 and one of RadioButton4
// and RadioButton5 is true.
void DialogCutLineswithLinesWindow::ReadControls(const QDialog& window) {
  d_.RadioButton1 = OptionWindow::IsChecked(window, "RadioButton1");
  d_.RadioButton2 = OptionWindow::IsChecked(window, "RadioButton2");
  d_.RadioButton3 = OptionWindow::IsChecked(window, "RadioButton3");
  d_.RadioButton4 = OptionWindow::IsChecked(window, "RadioButton4");
  d_.RadioButton5 = OptionWindow::IsChecked(window, "RadioButton5");
}

// Each dialog has an installer of its own, so one window can be installed without the other.
void DialogWindows::Install_DialogCutLinesWRO() {
  OptionWindow::Install<DialogCutLinesWROWindow, DialogCutLinesWRO>();
}

void DialogWindows::Install_DialogCutLineswithLines() {
  OptionWindow::Install<DialogCutLineswithLinesWindow, DialogCutLineswithLines>();
}
