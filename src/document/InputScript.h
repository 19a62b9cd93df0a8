// The script input dialog's state: up to ten rows of a prompt and a value,
// OK and Cancel under them; the dialog is as high as its rows. Its window
// (dialogs/InputScript.cpp) mirrors it. WDessin::DoInputScript shows it.
#pragma once

#include <QtCore/QString>
#include <array>
#include <cstdint>

#include "document/ModalPrompt.h"

class InputScript : public ModalPrompt {
 public:
  static constexpr int DesignWidth = 362;
  static constexpr int DesignHeight = 325;
  static constexpr int RowStep = 26;

  // A dialog for count inputs (1 to 10).
  explicit InputScript(std::int64_t count);

  // The dialog's height and its buttons' top for count inputs.
  static int HeightFor(std::int64_t count);
  static int ButtonTopFor(std::int64_t count);

  std::int64_t Count;
  // Row i's prompt and its field's text; the rows past Count stay empty.
  std::array<QString, 10> DataText;
  std::array<QString, 10> Edit_Input;
  bool isOK = false;

  void PushButton1_Pressed() override { isOK = true; }
  void PushButton2_Pressed() override { isOK = false; }
  void ShowModal();
};
