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

constexpr double kRadToDeg = 57.29577951308232;

Qt::PenCapStyle ToQt(Graphics::LineCap c) {
  switch (c) {
    case Graphics::LineCap::Round: return Qt::RoundCap;
    case Graphics::LineCap::Square: return Qt::SquareCap;
    default: return Qt::FlatCap;
  }
}

Qt::PenJoinStyle ToQt(Graphics::LineJoin j) {
  switch (j) {
    case Graphics::LineJoin::Round: return Qt::RoundJoin;
    case Graphics::LineJoin::Bevel: return Qt::BevelJoin;
    default: return Qt::MiterJoin;
  }
}

}  // namespace

Graphics::Graphics(QPainter* painter, double width, double height)
    : painter_(painter), width_(width), height_(height) {}

Graphics::~Graphics() {
  // What was held back reaches the picture before its painter ends; memory
  // running out here leaves it out rather than end the program.
  try {
    flushStrokes();
  } catch (...) {
    held_.clear();
  }
}

void Graphics::record(const char* kind, std::vector<double> values, const QString& text) {
  onDraw(Op{QString::fromLatin1(kind), std::move(values), text, state_});
}

namespace {

// The pen a stroke of state s is drawn with.
QPen BuildPen(const Graphics::State& s) {
  QPen pen(s.DrawingColor);
  pen.setWidthF(s.PenSize);
  // A new pen's cap and join are square and bevel: set only when they
  // differ, each set being a check of the pen's sharing.
  if (ToQt(s.Cap) != Qt::SquareCap) pen.setCapStyle(ToQt(s.Cap));
  if (ToQt(s.Join) != Qt::BevelJoin) pen.setJoinStyle(ToQt(s.Join));
  // Qt wants an even count of positive entries: repeat an odd pattern once
  // (as dash arrays do elsewhere) and leave out what is not positive.
  QList<qreal> dashes;
  for (double d : s.LineDash)
    if (d > 0) dashes.append(d);
  if (dashes.size() % 2 == 1) dashes.append(QList<qreal>(dashes));
  if (!dashes.isEmpty()) {
    pen.setDashPattern(dashes);
    if (s.DashOffset != 0) pen.setDashOffset(s.DashOffset);
  }
  return pen;
}

// The table starts small (a paint over the picture strokes in a few pens)
// and grows to its most as a redraw passes through more colours.
constexpr std::size_t kFirstSolidPenSlots = 16;
constexpr std::size_t kSolidPenSlots = 512;

std::size_t SolidPenHash(quint64 colour, double width, Graphics::LineCap cap,
                         Graphics::LineJoin join) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &width, sizeof bits);
  std::uint64_t h = colour * 0x9E3779B97F4A7C15ull ^ bits * 0xC2B2AE3D27D4EB4Full;
  h ^= static_cast<std::uint64_t>(cap) * 3 + static_cast<std::uint64_t>(join);
  h ^= h >> 29;
  return static_cast<std::size_t>(h);
}

}  // namespace

const QPen& Graphics::solidPen(const QColor& c, double width, LineCap cap, LineJoin join) const {
  if (solidPens_.empty()) solidPens_.resize(kFirstSolidPenSlots);
  const quint64 colour = c.rgba64();
  auto same = [&](const SolidPen& slot) {
    return slot.Width == width && quint64(slot.Colour) == colour && slot.Cap == cap &&
           slot.Join == join;
  };
  // Strokes one after another mostly share their pen.
  if (same(solidPens_[lastSolidPen_])) return solidPens_[lastSolidPen_].Pen;
  const std::size_t mask = solidPens_.size() - 1;
  std::size_t i = SolidPenHash(colour, width, cap, join) & mask;
  for (;; i = (i + 1) & mask) {
    const SolidPen& slot = solidPens_[i];
    if (slot.Width < 0) break;
    if (same(slot)) {
      lastSolidPen_ = i;
      return slot.Pen;
    }
  }
  if (solidPensUsed_ >= solidPens_.size() / 2) {
    if (solidPens_.size() < kSolidPenSlots) {
      // Twice as large, the pens built kept.
      std::vector<SolidPen> old(solidPens_.size() * 2);
      old.swap(solidPens_);
      const std::size_t wider = solidPens_.size() - 1;
      for (SolidPen& pen : old) {
        if (pen.Width < 0) continue;
        std::size_t j = SolidPenHash(quint64(pen.Colour), pen.Width, pen.Cap, pen.Join) & wider;
        while (solidPens_[j].Width >= 0) j = (j + 1) & wider;
        solidPens_[j] = std::move(pen);
      }
    } else {
      // Emptied whole: the pens a drawing uses come back at once.
      for (SolidPen& slot : solidPens_) slot = SolidPen();
      solidPensUsed_ = 0;
    }
    lastSolidPen_ = 0;
    return solidPen(c, width, cap, join);
  }
  SolidPen& slot = solidPens_[i];
  slot.Colour = QRgba64::fromRgba64(colour);
  slot.Width = width;
  slot.Cap = cap;
  slot.Join = join;
  State s;
  s.DrawingColor = c;
  s.PenSize = width;
  s.Cap = cap;
  s.Join = join;
  slot.Pen = BuildPen(s);
  ++solidPensUsed_;
  lastSolidPen_ = i;
  return slot.Pen;
}

