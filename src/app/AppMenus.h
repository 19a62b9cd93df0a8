// What start-up changes in the menus at run time: the Open recent submenu,
// the two DWG commands removed when the converter is absent, the align
// shortcuts and the composed captions of the Tools menu. Every drawing
// window carries its own menu bar, so each change is applied to the bars
// that exist and to every new one.
#pragma once

class QMenuBar;

namespace AppMenus {

// Set by start-up when the DWG converter was not found.
inline bool DWGItemsRemoved = false;

// Brings one menu bar up to date.
void SyncBar(QMenuBar* bar);
// Brings every drawing window's menu bar up to date.
void SyncAll();

}  // namespace AppMenus
