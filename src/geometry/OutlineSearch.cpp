/*
 * Answers whether a point lies inside a long outline, and finds the grid cells around a point,
 * without visiting every edge. The constructor makes a grid listing the edges by cell, then, for
 * each of four rays, an order of the edges and a parity table. A question splits the edges for
 * each ray in two: those lying wholly ahead of the point are counted by parity, the others are
 * tested singly from the point's own cell. Both halves recompute the same margins and keys from
 * the point arrays, so the split holds only while those arrays stay unchanged.
 */
#include "geometry/OutlineSearch.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/PolygonVote.h"

namespace Geometrie {

namespace {

// The rays in the vote's order: +x, +y, -y, -x.
bool SearchHorizontal(int ray) { return ray == 0 || ray == 3; }
bool SearchPlus(int ray) { return ray == 0 || ray == 1; }

// How far a computed crossing may lie from the edge it was computed on: a
// large multiple of the rounding of the values it is computed from, so that
// an edge whose span lies further than this beyond the point counts for a
// ray whatever the rounding.
constexpr double kSlack = 1e-11;

// An event's place on the axis across: its value, then the ends counted at
// the value itself (at or beyond the start of an edge rising across it)
// before those counted only past it.
struct SearchEvent {
  double v;
  std::uint32_t code;
  std::uint8_t type;  // 0: counted from v on, 1: counted past v
};

// The code breaks the last ties, so no two events compare equal, and FarOdd can tell from this
// comparison alone whether an event was sorted before a given one.
bool SearchEventLess(const SearchEvent& a, const SearchEvent& b) {
  if (a.v != b.v) return a.v < b.v;
  if (a.type != b.type) return a.type < b.type;
  return a.code < b.code;
}

}  // namespace

namespace {

double SearchAcross(bool horizontal, DoubleView X, DoubleView Y, long vertex) {
  return horizontal ? Y[vertex] : X[vertex];
}

// Rebuilds an event from its code: 6 is the start of edge 3, 7 its end. The types put an edge's
// start inside its band and its end outside: from 2 to 5 the band is 2 <= c < 5, from 5 to 2 it is
// 2 < c <= 5. With both ends at one value, the band is that value alone.
SearchEvent SearchEventOf(bool horizontal, DoubleView X, DoubleView Y, std::uint32_t code) {
  const long i = static_cast<long>(code >> 1);
  const bool atEnd = (code & 1) != 0;
  const double s = SearchAcross(horizontal, X, Y, i - 1), t = SearchAcross(horizontal, X, Y, i);
  const std::uint8_t type = s < t ? 0 : s > t ? 1 : (atEnd ? 1 : 0);
  return {atEnd ? t : s, code, type};
}

// The margins of edge i for the horizontal and the vertical rays (zero
// where the rays are parallel to it).
void SearchMargins(DoubleView X, DoubleView Y, long i, double xBound, double yBound, double& mH,
                   double& mV) {
  const EquationDroite e = Vote::EdgeEquation(X, Y, i);
  const double sx = X[i - 1], sy = Y[i - 1], ex = X[i], ey = Y[i];
  mH = 0;
  mV = 0;
  if (!Vote::ParallelToRay(true, e)) {
    // The 1 keeps the margin above zero near the origin. Dividing by ad widens it for nearly flat
    // edges: terms summing to 300 over a slope of 0.01 add 30000 to the base, a margin of about
    // 3e-7.
    double base = 1 + std::abs(sx) + std::abs(ex);
    if (e.dd) base += (std::abs(sy) + std::abs(ey) + std::abs(e.bd) + yBound) / std::abs(e.ad);
    mH = kSlack * base;
  }
  if (!Vote::ParallelToRay(false, e))
    mV = kSlack * (1 + std::abs(sy) + std::abs(ey) + std::abs(e.bd) + xBound * std::abs(e.ad));
}

}  // namespace

OutlineSearch::OutlineSearch(DoubleView X, DoubleView Y, const std::atomic<bool>* stop) {
  // Asked between the steps of the making: a search stopped is not usable.
  auto stopped = [stop] { return stop && stop->load(std::memory_order_relaxed); };
  const long n = X.LastIndex();
  // Points 0 to n give the edges 1 to n. The upper bound keeps twice an edge number plus one
  // within a 32-bit event code.
  if (n < 1 || Y.LastIndex() != n || n >= (1L << 30)) return;
  double minX = X[0], maxX = X[0], minY = Y[0], maxY = Y[0];
  for (long i = 0; i <= n; ++i) {
    // A NaN would break the ordering the sorts need, and an infinite coordinate would leave no
    // finite cell size.
    if (!std::isfinite(X[i]) || !std::isfinite(Y[i])) return;
    minX = std::min(minX, X[i]);
    maxX = std::max(maxX, X[i]);
    minY = std::min(minY, Y[i]);
    maxY = std::max(maxY, Y[i]);
  }
  xBound_ = std::max(std::abs(minX), std::abs(maxX));
  yBound_ = std::max(std::abs(minY), std::abs(maxY));

  // Each edge's box, widened by its margins: every point whose rays it may
  // count one by one lies in it.
  std::vector<double> mH(static_cast<std::size_t>(n + 1)), mV(static_cast<std::size_t>(n + 1));
  x0_ = y0_ = std::numeric_limits<double>::infinity();
  x1_ = y1_ = -std::numeric_limits<double>::infinity();
  for (long i = 1; i <= n; ++i) {
    SearchMargins(X, Y, i, xBound_, yBound_, mH[std::size_t(i)], mV[std::size_t(i)]);
    x0_ = std::min(x0_, std::min(X[i - 1], X[i]) - mH[std::size_t(i)]);
    x1_ = std::max(x1_, std::max(X[i - 1], X[i]) + mH[std::size_t(i)]);
    y0_ = std::min(y0_, std::min(Y[i - 1], Y[i]) - mV[std::size_t(i)]);
    y1_ = std::max(y1_, std::max(Y[i - 1], Y[i]) + mV[std::size_t(i)]);
  }
  if (!std::isfinite(x0_) || !std::isfinite(x1_) || !std::isfinite(y0_) || !std::isfinite(y1_))
    return;
  // About one cell an edge, as square as the box allows.
  const double W = x1_ - x0_, H = y1_ - y0_;
  const double cells = static_cast<double>(n);
  if (W > 0 && H > 0) {
    // For 4096 edges in a box of 200 by 50 this gives sqrt(4096 * 4) = 128 columns and 4096 / 128
    // = 32 rows, so cells of 1.5625 both ways.
    cols_ = std::clamp<long>(std::lround(std::sqrt(cells * W / H)), 1, n);
    rows_ = std::clamp<long>(n / cols_, 1, n);
  } else if (W > 0) {
    cols_ = n;
  } else if (H > 0) {
    rows_ = n;
  }
  // A box without extent along an axis has one cell there; the size 1 avoids a division by zero in
  // colOf and rowOf.
  cw_ = W > 0 ? W / static_cast<double>(cols_) : 1;
  ch_ = H > 0 ? H / static_cast<double>(rows_) : 1;
  auto colOf = [&](double x) {
    // A value on the box's far side would floor to cols_, one past the last column, so it is put
    // in the last one.
    return std::clamp<long>(static_cast<long>(std::floor((x - x0_) / cw_)), 0, cols_ - 1);
  };
  auto rowOf = [&](double y) {
    return std::clamp<long>(static_cast<long>(std::floor((y - y0_) / ch_)), 0, rows_ - 1);
  };
  start_.assign(static_cast<std::size_t>(cols_ * rows_ + 1), 0);
  std::size_t incidences = 0;
  const std::size_t most = static_cast<std::size_t>(n) * 12 + 65536;
  for (int pass = 0; pass < 2; ++pass) {
    if (stopped()) return;
    std::vector<std::uint32_t> at;
    if (pass == 1) {
      // The first pass left each cell's count one place to the right; the running sum turns counts
      // into offsets. Counts 2, 0, 3 are held as 0, 2, 0, 3 and become 0, 2, 2, 5, so cell 2 owns
      // edges_[2] to edges_[4].
      for (std::size_t k = 1; k < start_.size(); ++k) start_[k] += start_[k - 1];
      edges_.resize(start_.back());
      // The write positions are a copy because start_ must keep the cells' first positions for the
      // questions.
      at.assign(start_.begin(), start_.end() - 1);
    }
    for (long i = 1; i <= n; ++i) {
      const std::size_t k = static_cast<std::size_t>(i);
      // These are the margins that widened the box, so a point within an edge's widened box falls
      // in a cell that lists the edge. Contains depends on this for the edges that are not far
      // along a ray.
      const long c0 = colOf(std::min(X[i - 1], X[i]) - mH[k]);
      const long c1 = colOf(std::max(X[i - 1], X[i]) + mH[k]);
      const long r0 = rowOf(std::min(Y[i - 1], Y[i]) - mV[k]);
      const long r1 = rowOf(std::max(Y[i - 1], Y[i]) + mV[k]);
      if (pass == 0) {
        incidences += static_cast<std::size_t>((c1 - c0 + 1) * (r1 - r0 + 1));
        // Edges across too many cells: the walk answers.
        if (incidences > most) return;
      }
      for (long row = r0; row <= r1; ++row)
        for (long col = c0; col <= c1; ++col) {
          const std::size_t cell = static_cast<std::size_t>(row * cols_ + col);
          if (pass == 0)
            ++start_[cell + 1];
          else
            edges_[at[cell]++] = static_cast<std::uint32_t>(i);
        }
    }
  }
  mH = {};
  mV = {};

  // The events along each axis, and the table of each ray.
  for (int axis = 0; axis < 2; ++axis) {
    if (stopped()) return;
    const bool horizontal = axis == 1;
    Across& a = across_[axis];
    std::vector<SearchEvent> events;
    for (long i = 1; i <= n; ++i) {
      // Edges parallel to the rays get neither events nor a key, and Contains skips them in the
      // cells by the same test.
      if (ClearlyParallel(horizontal, X, Y, i)) continue;
      a.edges.push_back(static_cast<std::uint32_t>(i));
      if (Vote::VertexPassed(horizontal, X, Y, i))
        a.passed.push_back(static_cast<std::uint32_t>(i));
      for (std::uint32_t end = 0; end < 2; ++end)
        events.push_back(SearchEventOf(horizontal, X, Y, static_cast<std::uint32_t>(i) * 2 + end));
    }
    std::sort(events.begin(), events.end(), SearchEventLess);
    std::sort(a.passed.begin(), a.passed.end(), [&](std::uint32_t p, std::uint32_t q) {
      const double sp = SearchAcross(horizontal, X, Y, long(p) - 1);
      const double sq = SearchAcross(horizontal, X, Y, long(q) - 1);
      return sp != sq ? sp < sq : p < q;
    });
    a.events.resize(events.size());
    for (std::size_t k = 0; k < events.size(); ++k) a.events[k] = events[k].code;
    events = {};
  }
  const std::size_t m = std::max(across_[0].events.size(), across_[1].events.size());
  const std::size_t ne = std::max(across_[0].edges.size(), across_[1].edges.size());
  // Blocks near the square root balance the table's size against the entries read singly. A
  // million edges, none parallel, make 2000000 events: blocks of 1414 events and 1000 keys, and a
  // table of 1415 rows of 16 words.
  eventBlock_ = std::max<std::size_t>(64, static_cast<std::size_t>(std::sqrt(double(m))));
  keyBlock_ = std::max<std::size_t>(64, static_cast<std::size_t>(std::sqrt(double(ne))));
  std::vector<std::uint32_t> keyPos(static_cast<std::size_t>(n + 1));
  for (int ray = 0; ray < 4; ++ray) {
    if (stopped()) return;
    const Across& a = across_[SearchHorizontal(ray) ? 1 : 0];
    Far& f = far_[ray];
    {
      std::vector<std::pair<double, std::uint32_t>> keyed;
      keyed.reserve(a.edges.size());
      for (const std::uint32_t i : a.edges) keyed.emplace_back(Key(ray, X, Y, long(i)), i);
      // With keys descending, the edges far along the ray from any position are a prefix of the
      // list, found by bisection.
      std::sort(keyed.begin(), keyed.end(), [](const auto& p, const auto& q) {
        return p.first != q.first ? p.first > q.first : p.second < q.second;
      });
      f.byKey.resize(keyed.size());
      for (std::size_t k = 0; k < keyed.size(); ++k) f.byKey[k] = keyed[k].second;
    }
    for (std::size_t k = 0; k < f.byKey.size(); ++k)
      keyPos[f.byKey[k]] = static_cast<std::uint32_t>(k);
    const std::size_t keyBlocks = (f.byKey.size() + keyBlock_ - 1) / keyBlock_;
    // The extra row serves a point past all events when their number is a multiple of the block
    // size, and leaves one zero row when there are no events.
    const std::size_t rowsOfTable = a.events.size() / eventBlock_ + 1;
    f.rowWords = (keyBlocks + 1 + 63) / 64;
    f.table.assign(rowsOfTable * f.rowWords, 0);
    std::vector<std::uint8_t> blockOdd(keyBlocks, 0);
    for (std::size_t row = 0; row < rowsOfTable; ++row) {
      // Bit j of a row is the parity of the events before that row whose edges are in the first j
      // key blocks. The row must be written before its own events are folded into blockOdd.
      std::uint8_t acc = 0;
      for (std::size_t j = 0; j <= keyBlocks; ++j) {
        if (acc) f.table[row * f.rowWords + j / 64] |= std::uint64_t(1) << (j % 64);
        if (j < keyBlocks) acc ^= blockOdd[j];
      }
      const std::size_t end = std::min(a.events.size(), (row + 1) * eventBlock_);
      for (std::size_t p = row * eventBlock_; p < end; ++p)
        blockOdd[keyPos[a.events[p] >> 1] / keyBlock_] ^= 1;
    }
  }
  // The rays' edges are in their tables now.
  for (Across& a : across_) a.edges = {};
  // Set last, so that each earlier return leaves the search unusable, whatever was already filled.
  usable_ = true;
}

bool OutlineSearch::ClearlyParallel(bool horizontal, DoubleView X, DoubleView Y, long i) const {
  return Vote::ParallelToRay(horizontal, Vote::EdgeEquation(X, Y, i));
}

// The minus rays negate the coordinate so that a larger key is further along for all four. An edge
// from x = 7 to 9 has a key just below 7 on the +x ray, far for a point at x = 5; on the -x ray
// its key is just below -9, which is not above -5.
double OutlineSearch::Key(int ray, DoubleView X, DoubleView Y, long i) const {
  double mH, mV;
  SearchMargins(X, Y, i, xBound_, yBound_, mH, mV);
  switch (ray) {
    case 0: return std::min(X[i - 1], X[i]) - mH;
    case 1: return std::min(Y[i - 1], Y[i]) - mV;
    case 2: return -(std::max(Y[i - 1], Y[i]) + mV);
    default: return -(std::max(X[i - 1], X[i]) + mH);
  }
}

bool OutlineSearch::Cell(double x, double y, long& col, long& row) const {
  // Written as a negated test so that a NaN is refused too, before the conversion to a whole
  // number.
  if (!(x >= x0_ && x <= x1_ && y >= y0_ && y <= y1_)) return false;
  col = std::clamp<long>(static_cast<long>(std::floor((x - x0_) / cw_)), 0, cols_ - 1);
  row = std::clamp<long>(static_cast<long>(std::floor((y - y0_) / ch_)), 0, rows_ - 1);
  return true;
}

bool OutlineSearch::CellsAround(double x, double y, double r, long& c0, long& c1, long& r0,
                                long& r1) const {
  // An empty range: a caller looping over it visits no cell, which is the right answer when true
  // is returned below.
  c0 = r0 = 0;
  c1 = r1 = -1;
  if (!usable_ || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(r)) return false;
  const double ax = std::max(x - r, x0_), bx = std::min(x + r, x1_);
  const double ay = std::max(y - r, y0_), by = std::min(y + r, y1_);
  if (ax > bx || ay > by) return true;  // no edge comes that near
  long col, row;
  Cell(ax, ay, c0, r0);
  Cell(bx, by, col, row);
  c1 = col;
  r1 = row;
  // An area of 64 by 64 cells is still accepted; a larger one returns false.
  return (c1 - c0 + 1) * (r1 - r0 + 1) <= 4096;
}

// Gives the parity of the far edges whose band holds c. It counts events at or below c rather than
// edges: an edge with both events there flips the parity twice and cancels, one with a single
// event there flips it once.
bool OutlineSearch::FarOdd(int ray, double c, double q, DoubleView X, DoubleView Y) const {
  const bool horizontal = SearchHorizontal(ray);
  const Across& a = across_[horizontal ? 1 : 0];
  const Far& f = far_[ray];
  // The events at or below c: an edge's band holds c when one of its two
  // does.
  const std::size_t idx =
      static_cast<std::size_t>(std::partition_point(a.events.begin(), a.events.end(),
                                                    [&](std::uint32_t code) {
                                                      const SearchEvent e =
                                                          SearchEventOf(horizontal, X, Y, code);
                                                      // Agrees with the sort order, where type 0 precedes
                                                      // type 1 at equal values; the bisection needs that.
                                                      return e.v < c || (e.v == c && e.type == 0);
                                                    }) -
                               a.events.begin());
  // The edges far along the ray.
  const std::size_t nk = static_cast<std::size_t>(
      std::partition_point(f.byKey.begin(), f.byKey.end(),
                           [&](std::uint32_t i) { return Key(ray, X, Y, long(i)) > q; }) -
      f.byKey.begin());
  // The table covers whole blocks only. The first loop below adds the remaining events of the row,
  // for all far keys; the second adds the remaining far keys, for the events before the row.
  // Together they cover each event and key pair once.
  const std::size_t row = idx / eventBlock_, block = nk / keyBlock_;
  bool odd = (f.table[row * f.rowWords + block / 64] >> (block % 64)) & 1;
  for (std::size_t p = row * eventBlock_; p < idx; ++p) {
    ++edgesRead;
    if (Key(ray, X, Y, long(a.events[p] >> 1)) > q) odd = !odd;
  }
  const std::size_t boundary = row * eventBlock_;
  // When the row starts past the last event, both events of each remaining edge lie before it and
  // cancel, so there is nothing to add.
  if (boundary < a.events.size()) {
    const SearchEvent first = SearchEventOf(horizontal, X, Y, a.events[boundary]);
    for (std::size_t k = block * keyBlock_; k < nk; ++k) {
      ++edgesRead;
      for (std::uint32_t end = 0; end < 2; ++end)
        if (SearchEventLess(SearchEventOf(horizontal, X, Y, f.byKey[k] * 2 + end), first))
          odd = !odd;
    }
  }
  return odd;
}

// Needs a usable search, since the tables are indexed without a check. Each ray's parity is put
// together from the far edges, the corrections at passed starts, the point's cell and the closing
// test; Vote::Inside decides from the four.
bool OutlineSearch::Contains(double x, double y, DoubleView X, DoubleView Y) const {
  edgesRead = 0;
  long col = 0, row = 0;
  // A point outside the grid has no cell to test, but its far edges are still counted.
  const bool inGrid = Cell(x, y, col, row);
  bool odd[4];
  for (int k = 0; k < 4; ++k) {
    const Vote::Ray r = Vote::kRays[k];
    const bool horizontal = SearchHorizontal(k);
    const double pos = horizontal ? x : y;
    const double q = SearchPlus(k) ? pos : -pos;
    const double c = horizontal ? y : x;
    bool o = FarOdd(k, c, q, X, Y);
    // A far edge whose start the ray passes through, and that the vote
    // passes over there, is not counted after all.
    const std::vector<std::uint32_t>& passed = across_[horizontal ? 1 : 0].passed;
    // FarOdd counts an edge when c equals its start, as the band includes it, so the flip is
    // undone here. Only exact equality matters, and only for keys above q, the ones FarOdd
    // counted.
    for (auto it = std::partition_point(
             passed.begin(), passed.end(),
             [&](std::uint32_t i) { return SearchAcross(horizontal, X, Y, long(i) - 1) < c; });
         it != passed.end() && SearchAcross(horizontal, X, Y, long(*it) - 1) == c; ++it) {
      ++edgesRead;
      if (Key(k, X, Y, long(*it)) > q) o = !o;
    }
    if (inGrid) {
      const std::size_t cell = static_cast<std::size_t>(row * cols_ + col);
      for (std::uint32_t j = start_[cell]; j < start_[cell + 1]; ++j) {
        const long i = long(edges_[j]);
        ++edgesRead;
        // Edges with a key above q were already counted by FarOdd; testing them again would cancel
        // them.
        if (ClearlyParallel(horizontal, X, Y, i) || Key(k, X, Y, i) > q) continue;
        if (Vote::EdgeCounts(r, x, y, X, Y, i, Vote::EdgeEquation(X, Y, i))) o = !o;
      }
    }
    // The grid and tables hold only edges 1 to n, so what the vote counts for the closing is added
    // separately for each ray.
    if (Vote::ClosingCounts(r, x, y, X, Y)) o = !o;
    odd[k] = o;
  }
  return Vote::Inside(odd);
}

}  // namespace Geometrie
