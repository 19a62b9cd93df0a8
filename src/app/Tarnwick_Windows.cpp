// Window menu: each palette item shows or hides its palette by the item's
// check mark, which records whether the palette is meant to be on screen.
#include <QtGui/QAction>
#include <QtWidgets/QWidget>

#include "app/AppPalettes.h"
#include "app/MenuDescription.h"
#include "app/Tarnwick.h"
#include "core/Module1.h"
#include "document/WDessin.h"
#include "platform/Services.h"
#include "ui/Module1_WindowPlacement.h"

namespace {

using AppPalettes::Palette;

// Where a palette shown with the reset key held goes.
constexpr int kPaletteResetLeft = 50;
constexpr int kPaletteResetTop = 50;

}  // namespace

// The rule of the plain palette items. A palette that has no window is
// skipped: the item changes nothing.
bool Tarnwick::ToggleWindowPalette(const char* name, Palette palette) {
  QAction* item = MenuBar::Item(name);
  QWidget* window = AppPalettes::Window(palette);
  if (!item || !window) return true;
  if (item->isChecked()) {
    AppPalettes::Hide(palette);
    item->setChecked(false);
  } else {
    if (Module1::IsAlt_Option_Command_KeyDown()) window->move(kPaletteResetLeft, kPaletteResetTop);
    AppPalettes::Show(palette);
    item->setChecked(true);
  }
  return true;
}

bool Tarnwick::WindowsLayers() {
  QAction* item = MenuBar::Item("WindowsLayers");
  QWidget* window = AppPalettes::Window(Palette::Layers);
  if (!item || !window) return true;
  // Ticked, the pair is on screen, the full window or the compact one it
  // retracted into: both go.
  if (item->isChecked()) {
    // Shown as its strip, the pair stood where the strip stands: the whole
    // window takes that place, to come back there, not at its own of before
    // (shown again, it folded into a strip far from where it stood).
    if (QWidget* little = AppPalettes::Window(Palette::LittleLayers);
        little && little->isVisible() && AppPalettes::LayersMinimized())
      window->setGeometry(QRect(little->geometry().topLeft(), window->size()));
    AppPalettes::Hide(Palette::LittleLayers);
    AppPalettes::Hide(Palette::Layers);
    AppPalettes::SetLayersMinimized(false);
    item->setChecked(false);
  } else {
    QWidget* little = AppPalettes::Window(Palette::LittleLayers);
    // Its shortcut holds Command: only Option brings it to the corner.
    if (Services::instance().CurrentModifiers().option)
      window->move(kPaletteResetLeft, kPaletteResetTop);
    else if (AppPalettes::LayersMinimized() && little)
      window->setGeometry(QRect(little->geometry().topLeft(), window->size()));
    AppPalettes::RefreshLayers();
    AppPalettes::Hide(Palette::LittleLayers);
    AppPalettes::Show(Palette::Layers);
    AppPalettes::SetLayersMinimized(false);
    item->setChecked(true);
  }
  return true;
}

bool Tarnwick::WindowsAttirances() {
  QAction* item = MenuBar::Item("WindowsAttirances");
  QWidget* window = AppPalettes::Window(Palette::Attir);
  if (!item || !window) return true;
  if (item->isChecked()) {
    AppPalettes::Hide(Palette::LittleAttir);
    AppPalettes::Hide(Palette::Attir);
    item->setChecked(false);
  } else {
    if (Module1::IsAlt_Option_Command_KeyDown()) window->move(kPaletteResetLeft, kPaletteResetTop);
    AppPalettes::Show(Palette::Attir);
    item->setChecked(true);
  }
  return true;
}

bool Tarnwick::WindowsCommandLine() {
  QAction* item = MenuBar::Item("WindowsCommandLine");
  if (!item) return true;
  item->setChecked(!item->isChecked());
  if (WDessin* front = Module1::Activ_FDessin) {
    front->update_command_line(item->isChecked());
    // A tool chosen by its letter while the line was hidden: the line shows
    // its command, not a bare one that asks for a tool.
    if (item->isChecked()) front->Command_Of_Chosen_Tool();
  }
  return true;
}
