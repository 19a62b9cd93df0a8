// Whole-drawing steps on the site-plan scene (lines, circles, arcs, closed
// polylines and texts in turn) of up to a million objects, each with the
// paints that follow it until the canvas is whole, in the window's thread's
// processor time: Edit > Select all, an arrow's nudge of every object (its
// key let go, which takes the undo step), File > Save into the drawing's
// file; and the undo of one object's nudge made just after the index was
// built anew, which should cost the same whatever the drawing's size; and
// that undo and its redo as commands alone, up to ten million objects.
#include <benchmark/benchmark.h>

#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <map>

#include "BenchDrawing.h"
#include "document/CanvasRenderer.h"
#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "fileformat/DocumentFile.h"
#include "platform/Picture.h"

namespace bench_whole_drawing {

namespace {

std::map<long, Ref<WDessin>> g_plans;
std::map<long, std::unique_ptr<CanvasRenderer>> g_renderers;

struct Plan {
  WDessin& d;
  CanvasRenderer& r;
};

// The plan of n objects, made once, shown whole, with nothing selected.
Plan PlanOf(long n) {
  Ref<WDessin>& d = g_plans[n];
  if (!d) d = MakeSitePlanDrawing(n);
  Module1::Activ_FDessin = d.get();
  std::unique_ptr<CanvasRenderer>& r = g_renderers[n];
  if (!r) r = std::make_unique<CanvasRenderer>(*d);
  if (d->NbSelected > 0) d->Deselect_All(false);
  return {*d, *r};
}

// Paints until the picture and the selection are drawn whole (a large
// selection is drawn in parts between paints); how many paints it took.
int PaintUntilWhole(Plan& p, Picture& canvas) {
  int paints = 0;
  do {
    p.r.Canvas1_Paint(canvas.graphics());
    benchmark::DoNotOptimize(canvas.image().constBits());
    ++paints;
  } while (paints < 100000 &&
           (p.r.Rebuilding() || (p.d.NbSelected > CanvasRenderer::Selection_In_Parts &&
                                 !p.r.Selection_Whole())));
  return paints;
}

void BM_WholeDrawing_SelectAll(benchmark::State& state) {
  Plan p = PlanOf(state.range(0));
  Picture canvas(p.d.view().CanvasWidth(), p.d.view().CanvasHeight());
  PaintUntilWhole(p, canvas);
  std::int64_t selected = 0;
  double paints = 0;
  for (auto _ : state) {
    state.PauseTiming();
    p.d.Deselect_All(false);
    PaintUntilWhole(p, canvas);
    state.ResumeTiming();
    const double t0 = BenchMain::ThreadSeconds();
    p.d.EditSelectAll();
    paints += PaintUntilWhole(p, canvas);
    state.SetIterationTime(BenchMain::ThreadSeconds() - t0);
    selected += p.d.NbSelected;
  }
  state.counters["paints"] = paints / static_cast<double>(state.iterations());
  BenchMain::Did(state, "selected", static_cast<double>(selected));
  p.d.Deselect_All(false);
}

void BM_WholeDrawing_NudgeAll(benchmark::State& state) {
  Plan p = PlanOf(state.range(0));
  Picture canvas(p.d.view().CanvasWidth(), p.d.view().CanvasHeight());
  p.d.EditSelectAll();
  PaintUntilWhole(p, canvas);
  std::int64_t steps = 0;
  int way = 29;
  for (auto _ : state) {
    const long undos = p.d.drawing.Array_UndoData.Count();
    const double t0 = BenchMain::ThreadSeconds();
    p.d.KeyPressed(QString(QChar(way)));
    PaintUntilWhole(p, canvas);
    // The key let go: the nudge's undo step.
    p.d.TimerKeypressed_Action();
    state.SetIterationTime(BenchMain::ThreadSeconds() - t0);
    if (p.d.drawing.Array_UndoData.Count() > undos) ++steps;
    way = way == 29 ? 28 : 29;
  }
  BenchMain::Did(state, "undo_steps", static_cast<double>(steps));
  p.d.Reset_UndoData();
  p.d.Deselect_All(false);
}

void BM_WholeDrawing_Save(benchmark::State& state) {
  Plan p = PlanOf(state.range(0));
  QTemporaryDir folder;
  p.d.file.MyFile = Ref<QFileInfo>::make(folder.filePath("plan.twkd"));
  std::int64_t saved = 0;
  for (auto _ : state) {
    p.d.file.Fl_Fichiermodifie = true;
    const double t0 = BenchMain::ThreadSeconds();
    saved += DocumentFile::FileSave(p.d) ? 1 : 0;
    state.SetIterationTime(BenchMain::ThreadSeconds() - t0);
  }
  state.counters["MB_file"] = static_cast<double>(QFileInfo(folder.filePath("plan.twkd")).size()) / 1e6;
  BenchMain::Did(state, "saved", static_cast<double>(saved));
  p.d.file.MyFile = Ref<QFileInfo>();
}

// One object nudged and the nudge undone, just after the index was built
// anew (as after any change of many objects): the undo (Edit > Undo with
// its paint) is timed, the nudge a counter.
void BM_WholeDrawing_UndoOneNudge(benchmark::State& state) {
  Plan p = PlanOf(state.range(0));
  Picture canvas(p.d.view().CanvasWidth(), p.d.view().CanvasHeight());
  PaintUntilWhole(p, canvas);
  p.d.Reset_UndoData();
  const std::int64_t k = p.d.Dim_Liste / 2;
  std::int64_t undone = 0;
  double nudges = 0, commands = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // More moves than the index patches in between two questions: it is
    // built anew at the next one.
    {
      DocumentEdit edit(p.d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
      for (std::int64_t i = 1; i <= 5000; ++i) p.d.Liste_Objet[i]->Deplace(0, 0);
    }
    p.d.Objects_Near(0, 0, 1);
    p.d.Selectionne_Objet(k, false);
    PaintUntilWhole(p, canvas);
    state.ResumeTiming();
    const double t0 = BenchMain::ThreadSeconds();
    p.d.KeyPressed(QString(QChar(29)));
    PaintUntilWhole(p, canvas);
    p.d.TimerKeypressed_Action();
    const double t1 = BenchMain::ThreadSeconds();
    const long redos = p.d.drawing.Array_RedoData.Count();
    p.d.EditUndo();
    const double t2 = BenchMain::ThreadSeconds();
    PaintUntilWhole(p, canvas);
    state.SetIterationTime(BenchMain::ThreadSeconds() - t1);
    nudges += t1 - t0;
    commands += t2 - t1;
    if (p.d.drawing.Array_RedoData.Count() > redos) ++undone;
    state.PauseTiming();
    p.d.Reset_UndoData();
    p.d.Deselect_All(false);
    state.ResumeTiming();
  }
  state.counters["nudge_ms"] = nudges * 1e3 / static_cast<double>(state.iterations());
  // The undo's own share, without its paint.
  state.counters["command_ms"] = commands * 1e3 / static_cast<double>(state.iterations());
  BenchMain::Did(state, "undone", static_cast<double>(undone));
}

// The undo of one object's nudge and its redo as commands, without their
// paints (which draw again what lies under the object, more on a denser
// plan): what the step holds is one object, whatever the drawing's size.
// Timed: the undo; the redo and the index's tables by address counters.
void BM_WholeDrawing_UndoOneObject(benchmark::State& state) {
  Plan p = PlanOf(state.range(0));
  Picture canvas(p.d.view().CanvasWidth(), p.d.view().CanvasHeight());
  PaintUntilWhole(p, canvas);
  p.d.Reset_UndoData();
  const std::int64_t k = p.d.Dim_Liste / 2;
  const std::int64_t tables = p.d.Index_Address_Tables();
  std::int64_t undone = 0, redone = 0;
  double redos = 0;
  for (auto _ : state) {
    state.PauseTiming();
    p.d.Selectionne_Objet(k, false);
    p.d.KeyPressed(QString(QChar(29)));
    p.d.Objects_Near(0, 0, 1);
    p.d.TimerKeypressed_Action();
    state.ResumeTiming();
    const long redoSteps = p.d.drawing.Array_RedoData.Count();
    const double t0 = BenchMain::ThreadSeconds();
    p.d.EditUndo();
    const double t1 = BenchMain::ThreadSeconds();
    p.d.Objects_Near(0, 0, 1);
    if (p.d.drawing.Array_RedoData.Count() > redoSteps) ++undone;
    const double t2 = BenchMain::ThreadSeconds();
    p.d.EditRedo();
    redos += BenchMain::ThreadSeconds() - t2;
    state.SetIterationTime(t1 - t0);
    if (p.d.drawing.Array_RedoData.Count() == redoSteps) ++redone;
    state.PauseTiming();
    p.d.Objects_Near(0, 0, 1);
    p.d.Deselect_All(false);
    state.ResumeTiming();
  }
  state.counters["redo_ms"] = redos * 1e3 / static_cast<double>(state.iterations());
  state.counters["address_tables"] = static_cast<double>(p.d.Index_Address_Tables() - tables);
  BenchMain::Did(state, "undone", static_cast<double>(std::min(undone, redone)));
  p.d.Reset_UndoData();
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(10000)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_WholeDrawing_SelectAll)->Apply(Sizes)->Iterations(5);
BENCHMARK(BM_WholeDrawing_NudgeAll)->Apply(Sizes)->Iterations(6);
BENCHMARK(BM_WholeDrawing_Save)->Apply(Sizes)->Iterations(3);
BENCHMARK(BM_WholeDrawing_UndoOneNudge)->Apply(Sizes)->Iterations(5);
// Three and ten million objects take a quarter of a minute and about a
// minute to build, 2.5 and 8 GB: those sizes are run only with
// TARNWICK_BENCH_HUGE set (each alone with --benchmark_filter).
BENCHMARK(BM_WholeDrawing_UndoOneObject)
    ->Arg(100000)
    ->Arg(1000000)
    ->Apply([](benchmark::internal::Benchmark* b) {
      if (qEnvironmentVariableIsSet("TARNWICK_BENCH_HUGE")) b->Arg(3000000)->Arg(10000000);
    })
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace

namespace {
const BenchMain::Stage stage{[] {},
                             [] {
                               g_renderers.clear();
                               CloseBenchDrawings(g_plans);
                             }};
}  // namespace

}  // namespace bench_whole_drawing
