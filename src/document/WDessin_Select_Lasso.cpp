// The lasso: its press starts a dashed outline after every layer run, each
// drag step previews what it encloses, and the release selects that and
// takes the outline away. A press whose release never comes takes the
// outline away too.
#include <unordered_set>
#include <vector>

#include "app/MenuDescription.h"
#include "document/WDessin_ToolSupport.h"
#include "geometry/Geometrie.h"
#include "objects/TPointille.h"
#include "palettes/Edit_Palette.h"
#include "platform/Numbers.h"
#include "ui/Module1_Cursors.h"

namespace {

// Scratch flags kept between drag steps, so that a step allocates nothing.
std::vector<char>& LassoScratch() {
  static std::vector<char> scratch;
  return scratch;
}

// The bounds rectangle (list element 0) takes the outline's bounds.
void LassoBounds(WDessin& d, const Ref<Objet_Dessin>& outline) {
  const Ref<Objet_Dessin>& r = d.Liste_Objet[0];
  r->LPointsX[0] = outline->Min_x;
  r->LPointsY[0] = outline->Min_y;
  r->LPointsX[1] = outline->Max_x;
  r->LPointsY[1] = outline->Max_y;
  r->Min_Max();
}

// The objects the outline would select, in list order by layer, with the
// group rule applied; `selected` answers an object's flag as the pass
// leaves it. Flags are never written here.
std::vector<std::int64_t> RunLasso(const WDessin& d, const Ref<Objet_Dessin>& outline,
                                   std::vector<char>& turned, ToolSupport::MovedOn* movedOn) {
  std::vector<std::int64_t> found;
  std::unordered_set<std::int64_t> broken;
  const Ref<Objet_Dessin>& box = d.Liste_Objet[0];
  auto selected = [&](std::int64_t n) {
    return d.Liste_Objet[n]->isSelected != (turned[static_cast<std::size_t>(n)] != 0);
  };
  for (std::int64_t k = 0; k <= d.Tab_Layers.LastIndex(); ++k) {
    if (!ToolSupport::SelectableLayer(d, k)) continue;
    const Ref<Layer>& l = d.Tab_Layers[k];
    for (std::int64_t n = l->first_object; n <= l->first_object + l->nombre_object - 1; ++n) {
      if (movedOn && (*movedOn)()) break;
      const Ref<Objet_Dessin>& o = d.Liste_Objet[n];
      // The bounds first; the outline is followed only for objects inside them.
      if (o->is_In_Rect(box) && Geometrie::Objet_In_Polygon(o, outline))
        turned[static_cast<std::size_t>(n)] ^= 1;
      if (selected(n))
        found.push_back(n);
      else if (o->isGrouped)
        broken.insert(o->LastGroupNumber());
    }
  }
  if (broken.empty()) return found;
  std::vector<std::int64_t> kept;
  for (std::int64_t n : found) {
    const Ref<Objet_Dessin>& o = d.Liste_Objet[n];
    if (o->isGrouped && broken.count(o->LastGroupNumber()) != 0)
      turned[static_cast<std::size_t>(n)] = o->isSelected ? 1 : 0;
    else
      kept.push_back(n);
  }
  return kept;
}

}  // namespace

bool WDessin::DoToolLasso() {
  Module1::Display_Cursor(270);
  const double sx = Geometrie::M_x - deltax;
  const double sy = Geometrie::M_y - deltay;
  Module1::XP = sx;
  Module1::YP = sy;
  if (!ToolSupport::ShiftOrKey39Down()) Deselect_All(true);
  // An outline a lost release left behind goes first.
  Drop_Lasso_Outline();
  Add_Polygon(sx, sy, 0, Module1::g_IsDarkMode ? 253 : 250, QString(), 0, QString(), false, false,
              false, false, 100, 100);
  const Ref<Objet_Dessin> outline = Liste_Objet[Dim_Liste];
  outline->isSelected = false;
  const double dash = static_cast<double>(Numbers::RoundToInt64(10 / Coef_Zoom));
  outline->APointille(true, {dash, dash});
  outline->x_modif = 1;
  outline->y_modif = 1;
  outline->isModif = true;
  Objet_Drag = Dim_Liste;
  lassoOutline_ = Dim_Liste;
  outline->LPointsX.Append(outline->LPointsX[0]);
  outline->LPointsY.Append(outline->LPointsY[0]);
  return true;
}

