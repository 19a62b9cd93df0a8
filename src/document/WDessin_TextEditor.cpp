// The text tool and the in-place styled editor: the press that opens a text
// or makes one, the opening at the window's zoom, the commit that stores the
// editor back into its text as one undo step, and the close; then the font
// commands, on the editor's selection or on the selected texts.
#include <cmath>

#include "core/Attribut_Palette.h"
#include "core/Data_Prefs.h"
#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "core/Module1_Colors.h"
#include "core/ToolId.h"
#include "document/DialogFontSize.h"
#include "document/DocumentEdit.h"
#include "document/DrawingView.h"
#include "document/TextFontCommands.h"
#include "document/WDessin.h"
#include "document/WDessin_ToolSupport.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_String.h"
#include "objects/RTFData.h"
#include "objects/TextMetrics.h"
#include "platform/Numbers.h"

namespace {

// Pixels are whole: every value given to the editor is cut toward zero.
int Px(double v) { return static_cast<int>(v); }

// Empty when nothing but spaces and line ends: such a text is removed.
bool HoldsContent(const QString& t) {
  for (QChar c : t)
    if (c != QLatin1Char(' ') && c != QLatin1Char('\n')) return true;
  return false;
}

}  // namespace

bool WDessin::ClicWithText() {
  return Guarded("WDessin:ClicWithText", false, [&]() -> bool {
    const double x = Geometrie::M_x - deltax, y = Geometrie::M_y - deltay;
    const bool keptNothing = NumStringEdit == -1;
    NumStringEdit = 0;
    {
      DocumentEdit edit(*this, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
      for (std::int64_t i = NbSelected; i >= 1; --i) {
        Liste_Objet[Liste_Selected[i]]->isSelected = false;
        edit.Deselected(Liste_Selected[i]);
      }
      edit.Clear_Selection();
      edit.Selection_Changed();
    }
    Efface_EditPalette(true);

    for (std::int64_t l = Tab_Layers.LastIndex(); l >= 0 && NumStringEdit == 0; --l) {
      const Layer& layer = *Tab_Layers[l];
      if (!(layer.Fl_Actif || (layer.Fl_Visible && Fl_SelectWALayers))) continue;
      for (std::int64_t i = layer.first_object + layer.nombre_object - 1; i >= layer.first_object;
           --i)
        if (i >= 1 && i <= Dim_Liste && Liste_Objet[i]->Clic_OnText(x, y)) {
          NumStringEdit = i;
          break;
        }
    }

    if (NumStringEdit == 0) {
      if (keptNothing) {
        MMouseDown = 0;
        Module1::fl_MouseDown = false;
        ToolSupport::Palette().DoSelectTools(Tool::Arrow);
        Update_Mouse_Cursor();
        return false;
      }
      Attribut_Palette& pal = Attribut_Palette::Current();
      DocumentEdit edit(*this, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
      Add_String(QString(), x, y,
                 TextFormat{.size = static_cast<double>(w_Data_Prefs->s_DFSize),
                            .alignment = w_Data_Prefs->s_DFOption2,
                            .bold = w_Data_Prefs->fl_DFBold,
                            .italic = w_Data_Prefs->fl_DFItalic,
                            .underline = w_Data_Prefs->fl_DFUnderline,
                            .font = w_Data_Prefs->s_DFName},
                 ObjectStyle{.lineColour = pal.LColor,
                             .lineHex = pal.hexColorLine,
                             .fillColour = pal.FColor,
                             .fillHex = pal.hexColorBack});
      {
        // The press point is the left end of the empty text's baseline.
        const Ref<Objet_Dessin>& made = Liste_Objet[Dim_Liste];
        const TextFont font{.FontName = w_Data_Prefs->s_DFName,
                            .Size = static_cast<double>(w_Data_Prefs->s_DFSize),
                            .Bold = w_Data_Prefs->fl_DFBold,
                            .Italic = w_Data_Prefs->fl_DFItalic,
                            .Underline = w_Data_Prefs->fl_DFUnderline};
        made->LPointsX[0] = made->LPointsX[1] = x;
        made->LPointsY[0] = y - TextMetrics::Active().Ascent(font);
        made->LPointsY[1] = y;
        made->Min_Max();
      }
      // The new text goes to the end of the active layer's run.
      std::int64_t at = 1;
      for (std::int64_t l = 0; l <= Actif_Layer; ++l) at += Tab_Layers[l]->nombre_object;
      if (at < Dim_Liste) {
        const Ref<Objet_Dessin> made = Liste_Objet[Dim_Liste];
        edit.Remove(Dim_Liste);
        edit.Insert(at, made);
      }
      for (std::int64_t l = 0; l <= Tab_Layers.LastIndex(); ++l) {
        const Layer& layer = *Tab_Layers[l];
        if (l == Actif_Layer)
          edit.Set_Run(l, layer.first_object, layer.nombre_object + 1);
        else if (l > Actif_Layer)
          edit.Set_Run(l, layer.first_object + 1, layer.nombre_object);
      }
      edit.Objects_Changed();
      NumStringEdit = at;
      edit.Clear_Selection();
    }

    if (NumStringEdit >= 1 && NumStringEdit <= Dim_Liste) {
      {
        DocumentEdit edit(*this, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
        edit.Clear_Selection();
        edit.Add_Selected(NumStringEdit);
        Liste_Objet[NumStringEdit]->isSelected = true;
        edit.Selection_Changed();
      }
      String_Selected();
      EditString(Geometrie::M_x);
    }
    UpdateWPictAndRedraw();
    return true;
  });
}

void WDessin::EditString(double) {
  Guarded("WDessin:EditString", [&] {
    const Ref<Objet_String> text = Liste_Objet[NumStringEdit].as<Objet_String>();
    if (!text) throw IllegalCastException();
    StyledText shown;
    if (!text->mRTFData.isEmpty()) {
      if (!shown.SetRTFData(Module1::DuplicateRTFData(text->mRTFData, Coef_Zoom)))
        shown.SetText(text->Texte);
      view_->SetEditField1Text(shown);
    } else {
      Fl_Create = true;
      view_->SetEditField1Text(shown);
      view_->SetEditField1TypingFont(w_Data_Prefs->s_DFName,
                                     static_cast<float>(w_Data_Prefs->s_DFSize * Coef_Zoom));
    }
    const int left = view_->RulerSize(false).width(), top = view_->RulerSize(true).height();
    const double x0 = text->LPointsX[0], y0 = text->LPointsY[0];
    const double x1 = text->LPointsX[1], y1 = text->LPointsY[1];
    view_->PlaceEditField1(QRect(Px(left + (x0 + deltax) * Coef_Zoom - 5),
                                 Px(top + (y0 + deltay) * Coef_Zoom),
                                 Px((x1 - x0) * Coef_Zoom + 10), Px((y1 - y0) * Coef_Zoom + 10)));
    view_->ShowEditField1(Module1::g_IsDarkMode);
    const long end = static_cast<long>(shown.Text().size());
    view_->SetEditField1Selection(end, 0);
  });
}

bool WDessin::Fin_EditString(std::int64_t index, bool hide, bool recordUndo) {
  return Guarded("WDessin:Fin_EditString", false, [&]() -> bool {
    if (index < 1 || index > Dim_Liste || !Liste_Objet[index]) return false;
    const Ref<Objet_String> text = Liste_Objet[index].as<Objet_String>();
    if (!text) return false;
    const StyledText edited = view_->EditField1Text();
    auto removeText = [&] {
      DocumentEdit edit(*this, DocumentEdit::NoUndo);
      Delete_Objet(index, true);
      return false;
    };
    QString t = edited.Text();
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (!HoldsContent(t) || edited.StyleRunCount() < 1 || edited.ParagraphCount() < 1)
      return removeText();
    if (!Fl_Fichiermodifie) {
      Fl_Fichiermodifie = true;
      view_->SetDocumentEdited(true);
    }
    DocumentEdit edit(*this, recordUndo ? DocumentEdit::Default : DocumentEdit::NoUndo);
    text->Texte = t;
    text->mRTFData = Module1::DuplicateRTFData(edited.RTFData(), 1 / Coef_Zoom);
    const TextStyle first = edited.StyleRun(0).Style;
    text->mFont = first.FontName;
    text->Ep_Trait = first.Size / Coef_Zoom;
    text->Option1 = (first.Bold ? 2 : 0) + (first.Italic ? 3 : 0) + (first.Underline ? 4 : 0);
    text->CLine = Module1::RGBColorToPalette(first.TextColor);
    text->hexColorLine = Module1::ColourText(first.TextColor);
    switch (edited.ParagraphAlignment(0)) {
      case StyledText::AlignCenter: text->Option2 = 1; break;
      case StyledText::AlignRight: text->Option2 = 2; break;
      default: text->Option2 = 0;
    }
    if (Fl_Create) {
      const QRect r = view_->EditField1Rect();
      text->LPointsX[1] = text->LPointsX[0] + r.width() / Coef_Zoom;
      text->LPointsY[1] = text->LPointsY[0] + r.height() / Coef_Zoom;
    }
    text->fl_doCalcul = true;
    if (hide) view_->CloseEditField1();
    text->Min_Max();
    edit.Object_Touched(index);
    return hide;
  });
}

void WDessin::Ferme_EditField1() {
  Guarded("WDessin:Ferme_EditField1", [&] {
    const bool kept = Fin_EditString(NumStringEdit, true, true);
    if (kept) {
      if (!Liste_Objet[NumStringEdit]->isSelected) Selectionne_Objet(NumStringEdit, false);
      Expand_Attribut_and_Edit_Palette();
      const Ref<Objet_Dessin>& o = Liste_Objet[NumStringEdit];
      w_Data_Prefs->echelle = o->Affiche_Donnees(
          w_Data_Prefs->unite, Numbers::ToInt64(w_Data_Prefs->unite_Angle),
          w_Data_Prefs->nb_virgule, dx_origine, dy_origine, w_Data_Prefs->fl_invert_Y_axis);
      NumStringEdit = 0;
    } else {
      NumStringEdit = -1;
    }
    // The close also clears a preview's read-only state, so that the next
    // opening takes typing at once.
    view_->CloseEditField1();
    Fl_MouseInEditField1 = false;
    Fl_Create = false;
    UpdateWPictAndRedraw();
  });
}

bool WDessin::EditField1_KeyDown(const QString& key) {
  return Guarded("WDessin:EditField1.KeyDown", false, [&] {
    if (key.size() != 1) return false;
    const char16_t c = key.at(0).unicode();
    if (c == 3)
      Ferme_EditField1();
    else if (c == 27)
      KeyPressed(key);
    return false;
  });
}

// --- Font commands ----------------------------------------------------------------------

namespace TextFontCommands {
namespace {

bool Bold(std::int64_t code) { return code == 2 || code == 5 || code == 6 || code == 9; }
bool Italic(std::int64_t code) { return code == 3 || code == 5 || code == 7 || code == 9; }
bool Underline(std::int64_t code) { return code == 4 || code == 6 || code == 7 || code == 9; }
std::int64_t Code(bool bold, bool italic, bool underline) {
  return (bold ? 2 : 0) + (italic ? 3 : 0) + (underline ? 4 : 0);
}

// Every selected text restyled over its whole content, then one undo step
// the cached picture follows; the summary fields are the caller's.
template <class F>
void RestyleSelection(WDessin& d, F&& change) {
  DocumentEdit edit(d);
  bool touched = false;
  for (std::int64_t k = 1; k <= d.NbSelected; ++k) {
    const std::int64_t i = d.Liste_Selected[k];
    const Ref<Objet_String> text = d.Liste_Objet[i].as<Objet_String>();
    if (!text) continue;
    if (text->mRTFData.isEmpty()) text->CreateST();
    StyledText& st = d.mCachedTA;
    if (!st.SetRTFData(text->mRTFData)) st.SetText(text->Texte);
    const long n = static_cast<long>(st.Text().size());
    change(*text, st, n);
    text->mRTFData = st.RTFData();
    text->fl_doCalcul = true;
    text->Min_Max();
    edit.Object_Touched(i);
    touched = true;
  }
  // Without a text the command still makes its step, as every font
  // command does.
  if (!touched) edit.Changed();
}

void Finish(WDessin& d) {
  d.Update_Menus_Font();
  d.String_Selected();
}

// The editor's selection restyled in place; the text object follows at the
// commit.
template <class F>
void RestyleEditor(WDessin& d, F&& change) {
  DrawingView& v = d.view();
  long start = 0, length = 0;
  v.EditField1Selection(start, length);
  StyledText t = v.EditField1Text();
  change(t, start, length);
  v.SetEditField1Text(t);
  v.SetEditField1Selection(start, length);
}

}  // namespace

bool EditorIsActive(WDessin& d) { return d.view().EditField1Visible(); }

void SetEditorStyle(WDessin& d, std::int64_t style, bool on) {
  RestyleEditor(d, [&](StyledText& t, long start, long length) {
    if (style == 1) t.SetBold(start, length, on);
    if (style == 2) t.SetItalic(start, length, on);
    if (style == 3) t.SetUnderline(start, length, on);
  });
}

void DoFontFontName(WDessin& d, std::int64_t index) {
  const QString name = Module1::fontFNamesAvailable.at(index);
  if (d.NbSelected <= 0) {
    d.w_Data_Prefs->s_DFName = name;
    if (Module1::g_Data_Prefs) Module1::g_Data_Prefs->s_DFName = name;
  } else if (EditorIsActive(d)) {
    RestyleEditor(d, [&](StyledText& t, long s, long n) { t.SetFontName(s, n, name); });
  } else {
    RestyleSelection(d, [&](Objet_String& o, StyledText& st, long n) {
      st.SetFontName(0, n, name);
      o.mFont = name;
    });
  }
  Finish(d);
}

void DoFontSize(WDessin& d, std::int64_t index) {
  std::int64_t size = 0;
  if (index < 9) {
    size = Module1::Tab_TSize[index];
  } else {
    DialogFontSize prompt;
    for (std::int64_t k = d.NbSelected; k >= 1; --k)
      if (const Ref<Objet_String> t = d.Liste_Objet[d.Liste_Selected[k]].as<Objet_String>()) {
        prompt.EditField1 = QString::number(t->Ep_Trait);
        break;
      }
    prompt.Fl_FontSize = true;
    prompt.ShowModal();
    if (prompt.isOK) size = static_cast<std::int64_t>(std::trunc(prompt.Value()));
    if (size < 1) {
      Finish(d);
      return;
    }
  }
  if (d.NbSelected <= 0) {
    d.w_Data_Prefs->s_DFSize = size;
  } else if (EditorIsActive(d)) {
    const float shown = static_cast<float>(size * d.Coef_Zoom);
    RestyleEditor(d, [&](StyledText& t, long s, long n) { t.SetSize(s, n, shown); });
  } else {
    RestyleSelection(d, [&](Objet_String& o, StyledText& st, long n) {
      st.SetSize(0, n, static_cast<float>(size));
      o.Ep_Trait = static_cast<double>(size);
    });
  }
  Finish(d);
}

void DoFontBold(WDessin& d, bool on) {
  RestyleSelection(d, [&](Objet_String& o, StyledText& st, long n) {
    st.SetBold(0, n, on);
    o.Option1 = Code(on, Italic(o.Option1), Underline(o.Option1));
  });
}

void DoFontItalic(WDessin& d, bool on) {
  RestyleSelection(d, [&](Objet_String& o, StyledText& st, long n) {
    st.SetItalic(0, n, on);
    o.Option1 = Code(Bold(o.Option1), on, Underline(o.Option1));
  });
}

void DoFontUnderline(WDessin& d, bool on) {
  RestyleSelection(d, [&](Objet_String& o, StyledText& st, long n) {
    st.SetUnderline(0, n, on);
    o.Option1 = Code(Bold(o.Option1), Italic(o.Option1), on);
  });
}

}  // namespace TextFontCommands
