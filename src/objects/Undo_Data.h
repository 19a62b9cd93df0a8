// One whole-document undo snapshot: a header of window values and the five
// typed streams (UndoStreams) into which every object writes its record. A
// snapshot the drawing takes keeps its object records in segments, runs of
// consecutive records that later snapshots share while they hold the same
// values.
#pragma once

#include <QtCore/QString>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "core/UndoStreams.h"
#include "platform/RuntimeFailure.h"
#include "platform/SmallDoubleArray.h"

class Objet_Dessin;
class Picture;

// Where one object record starts in each of the streams.
struct UndoRecordStart {
  std::int64_t ints = 0, doubles = 0, booleans = 0, strings = 0, pictures = 0, held = 0;
  bool operator==(const UndoRecordStart&) const = default;
};

// A run of consecutive object records in streams of its own, packed
// (UndoStreams::Pack_From) when the writer makes it: immutable once made, so
// that every snapshot holding the same run shares it.
struct UndoSegment : UndoStreams {
  std::int64_t records = 0;
  std::uint64_t hash = 0;
};

// A snapshot's segments in order, each with its hash, kept in blocks that
// snapshots share while they hold the same: a step that changed one run
// holds a block of its own for the part around it and shares every other
// block whole, rather than counting up each segment it keeps (a big
// drawing's segments each lie in memory of their own). A block two lists
// hold is never changed: a list changing one of its places copies the
// block first.
class UndoSegmentList {
 public:
  struct Entry {
    std::shared_ptr<const UndoSegment> segment;
    std::uint64_t hash = 0;
  };
  using Block = std::vector<Entry>;
  // The most segments a block the writer fills holds.
  static constexpr std::size_t kBlock = 256;

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const std::shared_ptr<const UndoSegment>& operator[](std::size_t k) const {
    return At(k).segment;
  }
  // The place, in a block this list alone holds.
  std::shared_ptr<const UndoSegment>& operator[](std::size_t k);
  const std::shared_ptr<const UndoSegment>& back() const { return (*this)[size_ - 1]; }
  std::shared_ptr<const UndoSegment>& back() { return (*this)[size_ - 1]; }
  std::uint64_t Hash(std::size_t k) const { return At(k).hash; }
  const Entry& At(std::size_t k) const {
    // Most questions walk the places in order: the block of the last one
    // first.
    if (hint_ < starts_.size() && k >= starts_[hint_] &&
        k - starts_[hint_] < blocks_[hint_]->size())
      return (*blocks_[hint_])[k - starts_[hint_]];
    return Found(k);
  }
  void clear();
  // Room for blocks blocks (a snapshot holds about as many as the one
  // before it).
  void Reserve_Blocks(std::size_t blocks) {
    blocks_.reserve(blocks);
    starts_.reserve(blocks);
  }
  // Appends one segment (null for a place left empty) to the last block,
  // which this list alone holds, or to a new one once it is full.
  void Append(std::shared_ptr<const UndoSegment> segment, std::uint64_t hash,
              std::size_t room = kBlock);
  // Appends a block of another list whole, shared; the next Append starts
  // a block of its own.
  void Append_Block(const std::shared_ptr<Block>& block);
  // Ends the last block: the next Append starts another. A block given
  // more room than it took is cut to its size.
  void Close_Block();
  const std::vector<std::shared_ptr<Block>>& Blocks() const { return blocks_; }
  // The room the list's own storage and its blocks take, but for the
  // blocks besides holds too.
  std::size_t Bytes(const UndoSegmentList* besides = nullptr) const;

  class const_iterator {
   public:
    using value_type = std::shared_ptr<const UndoSegment>;
    using difference_type = std::ptrdiff_t;
    using reference = const value_type&;
    const_iterator() = default;
    const_iterator(const UndoSegmentList* list, std::size_t block, std::size_t entry)
        : list_(list), block_(block), entry_(entry) {}
    reference operator*() const { return (*list_->blocks_[block_])[entry_].segment; }
    const value_type* operator->() const { return &**this; }
    const_iterator& operator++() {
      if (++entry_ == list_->blocks_[block_]->size()) {
        ++block_;
        entry_ = 0;
      }
      return *this;
    }
    bool operator==(const const_iterator& o) const {
      return block_ == o.block_ && entry_ == o.entry_;
    }

   private:
    const UndoSegmentList* list_ = nullptr;
    std::size_t block_ = 0, entry_ = 0;
  };
  const_iterator begin() const { return {this, 0, 0}; }
  const_iterator end() const { return {this, blocks_.size(), 0}; }