const QPen& Graphics::textPen() const {
  const QColor& c = state_.DrawingColor;
  // As the painter makes a pen of a colour: one pixel wide, square caps,
  // bevel joins, black for a colour not valid.
  if (c.spec() == QColor::Rgb) return solidPen(c, 1, LineCap::Square, LineJoin::Bevel);
  if (!textPenBuilt_ || textPenColour_ != c) {
    textPen_ = QPen(c.isValid() ? c : QColor(Qt::black));
    textPenColour_ = c;
    textPenBuilt_ = true;
  }
  return textPen_;
}

const QPen& Graphics::statePen() const {
  // A solid pen of a plain colour and a width that is a number is kept by
  // what it was built from; any other is built again when it changes.
  const bool solid = state_.LineDash.empty() && state_.DrawingColor.spec() == QColor::Rgb &&
                     state_.PenSize >= 0 && std::isfinite(state_.PenSize);
  if (solid) return solidPen(state_.DrawingColor, state_.PenSize, state_.Cap, state_.Join);
  const bool same = penBuilt_ && penKey_.Color == state_.DrawingColor &&
                    penKey_.Width == state_.PenSize && penKey_.Cap == state_.Cap &&
                    penKey_.Join == state_.Join && penKey_.Dash == state_.LineDash &&
                    penKey_.DashOffset == state_.DashOffset;
  if (!same) {
    pen_ = BuildPen(state_);
    penKey_.Color = state_.DrawingColor;
    penKey_.Width = state_.PenSize;
    penKey_.Cap = state_.Cap;
    penKey_.Join = state_.Join;
    if (penKey_.Dash != state_.LineDash) penKey_.Dash = state_.LineDash;
    penKey_.DashOffset = state_.DashOffset;
    penBuilt_ = true;
  }
  return pen_;
}

void Graphics::applyPen() const {
  // The painter skips a pen it already has.
  painter_->setPen(statePen());
  if (painter_->brush().style() != Qt::NoBrush) painter_->setBrush(Qt::NoBrush);
  if (painter_->testRenderHint(QPainter::Antialiasing) != state_.AntiAlias)
    painter_->setRenderHint(QPainter::Antialiasing, state_.AntiAlias);
}

void Graphics::applyBrush() const {
  if (!brushBuilt_ || brush_.color() != state_.DrawingColor) {
    brush_ = QBrush(state_.DrawingColor);
    brushBuilt_ = true;
  }
  if (painter_->pen().style() != Qt::NoPen) painter_->setPen(Qt::NoPen);
  painter_->setBrush(brush_);
  if (painter_->testRenderHint(QPainter::Antialiasing) != state_.AntiAlias)
    painter_->setRenderHint(QPainter::Antialiasing, state_.AntiAlias);
}

double Graphics::deviceRatio() const {
  // Asked of the device once: it is a virtual query, and strokes ask for it
  // by the hundred thousand.
  const QPaintDevice* device = painter_->device();
  if (device != ratioDevice_) {
    ratioDevice_ = device;
    ratio_ = device ? device->devicePixelRatioF() : 1.0;
  }
  return ratio_;
}

QPointF Graphics::strokeShift() const {
  if (!pixelGrid_ || !state_.AntiAlias || !painter_) return {};
  if (painter_->worldTransform().type() > QTransform::TxTranslate) return {};
  const double ratio = deviceRatio();
  // The last pen's answer holds for the next stroke of the same width.
  if (state_.PenSize == shiftPen_ && ratio == shiftRatio_) return shift_;
  const double device = (state_.PenSize > 0 ? state_.PenSize : 1.0) * ratio;
  const double whole = std::round(device);
  QPointF shift;
  if (!(std::abs(device - whole) > 1e-6 || std::fmod(whole, 2.0) != 1.0))
    shift = QPointF(0.5 / ratio, 0.5 / ratio);
  // A width that is not a number never equals itself: it is never kept.
  shiftPen_ = state_.PenSize;
  shiftRatio_ = ratio;
  shift_ = shift;
  return shift;
}

namespace {
// The font families the surfaces have asked fonts of, and how many.
std::mutex g_graphicsFamiliesLock;
QSet<QString> g_graphicsFamilies;
std::atomic<std::int64_t> g_graphicsFamiliesMatched{0};
}  // namespace

void Graphics::Family_Asked(const QString& family) {
  const std::lock_guard<std::mutex> hold(g_graphicsFamiliesLock);
  if (g_graphicsFamilies.contains(family)) return;
  g_graphicsFamilies.insert(family);
  g_graphicsFamiliesMatched.fetch_add(1, std::memory_order_relaxed);
}

std::int64_t Graphics::Families_Matched() {
  return g_graphicsFamiliesMatched.load(std::memory_order_relaxed);
}

