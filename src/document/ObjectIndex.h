// A spatial index of a drawing's objects by their hit bounds: which list
// positions may hold an object near a point or meeting a rectangle, answered
// in list order, so that a search over the answer finds what a scan of the
// whole list finds. The objects lie in a stack of grids over their extent,
// each four times coarser than the one below, every object in the finest
// grid where it covers few cells: a long wall or an outline around the
// whole plan costs a question a few entries of a coarse grid, as a small
// fitting costs a few of the finest, however many objects the drawing has.
// A few objects added, removed, replaced or moved are patched in on the
// next question; it is rebuilt, in one pass, only when the list changed
// wholesale or many entries changed at once.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/RuntimeFailure.h"

class Objet_Dessin;

class ObjectIndex {
 public:
  using List = CheckedArray<Ref<Objet_Dessin>>;
  // The hit bounds of an object as the index keeps them.
  struct Box {
    double minx, miny, maxx, maxy;
  };

  // The list changed wholesale (exchanged, reordered): the index is rebuilt
  // before its next answer.
  void Invalidate() {
    current_ = false;
    pending_.clear();
    pendingAt_.clear();
  }
  // The list's positions first..first + removed - 1 gave way to added new
  // objects (the list was length long before): the next question places
  // the new ones and shifts the rest instead of rebuilding, when they are
  // few. Every write to the list's storage tells it.
  void Spliced(std::int64_t first, std::int64_t removed, std::int64_t added, std::int64_t length);
  // An object's bounds change (the notification may come before the new
  // bounds are computed): when the list's order and length stay, only its
  // entry is moved, on the next question.
  void Moved(const Objet_Dessin* o);
  // Brings the index up to the list and the moved entries (every question
  // does it first).
  void Settle(const List& list, std::int64_t last);

  // The positions 1..last, ascending, of the objects whose hit bounds
  // widened by tolerance on every side contain (x, y): every object whose
  // Clic_On(x, y, tolerance) can be true, and maybe a few more.
  // With boxes, also the hit bounds the index holds for each, in the same
  // order.
  std::vector<std::int64_t> Near(const List& list, std::int64_t last, double x, double y,
                                 double tolerance, std::vector<Box>* boxes = nullptr);
  // The same question asked in two steps, for a search that often ends
  // with what lies nearest: Near_First answers as Near within inner (the
  // whole answer within outer when it holds that many); Near_Rest, asked
  // next, the whole answer within outer, reading only the grids' entries
  // the first step did not read. A question or a change of the list
  // between the two makes the rest a whole question again.
  struct FirstStep {
    std::vector<std::int64_t> found;
    bool whole = false;  // found is already the answer within outer
  };
  FirstStep Near_First(const List& list, std::int64_t last, double x, double y, double inner,
                       double outer, std::vector<Box>* boxes = nullptr);
  std::vector<std::int64_t> Near_Rest(const List& list, std::int64_t last,
                                      std::vector<Box>* boxes = nullptr);
  // The positions 1..last, ascending, of the objects whose hit bounds meet
  // the rectangle (edges included).
  std::vector<std::int64_t> Meeting(const List& list, std::int64_t last, double minx, double miny,
                                    double maxx, double maxy);
  // The same answer without changing the index: from the index when it is
  // settled for the list (painting settles it first), else from a scan of
  // the list. It marks nothing, so that a paint can ask while the index is
  // read elsewhere.
  std::vector<std::int64_t> Meeting(const List& list, std::int64_t last, double minx, double miny,
                                    double maxx, double maxy) const;
  // Whether the index answers for the list as it is without being settled.
  bool Settled(const List& list, std::int64_t last) const;

