// Undo snapshots: the whole document written into one Undo_Data, the start
// of a new history, and undo and redo, which rebuild the document from a
// snapshot.
#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtCore/QtGlobal>
#include <algorithm>
#include <limits>
#include <vector>

#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "document/DocumentHost.h"
#include "document/DrawingTool.h"
#include "document/Layer.h"
#include "document/WDessin.h"
#include "objects/ObjectPrefetch.h"
#include "objects/Objet_Polygon.h"
#include "objects/Undo_Data.h"
#include "platform/CodeCheck.h"
#include "platform/Numbers.h"
#include "platform/Services.h"
#include "platform/WorkCount.h"

namespace {

// A record reads most of its object and the object's points: they are
// asked for a few records ahead, the points once their object has arrived.
constexpr std::int64_t kRecordsAhead = 16;
constexpr std::int64_t kPointsAhead = 8;
constexpr std::size_t kRecordBytes = 512;
constexpr std::size_t kBoundsAndTagBytes = 256;

// The list positions that visible layers' runs take in, as Update_Extent
// walks them: sorted, disjoint ranges, so that a snapshot asks about a run
// of records without a mark per object.
class VisibleRuns {
 public:
  // False when a run reaches outside the list, which Update_Extent is left
  // to meet as it does.
  bool Take(const WDessin& d) {
    for (const Ref<Layer>& layer : d.drawing.Tab_Layers) {
      if (!layer->Fl_Visible || layer->nombre_object <= 0) continue;
      const std::int64_t first = layer->first_object;
      if (first < 0 || layer->nombre_object > d.Dim_Liste + 1 - first) return false;
      ranges_.emplace_back(first, first + layer->nombre_object);
    }
    Layer::Merge_Runs(ranges_);
    return true;
  }
  // How many of the positions from..to - 1 are in visible runs.
  std::int64_t Count(std::int64_t from, std::int64_t to) const {
    auto it = std::upper_bound(ranges_.begin(), ranges_.end(), from,
                               [](std::int64_t p, const auto& r) { return p < r.second; });
    std::int64_t n = 0;
    for (; it != ranges_.end() && it->first < to; ++it)
      n += std::min(to, it->second) - std::max(from, it->first);
    return n;
  }
  bool Holds(std::int64_t i) const { return Count(i, i + 1) == 1; }

 private:
  std::vector<std::pair<std::int64_t, std::int64_t>> ranges_;
};

// The latest snapshots of each history, whose segments a new snapshot of
// the drawing shares where its records are the same.
const Undo_Data* LastOf(const CheckedArray<Ref<Undo_Data>>& history) {
  return history.empty() ? nullptr : history[history.LastIndex()].get();
}

// Writes every object's record through writer, handing each object to seen
// once it is written, and finishes it.
template <class Seen>
void WriteEveryRecord(const WDessin& d, UndoSegmentWriter& writer, Seen seen) {
  for (std::int64_t i = 0; i <= d.Dim_Liste; ++i) {
    if (i + kRecordsAhead <= d.Dim_Liste)
      Prefetch_Object(d.Liste_Objet[i + kRecordsAhead].get(), kRecordBytes);
    if (i + kPointsAhead <= d.Dim_Liste) Prefetch_Points(d.Liste_Objet[i + kPointsAhead].get());
    Objet_Dessin& o = *d.Liste_Objet[i];
    o.WriteUndo(writer.Streams());
    writer.Record_Written();
    seen(i, o);
  }
  writer.Finish();
}

// Every object's record in out's segments.
void WriteObjectRecords(const WDessin& d, Undo_Data& out) {
  UndoSegmentWriter writer(
      out, {LastOf(d.drawing.Array_UndoData), LastOf(d.drawing.Array_RedoData)}, nullptr);
  WriteEveryRecord(d, writer, [](std::int64_t, const Objet_Dessin&) {});
}

constexpr double kNone = -std::numeric_limits<double>::infinity();

using MapRun = UndoRecordMap::Run;
using MapBlock = UndoRecordMap::Block;

// The map of a snapshot as its writer makes it: each finished segment with
// its list position, a tag (a run made now tags its objects with a new one)
// and the largest Max_x and Max_y of its objects, in blocks that stand for
// the snapshot's blocks of segments. A block of the earlier map put whole
// is carried over as it is, moved out of that map once the writer is done.
class MapMaker {
 public:
  MapMaker(const UndoSegmentWriter& writer, const Ref<Objet_Dessin>* list, UndoRecordMap& map)
      : writer_(writer), list_(list), map_(map), runs_(map.Spare_Runs()) {}

  // After each record written from o.
  void Written(const Objet_Dessin& o) {
    x_ = std::max(x_, o.Max_x);
    y_ = std::max(y_, o.Max_y);
    ++at_;
    Settle();
  }
  // A run of the earlier map, put whole with its segment: its objects keep
  // their tag.
  void Put(const MapRun& run) {
    // The writer has cut the run in progress (one segment more) and added
    // this one.
    while (Count() + 1 < writer_.Segments()) Close_Run();
    runs_.push_back({at_, run.maxX, run.maxY, run.tag, run.records});
    at_ += run.records;
    first_ = at_;
  }
  // Block b of the earlier map, put whole with its block of segments.
  void Put_Block(std::size_t b, const MapBlock& block) {
    while (Count() + block.Size() < writer_.Segments()) Close_Run();
    wholes_.push_back({runs_.size(), block.segments.get(), b});
    whole_ += block.Size();
    at_ += block.runs->records;
    first_ = at_;
  }
  // After the writer's Finish: the blocks of the map, one for each of
  // out's blocks of segments. The earlier map's blocks put whole are
  // moved out of it.
  std::vector<MapBlock> Blocks(const UndoSegmentList& out) {
    Settle();
    std::vector<MapBlock> blocks;
    blocks.reserve(out.Blocks().size());
    std::size_t r = 0, w = 0;
    std::int64_t at = 0;
    for (const std::shared_ptr<UndoSegmentList::Block>& segments : out.Blocks()) {
      if (w < wholes_.size() && wholes_[w].before == r && wholes_[w].segments == segments.get()) {
        MapBlock taken = map_.Take_Block(wholes_[w].from);
        if (taken.segments != segments || !taken.runs) throw OutOfBoundsException();
        taken.first = at;
        at += taken.runs->records;
        blocks.push_back(std::move(taken));
        ++w;
        continue;
      }
      const std::size_t m = segments->size();
      if (m > runs_.size() - r) throw OutOfBoundsException();
      const std::shared_ptr<const UndoRecordMap::RunBlock> runs =
          map_.Run_Block(runs_.data() + r, m, at);
      r += m;
      map_.Walked(static_cast<std::int64_t>(m));
      blocks.push_back({segments, runs, at, 0});
      at += blocks.back().runs->records;
    }
    if (r != runs_.size() || w != wholes_.size()) throw OutOfBoundsException();
    map_.Keep_Spare_Runs(std::move(runs_));
    return blocks;
  }

 private:
  std::size_t Count() const { return runs_.size() + whole_; }
  void Settle() {
    while (Count() < writer_.Segments()) Close_Run();
  }
  void Close_Run() {
    const std::uint32_t tag = UndoRecordMap::New_Tag();
    for (std::int64_t i = first_; i < at_; ++i) list_[i]->Set_Undo_Run(tag);
    runs_.push_back({first_, x_, y_, tag, static_cast<std::uint32_t>(at_ - first_)});
    first_ = at_;
    x_ = y_ = kNone;
  }

