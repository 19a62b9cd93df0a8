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
#include "platform/LargeBlocks.h"
#include "platform/PathInView.h"
#include "platform/PixelBlend.h"
#include "platform/PolygonFill.h"
#include "platform/ScaledPictures.h"
#include "platform/WorkCount.h"
#include "platform/WorkThreads.h"

namespace {

// The least rectangle holding count (one or more) points, of no width or
// height along a straight run.
QRectF BoundsOfPoints(const QPointF* points, std::size_t count) {
  double minx = points[0].x(), maxx = minx, miny = points[0].y(), maxy = miny;
  for (std::size_t i = 1; i < count; ++i) {
    minx = std::min(minx, points[i].x());
    maxx = std::max(maxx, points[i].x());
    miny = std::min(miny, points[i].y());
    maxy = std::max(maxy, points[i].y());
  }
  return QRectF(QPointF(minx, miny), QPointF(maxx, maxy));
}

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

QPolygonF ToPolygon(const std::vector<QPointF>& points) {
  return QPolygonF(QList<QPointF>(points.begin(), points.end()));
}

std::vector<double> Flatten(const std::vector<QPointF>& points) {
  std::vector<double> v;
  v.reserve(points.size() * 2);
  for (const QPointF& p : points) {
    v.push_back(p.x());
    v.push_back(p.y());
  }
  return v;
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

namespace {
// What a held call draws through its points.
enum HeldKind : int {
  kHeldLine,      // a line through two points
  kHeldPolyline,  // a polyline
  kHeldPolygon,   // a polygon (filled: by the even-odd rule)
  kHeldPath,      // a path through them, closed or not
  kHeldRect,      // a rectangle: its corner and its size
  kHeldOval,      // an oval in such a box
  kHeldHandle,    // a handle's square written into the pixels: its device box
  kHeldDisc,      // a handle's disc blended into them: its device box
};
}  // namespace

void Graphics::DrawLine(double x1, double y1, double x2, double y2) {
  if (records_) record("DrawLine", {x1, y1, x2, y2});
  if (!painter_) return;
  if (following_) reach(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized(), true);
  const QPointF s = strokeShift();
  const QPointF ends[2] = {QPointF(x1, y1), QPointF(x2, y2)};
  if (holdStroke(kHeldLine, ends, 2, false, s)) return;
  usePen();
  painter_->drawLine(ends[0] + s, ends[1] + s);
}

void Graphics::DrawRectangle(double x, double y, double w, double h) {
  if (records_) record("DrawRectangle", {x, y, w, h});
  if (!painter_) return;
  if (following_) reach(QRectF(x, y, w, h).normalized(), true);
  const QPointF s = strokeShift();
  // The corner moved as translated() moves it, the size as it is.
  const QPointF box[2] = {QPointF(x, y) + s, QPointF(w, h)};
  if (holdStroke(kHeldRect, box, 2, false, QPointF())) return;
  usePen();
  painter_->drawRect(QRectF(x, y, w, h).translated(s));
}

void Graphics::FillRectangle(double x, double y, double w, double h) {
  if (records_) record("FillRectangle", {x, y, w, h});
  if (!painter_) return;
  if (following_) reach(QRectF(x, y, w, h).normalized(), false);
  const QPointF box[2] = {QPointF(x, y), QPointF(w, h)};
  if (holdFill(kHeldRect, box, 2, false)) return;
  useBrush();
  painter_->drawRect(QRectF(x, y, w, h));
}

namespace {

// An opaque handle's box of pixels (within the image) set to its colour:
// the same value premultiplied or not.
void WriteHandleBox(QImage& image, const QRect& cut, QRgb value) {
  uchar* bits = image.bits();
  const qsizetype line = image.bytesPerLine();
  for (int row = cut.top(); row <= cut.bottom(); ++row)
    std::fill_n(reinterpret_cast<QRgb*>(bits + row * line) + cut.left(), cut.width(), value);
}

}  // namespace

void Graphics::FillHandleRect(double x, double y, double w, double h) {
  // Printed and PDF pages keep exact geometry and their own fills.
  if (!pixelGrid_) {
    FillRectangle(x, y, w, h);
    return;
  }
  QRect device;
  if (!handleStart("FillRectangle", x, y, w, h, false, device)) return;
  const QColor& c = state_.DrawingColor;
  if (QImage* image = handlePicture(c.alpha() == 255)) {
    const QRect cut = device.intersected(image->rect());
    if (cut.isEmpty()) return;
    // Behind translucent strokes held back, written in their batch: a
    // selection of a million translucent shapes would otherwise be drawn
    // a batch a shape.
    if (holdHandlePixels(kHeldHandle, cut, c.rgba(), nullptr, QRect())) return;
    flushStrokes();
    WriteHandleBox(*image, cut, c.rgba());
    return;
  }
  flushStrokes();
  fillDeviceBox(device, c);
}

void Graphics::DrawHandleFrame(double x, double y, double w, double h) {
  // Printed and PDF pages keep exact geometry and their own fills.
  if (!pixelGrid_) {
    DrawRectangle(x, y, w, h);
    return;
  }
  if (records_) record("DrawRectangle", {x, y, w, h});
  if (!painter_) return;
  const QRectF box = QRectF(x, y, w, h).normalized();
  const bool records = records_;
  records_ = false;
  FillHandleRect(box.left(), box.top(), box.width(), 1);
  FillHandleRect(box.left(), box.bottom() - 1, box.width(), 1);
  FillHandleRect(box.left(), box.top() + 1, 1, box.height() - 2);
  FillHandleRect(box.right() - 1, box.top() + 1, 1, box.height() - 2);
  records_ = records;
}

void Graphics::FillHandleDisc(double x, double y, double w, double h) {
  // Printed and PDF pages keep exact geometry and their own fills.
  if (!pixelGrid_) {
    FillOval(x, y, w, h);
    return;
  }
  QRect device;
  if (!handleStart("FillOval", x, y, w, h, true, device)) return;
  // Far larger than a handle: no picture of it is kept.
  if (device.width() > 256 || device.height() > 256) {
    flushStrokes();
    handleByPainter(x, y, w, h, true);
    return;
  }
  const QImage& disc = handleDisc(device.size(), state_.DrawingColor.rgba());
  if (QImage* image = handlePicture(true)) {
    if (image->format() != QImage::Format_ARGB32) {
      const QRect cut = device.intersected(image->rect());
      if (cut.isEmpty()) return;
      // The disc's pixels from the device box's corner.
      const QRect from(cut.topLeft() - device.topLeft(), cut.size());
      if (holdHandlePixels(kHeldDisc, cut, 0, &disc, from)) return;
      flushStrokes();
      PixelBlend::Over(*image, cut, disc, from.topLeft());
      return;
    }
  }
  flushStrokes();
  bool invertible = false;
  const QTransform back = painter_->combinedTransform().inverted(&invertible);
  if (!invertible) return;
  painter_->drawImage(back.mapRect(QRectF(device)), disc);
}

bool Graphics::handleStart(const char* kind, double x, double y, double w, double h, bool oval,
                           QRect& device) {
  if (records_) record(kind, {x, y, w, h});
  if (!painter_) return false;
  // Behind an outline held for a job, its handles are held there too.
  if (!following_ && awayFits(0)) {
    holdHandle(x, y, w, h, oval);
    return false;
  }
  // A handle written into the pixels comes after the strokes held back:
  // drawn here once they are drawn, or held in their batch.
  if (handleBox(x, y, w, h, device)) {
    if (following_) reach(QRectF(x, y, w, h).normalized(), false);
    return true;
  }
  // Under a turn the painter draws it; else it leaves no mark.
  if (painter_->worldTransform().type() > QTransform::TxScale) {
    if (following_) reach(QRectF(x, y, w, h).normalized(), false);
    flushStrokes();
    handleByPainter(x, y, w, h, oval);
  }
  return false;
}

void Graphics::handleByPainter(double x, double y, double w, double h, bool oval) const {
  applyBrush();
  if (oval)
    painter_->drawEllipse(QRectF(x, y, w, h));
  else
    painter_->drawRect(QRectF(x, y, w, h));
}

bool Graphics::handleBox(double x, double y, double w, double h, QRect& device) const {
  // The world's move and scale, then the device's pixel ratio: what the
  // painter's combined transform is without a window or viewport (none is
  // set), without building it for every handle.
  const QTransform& world = painter_->worldTransform();
  if (world.type() > QTransform::TxScale) return false;
  const double k = deviceRatio();
  const double sx = world.m11() * k, sy = world.m22() * k;
  const double ox = world.dx() * k, oy = world.dy() * k;
  double x0 = x * sx + ox, x1 = (x + w) * sx + ox;
  double y0 = y * sy + oy, y1 = (y + h) * sy + oy;
  if (x1 < x0) std::swap(x0, x1);
  if (y1 < y0) std::swap(y0, y1);
  // Far past the device (or not a number) it leaves no mark.
  static constexpr double kFar = 65536;
  if (!(x1 > -kFar && x0 < kFar && y1 > -kFar && y0 < kFar)) return false;
  const auto whole = [](double v) {
    return static_cast<int>(std::floor(std::clamp(v, -kFar, kFar) + 0.5));
  };
  const int left = whole(x0), top = whole(y0), right = whole(x1), bottom = whole(y1);
  if (right <= left || bottom <= top) return false;
  device = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
  return true;
}

QImage* Graphics::handlePicture(bool opaque) const {
  QPaintDevice* target = painter_->device();
  if (!opaque || !target || target->devType() != QInternal::Image || painter_->hasClipping() ||
      painter_->opacity() != 1 ||
      painter_->compositionMode() != QPainter::CompositionMode_SourceOver)
    return nullptr;
  auto* image = static_cast<QImage*>(target);
  const QImage::Format f = image->format();
  // A picture sharing its pixels with a copy would part from them at the
  // write, leaving the painter on the copy's.
  if (!image->isDetached() || (f != QImage::Format_ARGB32_Premultiplied &&
                               f != QImage::Format_ARGB32 && f != QImage::Format_RGB32))
    return nullptr;
  return image;
}

void Graphics::fillDeviceBox(const QRect& device, const QColor& c) const {
  bool invertible = false;
  const QTransform back = painter_->combinedTransform().inverted(&invertible);
  if (!invertible) return;
  painter_->fillRect(back.mapRect(QRectF(device)), c);
}

const QImage& Graphics::handleDisc(QSize size, QRgb colour) const {
  for (const HandleDisc& d : handleDiscs_)
    if (d.Size == size && d.Colour == colour) return d.Image;
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(colour));
    p.drawEllipse(QRectF(0, 0, size.width(), size.height()));
  }
  constexpr std::size_t kDiscsKept = 8;
  if (handleDiscs_.size() < kDiscsKept) {
    handleDiscs_.push_back({size, colour, std::move(image)});
    return handleDiscs_.back().Image;
  }
  HandleDisc& d = handleDiscs_[nextHandleDisc_];
  nextHandleDisc_ = (nextHandleDisc_ + 1) % kDiscsKept;
  d = {size, colour, std::move(image)};
  return d.Image;
}

