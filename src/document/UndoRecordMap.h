// What the drawing's latest undo snapshot was written from, so that the next
// one writes only the records of objects that may have changed since and
// takes every other run of records as the segment it already is.
//
// It keeps, for the snapshot it was made with, the object at each list
// position and the segments in order, each with the largest Max_x and Max_y
// of its objects (the drawing's extent is taken with the snapshot). An
// object may have changed when it entered the list or the selection, left
// the selection, was told as touched or reshaped: those are noted as they
// happen. A change the drawing is not told of object by object (an edit's
// Changed(), a failure, an undo) forgets the map, and the next snapshot
// writes every record again.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class Objet_Dessin;
struct UndoSegment;

class UndoRecordMap {
 public:
  struct Run {
    std::shared_ptr<const UndoSegment> segment;
    std::int64_t first = 0;  // list position of its first record
    double maxX = 0, maxY = 0;
  };

  // Whether every snapshot written from a map is compared with a writing of
  // every record (the test programs set it): a difference is a broken rule,
  // and the snapshot is then written whole.
  inline static bool checking = false;

  // Whether the map describes the latest snapshot and every change since
  // was noted.
  bool Known() const { return known_ && !overflow_; }
  void Forget() { known_ = false; }

  // The object may no longer match its record.
  void Note(const Objet_Dessin* o) {
    if (!known_ || overflow_ || !o) return;
    if (noted_.size() >= kMaxNoted) {
      overflow_ = true;
      return;
    }
    noted_.push_back(o);
    const std::uint64_t h = Hash(o);
    bloom_[h >> 6] |= std::uint64_t{1} << (h & 63);
  }
  // Whether the object was noted since the map was made.
  bool Noted(const Objet_Dessin* o) const;
  // Sorts what was noted for Noted; call once before the questions.
  void Prepare();

  // The map of a snapshot just written: the objects at each position, the
  // runs in order, and the objects selected then.
  void Make(std::vector<const Objet_Dessin*> owners, std::vector<Run> runs,
            std::vector<const Objet_Dessin*> selected);

  const std::vector<const Objet_Dessin*>& Owners() const { return owners_; }
  const std::vector<Run>& Runs() const { return runs_; }
  const std::vector<const Objet_Dessin*>& Selected() const { return selected_; }
  // The run whose first record was written from o; -1 when none.
  std::int64_t Run_Starting(const Objet_Dessin* o) const;

 private:
  static constexpr std::size_t kMaxNoted = 8192;
  static constexpr int kBloomBits = 16;
  static std::uint64_t Hash(const Objet_Dessin* o) {
    return (reinterpret_cast<std::uintptr_t>(o) >> 4) * 0x9E3779B97F4A7C15ull >> (64 - kBloomBits);
  }
  void Clear_Noted();

  bool known_ = false;
  bool overflow_ = false;
  std::vector<const Objet_Dessin*> owners_;
  std::vector<Run> runs_;
  std::vector<const Objet_Dessin*> selected_;
  // Runs by the object their first record was written from, sorted.
  std::vector<std::pair<const Objet_Dessin*, std::int64_t>> starts_;
  std::vector<const Objet_Dessin*> noted_;
  std::array<std::uint64_t, (std::size_t{1} << kBloomBits) / 64> bloom_{};
};
