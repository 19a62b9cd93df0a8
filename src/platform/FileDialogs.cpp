#include "platform/FileDialogs.h"

#include <QtCore/QDir>
#include <QtCore/QEvent>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QFileSystemModel>
#include <QtGui/QKeySequence>
#include <QtGui/QShortcut>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QToolButton>
#include <memory>

namespace {

const char kFileDialogKeptWhole[] = "tarnwickFileDialogKeptWhole";

// Shows of Qt's file dialogs, wherever they are made.
class FileDialogShows : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show)
      if (auto* dialog = qobject_cast<QFileDialog*>(watched)) FileDialogs::KeepFilesWhole(*dialog);
    return false;
  }
};

// The dialog's list is read on a thread of Qt's, each reading delivered
// whole when it is done and taken for the folder as it is. A reading begun
// before the dialog's own New Folder, or before its name was typed, and
// delivered after, takes the folder just made or named out of the list, or
// puts it back under the name it no longer has: the editor of its name
// closes under the typing, and the Return that follows goes to whatever
// the list holds then (the dialog then stands in "New Folder", a folder
// that no longer exists). So the dialog reads a folder only as it enters
// it, not again on every change on disk, and offers New Folder only once
// that reading is in: what the list shows then changes only by what the
// dialog itself does.
void KeepListingsInStep(QFileDialog& dialog) {
  auto* model = dialog.findChild<QFileSystemModel*>();
  if (!model) return;
  model->setOption(QFileSystemModel::DontWatchForChanges, true);
  auto* button = dialog.findChild<QToolButton*>(QStringLiteral("newFolderButton"));
  if (!button) return;
  struct Held {
    QString loaded;  // the folder whose reading is in
    bool holding = false;
    bool wanted = false;  // what the dialog itself made of the button
  };
  // The reading of the folder the dialog was made in is still to come.
  const auto held = std::make_shared<Held>(Held{QString(), true, button->isEnabled()});
  button->setEnabled(false);
  // The reading names the folder as the model found it, links resolved.
  const auto same = [](const QString& a, const QString& b) {
    if (QDir::cleanPath(a) == QDir::cleanPath(b)) return true;
    const QString real = QFileInfo(a).canonicalFilePath();
    return !real.isEmpty() && real == QFileInfo(b).canonicalFilePath();
  };
  QObject::connect(model, &QFileSystemModel::directoryLoaded, button,
                   [model, button, held, same](const QString& folder) {
                     if (!same(folder, model->rootPath())) return;
                     held->loaded = folder;
                     if (!held->holding) return;
                     held->holding = false;
                     button->setEnabled(held->wanted);
                   });
  // After the dialog has set the button for the folder it entered.
  // The reading of the folder entered is delivered later, on the event loop.
  QObject::connect(model, &QFileSystemModel::rootPathChanged, button, [model, button, held, same] {
    held->loaded.clear();
    QTimer::singleShot(0, button, [model, button, held, same] {
      if (same(held->loaded, model->rootPath())) return;
      held->wanted = button->isEnabled();
      held->holding = true;
      button->setEnabled(false);
    });
  });
}

}  // namespace

namespace FileDialogs {

void KeepFilesWhole(QFileDialog& dialog) {
  if (dialog.property(kFileDialogKeptWhole).toBool()) return;
  dialog.setProperty(kFileDialogKeptWhole, true);
  // The Delete key of the list and of the detailed view.
  for (QShortcut* shortcut : dialog.findChildren<QShortcut*>())
    if (shortcut->key().matches(QKeySequence(QKeySequence::Delete)) == QKeySequence::ExactMatch ||
        shortcut->key().matches(QKeySequence(Qt::Key_Delete)) == QKeySequence::ExactMatch)
      shortcut->setEnabled(false);
  // The context menu's items: the dialog enables them again at every menu,
  // but shows no item that is hidden.
  for (const char* name : {"qt_delete_action", "qt_rename_action"})
    for (QAction* action : dialog.findChildren<QAction*>(QLatin1String(name))) {
      action->setVisible(false);
      action->setEnabled(false);
    }
  for (QAbstractItemView* view : dialog.findChildren<QAbstractItemView*>()) {
    const QString name = view->objectName();
    if (name == QLatin1String("listView") || name == QLatin1String("treeView")) {
      // No F2; the New Folder just made is still named in place, the dialog
      // opening its editor itself.
      view->setEditTriggers(QAbstractItemView::NoEditTriggers);
      view->setDragDropMode(QAbstractItemView::NoDragDrop);
      view->setDragEnabled(false);
      view->setAcceptDrops(false);
      view->viewport()->setAcceptDrops(false);
    } else if (name == QLatin1String("sidebar")) {
      // Its places take a folder dropped on them as a new place, and give
      // nothing to drag to another program, which might move the folder.
      view->setDragEnabled(false);
    }
  }
  KeepListingsInStep(dialog);
}

void Watch() {
  static bool watching = false;
  if (watching || !qApp) return;
  watching = true;
  // A desktop's dialog, which Qt's own static dialogs would take where the
  // desktop offers one, may delete for good, and has no widgets to mend.
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, true);
  qApp->installEventFilter(new FileDialogShows(qApp));
}

}  // namespace FileDialogs
