// Action > Hatches: the closed shapes of the selection filled with one or two
// families of parallel strokes, one new stroke object per filled shape, a
// shape inside another left as a hole. The new objects end the active
// layer's run, selected, as one undo step.
#include <QtGui/QCursor>
#include <cmath>

#include "core/CursorId.h"
#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "core/Translation.h"
#include "document/DialogHachure.h"
#include "document/DocumentEdit.h"
#include "document/DocumentHost.h"
#include "document/WDessin.h"
#include "geometry/Fill_Rect.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Picture.h"
#include "objects/Objet_String.h"
#include "objects/Objet_Texture.h"
#include "platform/Numbers.h"
#include "platform/Services.h"
#include "tools/FillOutlines.h"

void WDessin::Hachure_Objets(double angle1, double space1, double space2, double angle2,
                             double space3, double space4, double mx, double my) {
  FillOutlines fill(*this);
  fill.Prepare();
  const std::vector<std::int64_t>& shapes = fill.Shapes();
  for (std::size_t k = 0; k < shapes.size(); ++k) {
    const std::int64_t s = shapes[k];
    const Ref<Objet_Dessin> shape = Liste_Objet[s];
    if (fill.IsIsland(k)) continue;
    const double x1 = shape->Min_x, y1 = shape->Min_y, x2 = shape->Max_x, y2 = shape->Max_y;
    if (shape.as<Objet_Oval>())
      Hachure_Oval(x1, y1, x2, y2, angle1, space1, space2, angle2, space3, space4, shape);
    else
      Hachure_Polygon(x1, y1, x2, y2, angle1, space1, space2, angle2, space3, space4, s, mx, my);
    fill.CutOthers(k);
    fill.Keep_Strokes();
  }
  Module1::GTabx.clear();
  Module1::GTaby.clear();
  fill.Finish();
}

namespace {

// At most how many strokes hatching the selection would lay (its total),
// and the most one family of one shape would lay (largest): each shape's
// families over the box it is swept in. A polygon made of selected lines
// sweeps a box no larger than its lines' boxes together, gaps included.
struct StrokeEstimate {
  double total = 0;
  double largest = 0;
};

StrokeEstimate SelectionStrokeEstimate(const WDessin& d, double space1, double space2,
                                       double space3, double space4) {
  StrokeEstimate e;
  auto add = [&](double count) {
    e.total += count;
    // A count that is no number is the largest of all.
    if (!(count <= e.largest)) e.largest = count;
  };
  for (std::int64_t n = 1; n <= d.NbSelected && n <= d.Liste_Selected.LastIndex(); ++n) {
    // An entry naming no object is the hatching's to report.
    const std::int64_t i = d.Liste_Selected[n];
    if (i < 1 || i > d.Liste_Objet.LastIndex()) continue;
    const Ref<Objet_Dessin>& o = d.Liste_Objet[i];
    if (o.as<Objet_String>() || o.as<Objet_Texture>() || o.as<Objet_Picture>()) continue;
    double minx = o->Min_x, miny = o->Min_y, maxx = o->Max_x, maxy = o->Max_y;
    double grow = 5;
    if (o.as<Objet_Oval>()) {
      grow = 0;
    } else if (o.as<Objet_Line>()) {
      grow = 6;
    } else if (o.as<Objet_Arc>() && o->LPointsX.LastIndex() >= 0) {
      // A sector's outline reaches its centre.
      minx = std::min(minx, o->LPointsX[0]);
      maxx = std::max(maxx, o->LPointsX[0]);
      miny = std::min(miny, o->LPointsY[0]);
      maxy = std::max(maxy, o->LPointsY[0]);
    }
    minx -= grow;
    miny -= grow;
    maxx += grow;
    maxy += grow;
    add(Module1::HatchStrokeEstimate(minx, miny, maxx, maxy, space1, space2));
    add(Module1::HatchStrokeEstimate(minx, miny, maxx, maxy, space3, space4));
  }
  return e;
}

// The scratch state of the hatch and texture routines, empty between
// commands.
void ClearScratch() {
  Module1::GTabx.clear();
  Module1::GTaby.clear();
  Geometrie::Tab_EquaDroite = CheckedArray<Ref<EquationDroite>>{Ref<EquationDroite>()};
  Geometrie::CX1 = Geometrie::CY1 = Geometrie::CX2 = Geometrie::CY2 = 0;
}

}  // namespace