void Graphics::DrawRoundRectangle(double x, double y, double w, double h, double arcW,
                                  double arcH) {
  if (records_) record("DrawRoundRectangle", {x, y, w, h, arcW, arcH});
  if (!painter_) return;
  if (following_) reach(QRectF(x, y, w, h).normalized(), true);
  usePen();
  painter_->drawRoundedRect(QRectF(x, y, w, h).translated(strokeShift()), arcW / 2, arcH / 2);
}

void Graphics::FillRoundRectangle(double x, double y, double w, double h, double arcW,
                                  double arcH) {
  if (records_) record("FillRoundRectangle", {x, y, w, h, arcW, arcH});
  if (!painter_) return;
  if (following_) reach(QRectF(x, y, w, h).normalized(), false);
  useBrush();
  painter_->drawRoundedRect(QRectF(x, y, w, h), arcW / 2, arcH / 2);
}

void Graphics::DrawOval(double x, double y, double w, double h) {
  if (records_) record("DrawOval", {x, y, w, h});
  if (!painter_) return;
  if (following_) reach(QRectF(x, y, w, h).normalized(), true);
  const QPointF s = strokeShift();
  // The corner moved as translated() moves it, the size as it is.
  const QPointF box[2] = {QPointF(x, y) + s, QPointF(w, h)};
  if (holdStroke(kHeldOval, box, 2, false, QPointF())) return;
  usePen();
  painter_->drawEllipse(QRectF(x, y, w, h).translated(s));
}

void Graphics::FillOval(double x, double y, double w, double h) {
  if (records_) record("FillOval", {x, y, w, h});
  if (!painter_) return;
  if (following_) reach(QRectF(x, y, w, h).normalized(), false);
  const QPointF box[2] = {QPointF(x, y), QPointF(w, h)};
  if (holdFill(kHeldOval, box, 2, false)) return;
  useBrush();
  painter_->drawEllipse(QRectF(x, y, w, h));
}

