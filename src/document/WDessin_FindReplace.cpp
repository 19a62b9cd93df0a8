// Find and replace over the plain texts of the drawing's text objects, a
// text being a hit once however often it holds the search text; letter case
// is ignored. The find and replace window drives these on the front drawing.
#include <QtCore/QStringView>
#include <algorithm>
#include <string>
#include <vector>

#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "core/Translation.h"
#include "document/DialogLayers.h"
#include "document/DocumentEdit.h"
#include "document/DocumentHost.h"
#include "document/DrawingView.h"
#include "document/Layer.h"
#include "document/WDessin.h"
#include "document/WDessin_ViewSupport.h"
#include "objects/Objet_String.h"
#include "objects/StyledText.h"
#include "platform/Numbers.h"
#include "platform/Services.h"
#include "platform/WorkCount.h"
#include "platform/WorkPace.h"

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

// A text with each character folded as the case-insensitive comparison
// folds it, unit for unit: positions in it are positions in the text.
std::u16string Folded(const QString& text) {
  std::u16string out(static_cast<std::size_t>(text.size()), u'\0');
  const char16_t* in = reinterpret_cast<const char16_t*>(text.utf16());
  const std::size_t n = out.size();
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t c = in[i];
    if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(in[i + 1])) {
      const char32_t folded = QChar::toCaseFolded(QChar::surrogateToUcs4(c, in[i + 1]));
      const bool pair = QChar::requiresSurrogates(folded);
      out[i] = pair ? QChar::highSurrogate(folded) : c;
      out[i + 1] = pair ? QChar::lowSurrogate(folded) : in[i + 1];
      ++i;
    } else {
      out[i] = static_cast<char16_t>(QChar::toCaseFolded(static_cast<char32_t>(c)));
    }
  }
  WorkCount::Add(static_cast<std::int64_t>(n));
  return out;
}

// The search text's occurrences in a text, letter case ignored, left to
// right and apart (the next one looked for after the end of the last), in
// one pass over the text whatever it holds: a partial match is never
// compared again. Each stretch of the pass is told to the work that
// called it (WorkPace), which may end it there.
class Occurrences {
 public:
  explicit Occurrences(const QString& find) : find_(Folded(find)), back_(find_.size(), 0) {
    // For each prefix of the search text, the longest proper prefix that
    // is also its suffix.
    for (std::size_t i = 1, k = 0; i < find_.size(); ++i) {
      while (k > 0 && find_[i] != find_[k]) k = back_[k - 1];
      if (find_[i] == find_[k]) ++k;
      back_[i] = k;
    }
    WorkCount::Add(static_cast<std::int64_t>(find_.size()));
  }

  // The positions of the occurrences in text, calling found(p) for each in
  // order until it returns false.
  template <class F>
  void In(const QString& text, F&& found) const {
    const std::size_t m = find_.size();
    if (m == 0 || static_cast<std::size_t>(text.size()) < m) return;
    const std::u16string folded = Folded(text);
    constexpr std::size_t kStretch = 4096;
    std::size_t i = 0;
    for (std::size_t k = 0; i < folded.size(); ++i) {
      if ((i + 1) % kStretch == 0) WorkPace::Did(kStretch);
      while (k > 0 && folded[i] != find_[k]) k = back_[k - 1];
      if (folded[i] == find_[k]) ++k;
      if (k < m) continue;
      if (!found(static_cast<qsizetype>(i + 1 - m))) break;
      k = 0;
    }
    WorkCount::Add(static_cast<std::int64_t>(i));
  }

  // An empty search text is found in every text, at its start.
  qsizetype Length() const { return static_cast<qsizetype>(find_.size()); }

  bool Holds(const QString& text) const {
    bool any = find_.empty();
    In(text, [&](qsizetype) { return !(any = true); });
    return any;
  }

 private:
  std::u16string find_;
  std::vector<std::size_t> back_;
};

// What a replacement in one text did.
enum class Replaced { Nothing, Done, TooLong };

// Replaces every occurrence in the plain text of object number, when it is
// a text, and rebuilds its styles. The new text's length is counted first:
// one past the bound of a text (what a script's text holds) is refused and
// the text left as it was, so that no replacement of a few characters
// builds gigabytes. The new text is then made in one pass, each piece
// copied once.
Replaced ReplaceInText(WDessin& d, std::int64_t number, const Occurrences& find,
                       const QString& replacement) {
  if (number < 1 || number > d.Dim_Liste) return Replaced::Nothing;
  const Ref<Objet_String> text = d.Liste_Objet[number].as<Objet_String>();
  if (!text) return Replaced::Nothing;
  const QString& old = text->Texte;
  std::int64_t count = 0;
  find.In(old, [&](qsizetype) {
    ++count;
    return true;
  });
  if (count == 0) return Replaced::Nothing;
  // At most one occurrence a character, each at most 2^31 characters long:
  // the product stays far inside 64 bits.
  const std::int64_t length =
      static_cast<std::int64_t>(old.size()) +
      count * (static_cast<std::int64_t>(replacement.size()) - find.Length());
  if (length > WDessin::Max_Text_Length) return Replaced::TooLong;
  QString x;
  qsizetype copied = 0;
  // The scan goes on after each occurrence: a replacement is never
  // matched again.
  x.reserve(static_cast<qsizetype>(length));
  find.In(old, [&](qsizetype p) {
    x.append(QStringView(old).mid(copied, p - copied)).append(replacement);
    copied = p + find.Length();
    return true;
  });
  x.append(QStringView(old).mid(copied));
  WorkCount::Add(x.size());

  DocumentEdit edit(d);
  if (!d.file.Fl_Fichiermodifie) {
    d.file.Fl_Fichiermodifie = true;
    d.view().SetDocumentEdited(true);
  }
  // The styles stay at their character positions, cut to the new text.
  if (text->mRTFData.isEmpty()) text->CreateST();
  StyledText& st = d.gesture.mCachedTA;
  if (!st.SetRTFData(text->mRTFData)) st.SetText(text->Texte);
  text->Texte = x;
  text->mRTFData = st.Retexted(x).RTFData();
  text->fl_doCalcul = true;
  text->Min_Max();
  edit.Object_Touched(number);
  if (!text->isSelected) d.Selectionne_Objet(number, false);
  return Replaced::Done;
}

