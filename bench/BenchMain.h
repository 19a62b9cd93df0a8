// The main every benchmark program shares (BenchMain.cpp): the application
// object and its start-up as the program and the tests make them, the
// user's folders in a temporary folder, the tests' fonts, quiet services,
// and a check of every run. A program adds its own set-up through a Stage.
//
// The programs are one executable, tarnwick_bench, compiled in batches: a
// program is the benchmarks and stages of one bench_NAME.cpp, run as
// `bench_NAME [flags]` (a link to it) or `tarnwick_bench NAME [flags]`.
// Each file's code lives in a namespace named after the file, since a batch
// compiles several files as one.
//
// What "did work" means: a benchmark states the work its timed steps did
// with Did (a counter of what they were seen to do: objects drawn, hits
// found, records read), or calls SkipWithError when a step did nothing. A
// run that errors, that states no Did counter or one at 0, that asked a
// question no answer was scripted for, or during which the program
// reported a runtime failure fails the program (exit status 1). `--smoke` runs each benchmark once,
// on its smallest size: ./test.sh runs every program so.
#pragma once

#include <benchmark/benchmark.h>

#include <QtCore/QString>
#include <functional>

#include "platform/Services.h"

namespace BenchMain {

// A program's own set-up, run once after the start-up and before the first
// benchmark; its ending runs after the last, before the runtime goes (in
// the reverse order of the stages); it belongs to the program of the file
// that declares it (clang 14 has no std::source_location, hence the
// compilers' own __builtin_FILE). Declared at namespace scope:
//   const BenchMain::Stage stage{[] { ... }, [] { ... }};
struct Stage {
  explicit Stage(std::function<void()> setUp, std::function<void()> ending = {},
                 const char* file = __builtin_FILE());
};

// Keeps the benchmark b, of the program of the file `file`, for a run of
// that program (BENCHMARK below).
benchmark::internal::Benchmark* Hold(const char* file, benchmark::internal::Benchmark* b);

// Sets the counter `what` to the amount of work the timed steps did (per
// iteration or in all, as the benchmark counts it); when it is not above
// zero the run errors: the step it times did nothing.
void Did(benchmark::State& state, const char* what, double amount);

// A benchmark whose sizes are read against each other (a growth, a ratio):
// run five times, reported as the least of the five (the "_min" row, beside
// the mean, median and spread), since a machine's other work only ever adds
// to a run's time. For Apply too: BENCHMARK(BM_X)->Apply(BenchMain::LeastOf).
// The smoke run takes one repetition.
void LeastOf(benchmark::internal::Benchmark* b);

// What the program is built to find beside it (the resources as the build
// places them).
QString ResourcesFolder();

// The calling thread's processor time so far, in seconds: what a step
// costs, whatever else the machine runs meanwhile.
double ThreadSeconds();

// The event loop run for ms milliseconds: timers fire, paints are made.
void Spin(int ms);

// Whether this is the smoke run (--smoke), which is a test: a benchmark
// that times something on the machine's clock gives it a counted one there,
// so that the run passes however fast the machine or its clock runs.
bool Smoke();

// Counts a failure of the run outside any benchmark's own checks (a
// question nobody answers, a runtime failure); the run in progress fails.
void Fail(const QString& what);

}  // namespace BenchMain

// A benchmark belongs to the program of its file: only that program's run
// registers it.
#undef BENCHMARK
#define BENCHMARK(...)                                        \
  BENCHMARK_PRIVATE_DECLARE(_benchmark_) = ::BenchMain::Hold( \
      __FILE__, new ::benchmark::internal::FunctionBenchmark(#__VA_ARGS__, &__VA_ARGS__))

// What a command asks of the user shows nowhere while it is timed: beeps
// and messages go silent. A question, a prompt, a modal dialog or a file
// dialog that a benchmark did not script an answer for fails the run (it
// gets the cancel answer), since a real one would wait for a person.
class BenchQuietServices : public Services {
 public:
  void Beep() override {}
  void ShowMessage(const QString&) override {}
  void ShowNotice(const QString&) override {}
  int Ask(const QString& text, const QString&, const QStringList&, int, int cancelIndex) override {
    BenchMain::Fail("unanswered question: " + text);
    return cancelIndex;
  }
  bool Prompt(const QString& text, const QString&, QString&) override {
    BenchMain::Fail("unanswered prompt: " + text);
    return false;
  }
  int RunModal(QDialog& dialog) override;
  QString OpenFile(const QString& title, const QString&, const QString&) override {
    BenchMain::Fail("unanswered file dialog: " + title);
    return {};
  }
  QString SaveDialog(const QString& title, const QString&, const QString&) override {
    BenchMain::Fail("unanswered file dialog: " + title);
    return {};
  }
  QString SelectFolder(const QString& title, const QString&) override {
    BenchMain::Fail("unanswered folder dialog: " + title);
    return {};
  }
  void OpenWithDefaultApplication(const QString&) override {}
};

// The services of a benchmark that reads DXF files straight through the
// reader: the import's options dialog, when one is shown, is taken at its
// defaults as they stand.
class BenchDxfDefaultServices : public BenchQuietServices {
 public:
  int RunModal(QDialog&) override { return 0; }
};

// The services of a benchmark that opens DXF files as File > Open does:
// its messages go to the error stream, and the import's options are
// answered at one file unit per drawing unit, hatches read; or, while
// As_Proposed holds, with OK at the scale and unit the window proposes,
// as a user who takes them.
class BenchDxfOpenServices : public BenchQuietServices {
 public:
  void ShowMessage(const QString& text) override;
  int RunModal(QDialog& box) override;
  static inline bool As_Proposed = false;
};
