/*
 * Stands in for the application around a drawing with in-memory menus, counters and stored values,
 * so drawing code can run without real windows. Callers reach the one installed host through
 * instance(), as do the free functions at the end, and install() swaps in another. Menus are made
 * at the first request for their name and kept in menus_. Window menu entries are also indexed by
 * drawing in windowItems_, so menu and index have to change together.
 */
#include "document/DocumentHost.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QAction>
#include <QtGui/QCursor>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

#include "core/Module1.h"
#include "document/WDessin.h"
#include "platform/AsWritten.h"

namespace {
// Returns the owning pointer itself by reference, so that install() can replace what it holds. The
// default host is made on the first call.
std::unique_ptr<DocumentHost>& InstalledDocumentHost() {
  static std::unique_ptr<DocumentHost> host = std::make_unique<DocumentHost>();
  return host;
}
}  // namespace

DocumentHost::~DocumentHost() {
  // Widgets outlive no application: a host still installed when the program
  // ends leaves its menus to the process's end.
  if (!QCoreApplication::instance()) return;
  // Deleting a menu also deletes the actions it created, so the entries in windowItems_ need no
  // deletion of their own.
  for (auto& [name, menu] : menus_) delete menu;
}

DocumentHost& DocumentHost::instance() { return *InstalledDocumentHost(); }

// The caller owns the host returned: a reference taken earlier from instance() stays valid only
// while that host is kept. Passing null installs a fresh default host, with empty menus and
// counters, so instance() always has one to return.
std::unique_ptr<DocumentHost> DocumentHost::install(std::unique_ptr<DocumentHost> host) {
  std::unique_ptr<DocumentHost> previous = std::move(InstalledDocumentHost());
  InstalledDocumentHost() = host ? std::move(host) : std::make_unique<DocumentHost>();
  return previous;
}

void DocumentHost::RefreshMenus() { ++menuRefreshes; }

bool DocumentHost::IsMenuChecked(const QString& name) {
  // Looks the name up without Menu(), which would create a menu for an unknown name; such a name
  // simply counts as unchecked.
  const auto it = menus_.find(name);
  return it != menus_.end() && it->second->menuAction()->isChecked();
}

bool DocumentHost::IsMenuBuilt(const QString&) { return true; }

QString DocumentHost::KeySequenceText(const QString& shortcut) {
  QString text = shortcut;
  // Works on a copy because replace() changes the string in place: "Cmd+Shift+Z" becomes
  // "Ctrl+Shift+Z".
  return text.replace("Cmd", "Ctrl");
}

QMenu* DocumentHost::Menu(const QString& name) {
  // A new name inserts a null pointer, which the next line fills through the reference, so the
  // result here is never null.
  QMenu*& menu = menus_[name];
  if (!menu) menu = new QMenu(name);
  return menu;
}

QAction* DocumentHost::MenuItem(const QString& name) { return Menu(name)->menuAction(); }

QMenuBar* DocumentHost::BuildMenuBar(QWidget* parent) { return new QMenuBar(parent); }

void DocumentHost::AddWindowItem(WDessin& drawing, const QString& name) {
  QAction* item = Menu("MenuWindows")->addAction(AsWritten::Caption(name));
  item->setCheckable(true);
  windowItems_[&drawing] = item;
  // The new drawing comes to the front: only its entry is checked.
  for (auto& [other, entry] : windowItems_) entry->setChecked(other == &drawing);
}

std::vector<WDessin*> DocumentHost::Open_Drawings() {
  std::vector<WDessin*> open;
  // Keys are const so that entries can be found from a const drawing; each came in through
  // AddWindowItem as non-const, which makes the cast valid. The order is that of the map's
  // pointers, not of opening.
  for (auto& [drawing, item] : windowItems_) open.push_back(const_cast<WDessin*>(drawing));
  return open;
}

Ref<WDessin> DocumentHost::New_Dessin(bool plan) {
  Ref<WDessin> d = WDessin::Make();
  d->AddMenuHandlers();
  d->Canvas1_Opening();
  d->Event_Opening();
  d->Init_Dessin(plan);
  d->Init_Data_Cote();
  // Kept only once every set-up step has returned, so a drawing whose set-up throws is not held
  // here.
  madeDrawings.push_back(d);
  return d;
}

