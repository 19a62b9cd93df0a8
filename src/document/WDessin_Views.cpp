// Stored views: named zooms and scroll positions of a drawing, kept with the
// document, and the Views menu that lists them for the front drawing.
#include <QtCore/QSet>
#include <QtWidgets/QMenu>

#include "core/Module1.h"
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

void ViewsDisplay(WDessin& d, long i) {
  const Ref<View_stored> v = d.drawing.Views_stored[i];
  d.display.Coef_Zoom = v->zoom_View;
  d.UpDate_Coef_Zoom(1, -v->deltaX_view, -v->deltaY_view);
}

void ViewsDelete(WDessin& d, long i) {
  d.drawing.Views_stored.Remove(i);
  // A deletion is a change like storing: closing must ask to keep it.
  if (!d.file.Fl_Fichiermodifie) {
    d.file.Fl_Fichiermodifie = true;
    d.view().SetDocumentEdited(true);
  }
}

}  // namespace

bool WDessin::MViews_Add() {
  const long u = drawing.Views_stored.LastIndex();
  std::int64_t n = 2;
  auto candidate = [&] { return Translation::dc_View() + " " + QString::number(u + n); };
  QString name = candidate();
  // The first free number from the count of views on; the names are looked
  // at once, however many numbers are taken.
  QSet<QString> taken;
  taken.reserve(drawing.Views_stored.Count());
  for (const Ref<View_stored>& v : drawing.Views_stored) taken.insert(v->name_view);
  WorkCount::Add(drawing.Views_stored.Count());
  while (taken.contains(name)) {
    ++n;
    name = candidate();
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
  if (i >= 0) ViewsDisplay(*this, i);
}

void WDessin::MenuViewDelete(const QString& name) {
  const long i = FindView(*this, name);
  if (i >= 0) ViewsDelete(*this, i);
  Update_Menu_Views();
}

void WDessin::MViews_Choose(bool deleting) {
  QStringList names;
  names.reserve(drawing.Views_stored.Count());
  for (const Ref<View_stored>& v : drawing.Views_stored) names.append(v->name_view);
  const std::int64_t i = DocumentHost::instance().ChooseName(
      deleting ? Translation::dc_View_delete() : Translation::dc_Views(), names, -1);
  if (i < 0 || i > drawing.Views_stored.LastIndex()) return;
  if (!deleting) {
    ViewsDisplay(*this, static_cast<long>(i));
    return;
  }
  ViewsDelete(*this, static_cast<long>(i));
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
    DocumentHost& host = DocumentHost::instance();
    const long shown = std::min<long>(drawing.Views_stored.Count(), DocumentHost::Menu_Names_Shown);
    for (long i = 0; i < shown; ++i) {
      const QString& name = drawing.Views_stored[i]->name_view;
      auto* show = host.NewViewItem(name, "Display", menu);
      if (i < 9)
        show->setShortcut(QKeySequence(host.KeySequenceText("Cmd+" + QString::number(i + 1))));
      menu->addAction(show);
      deleteMenu->addAction(host.NewViewItem(name, "Delete", deleteMenu));
    }
    if (drawing.Views_stored.Count() > shown) {
      auto more = [](bool deleting) {
        return [deleting] {
          if (WDessin* front = Module1::Activ_FDessin) front->MViews_Choose(deleting);
        };
      };
      menu->addAction(host.NewMoreItem(Translation::dc_MoreViews(), more(false), menu));
      deleteMenu->addAction(
          host.NewMoreItem(Translation::dc_MoreViews(), more(true), deleteMenu));
    }
    if (drawing.Views_stored.empty()) {
      auto* none = DocumentHost::instance().NewViewItem(Translation::dc_Aucune(), QString(), menu);
      none->setEnabled(false);
      menu->addAction(none);
    }
  });
}
