// User scripts: a loop of 10 million simple statements beside the same loop
// in C++; the same loop twice as long on the run's real clock, so that it
// runs shown as long work (its window, its stop looked at, the events let
// in) for most of its time; a script adding 10 000 lines to a drawing of
// 100 000 objects, its adoption included (selection, group, placing in the
// active layer, the undo step), beside 10 000 Add_Line called from C++ in
// one edit; and a text of 2^16 to 2^20 characters replaced whole, a
// character by two, in one call.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "BenchDrawing.h"
#include "app/Startup.h"
#include "app/Tarnwick.h"
#include "core/Module1.h"
#include "document/DocumentEdit.h"
#include "objects/Objet_String.h"
#include "platform/Services.h"
#include "platform/WorkStop.h"
#include "scripts/ScriptBindings.h"

namespace bench_scripts {

namespace {

class ScriptBenchServices : public BenchQuietServices {
 public:
  void ShowMessage(const QString& text) override {
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
  }
  void ShowNotice(const QString& text) override { ShowMessage(text); }
};

constexpr long kObjects = 100000;

void RunSource(WDessin& d, const QString& source) {
  d.script.Scripter1.Source = source;
  d.script.Scripter1.HasSource = true;
  d.script.Scripter1.Compiled.reset();
  d.Call_Scripter();
}

void BM_ScriptLoop10M(benchmark::State& state) {
  Ref<WDessin> d = NewBenchDrawing();
  Module1::Activ_FDessin = d.get();
  const QString source =
      "Dim i As Integer\nDim x As Double\n"
      "For i = 1 To 10000000\n"
      "  x = x + 1\n"
      "Next\n"
      "GlobalScript1 = x";
  double steps = 0;
  for (auto _ : state) {
    d->script.GlobalScript1 = 0;
    RunSource(*d, source);
    steps += d->script.GlobalScript1;
  }
  if (d->script.GlobalScript1 != 10000000) state.SkipWithError("the loop did not run whole");
  BenchMain::Did(state, "loop_steps", steps);
  Module1::Activ_FDessin = nullptr;
  d->Event_Closing();
}

// 20 million passes shown as long work from their start: the run shows its
// progress and looks at its stop as it goes (the smoke run on a counted
// clock).
void BM_ScriptLoopShown20M(benchmark::State& state) {
  Ref<WDessin> d = NewBenchDrawing();
  Module1::Activ_FDessin = d.get();
  const QString source =
      "Dim i As Integer\nDim x As Double\n"
      "For i = 1 To 20000000\n"
      "  x = x + 1\n"
      "Next\n"
      "GlobalScript1 = x";
  const auto clock = Script::RunContext::New_Clock;
  // The smoke run, a test, counts the run's readings of its clock, each a
  // millisecond as in the test programs, up to a second short of the run's
  // bound: it shows as long work early and runs whole (the loop reads its
  // clock some 60 000 times), whatever the machine's speed.
  if (BenchMain::Smoke()) {
    Script::RunContext::New_Clock = [] {
      return [readings = std::int64_t{0}]() mutable {
        return std::min(readings++, Script::Limits::MaxMilliseconds - 1000);
      };
    };
  } else {
    // The machine's clock, read from the moment a run shows as long work: a
    // machine that passes the 20 million passes within the half second
    // would otherwise time a run that never shows.
    const std::int64_t shownFrom = Script::RunContext(*d).showAfterMilliseconds;
    Script::RunContext::New_Clock = [shownFrom] {
      return [start = std::chrono::steady_clock::now(), shownFrom] {
        return shownFrom + std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::steady_clock::now() - start)
                               .count();
      };
    };
  }
  std::int64_t looks = 0;
  WorkStop::Stepped() = [&](WorkStop&) { ++looks; };
  double steps = 0;
  for (auto _ : state) {
    d->script.GlobalScript1 = 0;
    RunSource(*d, source);
    steps += d->script.GlobalScript1;
  }
  WorkStop::Stepped() = nullptr;
  Script::RunContext::New_Clock = clock;
  if (d->script.GlobalScript1 != 20000000) state.SkipWithError("the loop did not run whole");
  if (looks == 0) state.SkipWithError("the run never showed as long work");
  BenchMain::Did(state, "loop_steps", steps);
  Module1::Activ_FDessin = nullptr;
  d->Event_Closing();
}

void BM_CppLoop10M(benchmark::State& state) {
  double steps = 0;
  for (auto _ : state) {
    double x = 0;
    for (std::int64_t i = 1; i <= 10000000; ++i) {
      x = x + 1;
      benchmark::DoNotOptimize(x);
    }
    steps += x;
  }
  BenchMain::Did(state, "loop_steps", steps);
}

const char* const kTenThousandLines =
    "Dim i As Integer\n"
    "For i = 1 To 10000\n"
    "  Add_Line(i, 0, i, 100, 1, 7, False, False, False, 100)\n"
    "Next\n";

void BM_Script10kLinesInto100k(benchmark::State& state) {
  std::int64_t added = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Ref<WDessin> d = NewLinesAndRectsDrawing(kObjects);
    Module1::Activ_FDessin = d.get();
    state.ResumeTiming();
    RunSource(*d, kTenThousandLines);
    state.PauseTiming();
    if (d->NbSelected != 10000) state.SkipWithError("the lines were not adopted");
    added += d->Dim_Liste - kObjects;
    Module1::Activ_FDessin = nullptr;
    d->Event_Closing();
    d = Ref<WDessin>();
    state.ResumeTiming();
  }
  BenchMain::Did(state, "lines_added", static_cast<double>(added));
}

