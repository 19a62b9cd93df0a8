// The one menu bar: built once from the description, looked up by name,
// shown in every drawing window's QMenuBar, and kept current by the
// enabling pass (MenuBar_Enabling.cpp).
#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtCore/QSignalBlocker>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QActionEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QKeySequence>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTextEdit>
#include <set>

#include "app/MenuBar_Model.h"
#include "app/MenuDescription.h"
#include "core/Module1.h"
#include "document/WDessin.h"
#include "platform/AsWritten.h"
#include "platform/FloatingWindows.h"

namespace MenuBar {

namespace {

using DescItem = MenuDescription::Item;
using MenuDescription::Kind;

constexpr Qt::KeyboardModifiers kShortcutModifiers =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

// The items of the menus (those of the bar and the entries they gained) that
// take a key typed without Shift, Command, Option or Control, followed as
// items come, change and go.
std::set<const QAction*>& BareKeyItems() {
  static std::set<const QAction*> items;
  return items;
}

void NoteItem(const QAction* a) {
  bool bare = false;
  // Items here get their shortcuts one at a time, the first one always;
  // the list of them all is made anew at each asking.
  if (!a->shortcut().isEmpty())
    for (const QKeySequence& k : a->shortcuts())
      bare = bare || (!k.isEmpty() && !(k[0].keyboardModifiers() & kShortcutModifiers));
  if (bare)
    BareKeyItems().insert(a);
  else
    BareKeyItems().erase(a);
}

// Notes every item of the menu and its submenus, and has watch follow them.
void NoteItems(QMenu& menu, QObject* watch) {
  menu.installEventFilter(watch);
  for (const QAction* a : menu.actions()) {
    NoteItem(a);
    if (a->menu()) NoteItems(*a->menu(), watch);
  }
}

// Runs the enabling pass before Qt matches a key against the shortcuts, so
// that a shortcut always meets the items' present state. A key no item can
// take (Tab, a tool's letter, a digit) needs no pass, and a key's matching
// offered to the focus control and then to each control holding it needs
// one pass.
class ShortcutGate : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type t = event->type();
    if (t == QEvent::KeyPress && OpensTheBar(*static_cast<const QKeyEvent*>(event))) return true;
    if (t == QEvent::KeyPress || t == QEvent::KeyRelease) {
      passed_ = {};
    } else if (t == QEvent::ShortcutOverride) {
      auto* key = static_cast<QKeyEvent*>(event);
      // Select All typed in a field is the field's, in every window: the
      // drawing's Select all never takes it from a text being typed.
      if (key->matches(QKeySequence::SelectAll) && TypesText(QApplication::focusWidget())) {
        key->accept();
        return true;
      }
      const Passed now{key, key->timestamp(), key->key(), key->modifiers()};
      if (!(now == passed_) && MayBeShortcut(*key)) {
        passed_ = now;
        Guarded("Menu:Keys", [] { Event_MenuBarSelected(); });
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  // F10 alone opens the first menu of the active window's bar, as on the
  // desktops' own programs; the arrows then go from menu to menu.
  static bool OpensTheBar(const QKeyEvent& key) {
    if (key.key() != Qt::Key_F10 || key.modifiers() != Qt::NoModifier || key.isAutoRepeat())
      return false;
    auto* main = qobject_cast<QMainWindow*>(QApplication::activeWindow());
    QMenuBar* bar = main ? main->menuBar() : nullptr;
    if (!bar || bar->actions().isEmpty()) return false;
    for (QAction* a : bar->actions()) {
      if (!a->isVisible() || !a->isEnabled()) continue;
      Guarded("Menu:Keys", [&] { bar->setActiveAction(a); });
      return true;
    }
    return false;
  }
  // A field the user types text into: a line, a spin box's line, a text
  // area, a list cell's editor; not one that only shows a text.
  static bool TypesText(const QWidget* w) {
    if (const auto* line = qobject_cast<const QLineEdit*>(w)) return !line->isReadOnly();
    if (const auto* area = qobject_cast<const QPlainTextEdit*>(w)) return !area->isReadOnly();
    if (const auto* area = qobject_cast<const QTextEdit*>(w)) return !area->isReadOnly();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(w)) return !spin->isReadOnly();
    return false;
  }
  static bool MayBeShortcut(const QKeyEvent& key) {
    // Qt also tries a key without its Shift, and the keys of another
    // layout, so any modifier held may make a shortcut.
    return (key.modifiers() & kShortcutModifiers) || !BareKeyItems().empty();
  }
  // The key whose matching had its pass, until the key itself comes.
  struct Passed {
    const QKeyEvent* event = nullptr;
    quint64 time = 0;
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    bool operator==(const Passed&) const = default;
  };
  Passed passed_;
};

// Items a menu gains after start-up (layouts, stored views, the layers of
// Put on the layer) that take a shortcut reach the palettes as the fixed
// ones do, and leave them with their menu; the items that take a bare key
// are followed as the items come, change and go. An item without a
// shortcut has nothing to share; one with is found in the shared ones, not
// looked for among them, so that a menu gains each item at the same cost.
class LateItemWatch : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type t = event->type();
    if (t == QEvent::ActionAdded || t == QEvent::ActionChanged) {
      // A submenu gained later is followed too, for its items' shortcuts.
      if (QAction* a = static_cast<QActionEvent*>(event)->action()) {
        NoteItem(a);
        if (a->menu() && t == QEvent::ActionAdded) NoteItems(*a->menu(), this);
        if (!a->menu() && !a->isSeparator() && !a->shortcut().isEmpty())
          FloatingWindows::ShareAction(a);
      }
    } else if (t == QEvent::ActionRemoved) {
      QAction* a = static_cast<QActionEvent*>(event)->action();
      BareKeyItems().erase(a);
      if (a && !a->menu() && !a->isSeparator()) FloatingWindows::UnshareAction(a);
    }
    return QObject::eventFilter(watched, event);
  }
};

