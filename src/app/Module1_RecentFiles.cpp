#include "app/Module1_RecentFiles.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

#include "app/Dialog_NbFilesOpenR.h"
#include "app/MenuDescription.h"
#include "app/Module1_Open.h"
#include "core/Module1.h"
#include "core/Preferences.h"
#include "core/Translation.h"
#include "platform/FileGate.h"
#include "platform/Folders.h"
#include "platform/Services.h"

namespace {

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
  bool any = false;
  for (long i = 0; i < nbFilesOpenR && i <= Tab_OpenR.LastIndex(); ++i) {
    if (!Tab_OpenR[i]) continue;
    add(Tab_OpenR[i]->TDisplayName, i);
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
      Test_and_Open(QDir::fromNativeSeparators(Tab_OpenR[static_cast<long>(index)]->TAbsolutePath));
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
