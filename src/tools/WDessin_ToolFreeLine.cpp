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
#include "tools/ToolFinish.h"

void WDessin::DoToolFreeLine() {
  Guarded("WDessin:DoToolFreeLine", [&] {
    const Tool::Id T = ToolSupport::Tool();
    if (!ToolFinish::GestureLastPresent(*this)) return;
    const Ref<Objet_Dessin> stroke = Liste_Objet[Dim_Liste];
    const long n = stroke->LPointsX.LastIndex();
    ToolFinish::ThinStroke(*stroke, display.Coef_Zoom);

    if (n < 2) {
      // A click, or a single move, draws nothing.
      ToolFinish::DiscardLast(*this);
      if (T == Tool::Lasso) {
        // Objects a Shift press kept selected stay selected, and listed.
        Update_SelectedListe();
      }
      ToolSupport::Palette().DoSelectTools(Tool::Arrow);
      Update_Mouse_Cursor();
      UpdateWPictAndRedraw();
      return;
    }

    if (T != Tool::Pencil) {
      // The lasso: closed once more on its first point.
      stroke->LPointsX.Append(stroke->LPointsX[0]);
      stroke->LPointsY.Append(stroke->LPointsY[0]);
      stroke->Min_Max();
      if (!Keys::IsAlt_Option_Command_KeyDown()) {
        Select_In_Polygon(Dim_Liste);
        return;
      }
      Stretch_Typed(true);
      if (Liste_Objet[Dim_Liste].get() == stroke.get()) {
        // Cancelled, or a displacement with no finite value: nothing moved,
        // and the outline still goes.
        DocumentEdit(*this, DocumentEdit::Quiet).Resize_List(Dim_Liste - 1);
        Objects_Changed();
      }
      // The outline has gone either way; the gesture's previews go too.
      Drop_Lasso_Outline();
      UpdateWPictAndRedraw();
      return;
    }

    stroke->Min_Max();
    if (Module1::fl_Vectorize) {
      const Ref<Objet_Dessin> shape = Geometrie::Reco_Forme(stroke, false);
      Adopt_Object(shape);
      DocumentEdit(*this, DocumentEdit::Quiet).Put_Object(Dim_Liste, shape);
      Objects_Changed();
    }
    Efface_Tab_Attir();
    gesture.MMouseDown = 0;
    gesture.Fl_Create = false;
    if (NbSelected > 0) {
      ToolFinish::PlaceInActiveLayer(*this);
      ToolFinish::PlacedStep(*this);
    }
    UpdateWPictAndRedraw();
  });
}
