#include "document/UndoRecordMap.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "objects/Objet_Dessin.h"

std::shared_ptr<const UndoRecordMap::RunBlock> UndoRecordMap::Run_Block(const Run* runs,
                                                                        std::size_t count,
                                                                        std::int64_t first) {
  // A block let go that nothing else holds lends its storage: a step makes
  // a block or two anew, and their runs would otherwise each be a fresh
  // allocation of some kilobytes.
  std::shared_ptr<RunBlock> block;
  while (!block && !spareRunBlocks_.empty()) {
    std::shared_ptr<const RunBlock> spare = std::move(spareRunBlocks_.back());
    spareRunBlocks_.pop_back();
    if (spare.use_count() == 1) block = std::const_pointer_cast<RunBlock>(std::move(spare));
  }
  if (!block) block = std::make_shared<RunBlock>();
  block->runs.assign(runs, runs + count);
  block->tags.clear();
  block->records = 0;
  block->covers = true;
  block->lowTag = block->highTag = 0;
  block->maxX = block->maxY = -std::numeric_limits<double>::infinity();
  block->tags.reserve(count);
  for (Run& run : block->runs) {
    if (run.first != first + block->records || run.records == 0) block->covers = false;
    run.first -= first;
    block->records += run.records;
    block->maxX = std::max(block->maxX, run.maxX);
    block->maxY = std::max(block->maxY, run.maxY);
    block->tags.push_back(run.tag);
  }
  // The runs made now carry new tags, larger than any before, and those
  // carried over their tags in the order they were made: the tags are
  // mostly two ascending lists, merged rather than sorted.
  std::vector<std::uint32_t>& tags = block->tags;
  const auto descent = std::is_sorted_until(tags.begin(), tags.end());
  if (descent != tags.end()) {
    if (std::is_sorted(descent, tags.end())) {
      mergeRoom_.assign(tags.begin(), tags.end());
      const auto mid = mergeRoom_.begin() + (descent - tags.begin());
      std::merge(mergeRoom_.begin(), mid, mid, mergeRoom_.end(), tags.begin());
    } else {
      std::sort(tags.begin(), tags.end());
    }
  }
  if (!tags.empty()) {
    block->lowTag = tags.front();
    block->highTag = tags.back();
  }
  return block;
}

void UndoRecordMap::Spare_Run_Blocks(std::vector<Block>& blocks) {
  constexpr std::size_t kSpareRunBlocks = 4;
  for (Block& b : blocks)
    if (spareRunBlocks_.size() < kSpareRunBlocks && b.runs && b.runs.use_count() == 1)
      spareRunBlocks_.push_back(std::move(b.runs));
  blocks.clear();
}

void UndoRecordMap::Note(const Objet_Dessin* o) {
  if (!known_ || overflow_ || !o) return;
  if (o->Undo_Run() == 0 && !takenOut_) return;
  // A drag reshapes one object many times between two snapshots.
  if (!noted_.empty() && noted_.back().first == o) return;
  if (noted_.size() >= kMaxNoted) {
    overflow_ = true;
    return;
  }
  noted_.emplace_back(o, o->Undo_Run());
  const std::uint64_t h = Hash(o);
  bloom_[h >> 6] |= std::uint64_t{1} << (h & 63);
}

void UndoRecordMap::Note_Entered(const Objet_Dessin* o) {
  if (!known_ || overflow_ || !o) return;
  if (selectionTouched_) {
    Note(o);
    return;
  }
  if (o->Undo_Run() == 0 && !takenOut_) return;
  if (entered_.size() >= kMaxNoted) {
    enteredOverflow_ = true;
    return;
  }
  entered_.emplace_back(o, o->Undo_Run());
}

void UndoRecordMap::Selection_Touched() {
  selectionTouched_ = true;
  if (!known_ || overflow_) return;
  if (enteredOverflow_) {
    overflow_ = true;
    return;
  }
  for (const Noted_Object& e : entered_) {
    if (noted_.size() >= kMaxNoted) {
      overflow_ = true;
      break;
    }
    noted_.push_back(e);
    const std::uint64_t h = Hash(e.first);
    bloom_[h >> 6] |= std::uint64_t{1} << (h & 63);
  }
  entered_.clear();
}

void UndoRecordMap::Clear_Blocks() {
  blocks_.clear();
  runCount_ = 0;
  hint_ = 0;
  starts_.clear();
  startsMade_ = false;
}

void UndoRecordMap::Forget() {
  Forget_Handing_Over();
  handed_.clear();
}

