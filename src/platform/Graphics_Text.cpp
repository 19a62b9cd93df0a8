#include "platform/Graphics.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QSemaphore>
#include <QtCore/QSet>
#include <QtCore/QThread>
#include <QtCore/QThreadPool>
#include <QtGui/QFont>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPaintDevice>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>
#include <QtGui/QPen>
#include <QtGui/QTextLayout>
#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstring>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/CodeCheck.h"
#include "platform/Graphics_Parts.h"
#include "platform/LargeBlocks.h"
#include "platform/PathInView.h"
#include "platform/PixelBlend.h"
#include "platform/PolygonFill.h"
#include "platform/ScaledPictures.h"
#include "platform/WorkCount.h"
#include "platform/WorkThreads.h"

using namespace GraphicsParts;

namespace {

// Whether the painter puts what is drawn on the device only moved: glyphs
// shaped once are then placed exactly as the painter's own text.
bool OnlyMoved(const QPainter& p) {
  return p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Raster &&
         p.deviceTransform().type() <= QTransform::TxTranslate;
}

}  // namespace

namespace {

// Texts shaped for the painter, shared by every surface: a drawing repeats
// its labels (room names, numbers, captions), and the same characters in
// the same font at the same size on the same resolution shape the same.
// What ShapeText shapes is kept; a text DrawText draws is shaped the second
// time it is drawn so (a zoom step draws each size once, and a text met
// once would pay more for shaping than it saves). Kept for the few fonts
// (sizes) drawn last, each of which holds its glyph engine.
struct SharedFontKey {
  QString family;
  double size = 0;
  int dpi = 0;
  bool bold = false, italic = false;
  bool operator==(const SharedFontKey& o) const {
    return size == o.size && dpi == o.dpi && bold == o.bold && italic == o.italic &&
           family == o.family;
  }
};

struct SharedShaping {
  bool tried = false;  // shaped, or found not to be shaped
  bool shaped = false;
  // Whether its pens follow a zoom (ShapeText's scalable), once asked.
  bool scalableKnown = false, scalable = false;
  QRawFont font;
  std::vector<quint32> glyphs;
  std::vector<std::int32_t> x64;
};

struct SharedFontShapings {
  SharedFontKey key;
  std::uint64_t used = 0;
  QHash<QString, SharedShaping> texts;
};

// Texts longer than this are not kept (a view shows a part of them).
constexpr qsizetype kSharedShapingChars = 256;
// The fonts kept, and the texts kept of each (all go once there are more).
constexpr std::size_t kSharedShapingFonts = 6;
constexpr qsizetype kSharedShapingTexts = 4096;

std::vector<std::unique_ptr<SharedFontShapings>>& SharedShapingFonts() {
  static thread_local std::vector<std::unique_ptr<SharedFontShapings>> fonts;
  // Their fonts hold glyph engines, which must go before the application's
  // font database does.
  static const bool droppedAtExit = (qAddPostRoutine(&Graphics::DropSharedShapings), true);
  (void)droppedAtExit;
  return fonts;
}

bool ShapeOnDevice(const QString& text, const QFont& f, QPaintDevice* device, QRawFont& font,
                   std::vector<quint32>& glyphs, std::vector<std::int32_t>& x64, bool* scalable);

// The texts kept of the font, the least used font's dropped for it.
SharedFontShapings& SharedShapingsOf(const SharedFontKey& key) {
  std::vector<std::unique_ptr<SharedFontShapings>>& fonts = SharedShapingFonts();
  static thread_local std::uint64_t clock = 0;
  ++clock;
  for (auto& f : fonts)
    if (f->key == key) {
      f->used = clock;
      return *f;
    }
  if (fonts.size() >= kSharedShapingFonts) {
    auto oldest = std::min_element(fonts.begin(), fonts.end(),
                                   [](const auto& a, const auto& b) { return a->used < b->used; });
    fonts.erase(oldest);
  }
  fonts.push_back(std::make_unique<SharedFontShapings>());
  fonts.back()->key = key;
  fonts.back()->used = clock;
  return *fonts.back();
}

}  // namespace