  struct Whole {
    std::size_t before;  // runs made one by one before it
    const UndoSegmentList::Block* segments;
    std::size_t from;  // its place in the earlier map
  };
  const UndoSegmentWriter& writer_;
  const Ref<Objet_Dessin>* list_;
  UndoRecordMap& map_;
  std::vector<MapRun> runs_;
  std::vector<Whole> wholes_;
  std::size_t whole_ = 0;  // runs in wholes_
  std::int64_t first_ = 0, at_ = 0;
  double x_ = kNone, y_ = kNone;
};

// The objects at each list position, and those selected.
std::vector<const Objet_Dessin*> ListOwners(const WDessin& d, UndoRecordMap& map) {
  std::vector<const Objet_Dessin*> owners = map.Spare_Owners();
  owners.resize(static_cast<std::size_t>(d.Dim_Liste) + 1);
  const Ref<Objet_Dessin>* list = d.Liste_Objet.vec().data();
  for (std::size_t i = 0; i < owners.size(); ++i) owners[i] = list[i].get();
  return owners;
}

std::vector<const Objet_Dessin*> SelectedObjects(const WDessin& d) {
  std::vector<const Objet_Dessin*> selected;
  selected.reserve(static_cast<std::size_t>(std::max<std::int64_t>(d.NbSelected, 0)));
  for (std::int64_t k = 1; k <= d.NbSelected && k <= d.Liste_Selected.LastIndex(); ++k) {
    const std::int64_t i = d.Liste_Selected[k];
    if (i >= 0 && i <= d.Liste_Objet.LastIndex()) selected.push_back(d.Liste_Objet[i].get());
  }
  return selected;
}

// The largest Max_x and Max_y of the objects in visible layers' runs, as
// the records are written.
struct Extent {
  const VisibleRuns& visible;
  double x = 0, y = 0;
  void Add(std::int64_t i, const Objet_Dessin& o) {
    if (visible.Holds(i)) {
      x = std::max(x, o.Max_x);
      y = std::max(y, o.Max_y);
    }
  }
};

// The extent of a run at list position at, by its own where it lies
// wholly in visible layers, and by its objects only where it crosses a
// layer's boundary; the same for a block of runs.
void AddRunExtent(Extent& e, std::int64_t at, const MapRun& run, const Ref<Objet_Dessin>* list) {
  const std::int64_t shown = e.visible.Count(at, at + run.records);
  if (shown == run.records) {
    e.x = std::max(e.x, run.maxX);
    e.y = std::max(e.y, run.maxY);
  } else if (shown > 0) {
    for (std::int64_t k = 0; k < run.records; ++k) e.Add(at + k, *list[at + k]);
  }
}

void AddBlockExtent(Extent& e, std::int64_t at, const UndoRecordMap::RunBlock& block,
                    const Ref<Objet_Dessin>* list) {
  const std::int64_t shown = e.visible.Count(at, at + block.records);
  if (shown == block.records) {
    e.x = std::max(e.x, block.maxX);
    e.y = std::max(e.y, block.maxY);
  } else if (shown > 0) {
    for (const MapRun& run : block.runs) AddRunExtent(e, at + run.first, run, list);
  }
}

// Writes every object's record into out, and the map of them.
void WriteAllRecords(const WDessin& d, UndoRecordMap& map, Undo_Data& out, Extent* extent) {
  UndoSegmentWriter writer(
      out, {LastOf(d.drawing.Array_UndoData), LastOf(d.drawing.Array_RedoData)}, nullptr);
  MapMaker made(writer, d.Liste_Objet.vec().data(), map);
  WriteEveryRecord(d, writer, [&](std::int64_t i, const Objet_Dessin& o) {
    made.Written(o);
    if (extent) extent->Add(i, o);
  });
  std::vector<MapBlock> blocks = made.Blocks(out.UD_Segments);
  map.Make(ListOwners(d, map), std::move(blocks), SelectedObjects(d));
}

bool CheckFollowedSnapshots();

// The owners of a list as it stood, brought to the list as it stands: the
// run between the head and tail no write reached is replaced by what the
// list holds there (in place when its length stays). Element 0, which an
// undo exchanges without telling, is taken again.
void PatchOwners(const WDessin& d, std::vector<const Objet_Dessin*>& owners, std::int64_t head,
                 std::int64_t tail) {
  const std::int64_t n = d.Dim_Liste + 1;
  const auto before = static_cast<std::int64_t>(owners.size());
  const Ref<Objet_Dessin>* list = d.Liste_Objet.vec().data();
  if (!owners.empty()) owners[0] = list[0].get();
  if (head == before && tail == before) return;
  if (n == before) {
    for (std::int64_t i = head; i < n - tail; ++i)
      owners[static_cast<std::size_t>(i)] = list[i].get();
    return;
  }
  owners.erase(owners.begin() + head, owners.begin() + (before - tail));
  std::vector<const Objet_Dessin*> middle;
  middle.reserve(static_cast<std::size_t>(n - tail - head));
  for (std::int64_t i = head; i < n - tail; ++i) middle.push_back(list[i].get());
  owners.insert(owners.begin() + head, middle.begin(), middle.end());
}

// The owners of the map to come: the map's own with the run between the
// head and tail no write reached replaced by what the list holds there, when
// the writes it heard of account for the list; a fresh copy otherwise.
std::vector<const Objet_Dessin*> OwnersAfterWrites(const WDessin& d, UndoRecordMap& map) {
  const std::int64_t n = d.Dim_Liste + 1;
  if (n != d.Liste_Objet.Count() || n != map.Length()) return ListOwners(d, map);
  const std::int64_t head = map.Head(), tail = map.Tail();
  std::vector<const Objet_Dessin*> owners = map.Take_Owners();
  PatchOwners(d, owners, head, tail);
  return owners;
}

// The owners of a map made after the map was forgotten (an undo's reading):
// the forgotten map's, patched, when every write since was heard of; a
// fresh copy otherwise.
std::vector<const Objet_Dessin*> OwnersAfterForgetting(const WDessin& d, UndoRecordMap& map) {
  std::int64_t head = 0, tail = 0, length = 0;
  std::vector<const Objet_Dessin*> owners = map.Forgotten_Owners(head, tail, length);
  const std::int64_t n = d.Dim_Liste + 1;
  if (head < 0 || n != d.Liste_Objet.Count() || n != length) return ListOwners(d, map);
  PatchOwners(d, owners, head, tail);
  if (CheckFollowedSnapshots()) {
    const Ref<Objet_Dessin>* list = d.Liste_Objet.vec().data();
    bool same = static_cast<std::int64_t>(owners.size()) == n;
    for (std::int64_t i = 0; same && i < n; ++i)
      same = owners[static_cast<std::size_t>(i)] == list[i].get();
    CodeCheck::Require(same, "the list was written without the record map being told");
    if (!same) return ListOwners(d, map);
  }
  return owners;
}

// Writes the records of the objects that may have changed since the map
// was made, and takes every run of the map whose objects all stand in the
// same order and none of which may have changed as the segment it is: the
// objects of those runs are not read. Where no write reached the list (its
// head and tail) the runs are found by place, elsewhere by the objects that
// start them, and there a block of the map none of whose runs may have
// changed is taken whole, its runs not looked at. Element 0, which most
// steps change, is always written.
void WriteChangedRecords(const WDessin& d, UndoRecordMap& map, Undo_Data& out, Extent* extent,
                         const Undo_Data* also) {
  for (const Objet_Dessin* o : SelectedObjects(d)) map.Note(o);
  map.Prepare();
  const std::vector<const Objet_Dessin*>& owners = map.Owners();
  const std::vector<MapBlock>& blocks = map.Blocks();
  const std::size_t runCount = map.Run_Count();
  const Ref<Objet_Dessin>* list = d.Liste_Objet.vec().data();
  const std::int64_t n = d.Dim_Liste + 1;
  const auto before = static_cast<std::int64_t>(owners.size());
  // Places are known only when the writes the map heard of account for
  // the list as it is.
  const bool placed = n == d.Liste_Objet.Count() && n == map.Length();
  const std::int64_t head = placed ? map.Head() : 0;
  const std::int64_t tail = placed ? map.Tail() : 0;
  const std::int64_t shift = n - before;
  // Where no write reached, a run holds the objects that carry its tag;
  // elsewhere an object new to the list may stand where a gone one was, at
  // its address: there every object is looked up.
  const auto noted = [&](const MapRun& run, std::int64_t p, std::int64_t len, bool inPlace) {
    if (inPlace && map.Noted_By_Run()) return map.Run_Noted(run.tag);
    for (std::int64_t k = 0; k < len; ++k)
      if (map.Noted(list[p + k].get())) return true;
    return false;
  };
  // The run that follows the last one taken, which is most often the next
  // one asked for.
  std::size_t next = 0;
  const auto runAt = [&](std::int64_t first) {
    const std::int64_t r = next < runCount && map.Run_First(next) == first
                               ? static_cast<std::int64_t>(next)
                               : map.Run_At(first);
    if (r >= 0) next = static_cast<std::size_t>(r) + 1;
    return r;
  };
  // The run of the map that the list holds unchanged from p on, or -1;
  // run: that run.
  const auto unchangedAt = [&](std::int64_t p, MapRun& run) -> std::int64_t {
    map.Walked(1);
    std::int64_t r = -1;
    bool inPlace = false;
    // Where no write reached, the list holds the map's objects in their
    // places: a run that starts with the object at p starts at p, or none
    // does (as inside a run of a changed object, written one by one).
    if (p < head) {
      r = runAt(p);
      inPlace = true;
    } else if (p >= n - tail && p - shift >= 0) {
      r = runAt(p - shift);
      inPlace = true;
    } else {
      r = map.Run_Starting(list[p].get());
    }
    if (r < 0) return -1;
    run = map.Run_Of(static_cast<std::size_t>(r));
    const std::int64_t len = run.records;
    if (p < head && p + len > head) inPlace = false;
    if (p + len > n || run.first + len > before) return -1;
    if (!inPlace)
      for (std::int64_t k = 0; k < len; ++k)
        if (list[p + k].get() != owners[static_cast<std::size_t>(run.first + k)]) return -1;
    return noted(run, p, len, inPlace) ? -1 : r;
  };
  // The block of the map that the list holds in place and unchanged from
  // p on, or -1: where no write reached, and where every noted object's
  // run is known.
  std::size_t nextBlock = 0;
  const auto wholeAt = [&](std::int64_t p) -> std::int64_t {
    if (!map.Noted_By_Run()) return -1;
    std::int64_t q = 0;
    if (p < head)
      q = p;
    else if (p >= n - tail && p - shift >= 0)
      q = p - shift;
    else
      return -1;
    // The places asked grow, and so does q: the next block to start is
    // found from the one after the last, by one comparison at most places.
    if (nextBlock < blocks.size() && blocks[nextBlock].first < q)
      nextBlock = static_cast<std::size_t>(
          std::lower_bound(blocks.begin() + static_cast<std::ptrdiff_t>(nextBlock), blocks.end(), q,
                           [](const MapBlock& block, std::int64_t f) { return block.first < f; }) -
          blocks.begin());
    if (nextBlock >= blocks.size() || blocks[nextBlock].first != q) return -1;
    const auto b = static_cast<std::int64_t>(nextBlock);
    const std::int64_t len = blocks[static_cast<std::size_t>(b)].runs->records;
    if ((p < head && p + len > head) || p + len > n || q + len > before ||
        map.Block_Noted(static_cast<std::size_t>(b)))
      return -1;
    return b;
  };
  UndoSegmentWriter writer(
      out, {LastOf(d.drawing.Array_UndoData), LastOf(d.drawing.Array_RedoData), also}, nullptr);
  MapMaker made(writer, list, map);
  // A failure before the new map is whole leaves this one describing a
  // snapshot that is not the latest.
  auto forget = qScopeGuard([&] { map.Forget(); });
  std::int64_t p = 0;
  while (p < n) {
    if (p > 0) {
      if (const std::int64_t b = wholeAt(p); b >= 0) {
        const MapBlock& block = blocks[static_cast<std::size_t>(b)];
        const std::int64_t len = block.runs->records;
        writer.Put_Block(block.segments, len);
        made.Put_Block(static_cast<std::size_t>(b), block);
        if (extent) AddBlockExtent(*extent, p, *block.runs, list);
        nextBlock = static_cast<std::size_t>(b) + 1;
        next = block.firstRun + block.Size();
        p += len;
        continue;
      }
      MapRun run;
      if (const std::int64_t r = unchangedAt(p, run); r >= 0) {
        const UndoSegmentList::Entry& entry = map.Entry_Of(static_cast<std::size_t>(r));
        writer.Put_Segment(entry.segment, run.records, entry.hash);
        made.Put(run);
        if (extent) AddRunExtent(*extent, p, run, list);
        p += run.records;
        continue;
      }
    }
    Objet_Dessin& o = *list[p];
    o.WriteUndo(writer.Streams());
    writer.Record_Written();
    made.Written(o);
    if (extent) extent->Add(p, o);
    ++p;
  }
  writer.Finish();
  std::vector<MapBlock> madeBlocks = made.Blocks(out.UD_Segments);
  std::vector<const Objet_Dessin*> selected = SelectedObjects(d);
  std::vector<const Objet_Dessin*> nextOwners = OwnersAfterWrites(d, map);
  forget.dismiss();
  map.Make(std::move(nextOwners), std::move(madeBlocks), selected);
}

// Whether snapshots written from the map are checked against a writing of
// every record: always in the test programs, and in the program when
// TARNWICK_CHECK_UNDO is set.
bool CheckFollowedSnapshots() {
  static const bool set = qEnvironmentVariableIsSet("TARNWICK_CHECK_UNDO");
  return set || UndoRecordMap::checking;
}

// Writes every object's record into out (whose UD_Dim_Liste is the
// drawing's), through the map when it knows what may have changed since its
// snapshot, and leaves the map describing out; also, when given, is one
// more snapshot whose blocks out may share.
void WriteRecords(const WDessin& d, UndoRecordMap& map, Undo_Data& out, Extent* extent,
                  const Undo_Data* also = nullptr) {
  if (!map.Known()) {
    WriteAllRecords(d, map, out, extent);
    return;
  }
  WriteChangedRecords(d, map, out, extent, also);
  if (!CheckFollowedSnapshots()) return;
  Undo_Data all;
  all.UD_Dim_Liste = out.UD_Dim_Liste;
  WriteObjectRecords(d, all);
  const bool same = Undo_Data::Same_Objects(out, all);
  CodeCheck::Require(same, "an object changed without the drawing being told");
  if (!same) {
    if (extent) extent->x = extent->y = 0;
    WriteAllRecords(d, map, out, extent);
  }
}

// A snapshot's layer and layout blocks, alone in its own streams, as the
// snapshot keeps them. A drawing of a million layers would copy some 90
// bytes a layer into every step: past a few thousand values they are
// packed apart, and a step that left them as they were shares those of the
// snapshot before it.
const Undo_Data* LatestSnapshot(const CheckedArray<Ref<Undo_Data>>& steps) {
  return steps.empty() ? nullptr : steps[steps.LastIndex()].get();
}

void ShareTables(Undo_Data& data, std::initializer_list<const Undo_Data*> models) {
  constexpr std::int64_t kSharedFrom = 16384;
  const UndoRecordStart end = Undo_Data::Ends(data);
  if (end.ints + end.doubles + end.booleans + end.strings < kSharedFrom || end.pictures || end.held)
    return;
  UndoStreams written;
  std::swap(written.UD_TabInteger, data.UD_TabInteger);
  std::swap(written.UD_TabDouble, data.UD_TabDouble);
  std::swap(written.UD_TabBoolean, data.UD_TabBoolean);
  std::swap(written.UD_TabString, data.UD_TabString);
  for (const Undo_Data* model : models) {
    if (!model || !model->UD_Tables) continue;
    const UndoSegment& kept = *model->UD_Tables;
    if (Undo_Data::Same_Record(written, {}, end, kept, {}, Undo_Data::Ends(kept))) {
      data.UD_Tables = model->UD_Tables;
      return;
    }
  }
  auto tables = std::make_shared<UndoSegment>();
  tables->Pack_From(written);
  data.UD_Tables = std::move(tables);
}

}  // namespace

