/*
 * Carries a cut's changes to one DocumentEdit and settles at the end whether they become an undo
 * step. A tool's body works through Cut, whose changing methods tell the edit and raise changed_;
 * Finish then reads that flag. TakeStroke has to run before the body appends pieces, since it
 * drops whatever object is last.
 */
#include "tools/CuttingSupport.h"

#include "core/Module1.h"
#include "core/ToolId.h"
#include "document/WDessin_ToolSupport.h"
#include "geometry/Geometrie.h"

namespace CuttingSupport {

void Cut::Touched(std::int64_t i) {
  edit_.Object_Touched(i);
  changed_ = true;
}

void Cut::ListChanged() {
  edit_.Objects_Changed();
  changed_ = true;
}

void Cut::Remove(std::int64_t i) {
  edit_.Remove(i);
  changed_ = true;
}

void Cut::Replace(std::int64_t i, const Ref<Objet_Dessin>& obj) {
  edit_.Replace(i, obj);
  changed_ = true;
}

Ref<Objet_Dessin> AppendClone(WDessin& d, std::int64_t i) {
  const std::int64_t before = d.Dim_Liste;
  d.Clone_Objet(i, -1);
  // Clone_Objet reports its own failure and returns: the last object is
  // then not the copy.
  if (d.Dim_Liste != before + 1) throw NilObjectException();
  return d.Liste_Objet[d.Dim_Liste];
}

Ref<Objet_Dessin> Cut::AppendCopy(std::int64_t i) {
  const Ref<Objet_Dessin> copy = AppendClone(d_, i);
  ListChanged();
  return copy;
}

void Finish(Cut& cut, DocumentEdit& edit, bool bodyDone) {
  WDessin& d = cut.doc();
  const std::int64_t placed = d.ObjetsHierarchises();
  // With 10 objects placed and a list of 12, placing starts at 11. It counts as a change itself,
  // so it comes before changed() is read.
  if (placed < d.Dim_Liste) {
    d.Hierarchise_Objets(placed + 1);
    cut.ListChanged();
  }
  edit.Clear_Selection();
  if (cut.changed()) return;
  if (bodyDone && cut.stepAnyway())
    edit.Selection_Touched();  // nothing selected: the picture follows a step that changed nothing
  else
    edit.No_Step();
}

StrokeEnds TakeStroke(WDessin& d) {
  if (d.Dim_Liste < 1) throw OutOfBoundsException();
  const Ref<Objet_Dessin> stroke = d.Liste_Objet[d.Dim_Liste];
  StrokeEnds s;
  // The ends are copied out first, as Truncate below takes the stroke off the list.
  s.x0 = stroke->LPointsX[0];
  s.y0 = stroke->LPointsY[0];
  s.x1 = stroke->LPointsX[1];
  s.y1 = stroke->LPointsY[1];
  // The stroke never entered a layer's run: it is never part of a step.
  DocumentEdit edit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
  edit.Truncate(d.Dim_Liste - 1);
  edit.Clear_Selection();
  return s;
}

Ref<Objet_Dessin> ObjectAt(const WDessin& d, std::int64_t i) {
  if (!ToolSupport::ValidObject(d, i)) return nullptr;
  return d.Liste_Objet[i];
}

// Does nothing unless tools are set to be used once; endPress also clears both mouse-down flags
// before the arrow is chosen.
void OneTimeTool(WDessin& d, bool endPress) {
  if (!Module1::fl_SelectOneTime) return;
  if (endPress) {
    d.gesture.MMouseDown = 0;
    Module1::fl_MouseDown = false;
  }
  ToolSupport::Palette().DoSelectTools(Tool::Arrow);
  if (endPress) d.Update_Mouse_Cursor();
}

}  // namespace CuttingSupport
