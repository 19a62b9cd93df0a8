/*
 * Shows a menu, or lets Chooser answer in its place when set.
 */
#include "ui/PopupMenu.h"

#include <QtWidgets/QMenu>

namespace PopupMenu {

QAction* Show(QMenu& menu, const QPoint& globalPos) {
  if (Chooser) return Chooser(menu, globalPos);
  return menu.exec(globalPos);
}

}  // namespace PopupMenu
