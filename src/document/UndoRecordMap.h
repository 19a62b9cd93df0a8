// What the drawing's latest undo snapshot was written from, so that the next
// one writes only the records of objects that may have changed since and
// takes every other run of records as the segment it already is.
//
// It keeps, for the snapshot it was made with, the object at each list
// position and the runs of records in order, each with a tag, its segment
// and the largest Max_x and Max_y of its objects (the drawing's extent is
// taken with the snapshot); every object carries the tag of its run. The
// runs lie in blocks that stand for the snapshot's blocks of segments one
// for one, each with its records, extent and tags: a step that leaves a
// block alone carries it over whole, and a step of one object walks only
// the blocks about its change, however large the drawing. An
// object may have changed when it entered the list or the selection, left
// the selection, was told as touched or reshaped: those are noted as they
// happen, with the tag they carry then (those entering the selection once
// the selection is told as touched). Writes to the list are noted as the
// head and tail of the list they left alone. A change the drawing is not
// told of object by object (an edit's Changed(), a failure, a new history)
// forgets the map, and the next snapshot writes every record again.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "objects/Undo_Data.h"

class Objet_Dessin;

class UndoRecordMap {
 public:
  struct Run {
    std::int64_t first = 0;  // list position of its first record
    double maxX = 0, maxY = 0;
    std::uint32_t tag = 0;
    std::uint32_t records = 0;
  };
  // The runs of one block of segments, in its order, their first records
  // counted from the block's; never changed once made, so that maps share
  // it.
  struct RunBlock {
    std::vector<Run> runs;
    std::vector<std::uint32_t> tags;  // sorted
    std::int64_t records = 0;
    double maxX = 0, maxY = 0;
    // The smallest and largest of the tags: most blocks are told apart from
    // a noted tag by these alone, without a search of their tags.
    std::uint32_t lowTag = 0, highTag = 0;
    // Whether its runs follow one another, none empty.
    bool covers = true;
  };
  // The block of count runs from runs, whose first records are list
  // positions, the block's first at first.
  std::shared_ptr<const RunBlock> Run_Block(const Run* runs, std::size_t count, std::int64_t first);
  // A block of the map: the snapshot's block of segments and the runs that
  // stand for them.
  struct Block {
    std::shared_ptr<UndoSegmentList::Block> segments;
    std::shared_ptr<const RunBlock> runs;
    std::int64_t first = 0;  // list position of its first record
    std::size_t firstRun = 0;
    std::size_t Size() const { return runs->runs.size(); }
  };
  // What an undo's reading kept of the map, per block of the snapshot
  // read: the map's block whole (its objects kept), or per segment the run
  // whose objects were kept, with tag 0 where the records were read.
  struct KeptBlock {
    std::shared_ptr<const RunBlock> whole;
    std::vector<Run> runs;
  };
  using Kept = std::vector<KeptBlock>;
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
  // snapshot is written, not beside it).
  void Forget();
  // The same, but its blocks are held until the map made next (an undo's
  // reading, which holds most of them) or Forget.
  void Forget_Handing_Over();

  // The object may no longer match its record. One that was in no run
  // when the map was made (tag 0: made or read since) starts no run, and
  // while no write has taken an entry out of the list since the map was
  // made every object the map holds is alive, so that no new one can stand
  // at the address of one: a new one is then written as new without being
  // noted, and a step that adds and places millions of objects still
  // carries the map's runs over.
  void Note(const Objet_Dessin* o);
  // The object entered the selection: it may be changed as one of the
  // selected objects (Selection_Touched) and leave the selection before the
  // snapshot. It is kept aside, and noted only once the selection is told
  // as touched, so that a selection of millions of objects taken as it
  // stands (Select all, then a command that adds copies) still carries the
  // map's runs over.
  void Note_Entered(const Objet_Dessin* o);
  // The objects selected when the map was made have not changed since: a
  // snapshot written next need not write their records again (an undo's
  // step of the drawing as it stands, just after the map was made from it).
  void Selection_Recorded() { selected_.clear(); }
  // The selected objects were told as changed together (an edit's
  // Selection_Touched): those selected when the map was made, and those
  // leaving the selection from now on, may have changed so. Until then an
  // object selected when the map was made is as its record has it (a
  // change of one alone is noted as it comes, and one entering the
  // selection is noted then), so that a step of one object after a step on
  // every object writes only what it changed.
  void Selection_Touched();
  // An object leaves the selection.
  void Note_Deselected(const Objet_Dessin* o) {
    if (selectionTouched_) Note(o);
  }
  // Every object selected when the map was made has left the selection (an
  // edit emptied or replaced it): unless the selection was told as changed
  // since, they need not be written again.
  void Selection_Left() {
    if (!selectionTouched_) selected_.clear();
  }
  // A write to the list: from position first, removed entries gave way to
  // added ones.
  void Spliced(std::int64_t first, std::int64_t removed, std::int64_t added);

