// The release of a freehand stroke: the pencil's line, thinned and handed
// to shape recognition, joins the active layer as one undo step; the
// lasso's outline selects what it encloses, or with Option or Command
// stretches the drawing inside it by a typed displacement.
#include "core/Module1.h"
#include "core/ToolId.h"
#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "document/WDessin_ToolSupport.h"
#include "geometry/Geometrie.h"
#include "platform/Keys.h"
#include "tools/FreeLineTools.h"
#include "tools/Stretch.h"
#include "tools/ToolFinish.h"

void FreeLine::DoToolFreeLine(WDessin& d) {
  Guarded("WDessin:DoToolFreeLine", [&] {
    const Tool::Id T = ToolSupport::Tool();
    if (!ToolFinish::GestureLastPresent(d)) return;
    const Ref<Objet_Dessin> stroke = d.Liste_Objet[d.Dim_Liste];
    const long n = stroke->LPointsX.LastIndex();
    ToolFinish::ThinStroke(*stroke, d.display.Coef_Zoom);

    if (n < 2) {
      // A click, or a single move, draws nothing, and leaves no shape
      // under construction behind it.
      ToolFinish::DiscardLast(d);
      d.gesture.Fl_Create = false;
      if (T == Tool::Lasso) {
        // Objects a Shift press kept selected stay selected, and listed.
        d.Update_SelectedListe();
      }
      ToolSupport::Palette().DoSelectTools(Tool::Arrow);
      d.Update_Mouse_Cursor();
      d.UpdateWPictAndRedraw();
      return;
    }

    if (T != Tool::Pencil) {
      // The lasso: closed once more on its first point.
      stroke->LPointsX.Append(stroke->LPointsX[0]);
      stroke->LPointsY.Append(stroke->LPointsY[0]);
      stroke->Min_Max();
      if (!Keys::IsAlt_Option_Command_KeyDown()) {
        d.Select_In_Polygon(d.Dim_Liste);
        return;
      }
      Stretch::Stretch_Typed(d, true);
      if (d.Liste_Objet[d.Dim_Liste].get() == stroke.get()) {
        // Cancelled, or a displacement with no finite value: nothing moved,
        // and the outline still goes.
        DocumentEdit(d, DocumentEdit::Quiet).Resize_List(d.Dim_Liste - 1);
        d.Objects_Changed();
      }
      // The outline has gone either way; the gesture's previews go too.
      d.Drop_Lasso_Outline();
      d.UpdateWPictAndRedraw();
      return;
    }

    stroke->Min_Max();
    if (Module1::fl_Vectorize) {
      const Ref<Objet_Dessin> shape = Geometrie::Reco_Forme(stroke, false);
      d.Adopt_Object(shape);
      DocumentEdit(d, DocumentEdit::Quiet).Put_Object(d.Dim_Liste, shape);
      d.Objects_Changed();
    }
    d.Efface_Tab_Attir();
    d.gesture.MMouseDown = 0;
    d.gesture.Fl_Create = false;
    if (d.NbSelected > 0) {
      ToolFinish::PlaceInActiveLayer(d);
      ToolFinish::PlacedStep(d);
    }
    d.UpdateWPictAndRedraw();
  });
}
