#include "app/AppDialogWindows.h"

#include "app/MenuDescription.h"
#include "document/DialogFont.h"
#include "palettes/DialogFontWindow.h"
#include "platform/RuntimeFailure.h"
#include "platform/Services.h"

void AppDialogWindows::ShowDialogFont() {
  DialogFont state;
  state.RebuildFontMenu = [] { MenuBar::Rebuild_FontMenu(); };
  // Ended before a failure goes on (WithWindow).
  WithWindow<DialogFontWindow>(
      [](DialogFontWindow& window) { Services::instance().RunModal(window); }, state);
  // Closed by any other way than its buttons: as Cancel.
  if (!state.Closed) state.PushButton1_Pressed();
}
