// Selection upkeep that the window's commands share.
#include <QtGui/QCursor>
#include <algorithm>

#include "core/CursorId.h"
#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "document/DocumentEdit.h"
#include "document/DocumentHost.h"
#include "document/WDessin.h"
#include "document/WDessin_ToolSupport.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_String.h"

namespace {

// How many objects ahead a pass over every object asks for.
constexpr std::int64_t kMarksAhead = 16;

}  // namespace

void WDessin::Deselect_All(bool b) {
  Guarded("WDessin:Deselect_All", [&] {
    if (NbSelected <= 0) return;
    DocumentEdit edit(*this, DocumentEdit::NoUndo);
    if (NbSelected > 1000) {
      Cursors::SetApplicationCursor(QCursor(Qt::WaitCursor));
      Module1::cur_Cursor = Cursor::None;
    }
    // The objects come back into the cached picture where they lie.
    for (std::int64_t i = 1; i <= NbSelected && i <= Liste_Selected.LastIndex(); ++i)
      edit.Deselected(Liste_Selected[i]);
    // Every mark is cleared, not only the listed objects': a drawing tool
    // marks its shape at the press, before the shape joins the list. Each
    // object is asked for a few ahead, and written only when marked, so that
    // a big drawing's pass waits less on memory and dirties no other line.
    const std::int64_t last = Liste_Objet.LastIndex();
    for (std::int64_t i = 0; i <= last; ++i) {
      if (i + kMarksAhead <= last)
        if (const Objet_Dessin* ahead = Liste_Objet[i + kMarksAhead].get())
          __builtin_prefetch(ahead->FlagsLine());
      Objet_Dessin& o = *Liste_Objet[i];
      if (o.isSelected) o.isSelected = false;
    }
    edit.Assign_Selection(CheckedArray<std::int64_t>{0}, 0);
    Efface_EditPalette(b);
    if (drawing.Actif_Layer >= 0 && drawing.Actif_Layer <= drawing.Tab_Layers.LastIndex())
      file.w_Data_Prefs->echelle = drawing.Tab_Layers[drawing.Actif_Layer]->Scale;
    if (Module1::mEdit_Palette) Module1::mEdit_Palette->Show_Scale(file.w_Data_Prefs->echelle);
    Update_Mouse_Cursor();
  });
}

void WDessin::Efface_Tab_Attir() {
  for (long i = 0; i <= snap.Tab_Attir_PointX.LastIndex(); ++i) {
    snap.Tab_Attir_PointX[i] = -1;
    snap.Tab_Attir_PointY[i] = -1;
  }
}

void WDessin::Redraw_Selected() {
  view_->RefreshCanvas();
  // A text edited in place shows in its own editor over the canvas.
  if (gesture.NumStringEdit > 0) view_->RefreshEditField1();
}

// --- Selection list -----------------------------------------------------------

namespace {

// Takes the entry at position p out of the selection, keeping the others in
// order and the list exactly 0..NbSelected long.
void RemoveSelectedAt(WDessin& d, std::int64_t p) {
  d.Liste_Objet[d.Liste_Selected[p]]->isSelected = false;
  DocumentEdit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint).Remove_Selected(p);
}

}  // namespace

