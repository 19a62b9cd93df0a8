// Steps the conversion commands share: taking the converted sources out of
// the list in one pass, and the ending that rebuilds the selection from the
// objects' marks and shows the last selected object in the palettes.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "core/Translation.h"
#include "document/DialogEnterNumber.h"
#include "document/DocumentEdit.h"
#include "document/Layer.h"
#include "document/WDessin.h"
#include "platform/Services.h"

namespace Conversion {

// How many segments a line is cut into, asked with the prompt titled
// title. The count taken becomes the drawing's for the next prompt; one
// above the prompt's limit is refused with a beep (false). okClosed tells
// whether OK closed the prompt (Cancel leaves the count shown, "1" cutting
// nothing).
inline bool AskSegments(WDessin& d, const QString& title, bool* okClosed = nullptr) {
  DialogEnterNumber prompt;
  prompt.Title = title;
  prompt.Label1 = Translation::dc_nbSegments();
  prompt.EditField1 = QString::number(d.gesture.nbSeg);
  prompt.ShowModal();
  const std::int64_t n = prompt.Number();
  if (n > DialogEnterNumber::MaxCount) {
    Services::instance().Beep();
    return false;
  }
  d.gesture.nbSeg = n;
  if (okClosed) *okClosed = prompt.fl_isOK;
  return true;
}

// Removes the objects whose entry in gone (by list index) is set, in one
// pass. With updateRuns each one that stood in its layer's run leaves that
// run, as Delete_Objet would take it out; the later layers' runs move down.
inline void RemoveMarked(DocumentEdit& edit, const std::vector<char>& gone, bool updateRuns) {
  WDessin& d = edit.doc();
  const std::int64_t n = d.Dim_Liste;
  const long lastLayer = d.drawing.Tab_Layers.LastIndex();
  std::vector<std::int64_t> leaving(static_cast<std::size_t>(lastLayer + 1), 0);
  std::vector<Ref<Objet_Dessin>> kept;
  kept.reserve(static_cast<std::size_t>(n + 1));
  kept.push_back(d.Liste_Objet[0]);
  std::int64_t removed = 0;
  for (std::int64_t i = 1; i <= n; ++i) {
    const Ref<Objet_Dessin>& o = d.Liste_Objet[i];
    if (i >= static_cast<std::int64_t>(gone.size()) || !gone[static_cast<std::size_t>(i)]) {
      kept.push_back(o);
      continue;
    }
    removed += 1;
    const std::int64_t L = o->Num_Layer;
    if (L < 0 || L > lastLayer) continue;
    const Layer& layer = *d.drawing.Tab_Layers[L];
    if (i >= layer.first_object && i < layer.first_object + layer.nombre_object)
      leaving[static_cast<std::size_t>(L)] += 1;
  }
  if (removed == 0) return;
  edit.Replace_List(std::move(kept));
  if (!updateRuns) return;
  std::int64_t before = 0;
  for (long k = 0; k <= lastLayer; ++k) {
    const Layer& layer = *d.drawing.Tab_Layers[k];
    const std::int64_t out = leaving[static_cast<std::size_t>(k)];
    if (out != 0 || before != 0)
      edit.Set_Run(k, layer.first_object - before, layer.nombre_object - out);
    before += out;
  }
}

// The ending of a conversion: objects after the layer runs join their runs;
// the selection is rebuilt from the marks, in list order, keeping only the
// objects that keeps() accepts (the others lose their mark); the last one
// selected shows in the palettes, or the edit palette is cleared.
inline void FinishSelection(DocumentEdit& edit,
                            const std::function<bool(const Ref<Objet_Dessin>&)>& keeps) {
  WDessin& d = edit.doc();
  const std::int64_t s = d.ObjetsHierarchises();
  if (s < d.Dim_Liste) {
    d.Hierarchise_Objets(s + 1);
    edit.Objects_Changed();
  }
  edit.Clear_Selection();
  for (std::int64_t j = 1; j <= d.Dim_Liste; ++j) {
    const Ref<Objet_Dessin>& o = d.Liste_Objet[j];
    if (!o->isSelected) continue;
    if (keeps(o)) {
      edit.Add_Selected(j);
    } else {
      o->isSelected = false;
      edit.Deselected(j);
    }
  }
  if (d.NbSelected > 0) {
    d.Show_Last_Selected();
    if (Module1::mEdit_Palette)
      Module1::mEdit_Palette->Update_NbSelected(d.gesture.Num_Displayed, d.NbSelected);
  } else {
    d.Efface_EditPalette(true);
  }
}

}  // namespace Conversion
