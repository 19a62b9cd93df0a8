// A polyface mesh's faces: a face of four vertices is drawn as its closed
// outline; the visible edges of the smaller faces are chained into
// outlines, so that faces sharing edges draw as few polygons as possible.
// The chaining keeps the order a plain scan would follow (passes over the
// edges from the last down, the first edge that fits the chain's end
// joining it) but finds each edge through an index by vertex, so that a
// mesh of many faces chains in about linear time.
#include <algorithm>
#include <cstdlib>
#include <limits>

#include "dxf/DXF_Module.h"
#include "dxf/DXF_Polyline.h"

namespace DXF_Module {

namespace {

constexpr std::int64_t kNone = -1;

// Whether a vertex number, either sign, names one of count points.
bool Names_Point(std::int64_t n, std::int64_t count) {
  return n != 0 && n != std::numeric_limits<std::int64_t>::min() && std::abs(n) <= count;
}

// Whether a vertex number names a vertex beyond the count points: damage,
// where 0 only means no vertex.
bool Beyond_Points(std::int64_t n, std::int64_t count) { return n != 0 && !Names_Point(n, count); }

// The edges at each vertex, in the order of the edge list, with the edges
// already chained skipped in near constant time: below[k] leads from a
// chained entry to the nearest one before it in the same vertex's list.
class EdgeIndex {
 public:
  EdgeIndex(const std::vector<Edge>& edges, std::int64_t vertices)
      : edges_(edges), start_(static_cast<std::size_t>(vertices) + 2, 0) {
    for (const Edge& e : edges) {
      ++start_[static_cast<std::size_t>(e.vertex1) + 1];
      if (e.vertex2 != e.vertex1) ++start_[static_cast<std::size_t>(e.vertex2) + 1];
    }
    for (std::size_t v = 1; v < start_.size(); ++v) start_[v] += start_[v - 1];
    items_.resize(static_cast<std::size_t>(start_.back()));
    std::vector<std::int64_t> fill(start_.begin(), start_.end() - 1);
    at1_.resize(edges.size());
    at2_.resize(edges.size());
    for (std::size_t k = 0; k < edges.size(); ++k) {
      const Edge& e = edges[k];
      at1_[k] = fill[static_cast<std::size_t>(e.vertex1)]++;
      items_[static_cast<std::size_t>(at1_[k])] = static_cast<std::int64_t>(k);
      if (e.vertex2 != e.vertex1) {
        at2_[k] = fill[static_cast<std::size_t>(e.vertex2)]++;
        items_[static_cast<std::size_t>(at2_[k])] = static_cast<std::int64_t>(k);
      } else {
        at2_[k] = kNone;
      }
    }
    below_.resize(items_.size());
    for (std::size_t i = 0; i < below_.size(); ++i) below_[i] = static_cast<std::int64_t>(i);
    used_.assign(edges.size(), false);
  }

  // The highest edge not yet chained at vertex v whose index is below
  // limit; kNone when there is none.
  std::int64_t Highest_Below(std::int64_t v, std::int64_t limit) {
    const auto first = items_.begin() + start_[static_cast<std::size_t>(v)];
    const auto last = items_.begin() + start_[static_cast<std::size_t>(v) + 1];
    const auto it = std::lower_bound(first, last, limit);
    if (it == first) return kNone;
    const std::int64_t pos = Alive(static_cast<std::int64_t>(it - items_.begin()) - 1,
                                   start_[static_cast<std::size_t>(v)]);
    return pos == kNone ? kNone : items_[static_cast<std::size_t>(pos)];
  }

  void Use(std::int64_t k) {
    used_[static_cast<std::size_t>(k)] = true;
    below_[static_cast<std::size_t>(at1_[static_cast<std::size_t>(k)])] =
        at1_[static_cast<std::size_t>(k)] - 1;
    if (at2_[static_cast<std::size_t>(k)] != kNone)
      below_[static_cast<std::size_t>(at2_[static_cast<std::size_t>(k)])] =
          at2_[static_cast<std::size_t>(k)] - 1;
  }
  bool Used(std::size_t k) const { return used_[k]; }

 private:
  // The nearest entry at or before pos, in the list that starts at first,
  // whose edge is not chained; the path is shortened as it is walked.
  std::int64_t Alive(std::int64_t pos, std::int64_t first) {
    std::int64_t p = pos;
    while (p >= first && below_[static_cast<std::size_t>(p)] != p)
      p = below_[static_cast<std::size_t>(p)];
    const std::int64_t found = p >= first ? p : kNone;
    std::int64_t q = pos;
    while (q >= first && below_[static_cast<std::size_t>(q)] != q) {
      const std::int64_t next = below_[static_cast<std::size_t>(q)];
      below_[static_cast<std::size_t>(q)] = found == kNone ? first - 1 : found;
      q = next;
    }
    return found;
  }

