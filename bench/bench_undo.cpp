// Costs of the undo history on large drawings: one snapshot, one undo and
// one redo for 10 000 and 100 000 objects of mixed kinds (lines,
// rectangles, ovals, rounded rectangles, polygons, arcs, texts and
// pictures sharing one bitmap), with the memory each snapshot keeps, the
// page faults it takes and the system time they cost. The snapshot is also
// taken after a one-object change, as a step of the history, into plain
// streams that grow without a reservation (the yardstick of writing every
// record once), dropped at once, and as a drawing's first snapshot, of the
// mixed drawing (with its growth from the small drawing to the large one
// measured in turn) and of the site plan (with its bytes stream by stream).
// BM_UndoRedoCommand times the whole Edit > Undo and Edit > Redo of a small
// step and of a change of every object, the paint that follows included;
// BM_UndoOneObjectAfterAll the undo of one object's nudge made just after a
// nudge of every object, and BM_UndoNudgeOfAll_DimensionChainDxf the undo
// of a nudge of a chain of dimensions read from a DXF file, with its
// paints.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>

#include "BenchDrawing.h"
#include "BenchDxf.h"
#include "app/Startup.h"
#include "app/Tarnwick.h"
#include "core/Module1.h"
#include "document/CanvasRenderer.h"
#include "document/WDessin.h"
#include "objects/Undo_Data.h"
#include "platform/Picture.h"

namespace bench_undo {

namespace {

std::map<long, Ref<WDessin>> g_made;

WDessin& DrawingOf(long n) {
  Ref<WDessin>& d = g_made[n];
  if (!d) d = MakeMixedBenchDrawing(n);
  Module1::Activ_FDessin = d.get();
  return *d;
}

double StreamBytes(const UndoStreams& s) { return static_cast<double>(s.Heap_Bytes().Total()); }

// What one snapshot holds in its streams and its segments, shared ones
// included; with earlier, only what it holds that earlier does not. The
// strings' texts and the pictures are shared with the objects, not copied.
double SnapshotBytes(const Undo_Data& s, const Undo_Data* earlier = nullptr) {
  std::set<const UndoSegment*> old;
  if (earlier)
    for (const auto& segment : earlier->UD_Segments) old.insert(segment.get());
  double bytes = StreamBytes(s) + static_cast<double>(sizeof(Undo_Data)) +
                 static_cast<double>(s.UD_Segments.Bytes(earlier ? &earlier->UD_Segments : nullptr));
  for (const auto& segment : s.UD_Segments)
    if (!old.count(segment.get()))
      bytes += StreamBytes(*segment) + static_cast<double>(sizeof(UndoSegment));
  return bytes;
}

// The object records a snapshot holds in its segments.
double RecordsIn(const Undo_Data& s) {
  double records = 0;
  for (const auto& segment : s.UD_Segments) records += static_cast<double>(segment->records);
  return records;
}

// Minor page faults so far: the pages the process touched for the first
// time (fresh memory from the system).
double MinorFaults() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_minflt);
}

// Milliseconds the system spent for the process so far (page faults among
// them).
double SystemMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_stime.tv_sec) * 1e3 +
         static_cast<double>(u.ru_stime.tv_usec) / 1e3;
}

double ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// Snapshots stay in memory as a history keeps them: each new one is
// written into memory never touched before, as in use. A fixed number of
// iterations bounds what they take.
constexpr int kSnapshots = 20;

