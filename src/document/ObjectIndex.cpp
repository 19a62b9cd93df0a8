#include "document/ObjectIndex.h"

#include <algorithm>
#include <cmath>

#include "objects/Objet_Dessin.h"

namespace {

// Cells per object on average, and the most cells one object may cover
// before it is kept apart as a candidate of every question.
constexpr double kIndexObjectsPerCell = 2;
constexpr int kIndexMaxGridSide = 2048;
constexpr std::int64_t kIndexMaxCellsPerObject = 64;
// Past this many moved entries (each a candidate of every question), or
// this many notifications between two questions, a rebuild is cheaper.
constexpr std::size_t kIndexMaxMoved = 256;
constexpr std::size_t kIndexMaxPending = 4096;
// How many objects at the end of the list a question may leave out (the
// shape a drag hides from its own search) and still be answered by the
// index of the whole list.
constexpr std::int64_t kIndexHiddenTail = 4;
// Past this share of the extent, a question is answered by reading every
// box in order: the grid's cells would hold most of them anyway, visited
// out of order and some more than once.
constexpr double kIndexScanShare = 0.25;

bool IndexBoxIsNumber(const ObjectIndex::Box& b) {
  return std::isfinite(b.minx) && std::isfinite(b.miny) && std::isfinite(b.maxx) &&
         std::isfinite(b.maxy) && b.minx <= b.maxx && b.miny <= b.maxy;
}

}  // namespace

ObjectIndex::Box ObjectIndex::HitBounds(const Objet_Dessin& o) {
  Box b{o.Min_x, o.Min_y, o.Max_x, o.Max_y};
  o.Hit_Bounds(b.minx, b.miny, b.maxx, b.maxy);
  return b;
}

void ObjectIndex::Refresh(const List& list, std::int64_t last) {
  // A question that leaves out the last objects of a list the index holds
  // whole is answered from it, the answer cut at last: a drag step that
  // hides its own shape rebuilds nothing.
  if (current_ && last >= 0 && last < last_ && last_ - last <= kIndexHiddenTail &&
      last_ <= list.LastIndex()) {
    if (!pending_.empty()) Settle(list, last_);
    return;
  }
  if (!current_ || last != last_ || last > list.LastIndex())
    Rebuild(list, last);
  else if (!pending_.empty())
    Settle(list, last);
}

bool ObjectIndex::InHiddenTail(const List& list, const Objet_Dessin* o) const {
  const std::int64_t end = std::min<std::int64_t>(list.LastIndex(), last_ + kIndexHiddenTail);
  for (std::int64_t i = last_ + 1; i <= end; ++i)
    if (list[i].get() == o) return true;
  return false;
}

void ObjectIndex::Moved(const Objet_Dessin* o) {
  if (!current_) return;
  // A drag reshapes one object many times between two questions.
  if (!pending_.empty() && pending_.back() == o) return;
  if (pending_.size() >= kIndexMaxPending) {
    Invalidate();
    return;
  }
  pending_.push_back(o);
}

void ObjectIndex::Settle(const List& list, std::int64_t last) {
  if (!current_ || last != last_ || last > list.LastIndex()) {
    Rebuild(list, last);
    return;
  }
  if (pending_.empty()) return;
  if (byObject_.empty()) {
    byObject_.reserve(static_cast<std::size_t>(last_));
    for (std::int64_t i = 1; i <= last_; ++i)
      if (objects_[i]) byObject_.emplace_back(objects_[i], static_cast<std::int32_t>(i));
    std::sort(byObject_.begin(), byObject_.end());
  }
  auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
  for (const Objet_Dessin* o : pending_) {
    const auto it = std::lower_bound(byObject_.begin(), byObject_.end(),
                                     std::pair<const Objet_Dessin*, std::int32_t>(o, 0));
    // An object the index does not hold at its place: the list changed
    // as well, so everything is placed again.
    if (it == byObject_.end() || it->first != o || list[it->second].get() != o) {
      // A shape past what the index answers for, hidden from the question
      // that built it, moves nothing the index holds.
      if ((it == byObject_.end() || it->first != o) && InHiddenTail(list, o)) continue;
      Rebuild(list, last);
      return;
    }
    const std::int32_t p = it->second;
    const Box b = HitBounds(*o);
    Box& kept = boxes_[p];
    if (same(b.minx, kept.minx) && same(b.miny, kept.miny) && same(b.maxx, kept.maxx) &&
        same(b.maxy, kept.maxy))
      continue;
    kept = b;
    if (!moved_[p]) {
      moved_[p] = 1;
      movedList_.push_back(p);
    }
  }
  pending_.clear();
  if (movedList_.size() > kIndexMaxMoved) Rebuild(list, last);
}

