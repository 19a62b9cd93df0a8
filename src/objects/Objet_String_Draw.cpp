// Drawing a text on a surface (screen, printer, picture) and into a PDF
// page: the lines are fitted to the box and drawn run by run, turned with
// the box. Fitting the box to its text (widest word, bottom edge) is the
// edits' work (Min_Max).
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Module1.h"
#include "objects/Objet_String.h"
#include "objects/StyledText.h"
#include "objects/TextMetrics.h"
#include "pdfprint/PdfDocument.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"

namespace {

TextFont ScaledFont(const TextStyle& s, double scale) {
  return {s.FontName, static_cast<double>(static_cast<float>(s.Size * scale)), s.Bold, s.Italic,
          s.Underline};
}

void SetPdfOpacity(PdfDocument& pdf, std::int64_t opacity) {
  PdfExtGState state;
  state.StrokeAlpha = static_cast<double>(opacity) / 100;
  state.FillAlpha = static_cast<double>(opacity) / 100;
  pdf.SetExtGState(pdf.CreateExtGState(state));
}

// Restores a saved surface state also when the drawing fails half-way, so
// that a failed text leaves no rotation behind for the next object.
class SavedState {
 public:
  explicit SavedState(Graphics& g) : g_(g) { g_.SaveState(); }
  ~SavedState() {
    if (active_) g_.RestoreState();
  }
  void Restore() {
    if (active_) g_.RestoreState();
    active_ = false;
  }
  SavedState(const SavedState&) = delete;
  SavedState& operator=(const SavedState&) = delete;

 private:
  Graphics& g_;
  bool active_ = true;
};

}  // namespace

bool Objet_String::loadStyledText(StyledText& st) const {
  if (st.SetRTFData(mRTFData)) return true;
  // RTF that cannot be read is drawn from the plain text and the text's own
  // attributes, rather than losing the text.
  return st.SetRTFData(UniformRTF());
}

void Objet_String::applyRun(Graphics& g, const TextFont& font, const QColor& colour) const {
  TextMetrics::Apply(g, font);
  QColor c = colour;
  if (Module1::g_IsDarkMode && !Module1::fl_Imprimante && !OnAnnotatedPDF()) {
    if (c.rgba() == Module1::black.rgba())
      c = Module1::white;
    else if (c.rgba() == Module1::white.rgba())
      c = Module1::black;
  }
  const std::int64_t opacity = ColoursOn(g).TrLine;
  const std::int64_t transparency = std::clamp<std::int64_t>(
      Numbers::ToInt64((100.0 - static_cast<double>(opacity)) * 255.0 / 100.0), 0, 255);
  c.setAlpha(255 - static_cast<int>(transparency));
  g.SetColor(c);
}

bool Objet_String::LayoutMatches(const StyledText& st) const {
  if (fl_doCalcul || mTabPara.empty()) return false;
  // A layout of other characters than the content's must not be drawn.
  QString text = st.Text();
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  if (textArray.Count() != static_cast<long>(text.size())) return false;
  for (long m = 0; m < textArray.Count(); ++m) {
    const QString& c = textArray[m];
    if (c.size() != 1 || c.at(0) != text.at(m)) return false;
  }
  return true;
}

Objet_String::LinesEnd Objet_String::layLines(Graphics* g, const StyledText* st, long runs,
                                              const CheckedArray<QString>& chars,
                                              const CheckedArray<Ref<mStyledParagraph>>& paras,
                                              double W, double left, double top,
                                              double scale) const {
  const TextMetrics& metrics = TextMetrics::Active();
  double y = top;
  double d = 0, a = 0, lw = 0;

  if (runs == 1 && paras.Count() == 1 && paras[0]->lg_cumul_mots.Count() == 1) {
    paras[0]->nbMotsPossibles(0, W, lw, d, a);
    y = top + a * scale;
    if (g) {
      const StyledText::Run run = st->StyleRun(0);
      applyRun(*g, ScaledFont(run.Style, scale), run.Style.TextColor);
      double x = left;
      const std::int64_t align = st->ParagraphAlignment(0);
      if (align == StyledText::AlignCenter) x += (W - lw) / 2 * scale;
      if (align == StyledText::AlignRight) x += (W - lw) * scale;
      g->DrawText(run.Text, x, y);
    }
    return {y, d};
  }

  const long last = chars.LastIndex();
  long p = -1;
  std::int64_t w0 = 0, k = 0, s = 0;
  long r = -1, e = -1;
  QString pending;
  double x = left;
  bool newLine = true;
  TextFont current;
  auto flush = [&] {
    if (g && !pending.isEmpty()) g->DrawText(pending, x, y);
  };
  for (long m = 0; m <= last; ++m) {
    if (newLine) {
      y += d * scale;
      if (p < paras.LastIndex() && w0 == 0) ++p;
      s = 0;
      const mStyledParagraph& para = *paras[p];
      k = para.nbMotsPossibles(w0, W, lw, d, a);
      if (k == 0 && !para.lg_cumul_mots.empty()) {
        // No word fits only through a rounding of the widths: the word
        // then takes a line of its own rather than the rest of the
        // paragraph running out of the box.
        const long f =
            static_cast<long>(std::clamp<std::int64_t>(w0, 0, para.lg_cumul_mots.LastIndex()));
        lw = para.lg_cumul_mots[f] - (f > 0 ? para.lg_cumul_mots[f - 1] : 0);
        k = 1;
      }
      x = left;
      y += a * scale;
      if (para.textAlignt == StyledText::AlignCenter) x += (W - lw) / 2 * scale;
      if (para.textAlignt == StyledText::AlignRight) x += (W - lw) * scale;
      newLine = false;
    }
    // Runs change only what is drawn, not where the lines go.
    if (g && m > e) {
      if (!pending.isEmpty()) {
        flush();
        x += metrics.Width(current, pending);
        pending.clear();
      }
      ++r;
      const StyledText::Run run = st->StyleRun(r);
      e = run.End - 1;
      current = ScaledFont(run.Style, scale);
      applyRun(*g, current, run.Style.TextColor);
    }
    const QString& c = chars[m];
    if (c == QLatin1String("\n")) {
      flush();
      pending.clear();
      if (m != last) {
        newLine = true;
        w0 = 0;
      }
    } else if (c == QLatin1String(" ")) {
      ++s;
      if (s == k) {
        flush();
        pending.clear();
        w0 += s;
        newLine = true;
      } else {
        pending += c;
      }
    } else {
      pending += c;
    }
  }
  flush();
  return {y, d};
}