void Graphics::DropSharedShapings() { SharedShapingFonts().clear(); }

namespace {

thread_local std::int64_t textsShaped = 0;

// A text shaped, counted for the work counts and for TextsShaped.
void CountShaping() {
  WorkCount::Add(1);
  ++textsShaped;
}

}  // namespace

std::int64_t Graphics::TextsShaped() { return textsShaped; }

bool Graphics::SetOnItsAdvance(QChar c) {
  if (c.isSurrogate() || c.isMark()) return false;
  switch (c.category()) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph: return false;
    default: return true;
  }
}

void Graphics::DrawText(const QString& text, double x, double y) {
  if (records_) record("DrawText", {x, y}, text);
  if (!painter_) return;
  if (following_) reachText(text, x, y);
  flushStrokes();
  if (!text.isEmpty() && text.size() <= kSharedShapingChars && !state_.Underline &&
      painter_->device() && OnlyMoved(*painter_)) {
    SharedFontShapings& kept =
        SharedShapingsOf({state_.FontName, state_.FontSize, painter_->device()->logicalDpiY(),
                          state_.Bold, state_.Italic});
    auto it = kept.texts.find(text);
    if (it == kept.texts.end()) {
      if (kept.texts.size() >= kSharedShapingTexts) kept.texts.clear();
      kept.texts.insert(text, SharedShaping{});
    } else {
      SharedShaping& e = it.value();
      if (!e.tried) {
        e.tried = true;
        e.shaped =
            ShapeOnDevice(text, font(), painter_->device(), e.font, e.glyphs, e.x64, nullptr);
      }
      if (e.shaped) {
        drawGlyphs(e.font, e.glyphs.data(), e.x64.data(), e.glyphs.size(), x, y);
        return;
      }
    }
  }
  // The painter skips a pen it already has, but takes every font as new:
  // it copies it and looks its glyphs' engine up again at the next text.
  // An equal font is the same engine, so texts drawn one after another in
  // one font keep the one the painter holds.
  painter_->setPen(textPen());
  const QFont& f = font();
  if (!(painter_->font() == f)) painter_->setFont(f);
  if (painter_->testRenderHint(QPainter::TextAntialiasing) != state_.AntiAlias)
    painter_->setRenderHint(QPainter::TextAntialiasing, state_.AntiAlias);
  CountShaping();  // the painter shapes the text
  painter_->drawText(QPointF(x, y), text);
}

