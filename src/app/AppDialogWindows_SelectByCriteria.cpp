/*
 * Keeps one special-selection dialog from its first showing until it is closed, so a later showing
 * reuses it and its criteria stay readable after ShowModal returns.
 */
#include "app/AppDialogWindows.h"
#include "dialogs/DialogSelectByCriteria.h"

AppDialogs::SelectSpecial AppDialogWindows::ShowSelectSpecial() {
  if (!selectSpecial_) selectSpecial_ = std::make_unique<DialogSelectSpecial>();
  DialogSelectSpecial& dialog = *selectSpecial_;
  dialog.ShowModal();
  return {.IsOk = dialog.IsOk,
          .WithMouse = dialog.RadioButton[5],
          .DeselectBefore = dialog.RadioButton[6]};
}

void AppDialogWindows::CloseSelectSpecial() { selectSpecial_.reset(); }

SelectSpecialCriteria AppDialogWindows::SelectSpecialChoices() {
  // Without a dialog, the answer is a default-built set of criteria.
  return selectSpecial_ ? selectSpecial_->Criteria() : SelectSpecialCriteria{};
}
