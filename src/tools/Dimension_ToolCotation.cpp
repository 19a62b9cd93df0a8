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

void Dimension::DoToolCotation(WDessin& d) {
  Dimension::State& ds = Dimension::Of(d);
  Guarded("WDessin:DoToolCotation", [&] {
    if (ds.Fl_CoteS || ds.Fl_CoteM) return;
    const Ref<Objet_Dessin> line = d.Liste_Objet[d.Dim_Liste];
    ds.Clic_x1 = line->LPointsX[0];
    ds.Clic_y1 = line->LPointsY[0];
    ds.Clic_x2 = line->LPointsX[1];
    ds.Clic_y2 = line->LPointsY[1];
    {
      DocumentEdit edit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
      edit.Truncate(d.Dim_Liste - 1);
      edit.Clear_Selection();
    }
    if (!Module1::mTools_Palette) throw NilObjectException();
    const Tool::Id tool = Module1::mTools_Palette->Tool_Selected;
    const bool onArc = d.snap.Last_Attirant >= 0 && d.snap.Last_Attirant <= d.Dim_Liste &&
                       d.Liste_Objet[d.snap.Last_Attirant].as<Objet_Arc>();
    if (ds.Clic_x1 == ds.Clic_x2 && ds.Clic_y1 == ds.Clic_y2 &&
        (tool != Tool::DimensionAngular || !onArc)) {
      // A click without a line only goes back to the arrow.
      Dimension::BackToArrow(d);
    } else if (tool == Tool::DimensionSingle) {
      ds.Fl_CoteS = true;
    } else if (tool == Tool::DimensionMultiple) {
      ds.Fl_CoteS = true;
      ds.Fl_CoteM = true;
    } else if (tool == Tool::DimensionAngular && d.snap.Last_Attirant > 0) {
      ds.Fl_Cote_Angulaire = DoToolCotation_Angulaire(d);
    }
    // No dimension waits for its placing press: nothing is under
    // construction.
    if (!ds.Fl_CoteS && !ds.Fl_CoteM && !ds.Fl_Cote_Angulaire) d.gesture.Fl_Create = false;
  });
}
