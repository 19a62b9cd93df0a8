// The part of a long outline that a surface can show: points closer than a
// fraction of a pixel to the one kept before them left out, the fill's
// outline cut to a box around the surface, and the stroke's runs of
// segments that meet it. A polygon of millions of points is then painted
// with about as many as the view has room for, and the painter never builds
// a path of them all.
#pragma once

#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <vector>

namespace PathInView {

// Into out, the points each farther than within from the point kept before
// it, the first and the last point always kept: the outline strays within
// from the one through every point.
void Thin(const QPointF* points, std::size_t count, double within, std::vector<QPointF>& out);
// The indices of the same points from index from on (one it keeps),
// handed to kept one by one, in order, until it answers false.
template <class Kept>
void ForEachKeptIndex(const QPointF* points, std::size_t count, double within, std::size_t from,
                      Kept&& kept) {
  if (from >= count) return;
  const double w2 = within * within;
  QPointF last = points[from];
  if (!kept(from)) return;
  for (std::size_t i = from + 1; i + 1 < count; ++i) {
    const QPointF d = points[i] - last;
    if (d.x() * d.x() + d.y() * d.y() > w2) {
      last = points[i];
      if (!kept(i)) return;
    }
  }
  if (count > from + 1) kept(count - 1);
}
// The same points handed to kept one by one, in order, for a caller that
// takes them in a form of its own rather than beside the points.
template <class Kept>
void ForEachKept(const QPointF* points, std::size_t count, double within, Kept&& kept) {
  ForEachKeptIndex(points, count, within, 0, [&](std::size_t i) {
    kept(points[i]);
    return true;
  });
}
// The same, the points kept moved to the front of points, which then holds
// only them.
void ThinInPlace(std::vector<QPointF>& points, double within);
// How many points Thin keeps.
std::size_t ThinnedCount(const QPointF* points, std::size_t count, double within);

// Into out, the closed polygon through the points cut to the box: wherever
// inside the box, it winds around a point as often as the polygon does, so
// that a fill of it (even-odd or winding) paints there what the polygon's
// fill paints; outside the box it runs along the box's edges. out may hold
// fewer than three points (nothing of the polygon lies in the box).
void ClipPolygon(const std::vector<QPointF>& points, const QRectF& box, std::vector<QPointF>& out);
// The same for the points Thin keeps of count points at within, read as the
// first pass that cuts goes, with no thinned copy of them all first.
void ClipThinned(const QPointF* points, std::size_t count, double within, const QRectF& box,
                 std::vector<QPointF>& out);

// Whether the box of the segment from a to b meets the box.
inline bool SegmentMeets(const QPointF& a, const QPointF& b, const QRectF& box) {
  return !(std::max(a.x(), b.x()) < box.left() || std::min(a.x(), b.x()) > box.right() ||
           std::max(a.y(), b.y()) < box.top() || std::min(a.y(), b.y()) > box.bottom());
}

// The part of the segment from a to b inside the box: its length there and
// the rows (unit steps across y) it crosses there, in the box's units.
struct Cover {
  double Length = 0;
  double Rows = 0;
  Cover& operator+=(const Cover& c) {
    Length += c.Length;
    Rows += c.Rows;
    return *this;
  }
};
inline Cover SegmentCover(const QPointF& a, const QPointF& b, const QRectF& box) {
  const double dx = b.x() - a.x(), dy = b.y() - a.y();
  const auto inside = [&](const QPointF& p) {
    return p.x() >= box.left() && p.x() <= box.right() && p.y() >= box.top() &&
           p.y() <= box.bottom();
  };
  double t0 = 0, t1 = 1;
  if (!inside(a) || !inside(b)) {
    // Cut to the box one side after the other (Liang and Barsky's way).
    const auto side = [&](double p, double q) {
      if (p == 0) return q >= 0;
      const double t = q / p;
      if (p < 0) {
        if (t > t1) return false;
        t0 = std::max(t0, t);
      } else {
        if (t < t0) return false;
        t1 = std::min(t1, t);
      }
      return true;
    };
    if (!side(-dx, a.x() - box.left()) || !side(dx, box.right() - a.x()) ||
        !side(-dy, a.y() - box.top()) || !side(dy, box.bottom() - a.y()) || !(t1 > t0))
      return {};
  }
  const double part = t1 - t0;
  return {std::sqrt(dx * dx + dy * dy) * part, std::abs(dy) * part};
}
// The same summed over the segments through count points at(0) … at(count
// - 1), and back to the first where closed: one pass, no copy.
template <class At>
Cover OutlineCover(std::size_t count, bool closed, At&& at, const QRectF& box) {
  Cover c;
  if (count < 2) return c;
  QPointF previous = at(0);
  for (std::size_t i = 1; i < count; ++i) {
    const QPointF p = at(i);
    c += SegmentCover(previous, p, box);
    previous = p;
  }
  if (closed) c += SegmentCover(previous, at(0), box);
  return c;
}

// A bound on OutlineCover with no cut and no root: each segment's |dx| +
// |dy| (never less than its length) and |dy|, each at most what a segment
// can cover of the box (its width and height; its height). It tells an
// ordinary outline at once.
template <class At>
Cover OutlineCoverBound(std::size_t count, bool closed, At&& at, const QRectF& box) {
  Cover c;
  if (count < 2) return c;
  const double across = box.width() + box.height(), rows = box.height();
  const auto add = [&](const QPointF& a, const QPointF& b) {
    const double dx = std::abs(b.x() - a.x()), dy = std::abs(b.y() - a.y());
    c.Length += std::min(dx + dy, across);
    c.Rows += std::min(dy, rows);
  };
  QPointF previous = at(0);
  for (std::size_t i = 1; i < count; ++i) {
    const QPointF p = at(i);
    add(previous, p);
    previous = p;
  }
  if (closed) add(previous, at(0));
  return c;
}

// The runs of consecutive segments whose boxes meet the box, each as the
// index of its first point, its count of points and its distance from the
// first point along the outline: run(first, count, along). A segment
// wholly outside the box ends a run.
void VisibleRuns(const std::vector<QPointF>& points, const QRectF& box,
                 const std::function<void(std::size_t, std::size_t, double)>& run);

}  // namespace PathInView
