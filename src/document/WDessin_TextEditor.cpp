// The text tool and the in-place styled editor: the press that opens a text
// or makes one, the opening at the window's zoom, the commit that stores the
// editor back into its text as one undo step, and the close; then the font
// commands, on the editor's selection or on the selected texts.
#include <QtGui/QAction>
#include <QtGui/QCursor>
#include <QtWidgets/QMenu>
#include <algorithm>
#include <cmath>

#include "core/Attribut_Palette.h"
#include "core/Data_Prefs.h"
#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "core/Module1_Colors.h"
#include "core/ToolId.h"
#include "core/Tools_Palette.h"
#include "document/DialogFontSize.h"
#include "document/DocumentEdit.h"
#include "document/DocumentHost.h"
#include "document/DrawingView.h"
#include "document/TextFontCommands.h"
#include "document/WDessin.h"
#include "document/WDessin_ToolSupport.h"
#include "document/WDessin_ViewSupport.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_String.h"
#include "objects/TextMetrics.h"
#include "objects/mStyledParagraph.h"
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

double Widest(const ParagraphList& paras) { return Objet_String::WidestParagraph(paras); }

bool WiderThan(const ParagraphList& paras, double box) { return Widest(paras) > box + 1e-6; }

// Some paragraph of the stored text is wider than its box: the box was
// sized by the user, who wants the text wrapped at it. The layout the text
// was last drawn with answers, when it is that of the stored text.
bool WrapsInBox(const Objet_String& text, bool fresh) {
  const double box = text.LPointsX[1] - text.LPointsX[0];
  if (!fresh && !text.fl_doCalcul && !text.mTabPara.empty()) return WiderThan(text.mTabPara, box);
  StyledText st;
  if (text.mRTFData.isEmpty() || !st.SetRTFData(text.mRTFData)) return false;
  LayoutChars chars;
  ParagraphList paras;
  double widest = 0;
  text.Measure(st, chars, paras, widest, nullptr);
  return WiderThan(paras, box);
}

// The lines a paragraph takes wrapped at width, as the text lays them out:
// a word wider than the line has a line of its own.
long LinesIn(const mStyledParagraph& p, double width) {
  const long words = p.lg_cumul_mots.Count();
  long lines = 0;
  for (long j = 0; j < words; ++lines) {
    double w = 0, d = 0, a = 0;
    j += std::max<long>(1, static_cast<long>(p.nbMotsPossibles(j, width, w, d, a)));
  }
  return lines;
}

// The styled text with every run's size times factor, to the hundredth:
// the editor shows a text at the zoom and gives it back at its own sizes
// with no rounding to whole RTF size units in between, so that opening and
// closing a text, or choosing 24 for it, at any zoom stores what it shows.
StyledText ScaledText(const StyledText& st, double factor) {
  StyledText out = st;
  for (long k = 0; k < st.StyleRunCount(); ++k) {
    const StyledText::Run run = st.StyleRun(k);
    out.SetSize(run.Start, run.End - run.Start,
                static_cast<float>(std::round(run.Style.Size * factor * 100) / 100));
  }
  return out;
}

}  // namespace

