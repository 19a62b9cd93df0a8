/*
 * Carries a tool's gesture from its first points to a finished object: styling it, growing and
 * thinning its point lists, moving it into the active layer and closing the step. The functions
 * work on the document's shared object and selection lists, where indexes above
 * ObjetsHierarchises() mark a shape no layer's run holds yet. Placing edits the lists under
 * NoUndo, while PlacedStep opens its edit without that flag, so ClosingSteps belongs after the
 * placing.
 */
#include "tools/ToolFinish.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Attribut_Palette.h"
#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "core/THachure.h"
#include "core/TPointille.h"
#include "core/ToolId.h"
#include "document/DocumentEdit.h"
#include "document/DrawingTool.h"
#include "document/WDessin_ToolSupport.h"
#include "objects/RepeatedPoints.h"
#include "platform/Numbers.h"
#include "platform/WorkCount.h"

namespace ToolFinish {

void PaletteStyle(Objet_Dessin& o, const Attribut_Palette& p) {
  const auto& values = p.DottedLine->valeurs;
  // The dash pattern is applied only when its first value is above 0; otherwise the object's dash
  // setting is left as it was.
  if (values.Count() >= 1 && values[0] > 0) o.APointille(true, values.vec());
  const double w = p.PatternWidth();
  if (!p.mType_Hatch) {
    o.Affecte_Hatch(0, 0, 0, 0, 0, 0, 0);
  } else {
    const THachure& h = *p.mType_Hatch;
    o.Affecte_Hatch(h.Angle1, h.Space1, h.Space2, h.Angle2, h.Space3, h.Space4, w);
  }
  o.Affecte_Texture(p.mType_Texture, p.PatternScale(), w);
}

void AddEditSegment(std::int64_t n) {
  if (Module1::mEdit_Palette) Module1::mEdit_Palette->SegmentEdit += n;
}

// The last point is doubled and the copy becomes the one being dragged: with last index 3, the new
// point and both modif indexes are 4. The object must already hold a point.
void AddMovingPoint(Objet_Dessin& o) {
  const long m = o.LPointsX.LastIndex();
  o.LPointsX.Append(o.LPointsX[m]);
  o.LPointsY.Append(o.LPointsY[m]);
  o.isModif = true;
  o.x_modif = m + 1;
  o.y_modif = m + 1;
  AddEditSegment(1);
}

void RemoveRepeatedPoints(Objet_Dessin& o) {
  RepeatedPoints::Drop(o.LPointsX, o.LPointsY, 1, RepeatedPoints::Identical);
}

// Moves the selected objects, from selection entry "from" on, to the end of the active layer's
// run. With layers of 3, 2 and 4 objects, the second active, and new shapes at 10 and 11, they
// land at 6 and 7, the active run grows to 4 and the third layer starts at 8 instead of 6. The
// objects must lie at or after the insertion point, in ascending order.
void PlaceInActiveLayer(WDessin& d, std::int64_t from) {
  DocumentEdit edit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
  std::int64_t pos = 1;
  for (std::int64_t k = 0; k <= d.drawing.Actif_Layer; ++k)
    pos += d.drawing.Tab_Layers[k]->nombre_object;
  // Stays 0 when "from" is past the selection, so the runs keep their extents.
  const std::int64_t count = std::max<std::int64_t>(0, d.NbSelected - from + 1);
  for (std::int64_t j = from; j <= d.NbSelected; ++j) {
    const std::int64_t s = d.Liste_Selected[j];
    edit.Insert(pos, d.Liste_Objet[s]);
    // The insertion before it pushed the original up by one, hence s + 1.
    edit.Remove(s + 1);
    edit.Set_Selected(j, pos);
    pos += 1;
  }
  {
    const Layer& active = *d.drawing.Tab_Layers[d.drawing.Actif_Layer];
    edit.Set_Run(d.drawing.Actif_Layer, active.first_object, active.nombre_object + count);
  }
  for (long k = d.drawing.Actif_Layer + 1; k <= d.drawing.Tab_Layers.LastIndex(); ++k) {
    const Layer& l = *d.drawing.Tab_Layers[k];
    edit.Set_Run(k, l.first_object + count, l.nombre_object);
  }
  // The release's clean-up then works on the placed shape, not on whatever
  // object took its old index.
  if (count >= 1) d.gesture.Objet_Drag = d.Liste_Selected[from];
}

void PlacedStep(WDessin& d) { DocumentEdit(d, DocumentEdit::NoRepaint).Selection_Touched(); }

void ClosingSteps(WDessin& d) {
  // The release's tail repaints.
  PlacedStep(d);
  if (d.gesture.Fl_DoPeriodicSave) d.DoPeriodicSave();
  if (Module1::fl_SelectOneTime) ToolSupport::Palette().DoSelectTools(Tool::Arrow);
}

void HandOverParallels(WDessin& d, bool controlRemovesShape) {
  d.Adopt_Preview_Paralleles();
  std::int64_t i = d.Liste_Selected[1];
  if (controlRemovesShape && ToolSupport::ControlDown()) {
    DocumentEdit edit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
    edit.Remove(i);
    edit.Remove_Selected(1);
    // The objects behind the removed shape moved down one. With the shape at 5 and the rest at 6
    // to 8, they are now 5 to 7, and i = 4 makes the loop start at 5.
    i -= 1;
  }
  for (std::int64_t k = i + 1; k <= d.Dim_Liste; ++k) d.Selectionne_Objet(k, true);
  d.Active_Tool().Parallels().Fl_DoObjPara = false;
}

void ShowInEditPalette(WDessin& d, const Ref<Objet_Dessin>& o) {
  const Data_Prefs& p = *d.file.w_Data_Prefs;
  const double scale =
      o->Affiche_Donnees(p.unite, Numbers::ToInt64(p.unite_Angle), p.nb_virgule,
                         d.display.dx_origine, d.display.dy_origine, p.fl_invert_Y_axis);
  // The scale that comes back is stored in the preferences only when usable; otherwise the
  // previous one stays.
  if (std::isfinite(scale) && scale > 0) d.file.w_Data_Prefs->echelle = scale;
}

void DiscardLast(WDessin& d) {
  DocumentEdit edit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
  edit.Truncate(d.Dim_Liste - 1);
  edit.Clear_Selection();
}

// Only asks, unlike the two checks below, which also cancel the construction when they answer
// false.
bool IsGesturePolygon(const WDessin& d) {
  if (d.Dim_Liste < 1 || d.Dim_Liste <= d.ObjetsHierarchises() || d.NbSelected < 1) return false;
  if (d.Liste_Selected[d.NbSelected] != d.Dim_Liste) return false;
  return d.Liste_Objet[d.Dim_Liste]->Return_type() == 7;
}

bool GestureShapePresent(WDessin& d) {
  const std::int64_t layered = d.ObjetsHierarchises();
  if (d.NbSelected >= 1 && d.Liste_Selected.LastIndex() >= 1) {
    const std::int64_t first = d.Liste_Selected[1];
    // The selected index must be past the layers' objects and still within the list.
    if (first > layered && first <= d.Dim_Liste) return true;
  }
  d.Cancel_Construction();
  return false;
}

bool GestureLastPresent(WDessin& d) {
  if (d.Dim_Liste >= 1 && d.Dim_Liste > d.ObjetsHierarchises()) return true;
  d.Cancel_Construction();
  return false;
}

void ThinStroke(Objet_Dessin& stroke, double zoom) {
  // The tolerance shrinks with the square of the zoom and is held between 0.1 and 20: zoom 1 gives
  // 10, zoom 2 gives 2.5, zoom 0.5 gives 40, cut to 20.
  double t = (10 / zoom) / zoom;
  if (t > 20) t = 20;
  if (t < 0.1) t = 0.1;
  auto& X = stroke.LPointsX;
  auto& Y = stroke.LPointsY;
  const long n = X.LastIndex();
  if (n < 2) return;
  if (Y.LastIndex() < n) throw OutOfBoundsException();
  // From the end down, a point goes when it lies almost on the line from
  // the point before it to the nearest point kept after it. The points
  // kept are gathered from the end in one pass, then put back in order:
  // removing each in place would shift the rest of a long stroke every time.
  const double* xs = X.data();
  const double* ys = Y.data();
  std::vector<double> keptX, keptY;
  keptX.reserve(static_cast<std::size_t>(n) + 1);
  keptY.reserve(static_cast<std::size_t>(n) + 1);
  keptX.push_back(xs[n]);
  keptY.push_back(ys[n]);
  for (long b = n; b >= 2; --b) {
    // Point b - 1 between point b - 2 and the last point kept.
    const double bx = keptX.back(), by = keptY.back();
    const double dx2 = xs[b - 2] - bx;
    const double dy2 = ys[b - 2] - by;
    const double dx1 = xs[b - 1] - bx;
    const double dy1 = ys[b - 1] - by;
    // The cross product is twice the triangle's area, not a distance. At zoom 1, between (0,0) and
    // (10,0), the point (5,0.9) gives 9 and goes, while (5,1) gives 10 and stays.
    if (std::fabs(dx1 * dy2 - dy1 * dx2) < t) continue;
    keptX.push_back(xs[b - 1]);
    keptY.push_back(ys[b - 1]);
  }
  keptX.push_back(xs[0]);
  keptY.push_back(ys[0]);
  WorkCount::Add(n + 1);
  if (static_cast<long>(keptX.size()) == n + 1) return;
  // A y list longer than the x list keeps its extra entries after them.
  std::vector<double> extraY(Y.begin() + n + 1, Y.end());
  std::reverse(keptX.begin(), keptX.end());
  std::reverse(keptY.begin(), keptY.end());
  keptY.insert(keptY.end(), extraY.begin(), extraY.end());
  X = keptX;
  Y = keptY;
}

bool TypedOffsets(const WDessin& d, const QString& horizontal, const QString& vertical, double& dx,
                  double& dy) {
  double coef = 0;
  double factor = 0;
  const Data_Prefs& p = *d.file.w_Data_Prefs;
  Module1::Calcul_Coef_Ech_LUnite(coef, factor, p.unite, p.echelle, true);
  const std::int64_t unit = Numbers::ToInt64(p.unite);
  const std::optional<double> x = Module1::Evalue_Str_Finite(0, horizontal, coef, factor, 0, unit);
  const std::optional<double> y = Module1::Evalue_Str_Finite(0, vertical, coef, factor, 0, unit);
  // Both offsets must evaluate before either is written, so on false dx and dy are untouched.
  if (!x || !y) return false;
  dx = *x;
  dy = *y;
  return true;
}

}  // namespace ToolFinish
