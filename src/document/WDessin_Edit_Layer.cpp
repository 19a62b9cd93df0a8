// Putting the selection on another layer: copy, delete, paste into the
// target layer, as one undo step. Nothing is lost on the way: the selection
// is deleted only once it is wholly copied, and a paste that fails puts the
// drawing back as it was.
#include <vector>

#include "document/DocumentEdit.h"
#include "document/DocumentHost.h"
#include "document/WDessin.h"
#include "document/WDessin_ToolSupport.h"

namespace {

// What the command may have to put back.
struct PutOnLayerState {
  std::vector<Ref<Objet_Dessin>> objects;
  std::vector<std::pair<std::int64_t, std::int64_t>> runs;
  CheckedArray<std::int64_t> selected;
  std::int64_t nbSelected = 0;
  std::int64_t groups = 0;
  std::int64_t active = 0;
};

PutOnLayerState SavePutOnLayerState(WDessin& d) {
  PutOnLayerState s;
  s.objects = d.Liste_Objet.vec();
  for (const Ref<Layer>& layer : d.drawing.Tab_Layers)
    s.runs.emplace_back(layer->first_object, layer->nombre_object);
  s.selected = d.Liste_Selected;
  s.nbSelected = d.NbSelected;
  s.groups = d.drawing.Nb_groupe;
  s.active = d.drawing.Actif_Layer;
  return s;
}

void RestorePutOnLayerState(DocumentEdit& edit, const PutOnLayerState& s) {
  WDessin& d = edit.doc();
  edit.Replace_List(s.objects);
  for (std::size_t k = 0; k < s.runs.size(); ++k)
    edit.Set_Run(static_cast<std::int64_t>(k), s.runs[k].first, s.runs[k].second);
  for (const Ref<Objet_Dessin>& o : d.Liste_Objet) o->isSelected = false;
  edit.Set_Selection(s.selected, s.nbSelected);
  for (std::int64_t i = 1; i <= d.NbSelected; ++i)
    d.Liste_Objet[d.Liste_Selected[i]]->isSelected = true;
  d.drawing.Nb_groupe = s.groups;
  d.drawing.Actif_Layer = s.active;
  edit.Objects_Changed();
  edit.Redraw_Whole();
  // Everything is as it was: no step.
  edit.No_Step();
}

}  // namespace

void WDessin::DoPutOnLayer(std::int64_t n) {
  Guarded("WDessin:DoPutOnLayer", [&] {
    // Scripts and stale menus can name a layer that is not there.
    if (n < 0 || n > drawing.Tab_Layers.LastIndex() || NbSelected < 1) return;
    if (RefusedWhileBuilding()) return;
    DocumentEdit edit(*this);
    const PutOnLayerState before = SavePutOnLayerState(*this);
    if (!Copy_Selection()) return;
    Tools_Palette& tools = ToolSupport::Palette();
    bool moved = false;
    if (Clear_Selection(false)) {
      drawing.Actif_Layer = n;
      moved = Liste_Paste(true) != 0;
    }
    if (moved) {
      // The step records the active layer it leaves, so that redo keeps it.
      drawing.Actif_Layer = before.active;
      edit.Changed();
    } else {
      RestorePutOnLayerState(edit, before);
    }
    // The clipboard served only this move.
    tools.Liste_Copie.Redim(0);
    tools.Dim_Copie = 0;
    edit.Selection_Changed();
  });
}
