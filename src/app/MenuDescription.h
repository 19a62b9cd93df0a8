// The menu bar, described once: every menu and item with its name, caption,
// shortcut and kind, in bar order; and the one bar built from it, which
// every drawing window lists in its own QMenuBar (on Linux each window
// carries its menu bar). Items are bound by name: a choice goes to the
// front drawing's handler, else to the application's.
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
// Control is Meta. Besides "Cmd+Shift+P" it reads the forms run-time code
// writes: a modifier and a named key ("Shift-Left"), a bare digit (with
// Command) and "Alt-Cmd" with a digit.
QString KeySequenceText(const QString& shortcut);

}  // namespace MenuDescription

namespace MenuBar {

// The one menu bar of the program, built from the description on first use
// and kept for the whole run. Every drawing window's QMenuBar lists its
// eight menus, so an item changed here changes in every window at once.
// Items are found by name (the action's object name and data); run-time
// entries of the dynamic submenus carry their own data.
void Install();

// A described item by name: a command's or separator's action, the menu
// action of a menu or submenu; null when no item bears the name (start-up
// may remove two).
QAction* Item(const QString& name);
// The menu of a top-level menu or submenu; null when none bears the name.
QMenu* Menu(const QString& name);
// The shared Window, Views and Layer layouts menus.
QMenu* MenuWindows();
QMenu* MenuViews();
QMenu* MenuLayersLayout();

// The caption and shortcut string an item carries in the model, as the
// program writes them ("Cmd+Shift+F", "Shift-Left"); empty for an absent item.
QString Caption(const QString& name);
void SetCaption(const QString& name, const QString& caption);
QString Shortcut(const QString& name);
void SetShortcut(const QString& name, const QString& shortcut);

// The enabled state the model holds for an item: what the enabling pass
// last gave it. The item shows enabled only while its command is built too.
bool IsEnabled(const QString& name);
void SetEnabled(const QString& name, bool enabled);
// Whether the item carries its check mark; the commands and palettes it
// stands for set it.
bool IsChecked(const QString& name);

// Removes the child at a 0-based position of a menu or submenu, separators
// counted; nothing when there is no child there.
void RemoveAt(const QString& parent, int position);
// Empties a submenu's run-time entries, and appends one (the menu takes it).
void ClearEntries(const QString& parent);
void AppendEntry(const QString& parent, QAction* entry);

// A caption as a menu shows it: "&" stays an ampersand, never a mnemonic;
// and the caption back from an entry's text.
QString MenuText(const QString& caption);
QString CaptionOf(const QAction* entry);

// The bar as it stands, depth first: one row per item, run-time entries
// with an empty name.
struct Row {
  int depth = 0;
  QString name;
  MenuDescription::Kind kind = MenuDescription::Kind::Command;
  QString caption;
  QString shortcut;
};
std::vector<Row> Dump();

// The enabling pass: sets which items can be chosen from the state of the
// application and of the front drawing, and rebuilds the put-on-layer
// submenu. It runs whenever a menu opens and before a key is matched
// against the shortcuts; Refresh asks for it once control returns to the
// event loop (after a command, a selection change, a new front window).
void Event_MenuBarSelected();
void Refresh();

// Start-up steps of the menu bar: the Text menu's style and size entries
// (at every start-up); the DWG items removed, by position and once, when
// the converter is absent; the Align shortcuts and the composed Tools
// captions at the end of the opening.
void Init_Prog_Menus();
void RemoveDWGItems();
void Opening_Menus();
// Builds the bar anew, as start-up first made it (a fresh start for tests).
void Reset();
// Rebuilds Text > Size from Module1::Tab_TSize: nine sizes and "Other...".
void Update_MenuTextSize();
// Appends a Text > Font entry for the font at index of the font list.
void AppendFontMenuItem(const QString& name, std::int64_t index);
// Text > Font again from Module1::fontFNamesAvailable, item i for entry i.
void Rebuild_FontMenu();

// Application-level handlers by item name.
std::map<QString, std::function<bool()>>& AppHandlers();
// Runs the handler for the item: the front drawing's, else the
// application's. False when none handled it.
bool Dispatch(const QString& name);
// Runs the application-level handler of the item; false when none.
bool DispatchApp(const QString& name);

// The menu bar of a drawing window: the eight menus of the one bar.
QMenuBar* Build(QWidget* parent);

}  // namespace MenuBar