void ObjectIndex::Rebuild(const List& list, std::int64_t last) {
  ++rebuilds_;
  last = std::min<std::int64_t>(last, list.LastIndex());
  last_ = std::max<std::int64_t>(last, 0);
  const std::size_t n = static_cast<std::size_t>(last_) + 1;
  objects_.assign(n, nullptr);
  boxes_.assign(n, Box{0, 0, 0, 0});
  stamp_.assign(n, 0);
  question_ = 0;
  everywhere_.clear();
  pending_.clear();
  moved_.assign(n, 0);
  movedList_.clear();
  byObject_.clear();

  double minx = 0, miny = 0, maxx = 0, maxy = 0;
  bool any = false;
  for (std::int64_t i = 1; i <= last_; ++i) {
    const Objet_Dessin* o = list[i].get();
    objects_[i] = o;
    if (!o) continue;
    const Box b = HitBounds(*o);
    boxes_[i] = b;
    if (!IndexBoxIsNumber(b)) continue;
    if (!any) {
      minx = b.minx, miny = b.miny, maxx = b.maxx, maxy = b.maxy;
      any = true;
    } else {
      minx = std::min(minx, b.minx), miny = std::min(miny, b.miny);
      maxx = std::max(maxx, b.maxx), maxy = std::max(maxy, b.maxy);
    }
  }

  // A grid over the objects' extent, with square-ish cells.
  const double w = std::max(maxx - minx, 1e-9), h = std::max(maxy - miny, 1e-9);
  const double cells = std::max(1.0, static_cast<double>(last_) / kIndexObjectsPerCell);
  const double side = std::sqrt(w * h / cells);
  cols_ = static_cast<int>(std::clamp(std::ceil(w / side), 1.0, double{kIndexMaxGridSide}));
  rows_ = static_cast<int>(std::clamp(std::ceil(h / side), 1.0, double{kIndexMaxGridSide}));
  ox_ = minx;
  oy_ = miny;
  ex_ = maxx;
  ey_ = maxy;
  cw_ = w / cols_;
  ch_ = h / rows_;

  // Two passes: count per cell, then place, in list order.
  const std::size_t nCells = static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_);
  start_.assign(nCells + 1, 0);
  auto span = [&](const Box& b, int& c0, int& r0, int& c1, int& r1) {
    if (!any || !IndexBoxIsNumber(b) || !Cells(b.minx, b.miny, b.maxx, b.maxy, c0, r0, c1, r1))
      return false;
    return static_cast<std::int64_t>(c1 - c0 + 1) * (r1 - r0 + 1) <= kIndexMaxCellsPerObject;
  };
  for (std::int64_t i = 1; i <= last_; ++i) {
    if (!objects_[i]) continue;
    int c0, r0, c1, r1;
    if (!span(boxes_[i], c0, r0, c1, r1)) {
      everywhere_.push_back(static_cast<std::int32_t>(i));
      continue;
    }
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c) ++start_[static_cast<std::size_t>(r) * cols_ + c + 1];
  }
  for (std::size_t c = 1; c <= nCells; ++c) start_[c] += start_[c - 1];
  cells_.assign(start_[nCells], 0);
  std::vector<std::uint32_t> fill(start_.begin(), start_.end() - 1);
  for (std::int64_t i = 1; i <= last_; ++i) {
    if (!objects_[i]) continue;
    int c0, r0, c1, r1;
    if (!span(boxes_[i], c0, r0, c1, r1)) continue;
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c)
        cells_[fill[static_cast<std::size_t>(r) * cols_ + c]++] = static_cast<std::int32_t>(i);
  }
  current_ = true;
}

bool ObjectIndex::CoversMuch(double minx, double miny, double maxx, double maxy) const {
  if (minx <= ox_ && miny <= oy_ && maxx >= ex_ && maxy >= ey_) return true;
  // The share of the extent the rectangle covers; a rectangle that is not
  // a number covers none.
  const double w = std::min(maxx, ex_) - std::max(minx, ox_);
  const double h = std::min(maxy, ey_) - std::max(miny, oy_);
  if (!(w > 0 && h > 0)) return false;
  return w * h >= kIndexScanShare * std::max(ex_ - ox_, 1e-9) * std::max(ey_ - oy_, 1e-9);
}

