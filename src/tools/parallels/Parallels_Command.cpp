// The parallels command (Action > "Parallels...", and Edit > "Parallels..."
// for the settings alone), the parallels tool's click, and the dispatch of
// each selected object to the copies of its kind.
#include <QtWidgets/QWidget>
#include <optional>
#include <utility>
#include <vector>

#include "core/Module1.h"
#include "core/ToolId.h"
#include "document/DialogParallel.h"
#include "document/DocumentEdit.h"
#include "document/Layer.h"
#include "document/WDessin.h"
#include "document/WDessin_ToolSupport.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_RRect.h"
#include "objects/Objet_Rect.h"
#include "objects/Objet_Spline.h"
#include "platform/Numbers.h"
#include "platform/Services.h"
#include "platform/WorkStop.h"
#include "tools/CopySeries.h"
#include "tools/parallels/ParallelSeries.h"
#include "tools/parallels/Parallels.h"

namespace {

// The work the selection's copies ask for: each long outline's points by
// its copies (the other kinds' copies, and a short outline's, cost a few
// points each, and their kinds are not looked up).
std::int64_t MakingWeight(const WDessin& d, std::int64_t copies) {
  std::int64_t points = 0;
  for (std::int64_t i = 1; i <= d.NbSelected; ++i) {
    const Ref<Objet_Dessin>& o = d.Liste_Objet[d.Liste_Selected[i]];
    const auto count = static_cast<std::int64_t>(o->LPointsX.Count());
    if (count > 64 && (o.as<Objet_Polygon>() || o.as<Objet_Spline>())) points += count;
  }
  return points * copies;
}

}  // namespace

Parallels::Made Parallels::MakeParallels(WDessin& d, std::int64_t nbIn, double dIn,
                                         std::int64_t nbOut, double dOut) {
  Made made;
  Guarded("WDessin:DoParallele", [&] {
    nbIn = Parallels::ClampCount(nbIn);
    nbOut = Parallels::ClampCount(nbOut);
    dIn = Parallels::FiniteDistance(dIn);
    dOut = Parallels::FiniteDistance(dOut);
    Making making;
    // A preview's copies are made as the pointer moves: never long work.
    std::optional<WorkStop> work;
    if (!d.Active_Tool().Parallels().collecting) {
      const std::int64_t weight = MakingWeight(d, nbIn + nbOut);
      // Copies of long outlines past what a drawing can take are refused
      // before any is made, as a duplicate's are: making them would hold
      // the window for long and may exhaust the memory.
      if (!(double(weight) <= CopySeries::kMaxCopiedPoints)) {
        Services::instance().Beep();
        Services::instance().ShowMessage(Translation::dc_TooManyCopiedPoints().arg(
            Numbers::Count(weight), Numbers::CountOf(CopySeries::kMaxCopiedPoints)));
        made.refused = true;
        return;
      }
      if (weight >= Parallels::Shown_From) {
        work.emplace(QStringLiteral("Parallels in \"%1\"").arg(d.file.WName),
                     QStringLiteral("Making the parallel copies"));
        work->SetOwner(dynamic_cast<QWidget*>(&d.view()));
        making.Show(*work, weight);
      }
    }
    for (std::int64_t i = 1; i <= d.NbSelected && !making.Stopped(); ++i) {
      const std::int64_t k = d.Liste_Selected[i];
      const Ref<Objet_Dessin> o = d.Liste_Objet[k];
      if (o.as<Objet_Line>()) {
        // A run of selected lines, each met once.
        std::int64_t run = 1;
        while (i + run <= d.NbSelected && d.Liste_Objet[d.Liste_Selected[i + run]].as<Objet_Line>())
          ++run;
        if (LinesTogether(d, i, run)) {
          DoParallelLines(d, i, run, nbIn, dIn, nbOut, dOut);
        } else {
          for (std::int64_t j = i; j < i + run; ++j)
            DoParalleleLine(d, d.Liste_Selected[j], nbIn, dIn, nbOut, dOut);
        }
        i += run - 1;
      } else if (o.as<Objet_Arc>())
        DoParalleleArc(d, k, nbIn, dIn, nbOut, dOut);
      else if (o.as<Objet_Oval>())
        DoParalleleOval(d, k, nbIn, dIn, nbOut, dOut);
      else if (o.as<Objet_Polygon>())
        DoParallelePolygon(d, k, nbIn, dIn, nbOut, dOut, true);
      else if (o.as<Objet_Spline>())
        DoParalleleSpline(d, k, nbIn, dIn, nbOut, dOut);
      else if (o.as<Objet_Rect>())
        DoParalleleRect(d, k, nbIn, dIn, nbOut, dOut);
      else if (o.as<Objet_RRect>())
        DoParalleleRRect(d, k, nbIn, dIn, nbOut, dOut);
    }
    made.stopped = making.Stopped();
    if (!made.stopped) made.copies = std::move(making.copies);
  });
  return made;
}