// The title of a top-level menu with its mnemonic, so that Alt and its
// letter (or F10, then the arrows) open it: the first letter of its caption
// that no menu before it in the bar took. The caption itself stays as it
// is; a bare letter typed in a drawing still chooses a tool.
QString TitleWithMnemonic(const Model::Entry& e) {
  const QString text = MenuText(e.caption);
  QString taken;
  for (const QMenu* before : Model::Get().topMenus) {
    if (before == e.menu) break;
    const QString title = before->title();
    for (qsizetype i = 0; i + 1 < title.size(); ++i) {
      if (title[i] != '&') continue;
      if (title[i + 1] != '&') taken += title[i + 1].toLower();
      ++i;
    }
  }
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == '&') {
      ++i;  // an ampersand of the caption, doubled
      continue;
    }
    if (!c.isLetter() || taken.contains(c.toLower())) continue;
    return text.left(i) + '&' + text.mid(i);
  }
  return text;
}

void Connect(Model::Entry& e) {
  const QString name = e.desc->name;
  if (e.menu) {
    QObject::connect(e.menu, &QMenu::aboutToShow, e.menu,
                     GuardedSlot("Menu:Show", [] { Event_MenuBarSelected(); }));
    return;
  }
  if (e.desc->kind == Kind::Separator) return;
  QAction* a = e.action;
  if (e.desc->checkable) {
    // The command keeps its own check mark: undo Qt's toggle first.
    QObject::connect(a, &QAction::triggered, a, GuardedSlot("Menu:Action", [a, name](bool checked) {
                       const QSignalBlocker quiet(a);
                       a->setChecked(!checked);
                       Dispatch(name);
                     }));
  } else {
    QObject::connect(a, &QAction::triggered, a,
                     GuardedSlot("Menu:Action", [name] { Dispatch(name); }));
  }
}

