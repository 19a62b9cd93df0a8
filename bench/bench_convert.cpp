// Costs of the conversion commands on drawings of 10 000 and 100 000
// objects, each beside the baseline of one undo snapshot of that drawing
// (the step every command records, and which the command's figure
// includes): Convert to lines on every tenth object of a mixed drawing
// selected (lines, ovals, triangles and texts: the ovals make most of the
// lines), and Convert to polygon joining every line of a drawing of lines
// into chains.
// What a timed step changes is put back, untimed, before the next.
#include <benchmark/benchmark.h>

#include <QtWidgets/QApplication>
#include <map>
#include <vector>

#include "BenchDrawing.h"
#include "app/Startup.h"
#include "app/Tarnwick.h"
#include "core/Module1.h"
#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "objects/Undo_Data.h"
#include "tools/Conversion.h"

namespace bench_convert {

namespace {

std::map<long, Ref<WDessin>> g_mixed;
std::map<long, Ref<WDessin>> g_lines;

WDessin& Front(Ref<WDessin>& d) {
  Module1::Activ_FDessin = d.get();
  return *d;
}

WDessin& MixedDrawingOf(long n) {
  Ref<WDessin>& d = g_mixed[n];
  if (!d) d = MakeMixedBenchDrawing(n);
  return Front(d);
}

// n lines in chains of ten, each chain a zigzag from its own place, every
// chain's lines in drawing order; one layer.
WDessin& LineDrawingOf(long n) {
  Ref<WDessin>& d = g_lines[n];
  if (!d) {
    d = NewBenchDrawing();
    BenchRandom rnd;
    for (long i = 0; i < n; i += 10) {
      double x = rnd(3900), y = rnd(2200);
      for (long k = 0; k < 10 && i + k < n; ++k) {
        const double nx = x + 2 + rnd(8), ny = y + (k % 2 == 0 ? 1 : -1) * (2 + rnd(8));
        BenchBuilding(*d)->Add_Line(x, y, nx, ny, ObjectStyle{.width = 1, .lineColour = 7});
        x = nx;
        y = ny;
      }
    }
    DocumentEdit(*d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint).Set_Run(0, 1, d->Dim_Liste);
    d->Reset_UndoData();
  }
  return Front(d);
}

void Restore(WDessin& d, const BenchListState& s) {
  for (std::size_t i = 1; i < s.objects.size(); ++i) s.objects[i]->isSelected = false;
  DocumentEdit edit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
  s.RestoreInto(edit);
  edit.Clear_Selection();
  d.Reset_UndoData();
}

// Every step-th object selected, in list order.
void SelectEvery(WDessin& d, std::int64_t step) {
  DocumentEdit edit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
  edit.Clear_Selection();
  for (std::int64_t i = 1; i <= d.Dim_Liste; i += step) {
    d.Liste_Objet[i]->isSelected = true;
    edit.Add_Selected(i);
  }
}

void BM_Snapshot_Mixed(benchmark::State& state) {
  WDessin& d = MixedDrawingOf(state.range(0));
  TimeSnapshots(state, d, false);
}

// Arguments: the drawing's size, and the step between selected objects.
void BM_ConvertToLines(benchmark::State& state) {
  WDessin& d = MixedDrawingOf(state.range(0));
  const BenchListState saved = BenchListState::Of(d);
  for (auto _ : state) {
    state.PauseTiming();
    Restore(d, saved);
    SelectEvery(d, state.range(1));
    state.ResumeTiming();
    Conversion::DoConverttoLines(d);
  }
  // How many objects the drawing holds afterwards: the lines made weigh on
  // the snapshot the command ends with.
  BenchMain::Did(state, "objects after", static_cast<double>(d.Dim_Liste));
  Restore(d, saved);
}

void BM_Snapshot_Lines(benchmark::State& state) {
  WDessin& d = LineDrawingOf(state.range(0));
  TimeSnapshots(state, d, false);
}

void BM_ConvertToPolygon_JoinAll(benchmark::State& state) {
  WDessin& d = LineDrawingOf(state.range(0));
  const BenchListState saved = BenchListState::Of(d);
  std::int64_t joined = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Restore(d, saved);
    SelectEvery(d, 1);
    const std::int64_t before = d.Dim_Liste;
    state.ResumeTiming();
    Conversion::DoConverttoPolygon(d, true, true);
    // Each chain of lines becomes one polygon.
    joined += before - d.Dim_Liste;
  }
  Restore(d, saved);
  BenchMain::Did(state, "lines_joined", static_cast<double>(joined));
}

BENCHMARK(BM_Snapshot_Mixed)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertToLines)->Args({10000, 10})->Args({100000, 10})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Snapshot_Lines)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertToPolygon_JoinAll)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {
const BenchMain::Stage stage{[] {},
                             [] {
                               for (auto* drawings : {&g_mixed, &g_lines})
                                 for (auto& [n, d] : *drawings) d->Event_Closing();
                               g_mixed.clear();
                               g_lines.clear();
                             }};
}  // namespace

}  // namespace bench_convert
