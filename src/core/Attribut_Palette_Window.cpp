// The attribute palette as a window: folding when nothing needs it,
// opaque under the pointer, its place kept, hidden rather than closed, keys
// handed to the drawing.
#include "core/Attribut_Palette.h"
#include "core/Module1.h"
#include "core/PaletteWindow.h"
#include "core/ToolId.h"
#include "core/ToolRecord.h"
#include "core/Tools_Palette.h"

// Only starts the delay here; whether the palette really folds is settled in TimerMinimize_Action,
// when the timer fires. Before the palette has been opened the request is dropped.
void Attribut_Palette::Minimize() {
  if (!opened_) return;
  view().StartFoldTimer(static_cast<int>(Module1::delay_minimize));
}

// With a drawing active, two things keep the palette open: a selection in the front drawing, or a
// selected tool without the FoldsAttributes trait. With no active drawing neither is asked and it
// folds.
void Attribut_Palette::TimerMinimize_Action() {
  if (!Module1::g_Data_Prefs->fl_auto_retractable) return;
  if (Module1::Activ_FDessin != nullptr) {
    // Without a tools palette the arrow counts as the selected tool.
    const Tool::Id tool =
        Module1::mTools_Palette ? Module1::mTools_Palette->Tool_Selected : Tool::Arrow;
    if (PaletteHost::instance().FrontHasSelection() || !Tool::Has(tool, Tool::FoldsAttributes))
      return;
  }
  // The colour panel then serves neither swatch.
  fl_color_edited = 0;
  Folding.Fold(view());
}

void Attribut_Palette::Expand() { Folding.Unfold(view(), MinimumWidth, MinimumHeight); }

void Attribut_Palette::Event_MouseEnter() {
  Guarded("Attribut_Palette:MouseEnter", [&] { PaletteWindow::PointerEntered(view()); });
}

void Attribut_Palette::Event_MouseExit() { PaletteWindow::PointerLeft(view()); }

// Writes the place into the Module1 pair that Event_Deactivated also updates.
void Attribut_Palette::Event_Moved() {
  PaletteWindow::RememberPosition(view(), Module1::DAttribut_Palette_X,
                                  Module1::DAttribut_Palette_Y);
}

void Attribut_Palette::Event_Deactivated() {
  PaletteWindow::RememberPositionAlways(view(), Module1::DAttribut_Palette_X,
                                        Module1::DAttribut_Palette_Y);
}

void Attribut_Palette::Event_Activated() { PaletteWindow::KeepOnScreen(view(), 66, 358); }

bool Attribut_Palette::Event_KeyDown(const QString& key) {
  return PaletteHost::instance().RouteKey(key);
}

bool Attribut_Palette::Event_CancelClosing(bool appQuitting) {
  // Cleared before the host handles the close, because a hidden palette has no swatch left to
  // edit.
  if (PaletteWindow::CloseHides(appQuitting)) fl_color_edited = 0;
  return PaletteHost::instance().CancelClosing(view(), appQuitting, "WindowAttribut");
}