Ref<Undo_Data> WDessin::Enregistre_Undo(bool newChange) {
  return Enregistre_Undo(newChange, nullptr);
}

Ref<Undo_Data> WDessin::Enregistre_Undo(bool newChange, const Undo_Data* alongside) {
  return Guarded("WDessin:Enregistre_Undo", Ref<Undo_Data>(), [&] {
    Active_Tool().DrawingChanged(*this);
    if (!file.Fl_Fichiermodifie) {
      file.Fl_Fichiermodifie = true;
      view_->SetDocumentEdited(true);
    }
    auto data = Ref<Undo_Data>::make();
    data->UD_Nb_Groupe = drawing.Nb_groupe;
    data->UD_File_Xo = file.File_Xo;
    data->UD_File_Yo = file.File_Yo;
    data->UD_deltax = Numbers::ToInt64(display.deltax);
    data->UD_deltay = Numbers::ToInt64(display.deltay);
    data->UD_ScaleFactor = display.Coef_Zoom;
    data->UD_Dim_Liste = Dim_Liste;
    data->UD_Actif_Layer = drawing.Actif_Layer;
    data->UD_Activ_Layout = drawing.Activ_Layout;
    data->UD_Firstx = gesture.Firstx;
    data->UD_Firsty = gesture.Firsty;
    // The drawing's extent is taken while each object is at hand for its
    // record: a second walk over a large drawing would wait for every
    // object again.
    VisibleRuns inVisibleRun;
    const bool extentHere = inVisibleRun.Take(*this);
    Extent extent{inVisibleRun};
    Extent* const taken = extentHere ? &extent : nullptr;
    WriteRecords(*this, recordMap_, *data, taken, alongside);
    const double maxX = extent.x, maxY = extent.y;

    // A layer's transparency and custom colour travel with it: documents
    // keep them, so undo must not reset them.
    const bool tablesAlone = Undo_Data::Ends(*data) == UndoRecordStart{};
    data->UD_TabInteger.Append(drawing.Tab_Layers.LastIndex());
    for (const Ref<Layer>& layer : drawing.Tab_Layers) {
      data->UD_TabString.Append(layer->NameLayer);
      data->UD_TabDouble.Append(layer->Scale);
      data->UD_TabInteger.Append(layer->Couleur);
      data->UD_TabBoolean.Append(layer->Fl_Actif);
      data->UD_TabBoolean.Append(layer->Fl_AImprimer);
      data->UD_TabBoolean.Append(layer->Fl_Visible);
      data->UD_TabBoolean.Append(layer->Fl_Color);
      data->UD_TabInteger.Append(layer->first_object);
      data->UD_TabInteger.Append(layer->nombre_object);
      data->UD_TabInteger.Append(layer->Trans);
      data->UD_TabString.Append(layer->hexCouleur);
    }
    data->UD_TabInteger.Append(drawing.Layers_Layout.LastIndex());
    for (const Ref<Layout>& layout : drawing.Layers_Layout) {
      data->UD_TabString.Append(layout->Name);
      data->UD_TabInteger.Append(layout->Activ_Layer);
      data->UD_TabInteger.Append(layout->Tab_Num_Layers.LastIndex());
      for (std::int64_t n : layout->Tab_Num_Layers) data->UD_TabInteger.Append(n);
    }
    if (tablesAlone)
      ShareTables(*data,
                  {LatestSnapshot(drawing.Array_UndoData), LatestSnapshot(drawing.Array_RedoData)});
    ++drawing.Undo_Revision;
    DocumentHost::instance().RefreshMenus();
    if (newChange && !drawing.Array_RedoData.empty()) drawing.Array_RedoData.clear();
    // The step records a new state of the drawing: its extent follows.
    if (extentHere)
      Set_Extent(maxX, maxY);
    else
      Update_Extent();
    return data;
  });
}