void Graphics::DrawArc(double x, double y, double w, double h, double start, double sweep) {
  if (records_) record("DrawArc", {x, y, w, h, start, sweep});
  if (!painter_) return;
  if (following_) reach(QRectF(x, y, w, h).normalized(), true);
  arcBuffer_.clear();
  AppendArcPoints(arcBuffer_, QPointF(x + w / 2, y + h / 2), w / 2, h / 2, start, sweep);
  strokePoints(arcBuffer_.data(), arcBuffer_.size(), false);
}

void Graphics::AppendArcPoints(std::vector<QPointF>& points, QPointF centre, double rx, double ry,
                               double start, double sweep) {
  const double cx = centre.x(), cy = centre.y();
  const QPointF end(cx + rx * std::cos(start + sweep), cy + ry * std::sin(start + sweep));
  // The painter's own curves are flattened coarsely by its thin-pen
  // stroker: a small circle comes out an octagon. The chords here stray
  // from the oval by at most kArcStray pixels (the radius of curvature is
  // at most the larger radius), with steps of an eighth of a turn at most
  // and of 0.001 radians at least.
  constexpr double kArcStray = 0.02;
  const double r = std::max(std::abs(rx), std::abs(ry));
  double step = 0.7853981633974483;
  if (r > kArcStray) step = std::min(step, 2 * std::acos(1 - kArcStray / r));
  step = std::max(step, 0.001);
  const double count = std::ceil(std::abs(sweep) / step - 1e-9);
  points.emplace_back(cx + rx * std::cos(start), cy + ry * std::sin(start));
  if (sweep == 0) return;
  // Not a number, or more turns than an arc has: the ends joined.
  if (!(count <= 8192)) {
    points.push_back(end);
    return;
  }
  // Each point the last turned by the step: two products instead of a
  // cosine and a sine.
  const int n = std::max(1, static_cast<int>(count));
  const double turnCos = std::cos(sweep / n), turnSin = std::sin(sweep / n);
  double u = std::cos(start), v = std::sin(start);
  for (int i = 1; i < n; ++i) {
    const double nu = u * turnCos - v * turnSin;
    v = u * turnSin + v * turnCos;
    u = nu;
    points.emplace_back(cx + rx * u, cy + ry * v);
  }
  points.push_back(end);
}

void Graphics::DrawPolyline(const std::vector<QPointF>& points) {
  if (records_) record("DrawPolyline", Flatten(points));
  if (!painter_) return;
  if (following_) reachPoints(points.data(), points.size(), true);
  usePen();
  painter_->drawPolyline(ToPolygon(points).translated(strokeShift()));
}

void Graphics::DrawPolygon(const std::vector<QPointF>& points) {
  if (records_) record("DrawPolygon", Flatten(points));
  if (!painter_) return;
  if (following_) reachPoints(points.data(), points.size(), true);
  usePen();
  painter_->drawPolygon(ToPolygon(points).translated(strokeShift()));
}

void Graphics::FillPolygon(const std::vector<QPointF>& points) {
  if (records_) record("FillPolygon", Flatten(points));
  if (!painter_) return;
  if (following_) reachPoints(points.data(), points.size(), false);
  if (points.size() <= static_cast<std::size_t>(INT_MAX) &&
      holdFill(kHeldPolygon, points.data(), points.size(), false))
    return;
  useBrush();
  painter_->drawPolygon(ToPolygon(points), Qt::OddEvenFill);
}

void Graphics::DrawPath(const QPainterPath& path) {
  if (records_) {
    const QRectF b = path.boundingRect();
    record("DrawPath", {b.x(), b.y(), b.width(), b.height()});
  }
  if (!painter_) return;
  if (following_) reach(path.controlPointRect(), true);
  usePen();
  const QPointF s = strokeShift();
  painter_->drawPath(s.isNull() ? path : path.translated(s));
}

void Graphics::FillPath(const QPainterPath& path) {
  if (records_) {
    const QRectF b = path.boundingRect();
    record("FillPath", {b.x(), b.y(), b.width(), b.height()});
  }
  if (!painter_) return;
  if (following_) reach(path.controlPointRect(), false);
  useBrush();
  painter_->drawPath(path);
}

void Graphics::recordPathBounds(const char* kind, const QPointF* points, std::size_t count) {
  // The bounds a path through the points gives.
  const QRectF box = BoundsOfPoints(points, count);
  record(kind, {box.left(), box.top(), box.width(), box.height()});
}

namespace {
// Outlines of up to this many points are drawn without a path (an arc on
// screen takes a few dozen).
constexpr std::size_t kDirectPoints = 128;
// Outlines of more points than this are painted with the part the surface
// shows (PathInView): thinned to a quarter of a device pixel, the fill cut
// to a box around the surface, the stroke drawn run by run of the segments
// that meet it. A drawing's outlines are a few hundred points at most; a
// boundary read from a file may be millions.
constexpr std::size_t kInViewFrom = 4096;
}  // namespace

void Graphics::releaseInViewRoom() {
  if (inViewBuffer_.capacity() > kInViewFrom * 4) std::vector<QPointF>().swap(inViewBuffer_);
  if (pathBuffer_.elementCount() > static_cast<int>(kInViewFrom * 4)) pathBuffer_ = QPainterPath();
}

QRectF Graphics::inViewBox(double margin) const {
  const QRectF area = VisibleArea();
  return area.adjusted(-margin, -margin, margin, margin);
}

double Graphics::inViewThinning() const {
  const QTransform& t = painter_->worldTransform();
  const double scale = std::sqrt(std::abs(t.determinant())) * deviceRatio();
  return scale > 0 && std::isfinite(scale) ? 0.25 / scale : 0;
}

const QPainterPath& Graphics::pathThrough(const QPointF* points, std::size_t count, bool closed,
                                          QPointF shift) {
  // Built as a caller would build it, point by point, then shifted as
  // DrawPath shifts: the painter gets the very same path.
  pathPointsPainted_ += count;
  pathBuffer_.clear();
  pathBuffer_.moveTo(points[0] + shift);
  for (std::size_t i = 1; i < count; ++i) pathBuffer_.lineTo(points[i] + shift);
  if (closed) pathBuffer_.closeSubpath();
  return pathBuffer_;
}

