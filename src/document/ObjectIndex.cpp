#include "document/ObjectIndex.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>
#include <vector>

#include "objects/Objet_Dessin.h"
#include "platform/WorkCount.h"
#include "platform/WorkThreads.h"

namespace {

// Objects per cell of the finest grid on average, and the most cells one
// object may cover in a grid before it goes to the next, coarser one.
// Larger cells hold each object in fewer of them (the cells' entries are
// most of the index's memory); a question reads a few more boxes for it.
constexpr double kIndexObjectsPerCell = 8;
constexpr int kIndexMaxGridSide = 2048;
constexpr std::int64_t kIndexMaxCellsPerObject = 64;
// How many cells of a grid, each way, make one cell of the grid above it.
// An object goes up only past 64 cells of its grid, so it covers at least
// a few of the next one's; a question visits one or a few cells of each
// grid, about log4 of the finest grid's side of them.
constexpr int kIndexLevelFactor = 4;
// Past this many moved entries (each a candidate of every question), or
// this many notifications between two questions, a rebuild is cheaper.
constexpr std::size_t kIndexMaxMoved = 256;
constexpr std::size_t kIndexMaxPending = 4096;
// How many objects at the end of the list a question may leave out (the
// shape a drag hides from its own search) and still be answered by the
// index of the whole list.
constexpr std::int64_t kIndexHiddenTail = 4;
// How far ahead a patch looks for a held object past the places written
// around it.
constexpr std::int64_t kIndexLookAhead = 8;
// Past this share of the extent, a question is answered by reading every
// box in order: the grid's cells would hold most of them anyway, visited
// out of order and some more than once.
constexpr double kIndexScanShare = 0.25;

// Brings v to n entries (new ones fill), with room for some more when it
// must grow: shapes added one at a time then do not move the whole array
// each time.
template <class V>
void GrowTo(V& v, std::size_t n, const typename V::value_type& fill) {
  if (v.capacity() < n) v.reserve(n + n / 16 + 16);
  v.resize(n, fill);
}

template <class V>
void FillTo(V& v, std::size_t n, const typename V::value_type& fill) {
  if (v.capacity() < n) v.reserve(n + n / 16 + 16);
  v.assign(n, fill);
}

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

std::int64_t ObjectIndex::Target(const List& list, std::int64_t last) {
  // A question that leaves out the last objects of the list (the shape a
  // drag hides from its own search) is answered from the index of the whole
  // list, the answer cut at last: a drag step rebuilds nothing.
  const std::int64_t length = list.LastIndex();
  if (last >= 0 && last < length && length - last <= kIndexHiddenTail) return length;
  return std::clamp<std::int64_t>(last, 0, std::max<std::int64_t>(length, 0));
}

void ObjectIndex::Refresh(const List& list, std::int64_t last) {
  const std::int64_t target = Target(list, last);
  if (!current_ || ((spliced_ || target != last_) && !Patch(list, target))) {
    Rebuild(list, target);
    return;
  }
  if (pending_.empty()) return;
  auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
  // Objects patched in since the table by address was made are moved
  // entries, kept out of it so that adding one does not move the whole
  // table.
  auto amongMoved = [&](const Objet_Dessin* o) {
    for (const std::int32_t m : movedList_)
      if (objects_[m] == o) return m;
    return std::int32_t{-1};
  };
  for (std::size_t k = 0; k < pending_.size(); ++k) {
    const Objet_Dessin* o = pending_[k];
    // Where it was found when told, if the index still holds it there;
    // else, without the table, a moved entry (the shape a drag reshapes) is
    // looked for first: the table is made only for an object not among
    // them.
    const std::int32_t at = pendingAt_[k];
    if (at == kPendingGone) continue;
    std::int32_t p = at >= 1 && at <= last_ && objects_[at] == o ? at : -1;
    if (p < 0 && byObject_.empty()) p = amongMoved(o);
    if (p < 0) {
      if (byObject_.empty()) {
        ++tables_;
        WorkCount::Add(last_);
        byObject_.reserve(static_cast<std::size_t>(last_));
        for (std::int64_t i = 1; i <= last_; ++i)
          if (objects_[i]) byObject_.emplace_back(objects_[i], static_cast<std::int32_t>(i));
        std::sort(byObject_.begin(), byObject_.end());
      }
      const auto it = std::lower_bound(byObject_.begin(), byObject_.end(),
                                       std::pair<const Objet_Dessin*, std::int32_t>(o, 0));
      p = it != byObject_.end() && it->first == o ? it->second : amongMoved(o);
    }
    // An object the index does not hold is not among positions 1..last_
    // (every write to the list was patched in): a shape past what the
    // index answers for, or one taken out of the list since it moved.
    if (p < 0) continue;
    // Held at a place where the list has another object: the list changed
    // behind the index's back, so everything is placed again.
    if (list[p].get() != o) {
      Rebuild(list, target);
      return;
    }
    const Box b = HitBounds(*o);
    Box& kept = boxes_[p];
    if (same(b.minx, kept.minx) && same(b.miny, kept.miny) && same(b.maxx, kept.maxx) &&
        same(b.maxy, kept.maxy))
      continue;
    kept = b;
    if (!moved_[p]) {
      moved_[p] = kInCells;
      movedList_.push_back(p);
    }
  }
  pending_.clear();
  pendingAt_.clear();
  if (movedList_.size() > kIndexMaxMoved) Rebuild(list, target);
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
  pendingAt_.push_back(o ? Held_At(*o) : -1);
}

std::int32_t ObjectIndex::Held_At(const Objet_Dessin& o) const {
  // Positions are those of the list only while no write waits to be
  // patched in.
  if (spliced_) return -1;
  std::size_t budget = 4096;
  auto holds = [&](std::int32_t q) { return q >= 1 && q <= last_ && objects_[q] == &o; };
  // Told before they change, most objects' hit bounds are those they were
  // placed with: the first cell of their span holds them.
  Span placed;
  if (Grid_Span(HitBounds(o), placed)) {
    const std::size_t c = placed.Cell(placed.r0, placed.c0);
    for (std::uint32_t k = start_[c]; k < start_[c + 1] && k - start_[c] < budget; ++k)
      if (holds(cells_[k])) return cells_[k];
  }
  // Those whose hit bounds reach past their box (an arc's centre, moved
  // first) still have the box they had, within the hit bounds placed: its
  // centre lies in a cell that holds them, in the grid they were placed
  // in, and one cell of each grid is read. Objects placed in no grid are
  // few, or read up to a bound.
  const double x = o.Min_x + (o.Max_x - o.Min_x) / 2, y = o.Min_y + (o.Max_y - o.Min_y) / 2;
  if (gridAny_ && std::isfinite(x) && std::isfinite(y)) {
    for (const Level& l : levels_) {
      Span s;
      if (!Cells(l, x, y, x, y, s)) break;
      const std::size_t c = s.Cell(s.r0, s.c0);
      for (std::uint32_t k = start_[c]; k < start_[c + 1]; ++k) {
        if (holds(cells_[k])) return cells_[k];
        if (--budget == 0) return -1;
      }
    }
  }
  for (const std::int32_t q : everywhere_) {
    if (holds(q)) return q;
    if (--budget == 0) return -1;
  }
  return -1;
}

void ObjectIndex::Spliced(std::int64_t first, std::int64_t removed, std::int64_t added,
                          std::int64_t length) {
  if (!current_) return;
  // A splice that does not fit the list as the index last heard of it
  // means a write it was not told of.
  if (length != length_ || first < 1 || removed < 0 || added < 0 || first - 1 + removed > length) {
    Invalidate();
    return;
  }
  spliced_ = true;
  head_ = std::min(head_, first - 1);
  tail_ = std::min(tail_, length - (first - 1 + removed));
  length_ = length - removed + added;
}

void ObjectIndex::Settle(const List& list, std::int64_t last) { Refresh(list, last); }

void ObjectIndex::Resize_Entries(std::size_t n) {
  GrowTo(objects_, n, nullptr);
  GrowTo(boxes_, n, Box{0, 0, 0, 0});
  GrowTo(moved_, n, std::uint8_t{0});
  GrowTo(stamp_, n, std::uint8_t{0});
}

template <class Map>
void ObjectIndex::Map_Cells(Map map) {
  ++cellPasses_;
  const std::size_t nCells = start_.empty() ? 0 : start_.size() - 1;
  std::uint32_t w = 0;
  for (std::size_t c = 0; c < nCells; ++c) {
    const std::uint32_t from = start_[c], to = start_[c + 1];
    start_[c] = w;
    for (std::uint32_t k = from; k < to; ++k)
      if (const std::int32_t q = map(cells_[k])) cells_[w++] = q;
  }
  if (nCells) start_[nCells] = w;
  cells_.resize(w);
}

void ObjectIndex::Forget_Past(std::int64_t last) {
  // Positions past last stand at the end of each cell that holds them. An
  // entry that did not move since the grid was made lies in the cells its
  // box covers, and only those are cut; one placed since lies in none; a
  // moved one's cells are not known, and then every cell is passed.
  std::vector<std::size_t> cut;
  for (std::int64_t p = last + 1; p <= last_; ++p) {
    if (!objects_[p] || moved_[p] == kApart) continue;
    if (moved_[p] || last_ - last > static_cast<std::int64_t>(kIndexMaxMoved)) {
      Map_Cells([last](std::int32_t q) { return q > last ? 0 : q; });
      return;
    }
    Span s;
    if (!Grid_Span(boxes_[p], s)) continue;
    for (int r = s.r0; r <= s.r1; ++r)
      for (int c = s.c0; c <= s.c1; ++c) cut.push_back(s.Cell(r, c));
  }
  if (cut.empty()) return;
  std::sort(cut.begin(), cut.end());
  cut.erase(std::unique(cut.begin(), cut.end()), cut.end());
  // The entries between the cut cells move down by what was cut before
  // them, as do the cells' starts.
  const std::size_t nCells = start_.size() - 1;
  std::uint32_t shift = 0, from = start_[cut.front()];
  for (std::size_t k = 0; k < cut.size(); ++k) {
    const std::size_t c = cut[k];
    const std::uint32_t begin = start_[c] + shift, end = start_[c + 1];
    std::uint32_t kept = end;
    while (kept > begin && cells_[kept - 1] > last) --kept;
    if (shift)
      std::copy(cells_.begin() + from, cells_.begin() + kept, cells_.begin() + (from - shift));
    const std::size_t next = k + 1 < cut.size() ? cut[k + 1] : nCells;
    shift += end - kept;
    for (std::size_t e = c + 1; e <= next; ++e) start_[e] -= shift;
    from = end;
  }
  if (shift) std::copy(cells_.begin() + from, cells_.end(), cells_.begin() + (from - shift));
  cells_.resize(cells_.size() - shift);
}

bool ObjectIndex::Patch(const List& list, std::int64_t last) {
  const std::int64_t length = list.LastIndex();
  if (length_ != length || last > length) return false;
  const std::int64_t delta = length_ - base_;
  const std::int64_t held = last_;
  // The splices tell which places were written; a place written with the
  // object it held before (a pass that writes a run back in order, shifted
  // by the objects put before it) still holds that object with the bounds
  // the index keeps, and keeps its entry.
  auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
  auto unchanged = [&](std::int64_t q, std::int64_t p) {
    const Objet_Dessin* o = list[q].get();
    if (o != objects_[p]) return false;
    if (!o) return true;
    const Box b = HitBounds(*o), &kept = boxes_[p];
    return same(b.minx, kept.minx) && same(b.miny, kept.miny) && same(b.maxx, kept.maxx) &&
           same(b.maxy, kept.maxy);
  };
  const std::int64_t shortest = std::min(base_, length);
  while (head_ + tail_ < shortest && head_ + 1 <= held && unchanged(head_ + 1, head_ + 1)) ++head_;
  while (head_ + tail_ < shortest && base_ - tail_ <= held &&
         unchanged(length - tail_, base_ - tail_))
    ++tail_;
  const auto most = static_cast<std::int64_t>(kIndexMaxMoved);
  // Every held entry untouched and the list only longer (a shape added at
  // its end): the new objects are placed after the held ones, and nothing
  // held is read, moved or mapped.
  if (std::min(head_, last) >= held) {
    const std::int64_t added = last - held;
    if (std::max<std::int64_t>(length - tail_ - head_, 0) > most ||
        movedList_.size() + static_cast<std::size_t>(added) > kIndexMaxMoved)
      return false;
    const std::size_t n = static_cast<std::size_t>(last) + 1;
    Resize_Entries(n);
    for (std::int64_t q = held + 1; q <= last; ++q) Place_New(list, q, false);
    Patched(last, length);
    return true;
  }
  // Every entry up to last untouched and those past it gone (shapes taken
  // from the list's end, as an undo takes the shape just drawn): the entries
  // past last are dropped, the grid's cells forget them, and nothing else
  // is read or moved.
  if (last < held && head_ >= last) {
    const auto gone = [last](std::int32_t p) { return p > last; };
    for (std::int32_t& at : pendingAt_)
      if (gone(at)) at = kPendingGone;
    Forget_Past(last);
    everywhere_.erase(std::remove_if(everywhere_.begin(), everywhere_.end(), gone),
                      everywhere_.end());
    movedList_.erase(std::remove_if(movedList_.begin(), movedList_.end(), gone), movedList_.end());
    byObject_.erase(std::remove_if(byObject_.begin(), byObject_.end(),
                                   [&](const auto& e) { return gone(e.second); }),
                    byObject_.end());
    const std::size_t n = static_cast<std::size_t>(last) + 1;
    Resize_Entries(n);
    Patched(last, length);
    return true;
  }
  // Where each held position is now (0: gone), checked against the list.
  std::vector<std::int32_t>& remap = remapRoom_;
  remap.assign(static_cast<std::size_t>(held) + 1, 0);
  // Between the untouched ends, the objects that stayed are found in order,
  // looking a few places ahead past those removed and those put in: an
  // object moved from one end of the list to the other shifts the run
  // between, which keeps its entries.
  {
    std::int64_t i = head_ + 1, j = head_ + 1;
    const std::int64_t oldEnd = std::min(base_ - tail_, held), newEnd = length - tail_;
    // New entries found so far: past the most a patch takes, the search
    // stops (a list made anew, as an undo makes it, is rebuilt at once).
    std::int64_t fresh = 0;
    while (i <= oldEnd && j <= newEnd) {
      if (fresh > most) return false;
      if (unchanged(j, i)) {
        remap[i++] = static_cast<std::int32_t>(j++);
        continue;
      }
      std::int64_t skipOld = 0, skipNew = 0;
      for (std::int64_t k = 1; k <= kIndexLookAhead && !skipOld && i + k <= oldEnd; ++k)
        if (list[j].get() == objects_[i + k]) skipOld = k;
      for (std::int64_t k = 1; k <= kIndexLookAhead && !skipNew && j + k <= newEnd; ++k)
        if (list[j + k].get() == objects_[i]) skipNew = k;
      if (skipOld && (!skipNew || skipOld <= skipNew))
        i += skipOld;  // held objects gone
      else if (skipNew)
        j += skipNew, fresh += skipNew;  // new objects put in
      else
        ++i, ++j, ++fresh;  // one replaced by another
    }
    if (fresh + std::max<std::int64_t>(newEnd - j + 1, 0) > most) return false;
  }
  // Identity: every entry kept stays where it is, and those dropped stand
  // where a new object now does (an object replaced in place).
  bool identity = true;
  std::vector<std::int32_t> dropped;
  // The untouched head keeps its places and is not read again.
  const std::int64_t untouched = std::clamp<std::int64_t>(std::min(head_, last), 0, held);
  std::iota(remap.begin() + 1, remap.begin() + untouched + 1, std::int32_t{1});
  // So does the untouched tail when the list kept its length: only the
  // entries between are read.
  const bool tailStays = delta == 0 && last == held;
  const std::int64_t visitEnd = tailStays ? std::clamp(base_ - tail_, untouched, held) : held;
  std::iota(remap.begin() + visitEnd + 1, remap.begin() + held + 1,
            static_cast<std::int32_t>(visitEnd + 1));
  std::int64_t kept = untouched + (held - visitEnd);
  for (std::int64_t p = untouched + 1; p <= visitEnd; ++p) {
    std::int64_t q = remap[p];
    if (p <= head_)
      q = p;
    else if (p > base_ - tail_)
      q = p + delta;
    if (q > last) q = 0;
    if (q != 0) {
      if (list[q].get() != objects_[p]) return false;
      ++kept;
    }
    remap[p] = static_cast<std::int32_t>(q);
    if (q == 0 && p <= last && identity)
      dropped.push_back(static_cast<std::int32_t>(p));
    else if (q != p)
      identity = false;
  }
  std::size_t movedKept = 0;
  for (std::int32_t p : movedList_) movedKept += remap[p] != 0;
  const std::int64_t added = last - kept;
  if (movedKept + static_cast<std::size_t>(added) > kIndexMaxMoved) return false;

  const std::size_t n = static_cast<std::size_t>(last) + 1;
  if (identity) {
    // Objects added after those held, or put in the place of others: the
    // entries stay where they are. A place given to a new object becomes a
    // moved entry below, which the grid's cells pass over; what else
    // named the object gone forgets it.
    Resize_Entries(n);
    if (!dropped.empty()) {
      auto forget = [&](std::vector<std::int32_t>& v) {
        v.erase(std::remove_if(v.begin(), v.end(), [&](std::int32_t p) { return remap[p] == 0; }),
                v.end());
      };
      forget(everywhere_);
      forget(movedList_);
      for (const std::int32_t p : dropped) {
        // A place no cell names (an object patched in since the grid was
        // made) stays so for the object put there: the cells forget it at
        // no cost when it goes.
        if (moved_[p] != kApart) moved_[p] = 0;
        if (byObject_.empty()) continue;
        const auto it =
            std::lower_bound(byObject_.begin(), byObject_.end(),
                             std::pair<const Objet_Dessin*, std::int32_t>(objects_[p], 0));
        if (it != byObject_.end() && it->first == objects_[p] && it->second == p)
          byObject_.erase(it);
      }
    }
  } else {
    std::vector<const Objet_Dessin*>& objects = objectsRoom_;
    std::vector<Box>& boxes = boxesRoom_;
    std::vector<std::uint8_t>& moved = movedRoom_;
    FillTo(objects, n, nullptr);
    FillTo(boxes, n, Box{0, 0, 0, 0});
    FillTo(moved, n, std::uint8_t{0});
    for (std::int64_t p = 1; p <= held; ++p)
      if (const std::int32_t q = remap[p]) {
        objects[q] = objects_[p];
        boxes[q] = boxes_[p];
        moved[q] = moved_[p];
      }
    objects_.swap(objects);
    boxes_.swap(boxes);
    moved_.swap(moved);
    FillTo(stamp_, n, std::uint8_t{0});
    question_ = 0;
    // The cells keep their entries in list order: the map is increasing.
    Map_Cells([&](std::int32_t p) { return remap[p]; });
    auto remapList = [&](std::vector<std::int32_t>& v) {
      std::size_t w2 = 0;
      for (std::int32_t p : v)
        if (const std::int32_t q = remap[p]) v[w2++] = q;
      v.resize(w2);
    };
    remapList(everywhere_);
    remapList(movedList_);
    if (!byObject_.empty()) {
      std::size_t w2 = 0;
      for (const auto& [o, p] : byObject_)
        if (const std::int32_t q = remap[p]) byObject_[w2++] = {o, q};
      byObject_.resize(w2);
    }
  }
  Remap_Pending(remap, held);
  // The new objects: candidates of every question until the next rebuild.
  std::vector<std::uint8_t>& taken = takenRoom_;
  taken.assign(n, 0);
  for (std::int64_t p = untouched + 1; p <= visitEnd; ++p)
    if (remap[p]) taken[remap[p]] = 1;
  for (std::int64_t q = untouched + 1; q <= (tailStays ? visitEnd : last); ++q)
    if (!taken[q]) Place_New(list, q, identity && q <= held && moved_[q] != kApart);
  Patched(last, length);
  return true;
}

void ObjectIndex::Remap_Pending(const std::vector<std::int32_t>& remap, std::int64_t held) {
  // An object the write took out of its place (an undo that read it back
  // anew) is looked for no further: a table of every object by address
  // would be made only to find it gone.
  for (std::int32_t& at : pendingAt_)
    if (at >= 1 && at <= held)
      at = remap[static_cast<std::size_t>(at)] != 0 ? remap[static_cast<std::size_t>(at)]
                                                    : kPendingGone;
}

void ObjectIndex::Place_New(const List& list, std::int64_t q, bool inCells) {
  const Objet_Dessin* o = list[q].get();
  objects_[q] = o;
  moved_[q] = 0;
  if (!o) return;
  boxes_[q] = HitBounds(*o);
  moved_[q] = inCells ? kInCells : kApart;
  movedList_.push_back(static_cast<std::int32_t>(q));
}

void ObjectIndex::Patched(std::int64_t last, std::int64_t length) {
  last_ = last;
  spliced_ = false;
  base_ = length_ = head_ = tail_ = length;
  ++patches_;
}

void ObjectIndex::Rebuild(const List& list, std::int64_t last) {
  // The first build takes just the room it needs; a rebuild of a drawing
  // being edited leaves room for the shapes drawn next.
  const bool edited = rebuilds_ > 0;
  ++rebuilds_;
  // Cut short (memory runs out), it is rebuilt at the next question rather
  // than answering from half its entries.
  current_ = false;
  last = std::min<std::int64_t>(last, list.LastIndex());
  last_ = std::max<std::int64_t>(last, 0);
  const std::size_t n = static_cast<std::size_t>(last_) + 1;
  if (edited) {
    FillTo(objects_, n, nullptr);
    FillTo(boxes_, n, Box{0, 0, 0, 0});
    FillTo(stamp_, n, std::uint8_t{0});
    FillTo(moved_, n, std::uint8_t{0});
  } else {
    objects_.assign(n, nullptr);
    boxes_.assign(n, Box{0, 0, 0, 0});
    stamp_.assign(n, 0);
    moved_.assign(n, 0);
  }
  question_ = 0;
  everywhere_.clear();
  pending_.clear();
  pendingAt_.clear();
  movedList_.clear();
  byObject_.clear();
  spliced_ = false;
  base_ = length_ = head_ = tail_ = list.LastIndex();

  // A large list is placed a piece of it at a time by the threads of the
  // program's pool beside this one: each pass reads the objects or their
  // boxes only, and the pieces, in list order, are put together in their
  // order, so that the index is the one a single walk makes.
  const std::size_t pieces = WorkThreads::Share_Pieces(last_, Piece_Objects);
  const std::int64_t per =
      (last_ + static_cast<std::int64_t>(pieces) - 1) / static_cast<std::int64_t>(pieces);
  const auto from = [&](std::size_t k) { return 1 + static_cast<std::int64_t>(k) * per; };
  const auto to = [&](std::size_t k) { return std::min(last_, from(k) + per - 1); };

  // The objects' extent, each piece's, then theirs in order.
  struct Extent {
    bool any = false;
    double minx = 0, miny = 0, maxx = 0, maxy = 0;
    void Add(const Box& b) {
      if (!any) {
        minx = b.minx, miny = b.miny, maxx = b.maxx, maxy = b.maxy;
        any = true;
      } else {
        minx = std::min(minx, b.minx), miny = std::min(miny, b.miny);
        maxx = std::max(maxx, b.maxx), maxy = std::max(maxy, b.maxy);
      }
    }
  };
  std::vector<Extent> extents(pieces);
  WorkThreads::Share(pieces, [&](std::size_t k) {
    Extent& e = extents[k];
    for (std::int64_t i = from(k); i <= to(k); ++i) {
      const Objet_Dessin* o = list[i].get();
      objects_[i] = o;
      if (!o) continue;
      const Box b = HitBounds(*o);
      boxes_[i] = b;
      if (IndexBoxIsNumber(b)) e.Add(b);
    }
  });
  Extent all;
  for (const Extent& e : extents)
    if (e.any) all.Add(Box{e.minx, e.miny, e.maxx, e.maxy});
  const bool any = all.any;
  const double minx = all.minx, miny = all.miny, maxx = all.maxx, maxy = all.maxy;

  // The finest grid over the objects' extent, with square-ish cells; above
  // it grids coarser by kIndexLevelFactor each way, up to one of so few
  // cells that any object fits it.
  const double w = std::max(maxx - minx, 1e-9), h = std::max(maxy - miny, 1e-9);
  const double cells = std::max(1.0, static_cast<double>(last_) / kIndexObjectsPerCell);
  const double side = std::sqrt(w * h / cells);
  int cols = static_cast<int>(std::clamp(std::ceil(w / side), 1.0, double{kIndexMaxGridSide}));
  int rows = static_cast<int>(std::clamp(std::ceil(h / side), 1.0, double{kIndexMaxGridSide}));
  ox_ = minx;
  oy_ = miny;
  ex_ = maxx;
  ey_ = maxy;
  levels_.clear();
  std::size_t nCells = 0;
  for (;;) {
    levels_.push_back(Level{cols, rows, w / cols, h / rows, nCells});
    nCells += static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows);
    if (static_cast<std::int64_t>(cols) * rows <= kIndexMaxCellsPerObject) break;
    cols = (cols + kIndexLevelFactor - 1) / kIndexLevelFactor;
    rows = (rows + kIndexLevelFactor - 1) / kIndexLevelFactor;
  }