void BM_Cpp10kAddLineInto100k(benchmark::State& state) {
  std::int64_t added = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Ref<WDessin> d = NewLinesAndRectsDrawing(kObjects);
    state.ResumeTiming();
    {
      DocumentEdit edit(*d);
      for (int i = 1; i <= 10000; ++i)
        d->Add_Line(i, 0, i, 100, ObjectStyle{.width = 1, .lineColour = 7});
      edit.Objects_Changed();
    }
    state.PauseTiming();
    added += d->Dim_Liste - kObjects;
    d->Event_Closing();
    d = Ref<WDessin>();
    state.ResumeTiming();
  }
  BenchMain::Did(state, "lines_added", static_cast<double>(added));
}

// A selected text of 2^n "a"s, each made "bb" by one ReplaceText.
void BM_ScriptReplaceText(benchmark::State& state) {
  const QString source =
      QStringLiteral(
          "Dim s As String = \"a\"\nDim i As Integer\nFor i = 1 To %1\n  s = s + s\nNext\n"
          "Add_String(s, 0, 0, 10, 0, False, False, False, 7, 0, \"Helvetica\", True, False, 0, "
          "100, 100)\n"
          "ReplaceText(\"a\", \"bb\", 4)")
          .arg(state.range(0));
  double characters = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Ref<WDessin> d = NewBenchDrawing();
    Module1::Activ_FDessin = d.get();
    state.ResumeTiming();
    RunSource(*d, source);
    state.PauseTiming();
    const auto text = d->Dim_Liste == 1 ? d->Liste_Objet[1].as<Objet_String>() : nullptr;
    if (!text || text->Texte.size() != qsizetype{2} << state.range(0))
      state.SkipWithError("the text was not replaced whole");
    else
      characters += static_cast<double>(text->Texte.size());
    Module1::Activ_FDessin = nullptr;
    d->Event_Closing();
    d = Ref<WDessin>();
    state.ResumeTiming();
  }
  BenchMain::Did(state, "characters_made", characters);
}

BENCHMARK(BM_ScriptLoop10M)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ScriptLoopShown20M)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ScriptReplaceText)
    ->Arg(16)
    ->Arg(18)
    ->Arg(20)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_CppLoop10M)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Script10kLinesInto100k)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Cpp10kAddLineInto100k)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

namespace {
const BenchMain::Stage stage{[] { Services::install(std::make_unique<ScriptBenchServices>()); }};
}  // namespace

}  // namespace bench_scripts
