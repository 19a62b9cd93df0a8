// Sending the selection to the back or the front of its layer: within each
// visible layer's run the selected objects go first (back) or last (front),
// each group keeping its own order. One stable partition per run.
#include <QtGui/QCursor>
#include <algorithm>

#include "core/CursorId.h"
#include "core/Edit_Palette.h"
#include "document/DocumentEdit.h"
#include "document/DocumentHost.h"
#include "document/WDessin_ToolSupport.h"

namespace {

// Reorders every visible layer's run; the moved objects lose their
// selection. Runs that do not lie within the list are refused before
// anything moves.
void ReorderRunsBySelection(DocumentEdit& edit, bool selectedFirst) {
  WDessin& d = edit.doc();
  for (const Ref<Layer>& layer : d.Tab_Layers) {
    if (layer->nombre_object < 0 || layer->first_object < 1 ||
        layer->first_object + layer->nombre_object - 1 > d.Dim_Liste)
      throw OutOfBoundsException();
  }
  std::vector<Ref<Objet_Dessin>> list = d.Liste_Objet.vec();
  for (const Ref<Layer>& layer : d.Tab_Layers) {
    if (!layer->Fl_Visible || layer->nombre_object == 0) continue;
    const auto first = list.begin() + layer->first_object;
    const auto last = first + layer->nombre_object;
    auto isSelected = [&](const Ref<Objet_Dessin>& o) { return o->isSelected == selectedFirst; };
    std::stable_partition(first, last, isSelected);
    for (auto it = first; it != last; ++it) (*it)->isSelected = false;
  }
  edit.Replace_List(std::move(list));
  // The stacking changed: a whole snapshot.
  edit.Changed();
}

// What both commands do: reorder, drop the selection, refresh, one snapshot.
void SendSelection(WDessin& d, bool toBack) {
  DocumentEdit edit(d);
  Cursors::SetApplicationCursor(QCursor(Qt::WaitCursor));
  Module1::cur_Cursor = Cursor::None;
  ReorderRunsBySelection(edit, toBack);
  // A selected object on a hidden layer neither moves nor loses its mark:
  // the list is rebuilt from the marks so that both stay in step.
  d.Rebuild_SelectedListe();
  edit.Selection_Changed();
  d.Efface_EditPalette(true);
  if (d.Actif_Layer >= 0 && d.Actif_Layer <= d.Tab_Layers.LastIndex())
    d.w_Data_Prefs->echelle = d.Tab_Layers[d.Actif_Layer]->Scale;
  if (Module1::mEdit_Palette)
    Module1::mEdit_Palette->EditField8.Text = QString::number(d.w_Data_Prefs->echelle);
  d.Update_Mouse_Cursor();
}

}  // namespace

void WDessin::Rebuild_SelectedListe() {
  nbSelected_ = 0;
  liste_Selected_.Redim(0);
  for (std::int64_t i = 1; i <= Dim_Liste; ++i) {
    if (!Liste_Objet[i]->isSelected) continue;
    nbSelected_ += 1;
    liste_Selected_.Append(i);
  }
}

void WDessin::DoSendToBack() {
  Guarded("WDessin:DoSendToBack", [&] { SendSelection(*this, true); });
}

void WDessin::DoSendToFront() {
  Guarded("WDessin:DoPutInFrontOf", [&] { SendSelection(*this, false); });
}
