// Cost of one typed shape on a large drawing: one line of command text and
// one Return in the command line, each adding a rectangle to the middle
// layer of a drawing of 100 000 lines on ten layers (its placement at the
// end of that layer's run included, and the undo snapshot its step takes),
// beside one undo snapshot of the same drawing alone. The typed shape's own
// work is the difference.
#include <benchmark/benchmark.h>

#include "BenchDrawing.h"
#include "app/Startup.h"
#include "app/Tarnwick.h"
#include "core/Module1.h"
#include "document/WDessin.h"
#include "objects/Undo_Data.h"

namespace bench_command_line {

namespace {

constexpr long kLayers = 10;

struct CommandBench {
  explicit CommandBench(long n) : d(NewLayeredBenchDrawing(n, kLayers)) {
    Module1::Activ_FDessin = d.get();
    d->drawing.Actif_Layer = kLayers / 2;
    kept = BenchListState::Of(*d);
  }
  ~CommandBench() {
    Module1::Activ_FDessin = nullptr;
    d->Event_Closing();
  }
  CommandBench(const CommandBench&) = delete;
  CommandBench& operator=(const CommandBench&) = delete;

  // The drawing back as it was, its new step dropped.
  void Restore() {
    DocumentEdit edit(*d, DocumentEdit::Quiet);
    kept.RestoreInto(edit);
    edit.Assign_Selection(CheckedArray<std::int64_t>{0}, 0);
    d->Reset_UndoData();
  }

  Ref<WDessin> d;
  BenchListState kept;
};

void BM_CommandText(benchmark::State& state) {
  CommandBench b(state.range(0));
  std::int64_t made = 0;
  for (auto _ : state) {
    b.d->Do_Command_Line("Rect 100 100 40 20 2 3");
    state.PauseTiming();
    if (b.d->Dim_Liste != state.range(0) + 1) state.SkipWithError("no rectangle was made");
    made += b.d->Dim_Liste - state.range(0);
    b.Restore();
    state.ResumeTiming();
  }
  BenchMain::Did(state, "made", static_cast<double>(made));
}

void BM_CommandLineReturn(benchmark::State& state) {
  CommandBench b(state.range(0));
  WDessin& d = *b.d;
  std::int64_t made = 0;
  for (auto _ : state) {
    state.PauseTiming();
    d.update_for_command("Rect");
    const char* texts[] = {"100", "100", "140", "120", "2", "3"};
    for (std::size_t i = 0; i < 6; ++i) d.display.CommandLine.Command_Input[i].Text = texts[i];
    state.ResumeTiming();
    d.Command_Input_KeyDown(3, QString(QChar(13)));
    state.PauseTiming();
    if (d.Dim_Liste != state.range(0) + 1) state.SkipWithError("no rectangle was made");
    made += d.Dim_Liste - state.range(0);
    b.Restore();
    state.ResumeTiming();
  }
  BenchMain::Did(state, "made", static_cast<double>(made));
}

void BM_UndoSnapshot(benchmark::State& state) {
  CommandBench b(state.range(0));
  TimeSnapshots(state, *b.d, true);
}

}  // namespace

BENCHMARK(BM_CommandText)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommandLineReturn)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoSnapshot)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace bench_command_line
