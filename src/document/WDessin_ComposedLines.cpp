// Action > Breakdown: the one selected composed line becomes the objects its
// layout shows, selected and, two or more, grouped.
#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "objects/Objet_ComposedLine.h"

void WDessin::DoDecomposeCL() {
  Guarded("WDessin:DoDecomposeCL", [&] {
    if (NbSelected != 1) return;
    const std::int64_t at = Liste_Selected[1];
    const Ref<Objet_ComposedLine> line = Liste_Objet[at].as<Objet_ComposedLine>();
    if (!line) return;
    DocumentEdit edit(*this);
    // The very copies of the layout, as they were last laid out and drawn.
    CheckedArray<Ref<Objet_Dessin>> pieces;
    std::swap(pieces, line->drawnObjects);
    edit.Reserve_Objects(pieces.Count());
    for (const Ref<Objet_Dessin>& o : pieces) {
      o->isSelected = true;
      Adopt_Object(o);
      edit.Append_Object(o);
    }
    edit.Take_Object(at);
    edit.Objects_Changed();
    // The pieces end their layer's run, in the layout's order.
    Ordonne_Liste();
    Rebuild_SelectedListe();
    edit.Selection_Changed();
    gesture.Num_Displayed = NbSelected;
    if (Module1::mEdit_Palette) Module1::mEdit_Palette->Update_NbSelected(NbSelected, NbSelected);
    Group_Selection();
  });
}
