// The lasso: its press starts a dashed outline after every layer run, each
// drag step previews what it encloses, and the release selects that and
// takes the outline away. A press whose release never comes takes the
// outline away too.
#include <vector>

#include "core/CursorId.h"
#include "core/Edit_Palette.h"
#include "core/TPointille.h"
#include "document/DocumentHost.h"
#include "document/WDessin_Select_Pass.h"
#include "document/WDessin_ToolSupport.h"
#include "geometry/Geometrie.h"
#include "geometry/Geometrie_ContainmentAid.h"
#include "platform/Numbers.h"

namespace {

// Scratch flags kept between drag steps, so that a step allocates nothing.
std::vector<char>& LassoScratch() {
  static std::vector<char> scratch;
  return scratch;
}

// The bounds rectangle (list element 0) takes the outline's bounds.
void LassoBounds(WDessin& d, double minx, double miny, double maxx, double maxy) {
  const Ref<Objet_Dessin>& r = d.Liste_Objet[0];
  r->LPointsX[0] = minx;
  r->LPointsY[0] = miny;
  r->LPointsX[1] = maxx;
  r->LPointsY[1] = maxy;
  r->Min_Max();
}

// The bounds of the outline's points as the drag has left them. The outline
// keeps its own until the release: changing them would make the drawing's
// index rebuild at every step.
void LassoBoundsOfPoints(WDessin& d, const Objet_Dessin& outline) {
  const auto& xs = outline.LPointsX;
  const auto& ys = outline.LPointsY;
  if (xs.LastIndex() < 0)
    return LassoBounds(d, outline.Min_x, outline.Min_y, outline.Max_x, outline.Max_y);
  double minx = xs[0], maxx = xs[0], miny = ys[0], maxy = ys[0];
  for (long i = 1; i <= xs.LastIndex(); ++i) {
    if (xs[i] > maxx) maxx = xs[i];
    if (ys[i] > maxy) maxy = ys[i];
    if (xs[i] < minx) minx = xs[i];
    if (ys[i] < miny) miny = ys[i];
  }
  LassoBounds(d, minx, miny, maxx, maxy);
}

// The objects the outline would select, in list order by layer, with the
// group rule applied; flags are never written here.
std::vector<std::int64_t> RunLasso(WDessin& d, const Ref<Objet_Dessin>& outline,
                                   SelectionPass::Flags& flags, ToolSupport::MovedOnWatch* movedOn,
                                   SelectionWalk walk) {
  const Ref<Objet_Dessin>& box = d.Liste_Objet[0];
  SelectionPass::Shape shape;
  SelectionPass::BoundsOfRect(*box, shape);
  shape.plainWalk = walk.plainWalk;
  // The bounds first; the outline, its edges prepared once for the pass, is
  // followed only for objects inside them.
  const Geometrie::PreparedOutline edges(outline->LPointsX, outline->LPointsY);
  if (walk.plainContainment) {
    shape.hit = [&](const Ref<Objet_Dessin>& o) {
      return o->is_In_Rect(box) && Geometrie::Objet_In_Polygon(o, outline, edges);
    };
    return SelectionPass::Run(d, shape, flags, movedOn);
  }
  // The cells answer for most points of objects well inside or outside the
  // outline; the polygons of curved objects are kept between steps.
  const Geometrie::OutlineCells cells(outline->LPointsX, outline->LPointsY, edges);
  Geometrie::ContainmentPolygons& kept = SelectionPass::KeptPolygons(d);
  shape.hit = [&](const Ref<Objet_Dessin>& o) {
    return o->is_In_Rect(box) && Geometrie::Objet_In_Polygon(o, outline, edges, cells, &kept);
  };
  return SelectionPass::Run(d, shape, flags, movedOn);
}

}  // namespace

