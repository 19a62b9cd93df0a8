/*
 * Sizes a grid of one-unit cells over an area, finds the block of cells a box touches, and numbers
 * the outlines that claim cells. Both counts go through CellsOf, so they clip a box alike. Rows
 * lie one after another in a single bit array, with a cell at row * across_ + column, the index
 * CellOf also computes.
 */
#include "platform/HandleCells.h"

#include <algorithm>
#include <cmath>

HandleCells::HandleCells(const QRectF& area, QPointF translation)
    : area_(area), translation_(translation) {
  kept_ = area.width() * area.height() <= kMostCells;
  if (!kept_ || area.isEmpty()) return;
  // The extra column takes points on the right edge: a width of 10 gives 11 columns, and x = 10
  // falls in column 10.
  across_ = static_cast<long>(std::ceil(area.width())) + 1;
  count_ = static_cast<std::size_t>(across_) * static_cast<std::size_t>(area.height() + 2);
  bits_.assign((count_ + 63) / 64, 0);
}

QRect HandleCells::CellsOf(const QRectF& box) const {
  const QRectF met = box.normalized().intersected(area_);
  // Without cells across_ is 0, so this return must come before the division.
  if (met.isEmpty() || count_ == 0) return {};
  // The cells CellOf gives the points of the box (its edges included).
  const long rows = static_cast<long>(count_) / across_;
  const long left = static_cast<long>(met.left() - area_.left());
  const long top = static_cast<long>(met.top() - area_.top());
  const long right = std::min(static_cast<long>(met.right() - area_.left()), across_ - 1);
  const long bottom = std::min(static_cast<long>(met.bottom() - area_.top()), rows - 1);
  if (right < left || bottom < top) return {};
  return QRect(QPoint(static_cast<int>(left), static_cast<int>(top)),
               QPoint(static_cast<int>(right), static_cast<int>(bottom)));
}

std::size_t HandleCells::CellsMet(const QRectF& box) const {
  const QRect cells = CellsOf(box);
  return static_cast<std::size_t>(cells.width()) * static_cast<std::size_t>(cells.height());
}

std::size_t HandleCells::ClaimedIn(const QRectF& box) const {
  const QRect cells = CellsOf(box);
  std::size_t claimed = 0;
  for (long row = cells.top(); row <= cells.bottom(); ++row)
    for (long column = cells.left(); column <= cells.right(); ++column)
      claimed += Taken(static_cast<std::size_t>(row * across_ + column));
  return claimed;
}

std::uint16_t HandleCells::Claimer(const void* outline) {
  if (const auto at = claimers_.find(outline); at != claimers_.end()) return at->second;
  // marks_ starts with one entry, so numbers run from 1 to 65535 and 0 stays free for no claimer.
  if (marks_.size() > kMostClaimers) return 0;
  const auto claimer = static_cast<std::uint16_t>(marks_.size());
  marks_.emplace_back();
  claimers_.emplace(outline, claimer);
  return claimer;
}

std::uint16_t HandleCells::ClaimerOf(const void* outline) const {
  const auto at = claimers_.find(outline);
  return at == claimers_.end() ? 0 : at->second;
}