void Objet_String::Fit_Box() {
  if (Texte.isEmpty() || mRTFData.isEmpty()) return;
  long runs = laidOutRuns_;
  // A layout measured from this very content stands: the content is not
  // read again (every text is refitted when a drawing is moved).
  const bool laidOut = !fl_doCalcul && !mTabPara.empty() && !laidOutRTF_.isNull() &&
                       laidOutRTF_.size() == mRTFData.size() && laidOutRTF_ == mRTFData;
  if (!laidOut) {
    StyledText st;
    const bool own = st.SetRTFData(mRTFData);
    // RTF that cannot be read is laid out from the plain text and the
    // text's own attributes (loadStyledText).
    if (!own && !st.SetRTFData(UniformRTF())) return;
    if (!LayoutMatches(st)) {
      DoCalculSText(nullptr, st);
      fl_doCalcul = false;
    }
    runs = st.StyleRunCount();
    // Kept only when the runs cover the text, as laying out relies on.
    const bool covered =
        runs > 0 && st.StyleRun(runs - 1).End == static_cast<long>(st.Text().size());
    if (own && covered && LayoutMatches(st)) {
      laidOutRTF_ = mRTFData;
      laidOutRuns_ = runs;
    }
  }
  if (runs == 0) return;
  // The box is never narrower than the widest word.
  if (LPointsX[1] - LPointsX[0] < lmini) LPointsX[1] = LPointsX[0] + lmini;
  // Its bottom edge follows the text.
  const LinesEnd end = layLines(nullptr, nullptr, runs, textArray, mTabPara,
                                LPointsX[1] - LPointsX[0], LPointsX[0], LPointsY[0], 1);
  LPointsY[1] = end.y + end.d;
}

void Objet_String::Min_Max() {
  // The corners are turned once, after the box has followed the text.
  Order_Corners();
  Fit_Box();
  Min_Max_Box();
}

void Objet_String::drawText(Graphics& g, PdfDocument* pdf, std::int64_t dx, std::int64_t dy,
                            double scale, bool handles) const {
  if (Texte.isEmpty() || mRTFData.isEmpty()) return;
  // At no scale nothing shows.
  if (!(scale > 0) || !std::isfinite(scale)) return;

  StyledText st;
  if (!loadStyledText(st)) return;
  // A text whose layout no edit has brought up to date is laid out for this
  // drawing only.
  CheckedArray<QString> chars;
  CheckedArray<Ref<mStyledParagraph>> paras;
  double widest = lmini;
  const bool current = LayoutMatches(st);
  if (!current) Measure(st, chars, paras, widest, nullptr);
  if (st.StyleRunCount() == 0) return;

  const double ddx = static_cast<double>(dx), ddy = static_cast<double>(dy);
  const DrawColours colours = ColoursOn(g);
  if (isRempli) {
    if (pdf) SetPdfOpacity(*pdf, colours.TrFond);
    g.SetColor(FillColorOn(g));
    std::vector<QPointF> corners;
    for (long c : {0L, 1L, 2L, 3L, 0L})
      corners.emplace_back((LocalPointsX[c] + ddx) * scale, (LocalPointsY[c] + ddy) * scale);
    g.FillPolygon(corners);
  }
  if (pdf) SetPdfOpacity(*pdf, colours.TrLine);

  const double W = std::max(LPointsX[1] - LPointsX[0], widest);

  SavedState saved(g);
  const double cx = ((LPointsX[0] + LPointsX[0] + W) / 2 + ddx) * scale;
  const double cy = ((LPointsY[0] + LPointsY[1]) / 2 + ddy) * scale;
  if (angle != 0) {
    g.Translate(cx, cy);
    g.Rotate(angle / 57.29577951308232, 0, 0);
    g.Translate(-cx, -cy);
  }
  layLines(&g, &st, st.StyleRunCount(), current ? textArray : chars, current ? mTabPara : paras, W,
           (LPointsX[0] + ddx) * scale, (LPointsY[0] + ddy) * scale, scale);
  saved.Restore();
  if (handles && isSelected) Dessine_Poignees(&g, dx, dy, scale);
}

void Objet_String::Dessine(Graphics* g, std::int64_t dx, std::int64_t dy, double zoom,
                           bool /*zoomWidth*/) const {
  Guarded("Objet_String:Dessine", [&] {
    if (g) drawText(*g, nullptr, dx, dy, zoom, true);
  });
}

void Objet_String::Dessine_inPDF(Graphics* g, PdfDocument* document, std::int64_t dx,
                                 std::int64_t dy, double zoom, bool /*zoomWidth*/) const {
  // The page surface runs top-down like the screen, so a turned text is
  // placed exactly as on the screen: no mirrored baselines are needed here.
  Guarded("Objet_String:Dessine_inPDF", [&] {
    if (g) drawText(*g, document, dx, dy, zoom, false);
  });
}
