/*
 * Carries out the document code's requests by passing them to the menu bar, the cursors, the
 * read-progress window, the installed dialogs and Module1. The Window menu is the part with rules
 * of its own: the open drawings follow the fixed items, so n drawings fill indexes 17 to 16 + n,
 * with n read from Module1::Nb_0penWindows. These methods read that counter and never change it.
 * AddWindowItem expects it not to count the new drawing yet, while the methods that check, remove
 * or rename entries reach only the drawings it already counts.
 */
#include "app/AppDocumentHost.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>

#include "app/AppDialogs.h"
#include "app/MenuDescription.h"
#include "app/Module1_Documents.h"
#include "app/Tarnwick.h"
#include "core/Module1.h"
#include "dialogs/DialogFindReplaceWindow.h"
#include "dialogs/DialogRead.h"
#include "document/WDessin.h"
#include "platform/AsWritten.h"
#include "ui/MenuItems.h"
#include "ui/Menu_LayersLayout.h"
#include "ui/Menu_View_Stored.h"
#include "ui/Module1_Cursors.h"
#include "ui/NameChooser.h"

namespace {

// First position of the drawings in the Window menu, after its fixed items.
constexpr int FirstWindowItem = 17;

}  // namespace

void AppDocumentHost::RefreshMenus() { MenuBar::Refresh(); }

bool AppDocumentHost::IsMenuChecked(const QString& name) { return MenuBar::IsChecked(name); }

bool AppDocumentHost::IsMenuBuilt(const QString& name) { return MenuDescription::IsBuilt(name); }

QString AppDocumentHost::KeySequenceText(const QString& shortcut) {
  return MenuDescription::KeySequenceText(shortcut);
}

QMenu* AppDocumentHost::Menu(const QString& name) { return MenuBar::Menu(name); }

QAction* AppDocumentHost::MenuItem(const QString& name) { return MenuBar::Item(name); }

QMenuBar* AppDocumentHost::BuildMenuBar(QWidget* parent) { return MenuBar::Build(parent); }

void AppDocumentHost::AddWindowItem(WDessin& drawing, const QString& name) {
  QMenu* windows = MenuBar::MenuWindows();
  auto* item = new MWindows(drawing.Self(), windows);
  item->setText(AsWritten::Caption(name));
  item->setCheckable(true);
  QList<QAction*> items = windows->actions();
  // With two drawings already counted, at is 19, just past their entries at 17 and 18; anything
  // that follows the drawings in the menu is pushed down by one.
  const qsizetype at = Module1::Nb_0penWindows + FirstWindowItem;
  if (at < items.size())
    windows->insertAction(items[at], item);
  else
    windows->addAction(item);
  // The new entry is the last of the open drawings, the only one checked.
  const std::int64_t open = Module1::Nb_0penWindows + 1;
  // The list fetched earlier is a copy from before the insertion, so it is read again to include
  // the new entry.
  items = windows->actions();
  // With two drawings before this one, open is 3: indexes 17 and 18 are unchecked here and 19, the
  // new entry, is checked next.
  for (std::int64_t p = FirstWindowItem; p <= open + 15; ++p) items.at(p)->setChecked(false);
  items.at(open + 16)->setChecked(true);
}

void AppDocumentHost::CheckWindowItem(const WDessin& front) {
  const QList<QAction*> items = MenuBar::MenuWindows()->actions();
  // The counter must match the menu, since at() requires a valid index: with three drawings it
  // visits 17, 18 and 19. Each entry is set on or off, so the previous front drawing loses its
  // mark in the same pass.
  for (std::int64_t p = 17; p <= 16 + Module1::Nb_0penWindows; ++p) {
    if (auto* item = dynamic_cast<MWindows*>(items.at(p))) item->setChecked(item->IsWindow(&front));
  }
}

std::vector<WDessin*> AppDocumentHost::Open_Drawings() {
  std::vector<WDessin*> open;
  const QList<QAction*> items = MenuBar::MenuWindows()->actions();
  // The whole menu is scanned by entry type rather than by position, so the result does not depend
  // on the counter; fixed items fail the cast, and entries whose drawing is gone are skipped.
  for (QAction* a : items)
    if (auto* item = dynamic_cast<MWindows*>(a); item && item->MyDrawing)
      open.push_back(item->MyDrawing.get());
  return open;
}