bool ObjectIndex::Cells(double minx, double miny, double maxx, double maxy, int& c0, int& r0,
                        int& c1, int& r1) const {
  // Outside the objects' extent nothing in the grid is met; a rectangle
  // that is not a number meets nothing there either.
  if (!(minx <= ex_ && maxx >= ox_ && miny <= ey_ && maxy >= oy_)) return false;
  // Clamped, not rejected: rounding may put a rectangle touching the
  // extent's edge one cell beyond it.
  auto clampTo = [](double v, int n) {
    return static_cast<int>(std::clamp(v, 0.0, double(n - 1)));
  };
  c0 = clampTo(std::floor((minx - ox_) / cw_), cols_);
  c1 = clampTo(std::floor((maxx - ox_) / cw_), cols_);
  r0 = clampTo(std::floor((miny - oy_) / ch_), rows_);
  r1 = clampTo(std::floor((maxy - oy_) / ch_), rows_);
  return true;
}

template <class Keep>
std::vector<std::int64_t> ObjectIndex::Collect(double minx, double miny, double maxx, double maxy,
                                               Keep keep) {
  std::vector<std::int64_t> found;
  if (++question_ == 0) {
    std::fill(stamp_.begin(), stamp_.end(), 0);
    question_ = 1;
  }
  auto take = [&](std::int32_t i) {
    if (stamp_[i] == question_) return;
    stamp_[i] = question_;
    if (keep(boxes_[i])) found.push_back(i);
  };
  int c0, r0, c1, r1;
  if (Cells(minx, miny, maxx, maxy, c0, r0, c1, r1)) {
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c) {
        const std::size_t cell = static_cast<std::size_t>(r) * cols_ + c;
        for (std::uint32_t k = start_[cell]; k < start_[cell + 1]; ++k)
          if (!moved_[cells_[k]]) take(cells_[k]);
      }
  }
  for (std::int32_t i : everywhere_) take(i);
  for (std::int32_t i : movedList_) take(i);
  if (found.size() * 64 < static_cast<std::size_t>(last_)) {
    std::sort(found.begin(), found.end());
    return found;
  }
  // Many found (a view over much of the drawing): the marks read in order
  // are cheaper than a sort.
  found.clear();
  for (std::int64_t i = 1; i <= last_; ++i)
    if (stamp_[static_cast<std::size_t>(i)] == question_ &&
        keep(boxes_[static_cast<std::size_t>(i)]))
      found.push_back(i);
  return found;
}

std::vector<std::int64_t> ObjectIndex::Near(const List& list, std::int64_t last, double x, double y,
                                            double tolerance) {
  Refresh(list, last);
  // The test every kind's Clic_On begins with, so that no hit is lost.
  auto keep = [&](const Box& b) {
    return !(b.minx - tolerance > x || b.miny - tolerance > y || x > b.maxx + tolerance ||
             y > b.maxy + tolerance);
  };
  std::vector<std::int64_t> found =
      Collect(x - tolerance, y - tolerance, x + tolerance, y + tolerance, keep);
  // A list changed behind the index's back shows in the objects found:
  // start again from the list as it is.
  for (std::int64_t i : found)
    if (list[i].get() != objects_[i]) {
      Rebuild(list, last);
      return Collect(x - tolerance, y - tolerance, x + tolerance, y + tolerance, keep);
    }
  CutAt(found, last);
  return found;
}

void ObjectIndex::CutAt(std::vector<std::int64_t>& found, std::int64_t last) {
  found.erase(std::upper_bound(found.begin(), found.end(), last), found.end());
}

std::vector<std::int64_t> ObjectIndex::Meeting(const List& list, std::int64_t last, double minx,
                                               double miny, double maxx, double maxy) {
  Refresh(list, last);
  auto keep = [&](const Box& b) {
    return !(b.minx > maxx || b.miny > maxy || minx > b.maxx || miny > b.maxy);
  };
  // A rectangle over much of the extent (most of the drawing in view) keeps
  // most of what the grid holds: a scan of the boxes in order is cheaper.
  if (CoversMuch(minx, miny, maxx, maxy)) {
    std::vector<std::int64_t> found;
    found.reserve(static_cast<std::size_t>(last_));
    for (std::int64_t i = 1; i <= last_; ++i)
      if (objects_[i] && keep(boxes_[i])) found.push_back(i);
    for (std::int64_t i : found)
      if (list[i].get() != objects_[i]) {
        Rebuild(list, last);
        return Meeting(list, last, minx, miny, maxx, maxy);
      }
    CutAt(found, last);
    return found;
  }
  std::vector<std::int64_t> found = Collect(minx, miny, maxx, maxy, keep);
  for (std::int64_t i : found)
    if (list[i].get() != objects_[i]) {
      Rebuild(list, last);
      return Collect(minx, miny, maxx, maxy, keep);
    }
  CutAt(found, last);
  return found;
}