  // Whether the index, when it holds itself current, agrees with the
  // objects' bounds and places: a check for tests.
  bool Consistent(const List& list, std::int64_t last) const;
  bool Current() const { return current_; }
  // How many times the index was built from the whole list, and how many
  // times splices were patched in.
  std::int64_t Rebuilds() const { return rebuilds_; }
  std::int64_t Patches() const { return patches_; }
  // How many grids the index stacks, and how many entries (of the grids'
  // cells and candidates of every question) the changing questions have
  // read: what a question costs, for tests.
  int Grids() const { return static_cast<int>(levels_.size()); }
  // A rebuild of a list this long or more is made a piece of it at a time
  // by the program's pool beside the asking thread, the pieces at least
  // this long (tests lower it).
  inline static std::int64_t Piece_Objects = 65536;
  std::int64_t Entries_Read() const { return read_; }
  // How many times a table of every object by address was made, to find
  // where a moved object is held: each costs the whole list, sorted.
  std::int64_t Address_Tables() const { return tables_; }
  // How many times every grid cell was passed to drop or renumber its
  // entries: each costs all the cells' entries.
  std::int64_t Cell_Passes() const { return cellPasses_; }

  // The const answer for several rectangles at once: the positions,
  // ascending, of the objects whose hit bounds meet any of them.
  std::vector<std::int64_t> Meeting(const List& list, std::int64_t last,
                                    const std::vector<Box>& areas) const;
  static Box HitBounds(const Objet_Dessin& o);

 private:
  void Refresh(const List& list, std::int64_t last);
  // The positions the index holds for a question about 1..last: the whole
  // list when the question only hides its last few objects.
  static std::int64_t Target(const List& list, std::int64_t last);
  // Brings the index to positions 1..last of the list after splices: the
  // untouched entries kept (shifted), the new ones added as moved entries;
  // false when a rebuild is needed instead.
  bool Patch(const List& list, std::int64_t last);
  // A patch places the object at position q as a moved entry, a candidate
  // of every question until the next rebuild (inCells: the grid's cells may
  // still name the position); and, done, holds the index up to positions
  // 1..last of a list length long.
  void Place_New(const List& list, std::int64_t q, bool inCells);
  // The per-position entries brought to n (new ones empty), with room to
  // grow.
  void Resize_Entries(std::size_t n);
  // Each grid cell's entry p becomes map(p), dropped where that is 0.
  template <class Map>
  void Map_Cells(Map map);
  void Patched(std::int64_t last, std::int64_t length);
  // The grid's cells forget the positions past last (the entries up to
  // last_ still held).
  void Forget_Past(std::int64_t last);
  // One grid of the stack: its columns and rows over the objects' extent,
  // its cells' size, and where its cells start among all the cells.
  struct Level {
    int cols = 0, rows = 0;
    double cw = 1, ch = 1;
    std::size_t first = 0;
  };
  // A range of cells of one grid.
  struct Span {
    const Level* level = nullptr;
    int c0 = 0, r0 = 0, c1 = 0, r1 = 0;
    std::size_t Cell(int r, int c) const {
      return level->first + static_cast<std::size_t>(r) * level->cols + c;
    }
  };
  // The cells an entry placed in the grids with box b lies in; false when
  // it lies in none (a candidate of every question, or no grid).
  bool Grid_Span(const Box& b, Span& s) const;
  // Whether the objects found stand in the list where the index holds them.
  bool HeldAsListed(const List& list, const std::vector<std::int64_t>& found) const;
  // Drops the positions past last from an ascending answer.
  static void CutAt(std::vector<std::int64_t>& found, std::int64_t last);
  void Rebuild(const List& list, std::int64_t last);
  // Where the index holds o, found from the bounds it has as its change is
  // told (before they change) in the grids' cells around them; -1 when
  // they do not find it there.
  std::int32_t Held_At(const Objet_Dessin& o) const;
  // The cells of one grid a rectangle covers, clamped to the grid; false
  // when it lies outside the objects' extent.
  bool Cells(const Level& level, double minx, double miny, double maxx, double maxy, Span& s) const;
  // Whether a rectangle covers so much of the objects' extent that reading
  // every box is cheaper than the grid.
  bool CoversMuch(double minx, double miny, double maxx, double maxy) const;
  // Starts a question: no entry is marked as read by it yet.
  void New_Question();
  // Hands each entry of the cells of s (but those of skip) to take, once a
  // question, leaving out the moved ones; Read_Apart the entries held
  // outside the cells.
  template <class Take>
  void Read_Cells(const Span& s, const Span* skip, Take& take);
  template <class Take>
  void Read_Apart(Take& take);
  template <class Keep>
  std::vector<std::int64_t> Collect(double minx, double miny, double maxx, double maxy, Keep keep);
  // Asks for the memory of the object at position i, about to be read by
  // a step's asker.
  void Prefetch_Object(std::int32_t i) const;
  // The hit bounds of each position found, in the same order.
  void BoxesOf(const std::vector<std::int64_t>& found, std::vector<Box>* boxes) const;

