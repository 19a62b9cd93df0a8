// Costs of the edit commands on a large drawing of mixed kinds: copy,
// paste, duplicate, move, clear and send to back with 100 000 objects
// selected in a 100 000-object drawing, each beside the baseline of one
// undo snapshot of that drawing (the step every such command records).
// Each command is timed without its own snapshot, but send to back, which
// always ends with one; what a timed step changes is put back, untimed,
// before the next.
#include <benchmark/benchmark.h>

#include <QtWidgets/QApplication>
#include <map>
#include <vector>

#include "BenchDrawing.h"
#include "app/Startup.h"
#include "app/Tarnwick.h"
#include "core/Module1.h"
#include "core/Tools_Palette.h"
#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "objects/Undo_Data.h"

namespace bench_edit {

namespace {

constexpr long kObjects = 100000;

std::map<long, Ref<WDessin>> g_drawings;

WDessin& EditDrawingOf(long n) {
  Ref<WDessin>& d = g_drawings[n];
  if (!d) d = MakeMixedBenchDrawing(n);
  Module1::Activ_FDessin = d.get();
  return *d;
}

void RestoreEditBench(WDessin& d, const BenchListState& s) {
  DocumentEdit edit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
  s.RestoreInto(edit);
}

// Every object selected, in list order.
void SelectEverything(WDessin& d) {
  CheckedArray<std::int64_t> selected(d.Dim_Liste);
  for (std::int64_t i = 1; i <= d.Dim_Liste; ++i) {
    d.Liste_Objet[i]->isSelected = true;
    selected[i] = i;
  }
  DocumentEdit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint)
      .Set_Selection(selected, d.Dim_Liste);
}

void ClearSelection(WDessin& d) {
  for (std::int64_t i = 0; i <= d.Dim_Liste; ++i) d.Liste_Objet[i]->isSelected = false;
  DocumentEdit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint).Clear_Selection();
}

// The baseline: one undo snapshot of the drawing.
void BM_Snapshot(benchmark::State& state) {
  WDessin& d = EditDrawingOf(state.range(0));
  TimeSnapshots(state, d, false);
}

void BM_Copy(benchmark::State& state) {
  WDessin& d = EditDrawingOf(state.range(0));
  SelectEverything(d);
  Tools_Palette& tools = *Module1::mTools_Palette;
  std::int64_t copied = 0;
  for (auto _ : state) {
    state.PauseTiming();
    tools.Liste_Copie.Redim(0);
    tools.Dim_Copie = 0;
    state.ResumeTiming();
    d.Liste_Copy();
    copied += tools.Dim_Copie;
  }
  ClearSelection(d);
  BenchMain::Did(state, "copied", static_cast<double>(copied));
}

// Paste of a clipboard of n objects into the n-object drawing.
void BM_Paste(benchmark::State& state) {
  WDessin& d = EditDrawingOf(state.range(0));
  const BenchListState saved = BenchListState::Of(d);
  SelectEverything(d);
  d.Liste_Copy();
  ClearSelection(d);
  // Copied at the layer's own scale: no question stops the paste.
  Tools_Palette& tools = *Module1::mTools_Palette;
  for (std::int64_t j = 1; j <= tools.Dim_Copie; ++j)
    tools.Liste_Copie[j]->Ech_Obj = d.drawing.Tab_Layers[d.drawing.Actif_Layer]->Scale;
  std::int64_t pasted = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(d.Liste_Paste(true));
    state.PauseTiming();
    pasted += d.Dim_Liste - state.range(0);
    ClearSelection(d);
    RestoreEditBench(d, saved);
    state.ResumeTiming();
  }
  tools.Liste_Copie.Redim(0);
  tools.Dim_Copie = 0;
  BenchMain::Did(state, "pasted", static_cast<double>(pasted));
}

