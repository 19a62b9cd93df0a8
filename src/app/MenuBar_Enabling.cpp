// The enabling pass: one straight run over the items that reads the state of
// the application and of the front drawing afresh and sets which items can
// be chosen. Every run starts from the items' automatic state (auto-enabled
// items on, the others off), so an item the pass enables only under a
// condition is off whenever the condition fails.
#include <QtWidgets/QMenu>

#include "app/AppCommands.h"
#include "app/MenuBar_Model.h"
#include "app/MenuDescription.h"
#include "core/Module1.h"
#include "core/Translation.h"
#include "document/DocumentHost.h"
#include "document/DrawingCommands.h"
#include "document/WDessin.h"
#include "platform/RuntimeFailure.h"
#include "ui/MenuItems.h"

namespace MenuBar {

namespace {

using MenuDescription::Kind;


void Set(Model::Entry& e, bool enabled) {
  e.enabled = enabled;
  e.setInRun = true;
}

// An item the pass may meet missing is skipped; the others must be there.
void SetIfPresent(const QString& name, bool enabled) {
  if (Model::Entry* e = Model::Find(name)) Set(*e, enabled);
}
void SetMust(const QString& name, bool enabled) { Set(Model::Must(name), enabled); }

QMenu& MustMenu(const QString& name) {
  QMenu* m = Model::Must(name).menu;
  if (!m) throw NilObjectException();
  return *m;
}

void EnableEntry(QMenu& menu, qsizetype position) {
  const QList<QAction*> entries = menu.actions();
  if (position >= 0 && position < entries.size()) entries.at(position)->setEnabled(true);
}

void ResetToAutomatic() {
  for (auto& [name, e] : Model::Get().entries) {
    e.enabled = e.desc->autoEnabled;
    e.setInRun = false;
  }
}

// The menus, submenus and run-time entries: the bar's own layout. The
// commands' items follow their rules (CommandItems).
void ApplicationItems() {
  for (const char* name : {"MenuFile", "MenuEdit", "MenuAction", "MenuText", "MenuWindows",
                           "MenuViews", "MenuLayersLayout"})
    SetMust(name, true);
  SetIfPresent("FileNew", true);

  // The drawings' entries follow the Window menu's seventeen fixed items.
  QMenu& windows = MustMenu("MenuWindows");
  for (std::int64_t k = 0; k < Module1::Nb_0penWindows; ++k) EnableEntry(windows, 17 + k);

  SetMust("FileOpenR", true);
  const QString none = Translation::dc_Aucun();
  for (QAction* a : MustMenu("FileOpenR").actions())
    if (CaptionOf(a) != none) a->setEnabled(true);

  for (QAction* a : MustMenu("TextFont").actions()) a->setEnabled(true);
  QMenu& sizes = MustMenu("TextSize");
  for (qsizetype p = 0; p <= 8; ++p) EnableEntry(sizes, p);
  QMenu& styles = MustMenu("TextStyle");
  for (qsizetype p : {0, 1, 2, 3, 5, 6, 7}) EnableEntry(styles, p);
}

// Each registered command's item by its rule: a rule that needs a drawing
// runs only while one is in front.
template <class Registry>
void CommandItems(const Registry& commands, const WDessin* front) {
  for (const auto& c : commands)
    if (c.enabling.rule && (front || c.enabling.withoutFront))
      SetIfPresent(c.name, c.enabling.rule(front));
}

// The items a shape under construction disables: the commands that wait for
// it, and the submenus that hold only such commands.
bool WaitsForConstruction(const QString& name) {
  using Commands::WhileBuilding;
  if (const DrawingCommands::Command* c = DrawingCommands::Find(name))
    return c->enabling.whileBuilding != WhileBuilding::Offered;
  if (const AppCommands::Command* c = AppCommands::Find(name))
    return c->enabling.whileBuilding != WhileBuilding::Offered;
  for (const char* sub : {"FileSaveas", "ActionAlign", "ActionDistribute", "ActionPut0nLayer"})
    if (name == QLatin1String(sub)) return true;
  return false;
}

void SubmenuItems(WDessin& d) {
  for (const char* name : {"FileSaveas", "TextFont", "TextSize", "TextStyle"})
    SetIfPresent(name, true);
  const bool several = d.NbSelected > 1;
  for (const char* name : {"ActionAlign", "ActionDistribute"}) SetIfPresent(name, several);
}

void PutOnLayerItems(WDessin& d, bool hasSelection) {
  Model::Entry* sub = Model::Find("ActionPut0nLayer");
  if (!sub) return;
  Set(*sub, hasSelection);
  if (!hasSelection) return;
  // The layers from the top, as many as a menu lists; an entry after them
  // chooses among all.
  const long last = d.drawing.Tab_Layers.LastIndex();
  const long listed = std::min<long>(last + 1, DocumentHost::Menu_Names_Shown);
  const bool more = last + 1 > listed;
  // Entries that already name the layers from the top, with their indices,
  // stay: the pass also runs while the submenu is open.
  const QList<QAction*> present = sub->menu->actions();
  bool same = present.size() == listed + (more ? 1 : 0);
  for (qsizetype p = 0; same && p < present.size(); ++p) {
    const long i = p < listed ? last - static_cast<long>(p) : -1;
    const QString caption = i >= 0 ? MenuText(d.drawing.Tab_Layers[i]->NameLayer) : Translation::dc_MoreLayers();
    same = present[p]->data().toLongLong() == i && present[p]->text() == caption &&
           present[p]->isEnabled();
  }
  if (same) return;
  ClearEntries("ActionPut0nLayer");
  for (long p = 0; p < listed; ++p) {
    auto* entry = new MPutOnLayer(MenuText(d.drawing.Tab_Layers[last - p]->NameLayer), last - p);
    entry->setEnabled(true);
    AppendEntry("ActionPut0nLayer", entry);
  }
  if (more) {
    auto* entry = new MPutOnLayer(Translation::dc_MoreLayers(), -1);
    entry->setEnabled(true);
    AppendEntry("ActionPut0nLayer", entry);
  }
}

void Run() {
  ApplicationItems();
  WDessin* d = Module1::Activ_FDessin;
  CommandItems(AppCommands::All(), d);
  CommandItems(DrawingCommands::All(), d);
  if (!d) return;
  SubmenuItems(*d);
  PutOnLayerItems(*d, d->NbSelected > 0);
  // While a shape is being drawn, the commands that would change the
  // objects or the selection under it wait.
  if (d->ShapeUnderConstruction())
    for (auto& [name, e] : Model::Get().entries)
      if (WaitsForConstruction(name)) Set(e, false);
}

// Mirrors the run into the actions. A submenu opens only while one of its
// entries can be chosen: one that the pass leaves alone and that is not
// auto-enabled follows its entries alone; any other also needs what the
// pass gave it. Submenus come after their parents in build order, so the
// walk backwards settles inner submenus first.
void Show() {
  Model& m = Model::Get();
  for (const QString& name : m.order) Model::ShowEnabled(m.entries.at(name));
  for (auto it = m.order.rbegin(); it != m.order.rend(); ++it) {
    Model::Entry& e = m.entries.at(*it);
    if (e.desc->kind != Kind::Submenu || !e.menu || !e.action) continue;
    bool any = false;
    for (QAction* a : e.menu->actions()) any = any || (!a->isSeparator() && a->isEnabled());
    const bool own = e.desc->autoEnabled || e.setInRun ? e.enabled : true;
    e.action->setEnabled(any && own && e.desc->built);
  }
}

}  // namespace

void Event_MenuBarSelected() {
  Model& m = Model::Get();
  Install();
  if (m.inPass) return;
  m.inPass = true;
  ResetToAutomatic();
  try {
    Guarded("App1:MenuSelected", [] { Run(); });
  } catch (...) {
    // The end of the program passes on, after the actions show what was set.
    m.inPass = false;
    Show();
    throw;
  }
  m.inPass = false;
  Show();
}

}  // namespace MenuBar