bool ObjectIndex::Settled(const List& list, std::int64_t last) const {
  return current_ && last == last_ && last <= list.LastIndex() && pending_.empty();
}

std::vector<std::int64_t> ObjectIndex::Meeting(const List& list, std::int64_t last, double minx,
                                               double miny, double maxx, double maxy) const {
  auto keep = [&](const Box& b) {
    return !(b.minx > maxx || b.miny > maxy || minx > b.maxx || miny > b.maxy);
  };
  // What a rebuild would answer: the objects of the list whose bounds meet.
  auto scan = [&] {
    std::vector<std::int64_t> found;
    const std::int64_t n = std::min<std::int64_t>(last, list.LastIndex());
    for (std::int64_t i = 1; i <= n; ++i)
      if (const Objet_Dessin* o = list[i].get(); o && keep(HitBounds(*o))) found.push_back(i);
    return found;
  };
  if (!Settled(list, last)) return scan();
  std::vector<std::int64_t> found;
  if (CoversMuch(minx, miny, maxx, maxy)) {
    found.reserve(static_cast<std::size_t>(last_));
    for (std::int64_t i = 1; i <= last_; ++i)
      if (objects_[i] && keep(boxes_[i])) found.push_back(i);
  } else {
    // The candidates of the cells, once each by sorting rather than by the
    // marks the changing search keeps.
    int c0, r0, c1, r1;
    if (Cells(minx, miny, maxx, maxy, c0, r0, c1, r1)) {
      for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
          const std::size_t cell = static_cast<std::size_t>(r) * cols_ + c;
          for (std::uint32_t k = start_[cell]; k < start_[cell + 1]; ++k)
            if (!moved_[cells_[k]] && keep(boxes_[cells_[k]])) found.push_back(cells_[k]);
        }
    }
    for (std::int32_t i : everywhere_)
      if (keep(boxes_[i])) found.push_back(i);
    for (std::int32_t i : movedList_)
      if (keep(boxes_[i])) found.push_back(i);
    if (found.size() * 64 < static_cast<std::size_t>(last_)) {
      std::sort(found.begin(), found.end());
      found.erase(std::unique(found.begin(), found.end()), found.end());
    } else {
      // Many candidates (a view over much of the drawing): marking them and
      // reading the marks in order is cheaper than sorting them.
      std::vector<std::uint8_t> marked(static_cast<std::size_t>(last_) + 1, 0);
      for (std::int64_t i : found) marked[static_cast<std::size_t>(i)] = 1;
      found.clear();
      for (std::int64_t i = 1; i <= last_; ++i)
        if (marked[static_cast<std::size_t>(i)]) found.push_back(i);
    }
  }
  for (std::int64_t i : found)
    if (list[i].get() != objects_[i]) return scan();
  return found;
}

bool ObjectIndex::Consistent(const List& list, std::int64_t last) const {
  if (!current_) return true;
  if (last != last_ || last > list.LastIndex() || !pending_.empty()) return false;
  // Each moved entry is listed once, as a candidate of every question.
  std::size_t moved = 0;
  for (std::int64_t i = 1; i <= last_; ++i) moved += moved_[i];
  if (moved != movedList_.size()) return false;
  for (std::int32_t i : movedList_)
    if (i < 1 || i > last_ || !moved_[i]) return false;
  for (std::int64_t i = 1; i <= last_; ++i) {
    const Objet_Dessin* o = list[i].get();
    if (o != objects_[i]) return false;
    if (!o) continue;
    const Box b = HitBounds(*o);
    const Box& kept = boxes_[i];
    auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
    if (!same(b.minx, kept.minx) || !same(b.miny, kept.miny) || !same(b.maxx, kept.maxx) ||
        !same(b.maxy, kept.maxy))
      return false;
  }
  return true;
}
