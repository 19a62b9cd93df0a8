// Selecting with the arrow tool's marquee: the release makes the selection,
// and each drag step previews it. Both run one pass on scratch flags, so the
// preview never touches the objects and the release changes them only once
// the pass is complete.
#include <vector>

#include "core/Edit_Palette.h"
#include "document/DocumentHost.h"
#include "document/WDessin_Select_Pass.h"
#include "document/WDessin_ToolSupport.h"
#include "geometry/Geometrie.h"

namespace {

// Scratch flags kept between drag steps, so that a step allocates nothing.
std::vector<char>& MarqueeScratch() {
  static std::vector<char> scratch;
  return scratch;
}

// Crossing mode when the preference is on and the pointer is at or left of
// the press point; inside mode otherwise.
bool MarqueeCrosses(const WDessin& d, std::int64_t px) {
  return d.file.w_Data_Prefs->fl_Option_InCutted &&
         !(static_cast<double>(px) / d.display.Coef_Zoom - d.display.deltax - d.gesture.XMDown > 0);
}

// The objects the rectangle r takes, by the group rules of the mode. With
// a watch, the first pass stops once the user has moved on; with a criteria
// filter, objects failing it are left as they are.
std::vector<std::int64_t> RunMarquee(WDessin& d, const Ref<Objet_Dessin>& r, bool crossing,
                                     SelectionPass::Flags& flags,
                                     ToolSupport::MovedOnWatch* movedOn, bool criteria,
                                     SelectionWalk walk) {
  SelectionPass::Shape shape;
  SelectionPass::BoundsOfRect(*r, shape);
  shape.plainWalk = walk.plainWalk;
  shape.crossing = crossing;
  shape.criteria = criteria;
  const Objet_Dessin& box = *r;
  shape.hit = [&](const Ref<Objet_Dessin>& o) {
    if (o->is_In_Rect(r)) return true;
    // A crossing needs the bounds to meet before the outline is followed.
    return crossing && ToolSupport::BoxesMeet(*o, box) && Geometrie::Objet_Cut_By(o, r);
  };
  return SelectionPass::Run(d, shape, flags, movedOn);
}

}  // namespace

void WDessin::Select_In_Rect(std::int64_t i, std::int64_t x, std::int64_t) {
  Guarded("WDessin:Select_In_Rect", [&] {
    // The release that ends the marquee repaints.
    DocumentEdit edit(*this, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
    const Ref<Objet_Dessin> r = Liste_Objet[i];
    SelectionPass::Flags flags(*this, MarqueeScratch());
    const std::vector<std::int64_t> pass =
        RunMarquee(*this, r, MarqueeCrosses(*this, x), flags, nullptr, false, {});
    edit.Resize_Selection(0);
    for (std::int64_t k = 0; k <= drawing.Tab_Layers.LastIndex(); ++k) {
      const Ref<Layer>& l = drawing.Tab_Layers[k];
      const bool reached = ToolSupport::SelectableLayer(*this, k);
      for (std::int64_t n = l->first_object; n <= l->first_object + l->nombre_object - 1; ++n) {
        const Ref<Objet_Dessin>& o = Liste_Objet[n];
        if (!reached)
          // Kept by a Shift press on a layer selection no longer reaches:
          // it leaves, so that no command acts on an unlisted object.
          o->isSelected = false;
        else if (flags.Turned(n))
          o->isSelected = !o->isSelected;
      }
    }
    for (std::int64_t n : pass) edit.Select_Append(n);
    SelectionPass::EndGesture(*this);
    Selection_Changed();
    edit.Selection_Changed();
  });
}

// The pointer's y served only to tell whether the user moved on, which the
// window's count of pointer moves now tells.
void WDessin::Select_In_Rect_Live(std::int64_t i, std::int64_t px, std::int64_t,
                                  SelectionWalk walk) {
  Guarded("WDessin:Select_In_Rect_Live", [&] {
    selectionPreview.Liste_PreviewSelected.clear();
    selectionPreview.Liste_PreviewDeselected.clear();
    const Ref<Objet_Dessin> r = Liste_Objet[i];
    // The rectangle as the drag has left it, corners in order.
    r->Min_Max();
    SelectionPass::Flags flags(*this, MarqueeScratch());
    ToolSupport::MovedOnWatch movedOn(*this, true);
    for (std::int64_t n : RunMarquee(*this, r, MarqueeCrosses(*this, px), flags, &movedOn,
                                     Awaits(PointWait::Pick), walk))
      selectionPreview.Liste_PreviewSelected.Append(n);
    for (std::int64_t p = 1; p <= NbSelected; ++p) {
      const std::int64_t n = Liste_Selected[p];
      if (ToolSupport::ValidObject(*this, n) && !flags.Selected(n))
        selectionPreview.Liste_PreviewDeselected.Append(n);
    }
    const std::int64_t k = selectionPreview.Liste_PreviewSelected.Count();
    if (k > 0 && Module1::mEdit_Palette) Module1::mEdit_Palette->Expand();
    if (k > 0 && NbSelected <= 0) selectionPreview.Fl_LiveSelection = true;
    if (Module1::mEdit_Palette) Module1::mEdit_Palette->Show_Count(k);
    DocumentHost::instance().RefreshMenus();
  });
}