void Graphics::DrawPathPoints(const QPointF* points, std::size_t count, bool closed) {
  if (count == 0) return;
  if (records_) recordPathBounds("DrawPath", points, count);
  if (!painter_) return;
  if (following_) reachPoints(points, count, true);
  if (awayFits(count)) {
    holdAway(false, points, count, closed);
    return;
  }
  if (count > kInViewFrom) {
    strokeInView(points, count, closed);
    return;
  }
  strokePoints(points, count, closed);
}

bool Graphics::strokeInViewAsGiven(const QPointF* points, std::size_t count, bool closed,
                                   double within) {
  const QPointF shift = strokeShift();
  const double width = state_.PenSize > 0 && std::isfinite(state_.PenSize) ? state_.PenSize : 1;
  const QRectF box = inViewBox(2 * width + 8).translated(-shift);
  // Wholly in view, it is drawn below as one, its points shifted.
  if (box.contains(BoundsOfPoints(points, count))) return false;
  // The points Thin keeps, read as it keeps them (index count: the first
  // point again, closing the outline), and the runs of them whose segments
  // meet the box, as PathInView::VisibleRuns finds them in the thinned copy
  // below: no copy of millions of points.
  const bool closing = closed && points[0] != points[count - 1];
  const auto at = [&](std::size_t i) -> const QPointF& { return points[i < count ? i : 0]; };
  const auto eachKept = [&](std::size_t from, auto&& kept) {
    bool going = true;
    PathInView::ForEachKeptIndex(points, count, within, from,
                                 [&](std::size_t i) { return going = kept(i); });
    if (going && closing) kept(count);
  };
  struct Run {
    std::size_t from, n;
    double along;
  };
  std::vector<Run> runs;
  std::size_t kept = 0, previous = 0;
  double along = 0;
  bool open = false;
  eachKept(0, [&](std::size_t i) {
    if (kept++ > 0) {
      const QPointF& a = at(previous);
      const QPointF& b = at(i);
      if (PathInView::SegmentMeets(a, b, box)) {
        if (open)
          ++runs.back().n;
        else
          runs.push_back({previous, 2, along});
        open = true;
      } else {
        open = false;
      }
      along += std::hypot(b.x() - a.x(), b.y() - a.y());
    }
    previous = i;
    return true;
  });
  if (runs.empty()) return true;
  // Every segment in view: drawn below as one.
  if (runs.size() == 1 && runs[0].n == kept) return false;
  const double offset = state_.DashOffset;
  const bool dashed = !state_.LineDash.empty();
  for (const Run& r : runs) {
    if (dashed) state_.DashOffset = offset + r.along / width;
    usePen();
    // The path pathThrough builds through the run's points.
    pathPointsPainted_ += r.n;
    pathBuffer_.clear();
    std::size_t taken = 0;
    eachKept(r.from, [&](std::size_t i) {
      if (taken++ == 0)
        pathBuffer_.moveTo(at(i) + shift);
      else
        pathBuffer_.lineTo(at(i) + shift);
      return taken < r.n;
    });
    painter_->drawPath(pathBuffer_);
  }
  state_.DashOffset = offset;
  return true;
}

void Graphics::strokeInView(const QPointF* points, std::size_t count, bool closed) {
  if (count >= Stroke_As_Given_From && strokeInViewAsGiven(points, count, closed, inViewThinning()))
    return;
  std::vector<QPointF>& thin = inViewBuffer_;
  std::vector<QPointF>* own = std::exchange(ownPoints_, nullptr);
  if (own && own->data() == points && own->size() == count && own->capacity() > count) {
    // A job's own points, with room for the closing point: thinned where
    // they lie, and freed with the room below once drawn.
    thin.swap(*own);
    PathInView::ThinInPlace(thin, inViewThinning());
  } else {
    // Room for every point at once: never twice an outline of millions by
    // doublings.
    thin.reserve(count + 1);
    PathInView::Thin(points, count, inViewThinning(), thin);
  }
  // A closed outline's runs take the segment back to its start too.
  const bool closing = closed && thin.front() != thin.back();
  if (closing) thin.push_back(thin.front());
  const QPointF shift = strokeShift();
  // Beyond a pen's width and its joins' reach from the surface, nothing of
  // the stroke shows.
  const double width = state_.PenSize > 0 && std::isfinite(state_.PenSize) ? state_.PenSize : 1;
  const QRectF box = inViewBox(2 * width + 8).translated(-shift);
  std::vector<std::pair<std::size_t, std::size_t>> runs;
  std::vector<double> along;
  PathInView::VisibleRuns(thin, box, [&](std::size_t first, std::size_t n, double at) {
    runs.emplace_back(first, n);
    along.push_back(at);
  });
  // The room a long outline took goes back once it is painted.
  const struct Release {
    Graphics& g;
    ~Release() { g.releaseInViewRoom(); }
  } release{*this};
  if (runs.empty()) return;
  // The whole outline in view: one path, joined where it closes.
  if (runs.size() == 1 && runs[0].second == thin.size()) {
    if (closing) thin.pop_back();
    usePen();
    // A solid pen strokes the points themselves, as strokePoints does, here
    // shifted in place: no path of millions of elements and its copy.
    const std::size_t n = thin.size();
    const bool backAtStart = n >= 4 && thin.front() == thin.back();
    if (state_.LineDash.empty() && n >= 2 && n <= static_cast<std::size_t>(INT_MAX) &&
        (closed || thin.front() != thin.back() || (backAtStart && state_.AntiAlias))) {
      pathPointsPainted_ += n;
      for (QPointF& p : thin) p += shift;
      const int last = static_cast<int>(n);
      if (closed)
        painter_->drawPolygon(thin.data(), last);
      else if (thin.front() == thin.back())
        painter_->drawPolygon(thin.data(), last - 1);
      else
        painter_->drawPolyline(thin.data(), last);
      return;
    }
    painter_->drawPath(pathThrough(thin.data(), thin.size(), closed, shift));
    return;
  }
  // Each run its own path, a dashed one starting where the pattern stands
  // at that distance along the outline.
  const double offset = state_.DashOffset;
  const bool dashed = !state_.LineDash.empty();
  for (std::size_t r = 0; r < runs.size(); ++r) {
    if (dashed) state_.DashOffset = offset + along[r] / width;
    usePen();
    painter_->drawPath(pathThrough(thin.data() + runs[r].first, runs[r].second, false, shift));
  }
  state_.DashOffset = offset;
}

