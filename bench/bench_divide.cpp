// Cost of Action > "Divide..." once its number is typed: a tenth of a drawing
// of mixed kinds (every tenth object) divided into 4, with the command's own
// undo snapshot, at 10 000 and 100 000 objects, each beside the baseline of
// one undo snapshot of that drawing. What a timed run changes is put back,
// untimed, before the next.
#include <benchmark/benchmark.h>

#include <QtWidgets/QApplication>
#include <algorithm>
#include <map>
#include <vector>

#include "BenchDrawing.h"
#include "app/Startup.h"
#include "app/Tarnwick.h"
#include "core/Module1.h"
#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "objects/Undo_Data.h"
#include "tools/Division.h"

namespace bench_divide {

namespace {

std::map<long, Ref<WDessin>> g_drawings;

WDessin& DrawingOf(long n) {
  Ref<WDessin>& d = g_drawings[n];
  if (!d) d = MakeMixedBenchDrawing(n);
  Module1::Activ_FDessin = d.get();
  return *d;
}

// The drawing as saved, every tenth object selected.
void Restore(WDessin& d, const BenchListState& s) {
  DocumentEdit edit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
  s.RestoreInto(edit);
  CheckedArray<std::int64_t> selected(0);
  for (std::int64_t i = 1; i <= d.Dim_Liste; ++i) {
    const bool on = i % 10 == 0;
    d.Liste_Objet[i]->isSelected = on;
    if (on) selected.Append(i);
  }
  edit.Set_Selection(selected, selected.LastIndex());
  d.Reset_UndoData();
}

// The baseline: one undo snapshot, kept as a history keeps it, so that each
// is written into fresh memory as the command's own is.
void BM_Snapshot(benchmark::State& state) {
  WDessin& d = DrawingOf(state.range(0));
  std::vector<Ref<Undo_Data>> kept;
  for (auto _ : state) kept.push_back(d.Enregistre_Undo(false));
  BenchMain::Did(state, "snapshots",
                 static_cast<double>(std::count_if(kept.begin(), kept.end(),
                                                   [](const Ref<Undo_Data>& u) { return !!u; })));
}

void BM_DivideTenthInFour(benchmark::State& state) {
  WDessin& d = DrawingOf(state.range(0));
  const BenchListState saved = BenchListState::Of(d);
  std::int64_t pieces = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Restore(d, saved);
    const std::int64_t before = d.Dim_Liste;
    state.ResumeTiming();
    Division::Selection(d, 4);
    // Each object divided leaves three pieces more than it was.
    pieces += d.Dim_Liste - before;
  }
  Restore(d, saved);
  BenchMain::Did(state, "pieces_added", static_cast<double>(pieces));
  for (std::int64_t i = 1; i <= d.Dim_Liste; ++i) d.Liste_Objet[i]->isSelected = false;
  DocumentEdit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint).Clear_Selection();
}

BENCHMARK(BM_Snapshot)->Arg(10000)->Arg(100000)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DivideTenthInFour)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {
const BenchMain::Stage stage{[] {}, [] { CloseBenchDrawings(g_drawings); }};
}  // namespace

}  // namespace bench_divide
