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

namespace {
// How many outlines the surfaces of this thread weighed.
thread_local std::int64_t t_outlinesWeighed = 0;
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

double Graphics::deviceScale() const {
  const QTransform& t = painter_->worldTransform();
  const double scale = std::sqrt(std::abs(t.determinant())) * deviceRatio();
  return scale > 0 && std::isfinite(scale) ? scale : 0;
}

double Graphics::strokePixelCost() const {
  const double width = state_.PenSize > 0 && std::isfinite(state_.PenSize) ? state_.PenSize : 1;
  return std::max(1.0, width * deviceScale());
}

double Graphics::OutlineCost(const QPointF* points, std::size_t count, bool closed,
                             bool fill) const {
  if (count <= kDirectPoints || !painter_) return 0;
  const double width = state_.PenSize > 0 && std::isfinite(state_.PenSize) ? state_.PenSize : 1;
  // The boxes the fill is cut to and the stroke's runs are found in.
  const QRectF box = fill ? inViewBox(8) : inViewBox(2 * width + 8).translated(-strokeShift());
  const double scale = deviceScale();
  const double unitCost = fill ? scale : scale * strokePixelCost();
  const auto at = [&](std::size_t i) { return points[i]; };
  if (count <= kInViewFrom) {
    // A pen of a pixel or less is the painter's thin stroke, cheap whatever
    // it crosses. Otherwise what every edge could cover of the view, then
    // what each edge's reach bounds, tell an ordinary outline before its
    // edges are cut to the view.
    if (!fill && strokePixelCost() <= 1) return 0;
    const double edges = static_cast<double>(closed || fill ? count : count - 1);
    const double most = fill ? box.height() : box.width() + box.height();
    if (!(edges * most * unitCost >= Costly_Outline)) return 0;
    ++t_outlinesWeighed;
    const PathInView::Cover bound = PathInView::OutlineCoverBound(count, closed || fill, at, box);
    if (!((fill ? bound.Rows : bound.Length) * unitCost >= Costly_Outline)) return 0;
  } else {
    ++t_outlinesWeighed;
  }
  const PathInView::Cover c = PathInView::OutlineCover(count, closed || fill, at, box);
  return fill ? c.Rows * unitCost : c.Length * unitCost;
}

std::int64_t Graphics::Outlines_Weighed() { return t_outlinesWeighed; }

namespace {
std::atomic<std::int64_t> g_strokePieces{0};
}  // namespace

bool Graphics::rasterizes() const {
  // A printer or a PDF page writes the path as it is: one call costs it
  // little, and pieces would only lengthen the file.
  const QPaintEngine* engine = painter_->paintEngine();
  return engine && engine->type() == QPaintEngine::Raster;
}

std::int64_t Graphics::Stroke_Pieces() { return g_strokePieces.load(std::memory_order_relaxed); }

template <class Walk>
bool Graphics::strokeInPieces(Walk&& walk, double along, const QRectF& box, QPointF shift) {
  const double width = state_.PenSize > 0 && std::isfinite(state_.PenSize) ? state_.PenSize : 1;
  const double offset = state_.DashOffset;
  const bool dashed = !state_.LineDash.empty();
  // What a unit of length in the painter's coordinates costs.
  const double unitCost = deviceScale() * strokePixelCost();
  // The piece drawn: its points, its cost, where its dashes start; and the
  // two points read last, with their distances along the outline.
  // fresh: the piece's edges not drawn by the piece before.
  std::size_t taken = 0, fresh = 0;
  double cost = 0, pieceAlong = along;
  QPointF last, before;
  double lastAlong = along, beforeAlong = along;
  bool going = true;
  const auto draw = [&] {
    if (dashed) state_.DashOffset = offset + pieceAlong / width;
    usePen();
    pathPointsPainted_ += taken;
    painter_->drawPath(pathBuffer_);
    g_strokePieces.fetch_add(1, std::memory_order_relaxed);
    if (Stroke_Piece_Drawn) Stroke_Piece_Drawn();
    // A job given up ends here, not after seconds of the rest.
    going = !(givenUp_ && givenUp_->load(std::memory_order_relaxed));
  };
  pathBuffer_.clear();
  walk([&](const QPointF& p) {
    if (taken == 0) {
      pathBuffer_.moveTo(p + shift);
      taken = 1;
      last = p;
      return true;
    }
    const double length = std::hypot(p.x() - last.x(), p.y() - last.y());
    const double edge = PathInView::SegmentCover(last, p, box).Length * unitCost;
    if (fresh > 0 && cost + edge > Stroke_Piece_Cost) {
      draw();
      if (!going) return false;
      // The next piece begins with the last edge drawn again: the join
      // with the edge after it is drawn whole.
      pathBuffer_.clear();
      pathBuffer_.moveTo(before + shift);
      pathBuffer_.lineTo(last + shift);
      taken = 2;
      fresh = 0;
      pieceAlong = beforeAlong;
      cost = PathInView::SegmentCover(before, last, box).Length * unitCost;
    }
    pathBuffer_.lineTo(p + shift);
    ++taken;
    ++fresh;
    cost += edge;
    before = last;
    beforeAlong = lastAlong;
    last = p;
    lastAlong += length;
    return true;
  });
  if (going && fresh > 0) draw();
  state_.DashOffset = offset;
  return going;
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
  double cost = -1;
  if (awayFits(points, count, closed, false, &cost)) {
    holdAway(false, points, count, closed);
    return;
  }
  if (count > kInViewFrom) {
    strokeInView(points, count, closed);
    return;
  }
  // A few thousand edges crossing the view at a wide smoothed pen cost the
  // painter seconds in one call: in pieces, as a longer outline is drawn.
  if (count > kDirectPoints) {
    if (cost < 0) cost = OutlineCost(points, count, closed, false);
    if (cost >= Costly_Outline && rasterizes()) {
      strokeSmallInPieces(points, count, closed);
      return;
    }
  }
  strokePoints(points, count, closed);
}

void Graphics::strokeSmallInPieces(const QPointF* points, std::size_t count, bool closed) {
  const QPointF shift = strokeShift();
  const double width = state_.PenSize > 0 && std::isfinite(state_.PenSize) ? state_.PenSize : 1;
  const QRectF box = inViewBox(2 * width + 8).translated(-shift);
  // As strokeInView takes a whole outline in view: a closed one back to its
  // start, and one back at its start takes its first edge again, joined
  // there.
  const bool closing = closed && points[0] != points[count - 1];
  const bool join = count + (closing ? 1 : 0) >= 3 && (closing || points[0] == points[count - 1]);
  const auto walk = [&](auto&& take) {
    for (std::size_t i = 0; i < count; ++i)
      if (!take(points[i])) return;
    if (closing && !take(points[0])) return;
    if (join) take(points[1]);
  };
  strokeInPieces(walk, 0, box, shift);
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
  double along = 0, inView = 0;
  bool open = false;
  eachKept(0, [&](std::size_t i) {
    if (kept++ > 0) {
      const QPointF& a = at(previous);
      const QPointF& b = at(i);
      if (PathInView::SegmentMeets(a, b, box)) {
        inView += PathInView::SegmentCover(a, b, box).Length;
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
  if (inView * deviceScale() * strokePixelCost() >= Costly_Outline && rasterizes()) {
    for (const Run& r : runs) {
      const auto walk = [&](auto&& take) {
        std::size_t taken = 0;
        eachKept(r.from, [&](std::size_t i) { return take(at(i)) && ++taken < r.n; });
      };
      if (!strokeInPieces(walk, r.along, box, shift)) break;
    }
    return true;
  }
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
  const bool whole = runs.size() == 1 && runs[0].second == thin.size();
  // Costly in view, each run is drawn in pieces; the whole outline back at
  // its start takes its first edge again, joined there.
  // First a bound no root is taken for (each edge's |dx| + |dy|, never
  // less than its length in view), which tells an ordinary outline at once.
  const double unitCost = deviceScale() * strokePixelCost();
  double reach = 0;
  for (const auto& [first, n] : runs)
    for (std::size_t i = first + 1; i < first + n; ++i)
      reach += std::abs(thin[i].x() - thin[i - 1].x()) + std::abs(thin[i].y() - thin[i - 1].y());
  double inView = 0;
  if (reach * unitCost >= Costly_Outline)
    for (const auto& run : runs) {
      // Plain locals: a lambda may not name a structured binding before C++20.
      const std::size_t first = run.first;
      inView += PathInView::OutlineCover(
                    run.second, false, [&](std::size_t i) { return thin[first + i]; }, box)
                    .Length;
    }
  if (inView * unitCost >= Costly_Outline && rasterizes()) {
    const bool join = whole && thin.size() >= 3 && thin.front() == thin.back();
    for (std::size_t r = 0; r < runs.size(); ++r) {
      const std::size_t first = runs[r].first, n = runs[r].second;
      const auto walk = [&](auto&& take) {
        for (std::size_t i = 0; i < n; ++i)
          if (!take(thin[first + i])) return;
        if (join) take(thin[1]);
      };
      if (!strokeInPieces(walk, along[r], box, shift)) break;
    }
    return;
  }
  // The whole outline in view: one path, joined where it closes.
  if (whole) {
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
