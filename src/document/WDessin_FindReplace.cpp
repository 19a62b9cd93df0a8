// Find and replace over the plain texts of the drawing's text objects, a
// text being a hit once however often it holds the search text; letter case
// is ignored. The find and replace window drives these on the front drawing.
#include <QtCore/QStringView>
#include <algorithm>

#include "document/DialogLayers.h"
#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "document/DocumentEdit.h"
#include "document/DocumentHost.h"
#include "document/DrawingView.h"
#include "document/Layer.h"
#include "document/WDessin.h"
#include "document/WDessin_ViewSupport.h"
#include "objects/Objet_String.h"
#include "objects/StyledText.h"

namespace {

// Whether a layer is searched: scope 2 adds the visible layers to the
// active ones, scope 3 takes every layer, any other scope the active ones.
bool Covers(const Layer& l, std::int64_t scope) {
  switch (scope) {
    case 2: return l.Fl_Actif || l.Fl_Visible;
    case 3: return true;
    default: return l.Fl_Actif;
  }
}

// Whether the length characters of text from position p equal find, letter
// case ignored. Positions and lengths count UTF-16 units throughout.
bool MatchesAt(const QString& text, qsizetype p, const QString& find) {
  return QStringView(text).mid(p, find.size()).compare(find, Qt::CaseInsensitive) == 0;
}

bool Holds(const QString& text, const QString& find) {
  for (qsizetype p = 0; p + find.size() <= text.size(); ++p)
    if (MatchesAt(text, p, find)) return true;
  return false;
}

void RefillLayersWindow() {
  if (Module1::mDialogLayers) Module1::mDialogLayers->Affiche_Layers();
}

}  // namespace

std::int64_t WDessin::FindText(const QString& text, std::int64_t first, std::int64_t scope) {
  return Guarded("WDessin:FindText", std::int64_t{0}, [&]() -> std::int64_t {
    Deselect_All(true);
    for (std::int64_t l = 0; l <= drawing.Tab_Layers.LastIndex(); ++l) {
      Layer& layer = *drawing.Tab_Layers[l];
      if (!Covers(layer, scope)) continue;
      const std::int64_t last = std::min(layer.first_object + layer.nombre_object - 1, Dim_Liste);
      for (std::int64_t i = std::max({layer.first_object, first, std::int64_t{1}}); i <= last;
           ++i) {
        const Ref<Objet_String> t = Liste_Objet[i].as<Objet_String>();
        if (!t || !Holds(t->Texte, text)) continue;
        if (!layer.Fl_Visible) {
          DocumentEdit edit(*this, DocumentEdit::NoUndo);
          layer.Fl_Visible = true;
          edit.Redraw_Whole();
          RefillLayersWindow();
        }
        Selectionne_Objet(i, true);
        // The text's middle at the canvas's centre, as far as the scroll
        // range goes.
        const double x =
            (t->LPointsX[0] + t->LPointsX[1]) / 2 - view_->CanvasWidth() / display.Coef_Zoom / 2;
        const double y =
            (t->LPointsY[0] + t->LPointsY[1]) / 2 - view_->CanvasHeight() / display.Coef_Zoom / 2;
        UpDate_Coef_Zoom(1, x, y);
        return i;
      }
    }
    return first - 1;
  });
}

void WDessin::ReplaceText(const QString& find, const QString& replacement, std::int64_t scope) {
  // An empty search text would match at every position and never end.
  if (find.isEmpty()) return;
  Guarded("WDessin:ReplaceText", [&] {
    // A text open in the editor is committed first, or its close would
    // write the old characters over the replacement.
    if (view_->EditField1Visible()) Ferme_EditField1();
    if (view_->EditFieldNoStyledVisible()) Ferme_EditField_NoStyled();
    const ViewSupport::WaitThenWindowCursor wait(*this);
    const std::int64_t length = find.size();
    const QString with = replacement.isEmpty() ? QStringLiteral(" ") : replacement;
    DocumentEdit edit(*this);
    bool changed = false;
    if (scope == 4) {
      // The first selected text: a search that found a grouped text selects
      // its whole group, a leader line maybe first.
      for (std::int64_t k = 1; k <= NbSelected; ++k) {
        const std::int64_t i = Liste_Selected[k];
        if (!Liste_Objet[i].as<Objet_String>()) continue;
        changed = ReplaceText_2(i, length, find, with);
        break;
      }
    } else {
      Deselect_All(true);
      for (std::int64_t l = 0; l <= drawing.Tab_Layers.LastIndex(); ++l) {
        Layer& layer = *drawing.Tab_Layers[l];
        if (!Covers(layer, scope)) continue;
        const std::int64_t last = std::min(layer.first_object + layer.nombre_object - 1, Dim_Liste);
        for (std::int64_t i = std::max<std::int64_t>(layer.first_object, 1); i <= last; ++i) {
          if (!Liste_Objet[i].as<Objet_String>() || !ReplaceText_2(i, length, find, with)) continue;
          changed = true;
          // Pages stay hidden: showing one is turning to it.
          if (!layer.Fl_Visible && drawing.Fl_Plan) {
            layer.Fl_Visible = true;
            edit.Changed();
            edit.Redraw_Whole();
            RefillLayersWindow();
          }
        }
      }
    }
    if (changed && NbSelected >= 1) {
      gesture.Num_Displayed = NbSelected;
      if (Module1::mEdit_Palette) Module1::mEdit_Palette->Update_NbSelected(NbSelected, NbSelected);
    }
  });
}

bool WDessin::ReplaceText_2(std::int64_t number, std::int64_t length, const QString& find,
                            const QString& replacement) {
  if (find.isEmpty() || number < 1 || number > Dim_Liste) return false;
  const Ref<Objet_String> text = Liste_Objet[number].as<Objet_String>();
  if (!text) return false;
  // The length is the search text's, counted once by the caller.
  Q_UNUSED(length);
  const qsizetype L = find.size();
  QString x = text->Texte;
  bool replaced = false;
  // The scan goes on after each replacement, which is never matched again.
  for (qsizetype p = 0; p + L <= x.size();) {
    if (MatchesAt(x, p, find)) {
      x = x.left(p) + replacement + x.mid(p + L);
      p += replacement.size();
      replaced = true;
    } else {
      p += 1;
    }
  }
  if (!replaced) return false;

  DocumentEdit edit(*this);
  if (!file.Fl_Fichiermodifie) {
    file.Fl_Fichiermodifie = true;
    view_->SetDocumentEdited(true);
  }
  // The styles stay at their character positions, cut to the new text.
  if (text->mRTFData.isEmpty()) text->CreateST();
  StyledText& st = gesture.mCachedTA;
  if (!st.SetRTFData(text->mRTFData)) st.SetText(text->Texte);
  text->Texte = x;
  text->mRTFData = st.Retexted(x).RTFData();
  text->fl_doCalcul = true;
  text->Min_Max();
  edit.Object_Touched(number);
  if (!text->isSelected) Selectionne_Objet(number, false);
  return true;
}
