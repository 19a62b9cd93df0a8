// The parallels tool: a click makes the set parallels of the object under
// it; in the static mode a drag from the object shows a series following
// the pointer, which the release adopts. The parallels commands' rows, and
// the link through which the drawing previews the parallels of a shape
// being drawn.
#include <cmath>

#include "core/Module1.h"
#include "core/ToolId.h"
#include "core/Translation.h"
#include "document/DocumentEdit.h"
#include "document/DrawingCommands.h"
#include "document/DrawingTool.h"
#include "document/ToolLinks.h"
#include "document/WDessin.h"
#include "document/WDessin_ToolSupport.h"
#include "geometry/Geometrie.h"
#include "geometry/Perp_Oval.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_RRect.h"
#include "objects/Objet_Rect.h"
#include "objects/Objet_Spline.h"
#include "tools/ConstructionLines.h"
#include "tools/ToolFamilies.h"
#include "tools/parallels/ParallelSeries.h"
#include "tools/parallels/Parallels.h"

namespace {

using ToolSteps::Then;

// The objects a static parallel can take as its reference.
bool ParallelReference(const Ref<Objet_Dessin>& o) {
  return o.as<Objet_Line>() || o.as<Objet_Arc>() || o.as<Objet_Oval>() || o.as<Objet_Polygon>() ||
         o.as<Objet_Rect>() || o.as<Objet_RRect>() || o.as<Objet_Spline>();
}

bool PressParallels(WDessin& d, const CanvasPoint&) {
  d.Active_Tool().Parallels().whole = {};
  if (Module1::g_para_modeStatic == 0) {
    d.gesture.MMouseDown = 0;
    Module1::fl_MouseDown = false;
    return Parallels::DoToolParallel(d);
  }
  d.Deselect_All(false);
  d.Do_Find_Object_Clicked(1);
  if (d.NbSelected > 0) {
    d.snap.Ref_Perp = d.Liste_Selected[1];
    // The reference is the object picked, whatever the snap search
    // last named.
    const Ref<Objet_Dessin> reference = d.Liste_Objet[d.snap.Ref_Perp];
    reference->isSelected = false;
    DocumentEdit(d, DocumentEdit::Quiet).Assign_Selection(CheckedArray<std::int64_t>{0}, 0);
    if (ParallelReference(reference)) {
      // The drag's perpendicular foot on an oval or an arc is solved in the
      // frame of the curve pressed, not in whatever a hover snap left.
      const double px = d.gesture.XMDown;
      const double py = d.gesture.YMDown;
      if (const Ref<Objet_Oval> oval = reference.as<Objet_Oval>())
        d.snap.Perp_Frame =
            Perp_Oval::PO_Init(std::abs(oval->LPointsX[0] - oval->LPointsX[1]) / 2,
                               std::abs(oval->LPointsY[0] - oval->LPointsY[1]) / 2, px, py,
                               (oval->LPointsX[0] + oval->LPointsX[1]) / 2,
                               (oval->LPointsY[0] + oval->LPointsY[1]) / 2, oval->angle);
      else if (const Ref<Objet_Arc> arc = reference.as<Objet_Arc>())
        d.snap.Perp_Frame = Perp_Oval::PO_Init(arc->LPointsX[1], arc->LPointsY[2], px, py,
                                               arc->LPointsX[0], arc->LPointsY[0], 0);
      const Ref<Objet_Dessin>& r = d.Liste_Objet[0];
      r->LPointsX[0] = d.gesture.XMDown;
      r->LPointsY[0] = d.gesture.YMDown;
      r->LPointsX[1] = d.gesture.XMDown;
      r->LPointsY[1] = d.gesture.YMDown;
      d.gesture.Objet_Drag = 0;
      d.gesture.Fl_Create = true;
      return true;
    }
  }
  DocumentEdit(d, DocumentEdit::Quiet).Assign_Selection(CheckedArray<std::int64_t>{0}, 0);
  d.gesture.MMouseDown = 0;
  d.gesture.Objet_Drag = -1;
  Module1::fl_MouseDown = false;
  ToolSupport::Palette().DoSelectTools(Tool::Arrow);
  d.Update_Mouse_Cursor();
  return false;
}

// The series' distance is the pointer's own: nothing snaps it, or it would
// stay on the pressed curve until the pointer left the snap's reach.
bool SeekNothing(WDessin& w, std::int64_t, std::int64_t) {
  w.snap.FlTrouvePoint = false;
  return false;
}

// The parallels follow the pointer only in the static mode.
Then DragParallels(WDessin& w, const ToolSteps::DragAt& at) {
  if (Module1::g_para_modeStatic == 1) Parallels::DoMouseDrag_Para(w, at.x, at.y);
  return Then::Tail;
}

// The copies selected, outside every group, after the layer runs are
// joined to their layers' runs.
void SelectMadeCopies(WDessin& w, std::int64_t n) {
  for (std::int64_t i = n + 1; i <= w.Dim_Liste; ++i) {
    w.Liste_Objet[i]->isGrouped = false;
    w.Liste_Objet[i]->Num_Group.clear();
    w.Selectionne_Objet(i, true);
  }
  w.Hierarchise_Objets(n + 1);
  w.Update_SelectedListe();
}

// The whole copies of the long outline whose stand-in's copies were on
// show, as the parallels command makes them (its bound, its long work and
// stop): a stop or a refusal leaves the drawing and its undo as they were.
void MakeWholeCopies(WDessin& w) {
  ParallelsPreview& preview = w.Active_Tool().Parallels();
  const ParallelsPreview::Whole whole = preview.whole;
  preview.whole = {};
  preview.copies.clear();
  const std::int64_t k = w.snap.Ref_Perp;
  if (!whole.shown || k < 1 || k > w.Dim_Liste || w.Liste_Objet[k] != whole.of) return;
  // The pointer's distance and side as the outline itself gives them.
  ConstructionLines::Ligne_Perpendiculaire(w, 0, whole.x, whole.y);
  const Objet_Dessin& probe = *w.Liste_Objet[0];
  const double e = Parallels::DragOffset(Geometrie::Distance(probe.LPointsX[0], probe.LPointsY[0],
                                                             probe.LPointsX[1], probe.LPointsY[1]),
                                         Module1::g_para_option, Module1::g_para_offset);
  if (!(e > 0)) return;
  const bool inner =
      Geometrie::Point_In_Polygon_Walked(whole.x, whole.y, whole.of->LPointsX, whole.of->LPointsY);
  const std::int64_t count = Module1::g_para_number;
  DocumentEdit edit(w, DocumentEdit::NoRepaint);
  Parallels::Made made;
  {
    // The command makes the copies of the selection: the outline alone,
    // and the selection the press left put back after.
    const std::int64_t nbBefore = w.NbSelected;
    const CheckedArray<std::int64_t> selectedBefore = w.Liste_Selected;
    struct Restore {
      WDessin& d;
      std::int64_t nb;
      const CheckedArray<std::int64_t>& selected;
      ~Restore() { DocumentEdit(d, DocumentEdit::Quiet).Assign_Selection(selected, nb); }
    } restore{w, nbBefore, selectedBefore};
    {
      DocumentEdit alone(w, DocumentEdit::Quiet);
      alone.Resize_Selection(1);
      alone.Select_At(1, k);
    }
    made = Parallels::MakeParallels(w, inner ? count : 0, e, inner ? 0 : count, e);
  }
  // Made before anything is reported: nothing made is no step.
  if (made.None() || made.copies.empty()) return;
  edit.Objects_Changed();
  const std::int64_t n = w.ObjetsHierarchises();
  for (const Ref<Objet_Dessin>& copy : made.copies) edit.Append(copy);
  SelectMadeCopies(w, n);
  edit.Selection_Changed();
}

// The live copies on show enter the drawing, selected, in one step (also
// when none is on show); those of a long outline's stand-in are made whole.
void ReleaseParallels(WDessin& w) {
  if (w.Active_Tool().Parallels().whole.standIn) {
    Guarded("WDessin:DoParallele", [&] { MakeWholeCopies(w); });
  } else {
    DocumentEdit edit(w, DocumentEdit::NoRepaint);
    edit.Objects_Changed();
    const std::int64_t n = w.ObjetsHierarchises();
    w.Adopt_Preview_Paralleles();
    for (std::int64_t i = n + 1; i <= w.Dim_Liste; ++i) w.Selectionne_Objet(i, true);
    w.Hierarchise_Objets(n + 1);
    w.Update_SelectedListe();
    edit.Selection_Changed();
  }
  w.snap.Last_Attirant = 0;
  w.snap.Last_Attirant2 = 0;
  w.snap.Ref_Perp = 0;
  if (Module1::fl_SelectOneTime) ToolSupport::Palette().DoSelectTools(Tool::Arrow);
}

const ToolSteps::Steps kParallels{.tool = Tool::Parallels,
                                  .press = PressParallels,
                                  .seek = SeekNothing,
                                  .drag = DragParallels,
                                  .release = ReleaseParallels};

}  // namespace

namespace ToolFamilies {

void Register_Parallels() {
  Register_Rows({&kParallels});
  ToolLinks::links.parallels = Parallels::DoParallele;
  using namespace Commands;
  using namespace Translation;
  using DrawingCommands::Cmd;
  using DrawingCommands::Do;
  // Start-up may run again (the application's own initialisation): the rows
  // go into the table once.
  static const bool registered =
      (DrawingCommands::Register({
           Cmd("EditParallels", dc_Parallels, "", Idle(Drawing),
               Do([](WDessin& d) { Parallels::DialParallele(d, false); })),
           Cmd("ActionParallels", dc_MParallels, "", Idle(Selection),
               Do([](WDessin& d) { Parallels::DialParallele(d, true); })),
       }),
       true);
  (void)registered;
}

}  // namespace ToolFamilies
