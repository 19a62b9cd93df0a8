// Operations of the window that the menus and the window's own code reach
// and that do nothing, or the least that keeps their callers sound; the menu
// items that lead here are shown disabled.
#include <QtWidgets/QMenu>

#include "core/Attribut_Palette.h"
#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "core/Translation.h"
#include "document/DocumentHost.h"
#include "document/WDessin.h"
#include "platform/Services.h"

// --- Layouts -------------------------------------------------------------------------

void WDessin::Update_Menu_LayersLayout() {
  QMenu* menu = DocumentHost::instance().Menu("MenuLayersLayout");
  const QList<QAction*> old = menu->actions();
  for (QAction* a : old) {
    menu->removeAction(a);
    delete a;
  }
  bool any = false;
  for (const Ref<Layout>& layout : Layers_Layout) {
    if (!layout) continue;
    menu->addAction(layout->Name);
    any = true;
  }
  if (!any) menu->addAction(Translation::dc_Nolayout())->setEnabled(false);
  DocumentHost::instance().RefreshMenus();
}

// --- Text editing ----------------------------------------------------------------------

void WDessin::Update_Menus_Font() {}

// --- Commands that do nothing; their menu items show disabled --------------------------

void WDessin::DoDecomposeCL() {}
