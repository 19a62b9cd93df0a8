// The in-application clipboard of objects: copy, cut and paste. Copies are
// all made before anything of the clipboard or the drawing changes, and a
// paste puts its copies in with one merge into the layer runs.
#include <QtGui/QCursor>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "core/CursorId.h"
#include "core/Data_Prefs.h"
#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "core/Translation.h"
#include "document/DocumentEdit.h"
#include "document/DocumentHost.h"
#include "document/WDessin.h"
#include "document/WDessin_ToolSupport.h"
#include "objects/Module1_Duplicate.h"
#include "objects/Objet_String.h"

namespace {

// Scales read from files, layers or typed values rescale only when they
// make sense: a ratio of two finite positive denominators.
bool ClipboardScaleUsable(double scale) { return std::isfinite(scale) && scale > 0; }

// The metres of the world per drawing unit of a drawing that carries the
// frame of the file it came from (its unit, or an origin), whatever unit
// that file's numbers are in; 0 for a drawing no file gave its frame.
double ClipboardFileCoef(const WDessin& d) {
  const double scale = d.file.w_Data_Prefs->echelle;
  if (!ClipboardScaleUsable(scale) || !(Module1::rex > 0)) return 0;
  if (!(d.file.File_Unit > 0) && d.file.File_Xo == 0 && d.file.File_Yo == 0) return 0;
  return scale / Module1::rex;
}

}  // namespace

void WDessin::Liste_Copy() { Copy_Selection(); }

bool WDessin::Copy_Selection() {
  return Guarded("WDessin:Liste_Copy", false, [&] {
    if (NbSelected < 1) {
      Update_Mouse_Cursor();
      return false;
    }
    Cursors::SetApplicationCursor(QCursor(Qt::WaitCursor));
    Module1::cur_Cursor = Cursor::None;
    Tools_Palette& tools = ToolSupport::Palette();
    CheckedArray<Ref<Objet_Dessin>> copies(NbSelected);
    copies[0] = tools.Liste_Copie[0];
    for (std::int64_t j = 1; j <= NbSelected; ++j)
      copies[j] = Module1::duplicObject(Liste_Objet[Liste_Selected[j]]);
    QStringList names;
    for (const Ref<Layer>& layer : drawing.Tab_Layers) names.append(layer->NameLayer);
    tools.Liste_Copie = std::move(copies);
    tools.Dim_Copie = NbSelected;
    tools.List_Name_Layer = names;
    tools.Copie_File_Xo = file.File_Xo;
    tools.Copie_File_Yo = file.File_Yo;
    tools.Copie_File_Coef = ClipboardFileCoef(*this);
    Update_Mouse_Cursor();
    return true;
  });
}

void WDessin::Liste_Cut() {
  Guarded("WDessin:Liste_Cut", [&] {
    // Deleting what the clipboard does not hold would lose it.
    if (Copy_Selection()) Liste_Clear(true);
  });
}

