#include "document/DialogMovePoints.h"

#include <QtWidgets/QDialog>

#include "core/Module1.h"
#include "core/Translation.h"
#include "dialogs/PromptControls.h"
#include "document/WDessin.h"

DialogMovePoints& DialogMovePoints::Instance() {
  static DialogMovePoints prompt;
  return prompt;
}

// The window is built anew for each showing from what the prompt keeps,
// which shows what a window kept hidden between uses would show.
DialogMovePoints::DialogMovePoints()
    : ModalPrompt({.name = "DialogMovePoints",
                   .title = Translation::dc_MovePoints(),
                   .size = {250, 100},
                   .minimizeButton = true,
                   .opening = {Step::ExchangeButtons, Step::AdaptPopups, Step::Scale},
                   .caption1 = Translation::dc_OKButton(),
                   .bounds1 = {47, 65, 70, 20},
                   .caption2 = Translation::dc_CancelButton(),
                   .bounds2 = {144, 65, 70, 20}}) {}

void DialogMovePoints::CreateControls(QDialog& window) {
  using namespace PromptControls;
  AddLabel(window, "Label9", "dx =", {13, 21, 30, 20}, Qt::AlignRight);
  AddField(window, "EditField1", {47, 20, 42, 22}, EditField1);
  AddLabel(window, "StaticLUnit0", StaticLUnit[0], {93, 21, 30, 22});
  AddLabel(window, "Label3", "dy = ", {136, 21, 30, 20}, Qt::AlignRight);
  AddField(window, "EditField2", {168, 20, 42, 22}, EditField2);
  AddLabel(window, "StaticLUnit1", StaticLUnit[1], {214, 21, 30, 22});
  TabOrder(window, {"EditField1", "EditField2", "PushButton1", "PushButton2"});
  Field(window, "EditField1")->setFocus();
}

void DialogMovePoints::Event_Activated(QDialog& window) {
  using namespace PromptControls;
  double unit = 0;
  if (const WDessin* front = Module1::Activ_FDessin) unit = front->w_Data_Prefs->unite;
  StaticLUnit[0] = Module1::string_Unite(unit);
  StaticLUnit[1] = StaticLUnit[0];
  Label(window, "StaticLUnit0")->setText(StaticLUnit[0]);
  Label(window, "StaticLUnit1")->setText(StaticLUnit[1]);
}

void DialogMovePoints::ReadControls(const QDialog& window) {
  using namespace PromptControls;
  EditField1 = Field(window, "EditField1")->text();
  EditField2 = Field(window, "EditField2")->text();
}
