// What the menu bar keeps of each described item besides its Qt action:
// the caption and shortcut as the program wrote them and the enabled state
// the enabling pass gave it. Shared by the bar's own files only.
#pragma once

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <map>
#include <vector>

#include "app/MenuDescription.h"

namespace MenuBar {

struct Model {
  struct Entry {
    const MenuDescription::Item* desc = nullptr;
    QPointer<QAction> action;  // the menu action of a menu or submenu
    QPointer<QMenu> menu;      // menus and submenus only
    QString caption;
    QString shortcut;
    bool enabled = false;
    // The pass set the item in its present run.
    bool setInRun = false;
  };

  static Model& Get();
  // The entry of a described item; null when the bar has none of that name.
  static Entry* Find(const QString& name);
  // The same, where a missing item is a failure.
  static Entry& Must(const QString& name);
  // Mirrors the entry's caption, shortcut and enabled state into its action.
  static void ShowText(Entry& e);
  static void ShowEnabled(Entry& e);

  bool built = false;
  bool passQueued = false;
  bool inPass = false;
  bool dwgRemoved = false;
  std::vector<QString> order;  // build order
  std::map<QString, Entry> entries;
  std::vector<QMenu*> topMenus;  // bar order
};

}  // namespace MenuBar
