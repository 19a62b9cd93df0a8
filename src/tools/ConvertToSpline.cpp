// Action > Convert to spline: each selected polygon (a Bezier curve too)
// becomes a spline through its points at its own index; each selected line
// first becomes a polygon of a typed number of equal segments.
#include "core/Translation.h"
#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "geometry/Geometrie_CurveConversions.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_Spline.h"
#include "tools/Conversion.h"
#include "tools/ConversionSupport.h"

void Conversion::DoConverttoSpline(WDessin& d, bool finish) {
  DocumentEdit edit(
      d, finish ? DocumentEdit::Default : DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
  Guarded("WDessin:DoConverttoSpline", [&] {
    bool anyLine = false;
    for (std::int64_t k = 1; k <= d.NbSelected && !anyLine; ++k)
      anyLine = bool(d.Liste_Objet[d.Liste_Selected[k]].as<Objet_Line>());
    // The prompt's OK is not asked: Cancel leaves "1", which cuts nothing.
    if (anyLine && !Conversion::AskSegments(d, Translation::dc_ConverttoSpline())) return;
    for (std::int64_t k = 1; k <= d.NbSelected; ++k) {
      const std::int64_t i = d.Liste_Selected[k];
      Ref<Objet_Dessin> obj = d.Liste_Objet[i];
      if (obj.as<Objet_Line>()) {
        const Ref<Objet_Polygon> p = Geometrie::DoConvertLineToPolygon(obj, d.gesture.nbSeg);
        // A conversion that failed has said so; the line stays.
        if (!p) continue;
        obj = p;
      }
      if (!obj.as<Objet_Polygon>()) continue;
      const Ref<Objet_Spline> spline = Objet_Dessin::Make<Objet_Spline>(obj);
      spline->isSelected = true;
      spline->Min_Max();
      d.Adopt_Object(spline);
      edit.Put_Object(i, spline);
      edit.Objects_Changed();
    }
    if (!finish) return;
    Conversion::FinishSelection(
        edit, [](const Ref<Objet_Dessin>& o) { return bool(o.as<Objet_Spline>()); });
    // Even with nothing converted the command is one step.
    edit.Objects_Changed();
  });
}