namespace {

// The text laid out on one line in f for the device, as the painter lays
// out its text: its glyphs (all of one font) and their pens in 64ths of a
// pixel from the line's start. False where the painter would not place
// them so (several runs, right to left, decorations, pens off the line or
// between the 64ths).
bool LaidOutOnOneLine(const QString& text, const QFont& f, QPaintDevice* device, QRawFont& font,
                      std::vector<quint32>& glyphs, std::vector<std::int32_t>& x64) {
  glyphs.clear();
  x64.clear();
  font = QRawFont();
  CountShaping();
  QTextLayout layout(text, f, device);
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  if (!line.isValid()) return text.isEmpty();
  const QList<QGlyphRun> runs = line.glyphRuns();
  if (runs.isEmpty()) return text.isEmpty();
  if (runs.size() != 1 || runs[0].isRightToLeft() || runs[0].overline() || runs[0].underline() ||
      runs[0].strikeOut())
    return false;
  const QGlyphRun& run = runs[0];
  const QList<quint32> index = run.glyphIndexes();
  const QList<QPointF> at = run.positions();
  if (index.size() != at.size()) return false;
  const double baseline = line.y() + line.ascent();
  glyphs.assign(index.begin(), index.end());
  x64.reserve(at.size());
  for (const QPointF& p : at) {
    const double x = (p.x() - line.x()) * 64;
    if (p.y() != baseline || x != std::round(x) || std::abs(x) > 1e9) {
      glyphs.clear();
      x64.clear();
      return false;
    }
    x64.push_back(static_cast<std::int32_t>(x));
  }
  font = run.rawFont();
  return font.isValid();
}

// The pens of the glyphs set one after another by their own advances in
// font, in 64ths of a pixel; false where an advance is not a whole number
// of them or the pens run out of range.
bool PensByAdvances(const QRawFont& font, const quint32* glyphs, std::size_t count,
                    std::vector<QPointF>& advances, std::vector<std::int32_t>& x64) {
  x64.clear();
  if (count > static_cast<std::size_t>(std::numeric_limits<int>::max())) return false;
  advances.resize(count);
  if (count > 0 && !font.advancesForGlyphIndexes(glyphs, advances.data(), static_cast<int>(count),
                                                 QRawFont::SeparateAdvances))
    return false;
  x64.reserve(count);
  double at = 0;
  for (const QPointF& a : advances) {
    if (std::abs(at) > 1e9) return false;
    x64.push_back(static_cast<std::int32_t>(at));
    const double step = a.x() * 64;
    if (a.y() != 0 || step != std::round(step)) return false;
    at += step;
  }
  return true;
}

// The size, in pixels, at which a text's pens are checked for what the
// shaper adds to the advances (kerning, marks): large enough that the least
// of it shows in 64ths of a pixel (a unit of a font of 4 096 to the em), and
// no larger than the font engine keeps its glyphs' metrics at: past 64
// pixels every shaping loads each glyph from the font file again.
constexpr int kScaleCheckPixels = 64;

// Characters the shaper sets one after another by their glyphs' advances in
// a face without layout tables: letters, digits, punctuation, symbols and
// spaces of one alphabetic script (Latin, Greek or Cyrillic), with
// characters common to all scripts; no controls, format characters or
// marks, which it places, hides or composes by rules of its own.
bool OfOneSimpleScript(const QString& text) {
  QChar::Script script = QChar::Script_Common;
  for (const QChar c : text) {
    if (!Graphics::SetOnItsAdvance(c)) return false;
    const QChar::Script s = c.script();
    if (s == QChar::Script_Common) continue;
    if (s != QChar::Script_Latin && s != QChar::Script_Greek && s != QChar::Script_Cyrillic)
      return false;
    if (script != QChar::Script_Common && s != script) return false;
    script = s;
  }
  return true;
}

// Whether the face font (the one the painter draws f with) holds none of
// the tables by which the shaper substitutes glyphs or moves them off their
// advances (OpenType's and the older kerning and layout tables): a Type 1
// face, or a TrueType face without them. Asked once for each font asked
// for: the tables are copied to be looked at.
bool WithoutLayoutTables(const QFont& f, const QRawFont& font) {
  struct Face {
    QString family, style;
    int weight;
    QFont::Style slant;
    bool without;
  };
  static thread_local std::vector<Face> faces;
  const QString family = f.family(), style = f.styleName();
  const int weight = f.weight();
  const QFont::Style slant = f.style();
  for (const Face& face : faces)
    if (face.weight == weight && face.slant == slant && face.family == family &&
        face.style == style)
      return face.without;
  bool without = true;
  for (const char* tag : {"GSUB", "GPOS", "GDEF", "kern", "morx", "mort", "kerx", "trak", "feat"})
    if (!font.fontTable(tag).isEmpty()) without = false;
  // A drawing's texts name a few fonts: the list stays short.
  if (faces.size() >= 64) faces.clear();
  faces.push_back({family, style, weight, slant, without});
  return without;
}

// In a face without layout tables a text of one simple script is its
// characters' glyphs at their advances, at every size: shaped by the face's
// character map alone, for a tenth of what laying it out costs, and so
// never kept. False, with nothing given, where that does not hold.
bool ShapedByCharacterMap(const QString& text, const QFont& f, QPaintDevice* device, QRawFont& font,
                          std::vector<quint32>& glyphs, std::vector<std::int32_t>& x64) {
  if (text.isEmpty() || f.underline() || f.overline() || f.strikeOut() || !OfOneSimpleScript(text))
    return false;
  font = QRawFont::fromFont(QFont(f, device));
  if (font.isValid() && WithoutLayoutTables(f, font)) {
    CountShaping();
    const QList<quint32> mapped = font.glyphIndexesForString(text);
    static thread_local std::vector<QPointF> advances;
    if (mapped.size() == text.size() &&
        std::find(mapped.begin(), mapped.end(), quint32{0}) == mapped.end() &&
        PensByAdvances(font, mapped.constData(), static_cast<std::size_t>(mapped.size()), advances,
                       x64)) {
      glyphs.assign(mapped.begin(), mapped.end());
      return true;
    }
  }
  font = QRawFont();
  x64.clear();
  return false;
}

// The text shaped in f on the device (ShapeText, without what the surfaces
// share).
bool ShapeOnDevice(const QString& text, const QFont& f, QPaintDevice* device, QRawFont& font,
                   std::vector<quint32>& glyphs, std::vector<std::int32_t>& x64, bool* scalable) {
  if (scalable) *scalable = false;
  glyphs.clear();
  x64.clear();
  font = QRawFont();
  if (f.underline() || f.overline() || f.strikeOut()) return false;
  if (!scalable) return LaidOutOnOneLine(text, f, device, font, glyphs, x64);
  // Shaped at the check's size first: where the shaper only set the first
  // face's glyphs of the characters one after another there, by their
  // advances, it does so at every size, and here the same glyphs lie at
  // their advances added up (as a zoom places them, PlaceGlyphs): the text
  // is shaped once, for every size.
  std::vector<QPointF> advances;
  std::vector<std::int32_t> pens;
  QRawFont large;
  std::vector<quint32> largeGlyphs;
  std::vector<std::int32_t> largeX64;
  QFont big = f;
  big.setPixelSize(kScaleCheckPixels);
  const bool plainThere =
      LaidOutOnOneLine(text, big, device, large, largeGlyphs, largeX64) && !largeGlyphs.empty() &&
      large == QRawFont::fromFont(QFont(big, device)) &&
      PensByAdvances(large, largeGlyphs.data(), largeGlyphs.size(), advances, pens) &&
      pens == largeX64;
  if (plainThere) {
    font = QRawFont::fromFont(QFont(f, device));
    const QList<quint32> mapped =
        font.isValid() ? font.glyphIndexesForString(text) : QList<quint32>();
    if (std::equal(mapped.begin(), mapped.end(), largeGlyphs.begin(), largeGlyphs.end()) &&
        PensByAdvances(font, largeGlyphs.data(), largeGlyphs.size(), advances, x64)) {
      glyphs = std::move(largeGlyphs);
      *scalable = true;
      return true;
    }
    x64.clear();
  }
  // Otherwise shaped here, as the painter shapes it; its pens follow a zoom
  // where they are the first face's advances added up here and there, with
  // the same glyphs.
  if (!LaidOutOnOneLine(text, f, device, font, glyphs, x64)) return false;
  *scalable = plainThere && !glyphs.empty() && largeGlyphs == glyphs &&
              font == QRawFont::fromFont(QFont(f, device)) &&
              PensByAdvances(font, glyphs.data(), glyphs.size(), advances, pens) && pens == x64;
  return true;
}

}  // namespace