void UndoRecordMap::Forget_Handing_Over() {
  // The owners stay as they were, and the writes to the list go on being
  // followed for them, so that the map made next can start from them.
  if (known_) {
    spare_ = std::move(owners_);
    spareFollows_ = true;
    spareHead_ = head_;
    spareTail_ = tail_;
    spareLength_ = length_;
  } else if (owners_.capacity() > 0) {
    spare_ = std::move(owners_);
    spareFollows_ = false;
  }
  known_ = false;
  owners_.clear();
  handed_.clear();
  handed_.swap(blocks_);
  handedAt_ = 0;
  Clear_Blocks();
}

std::shared_ptr<UndoSegmentList::Block> UndoRecordMap::Take_Handed(
    const RunBlock* runs, const UndoSegmentList::Block* segments) {
  while (handedAt_ < handed_.size() && handed_[handedAt_].runs.get() != runs) ++handedAt_;
  if (handedAt_ == handed_.size()) return nullptr;
  Block& handed = handed_[handedAt_++];
  if (handed.segments.get() != segments) return nullptr;
  return std::move(handed.segments);
}

namespace {

// Follows a write to a list that was length long and has its first head
// and last tail entries untouched; false when the write does not fit it.
bool FollowSplice(std::int64_t first, std::int64_t removed, std::int64_t added, std::int64_t& head,
                  std::int64_t& tail, std::int64_t& length) {
  if (first < 0 || removed < 0 || added < 0 || first + removed > length) return false;
  head = std::min(head, first);
  tail = std::min(tail, length - first - removed);
  length += added - removed;
  return true;
}

}  // namespace

void UndoRecordMap::Spliced(std::int64_t first, std::int64_t removed, std::int64_t added) {
  if (removed > 0) takenOut_ = true;
  if (known_) {
    known_ = FollowSplice(first, removed, added, head_, tail_, length_);
  } else if (spareFollows_) {
    spareFollows_ = FollowSplice(first, removed, added, spareHead_, spareTail_, spareLength_);
  }
}

void UndoRecordMap::Prepare() {
  if (selectionTouched_) {
    for (const Noted_Object& s : selected_) {
      noted_.push_back(s);
      const std::uint64_t h = Hash(s.first);
      bloom_[h >> 6] |= std::uint64_t{1} << (h & 63);
    }
  }
  notedObjects_.clear();
  notedRuns_.clear();
  notedBlocks_.clear();
  byRun_ = true;
  // An object noted before any run held it (tag 0) is new to the list: a
  // write the head and tail leave out covers it.
  std::vector<std::uint32_t>& wanted = wantedRoom_;
  wanted.clear();
  for (const auto& [o, tag] : noted_) {
    notedObjects_.push_back(o);
    if (tag != 0) wanted.push_back(tag);
  }
  std::sort(notedObjects_.begin(), notedObjects_.end());
  std::sort(wanted.begin(), wanted.end());
  wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
  if (wanted.empty()) return;
  // Which of the noted tags each block holds, by the block's sorted tags:
  // a step of one object looks at no run of the blocks it left alone.
  std::vector<std::uint8_t>& found = foundRoom_;
  found.assign(wanted.size(), 0);
  constexpr std::size_t kFewWanted = 16;
  for (std::size_t b = 0; b < blocks_.size(); ++b) {
    const RunBlock& runs = *blocks_[b].runs;
    if (wanted.back() < runs.lowTag || wanted.front() > runs.highTag) continue;
    const std::vector<std::uint32_t>& tags = runs.tags;
    bool holds = false;
    if (wanted.size() <= kFewWanted) {
      for (std::size_t k = 0; k < wanted.size(); ++k)
        if (wanted[k] >= runs.lowTag && wanted[k] <= runs.highTag &&
            std::binary_search(tags.begin(), tags.end(), wanted[k]))
          found[k] = holds = true;
    } else {
      for (const std::uint32_t tag : tags) {
        const auto it = std::lower_bound(wanted.begin(), wanted.end(), tag);
        if (it != wanted.end() && *it == tag)
          found[static_cast<std::size_t>(it - wanted.begin())] = holds = true;
      }
    }
    if (holds) notedBlocks_.push_back(b);
  }
  for (std::size_t k = 0; k < wanted.size(); ++k) {
    if (found[k])
      notedRuns_.push_back(wanted[k]);
    else
      byRun_ = false;
  }
}

bool UndoRecordMap::Noted(const Objet_Dessin* o) const {
  const std::uint64_t h = Hash(o);
  if (!(bloom_[h >> 6] >> (h & 63) & 1)) return false;
  return std::binary_search(notedObjects_.begin(), notedObjects_.end(), o);
}