void WDessin::Selectionne_Objet(std::int64_t index, bool withPalette) {
  Guarded("WDessin:Selectionne_Objet", [&] {
    // An index from a script that names no object selects nothing.
    if (!ToolSupport::ValidObject(*this, index)) return;
    DocumentEdit edit(*this, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
    const Ref<Objet_Dessin> o = Liste_Objet[index];
    if (o->isGrouped) {
      const std::int64_t g = o->LastGroupNumber();
      for (std::int64_t k = 0; k <= drawing.Tab_Layers.LastIndex(); ++k) {
        if (!ToolSupport::SelectableLayer(*this, k)) continue;
        const Ref<Layer>& l = drawing.Tab_Layers[k];
        for (std::int64_t j = l->first_object; j <= l->first_object + l->nombre_object - 1; ++j) {
          const Ref<Objet_Dessin>& m = Liste_Objet[j];
          // A member already selected stays listed once.
          if (m->Num_Group.empty() || m->Num_Group[m->Num_Group.LastIndex()] != g || m->isSelected)
            continue;
          m->isSelected = true;
          edit.Select_Append(j);
        }
      }
    } else if (!o->isSelected) {
      o->isSelected = true;
      if (DocumentHost::instance().IsMenuChecked("WindowsEdit")) {
        Expand_Attribut_and_Edit_Palette();
        const Data_Prefs& p = *file.w_Data_Prefs;
        file.w_Data_Prefs->echelle =
            o->Affiche_Donnees(p.unite, static_cast<std::int64_t>(p.unite_Angle), p.nb_virgule,
                               display.dx_origine, display.dy_origine, p.fl_invert_Y_axis);
      }
      edit.Select_Append(index);
    }
    if (withPalette) {
      gesture.Num_Displayed = NbSelected;
      if (Module1::mEdit_Palette) Module1::mEdit_Palette->Update_NbSelected(NbSelected, NbSelected);
    }
    edit.Selection_Changed();
  });
}

void WDessin::Selectionne_Objet_From(std::int64_t start, std::int64_t group) {
  Guarded("WDessin:Selectionne_Objet_From", [&] {
    DocumentEdit edit(*this, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
    for (std::int64_t a = std::max<std::int64_t>(start, 1); a <= Dim_Liste; ++a) {
      const Ref<Objet_Dessin>& o = Liste_Objet[a];
      // An object already selected stays listed once.
      if (o->LastGroupNumber() != group || o->isSelected) continue;
      o->isSelected = true;
      edit.Select_Append(a);
    }
    edit.Selection_Changed();
  });
}

std::int64_t WDessin::LineInSelection(std::int64_t start) {
  return Guarded("WDessin:LineInSelection", std::int64_t{0}, [&]() -> std::int64_t {
    for (std::int64_t p = std::max<std::int64_t>(start, 1); p <= NbSelected; ++p)
      if (Liste_Objet[Liste_Selected[p]].as<Objet_Line>()) return p;
    return 0;
  });
}

void WDessin::Update_SelectedListe() {
  Guarded("WDessin:Update_SelectedListe", [&] {
    DocumentEdit edit(*this, DocumentEdit::Quiet);
    edit.Resize_Selection(0);
    for (std::int64_t n = 1; n <= Dim_Liste; ++n) {
      if (!Liste_Objet[n]->isSelected) continue;
      edit.Select_Append(n);
    }
    if (!file.Fl_Fichiermodifie) {
      file.Fl_Fichiermodifie = true;
      view_->SetDocumentEdited(true);
    }
  });
}

void WDessin::Deselectionne_Objet(std::int64_t position) {
  Guarded("WDessin:Deselectionne_Objet", [&] {
    // A position outside the selection (from a script) takes nothing out.
    if (position < 1 || position > NbSelected) return;
    const Ref<Objet_Dessin> o = Liste_Objet[Liste_Selected[position]];
    if (o->isGrouped) {
      const std::int64_t g = o->LastGroupNumber();
      for (std::int64_t n = NbSelected; n >= 1; --n)
        if (Liste_Objet[Liste_Selected[n]]->LastGroupNumber() == g) RemoveSelectedAt(*this, n);
    } else {
      RemoveSelectedAt(*this, position);
    }
    gesture.Num_Displayed = NbSelected;
    if (Module1::mEdit_Palette) Module1::mEdit_Palette->Update_NbSelected(NbSelected, NbSelected);
  });
}

void WDessin::Deselect_Object_OnLayer(std::int64_t layer) {
  Guarded("WDessin:Deselect_Object_OnLayer", [&] {
    // Each pass takes out the first selected object of another layer (with
    // its group); a pass that takes out nothing ends the walk, so a removal
    // that cannot happen never makes it loop.
    for (;;) {
      const std::int64_t before = NbSelected;
      std::int64_t found = 0;
      for (std::int64_t i = 1; i <= NbSelected && found == 0; ++i) {
        const Ref<Objet_Dessin>& o = Liste_Objet[Liste_Selected[i]];
        if (o->Num_Layer != layer && o->isSelected) found = i;
      }
      if (found == 0) break;
      Deselectionne_Objet(found);
      if (NbSelected >= before) break;
    }
    DocumentEdit(*this, DocumentEdit::NoUndo).Selection_Changed();
  });
}

void WDessin::DeselectionneOnLayerInvisible() {
  Guarded("WDessin:DeselectionneOnLayerInvisible", [&] {
    for (std::int64_t n = NbSelected; n >= 1; --n) {
      const std::int64_t layer = Liste_Objet[Liste_Selected[n]]->Num_Layer;
      const bool shown = layer >= 0 && layer <= drawing.Tab_Layers.LastIndex() &&
                         drawing.Tab_Layers[layer]->Fl_Visible;
      if (!shown) RemoveSelectedAt(*this, n);
    }
    if (NbSelected > 0) {
      if (DocumentHost::instance().IsMenuChecked("WindowsEdit")) {
        Expand_Attribut_and_Edit_Palette();
        const Data_Prefs& p = *file.w_Data_Prefs;
        file.w_Data_Prefs->echelle = Liste_Objet[Liste_Selected[NbSelected]]->Affiche_Donnees(
            p.unite, static_cast<std::int64_t>(p.unite_Angle), p.nb_virgule, display.dx_origine,
            display.dy_origine, p.fl_invert_Y_axis);
        gesture.Num_Displayed = NbSelected;
      }
      if (Module1::mEdit_Palette)
        Module1::mEdit_Palette->Update_NbSelected(gesture.Num_Displayed, NbSelected);
    } else {
      Efface_EditPalette(true);
    }
  });
}

std::int64_t WDessin::String_Selected() {
  return Guarded("WDessin:String_Selected", std::int64_t{0}, [&]() -> std::int64_t {
    for (std::int64_t p = NbSelected; p >= 1; --p) {
      const std::int64_t i = Liste_Selected[p];
      if (Liste_Objet[i].as<Objet_String>()) {
        Affiche_Attributs_String(i);
        return i;
      }
    }
    return 0;
  });
}

// --- Selection bounds -------------------------------------------------------------

WDessin::Bounds WDessin::RectSelect(bool selectedOnly) const {
  Bounds b;
  bool first = true;
  auto widen = [&](const Objet_Dessin& o) {
    if (first) {
      b = {o.Min_x, o.Min_y, o.Max_x, o.Max_y};
      first = false;
      return;
    }
    b.maxY = std::max(b.maxY, o.Max_y);
    b.maxX = std::max(b.maxX, o.Max_x);
    b.minY = std::min(b.minY, o.Min_y);
    b.minX = std::min(b.minX, o.Min_x);
  };
  if (selectedOnly) {
    for (std::int64_t i = 1; i <= NbSelected; ++i) widen(*Liste_Objet[Liste_Selected[i]]);
  } else {
    for (const Ref<Layer>& l : drawing.Tab_Layers) {
      if (!l->Fl_Actif && !l->Fl_Visible) continue;
      for (std::int64_t j = l->first_object; j <= l->first_object + l->nombre_object - 1; ++j)
        widen(*Liste_Objet[j]);
    }
  }
  return b;
}

WDessin::Bounds WDessin::SelectionBounds() const {
  if (!selectionBounds_) {
    selectionBounds_ = RectSelect(true);
    ++selectionBoundsWalks_;
  }
  return *selectionBounds_;
}

void WDessin::Calcul_RectSelect(bool selectedOnly) {
  Guarded("WDessin:Calcul_RectSelect", [&] {
    const Bounds b = RectSelect(selectedOnly);
    const Ref<Objet_Dessin>& r = Liste_Objet[0];
    r->LPointsX[0] = b.minX;
    r->LPointsY[0] = b.minY;
    r->LPointsX[1] = b.maxX;
    r->LPointsY[1] = b.maxY;
  });
}
