#include "app/AppPrefsHost.h"

#include <QtGui/QAction>

#include "app/AppPalettes.h"
#include "app/MenuDescription.h"
#include "app/Module1_RecentFiles.h"
#include "core/Module1.h"
#include "core/ScriptTools.h"
#include "document/Attir_Palette.h"
#include "document/WDessin.h"
#include "palettes/Attir_PaletteWindow.h"
#include "palettes/Attribut_PaletteWindow.h"
#include "palettes/DialogLayersWindow.h"
#include "palettes/Edit_PaletteWindow.h"
#include "palettes/Pallet_LibraryWindow.h"
#include "palettes/ScriptToolsWindow.h"
#include "palettes/Text_PaletteWindow.h"
#include "palettes/ToolsPaletteWindow.h"
#include "palettes/WMousePositionWindow.h"
#include "scripts/ScriptEdit.h"

namespace {

const char* WindowsItemName(WindowsItem item) {
  switch (item) {
    case WindowsItem::WindowsEdit: return "WindowsEdit";
    case WindowsItem::WindowsTools: return "WindowsTools";
    case WindowsItem::WindowsLayers: return "WindowsLayers";
    case WindowsItem::WindowsAttirances: return "WindowsAttirances";
    case WindowsItem::WindowsMouseposition: return "WindowsMouseposition";
    case WindowsItem::WindowAttribut: return "WindowAttribut";
    case WindowsItem::WindowsText: return "WindowsText";
    case WindowsItem::WindowsCommandLine: return "WindowsCommandLine";
    case WindowsItem::WindowsLibrary: return "WindowsLibrary";
    case WindowsItem::WindowScript: return "WindowScript";
  }
  return "";
}

// The palette an item shows; false for the command line, which has none.
bool WindowsItemPalette(WindowsItem item, AppPalettes::Palette& palette) {
  using AppPalettes::Palette;
  switch (item) {
    case WindowsItem::WindowsEdit: palette = Palette::Edit; return true;
    case WindowsItem::WindowsTools: palette = Palette::Tools; return true;
    case WindowsItem::WindowsLayers: palette = Palette::Layers; return true;
    case WindowsItem::WindowsAttirances: palette = Palette::Attir; return true;
    case WindowsItem::WindowsMouseposition: palette = Palette::MousePosition; return true;
    case WindowsItem::WindowAttribut: palette = Palette::Attribut; return true;
    case WindowsItem::WindowsText: palette = Palette::Text; return true;
    case WindowsItem::WindowsLibrary: palette = Palette::Library; return true;
    case WindowsItem::WindowScript: palette = Palette::Script; return true;
    case WindowsItem::WindowsCommandLine: return false;
  }
  return false;
}

}  // namespace

bool AppPrefsHost::IsChecked(WindowsItem item) const {
  return MenuBar::IsChecked(WindowsItemName(item));
}

void AppPrefsHost::SetChecked(WindowsItem item, bool checked) {
  // The mark says a palette is on screen: a palette the program makes no
  // window for cannot be, and the drawings would look for it at every
  // pointer move. The others take their mark before their window is made:
  // the preferences are read first, and the window shows by the mark.
  AppPalettes::Palette palette;
  if (checked && WindowsItemPalette(item, palette) && !AppPalettes::HasWindow(palette)) return;
  if (QAction* a = MenuBar::Item(WindowsItemName(item))) a->setChecked(checked);
}

bool AppPrefsHost::FrontWindowBounds(double& left, double& top, double& width,
                                     double& height) const {
  WDessin* front = Module1::Activ_FDessin;
  // Closing the last drawing quits: that window's bounds are the ones to
  // come back.
  const QRect r = front ? front->view().RestoredBounds() : LastFrontBounds();
  if (r.isEmpty()) return false;
  left = r.left();
  top = r.top();
  width = r.width();
  height = r.height();
  return true;
}

QRect& AppPrefsHost::LastFrontBounds() {
  static QRect bounds;
  return bounds;
}

void AppPrefsHost::CreatePalettes() {
  // The palettes that have a window; the others are state only.
  ToolsPaletteWindow::Shared();
  Text_PaletteWindow::Shared();
  Attribut_PaletteWindow::Shared();
  WMousePositionWindow::Shared();
  DialogLayersWindow::Shared();
  Attir_PaletteWindow::Shared();
  Edit_PaletteWindow::Shared();
  Little_Attir_PaletteWindow::Shared();
  LittleDialogLayersWindow::Shared();
  ScriptToolsWindow::Shared();
}

bool AppPrefsHost::ScriptEditorPosition(std::int64_t& left, std::int64_t& top) const {
  // While the editor is in use its live place is written, not the stored one.
  const ScriptEdit* editor = ScriptEdit::Existing();
  if (!editor || !Module1::mScriptTools || !Module1::mScriptTools->FlEditScrip) return false;
  const QPoint at = editor->view().Position();
  left = at.x();
  top = at.y();
  return true;
}

void AppPrefsHost::CreateLibraryPalette(bool show) {
  // Made once, after the bounds were read: its opening places it.
  Pallet_LibraryWindow* w = Pallet_LibraryWindow::Shared();
  if (!w) return;
  if (show)
    w->ShowAndRaise();
  else
    w->hide();
}

void AppPrefsHost::ShowCompactSnapPalette() {
  // The compact strip stands in for the full palette at its place.
  if (Module1::mLittle_Attir_Palette) Module1::mLittle_Attir_Palette->Update();
  AppPalettes::Hide(AppPalettes::Palette::Attir);
  AppPalettes::Show(AppPalettes::Palette::LittleAttir);
}

void AppPrefsHost::MinimizeLayersDialog() {
  if (DialogLayers* layers = Module1::mDialogLayers) {
    layers->Fl_Ferme = true;
    layers->MinimizeDLayers();
  }
}

void AppPrefsHost::ShowPalette(WindowsItem item, bool show) {
  AppPalettes::Palette palette;
  if (!WindowsItemPalette(item, palette)) return;
  if (show)
    AppPalettes::Show(palette);
  else
    AppPalettes::Hide(palette);
}

void AppPrefsHost::ConstrucMenu_OpenRecent() { Module1::ConstrucMenu_OpenRecent(); }

void AppPrefsHost::Update_MenuTextSize() { MenuBar::Update_MenuTextSize(); }

void AppPrefsHost::AppendFontMenuItem(const QString& name, std::int64_t index) {
  MenuBar::AppendFontMenuItem(name, index);
}