void WDessin::Reset_UndoData() {
  Guarded("WDessin:Reset_UndoData", [&] {
    drawing.Array_RedoData.clear();
    drawing.Array_UndoData.clear();
    // A new history starts from every object as it is.
    recordMap_.Forget();
    file.Fl_Fichiermodifie = true;
    Ref<Undo_Data> snapshot = Enregistre_Undo(true);
    if (snapshot) drawing.Array_UndoData.Append(snapshot);
    file.Fl_Fichiermodifie = false;
  });
}

void WDessin::Retake_Last_Step() {
  Guarded("WDessin:Retake_Last_Step", [&] {
    if (drawing.Array_UndoData.empty()) return;
    // A change: what a redo would bring back lacks it.
    if (Ref<Undo_Data> snapshot = Enregistre_Undo(true))
      drawing.Array_UndoData[drawing.Array_UndoData.LastIndex()] = snapshot;
  });
}

namespace {

// The document content of one snapshot, read whole before any of it
// replaces the drawing's: every object, or, when the list keeps most of
// them, the pieces of the list that change. kept holds, for each of the
// snapshot's blocks of segments, the runs of the record map whose objects
// were taken for each segment, or a run with tag 0 where its records were
// read, or the map's block whole where the snapshot holds it; it is empty
// when every object was read.
struct UndoContent {
  CheckedArray<Ref<Objet_Dessin>> objects;
  std::vector<DocumentEdit::ListPiece> pieces;
  bool byPieces = false;
  UndoRecordMap::Kept kept;
  CheckedArray<Ref<Layer>> layers;
  CheckedArray<Ref<Layout>> layouts;
  // Whether the record map was just brought to the list as it stands, the
  // records of the objects selected then written with it.
  bool mapFresh = false;
  // The long outlines of the pieces read without their points
  // (ReadPointsLater reads them).
  std::vector<Undo_Data::Points_Later> later;
};

// Whether the map's runs follow one another over the whole list, as a map
// made with a snapshot of the list as it stands has them.
bool RunsCoverList(const WDessin& d, const UndoRecordMap& map) {
  const std::int64_t n = d.Dim_Liste + 1;
  if (!map.Known() || n != d.Liste_Objet.Count() ||
      n != static_cast<std::int64_t>(map.Owners().size()))
    return false;
  std::int64_t at = 0;
  for (const MapBlock& block : map.Blocks()) {
    if (block.first != at || !block.runs->covers) return false;
    at += block.runs->records;
  }
  return at == n;
}

// Past this many objects in its place, a piece is read as it is: a change
// that large leaves few records the same.
constexpr std::int64_t kMostMatchedInPiece = 4096;

// The objects read for a piece whose records are those that the list's
// objects in its place write take those objects' places: reading gives the
// same objects, and the cached picture and the index keep what they hold of
// them. Records are matched from the piece's start and from its end, and
// position by position between when the count stays (a move or a restyle);
// element 0 (the box the selection's bounds are kept in), which changes
// with most steps, on its own. spans: where each object's record lay, but
// for those from the kMostMatchedInPiece-th on of a piece read that long
// (dropped of them: matching looks no further than that many from either
// end). An
// object alone in its run of the map (as an outline of many points always
// is) is compared with that run's segment, not written again: its record
// would be one more copy of its points. firstStale: element 0's run may be
// stale.
void KeepSameRecords(const WDessin& d, const UndoRecordMap& map, bool firstStale,
                     DocumentEdit::ListPiece& piece, const UndoRecordSpan* spans,
                     std::int64_t dropped) {
  const std::int64_t nNow = piece.removed;
  const auto nRead = static_cast<std::int64_t>(piece.objects.size());
  if (nNow <= 0 || nRead <= 0 || nNow > kMostMatchedInPiece) return;
  Undo_Data now;
  std::vector<UndoRecordSpan> nowSpans;
  nowSpans.reserve(static_cast<std::size_t>(nNow));
  // The map's runs cover the list in order: the one holding position i.
  const auto aloneInRun = [&](std::int64_t i) -> const UndoSegment* {
    if (i == 0 && firstStale) return nullptr;
    const std::int64_t r = map.Run_Holding(i);
    if (r < 0) return nullptr;
    const MapRun run = map.Run_Of(static_cast<std::size_t>(r));
    if (run.first != i || run.records != 1) return nullptr;
    return map.Entry_Of(static_cast<std::size_t>(r)).segment.get();
  };
  try {
    for (std::int64_t i = piece.first; i < piece.first + nNow; ++i) {
      if (const UndoSegment* alone = aloneInRun(i)) {
        nowSpans.push_back({alone, {}, Undo_Data::Ends(*alone)});
        continue;
      }
      const UndoRecordStart from = now.Written_End();
      d.Liste_Objet[i]->WriteUndo(now);
      nowSpans.push_back({&now, from, now.Written_End()});
    }
  } catch (...) {
    return;  // only a shortcut is lost: the objects stay as read
  }
  const auto same = [&](std::int64_t t, std::int64_t n) {
    const UndoRecordSpan& a = spans[t < kMostMatchedInPiece ? t : t - dropped];
    const UndoRecordSpan& b = nowSpans[static_cast<std::size_t>(n)];
    return Undo_Data::Same_Record(*a.in, a.from, a.to, *b.in, b.from, b.to);
  };
  const auto keep = [&](std::int64_t t, std::int64_t n) {
    piece.objects[static_cast<std::size_t>(t)] = d.Liste_Objet[piece.first + n];
  };
  std::int64_t head = 0;
  if (piece.first == 0) {
    if (same(0, 0)) keep(0, 0);
    head = 1;
  }
  for (; head < nNow && head < nRead && same(head, head); ++head) keep(head, head);
  std::int64_t tail = 0;
  for (; tail < nNow - head && tail < nRead - head && same(nRead - 1 - tail, nNow - 1 - tail);
       ++tail)
    keep(nRead - 1 - tail, nNow - 1 - tail);
  if (nNow == nRead)
    for (std::int64_t i = head; i < nNow - tail; ++i)
      if (same(i, i)) keep(i, i);
}

// Pairs a snapshot's segments, in order, with the runs of the record map
// that hold the same segments, each run taken once and after the one taken
// before it.
class PairedRuns {
 public:
  // firstOut: run 0 is not to be taken.
  PairedRuns(const UndoRecordMap& map, bool firstOut) : map_(map), next_(firstOut ? 1 : 0) {}
  // The run to take for segment j of segments, or -1 when it is to be read.
  // g: segment j, which the caller walking the segments holds.
  std::int64_t Next(const UndoSegmentList& segments, std::size_t j, const UndoSegment* g) {
    if (!g) return -1;
    if (next_ < map_.Run_Count() && Segment(next_) == g) return Take(next_);
    if (j < readTo_) return -1;
    if (j == readTo_ && meetAt_ < map_.Run_Count() && Segment(meetAt_) == g) return Take(meetAt_);
    if (!table_.empty() || Meet(segments, j)) return Look_Up(g);
    // The lists meet again at segment readTo_ and run meetAt_: the segments
    // before it are read.
    if (j < readTo_) return -1;
    return Take(meetAt_);
  }
  // The run to take next, and the same after a block of runs from it was
  // taken whole (its segments those of the caller's block, one for one:
  // Next would have taken each of them in turn).
  std::size_t Next_Run() const { return next_; }
  void Took_Through(std::size_t r) { next_ = r; }