void BM_Snapshot(benchmark::State& state) {
  WDessin& d = DrawingOf(state.range(0));
  double bytes = 0;
  std::vector<Ref<Undo_Data>> kept;
  kept.reserve(kSnapshots);
  const double faults = MinorFaults();
  const double systemMs = SystemMs();
  double fresh = 0, records = 0;
  for (auto _ : state) {
    Ref<Undo_Data> s = d.Enregistre_Undo(false);
    // What it holds is counted outside the time: a walk over every
    // segment, which the snapshot itself no longer makes.
    state.PauseTiming();
    records += RecordsIn(*s);
    bytes = SnapshotBytes(*s);
    fresh = SnapshotBytes(
        *s, d.drawing.Array_UndoData.empty()
                ? nullptr
                : d.drawing.Array_UndoData[d.drawing.Array_UndoData.LastIndex()].get());
    kept.push_back(s);
    state.ResumeTiming();
  }
  const double faulted = (MinorFaults() - faults) / static_cast<double>(state.iterations());
  const double system = (SystemMs() - systemMs) / static_cast<double>(state.iterations());
  kept.clear();
  // Resident memory that ten more snapshots kept on a stack take.
  const double before = ResidentBytes();
  for (int k = 0; k < 10; ++k) kept.push_back(d.Enregistre_Undo(false));
  const double after = ResidentBytes();
  state.counters["MB_streams"] = bytes / 1e6;
  state.counters["B_per_object"] = bytes / static_cast<double>(state.range(0));
  state.counters["KB_new_each"] = fresh / 1e3;
  state.counters["MB_resident_each"] = (after - before) / 10 / 1e6;
  state.counters["faults_each"] = faulted;
  state.counters["sys_ms_each"] = system;
  BenchMain::Did(state, "records", records);
}

// A step of the history after a one-object change: an object moved
// (untimed), then its snapshot taken and kept on the undo stack, 20 times
// over different objects. MB_resident_20_steps is the memory the 20 steps
// hold.
void BM_Snapshot_AfterOneChange(benchmark::State& state) {
  WDessin& d = DrawingOf(state.range(0));
  d.Reset_UndoData();
  const double faults = MinorFaults();
  const double before = ResidentBytes();
  std::int64_t k = 0;
  double records = 0;
  for (auto _ : state) {
    state.PauseTiming();
    d.Liste_Objet[1 + (k++ * 7919) % d.Dim_Liste]->Deplace(1, 0);
    state.ResumeTiming();
    d.drawing.Array_UndoData.Append(d.Enregistre_Undo(true));
    state.PauseTiming();
    records += RecordsIn(*d.drawing.Array_UndoData[d.drawing.Array_UndoData.LastIndex()]);
    state.ResumeTiming();
  }
  BenchMain::Did(state, "records", records);
  const double after = ResidentBytes();
  const auto n = static_cast<double>(state.iterations());
  state.counters["faults_each"] = (MinorFaults() - faults) / n;
  state.counters["MB_resident_each"] = (after - before) / n / 1e6;
  state.counters["MB_resident_20_steps"] = (after - before) / n * 20 / 1e6;
  d.Reset_UndoData();
}

// A snapshot dropped at once, so that the next one is written where the
// allocator puts memory it has just had back. Its scaling says where that
// memory comes from, not what a snapshot costs: at 10 000 objects the
// freed streams (2 MB) stay in the heap, mapped and warm in the cache; at
// 100 000 (19 MB) the allocator returns them to the system and every page
// faults again. BM_Snapshot, whose snapshots stay as a history keeps them,
// is the measure of a snapshot's cost.
void BM_Snapshot_Recycled(benchmark::State& state) {
  WDessin& d = DrawingOf(state.range(0));
  const double faults = MinorFaults();
  const double systemMs = SystemMs();
  TimeSnapshots(state, d, false);
  state.counters["faults_each"] =
      (MinorFaults() - faults) / static_cast<double>(state.iterations());
  state.counters["sys_ms_each"] = (SystemMs() - systemMs) / static_cast<double>(state.iterations());
}

// The yardstick: the same records into streams left to grow by doubling.
Ref<Undo_Data> UnreservedSnapshot(WDessin& d) {
  auto s = Ref<Undo_Data>::make();
  for (std::int64_t i = 0; i <= d.Dim_Liste; ++i) d.Liste_Objet[i]->WriteUndo(*s);
  return s;
}

void BM_Snapshot_Unreserved(benchmark::State& state) {
  WDessin& d = DrawingOf(state.range(0));
  double bytes = 0;
  std::vector<Ref<Undo_Data>> kept;
  kept.reserve(kSnapshots);
  const double faults = MinorFaults();
  const double systemMs = SystemMs();
  double written = 0;
  for (auto _ : state) {
    Ref<Undo_Data> s = UnreservedSnapshot(d);
    bytes = SnapshotBytes(*s);
    written += bytes;
    kept.push_back(s);
  }
  BenchMain::Did(state, "bytes_written", written);
  const double faulted = (MinorFaults() - faults) / static_cast<double>(state.iterations());
  const double system = (SystemMs() - systemMs) / static_cast<double>(state.iterations());
  kept.clear();
  const double before = ResidentBytes();
  for (int k = 0; k < 10; ++k) kept.push_back(UnreservedSnapshot(d));
  const double after = ResidentBytes();
  state.counters["MB_streams"] = bytes / 1e6;
  state.counters["B_per_object"] = bytes / static_cast<double>(state.range(0));
  state.counters["MB_resident_each"] = (after - before) / 10 / 1e6;
  state.counters["faults_each"] = faulted;
  state.counters["sys_ms_each"] = system;
}

