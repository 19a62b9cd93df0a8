// The menu bar, described once: every menu and item with its name, caption,
// shortcut and kind, in bar order. Each drawing window builds its own bar
// from this description (on Linux every window carries its own menu bar)
// and binds the items by name to its handlers; items no window handles go
// to the application-level handlers. The Window, Views and Layer layouts
// menus are one shared instance each, listed in every window's bar, since
// the program keeps them up to date for all windows at once.
#pragma once

#include <QtCore/QString>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace MenuDescription {

enum class Kind { Menu, Command, Submenu, Separator, Quit, Preferences, AppMenu };

struct Item {
  QString name;
  QString parent;  // the menu or submenu it is appended to; empty for a top-level menu
  Kind kind = Kind::Command;
  std::function<QString()> caption;
  QString shortcut;  // "Cmd+N", "Cmd+Shift+F", "Control+B"; empty for none
  bool autoEnabled = false;
  // False while the item's command is not built yet: the item shows
  // disabled and choosing it by any way does nothing.
  bool built = true;
  // The Window menu's palette items carry a check mark: the palette is
  // meant to be on screen.
  bool checkable = false;
};

// The whole bar, parents before their children, in build order.
const std::vector<Item>& Items();

// Whether the item of that name has its command; names outside the
// description (items made at run time) count as built.
bool IsBuilt(const QString& name);

// The key sequence of a shortcut string: Cmd is Ctrl, Option is Alt, and
// Control is Meta.
QString KeySequenceText(const QString& shortcut);

}  // namespace MenuDescription

namespace MenuBar {

// The shared menus, made on first use.
QMenu* MenuWindows();
QMenu* MenuViews();
QMenu* MenuLayersLayout();
// An item of the shared menus by name; null when none bears it.
QAction* Item(const QString& name);
// Whether the shared item of that name carries its check mark.
bool IsChecked(const QString& name);
// Asks every menu bar to show the current state of its items.
void Refresh();

// Application-level handlers by item name.
std::map<QString, std::function<bool()>>& AppHandlers();
// Runs the handler for the item: the front drawing's, else the
// application's. False when none handled it.
bool Dispatch(const QString& name);
// Runs the application-level handler of the item; false when none.
bool DispatchApp(const QString& name);

// A menu bar for a window: its own File, Edit, Tools, Action and Text menus,
// whose items call handle(name), and the shared menus, whose items go to
// Dispatch.
QMenuBar* Build(QWidget* parent, const std::function<bool(const QString&)>& handle);

}  // namespace MenuBar
