// The previews a tool shows while it works, kept apart from the drawing:
// the parallel copies of the object being drawn and the candidates of a
// marquee or lasso. The pointer handlers remake them; painting only draws
// them.
#include "core/Module1.h"
#include "core/ToolId.h"
#include "core/Tools_Palette.h"
#include "document/WDessin.h"
#include "document/WDessin_ToolSupport.h"
#include "platform/Keys.h"

using ToolSupport::ToolOrArrow;

void WDessin::Clear_Preview_Paralleles() { Liste_Preview.clear(); }

void WDessin::Update_Preview_Paralleles() {
  Liste_Preview.clear();
  if (!Fl_DoObjPara) return;
  const std::int64_t tool = ToolOrArrow();
  // An oval or arc in the middle of a multi-click creation previews the
  // parallels of the second selected object only.
  const bool second = (tool == Tool::Oval || tool == Tool::ArcCentreRadius) && Fl_Polygone;
  if (second && NbSelected != 2) return;
  if (NbSelected < 1) return;
  const std::int64_t k = Liste_Selected[second ? 2 : 1];

  // The copies are made by the parallels command, which appends them to the
  // list for the selection; they are moved from there into the preview and
  // the list, its count and the selection are put back as they were, so the
  // drawing itself never holds a preview object.
  const long listEnd = Liste_Objet.LastIndex();
  const std::int64_t dimBefore = Dim_Liste;
  const std::int64_t nbBefore = NbSelected;
  const CheckedArray<std::int64_t> selectedBefore = Liste_Selected;
  auto restore = [&] {
    for (long i = listEnd + 1; i <= Liste_Objet.LastIndex(); ++i)
      Liste_Preview.Append(Liste_Objet[i]);
    liste_Objet_.Redim(listEnd);
    Objects_Changed();
    dim_Liste_ = dimBefore;
    nbSelected_ = nbBefore;
    liste_Selected_ = selectedBefore;
  };
  try {
    nbSelected_ = 1;
    liste_Selected_[1] = k;
    DoParallele(Module1::g_para_NbFoisIn, Module1::g_para_DecalIn, Module1::g_para_NbFoisOut,
                Module1::g_para_DecalOut);
  } catch (...) {
    restore();
    Liste_Preview.clear();
    throw;
  }
  restore();
}

std::int64_t WDessin::Adopt_Preview_Paralleles() {
  const std::int64_t n = Liste_Preview.Count();
  for (const Ref<Objet_Dessin>& o : Liste_Preview) {
    Adopt_Object(o);
    liste_Objet_.Append(o);
    dim_Liste_ = Liste_Objet.LastIndex();
  }
  Objects_Changed();
  Liste_Preview.clear();
  return n;
}

void WDessin::Update_Preview_Selection(std::int64_t px, std::int64_t py) {
  Liste_PreviewSelected.clear();
  Liste_PreviewDeselected.clear();
  if (!fl_Draw_Zero) return;
  const std::int64_t tool = ToolOrArrow();
  if (tool == Tool::Lasso) {
    Select_In_Polygon_Live(Dim_Liste, px, py);
    return;
  }
  if (tool == Tool::Arrow && !Fl_PasteSpecial && !Keys::IsAlt_Option_Command_KeyDown())
    Select_In_Rect_Live(0, px, py);
}
