// Text > Transformations over every text of drawings of 10 000 and 100 000
// selected texts (one undo step, taken in the timing), beside the baseline
// of one undo snapshot of the same drawing.
#include <benchmark/benchmark.h>

#include <QtWidgets/QApplication>
#include <map>
#include <memory>

#include "BenchDrawing.h"
#include "app/Startup.h"
#include "app/Tarnwick.h"
#include "core/Module1.h"
#include "document/WDessin.h"
#include "objects/Undo_Data.h"
#include "platform/Services.h"

namespace bench_text_case {

namespace {

std::map<long, Ref<WDessin>> g_drawings;

WDessin& SelectedTextsOf(long n) { return KeptTextDrawing(g_drawings, n, true); }

void BM_Snapshot(benchmark::State& state) {
  WDessin& d = SelectedTextsOf(state.range(0));
  TimeSnapshots(state, d, false);
}

// Which case each kept drawing's texts are turned to next: the drawing
// outlives a run, and the framework runs the case several times.
std::map<long, bool> g_upperNext;

// Upper and lower case in turn, so that every text changes each time.
void BM_CaseChangeOfEveryText(benchmark::State& state) {
  WDessin& d = SelectedTextsOf(state.range(0));
  bool& upper = g_upperNext.try_emplace(state.range(0), true).first->second;
  BenchChanges changes(d);
  for (auto _ : state) {
    if (upper)
      d.TransformCase(0);
    else
      d.TransformCase(1);
    upper = !upper;
    state.PauseTiming();
    d.Reset_UndoData();
    changes.SeeChanges();
    state.ResumeTiming();
  }
  BenchMain::Did(state, "texts_changed", changes.Total());
}

BENCHMARK(BM_Snapshot)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CaseChangeOfEveryText)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {
const QuietDrawingsStage stage{g_drawings};
}  // namespace

}  // namespace bench_text_case