void Graphics::strokePoints(const QPointF* points, std::size_t count, bool closed) {
  const QPointF shift = strokeShift();
  // A solid pen gives the same pixels drawn straight from the points,
  // without the painter converting a path; but an open outline that ends
  // where it starts is joined there by the path, not capped: smoothed, that
  // is the polygon of its other points (closed shapes are drawn so by the
  // hundred thousand), while the aliased thin stroker may differ by a pixel.
  const bool backAtStart = count >= 4 && points[0] == points[count - 1];
  if (state_.LineDash.empty() && count >= 2 && count <= kDirectPoints &&
      (closed || points[0] != points[count - 1] || (backAtStart && state_.AntiAlias))) {
    const bool polygon = closed || points[0] == points[count - 1];
    const std::size_t drawn = !closed && polygon ? count - 1 : count;
    if (holdStroke(polygon ? kHeldPolygon : (count == 2 ? kHeldLine : kHeldPolyline), points, drawn,
                   false, shift))
      return;
    // Room for the points only, not constructed: a redraw strokes an
    // outline per object, and zeroing the whole array each time was a
    // good share of the call.
    alignas(QPointF) unsigned char room[kDirectPoints * sizeof(QPointF)];
    QPointF* shifted = reinterpret_cast<QPointF*>(room);
    for (std::size_t i = 0; i < count; ++i) new (shifted + i) QPointF(points[i] + shift);
    usePen();
    if (closed)
      painter_->drawPolygon(shifted, static_cast<int>(count));
    else if (points[0] == points[count - 1])
      painter_->drawPolygon(shifted, static_cast<int>(count - 1));
    else if (count == 2)
      painter_->drawLine(shifted[0], shifted[1]);
    else
      painter_->drawPolyline(shifted, static_cast<int>(count));
    return;
  }
  // Held, the path is built from the points shifted as pathThrough builds
  // it.
  if (holdStroke(kHeldPath, points, count, closed, shift)) {
    pathPointsPainted_ += count;
    return;
  }
  usePen();
  painter_->drawPath(pathThrough(points, count, closed, shift));
}

namespace {

// Held strokes are drawn once this many are held, or this many points: a
// batch of long lines then takes a few tens of milliseconds at most, which
// the parts of a redraw drawn between events count.
constexpr std::size_t kHeldStrokes = 1024;
constexpr std::size_t kHeldPoints = 16384;

std::atomic<std::int64_t> g_strokesBatched{0};
// Counted for the thread that asked for them: jobs drawing away on other
// threads hold and draw batches of their own.
thread_local std::int64_t t_batchesDrawn = 0;

}  // namespace

std::int64_t Graphics::Strokes_Batched() {
  return g_strokesBatched.load(std::memory_order_relaxed);
}

std::int64_t Graphics::Batches_Drawn() { return t_batchesDrawn; }

bool Graphics::defersColour() const {
  if (!Batch_Translucent || !holdsStrokes_ || !painter_) return false;
  const QColor& c = state_.DrawingColor;
  if (c.spec() != QColor::Rgb) return false;
  const int alpha = c.alpha();
  return alpha != 255 && alpha != 0;
}

bool Graphics::paintsImageAsIs() const {
  const QPaintDevice* device = painter_->device();
  if (!device || device->devType() != QInternal::Image) return false;
  const QPaintEngine* engine = painter_->paintEngine();
  if (!engine || engine->type() != QPaintEngine::Raster) return false;
  return !painter_->hasClipping() && painter_->opacity() == 1.0 &&
         painter_->compositionMode() == QPainter::CompositionMode_SourceOver &&
         !painter_->viewTransformEnabled();
}

bool Graphics::holdStroke(int kind, const QPointF* points, std::size_t count, bool closed,
                          QPointF shift) {
  return holdCall(false, kind, points, count, closed, shift);
}

bool Graphics::holdFill(int kind, const QPointF* points, std::size_t count, bool closed) {
  return holdCall(true, kind, points, count, closed, QPointF());
}

bool Graphics::holdCall(bool fill, int kind, const QPointF* points, std::size_t count, bool closed,
                        QPointF shift) {
  if (count == 0) return false;
  if (middleHeld_) drawCoveredMiddle();
  // Behind what is held, a call of any colour joins the batch.
  if (!held_.empty()) {
    if (!defersHandles()) return false;
    if (painter_->worldTransform() != heldTransform_ ||
        static_cast<int>(painter_->renderHints()) != heldHints_)
      flushStrokes();
  }
  if (held_.empty()) {
    // The painter's own state last: most calls are opaque or small, and
    // these asks cost the painter's calls at every object.
    if (!defersColour() || !startsBatch(kind, points, count, fill) || !paintsImageAsIs())
      return false;
    heldTransform_ = painter_->worldTransform();
    heldHints_ = static_cast<int>(painter_->renderHints());
  }
  HeldStroke s;
  if (fill)
    s.Colour = state_.DrawingColor;
  else
    s.Pen = statePen();
  s.AntiAlias = state_.AntiAlias;
  s.Closed = closed;
  s.Fill = fill;
  s.Kind = kind;
  s.First = heldPoints_.size();
  s.Count = count;
  for (std::size_t i = 0; i < count; ++i) heldPoints_.push_back(points[i] + shift);
  held_.push_back(std::move(s));
  if (held_.size() >= kHeldStrokes || heldPoints_.size() >= kHeldPoints) flushStrokes();
  return true;
}

bool Graphics::startsBatch(int kind, const QPointF* points, std::size_t count, bool fill) const {
  // The engine splits a span list of some hundred spans (64 a piece); a
  // smoothed edge gives a few spans a row, a thin smoothed stroke a couple
  // a pixel along it: a call whose box spans kBatchFromSide device pixels
  // or more may reach that.
  constexpr double kBatchFromSide = 32;
  double side;
  if (kind == kHeldRect || kind == kHeldOval) {
    // The box's size, either way round.
    side = std::max(std::abs(points[1].x()), std::abs(points[1].y()));
  } else {
    const QRectF box = BoundsOfPoints(points, count);
    side = std::max(box.width(), box.height());
  }
  if (!fill) side += std::abs(state_.PenSize);
  const double scale =
      std::sqrt(std::abs(painter_->worldTransform().determinant())) * deviceRatio();
  // Not a number: held, as every such call was.
  return !(side * scale < kBatchFromSide);
}

bool Graphics::holdHandlePixels(int kind, const QRect& cut, QRgb value, const QImage* disc,
                                const QRect& from) {
  // Only behind what is held: alone, a handle is written at once.
  if (held_.empty() || !defersHandles()) return false;
  HeldStroke s;
  s.Kind = kind;
  s.Box = cut;
  s.Value = value;
  s.From = from.topLeft();
  if (disc) s.Disc = *disc;
  held_.push_back(std::move(s));
  ++heldHandles_;
  if (held_.size() >= kHeldStrokes) flushStrokes();
  return true;
}

