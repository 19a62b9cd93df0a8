// The text-size pop-up of the option dialogs: the listed sizes, and a last
// row "Other..." that asks for any size and then reads "Other... N".
#pragma once

#include <QtWidgets/QComboBox>
#include <cstdint>
#include <functional>
#include <optional>

namespace SizePopup {

// The size the user's choice in the pop-up gives: the listed row's, or the
// one typed in the size prompt (held by `hold`), which the last row then
// shows; nothing when no row is chosen or the prompt is cancelled. `listening`
// is the dialog's flag that lets its handlers act: it is lowered while the
// rows change, so that the change is not taken for the user's. `asked` is
// raised when the prompt was shown.
std::optional<std::int64_t> Choose(QComboBox& popup, bool& listening, std::int64_t shown,
                                   bool& asked,
                                   const std::function<std::int64_t(std::int64_t)>& hold = {});

}  // namespace SizePopup