void Create() {
  Model& m = Model::Get();
  for (const DescItem& it : MenuDescription::Items()) {
    Model::Entry e;
    e.desc = &it;
    e.caption = it.kind == Kind::Separator ? QString("-") : it.caption();
    e.shortcut = it.shortcut;
    e.enabled = it.autoEnabled;
    QMenu* parent = nullptr;
    if (it.kind != Kind::Menu) {
      auto p = m.entries.find(it.parent);
      if (p == m.entries.end() || !p->second.menu) throw NilObjectException();
      parent = p->second.menu;
    }
    if (it.kind == Kind::Menu || it.kind == Kind::Submenu) {
      e.menu = new QMenu(MenuText(e.caption), parent);
      e.action = e.menu->menuAction();
      if (it.kind == Kind::Menu)
        m.topMenus.push_back(e.menu);
      else
        parent->addMenu(e.menu);
    } else if (it.kind == Kind::Separator) {
      e.action = parent->addSeparator();
    } else {
      e.action = parent->addAction(MenuText(e.caption));
      e.action->setCheckable(it.checkable);
      if (it.kind == Kind::Quit)
        e.action->setMenuRole(QAction::QuitRole);
      else if (it.kind == Kind::Preferences)
        e.action->setMenuRole(QAction::PreferencesRole);
      else if (it.kind == Kind::AppMenu)
        e.action->setMenuRole(QAction::AboutRole);
      else
        e.action->setMenuRole(QAction::NoRole);
    }
    e.action->setObjectName(it.name);
    e.action->setData(it.name);
    m.order.push_back(it.name);
    auto& stored = m.entries[it.name] = e;
    Model::ShowText(stored);
    Model::ShowEnabled(stored);
    Connect(stored);
  }
  // The palettes are windows of their own: a shortcut typed in one reaches
  // the menus only if the palette holds the items too.
  QList<QAction*> commands;
  for (const QString& name : m.order) {
    const Model::Entry& e = m.entries[name];
    if (e.action && !e.menu && e.desc->kind != Kind::Separator) commands.append(e.action);
  }
  FloatingWindows::ShareActions(commands);
  static LateItemWatch* late = new LateItemWatch(qApp);
  BareKeyItems().clear();
  for (QMenu* top : m.topMenus) NoteItems(*top, late);
  static bool gated = false;
  if (!gated) {
    gated = true;
    qApp->installEventFilter(new ShortcutGate(qApp));
  }
}

}  // namespace

// --- The model ----------------------------------------------------------------------

Model& Model::Get() {
  static Model model;
  return model;
}

Model::Entry* Model::Find(const QString& name) {
  Install();
  auto it = Get().entries.find(name);
  return it == Get().entries.end() ? nullptr : &it->second;
}

Model::Entry& Model::Must(const QString& name) {
  Entry* e = Find(name);
  if (!e) throw NilObjectException();
  return *e;
}

void Model::ShowText(Entry& e) {
  if (!e.action || e.desc->kind == Kind::Separator) return;
  const QString text = MenuText(e.caption);
  if (e.menu) {
    e.menu->setTitle(e.desc->kind == Kind::Menu ? TitleWithMnemonic(e) : text);
    return;
  }
  e.action->setShortcut(QKeySequence(MenuDescription::KeySequenceText(e.shortcut)));
  e.action->setText(text);
}

void Model::ShowEnabled(Entry& e) {
  if (!e.action) return;
  e.action->setEnabled(e.enabled && e.desc->built);
}

// --- Public operations ------------------------------------------------------------------

void Install() {
  Model& m = Model::Get();
  if (m.built) return;
  m.built = true;
  Create();
}

void Reset() {
  Model& m = Model::Get();
  if (!m.built) return;
  // Deleting a menu takes its items and submenus with it, and out of every
  // bar that lists it.
  for (QMenu* top : m.topMenus) delete top;
  m.topMenus.clear();
  m.entries.clear();
  m.order.clear();
  m.dwgRemoved = false;
  m.built = false;
  Install();
}

QAction* Item(const QString& name) {
  Model::Entry* e = Model::Find(name);
  return e ? e->action.data() : nullptr;
}

QMenu* Menu(const QString& name) {
  Model::Entry* e = Model::Find(name);
  return e ? e->menu.data() : nullptr;
}

QMenu* MenuWindows() { return Menu("MenuWindows"); }
QMenu* MenuViews() { return Menu("MenuViews"); }
QMenu* MenuLayersLayout() { return Menu("MenuLayersLayout"); }

QString Caption(const QString& name) {
  Model::Entry* e = Model::Find(name);
  return e ? e->caption : QString();
}

void SetCaption(const QString& name, const QString& caption) {
  if (Model::Entry* e = Model::Find(name)) {
    e->caption = caption;
    Model::ShowText(*e);
  }
}

QString Shortcut(const QString& name) {
  Model::Entry* e = Model::Find(name);
  return e ? e->shortcut : QString();
}

void SetShortcut(const QString& name, const QString& shortcut) {
  if (Model::Entry* e = Model::Find(name)) {
    e->shortcut = shortcut;
    Model::ShowText(*e);
  }
}

bool IsEnabled(const QString& name) {
  Model::Entry* e = Model::Find(name);
  return e && e->enabled;
}

void SetEnabled(const QString& name, bool enabled) {
  if (Model::Entry* e = Model::Find(name)) {
    e->enabled = enabled;
    Model::ShowEnabled(*e);
  }
}

