// Text events: the font selection, and the shown strings as text objects:
// the strings of one line in one font and fill make one object, a gap wider
// than a share of the font's space between them standing for a blank, as
// common text extractors read it.
#include <algorithm>
#include <cmath>

#include "core/Module1_Colors.h"
#include "document/WDessin.h"
#include "fileformat/pdfextract/PdfContentParser.h"
#include "fileformat/pdfextract/PdfPercent.h"
#include "objects/ObjectStyle.h"

void PdfContentParser::Event_SetFont(int, int, bool, const QString& name, int, double size, int,
                                     const PdfFontInfo&) {
  currFont = name;
  currFontSize = size;
}

void PdfContentParser::Event_SetCharSpacing(int, double) {}
void PdfContentParser::Event_SetWordSpacing(int, double) {}
void PdfContentParser::Event_SetLeading(int, double) {}
void PdfContentParser::Event_SetTextScale(int, double) {}
void PdfContentParser::Event_SetTextDrawMode(int, int) {}

namespace {

// A gap wider than this share of the space's width is a blank between words;
// kerning and rounding stay well below it.
constexpr double kPdfBlankShare = 0.3;
// A string further along its line than this many sizes from the last one,
// behind it by more than the second, or off its baseline by more than the
// third, is a text of its own: another column, an overprint, a new line.
constexpr double kPdfJoinAhead = 1.0;
constexpr double kPdfJoinBehind = 0.1;
constexpr double kPdfJoinOffLine = 0.02;

bool PdfIsBlankGap(double gap, double spaceWidth) {
  return spaceWidth > 0 && gap > kPdfBlankShare * spaceWidth;
}

// Whether a blank is to be put between two pieces of text: neither brings
// one of its own.
bool PdfNeedsBlank(const QString& before, const QString& after) {
  return !before.isEmpty() && !after.isEmpty() && !before.back().isSpace() &&
         !after.front().isSpace();
}

bool PdfFontSays(const QString& font, const char* word) {
  return font.contains(QLatin1String(word), Qt::CaseInsensitive);
}

bool PdfBlankOnly(const QString& text) {
  return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

}  // namespace

int PdfContentParser::Event_ShowTextArrayA(int, const PdfMatrix& matrix,
                                           const std::vector<PdfTextRecord>& records, int,
                                           double width) {
  Show_Text(records, matrix, width, false);
  return 0;
}

int PdfContentParser::Event_ShowTextArrayW(const std::vector<PdfTextRecord>&,
                                           const PdfMatrix& matrix,
                                           const std::vector<PdfTextRecord>& records, int,
                                           double width, bool) {
  Show_Text(records, matrix, width, true);
  return 0;
}

void PdfContentParser::Show_Text(const std::vector<PdfTextRecord>& records, const PdfMatrix& M,
                                 double width, bool unicode) {
  PendingText next;
  double lead = 0;  // the displacement before the first string with text
  double gap = 0;
  for (const PdfTextRecord& r : records) {
    gap += r.Advance;
    if (r.Text.isEmpty()) {
      gap += r.Width;
      continue;
    }
    if (next.text.isEmpty())
      lead = gap;
    else if (PdfIsBlankGap(gap, r.SpaceWidth) && PdfNeedsBlank(next.text, r.Text))
      next.text += QLatin1Char(' ');
    next.text += r.Text;
    next.spaceWidth = r.SpaceWidth;
    gap = 0;
  }
  // Nothing to show leaves the clip path as it is.
  if (next.text.isEmpty()) return;
  const PdfMatrix T = unicode ? MultiplyMatrix(M, currMatrix) : M;
  next.start = MultiplyMatrix(PdfMatrix(1, 0, 0, 1, std::isfinite(lead) ? lead : 0, 0), T);
  next.last = next.start;
  next.lastWidth = std::isfinite(width - lead) ? width - lead : 0;
  next.em = currFontSize;
  double size = T.ScaleFactor() * currFontSize;
  if (!(size >= 0.5)) size = 0.5;
  if (size > 500) size = 500;
  next.size = size;
  next.font = currFont;
  next.colour = currFillColor;
  next.alpha = currFillAlpha;

  double along = 0;
  if (hasPending_ && Continues(next, along)) {
    if (PdfIsBlankGap(along, next.spaceWidth) && PdfNeedsBlank(pending_.text, next.text))
      pending_.text += QLatin1Char(' ');
    pending_.text += next.text;
    pending_.last = next.last;
    pending_.lastWidth = next.lastWidth;
    pending_.spaceWidth = next.spaceWidth;
  } else {
    Flush_Text();
    pending_ = std::move(next);
    hasPending_ = true;
  }
  clipCommand.clear();
  clipValues.clear();
}

// Whether next goes on the line of the text being shown: the same font,
// size and fill, the same direction, and starting on its baseline about
// where its last string ended; along is how far after that end.
bool PdfContentParser::Continues(const PendingText& next, double& along) const {
  const PendingText& p = pending_;
  if (next.font != p.font || next.size != p.size || next.colour != p.colour ||
      next.alpha != p.alpha || next.em != p.em)
    return false;
  const PdfMatrix& L = p.last;
  const PdfMatrix& N = next.start;
  const double scale = std::max({std::fabs(L.a), std::fabs(L.b), std::fabs(L.c), std::fabs(L.d)});
  const double tolerance = 1e-6 * scale;
  if (std::fabs(L.a - N.a) > tolerance || std::fabs(L.b - N.b) > tolerance ||
      std::fabs(L.c - N.c) > tolerance || std::fabs(L.d - N.d) > tolerance)
    return false;
  const double det = L.a * L.d - L.b * L.c;
  if (!(std::fabs(det) > 0) || !std::isfinite(det)) return false;
  // Where next starts, seen from the end of the last string, in its text
  // space.
  const double dx = N.x - (L.x + p.lastWidth * L.a);
  const double dy = N.y - (L.y + p.lastWidth * L.b);
  const double u = (L.d * dx - L.c * dy) / det;
  const double v = (-L.b * dx + L.a * dy) / det;
  const double em = std::fabs(p.em);
  if (!std::isfinite(u) || !std::isfinite(v) || std::fabs(v) > kPdfJoinOffLine * em ||
      u < -kPdfJoinBehind * em || u > kPdfJoinAhead * em)
    return false;
  along = u;
  return true;
}

void PdfContentParser::Add_Text(const QString& text, const PdfMatrix& M, bool unicode) {
  Flush_Text();
  Show_Text({PdfTextRecord{text}}, M, 0, unicode);
  Flush_Text();
  clipCommand.clear();
  clipValues.clear();
}

void PdfContentParser::Drop_Text() {
  hasPending_ = false;
  pending_ = PendingText();
}

void PdfContentParser::Flush_Text() {
  if (!hasPending_) return;
  hasPending_ = false;
  const PendingText p = std::move(pending_);
  pending_ = PendingText();
  if (!wDes || PdfBlankOnly(p.text)) return;
  double ax = 0, ay = 0;
  DoMulMatrix(p.start, ax, ay);
  const double r = p.start.RotationAngle();
  const double px = 10 + ax;
  const double py = wDes->pdf.pdfHPage - ay + wDes->pdf.pdfOffsetY;
  if (!std::isfinite(px) || !std::isfinite(py) || !std::isfinite(r)) return;
  const QString c = Module1::ColourText(p.colour);
  const std::int64_t o = PdfPercent(p.alpha);
  TextFormat format;
  format.size = p.size;
  format.font = p.font;
  // The style a font's name says: "Helvetica-BoldOblique", "ABCDEF+DejaVuSans-Bold".
  format.bold = PdfFontSays(p.font, "bold");
  format.italic = PdfFontSays(p.font, "italic") || PdfFontSays(p.font, "oblique");
  ObjectStyle style;
  style.lineColour = -1;
  style.lineHex = c;
  style.fillColour = -1;
  style.fillHex = c;
  style.lineOpacity = o;
  style.fillOpacity = o;
  const std::int64_t before = wDes->Dim_Liste;
  wDes->Add_String(p.text, px, py, format, style);
  if (r != 0 && wDes->Dim_Liste > before) wDes->Liste_Objet[wDes->Dim_Liste]->Rotate(px, py, -r);
}