double WDessin::Liste_Paste(bool withPalettes) {
  return Guarded("WDessin:Liste_Paste", 0.0, [&]() -> double {
    // Pasting records no step of its own: its callers do.
    DocumentEdit edit(*this, DocumentEdit::NoUndo |
                                 (withPalettes ? DocumentEdit::Default : DocumentEdit::NoRepaint));
    Tools_Palette& tools = ToolSupport::Palette();
    // Shortcuts, scripts and a pending placement can come here with an
    // empty clipboard: nothing to paste, nothing changes.
    if (tools.Dim_Copie < 1) return 0.0;
    const std::int64_t count = tools.Dim_Copie;
    Cursors::SetApplicationCursor(QCursor(Qt::WaitCursor));
    Module1::cur_Cursor = Cursor::None;
    const Ref<Layer> layer = drawing.Tab_Layers[drawing.Actif_Layer];
    if (NbSelected > 0) Deselect_All(true);

    double factor = 1;
    // Between two drawings that carry their files' frames, a rescale keeps
    // everything at its size in the world, its texts and heads too.
    const bool framed = tools.Copie_File_Coef > 0 && ClipboardFileCoef(*this) > 0;
    const double from = tools.Liste_Copie[1]->Ech_Obj;
    const double to = layer->Scale;
    if (from != to && ClipboardScaleUsable(from) && ClipboardScaleUsable(to)) {
      const QString text = Translation::dc_ScaleFrom() + " 1/" + Numbers::ShowLocal(from) +
                           Translation::dc_ScaleTo() + " 1/" + Numbers::ShowLocal(to);
      const int answer = Services::instance().Ask(
          text, QString(), {Translation::dc_yes(), Translation::dc_No()}, 0, 1);
      if (answer == 0) factor = from / to;
    }

    // Every copy is made before the drawing changes. Group numbers are
    // renumbered past the drawing's, one new number per old number met,
    // in order of first appearance.
    std::vector<Ref<Objet_Dessin>> copies;
    copies.reserve(static_cast<std::size_t>(count));
    std::unordered_map<std::int64_t, std::int64_t> groups;
    for (std::int64_t j = 1; j <= count; ++j) {
      const Ref<Objet_Dessin>& entry = tools.Liste_Copie[j];
      Ref<Objet_Dessin> copy = Module1::duplicObject(entry);
      // The copy's bounds were computed when it was made; a rescale
      // computes them again.
      if (factor != 1) {
        // A text's letters keep their size, and so its lines.
        if (framed)
          copy->Scale(factor, factor, true, true);
        else if (const Ref<Objet_String> text = copy.as<Objet_String>())
          text->Scale_KeepingLines(factor);
        else
          copy->Scale(factor, factor, false, false);
        copy->Min_Max();
      }
      copy->Ech_Obj = to;
      if (entry->isGrouped) {
        copy->isGrouped = true;
        copy->Num_Group.clear();
        for (const std::int64_t g : entry->Num_Group) {
          const auto found =
              groups.try_emplace(g, static_cast<std::int64_t>(groups.size()) + 1).first;
          copy->Num_Group.Append(drawing.Nb_groupe + found->second);
        }
      }
      copy->Num_Layer = drawing.Actif_Layer;
      copy->isSelected = true;
      copies.push_back(std::move(copy));
    }

    // Appended, then merged into the runs once: they land at the end of the
    // active layer's run, in clipboard order.
    const std::int64_t firstAppended = Dim_Liste + 1;
    for (const Ref<Objet_Dessin>& copy : copies) {
      Adopt_Object(copy);
      edit.Append_Object(copy);
    }
    Hierarchise_Objets(firstAppended);
    edit.Objects_Changed();
    drawing.Nb_groupe += static_cast<std::int64_t>(groups.size());
    const std::int64_t start = layer->first_object + layer->nombre_object - count;
    edit.Resize_Selection(count);
    for (std::int64_t j = 1; j <= count; ++j) edit.Select_At(j, start + j - 1);
    edit.Selection_Changed();
    if (!withPalettes) return factor;

    Show_Last_Selected();
    if (Module1::mEdit_Palette)
      Module1::mEdit_Palette->Update_NbSelected(gesture.Num_Displayed, NbSelected);
    Update_Mouse_Cursor();
    return factor;
  });
}

bool WDessin::Paste_Keeps_File_Place(double factor, double& dx, double& dy) const {
  dx = dy = 0;
  const Tools_Palette& tools = ToolSupport::Palette();
  const double from = tools.Copie_File_Coef;
  const double to = ClipboardFileCoef(*this);
  // Both drawings from files with their frames, and the objects as large
  // in the world in this file as in theirs: each point goes where that
  // file had it.
  if (!(from > 0) || !(to > 0) || !(factor > 0)) return false;
  if (std::fabs(from - factor * to) > 1e-9 * from) return false;
  dx = factor * tools.Copie_File_Xo - file.File_Xo;
  dy = factor * tools.Copie_File_Yo - file.File_Yo;
  return std::isfinite(dx) && std::isfinite(dy) && (dx != 0 || dy != 0);
}
