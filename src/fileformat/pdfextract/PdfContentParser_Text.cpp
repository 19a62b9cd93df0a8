// Text events: the font selection, and each shown text as one text object.
#include <cmath>

#include "core/Module1_Colors.h"
#include "document/WDessin.h"
#include "objects/ObjectStyle.h"
#include "fileformat/pdfextract/PdfContentParser.h"
#include "fileformat/pdfextract/PdfPercent.h"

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

QString JoinedRecords(const std::vector<PdfTextRecord>& records) {
  QString text;
  for (const PdfTextRecord& r : records) text += r.Text;
  return text;
}

}  // namespace

int PdfContentParser::Event_ShowTextArrayA(int, const PdfMatrix& matrix,
                                           const std::vector<PdfTextRecord>& records, int, double) {
  const QString text = JoinedRecords(records);
  if (!text.isEmpty()) Add_Text(text, matrix, false);
  return 0;
}

int PdfContentParser::Event_ShowTextArrayW(const std::vector<PdfTextRecord>&,
                                           const PdfMatrix& matrix,
                                           const std::vector<PdfTextRecord>& records, int, double,
                                           bool) {
  const QString text = JoinedRecords(records);
  if (!text.isEmpty()) Add_Text(text, matrix, true);
  return 0;
}

void PdfContentParser::Add_Text(const QString& text, const PdfMatrix& M, bool unicode) {
  if (!text.isEmpty() && wDes) {
    const PdfMatrix T = unicode ? MultiplyMatrix(M, currMatrix) : M;
    double ax = 0, ay = 0;
    DoMulMatrix(T, ax, ay);
    double size = T.ScaleFactor() * currFontSize;
    if (!(size >= 0.5)) size = 0.5;
    if (size > 500) size = 500;
    const double r = T.RotationAngle();
    const double px = 10 + ax;
    const double py = wDes->pdfHPage - ay + wDes->pdfOffsetY;
    if (std::isfinite(px) && std::isfinite(py) && std::isfinite(r)) {
      const QString c = Module1::ColourText(currFillColor);
      const std::int64_t o = PdfPercent(currFillAlpha);
      TextFormat format;
      format.size = size;
      format.font = currFont;
      ObjectStyle style;
      style.lineColour = -1;
      style.lineHex = c;
      style.fillColour = -1;
      style.fillHex = c;
      style.lineOpacity = o;
      style.fillOpacity = o;
      const std::int64_t before = wDes->Dim_Liste;
      wDes->Add_String(text, px, py, format, style);
      if (r != 0 && wDes->Dim_Liste > before)
        wDes->Liste_Objet[wDes->Dim_Liste]->Rotate(px, py, -r);
    }
  }
  clipCommand.clear();
  clipValues.clear();
}