bool IsChecked(const QString& name) {
  QAction* a = Item(name);
  return a && a->isChecked();
}

void RemoveAt(const QString& parent, int position) {
  QMenu* menu = Menu(parent);
  if (!menu) return;
  const QList<QAction*> children = menu->actions();
  if (position < 0 || position >= children.size()) return;
  QAction* a = children.at(position);
  Model& m = Model::Get();
  const QString name = a->objectName();
  if (m.entries.count(name) && m.entries[name].action == a) {
    m.entries.erase(name);
    m.order.erase(std::remove(m.order.begin(), m.order.end(), name), m.order.end());
  }
  menu->removeAction(a);
  if (a->parent() == menu) a->deleteLater();
}

void ClearEntries(const QString& parent) {
  QMenu* menu = Menu(parent);
  if (!menu) throw NilObjectException();
  const QList<QAction*> children = menu->actions();
  for (QAction* a : children) {
    menu->removeAction(a);
    // An entry may be the very one being chosen: it goes once control
    // returns to the event loop.
    if (a->parent() == menu) a->deleteLater();
  }
}

void AppendEntry(const QString& parent, QAction* entry) {
  QMenu* menu = Menu(parent);
  if (!menu) throw NilObjectException();
  entry->setParent(menu);
  menu->addAction(entry);
}

QString MenuText(const QString& caption) { return AsWritten::Caption(caption); }

QString CaptionOf(const QAction* entry) {
  if (!entry) return {};
  QString s = entry->text();
  const qsizetype tab = s.indexOf('\t');
  if (tab >= 0) s.truncate(tab);
  // "&&" is an ampersand of the caption; a lone "&" marks a mnemonic.
  QString caption;
  caption.reserve(s.size());
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s[i] == '&' && i + 1 < s.size()) ++i;
    caption += s[i];
  }
  return caption;
}

std::vector<Row> Dump() {
  Install();
  std::vector<Row> rows;
  std::function<void(QMenu*, int)> walk = [&](QMenu* menu, int depth) {
    for (QAction* a : menu->actions()) {
      Row r;
      r.depth = depth;
      Model::Entry* e = a->objectName().isEmpty() ? nullptr : Model::Find(a->objectName());
      if (e && e->action == a) {
        r.name = e->desc->name;
        r.kind = e->desc->kind;
        r.caption = e->caption;
        r.shortcut = e->shortcut;
      } else {
        r.kind = a->isSeparator() ? Kind::Separator : a->menu() ? Kind::Submenu : Kind::Command;
        r.caption = CaptionOf(a);
      }
      rows.push_back(r);
      if (a->menu()) walk(a->menu(), depth + 1);
    }
  };
  for (QMenu* top : Model::Get().topMenus) {
    Model::Entry* e = Model::Find(top->menuAction()->objectName());
    Row r;
    r.name = e->desc->name;
    r.kind = Kind::Menu;
    r.caption = e->caption;
    rows.push_back(r);
    walk(top, 1);
  }
  return rows;
}

void Refresh() {
  Model& m = Model::Get();
  if (m.passQueued || !QCoreApplication::instance()) return;
  m.passQueued = true;
  QTimer::singleShot(0, QCoreApplication::instance(), GuardedSlot("Menu:Refresh", [] {
                       Model::Get().passQueued = false;
                       Event_MenuBarSelected();
                     }));
}

// --- Handlers ---------------------------------------------------------------------------

std::map<QString, std::function<bool()>>& AppHandlers() {
  static std::map<QString, std::function<bool()>> handlers;
  return handlers;
}

bool Dispatch(const QString& name) {
  if (!MenuDescription::IsBuilt(name)) return false;
  bool handled = false;
  if (WDessin* front = Module1::Activ_FDessin; front && front->display.MenuHandlers.count(name))
    handled = front->HandleMenuItem(name);
  else
    handled = DispatchApp(name);
  // What the command changed shows in the items (and their shortcuts).
  Refresh();
  return handled;
}

bool DispatchApp(const QString& name) {
  if (!MenuDescription::IsBuilt(name)) return false;
  auto& app = AppHandlers();
  auto it = app.find(name);
  return it != app.end() && it->second && it->second();
}

QMenuBar* Build(QWidget* parent) {
  Install();
  auto* bar = new QMenuBar(parent);
  for (QMenu* top : Model::Get().topMenus) bar->addMenu(top);
  Event_MenuBarSelected();
  return bar;
}

}  // namespace MenuBar