  // What a snapshot written from the map asks. Prepare first, once.
  void Prepare();
  // Whether the object was noted since the map was made.
  bool Noted(const Objet_Dessin* o) const;
  // Whether every noted object carried the tag of one of the map's runs:
  // Run_Noted then answers for a run without looking at its objects, and
  // Block_Noted for a block.
  bool Noted_By_Run() const { return byRun_; }
  bool Run_Noted(std::uint32_t tag) const;
  bool Block_Noted(std::size_t b) const;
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
  // blocks in order (their first records and runs are set here), and the
  // objects selected then.
  void Make(std::vector<const Objet_Dessin*> owners, std::vector<Block> blocks,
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
  // The block of segments of the map last handed over whose runs are runs
  // and whose segments are segments, moved out of it; null when there is
  // none. Asked in the blocks' order (the map that follows an undo's
  // reading takes the blocks it carries over so, rather than counting each
  // up and the handed ones down).
  std::shared_ptr<UndoSegmentList::Block> Take_Handed(const RunBlock* runs,
                                                      const UndoSegmentList::Block* segments);
  // Storage for the runs a writer makes one by one, kept from snapshot to
  // snapshot (most steps make a block or two of them).
  std::vector<Run> Spare_Runs() {
    std::vector<Run> spare = std::move(spareRuns_);
    spare.clear();
    return spare;
  }
  void Keep_Spare_Runs(std::vector<Run> runs) { spareRuns_ = std::move(runs); }
  // The owners as they stand, for a map that follows from this one.
  std::vector<const Objet_Dessin*> Take_Owners() { return std::move(owners_); }

  const std::vector<const Objet_Dessin*>& Owners() const { return owners_; }
  const std::vector<Block>& Blocks() const { return blocks_; }
  // Block b moved out, for the map made next, which carries it over: the
  // map is then good for nothing but Make or Forget (a snapshot written
  // from it, once its writer is done, hands its blocks on rather than
  // counting each up and down again).
  Block Take_Block(std::size_t b) { return std::move(blocks_.at(b)); }
  // The runs in order, through their blocks: run k, its list position
  // made whole, its segment and the segment's hash.
  std::size_t Run_Count() const { return runCount_; }
  Run Run_Of(std::size_t k) const {
    const Block& b = blocks_[Block_Of_Run(k)];
    Run run = b.runs->runs[k - b.firstRun];
    run.first += b.first;
    return run;
  }
  std::int64_t Run_First(std::size_t k) const {
    const Block& b = blocks_[Block_Of_Run(k)];
    return b.first + b.runs->runs[k - b.firstRun].first;
  }
  const UndoSegmentList::Entry& Entry_Of(std::size_t k) const {
    const Block& b = blocks_[Block_Of_Run(k)];
    return (*b.segments)[k - b.firstRun];
  }
  std::size_t Block_Of_Run(std::size_t k) const;
  // The run that holds list position i, or -1.
  std::int64_t Run_Holding(std::int64_t i) const;
  // The run whose first record was written from o, or that starts at list
  // position first; -1 when none.
  std::int64_t Run_Starting(const Objet_Dessin* o) const;
  std::int64_t Run_At(std::int64_t first) const;
  // How many times the runs were sorted by the objects that start them:
  // each costs every run.
  std::int64_t Start_Tables() const { return startTables_; }
  // How many runs the snapshots written from the map, and the readings
  // beside it, walked one at a time (those of a block carried over whole
  // are not): what a step costs beyond its blocks.
  std::int64_t Runs_Walked() const { return walked_; }
  void Walked(std::int64_t runs) const { walked_ += runs; }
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
  void Clear_Blocks();
  // Lets blocks go, keeping a few blocks of runs nothing else holds for
  // Run_Block to fill again.
  void Spare_Run_Blocks(std::vector<Block>& blocks);

  bool known_ = false;
  bool overflow_ = false;
  // A write took entries out of the list since the map was made.
  bool takenOut_ = false;
  // The objects that entered the selection since the map was made, with
  // their tags then, while the selection is not told as touched; past
  // kMaxNoted of them, only that there were more.
  std::vector<Noted_Object> entered_;
  bool enteredOverflow_ = false;
  // Whether spare_ holds the owners of the map last forgotten, and the
  // head and tail of the list no write reached since, and its length.
  bool spareFollows_ = false;
  std::int64_t spareHead_ = 0, spareTail_ = 0, spareLength_ = 0;
  bool byRun_ = false;
  std::int64_t head_ = 0, tail_ = 0, length_ = 0;
  std::vector<const Objet_Dessin*> owners_, spare_;
  std::vector<Block> blocks_, handed_;
  std::size_t handedAt_ = 0;  // the handed block Take_Handed looks at next
  std::vector<Run> spareRuns_;
  std::vector<std::shared_ptr<const RunBlock>> spareRunBlocks_;
  std::vector<std::uint32_t> mergeRoom_;
  std::size_t runCount_ = 0;
  // The block of the last run asked for.
  mutable std::size_t hint_ = 0;
  std::vector<Noted_Object> selected_;
  bool selectionTouched_ = false;
  // Runs by the object their first record was written from, sorted, made
  // at the first question.
  mutable std::vector<std::pair<const Objet_Dessin*, std::int64_t>> starts_;
  mutable bool startsMade_ = false;
  mutable std::int64_t startTables_ = 0;
  mutable std::int64_t walked_ = 0;
  std::vector<Noted_Object> noted_;
  std::vector<const Objet_Dessin*> notedObjects_;
  std::vector<std::uint32_t> notedRuns_;
  // The blocks holding a noted run, sorted.
  std::vector<std::size_t> notedBlocks_;
  // Storage Prepare reuses: the noted tags, and which of them a run has.
  std::vector<std::uint32_t> wantedRoom_;
  std::vector<std::uint8_t> foundRoom_;
  std::array<std::uint64_t, (std::size_t{1} << kBloomBits) / 64> bloom_{};
};