 private:
  const Entry& Found(std::size_t k) const;
  std::size_t Block_Of(std::size_t k) const;
  // The blocks in order, the first place of each, and whether the last
  // one takes the next Append.
  std::vector<std::shared_ptr<Block>> blocks_;
  std::vector<std::size_t> starts_;
  std::size_t size_ = 0;
  bool open_ = false;
  // The block of the last place asked for.
  mutable std::size_t hint_ = 0;
};

// Where one object record of a snapshot lies: the streams that hold it, and
// its start and end in them.
struct UndoRecordSpan {
  const UndoStreams* in = nullptr;
  UndoRecordStart from, to;
};

class Undo_Data : public UndoStreams {
 public:
  virtual ~Undo_Data() = default;

  // Reads one whole object record at the cursors (its type code first, its
  // base record last) into a new object. A failure (a stream that ends too
  // early, a type code no kind writes) throws, leaving the cursors where it
  // happened; no base record is ever read into a missing object.
  virtual Ref<Objet_Dessin> Extract_Object();
  // Reads the snapshot's UD_Dim_Liste + 1 object records in order, from its
  // segments or, without any, from its own streams, noting in spans (when
  // given) where each lay. The cursors are then at what follows the records
  // in its own streams. A failure throws, as Extract_Object does; so does a
  // segment whose records do not fill it exactly or segments that hold
  // another number of records.
  CheckedArray<Ref<Objet_Dessin>> Extract_Objects(std::vector<UndoRecordSpan>* spans);
  // Reads the records of one segment in order, appending each object to
  // objects and, when spans is given, where its record lay; a failure throws
  // as Extract_Objects does, and so do values left over. The cursors are
  // then back at the start of the own streams.
  void Extract_Segment(const UndoSegment& segment, CheckedArray<Ref<Objet_Dessin>>& objects,
                       std::vector<UndoRecordSpan>* spans);
  // A polygon read without its points, and where they lie in the streams
  // its record was read from (which must outlive it).
  struct Points_Later {
    Ref<Objet_Dessin> object;
    const UndoStreams* in = nullptr;
    std::int64_t from = 0;  // the first of its doubles
    long last = -1;         // the last point's index
  };
  // From how many points (8 MB of coordinates) a polygon is read without
  // them while Read_Points_Later is set: an undo then reads them one
  // outline at a time, as the outlines they replace go.
  inline static std::size_t Points_Later_From = std::size_t{1} << 19;
  // While into is set, each such polygon read is noted there, its points
  // passed over (checked against the streams); nullptr reads them again.
  void Read_Points_Later(std::vector<Points_Later>* into) { later_ = into; }
  // Reads the points of a polygon noted so, then its bounds.
  static void Read_Points_Now(const Points_Later& p);
  // The objects the records read next take the places of, in order (an
  // undo's reading, the list as it stands): a text read whose content one
  // of them holds laid out takes its measured lines rather than measuring
  // them again. They must outlive the reading; nullptr, none.
  void Layouts_From(const Ref<Objet_Dessin>* objects, std::size_t count) {
    donors_ = objects;
    donorCount_ = objects ? count : 0;
    donorAt_ = 0;
  }
  // How many object records were read from snapshots so far, and how many
  // written into them, for tests that count the work of a step.
  static std::int64_t Records_Read() { return recordsRead_; }
  static std::int64_t Records_Written() { return recordsWritten_; }
  static void Record_Written_Count() { ++recordsWritten_; }
  // The room a list of n objects read from a snapshot is given: it becomes
  // the drawing's list, and the next shape drawn should not move all of it
  // to grow it.
  static std::size_t List_Room(std::int64_t n);
  // Where the next record written or read starts: the streams' ends, or
  // the cursors.
  UndoRecordStart Written_End() const;
  UndoRecordStart Cursors() const;
  static UndoRecordStart Ends(const UndoStreams& s);
  // Whether the record of a between starts aFrom and aTo holds the same
  // values as the record of b between bFrom and bTo: doubles bit for bit,
  // texts with their nullness, the very same pictures. Reading either gives
  // the same object.
  static bool Same_Record(const UndoStreams& a, const UndoRecordStart& aFrom,
                          const UndoRecordStart& aTo, const UndoStreams& b,
                          const UndoRecordStart& bFrom, const UndoRecordStart& bTo);
  // A hash of the values between from and to that equal records (as
  // Same_Record has them) share.
  static std::uint64_t Record_Hash(const UndoStreams& s, const UndoRecordStart& from,
                                   const UndoRecordStart& to);
  // Whether the object records of a and b (from their segments, or their
  // own streams without any) are the same values in the same order, however
  // they are cut into segments: reading either gives the same objects.
  static bool Same_Objects(const Undo_Data& a, const Undo_Data& b);
  // Puts every read cursor back to the start of the snapshot's own streams;
  // streams and header stay.
  virtual void Init_Compteurs();