bool Graphics::ShapeText(const QString& text, QRawFont& font, std::vector<quint32>& glyphs,
                         std::vector<std::int32_t>& x64, bool* scalable) const {
  if (scalable) *scalable = false;
  glyphs.clear();
  x64.clear();
  font = QRawFont();
  if (!painter_ || !painter_->device() || !OnlyMoved(*painter_)) return false;
  if (scalable && ShapedByCharacterMap(text, this->font(), painter_->device(), font, glyphs, x64)) {
    *scalable = true;
    return true;
  }
  // The same characters shaped before in the same font on the same
  // resolution are taken as they were: a drawing repeats its labels.
  SharedShaping* kept = nullptr;
  if (!text.isEmpty() && text.size() <= kSharedShapingChars) {
    SharedFontShapings& shapings =
        SharedShapingsOf({state_.FontName, state_.FontSize, painter_->device()->logicalDpiY(),
                          state_.Bold, state_.Italic});
    auto it = shapings.texts.find(text);
    if (it == shapings.texts.end()) {
      if (shapings.texts.size() >= kSharedShapingTexts) shapings.texts.clear();
      it = shapings.texts.insert(text, SharedShaping{});
    }
    kept = &it.value();
    if (kept->tried && (!scalable || kept->scalableKnown)) {
      if (!kept->shaped) return false;
      font = kept->font;
      glyphs.assign(kept->glyphs.begin(), kept->glyphs.end());
      x64.assign(kept->x64.begin(), kept->x64.end());
      if (scalable) *scalable = kept->scalable;
      return true;
    }
  }
  const bool shaped =
      ShapeOnDevice(text, this->font(), painter_->device(), font, glyphs, x64, scalable);
  if (kept) {
    kept->tried = true;
    kept->shaped = shaped;
    kept->scalableKnown = scalable != nullptr;
    kept->scalable = scalable && *scalable;
    kept->font = font;
    kept->glyphs = glyphs;
    kept->x64 = x64;
  }
  return shaped;
}

