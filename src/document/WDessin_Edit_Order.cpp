// Sending the selection to the back or the front of its layer: within each
// visible layer's run the selected objects go first (back) or last (front),
// each group keeping its own order, one stable partition per run; or one
// step back or forward, each selected object changing places with its
// neighbour in the run, one swap each.
#include <QtGui/QCursor>
#include <algorithm>
#include <functional>
#include <utility>

#include "core/CursorId.h"
#include "core/Edit_Palette.h"
#include "document/DocumentEdit.h"
#include "document/DocumentHost.h"
#include "document/WDessin_ToolSupport.h"

namespace {

// Runs that do not lie within the list are refused before anything moves.
void CheckOrderRuns(const WDessin& d) {
  for (const Ref<Layer>& layer : d.drawing.Tab_Layers) {
    if (layer->nombre_object < 0 || layer->first_object < 1 ||
        layer->first_object + layer->nombre_object - 1 > d.Dim_Liste)
      throw OutOfBoundsException();
  }
}

// Reorders every visible layer's run; the moved objects lose their
// selection.
void ReorderRunsBySelection(DocumentEdit& edit, bool selectedFirst) {
  WDessin& d = edit.doc();
  CheckOrderRuns(d);
  std::vector<Ref<Objet_Dessin>> list = d.Liste_Objet.vec();
  for (const Ref<Layer>& layer : d.drawing.Tab_Layers) {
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

// One step back (or forward) in every visible layer's run: the walk goes
// the way the objects move, so that each visits every object once and moves
// each selected one by one place at most. The moved objects lose their
// selection.
void StepRunsBySelection(DocumentEdit& edit, bool backward) {
  WDessin& d = edit.doc();
  CheckOrderRuns(d);
  std::vector<Ref<Objet_Dessin>> list = d.Liste_Objet.vec();
  for (const Ref<Layer>& layer : d.drawing.Tab_Layers) {
    if (!layer->Fl_Visible || layer->nombre_object == 0) continue;
    const std::int64_t first = layer->first_object;
    const std::int64_t last = first + layer->nombre_object - 1;
    auto at = [&](std::int64_t j) -> Ref<Objet_Dessin>& {
      return list[static_cast<std::size_t>(j)];
    };
    if (backward) {
      for (std::int64_t j = first; j <= last; ++j) {
        if (!at(j)->isSelected) continue;
        at(j)->isSelected = false;
        if (j > first) std::swap(at(j), at(j - 1));
      }
    } else {
      for (std::int64_t j = last; j >= first; --j) {
        if (!at(j)->isSelected) continue;
        at(j)->isSelected = false;
        if (j < last) std::swap(at(j), at(j + 1));
      }
    }
  }
  edit.Replace_List(std::move(list));
  // The stacking changed: a whole snapshot.
  edit.Changed();
}

// What the four commands do: reorder, drop the selection, refresh, one
// snapshot. After sending to the back or the front a selected object on a
// hidden layer keeps its mark and stays selected, and the edit palette shows
// it as after any command that leaves a selection; after one step nothing
// is selected any more, and no object keeps its mark.
void SendSelection(WDessin& d, const std::function<void(DocumentEdit&)>& reorder, bool keepHidden) {
  DocumentEdit edit(d);
  Cursors::SetApplicationCursor(QCursor(Qt::WaitCursor));
  Module1::cur_Cursor = Cursor::None;
  reorder(edit);
  if (keepHidden) {
    // A selected object on a hidden layer neither moves nor loses its mark:
    // the list is rebuilt from the marks so that both stay in step.
    d.Rebuild_SelectedListe();
  } else {
    for (std::int64_t i = 0; i <= d.Dim_Liste; ++i) d.Liste_Objet[i]->isSelected = false;
    edit.Clear_Selection();
  }
  edit.Selection_Changed();
  d.Efface_EditPalette(true);
  if (d.drawing.Actif_Layer >= 0 && d.drawing.Actif_Layer <= d.drawing.Tab_Layers.LastIndex())
    d.file.w_Data_Prefs->echelle = d.drawing.Tab_Layers[d.drawing.Actif_Layer]->Scale;
  if (Module1::mEdit_Palette) Module1::mEdit_Palette->Show_Scale(d.file.w_Data_Prefs->echelle);
  if (d.NbSelected > 0) {
    d.Show_Last_Selected();
    if (Module1::mEdit_Palette)
      Module1::mEdit_Palette->Update_NbSelected(d.gesture.Num_Displayed, d.NbSelected);
  }
  d.Update_Mouse_Cursor();
}

}  // namespace

void WDessin::Rebuild_SelectedListe() {
  DocumentEdit edit(*this, DocumentEdit::Quiet);
  edit.Resize_Selection(0);
  for (std::int64_t i = 1; i <= Dim_Liste; ++i) {
    if (!Liste_Objet[i]->isSelected) continue;
    edit.Select_Append(i);
  }
}

void WDessin::DoSendToBack() {
  Guarded("WDessin:DoSendToBack", [&] {
    SendSelection(
        *this, [](DocumentEdit& edit) { ReorderRunsBySelection(edit, true); }, true);
  });
}

void WDessin::DoSendToFront() {
  Guarded("WDessin:DoPutInFrontOf", [&] {
    SendSelection(
        *this, [](DocumentEdit& edit) { ReorderRunsBySelection(edit, false); }, true);
  });
}

void WDessin::DoSendBackward() {
  Guarded("WDessin:DoSendBackward", [&] {
    SendSelection(
        *this, [](DocumentEdit& edit) { StepRunsBySelection(edit, true); }, false);
  });
}

void WDessin::DoSendForward() {
  Guarded("WDessin:DoSendForward", [&] {
    SendSelection(
        *this, [](DocumentEdit& edit) { StepRunsBySelection(edit, false); }, false);
  });
}
