// A composed-line model drawn in a window of its own: the window opened on a
// library entry (or a new model), the drawing stored back when it closes,
// and the editor dialog's outcome applied. The library is application
// state: none of this records an undo step in any drawing.
#include <cmath>

#include "core/Data_Cote.h"
#include "core/Module1.h"
#include "core/Tools_Palette.h"
#include "document/ComposedLineModels.h"
#include "document/DialEditComposedLine.h"
#include "document/DocumentEdit.h"
#include "document/DocumentHost.h"
#include "document/WDessin.h"
#include "objects/Module1_Duplicate.h"
#include "objects/Objet_ComposedLine.h"
#include "platform/Services.h"

namespace {

const QString ModelWindowName = "Edit composite line number ";

long LibraryIndexOf(const Ref<Objet_ComposedLine>& entry) {
  if (!entry) return -1;
  for (long i = 0; i <= Module1::Tab_ComposedLines.LastIndex(); ++i)
    if (Module1::Tab_ComposedLines[i].get() == entry.get()) return i;
  return -1;
}

Ref<Objet_ComposedLine> CopyOf(const Ref<Objet_ComposedLine>& model) {
  return Module1::duplicObject(model).as<Objet_ComposedLine>();
}

// A library entry replaced by another object: the model windows open on the
// old one now edit the new one, so that their closing still replaces it,
// and the new one is the model of the old one's file.
void Retarget(const Ref<Objet_ComposedLine>& old, const Ref<Objet_ComposedLine>& now) {
  if (old && now) now->libraryFile = old->libraryFile;
  for (WDessin* d : DocumentHost::instance().Open_Drawings())
    if (d && d->file.ComposedLine_ModelWindow && d->file.ComposedLine_Entry.get() == old.get())
      d->file.ComposedLine_Entry = now;
}

}  // namespace

namespace Module1 {

Ref<WDessin> EditAdd_CompositeLine(std::int64_t n) {
  return Guarded("Module1:EditAdd_CompositeLine", Ref<WDessin>(), [&] {
    const Ref<WDessin> made = DocumentHost::instance().New_Dessin(true);
    if (!made) return made;
    WDessin& d = *made;
    FDessin = &d;
    // A number that holds no model (its file could not be read) opens a new
    // model, which its closing appends: that number stays the file's.
    const Ref<Objet_ComposedLine> entry = n >= 0 && n <= Tab_ComposedLines.LastIndex()
                                              ? Tab_ComposedLines[static_cast<long>(n)]
                                              : Ref<Objet_ComposedLine>();
    const bool existing = !entry.isNil();
    d.file.ComposedLine_ModelWindow = true;
    d.file.ComposedLine_Entry = entry;
    d.file.WName = ModelWindowName + QString::number(n);
    d.SetTitle(d.file.WName);
    DocumentHost::instance().RenameWindowItem(d, d.file.WName);
    d.file.w_Data_Prefs->echelle = 1;
    d.file.w_Data_Prefs->unite = -1;
    // A model is drawn with the record's own dimension style, not the
    // user's defaults that a new drawing takes over.
    d.file.w_Data_Cote = Ref<Data_Cote>::make();
    d.drawing.Tab_Layers[0]->Scale = 1;

    const double L = existing ? entry->baseLength : 150;
    {
      // The window's drawing is built as a reader builds one: no step.
      DocumentEdit edit(d, DocumentEdit::Quiet);
      d.Add_Line(80, 80, 80 + L, 80, ObjectStyle{.width = 2, .lineColour = 1});
      if (existing) {
        edit.Reserve_Objects(entry->listObjects.Count());
        for (const Ref<Objet_Dessin>& o : entry->listObjects) {
          const Ref<Objet_Dessin> copy = Module1::duplicObject(o);
          // Every model object goes to the first layer: the second holds the
          // hints and is thrown away at closing.
          copy->Num_Layer = 0;
          copy->isSelected = false;
          copy->Deplace(80, 80);
          d.Adopt_Object(copy);
          edit.Append_Object(copy);
        }
        edit.Objects_Changed();
      }
    }
    d.Ordonne_Liste();
    d.New_Layer(true, true);
    d.drawing.Actif_Layer = 1;
    {
      DocumentEdit edit(d, DocumentEdit::Quiet);
      const TextFormat hint{.size = 6, .alignment = 0, .font = "Helvetica"};
      const ObjectStyle black{.width = 6, .lineColour = 7, .fillColour = 0, .filled = false};
      d.Add_String("The drawing of the model of the composite line must be horizontal", 50, 30,
                   hint, black);
      d.Add_String("The red line is the length of the model and is not drawn", 50, 40, hint, black);
    }
    d.drawing.Actif_Layer = 0;
    d.Ordonne_Liste();
    d.Select_All();
    d.Calcul_RectSelect(true);
    const Objet_Dessin& bounds = *d.Liste_Objet[0];
    d.Liste_Move(20 - bounds.LPointsX[0], 20 - bounds.LPointsY[0], false, false);
    d.Deselect_All(true);
    d.display.dx_origine = d.Liste_Objet[1]->LPointsX[0];
    d.display.dy_origine = d.Liste_Objet[1]->LPointsY[0];
    d.UpDate_Ruler();
    d.DoZoomObjects();
    // The window's history starts from the model as opened, as a drawing's
    // starts from its file: undo comes back to it, never past it.
    d.Reset_UndoData();
    d.view().SetDocumentEdited(false);
    if (mTools_Palette) mTools_Palette->DoSelectTools(Tool::Arrow);
    d.view().ShowWindow();
    return made;
  });
}

void Affiche_DialEditComposedLine() {
  Guarded("Module1:Affiche_DialEditComposedLine", [&] {
    if (selectedCL < 0 || selectedCL > Tab_ComposedLines.LastIndex() ||
        !Tab_ComposedLines[static_cast<long>(selectedCL)]) {
      Services::instance().Beep();
      return;
    }
    const long k = static_cast<long>(selectedCL);
    DialEditComposedLine dialog;
    dialog.lComposedLine = CopyOf(Tab_ComposedLines[k]);
    dialog.updateDial();
    dialog.ShowModal();
    if (dialog.isOK) {
      const Ref<Objet_ComposedLine> old = Tab_ComposedLines[k];
      const Ref<Objet_ComposedLine> stored = CopyOf(dialog.lComposedLine);
      stored->largModelCL = -1;
      stored->largDrawnCL = -1;
      Tab_ComposedLines[k] = stored;
      Retarget(old, stored);
    }
    if (dialog.isEdit) EditAdd_CompositeLine(selectedCL);
  });
}

}  // namespace Module1

