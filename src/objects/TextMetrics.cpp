#include "objects/TextMetrics.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtGui/QFont>
#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>
#include <QtGui/QPaintDevice>
#include <QtGui/QPainter>
#include <cmath>
#include <memory>

#include "platform/Graphics.h"

namespace {

const TextMetrics* g_active = nullptr;

// The point size a font is measured at: a size that is not positive (or not
// a number) stands for the smallest one.
double MeasuredSize(const TextFont& f) { return f.Size > 0 ? f.Size : 0.01; }

// The font measured for f, and the factor its measures take: f itself, or
// f at the largest size measured.
double ReferenceOf(const TextFont& f, TextFont& reference) {
  constexpr double largest = TextMetrics::kLargestMeasured;
  if (!(f.Size > largest)) return 1;
  reference = f;
  reference.Size = largest;
  return f.Size / largest;
}

// Measures are taken on a device of 72 dots per inch, where a point size is
// a size in device units. Unhinted, so that widths grow in proportion to
// the size.
QFontMetricsF MetricsOf(const TextFont& f) {
  static const QImage reference = [] {
    QImage img(1, 1, QImage::Format_ARGB32_Premultiplied);
    img.setDotsPerMeterX(2835);  // 72 dpi
    img.setDotsPerMeterY(2835);
    return img;
  }();
  QFont font;
  if (!f.FontName.isEmpty()) {
    Graphics::Family_Asked(f.FontName);
    font.setFamily(f.FontName);
  }
  font.setPointSizeF(MeasuredSize(f));
  font.setBold(f.Bold);
  font.setItalic(f.Italic);
  font.setUnderline(f.Underline);
  font.setHintingPreference(QFont::PreferNoHinting);
  return QFontMetricsF(font, &reference);
}

// The measures of one font, and the widths of the words measured in it. A
// drawing of many texts measures the same few fonts and words over and
// over (every text is measured as it is read); a measure does not change
// while the program runs, so each is taken once. Both tables are bounded:
// when one is full it starts again empty.
struct TextMetricsFontEntry {
  explicit TextMetricsFontEntry(const TextFont& f)
      : metrics(MetricsOf(f)),
        ascent(metrics.ascent()),
        height(metrics.height()),
        lineSpacing(metrics.lineSpacing()) {}
  QFontMetricsF metrics;
  double ascent;
  double height;
  double lineSpacing;
  QHash<QString, double> widths;
};

struct TextMetricsFontKey {
  QString name;
  double size;
  bool bold, italic, underline;
  bool operator==(const TextMetricsFontKey&) const = default;
};

size_t qHash(const TextMetricsFontKey& k, size_t seed = 0) {
  return qHashMulti(seed, k.name, k.size, k.bold, k.italic, k.underline);
}

constexpr qsizetype kTextMetricsMaxFonts = 32;
constexpr qsizetype kTextMetricsMaxWords = 4096;

struct TextMetricsCache {
  QHash<TextMetricsFontKey, std::shared_ptr<TextMetricsFontEntry>> fonts;
  // Texts run in one font for many words in a row.
  TextMetricsFontKey lastKey;
  std::shared_ptr<TextMetricsFontEntry> last;
};

TextMetricsCache* g_textMetricsCache = nullptr;

// The measures hold fonts of the application's font system: they go before
// the application does.
void DropTextMetricsCache() {
  delete g_textMetricsCache;
  g_textMetricsCache = nullptr;
}

TextMetricsFontEntry& MeasuresOf(const TextFont& f) {
  if (!g_textMetricsCache) {
    g_textMetricsCache = new TextMetricsCache;
    if (QCoreApplication::instance()) qAddPostRoutine(DropTextMetricsCache);
  }
  TextMetricsCache& c = *g_textMetricsCache;
  TextMetricsFontKey key{f.FontName, MeasuredSize(f), f.Bold, f.Italic, f.Underline};
  if (c.last && key == c.lastKey) return *c.last;
  auto it = c.fonts.find(key);
  if (it == c.fonts.end()) {
    if (c.fonts.size() >= kTextMetricsMaxFonts) c.fonts.clear();
    it = c.fonts.insert(key, std::make_shared<TextMetricsFontEntry>(f));
  }
  c.last = it.value();
  c.lastKey = std::move(key);
  return *c.last;
}

}  // namespace