namespace {

// The copies made enter the list, in the order made, in one write: moved
// there, not copied (two million references otherwise each taken and let
// go again).
void AppendCopies(WDessin& d, Parallels::Made& made) {
  DocumentEdit edit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
  edit.Append_All(std::move(made.copies));
}

}  // namespace

void Parallels::DoParallele(WDessin& d, std::int64_t nbIn, double dIn, std::int64_t nbOut,
                            double dOut) {
  Made made = MakeParallels(d, nbIn, dIn, nbOut, dOut);
  Guarded("WDessin:DoParallele", [&] { AppendCopies(d, made); });
}

namespace {

// The copies of the stored settings, counts within bounds and distances
// finite.
Parallels::Made MakeStoredParallels(WDessin& d) {
  return Parallels::MakeParallels(d, Module1::g_para_NbFoisIn, Module1::g_para_DecalIn,
                                  Module1::g_para_NbFoisOut, Module1::g_para_DecalOut);
}

// The copies after the layer runs join their layers' runs, in one pass;
// the cached picture is told where each one landed: each layer's copies
// follow what its run held before.
void PlaceCopies(WDessin& d, DocumentEdit& edit) {
  const std::int64_t n = d.ObjetsHierarchises();
  if (n >= d.Dim_Liste) return;
  std::vector<std::int64_t> held;
  held.reserve(static_cast<std::size_t>(d.drawing.Tab_Layers.Count()));
  for (const Ref<Layer>& layer : d.drawing.Tab_Layers) held.push_back(layer->nombre_object);
  d.Hierarchise_Objets(n + 1);
  for (long k = 0; k <= d.drawing.Tab_Layers.LastIndex(); ++k) {
    const Layer& layer = *d.drawing.Tab_Layers[k];
    for (std::int64_t i = layer.first_object + held[static_cast<std::size_t>(k)];
         i < layer.first_object + layer.nombre_object; ++i)
      edit.Object_Touched(i);
  }
}

}  // namespace

void Parallels::DialParallele(WDessin& d, bool apply) {
  Guarded("WDessin:DialParallele", [&] {
    DialogParallel dialog;
    // The distances are the selection's, at its scale.
    dialog.Scale = d.Selection_Typed_Scale();
    dialog.ShowModal();
    if (dialog.IsOK && apply) {
      DocumentEdit edit(d);
      // Made before anything is reported: a stop leaves the drawing, its
      // selection and its undo as they were, and says nothing more.
      Parallels::Made made = MakeStoredParallels(d);
      if (made.None()) return;
      // Reported first: whatever a failure leaves is still one step.
      edit.Objects_Changed();
      AppendCopies(d, made);
      // Nothing stays selected; the sources come back into the picture.
      for (std::int64_t i = 1; i <= d.NbSelected; ++i) edit.Deselected(d.Liste_Selected[i]);
      for (std::int64_t i = 1; i <= d.Dim_Liste; ++i) d.Liste_Objet[i]->isSelected = false;
      edit.Clear_Selection();
      PlaceCopies(d, edit);
    }
  });
  d.Update_Mouse_Cursor();
}

bool Parallels::DoToolParallel(WDessin& d) {
  d.Do_Find_Object_Clicked(1);
  if (d.NbSelected <= 0) {
    d.gesture.MMouseDown = 0;
    Module1::fl_MouseDown = false;
    ToolSupport::Palette().DoSelectTools(Tool::Arrow);
    d.Update_Mouse_Cursor();
    return true;
  }
  {
    DocumentEdit edit(d);
    Parallels::Made made = MakeStoredParallels(d);
    // Stopped or refused: the object clicked stays selected, nothing made.
    if (made.None()) return true;
    edit.Objects_Changed();
    AppendCopies(d, made);
    for (std::int64_t j = 1; j <= d.NbSelected; ++j) {
      edit.Deselected(d.Liste_Selected[j]);
      d.Liste_Objet[d.Liste_Selected[j]]->isSelected = false;
    }
    edit.Clear_Selection();
    const std::int64_t n = d.ObjetsHierarchises();
    if (n < d.Dim_Liste) {
      // The copies are selected alone, outside every group.
      for (std::int64_t i = n + 1; i <= d.Dim_Liste; ++i) {
        const Ref<Objet_Dessin>& copy = d.Liste_Objet[i];
        copy->isSelected = true;
        copy->isGrouped = false;
        copy->Num_Group.clear();
      }
      d.Hierarchise_Objets(n + 1);
      d.Update_SelectedListe();
      edit.Selection_Changed();
    }
  }
  if (Module1::fl_SelectOneTime) {
    d.gesture.MMouseDown = 0;
    Module1::fl_MouseDown = false;
    ToolSupport::Palette().DoSelectTools(Tool::Arrow);
    d.Update_Mouse_Cursor();
  }
  return true;
}
