// The parallels command (Action > "Parallels...", and Edit > "Parallels..."
// for the settings alone), the parallels tool's click, and the dispatch of
// each selected object to the copies of its kind.
#include <unordered_set>

#include "core/Module1.h"
#include "core/ToolId.h"
#include "document/DialogParallel.h"
#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "document/WDessin_ToolSupport.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_RRect.h"
#include "objects/Objet_Rect.h"
#include "objects/Objet_Spline.h"
#include "tools/parallels/ParallelSeries.h"

void WDessin::DoParallele(std::int64_t nbIn, double dIn, std::int64_t nbOut, double dOut) {
  Guarded("WDessin:DoParallele", [&] {
    nbIn = Parallels::ClampCount(nbIn);
    nbOut = Parallels::ClampCount(nbOut);
    dIn = Parallels::FiniteDistance(dIn);
    dOut = Parallels::FiniteDistance(dOut);
    for (std::int64_t i = 1; i <= NbSelected; ++i) {
      const std::int64_t k = Liste_Selected[i];
      const Ref<Objet_Dessin> o = Liste_Objet[k];
      if (o.as<Objet_Line>())
        DoParalleleLine(k, nbIn, dIn, nbOut, dOut);
      else if (o.as<Objet_Arc>())
        DoParalleleArc(k, nbIn, dIn, nbOut, dOut);
      else if (o.as<Objet_Oval>())
        DoParalleleOval(k, nbIn, dIn, nbOut, dOut);
      else if (o.as<Objet_Polygon>())
        DoParallelePolygon(k, nbIn, dIn, nbOut, dOut, true);
      else if (o.as<Objet_Spline>())
        DoParalleleSpline(k, nbIn, dIn, nbOut, dOut);
      else if (o.as<Objet_Rect>())
        DoParalleleRect(k, nbIn, dIn, nbOut, dOut);
      else if (o.as<Objet_RRect>())
        DoParalleleRRect(k, nbIn, dIn, nbOut, dOut);
    }
  });
}

namespace {

// The stored settings, counts within bounds and distances finite.
void DoStoredParallels(WDessin& d) {
  d.DoParallele(Module1::g_para_NbFoisIn, Module1::g_para_DecalIn, Module1::g_para_NbFoisOut,
                Module1::g_para_DecalOut);
}

// The copies after the layer runs join their layers' runs, in one pass;
// the cached picture is told where each one landed.
void PlaceCopies(WDessin& d, DocumentEdit& edit) {
  const std::int64_t n = d.ObjetsHierarchises();
  if (n >= d.Dim_Liste) return;
  std::unordered_set<const Objet_Dessin*> copies;
  for (std::int64_t i = n + 1; i <= d.Dim_Liste; ++i) copies.insert(d.Liste_Objet[i].get());
  d.Hierarchise_Objets(n + 1);
  for (std::int64_t i = 1; i <= d.Dim_Liste; ++i)
    if (copies.contains(d.Liste_Objet[i].get())) edit.Object_Touched(i);
}

}  // namespace

void WDessin::DialParallele(bool apply) {
  Guarded("WDessin:DialParallele", [&] {
    DialogParallel dialog;
    dialog.ShowModal();
    if (dialog.IsOK && apply) {
      DocumentEdit edit(*this);
      // Reported first: whatever a failure leaves is still one step.
      edit.Objects_Changed();
      DoStoredParallels(*this);
      // Nothing stays selected; the sources come back into the picture.
      for (std::int64_t i = 1; i <= NbSelected; ++i) edit.Deselected(Liste_Selected[i]);
      for (std::int64_t i = 1; i <= Dim_Liste; ++i) Liste_Objet[i]->isSelected = false;
      edit.Clear_Selection();
      PlaceCopies(*this, edit);
    }
  });
  Update_Mouse_Cursor();
}

bool WDessin::DoToolParallel() {
  Do_Find_Object_Clicked(1);
  if (NbSelected <= 0) {
    gesture.MMouseDown = 0;
    Module1::fl_MouseDown = false;
    ToolSupport::Palette().DoSelectTools(Tool::Arrow);
    Update_Mouse_Cursor();
    return true;
  }
  {
    DocumentEdit edit(*this);
    edit.Objects_Changed();
    DoStoredParallels(*this);
    for (std::int64_t j = 1; j <= NbSelected; ++j) {
      edit.Deselected(Liste_Selected[j]);
      Liste_Objet[Liste_Selected[j]]->isSelected = false;
    }
    edit.Clear_Selection();
    const std::int64_t n = ObjetsHierarchises();
    if (n < Dim_Liste) {
      // The copies are selected alone, outside every group.
      for (std::int64_t i = n + 1; i <= Dim_Liste; ++i) {
        const Ref<Objet_Dessin>& copy = Liste_Objet[i];
        copy->isSelected = true;
        copy->isGrouped = false;
        copy->Num_Group.clear();
      }
      Hierarchise_Objets(n + 1);
      Update_SelectedListe();
      edit.Selection_Changed();
    }
  }
  if (Module1::fl_SelectOneTime) {
    gesture.MMouseDown = 0;
    Module1::fl_MouseDown = false;
    ToolSupport::Palette().DoSelectTools(Tool::Arrow);
    Update_Mouse_Cursor();
  }
  return true;
}
