#include "platform/FileDialogs.h"

#include <QtCore/QEvent>
#include <QtGui/QAction>
#include <QtGui/QKeySequence>
#include <QtGui/QShortcut>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>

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