const QFont& Graphics::font() const {
  const bool same = fontBuilt_ && fontKey_.Size == state_.FontSize &&
                    fontKey_.Bold == state_.Bold && fontKey_.Italic == state_.Italic &&
                    fontKey_.Underline == state_.Underline && fontKey_.Name == state_.FontName;
  if (!same) {
    QFont f;
    if (!state_.FontName.isEmpty()) {
      if (fontKey_.Name != state_.FontName || !fontBuilt_) Family_Asked(state_.FontName);
      f.setFamily(state_.FontName);
    }
    if (state_.FontSize > 0) f.setPointSizeF(state_.FontSize);
    f.setBold(state_.Bold);
    f.setItalic(state_.Italic);
    f.setUnderline(state_.Underline);
    font_ = f;
    fontKey_ =
        FontKey{state_.FontName, state_.FontSize, state_.Bold, state_.Italic, state_.Underline};
    fontBuilt_ = true;
  }
  return font_;
}

void Graphics::reach(const QRectF& box, bool stroke) {
  const QTransform& t = painter_->combinedTransform();
  // A stroke reaches half its width out, a miter join up to twice that;
  // smoothing and the pixel grid's shift a pixel or two more.
  const double scale = std::sqrt(std::abs(t.determinant()));
  const double pen =
      stroke ? std::max(state_.PenSize, 1.0) * (std::isfinite(scale) ? scale : 1) : 0;
  const double m = pen * 2 + 3;
  const QRectF device = t.mapRect(box).adjusted(-m, -m, m, m);
  const QRectF canvas(-4, -4, width_ + 8, height_ + 8);
  const QRectF shown = device.intersected(canvas);
  if (shown.isEmpty()) return;
  const QRect aligned = shown.toAlignedRect();
  const auto area = [](const QRect& r) { return std::int64_t{r.width()} * r.height(); };
  // A box that makes one rectangle with the last (the dots of a dotted
  // line) joins it.
  if (!reachRects_.empty()) {
    QRect& last = reachRects_.back();
    const QRect both = last.united(aligned);
    if (area(both) == area(last) + area(aligned) - area(last.intersected(aligned))) {
      last = both;
      return;
    }
  }
  if (reachRects_.size() < 64) {
    reachRects_.push_back(aligned);
    return;
  }
  // Past that many the box joins the one it grows least: a single bound
  // over the rest would take in the canvas between far-apart marks (the
  // cross-hair's arms and the object lit), and the paint after would draw
  // all of it again.
  std::size_t best = 0;
  std::int64_t least = std::numeric_limits<std::int64_t>::max();
  for (std::size_t i = 0; i < reachRects_.size(); ++i) {
    const std::int64_t growth = area(reachRects_[i].united(aligned)) - area(reachRects_[i]);
    if (growth < least) {
      least = growth;
      best = i;
      if (growth == 0) break;
    }
  }
  reachRects_[best] = reachRects_[best].united(aligned);
}

void Graphics::reachPoints(const QPointF* points, std::size_t count, bool stroke) {
  if (count == 0) return;
  reach(BoundsOfPoints(points, count), stroke);
}

void Graphics::reachText(const QString& text, double x, double y) {
  const QFontMetricsF m(font());
  // The ink may reach past the advance (italics, accents): an em around.
  const double em = m.height();
  reach(m.boundingRect(text).translated(x, y).adjusted(-em, -em, em, em), false);
}

QRegion Graphics::Reach() const {
  QRegion r;
  for (const QRect& box : reachRects_) r += box;
  return r;
}

void Graphics::SaveState() {
  saved_.push_back(state_);
  if (painter_) painter_->save();
}

void Graphics::RestoreState() {
  if (saved_.empty()) return;
  state_ = saved_.back();
  saved_.pop_back();
  if (painter_) painter_->restore();
}

void Graphics::Translate(double dx, double dy) {
  if (records_) record("Translate", {dx, dy});
  if (painter_) painter_->translate(dx, dy);
}

QPointF Graphics::Translation() const {
  if (!painter_) return {};
  const QTransform& t = painter_->worldTransform();
  if (t.type() > QTransform::TxTranslate) return {};
  return QPointF(t.dx(), t.dy());
}

QRectF Graphics::VisibleArea() const {
  constexpr double kWhole = 1e300;
  const QRectF plane(-kWhole / 2, -kWhole / 2, kWhole, kWhole);
  if (!painter_) return plane;
  bool invertible = false;
  const QTransform back = painter_->worldTransform().inverted(&invertible);
  if (!invertible) return plane;
  QRectF area = back.mapRect(QRectF(0, 0, width_, height_));
  if (painter_->hasClipping()) area &= painter_->clipBoundingRect();
  return area;
}

void Graphics::Rotate(double angle, double cx, double cy) {
  if (records_) record("Rotate", {angle, cx, cy});
  if (!painter_) return;
  painter_->translate(cx, cy);
  painter_->rotate(angle * kRadToDeg);
  painter_->translate(-cx, -cy);
}

void Graphics::ClipToRect(double x, double y, double w, double h) {
  if (records_) record("ClipToRect", {x, y, w, h});
  if (painter_) painter_->setClipRect(QRectF(x, y, w, h), Qt::IntersectClip);
}
