#include "app/AppPalettes.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QWidget>

#include "core/Module1.h"
#include "palettes/Attir_PaletteWindow.h"
#include "palettes/Attribut_PaletteWindow.h"
#include "palettes/DialogLayersWindow.h"
#include "palettes/Edit_PaletteWindow.h"
#include "palettes/Text_PaletteWindow.h"
#include "palettes/ToolsPaletteWindow.h"
#include "palettes/WMousePositionWindow.h"
#include "platform/FloatingWindows.h"

namespace AppPalettes {

bool HasWindow(Palette p) { return p != Palette::Script && p != Palette::Library; }

QWidget* Window(Palette p) {
  // The palettes that have a window; the others answer nullptr.
  switch (p) {
    case Palette::Tools: return ToolsPaletteWindow::Shared();
    case Palette::Attribut: return Attribut_PaletteWindow::Existing();
    case Palette::Layers: return DialogLayersWindow::Existing();
    case Palette::LittleLayers: return LittleDialogLayersWindow::Existing();
    case Palette::Text: return Text_PaletteWindow::Existing();
    case Palette::Edit: return Edit_PaletteWindow::Existing();
    case Palette::Attir: return Attir_PaletteWindow::Existing();
    case Palette::LittleAttir: return Little_Attir_PaletteWindow::Existing();
    case Palette::MousePosition: return WMousePositionWindow::Existing();
    default: return nullptr;
  }
}

void Show(Palette p) {
  if (p == Palette::Tools) {
    if (ToolsPaletteWindow* w = ToolsPaletteWindow::Shared()) w->ShowWindow();
    return;
  }
  if (p == Palette::Attribut) {
    if (Attribut_PaletteWindow* w = Attribut_PaletteWindow::Existing()) w->ShowWindow();
    return;
  }
  if (p == Palette::Text || p == Palette::Edit || p == Palette::Attir ||
      p == Palette::LittleAttir || p == Palette::MousePosition) {
    if (auto* w = dynamic_cast<PaletteWindowWidget*>(Window(p))) w->ShowAndRaise();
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

void ArrangeOnScreen() {
  // The tool palette first: the others make room for it, then each in
  // turn for those placed before it.
  const Palette order[] = {Palette::Tools,         Palette::Attir,  Palette::LittleAttir,
                           Palette::MousePosition, Palette::Layers, Palette::LittleLayers,
                           Palette::Text,          Palette::Attribut, Palette::Edit};
  QList<QRect> taken;
  for (Palette p : order) {
    QWidget* w = Window(p);
    if (!w || !w->isVisible()) continue;
    // A folded palette is placed for its unfolded size.
    QSize content = w->size();
    if (auto* palette = dynamic_cast<PaletteWindowWidget*>(w))
      content = palette->WindowBounds().size();
    const QRect frame = FloatingWindows::FrameOf(w, content);
    QRect area = FloatingWindows::AreaOf(frame);
    if (area.isEmpty()) {
      if (!QGuiApplication::primaryScreen()) continue;
      area = QGuiApplication::primaryScreen()->availableGeometry();
    }
    const QPoint at = FloatingWindows::Free(frame, area, taken);
    if (at != frame.topLeft()) w->move(at);
    taken.append(QRect(at, frame.size()));
  }
}

bool LayersMinimized() { return Module1::mDialogLayers && Module1::mDialogLayers->Fl_minimize; }

void SetLayersMinimized(bool minimized) {
  if (Module1::mDialogLayers) Module1::mDialogLayers->Fl_minimize = minimized;
}

void RefreshLayers() {
  if (Module1::mDialogLayers) Module1::mDialogLayers->Update();
}

}  // namespace AppPalettes
