/*
 * Applies those start-up menu changes whose flags are set when it is called.
 */
#include "app/AppMenus.h"

#include "app/MenuDescription.h"
#include "core/Module1.h"

namespace AppMenus {

void SyncAll() {
  if (DWGItemsRemoved) MenuBar::RemoveDWGItems();
  if (Module1::fl_Ouverture_finie) MenuBar::Opening_Menus();
}

}  // namespace AppMenus
