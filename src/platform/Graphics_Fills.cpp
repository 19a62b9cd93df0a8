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

void Graphics::FillPathPoints(const QPointF* points, std::size_t count, bool closed) {
  if (count == 0) return;
  if (records_) recordPathBounds("FillPath", points, count);
  if (!painter_) return;
  if (following_) reachPoints(points, count, false);
  double cost = -1;
  if (awayFits(points, count, closed, true, &cost)) {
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
      // Edges crossing the view by the thousand cost the painter seconds in
      // one call: ours fills them in bands of rows that a job given up ends
      // between, the same pixels.
      const auto costly = [&] {
        const PathInView::Cover c = PathInView::OutlineCover(
            filled.size(), true, [&](std::size_t i) { return filled[i]; }, box);
        return c.Rows * deviceScale() >= Costly_Outline;
      };
      if (PolygonFill::Fills(*painter_) &&
          (filled.size() > PolygonFill::kPainterMostPoints || costly())) {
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
  // A few thousand edges crossing the view by hundreds of rows each cost
  // the painter seconds in one call: our own fill draws them in bands of
  // rows, the same pixels.
  if (count > kDirectPoints && PolygonFill::Fills(*painter_)) {
    if (cost < 0) cost = OutlineCost(points, count, closed, true);
    if (cost >= Costly_Outline) {
      flushStrokes();
      ++bigFills_;
      PolygonFill::Fill(*painter_, points, count, false, state_.DrawingColor, state_.AntiAlias,
                        givenUp_);
      return;
    }
  }
  // Held, the path is built from the points as pathThrough builds it.
  if (holdFill(kHeldPath, points, count, closed)) {
    pathPointsPainted_ += count;
    return;
  }
  useBrush();
  painter_->drawPath(pathThrough(points, count, closed, QPointF()));
}