 private:
  static constexpr std::size_t kReach = 32;
  const UndoSegment* Segment(std::size_t r) const { return map_.Entry_Of(r).segment.get(); }
  std::int64_t Take(std::size_t r) {
    next_ = r + 1;
    return static_cast<std::int64_t>(r);
  }
  // Looks for the nearest a + b within reach where segment j + a is run
  // next + b; true when there is none.
  bool Meet(const UndoSegmentList& segments, std::size_t j) {
    const std::size_t runs = map_.Run_Count();
    for (std::size_t reach = 0; reach <= kReach; ++reach)
      for (std::size_t a = 0; a <= reach; ++a) {
        const std::size_t b = reach - a;
        if (j + a >= segments.size() || next_ + b >= runs) continue;
        WorkCount::Add(1);
        if (segments[j + a] && Segment(next_ + b) == segments[j + a].get()) {
          readTo_ = j + a;
          meetAt_ = next_ + b;
          return false;
        }
      }
    // Every pair left was looked at (the last runs of the list changed), or
    // no run is left: the segments left are all read.
    const std::size_t runsLeft = runs > next_ ? runs - next_ : 0;
    if (runsLeft == 0 || segments.size() - j + runsLeft <= kReach + 2) {
      readTo_ = segments.size();
      return false;
    }
    WorkCount::Add(static_cast<std::int64_t>(runs));
    table_.reserve(runs);
    for (const MapBlock& block : map_.Blocks())
      for (std::size_t k = 0; k < block.Size(); ++k)
        table_.emplace_back((*block.segments)[k].segment.get(), block.firstRun + k);
    std::sort(table_.begin(), table_.end());
    return true;
  }
  // The first run at or after next_ that holds g, through the table.
  std::int64_t Look_Up(const UndoSegment* g) {
    auto it = std::lower_bound(table_.begin(), table_.end(), std::make_pair(g, next_));
    if (it == table_.end() || it->first != g) return -1;
    return Take(it->second);
  }

