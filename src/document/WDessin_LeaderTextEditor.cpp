// The plain editor of a leader's text: the opening over the text at the
// window's zoom, the live resize as the user types, the commit that fits the
// text's box to what was typed (keeping the edge its alignment anchors) as
// one undo step, the close, and the editor's keys, press and pointer.
#include <QtGui/QCursor>
#include <cmath>

#include "core/Data_Prefs.h"
#include "core/Module1.h"
#include "core/Module1_Colors.h"
#include "document/DocumentEdit.h"
#include "document/DocumentHost.h"
#include "document/DrawingView.h"
#include "document/WDessin.h"
#include "objects/Objet_String.h"
#include "objects/StyledText.h"
#include "objects/TextMetrics.h"

namespace {

// Pixels are whole: every value given to the editor is cut toward zero.
int LeaderPx(double v) { return static_cast<int>(v); }

// The lines the editor shows and the text's styled form makes paragraphs
// of; an empty text still takes one line.
QStringList LinesOf(QString text) {
  text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), '\n');
  return text.split(QLatin1Char('\n'));
}

std::int64_t LineCount(const QString& text) {
  return std::max<std::int64_t>(1, LinesOf(text).size());
}

TextFont FontOf(const Objet_String& t, double zoom) {
  TextFont f{.FontName = t.mFont, .Size = t.Ep_Trait * zoom};
  Objet_String::StyleOfOption1(t.Option1, f.Bold, f.Italic, f.Underline);
  return f;
}

// The editor's font back to plain.
void ClearStyles(DrawingView& v) {
  TextFont f = v.EditFieldNoStyledFont();
  f.Bold = f.Italic = f.Underline = false;
  v.SetEditFieldNoStyledFont(f);
}

}  // namespace

void WDessin::EditString_NoStyled(double x) {
  Guarded("WDessin:EditString_NoStyled", [&] {
    gesture.Fl_Create = true;
    const Ref<Objet_String> text = Liste_Objet[gesture.NumStringEdit].as<Objet_String>();
    if (!text) throw IllegalCastException();
    DrawingView& v = *view_;
    v.SetEditFieldNoStyledText(text->Texte);
    const TextFont font = FontOf(*text, display.Coef_Zoom);
    v.SetEditFieldNoStyledFont(font);
    {
      // The editor lies over the drawing: its text takes the colour the
      // drawing's own appearance paints it in.
      const bool system = Module1::g_IsDarkMode;
      Module1::g_IsDarkMode = w_IsDarkMode();
      const QColor colour = Module1::returnColor(text->CLine, text->hexColorLine, text->TrLine);
      Module1::g_IsDarkMode = system;
      v.SetEditFieldNoStyledColor(colour);
    }
    const TextMetrics& m = TextMetrics::Active();
    const double x0 = text->LPointsX[0], x1 = text->LPointsX[1], y0 = text->LPointsY[0];
    const int ruler = v.RulerSize(false).width();
    int left = LeaderPx(ruler + (x0 + display.deltax) * display.Coef_Zoom - 5);
    const int top =
        LeaderPx(v.RulerSize(true).height() + (y0 + display.deltay) * display.Coef_Zoom);
    const int width = LeaderPx((x1 - x0 + 20) * display.Coef_Zoom * 1.2);
    const int height = LeaderPx(m.Height(font) * (LineCount(text->Texte) + 0.5));
    v.SetEditFieldNoStyledAlignment(Objet_String::AlignmentOfOption2(text->Option2));
    v.SetEditFieldNoStyledLineSpacing(0.85);
    // A centred editor moves left by half its extra width, a right-aligned
    // one by all of it, so that it ends by the box's second corner.
    if (text->Option2 >= 1) {
      double s = width - (x1 - x0 + 10) * display.Coef_Zoom;
      if (text->Option2 == 1) s /= 2;
      left = LeaderPx(left - s);
    }
    v.PlaceEditFieldNoStyled(QRect(left, top, width, height));
    v.ShowEditFieldNoStyled();

    // The caret goes between the two characters nearest the drawing x;
    // past the text's end it stays at the end.
    const long n = static_cast<long>(text->Texte.size());
    v.SetEditFieldNoStyledSelection(n, 0);
    const double d = (x + display.deltax) * display.Coef_Zoom + ruler - left;
    double before = 0;
    for (long k = 1; k <= n; ++k) {
      const double w = std::round(m.Width(font, text->Texte.left(k)));
      if (w > d) {
        v.SetEditFieldNoStyledSelection(std::trunc((w + before) / 2) > d ? k - 1 : k, 0);
        break;
      }
      before = w;
    }
  });
}

