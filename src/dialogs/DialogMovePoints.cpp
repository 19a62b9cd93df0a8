/*
 * Builds the window that asks for a dx and a dy, two text fields each followed by a unit label,
 * and registers it for DialogMovePoints. The texts travel through the dialog object:
 * CreateControls fills the fields from it, and ReadControls writes what was typed back as plain
 * text, without parsing it. Event_Activated refreshes the unit labels from the front drawing.
 */
#include "document/DialogMovePoints.h"

#include <QtWidgets/QDialog>

#include "core/Module1.h"
#include "core/Translation.h"
#include "dialogs/DialogWindows.h"
#include "dialogs/PromptControls.h"
#include "dialogs/PromptWindow.h"
#include "document/WDessin.h"

// The window of DialogMovePoints.
class DialogMovePointsWindow final : public PromptWindow {
 public:
  explicit DialogMovePointsWindow(DialogMovePoints& d) : PromptWindow(d), d_(d) {}

 protected:
  void CreateControls(QDialog& window) override;
  void Event_Activated(QDialog& window) override;
  void ReadControls(const QDialog& window) override;

 private:
  DialogMovePoints& d_;
};

void DialogMovePointsWindow::CreateControls(QDialog& window) {
  using namespace PromptControls;
  AddLabel(window, "Label9", "dx =", {13, 21, 30, 20}, Qt::AlignRight);
  AddField(window, "EditField1", {47, 20, 42, 22}, d_.EditField1);
  AddLabel(window, "StaticLUnit0", d_.StaticLUnit[0], {93, 21, 30, 22});
  AddLabel(window, "Label3", "dy = ", {136, 21, 30, 20}, Qt::AlignRight);
  AddField(window, "EditField2", {168, 20, 42, 22}, d_.EditField2);
  AddLabel(window, "StaticLUnit1", d_.StaticLUnit[1], {214, 21, 30, 22});
  // The two push buttons are not made here; naming them puts them after dy in the tab chain.
  TabOrder(window, {"EditField1", "EditField2", "PushButton1", "PushButton2"});
  Field(window, "EditField1")->setFocus();
}

void DialogMovePointsWindow::Event_Activated(QDialog& window) {
  using namespace PromptControls;
  double unit = 0;
  // With no front drawing the unit stays 0, and string_Unite still supplies a label for it.
  if (const WDessin* front = Module1::Activ_FDessin) unit = front->file.w_Data_Prefs->unite;
  d_.StaticLUnit[0] = Module1::string_Unite(unit);
  d_.StaticLUnit[1] = d_.StaticLUnit[0];
  Label(window, "StaticLUnit0")->setText(d_.StaticLUnit[0]);
  Label(window, "StaticLUnit1")->setText(d_.StaticLUnit[1]);
}

void DialogMovePointsWindow::ReadControls(const QDialog& window) {
  using namespace PromptControls;
  d_.EditField1 = Field(window, "EditField1")->text();
  d_.EditField2 = Field(window, "EditField2")->text();
}

void DialogWindows::Install_DialogMovePoints() {
  PromptWindow::Install<DialogMovePointsWindow, DialogMovePoints>();
}
