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
