// The edges of an outline of many thousand points found near a point
// without walking them all, for the hit test and the snaps of a point list
// (a hatch's boundary of a million sides): the edges kept in a grid of
// cells over the outline's box; and for each of the four rays of the
// point-in-polygon vote, the edges far along the ray counted by a table of
// their parities rather than one by one. Every answer is the one the walk
// over every edge gives.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "platform/SmallDoubleArray.h"

namespace Geometrie {

class OutlineSearch {
 public:
  // Below this many edges the walk over every edge is as quick.
  static constexpr long kMinEdges = 2048;
  // Above this many the search takes longer to make than a hover or a
  // click may take (its sort of the events): such an outline's search is
  // made away from the window's thread, its edges walked until it is ready.
  static constexpr long kMostEdges = 1 << 18;
  // Above this many no search is made at all and the edges are always
  // walked, which costs no memory: at this bound the search holds about
  // 200 MB and its making some 450 MB at its peak, the copy of the points
  // its maker reads included.
  static constexpr long kMostAway = 1 << 22;

  // Of the outline X, Y (the same arrays, unchanged, are given to every
  // question); not usable when a coordinate is not a finite number, or its
  // edges would fill too many cells, nor when *stop, looked at between the
  // steps of its making, was set (a job given up ends early).
  OutlineSearch(DoubleView X, DoubleView Y, const std::atomic<bool>* stop = nullptr);
  bool Usable() const { return usable_; }
  // Calls edge(i) for every edge i (from point i - 1 to point i) whose box
  // comes within r of (x, y), and for some others, some more than once.
  // False, with nothing called, when the area is too large to look at cell
  // by cell: the caller walks every edge.
  template <class F>
  bool ForEdgesNear(double x, double y, double r, F&& edge) const {
    long c0, c1, r0, r1;
    if (!CellsAround(x, y, r, c0, c1, r0, r1)) return false;
    for (long row = r0; row <= r1; ++row)
      for (long col = c0; col <= c1; ++col) {
        const std::size_t cell = static_cast<std::size_t>(row * cols_ + col);
        for (std::uint32_t k = start_[cell]; k < start_[cell + 1]; ++k) edge(long(edges_[k]));
      }
    return true;
  }
  // Point_In_Polygon(x, y, X, Y) for a point whose coordinates are numbers.
  bool Contains(double x, double y, DoubleView X, DoubleView Y) const;
  // The edges the last Contains looked at one by one (for tests).
  mutable std::int64_t edgesRead = 0;

 private:
  // The rays along one axis: the ends of the edges not parallel to them,
  // as events on the axis across (each edge's band is where exactly one of
  // its two events lies at or below the point's coordinate), in order.
  struct Across {
    std::vector<std::uint32_t> events;  // edge * 2 + end (0: its start, 1: its end)
    std::vector<std::uint32_t> edges;   // the edges not parallel to the rays
    // Those whose start a ray through it passes over (Vote::VertexPassed),
    // by their start's coordinate across.
    std::vector<std::uint32_t> passed;
  };
  // One ray: the edges in order of their key (far along the ray when above
  // the point's position), and the parity of the events of each block of
  // them below each block of events.
  struct Far {
    std::vector<std::uint32_t> byKey;  // key descending
    std::vector<std::uint64_t> table;  // row per event block, bit per key block
    std::size_t rowWords = 0;
  };
  bool CellsAround(double x, double y, double r, long& c0, long& c1, long& r0, long& r1) const;
  bool Cell(double x, double y, long& col, long& row) const;
  double Key(int ray, DoubleView X, DoubleView Y, long i) const;
  bool FarOdd(int ray, double c, double q, DoubleView X, DoubleView Y) const;
  bool ClearlyParallel(bool horizontal, DoubleView X, DoubleView Y, long i) const;

  bool usable_ = false;
  double x0_ = 0, y0_ = 0, cw_ = 1, ch_ = 1, x1_ = 0, y1_ = 0;
  long cols_ = 1, rows_ = 1;
  std::vector<std::uint32_t> start_, edges_;
  double xBound_ = 0, yBound_ = 0;
  std::size_t eventBlock_ = 1, keyBlock_ = 1;
  Across across_[2];  // the vertical rays' (across x), the horizontal rays' (across y)
  Far far_[4];        // in the vote's order: +x, +y, -y, -x
};

}  // namespace Geometrie