bool Graphics::defersHandles() const {
  // The batch draws on the painter's image; a handle drawn through the
  // painter there would be its own.
  return holdsStrokes_ && painter_ && paintsImageAsIs();
}

namespace {
std::atomic<std::int64_t> g_picturesCovered{0};
}  // namespace

std::int64_t Graphics::Pictures_Covered() {
  return g_picturesCovered.load(std::memory_order_relaxed);
}

void Graphics::drawCoveredMiddle() const {
  if (!middleHeld_) return;
  const QImage pixels = std::move(middlePixels_);
  middlePixels_ = QImage();
  middleHeld_ = false;
  // Drawn as it would have been when it came: in device pixels, over the
  // picture as it stood then (nothing has been drawn since), whatever clip
  // was set after it.
  QPainter& p = *painter_;
  p.save();
  p.setClipping(false);
  p.setWorldTransform(QTransform());
  p.drawImage(QPointF(middleAt_), pixels);
  p.restore();
}

void Graphics::drawHeld() const {
  if (middleHeld_) drawCoveredMiddle();
  if (!away_.empty()) drawAwayHere();
  if (held_.empty()) return;
  const QImage& image = *static_cast<const QImage*>(painter_->device());
  // A second image over the same pixels, for a painter of its own: the
  // picture's painter stays as it is.
  QImage target(const_cast<uchar*>(image.constBits()), image.width(), image.height(),
                image.bytesPerLine(), image.format());
  target.setDevicePixelRatio(image.devicePixelRatio());
  std::exception_ptr failure;
  const auto draw = [&] {
    try {
      QPainter p(&target);
      p.setRenderHints(p.renderHints(), false);
      p.setRenderHints(QPainter::RenderHints(heldHints_), true);
      p.setWorldTransform(heldTransform_);
      QPainterPath path;
      // The pen or brush each call is drawn with, as usePen and useBrush
      // set them on the picture's painter.
      QBrush brush;
      for (const HeldStroke& s : held_) {
        if (s.Kind == kHeldHandle) {
          WriteHandleBox(target, s.Box, s.Value);
          continue;
        }
        if (s.Kind == kHeldDisc) {
          PixelBlend::Over(target, s.Box, s.Disc, s.From);
          continue;
        }
        if (p.testRenderHint(QPainter::Antialiasing) != s.AntiAlias)
          p.setRenderHint(QPainter::Antialiasing, s.AntiAlias);
        if (s.Fill) {
          if (p.pen().style() != Qt::NoPen) p.setPen(Qt::NoPen);
          if (brush.style() == Qt::NoBrush || brush.color() != s.Colour) brush = QBrush(s.Colour);
          p.setBrush(brush);
        } else {
          p.setPen(s.Pen);
          if (p.brush().style() != Qt::NoBrush) p.setBrush(Qt::NoBrush);
        }
        const QPointF* pts = heldPoints_.data() + s.First;
        const int n = static_cast<int>(s.Count);
        switch (s.Kind) {
          case kHeldLine: p.drawLine(pts[0], pts[1]); break;
          case kHeldPolyline: p.drawPolyline(pts, n); break;
          case kHeldPolygon:
            if (s.Fill)
              p.drawPolygon(pts, n, Qt::OddEvenFill);
            else
              p.drawPolygon(pts, n);
            break;
          case kHeldRect: p.drawRect(QRectF(pts[0], QSizeF(pts[1].x(), pts[1].y()))); break;
          case kHeldOval: p.drawEllipse(QRectF(pts[0], QSizeF(pts[1].x(), pts[1].y()))); break;
          default:
            path.clear();
            path.moveTo(pts[0]);
            for (int i = 1; i < n; ++i) path.lineTo(pts[i]);
            if (s.Closed) path.closeSubpath();
            p.drawPath(path);
        }
      }
    } catch (...) {
      failure = std::current_exception();
    }
  };
  // On a thread of Qt's own pool the engine draws every span list itself.
  // This is the paint's own drawing, the window's thread waiting for it:
  // it goes before anything else waiting there and waits for nothing
  // itself, so it holds Qt's fills no longer than the paint would. Not
  // tried and given up when no thread is free at that instant: the thread
  // that drew the last batch is often still on its way back to the pool
  // (always, on one processor), and each of Qt's pooled fills here would
  // then wake it and wait. Jobs that outlast a paint run on
  // WorkThreads::Pool().
  QThreadPool* pool = QThreadPool::globalInstance();
  if (pool && !pool->contains(QThread::currentThread())) {
    QSemaphore done;
    pool->start(
        [&] {
          draw();
          done.release();
        },
        INT_MAX);
    done.acquire();
  } else {
    draw();
  }
  g_strokesBatched.fetch_add(static_cast<std::int64_t>(held_.size() - heldHandles_),
                             std::memory_order_relaxed);
  ++t_batchesDrawn;
  held_.clear();
  heldHandles_ = 0;
  heldPoints_.clear();
  if (heldPoints_.capacity() > kHeldPoints * 2) std::vector<QPointF>().swap(heldPoints_);
  if (failure) std::rethrow_exception(failure);
}

struct Graphics::AwayJob::Shared {
  QImage pixels;
  double width = 0, height = 0;
  bool pixelGrid = false;
  std::vector<AwayCall> calls;
  std::exception_ptr failure;
  std::atomic<bool> done{false};
  std::atomic<bool> givenUp{false};
};

bool Graphics::AwayJob::Done() const {
  return !shared_ || shared_->done.load(std::memory_order_acquire);
}

QImage Graphics::AwayJob::Pixels() {
  CodeCheck::Require(Done(), "an outline drawn away is taken once drawn");
  if (!shared_) return QImage();
  if (shared_->failure) std::rethrow_exception(shared_->failure);
  return std::move(shared_->pixels);
}

void Graphics::AwayJob::GiveUp() {
  if (shared_) shared_->givenUp.store(true, std::memory_order_relaxed);
}

bool Graphics::awayFits(std::size_t count) const {
  const bool held = !away_.empty() || (awayFrom_ > 0 && count >= awayFrom_);
  return held && holdsStrokes_ && paintsImageAsIs();
}