// A drawing's first snapshot, with no earlier one to size its streams from,
// as an opened file or an import takes it; the one it replaces is dropped
// untimed.
void BM_Snapshot_First(benchmark::State& state) {
  WDessin& d = DrawingOf(state.range(0));
  double bytes = 0, records = 0;
  for (auto _ : state) {
    state.PauseTiming();
    d.drawing.Array_UndoData.clear();
    state.ResumeTiming();
    d.Reset_UndoData();
    bytes = SnapshotBytes(*d.drawing.Array_UndoData[0]);
    records += RecordsIn(*d.drawing.Array_UndoData[0]);
  }
  state.counters["B_per_object"] = bytes / static_cast<double>(state.range(0));
  BenchMain::Did(state, "records", records);
}

// A drawing's first snapshot as opening it takes it: the drawing is made
// anew before each, outside the time and with no history, so that none is
// let go within it (the drawing above, used again, lets the last snapshot
// go as its record map takes the new one).
void BM_Snapshot_Opened(benchmark::State& state) {
  Ref<WDessin> d;
  double records = 0;
  for (auto _ : state) {
    state.PauseTiming();
    d = Ref<WDessin>();
    d = MakeMixedBenchDrawing(state.range(0), false);
    Module1::Activ_FDessin = d.get();
    state.ResumeTiming();
    d->Reset_UndoData();
    state.PauseTiming();
    records += RecordsIn(*d->drawing.Array_UndoData[0]);
    state.ResumeTiming();
  }
  BenchMain::Did(state, "records", records);
  d = Ref<WDessin>();
  Module1::Activ_FDessin = nullptr;
}

// Milliseconds of processor time the thread has had so far.
double ThreadMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// How the first snapshot grows from 10 000 to 100 000 objects, both taken
// in turn within one run: each round takes ten first snapshots of the
// small drawing and one of the large, so that the two spans are about as
// long and both meet the machine as it is then (on a shared machine the
// same program can run a third slower for a while). Counters: the least
// over the rounds, per snapshot, and their ratio.
void BM_Snapshot_FirstScaling(benchmark::State& state) {
  WDessin& small = DrawingOf(10000);
  WDessin& large = DrawingOf(100000);
  double records = 0;
  const auto first = [&records](WDessin& d) {
    d.drawing.Array_UndoData.clear();
    Module1::Activ_FDessin = &d;
    const double start = ThreadMs();
    d.Reset_UndoData();
    const double ms = ThreadMs() - start;
    records += RecordsIn(*d.drawing.Array_UndoData[0]);
    return ms;
  };
  std::vector<double> smallMs, largeMs;
  for (auto _ : state) {
    double sum = 0;
    for (int k = 0; k < 10; ++k) sum += first(small);
    smallMs.push_back(sum / 10);
    largeMs.push_back(first(large));
  }
  // The least of each: a machine's other work only ever adds to a run.
  const double a = *std::min_element(smallMs.begin(), smallMs.end());
  const double b = *std::min_element(largeMs.begin(), largeMs.end());
  state.counters["ms_10000"] = a;
  state.counters["ms_100000"] = b;
  state.counters["times"] = a > 0 ? b / a : 0;
  BenchMain::Did(state, "records", records);
}

