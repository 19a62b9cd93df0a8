// The previews a tool shows while it works, kept apart from the drawing:
// the parallel copies of the object being drawn and the candidates of a
// marquee or lasso. The pointer handlers remake them; painting only draws
// them.
#include "core/Module1.h"
#include "core/ToolId.h"
#include "core/ToolRecord.h"
#include "core/Tools_Palette.h"
#include "document/DocumentEdit.h"
#include "document/DrawingTool.h"
#include "document/ToolLinks.h"
#include "document/WDessin.h"
#include "document/WDessin_ToolSupport.h"
#include "platform/Keys.h"

using ToolSupport::ToolOrArrow;

void WDessin::Clear_Preview_Paralleles() { Active_Tool().Parallels().copies.clear(); }

bool WDessin::Preview_Paralleles_Holds() {
  ParallelsPreview& preview = Active_Tool().Parallels();
  if (!preview.Fl_DoObjPara) return false;
  // An undo, a redo or a selection command may have taken the shape away:
  // its parallels go with it.
  const bool holds = NbSelected >= 1 && Liste_Selected.LastIndex() >= 1 &&
                     Liste_Selected[1] > ObjetsHierarchises() && Liste_Selected[1] <= Dim_Liste;
  if (!holds) {
    preview.Fl_DoObjPara = false;
    preview.copies.clear();
  }
  return holds;
}

void WDessin::Update_Preview_Paralleles() {
  Clear_Preview_Paralleles();
  if (!Preview_Paralleles_Holds()) return;
  // An oval or arc in the middle of a multi-click creation previews the
  // parallels of the second selected object only.
  const bool second =
      Tool::Has(ToolOrArrow(), Tool::BuildsOverClicks) && Active_Tool().PolygonOpen(*this);
  if (second && NbSelected != 2) return;
  Preview_Parallels_Of(Liste_Selected[second ? 2 : 1], Module1::g_para_NbFoisIn,
                       Module1::g_para_DecalIn, Module1::g_para_NbFoisOut,
                       Module1::g_para_DecalOut);
}

void WDessin::Preview_Parallels_Of(std::int64_t k, std::int64_t nbIn, double dIn,
                                   std::int64_t nbOut, double dOut) {
  // The parallels command makes the copies of the selection: object k is
  // selected alone for it, and it puts its copies into the preview, so that
  // the drawing itself never holds a preview object. The selection is put
  // back as it was.
  const std::int64_t nbBefore = NbSelected;
  const CheckedArray<std::int64_t> selectedBefore = Liste_Selected;
  ParallelsPreview& preview = Active_Tool().Parallels();
  struct Restore {
    WDessin& d;
    ParallelsPreview& preview;
    std::int64_t nb;
    const CheckedArray<std::int64_t>& selected;
    ~Restore() {
      preview.collecting = false;
      DocumentEdit(d, DocumentEdit::Quiet).Assign_Selection(selected, nb);
    }
  } restore{*this, preview, nbBefore, selectedBefore};
  {
    DocumentEdit edit(*this, DocumentEdit::Quiet);
    edit.Resize_Selection(1);
    edit.Select_At(1, k);
  }
  preview.collecting = true;
  if (ToolLinks::links.parallels) ToolLinks::links.parallels(*this, nbIn, dIn, nbOut, dOut);
}

std::int64_t WDessin::Adopt_Preview_Paralleles() {
  CheckedArray<Ref<Objet_Dessin>>& copies = Active_Tool().Parallels().copies;
  const std::int64_t n = copies.Count();
  DocumentEdit edit(*this, DocumentEdit::Quiet);
  for (const Ref<Objet_Dessin>& o : copies) {
    Adopt_Object(o);
    edit.Append_Object(o);
  }
  Objects_Changed();
  copies.clear();
  return n;
}

void WDessin::Update_Preview_Selection(std::int64_t px, std::int64_t py) {
  selectionPreview.Liste_PreviewSelected.clear();
  selectionPreview.Liste_PreviewDeselected.clear();
  if (!gesture.fl_Draw_Zero) return;
  const Tool::Record& tool = Tool::Describe(ToolOrArrow());
  if (tool.Has(Tool::SelectsByLasso)) {
    Select_In_Polygon_Live(Dim_Liste, px, py);
    return;
  }
  if (tool.Has(Tool::SelectsByMarquee) && !Awaits(PointWait::Placement) &&
      !Keys::IsAlt_Option_Command_KeyDown())
    Select_In_Rect_Live(0, px, py);
}