bool Graphics::PlaceGlyphs(const quint32* glyphs, std::size_t count, QRawFont& font,
                           std::vector<std::int32_t>& x64) const {
  x64.clear();
  font = QRawFont();
  if (!painter_ || !painter_->device() || !OnlyMoved(*painter_)) return false;
  const QFont f = this->font();
  if (f.underline() || f.overline() || f.strikeOut()) return false;
  // The font the painter draws a text of this font with on the device.
  font = QRawFont::fromFont(QFont(f, painter_->device()));
  // Drawing places one text after another: the room is kept.
  static thread_local std::vector<QPointF> advances;
  return font.isValid() && PensByAdvances(font, glyphs, count, advances, x64);
}

void Graphics::DrawShapedText(const QString& text, const QRawFont& font, const quint32* glyphs,
                              const std::int32_t* x64, std::size_t count, double x, double y) {
  if (!painter_ || !OnlyMoved(*painter_) || !font.isValid()) {
    DrawText(text, x, y);
    return;
  }
  if (records_) record("DrawText", {x, y}, text);
  if (following_) reachText(text, x, y);
  drawGlyphs(font, glyphs, x64, count, x, y);
}

void Graphics::drawGlyphs(const QRawFont& font, const quint32* glyphs, const std::int32_t* x64,
                          std::size_t count, double x, double y) {
  flushStrokes();
  painter_->setPen(textPen());
  if (painter_->testRenderHint(QPainter::TextAntialiasing) != state_.AntiAlias)
    painter_->setRenderHint(QPainter::TextAntialiasing, state_.AntiAlias);
  if (count == 0) return;
  glyphPositions_.resize(count);
  for (std::size_t i = 0; i < count; ++i) glyphPositions_[i] = QPointF(x64[i] / 64.0, 0);
  glyphRun_.setRawFont(font);
  glyphRun_.setRawData(glyphs, glyphPositions_.data(), static_cast<int>(count));
  // The painter starts its text at the pen position cut to its 64ths of a
  // pixel, toward zero, and adds the glyphs' positions to it.
  painter_->drawGlyphRun(QPointF(std::trunc(x * 64) / 64, y), glyphRun_);
}

namespace {
std::atomic<std::int64_t> g_widthsMeasured{0};
}  // namespace

double Graphics::TextWidth(const QString& text) const {
  g_widthsMeasured.fetch_add(1, std::memory_order_relaxed);
  return QFontMetricsF(font()).horizontalAdvance(text);
}

std::int64_t Graphics::Widths_Measured() {
  return g_widthsMeasured.load(std::memory_order_relaxed);
}

double Graphics::TextAscent() const { return QFontMetricsF(font()).ascent(); }

double Graphics::TextHeight() const { return QFontMetricsF(font()).height(); }
