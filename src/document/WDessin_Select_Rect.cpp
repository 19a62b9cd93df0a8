// Selecting with the arrow tool's marquee: the release makes the selection,
// and each drag step previews it. Both run one pass on scratch flags, so the
// preview never touches the objects and the release changes them only once
// the pass is complete.
#include <unordered_set>
#include <vector>

#include "app/MenuDescription.h"
#include "document/WDessin_ToolSupport.h"
#include "geometry/Geometrie.h"
#include "palettes/Edit_Palette.h"

namespace {

// Scratch flags kept between drag steps, so that a step allocates nothing.
std::vector<char>& MarqueeScratch() {
  static std::vector<char> scratch;
  return scratch;
}

// The selection state an object would end with: its own flag, turned over
// where the pass says so.
class MarqueeFlags {
 public:
  MarqueeFlags(const WDessin& d, std::vector<char>& scratch) : d_(d), turned_(scratch) {
    turned_.assign(static_cast<std::size_t>(d.Liste_Objet.LastIndex() + 1), 0);
  }
  bool Selected(std::int64_t n) const {
    return d_.Liste_Objet[n]->isSelected != (turned_[static_cast<std::size_t>(n)] != 0);
  }
  void Set(std::int64_t n, bool v) {
    turned_[static_cast<std::size_t>(n)] = d_.Liste_Objet[n]->isSelected != v ? 1 : 0;
  }
  void Turn(std::int64_t n) { turned_[static_cast<std::size_t>(n)] ^= 1; }
  bool Turned(std::int64_t n) const { return turned_[static_cast<std::size_t>(n)] != 0; }

 private:
  const WDessin& d_;
  std::vector<char>& turned_;
};

struct MarqueePass {
  std::vector<std::int64_t> selected;  // what the release would list, in order
};

// Crossing mode when the preference is on and the pointer is at or left of
// the press point; inside mode otherwise.
bool MarqueeCrosses(const WDessin& d, std::int64_t px) {
  return d.w_Data_Prefs->fl_Option_InCutted &&
         !(static_cast<double>(px) / d.Coef_Zoom - d.deltax - Module1::XMDown > 0);
}

// The objects the rectangle r takes, by the group rules of the mode. With
// a pointer check, the first pass stops once the pointer has moved on; with
// a criteria filter, objects failing it are left as they are.
MarqueePass RunMarquee(WDessin& d, const Ref<Objet_Dessin>& r, bool crossing, MarqueeFlags& flags,
                       ToolSupport::MovedOn* movedOn, bool criteria) {
  MarqueePass pass;
  std::unordered_set<std::int64_t> touched;
  std::unordered_set<std::int64_t> broken;
  const Objet_Dessin& box = *r;
  auto hit = [&](const Ref<Objet_Dessin>& o) {
    if (o->is_In_Rect(r)) return true;
    // A crossing needs the bounds to meet before the outline is followed.
    return crossing && ToolSupport::BoxesMeet(*o, box) && Geometrie::Objet_Cut_By(o, r);
  };

  for (std::int64_t k = 0; k <= d.Tab_Layers.LastIndex(); ++k) {
    if (!ToolSupport::SelectableLayer(d, k)) continue;
    const Ref<Layer>& l = d.Tab_Layers[k];
    for (std::int64_t n = l->first_object; n <= l->first_object + l->nombre_object - 1; ++n) {
      if (movedOn && (*movedOn)()) break;
      const Ref<Objet_Dessin>& o = d.Liste_Objet[n];
      if (!(criteria && !d.OKSelectSpecial(n)) && hit(o)) flags.Turn(n);
      if (flags.Selected(n)) {
        pass.selected.push_back(n);
        if (crossing && o->isGrouped) touched.insert(o->LastGroupNumber());
      } else if (!crossing && o->isGrouped) {
        broken.insert(o->LastGroupNumber());
      }
    }
  }

  if (!crossing && !broken.empty()) {
    // A group stays only when all its members the pass reached are in.
    std::vector<std::int64_t> kept;
    kept.reserve(pass.selected.size());
    for (std::int64_t n : pass.selected) {
      const Ref<Objet_Dessin>& o = d.Liste_Objet[n];
      if (o->isGrouped && broken.count(o->LastGroupNumber()) != 0)
        flags.Set(n, false);
      else
        kept.push_back(n);
    }
    pass.selected.swap(kept);
  }
  if (crossing && !touched.empty()) {
    // Touching one member takes the group's members on the reached layers.
    for (std::int64_t k = 0; k <= d.Tab_Layers.LastIndex(); ++k) {
      if (!ToolSupport::SelectableLayer(d, k)) continue;
      const Ref<Layer>& l = d.Tab_Layers[k];
      for (std::int64_t n = l->first_object; n <= l->first_object + l->nombre_object - 1; ++n) {
        const Ref<Objet_Dessin>& o = d.Liste_Objet[n];
        if (!o->isGrouped || flags.Selected(n) || touched.count(o->LastGroupNumber()) == 0)
          continue;
        flags.Set(n, true);
        pass.selected.push_back(n);
      }
    }
  }
  return pass;
}

}  // namespace

void WDessin::Select_In_Rect(std::int64_t i, std::int64_t x, std::int64_t) {
  Guarded("WDessin:Select_In_Rect", [&] {
    const Ref<Objet_Dessin> r = Liste_Objet[i];
    MarqueeFlags flags(*this, MarqueeScratch());
    const MarqueePass pass = RunMarquee(*this, r, MarqueeCrosses(*this, x), flags, nullptr, false);
    NbSelected = 0;
    Liste_Selected.Redim(0);
    for (std::int64_t k = 0; k <= Tab_Layers.LastIndex(); ++k) {
      const Ref<Layer>& l = Tab_Layers[k];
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
    for (std::int64_t n : pass.selected) {
      NbSelected += 1;
      Liste_Selected.Append(n);
    }
    WP_NbSelected = -1;
    MenuBar::Refresh();
  });
}

void WDessin::Select_In_Rect_Live(std::int64_t i, std::int64_t px, std::int64_t py) {
  Guarded("WDessin:Select_In_Rect_Live", [&] {
    Liste_PreviewSelected.clear();
    Liste_PreviewDeselected.clear();
    const Ref<Objet_Dessin> r = Liste_Objet[i];
    // The rectangle as the drag has left it, corners in order.
    r->Min_Max();
    MarqueeFlags flags(*this, MarqueeScratch());
    ToolSupport::MovedOn movedOn(*this, QPoint(static_cast<int>(px), static_cast<int>(py)), true);
    const MarqueePass pass =
        RunMarquee(*this, r, MarqueeCrosses(*this, px), flags, &movedOn, Fl_SelectSpecial);
    for (std::int64_t n : pass.selected) Liste_PreviewSelected.Append(n);
    for (std::int64_t p = 1; p <= NbSelected; ++p) {
      const std::int64_t n = Liste_Selected[p];
      if (ToolSupport::ValidObject(*this, n) && !flags.Selected(n))
        Liste_PreviewDeselected.Append(n);
    }
    const std::int64_t k = Liste_PreviewSelected.Count();
    if (k > 0 && Module1::mEdit_Palette) Module1::mEdit_Palette->Expand();
    if (k > 0 && NbSelected <= 0) Fl_LiveSelection = true;
    if (Module1::mEdit_Palette) Module1::mEdit_Palette->Label16.Text = QString::number(k);
    MenuBar::Refresh();
  });
}
