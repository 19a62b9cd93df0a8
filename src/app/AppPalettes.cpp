#include "app/AppPalettes.h"

#include <QtWidgets/QWidget>

#include "palettes/ToolsPaletteWindow.h"

namespace AppPalettes {

QWidget* Window(Palette p) {
  // Each palette's window joins here as its subsystem builds it.
  switch (p) {
    case Palette::Tools: return ToolsPaletteWindow::Shared();
    default: return nullptr;
  }
}

void Show(Palette p) {
  if (p == Palette::Tools) {
    if (ToolsPaletteWindow* w = ToolsPaletteWindow::Shared()) w->ShowWindow();
    return;
  }
  if (QWidget* w = Window(p)) {
    w->show();
    w->raise();
  }
}

void Hide(Palette p) {
  if (QWidget* w = Window(p)) w->hide();
}

void Close(Palette p) {
  if (QWidget* w = Window(p)) w->close();
}

bool LayersMinimized() { return false; }
void SetLayersMinimized(bool) {}
void RefreshLayers() {}

}  // namespace AppPalettes