  // Two passes: count per cell, then place, in list order. Each piece
  // counts its own; each then places from where the pieces before it end
  // in every cell.
  gridAny_ = any;
  std::vector<std::vector<std::uint32_t>> counts(pieces);
  std::vector<std::vector<std::int32_t>> apart(pieces);
  WorkThreads::Share(pieces, [&](std::size_t k) {
    std::vector<std::uint32_t>& count = counts[k];
    count.assign(nCells, 0);
    for (std::int64_t i = from(k); i <= to(k); ++i) {
      if (!objects_[i]) continue;
      Span s;
      if (!Grid_Span(boxes_[i], s)) {
        apart[k].push_back(static_cast<std::int32_t>(i));
        continue;
      }
      for (int r = s.r0; r <= s.r1; ++r)
        for (int c = s.c0; c <= s.c1; ++c) ++count[s.Cell(r, c)];
    }
  });
  for (const std::vector<std::int32_t>& a : apart)
    everywhere_.insert(everywhere_.end(), a.begin(), a.end());
  start_.assign(nCells + 1, 0);
  for (std::size_t c = 0; c < nCells; ++c) {
    std::uint32_t at = start_[c];
    // Each piece's count becomes where its entries of the cell begin.
    for (std::vector<std::uint32_t>& count : counts) {
      const std::uint32_t n = count[c];
      count[c] = at;
      at += n;
    }
    start_[c + 1] = at;
  }
  cells_.assign(start_[nCells], 0);
  WorkThreads::Share(pieces, [&](std::size_t k) {
    std::vector<std::uint32_t>& fill = counts[k];
    for (std::int64_t i = from(k); i <= to(k); ++i) {
      if (!objects_[i]) continue;
      Span s;
      if (!Grid_Span(boxes_[i], s)) continue;
      for (int r = s.r0; r <= s.r1; ++r)
        for (int c = s.c0; c <= s.c1; ++c)
          cells_[fill[s.Cell(r, c)]++] = static_cast<std::int32_t>(i);
    }
  });
  current_ = true;
}