void Graphics::holdAway(bool fill, const QPointF* points, std::size_t count, bool closed) {
  // What was held back before comes first.
  if (!held_.empty() || middleHeld_) flushStrokes();
  AwayCall c;
  c.Fill = fill;
  c.Closed = closed;
  // Points offered are kept as they are; an outline's stroke comes with
  // the points of its fill.
  if (offered_ && offered_->data() == points && offered_->size() == count) {
    c.Points = offered_;
  } else if (!away_.empty() && away_.back().Points) {
    const std::vector<QPointF>& last = *away_.back().Points;
    if (last.size() == count && std::equal(last.begin(), last.end(), points))
      c.Points = away_.back().Points;
  }
  if (!c.Points) c.Points = std::make_shared<const std::vector<QPointF>>(points, points + count);
  c.Drawn = state_;
  c.Transform = painter_->worldTransform();
  c.Hints = static_cast<int>(painter_->renderHints());
  away_.push_back(std::move(c));
}

void Graphics::holdHandle(double x, double y, double w, double h, bool oval) {
  // Handles come by the thousand: those under one transform go together.
  const QTransform& transform = painter_->worldTransform();
  const int hints = static_cast<int>(painter_->renderHints());
  if (away_.back().Points || away_.back().Transform != transform || away_.back().Hints != hints) {
    AwayCall c;
    c.Drawn = state_;
    c.Transform = transform;
    c.Hints = hints;
    away_.push_back(std::move(c));
  }
  away_.back().Handles.push_back({x, y, w, h, state_.DrawingColor.rgba(), oval});
}

void Graphics::drawAwayCalls(QPainter& p, double width, double height, bool pixelGrid,
                             const std::vector<AwayCall>& calls, const std::atomic<bool>* givenUp) {
  Graphics g(&p, width, height);
  g.SetPixelGrid(pixelGrid);
  // A long fill of our own ends between its bands of rows too.
  g.givenUp_ = givenUp;
  for (std::size_t k = 0; k < calls.size(); ++k) {
    const AwayCall& c = calls[k];
    // A job given up ends at the next call (an exit waits for it).
    if (givenUp && givenUp->load(std::memory_order_relaxed)) return;
    p.setRenderHints(p.renderHints(), false);
    p.setRenderHints(QPainter::RenderHints(c.Hints), true);
    p.setWorldTransform(c.Transform);
    g.state() = c.Drawn;
    if (!c.Points) {
      for (const HeldHandle& h : c.Handles) {
        g.SetColor(QColor::fromRgba(h.Colour));
        if (h.Oval)
          g.FillHandleDisc(h.X, h.Y, h.W, h.H);
        else
          g.FillHandleRect(h.X, h.Y, h.W, h.H);
      }
      continue;
    }
    const std::vector<QPointF>& points = *c.Points;
    if (c.Fill) {
      g.FillPathPoints(points.data(), points.size(), c.Closed);
      continue;
    }
    // Points that only the calls drawn so far hold (none made elsewhere
    // still has them) and that no call after this stroke reads are the
    // job's to thin in place.
    bool later = false;
    long held = 0;
    for (std::size_t j = 0; j < calls.size() && !later; ++j)
      if (calls[j].Points == c.Points) {
        later = j > k;
        ++held;
      }
    if (!later && c.Points.use_count() == held)
      g.ownPoints_ = const_cast<std::vector<QPointF>*>(c.Points.get());
    g.DrawPathPoints(points.data(), points.size(), c.Closed);
    g.ownPoints_ = nullptr;
  }
}

void Graphics::drawAwayHere() const {
  std::vector<AwayCall> calls;
  calls.swap(away_);
  painter_->save();
  drawAwayCalls(*painter_, width_, height_, pixelGrid_, calls);
  painter_->restore();
}

Graphics::AwayJob Graphics::StartAway() {
  AwayJob job;
  if (away_.empty()) return job;
  // A stroke held back after the calls would be drawn on the picture the
  // job's copy replaces: all of it is drawn here then.
  QThreadPool& pool = WorkThreads::Pool();
  if (!held_.empty() || pool.maxThreadCount() < 1) {
    flushStrokes();
    return job;
  }
  const QImage& image = *static_cast<const QImage*>(painter_->device());
  auto shared = std::make_shared<AwayJob::Shared>();
  shared->pixels = image.copy();
  // Without room for the copy, it is drawn here.
  if (shared->pixels.isNull()) {
    flushStrokes();
    return job;
  }
  shared->pixels.setDevicePixelRatio(image.devicePixelRatio());
  shared->width = width_;
  shared->height = height_;
  shared->pixelGrid = pixelGrid_;
  shared->calls.swap(away_);
  // The handles of an outline of millions of points grew by doubling as
  // they came: the job holds what they take rather than up to twice that,
  // for as long as it draws.
  for (AwayCall& c : shared->calls) {
    const std::size_t spare = c.Handles.capacity() - c.Handles.size();
    if (spare * sizeof(HeldHandle) >= (std::size_t{1} << 20)) c.Handles.shrink_to_fit();
  }
  // A job of millions of points frees as much once drawn: their pages go
  // back once the program rests.
  std::size_t held = 0;
  for (const AwayCall& c : shared->calls)
    held +=
        (c.Points ? c.Points->size() * sizeof(QPointF) : 0) + c.Handles.size() * sizeof(HeldHandle);
  const bool worth = held >= LargeBlocks::kWorthFrom;
  pool.start([shared, worth] {
    try {
      if (Away_Starting) Away_Starting();
      QPainter p(&shared->pixels);
      drawAwayCalls(p, shared->width, shared->height, shared->pixelGrid, shared->calls,
                    &shared->givenUp);
    } catch (...) {
      shared->failure = std::current_exception();
    }
    // The points go once drawn, not with the job's last holder.
    std::vector<AwayCall>().swap(shared->calls);
    if (worth) LargeBlocks::GiveBackSoon();
    shared->done.store(true, std::memory_order_release);
  });
  job.shared_ = std::move(shared);
  if (Away_Started) Away_Started(job);
  return job;
}