double TextMetrics::Width(const TextFont& font, const QString& text) const {
  if (text.isEmpty() || font.Size <= 0) return 0;
  TextFont reference;
  if (const double scale = ReferenceOf(font, reference); scale != 1)
    return Width(reference, text) * scale;
  TextMetricsFontEntry& e = MeasuresOf(font);
  const auto known = e.widths.constFind(text);
  if (known != e.widths.constEnd()) return known.value();
  const double w = e.metrics.horizontalAdvance(text);
  if (e.widths.size() >= kTextMetricsMaxWords) e.widths.clear();
  e.widths.insert(text, w);
  return w;
}

namespace {

// One of a font's measures, scaled from the reference size above it.
template <class Measure>
double FontMeasure(const TextFont& font, Measure measure) {
  if (!(font.Size > 0)) return 0;
  TextFont reference;
  const double scale = ReferenceOf(font, reference);
  return scale != 1 ? measure(MeasuresOf(reference)) * scale : measure(MeasuresOf(font));
}

}  // namespace

double TextMetrics::Ascent(const TextFont& font) const {
  return FontMeasure(font, [](const TextMetricsFontEntry& e) { return e.ascent; });
}

double TextMetrics::Height(const TextFont& font) const {
  return FontMeasure(font, [](const TextMetricsFontEntry& e) { return e.height; });
}

double TextMetrics::InkMiddle(const TextFont& font, const QString& text) const {
  if (text.isEmpty() || !(font.Size > 0)) return 0;
  TextFont reference;
  if (const double scale = ReferenceOf(font, reference); scale != 1)
    return InkMiddle(reference, text) * scale;
  const QRectF ink = MeasuresOf(font).metrics.tightBoundingRect(text);
  const double middle = -(ink.top() + ink.bottom()) / 2;
  return std::isfinite(middle) ? middle : 0;
}

TextMetrics::InkSpan TextMetrics::InkAcross(const TextFont& font, const QString& text) const {
  if (text.isEmpty() || !(font.Size > 0)) return {};
  // The ink box comes in whole units of the size measured: measured at the
  // largest size, and scaled, it is some hundredths of a point at a text's
  // usual sizes rather than a point off.
  TextFont reference = font;
  reference.Size = kLargestMeasured;
  const double scale = font.Size / kLargestMeasured;
  const QRectF ink = MeasuresOf(reference).metrics.tightBoundingRect(text);
  if (!(ink.width() > 0) || !std::isfinite(ink.left()) || !std::isfinite(ink.right())) return {};
  return {ink.left() * scale, ink.right() * scale};
}

double TextMetrics::LineSpacing(const TextFont& font) const {
  return FontMeasure(font, [](const TextMetricsFontEntry& e) { return e.lineSpacing; });
}

const TextMetrics& TextMetrics::Active() {
  static const TextMetrics fonts;
  return g_active ? *g_active : fonts;
}

void TextMetrics::SetActive(const TextMetrics* metrics) { g_active = metrics; }

double TextMetrics::DeviceDpi(const Graphics& g) {
  const QPainter* painter = g.painterState();
  if (!painter || !painter->device()) return 72;
  const int dpi = painter->device()->logicalDpiY();
  return dpi > 0 ? dpi : 72;
}

void TextMetrics::Apply(Graphics& g, const TextFont& font) {
  Graphics::State& s = g.state();
  // The texts of a drawing mostly share their font's name: the very same
  // text is not taken again.
  if (s.FontName.constData() != font.FontName.constData() ||
      s.FontName.size() != font.FontName.size())
    s.FontName = font.FontName;
  s.FontSize = font.Size * 72.0 / DeviceDpi(g);
  s.Bold = font.Bold;
  s.Italic = font.Italic;
  s.Underline = font.Underline;
}