  const UndoRecordMap& map_;
  std::size_t next_;
  std::size_t readTo_ = 0, meetAt_ = std::numeric_limits<std::size_t>::max();
  std::vector<std::pair<const UndoSegment*, std::size_t>> table_;
};

// The object records of s as the pieces of the list that change. A segment
// that a run of the map also holds (the map describing the list as it
// stands) is taken as that run's objects, left where they are: reading its
// records would give them again, and the cached picture and the index keep
// what they hold of them. Every other segment is read, into the piece that
// takes the place of the list's objects between the runs taken around it,
// and its objects whose records those objects write are them
// (KeepSameRecords). False when the runs taken do not stand in the list's
// order, which then gives no places between them. A failure throws and
// leaves the drawing untouched.
// firstStale: element 0 may have changed since the map's run of it.
bool ReadKeeping(Undo_Data& s, const WDessin& d, const UndoRecordMap& map, bool firstStale,
                 std::vector<DocumentEdit::ListPiece>& pieces, UndoRecordMap::Kept& kept,
                 std::vector<Undo_Data::Points_Later>& later) {
  if (s.UD_Dim_Liste < 0) throw OutOfBoundsException();
  later.clear();
  struct ReadingLater {
    Undo_Data& s;
    ~ReadingLater() {
      s.Read_Points_Later(nullptr);
      s.Layouts_From(nullptr, 0);
    }
  } readingLater{s};
  s.Read_Points_Later(&later);
  const std::int64_t n = s.UD_Dim_Liste + 1;
  // The records are counted as the segments are met: a segment taken as a
  // run holds that run's records, and is not visited.
  std::int64_t total = 0;
  const UndoSegmentList& segments = s.UD_Segments;
  // The runs taken stand in the list's order, as s's segments do: they are
  // found by one walk over both, from the run after the last one taken. Where
  // the two differ, the nearest place a few steps on where they meet again
  // is looked for, and only past that a table of the runs by segment is made
  // (a step that added or removed many runs). A block of s's that the map
  // holds too, from the run to take next, is taken whole.
  PairedRuns paired(map, firstStale && map.Run_Count() > 0 && map.Run_Of(0).first == 0);
  pieces.clear();
  kept.clear();
  kept.reserve(segments.Blocks().size());
  // Where each read object's record lay, and the first of each piece's.
  std::vector<UndoRecordSpan> spans;
  std::vector<std::size_t> firstSpans;
  // The spans of each piece dropped from its middle: of a piece read past
  // twice kMostMatchedInPiece objects, only the first and last that many
  // can be matched, and the others' spans (some 100 bytes each) are let go
  // as the reading goes.
  std::vector<std::int64_t> droppedSpans;
  const auto dropMiddle = [&] {
    constexpr auto kept = static_cast<std::size_t>(kMostMatchedInPiece);
    const std::size_t first = firstSpans.back();
    if (spans.size() - first <= 4 * kept) return;
    const auto from = spans.begin() + static_cast<std::ptrdiff_t>(first + kept);
    const auto to = spans.end() - static_cast<std::ptrdiff_t>(kept);
    droppedSpans.back() += to - from;
    spans.erase(from, to);
  };
  CheckedArray<Ref<Objet_Dessin>> read;
  // The list position after the last run taken, and whether a piece is
  // being read there.
  std::int64_t after = 0;
  bool open = false;
  const auto close = [&](std::int64_t upTo) {
    if (!open && upTo == after) return;
    if (!open) {
      pieces.push_back({after, 0, {}});
      firstSpans.push_back(spans.size());
      droppedSpans.push_back(0);
    }
    pieces.back().removed = upTo - after;
    open = false;
  };
  std::size_t j = 0;  // s's segment at the start of each block
  for (const std::shared_ptr<UndoSegmentList::Block>& block : segments.Blocks()) {
    if (const std::size_t next = paired.Next_Run(); next < map.Run_Count()) {
      const MapBlock& held = map.Blocks()[map.Block_Of_Run(next)];
      if (held.firstRun == next && held.segments == block) {
        if (held.first < after) return false;
        close(held.first);
        kept.push_back({held.runs, {}});
        after = held.first + held.runs->records;
        total += held.runs->records;
        paired.Took_Through(next + held.Size());
        j += block->size();
        continue;
      }
    }
    std::vector<MapRun>& runsKept = kept.emplace_back().runs;
    runsKept.reserve(block->size());
    map.Walked(static_cast<std::int64_t>(block->size()));
    for (const UndoSegmentList::Entry& entry : *block) {
      const std::shared_ptr<const UndoSegment>& segment = entry.segment;
      if (const std::int64_t r = paired.Next(segments, j++, segment.get()); r >= 0) {
        const MapRun run = map.Run_Of(static_cast<std::size_t>(r));
        if (run.first < after) return false;
        close(run.first);
        // Its segment is s's own at this place: the map made once s is read
        // takes it from s (Follow_Records).
        runsKept.push_back(run);
        after = run.first + run.records;
        total += run.records;
      } else {
        if (!segment || segment->records <= 0) throw OutOfBoundsException();
        total += segment->records;
        if (!open) {
          pieces.push_back({after, 0, {}});
          firstSpans.push_back(spans.size());
          droppedSpans.push_back(0);
          open = true;
        }
        read.clear();
        // The objects of the list the records take the places of, where
        // the pieces keep the count (a step that moved or restyled them).
        const auto at =
            static_cast<std::size_t>(pieces.back().first) + pieces.back().objects.size();
        const std::size_t listed = d.Liste_Objet.vec().size();
        s.Layouts_From(d.Liste_Objet.vec().data() + std::min(at, listed),
                       listed - std::min(at, listed));
        s.Extract_Segment(*segment, read, &spans);
        dropMiddle();
        std::vector<Ref<Objet_Dessin>>& into = pieces.back().objects;
        std::move(read.vec().begin(), read.vec().end(), std::back_inserter(into));
        runsKept.push_back({0, 0, 0, 0, static_cast<std::uint32_t>(segment->records)});
      }
    }
  }
  if (total != n) throw OutOfBoundsException();
  close(d.Dim_Liste + 1);
  for (std::size_t k = 0; k < pieces.size(); ++k)
    KeepSameRecords(d, map, firstStale, pieces[k], spans.data() + firstSpans[k], droppedSpans[k]);
  return true;
}

// Reads the object records, the layer block and the layout block of s; a
// failure throws and leaves the drawing untouched. The objects whose
// records s shares with the list as it stands are the list's own.
UndoContent ReadUndoContent(Undo_Data& s, const WDessin& d, UndoRecordMap& map) {
  UndoContent c;
  bool mapped = false, firstStale = false;
  if (!s.UD_Segments.empty()) {
    // The map is brought to the list as it stands; a record that cannot be
    // written only costs the shortcut. A map nothing reached since it was
    // made holds the list's records already, but maybe element 0's, which
    // is then read.
    try {
      if (map.Untouched(d.Dim_Liste + 1)) {
        firstStale = true;
        if (CheckFollowedSnapshots()) {
          const auto runsOf = [&] {
            std::vector<std::pair<const UndoSegment*, std::int64_t>> runs;
            for (std::size_t k = 0; k < map.Run_Count(); ++k)
              runs.emplace_back(map.Entry_Of(k).segment.get(), map.Run_Of(k).first);
            return runs;
          };
          const auto before = runsOf();
          Undo_Data now;
          now.UD_Dim_Liste = d.Dim_Liste;
          WriteRecords(d, map, now, nullptr);
          const auto after = runsOf();
          bool same = after.size() == before.size();
          for (std::size_t k = 0; same && k < before.size(); ++k)
            same = before[k].second == 0 || after[k] == before[k];
          CodeCheck::Require(same, "an untouched record map differs from the list's records");
        }
      } else {
        Undo_Data now;
        now.UD_Dim_Liste = d.Dim_Liste;
        WriteRecords(d, map, now, nullptr);
      }
      c.mapFresh = true;
      mapped = RunsCoverList(d, map);
    } catch (...) {
      map.Forget();
    }
  }
  c.byPieces = mapped && ReadKeeping(s, d, map, firstStale, c.pieces, c.kept, c.later);
  if (!c.byPieces) {
    c.pieces.clear();
    c.kept.clear();
    c.later.clear();
    const auto own = qScopeGuard([&] { s.Layouts_From(nullptr, 0); });
    s.Layouts_From(d.Liste_Objet.vec().data(), d.Liste_Objet.vec().size());
    c.objects = s.Extract_Objects(nullptr);
  }
  s.Init_Compteurs();
  if (s.UD_Tables) s.Read_From(s.UD_Tables.get());

  const std::int64_t L = s.ReadInteger();
  for (std::int64_t k = 0; k <= L; ++k) {
    // The fields in the order they are stored; the run before the layer is
    // made with it.
    const QString name = s.ReadString();
    const double scale = s.ReadDouble();
    const std::int64_t colour = s.ReadInteger();
    const bool active = s.ReadBoolean();
    const bool printed = s.ReadBoolean();
    const bool visible = s.ReadBoolean();
    const bool coloured = s.ReadBoolean();
    const std::int64_t first = s.ReadInteger();
    const std::int64_t count = s.ReadInteger();
    auto layer = Ref<Layer>::make(first, count);
    layer->NameLayer = name;
    layer->Scale = scale;
    layer->Couleur = colour;
    layer->Fl_Actif = active;
    layer->Fl_AImprimer = printed;
    layer->Fl_Visible = visible;
    layer->Fl_Color = coloured;
    layer->Trans = s.ReadInteger();
    layer->hexCouleur = s.ReadString();
    c.layers.Append(layer);
  }
  const std::int64_t M = s.ReadInteger();
  for (std::int64_t k = 0; k <= M; ++k) {
    auto layout = Ref<Layout>::make();
    layout->Name = s.ReadString();
    layout->Activ_Layer = s.ReadInteger();
    const std::int64_t n = s.ReadInteger();
    for (std::int64_t j = 0; j <= n; ++j) layout->Tab_Num_Layers.Append(s.ReadInteger());
    c.layouts.Append(layout);
  }
  return c;
}

// Reads the points of the long outlines the pieces were read without, one
// outline at a time, and after each lets the points of one of the long
// outlines the pieces take out of the list go: the list's outlines and those
// read back are not all held at once. The map describes the list as it
// stands; its runs hold the records the outlines let go are read again
// from when a reading fails, which is then thrown with the list as it was.
void ReadPointsLater(const WDessin& d, UndoContent& c, const UndoRecordMap& map) {
  if (c.later.empty()) return;
  // A read object that gave way to one of the list's own writing the same
  // record (KeepSameRecords) is neither read nor let go.
  std::vector<const Objet_Dessin*> inPieces;
  for (const DocumentEdit::ListPiece& piece : c.pieces)
    for (const Ref<Objet_Dessin>& o : piece.objects) inPieces.push_back(o.get());
  std::sort(inPieces.begin(), inPieces.end());
  const auto inAPiece = [&](const Objet_Dessin* o) {
    return std::binary_search(inPieces.begin(), inPieces.end(), o);
  };
  struct Going {
    Objet_Polygon* object;
    std::shared_ptr<const UndoSegment> segment;
    std::size_t record;  // its place in the segment
    long count;
  };
  std::vector<Going> going;
  if (RunsCoverList(d, map)) {
    for (const DocumentEdit::ListPiece& piece : c.pieces) {
      for (std::int64_t i = std::max<std::int64_t>(piece.first, 1); i < piece.first + piece.removed;
           ++i) {
        auto* o = dynamic_cast<Objet_Polygon*>(d.Liste_Objet[i].get());
        if (!o || static_cast<std::size_t>(o->LPointsX.Count()) < Undo_Data::Points_Later_From ||
            inAPiece(o) || map.Owners()[static_cast<std::size_t>(i)] != o)
          continue;
        const std::int64_t r = map.Run_Holding(i);
        if (r < 0) continue;
        const MapRun run = map.Run_Of(static_cast<std::size_t>(r));
        going.push_back({o, map.Entry_Of(static_cast<std::size_t>(r)).segment,
                         static_cast<std::size_t>(i - run.first), o->LPointsX.Count()});
      }
    }
  }
  std::size_t gone = 0;
  try {
    for (const Undo_Data::Points_Later& p : c.later) {
      if (!inAPiece(p.object.get())) continue;
      Undo_Data::Read_Points_Now(p);
      if (gone < going.size()) going[gone++].object->Release_Points();
    }
  } catch (...) {
    // What was read goes first: the outlines given back take its room.
    c.pieces.clear();
    c.later.clear();
    for (std::size_t k = 0; k < gone; ++k) {
      const Going& g = going[k];
      try {
        Undo_Data reader;
        CheckedArray<Ref<Objet_Dessin>> read;
        reader.Extract_Segment(*g.segment, read, nullptr);
        const Ref<Objet_Polygon> again = read.vec().at(g.record).as<Objet_Polygon>();
        if (again && again->LPointsX.Count() == g.count) g.object->Take_Points_Of(*again);
      } catch (...) {
        // The others are still given back; the step's record keeps this one.
      }
    }
    throw;
  }
  c.later.clear();
}

// The active layer as it was before an undo or redo: it takes no undo step,
// so the step leaves it as it is.
struct ActiveLayerBefore {
  std::int64_t index = 0;
  std::vector<QString> names;
  std::vector<bool> marks;
};

ActiveLayerBefore TakeActiveLayer(const WDessin& d) {
  ActiveLayerBefore a;
  a.index = d.drawing.Actif_Layer;
  for (const Ref<Layer>& layer : d.drawing.Tab_Layers) {
    a.names.push_back(layer->NameLayer);
    a.marks.push_back(layer->Fl_Actif);
  }
  return a;
}

// The active layer is found again by its name in its place, else by its
// name elsewhere (the step moved layers), else in its place when the tables
// keep their size (the step renamed it); failing those, the layer the
// restored tables mark, else the first, is the only one active. Found in its
// place in tables of the same size, the layers keep the marks they had. The
// drawing's scale and its title follow the active layer.
void KeepActiveLayer(WDessin& d, const ActiveLayerBefore& before) {
  CheckedArray<Ref<Layer>>& layers = d.drawing.Tab_Layers;
  if (layers.empty()) return;
  const long count = layers.Count();
  const bool sameSize = static_cast<std::size_t>(count) == before.names.size();
  long active = -1;
  if (before.index >= 0 && static_cast<std::size_t>(before.index) < before.names.size()) {
    const QString& name = before.names[static_cast<std::size_t>(before.index)];
    if (before.index < count && layers[before.index]->NameLayer == name) active = before.index;
    for (long k = 0; active < 0 && k < count; ++k)
      if (layers[k]->NameLayer == name) active = k;
    if (active < 0 && sameSize) active = before.index;
  }
  for (long k = 0; active < 0 && k < count; ++k)
    if (layers[k]->Fl_Actif) active = k;
  if (active < 0) active = 0;
  const bool keepMarks = sameSize && active == before.index;
  for (long k = 0; k < count; ++k)
    layers[k]->Fl_Actif = keepMarks ? before.marks[static_cast<std::size_t>(k)] : k == active;
  d.drawing.Actif_Layer = active;
  const Layer& layer = *layers[active];
  const bool rescaled = d.file.w_Data_Prefs->echelle != layer.Scale;
  d.file.w_Data_Prefs->echelle = layer.Scale;
  if (Module1::Activ_FDessin == &d) d.Show_Scale_Field(QString::number(layer.Scale));
  // The rulers read the scale the shapes are drawn at.
  if (rescaled && d.file.w_Data_Prefs->fl_Rulers) d.UpDate_Ruler();
  // A window whose title is its name alone (a model, a texture) keeps it.
  if (d.Title() != d.file.WName) d.SetTitle(d.file.WName + "-" + layer.NameLayer);
}

// Puts the content read from a snapshot in place of the drawing's. The
// active layout may come from another snapshot than the tables (undoing the
// creation of a layout): one that the restored tables lack falls back to no
// layout.
void InstallUndoContent(WDessin& d, UndoContent& content, const ActiveLayerBefore& active) {
  DocumentEdit edit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
  // The records of the latest snapshot were written from the objects the
  // list held until now.
  d.Forget_Undo_Records_Read_Next();
  std::vector<Ref<Objet_Dessin>> replaced;
  if (content.byPieces)
    edit.Replace_Pieces(std::move(content.pieces), &replaced);
  else
    edit.Replace_List(std::move(content.objects.vec()), &replaced);
  d.Let_Go_Later(std::move(replaced));
  // The objects read are the drawing's own: their later reshaping must
  // reach its index. Those kept are already.
  if (content.kept.empty()) {
    for (long i = 1; i <= d.Liste_Objet.LastIndex(); ++i) d.Adopt_Object(d.Liste_Objet[i]);
  } else {
    std::int64_t at = 0;
    for (const UndoRecordMap::KeptBlock& block : content.kept) {
      if (block.whole) {
        at += block.whole->records;
        continue;
      }
      for (const MapRun& run : block.runs) {
        const std::int64_t end = at + run.records;
        if (run.tag == 0)
          for (std::int64_t i = std::max<std::int64_t>(at, 1); i < end; ++i)
            d.Adopt_Object(d.Liste_Objet[i]);
        at = end;
      }
    }
  }
  d.drawing.Tab_Layers = std::move(content.layers);
  d.drawing.Layers_Layout = std::move(content.layouts);
  KeepActiveLayer(d, active);
  if (d.drawing.Activ_Layout < -1 || d.drawing.Activ_Layout > d.drawing.Layers_Layout.LastIndex())
    d.drawing.Activ_Layout = -1;
  // The Layer layouts menu lists the front drawing's layouts as they are now.
  if (Module1::Activ_FDessin == &d) d.Update_Menu_LayersLayout();
  ++d.drawing.Undo_Revision;
}

void ClearSelectionForUndo(WDessin& d) {
  // A shape drawn with parallels is gone with the state it was drawn on.
  d.Active_Tool().Parallels().Drop();
  // Objects the step keeps lose what their records do not carry, as those
  // read have it: the selection mark and a handle being dragged, which only
  // selected objects have.
  for (std::int64_t k = 1; k <= d.NbSelected && k <= d.Liste_Selected.LastIndex(); ++k) {
    const std::int64_t i = d.Liste_Selected[k];
    if (i < 0 || i > d.Liste_Objet.LastIndex()) continue;
    const Ref<Objet_Dessin>& o = d.Liste_Objet[i];
    o->isSelected = false;
    Undo_Data::Reset_Handle(*o);
  }
  DocumentEdit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint).Clear_Selection();
}

}  // namespace

