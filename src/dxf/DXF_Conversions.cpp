// The values the export writes for the drawing's colours, pen widths, dash
// patterns and layer names.
#include <QtGui/QColor>
#include <cmath>

#include "core/Module1.h"
#include "core/Module1_Colors.h"
#include "core/TPointille.h"
#include "core/Translation.h"
#include "dxf/DXF_Export.h"
#include "platform/Numbers.h"

namespace DXF_Module {

namespace {

// The reader takes DXF numbers 1 to 252 as those table colours and 253 to
// 255 as 251 to 253 (Couleur_PCToMac): table colours 1 to 253 are the ones
// a number gives back, 253 by way of 255, so that each goes out as the
// number that reads back as itself.
constexpr std::int64_t kLastReadBack = 253;
std::int64_t DxfNumberReadAs(std::int64_t tableColour) {
  return tableColour == kLastReadBack ? 255 : tableColour;
}

// The DXF number of a colour no number gives back: white as 255 (white to
// other programs); any other as the table colour from 1 to 253 nearest to
// it, which then comes back as itself on every later trip.
std::int64_t DxfNearestReadBack(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  if ((rgb.rgb() & 0xFFFFFF) == 0xFFFFFF) return 255;
  int best = 766;
  std::int64_t result = 7;
  for (std::int64_t i = 1; i <= kLastReadBack; ++i) {
    const QColor entry = Module1::PlainColor(i, QString());
    const int d = std::abs(rgb.red() - entry.red()) + std::abs(rgb.green() - entry.green()) +
                  std::abs(rgb.blue() - entry.blue());
    if (d < best) {
      best = d;
      result = i;
    }
  }
  return DxfNumberReadAs(result);
}

}  // namespace

std::int64_t Couleur_MacToPC(std::int64_t colour, const QString& hex) {
  if (colour >= 1 && colour <= kLastReadBack) return DxfNumberReadAs(colour);
  return DxfNearestReadBack(Module1::PlainColor(colour, hex));
}

QByteArray DXF_Epaisseur_Trait(double width) {
  const std::int64_t n = Numbers::RoundToInt64(width / Module1::rex * 100000, 0);
  static const int kWeights[] = {211, 200, 158, 140, 120, 106, 100, 90, 80, 70, 60, 53,
                                 50,  40,  35,  30,  25,  20,  18,  15, 13, 9,  5};
  for (const int w : kWeights)
    if (n >= w) return QByteArray::number(w);
  return "0";
}

bool Meme_Pointille(const TPointille& first, const TPointille& second) {
  if (first.valeurs.LastIndex() != second.valeurs.LastIndex()) return false;
  for (long i = 0; i <= first.valeurs.LastIndex(); ++i)
    if (first.valeurs[i] != second.valeurs[i]) return false;
  return true;
}

QString VerifNomLayer(const QString& name) {
  QString out = name;
  // What DXF readers refuse in a table name, beside the controls.
  static const QString kForbidden = QStringLiteral("<>/\\\":;?*|=`");
  for (qsizetype i = 0; i < out.size(); ++i) {
    const QChar c = out[i];
    // A character beyond U+FFFF stays, as its two surrogates; a lone one
    // names nothing.
    if (c.isHighSurrogate() && i + 1 < out.size() && out[i + 1].isLowSurrogate()) {
      ++i;
      continue;
    }
    if (c.unicode() < 0x20 || c.unicode() == 0x7F || kForbidden.contains(c) || c.isSurrogate())
      out[i] = QLatin1Char('-');
  }
  if (out.endsWith(QLatin1Char(' '))) out[out.size() - 1] = QLatin1Char('-');
  if (out.isEmpty()) out = QStringLiteral("Layer");
  return out;
}

}  // namespace DXF_Module