// A site plan's first snapshot, as opening the plan takes it, with what its
// segments hold stream by stream, in bytes per object (B_other: the
// segments' own records and the snapshot's list of them).
void BM_Snapshot_SitePlanFirst(benchmark::State& state) {
  static std::map<long, Ref<WDessin>> plans;
  Ref<WDessin>& plan = plans[state.range(0)];
  if (!plan) plan = MakeSitePlanDrawing(state.range(0));
  WDessin& d = *plan;
  Module1::Activ_FDessin = plan.get();
  for (auto _ : state) {
    state.PauseTiming();
    d.drawing.Array_UndoData.clear();
    state.ResumeTiming();
    d.Reset_UndoData();
  }
  const Undo_Data& s = *d.drawing.Array_UndoData[0];
  UndoStreamBytes sum = s.Heap_Bytes();
  sum.other += static_cast<std::int64_t>(sizeof(Undo_Data) + s.UD_Segments.Bytes());
  for (const auto& segment : s.UD_Segments) {
    const UndoStreamBytes b = segment->Heap_Bytes();
    sum.ints += b.ints;
    sum.doubles += b.doubles;
    sum.booleans += b.booleans;
    sum.strings += b.strings;
    sum.pictures += b.pictures;
    sum.other += b.other + static_cast<std::int64_t>(sizeof(UndoSegment));
  }
  const auto perObject = [&](std::int64_t bytes) {
    return static_cast<double>(bytes) / static_cast<double>(state.range(0));
  };
  state.counters["MB_snapshot"] = static_cast<double>(sum.Total()) / 1e6;
  state.counters["B_per_object"] = perObject(sum.Total());
  state.counters["B_ints"] = perObject(sum.ints);
  state.counters["B_doubles"] = perObject(sum.doubles);
  state.counters["B_flags"] = perObject(sum.booleans);
  state.counters["B_texts"] = perObject(sum.strings);
  state.counters["B_pictures"] = perObject(sum.pictures);
  state.counters["B_other"] = perObject(sum.other);
  BenchMain::Did(state, "segments", static_cast<double>(s.UD_Segments.size()));
  if (state.thread_index() == 0) {
    Module1::Activ_FDessin = nullptr;
    d.Event_Closing();
    plan = nullptr;
  }
}

// One undo of a one-object nudge; the redo that puts it back is not timed.
void BM_Undo(benchmark::State& state) {
  WDessin& d = DrawingOf(state.range(0));
  d.Liste_Objet[1]->Deplace(1, 0);
  d.drawing.Array_UndoData.Append(d.Enregistre_Undo(true));
  std::int64_t undone = 0;
  for (auto _ : state) {
    const long redos = d.drawing.Array_RedoData.Count();
    d.Lit_Undo();
    state.PauseTiming();
    if (d.drawing.Array_RedoData.Count() > redos) ++undone;
    d.Lit_Redo();
    state.ResumeTiming();
  }
  BenchMain::Did(state, "undone", static_cast<double>(undone));
  d.Reset_UndoData();
}

void BM_Redo(benchmark::State& state) {
  WDessin& d = DrawingOf(state.range(0));
  d.Liste_Objet[1]->Deplace(1, 0);
  d.drawing.Array_UndoData.Append(d.Enregistre_Undo(true));
  std::int64_t redone = 0;
  for (auto _ : state) {
    state.PauseTiming();
    d.Lit_Undo();
    const long undos = d.drawing.Array_UndoData.Count();
    state.ResumeTiming();
    d.Lit_Redo();
    state.PauseTiming();
    if (d.drawing.Array_UndoData.Count() > undos) ++redone;
    state.ResumeTiming();
  }
  BenchMain::Did(state, "redone", static_cast<double>(redone));
  d.Reset_UndoData();
}

// The small steps of the history, each as its command leaves it (one undo
// step): a line drawn (filed in its layer's run and selected, as the line
// tool's release leaves it), one object moved, one object recoloured; and
// the large one, every object recoloured.
enum class Step { Line, Move, Recolour, RecolourAll };

void TakeStep(WDessin& d, Step step) {
  const std::int64_t k = d.Dim_Liste / 2;
  switch (step) {
    case Step::Line:
      BenchBuilding(d)->Add_Line(1800, 1100, 1900, 1160, ObjectStyle{.width = 1, .lineColour = 3});
      d.Selectionne_Objet(d.Dim_Liste, false);
      d.Update_Tab_Layers(true);
      break;
    case Step::Move: {
      d.Selectionne_Objet(k, false);
      DocumentEdit edit(d);
      d.Liste_Objet[k]->Deplace(25, 10);
      edit.Selection_Touched();
      break;
    }
    case Step::Recolour:
      d.Selectionne_Objet(k, false);
      d.ColorLine_Change(12, "", true);
      break;
    case Step::RecolourAll:
      SelectEveryObject(d);
      d.ColorLine_Change(12, "", true);
      break;
  }
}