namespace {

// A snapshot's counts and places, then its content, in place of the
// drawing's: an undo, a redo and a command's put-back alike.
void InstallUndoStep(WDessin& d, const Undo_Data& s, UndoContent& content,
                     const ActiveLayerBefore& active) {
  DocumentEdit(d, DocumentEdit::Quiet).Set_Count(s.UD_Dim_Liste);
  d.drawing.Nb_groupe = s.UD_Nb_Groupe;
  d.file.File_Xo = s.UD_File_Xo;
  d.file.File_Yo = s.UD_File_Yo;
  d.gesture.Firstx = s.UD_Firstx;
  d.gesture.Firsty = s.UD_Firsty;
  InstallUndoContent(d, content, active);
}

}  // namespace

void WDessin::Let_Go_Later(std::vector<Ref<Objet_Dessin>> objects) {
  if (objects.size() < Let_Go_In_Steps_From) return;
  const bool waiting = !lettingGo_.empty();
  lettingGo_.clear();
  lettingGo_.swap(objects);
  if (waiting) return;
  QTimer::singleShot(0, [drawing = weak_from_this()] {
    if (const std::shared_ptr<WDessin> d = drawing.lock()) d->Let_Go_Some();
  });
}

void WDessin::Let_Go_Some() {
  Guarded("WDessin:Let_Go_Some", [&] {
    for (std::size_t k = 0; k < Let_Go_A_Step && !lettingGo_.empty(); ++k) lettingGo_.pop_back();
    if (lettingGo_.empty()) {
      std::vector<Ref<Objet_Dessin>>().swap(lettingGo_);
      return;
    }
    QTimer::singleShot(0, [drawing = weak_from_this()] {
      if (const std::shared_ptr<WDessin> d = drawing.lock()) d->Let_Go_Some();
    });
  });
}

void WDessin::Follow_Records_Read(const Undo_Data& s, UndoRecordMap::Kept& kept) {
  // The drawing's extent is taken with the runs, or else by a walk over
  // every object.
  if (!Follow_Records(s, kept)) Update_Extent();
  kept.clear();
}

bool WDessin::Follow_Records(const Undo_Data& s, UndoRecordMap::Kept& kept) {
  // The list holds the objects read from s's records in order, or kept
  // ones that write the same records: the next snapshot shares s's
  // segments wherever nothing changes. The reading's runs stand for s's
  // segments one for one, their counts with them, block by block: a block
  // of s that the map before held whole keeps its runs, neither walked nor
  // made again.
  const std::vector<std::shared_ptr<UndoSegmentList::Block>>& sBlocks = s.UD_Segments.Blocks();
  const bool keeping = kept.size() == sBlocks.size();
  std::int64_t records = 0;
  for (std::size_t b = 0; b < sBlocks.size(); ++b) {
    const UndoSegmentList::Block& block = *sBlocks[b];
    if (keeping && kept[b].whole) {
      if (kept[b].whole->runs.size() != block.size()) return false;
      records += kept[b].whole->records;
      continue;
    }
    if (keeping && kept[b].runs.size() != block.size()) return false;
    for (std::size_t m = 0; m < block.size(); ++m) {
      if (!block[m].segment) return false;
      records += keeping ? kept[b].runs[m].records : block[m].segment->records;
    }
  }
  if (s.UD_Segments.empty() || records != Dim_Liste + 1) return false;
  VisibleRuns visible;
  const bool extentHere = visible.Take(*this);
  Extent extent{visible};
  const Ref<Objet_Dessin>* list = Liste_Objet.vec().data();
  // A run kept whole keeps its tag and extent: its objects are not visited.
  // Each other run's extent is taken now, while the objects just made are
  // near.
  std::vector<MapBlock> blocks;
  blocks.reserve(sBlocks.size());
  // The runs of the block being made, one storage for every block.
  std::vector<MapRun> runs;
  std::int64_t at = 0;
  for (std::size_t b = 0; b < sBlocks.size(); ++b) {
    const std::shared_ptr<UndoSegmentList::Block>& block = sBlocks[b];
    const std::int64_t blockFirst = at;
    if (keeping && kept[b].whole) {
      const UndoRecordMap::RunBlock& was = *kept[b].whole;
      AddBlockExtent(extent, at, was, list);
      at += was.records;
      if (CheckFollowedSnapshots())
        for (std::int64_t i = blockFirst; i < at; ++i)
          CodeCheck::Require(!Liste_Objet[i]->isSelected && !Liste_Objet[i]->isModif,
                             "an object kept by undo is still selected");
      // The block of segments is the handed map's, moved from it where it
      // carried the block too.
      std::shared_ptr<UndoSegmentList::Block> segments =
          recordMap_.Take_Handed(kept[b].whole.get(), block.get());
      blocks.push_back(
          {segments ? std::move(segments) : block, std::move(kept[b].whole), blockFirst, 0});
      continue;
    }
    recordMap_.Walked(static_cast<std::int64_t>(block->size()));
    runs.clear();
    for (std::size_t m = 0; m < block->size(); ++m) {
      const std::uint32_t count = keeping
                                      ? kept[b].runs[m].records
                                      : static_cast<std::uint32_t>((*block)[m].segment->records);
      const std::int64_t end = at + count;
      if (keeping && kept[b].runs[m].tag != 0) {
        const MapRun& was = kept[b].runs[m];
        runs.push_back({at, was.maxX, was.maxY, was.tag, count});
        AddRunExtent(extent, at, runs.back(), list);
        if (CheckFollowedSnapshots())
          for (std::int64_t i = at; i < end; ++i)
            CodeCheck::Require(!Liste_Objet[i]->isSelected && !Liste_Objet[i]->isModif,
                               "an object kept by undo is still selected");
        at = end;
        continue;
      }
      MapRun run{at, kNone, kNone, UndoRecordMap::New_Tag(), count};
      for (; at < end; ++at) {
        // Its bounds and its run's tag lie past the object's first line.
        if (at + kRecordsAhead < end)
          Prefetch_Object(Liste_Objet[at + kRecordsAhead].get(), kBoundsAndTagBytes);
        const Objet_Dessin& o = *Liste_Objet[at];
        run.maxX = std::max(run.maxX, o.Max_x);
        run.maxY = std::max(run.maxY, o.Max_y);
        o.Set_Undo_Run(run.tag);
        extent.Add(at, o);
      }
      runs.push_back(run);
    }
    blocks.push_back(
        {block, recordMap_.Run_Block(runs.data(), runs.size(), blockFirst), blockFirst, 0});
  }
  recordMap_.Make(OwnersAfterForgetting(*this, recordMap_), std::move(blocks),
                  SelectedObjects(*this));
  if (!extentHere) return false;
  Set_Extent(extent.x, extent.y);
  return true;
}

