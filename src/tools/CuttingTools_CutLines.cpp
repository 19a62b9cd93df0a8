// Tool 8, cut lines: a click on a line removes its stretch between the
// nearest crossings with the other visible objects on each side of the
// click; a line nothing crosses goes, one crossed once loses the part on the
// clicked side. The whole action happens at the press.
#include "core/Module1.h"
#include "core/ToolId.h"
#include "core/Translation.h"
#include "document/WDessin_ToolSupport.h"
#include "geometry/Geometrie.h"
#include "geometry/Geometrie_LineCut.h"
#include "objects/Objet_Line.h"
#include "platform/Services.h"
#include "tools/CuttingSupport.h"
#include "tools/CuttingTools.h"

namespace {

// Objects on a visible layer cut, whether the layer is active or not; a
// layer number naming no layer is no visible layer.
bool OnVisibleLayer(const WDessin& d, const Objet_Dessin& o) {
  return o.Num_Layer >= 0 && o.Num_Layer <= d.drawing.Tab_Layers.LastIndex() &&
         d.drawing.Tab_Layers[o.Num_Layer]->Fl_Visible;
}

}  // namespace

bool CuttingTools::DoToolDecoupe(WDessin& d) {
  return Guarded("WDessin:DoToolDecoupe", false, [&]() -> bool {
    const Geometrie::SnapPoint click = d.Do_Find_Object_Clicked(1);
    if (d.NbSelected != 1) {
      d.gesture.MMouseDown = 0;
      Module1::fl_MouseDown = false;
      ToolSupport::Palette().DoSelectTools(Tool::Arrow);
      d.Update_Mouse_Cursor();
      return true;
    }
    const std::int64_t index = d.Liste_Selected[1];
    if (!d.Liste_Objet[index].as<Objet_Line>()) {
      d.gesture.MMouseDown = 0;
      Module1::fl_MouseDown = false;
      DocumentEdit(d, DocumentEdit::NoUndo).Clear_Selection();
      Services::instance().ShowMessage(Translation::dc_only_with_a_line());
      return false;
    }
    const bool done = DoToolDecoupe_Line(d, index, click);
    CuttingSupport::OneTimeTool(d, true);
    return done;
  });
}

bool CuttingTools::DoToolDecoupe_Line(WDessin& d, std::int64_t index,
                                      const Geometrie::SnapPoint& click) {
  const bool done = CuttingSupport::Run(d, "WDessin:DoToolDecoupe", [&](CuttingSupport::Cut& cut) {
    // Every action records its step, a click that cut nothing included.
    cut.StepAnyway();
    const Ref<Objet_Dessin> L = d.Liste_Objet[index];
    const double bx0 = L->Min_x, by0 = L->Min_y, bx1 = L->Max_x, by1 = L->Max_y;
    Geometrie::Cuts cuts = Geometrie::Reset_Cuts(click.x, click.y);

    // From the top of the list down, only the objects whose bounds meet the
    // line's, widened by 0.001, can cross it.
    const std::vector<std::int64_t> near =
        d.Objects_Meeting(bx0 - 0.001, by0 - 0.001, bx1 + 0.001, by1 + 0.001);
    for (auto it = near.rbegin(); it != near.rend(); ++it) {
      const std::int64_t j = *it;
      if (j == index) continue;
      const Ref<Objet_Dessin>& O = d.Liste_Objet[j];
      if (!OnVisibleLayer(d, *O) || !O->ObjetADessiner(bx0, by0, bx1, by1)) continue;
      Geometrie::DoToolDecoupe_Line_Object(cuts, L, O);
    }

    std::int64_t n = 0;
    if (cuts.Set1()) n = 1;
    if (cuts.Set2()) n = 2;
    const double c1x = cuts.x1_inter, c1y = cuts.y1_inter;
    const double c2x = cuts.x2_inter, c2y = cuts.y2_inter;
    const double ax = L->LPointsX[0], ay = L->LPointsY[0];
    const double bx = L->LPointsX[1], by = L->LPointsY[1];

    auto remove = [&] {
      d.Delete_Objet(index, true);
      cut.ListChanged();
    };
    if (n == 0) {
      remove();
    } else if (n == 1) {
      // The end on the click's side moves onto the crossing; a click as far
      // from point 0 as the crossing is moves point 1.
      const double f1 = Geometrie::Distance(ax, ay, c1x, c1y);
      const double f2 = Geometrie::Distance(ax, ay, click.x, click.y);
      const int end = f1 > f2 ? 0 : 1;
      L->LPointsX[end] = c1x;
      L->LPointsY[end] = c1y;
      cut.Touched(index);
      L->Min_Max();
      if (L->Taille_Nulle()) remove();
    } else if (Geometrie::Point_In_Line(click.x, click.y, c1x, c1y, c2x, c2y, d.snap.sensitivity)) {
      const std::int64_t count0 = d.Dim_Liste;
      // The piece from each end to its nearer crossing, unless that end lies
      // on it; distances on the line's own points, which do not move.
      auto piece = [&](double px, double py, int movedEnd) {
        const double d1 = Geometrie::Distance(px, py, c1x, c1y);
        const double d2 = Geometrie::Distance(px, py, c2x, c2y);
        const bool nearFirst = d1 < d2;
        if ((nearFirst ? d1 : d2) <= 0.0001) return;
        const Ref<Objet_Dessin> p = cut.AppendCopy(index);
        p->LPointsX[movedEnd] = nearFirst ? c1x : c2x;
        p->LPointsY[movedEnd] = nearFirst ? c1y : c2y;
      };
      piece(ax, ay, 1);
      piece(bx, by, 0);
      for (std::int64_t k = d.Dim_Liste; k > count0; --k) {
        const Ref<Objet_Dessin>& p = d.Liste_Objet[k];
        p->Min_Max();
        if (!p->Taille_Nulle()) continue;
        cut.Remove(k);  // outside every run: no layer counts
      }
      remove();
    }
    // Otherwise the click lies beyond the stretch between the two
    // crossings: the line stays.
  });
  // The edit palette shows nothing and the snap memory starts afresh.
  d.gesture.Num_Displayed = 0;
  d.snap.Last_Attirant = 0;
  d.snap.Last_Attirant2 = 0;
  return done;
}
