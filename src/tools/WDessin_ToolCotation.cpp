// The end of a dimension's base line: its ends become the base points, the
// line goes, and the dimension of the tool waits for its placing press (the
// angular one once its two sides are found).
#include "core/Module1.h"
#include "core/ToolId.h"
#include "core/Tools_Palette.h"
#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "objects/Objet_Arc.h"
#include "tools/DimensionSupport.h"

void WDessin::DoToolCotation() {
  Guarded("WDessin:DoToolCotation", [&] {
    if (gesture.Fl_CoteS || gesture.Fl_CoteM) return;
    const Ref<Objet_Dessin> line = Liste_Objet[Dim_Liste];
    gesture.Clic_x1 = line->LPointsX[0];
    gesture.Clic_y1 = line->LPointsY[0];
    gesture.Clic_x2 = line->LPointsX[1];
    gesture.Clic_y2 = line->LPointsY[1];
    {
      DocumentEdit edit(*this, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
      edit.Truncate(Dim_Liste - 1);
      edit.Clear_Selection();
    }
    if (!Module1::mTools_Palette) throw NilObjectException();
    const Tool::Id tool = Module1::mTools_Palette->Tool_Selected;
    const bool onArc = snap.Last_Attirant >= 0 && snap.Last_Attirant <= Dim_Liste &&
                       Liste_Objet[snap.Last_Attirant].as<Objet_Arc>();
    if (gesture.Clic_x1 == gesture.Clic_x2 && gesture.Clic_y1 == gesture.Clic_y2 &&
        (tool != Tool::DimensionAngular || !onArc)) {
      // A click without a line only goes back to the arrow.
      Dimension::BackToArrow(*this);
    } else if (tool == Tool::DimensionSingle) {
      gesture.Fl_CoteS = true;
    } else if (tool == Tool::DimensionMultiple) {
      gesture.Fl_CoteS = true;
      gesture.Fl_CoteM = true;
    } else if (tool == Tool::DimensionAngular && snap.Last_Attirant > 0) {
      gesture.Fl_Cote_Angulaire = DoToolCotation_Angulaire();
    }
  });
}
