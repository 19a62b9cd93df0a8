// Stored views: named zooms and scroll positions of a drawing, kept with the
// document, and the Views menu that lists them for the front drawing.
#include <QtWidgets/QMenu>

#include "core/Translation.h"
#include "document/Dialog_Name_View.h"
#include "document/DocumentHost.h"
#include "document/WDessin_ToolSupport.h"

namespace {

// The items of the Views menu before the stored views: the add item, the
// delete submenu and the separator.
constexpr int kViewsFixedItems = 3;

// The first stored view of that name, or -1.
long FindView(const WDessin& d, const QString& name) {
  for (long i = 0; i <= d.drawing.Views_stored.LastIndex(); ++i)
    if (d.drawing.Views_stored[i]->name_view == name) return i;
  return -1;
}

}  // namespace

bool WDessin::MViews_Add() {
  const long u = drawing.Views_stored.LastIndex();
  std::int64_t n = 2;
  auto candidate = [&] { return Translation::dc_View() + " " + QString::number(u + n); };
  QString name = candidate();
  // The first free number from the count of views on.
  for (bool taken = true; taken;) {
    taken = FindView(*this, name) >= 0;
    if (taken) {
      ++n;
      name = candidate();
    }
  }
  Dialog_Name_View& prompt = Dialog_Name_View::Instance();
  prompt.TextField1 = name;
  prompt.Show();
  return true;
}

void WDessin::Store_View(const QString& name) {
  auto view = Ref<View_stored>::make();
  // A name is one line of the document file and one menu item.
  QString clean = name;
  clean.remove('\r');
  clean.remove('\n');
  view->name_view = clean;
  view->deltaX_view = display.deltax;
  view->deltaY_view = display.deltay;
  view->zoom_View = display.Coef_Zoom;
  drawing.Views_stored.Append(view);
  if (!file.Fl_Fichiermodifie) {
    file.Fl_Fichiermodifie = true;
    view_->SetDocumentEdited(true);
  }
  Update_Menu_Views();
}

void WDessin::MenuViewDisplay(const QString& name) {
  const long i = FindView(*this, name);
  if (i < 0) return;
  const Ref<View_stored> v = drawing.Views_stored[i];
  display.Coef_Zoom = v->zoom_View;
  UpDate_Coef_Zoom(1, -v->deltaX_view, -v->deltaY_view);
}

void WDessin::MenuViewDelete(const QString& name) {
  const long i = FindView(*this, name);
  if (i >= 0) {
    drawing.Views_stored.Remove(i);
    // A deletion is a change like storing: closing must ask to keep it.
    if (!file.Fl_Fichiermodifie) {
      file.Fl_Fichiermodifie = true;
      view_->SetDocumentEdited(true);
    }
  }
  Update_Menu_Views();
}

void WDessin::Update_Menu_Views() {
  Guarded("Update_Menu_Views", [&] {
    QMenu* menu = DocumentHost::instance().Menu("MenuViews");
    QList<QAction*> items = menu->actions();
    // Later, not now: the item chosen may be among those being replaced.
    for (qsizetype k = items.size() - 1; k >= kViewsFixedItems; --k) {
      menu->removeAction(items[k]);
      items[k]->deleteLater();
    }
    QAction* deleteItem = DocumentHost::instance().MenuItem("MViews_Delete");
    QMenu* deleteMenu = deleteItem ? deleteItem->menu() : nullptr;
    if (!deleteMenu) throw NilObjectException();
    const QList<QAction*> old = deleteMenu->actions();
    for (QAction* a : old) {
      deleteMenu->removeAction(a);
      a->deleteLater();
    }
    for (long i = 0; i <= drawing.Views_stored.LastIndex(); ++i) {
      const QString& name = drawing.Views_stored[i]->name_view;
      auto* show = DocumentHost::instance().NewViewItem(name, "Display", menu);
      if (i < 9)
        show->setShortcut(QKeySequence(
            DocumentHost::instance().KeySequenceText("Cmd+" + QString::number(i + 1))));
      menu->addAction(show);
      deleteMenu->addAction(DocumentHost::instance().NewViewItem(name, "Delete", deleteMenu));
    }
    if (drawing.Views_stored.empty()) {
      auto* none = DocumentHost::instance().NewViewItem(Translation::dc_Aucune(), QString(), menu);
      none->setEnabled(false);
      menu->addAction(none);
    }
  });
}