void WDessin::Drop_Lasso_Outline() {
  Guarded("WDessin:Drop_Lasso_Outline", [&] {
    const std::int64_t i = lassoOutline_;
    lassoOutline_ = 0;
    Liste_PreviewSelected.clear();
    Liste_PreviewDeselected.clear();
    // Only the last object, outside every layer run, is ever an outline.
    if (i < 1 || i != Dim_Liste || Dim_Liste <= ObjetsHierarchises()) return;
    Dim_Liste -= 1;
    Liste_Objet.Redim(Dim_Liste);
    Objects_Changed();
    if (Objet_Drag == i) Objet_Drag = 0;
  });
}

void WDessin::Select_In_Polygon(std::int64_t p) {
  Guarded("WDessin:Select_In_Polygon", [&] {
    const Ref<Objet_Dessin> outline = Liste_Objet[p];
    NbSelected = 0;
    Liste_Selected.Redim(0);
    LassoBounds(*this, outline);
    std::vector<char>& turned = LassoScratch();
    turned.assign(static_cast<std::size_t>(Liste_Objet.LastIndex() + 1), 0);
    const std::vector<std::int64_t> found = RunLasso(*this, outline, turned, nullptr);
    for (std::int64_t n = 1; n <= Dim_Liste; ++n)
      if (turned[static_cast<std::size_t>(n)] != 0)
        Liste_Objet[n]->isSelected = !Liste_Objet[n]->isSelected;
    for (std::int64_t n : found) {
      NbSelected += 1;
      Liste_Selected.Append(n);
    }
    Num_Displayed = NbSelected;
    if (Module1::mEdit_Palette) Module1::mEdit_Palette->Update_NbSelected(NbSelected, NbSelected);
    lassoOutline_ = p;
    Drop_Lasso_Outline();
    MenuBar::Refresh();
    UpdateWPictAndRedraw();
  });
}

void WDessin::Select_In_Polygon_Live(std::int64_t p, std::int64_t px, std::int64_t py) {
  Guarded("WDessin:Select_In_Polygon_Live", [&] {
    Liste_PreviewSelected.clear();
    Liste_PreviewDeselected.clear();
    const Ref<Objet_Dessin> outline = Liste_Objet[p];
    outline->Min_Max();
    LassoBounds(*this, outline);
    outline->CLine = Module1::g_IsDarkMode ? 253 : 250;
    std::vector<char>& turned = LassoScratch();
    turned.assign(static_cast<std::size_t>(Liste_Objet.LastIndex() + 1), 0);
    ToolSupport::MovedOn movedOn(*this, QPoint(static_cast<int>(px), static_cast<int>(py)), true);
    for (std::int64_t n : RunLasso(*this, outline, turned, &movedOn))
      Liste_PreviewSelected.Append(n);
    for (std::int64_t s = 1; s <= NbSelected; ++s) {
      const std::int64_t n = Liste_Selected[s];
      if (ToolSupport::ValidObject(*this, n) && turned[static_cast<std::size_t>(n)] != 0)
        Liste_PreviewDeselected.Append(n);
    }
    const std::int64_t k = Liste_PreviewSelected.Count();
    if (k > 0 && Module1::mEdit_Palette) Module1::mEdit_Palette->Expand();
    if (k > 0 && NbSelected <= 0) Fl_LiveSelection = true;
    if (Module1::mEdit_Palette) Module1::mEdit_Palette->Label16.Text = QString::number(k);
    MenuBar::Refresh();
  });
}