// Edit > Undo and Edit > Redo of one step, as the menu runs them, each with
// the canvas's paint that follows: the whole command a user waits for, in
// the thread's processor time, alternately undone and redone. Counters: the
// medians of undo_ms and redo_ms and of their paints' share, the objects
// their paints draw again (undo_objects, redo_objects), and the resident
// memory that the first ten undo-redo pairs leave (MB_after_10_pairs). The
// drawing is shown whole at zoom 0.2; it is made anew for each case.
void BM_UndoRedoCommand(benchmark::State& state) {
  Ref<WDessin> made = MakeMixedBenchDrawing(state.range(0), false);
  WDessin& d = *made;
  Module1::Activ_FDessin = made.get();
  d.display.Coef_Zoom = 0.2;
  d.display.deltax = d.display.deltay = 0;
  d.Reset_UndoData();
  CanvasRenderer r(d);
  Picture canvas(d.view().CanvasWidth(), d.view().CanvasHeight());
  r.Canvas1_Paint(canvas.graphics());
  TakeStep(d, static_cast<Step>(state.range(1)));
  d.Deselect_All(false);
  r.Canvas1_Paint(canvas.graphics());
  // The paint's own share of each command, for the counters.
  std::vector<double> paintShares;
  // Each undo and redo that moved a step from one history to the other.
  std::int64_t undone = 0, redone = 0;
  const auto command = [&](bool undo) {
    const long redos = d.drawing.Array_RedoData.Count();
    const double t0 = ThreadMs();
    if (undo)
      d.EditUndo();
    else
      d.EditRedo();
    const double t1 = ThreadMs();
    if (undo ? d.drawing.Array_RedoData.Count() > redos : d.drawing.Array_RedoData.Count() < redos)
      ++(undo ? undone : redone);
    r.Canvas1_Paint(canvas.graphics());
    benchmark::DoNotOptimize(canvas.image().constBits());
    const double t2 = ThreadMs();
    paintShares.push_back(t2 - t1);
    return t2 - t0;
  };
  // The memory that ten pairs leave beside what the step itself holds.
  const double before = ResidentBytes();
  const double heapBefore = static_cast<double>(mallinfo2().uordblks);
  for (int k = 0; k < 10; ++k) {
    command(true);
    command(false);
  }
  const double after = ResidentBytes();
  const double heapAfter = static_cast<double>(mallinfo2().uordblks);
  // Resident memory the allocator keeps free (given back by a trim): what
  // the pairs left that no block holds.
  double trimmed = 0;
  if (std::getenv("TARNWICK_BENCH_TRIM")) {
    malloc_trim(0);
    trimmed = after - ResidentBytes();
  }
  std::vector<double> undos, redos;
  paintShares.clear();
  const std::int64_t partials = r.WPict_Partials, rebuilds = r.WPict_Rebuilds;
  // The objects each undo's and each redo's paint draws again: on this
  // drawing the same area holds ten times as many at 100 000 objects as at
  // 10 000.
  double undoObjects = 0, redoObjects = 0;
  for (auto _ : state) {
    const std::int64_t drawn0 = r.WPict_ObjectsRedrawn;
    const double u = command(true);
    const std::int64_t drawn1 = r.WPict_ObjectsRedrawn;
    const double v = command(false);
    undoObjects += static_cast<double>(drawn1 - drawn0);
    redoObjects += static_cast<double>(r.WPict_ObjectsRedrawn - drawn1);
    undos.push_back(u);
    redos.push_back(v);
    state.SetIterationTime((u + v) / 1e3);
  }
  const auto paints = static_cast<double>(state.iterations()) * 2;
  state.counters["undo_ms"] = Median(undos);
  state.counters["redo_ms"] = Median(redos);
  state.counters["paint_ms"] = Median(paintShares);
  // The paints in turn after an undo and after a redo.
  std::vector<double> undoPaints, redoPaints;
  for (std::size_t k = 0; k < paintShares.size(); ++k)
    (k % 2 == 0 ? undoPaints : redoPaints).push_back(paintShares[k]);
  state.counters["undo_paint_ms"] = Median(undoPaints);
  state.counters["redo_paint_ms"] = Median(redoPaints);
  state.counters["MB_after_10_pairs"] = (after - before) / (1024 * 1024);
  state.counters["heap_MB_after_10_pairs"] = (heapAfter - heapBefore) / (1024 * 1024);
  if (trimmed != 0) state.counters["MB_trimmed"] = trimmed / (1024 * 1024);
  state.counters["partial_per_paint"] = static_cast<double>(r.WPict_Partials - partials) / paints;
  state.counters["whole_per_paint"] = static_cast<double>(r.WPict_Rebuilds - rebuilds) / paints;
  state.counters["undo_objects"] = undoObjects / static_cast<double>(state.iterations());
  state.counters["redo_objects"] = redoObjects / static_cast<double>(state.iterations());
  BenchMain::Did(state, "undone", static_cast<double>(undone));
  BenchMain::Did(state, "redone", static_cast<double>(redone));
  state.SetLabel(std::array{"line", "move", "recolour", "recolour_all"}[state.range(1)]);
  Module1::Activ_FDessin = nullptr;
  d.Event_Closing();
}

