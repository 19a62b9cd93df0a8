#include "document/PaletteRules.h"

#include <QtGui/QAction>

#include "core/Module1.h"
#include "core/Tools_Palette.h"
#include "document/DocumentHost.h"
#include "document/WDessin.h"

namespace PaletteWindow {

bool RouteKey(const QString& key) {
  if (WDessin* d = Module1::Activ_FDessin) {
    d->KeyPressed(key);
  } else {
    Tools_Palette_Calls::instance().Attir_Palette_KeyPressed(key);
    if (Module1::mTools_Palette) Module1::mTools_Palette->KeyPressed(key);
  }
  return true;
}

bool CancelClosing(PaletteWindowView& v, bool appQuitting, const char* menuItem) {
  if (!CloseHides(appQuitting)) return false;
  if (QAction* item = DocumentHost::instance().MenuItem(menuItem)) item->setChecked(false);
  v.HideWindow();
  return true;
}

}  // namespace PaletteWindow