void DocumentHost::CheckWindowItem(const WDessin& front) {
  for (auto& [drawing, item] : windowItems_) item->setChecked(drawing == &front);
}

bool DocumentHost::RemoveWindowItem(const WDessin& drawing) {
  const auto it = windowItems_.find(&drawing);
  if (it == windowItems_.end()) return false;
  Menu("MenuWindows")->removeAction(it->second);
  // The menu owns the entry and removeAction() only detaches it, so it is deleted here. The index
  // entry goes next, leaving no dangling pointer for a later check or rename.
  delete it->second;
  windowItems_.erase(it);
  return true;
}

void DocumentHost::RenameWindowItem(const WDessin& drawing, const QString& name) {
  const auto it = windowItems_.find(&drawing);
  if (it != windowItems_.end()) it->second->setText(AsWritten::Caption(name));
}

void DocumentHost::RenameLastWindowItem(const QString& name) {
  const QList<QAction*> items = Menu("MenuWindows")->actions();
  if (!items.isEmpty()) items.last()->setText(AsWritten::Caption(name));
}

QAction* DocumentHost::NewViewItem(const QString& name, const QString& tag, QObject* parent) {
  auto* item = new QAction(AsWritten::Caption(name), parent);
  item->setData(tag);
  return item;
}

QAction* DocumentHost::NewLayoutItem(const QString& name, std::int64_t tag, QObject* parent) {
  auto* item = new QAction(AsWritten::Caption(name), parent);
  // A negative tag leaves the item's data unset, which keeps it distinct from the layout at index
  // 0.
  if (tag >= 0) item->setData(QVariant::fromValue<qlonglong>(tag));
  return item;
}

QAction* DocumentHost::NewMoreItem(const QString& caption, std::function<void()> chosen,
                                   QObject* parent) {
  auto* item = new QAction(AsWritten::Caption(caption), parent);
  // The item is also the connection's context, so the stored callback goes when the item does.
  QObject::connect(item, &QAction::triggered, item,
                   GuardedSlot("MenuItem:Action", [chosen = std::move(chosen)] { chosen(); }));
  return item;
}

std::int64_t DocumentHost::ChooseName(const QString& title, const QStringList& names,
                                      std::int64_t) {
  nameChoices.append(title);
  // An index outside the list counts as cancelled: with three names, 2 is returned as 2, while 3
  // gives -1.
  return chosenName >= 0 && chosenName < names.size() ? chosenName : -1;
}

void DocumentHost::Display_Cursor(std::int64_t id) {
  cursorId = id;
  Module1::cur_Cursor = id;
}

void DocumentHost::SetApplicationCursor(const QCursor& cursor) {
  cursorShape = static_cast<int>(cursor.shape());
}

void DocumentHost::ReadProgressText(const QString& text) { readProgressText = text; }

void DocumentHost::ShowReadProgress() {}

QWidget* DocumentHost::ReadProgressWindow() { return nullptr; }

void DocumentHost::ReadProgressStart(std::int64_t maximum) {
  readProgressMaximum = maximum;
  readProgressValue = 0;
}

// Steps add up without a limit: after a start at 200, two steps of 50 leave 100, and finishing
// sets 200 whatever was reached.
void DocumentHost::ReadProgressStep(std::int64_t step) { readProgressValue += step; }

void DocumentHost::ReadProgressFinish() { readProgressValue = readProgressMaximum; }

void DocumentHost::CloseSelectSpecial() {}

void DocumentHost::ShowFindReplace() { findReplaceShows += 1; }

void DocumentHost::RecordRecentFile(const QFileInfo&) {}

void DocumentHost::ShowCheckedPalettes() {}

namespace Module1 {
void Display_Cursor(std::int64_t id) { DocumentHost::instance().Display_Cursor(id); }
}  // namespace Module1

namespace Cursors {
void SetApplicationCursor(const QCursor& cursor) {
  DocumentHost::instance().SetApplicationCursor(cursor);
}
}  // namespace Cursors