void BM_Move(benchmark::State& state) {
  WDessin& d = EditDrawingOf(state.range(0));
  SelectEverything(d);
  double step = 1;
  std::int64_t moved = 0;
  std::vector<double> lefts(static_cast<std::size_t>(d.Dim_Liste + 1));
  for (auto _ : state) {
    state.PauseTiming();
    for (std::int64_t i = 1; i <= d.Dim_Liste; ++i) lefts[i] = d.Liste_Objet[i]->Min_x;
    state.ResumeTiming();
    d.Liste_Move(step, -step, true, false);
    step = -step;
    state.PauseTiming();
    for (std::int64_t i = 1; i <= d.Dim_Liste; ++i)
      moved += d.Liste_Objet[i]->Min_x != lefts[i] ? 1 : 0;
    state.ResumeTiming();
  }
  ClearSelection(d);
  BenchMain::Did(state, "moved", static_cast<double>(moved));
}

void BM_Clear(benchmark::State& state) {
  WDessin& d = EditDrawingOf(state.range(0));
  const BenchListState saved = BenchListState::Of(d);
  std::int64_t cleared = 0;
  for (auto _ : state) {
    state.PauseTiming();
    RestoreEditBench(d, saved);
    SelectEverything(d);
    // One object left unselected keeps the general path, which filters.
    d.Liste_Objet[d.Dim_Liste]->isSelected = false;
    DocumentEdit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint).Remove_Selected(d.NbSelected);
    const std::int64_t before = d.Dim_Liste;
    state.ResumeTiming();
    d.Liste_Clear(false);
    cleared += before - d.Dim_Liste;
  }
  RestoreEditBench(d, saved);
  ClearSelection(d);
  BenchMain::Did(state, "cleared", static_cast<double>(cleared));
}

// Duplicating every object in place: n copies, then the list and its runs
// rebuilt once.
void BM_Duplicate(benchmark::State& state) {
  WDessin& d = EditDrawingOf(state.range(0));
  const BenchListState saved = BenchListState::Of(d);
  std::int64_t copies = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ClearSelection(d);
    RestoreEditBench(d, saved);
    SelectEverything(d);
    const std::int64_t before = d.Dim_Liste;
    state.ResumeTiming();
    d.Liste_Duplique(false);
    copies += d.Dim_Liste - before;
  }
  ClearSelection(d);
  RestoreEditBench(d, saved);
  BenchMain::Did(state, "copies", static_cast<double>(copies));
}

// Every other object sent to the back of the run: one stable partition,
// then the command's own undo snapshot.
void BM_SendToBack(benchmark::State& state) {
  WDessin& d = EditDrawingOf(state.range(0));
  const BenchListState saved = BenchListState::Of(d);
  std::int64_t moved = 0;
  for (auto _ : state) {
    state.PauseTiming();
    RestoreEditBench(d, saved);
    SelectEverything(d);
    for (std::int64_t i = 1; i <= d.Dim_Liste; i += 2) d.Liste_Objet[i]->isSelected = false;
    d.Update_SelectedListe();
    state.ResumeTiming();
    d.DoSendToBack();
    state.PauseTiming();
    // The objects whose place in the list the command changed.
    for (std::int64_t i = 1; i <= d.Dim_Liste; ++i)
      moved += d.Liste_Objet[i] != saved.objects[static_cast<std::size_t>(i)] ? 1 : 0;
    state.ResumeTiming();
  }
  BenchMain::Did(state, "moved_in_order", static_cast<double>(moved));
  ClearSelection(d);
  RestoreEditBench(d, saved);
  d.Reset_UndoData();
}

BENCHMARK(BM_Snapshot)->Arg(kObjects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Copy)->Arg(kObjects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paste)->Arg(kObjects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Duplicate)->Arg(kObjects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SendToBack)->Arg(kObjects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Move)->Arg(kObjects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Clear)->Arg(kObjects)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {
const BenchMain::Stage stage{[] {}, [] { CloseBenchDrawings(g_drawings); }};
}  // namespace

}  // namespace bench_edit