  bool current_ = false;
  std::int64_t rebuilds_ = 0;
  std::int64_t patches_ = 0;
  std::int64_t read_ = 0;
  // Splices since the index was last brought up to the list: the list was
  // base_ long then and is length_ long now; its first head_ and its last
  // tail_ objects were not touched.
  bool spliced_ = false;
  std::int64_t base_ = 0, length_ = 0, head_ = 0, tail_ = 0;
  std::int64_t last_ = 0;
  // Per position (0 unused): the object and its hit bounds at the rebuild.
  std::vector<const Objet_Dessin*> objects_;
  std::vector<Box> boxes_;
  // The grids: the objects' extent (origin, far corner), the grids from the
  // finest up, and per cell of every grid the positions it holds
  // (ascending) in one array, cell c's from start_[c] to start_[c + 1].
  double ox_ = 0, oy_ = 0, ex_ = -1, ey_ = -1;
  std::vector<Level> levels_;
  bool gridAny_ = false;  // whether any box made the grids' extent
  std::vector<std::uint32_t> start_;
  std::vector<std::int32_t> cells_;
  // Objects with bounds that are not numbers (which every scan hits), or
  // every object when no box made an extent: candidates of every question.
  std::vector<std::int32_t> everywhere_;
  // Objects told to have moved since the last question; the positions whose
  // grid cells no longer hold them (moved_[p] set), a candidate of every
  // question until the next rebuild; and, for finding a moved object's
  // position, the objects sorted by address (made on the first move of an
  // object that is no moved entry; those patched in later are among the
  // moved entries instead).
  std::vector<const Objet_Dessin*> pending_;
  // Beside each, where Held_At found it when told (-1: not found).
  std::vector<std::int32_t> pendingAt_;
  // The place of a reshaped object that a write since took out of its
  // place: gone from the list, or placed again as a new entry with the
  // bounds it has.
  static constexpr std::int32_t kPendingGone = -2;
  // The places of the reshaped objects told before a write, through
  // remap (a held position to its place now, 0 where it gave way).
  void Remap_Pending(const std::vector<std::int32_t>& remap, std::int64_t held);
  std::int64_t tables_ = 0;
  std::int64_t cellPasses_ = 0;
  std::vector<std::uint8_t> moved_;
  // moved_'s values: the cells may name the position (they made it before
  // it moved), or none does (placed by a patch where no cell names it).
  static constexpr std::uint8_t kInCells = 1, kApart = 2;
  std::vector<std::int32_t> movedList_;
  std::vector<std::pair<const Objet_Dessin*, std::int32_t>> byObject_;
  // Storage a patch reuses: on a large drawing fresh memory costs more than
  // what the patch does with it.
  std::vector<std::int32_t> remapRoom_;
  std::vector<std::uint8_t> takenRoom_;
  std::vector<const Objet_Dessin*> objectsRoom_;
  std::vector<Box> boxesRoom_;
  std::vector<std::uint8_t> movedRoom_;
  // Marks of the positions already collected by the current question; a
  // byte each, all cleared once every 255 questions.
  std::vector<std::uint8_t> stamp_;
  std::uint8_t question_ = 0;
  // How many times the grids were read; and a question's first step, with
  // the positions it found within outer but not within inner, until its
  // rest is asked.
  std::int64_t asked_ = 0;
  struct Step {
    bool open = false;
    double x = 0, y = 0, inner = 0, outer = 0;
    std::int64_t last = 0, asked = 0, held = 0, rebuilds = 0, patches = 0;
    std::vector<std::int64_t> found, later;
  } step_;
};