bool ObjectIndex::Grid_Span(const Box& b, Span& s) const {
  if (!gridAny_ || !IndexBoxIsNumber(b)) return false;
  // The finest grid where the box covers few enough cells; the coarsest
  // has no more cells than that in all.
  for (const Level& l : levels_) {
    if (!Cells(l, b.minx, b.miny, b.maxx, b.maxy, s)) return false;
    if (static_cast<std::int64_t>(s.c1 - s.c0 + 1) * (s.r1 - s.r0 + 1) <= kIndexMaxCellsPerObject)
      return true;
  }
  return false;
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

bool ObjectIndex::Cells(const Level& level, double minx, double miny, double maxx, double maxy,
                        Span& s) const {
  // Outside the objects' extent nothing in the grid is met; a rectangle
  // that is not a number meets nothing there either.
  if (!(minx <= ex_ && maxx >= ox_ && miny <= ey_ && maxy >= oy_)) return false;
  // Clamped, not rejected: rounding may put a rectangle touching the
  // extent's edge one cell beyond it.
  auto clampTo = [](double v, int n) {
    return static_cast<int>(std::clamp(v, 0.0, double(n - 1)));
  };
  s.level = &level;
  s.c0 = clampTo(std::floor((minx - ox_) / level.cw), level.cols);
  s.c1 = clampTo(std::floor((maxx - ox_) / level.cw), level.cols);
  s.r0 = clampTo(std::floor((miny - oy_) / level.ch), level.rows);
  s.r1 = clampTo(std::floor((maxy - oy_) / level.ch), level.rows);
  return true;
}

void ObjectIndex::New_Question() {
  if (++question_ == 0) {
    std::fill(stamp_.begin(), stamp_.end(), 0);
    question_ = 1;
  }
}

template <class Take>
void ObjectIndex::Read_Cells(const Span& s, const Span* skip, Take& take) {
  // Without moved entries no cell names a moved position: its mark is not
  // read for every entry.
  const bool anyMoved = !movedList_.empty();
  for (int r = s.r0; r <= s.r1; ++r)
    for (int c = s.c0; c <= s.c1; ++c) {
      if (skip && skip->r0 <= r && r <= skip->r1 && skip->c0 <= c && c <= skip->c1) continue;
      const std::size_t cell = s.Cell(r, c);
      read_ += start_[cell + 1] - start_[cell];
      for (std::uint32_t k = start_[cell]; k < start_[cell + 1]; ++k) {
        const std::int32_t e = cells_[k];
        if ((anyMoved && moved_[e]) || stamp_[e] == question_) continue;
        stamp_[e] = question_;
        take(e);
      }
    }
}

template <class Take>
void ObjectIndex::Read_Apart(Take& take) {
  read_ += static_cast<std::int64_t>(everywhere_.size() + movedList_.size());
  for (const std::vector<std::int32_t>* apart : {&everywhere_, &movedList_})
    for (std::int32_t e : *apart) {
      if (stamp_[e] == question_) continue;
      stamp_[e] = question_;
      take(e);
    }
}

template <class Keep>
std::vector<std::int64_t> ObjectIndex::Collect(double minx, double miny, double maxx, double maxy,
                                               Keep keep) {
  std::vector<std::int64_t> found;
  ++asked_;
  New_Question();
  auto take = [&](std::int32_t i) {
    if (keep(boxes_[i])) found.push_back(i);
  };
  for (const Level& l : levels_) {
    Span s;
    if (!Cells(l, minx, miny, maxx, maxy, s)) break;
    Read_Cells(s, nullptr, take);
  }
  Read_Apart(take);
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
                                            double tolerance, std::vector<Box>* boxes) {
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
  if (!HeldAsListed(list, found)) {
    Rebuild(list, Target(list, last));
    found = Collect(x - tolerance, y - tolerance, x + tolerance, y + tolerance, keep);
  }
  CutAt(found, last);
  BoxesOf(found, boxes);
  return found;
}

void ObjectIndex::Prefetch_Object(std::int32_t i) const {
  // On a large drawing the objects found lie at random places of memory,
  // each a miss of the caches: asked for while the grids are still read,
  // they are there when the one who asked reads them.
  if (const char* o = reinterpret_cast<const char*>(objects_[static_cast<std::size_t>(i)]))
    for (int line = 0; line < 4; ++line) __builtin_prefetch(o + 64 * line);
}

void ObjectIndex::BoxesOf(const std::vector<std::int64_t>& found, std::vector<Box>* boxes) const {
  if (!boxes) return;
  boxes->clear();
  boxes->reserve(found.size());
  for (std::int64_t i : found) boxes->push_back(boxes_[static_cast<std::size_t>(i)]);
}

ObjectIndex::FirstStep ObjectIndex::Near_First(const List& list, std::int64_t last, double x,
                                               double y, double inner, double outer,
                                               std::vector<Box>* boxes) {
  step_.open = false;
  step_.x = x, step_.y = y, step_.inner = inner, step_.outer = outer, step_.last = last;
  Refresh(list, last);
  // Away from every object's bounds there are no steps to take.
  Span away;
  if (levels_.empty() || !Cells(levels_[0], x - outer, y - outer, x + outer, y + outer, away)) {
    if (everywhere_.empty() && movedList_.empty()) {
      if (boxes) boxes->clear();
      return {{}, true};
    }
    return {Near(list, last, x, y, outer, boxes), true};
  }
  auto within = [&](const Box& b, double t) {
    return !(b.minx - t > x || b.miny - t > y || x > b.maxx + t || y > b.maxy + t);
  };
  auto read = [&] {
    step_.found.clear();
    step_.later.clear();
    ++asked_;
    New_Question();
    auto take = [&](std::int32_t i) {
      const Box& b = boxes_[i];
      if (within(b, inner)) {
        step_.found.push_back(i);
        Prefetch_Object(i);
      } else if (within(b, outer))
        step_.later.push_back(i);
    };
    for (const Level& l : levels_) {
      Span s;
      if (!Cells(l, x - inner, y - inner, x + inner, y + inner, s)) break;
      Read_Cells(s, nullptr, take);
    }
    Read_Apart(take);
  };
  read();
  // Those found beyond inner are checked only if the rest is asked.
  if (!HeldAsListed(list, step_.found)) {
    Rebuild(list, Target(list, last));
    read();
  }
  // Many found (a place under much of the drawing): the whole question
  // at once, which reads such an answer in order.
  if ((step_.found.size() + step_.later.size()) * 64 >= static_cast<std::size_t>(last_))
    return {Near(list, last, x, y, outer, boxes), true};
  std::sort(step_.found.begin(), step_.found.end());
  std::sort(step_.later.begin(), step_.later.end());
  step_.open = true;
  step_.asked = asked_;
  step_.held = last_;
  step_.rebuilds = rebuilds_;
  step_.patches = patches_;
  FirstStep first{step_.found, false};
  CutAt(first.found, last);
  BoxesOf(first.found, boxes);
  return first;
}

std::vector<std::int64_t> ObjectIndex::Near_Rest(const List& list, std::int64_t last,
                                                 std::vector<Box>* boxes) {
  const bool same = step_.open && step_.asked == asked_ && step_.last == last && current_ &&
                    !spliced_ && pending_.empty() && last_ == step_.held &&
                    rebuilds_ == step_.rebuilds && patches_ == step_.patches;
  step_.open = false;
  if (!same) return Near(list, last, step_.x, step_.y, step_.outer, boxes);
  const double x = step_.x, y = step_.y, inner = step_.inner, outer = step_.outer;
  std::vector<std::int64_t> found;
  ++asked_;
  // The first step's marks still stand: the entries it read are known.
  auto take = [&](std::int32_t i) {
    const Box& b = boxes_[i];
    if (!(b.minx - outer > x || b.miny - outer > y || x > b.maxx + outer || y > b.maxy + outer)) {
      found.push_back(i);
      Prefetch_Object(i);
    }
  };
  for (const Level& l : levels_) {
    Span s, first;
    if (!Cells(l, x - outer, y - outer, x + outer, y + outer, s)) break;
    const bool read = Cells(l, x - inner, y - inner, x + inner, y + inner, first);
    Read_Cells(s, read ? &first : nullptr, take);
  }
  if (!HeldAsListed(list, found) || !HeldAsListed(list, step_.later))
    return Near(list, last, x, y, outer, boxes);
  found.insert(found.end(), step_.found.begin(), step_.found.end());
  found.insert(found.end(), step_.later.begin(), step_.later.end());
  std::sort(found.begin(), found.end());
  CutAt(found, last);
  BoxesOf(found, boxes);
  return found;
}

bool ObjectIndex::HeldAsListed(const List& list, const std::vector<std::int64_t>& found) const {
  for (std::int64_t i : found)
    if (list[i].get() != objects_[i]) return false;
  return true;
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
        Rebuild(list, Target(list, last));
        return Meeting(list, last, minx, miny, maxx, maxy);
      }
    CutAt(found, last);
    return found;
  }
  std::vector<std::int64_t> found = Collect(minx, miny, maxx, maxy, keep);
  if (!HeldAsListed(list, found)) {
    Rebuild(list, Target(list, last));
    found = Collect(minx, miny, maxx, maxy, keep);
  }
  CutAt(found, last);
  return found;
}

