// What start-up changes in the menus at run time: the two DWG commands
// removed when the converter is absent, then, once the opening has run, the
// align shortcuts and the composed captions of the Tools menu. Every drawing
// window lists the one menu bar, so each change is made once.
#pragma once

namespace AppMenus {

// Set by start-up when the DWG converter was not found.
inline bool DWGItemsRemoved = false;

// Brings the menu bar up to date with what start-up has set so far.
void SyncAll();

}  // namespace AppMenus