// The site plan of n objects with everything selected, nudged and the
// nudge's step taken, as Edit > Select all and an arrow leave it; then an
// empty place clicked (nothing selected) and one object selected: the
// drawing in which a user nudges one object and undoes that, each round.
std::map<long, Ref<WDessin>> g_plans;

WDessin& PlanAfterAStepOnAll(long n, int way) {
  Ref<WDessin>& d = g_plans[n];
  if (!d) d = MakeSitePlanDrawing(n);
  Module1::Activ_FDessin = d.get();
  d->gesture.dMoveArrow = 1;
  d->Reset_UndoData();
  d->EditSelectAll();
  d->KeyPressed(QString(QChar(way)));
  d->TimerKeypressed_Action();
  d->Deselect_All(false);
  d->Selectionne_Objet(d->Dim_Liste / 2, false);
  return *d;
}

// Edit > Undo and Edit > Redo of one object's nudge just after a nudge of
// every object, as commands (their paints draw again what lies under the
// object): the step on all wrote every record anew and left every object
// selected in its snapshot, yet the step of one object, its undo and its
// redo hold one object, as after no such step (bench_whole_drawing
// UndoOneObject). Timed: the undo; the nudge's step and the redo as
// counters.
void BM_UndoOneObjectAfterAll(benchmark::State& state) {
  std::int64_t undone = 0, redone = 0;
  double nudges = 0, redos = 0;
  int way = 29;
  for (auto _ : state) {
    state.PauseTiming();
    WDessin& d = PlanAfterAStepOnAll(state.range(0), way);
    way = way == 29 ? 28 : 29;
    state.ResumeTiming();
    const double t0 = BenchMain::ThreadSeconds();
    d.KeyPressed(QString(QChar(29)));
    d.TimerKeypressed_Action();
    const double t1 = BenchMain::ThreadSeconds();
    const long redoSteps = d.drawing.Array_RedoData.Count();
    d.EditUndo();
    const double t2 = BenchMain::ThreadSeconds();
    if (d.drawing.Array_RedoData.Count() > redoSteps) ++undone;
    d.EditRedo();
    const double t3 = BenchMain::ThreadSeconds();
    if (d.drawing.Array_RedoData.Count() == redoSteps) ++redone;
    nudges += t1 - t0;
    redos += t3 - t2;
    state.SetIterationTime(t2 - t1);
    state.PauseTiming();
    d.Deselect_All(false);
    state.ResumeTiming();
  }
  state.counters["nudge_ms"] = nudges * 1e3 / static_cast<double>(state.iterations());
  state.counters["redo_ms"] = redos * 1e3 / static_cast<double>(state.iterations());
  BenchMain::Did(state, "undone", static_cast<double>(std::min(undone, redone)));
}

