#include "document/UndoRecordMap.h"

#include <algorithm>
#include <cstdint>

#include "objects/Objet_Dessin.h"
#include "objects/Undo_Data.h"

void UndoRecordMap::Note(const Objet_Dessin* o) {
  if (!known_ || overflow_ || !o) return;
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

void UndoRecordMap::Forget() {
  Forget_Handing_Over();
  Spare(std::move(handed_));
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
  Spare(std::move(handed_));
  handed_ = std::move(runs_);
  runs_.clear();
  starts_.clear();
  startsMade_ = false;
}

namespace {

// Asks for the memory from `before` bytes below p up to p + bytes (a
// prefetch never faults, wherever it points).
void PrefetchBytes(const void* p, std::size_t before, std::size_t bytes) {
  const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(p) - before;
  for (std::size_t k = 0; k < before + bytes; k += 64)
    __builtin_prefetch(reinterpret_cast<const void*>(at + k));
}

// A block made by make_shared keeps its count of holders just before it.
constexpr std::size_t kHolders = 16;

// Lets the runs' segments go in order. Those the map held last free them
// and what goes with them, which lies all over a big drawing's memory,
// each behind the one before (segment, pack, its texts): every one is
// asked for a few runs before it is needed. Segments a snapshot still
// holds are only counted down.
void LetGo(std::vector<UndoRecordMap::Run>& runs) {
  constexpr std::size_t kSegmentsAhead = 8, kPacksAhead = 4, kTextsAhead = 2;
  const std::size_t n = runs.size();
  const auto freed = [&](std::size_t k) -> const UndoSegment* {
    if (k >= n || runs[k].segment.use_count() != 1) return nullptr;
    return runs[k].segment.get();
  };
  for (std::size_t k = 0; k < n; ++k) {
    if (k + kSegmentsAhead < n)
      if (const UndoSegment* s = runs[k + kSegmentsAhead].segment.get())
        PrefetchBytes(s, kHolders, 0);
    if (const UndoSegment* s = freed(k + kPacksAhead)) {
      PrefetchBytes(s, 0, sizeof(UndoSegment));
      if (s->Pack()) PrefetchBytes(s->Pack(), kHolders, sizeof(UndoPack));
    }
    if (const UndoSegment* s = freed(k + kTextsAhead); s && s->Pack())
      for (const QString& text : s->Pack()->texts) __builtin_prefetch(text.constData());
    runs[k].segment.reset();
  }
  runs.clear();
}

}  // namespace

void UndoRecordMap::Spare(std::vector<Run> runs) {
  LetGo(runs);
  // A big drawing's runs take more than a hundred kilobytes, megabytes past
  // a million objects: freeing them for every snapshot would make the
  // allocator sweep its small blocks, or map fresh pages each time. An
  // undo fills two lists at once (the runs it keeps, the map it makes):
  // the two largest are kept.
  std::vector<Run>& smaller =
      spareRuns_[0].capacity() <= spareRuns_[1].capacity() ? spareRuns_[0] : spareRuns_[1];
  if (runs.capacity() > smaller.capacity()) smaller = std::move(runs);
}

std::vector<UndoRecordMap::Run> UndoRecordMap::Spare_Runs() {
  std::vector<Run>& larger =
      spareRuns_[0].capacity() >= spareRuns_[1].capacity() ? spareRuns_[0] : spareRuns_[1];
  return std::move(larger);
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
  if (known_) {
    known_ = FollowSplice(first, removed, added, head_, tail_, length_);
  } else if (spareFollows_) {
    spareFollows_ = FollowSplice(first, removed, added, spareHead_, spareTail_, spareLength_);
  }
}

void UndoRecordMap::Prepare() {
  for (const Noted_Object& s : selected_) {
    noted_.push_back(s);
    const std::uint64_t h = Hash(s.first);
    bloom_[h >> 6] |= std::uint64_t{1} << (h & 63);
  }
  notedObjects_.clear();
  notedRuns_.clear();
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
  // Which of the noted tags a run carries, in one pass over the runs: a
  // step of one object costs no table of every run's tag.
  std::vector<std::uint8_t>& found = foundRoom_;
  found.assign(wanted.size(), 0);
  for (const Run& run : runs_) {
    const auto it = std::lower_bound(wanted.begin(), wanted.end(), run.tag);
    if (it != wanted.end() && *it == run.tag) found[static_cast<std::size_t>(it - wanted.begin())] = 1;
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

void UndoRecordMap::Clear_Noted() {
  // Few noted objects clear their own bits; many, the whole filter.
  if (noted_.size() < bloom_.size() / 8) {
    for (const Noted_Object& n : noted_) bloom_[Hash(n.first) >> 6] = 0;
  } else {
    bloom_.fill(0);
  }
  noted_.clear();
  overflow_ = false;
}

void UndoRecordMap::Make(std::vector<const Objet_Dessin*> owners, std::vector<Run> runs,
                         const std::vector<const Objet_Dessin*>& selected) {
  Clear_Noted();
  if (owners_.capacity() > 0) spare_ = std::move(owners_);
  spareFollows_ = false;
  owners_ = std::move(owners);
  runs_.swap(runs);
  Spare(std::move(runs));
  Spare(std::move(handed_));
  handed_.clear();
  selected_.clear();
  for (const Objet_Dessin* o : selected) selected_.emplace_back(o, o->Undo_Run());
  // The runs by the object that starts them are sorted at the first
  // question: an undo makes several maps and asks few of them.
  starts_.clear();
  startsMade_ = false;
  length_ = head_ = tail_ = static_cast<std::int64_t>(owners_.size());
  known_ = true;
}

std::int64_t UndoRecordMap::Run_Starting(const Objet_Dessin* o) const {
  // An object without a tag was in no run when a map was made: an object
  // read or made since, which starts none (the question of one object's
  // undo).
  if (!o || o->Undo_Run() == 0) return -1;
  if (!startsMade_) {
    starts_.reserve(runs_.size());
    for (std::size_t k = 0; k < runs_.size(); ++k)
      starts_.emplace_back(owners_[static_cast<std::size_t>(runs_[k].first)],
                           static_cast<std::int64_t>(k));
    std::sort(starts_.begin(), starts_.end());
    startsMade_ = true;
    ++startTables_;
  }
  const auto it =
      std::lower_bound(starts_.begin(), starts_.end(), std::make_pair(o, std::int64_t{-1}));
  return it != starts_.end() && it->first == o ? it->second : -1;
}

std::int64_t UndoRecordMap::Run_At(std::int64_t first) const {
  const auto it = std::lower_bound(runs_.begin(), runs_.end(), first,
                                   [](const Run& r, std::int64_t f) { return r.first < f; });
  return it != runs_.end() && it->first == first ? it - runs_.begin() : -1;
}
