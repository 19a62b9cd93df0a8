// Action > Hatches: the closed shapes of the selection filled with one or two
// families of parallel strokes, one new stroke object per filled shape, a
// shape inside another left as a hole. The new objects end the active
// layer's run, selected, as one undo step.
#include <cmath>

#include "core/Module1.h"
#include "core/Translation.h"
#include "document/DialogHachure.h"
#include "document/WDessin.h"
#include "geometry/Fill_Rect.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Picture.h"
#include "objects/Objet_String.h"
#include "objects/Objet_Texture.h"
#include "tools/FillOutlines.h"
#include "tools/Hatches.h"

void Hatches::Hachure_Objets(WDessin& d, double angle1, double space1, double space2, double angle2,
                             double space3, double space4, double mx, double my) {
  FillOutlines fill(d);
  fill.Prepare();
  const std::vector<std::int64_t>& shapes = fill.Shapes();
  for (std::size_t k = 0; k < shapes.size(); ++k) {
    const std::int64_t s = shapes[k];
    const Ref<Objet_Dessin> shape = d.Liste_Objet[s];
    if (fill.IsHole(k)) continue;
    const double x1 = shape->Min_x, y1 = shape->Min_y, x2 = shape->Max_x, y2 = shape->Max_y;
    if (shape.as<Objet_Oval>())
      Hatches::Hachure_Oval(d, x1, y1, x2, y2, angle1, space1, space2, angle2, space3, space4,
                            shape);
    else
      Hatches::Hachure_Polygon(d, x1, y1, x2, y2, angle1, space1, space2, angle2, space3, space4, s,
                               mx, my);
    fill.CutOthers(k);
    fill.Keep_Strokes(*shape);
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
  const bool passCentreLines = Fill_Passes_Centre_Lines(d);
  for (std::int64_t n = 1; n <= d.NbSelected && n <= d.Liste_Selected.LastIndex(); ++n) {
    // An entry naming no object is the hatching's to report.
    const std::int64_t i = d.Liste_Selected[n];
    if (i < 1 || i > d.Liste_Objet.LastIndex()) continue;
    const Ref<Objet_Dessin>& o = d.Liste_Objet[i];
    if (o.as<Objet_String>() || o.as<Objet_Texture>() || o.as<Objet_Picture>()) continue;
    if (passCentreLines && Is_Centre_Line(*o)) continue;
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

}  // namespace

void Hatches::Hatch_Selection(WDessin& d, double angle1, double space1, double space2,
                              double angle2, double space3, double space4) {
  Guarded("WDessin:DoHachure", [&] {
    if (Fill_Finds_Nothing(d)) {
      RunFillOfNothing(d, "WDessin:DoHachure", FillPalette::WhenShown);
      return;
    }
    // Refused before anything changes: a hatch the user could wait for for
    // hours, or one with values that are not numbers.
    // The cap is the sweeps' own, for each family of each shape.
    const StrokeEstimate estimate = SelectionStrokeEstimate(d, space1, space2, space3, space4);
    bool finite = true;
    for (const double v : {angle1, space1, space2, angle2, space3, space4})
      finite = finite && std::isfinite(v);
    if (!finite || !Module1::HatchWithinCap(estimate.largest)) {
      TellFillRefused(Translation::dc_TooManyHatchStrokes(), estimate.total,
                      double(Module1::MaxSegments));
      return;
    }
    RunFillCommand(d, "WDessin:DoHachure", FillPalette::WhenShown, [&] {
      Hatches::Hachure_Objets(d, angle1, space1, space2, angle2, space3, space4, 0, 0);
      return true;
    });
  });
}

void Hatches::DoHachure(WDessin& d) {
  Guarded("WDessin:DoHachure", [&] {
    Module1::fl_EditHT = false;
    // A fresh dialog each time, read once it has ended.
    DialogHachure dialog;
    dialog.ShowModal();
    if (!dialog.IsOK) return;
    Hatches::Hatch_Selection(d, dialog.Angle1, dialog.Space1, dialog.Space2, dialog.Angle2,
                             dialog.Space3, dialog.Space4);
  });
}