// A DXF file of n linear dimensions 50 units long in a chain, in rows of
// 1 000, each the insertion of an anonymous block of its own as drafting
// programs write them: its two extension lines, two ticks (insertions of
// a tick block), the dimension line, its measure as an MTEXT and its three
// definition points on their layer.
QString DimensionChainDxf(long n) {
  static QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("dimchain%1.dxf").arg(n));
  if (QFile::exists(path)) return path;
  QByteArray out;
  out.reserve(static_cast<qsizetype>(n) * 1400 + 4096);
  const auto pair = [&](int code, const QByteArray& value) { BenchDxfPair(out, code, value); };
  const auto num = [&](int code, double v) { pair(code, QByteArray::number(v, 'f', 3)); };
  const auto point = [&](int code, double x, double y) {
    num(code, x);
    num(code + 10, y);
    pair(code + 20, "0.0");
  };
  pair(0, "SECTION");
  pair(2, "BLOCKS");
  pair(0, "BLOCK");
  pair(8, "0");
  pair(2, "_ARCHTICK");
  pair(70, "0");
  point(10, 0, 0);
  pair(0, "LWPOLYLINE");
  pair(8, "0");
  pair(90, "2");
  pair(70, "0");
  pair(43, "0.15");
  num(10, -0.5);
  num(20, -0.5);
  num(10, 0.5);
  num(20, 0.5);
  pair(0, "ENDBLK");
  for (long i = 0; i < n; ++i) {
    const double x0 = 50.0 * static_cast<double>(i % 1000), x1 = x0 + 50;
    const double y = -80.0 * static_cast<double>(i / 1000);
    pair(0, "BLOCK");
    pair(8, "0");
    pair(2, "*D" + QByteArray::number(static_cast<qlonglong>(i + 1)));
    pair(70, "1");
    point(10, 0, 0);
    for (const double x : {x0, x1}) {
      pair(0, "LINE");
      pair(8, "0");
      point(10, x, y + 0.125);
      point(11, x, y + 20.375);
    }
    for (const double x : {x0, x1}) {
      pair(0, "INSERT");
      pair(8, "0");
      pair(2, "_ARCHTICK");
      point(10, x, y + 20);
      pair(41, "0.175");
      pair(42, "0.175");
    }
    pair(0, "LINE");
    pair(8, "0");
    point(10, x0, y + 20);
    point(11, x1, y + 20);
    pair(0, "MTEXT");
    pair(8, "0");
    point(10, x0 + 25, y + 20.225);
    pair(40, "0.25");
    pair(71, "5");
    pair(1, "50");
    for (const auto& [x, dy] : {std::pair{x0, 20.0}, {x0, 0.0}, {x1, 0.0}}) {
      pair(0, "POINT");
      pair(8, "Defpoints");
      point(10, x, y + dy);
    }
    pair(0, "ENDBLK");
  }
  pair(0, "ENDSEC");
  pair(0, "SECTION");
  pair(2, "ENTITIES");
  for (long i = 0; i < n; ++i) {
    const double x0 = 50.0 * static_cast<double>(i % 1000);
    const double y = -80.0 * static_cast<double>(i / 1000);
    pair(0, "DIMENSION");
    pair(8, "0");
    pair(2, "*D" + QByteArray::number(static_cast<qlonglong>(i + 1)));
    point(10, x0, y + 20);
    point(11, x0 + 25, y + 20.225);
    pair(70, "32");
    pair(1, "<>");
    point(13, x0, y);
    point(14, x0 + 50, y);
  }
  pair(0, "ENDSEC");
  pair(0, "EOF");
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(out);
  return path;
}

std::map<long, Ref<WDessin>> g_chains;

// The chain of n dimensions read from its DXF file at one file unit per
// drawing unit, shown whole, its undo history begun as the opening begins
// it.
WDessin& DimensionChainRead(long n) {
  Ref<WDessin>& d = g_chains[n];
  if (!d) {
    d = BenchDxfDrawing(DimensionChainDxf(n));
    DXF_Module::Read_DXF_File();
    DXF_Module::End_Read_DXF_File();
    Module1::FDessin = nullptr;
    d->view().PlaceCanvas(0, 0, 1200, 760);
    d->display.Coef_Zoom = 0.02;
    d->UpDate_Coef_Zoom(1, 0, 0);
    d->Reset_UndoData();
  }
  Module1::Activ_FDessin = d.get();
  return *d;
}

