/*
 * Draws pictures on the surface and clears boxes of it, putting off one costly step where it can:
 * the opaque middle of a scaled picture may stay in middlePixels_ instead of being written at
 * once. When the next kept picture's middle covers that box whole, the held pixels are dropped
 * unwritten and counted; otherwise they are drawn before that picture. Calls record themselves
 * first, give up without a painter, then report the area they touch and settle what is held before
 * drawing.
 */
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
// One count for all surfaces of the process; relaxed order is enough, as no other data is read on
// the strength of it.
std::atomic<std::int64_t> g_picturesCovered{0};
}  // namespace

std::int64_t Graphics::Pictures_Covered() {
  return g_picturesCovered.load(std::memory_order_relaxed);
}

void Graphics::DrawPicture(const QImage& image, double x, double y) {
  DrawPicture(image, x, y, image.width(), image.height(), 0, 0, image.width(), image.height());
}

void Graphics::DrawPicture(const QImage& image, double x, double y, double w, double h, double sx,
                           double sy, double sw, double sh) {
  // Recorded before the painter is looked at, so a surface without one still logs the call.
  if (records_) record("DrawPicture", {x, y, w, h, sx, sy, sw, sh});
  if (!painter_ || image.isNull()) return;
  // Normalized because a negative width or height mirrors the box: x 50 with w -20 becomes 30 to
  // 50.
  if (following_) reach(QRectF(x, y, w, h).normalized(), false);
  // Strokes held back came earlier and must lie under the picture.
  flushStrokes();
  painter_->setRenderHint(QPainter::SmoothPixmapTransform, state_.AntiAlias);
  painter_->drawImage(QRectF(x, y, w, h), image, QRectF(sx, sy, sw, sh));
}

void Graphics::DrawKeptPicture(const QImage& image, double x, double y, double w, double h,
                               double sx, double sy, double sw, double sh) {
  // Logged under DrawPicture's name, so a record does not tell the two calls apart.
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
    // With no holding on this call, a middle left by an earlier one goes down first, or it would
    // later be drawn over this picture.
    drawCoveredMiddle();
    if (!ScaledPictures::Draw(*painter_, image, target, source))
      painter_->drawImage(target, image, source);
    return;
  }
  ScaledPictures::Middle middle;
  const bool drawn =
      ScaledPictures::Draw(*painter_, image, target, source, &middle, [this](const QRect* place) {
        // Settles the earlier middle while this picture is being drawn. One held at (10,10), 100
        // by 80, reaches pixel (109,89): a place ending at column 108 does not contain it, so it
        // is drawn.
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
    // Nothing was drawn by the scaler, so the painter draws the picture whole, over any middle
    // still held.
    drawCoveredMiddle();
    painter_->drawImage(target, image, source);
    return;
  }
  if (!middle.pixels.isNull()) {
    // These pixels are not on the device yet: middleHeld_ marks them as owed until they are drawn
    // or covered.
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
  // The device type is tested before the cast, which holds only for an image.
  const bool alpha = painter_->device() && painter_->device()->devType() == QInternal::Image &&
                     static_cast<QImage*>(painter_->device())->hasAlphaChannel();
  if (alpha) {
    painter_->setCompositionMode(QPainter::CompositionMode_Clear);
    // Blending a transparent colour in the usual way would change nothing; Clear mode empties the
    // pixels. The former mode is put back afterwards.
    painter_->fillRect(QRectF(x, y, w, h), Qt::transparent);
    painter_->setCompositionMode(mode);
  } else {
    painter_->fillRect(QRectF(x, y, w, h), Qt::white);
  }
}