bool WDessin::Store_ComposedLineModel(bool closing) {
  Services& ui = Services::instance();
  // The hints' layer is left out, not deleted, so that a store that is
  // refused leaves the window as it was. A window whose layers the user
  // reduced to one has no hints.
  const bool hints = drawing.Tab_Layers.Count() > 1;
  // The hints' layer made active holds what the user drew last: refused, as
  // its deletion would be.
  if (hints && drawing.Actif_Layer == 1) {
    ui.Beep();
    ui.Beep();
    return false;
  }
  const std::int64_t hintFirst = hints ? drawing.Tab_Layers[1]->first_object : 0;
  const std::int64_t hintLast = hints ? hintFirst + drawing.Tab_Layers[1]->nombre_object - 1 : -1;
  auto isHint = [&](std::int64_t i) { return i >= hintFirst && i <= hintLast; };
  // An empty drawing has no length line either: the same error.
  if (Dim_Liste < 1 || isHint(1) || !Liste_Objet[1].as<Objet_Line>()) {
    ui.Beep();
    ui.Beep();
    ui.Ask("Error in the model of the composite line.",
           "The red length line must be the first object of the model.", {"OK"}, 0, 0);
    return false;
  }
  const Ref<Objet_Dessin>& length = Liste_Objet[1];
  const double x0 = length->LPointsX[0];
  const double y0 = length->LPointsY[0];
  auto model = Objet_Dessin::Make<Objet_ComposedLine>();
  model->baseLength = std::round(length->Longueur_Objet(1.0));
  // The entry this window was opened on, where it is now; a model that left
  // the library meanwhile, like a new one, is appended.
  const long at = LibraryIndexOf(file.ComposedLine_Entry);
  for (std::int64_t i = 2; i <= Dim_Liste; ++i) {
    if (isHint(i)) continue;
    // The copy moves, not the window's object: the drawing stays as drawn.
    const Ref<Objet_Dessin> copy = Module1::duplicObject(Liste_Objet[i]);
    copy->Deplace(-x0, -y0);
    // The layers after the hints' are numbered as if it were gone.
    if (hints && copy->Num_Layer > 1) copy->Num_Layer = copy->Num_Layer - 1;
    // Options stay with positions, not with objects.
    const long p = model->listObjects.Count();
    model->listObjects.Append(copy);
    model->optionObjects.Append(at >= 0 && p <= file.ComposedLine_Entry->optionObjects.LastIndex()
                                    ? file.ComposedLine_Entry->optionObjects[p]
                                    : 1);
  }
  if (at >= 0) {
    const Ref<Objet_ComposedLine> old = Module1::Tab_ComposedLines[at];
    Module1::Tab_ComposedLines[at] = model;
    Retarget(old, model);
  } else {
    Module1::Tab_ComposedLines.Append(model);
    Module1::selectedCL = Module1::Tab_ComposedLines.LastIndex();
    // Stored again, this window now replaces what it stored.
    file.ComposedLine_Entry = model;
  }
  // Stored as a save stores: the window counts as unchanged from here.
  file.ComposedLine_Stored = true;
  file.Fl_Fichiermodifie = false;
  view_->SetDocumentEdited(false);
  if (!closing) {
    ui.ShowNotice(QStringLiteral("The model of the composite line has been stored."));
    return true;
  }
  view_->HideWindow();
  Module1::Affiche_DialEditComposedLine();
  return true;
}
