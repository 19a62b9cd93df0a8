// File > Open recent: the submenu built from Module1::Tab_OpenR, and its
// items.
#pragma once

#include <QtCore/QString>
#include <cstdint>

#include "ui/MenuItems.h"

class QMenu;
class QMenuBar;

// An item of the submenu: mIndex is the entry's slot in Tab_OpenR, -1 the
// "None" item and the separator, -2 "Clear menu", -3 the count item.
class MOpenRecent : public IndexedMenuItem {
 public:
  using IndexedMenuItem::IndexedMenuItem;
  bool Event_Action() override { return Event_MenuItemSelected(); }
  // Performs the item's action; always true.
  bool Event_MenuItemSelected();
};

namespace Module1 {

// Rebuilds the submenu of the menu bar that every drawing window lists.
void ConstrucMenu_OpenRecent();
// The same; the bar given lists the one submenu.
void ConstrucMenu_OpenRecent(QMenuBar* bar);
// The submenu a drawing window's menu bar shows; null for no bar.
QMenu* OpenRecentMenu(QMenuBar* bar);
// The recent-files list file: in the application-data folder, else the
// older place in the preferences folder.
QString OpenRecentFilePath();

}  // namespace Module1
