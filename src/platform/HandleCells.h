// Which cells of a pixel each of a surface hold the handle of an outline's
// vertex, and for a selection drawn together, which of its outlines draws
// the handle that ends on top there. A selection of outlines of millions of
// vertices over one another then draws one handle a cell, not one for each
// outline: a handle covered by a later one of the same cell is not drawn
// (handles are opaque, so the pixels are those of the later handle).
#pragma once

#include <QtCore/QPointF>
#include <QtCore/QRect>
#include <QtCore/QRectF>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

class HandleCells {
 public:
  // The most cells kept: a larger area keeps none.
  static constexpr double kMostCells = 1 << 24;

  // Cells of a unit over area (in the surface's coordinates under the
  // translation given, which the later uses must share).
  HandleCells(const QRectF& area, QPointF translation);

  const QRectF& Area() const { return area_; }
  // Whether the area's cells are kept (false: too many).
  bool Kept() const { return kept_; }
  // Whether coordinates of area under translation are this grid's.
  bool Serves(const QRectF& area, QPointF translation) const {
    return area == area_ && translation == translation_;
  }
  // The cell of a point of the area (its edges included), or -1 where no
  // cells are kept.
  std::ptrdiff_t CellOf(QPointF p) const {
    const auto at = static_cast<std::size_t>(static_cast<long>(p.y() - area_.top()) * across_ +
                                             static_cast<long>(p.x() - area_.left()));
    return at < count_ ? static_cast<std::ptrdiff_t>(at) : -1;
  }
  // How many cells of a unit the box (in the same coordinates) meets
  // within the area.
  std::size_t CellsMet(const QRectF& box) const;
  // How many of them are claimed.
  std::size_t ClaimedIn(const QRectF& box) const;

  // Alone: the cell's first handle is drawn, the others not. True for the
  // first.
  bool Take(std::ptrdiff_t cell) { return Mark(static_cast<std::size_t>(cell)); }

  // Together: each outline first claims its cells, in the reverse of the
  // order they are drawn in (the first claim of a cell is the handle on
  // top), with a mark of its own for each (its vertex), then draws the
  // handles of the marks it holds, in their order.
  // The claimer's number for an outline (0 once too many claim).
  std::uint16_t Claimer(const void* outline);
  // The cell claimed for the claimer with the mark, if no outline drawn
  // later (or this one) holds it. True when it was not claimed before.
  bool Claim(std::ptrdiff_t cell, std::uint16_t claimer, std::uint32_t mark) {
    if (!Mark(static_cast<std::size_t>(cell))) return false;
    marks_[claimer].push_back(mark);
    return true;
  }
  // Whether every cell is claimed: the outlines before claim nothing.
  bool Full() const { return taken_ == count_; }
  // The outline's claimer (0: it claimed nothing and draws alone).
  std::uint16_t ClaimerOf(const void* outline) const;
  // The marks of the cells the claimer holds, in the order claimed.
  const std::vector<std::uint32_t>& Marks(std::uint16_t claimer) const { return marks_[claimer]; }

 private:
  static constexpr std::size_t kMostClaimers = 0xFFFF;
  // The cells (column and row) the box's points fall in; empty for none.
  QRect CellsOf(const QRectF& box) const;
  bool Taken(std::size_t cell) const { return (bits_[cell / 64] >> (cell % 64)) & 1; }
  // Takes the cell: false when it was taken already.
  bool Mark(std::size_t cell) {
    std::uint64_t& word = bits_[cell / 64];
    const std::uint64_t bit = std::uint64_t{1} << (cell % 64);
    if (word & bit) return false;
    word |= bit;
    ++taken_;
    return true;
  }
  QRectF area_;
  QPointF translation_;
  bool kept_ = false;
  long across_ = 0;
  std::size_t count_ = 0;
  // A bit a cell (a few hundred kilobytes for a large window, read at every
  // vertex): whether it holds a handle or is claimed.
  std::vector<std::uint64_t> bits_;
  std::size_t taken_ = 0;
  std::unordered_map<const void*, std::uint16_t> claimers_;
  std::vector<std::vector<std::uint32_t>> marks_{1};
};
