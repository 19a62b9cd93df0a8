// The parser's graphics state: saves and restores, the matrix, colours,
// alphas, line width and dash.
#include <QtCore/QtGlobal>
#include <cmath>

#include "fileformat/pdfextract/PdfContentParser.h"
#include "platform/Services.h"

void pdfGState::Constructor(double penSize, const QColor& strokeColor, double strokeAlpha,
                            const QColor& fillColor, double fillAlpha, const QString& font,
                            std::int64_t fontSize, const std::vector<double>& dash,
                            const PdfMatrix& matrix) {
  gsPenSize = penSize;
  gsStrokeColor = strokeColor;
  gsStrokeAlpha = strokeAlpha;
  gsFillColor = fillColor;
  gsFillAlpha = fillAlpha;
  gsFont = font;
  gsFontSize = fontSize;
  // The dash is appended, so this expects a new state; a second call on the same one would keep
  // both dashes.
  for (double v : dash) gsDash.push_back(v);
  gsMatrix = PdfMatrix(matrix);
}

// Gives a page its starting state. origin is the matrix that later Event_MulMatrix calls build on.
// Clearing the saved states keeps a restore from bringing back values of the page before, and
// pathFailures at 0 lets doPath report one failure again.
void PdfContentParser::Start_Page(const PdfMatrix& origin) {
  currFillColor = QColor(0, 0, 0);
  currStrokeColor = QColor(0, 0, 0);
  currPenSize = 1.0;
  currMatrix = origin;
  currFillAlpha = 1.0;
  currStrokeAlpha = 1.0;
  currDash.clear();
  currFont = "Helvetica";
  currFontSize = 12.0;
  mGState.clear();
  pathFailures = 0;
}

int PdfContentParser::Event_SaveGraphicState() {
  pdfGState state;
  // The saved size is a whole number, cut toward zero.
  const double size = std::trunc(currFontSize);
  // A size that is infinite or not a number is saved as 12. The bounds keep the cast within what
  // 64 bits can hold, as casting a larger double is undefined. For example, 10.8 is saved as 10.
  const std::int64_t whole =
      std::isfinite(size) ? static_cast<std::int64_t>(qBound(-1e15, size, 1e15)) : 12;
  state.Constructor(currPenSize, currStrokeColor, currStrokeAlpha, currFillColor, currFillAlpha,
                    currFont, whole, currDash, currMatrix);
  mGState.push_back(std::move(state));
  // Sounds only when the depth reaches exactly 11; deeper saves are still stored.
  if (mGState.size() == 11) Services::instance().Beep();
  return 0;
}

// Unbalanced restores are common in real files: one with nothing saved
// changes nothing.
int PdfContentParser::Event_RestoreGraphicState() {
  if (mGState.empty()) return 0;
  // A reference into mGState, so everything must be copied out before pop_back destroys the state.
  const pdfGState& top = mGState.back();
  currPenSize = top.gsPenSize;
  currStrokeColor = top.gsStrokeColor;
  currStrokeAlpha = top.gsStrokeAlpha;
  currFillColor = top.gsFillColor;
  currFillAlpha = top.gsFillAlpha;
  currFont = top.gsFont;
  currFontSize = static_cast<double>(top.gsFontSize);
  currDash.clear();
  for (double v : top.gsDash) currDash.push_back(v);
  currMatrix = PdfMatrix(top.gsMatrix);
  mGState.pop_back();
  return 0;
}

// m is the left factor, so it acts within the coordinates set up so far. Path elements already
// recorded are affected too, since doPath applies the matrix only when it paints.
void PdfContentParser::Event_MulMatrix(int, const PdfMatrix& m) {
  currMatrix = MultiplyMatrix(m, currMatrix);
}

// Kept in the units of the file; doPath multiplies it by the scale of the matrix in force when the
// path is painted.
void PdfContentParser::Event_SetLineWidth(int, double width) { currPenSize = width; }
void PdfContentParser::Event_SetLineCapStyle(int, int) {}
void PdfContentParser::Event_SetLineJoinStyle(int, int) {}
void PdfContentParser::Event_SetMiterLimit(int, double) {}

// Replaces the dash, reading no further than count or the vector allows. A count of 0 leaves it
// empty, and endPath then sets no dash. The lengths are stored unscaled, as endPath scales them.
void PdfContentParser::Event_SetLineDashPattern(int, const std::vector<double>& dash, int count,
                                                double) {
  currDash.clear();
  for (int k = 0; k < count && k < static_cast<int>(dash.size()); ++k) currDash.push_back(dash[k]);
}

void PdfContentParser::Event_SetExtGState(int, const PdfExtGStateValues& values) {
  // A negative alpha means not given and leaves the current one; 0 is a real value, fully
  // transparent.
  if (values.FillAlpha >= 0) currFillAlpha = static_cast<double>(values.FillAlpha);
  if (values.StrokeAlpha >= 0) currStrokeAlpha = static_cast<double>(values.StrokeAlpha);
}

namespace {

// A channel: the fraction × 255 cut toward zero, held to 0..255 (components
// outside 0..1 come from damaged files).
int ColourChannel(double fraction) {
  const double v = std::trunc(fraction * 255);
  // Written as a negation so that a value that is not a number gives 0 instead of reaching the
  // cast.
  if (!(v > 0)) return 0;
  return v > 255 ? 255 : static_cast<int>(v);
}

}  // namespace

QColor PdfContentParser::ColourOf(int n, double c1, double c2, double c3, double c4,
                                  const PdfColorSpace* cs) {
  // Without a colour space the type is empty, and the number of components alone decides.
  const QString type = cs ? cs->TypeString : QString();
  if ((cs && type == "DeviceGray") || n == 1) {
    const int g = ColourChannel(c1);
    return QColor(g, g, g);
  }
  // Black is added to each ink and the sum held to 1: 0.2 with black 0.5 leaves 0.3, channel 76,
  // while 0.8 with 0.5 leaves 0.
  if (cs && type == "DeviceCMYK")
    return QColor(ColourChannel(1 - std::min(1.0, c1 + c4)),
                  ColourChannel(1 - std::min(1.0, c2 + c4)),
                  ColourChannel(1 - std::min(1.0, c3 + c4)));
  if (n == 3) return QColor(ColourChannel(c1), ColourChannel(c2), ColourChannel(c3));
  return QColor(0, 0, 0);
}

void PdfContentParser::Event_SetFillColor(int n, double c1, double c2, double c3, double c4,
                                          const std::vector<double>&, int,
                                          const PdfColorSpace* cs) {
  // Text already pending keeps its own copy of the old colour, and Continues starts a new object
  // for a string in another colour.
  currFillColor = ColourOf(n, c1, c2, c3, c4, cs);
}

void PdfContentParser::Event_SetStrokeColor(int n, double c1, double c2, double c3, double c4,
                                            const std::vector<double>&, int,
                                            const PdfColorSpace* cs) {
  // Used by doPath for stroked paths; shown text takes the fill colour.
  currStrokeColor = ColourOf(n, c1, c2, c3, c4, cs);
}
