/*
 * Answers whether a kept box strictly surrounds another through hashed grids, one for each
 * power-of-two box size. Add files an entry's number under the cells its box meets at the level of
 * its size. Encloses starts at the queried box's own level and goes up, testing in each grid the
 * entries of one cell. Both rely on LevelOf and CellOf, so a change to either function shifts the
 * filing and the search together.
 */
#include "fileformat/pdfextract/PdfEnclosingBoxes.h"

#include <algorithm>
#include <cmath>

#include "platform/WorkCount.h"

namespace {

// The smallest grid: boxes smaller than this share its cells.
constexpr int kSmallestLevel = -60;

bool Finite(const PdfEnclosingBoxes::Box& b) {
  return std::isfinite(b.minX) && std::isfinite(b.minY) && std::isfinite(b.maxX) &&
         std::isfinite(b.maxY);
}

}  // namespace

void PdfEnclosingBoxes::Clear() {
  entries_.clear();
  grids_.clear();
  apart_.clear();
  first_ = -1;
  next_ = -1;
}

int PdfEnclosingBoxes::LevelOf(const Box& box) {
  // The longer side decides: a 5 by 2 box gives frexp 0.625 × 2^3, so level 3 and cells 8 wide.
  const double size = std::max(box.maxX - box.minX, box.maxY - box.minY);
  if (!(size > 0)) return kSmallestLevel;
  int exponent = 0;
  std::frexp(size, &exponent);  // size <= 2^exponent
  return std::max(exponent, kSmallestLevel);
}

std::int64_t PdfEnclosingBoxes::CellOf(double v, int level) {
  // Scales by 2^-level, then rounds down rather than toward zero, so cells keep one width across
  // the origin: at level 3, -3 falls in cell -1 and 3 in cell 0.
  const double q = std::floor(std::ldexp(v, -level));
  // Far cells of a huge drawing at a fine grid share the last cell: only
  // more boxes are looked at there.
  constexpr double kLimit = 4e18;
  // The clamp also keeps the conversion defined, as a double beyond the range of int64 has no
  // valid cast.
  return static_cast<std::int64_t>(std::clamp(q, -kLimit, kLimit));
}

void PdfEnclosingBoxes::Add(std::int64_t index, const Box& box) {
  WorkCount::Add(1);
  if (first_ < 0) first_ = index;
  next_ = index + 1;
  const auto id = static_cast<std::int32_t>(entries_.size());
  entries_.push_back({index, box});
  if (!Finite(box)) {
    apart_.push_back(id);
    return;
  }
  const int level = LevelOf(box);
  Grid& grid = grids_[level];
  // No side is longer than a cell, so each axis spans at most two: 6 to 11 at level 3 meets cells
  // 0 and 1.
  const std::int64_t x0 = CellOf(box.minX, level), x1 = CellOf(box.maxX, level);
  const std::int64_t y0 = CellOf(box.minY, level), y1 = CellOf(box.maxY, level);
  for (std::int64_t x = x0; x <= x1; ++x)
    for (std::int64_t y = y0; y <= y1; ++y) grid[{x, y}].push_back(id);
}

bool PdfEnclosingBoxes::Holds(const Entry& e, std::int64_t from, const Box& box) const {
  WorkCount::Add(1);  // a box looked at
  // A NaN bound makes its comparison false, so such a box encloses nothing; an infinite bound can
  // still enclose.
  return e.index >= from && box.minX > e.box.minX && box.minY > e.box.minY &&
         e.box.maxX > box.maxX && e.box.maxY > box.maxY;
}

bool PdfEnclosingBoxes::Encloses(std::int64_t from, const Box& box) const {
  for (const std::int32_t id : apart_)
    if (Holds(entries_[static_cast<std::size_t>(id)], from, box)) return true;
  if (!Finite(box)) {
    // No cell to look in: every box is looked at.
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return Holds(e, from, box); });
  }
  // Halved before adding, so that two very large bounds cannot overflow to infinity.
  const double cx = box.minX / 2 + box.maxX / 2, cy = box.minY / 2 + box.maxY / 2;
  // Needs the ordered map: an enclosing box is never of a lower level, so smaller grids are passed
  // over.
  for (auto g = grids_.lower_bound(LevelOf(box)); g != grids_.end(); ++g) {
    WorkCount::Add(1);  // a cell looked in
    const auto cell = g->second.find({CellOf(cx, g->first), CellOf(cy, g->first)});
    if (cell == g->second.end()) continue;
    for (const std::int32_t id : cell->second)
      if (Holds(entries_[static_cast<std::size_t>(id)], from, box)) return true;
  }
  return false;
}