  const std::vector<Edge>& edges_;
  std::vector<std::int64_t> start_;
  std::vector<std::int64_t> items_;
  std::vector<std::int64_t> at1_;
  std::vector<std::int64_t> at2_;
  std::vector<std::int64_t> below_;
  std::vector<bool> used_;
};

}  // namespace

std::vector<std::vector<std::int64_t>> Chain_Edges(const std::vector<Edge>& edges) {
  std::vector<std::vector<std::int64_t>> outlines;
  if (edges.size() < 2) return outlines;
  std::int64_t top = 0;
  for (const Edge& e : edges) top = std::max({top, e.vertex1, e.vertex2});
  EdgeIndex index(edges, top);
  constexpr std::int64_t kAll = std::numeric_limits<std::int64_t>::max();
  std::size_t next = 0;
  for (;;) {
    while (next < edges.size() && index.Used(next)) ++next;
    if (next == edges.size()) break;
    std::vector<std::int64_t> chain{edges[next].vertex1, edges[next].vertex2};
    index.Use(static_cast<std::int64_t>(next));
    // One pass visits the edges from the last down; after a join it goes on
    // below the edge joined, with the chain's new end. A pass that joins
    // nothing ends the outline.
    std::int64_t limit = kAll;
    for (;;) {
      const std::int64_t end = chain.back();
      const std::int64_t k = index.Highest_Below(end, limit);
      if (k == kNone) {
        if (limit == kAll) break;
        limit = kAll;
        continue;
      }
      const Edge& e = edges[static_cast<std::size_t>(k)];
      chain.push_back(e.vertex1 == end ? e.vertex2 : e.vertex1);
      index.Use(k);
      limit = k;
    }
    outlines.push_back(std::move(chain));
  }
  return outlines;
}

void Polyface_Output(const std::vector<Point3D>& points, const std::vector<Face>& faces,
                     PolylineSink& sink) {
  const auto count = static_cast<std::int64_t>(points.size());
  auto point = [&](std::int64_t n) -> const Point3D& {
    return points[static_cast<std::size_t>(n - 1)];
  };
  std::vector<Edge> edges;
  for (const Face& f : faces) {
    // A face naming a vertex the mesh lacks is left out whole, and told;
    // the faces that are right are read.
    const auto beyond = [&](auto first, auto last) {
      return std::any_of(first, last, [&](std::int64_t n) { return Beyond_Points(n, count); });
    };
    if (f[3] > 0) {
      if (beyond(f.begin(), f.end())) {
        g_state.Faces_Left_Out += 1;
        continue;
      }
      // Four corners; an invisible or missing one (negative, 0) is passed
      // over, the outline going straight on to the next; a face whose
      // first corner is invisible is drawn by none.
      if (f[0] <= 0) continue;
      std::vector<double> xs{point(f[0]).x};
      std::vector<double> ys{point(f[0]).y};
      for (int k = 1; k < 4; ++k) {
        const bool shown = f[static_cast<std::size_t>(k)] > 0;
        xs.push_back(shown ? point(f[static_cast<std::size_t>(k)]).x : xs.back());
        ys.push_back(shown ? point(f[static_cast<std::size_t>(k)]).y : ys.back());
      }
      xs.push_back(xs.front());
      ys.push_back(ys.front());
      sink.Polygon(std::move(xs), std::move(ys));
      continue;
    }
    // Three corners or fewer: each visible edge, to the next corner given
    // (back to the first after the last).
    if (beyond(f.begin(), f.begin() + 3)) {
      g_state.Faces_Left_Out += 1;
      continue;
    }
    if (f[0] == 0) continue;
    for (std::size_t j = 0; j < 3; ++j) {
      const std::int64_t n = f[j];
      if (n <= 0) continue;
      const std::int64_t to = j == 2 || f[j + 1] == 0 ? f[0] : f[j + 1];
      edges.push_back(Edge{n, std::abs(to)});
    }
  }
  for (const std::vector<std::int64_t>& chain : Chain_Edges(edges)) {
    std::vector<double> xs;
    std::vector<double> ys;
    xs.reserve(chain.size());
    ys.reserve(chain.size());
    for (const std::int64_t n : chain) {
      xs.push_back(point(n).x);
      ys.push_back(point(n).y);
    }
    sink.Polygon(std::move(xs), std::move(ys));
  }
}

}  // namespace DXF_Module
