#include "platform/FloatingWindows.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace FloatingWindows {

int PaletteFlags() {
  return Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
         Qt::WindowCloseButtonHint;
}

void RaiseAbove(QWidget* window, QWidget* menuBar) {
  QRect bar;
  if (menuBar && menuBar->isVisible())
    bar = QRect(menuBar->mapToGlobal(QPoint(0, 0)), menuBar->size());
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w == window || !w->isVisible() || !w->isWindow()) continue;
    if ((w->windowFlags() & Qt::WindowType_Mask) != Qt::Tool) continue;
    if (!bar.isEmpty() && w->frameGeometry().intersects(bar)) {
      // The palette's title bar goes below the menu bar too; while the
      // window manager has not said how tall it is, a usual height.
      const int title = w->geometry().top() - w->frameGeometry().top();
      const int above = title > 0 ? title : w->fontMetrics().height() + 8;
      w->setGeometry(QRect(QPoint(w->geometry().left(), bar.bottom() + 1 + above), w->size()));
    }
    w->raise();
  }
}

}  // namespace FloatingWindows
