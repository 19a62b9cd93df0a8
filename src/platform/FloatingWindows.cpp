#include "platform/FloatingWindows.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace FloatingWindows {

int PaletteFlags() {
  return Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
         Qt::WindowCloseButtonHint;
}

void RaiseAbove(QWidget* window) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w == window || !w->isVisible() || !w->isWindow()) continue;
    if ((w->windowFlags() & Qt::WindowType_Mask) == Qt::Tool) w->raise();
  }
}

}  // namespace FloatingWindows
