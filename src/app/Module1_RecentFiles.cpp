#include "app/Module1_RecentFiles.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

#include "app/Dialog_NbFilesOpenR.h"
#include "app/MenuDescription.h"
#include "app/Module1_Documents.h"
#include "app/Module1_Open.h"
#include "core/Module1.h"
#include "core/Preferences.h"
#include "core/Translation.h"
#include "platform/AsWritten.h"
#include "platform/FileEntry.h"
#include "platform/FileGate.h"
#include "platform/Folders.h"
#include "platform/Services.h"

namespace {

// The folder of a path as a menu shows it: the home folder as "~".
QString FolderShown(const QString& path) {
  QString folder = QDir::toNativeSeparators(QFileInfo(path).path());
  const QString home = QDir::toNativeSeparators(QDir::homePath());
  if (folder == home || folder.startsWith(home + QDir::separator()))
    folder = QStringLiteral("~") + folder.mid(home.size());
  return folder;
}

void FillOpenRecent(QMenu& menu) {
  using namespace Module1;
  const QList<QAction*> old = menu.actions();
  for (auto it = old.rbegin(); it != old.rend(); ++it) {
    menu.removeAction(*it);
    // The item being chosen may be among them: it goes once its event ends.
    (*it)->deleteLater();
  }
  auto add = [&menu](const QString& text, std::int64_t index) {
    auto* item = new MOpenRecent(text, index, &menu);
    menu.addAction(item);
    return item;
  };
  // Two drawings of one name are told apart by their folders; every item
  // names its whole path in its help tag.
  QHash<QString, int> named;
  for (long i = 0; i < nbFilesOpenR && i <= Tab_OpenR.LastIndex(); ++i)
    if (Tab_OpenR[i]) ++named[Tab_OpenR[i]->TDisplayName];
  menu.setToolTipsVisible(true);
  bool any = false;
  for (long i = 0; i < nbFilesOpenR && i <= Tab_OpenR.LastIndex(); ++i) {
    if (!Tab_OpenR[i]) continue;
    const TFile& f = *Tab_OpenR[i];
    const QString path = QDir::toNativeSeparators(f.TAbsolutePath);
    QString text = f.TDisplayName;
    if (named.value(f.TDisplayName) > 1) text += QStringLiteral("  \u2014  ") + FolderShown(path);
    // A name shows its "&", and a path its markup, as written.
    add(AsWritten::Caption(text), i)->setToolTip(AsWritten::ToolTip(path));
    any = true;
  }
  if (!any) add(Translation::dc_Aucun(), -1)->setEnabled(false);
  add(QString(), -1)->setSeparator(true);
  add(Translation::dc_EraseMenu(), -2);
  add(Translation::dc_NumberOfFiles() + "...", -3);
}

}  // namespace

namespace Module1 {

QMenu* OpenRecentMenu(QMenuBar* bar) { return bar ? MenuBar::Menu("FileOpenR") : nullptr; }

void ConstrucMenu_OpenRecent(QMenuBar* bar) {
  Guarded("ConstrucMenu_OpenRecent", [&] {
    if (QMenu* menu = OpenRecentMenu(bar)) FillOpenRecent(*menu);
  });
}

void ConstrucMenu_OpenRecent() {
  Guarded("ConstrucMenu_OpenRecent", [&] {
    if (QMenu* menu = MenuBar::Menu("FileOpenR")) FillOpenRecent(*menu);
  });
}

QString OpenRecentFilePath() {
  const QString path = Folders::ApplicationData() + "/" + Preferences::RecentFileName;
  if (QFileInfo::exists(path)) return path;
  return Folders::Preferences() + "/" + Preferences::RecentFileName;
}

}  // namespace Module1

bool MOpenRecent::Event_MenuItemSelected() {
  using namespace Module1;
  const std::int64_t index = mIndex;
  Guarded("MOpenRecent", [&] {
    if (index >= 0) {
      const QString path =
          QDir::fromNativeSeparators(Tab_OpenR[static_cast<long>(index)]->TAbsolutePath);
      Test_and_Open(path);
      // A file that is gone, as the refusal has just said, leaves the list:
      // the entries after it move up.
      if (FileEntry::KindOf(path) == FileEntry::Kind::Absent) Forget_OpenRecent(path);
    } else if (index == -2) {
      const QString path = OpenRecentFilePath();
      FileGate::RemoveSettingsFile(path);
      Tab_OpenR.clear();
      Charge_OpenRecent();
    } else if (index == -3) {
      Dialog_NbFilesOpenR& dialog = Dialog_NbFilesOpenR::Instance();
      dialog.TextField1->setText(QString::number(nbFilesOpenR));
      Services::instance().RunModal(dialog);
    }
  });
  return true;
}
