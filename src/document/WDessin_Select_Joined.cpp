// Select joined lines: with one line selected, the lines that continue it
// end to end, from each of its two ends, join the selection.
#include "core/Edit_Palette.h"
#include "core/Translation.h"
#include "document/DocumentEdit.h"
#include "document/WDessin_ToolSupport.h"

namespace {

struct JoinPoint {
  double x, y;
  bool operator==(const JoinPoint& o) const { return x == o.x && y == o.y; }
};

// Walks the chain from its open end e: each pass takes the first unselected
// line of a visible layer that has an end exactly at e, and e moves to that
// line's other end. A pass that takes nothing ends the walk.
JoinPoint WalkJoined(WDessin& d, JoinPoint e) {
  for (;;) {
    bool taken = false;
    for (long k = 0; k <= d.drawing.Tab_Layers.LastIndex() && !taken; ++k) {
      const Ref<Layer>& l = d.drawing.Tab_Layers[k];
      if (!l->Fl_Visible) continue;
      for (std::int64_t n = l->first_object; n <= l->first_object + l->nombre_object - 1; ++n) {
        const Ref<Objet_Dessin>& o = d.Liste_Objet[n];
        if (o->isSelected || d.Return_Type_Objet(n) != QLatin1String("O_Line")) continue;
        const JoinPoint a{o->LPointsX[0], o->LPointsY[0]};
        const JoinPoint b{o->LPointsX[1], o->LPointsY[1]};
        if (a == e)
          e = b;
        else if (b == e)
          e = a;
        else
          continue;
        DocumentEdit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint).Add_Selected(n);
        o->isSelected = true;
        taken = true;
        break;
      }
    }
    if (!taken) return e;
  }
}

}  // namespace

void WDessin::DoSelect_Joined_Lines() {
  if (NbSelected != 1 || Return_Type_Objet(Liste_Selected[1]) != QLatin1String("O_Line")) {
    Services::instance().ShowMessage(Translation::dc_only_with_a_line());
    return;
  }
  const Ref<Objet_Dessin> s = Liste_Objet[Liste_Selected[1]];
  const JoinPoint a{s->LPointsX[0], s->LPointsY[0]};
  const JoinPoint b{s->LPointsX[1], s->LPointsY[1]};
  // A chain that closed on itself needs no walk from the other end.
  if (!(WalkJoined(*this, a) == b)) WalkJoined(*this, b);
  gesture.Num_Displayed = NbSelected;
  if (Module1::mEdit_Palette)
    Module1::mEdit_Palette->Update_NbSelected(gesture.Num_Displayed, NbSelected);
  DocumentEdit(*this, DocumentEdit::NoUndo).Selection_Changed();
}