  // Reads the base record that every object record ends with (groups,
  // layer, lock, colour texts, hatch or texture) into a freshly made object,
  // recomputing its bounds after the lock flag, as the writer
  // Objet_Dessin::WriteUndo wrote it.
  void Lit_Bloc_Commun(Objet_Dessin& object);
  // Reads the dash-pattern block (Objet_Dessin::WriteUndo_Pointille) into
  // the object: its isPointille, and when true a new pattern from the line.
  void Lit_Pointille(Objet_Dessin& object);

  // Values several kinds share, written and read the same way by each:
  // Ep_Trait and Ech_Obj (doubles) with CLine and TrLine (integers); CFond
  // and TrFond (integers) with isRempli (boolean); a point list as its last
  // index (integers) and the interleaved x, y (doubles).
  void Write_Trait(const Objet_Dessin& object);
  void Lit_Trait(Objet_Dessin& object);
  void Write_Fond(const Objet_Dessin& object);
  void Lit_Fond(Objet_Dessin& object);
  void Write_Points(DoubleView x, DoubleView y);
  void Lit_Points(CheckedArray<double>& x, CheckedArray<double>& y);
  void Lit_Points(SmallDoubleArray<2>& x, SmallDoubleArray<2>& y);
  // A fixed number of defining points, 0 to last, without a count: x then
  // y of each (doubles). The reader overwrites entries the object has.
  void Write_Corners(const Objet_Dessin& object, long last);
  void Lit_Corners(Objet_Dessin& object, long last);
  // What every kind's reader sets alike: no handle is being dragged.
  static void Reset_Handle(Objet_Dessin& object);

  // Header: copies of the drawing window's values.
  std::int64_t UD_Actif_Layer = 0;
  std::int64_t UD_Activ_Layout = 0;
  std::int64_t UD_deltax = 0;
  std::int64_t UD_deltay = 0;
  std::int64_t UD_Dim_Liste = 0;
  double UD_Firstx = 0;
  double UD_Firsty = 0;
  std::int64_t UD_Nb_Groupe = 0;
  // The drawing's origin in the file it was imported from (WDessin's
  // File_Xo, File_Yo), which a fit of the drawing to its objects moves.
  double UD_File_Xo = 0;
  double UD_File_Yo = 0;
  double UD_ScaleFactor = 0;

  // The object records when the drawing took the snapshot (UndoSegmentWriter);
  // empty when they are in the snapshot's own streams. The layer and layout
  // blocks are in its own streams, or, for a drawing of many layers, in
  // UD_Tables: packed, and shared by the snapshots that hold the same.
  // Each segment's hash is kept beside it: what a later writer looks its
  // runs up by, without visiting every segment again.
  UndoSegmentList UD_Segments;
  std::shared_ptr<const UndoSegment> UD_Tables;

 private:
  // The values of each kind after its type code, up to its base record
  // (defined with the kind's writer, Undo_<Kind>.cpp).
  Ref<Objet_Dessin> Lit_Line();
  Ref<Objet_Dessin> Lit_Box(std::int64_t code);
  Ref<Objet_Dessin> Lit_Arc();
  Ref<Objet_Dessin> Lit_PointList(std::int64_t code);
  Ref<Objet_Dessin> Lit_String();
  Ref<Objet_Dessin> Lit_Picture();
  Ref<Objet_Dessin> Lit_Texture();
  Ref<Objet_Dessin> Lit_ComposedLine();
  void Read_Segment(const UndoSegment& segment, CheckedArray<Ref<Objet_Dessin>>& objects,
                    std::vector<UndoRecordSpan>* spans);
  // Notes the points at the cursors for later when they are that many: true
  // then, the cursors past them.
  bool Points_Noted_For_Later(const Ref<Objet_Dessin>& object);
  std::vector<Points_Later>* later_ = nullptr;
  const Ref<Objet_Dessin>* donors_ = nullptr;
  std::size_t donorCount_ = 0, donorAt_ = 0;
  // The object the record being read takes the place of, or null.
  const Objet_Dessin* donor_ = nullptr;
  inline static std::int64_t recordsRead_ = 0;
  inline static std::int64_t recordsWritten_ = 0;
};

