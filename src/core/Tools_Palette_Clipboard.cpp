// The bounds of the in-application clipboard, which paste special places;
// the drawing's layer computes them (the clipboard holds drawing objects).
#include "core/PaletteWindow.h"
#include "core/Tools_Palette.h"

void Tools_Palette::Calcul_RectBounds_Liste() {
  Guarded("Tools_Palette:Calcul_RectBounds_Liste",
          [&] { PaletteHost::instance().BoundClipboard(*this); });
}
