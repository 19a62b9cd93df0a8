/*
 * Shifts pop-up menus, places a window beside the tools palette and answers two questions about
 * held keys and scroll bars. The short placement call only gathers the palette's and first
 * screen's rectangles; the longer one does the arithmetic.
 */
#include "ui/Module1_WindowPlacement.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QStyle>

#include "platform/Keys.h"
#include "ui/WindowControls.h"

namespace Module1 {

void Adap_For_Cocoa(QWidget* window) {
  // The shift is relative to the present position, so a second call raises the menus again.
  for (QWidget* control : WindowControls::Of(window))
    if (qobject_cast<QComboBox*>(control)) control->move(control->x(), control->y() - 7);
}

void Move_Near_Tools_Palette(QWidget* window) {
  // A window opened before the palettes exist keeps its own place.
  QWidget* palette = mTools_PaletteWindow;
  if (!window || !palette) return;
  const QList<QScreen*> screens = QGuiApplication::screens();
  if (screens.isEmpty()) return;
  Move_Near_Tools_Palette(window, palette->geometry(), screens.first()->geometry().size());
}

void Move_Near_Tools_Palette(QWidget* window, const QRect& palette, const QSize& screen) {
  if (!window) return;
  const int w = window->width();
  const int h = window->height();
  // The palette's left edge picks the side: on a 1440-wide screen, a palette at 20 and 60 wide
  // gives 88.
  const int left =
      palette.x() < screen.width() / 2.0 ? palette.x() + palette.width() + 8 : palette.x() - w - 8;
  // A window that would pass the bottom is raised: height 500, palette at 500, screen 900 gives
  // 400.
  const int top = palette.y() + h < screen.height() ? palette.y() : screen.height() - h;
  window->setGeometry(left, top, w, h);
}

bool IsAlt_Option_Command_KeyDown() { return Keys::IsAlt_Option_Command_KeyDown(); }

bool SystemHidesScrollBars() {
  QStyle* style = QApplication::style();
  return style && style->styleHint(QStyle::SH_ScrollBar_Transient) != 0;
}

}  // namespace Module1
