// The values the export writes for the drawing's colours, pen widths, dash
// patterns and layer names.
#include <QtGui/QColor>
#include <algorithm>
#include <cmath>

#include "core/Module1.h"
#include "core/Module1_Colors.h"
#include "core/TPointille.h"
#include "core/Translation.h"
#include "dxf/DXF_Export.h"
#include "dxf/DXF_Module.h"
#include "platform/Numbers.h"

namespace DXF_Module {

namespace {

// The reader takes DXF numbers 1 to 252 as those table colours and 253 to
// 255 as 251 to 253 (Couleur_PCToMac): table colours 1 to 252 go out as
// themselves. 253, the grey 187 the reader makes of 255, goes as the number
// other programs show nearest to that grey (255 is white to them), with the
// grey itself beside it, by which this program's reader takes it back.
constexpr std::int64_t kLastAsItself = 252;

// The colour other programs show for a DXF number, on paper: the usual
// 255 colours (7 is the foreground, black on paper), the shades of the 24
// hues laid out as this program's own table lays out its colours.
QColor DxfNumberShown(std::int64_t n) {
  static constexpr int kFirst[10][3] = {{0, 0, 0},       {255, 0, 0},    {255, 255, 0}, {0, 255, 0},
                                        {0, 255, 255},   {0, 0, 255},    {255, 0, 255}, {0, 0, 0},
                                        {128, 128, 128}, {192, 192, 192}};
  static constexpr int kGreys[6] = {51, 91, 132, 173, 214, 255};
  static constexpr int kValues[5] = {255, 165, 127, 76, 38};
  if (n >= 1 && n <= 9) return QColor(kFirst[n][0], kFirst[n][1], kFirst[n][2]);
  if (n >= 250 && n <= 255) return QColor(kGreys[n - 250], kGreys[n - 250], kGreys[n - 250]);
  if (n < 10 || n > 255) return QColor(0, 0, 0);
  const int hue = static_cast<int>(n - 10) / 10;
  const int shade = (static_cast<int>(n - 10) % 10) / 2;
  const bool pale = (n - 10) % 2 == 1;
  int channel[3];
  for (int c = 0; c < 3; ++c) {
    // A channel is whole within four hues of its own (red 0, green 8,
    // blue 16) and falls by a quarter with each hue further.
    const int away = std::abs(hue - 8 * c);
    const int quarters = std::clamp(8 - std::min(away, 24 - away), 0, 4);
    const double weight = pale ? (4 + quarters) / 8.0 : quarters / 4.0;
    channel[c] = static_cast<int>(std::floor(kValues[shade] * weight));
  }
  return QColor(channel[0], channel[1], channel[2]);
}

int DxfColourDistance(const QColor& a, const QColor& b) {
  return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
         std::abs(a.blue() - b.blue());
}

// The DXF number of a colour no number gives back: white as 255 (white to
// other programs); any other as the number whose colour lies nearest to
// both what other programs show for it and what this program's reader
// takes it back as (the sum of the two distances: where they part, in the
// greys, a number one of them shows far off loses), which then comes back
// as itself on every later trip.
std::int64_t DxfNearestReadBack(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  if ((rgb.rgb() & 0xFFFFFF) == 0xFFFFFF) return 255;
  // A drawing's custom colours come many objects each, one after another.
  thread_local QRgb lastAsked = 0xFFFFFFFF;
  thread_local std::int64_t lastNumber = 7;
  if ((rgb.rgb() & 0xFFFFFF) == lastAsked) return lastNumber;
  lastAsked = rgb.rgb() & 0xFFFFFF;
  int best = 2 * 766;
  std::int64_t result = 7;
  for (std::int64_t n = 1; n <= 255; ++n) {
    const int d = DxfColourDistance(rgb, DxfNumberShown(n)) +
                  DxfColourDistance(rgb, Module1::PlainColor(Couleur_PCToMac(n), QString()));
    if (d < best) {
      best = d;
      result = n;
    }
  }
  lastNumber = result;
  return result;
}

}  // namespace

std::int64_t Couleur_MacToPC(std::int64_t colour, const QString& hex) {
  if (colour >= 1 && colour <= kLastAsItself) return colour;
  return DxfNearestReadBack(Module1::PlainColor(colour, hex));
}

DxfColourGroups Dxf_Colour_Groups(std::int64_t colour, const QString& hex) {
  DxfColourGroups g;
  g.number = Couleur_MacToPC(colour, hex);
  const QRgb rgb = Module1::PlainColor(colour, hex).rgb() & 0xFFFFFF;
  // The colour itself where a reader of the number alone would show
  // another: other programs, or this program's reader (255 is its grey 187,
  // white to the others).
  const QRgb readBack = Module1::PlainColor(Couleur_PCToMac(g.number), QString()).rgb() & 0xFFFFFF;
  if (rgb != (DxfNumberShown(g.number).rgb() & 0xFFFFFF) || rgb != readBack) g.trueColour = rgb;
  return g;
}

DxfColourGroups Dxf_Fill_Colour_Groups(std::int64_t colour, const QString& hex) {
  DxfColourGroups g = Dxf_Colour_Groups(colour, hex);
  // Other programs print an exact white as their foreground, black on
  // paper: a white fill (a text's background) would cover what it backs.
  if (g.trueColour == 0xFFFFFF) g.trueColour = Paper_White;
  return g;
}

QByteArray DXF_Epaisseur_Trait(double width) {
  const std::int64_t n = Numbers::RoundToInt64(width / Module1::rex * 100000, 0);
  static const int kWeights[] = {211, 200, 158, 140, 120, 106, 100, 90, 80, 70, 60, 53,
                                 50,  40,  35,  30,  25,  20,  18,  15, 13, 9,  5};
  for (const int w : kWeights)
    if (n >= w) return QByteArray::number(w);
  return "0";
}

std::vector<double> Dxf_Dash_Elements(const TPointille& p) {
  struct Run {
    bool dash;
    double length;
  };
  std::vector<Run> runs;
  const long pairs = p.valeurs.Count() / 2;
  for (long j = 0; j < 2 * pairs; ++j) {
    const double v = p.valeurs[j];
    // A dash of nothing draws nothing (dashes have flat ends): the gaps
    // around it are one gap; a gap of nothing joins its dashes likewise.
    if (!(v > 0)) continue;
    const bool dash = j % 2 == 0;
    if (!runs.empty() && runs.back().dash == dash)
      runs.back().length += v;
    else
      runs.push_back({dash, v});
  }
  // The pattern repeats: its last run joins its first where they are of a
  // kind, and a gap it opens with goes to its end.
  if (runs.size() > 1 && runs.back().dash == runs.front().dash) {
    runs.front().length += runs.back().length;
    runs.pop_back();
  }
  if (!runs.empty() && !runs.front().dash) {
    runs.push_back(runs.front());
    runs.erase(runs.begin());
  }
  std::vector<double> out;
  // Without a gap, or without a dash, the line is solid.
  if (runs.size() < 2) return out;
  for (const Run& r : runs) out.push_back(r.length);
  return out;
}

namespace {

// The standard name of a pattern's shape, which other programs draw by
// its name whatever its lengths: one dash (DASHED, or DOT when it is short
// beside its gap), a long and a short one (CENTER, DASHDOT when the short
// one is a dot beside its gaps), a long and two short (DIVIDE), two long
// and a short (BORDER); empty when none fits.
QByteArray DxfStandardLineType(const std::vector<double>& elements) {
  std::vector<double> dashes, gaps;
  for (std::size_t k = 0; k < elements.size(); ++k)
    (k % 2 == 0 ? dashes : gaps).push_back(elements[k]);
  if (dashes.empty()) return {};
  const double longest = *std::max_element(dashes.begin(), dashes.end());
  const double shortest = *std::min_element(dashes.begin(), dashes.end());
  const double narrowest = *std::min_element(gaps.begin(), gaps.end());
  const auto isShort = [&](double d) { return d < longest / 2; };
  const bool dots = shortest <= narrowest / 5;
  const long shorts = std::count_if(dashes.begin(), dashes.end(), isShort);
  if (dashes.size() == 1) return dots ? "DOT" : "DASHED";
  if (shorts == 0) return "DASHED";
  if (dashes.size() == 2) return dots ? "DASHDOT" : "CENTER";
  if (dashes.size() == 3) return shorts == 2 ? "DIVIDE" : "BORDER";
  return {};
}

// The names last given, for the patterns they were given to.
struct DxfLineTypeNames {
  std::vector<CheckedArray<double>> patterns;
  std::vector<QByteArray> names;
};

}  // namespace

const QByteArray& Dxf_Line_Type_Name(std::int64_t pattern) {
  thread_local DxfLineTypeNames known;
  const std::size_t n = static_cast<std::size_t>(std::max<std::int64_t>(Nb_Pointille + 1, 0));
  bool same = known.patterns.size() == n;
  for (std::size_t i = 0; same && i < n; ++i) {
    const CheckedArray<double>& a = known.patterns[i];
    const CheckedArray<double>& b = LPointille[static_cast<long>(i)]->valeurs;
    same = a.LastIndex() == b.LastIndex();
    for (long k = 0; same && k <= a.LastIndex(); ++k) same = a[k] == b[k];
  }
  if (!same) {
    known.patterns.clear();
    known.names.clear();
    for (std::size_t i = 0; i < n; ++i) {
      const TPointille& p = *LPointille[static_cast<long>(i)];
      known.patterns.push_back(p.valeurs);
      QByteArray name = "DASH" + QByteArray::number(static_cast<qint64>(i));
      // The standard name, then its half and double sizes' names, where a
      // pattern before this one has not taken them.
      if (const QByteArray standard = DxfStandardLineType(Dxf_Dash_Elements(p));
          !standard.isEmpty()) {
        for (const QByteArray& candidate : {standard, standard + "2", standard + "X2"}) {
          if (std::find(known.names.begin(), known.names.end(), candidate) != known.names.end())
            continue;
          name = candidate;
          break;
        }
      }
      known.names.push_back(name);
    }
  }
  static const QByteArray none;
  if (pattern < 0 || static_cast<std::size_t>(pattern) >= known.names.size()) return none;
  return known.names[static_cast<std::size_t>(pattern)];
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
