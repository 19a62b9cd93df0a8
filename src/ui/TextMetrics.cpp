/*
 * Measures text with Qt's font metrics on a fixed 72 dpi device, so that results do not depend on
 * the screen, and sets fonts on a Graphics. Active gives the object set by SetActive, or else a
 * built-in one.
 */
#include "ui/TextMetrics.h"

#include <QtGui/QFont>
#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>
#include <QtGui/QPaintDevice>
#include <QtGui/QPainter>

#include "platform/Graphics.h"

namespace {

// Not owned: an object set here must outlive its use, and null brings back the built-in measures.
const TextMetrics* g_active = nullptr;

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
  if (!f.FontName.isEmpty()) font.setFamily(f.FontName);
  // Qt refuses point sizes of 0 or less; the measuring methods return 0 for those before they get
  // here.
  font.setPointSizeF(f.Size > 0 ? f.Size : 0.01);
  font.setBold(f.Bold);
  font.setItalic(f.Italic);
  font.setUnderline(f.Underline);
  font.setHintingPreference(QFont::PreferNoHinting);
  return QFontMetricsF(font, &reference);
}

}  // namespace

double TextMetrics::Width(const TextFont& font, const QString& text) const {
  if (text.isEmpty() || font.Size <= 0) return 0;
  return MetricsOf(font).horizontalAdvance(text);
}

double TextMetrics::Ascent(const TextFont& font) const {
  return font.Size > 0 ? MetricsOf(font).ascent() : 0;
}

double TextMetrics::Height(const TextFont& font) const {
  return font.Size > 0 ? MetricsOf(font).height() : 0;
}

double TextMetrics::LineSpacing(const TextFont& font) const {
  return font.Size > 0 ? MetricsOf(font).lineSpacing() : 0;
}

const TextMetrics& TextMetrics::Active() {
  static const TextMetrics fonts;
  return g_active ? *g_active : fonts;
}

void TextMetrics::SetActive(const TextMetrics* metrics) { g_active = metrics; }

double TextMetrics::DeviceDpi(const Graphics& g) {
  if (!g.painter() || !g.painter()->device()) return 72;
  const int dpi = g.painter()->device()->logicalDpiY();
  return dpi > 0 ? dpi : 72;
}

void TextMetrics::Apply(Graphics& g, const TextFont& font) {
  Graphics::State& s = g.state();
  s.FontName = font.FontName;
  // Scales the size so that it covers as many device pixels as its number says: 12 on a 96 dpi
  // device becomes 9 points, which are 12 pixels there.
  s.FontSize = font.Size * 72.0 / DeviceDpi(g);
  s.Bold = font.Bold;
  s.Italic = font.Italic;
  s.Underline = font.Underline;
}
