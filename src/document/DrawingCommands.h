// The menu commands, each registered once: the item's name, its caption,
// shortcut and enabling rule, and its handler. The drawing's commands are
// listed here and bound by every drawing window; the application's own have
// the same shape in app/AppCommands.h. The menu bar takes captions, shortcuts
// and enabling from both and only lays the items out (app/MenuDescription.cpp).
#pragma once

#include <QtCore/QString>
#include <functional>
#include <map>
#include <utility>
#include <vector>

class WDessin;

namespace Commands {

// A caption from the translations (a dc_ text); null where start-up
// composes the caption (the item shows "Untitled" until then).
using Caption = QString (*)(const QString& language);

// What a shape under construction does to the item: nothing; it disables
// the item (whose handler refuses by itself, with its own beep); or it
// disables the item and the menu refuses its handler with a beep. The
// commands that change the objects or the selection wait for the shape, and
// so does saving, which files the objects into their layers and would take
// in the half-built shape too.
enum class WhileBuilding { Offered, Disabled, Refused };

// How the enabling pass sets the item. Every pass starts from the automatic
// state; a rule then gives the state while a drawing is in front (front is
// never null), or also without one (front may be null). Without a rule the
// item keeps its automatic state.
struct Enabling {
  bool automatic = false;
  bool withoutFront = false;
  std::function<bool(const WDessin* front)> rule;
  WhileBuilding whileBuilding = WhileBuilding::Offered;

  Enabling While(WhileBuilding w) const {
    Enabling e = *this;
    e.whileBuilding = w;
    return e;
  }
};

// What the menu bar shows of a command and how it enables it.
struct Spec {
  QString name;
  Caption caption = nullptr;
  QString shortcut;  // "Cmd+N", "Cmd+Shift+F", "Control+B"; empty for none
  Enabling enabling;
};

// The rules most commands share.
bool Drawing(const WDessin& front);    // any drawing in front
bool Selection(const WDessin& front);  // something selected
bool Several(const WDessin& front);    // two objects or more selected

// Builders for a row's enabling: a rule applied while a drawing is in
// front, the same without one too, and no rule at all; on gives the
// automatic state. Idle and IdleAutomatic are Front and Automatic for a
// command refused while a shape is under construction.
constexpr bool On = true;
Enabling Front(bool (*rule)(const WDessin&), bool automatic = false);
Enabling Idle(bool (*rule)(const WDessin&), bool automatic = false);
Enabling Always(bool (*rule)() = nullptr, bool automatic = false);
Enabling Automatic(bool automatic = false);
Enabling IdleAutomatic(bool automatic = false);

// One command of a table: what the bar shows of it, and its handler on
// Target (a drawing, or the application), true when it handled the item.
template <class Target>
struct Row : Spec {
  std::function<bool(Target&)> run;
};

template <class Target>
Row<Target> MakeRow(const char* name, Caption caption, const char* shortcut, Enabling enabling,
                    std::function<bool(Target&)> run) {
  Row<Target> c;
  c.name = QString::fromLatin1(name);
  c.caption = caption;
  c.shortcut = QString::fromLatin1(shortcut);
  c.enabling = std::move(enabling);
  c.run = std::move(run);
  return c;
}

// A handler that always answers that it handled its item.
template <class Target, class F>
std::function<bool(Target&)> Handled(F f) {
  return [f](Target& t) {
    std::invoke(f, t);
    return true;
  };
}

// The row of that item name in a table (there is one table per Target);
// null when it has none.
template <class Target>
const Row<Target>* FindRow(const std::vector<Row<Target>>& table, const QString& name) {
  static const std::map<QString, const Row<Target>*> byName = [&table] {
    std::map<QString, const Row<Target>*> m;
    for (const Row<Target>& c : table) m[c.name] = &c;
    return m;
  }();
  auto it = byName.find(name);
  return it == byName.end() ? nullptr : it->second;
}

}  // namespace Commands

namespace DrawingCommands {

using Command = Commands::Row<WDessin>;
using Handler = std::function<bool(WDessin&)>;

// A row of the table.
Command Cmd(const char* name, Commands::Caption caption, const char* shortcut,
            Commands::Enabling enabling, Handler run);

// A handler that always answers that it handled its item.
template <class F>
Handler Do(F f) {
  return Commands::Handled<WDessin>(std::move(f));
}

// Adds the rows of commands whose bodies live in the layers above the
// drawing (tools and editing, files, DXF); each layer registers its own at
// start-up, before a menu is built. An item name already in the table is a
// programming fault and is not added twice.
void Register(std::vector<Command> rows);

// Every command of a drawing window, in no particular order.
const std::vector<Command>& All();
// The command of that item name; null when the drawing has none.
const Command* Find(const QString& name);
// Runs the command of that name on the drawing as its item's handler, with
// none of the menu's checks; false when no command bears the name.
bool Run(WDessin& d, const QString& name);

}  // namespace DrawingCommands