bool WDessin::DoToolLasso() {
  Module1::Display_Cursor(Cursor::Lasso);
  const double sx = gesture.Pointer.x - display.deltax;
  const double sy = gesture.Pointer.y - display.deltay;
  gesture.XP = sx;
  gesture.YP = sy;
  if (!ToolSupport::ShiftOrKey39Down()) Deselect_All(true);
  // An outline a lost release left behind goes first.
  Drop_Lasso_Outline();
  DocumentEdit edit(*this, DocumentEdit::Quiet);
  Add_Polygon(sx, sy, ObjectStyle{.width = 0, .lineColour = Module1::g_IsDarkMode ? 253 : 250});
  const Ref<Objet_Dessin> outline = Liste_Objet[Dim_Liste];
  outline->isSelected = false;
  const double dash = static_cast<double>(Numbers::RoundToInt64(10 / display.Coef_Zoom));
  outline->APointille(true, {dash, dash});
  outline->x_modif = 1;
  outline->y_modif = 1;
  outline->isModif = true;
  gesture.Objet_Drag = Dim_Liste;
  selectionPreview.lassoOutline_ = Dim_Liste;
  outline->LPointsX.Append(outline->LPointsX[0]);
  outline->LPointsY.Append(outline->LPointsY[0]);
  SelectionPass::BeginGesture(*this);
  return true;
}

void WDessin::Drop_Lasso_Outline() {
  Guarded("WDessin:Drop_Lasso_Outline", [&] {
    const std::int64_t i = selectionPreview.lassoOutline_;
    selectionPreview.lassoOutline_ = 0;
    SelectionPass::EndGesture(*this);
    selectionPreview.Liste_PreviewSelected.clear();
    selectionPreview.Liste_PreviewDeselected.clear();
    // Only the last object, outside every layer run, is ever an outline.
    if (i < 1 || i != Dim_Liste || Dim_Liste <= ObjetsHierarchises()) return;
    DocumentEdit(*this, DocumentEdit::Quiet).Resize_List(Dim_Liste - 1);
    Objects_Changed();
    if (gesture.Objet_Drag == i) gesture.Objet_Drag = 0;
  });
}

void WDessin::Select_In_Polygon(std::int64_t p) {
  Guarded("WDessin:Select_In_Polygon", [&] {
    DocumentEdit edit(*this, DocumentEdit::NoUndo);
    const Ref<Objet_Dessin> outline = Liste_Objet[p];
    edit.Resize_Selection(0);
    LassoBounds(*this, outline->Min_x, outline->Min_y, outline->Max_x, outline->Max_y);
    SelectionPass::Flags flags(*this, LassoScratch());
    const std::vector<std::int64_t> found = RunLasso(*this, outline, flags, nullptr, {});
    SelectionPass::EndGesture(*this);
    for (std::int64_t n = 1; n <= Dim_Liste; ++n)
      if (flags.Turned(n)) Liste_Objet[n]->isSelected = !Liste_Objet[n]->isSelected;
    for (std::int64_t n : found) edit.Select_Append(n);
    gesture.Num_Displayed = NbSelected;
    if (Module1::mEdit_Palette) Module1::mEdit_Palette->Update_NbSelected(NbSelected, NbSelected);
    selectionPreview.lassoOutline_ = p;
    Drop_Lasso_Outline();
    edit.Selection_Changed();
  });
}

// The pointer position served only to tell whether the user moved on, which
// the window's count of pointer moves now tells.
void WDessin::Select_In_Polygon_Live(std::int64_t p, std::int64_t, std::int64_t,
                                     SelectionWalk walk) {
  Guarded("WDessin:Select_In_Polygon_Live", [&] {
    selectionPreview.Liste_PreviewSelected.clear();
    selectionPreview.Liste_PreviewDeselected.clear();
    const Ref<Objet_Dessin> outline = Liste_Objet[p];
    LassoBoundsOfPoints(*this, *outline);
    outline->CLine = Module1::g_IsDarkMode ? 253 : 250;
    SelectionPass::Flags flags(*this, LassoScratch());
    ToolSupport::MovedOnWatch movedOn(*this, true);
    for (std::int64_t n : RunLasso(*this, outline, flags, &movedOn, walk))
      selectionPreview.Liste_PreviewSelected.Append(n);
    for (std::int64_t s = 1; s <= NbSelected; ++s) {
      const std::int64_t n = Liste_Selected[s];
      if (ToolSupport::ValidObject(*this, n) && flags.Turned(n))
        selectionPreview.Liste_PreviewDeselected.Append(n);
    }
    const std::int64_t k = selectionPreview.Liste_PreviewSelected.Count();
    if (k > 0 && Module1::mEdit_Palette) Module1::mEdit_Palette->Expand();
    if (k > 0 && NbSelected <= 0) selectionPreview.Fl_LiveSelection = true;
    if (Module1::mEdit_Palette) Module1::mEdit_Palette->Show_Count(k);
    DocumentHost::instance().RefreshMenus();
  });
}