bool AppDocumentHost::RemoveWindowItem(const WDessin& drawing) {
  QMenu* windows = MenuBar::MenuWindows();
  const QList<QAction*> items = windows->actions();
  std::int64_t p = 17;
  // The counter must still include the drawing being removed, or the last entry would fall outside
  // the search.
  for (; p <= 16 + Module1::Nb_0penWindows; ++p) {
    // value() gives a null pointer past the end of the list, which the cast passes on as null, so
    // a short menu is merely searched without a match.
    auto* item = dynamic_cast<MWindows*>(items.value(p));
    if (item && item->IsWindow(&drawing)) break;
  }
  // A search without a match ends with p one past the range (19 for two drawings), which the
  // second test rejects even when another menu item stands there.
  if (p < items.size() && p <= 16 + Module1::Nb_0penWindows) {
    QAction* item = items.at(p);
    windows->removeAction(item);
    delete item;
    return true;
  }
  return false;
}

void AppDocumentHost::RenameWindowItem(const WDessin& drawing, const QString& name) {
  const QList<QAction*> items = MenuBar::MenuWindows()->actions();
  // Both limits apply, so a counter ahead of the menu cannot index past its end; a drawing without
  // an entry changes nothing.
  for (std::int64_t p = 17; p <= 16 + Module1::Nb_0penWindows && p < items.size(); ++p) {
    auto* item = dynamic_cast<MWindows*>(items[static_cast<qsizetype>(p)]);
    if (item && item->IsWindow(&drawing)) {
      item->setText(AsWritten::Caption(name));
      break;
    }
  }
}

void AppDocumentHost::RenameLastWindowItem(const QString& name) {
  const QList<QAction*> items = MenuBar::MenuWindows()->actions();
  // The counter must already include the drawing meant: at a count of 3 this is index 19, the
  // third entry.
  const qsizetype at = 16 + Module1::Nb_0penWindows;
  if (at >= 0 && at < items.size()) items[at]->setText(AsWritten::Caption(name));
}

QAction* AppDocumentHost::NewViewItem(const QString& name, const QString& tag, QObject* parent) {
  return new Menu_View_Stored(name, tag, parent);
}

QAction* AppDocumentHost::NewLayoutItem(const QString& name, std::int64_t tag, QObject* parent) {
  return new Menu_LayersLayout(name, tag, parent);
}

QAction* AppDocumentHost::NewMoreItem(const QString& caption, std::function<void()> chosen,
                                      QObject* parent) {
  return new MMoreNames(AsWritten::Caption(caption), std::move(chosen), parent);
}

std::int64_t AppDocumentHost::ChooseName(const QString& title, const QStringList& names,
                                         std::int64_t current) {
  return NameChooser::Choose(title, names, current);
}

void AppDocumentHost::Display_Cursor(std::int64_t id) { Cursors::Display(id); }

void AppDocumentHost::SetApplicationCursor(const QCursor& cursor) { Cursors::Apply(cursor); }

void AppDocumentHost::ReadProgressText(const QString& text) {
  DialogRead& progress = DialogRead::Instance();
  progress.Label1.SetText(text);
  progress.Label1.Refresh();
}

void AppDocumentHost::ShowReadProgress() { DialogRead::Instance().Show(); }

QWidget* AppDocumentHost::ReadProgressWindow() {
  // Existence is asked first, so that Instance() is reached only when there is a window to return.
  return DialogRead::Exists() ? &DialogRead::Instance() : nullptr;
}

void AppDocumentHost::ReadProgressStart(std::int64_t maximum) {
  DialogRead& progress = DialogRead::Instance();
  progress.ProgressBar1.SetMaximum(maximum);
  progress.ProgressBar1.SetValue(0);
}

void AppDocumentHost::ReadProgressStep(std::int64_t step) {
  DialogRead& progress = DialogRead::Instance();
  // The step is added to the present value, not set as a position: steps of 20 and 30 after a
  // start leave the bar at 50.
  progress.ProgressBar1.SetValue(progress.ProgressBar1.Value() + step);
  progress.ProgressBar1.Refresh();
}

void AppDocumentHost::ReadProgressFinish() {
  DialogRead& progress = DialogRead::Instance();
  // Goes straight to the maximum, so the bar ends full even if the steps added up to less.
  progress.ProgressBar1.SetValue(progress.ProgressBar1.Maximum());
  progress.ProgressBar1.Refresh();
}

void AppDocumentHost::CloseSelectSpecial() { AppDialogs::instance().CloseSelectSpecial(); }

void AppDocumentHost::RecordRecentFile(const QFileInfo& file) { Module1::Update_OpenRecent(file); }

void AppDocumentHost::ShowCheckedPalettes() { App().ShowCheckedPalettes(); }

Ref<WDessin> AppDocumentHost::New_Dessin(bool plan) {
  // A window the program opens for its own use is no untitled drawing: the
  // counter of those stays.
  const std::int64_t untitled = Module1::Num_untitled;
  Ref<WDessin> made = Module1::New_Dessin(false, plan);
  Module1::Num_untitled = untitled;
  return made;
}

void AppDocumentHost::ShowFindReplace() { DialogFindReplaceWindow::Show(); }
