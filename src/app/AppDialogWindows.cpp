#include "app/AppDialogWindows.h"

#include "app/MenuDescription.h"
#include "document/DialogFont.h"
#include "palettes/DialogFontWindow.h"
#include "platform/Services.h"

void AppDialogWindows::ShowDialogFont() {
  DialogFont state;
  state.RebuildFontMenu = [] { MenuBar::Rebuild_FontMenu(); };
  DialogFontWindow window(state);
  Services::instance().RunModal(window);
  // Closed by any other way than its buttons: as Cancel.
  if (!state.Closed) state.PushButton1_Pressed();
}