// The chain of n dimensions read from a DXF file (nine objects each, their
// lines, ticks, text and points): everything selected and nudged by an
// arrow (its key let go, which takes the step), then Edit > Undo and
// Edit > Redo, each with the paints and the turns of the event loop that
// follow it until the canvas is whole, in the thread's processor time.
// Timed: the undo with what follows it; counters: its command alone, which
// holds the window (undo_ms), the redo with what follows it (redo_ms), the
// objects.
void BM_UndoNudgeOfAll_DimensionChainDxf(benchmark::State& state) {
  WDessin& d = DimensionChainRead(state.range(0));
  d.gesture.dMoveArrow = 1;
  CanvasRenderer r(d);
  Picture canvas(d.view().CanvasWidth(), d.view().CanvasHeight());
  // The events between the paints are let in, as the window's loop does,
  // and as many turns of it after them as letting a few million objects go
  // a part a turn takes (what a command leaves to let go goes there).
  const auto paintUntilWhole = [&] {
    int paints = 0;
    do {
      r.Canvas1_Paint(canvas.graphics());
      benchmark::DoNotOptimize(canvas.image().constBits());
      QCoreApplication::processEvents();
    } while (++paints < 100000 &&
             (r.Rebuilding() ||
              (d.NbSelected > CanvasRenderer::Selection_In_Parts && !r.Selection_Whole())));
    for (int turn = 0; turn < 256; ++turn) QCoreApplication::processEvents();
  };
  paintUntilWhole();
  std::int64_t undone = 0, redone = 0;
  double commands = 0, redos = 0;
  for (auto _ : state) {
    state.PauseTiming();
    d.EditSelectAll();
    paintUntilWhole();
    const double x = d.Liste_Objet[1]->Min_x;
    d.KeyPressed(QString(QChar(29)));
    paintUntilWhole();
    d.TimerKeypressed_Action();
    state.ResumeTiming();
    const double t0 = BenchMain::ThreadSeconds();
    d.EditUndo();
    const double t1 = BenchMain::ThreadSeconds();
    paintUntilWhole();
    const double t2 = BenchMain::ThreadSeconds();
    if (d.Liste_Objet[1]->Min_x == x && d.drawing.Array_RedoData.Count() == 1) ++undone;
    d.EditRedo();
    paintUntilWhole();
    const double t3 = BenchMain::ThreadSeconds();
    if (d.Liste_Objet[1]->Min_x != x && d.drawing.Array_RedoData.Count() == 0) ++redone;
    commands += t1 - t0;
    redos += t3 - t2;
    state.SetIterationTime(t2 - t0);
    state.PauseTiming();
    d.Deselect_All(false);
    paintUntilWhole();
    state.ResumeTiming();
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["undo_ms"] = commands * 1e3 / n;
  state.counters["redo_ms"] = redos * 1e3 / n;
  state.counters["objects"] = static_cast<double>(d.Dim_Liste);
  BenchMain::Did(state, "undone", static_cast<double>(std::min(undone, redone)));
}

BENCHMARK(BM_Snapshot)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(kSnapshots)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Snapshot_AfterOneChange)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(kSnapshots)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Snapshot_Recycled)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(kSnapshots)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Snapshot_Unreserved)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(kSnapshots)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Snapshot_First)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(kSnapshots)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Snapshot_Opened)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Snapshot_FirstScaling)->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Snapshot_SitePlanFirst)->Arg(100000)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Undo)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Redo)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoRedoCommand)
    ->ArgsProduct({{10000, 100000}, {0, 1, 2, 3}})
    ->Iterations(15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// Three million objects take a quarter of a minute to build and 2.5 GB:
// that size is run only with TARNWICK_BENCH_HUGE set.
BENCHMARK(BM_UndoOneObjectAfterAll)
    ->Arg(100000)
    ->Arg(1000000)
    ->Apply([](benchmark::internal::Benchmark* b) {
      if (qEnvironmentVariableIsSet("TARNWICK_BENCH_HUGE")) b->Arg(3000000);
    })
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoNudgeOfAll_DimensionChainDxf)
    ->Arg(1000)
    ->Arg(100000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

namespace {
const BenchMain::Stage stage{[] {},
                             [] {
                               for (auto& [n, d] : g_made) d->Event_Closing();
                               g_made.clear();
                               CloseBenchDrawings(g_plans);
                               CloseBenchDrawings(g_chains);
                             }};
}  // namespace

}  // namespace bench_undo
