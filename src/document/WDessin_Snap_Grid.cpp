// Snapping the pointer to the snap grid, anchored at the user origin.
#include <cmath>

#include "core/ToolId.h"
#include "core/ToolRecord.h"
#include "document/WDessin_ToolSupport.h"
#include "geometry/Geometrie.h"

void WDessin::Attirance_Grille() {
  Guarded("WDessin:Attirance_Grille", [&] {
    if (!Module1::fl_AttirGrille) return;
    if (Tool::Has(ToolSupport::Tool(), Tool::IgnoresGrid)) return;
    double sx = file.w_Data_Prefs->pas_Grille;
    double sy = file.w_Data_Prefs->pas_Grille;
    if (file.w_Data_Prefs->fl_Grid_Isometric) {
      sx = file.w_Data_Prefs->pas_Grille * std::cos(0.5235987756);
      sy = file.w_Data_Prefs->pas_Grille * std::sin(0.5235987756);
    }
    if (sx == 0) sx = 0.001;
    if (sy == 0) sy = 0.001;
    // An endless step would make the node NaN, which would reach the
    // objects drawn at it: the pointer stays where it is.
    if (!std::isfinite(sx) || !std::isfinite(sy)) return;
    double n = std::round((gesture.Pointer.x - display.deltax - display.dx_origine) / sx);
    gesture.Pointer.x = n * sx + display.deltax + display.dx_origine;
    n = std::round((gesture.Pointer.y - display.deltay - display.dy_origine) / sy);
    gesture.Pointer.y = n * sy + display.deltay + display.dy_origine;
  });
}
