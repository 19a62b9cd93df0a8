// Editing the composed-line library: a model drawn in a drawing window of its
// own, and the editor dialog's outcome applied to the library.
#pragma once

#include <cstdint>

#include "platform/RuntimeFailure.h"

class WDessin;

namespace Module1 {

// Opens a model window on library entry n, or on a new model when n is past
// the library's end; the window (nil when making it failed).
Ref<WDessin> EditAdd_CompositeLine(std::int64_t n);
// Runs the editor dialog on a copy of the selected model: OK stores the
// copy, Edit opens the stored model in a model window. No selection: a beep.
void Affiche_DialEditComposedLine();

}  // namespace Module1
