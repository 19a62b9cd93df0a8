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
#include "platform/Graphics.h"
#include "platform/Graphics_Parts.h"
#include "platform/LargeBlocks.h"
#include "platform/PathInView.h"
#include "platform/PixelBlend.h"
#include "platform/PolygonFill.h"
#include "platform/ScaledPictures.h"
#include "platform/WorkCount.h"
#include "platform/WorkThreads.h"

using namespace GraphicsParts;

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

bool Graphics::awayFits(const QPointF* points, std::size_t count, bool closed, bool fill,
                        double* cost) const {
  if (away_.empty() && awayFrom_ == 0) return false;
  if (!holdsStrokes_ || !paintsImageAsIs()) return false;
  if (!away_.empty()) return true;
  if (awayFrom_ == 0) return false;
  if (count >= awayFrom_) return true;
  // The cost is weighed only where the count alone does not decide, and
  // kept for the drawing should it be drawn here.
  const double c = OutlineCost(points, count, closed, fill);
  if (cost) *cost = c;
  return c >= Costly_Outline;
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

Graphics::AwayJob Graphics::StartAway(QImage* own) {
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
  if (!own) {
    shared->pixels = image.copy();
    // Without room for the copy, it is drawn here.
    if (shared->pixels.isNull()) {
      flushStrokes();
      return job;
    }
    shared->pixels.setDevicePixelRatio(image.devicePixelRatio());
  }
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
  const auto draw = [shared, worth] {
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
  };
  if (own) {
    CodeCheck::Require(painter_->device() == own, "a job takes the pixels its surface draws on");
    // The pixels go to the job: the surface's painter ends on them first,
    // so that the job's painter has them alone (a painter begun on an
    // image shared with another copies it).
    painter_->end();
    shared->pixels = std::move(*own);
    *own = QImage();
    // Without room for the job, it is drawn here, onto them all the same.
    if (!WorkThreads::Try_Start(draw)) draw();
  } else if (!WorkThreads::Try_Start(draw)) {
    // Without room for the job, the calls are drawn here.
    away_.swap(shared->calls);
    flushStrokes();
    return job;
  }
  job.shared_ = std::move(shared);
  if (Away_Started) Away_Started(job);
  return job;
}
