/*
 * Sizes the script input dialog by its row count and runs it: DoInputScript fills the rows, shows
 * the dialog and, only after OK, copies the answers into the script's ten input fields.
 */
#include "document/InputScript.h"

#include <algorithm>

#include "core/Translation.h"
#include "document/WDessin.h"

namespace {

// Height, button top and Count all go through this clamp, so they agree and indexes below Count
// stay inside the ten-element arrays.
std::int64_t InputRows(std::int64_t count) { return std::clamp<std::int64_t>(count, 1, 10); }

}  // namespace

// Three rows give 325 - 26 × 7 = 143, which puts the buttons at 103.
int InputScript::HeightFor(std::int64_t count) {
  return DesignHeight - RowStep * static_cast<int>(10 - InputRows(count));
}

int InputScript::ButtonTopFor(std::int64_t count) { return HeightFor(count) - 40; }

InputScript::InputScript(std::int64_t count)
    : ModalPrompt({.name = "InputScript",
                   .title = "InputScript",
                   .size = {DesignWidth, HeightFor(count)},
                   .minimizeButton = false,
                   .opening = {Step::Own},
                   .caption1 = Translation::dc_OKButton(),
                   .bounds1 = {70, ButtonTopFor(count), 70, 20},
                   .caption2 = Translation::dc_CancelButton(),
                   .bounds2 = {216, ButtonTopFor(count), 80, 20}}),
      Count(InputRows(count)) {}

void InputScript::ShowModal() {
  // Clears an earlier OK, so that only a press during this showing counts.
  isOK = false;
  ModalPrompt::ShowModal();
}

bool WDessin::DoInputScript(std::int64_t count, const std::array<QString, 10>& prompts,
                            const std::array<QString, 10>& defaults) {
  InputScript dialog(count);
  for (std::int64_t i = 0; i < dialog.Count; ++i) {
    dialog.DataText[static_cast<std::size_t>(i)] = prompts[static_cast<std::size_t>(i)];
    dialog.Edit_Input[static_cast<std::size_t>(i)] = defaults[static_cast<std::size_t>(i)];
  }
  dialog.ShowModal();
  if (!dialog.isOK) return false;
  QString* const inputs[] = {&script.UserInput1, &script.UserInput2, &script.UserInput3,
                             &script.UserInput4, &script.UserInput5, &script.UserInput6,
                             &script.UserInput7, &script.UserInput8, &script.UserInput9,
                             &script.UserInput10};
  // All ten inputs are written: those past Count become empty instead of keeping an earlier
  // dialog's answers.
  for (std::size_t i = 0; i < 10; ++i)
    *inputs[i] = static_cast<std::int64_t>(i) < dialog.Count ? dialog.Edit_Input[i] : QString();
  return true;
}
