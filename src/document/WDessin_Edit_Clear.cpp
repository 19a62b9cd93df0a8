// Deleting the selection: one pass filters the list, one pass rebuilds the
// layer runs and the selection, whatever the number of objects deleted.
#include <vector>

#include "core/Edit_Palette.h"
#include "document/DocumentEdit.h"
#include "document/DocumentHost.h"
#include "document/WDessin.h"
#include "document/WDessin_ToolSupport.h"

void WDessin::Liste_Clear(bool withUndo) { Clear_Selection(withUndo); }

bool WDessin::Clear_Selection(bool withUndo) {
  return Guarded("WDessin:Liste_Clear", false, [&] {
    DocumentEdit edit(*this, withUndo ? DocumentEdit::Default : DocumentEdit::NoUndo);
    std::int64_t locked = 0;
    for (std::int64_t i = 1; i <= NbSelected; ++i)
      if (Liste_Objet[Liste_Selected[i]]->isLocked) locked += 1;

    const long lastLayer = drawing.Tab_Layers.LastIndex();
    if (NbSelected == Dim_Liste && locked == 0) {
      // Everything goes: no filtering needed.
      edit.Resize_List(0);
      for (long k = 0; k <= lastLayer; ++k) edit.Place_Run(*drawing.Tab_Layers[k], 1, 0);
    } else {
      // The kept objects keep their order, so the list stays ordered by layer.
      std::vector<Ref<Objet_Dessin>> kept;
      kept.reserve(Liste_Objet.vec().size());
      kept.push_back(Liste_Objet[0]);
      for (std::int64_t i = 1; i <= Dim_Liste; ++i) {
        const Ref<Objet_Dessin>& o = Liste_Objet[i];
        if (o->isLocked || !o->isSelected) kept.push_back(o);
      }
      // Count the runs before anything changes, so that a bad layer number
      // leaves the drawing as it was.
      std::vector<std::int64_t> counts(static_cast<std::size_t>(lastLayer + 1), 0);
      for (std::size_t i = 1; i < kept.size(); ++i) {
        const std::int64_t L = kept[i]->Num_Layer;
        if (L < 0 || L > lastLayer) throw OutOfBoundsException();
        counts[static_cast<std::size_t>(L)] += 1;
      }
      edit.Swap_List(kept);
      std::int64_t first = 1;
      for (long k = 0; k <= lastLayer; ++k) {
        edit.Place_Run(*drawing.Tab_Layers[k], first, counts[static_cast<std::size_t>(k)]);
        first += counts[static_cast<std::size_t>(k)];
      }
    }
    edit.Objects_Changed();
    edit.Selection_Changed();
    snap.Last_Attirant = 0;
    snap.Last_Attirant2 = 0;
    edit.Resize_Selection(0);
    Efface_EditPalette(true);
    // The locked objects that stayed are still selected, in list order.
    if (locked > 0) {
      for (std::int64_t i = 1; i <= Dim_Liste; ++i) {
        if (!Liste_Objet[i]->isSelected) continue;
        edit.Select_Append(i);
      }
    }
    if (NbSelected > 0) {
      gesture.Num_Displayed = NbSelected;
      if (Module1::mEdit_Palette) Module1::mEdit_Palette->Update_NbSelected(NbSelected, NbSelected);
    }
    return true;
  });
}
