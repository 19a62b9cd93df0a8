// The bounding boxes of the objects a painted path has made so far, kept
// so that the finishing of each subpath finds whether one of the earlier
// ones encloses it (strictly, on all four sides) without looking at every
// one: a path of many thousands of subpaths would otherwise cost their
// number squared.
//
// A box is kept in a grid of cells at least as large as itself (one grid a
// power of two in size), in the two to four cells it meets. A box that
// encloses another is larger than it and holds its centre, so only the
// grids of at least the enclosed box's size, and in each the cell of that
// centre, hold the candidates. A box whose bounds are not all numbers is
// kept apart and always looked at.
#pragma once

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

class PdfEnclosingBoxes {
 public:
  struct Box {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
  };

  void Clear();
  // Keeps the box of the object at index (indices only grow).
  void Add(std::int64_t index, const Box& box);
  // Whether a box kept for an index from `from` on encloses `box`.
  bool Encloses(std::int64_t from, const Box& box) const;
  // The next index to keep, -1 when nothing is kept.
  std::int64_t Next() const { return next_; }
  std::int64_t First() const { return first_; }

 private:
  struct Entry {
    std::int64_t index;
    Box box;
  };
  struct CellHash {
    std::size_t operator()(const std::pair<std::int64_t, std::int64_t>& c) const {
      return std::hash<std::int64_t>()(c.first * 1000003 ^ c.second);
    }
  };
  using Grid = std::unordered_map<std::pair<std::int64_t, std::int64_t>, std::vector<std::int32_t>,
                                  CellHash>;

  static int LevelOf(const Box& box);
  static std::int64_t CellOf(double v, int level);
  bool Holds(const Entry& e, std::int64_t from, const Box& box) const;

  std::vector<Entry> entries_;
  std::map<int, Grid> grids_;
  std::vector<std::int32_t> apart_;
  std::int64_t first_ = -1;
  std::int64_t next_ = -1;
};
