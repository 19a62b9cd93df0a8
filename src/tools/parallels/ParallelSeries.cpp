#include "tools/parallels/ParallelSeries.h"

#include <algorithm>
#include <cmath>

#include "core/Module1.h"
#include "document/DocumentEdit.h"
#include "document/DrawingTool.h"
#include "document/Layer.h"
#include "document/WDessin.h"
#include "objects/Module1_Duplicate.h"
#include "objects/Objet_Dessin.h"

namespace Parallels {

void Series(WDessin& d, const char* origin, Ref<Objet_Dessin> source, std::int64_t nbIn, double dIn,
            std::int64_t nbOut, double dOut, const Test& test, const Shape& shape, bool finish) {
  ParallelsPreview& preview = d.Active_Tool().Parallels();
  const bool toPreview = preview.collecting;
  DocumentEdit edit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
  Guarded(origin, [&] {
    for (const bool inner : {true, false}) {
      const std::int64_t count = ClampCount(inner ? nbIn : nbOut);
      const double distance = FiniteDistance(inner ? dIn : dOut);
      for (std::int64_t k = 1; k <= count; ++k) {
        const Copy c{inner, k, distance, distance * static_cast<double>(k)};
        if (test && !test(*source, c)) continue;
        // A copy enters only once it is whole: one whose shaping fails is
        // dropped, the copies finished before it stay.
        Ref<Objet_Dessin> copy = Module1::duplicObject(source);
        if (!copy) throw NilObjectException();
        copy->isSelected = source->isSelected;
        if (!finish) copy->Min_Max();
        if (Module1::fl_Parallel_on_ActiveLayer) {
          const Ref<Layer>& layer = d.drawing.Tab_Layers[d.drawing.Actif_Layer];
          copy->Num_Layer = d.drawing.Actif_Layer;
          copy->Ech_Obj = layer->Scale;
          if (layer->Fl_Color) copy->CLine = layer->Couleur;
        }
        shape(*source, *copy, c);
        if (finish) {
          copy->isSelected = false;
          copy->Min_Max();
        }
        if (toPreview) {
          d.Adopt_Object(copy);
          preview.copies.Append(copy);
        } else {
          edit.Append(copy);
        }
      }
    }
  });
}

}  // namespace Parallels
