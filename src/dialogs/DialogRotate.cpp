#include "document/DialogRotate.h"

#include <QtWidgets/QDialog>

#include "core/Module1.h"
#include "core/Translation.h"
#include "dialogs/DialogWindows.h"
#include "dialogs/PromptControls.h"
#include "dialogs/PromptWindow.h"
#include "document/WDessin.h"
#include "platform/Numbers.h"

// The window of DialogRotate.
class DialogRotateWindow final : public PromptWindow {
 public:
  explicit DialogRotateWindow(DialogRotate& d) : PromptWindow(d), d_(d) {}

 protected:
  void CreateControls(QDialog& window) override;
  void Event_Opening_Own(QDialog& window) override;
  void Event_Activated(QDialog& window) override;
  void ReadControls(const QDialog& window) override;

 private:
  DialogRotate& d_;
};

void DialogRotateWindow::CreateControls(QDialog& window) {
  using namespace PromptControls;
  AddLabel(window, "Label1", Translation::dc_Angle(), {49, 14, 40, 20}, Qt::AlignRight);
  AddField(window, "EditField1", {94, 13, 80, 22});
  AddLabel(window, "Label2", QString(), {178, 14, 54, 20});
  QGroupBox* group = AddGroup(window, "GroupBox1", Translation::dc_Objects(), {20, 43, 240, 98});
  AddRadio(*group, "RadioButton1", Translation::dc_Onebyone(), {37, 65, 213, 20});
  AddRadio(*group, "RadioButton2", Translation::dc_Altogether(), {37, 89, 214, 20});
  AddRadio(*group, "RadioButton3", Translation::dc_FromNextPoint(), {37, 113, 200, 20});
  TabOrder(window, {"EditField1", "PushButton1", "PushButton2", "RadioButton1", "RadioButton2",
                    "RadioButton3"});
}

void DialogRotateWindow::Event_Opening_Own(QDialog& window) {
  PromptControls::Radio(window, "RadioButton1")->setChecked(true);
}

void DialogRotateWindow::Event_Activated(QDialog& window) {
  using namespace PromptControls;
  std::int64_t unit = 0;
  if (const WDessin* front = Module1::Activ_FDessin)
    unit = Numbers::ToInt64(front->file.w_Data_Prefs->unite_Angle);
  QLabel* label = Label(window, "Label2");
  label->setText(Module1::string_Unite_Angle(unit));
  label->repaint();
  QLineEdit* field = Field(window, "EditField1");
  field->setSelection(0, 255);
  field->setFocus();
}

void DialogRotateWindow::ReadControls(const QDialog& window) {
  using namespace PromptControls;
  d_.EditField1 = Field(window, "EditField1")->text();
  d_.RadioButton1 = Radio(window, "RadioButton1")->isChecked();
  d_.RadioButton2 = Radio(window, "RadioButton2")->isChecked();
  d_.RadioButton3 = Radio(window, "RadioButton3")->isChecked();
}

void DialogWindows::Install_DialogRotate() {
  PromptWindow::Install<DialogRotateWindow, DialogRotate>();
}