bool WDessin::ClicWithText() {
  return Guarded("WDessin:ClicWithText", false, [&]() -> bool {
    const double x = gesture.Pointer.x - display.deltax, y = gesture.Pointer.y - display.deltay;
    const bool keptNothing = gesture.NumStringEdit == -1;
    gesture.NumStringEdit = 0;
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

    for (std::int64_t l = drawing.Tab_Layers.LastIndex(); l >= 0 && gesture.NumStringEdit == 0;
         --l) {
      const Layer& layer = *drawing.Tab_Layers[l];
      if (!(layer.Fl_Actif || (layer.Fl_Visible && drawing.Fl_SelectWALayers))) continue;
      for (std::int64_t i = layer.first_object + layer.nombre_object - 1; i >= layer.first_object;
           --i)
        if (i >= 1 && i <= Dim_Liste && Liste_Objet[i]->Clic_OnText(x, y)) {
          gesture.NumStringEdit = i;
          break;
        }
    }

    if (gesture.NumStringEdit == 0) {
      if (keptNothing) {
        gesture.MMouseDown = 0;
        Module1::fl_MouseDown = false;
        ToolSupport::Palette().DoSelectTools(Tool::Arrow);
        Update_Mouse_Cursor();
        return false;
      }
      // A drawing that stores no font for new texts takes the program's.
      if (file.w_Data_Prefs->s_DFName.isEmpty() && Module1::g_Data_Prefs)
        file.w_Data_Prefs->s_DFName = Module1::g_Data_Prefs->s_DFName;
      Attribut_Palette& pal = Attribut_Palette::Current();
      DocumentEdit edit(*this, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
      Add_String(QString(), x, y,
                 TextFormat{.size = static_cast<double>(file.w_Data_Prefs->s_DFSize),
                            .alignment = file.w_Data_Prefs->s_DFOption2,
                            .bold = file.w_Data_Prefs->fl_DFBold,
                            .italic = file.w_Data_Prefs->fl_DFItalic,
                            .underline = file.w_Data_Prefs->fl_DFUnderline,
                            .font = file.w_Data_Prefs->s_DFName},
                 ObjectStyle{.lineColour = pal.LColor,
                             .lineHex = pal.hexColorLine,
                             .fillColour = pal.FColor,
                             .fillHex = pal.hexColorBack});
      {
        // The press point is the left end of the empty text's baseline.
        const Ref<Objet_Dessin>& made = Liste_Objet[Dim_Liste];
        const TextFont font{.FontName = file.w_Data_Prefs->s_DFName,
                            .Size = static_cast<double>(file.w_Data_Prefs->s_DFSize),
                            .Bold = file.w_Data_Prefs->fl_DFBold,
                            .Italic = file.w_Data_Prefs->fl_DFItalic,
                            .Underline = file.w_Data_Prefs->fl_DFUnderline};
        made->LPointsX[0] = made->LPointsX[1] = x;
        made->LPointsY[0] = y - TextMetrics::Active().Ascent(font);
        made->LPointsY[1] = y;
        made->Min_Max();
      }
      // The new text goes to the end of the active layer's run.
      std::int64_t at = 1;
      for (std::int64_t l = 0; l <= drawing.Actif_Layer; ++l)
        at += drawing.Tab_Layers[l]->nombre_object;
      if (at < Dim_Liste) {
        const Ref<Objet_Dessin> made = Liste_Objet[Dim_Liste];
        edit.Remove(Dim_Liste);
        edit.Insert(at, made);
      }
      for (std::int64_t l = 0; l <= drawing.Tab_Layers.LastIndex(); ++l) {
        const Layer& layer = *drawing.Tab_Layers[l];
        if (l == drawing.Actif_Layer)
          edit.Set_Run(l, layer.first_object, layer.nombre_object + 1);
        else if (l > drawing.Actif_Layer)
          edit.Set_Run(l, layer.first_object + 1, layer.nombre_object);
      }
      edit.Objects_Changed();
      gesture.NumStringEdit = at;
      edit.Clear_Selection();
    }

    if (gesture.NumStringEdit >= 1 && gesture.NumStringEdit <= Dim_Liste) {
      {
        DocumentEdit edit(*this, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
        edit.Clear_Selection();
        edit.Add_Selected(gesture.NumStringEdit);
        Liste_Objet[gesture.NumStringEdit]->isSelected = true;
        edit.Selection_Changed();
      }
      String_Selected();
      EditString(gesture.Pointer.x);
    }
    UpdateWPictAndRedraw();
    return true;
  });
}

void WDessin::EditString(double) {
  Guarded("WDessin:EditString", [&] {
    const Ref<Objet_String> text = Liste_Objet[gesture.NumStringEdit].as<Objet_String>();
    if (!text) throw IllegalCastException();
    StyledText shown;
    if (!text->mRTFData.isEmpty()) {
      if (shown.SetRTFData(text->mRTFData))
        shown = ScaledText(shown, display.Coef_Zoom);
      else
        shown.SetText(text->Texte);
      view_->SetEditField1Text(shown);
    } else {
      gesture.Fl_Create = true;
      view_->SetEditField1Text(shown);
      view_->SetEditField1TypingFont(
          file.w_Data_Prefs->s_DFName,
          static_cast<float>(file.w_Data_Prefs->s_DFSize * display.Coef_Zoom));
    }
    const int left = view_->RulerSize(false).width(), top = view_->RulerSize(true).height();
    const double x0 = text->LPointsX[0], y0 = text->LPointsY[0];
    const double x1 = text->LPointsX[1], y1 = text->LPointsY[1];
    view_->PlaceEditField1(QRect(Px(left + (x0 + display.deltax) * display.Coef_Zoom - 5),
                                 Px(top + (y0 + display.deltay) * display.Coef_Zoom),
                                 Px((x1 - x0) * display.Coef_Zoom + 10),
                                 Px((y1 - y0) * display.Coef_Zoom + 10)));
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
    if (!file.Fl_Fichiermodifie) {
      file.Fl_Fichiermodifie = true;
      view_->SetDocumentEdited(true);
    }
    // A box the user never sized fits what the editor shows, as a new
    // text's does; it only grows, so that an alignment keeps its place.
    const bool fitBox = !gesture.Fl_Create && !WrapsInBox(*text, true);
    DocumentEdit edit(*this, recordUndo ? DocumentEdit::Default : DocumentEdit::NoUndo);
    text->Texte = t;
    const StyledText stored = ScaledText(edited, 1 / display.Coef_Zoom);
    text->mRTFData = stored.RTFData();
    const TextStyle first = stored.StyleRun(0).Style;
    if (text->mFont != first.FontName) text->Font_As_Named.clear();
    text->mFont = first.FontName;
    text->Ep_Trait = first.Size;
    text->Option1 = Objet_String::Option1OfStyle(first.Bold, first.Italic, first.Underline);
    text->CLine = Module1::RGBColorToPalette(first.TextColor);
    text->hexColorLine = Module1::ColourText(first.TextColor);
    text->Option2 = Objet_String::Option2OfAlignment(edited.ParagraphAlignment(0));
    if (gesture.Fl_Create) {
      const QRect r = view_->EditField1Rect();
      text->LPointsX[1] = text->LPointsX[0] + r.width() / display.Coef_Zoom;
      text->LPointsY[1] = text->LPointsY[0] + r.height() / display.Coef_Zoom;
    } else if (fitBox) {
      const QRect r = view_->EditField1Rect();
      text->LPointsX[1] =
          std::max(text->LPointsX[1], text->LPointsX[0] + r.width() / display.Coef_Zoom);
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
    After_EditorCommit(Fin_EditString(gesture.NumStringEdit, true, true));
    // The close also clears a preview's read-only state, so that the next
    // opening takes typing at once.
    view_->CloseEditField1();
    After_EditorClosed();
  });
}

void WDessin::After_EditorCommit(bool kept) {
  if (kept) {
    if (!Liste_Objet[gesture.NumStringEdit]->isSelected)
      Selectionne_Objet(gesture.NumStringEdit, false);
    Expand_Attribut_and_Edit_Palette();
    // The palette shows the committed text as any selected object, its
    // place in the selection counted.
    gesture.Num_Displayed = NbSelected;
    for (std::int64_t k = NbSelected; k >= 1; --k)
      if (Liste_Selected[k] == gesture.NumStringEdit) gesture.Num_Displayed = k;
    Show_Displayed_Numbers(gesture.NumStringEdit);
    gesture.NumStringEdit = 0;
  } else {
    gesture.NumStringEdit = -1;
  }
}

void WDessin::After_EditorClosed() {
  gesture.Fl_MouseInEditField1 = false;
  gesture.Fl_Create = false;
  UpdateWPictAndRedraw();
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

bool WDessin::EditField1_MouseDown(std::int64_t, std::int64_t) {
  // A press on a preview makes it an edit of its text.
  view_->SetEditField1ReadOnly(false);
  Select_EditedText();
  return false;
}

void WDessin::Select_EditedText() {
  if (gesture.NumStringEdit < 1 || gesture.NumStringEdit > Dim_Liste) return;
  if (Liste_Objet[gesture.NumStringEdit]->isSelected) return;
  {
    DocumentEdit edit(*this, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
    for (std::int64_t i = NbSelected; i >= 1; --i) {
      Liste_Objet[Liste_Selected[i]]->isSelected = false;
      edit.Deselected(Liste_Selected[i]);
    }
    edit.Clear_Selection();
    if (Module1::mEdit_Palette) Module1::mEdit_Palette->Efface_Donnees(false);
    Liste_Objet[gesture.NumStringEdit]->isSelected = true;
    edit.Add_Selected(gesture.NumStringEdit);
    edit.Selection_Changed();
  }
  String_Selected();
  UpdateWPictAndRedraw();
}

void WDessin::EditField1_MouseEnter() {
  Guarded("WDessin:EditField1.MouseEnter", [&] {
    Cursors::SetApplicationCursor(QCursor(Qt::IBeamCursor));
    gesture.Fl_MouseInEditField1 = true;
  });
}

void WDessin::EditField1_MouseExit() { gesture.Fl_MouseInEditField1 = false; }

void WDessin::EditField1_TextChanged() {
  Guarded("WDessin:EditField1.TextChange", [&] { DoRedimEditField1(); });
}

TextStyle WDessin::EditField1_Style(std::int64_t& alignment) const {
  long start = 0, length = 0;
  view_->EditField1Selection(start, length);
  const StyledText t = view_->EditField1Text();
  TextStyle style = StyledText::DefaultStyle();
  const long at = length > 0 ? start : std::max(0L, start - 1);
  for (long k = 0; k < t.StyleRunCount(); ++k) {
    const StyledText::Run run = t.StyleRun(k);
    style = run.Style;
    if (at < run.End) break;
  }
  if (length == 0) {
    // What the caret types next, which a style chosen there has set.
    style.Bold = view_->EditField1TypingStyle(1);
    style.Italic = view_->EditField1TypingStyle(2);
    style.Underline = view_->EditField1TypingStyle(3);
  }
  alignment = Objet_String::Option2OfAlignment(t.ParagraphAlignment(t.ParagraphAt(start)));
  // The editor's sizes are the text's times the zoom, in single precision:
  // to the hundredth, 24 shown at any zoom reads back as 24.
  style.Size = static_cast<float>(std::round(style.Size / display.Coef_Zoom * 100) / 100);
  return style;
}

bool WDessin::EditField1_Shows(std::int64_t index) const {
  return index >= 1 && index == gesture.NumStringEdit && index <= Dim_Liste &&
         view_->EditField1Visible() && !view_->EditField1Text().Text().isEmpty();
}

void WDessin::EditField1_SelectionChanged() {
  long start = 0, length = 0;
  view_->EditField1Selection(start, length);
  std::int64_t alignment = 0;
  const TextStyle style = EditField1_Style(alignment);
  if (length > 0 && DocumentHost::instance().IsMenuChecked("WindowsText"))
    Tools_Palette_Calls::instance().Text_Palette_Affiche_Donnees(
        style.FontName, std::trunc(style.Size), style.Bold, style.Italic, style.Underline,
        alignment);
  if (Attribut_Palette* pal = Module1::mAttribut_Palette) {
    pal->LColor = Module1::RGBColorToPalette(style.TextColor);
    pal->LineColor.Invalidate();
  }
  // The Text menu's marks follow the caret as well: its Style items invert
  // what they mark.
  Update_Menus_Font();
}

void WDessin::DoRedimEditField1() {
  if (gesture.NumStringEdit < 1 || gesture.NumStringEdit > Dim_Liste) return;
  const Ref<Objet_String> text = Liste_Objet[gesture.NumStringEdit].as<Objet_String>();
  if (!text) return;
  const QRect r = view_->EditField1Rect();
  const StyledText shown = view_->EditField1Text();
  int width = 0, height = 0;
  if (shown.Text().isEmpty()) {
    const double base = view_->EditField1FontSize();
    width = Px(20 + base);
    height = Px(base + 10);
  } else {
    // Measured afresh at the editor's sizes; the commit asks the text to be
    // measured again at its own.
    LayoutChars chars;
    ParagraphList paras;
    double widest = 0;
    text->Measure(shown, chars, paras, widest, nullptr);
    // A box the user sized keeps its width, and the editor shows the text
    // wrapped in it as the commit will store it.
    const double box = (text->LPointsX[1] - text->LPointsX[0]) * display.Coef_Zoom;
    const bool sized = !gesture.Fl_Create && WrapsInBox(*text, false);
    // The room from the editor to the drawing's right edge, less a margin.
    const int wrap = std::max(
        50, Px((display.Largeur_Dessin_initiale - r.left() / display.Coef_Zoom + display.deltax) *
                   display.Coef_Zoom -
               20));
    int m = 0;
    double h = 0;
    for (const mStyledParagraph* p : paras) {
      const long words = p->lg_cumul_mots.Count();
      if (words == 0) continue;
      double line = 0;
      for (long j = 0; j < words; ++j) line = std::max(line, p->ht_mot[j] + p->ds_mot[j]);
      const double w = p->lg_cumul_mots[words - 1];
      if (sized) {
        h += static_cast<double>(LinesIn(*p, box)) * line;
      } else if (w > wrap) {
        h += (std::floor(w / wrap) + 1) * line;
        m = wrap;
      } else {
        if (w > m) m = Px(w);
        h += line;
      }
    }
    width = sized ? Px(box + 10) : m + 20;
    height = Px(10 + h);
  }
  view_->PlaceEditField1(QRect(r.left(), r.top(), width, height));
  view_->RefreshEditField1();
}

// --- The Text menu's marks -----------------------------------------------------------

void WDessin::Update_Menus_Font() {
  Guarded("WDessin:Update_Menus_Font", [&] {
    DocumentHost& host = DocumentHost::instance();
    QMenu* fonts = host.Menu("TextFont");
    QMenu* sizes = host.Menu("TextSize");
    QMenu* styles = host.Menu("TextStyle");
    const QList<QAction*> F = fonts ? fonts->actions() : QList<QAction*>();
    const QList<QAction*> S = sizes ? sizes->actions() : QList<QAction*>();
    const QList<QAction*> T = styles ? styles->actions() : QList<QAction*>();
    auto mark = [](const QList<QAction*>& items, qsizetype k, bool on) {
      if (k < 0 || k >= items.size() || items[k]->isSeparator()) return;
      items[k]->setCheckable(true);
      items[k]->setChecked(on);
    };
    for (qsizetype k = 0; k < F.size(); ++k) mark(F, k, false);
    for (qsizetype k = 0; k <= 8; ++k) mark(S, k, false);
    for (qsizetype k : {0, 1, 2, 3, 5, 6, 7}) mark(T, k, false);

    // The text selected last decides; while the styled editor is open over
    // it, the editor's selection does, as the commit will store it.
    Ref<Objet_String> text;
    std::int64_t at = 0;
    for (std::int64_t p = NbSelected; p >= 1 && !text; --p)
      if (Liste_Selected[p] <= Dim_Liste) {
        at = Liste_Selected[p];
        text = Liste_Objet[at].as<Objet_String>();
      }
    QString font = text ? text->mFont : file.w_Data_Prefs->s_DFName;
    double size = text ? text->Ep_Trait : static_cast<double>(file.w_Data_Prefs->s_DFSize);
    bool bold = false, italic = false, underline = false;
    std::int64_t alignment = file.w_Data_Prefs->s_DFOption2;
    if (text) {
      Objet_String::StyleOfOption1(text->Option1, bold, italic, underline);
      alignment = text->Option2;
      if (EditField1_Shows(at)) {
        const TextStyle shown = EditField1_Style(alignment);
        font = shown.FontName;
        size = shown.Size;
        bold = shown.Bold;
        italic = shown.Italic;
        underline = shown.Underline;
      }
    }
    for (qsizetype k = 0; k < F.size(); ++k)
      if (F[k]->text() == font) {
        mark(F, k, true);
        break;
      }
    bool listed = false;
    for (qsizetype k = 0; k <= 8 && k < S.size() && !listed; ++k) {
      bool number = false;
      const double value = S[k]->text().toDouble(&number);
      if (number && value == size) {
        mark(S, k, true);
        listed = true;
      }
    }
    mark(S, 9, !listed);
    // Without a text, plain and the alignment of the texts to come.
    mark(T, 1, bold);
    mark(T, 2, italic);
    mark(T, 3, underline);
    mark(T, 0, !bold && !italic && !underline);
    if (alignment >= 0 && alignment <= 2) mark(T, 5 + alignment, true);
  });
}

// --- Font commands ----------------------------------------------------------------------

namespace TextFontCommands {
namespace {

// The text's style code with one of its three styles set or cleared.
void SetStyle(Objet_String& o, int which, bool on) {
  bool style[3];
  Objet_String::StyleOfOption1(o.Option1, style[0], style[1], style[2]);
  style[which] = on;
  o.Option1 = Objet_String::Option1OfStyle(style[0], style[1], style[2]);
}

}  // namespace

// Every selected text restyled over its whole content, then one undo step
// the cached picture follows; the summary fields are the caller's.
void RestyleSelection(WDessin& d,
                      const std::function<void(Objet_String&, StyledText&, long)>& change) {
  DocumentEdit edit(d);
  bool touched = false;
  for (std::int64_t k = 1; k <= d.NbSelected; ++k) {
    const std::int64_t i = d.Liste_Selected[k];
    const Ref<Objet_String> text = d.Liste_Objet[i].as<Objet_String>();
    if (!text) continue;
    if (text->mRTFData.isEmpty()) text->CreateST();
    StyledText& st = d.gesture.mCachedTA;
    if (!st.SetRTFData(text->mRTFData)) st.SetText(text->Texte);
    const long n = static_cast<long>(st.Text().size());
    // A box the user never sized (a text made by a click) keeps its lines:
    // it grows as much as its widest line does, rather than wrap them.
    if (text->fl_doCalcul || text->mTabPara.empty()) text->Min_Max();
    const bool fitted = !WrapsInBox(*text, false);
    const double before = fitted ? Widest(text->mTabPara) : 0;
    change(*text, st, n);
    text->mRTFData = st.RTFData();
    text->fl_doCalcul = true;
    text->Min_Max();
    if (fitted && Widest(text->mTabPara) > before) {
      text->LPointsX[1] += Widest(text->mTabPara) - before;
      text->Min_Max();
    }
    edit.Object_Touched(i);
    touched = true;
  }
  // Without a text the command still makes its step, as every font
  // command does.
  if (!touched) edit.Changed();
}

namespace {

void Finish(WDessin& d) {
  d.Update_Menus_Font();
  d.String_Selected();
}

}  // namespace

void RestyleEditor(WDessin& d, const std::function<void(StyledText&, long, long)>& change) {
  DrawingView& v = d.view();
  long start = 0, length = 0;
  v.EditField1Selection(start, length);
  StyledText t = v.EditField1Text();
  change(t, start, length);
  v.SetEditField1Text(t);
  v.SetEditField1Selection(start, length);
  // What the editor shows is what the commit stores: it fits the restyled
  // text, and the palettes and the menu's marks show the new style.
  d.DoRedimEditField1();
  d.EditField1_SelectionChanged();
}

bool EditorIsActive(WDessin& d) { return d.view().EditField1Visible(); }

void SetEditorStyle(WDessin& d, std::int64_t style, bool on) {
  long start = 0, length = 0;
  d.view().EditField1Selection(start, length);
  if (length == 0) {
    // At the caret the style is for what is typed next, as in any styled
    // editor; the text around it stays as it is.
    d.view().SetEditField1TypingStyle(static_cast<int>(style), on);
    d.EditField1_SelectionChanged();
    return;
  }
  RestyleEditor(d, [&](StyledText& t, long start, long length) {
    if (style == 1) t.SetBold(start, length, on);
    if (style == 2) t.SetItalic(start, length, on);
    if (style == 3) t.SetUnderline(start, length, on);
  });
}

void DoFontFontName(WDessin& d, std::int64_t index) {
  const QString name = Module1::fontFNamesAvailable.at(index);
  if (d.NbSelected <= 0) {
    d.file.w_Data_Prefs->s_DFName = name;
    if (Module1::g_Data_Prefs) Module1::g_Data_Prefs->s_DFName = name;
  } else if (EditorIsActive(d)) {
    RestyleEditor(d, [&](StyledText& t, long s, long n) { t.SetFontName(s, n, name); });
  } else {
    RestyleSelection(d, [&](Objet_String& o, StyledText& st, long n) {
      st.SetFontName(0, n, name);
      o.mFont = name;
      o.Font_As_Named.clear();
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
    d.file.w_Data_Prefs->s_DFSize = size;
  } else if (EditorIsActive(d)) {
    const float shown = static_cast<float>(size * d.display.Coef_Zoom);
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
    SetStyle(o, 0, on);
  });
}

void DoFontItalic(WDessin& d, bool on) {
  RestyleSelection(d, [&](Objet_String& o, StyledText& st, long n) {
    st.SetItalic(0, n, on);
    SetStyle(o, 1, on);
  });
}

void DoFontUnderline(WDessin& d, bool on) {
  RestyleSelection(d, [&](Objet_String& o, StyledText& st, long n) {
    st.SetUnderline(0, n, on);
    SetStyle(o, 2, on);
  });
}

void SetEditorAlignment(WDessin& d, std::int64_t code) {
  const std::int64_t align = Objet_String::AlignmentOfOption2(code);
  RestyleEditor(d, [&](StyledText& t, long start, long length) {
    for (long p = t.ParagraphAt(start); p <= t.ParagraphAt(start + length); ++p)
      t.SetParagraphAlignment(p, align);
  });
  d.view().RefreshEditField1();
}

void Change_Pos_of_String(WDessin& d, std::int64_t code) {
  if (d.NbSelected <= 0) {
    d.file.w_Data_Prefs->s_DFOption2 = code;
    return;
  }
  const std::int64_t align = Objet_String::AlignmentOfOption2(code);
  Guarded("WDessin:Change_Pos_of_String", [&] {
    const ViewSupport::WaitThenWindowCursor wait(d);
    if (EditorIsActive(d)) {
      // The text takes the editor's alignments at the commit; the step is
      // recorded now all the same.
      DocumentEdit edit(d);
      SetEditorAlignment(d, code);
      edit.Changed();
    } else {
      if (QMenu* style = DocumentHost::instance().Menu("TextStyle")) {
        const QList<QAction*> items = style->actions();
        for (int k = 5; k <= 7 && k < items.size(); ++k) items[k]->setChecked(k == 5 + code);
      }
      RestyleSelection(d, [&](Objet_String& o, StyledText& st, long) {
        for (long p = 0; p < st.ParagraphCount(); ++p) st.SetParagraphAlignment(p, align);
        o.Option2 = code;
      });
    }
    d.String_Selected();
  });
}

}  // namespace TextFontCommands
