// The arrow: its press selects under the pointer and prepares the drag (a
// move, a handle, or the marquee); after the release the marquee selects,
// the selection's frame scales it, or the stretch ends.
#include "core/ToolId.h"
#include "document/DocumentEdit.h"
#include "document/DrawingTool.h"
#include "document/WDessin.h"
#include "platform/Keys.h"
#include "tools/Stretch.h"
#include "tools/ToolFamilies.h"

namespace {

bool PressArrow(WDessin& w, const CanvasPoint& at) { return w.DoToolSelectWithArrow(at.x, at.y); }

// The arrow's scaling, marquee or stretch, or the move or reshape it made,
// becomes its step.
void FinishArrow(WDessin& w, std::int64_t px, std::int64_t py) {
  const Ref<Objet_Dessin> zero = w.Liste_Objet[0];
  if (w.gesture.fl_scale_selected) {
    DocumentEdit(w, DocumentEdit::NoRepaint).Selection_Touched();
  } else if (zero->isModif) {
    zero->Min_Max();
    if (zero->Max_x > zero->Min_x || zero->Max_y > zero->Min_y) {
      if (!Keys::IsAlt_Option_Command_KeyDown()) {
        w.Select_In_Rect(0, px, py);
      } else {
        // The stretch: the points inside the marquee move by the typed
        // distances.
        Stretch::Stretch_Typed(w, false);
      }
    }
  } else if (w.gesture.Fl_ObjetModif) {
    // A move or a reshape changed the selected objects only.
    DocumentEdit edit(w, DocumentEdit::NoRepaint);
    edit.Object_Touched(w.gesture.Objet_Drag);
  }
}

const ToolSteps::Steps kArrow{.tool = Tool::Arrow, .press = PressArrow, .finish = FinishArrow};

}  // namespace

namespace ToolFamilies {

void Register_Selection() { Register_Rows({&kArrow}); }

}  // namespace ToolFamilies
