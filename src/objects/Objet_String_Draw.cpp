// Drawing a text on a surface (screen, printer, picture) and into a PDF
// page: the layout is refreshed when asked for, the box is widened to the
// widest word, the lines are fitted and drawn run by run, turned with the
// box, and the box's bottom edge follows the drawn text.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Module1.h"
#include "document/WDessin.h"
#include "objects/Objet_String.h"
#include "pdfprint/PdfDocument.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "ui/StyledText.h"
#include "ui/TextMetrics.h"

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

bool Objet_String::loadStyledText(StyledText& st) {
  if (st.SetRTFData(mRTFData)) return true;
  // RTF that cannot be read is rebuilt from the plain text and the text's
  // own attributes, rather than losing the text.
  CreateST();
  return st.SetRTFData(mRTFData);
}

void Objet_String::applyRun(Graphics& g, const TextFont& font, const QColor& colour) const {
  TextMetrics::Apply(g, font);
  QColor c = colour;
  if (Module1::g_IsDarkMode && !Module1::fl_Imprimante && Module1::Activ_FDessin != nullptr &&
      !Module1::Activ_FDessin->fl_AnnotatePDF) {
    if (c.rgba() == Module1::black.rgba())
      c = Module1::white;
    else if (c.rgba() == Module1::white.rgba())
      c = Module1::black;
  }
  const std::int64_t transparency = std::clamp<std::int64_t>(
      Numbers::ToInt64((100.0 - static_cast<double>(TrLine)) * 255.0 / 100.0), 0, 255);
  c.setAlpha(255 - static_cast<int>(transparency));
  g.SetColor(c);
}

void Objet_String::drawText(Graphics& g, PdfDocument* pdf, std::int64_t dx, std::int64_t dy,
                            double scale, bool handles) {
  if (Texte.isEmpty() || mRTFData.isEmpty() || Module1::Activ_FDessin == nullptr) return;
  // At no scale nothing shows, and the height could not be measured back.
  if (!(scale > 0) || !std::isfinite(scale)) return;

  StyledText st;
  if (!loadStyledText(st)) return;
  if (!fl_doCalcul) {
    // A layout of other characters than the content's must not be drawn.
    QString text = st.Text();
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    bool same = textArray.Count() == static_cast<long>(text.size());
    for (long m = 0; same && m < textArray.Count(); ++m) same = textArray[m] == QString(text.at(m));
    if (!same || mTabPara.empty()) fl_doCalcul = true;
  }
  if (fl_doCalcul) {
    DoCalculSText(&g, st);
    fl_doCalcul = false;
  }
  if (st.StyleRunCount() == 0) return;

  const double ddx = static_cast<double>(dx), ddy = static_cast<double>(dy);
  if (isRempli) {
    if (pdf) SetPdfOpacity(*pdf, TrFond);
    g.SetColor(Module1::returnColor(CFond, hexColorBack, TrFond));
    std::vector<QPointF> corners;
    for (long c : {0L, 1L, 2L, 3L, 0L})
      corners.emplace_back((LocalPointsX[c] + ddx) * scale, (LocalPointsY[c] + ddy) * scale);
    g.FillPolygon(corners);
  }
  if (pdf) SetPdfOpacity(*pdf, TrLine);

  double W = LPointsX[1] - LPointsX[0];
  if (W < lmini) {
    W = lmini;
    LPointsX[1] = LPointsX[0] + lmini;
  }

  SavedState saved(g);
  const double cx = ((LPointsX[0] + LPointsX[1]) / 2 + ddx) * scale;
  const double cy = ((LPointsY[0] + LPointsY[1]) / 2 + ddy) * scale;
  if (angle != 0) {
    g.Translate(cx, cy);
    g.Rotate(angle / 57.29577951308232, 0, 0);
    g.Translate(-cx, -cy);
  }

  const TextMetrics& metrics = TextMetrics::Active();
  double y = (LPointsY[0] + ddy) * scale;
  double d = 0, a = 0, lw = 0;
  const double left = (LPointsX[0] + ddx) * scale;

  if (st.StyleRunCount() == 1 && mTabPara.Count() == 1 && mTabPara[0]->lg_cumul_mots.Count() == 1) {
    const StyledText::Run run = st.StyleRun(0);
    applyRun(g, ScaledFont(run.Style, scale), run.Style.TextColor);
    mTabPara[0]->nbMotsPossibles(0, W, lw, d, a);
    double x = left;
    const std::int64_t align = st.ParagraphAlignment(0);
    if (align == StyledText::AlignCenter) x += (W - lw) / 2 * scale;
    if (align == StyledText::AlignRight) x += (W - lw) * scale;
    y = (LPointsY[0] + ddy + a) * scale;
    g.DrawText(run.Text, x, y);
  } else {
    const long last = textArray.LastIndex();
    long p = -1;
    std::int64_t w0 = 0, k = 0, s = 0;
    long r = -1, e = -1;
    QString pending;
    double x = left;
    bool newLine = true;
    TextFont current;
    for (long m = 0; m <= last; ++m) {
      if (newLine) {
        y += d * scale;
        if (p < mTabPara.LastIndex() && w0 == 0) ++p;
        s = 0;
        const mStyledParagraph& para = *mTabPara[p];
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
      if (m > e) {
        if (!pending.isEmpty()) {
          g.DrawText(pending, x, y);
          x += metrics.Width(current, pending);
          pending.clear();
        }
        ++r;
        const StyledText::Run run = st.StyleRun(r);
        e = run.End - 1;
        current = ScaledFont(run.Style, scale);
        applyRun(g, current, run.Style.TextColor);
      }
      const QString& c = textArray[m];
      if (c == QLatin1String("\n")) {
        if (!pending.isEmpty()) g.DrawText(pending, x, y);
        pending.clear();
        if (m != last) {
          newLine = true;
          w0 = 0;
        }
      } else if (c == QLatin1String(" ")) {
        ++s;
        if (s == k) {
          if (!pending.isEmpty()) g.DrawText(pending, x, y);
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
    if (!pending.isEmpty()) g.DrawText(pending, x, y);
  }

  saved.Restore();
  LPointsY[1] = y / scale - ddy + d;
  Min_Max();
  if (handles && isSelected) Dessine_Poignees(&g, dx, dy, scale);
}

void Objet_String::Dessine(Graphics* g, std::int64_t dx, std::int64_t dy, double zoom,
                           bool /*zoomWidth*/) {
  Guarded("Objet_String:Dessine", [&] {
    if (g) drawText(*g, nullptr, dx, dy, zoom, true);
  });
}

void Objet_String::Dessine_inPDF(Graphics* g, PdfDocument* document, std::int64_t dx,
                                 std::int64_t dy, double zoom, bool /*zoomWidth*/) {
  // The page surface runs top-down like the screen, so a turned text is
  // placed exactly as on the screen: no mirrored baselines are needed here.
  Guarded("Objet_String:Dessine_inPDF", [&] {
    if (g) drawText(*g, document, dx, dy, zoom, false);
  });
}
