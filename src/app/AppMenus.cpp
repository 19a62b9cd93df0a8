#include "app/AppMenus.h"

#include <QtGui/QAction>
#include <QtGui/QKeySequence>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenuBar>

#include "app/Module1_RecentFiles.h"
#include "core/Module1.h"
#include "core/Translation.h"

namespace AppMenus {

namespace {

QAction* BarItemNamed(QMenuBar* bar, const char* name) {
  for (QAction* a : bar->findChildren<QAction*>())
    if (a->objectName() == QLatin1String(name)) return a;
  return nullptr;
}

void ComposeToolsCaption(QMenuBar* bar, const char* name, const QString& first,
                         const QString& second) {
  if (QAction* a = BarItemNamed(bar, name)) a->setText(first + " " + second);
}

}  // namespace

void SyncBar(QMenuBar* bar) {
  if (!bar) return;
  Module1::ConstrucMenu_OpenRecent(bar);

  for (const char* name : {"SaveasDWGfile", "FileConvert"})
    if (QAction* a = BarItemNamed(bar, name)) a->setVisible(!DWGItemsRemoved);

  // What the opening sets, once it has run.
  if (!Module1::fl_Ouverture_finie) return;
  const struct {
    const char* name;
    Qt::Key key;
  } align[] = {{"AlignLeft", Qt::Key_Left},
               {"AlignRight", Qt::Key_Right},
               {"AlignTop", Qt::Key_Up},
               {"AlignBottom", Qt::Key_Down}};
  for (const auto& a : align)
    if (QAction* item = BarItemNamed(bar, a.name))
      item->setShortcut(QKeySequence(Qt::SHIFT | a.key));

  using namespace Translation;
  ComposeToolsCaption(bar, "Line_free_2E", dc_FreeLine(), dc_2_tips());
  ComposeToolsCaption(bar, "Line_free_CE", dc_FreeLine(), dc_center_tip());
  ComposeToolsCaption(bar, "Line_C_2E", dc_ConstrainLine(), dc_2_tips());
  ComposeToolsCaption(bar, "Line_C_CE", dc_ConstrainLine(), dc_center_tip());
  ComposeToolsCaption(bar, "Rect_2E", dc_Rect(), dc_2_tips());
  ComposeToolsCaption(bar, "Rect_CE", dc_Rect(), dc_center_tip());
  ComposeToolsCaption(bar, "Rect_R_2E", dc_RRect(), dc_2_tips());
  ComposeToolsCaption(bar, "Rect_R_CE", dc_RRect(), dc_center_tip());
  ComposeToolsCaption(bar, "Oval_2E", dc_Oval(), dc_2_tips());
}

void SyncAll() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* window = qobject_cast<QMainWindow*>(w)) SyncBar(window->menuBar());
}

}  // namespace AppMenus