// The texts a replacement would have made too long, told once.
void TellTextsTooLong(std::int64_t refused) {
  if (refused <= 0) return;
  Services::instance().ShowMessage(Translation::dc_ReplaceTextTooLong().arg(
      Numbers::Count(refused), Numbers::Count(WDessin::Max_Text_Length)));
}

void RefillLayersWindow() {
  if (Module1::mDialogLayers) Module1::mDialogLayers->Affiche_Layers();
}

}  // namespace

std::int64_t WDessin::FindText(const QString& text, std::int64_t first, std::int64_t scope) {
  return Guarded("WDessin:FindText", std::int64_t{0}, [&]() -> std::int64_t {
    Deselect_All(true);
    const Occurrences find(text);
    for (std::int64_t l = 0; l <= drawing.Tab_Layers.LastIndex(); ++l) {
      Layer& layer = *drawing.Tab_Layers[l];
      if (!Covers(layer, scope)) continue;
      const std::int64_t last = std::min(layer.first_object + layer.nombre_object - 1, Dim_Liste);
      for (std::int64_t i = std::max({layer.first_object, first, std::int64_t{1}}); i <= last;
           ++i) {
        WorkPace::Did(1);
        const Ref<Objet_String> t = Liste_Objet[i].as<Objet_String>();
        if (!t || !find.Holds(t->Texte)) continue;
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

void WDessin::ReplaceText(const QString& find, const QString& replacement, std::int64_t scope,
                          std::int64_t* tooLong) {
  // An empty search text would match at every position and never end.
  if (find.isEmpty()) return;
  Guarded("WDessin:ReplaceText", [&] {
    // A text open in the editor is committed first, or its close would
    // write the old characters over the replacement.
    if (view_->EditField1Visible()) Ferme_EditField1();
    if (view_->EditFieldNoStyledVisible()) Ferme_EditField_NoStyled();
    const ViewSupport::WaitThenWindowCursor wait(*this);
    const Occurrences occurrences(find);
    const QString with = replacement.isEmpty() ? QStringLiteral(" ") : replacement;
    DocumentEdit edit(*this);
    bool changed = false;
    std::int64_t refused = 0;
    const auto replaceIn = [&](std::int64_t i) {
      const Replaced r = ReplaceInText(*this, i, occurrences, with);
      if (r == Replaced::TooLong) ++refused;
      return r == Replaced::Done;
    };
    if (scope == 4) {
      // The first selected text: a search that found a grouped text selects
      // its whole group, a leader line maybe first.
      for (std::int64_t k = 1; k <= NbSelected; ++k) {
        const std::int64_t i = Liste_Selected[k];
        if (!Liste_Objet[i].as<Objet_String>()) continue;
        changed = replaceIn(i);
        break;
      }
    } else {
      Deselect_All(true);
      for (std::int64_t l = 0; l <= drawing.Tab_Layers.LastIndex(); ++l) {
        Layer& layer = *drawing.Tab_Layers[l];
        if (!Covers(layer, scope)) continue;
        const std::int64_t last = std::min(layer.first_object + layer.nombre_object - 1, Dim_Liste);
        for (std::int64_t i = std::max<std::int64_t>(layer.first_object, 1); i <= last; ++i) {
          WorkPace::Did(1);
          if (!replaceIn(i)) continue;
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
    if (tooLong)
      *tooLong += refused;
    else
      TellTextsTooLong(refused);
  });
}

bool WDessin::ReplaceText_2(std::int64_t number, std::int64_t length, const QString& find,
                            const QString& replacement, std::int64_t* tooLong) {
  if (find.isEmpty()) return false;
  // The length is the search text's, counted once by the caller.
  Q_UNUSED(length);
  const Replaced r = ReplaceInText(*this, number, Occurrences(find), replacement);
  const std::int64_t refused = r == Replaced::TooLong ? 1 : 0;
  if (tooLong)
    *tooLong += refused;
  else
    TellTextsTooLong(refused);
  return r == Replaced::Done;
}