bool ObjectIndex::Settled(const List& list, std::int64_t last) const {
  return current_ && !spliced_ && pending_.empty() && length_ == list.LastIndex() &&
         Target(list, last) == last_;
}

std::vector<std::int64_t> ObjectIndex::Meeting(const List& list, std::int64_t last, double minx,
                                               double miny, double maxx, double maxy) const {
  return Meeting(list, last, std::vector<Box>{{minx, miny, maxx, maxy}});
}

std::vector<std::int64_t> ObjectIndex::Meeting(const List& list, std::int64_t last,
                                               const std::vector<Box>& areas) const {
  auto meets = [](const Box& b, const Box& a) {
    return !(b.minx > a.maxx || b.miny > a.maxy || a.minx > b.maxx || a.miny > b.maxy);
  };
  auto keep = [&](const Box& b) {
    return std::any_of(areas.begin(), areas.end(), [&](const Box& a) { return meets(b, a); });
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
  if (areas.empty()) return {};
  Box all = areas.front();
  for (const Box& a : areas) {
    all.minx = std::min(all.minx, a.minx), all.miny = std::min(all.miny, a.miny);
    all.maxx = std::max(all.maxx, a.maxx), all.maxy = std::max(all.maxy, a.maxy);
  }
  std::vector<std::int64_t> found;
  if (CoversMuch(all.minx, all.miny, all.maxx, all.maxy)) {
    found.reserve(static_cast<std::size_t>(last_));
    for (std::int64_t i = 1; i <= last_; ++i)
      if (objects_[i] && keep(boxes_[i])) found.push_back(i);
  } else {
    // The cells of every area in every grid, each read once (the areas
    // along a segment overlap, and share most coarse cells), and their
    // candidates once each by sorting rather than by the marks the changing
    // search keeps.
    std::vector<std::size_t> cells;
    for (const Box& a : areas)
      for (const Level& l : levels_) {
        Span s;
        if (!Cells(l, a.minx, a.miny, a.maxx, a.maxy, s)) break;
        for (int r = s.r0; r <= s.r1; ++r)
          for (int c = s.c0; c <= s.c1; ++c) cells.push_back(s.Cell(r, c));
      }
    if (areas.size() > 1) {
      std::sort(cells.begin(), cells.end());
      cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    }
    for (const std::size_t cell : cells)
      for (std::uint32_t k = start_[cell]; k < start_[cell + 1]; ++k)
        if (!moved_[cells_[k]] && keep(boxes_[cells_[k]])) found.push_back(cells_[k]);
    for (std::int32_t i : everywhere_)
      if (keep(boxes_[i])) found.push_back(i);
    for (std::int32_t i : movedList_)
      if (keep(boxes_[i])) found.push_back(i);
    // A bit a position to clear and read costs less than sorting from
    // about one candidate in a thousand positions.
    if (found.size() * 1024 < static_cast<std::size_t>(last_)) {
      std::sort(found.begin(), found.end());
      found.erase(std::unique(found.begin(), found.end()), found.end());
    } else {
      // Many candidates (a view over much of the drawing, or an area of a
      // dense one, each object named by every cell it covers): marking them
      // and reading the marks in order is cheaper than sorting them. A mark
      // is a bit, so that the marks of a million positions are 125 KB to
      // clear and read, and words without one are passed at once.
      const std::size_t words = static_cast<std::size_t>(last_) / 64 + 1;
      std::vector<std::uint64_t> marked(words, 0);
      for (const std::int64_t i : found)
        marked[static_cast<std::size_t>(i) / 64] |= std::uint64_t{1} << (i % 64);
      found.clear();
      for (std::size_t w = 0; w < words; ++w)
        for (std::uint64_t bits = marked[w]; bits != 0; bits &= bits - 1)
          found.push_back(static_cast<std::int64_t>(64 * w) + std::countr_zero(bits));
    }
  }
  for (std::int64_t i : found)
    if (list[i].get() != objects_[i]) return scan();
  CutAt(found, last);
  return found;
}

bool ObjectIndex::Consistent(const List& list, std::int64_t last) const {
  if (!current_) return true;
  if (spliced_ || Target(list, last) != last_ || length_ != list.LastIndex() || !pending_.empty())
    return false;
  // Each moved entry is listed once, as a candidate of every question.
  std::size_t moved = 0;
  for (std::int64_t i = 1; i <= last_; ++i) moved += moved_[i] != 0;
  if (moved != movedList_.size()) return false;
  for (std::int32_t i : movedList_)
    if (i < 1 || i > last_ || !moved_[i]) return false;
  // The grid's cells and the candidates of every question name held
  // positions only.
  for (std::int32_t i : cells_)
    if (i < 1 || i > last_) return false;
  for (std::int32_t i : everywhere_)
    if (i < 1 || i > last_) return false;
  // Every entry the grids place is named, once and in list order, by each
  // cell of the one grid its box belongs to, and by no other; a moved entry
  // is named by the cells of its old box or by none.
  std::vector<std::int64_t> named(static_cast<std::size_t>(last_) + 1, 0);
  for (std::size_t cell = 0; cell + 1 < start_.size(); ++cell)
    for (std::uint32_t k = start_[cell]; k < start_[cell + 1]; ++k) {
      const std::int32_t i = cells_[k];
      if (k > start_[cell] && cells_[k - 1] >= i) return false;
      if (moved_[i]) continue;
      Span s;
      if (!Grid_Span(boxes_[i], s)) return false;
      const Level& l = *s.level;
      if (cell < l.first || cell >= l.first + static_cast<std::size_t>(l.cols) * l.rows)
        return false;
      const auto r = static_cast<int>((cell - l.first) / l.cols);
      const auto c = static_cast<int>((cell - l.first) % l.cols);
      if (r < s.r0 || r > s.r1 || c < s.c0 || c > s.c1) return false;
      ++named[static_cast<std::size_t>(i)];
    }
  for (std::int64_t i = 1; i <= last_; ++i) {
    if (!objects_[i] || moved_[i]) continue;
    Span s;
    const std::int64_t cells =
        Grid_Span(boxes_[i], s) ? std::int64_t{s.c1 - s.c0 + 1} * (s.r1 - s.r0 + 1) : 0;
    if (named[static_cast<std::size_t>(i)] != cells) return false;
  }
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
