// What the drawing's latest undo snapshot was written from, so that the next
// one writes only the records of objects that may have changed since and
// takes every other run of records as the segment it already is.
//
// It keeps, for the snapshot it was made with, the object at each list
// position and the runs of records in order, each with a tag, its segment
// and the largest Max_x and Max_y of its objects (the drawing's extent is
// taken with the snapshot); every object carries the tag of its run. An
// object may have changed when it entered the list or the selection, left
// the selection, was told as touched or reshaped: those are noted as they
// happen, with the tag they carry then. Writes to the list are noted as the
// head and tail of the list they left alone. A change the drawing is not
// told of object by object (an edit's Changed(), a failure, a new history)
// forgets the map, and the next snapshot writes every record again.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class Objet_Dessin;
struct UndoSegment;

class UndoRecordMap {
 public:
  struct Run {
    std::shared_ptr<const UndoSegment> segment;
    std::int64_t first = 0;  // list position of its first record
    double maxX = 0, maxY = 0;
    std::uint32_t tag = 0;
    // The segment's record count and hash, kept here so that a snapshot
    // taking the run whole need not visit the segment.
    std::uint32_t records = 0;
    std::uint64_t hash = 0;
  };
  // An object noted, with the tag it carried then (it may be gone since:
  // the pointer is only compared, never followed).
  using Noted_Object = std::pair<const Objet_Dessin*, std::uint32_t>;

  // Whether every snapshot written from a map is compared with a writing of
  // every record (the test programs set it): a difference is a broken rule,
  // and the snapshot is then written whole.
  inline static bool checking = false;

  // Whether the map describes the latest snapshot and every change since
  // was noted.
  bool Known() const { return known_ && !overflow_; }
  // The next snapshot writes every record: the map lets its runs' segments
  // go at once (those of a history being dropped are freed before the new
  // snapshot is written, not beside it), keeping its storage.
  void Forget();

  // The same, but its runs keep their segments for the map made next (an
  // undo's reading, which holds most of them): Handed gives them, in order,
  // to be taken from; the next Make or Forget lets go those left.
  void Forget_Handing_Over();
  std::vector<Run>& Handed() { return handed_; }

  // The object may no longer match its record.
  void Note(const Objet_Dessin* o);
  // The objects selected when the map was made have not changed since: a
  // snapshot written next need not write their records again (an undo's
  // step of the drawing as it stands, just after the map was made from it).
  void Selection_Recorded() { selected_.clear(); }
  // A write to the list: from position first, removed entries gave way to
  // added ones.
  void Spliced(std::int64_t first, std::int64_t removed, std::int64_t added);

  // What a snapshot written from the map asks. Prepare first, once.
  void Prepare();
  // Whether the object was noted since the map was made.
  bool Noted(const Objet_Dessin* o) const;
  // Whether every noted object carried the tag of one of the map's runs:
  // Run_Noted then answers for a run without looking at its objects.
  bool Noted_By_Run() const { return byRun_; }
  bool Run_Noted(std::uint32_t tag) const;
  // Whether the map describes a list of length objects with nothing noted
  // since and no write: a snapshot written from it would take every run
  // but element 0's as it is.
  bool Untouched(std::int64_t length) const {
    return Known() && noted_.empty() && selected_.empty() && length_ == length && head_ == length &&
           tail_ == length && static_cast<std::int64_t>(owners_.size()) == length;
  }
  // The list positions no write reached since, at its start and its end,
  // and the list's length then.
  std::int64_t Head() const { return head_; }
  std::int64_t Tail() const { return tail_; }
  std::int64_t Length() const { return length_; }

