#include "platform/PathInView.h"

#include <cmath>

namespace PathInView {

void Thin(const QPointF* points, std::size_t count, double within, std::vector<QPointF>& out) {
  out.clear();
  ForEachKept(points, count, within, [&](const QPointF& p) { out.push_back(p); });
}

void ThinInPlace(std::vector<QPointF>& points, double within) {
  // Each point kept is compared with the last one kept, as a copy: the
  // points are only ever moved towards the front.
  QPointF* p = points.data();
  std::size_t kept = 0;
  ForEachKeptIndex(p, points.size(), within, 0, [&](std::size_t i) {
    p[kept++] = p[i];
    return true;
  });
  points.resize(kept);
}

std::size_t ThinnedCount(const QPointF* points, std::size_t count, double within) {
  std::size_t n = 0;
  ForEachKept(points, count, within, [&](const QPointF&) { ++n; });
  return n;
}

namespace {

// One edge of the box as a half-plane: inside when coordinate c (x or y)
// lies on the inner side of the edge's value.
struct BoxEdge {
  bool vertical;  // the edge is a line x = value
  bool keepAbove;
  double value;
  bool Inside(const QPointF& p) const {
    const double c = vertical ? p.x() : p.y();
    return keepAbove ? c >= value : c <= value;
  }
  QPointF Cross(const QPointF& a, const QPointF& b) const {
    if (vertical) {
      const double t = (value - a.x()) / (b.x() - a.x());
      return {value, a.y() + (b.y() - a.y()) * t};
    }
    const double t = (value - a.y()) / (b.y() - a.y());
    return {a.x() + (b.x() - a.x()) * t, value};
  }
};

// The points a pass reads: a list, or the points Thin keeps of a longer
// one, met as they are read rather than copied first.
struct ListSource {
  const std::vector<QPointF>& in;
  std::size_t Size() const { return in.size(); }
  const QPointF& Last() const { return in.back(); }
  template <class F>
  void Each(F&& f) const {
    for (const QPointF& p : in) f(p);
  }
};

struct ThinnedSource {
  const QPointF* points;
  std::size_t count;
  double within;
  std::size_t Size() const { return count; }
  // Thin always keeps the last point.
  const QPointF& Last() const { return points[count - 1]; }
  template <class F>
  void Each(F&& f) const {
    ForEachKept(points, count, within, f);
  }
};

// One pass of the polygon's cut (Sutherland and Hodgman's): the parts
// beyond the edge give way to the edge itself, which leaves the winding
// around every point inside unchanged.
template <class Source>
void CutBy(const BoxEdge& e, const Source& in, std::vector<QPointF>& out) {
  out.clear();
  if (in.Size() == 0) return;
  QPointF prev = in.Last();
  bool prevIn = e.Inside(prev);
  in.Each([&](const QPointF& cur) {
    const bool curIn = e.Inside(cur);
    if (curIn != prevIn) out.push_back(e.Cross(prev, cur));
    if (curIn) out.push_back(cur);
    prev = cur;
    prevIn = curIn;
  });
}

// How many points CutBy(e, in, …) gives, and whether any point of in lies
// outside (else the pass gives in back as it is).
template <class Source>
std::size_t CutSize(const BoxEdge& e, const Source& in, bool& cuts) {
  cuts = false;
  if (in.Size() == 0) return 0;
  std::size_t size = 0;
  bool prevIn = e.Inside(in.Last());
  in.Each([&](const QPointF& cur) {
    const bool curIn = e.Inside(cur);
    size += static_cast<std::size_t>(curIn != prevIn) + static_cast<std::size_t>(curIn);
    cuts = cuts || !curIn;
    prevIn = curIn;
  });
  return size;
}

// The cut of the points first read from first: an outline of millions of
// points is cut holding at most two lists besides it, each made at its
// size; a pass that cuts nothing is left out, and the list a pass read
// goes once the next is made.
template <class Source>
void ClipFrom(const Source& first, const QRectF& box, std::vector<QPointF>& out) {
  const BoxEdge edges[4] = {{true, true, box.left()},
                            {true, false, box.right()},
                            {false, true, box.top()},
                            {false, false, box.bottom()}};
  std::vector<QPointF> a, b;
  const std::vector<QPointF>* cut = nullptr;
  for (const BoxEdge& e : edges) {
    bool cuts = false;
    const std::size_t size = cut ? CutSize(e, ListSource{*cut}, cuts) : CutSize(e, first, cuts);
    if (!cuts) continue;
    std::vector<QPointF>& into = cut == &a ? b : a;
    into.clear();
    into.reserve(size);
    if (cut)
      CutBy(e, ListSource{*cut}, into);
    else
      CutBy(e, first, into);
    if (cut == &a) std::vector<QPointF>().swap(a);
    if (cut == &b) std::vector<QPointF>().swap(b);
    cut = &into;
  }
  if (cut) {
    out.swap(cut == &a ? a : b);
    return;
  }
  out.clear();
  out.reserve(first.Size());
  first.Each([&](const QPointF& p) { out.push_back(p); });
}

}  // namespace

void ClipPolygon(const std::vector<QPointF>& points, const QRectF& box, std::vector<QPointF>& out) {
  ClipFrom(ListSource{points}, box, out);
}

void ClipThinned(const QPointF* points, std::size_t count, double within, const QRectF& box,
                 std::vector<QPointF>& out) {
  ClipFrom(ThinnedSource{points, count, within}, box, out);
}

void VisibleRuns(const std::vector<QPointF>& points, const QRectF& box,
                 const std::function<void(std::size_t, std::size_t, double)>& run) {
  const std::size_t n = points.size();
  if (n < 2) return;
  double along = 0, runAlong = 0;
  std::size_t start = 0;
  bool open = false;
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const bool in = SegmentMeets(points[i], points[i + 1], box);
    if (in && !open) {
      start = i;
      runAlong = along;
      open = true;
    } else if (!in && open) {
      run(start, i - start + 1, runAlong);
      open = false;
    }
    along += std::hypot(points[i + 1].x() - points[i].x(), points[i + 1].y() - points[i].y());
  }
  if (open) run(start, n - start, runAlong);
}

}  // namespace PathInView
