// Groups: grouping the selection, ungrouping it in its three modes, the
// test that refuses a grouping that adds nothing, and the renumbering of
// every group after a drawing is read.
#include <QtCore/QCoreApplication>
#include <algorithm>
#include <limits>
#include <unordered_map>

#include "core/Translation.h"
#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "objects/Undo_Data.h"
#include "platform/Services.h"

std::int64_t WDessin::Group_Ayant(const Ref<Objet_Dessin>&) { return -1; }

bool WDessin::notToDo_Group() {
  return Guarded("WDessin:notToDo_Group", false, [&] {
    bool first = true;
    std::int64_t outer = 0;
    for (std::int64_t i = 1; i <= NbSelected; ++i) {
      const Objet_Dessin& o = *Liste_Objet[Liste_Selected[i]];
      if (!o.isGrouped || o.Num_Group.empty()) return false;
      const std::int64_t g = o.Num_Group[o.Num_Group.LastIndex()];
      if (first) {
        outer = g;
        first = false;
      } else if (g != outer) {
        return false;
      }
    }
    return true;
  });
}

void WDessin::Group_Selection() {
  Guarded("WDessin:Group_Selection", [&] {
    DocumentEdit edit(*this);
    if (NbSelected <= 1) return;
    if (notToDo_Group()) {
      Services::instance().Beep();
      return;
    }
    const std::int64_t layer = Liste_Objet[Liste_Selected[1]]->Num_Layer;
    for (std::int64_t i = 2; i <= NbSelected; ++i) {
      if (Liste_Objet[Liste_Selected[i]]->Num_Layer != layer) {
        Services::instance().Beep();
        Services::instance().ShowMessage(Translation::dc_AlertGroup());
        return;
      }
    }
    // Numbers only grow; at the very end of the range there is no new one.
    if (drawing.Nb_groupe == std::numeric_limits<std::int64_t>::max()) {
      Services::instance().Beep();
      return;
    }
    drawing.Nb_groupe += 1;
    for (std::int64_t i = 1; i <= NbSelected; ++i) {
      Objet_Dessin& o = *Liste_Objet[Liste_Selected[i]];
      o.isGrouped = true;
      o.Num_Group.Append(drawing.Nb_groupe);
    }
    // Only the selected objects' group numbers changed, which draw nothing:
    // the picture follows the step.
    edit.Selection_Touched();
  });
}

void WDessin::UnGroup_Selection() {
  Guarded("WDessin:UnGroup_Selection", [&] {
    DocumentEdit edit(*this);
    if (NbSelected < 1) return;
    enum class Mode { OneLevel, AllLevels, KeepFirst } mode = Mode::OneLevel;
    Services& ui = Services::instance();
    if (ui.CurrentModifiers().option) {
      const QString cancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
      const int answer =
          ui.Ask(Translation::dc_ungrouptotally(), Translation::dc_ungrouptotallyExp(),
                 {Translation::dc_DeleteAll(), Translation::dc_KeepFirst(), cancel}, 0, 2);
      if (answer == 0)
        mode = Mode::AllLevels;
      else if (answer == 1)
        mode = Mode::KeepFirst;
      else
        return;
    }
    for (std::int64_t i = 1; i <= NbSelected; ++i) {
      Objet_Dessin& o = *Liste_Objet[Liste_Selected[i]];
      if (!o.isGrouped) continue;
      switch (mode) {
        case Mode::OneLevel:
          if (!o.Num_Group.empty()) o.Num_Group.Remove(o.Num_Group.LastIndex());
          if (o.Num_Group.empty()) o.isGrouped = false;
          break;
        case Mode::AllLevels:
          o.Num_Group.Redim(-1);
          o.isGrouped = false;
          break;
        case Mode::KeepFirst:
          if (o.Num_Group.empty())
            o.isGrouped = false;
          else
            o.Num_Group.Redim(0);
          break;
      }
    }
    if (mode == Mode::KeepFirst) {
      // A first-level group with one selected member left is dissolved; the
      // members still grouped are counted per first number, so that the
      // pass stays linear however large the selection.
      std::unordered_map<std::int64_t, std::int64_t> members;
      for (std::int64_t i = 1; i <= NbSelected; ++i) {
        const Objet_Dessin& o = *Liste_Objet[Liste_Selected[i]];
        if (o.isGrouped) members[o.Num_Group[0]] += 1;
      }
      for (std::int64_t i = 1; i <= NbSelected; ++i) {
        Objet_Dessin& o = *Liste_Objet[Liste_Selected[i]];
        if (!o.isGrouped) continue;
        std::int64_t& n = members[o.Num_Group[0]];
        if (n > 1) continue;
        n -= 1;
        o.Num_Group.Redim(-1);
        o.isGrouped = false;
      }
    }
    // Groups are recorded as a whole snapshot.
    edit.Changed();
  });
}

void WDessin::Renum_Decompos_Groupe() {
  Guarded("WDessin:Renum_Decompos_Groupe", [&] {
    // Old numbers map to new ones layer by layer: the same old number on two
    // layers becomes two groups. A map, not a table indexed by the counter,
    // since a file can carry any number.
    std::unordered_map<std::int64_t, std::int64_t> renamed;
    for (long k = 0; k <= drawing.Tab_Layers.LastIndex(); ++k) {
      Layer& layer = *drawing.Tab_Layers[k];
      // A run is held to the list before its end is worked out: a
      // damaged file's numbers could overflow the sum.
      const std::int64_t first = std::clamp<std::int64_t>(layer.first_object, 0, Dim_Liste + 1);
      std::int64_t last =
          first + std::clamp<std::int64_t>(layer.nombre_object, 0, Dim_Liste + 1) - 1;
      if (last > Dim_Liste) {
        DocumentEdit(*this, DocumentEdit::Quiet)
            .Place_Run(layer, first, std::max<std::int64_t>(0, Dim_Liste - first + 1));
        last = Dim_Liste;
      }
      renamed.clear();
      for (std::int64_t j = std::max<std::int64_t>(first, 1); j <= last; ++j) {
        // Asked for a few objects ahead: a big drawing's objects lie beyond
        // the caches (prefetching never faults).
        if (j + 16 <= last)
          if (const Objet_Dessin* ahead = Liste_Objet[j + 16].get())
            __builtin_prefetch(ahead->FlagsLine());
        Objet_Dessin& o = *Liste_Objet[j];
        if (!o.isGrouped) continue;
        for (long v = 0; v <= o.Num_Group.LastIndex(); ++v) {
          const std::int64_t old = o.Num_Group[v];
          auto it = renamed.find(old);
          if (it == renamed.end()) {
            if (drawing.Nb_groupe == std::numeric_limits<std::int64_t>::max())
              throw OutOfBoundsException();
            drawing.Nb_groupe += 1;
            it = renamed.emplace(old, drawing.Nb_groupe).first;
          }
          o.Num_Group[v] = it->second;
        }
      }
    }
  });
}
