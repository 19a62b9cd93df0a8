/*
 * Draws and fills the surface's basic shapes. The drawing methods follow one order: record the
 * call, return if there is no painter, report the area touched, then draw. Lines, rectangles,
 * ovals and filled polygons are first offered to holdStroke or holdFill, and are painted here only
 * when these decline; the other outlines and fills go to the painter, except arcs, which become
 * points for strokePoints. Outlines are moved by strokeShift while fills stay where they are
 * given, and reach is told which of the two it is by its last argument.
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

// Makes a new polygon, so moving it by the stroke's shift leaves the caller's points alone.
QPolygonF ToPolygon(const std::vector<QPointF>& points) {
  return QPolygonF(QList<QPointF>(points.begin(), points.end()));
}

// Lays points out as a record holds them, x before y: (1,2), (3,4) becomes 1, 2, 3, 4. No points
// give an empty list.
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

void Graphics::DrawLine(double x1, double y1, double x2, double y2) {
  if (records_) record("DrawLine", {x1, y1, x2, y2});
  if (!painter_) return;
  // A line may run leftward or upward: from (50,10) to (20,40) the box has width -30 until it is
  // normalized to start at 20.
  if (following_) reach(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized(), true);
  const QPointF s = strokeShift();
  const QPointF ends[2] = {QPointF(x1, y1), QPointF(x2, y2)};
  // The ends go in unmoved with the shift beside them; when the line is not held, the shift is
  // added to both ends below.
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
  // The shift is already in the corner, so a null one is passed: the second entry is a size, which
  // a shift must not change.
  if (holdStroke(kHeldRect, box, 2, false, QPointF())) return;
  usePen();
  painter_->drawRect(QRectF(x, y, w, h).translated(s));
}

void Graphics::FillRectangle(double x, double y, double w, double h) {
  if (records_) record("FillRectangle", {x, y, w, h});
  if (!painter_) return;
  if (following_) reach(QRectF(x, y, w, h).normalized(), false);
  const QPointF box[2] = {QPointF(x, y), QPointF(w, h)};
  // Once held, the fill must not be painted here too: a translucent colour would be laid on twice.
  if (holdFill(kHeldRect, box, 2, false)) return;
  useBrush();
  painter_->drawRect(QRectF(x, y, w, h));
}

void Graphics::DrawRoundRectangle(double x, double y, double w, double h, double arcW,
                                  double arcH) {
  if (records_) record("DrawRoundRectangle", {x, y, w, h, arcW, arcH});
  if (!painter_) return;
  if (following_) reach(QRectF(x, y, w, h).normalized(), true);
  usePen();
  // The arcs are given as the corner ovals' full width and height, while the painter takes radii:
  // an arcW of 10 is a radius of 5.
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
  // The whole oval's box is reported, however short the arc, so the area may be larger than what
  // is drawn.
  if (following_) reach(QRectF(x, y, w, h).normalized(), true);
  // AppendArcPoints only adds to the list, so the last arc's points must go first; the vector
  // keeps its room for the next one.
  arcBuffer_.clear();
  AppendArcPoints(arcBuffer_, QPointF(x + w / 2, y + h / 2), w / 2, h / 2, start, sweep);
  strokePoints(arcBuffer_.data(), arcBuffer_.size(), false);
}

// Appends an arc's points, both ends included, with angles in radians. A radius of 50 gives a step
// of about 0.0566, so a full turn takes 112 chords and 113 points. A negative sweep turns the
// other way.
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
  // The test keeps a tiny or zero radius out of the division and the arc cosine, which would give
  // no number. The cap of an eighth of a turn rules below a radius of about 0.26.
  if (r > kArcStray) step = std::min(step, 2 * std::acos(1 - kArcStray / r));
  step = std::max(step, 0.001);
  // The small allowance keeps rounding from adding a chord: a sweep of two steps that divides to a
  // hair over 2 still counts 2, not 3.
  const double count = std::ceil(std::abs(sweep) / step - 1e-9);
  points.emplace_back(cx + rx * std::cos(start), cy + ry * std::sin(start));
  // No sweep leaves the one starting point, not two equal ones.
  if (sweep == 0) return;
  // Not a number, or more turns than an arc has: the ends joined.
  if (!(count <= 8192)) {
    // The test above is written negated because a NaN fails every comparison, and must not reach
    // the cast to int. A full turn at the least step takes 6284 chords, so it stays under the
    // limit.
    points.push_back(end);
    return;
  }
  // Each point the last turned by the step: two products instead of a
  // cosine and a sine.
  const int n = std::max(1, static_cast<int>(count));
  // A sweep far smaller than a step counts 0 chords; raising n to 1 keeps this division defined.
  const double turnCos = std::cos(sweep / n), turnSin = std::sin(sweep / n);
  double u = std::cos(start), v = std::sin(start);
  for (int i = 1; i < n; ++i) {
    // Kept apart from u, since the next line still needs the old u.
    const double nu = u * turnCos - v * turnSin;
    v = u * turnSin + v * turnCos;
    u = nu;
    points.emplace_back(cx + rx * u, cy + ry * v);
  }
  // The end is computed from its own angle, so rounding gathered over the turns does not move it.
  points.push_back(end);
}

void Graphics::DrawPolyline(const std::vector<QPointF>& points) {
  // The points are flattened only when records are kept, sparing the copy otherwise.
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
  // The count is tested first, so a polygon of more than INT_MAX points is not offered for
  // holding.
  if (points.size() <= static_cast<std::size_t>(INT_MAX) &&
      holdFill(kHeldPolygon, points.data(), points.size(), false))
    return;
  useBrush();
  // By the even-odd rule parts covered twice stay empty: the middle of a five-pointed star drawn
  // in one stroke is a hole.
  painter_->drawPolygon(ToPolygon(points), Qt::OddEvenFill);
}

void Graphics::DrawPath(const QPainterPath& path) {
  if (records_) {
    const QRectF b = path.boundingRect();
    record("DrawPath", {b.x(), b.y(), b.width(), b.height()});
  }
  if (!painter_) return;
  // The control points' box always encloses the curves and is quicker to find than the exact
  // bounds recorded above, though it may be larger.
  if (following_) reach(path.controlPointRect(), true);
  usePen();
  const QPointF s = strokeShift();
  // Moving a path makes a new one, so an unshifted path is drawn as it is.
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
  // Unlike FillPolygon, this fills by the rule the path itself carries.
  painter_->drawPath(path);
}

// Needs at least one point, as the first is read unasked. Points (2,3), (10,3), (10,9) are
// recorded as 2, 3, 8, 6, in the order DrawPath and FillPath use.
void Graphics::recordPathBounds(const char* kind, const QPointF* points, std::size_t count) {
  // The bounds a path through the points gives.
  const QRectF box = BoundsOfPoints(points, count);
  record(kind, {box.left(), box.top(), box.width(), box.height()});
}