bool WDessin::Fin_EditString_NoStyled(std::int64_t index, const QString& typed, bool fromEditor,
                                      bool recordUndo) {
  return Guarded("WDessin:Fin_EditString_NoStyled", false, [&]() -> bool {
    if (index < 1 || index > Dim_Liste || !Liste_Objet[index]) return false;
    const Ref<Objet_String> text = Liste_Objet[index].as<Objet_String>();
    if (!text) return false;
    if (!file.Fl_Fichiermodifie) {
      file.Fl_Fichiermodifie = true;
      view_->SetDocumentEdited(true);
    }
    DrawingView& v = *view_;
    // The editor's font is read before it goes: the text is measured in it.
    const TextFont font = fromEditor ? v.EditFieldNoStyledFont() : FontOf(*text, display.Coef_Zoom);
    DocumentEdit edit(*this, recordUndo ? DocumentEdit::Default : DocumentEdit::NoUndo);
    text->Texte = typed;
    if (fromEditor) {
      const QRect r = v.EditFieldNoStyledRect();
      v.PlaceEditFieldNoStyled(QRect(-200, r.top(), 20, r.height()));
      v.HideEditFieldNoStyled();
    }
    if (typed.isEmpty()) {
      // The leader stays; the text goes without a step of its own.
      edit.No_Step();
      Delete_Objet(index, true);
      if (fromEditor) ClearStyles(v);
      return false;
    }

    const TextMetrics& m = TextMetrics::Active();
    const QStringList lines = LinesOf(typed);
    double W = 0;
    if (lines.size() > 1) {
      for (const QString& line : lines)
        W = std::max(W, std::round(m.Width(font, line) / display.Coef_Zoom));
    } else {
      W = std::round(m.Width(font, typed) / display.Coef_Zoom);
    }
    const double w = W + 2;
    auto& X = text->LPointsX;
    switch (text->Option2) {
      case 0: X[1] = X[0] + w; break;
      case 1:
        X[0] = (X[0] + X[1] - w) * 0.5;
        X[1] = X[0] + w;
        break;
      case 2: X[0] = X[1] - w; break;
      default: break;
    }
    text->CreateST();
    text->Min_Max();
    edit.Object_Touched(index);
    if (!fromEditor) return false;
    ClearStyles(v);
    return true;
  });
}

void WDessin::Ferme_EditField_NoStyled() {
  Guarded("WDessin:Ferme_EditField_NoStyled", [&] {
    DrawingView& v = *view_;
    After_EditorCommit(
        Fin_EditString_NoStyled(gesture.NumStringEdit, v.EditFieldNoStyledText(), true, true));
    ClearStyles(v);
    const QRect r = v.EditFieldNoStyledRect();
    v.PlaceEditFieldNoStyled(QRect(-200, r.top(), r.width(), r.height()));
    v.SetEditFieldNoStyledAlignment(StyledText::AlignLeft);
    v.RefreshEditFieldNoStyled();
    v.HideEditFieldNoStyled();
    After_EditorClosed();
  });
}

// --- The editor's events ----------------------------------------------------------------

void WDessin::EditField_NoStyled_TextChanged() {
  Guarded("WDessin:EditField_NoStyled.TextChange", [&] {
    const std::int64_t n = gesture.NumStringEdit;
    if (n < 1 || n > Dim_Liste) return;
    const Ref<Objet_String> text = Liste_Objet[n].as<Objet_String>();
    if (!text) return;
    DrawingView& v = *view_;
    const TextFont font = v.EditFieldNoStyledFont();
    const QString typed = v.EditFieldNoStyledText();
    QRect r = v.EditFieldNoStyledRect();
    if (typed.isEmpty()) {
      r.setSize(QSize(LeaderPx(font.Size + 20), LeaderPx(font.Size)));
    } else {
      const TextMetrics& m = TextMetrics::Active();
      const QStringList lines = LinesOf(typed);
      double w = 0;
      for (const QString& line : lines) w = std::max(w, std::round(m.Width(font, line)));
      const int width = LeaderPx(font.Size + 1.05 * w + 10);
      r.setSize(QSize(width, LeaderPx(m.Height(font) * static_cast<double>(lines.size()))));
      const double x0 = text->LPointsX[0], x1 = text->LPointsX[1];
      const int ruler = v.RulerSize(false).width();
      if (text->Option2 == 1)
        r.moveLeft(
            LeaderPx(((x0 + x1) * 0.5 + display.deltax) * display.Coef_Zoom - width * 0.5 + ruler));
      else if (text->Option2 == 2)
        r.moveLeft(LeaderPx((x1 + display.deltax) * display.Coef_Zoom - width + ruler));
    }
    v.PlaceEditFieldNoStyled(r);
    v.RefreshEditFieldNoStyled();
  });
}

bool WDessin::EditField_NoStyled_KeyDown(const QString& key) {
  return Guarded("WDessin:EditField_NoStyled.KeyDown", false, [&] {
    if (key.size() != 1) return false;
    const char16_t c = key.at(0).unicode();
    if (c == 3) {
      Ferme_EditField_NoStyled();
    } else if (c == 13) {
      // Room for the new line before it comes; the resize that follows it
      // sets the height from the text again.
      DrawingView& v = *view_;
      QRect r = v.EditFieldNoStyledRect();
      const std::int64_t lines = LineCount(v.EditFieldNoStyledText());
      r.setHeight(LeaderPx(std::trunc(r.height() / static_cast<double>(lines)) * (lines + 1)));
      v.PlaceEditFieldNoStyled(r);
    } else if (c == 27) {
      KeyPressed(key);
    }
    return false;
  });
}

bool WDessin::EditField_NoStyled_MouseDown(std::int64_t, std::int64_t) {
  view_->SetEditFieldNoStyledReadOnly(false);
  Select_EditedText();
  return false;
}

void WDessin::EditField_NoStyled_MouseEnter() {
  Guarded("WDessin:EditField_NoStyled.MouseEnter", [&] {
    Cursors::SetApplicationCursor(QCursor(Qt::IBeamCursor));
    gesture.Fl_MouseInEditField1 = true;
  });
}

void WDessin::EditField_NoStyled_MouseExit() { gesture.Fl_MouseInEditField1 = false; }
