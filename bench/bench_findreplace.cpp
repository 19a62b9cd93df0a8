// Costs of find and replace over drawings of 10 000 and 100 000 texts,
// beside the baseline of one undo snapshot of the same drawing: a find whose
// hit is near the end, a find without a hit, a replace-all that changes
// about one text in a hundred and one that changes every text (each one
// undo step, the snapshot included).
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

namespace bench_findreplace {

namespace {

std::map<long, Ref<WDessin>> g_drawings;

WDessin& TextDrawingOf(long n) { return KeptTextDrawing(g_drawings, n); }

void BM_Snapshot(benchmark::State& state) {
  WDessin& d = TextDrawingOf(state.range(0));
  TimeSnapshots(state, d, false);
}

void BM_FindHitNearTheEnd(benchmark::State& state) {
  const long n = state.range(0);
  WDessin& d = TextDrawingOf(n);
  const QString last = QStringLiteral("TEXT %1").arg(n - 2);
  std::int64_t hits = 0;
  for (auto _ : state) {
    if (d.FindText(last, 1, 1) != n - 1)
      state.SkipWithError("no hit");
    else
      ++hits;
  }
  BenchMain::Did(state, "hits", static_cast<double>(hits));
}

void BM_FindNoHit(benchmark::State& state) {
  WDessin& d = TextDrawingOf(state.range(0));
  // A search through every text, answered by no hit.
  std::int64_t searched = 0;
  for (auto _ : state) {
    if (d.FindText(QStringLiteral("nowhere"), 1, 1) != 0)
      state.SkipWithError("a hit");
    else
      ++searched;
  }
  BenchMain::Did(state, "searches_without_hit", static_cast<double>(searched));
}

// Replaces there and back in turn, so every run changes the same texts.
void ReplaceAllInTurn(benchmark::State& state, const QString& a, const QString& b) {
  WDessin& d = TextDrawingOf(state.range(0));
  bool forth = true;
  std::int64_t replaced = 0;
  for (auto _ : state) {
    d.ReplaceText(forth ? a : b, forth ? b : a, 1);
    forth = !forth;
    state.PauseTiming();
    // The texts replaced are left selected.
    if (d.NbSelected == 0) state.SkipWithError("nothing replaced");
    replaced += d.NbSelected;
    d.Reset_UndoData();
    state.ResumeTiming();
  }
  if (!forth) d.ReplaceText(b, a, 1);
  d.Deselect_All(false);
  d.Reset_UndoData();
  BenchMain::Did(state, "replaced", static_cast<double>(replaced));
}

void BM_ReplaceAllSome(benchmark::State& state) {
  // "text 12", "text 120" to "text 129", ...: about one text in ninety.
  ReplaceAllInTurn(state, QStringLiteral("text 12"), QStringLiteral("TXT 12"));
}

void BM_ReplaceAllEvery(benchmark::State& state) {
  ReplaceAllInTurn(state, QStringLiteral("text"), QStringLiteral("note"));
}

BENCHMARK(BM_Snapshot)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindHitNearTheEnd)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindNoHit)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceAllSome)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceAllEvery)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {
const QuietDrawingsStage stage{g_drawings};
}  // namespace

}  // namespace bench_findreplace
