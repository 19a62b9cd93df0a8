/*
 * Turns the pop-up's current row into a size, asking for one when the last row is chosen, and
 * rewrites that last row to match.
 */
#include "dialogs/SizePopup.h"

#include "core/Translation.h"
#include "document/DialogFontSize.h"
#include "platform/Numbers.h"

namespace SizePopup {

std::optional<std::int64_t> Choose(QComboBox& popup, bool& listening, std::int64_t shown,
                                   bool& asked,
                                   const std::function<std::int64_t(std::int64_t)>& hold) {
  const int n = popup.count();
  const int s = popup.currentIndex();
  if (s < 0) return std::nullopt;
  if (s == n - 1) {
    asked = true;
    DialogFontSize prompt;
    prompt.Fl_FontSize = false;
    prompt.EditField1 = QString::number(shown);
    prompt.ShowModal();
    // A cancelled prompt leaves the rows and the selection alone, with asked already raised.
    if (!prompt.isOK) return std::nullopt;
    std::int64_t size = Numbers::ToInt64(prompt.Value());
    if (hold) size = hold(size);
    listening = false;
    popup.removeItem(n - 1);
    popup.addItem(Translation::dc_MOther() + " " + QString::number(size));
    // Removing the chosen row moved the selection; the new row has the same index, so it is chosen
    // again.
    popup.setCurrentIndex(n - 1);
    listening = true;
    return size;
  }
  const std::int64_t size = Numbers::ToInt64(Numbers::Val(popup.itemText(s)));
  listening = false;
  popup.removeItem(n - 1);
  popup.addItem(Translation::dc_MOther());
  listening = true;
  return size;
}

}  // namespace SizePopup
