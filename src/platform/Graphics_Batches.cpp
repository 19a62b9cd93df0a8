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
  if (!Batch_Translucent || !(holdsStrokes_ || heldTogether_) || !painter_) return false;
  const QColor& c = state_.DrawingColor;
  if (c.spec() != QColor::Rgb) return false;
  const int alpha = c.alpha();
  return alpha != 255 && alpha != 0;
}

namespace {

// The painter draws on device, an image of the raster engine, as it
// stands: no clip, opacity or composition a second painter would have to
// take over.
bool PainterDrawsImageAsIs(const QPainter& painter, const QPaintDevice* device) {
  if (!device || device->devType() != QInternal::Image) return false;
  const QPaintEngine* engine = painter.paintEngine();
  if (!engine || engine->type() != QPaintEngine::Raster) return false;
  return !painter.hasClipping() && painter.opacity() == 1.0 &&
         painter.compositionMode() == QPainter::CompositionMode_SourceOver;
}

}  // namespace

bool Graphics::paintsImageAsIs() const {
  return PainterDrawsImageAsIs(*painter_, painter_->device()) && !painter_->viewTransformEnabled();
}

bool Graphics::holdsOnDevice() const {
  if (!heldTogether_ || !painter_ || !painter_->isActive() || !painter_->paintEngine())
    return false;
  return PainterDrawsImageAsIs(*painter_, painter_->paintEngine()->paintDevice()) &&
         painter_->deviceTransform().type() < QTransform::TxProject;
}

Graphics::HeldTogether::HeldTogether(Graphics& g) : g_(g), was_(g.heldTogether_) {
  g.heldTogether_ = true;
}

Graphics::HeldTogether::~HeldTogether() {
  g_.heldTogether_ = was_;
  if (was_ || !g_.heldOnDevice_) return;
  // Drawn before whatever comes after; memory running out here leaves it
  // out, as the surface's own end does.
  try {
    g_.flushStrokes();
  } catch (...) {
    g_.held_.clear();
    g_.heldHandles_ = 0;
    g_.heldPoints_.clear();
  }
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
    if (heldOnDevice_ ? !holdsOnDevice() : !defersHandles()) return false;
    const QTransform& now =
        heldOnDevice_ ? painter_->deviceTransform() : painter_->worldTransform();
    if (now != heldTransform_ || static_cast<int>(painter_->renderHints()) != heldHints_)
      flushStrokes();
  }
  if (held_.empty()) {
    // The painter's own state last: most calls are opaque or small, and
    // these asks cost the painter's calls at every object.
    if (!defersColour() || !startsBatch(kind, points, count, fill)) return false;
    if (holdsStrokes_ && paintsImageAsIs()) {
      heldOnDevice_ = false;
      heldTransform_ = painter_->worldTransform();
    } else if (holdsOnDevice()) {
      heldOnDevice_ = true;
      heldTransform_ = painter_->deviceTransform();
    } else {
      return false;
    }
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
  if (held_.empty() || heldOnDevice_ || !defersHandles()) return false;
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
  // On the engine's image (a widget's painter draws into its window's),
  // the painter's whole transform to its pixels and the clip of the paint
  // (the part of the window it was asked to paint), in those pixels.
  const QPaintEngine* engine = painter_->paintEngine();
  const QImage& image =
      *static_cast<const QImage*>(heldOnDevice_ ? engine->paintDevice() : painter_->device());
  const QRegion deviceClip = heldOnDevice_ ? engine->systemClip() : QRegion();
  // A second image over the same pixels, for a painter of its own: the
  // picture's painter stays as it is.
  QImage target(const_cast<uchar*>(image.constBits()), image.width(), image.height(),
                image.bytesPerLine(), image.format());
  if (!heldOnDevice_) target.setDevicePixelRatio(image.devicePixelRatio());
  std::exception_ptr failure;
  const auto draw = [&] {
    try {
      QPainter p(&target);
      p.setRenderHints(p.renderHints(), false);
      p.setRenderHints(QPainter::RenderHints(heldHints_), true);
      if (!deviceClip.isEmpty()) p.setClipRegion(deviceClip);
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
