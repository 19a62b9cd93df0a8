// The standard colour table and the conversions between colour references
// and colours.
#include "core/Module1_Colors.h"

#include <limits>

#include "core/Module1.h"
#include "document/WDessin.h"
#include "platform/Numbers.h"

namespace Module1 {

namespace {

// Indices 0 to 9: white, the primary and secondary colours, black, two greys.
constexpr int kFirstColours[10][3] = {{255, 255, 255}, {255, 0, 0},    {255, 255, 0}, {0, 255, 0},
                                      {0, 255, 255},   {0, 0, 255},    {255, 0, 255}, {0, 0, 0},
                                      {152, 152, 152}, {192, 192, 192}};

// The weight of red, green and blue in each of the 24 hues, in quarters.
constexpr int kHueWeights[24][3] = {
    {4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0}, {4, 4, 0}, {3, 4, 0}, {2, 4, 0}, {1, 4, 0},
    {0, 4, 0}, {0, 4, 1}, {0, 4, 2}, {0, 4, 3}, {0, 4, 4}, {0, 3, 4}, {0, 2, 4}, {0, 1, 4},
    {0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4}, {4, 0, 4}, {4, 0, 3}, {4, 0, 2}, {4, 0, 1}};

// The channel byte by shade (rows) and weight 0, 1/4, 1/2, 5/8, 3/4, 7/8, 1.
// The values are fixed rather than computed: 76, not 77, for shade 3.
constexpr int kShadeBytes[5][7] = {{0, 64, 128, 159, 191, 223, 255},
                                   {0, 41, 83, 104, 124, 145, 166},
                                   {0, 32, 64, 80, 96, 112, 128},
                                   {0, 19, 38, 48, 57, 67, 76},
                                   {0, 10, 19, 24, 29, 33, 38}};

// Column of kShadeBytes for a weight in eighths (only 0, 2 and 4 to 8 occur).
constexpr int kWeightColumn[9] = {0, -1, 1, -1, 2, 3, 4, 5, 6};

constexpr int kGreys[10] = {84, 118, 152, 187, 221, 255, 29, 108, 180, 238};

}  // namespace

std::int32_t ColourTextValue(const QString& text) {
  constexpr std::int32_t kOutOfRange = std::numeric_limits<std::int32_t>::min();
  qsizetype i = 0;
  while (i < text.size() && text[i] == u' ') ++i;
  if (i + 1 < text.size() && text[i] == u'&' && (text[i + 1] == u'h' || text[i + 1] == u'H')) {
    std::uint64_t value = 0;
    for (i += 2; i < text.size(); ++i) {
      const char16_t ch = text[i].unicode();
      int digit = -1;
      if (ch >= u'0' && ch <= u'9') {
        digit = ch - u'0';
      } else if (ch >= u'a' && ch <= u'f') {
        digit = ch - u'a' + 10;
      } else if (ch >= u'A' && ch <= u'F') {
        digit = ch - u'A' + 10;
      }
      if (digit < 0) break;
      value = value * 16 + static_cast<std::uint64_t>(digit);
      if (value > 0x7FFFFFFFu) return kOutOfRange;
    }
    return static_cast<std::int32_t>(value);
  }
  const double value = Numbers::Val(text);
  if (!(value > -2147483649.0 && value < 2147483648.0)) return kOutOfRange;
  return static_cast<std::int32_t>(value);
}

void SetPalStandart() {
  Guarded("Module1:SetPalStandart", [] {
    mColors.Redim(259);
    for (int i = 0; i < 10; ++i) {
      mColors[i] = QColor(kFirstColours[i][0], kFirstColours[i][1], kFirstColours[i][2]);
    }
    // i = 10 + 10 * hue + 2 * shade + pale
    for (int i = 10; i <= 249; ++i) {
      const int hue = (i - 10) / 10;
      const int shade = ((i - 10) % 10) / 2;
      const bool pale = (i - 10) % 2 == 1;
      int channel[3];
      for (int c = 0; c < 3; ++c) {
        const int quarters = kHueWeights[hue][c];
        // A pale colour's weight is 1/2 + w/2.
        const int eighths = pale ? 4 + quarters : 2 * quarters;
        channel[c] = kShadeBytes[shade][kWeightColumn[eighths]];
      }
      mColors[i] = QColor(channel[0], channel[1], channel[2]);
    }
    for (int i = 250; i <= 259; ++i) {
      const int g = kGreys[i - 250];
      mColors[i] = QColor(g, g, g);
    }
  });
}

QString ColourText(const QColor& colour) {
  return "&h" + QString::number(colour.rgb() & 0xFFFFFF, 16).toUpper().rightJustified(6, '0');
}

QColor PlainColor(std::int64_t index, const QString& hex) {
  if (index >= 0) {
    // A colour number read from a file may lie beyond the table: black, as
    // for the objects.
    if (index <= mColors.LastIndex()) return mColors[static_cast<long>(index)];
    return Qt::black;
  }
  return QColor::fromRgb(static_cast<QRgb>(ColourTextValue(hex)) & 0xFFFFFF);
}

double OpacityFraction(std::int64_t opacity) {
  return static_cast<double>(std::clamp<std::int64_t>(opacity, 0, 100)) / 100.0;
}

QColor returnColor(std::int64_t index, const QString& hex, std::int64_t opacity) {
  std::uint32_t value = 0;
  if (index < 0) {
    value = static_cast<std::uint32_t>(ColourTextValue(hex));
  } else if (index <= mColors.LastIndex()) {
    value = static_cast<std::uint32_t>(mColors[static_cast<long>(index)].rgb());
  }
  // An index beyond the table keeps black: the object still draws, instead
  // of failing on every repaint.
  const int red = static_cast<int>((value >> 16) & 0xFF);
  const int green = static_cast<int>((value >> 8) & 0xFF);
  const int blue = static_cast<int>(value & 0xFF);

  // Transparency 0 is opaque, 255 invisible; an opacity outside 0 to 100
  // is held to those ends.
  // (Most objects are opaque: no arithmetic for them.)
  std::int64_t transparency = 0;
  if (opacity < 100) {
    transparency = Numbers::ToInt64((100.0 - static_cast<double>(opacity)) * 255.0 / 100.0);
    transparency = std::clamp<std::int64_t>(transparency, 0, 255);
  }
  QColor result(red, green, blue, 255 - static_cast<int>(transparency));

  if (g_IsDarkMode && !fl_Imprimante && Activ_FDessin != nullptr &&
      !Activ_FDessin->pdf.fl_AnnotatePDF) {
    if (result.rgba() == black.rgba()) {
      result = white;
    } else if (result.rgba() == white.rgba()) {
      result = black;
    }
  }
  return result;
}

std::int64_t RGBColorToPalette(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  const int red = rgb.red();
  const int green = rgb.green();
  const int blue = rgb.blue();
  int best = 765;
  std::int64_t result = 0;
  for (long i = 0; i <= mColors.LastIndex(); ++i) {
    const QColor& entry = mColors[i];
    const int distance = std::abs(red - entry.red()) + std::abs(green - entry.green()) +
                         std::abs(blue - entry.blue());
    if (distance < best) {
      result = i;
      best = distance;
      if (distance == 0) return result;
    }
  }
  return result;
}

}  // namespace Module1