  // The map of a snapshot just written: the objects at each position, the
  // runs in order, and the objects selected then.
  void Make(std::vector<const Objet_Dessin*> owners, std::vector<Run> runs,
            const std::vector<const Objet_Dessin*>& selected);
  // The owners' storage of the map before, for the next map to fill
  // (a big drawing's list is not allocated afresh for every snapshot).
  std::vector<const Objet_Dessin*> Spare_Owners() {
    std::vector<const Objet_Dessin*> spare = std::move(spare_);
    spare.clear();
    spareFollows_ = false;
    return spare;
  }
  // The owners of the map last forgotten, as they stood, when every write
  // to the list since was heard of: the list, length long, is then those
  // owners with the run between the head and tail no write reached
  // replaced. Empty, and head, tail and length -1, otherwise.
  std::vector<const Objet_Dessin*> Forgotten_Owners(std::int64_t& head, std::int64_t& tail,
                                                    std::int64_t& length) {
    head = tail = length = -1;
    if (!spareFollows_) return {};
    head = spareHead_;
    tail = spareTail_;
    length = spareLength_;
    spareFollows_ = false;
    return std::move(spare_);
  }
  // The same for the runs: the storage of the map's runs before, empty.
  std::vector<Run> Spare_Runs();
  // Storage for runs given back (an undo's runs kept, once followed), its
  // segments let go.
  void Spare_Storage(std::vector<Run> runs) { Spare(std::move(runs)); }
  // The owners as they stand, for a map that follows from this one.
  std::vector<const Objet_Dessin*> Take_Owners() { return std::move(owners_); }
  // Run k's segment, handed on to the map being made from this one (which
  // takes the run whole): the segment is then not counted up here and down
  // again when this map's runs go, each a visit of memory of its own. The
  // run is left without it: the map must be made anew or forgotten before
  // it is asked again.
  std::shared_ptr<const UndoSegment> Take_Segment(std::size_t k) {
    return std::move(runs_[k].segment);
  }

  const std::vector<const Objet_Dessin*>& Owners() const { return owners_; }
  const std::vector<Run>& Runs() const { return runs_; }
  // The run whose first record was written from o, or that starts at list
  // position first; -1 when none.
  std::int64_t Run_Starting(const Objet_Dessin* o) const;
  // How many times the runs were sorted by the objects that start them:
  // each costs every run.
  std::int64_t Start_Tables() const { return startTables_; }
  std::int64_t Run_At(std::int64_t first) const;
  // A tag no run has had yet.
  static std::uint32_t New_Tag() {
    static std::uint32_t last = 0;
    return ++last == 0 ? ++last : last;
  }

 private:
  static constexpr std::size_t kMaxNoted = 8192;
  static constexpr int kBloomBits = 16;
  static std::uint64_t Hash(const Objet_Dessin* o) {
    return (reinterpret_cast<std::uintptr_t>(o) >> 4) * 0x9E3779B97F4A7C15ull >> (64 - kBloomBits);
  }
  void Clear_Noted();
  void Spare(std::vector<Run> runs);

  bool known_ = false;
  bool overflow_ = false;
  // Whether spare_ holds the owners of the map last forgotten, and the
  // head and tail of the list no write reached since, and its length.
  bool spareFollows_ = false;
  std::int64_t spareHead_ = 0, spareTail_ = 0, spareLength_ = 0;
  bool byRun_ = false;
  std::int64_t head_ = 0, tail_ = 0, length_ = 0;
  std::vector<const Objet_Dessin*> owners_, spare_;
  std::vector<Run> runs_, handed_;
  std::array<std::vector<Run>, 2> spareRuns_;
  std::vector<Noted_Object> selected_;
  // Runs by the object their first record was written from, sorted, made
  // at the first question.
  mutable std::vector<std::pair<const Objet_Dessin*, std::int64_t>> starts_;
  mutable bool startsMade_ = false;
  mutable std::int64_t startTables_ = 0;
  std::vector<Noted_Object> noted_;
  std::vector<const Objet_Dessin*> notedObjects_;
  std::vector<std::uint32_t> notedRuns_;
  // Storage Prepare reuses: the noted tags, and which of them a run has.
  std::vector<std::uint32_t> wantedRoom_;
  std::vector<std::uint8_t> foundRoom_;
  std::array<std::uint64_t, (std::size_t{1} << kBloomBits) / 64> bloom_{};
};
