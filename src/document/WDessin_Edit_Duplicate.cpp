// Duplicating the selection in place: each selected object of a visible
// layer gets a copy over it, at the end of its layer's run; the copies
// become the selection and copied groups get new numbers. The list is
// rebuilt in one pass, so a large selection costs no more than a copy of
// the list.
#include <QtGui/QCursor>
#include <algorithm>

#include "core/CursorId.h"
#include "document/DocumentEdit.h"
#include "document/DocumentHost.h"
#include "document/WDessin_GroupMap.h"
#include "document/WDessin_ToolSupport.h"
#include "objects/Module1_Duplicate.h"

namespace {

// The copies one layer adds after its run.
struct DuplicatedRun {
  long layer = 0;
  std::int64_t end = 0;  // the index just after the run
  std::vector<Ref<Objet_Dessin>> copies;
};

}  // namespace

void WDessin::Liste_Duplique(bool withUndo) {
  Guarded("WDessin:Liste_Duplique", [&] {
    DocumentEdit edit(
        *this, withUndo ? DocumentEdit::Default : DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
    GroupRenumbering groups(drawing.Nb_groupe);
    if (withUndo) {
      Cursors::SetApplicationCursor(QCursor(Qt::WaitCursor));
      Module1::cur_Cursor = Cursor::None;
    }
    const long lastLayer = drawing.Tab_Layers.LastIndex();
    for (long n = 0; n <= lastLayer; ++n) {
      const Layer& layer = *drawing.Tab_Layers[n];
      if (layer.nombre_object < 0 || layer.first_object < 1 ||
          layer.first_object + layer.nombre_object - 1 > Dim_Liste)
        throw OutOfBoundsException();
    }
    // Layers from the last and each run from its end backwards, so that
    // new group numbers are handed out in that order.
    std::vector<DuplicatedRun> runs;
    std::vector<Ref<Objet_Dessin>> sources;
    for (long n = lastLayer; n >= 0; --n) {
      const Layer& layer = *drawing.Tab_Layers[n];
      if (!layer.Fl_Visible) continue;
      const std::int64_t first = layer.first_object;
      const std::int64_t end = first + layer.nombre_object;
      DuplicatedRun run{n, end, {}};
      for (std::int64_t j = end - 1; j >= first; --j) {
        const Ref<Objet_Dessin> source = Liste_Objet[j];
        if (!source->isSelected) continue;
        // The copy comes with its bounds computed.
        Ref<Objet_Dessin> copy = Module1::duplicObject(source);
        copy->isSelected = true;
        if (source->isGrouped) groups.Renumber(*source, *copy);
        run.copies.push_back(copy);
        sources.push_back(source);
      }
      if (run.copies.empty()) continue;
      std::reverse(run.copies.begin(), run.copies.end());
      runs.push_back(std::move(run));
    }
    // Every copy is made: only now does the drawing change.
    std::sort(runs.begin(), runs.end(), [](const DuplicatedRun& a, const DuplicatedRun& b) {
      return a.end != b.end ? a.end < b.end : a.layer < b.layer;
    });
    std::size_t added = 0;
    for (const DuplicatedRun& run : runs) added += run.copies.size();
    const std::vector<Ref<Objet_Dessin>>& list = Liste_Objet.vec();
    std::vector<Ref<Objet_Dessin>> rebuilt;
    rebuilt.reserve(list.size() + added);
    std::size_t next = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
      while (next < runs.size() && static_cast<std::size_t>(runs[next].end) == i) {
        for (const Ref<Objet_Dessin>& copy : runs[next].copies) rebuilt.push_back(copy);
        ++next;
      }
      rebuilt.push_back(list[i]);
    }
    for (; next < runs.size(); ++next)
      for (const Ref<Objet_Dessin>& copy : runs[next].copies) rebuilt.push_back(copy);
    for (const DuplicatedRun& run : runs)
      for (const Ref<Objet_Dessin>& copy : run.copies) Adopt_Object(copy);
    for (const Ref<Objet_Dessin>& source : sources) source->isSelected = false;
    edit.Swap_List(rebuilt);
    for (const DuplicatedRun& run : runs) {
      const std::int64_t made = static_cast<std::int64_t>(run.copies.size());
      Layer& grown = *drawing.Tab_Layers[run.layer];
      edit.Place_Run(grown, grown.first_object, grown.nombre_object + made);
      for (long k = run.layer + 1; k <= lastLayer; ++k)
        edit.Place_Run(*drawing.Tab_Layers[k], drawing.Tab_Layers[k]->first_object + made,
                       drawing.Tab_Layers[k]->nombre_object);
    }
    edit.Objects_Changed();
    Rebuild_SelectedListe();
    edit.Selection_Changed();
    drawing.Nb_groupe += groups.Count();
    // The copies lie over their sources: only the selection marks show the
    // change, and the picture follows the step.
    if (withUndo) Update_Mouse_Cursor();
  });
}