void WDessin::Lit_Undo() {
  Guarded("WDessin:Lit_Undo", [&] {
    if (view_->EditField1Visible()) Ferme_EditField1();
    const Ref<Undo_Data> T = drawing.Array_UndoData[drawing.Array_UndoData.LastIndex()];
    const Ref<Undo_Data> B = drawing.Array_UndoData[drawing.Array_UndoData.LastIndex() - 1];
    UndoContent content = ReadUndoContent(*B, *this, recordMap_);
    const std::int64_t revision = drawing.Undo_Revision;
    const ActiveLayerBefore active = TakeActiveLayer(*this);

    ClearSelectionForUndo(*this);
    // The view and layout as they stand, put back when the reading fails.
    const double deltaX = display.deltax, deltaY = display.deltay, zoom = display.Coef_Zoom;
    const std::int64_t layout = drawing.Activ_Layout;
    // The redo step is written from the objects as they stand, whose records
    // the map has just taken (those selected included, which nothing has
    // changed since): it shares them rather than writing them again.
    if (content.mapFresh) recordMap_.Selection_Recorded();
    display.deltax = static_cast<double>(T->UD_deltax);
    display.deltay = static_cast<double>(T->UD_deltay);
    display.Coef_Zoom = T->UD_ScaleFactor;
    drawing.Activ_Layout = T->UD_Activ_Layout;
    // T stays the latest step while the redo step is written, which holds
    // what T holds: it shares T's blocks of segments.
    const Ref<Undo_Data> redo = Enregistre_Undo(false);
    // The long outlines read back come now, once the redo step holds the
    // records of those they replace.
    try {
      ReadPointsLater(*this, content, recordMap_);
    } catch (...) {
      display.deltax = deltaX;
      display.deltay = deltaY;
      display.Coef_Zoom = zoom;
      drawing.Activ_Layout = layout;
      throw;
    }
    drawing.Array_UndoData.Remove(drawing.Array_UndoData.LastIndex());
    if (redo) drawing.Array_RedoData.Append(redo);

    InstallUndoStep(*this, *B, content, active);
    Follow_Records_Read(*B, content.kept);
    Step_Followed(revision);
  });
}

void WDessin::Lit_Redo() {
  Guarded("WDessin:Lit_Redo", [&] {
    // Typed text is committed first, as a change of its own: it then
    // replaces what redo would have brought back.
    if (view_->EditField1Visible()) Ferme_EditField1();
    if (drawing.Array_RedoData.empty()) {
      Services::instance().Beep();
      return;
    }
    const Ref<Undo_Data> R = drawing.Array_RedoData[drawing.Array_RedoData.LastIndex()];
    UndoContent content = ReadUndoContent(*R, *this, recordMap_);
    ReadPointsLater(*this, content, recordMap_);
    const std::int64_t revision = drawing.Undo_Revision;
    const ActiveLayerBefore active = TakeActiveLayer(*this);

    ClearSelectionForUndo(*this);
    drawing.Array_RedoData.Remove(drawing.Array_RedoData.LastIndex());
    display.deltax = static_cast<double>(R->UD_deltax);
    display.deltay = static_cast<double>(R->UD_deltay);
    display.Coef_Zoom = R->UD_ScaleFactor;
    drawing.Activ_Layout = R->UD_Activ_Layout;
    InstallUndoStep(*this, *R, content, active);
    Follow_Records_Read(*R, content.kept);
    DocumentHost::instance().RefreshMenus();
    // R describes the document just rebuilt: it stands in when no fresh
    // snapshot can be taken, so the undo stack's top still tells the truth.
    // The snapshot shares R's blocks of segments where it holds the same.
    Ref<Undo_Data> snapshot = Enregistre_Undo(false, R.get());
    drawing.Array_UndoData.Append(snapshot ? snapshot : R);
    Step_Followed(revision);
  });
}

void WDessin::Put_Back_Last_Step() {
  const PutBackAsk ask = std::exchange(putBack_, PutBackAsk{});
  // A put-back that itself runs short asks for none again.
  if (!ask.asked || puttingBack_) return;
  puttingBack_ = true;
  const auto done = qScopeGuard([this] { puttingBack_ = false; });
  Guarded("WDessin:Put_Back_Last_Step", [&] {
    if (drawing.Array_UndoData.empty()) return;
    if (view_->EditField1Visible()) Ferme_EditField1();
    // The selection the command found: kept at its first change of it, or
    // the one it left untouched.
    if (!ask.selectionKept) {
      selectionBefore_.assign(Liste_Selected.vec().begin(), Liste_Selected.vec().end());
      nbSelectedBefore_ = NbSelected;
    }
    const Ref<Undo_Data> T = drawing.Array_UndoData[drawing.Array_UndoData.LastIndex()];
    // Memory ran short: what an undo left to let go goes first.
    std::vector<Ref<Objet_Dessin>>().swap(lettingGo_);
    ClearSelectionForUndo(*this);
    // What the command appended goes before anything is read: most of what
    // it took is there. The objects may be half changed: every record is
    // read again.
    if (Dim_Liste > ask.startLength && ask.startLength >= 0)
      DocumentEdit(*this, DocumentEdit::Quiet).Resize_List(ask.startLength);
    // The command may have taken objects out of the selection's list before
    // their marks (Convert to polygon does, between the two): the objects
    // kept lose the marks too.
    for (std::int64_t i = 1; i <= Dim_Liste; ++i) {
      if (Objet_Dessin* o = Liste_Objet[i].get()) {
        o->isSelected = false;
        Undo_Data::Reset_Handle(*o);
      }
    }
    recordMap_.Forget();
    UndoContent content = ReadUndoContent(*T, *this, recordMap_);
    ReadPointsLater(*this, content, recordMap_);
    const ActiveLayerBefore active = TakeActiveLayer(*this);
    InstallUndoStep(*this, *T, content, active);
    Follow_Records_Read(*T, content.kept);
    {
      DocumentEdit edit(*this, DocumentEdit::Quiet);
      for (std::int64_t i = 1; i <= Dim_Liste; ++i) Liste_Objet[i]->isSelected = false;
      CheckedArray<std::int64_t> selected(0);
      for (std::int64_t k = 1;
           k <= nbSelectedBefore_ && k < static_cast<std::int64_t>(selectionBefore_.size()); ++k) {
        const std::int64_t i = selectionBefore_[static_cast<std::size_t>(k)];
        if (i < 1 || i > Dim_Liste || Liste_Objet[i]->isSelected) continue;
        Liste_Objet[i]->isSelected = true;
        selected.Append(i);
      }
      edit.Assign_Selection(selected, selected.LastIndex());
    }
    selectionBefore_.clear();
    Everything_Changed();
    DocumentHost::instance().RefreshMenus();
    UpdateWPictAndRedraw();
  });
}
