// The menu commands, each registered once: the item's name, its caption,
// shortcut and enabling rule, and its handler. The drawing's commands are
// listed here and bound by every drawing window; the application's own have
// the same shape in app/AppCommands.h. The menu bar takes captions, shortcuts
// and enabling from both and only lays the items out (app/MenuDescription.cpp).
#pragma once

#include <QtCore/QString>
#include <functional>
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

}  // namespace Commands

namespace DrawingCommands {

struct Command : Commands::Spec {
  // True when it handled the item.
  std::function<bool(WDessin&)> run;
};

// Every command of a drawing window, in no particular order.
const std::vector<Command>& All();
// The command of that item name; null when the drawing has none.
const Command* Find(const QString& name);
// Runs the command of that name on the drawing as its item's handler, with
// none of the menu's checks; false when no command bears the name.
bool Run(WDessin& d, const QString& name);

}  // namespace DrawingCommands