bool UndoRecordMap::Run_Noted(std::uint32_t tag) const {
  return std::binary_search(notedRuns_.begin(), notedRuns_.end(), tag);
}

bool UndoRecordMap::Block_Noted(std::size_t b) const {
  return std::binary_search(notedBlocks_.begin(), notedBlocks_.end(), b);
}

void UndoRecordMap::Clear_Noted() {
  // Few noted objects clear their own bits; many, the whole filter.
  if (noted_.size() < bloom_.size() / 8) {
    for (const Noted_Object& n : noted_) bloom_[Hash(n.first) >> 6] = 0;
  } else {
    bloom_.fill(0);
  }
  noted_.clear();
  notedBlocks_.clear();
  overflow_ = false;
  entered_.clear();
  enteredOverflow_ = false;
  takenOut_ = false;
}

void UndoRecordMap::Make(std::vector<const Objet_Dessin*> owners, std::vector<Block> blocks,
                         const std::vector<const Objet_Dessin*>& selected) {
  Clear_Noted();
  if (owners_.capacity() > 0) spare_ = std::move(owners_);
  spareFollows_ = false;
  owners_ = std::move(owners);
  // The blocks the map held before go after the new ones are in place:
  // those the new map carries over were moved out of them (Take_Block) or
  // are only counted down.
  std::vector<Block> before = std::move(blocks_);
  Clear_Blocks();
  blocks_ = std::move(blocks);
  std::int64_t at = 0;
  for (Block& b : blocks_) {
    b.first = at;
    b.firstRun = runCount_;
    at += b.runs->records;
    runCount_ += b.Size();
  }
  Spare_Run_Blocks(before);
  Spare_Run_Blocks(handed_);
  selected_.clear();
  selectionTouched_ = false;
  for (const Objet_Dessin* o : selected) selected_.emplace_back(o, o->Undo_Run());
  length_ = head_ = tail_ = static_cast<std::int64_t>(owners_.size());
  known_ = true;
}

std::size_t UndoRecordMap::Block_Of_Run(std::size_t k) const {
  // Most questions walk the runs in order: the block of the last one and
  // the one after it are looked at first.
  const std::size_t n = blocks_.size();
  if (k >= runCount_) throw OutOfBoundsException();
  for (std::size_t b = hint_; b < n && b <= hint_ + 1; ++b)
    if (k >= blocks_[b].firstRun && k - blocks_[b].firstRun < blocks_[b].Size()) return hint_ = b;
  const auto it = std::upper_bound(blocks_.begin(), blocks_.end(), k,
                                   [](std::size_t r, const Block& b) { return r < b.firstRun; });
  return hint_ = static_cast<std::size_t>(it - blocks_.begin()) - 1;
}

std::int64_t UndoRecordMap::Run_Holding(std::int64_t i) const {
  auto it = std::upper_bound(blocks_.begin(), blocks_.end(), i,
                             [](std::int64_t p, const Block& b) { return p < b.first; });
  if (it == blocks_.begin()) return -1;
  const Block& b = *(it - 1);
  const std::vector<Run>& runs = b.runs->runs;
  const std::int64_t in = i - b.first;
  const auto r = std::upper_bound(runs.begin(), runs.end(), in,
                                  [](std::int64_t p, const Run& run) { return p < run.first; });
  if (r == runs.begin()) return -1;
  const Run& run = *(r - 1);
  if (in >= run.first + run.records) return -1;
  return static_cast<std::int64_t>(b.firstRun) + (r - 1 - runs.begin());
}

std::int64_t UndoRecordMap::Run_Starting(const Objet_Dessin* o) const {
  // An object without a tag was in no run when a map was made: an object
  // read or made since, which starts none (the question of one object's
  // undo).
  if (!o || o->Undo_Run() == 0) return -1;
  if (!startsMade_) {
    starts_.reserve(runCount_);
    for (const Block& b : blocks_)
      for (std::size_t k = 0; k < b.Size(); ++k)
        starts_.emplace_back(owners_[static_cast<std::size_t>(b.first + b.runs->runs[k].first)],
                             static_cast<std::int64_t>(b.firstRun + k));
    std::sort(starts_.begin(), starts_.end());
    startsMade_ = true;
    ++startTables_;
  }
  const auto it =
      std::lower_bound(starts_.begin(), starts_.end(), std::make_pair(o, std::int64_t{-1}));
  return it != starts_.end() && it->first == o ? it->second : -1;
}

std::int64_t UndoRecordMap::Run_At(std::int64_t first) const {
  const std::int64_t r = Run_Holding(first);
  return r >= 0 && Run_Of(static_cast<std::size_t>(r)).first == first ? r : -1;
}