// Writes a snapshot's object records into segments. Every record is written
// whole, into a warm scratch that holds one run at a time; a run ends after
// element 0 (which most steps change), after a record whose hash picks it
// (so that an object added or removed moves no later boundary), or at a
// maximum length. A finished run equal to a segment of one of the models
// (hash first, then Same_Record on every value) is that segment, shared;
// any other becomes a new, packed segment. Where the segments a model's
// block holds follow one another in the snapshot, that block is shared
// whole.
class UndoSegmentWriter {
 public:
  // models: snapshots whose segments may be shared (null ones are passed
  // over); they must outlive the writer. spans, when given, receives where
  // each record lies.
  UndoSegmentWriter(Undo_Data& out, std::initializer_list<const Undo_Data*> models,
                    std::vector<UndoRecordSpan>* spans);
  ~UndoSegmentWriter();
  UndoSegmentWriter(const UndoSegmentWriter&) = delete;
  UndoSegmentWriter& operator=(const UndoSegmentWriter&) = delete;

  // Where the next record is written; Record_Written after each one.
  Undo_Data& Streams() { return *scratch_; }
  void Record_Written();
  // Appends a segment of an earlier snapshot whole, its records unwritten,
  // after ending the current run. Only for a writer without spans: they
  // would need each record's place inside it.
  void Put_Segment(const std::shared_ptr<const UndoSegment>& segment);
  // The same, for a segment whose record count and hash the caller holds
  // (they must be the segment's): the segment itself is not read.
  void Put_Segment(const std::shared_ptr<const UndoSegment>& segment, std::int64_t records,
                   std::uint64_t hash) {
    if (spans_ || !segment || records <= 0) throw OutOfBoundsException();
    if (runRecords_ > 0) Cut();
    written_ += records;
    // Most segments a step puts follow on in the block being matched.
    if (candidate_ && matched_ + 1 < candidate_->size()) {
      const UndoSegmentList::Entry& e = (*candidate_)[matched_];
      if (e.segment == segment && e.hash == hash) {
        ++matched_;
        return;
      }
    }
    Append(segment, hash);
  }
  // Appends a block of segments of an earlier snapshot whole, holding
  // records records (the caller knows them), after ending the current run.
  // Only for a writer without spans.
  void Put_Block(const std::shared_ptr<UndoSegmentList::Block>& block, std::int64_t records);
  // The segment finished at place k, and its hash.
  const std::shared_ptr<const UndoSegment>& Segment(std::size_t k) const;
  std::uint64_t Segment_Hash(std::size_t k) const;
  // The segments finished so far, and about how many the snapshot will
  // hold (those of the largest model).
  std::size_t Segments() const { return out_.UD_Segments.size() + matched_; }
  std::size_t Expected_Segments() const { return expected_; }
  // Ends the last run; the records are then all in out's segments.
  void Finish();

  // Bounds of a run's length in records, and one record in kPick (by its
  // hash) ends one.
  static constexpr std::int64_t kMinRecords = 24;
  static constexpr std::int64_t kMaxRecords = 512;
  static constexpr std::uint64_t kPick = 96;
  // A record of this many doubles or more ends its run.
  static constexpr std::int64_t kLargeRecordDoubles = std::int64_t{1} << 16;

 private:
  void Cut();
  // Appends a finished segment to out, sharing a model's block where the
  // segments appended follow one another as they do there.
  void Append(const std::shared_ptr<const UndoSegment>& segment, std::uint64_t hash);
  // The block being matched, appended whole once every segment of it has
  // followed; its first matched_ segments are those appended last.
  void Give_Up_Candidate();

  Undo_Data& out_;
  Undo_Data* scratch_;
  std::vector<UndoRecordSpan>* spans_;
  // Per model, its segments; for the first few runs looked up (a step of
  // one object looks up a few) the blocks about the writer's place in the
  // model are read through, and past that a table of every segment's hash
  // with its place is sorted, once. next is the block a snapshot that
  // follows the model's order meets next.
  struct Model {
    const UndoSegmentList* segments;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> sorted;
    bool isSorted = false;
    int scans = 0;
    std::size_t next = 0;
  };
  static constexpr int kScansBeforeSorting = 4;
  std::vector<Model> models_;
  std::shared_ptr<UndoSegmentList::Block> candidate_;
  Model* candidateOf_ = nullptr;
  std::size_t candidateAt_ = 0;
  std::size_t matched_ = 0;
  // Room for each block of out: about the segments of the snapshot before.
  std::size_t expected_ = 0;
  std::int64_t written_ = 0;     // records written so far
  std::int64_t runRecords_ = 0;  // records in the current run
  std::uint64_t runHash_ = 0;
  UndoRecordStart recordStart_;
  std::size_t runSpans_ = 0;  // first span of the current run
};