void WDessin::Hatch_Selection(double angle1, double space1, double space2, double angle2,
                              double space3, double space4) {
  Guarded("WDessin:DoHachure", [&] {
    // Refused before anything changes: a hatch the user could wait for for
    // hours, or one with values that are not numbers.
    // The cap is the sweeps' own, for each family of each shape.
    const StrokeEstimate estimate = SelectionStrokeEstimate(*this, space1, space2, space3, space4);
    bool finite = true;
    for (const double v : {angle1, space1, space2, angle2, space3, space4})
      finite = finite && std::isfinite(v);
    if (!finite || !Module1::HatchWithinCap(estimate.largest)) {
      Services::instance().Beep();
      const double total = estimate.total;
      Services::instance().ShowMessage(Translation::dc_TooManyHatchStrokes().arg(
          std::isfinite(total) ? QString::number(total, 'f', 0) : QStringLiteral("∞")));
      return;
    }
    Cursors::SetApplicationCursor(QCursor(Qt::WaitCursor));
    Module1::cur_Cursor = Cursor::None;
    DocumentEdit edit(*this);
    const std::int64_t before = Dim_Liste;
    const bool hatched = Guarded("WDessin:DoHachure", false, [&] {
      Hachure_Objets(angle1, space1, space2, angle2, space3, space4, 0, 0);
      return true;
    });
    if (!hatched) {
      // What the run left after the drawing's own objects goes, and the
      // drawing is as it was but for the selection.
      for (std::int64_t i = 1; i <= NbSelected; ++i) {
        const std::int64_t s = Liste_Selected[i];
        if (s >= 1 && s <= Liste_Objet.LastIndex()) Liste_Objet[s]->isSelected = false;
      }
      if (Liste_Objet.LastIndex() > before) edit.Truncate(before);
      edit.Clear_Selection();
      edit.Redraw_Whole();
      edit.No_Step();
      ClearScratch();
      Update_Mouse_Cursor();
      return;
    }

    // The new objects, all on the active layer, join its run in one pass.
    const std::int64_t made = Dim_Liste - before;
    if (made > 0) Hierarchise_Objets(before + 1);
    edit.Objects_Changed();
    std::int64_t end = 0;
    for (std::int64_t k = 0; k <= Actif_Layer; ++k) end += Tab_Layers[k]->nombre_object;
    CheckedArray<std::int64_t> selected(made);
    for (std::int64_t j = 1; j <= made; ++j) {
      selected[j] = end - made + j;
      Liste_Objet[selected[j]]->isSelected = true;
    }
    edit.Set_Selection(selected, made);

    if (made == 0) {
      Efface_EditPalette(true);
    } else {
      const Ref<Objet_Dessin> last = Liste_Objet[Liste_Selected[NbSelected]];
      if (DocumentHost::instance().IsMenuChecked("WindowsEdit")) {
        Expand_Attribut_and_Edit_Palette();
        const Data_Prefs& p = *w_Data_Prefs;
        w_Data_Prefs->echelle =
            last->Affiche_Donnees(p.unite, Numbers::ToInt64(p.unite_Angle), p.nb_virgule,
                                  dx_origine, dy_origine, p.fl_invert_Y_axis);
        Num_Displayed = NbSelected;
      }
      last->Affiche_Attributs();
      if (Module1::mEdit_Palette)
        Module1::mEdit_Palette->Update_NbSelected(Num_Displayed, NbSelected);
    }
    ClearScratch();
    Update_Mouse_Cursor();
    // Objects were added and the shapes deselected, each told to the
    // picture: it follows the step, which is recorded even when nothing
    // was made.
    edit.Selection_Touched();
  });
}

void WDessin::DoHachure() {
  Guarded("WDessin:DoHachure", [&] {
    Module1::fl_EditHT = false;
    // A fresh dialog each time, read once it has ended.
    DialogHachure dialog;
    dialog.ShowModal();
    if (!dialog.IsOK) return;
    Hatch_Selection(dialog.Angle1, dialog.Space1, dialog.Space2, dialog.Angle2, dialog.Space3,
                    dialog.Space4);
  });
}
