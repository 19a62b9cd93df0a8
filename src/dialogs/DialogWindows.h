// The windows of the dialogs whose state lives below src/dialogs/, installed
// in the dialog host at start-up (Install). Each Install_<Dialog> installs
// the window of one dialog, from the file of that window.
#pragma once

namespace DialogWindows {

// Installs every window below.
void Install();

void Install_DialogRotate();

}  // namespace DialogWindows