void Graphics::FillPathPoints(const QPointF* points, std::size_t count, bool closed) {
  if (count == 0) return;
  if (records_) recordPathBounds("FillPath", points, count);
  if (!painter_) return;
  if (following_) reachPoints(points, count, false);
  if (awayFits(count)) {
    holdAway(true, points, count, closed);
    return;
  }
  if (count > kInViewFrom) {
    // An outline that our own fill draws is thinned as the fill takes its
    // points: no thinned copy of millions of points is held beside them.
    // Wholly inside the box, the same points as below, the same pixels.
    const double within = inViewThinning();
    const QRectF box = inViewBox(8);
    const QRectF bounds = BoundsOfPoints(points, count);
    const bool inside = box.contains(bounds);
    // Our own fill draws only the rows and columns of the device, and the
    // edges' walks past it are bounded by the view's own size where the
    // outline lies near it: it takes such an outline as it is, with no cut
    // of millions of points held beside them.
    const bool near =
        inside ||
        box.adjusted(-box.width(), -box.height(), box.width(), box.height()).contains(bounds);
    if (near && within > 0 && PolygonFill::Fills(*painter_)) {
      const std::size_t kept = PathInView::ThinnedCount(points, count, within);
      if (kept > PolygonFill::kPainterMostPoints && kept <= static_cast<std::size_t>(INT_MAX)) {
        pathPointsPainted_ += kept;
        flushStrokes();
        ++bigFills_;
        PolygonFill::Fill(*painter_, points, count, false, state_.DrawingColor, state_.AntiAlias,
                          givenUp_, within);
        return;
      }
    }
    // The fill is the even-odd one of the closed outline, which the cut
    // keeps inside the box. The cut reads the thinned points as it goes:
    // only the points it keeps are held beside the outline's.
    std::vector<QPointF>& thin = inViewBuffer_;
    std::vector<QPointF> cut;
    if (!inside) PathInView::ClipThinned(points, count, within, box, cut);
    if (cut.empty()) {
      // Room for every point at once: never twice an outline of millions
      // by doublings.
      thin.reserve(count);
      PathInView::Thin(points, count, within, thin);
    }
    const std::vector<QPointF>& filled = cut.empty() ? thin : cut;
    // Filled as a polygon by the same rule, not through a path of as many
    // elements: the painter's scan of millions of edges takes a quarter to
    // a half less time. Past the points the painter fills, the fill of our
    // own gives its pixels.
    if (filled.size() >= 3 && filled.size() <= static_cast<std::size_t>(INT_MAX)) {
      pathPointsPainted_ += filled.size();
      if (filled.size() > PolygonFill::kPainterMostPoints && PolygonFill::Fills(*painter_)) {
        flushStrokes();
        ++bigFills_;
        PolygonFill::Fill(*painter_, filled.data(), filled.size(), false, state_.DrawingColor,
                          state_.AntiAlias, givenUp_);
      } else if (!holdFill(kHeldPolygon, filled.data(), filled.size(), false)) {
        useBrush();
        painter_->drawPolygon(filled.data(), static_cast<int>(filled.size()), Qt::OddEvenFill);
      }
    }
    releaseInViewRoom();
    return;
  }
  // Held, the path is built from the points as pathThrough builds it.
  if (holdFill(kHeldPath, points, count, closed)) {
    pathPointsPainted_ += count;
    return;
  }
  useBrush();
  painter_->drawPath(pathThrough(points, count, closed, QPointF()));
}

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

void Graphics::DrawPicture(const QImage& image, double x, double y) {
  DrawPicture(image, x, y, image.width(), image.height(), 0, 0, image.width(), image.height());
}

void Graphics::DrawPicture(const QImage& image, double x, double y, double w, double h, double sx,
                           double sy, double sw, double sh) {
  if (records_) record("DrawPicture", {x, y, w, h, sx, sy, sw, sh});
  if (!painter_ || image.isNull()) return;
  if (following_) reach(QRectF(x, y, w, h).normalized(), false);
  flushStrokes();
  painter_->setRenderHint(QPainter::SmoothPixmapTransform, state_.AntiAlias);
  painter_->drawImage(QRectF(x, y, w, h), image, QRectF(sx, sy, sw, sh));
}

void Graphics::DrawKeptPicture(const QImage& image, double x, double y, double w, double h,
                               double sx, double sy, double sw, double sh) {
  if (records_) record("DrawPicture", {x, y, w, h, sx, sy, sw, sh});
  if (!painter_ || image.isNull()) return;
  if (following_) reach(QRectF(x, y, w, h).normalized(), false);
  // What is held back is drawn first; a picture's middle held (then the
  // only thing held) waits for this picture's.
  if (!held_.empty() || !away_.empty()) flushStrokes();
  painter_->setRenderHint(QPainter::SmoothPixmapTransform, state_.AntiAlias);
  // Its edges smoothed as the surface's strokes are, whatever was drawn
  // before it: a picture drawn in a part of a redraw is the one drawn at
  // once.
  if (painter_->testRenderHint(QPainter::Antialiasing) != state_.AntiAlias)
    painter_->setRenderHint(QPainter::Antialiasing, state_.AntiAlias);
  const QRectF target(x, y, w, h), source(sx, sy, sw, sh);
  if (!Skip_Covered_Pictures || !holdsStrokes_ || !paintsImageAsIs()) {
    drawCoveredMiddle();
    if (!ScaledPictures::Draw(*painter_, image, target, source))
      painter_->drawImage(target, image, source);
    return;
  }
  ScaledPictures::Middle middle;
  const bool drawn =
      ScaledPictures::Draw(*painter_, image, target, source, &middle, [this](const QRect* place) {
        if (!middleHeld_) return;
        // Its every pixel written again by this copy's middle, opaque.
        if (place && place->contains(QRect(middleAt_, middlePixels_.size()))) {
          middlePixels_ = QImage();
          middleHeld_ = false;
          g_picturesCovered.fetch_add(1, std::memory_order_relaxed);
        } else {
          drawCoveredMiddle();
        }
      });
  if (!drawn) {
    drawCoveredMiddle();
    painter_->drawImage(target, image, source);
    return;
  }
  if (!middle.pixels.isNull()) {
    middlePixels_ = std::move(middle.pixels);
    middleAt_ = middle.at;
    middleHeld_ = true;
  }
}

void Graphics::ClearRectangle(double x, double y, double w, double h) {
  if (records_) record("ClearRectangle", {x, y, w, h});
  if (!painter_) return;
  if (following_) reach(QRectF(x, y, w, h).normalized(), false);
  flushStrokes();
  const QPainter::CompositionMode mode = painter_->compositionMode();
  const bool alpha = painter_->device() && painter_->device()->devType() == QInternal::Image &&
                     static_cast<QImage*>(painter_->device())->hasAlphaChannel();
  if (alpha) {
    painter_->setCompositionMode(QPainter::CompositionMode_Clear);
    painter_->fillRect(QRectF(x, y, w, h), Qt::transparent);
    painter_->setCompositionMode(mode);
  } else {
    painter_->fillRect(QRectF(x, y, w, h), Qt::white);
  }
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
