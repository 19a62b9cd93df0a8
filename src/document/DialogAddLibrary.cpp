/*
 * Puts two questions through Services and turns the replies into plain values: a button code from
 * 1 to 3, and a name that is empty when the prompt reports failure.
 */
#include "document/DialogAddLibrary.h"

#include <QtCore/QStringList>

#include "core/Translation.h"
#include "platform/Services.h"

std::int64_t DialogAddLibrary::Run() {
  QStringList buttons{Translation::dc_create_newLibrary()};
  if (PushButton2_Enabled) buttons << Translation::dc_addToSelectedLibrary();
  buttons << QStringLiteral("Cancel");
  // Cancel is last in the list: index 2 when adding is offered, 1 when not.
  const int cancel = static_cast<int>(buttons.size()) - 1;
  const int answer = Services::instance().Ask(
      Translation::dc_objects_copied(),
      PushButton2_Enabled ? Translation::dc_doyouwant() : Translation::dc_doyouwantNew(), buttons,
      0, cancel);
  // Answer 1 means adding only when that button was offered; otherwise it is Cancel and gives 3.
  if (answer == 0)
    selected_button = 1;
  else if (PushButton2_Enabled && answer == 1)
    selected_button = 2;
  else
    selected_button = 3;
  return selected_button;
}

QString AskName::Run() {
  QString answer;
  if (!Services::instance().Prompt(Title, TextField1, answer)) answer.clear();
  TextField1 = answer;
  return answer;
}
