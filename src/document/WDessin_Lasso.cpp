// The lasso: its press starts a dashed outline that the drag keeps closed,
// and its release (the freehand finisher) selects what the outline encloses.
#include <algorithm>
#include <set>

#include "app/MenuDescription.h"
#include "document/WDessin_ToolSupport.h"
#include "geometry/Geometrie.h"
#include "palettes/Edit_Palette.h"
#include "ui/Module1_Cursors.h"

// Returns true once the outline is in the list and set as the dragged object. When Add_Polygon
// adds nothing, the mouse state is cleared and false is returned.
bool WDessin::DoToolLasso() {
  return Guarded("WDessin:DoToolLasso", false, [&]() -> bool {
    Module1::Display_Cursor(270);
    const double x = Geometrie::M_x - deltax;
    const double y = Geometrie::M_y - deltay;
    Module1::XP = x;
    Module1::YP = y;
    Fl_KeyShiftDown = ToolSupport::ShiftOrKey39Down();
    // With Shift down the earlier selection stays, and the release then toggles objects against
    // it.
    if (!Fl_KeyShiftDown) Deselect_All(true);
    const std::int64_t before = Dim_Liste;
    Add_Polygon(x, y, 0, Module1::g_IsDarkMode ? 253 : 250, 0, false, false, 100, 100);
    if (Dim_Liste <= before) {
      MMouseDown = 0;
      Module1::fl_MouseDown = false;
      return false;
    }
    const Ref<Objet_Dessin> outline = Liste_Objet[Dim_Liste];
    outline->isSelected = false;
    // Divided by the zoom so the dashes keep their length on screen: at zoom 2 a dash is 5 drawing
    // units.
    const double dash = static_cast<double>(Numbers::RoundToInt64(10 / Coef_Zoom));
    outline->APointille(true, {dash, dash});
    outline->x_modif = 1;
    outline->y_modif = 1;
    outline->isModif = true;
    Objet_Drag = Dim_Liste;
    outline->LPointsX.Append(x);
    outline->LPointsY.Append(y);
    return true;
  });
}

// Rebuilds the selection list from the objects' isSelected flags; i must be the last object, as
// the end of the list is what gets dropped below.
void WDessin::Select_In_Polygon(std::int64_t i) {
  Guarded("WDessin:Select_In_Polygon", [&] {
    const Ref<Objet_Dessin> outline = Liste_Objet[i];
    NbSelected = 0;
    // Index 0 stays as an unused slot, so the Append calls below fill from 1. The isSelected flags
    // are not cleared here.
    Liste_Selected.Redim(0);
    const Ref<Objet_Dessin>& box = Liste_Objet[0];
    // Object 0 takes the outline's bounds, so the rectangle test can rule objects out before the
    // polygon test.
    box->LPointsX[0] = outline->Min_x;
    box->LPointsY[0] = outline->Min_y;
    box->LPointsX[1] = outline->Max_x;
    box->LPointsY[1] = outline->Max_y;
    box->Min_Max();

    std::set<std::int64_t> incomplete;
    for (std::int64_t k = 0; k <= Tab_Layers.LastIndex(); ++k) {
      if (!ToolSupport::SelectableLayer(*this, k)) continue;
      const Ref<Layer>& layer = Tab_Layers[k];
      for (std::int64_t n = layer->first_object; n < layer->first_object + layer->nombre_object;
           ++n) {
        const Ref<Objet_Dessin>& o = Liste_Objet[n];
        // A toggle: an enclosed object that was already selected leaves the selection.
        if (o->is_In_Rect(box) && Geometrie::Objet_In_Polygon(o, outline))
          o->isSelected = !o->isSelected;
        if (o->isSelected) {
          NbSelected += 1;
          Liste_Selected.Append(n);
        } else if (o->isGrouped) {
          // One unselected member is enough to mark its whole group.
          incomplete.insert(o->LastGroupNumber());
        }
      }
    }
    // A group stays selected only when all its members are.
    for (std::int64_t p = NbSelected; p >= 1; --p) {
      const Ref<Objet_Dessin>& o = Liste_Objet[Liste_Selected[p]];
      if (!o->isGrouped || !incomplete.count(o->LastGroupNumber())) continue;
      o->isSelected = false;
      // Going from the last entry down, a removal shifts only entries already checked.
      Liste_Selected.Remove(p);
      NbSelected -= 1;
    }
    Num_Displayed = NbSelected;
    if (Module1::mEdit_Palette)
      Module1::mEdit_Palette->Update_NbSelected(Num_Displayed, NbSelected);
    Dim_Liste -= 1;
    Liste_Objet.Redim(Dim_Liste);
    MenuBar::Refresh();
    UpdateWPictAndRedraw();
  });
}
