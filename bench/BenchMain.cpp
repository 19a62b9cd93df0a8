// The main of every benchmark program (see BenchMain.h).
#include "BenchMain.h"

#include <unistd.h>

#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/Error_Crash.h"
#include "app/Startup.h"
#include "app/Tarnwick.h"
#include "core/Module1.h"
#include "document/CanvasRenderer.h"
#include "pdfprint/PdfPageProcess.h"
#include "platform/CodeCheck.h"
#include "platform/Folders.h"
#include "platform/RuntimeFailure.h"
#include "scripts/ScriptBindings.h"
#include "support/RunWatch.h"

namespace BenchMain {

namespace {

struct StageHooks {
  std::string program;
  std::function<void()> setUp;
  std::function<void()> ending;
};

std::vector<StageHooks>& Stages() {
  static std::vector<StageHooks> stages;
  return stages;
}

// Every program's benchmarks, by program; those of the program run are
// registered, the others never made known to the library.
std::map<std::string, std::vector<benchmark::internal::Benchmark*>>& Held() {
  static std::map<std::string, std::vector<benchmark::internal::Benchmark*>> held;
  return held;
}

// The program a source file makes: bench_canvas for .../bench/bench_canvas.cpp.
std::string ProgramOf(const char* file) {
  std::string name(file);
  if (const auto slash = name.find_last_of('/'); slash != std::string::npos)
    name.erase(0, slash + 1);
  if (const auto dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
  return name;
}

QTemporaryDir* g_root = nullptr;
// The counters Did has set, in any run: a run that shows none of them
// states no work of its own, and fails.
std::set<std::string> g_workCounters;
// Failures counted by Fail since the last run was reported.
int g_pending = 0;
bool g_smoke = false;

// The report in the format asked for (--benchmark_format), and a verdict
// on every run it shows.
class CheckingReporter : public benchmark::BenchmarkReporter {
 public:
  CheckingReporter(const std::string& format, bool colour) {
    if (format == "json" || format == "csv") {
      // The library is dropping its CSV report: its JSON report holds the
      // same figures, the counters among them, for a program to read.
      if (format == "csv") std::fprintf(stderr, "CSV is no longer offered: the report is JSON\n");
      shown_ = std::make_unique<benchmark::JSONReporter>();
    } else {
      shown_ = std::make_unique<benchmark::ConsoleReporter>(
          colour ? benchmark::ConsoleReporter::OO_Defaults
                 : benchmark::ConsoleReporter::OO_Tabular);
    }
  }
  bool ReportContext(const Context& context) override { return shown_->ReportContext(context); }
  void Finalize() override { shown_->Finalize(); }
  void ReportRuns(const std::vector<Run>& runs) override {
    shown_->ReportRuns(runs);
    for (const Run& run : runs) {
      ++runs_;
      if (run.error_occurred) ++failed_;
      const bool stated = std::any_of(run.counters.begin(), run.counters.end(), [](const auto& c) {
        return g_workCounters.count(c.first) > 0;
      });
      if (!stated && !run.error_occurred) unstated_.push_back(run.benchmark_name());
    }
    if (g_pending > 0) {
      std::fprintf(stderr, "%s: %d failure(s) of the program while it ran\n",
                   runs.empty() ? "?" : runs.front().benchmark_name().c_str(), g_pending);
      ++failed_;
      g_pending = 0;
    }
  }
  int runs_ = 0;
  int failed_ = 0;
  std::vector<std::string> unstated_;

 private:
  std::unique_ptr<benchmark::BenchmarkReporter> shown_;
};

// The names the program's benchmarks have, as --benchmark_list_tests gives them.
std::vector<std::string> ListedNames(std::vector<std::string> args) {
  args.push_back("--benchmark_list_tests=true");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  int argc = static_cast<int>(argv.size());
  argv.push_back(nullptr);
  benchmark::Initialize(&argc, argv.data());
  std::ostringstream listed;
  benchmark::ConsoleReporter lister;
  lister.SetOutputStream(&listed);
  lister.SetErrorStream(&listed);
  benchmark::RunSpecifiedBenchmarks(&lister);
  std::vector<std::string> names;
  std::istringstream lines(listed.str());
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) names.push_back(line);
  return names;
}

// A benchmark's size: the largest of its arguments (a name reads
// family/arg/arg.../iterations:N/...; an argument may carry a name, "n:10").
double SizeOf(const std::string& name) {
  static const QRegularExpression argument(QStringLiteral("^(?:[A-Za-z_]+:)?(-?[0-9]+)$"));
  static const QStringList settings = {"iterations",   "min_time",       "repeats",
                                       "threads",      "manual_time",    "real_time",
                                       "process_time", "min_warmup_time"};
  double size = 0;
  const QStringList parts = QString::fromStdString(name).split('/');
  for (qsizetype k = 1; k < parts.size(); ++k) {
    const QString& part = parts[k];
    if (settings.contains(part.section(':', 0, 0))) continue;
    const QRegularExpressionMatch m = argument.match(part);
    if (m.hasMatch()) size = std::max(size, m.captured(1).toDouble());
  }
  return size;
}

// A name as a pattern that matches it alone, whichever regular expressions
// the benchmark library was built with: any sign but a letter, a digit, an
// underscore, a slash, a colon or a hyphen stands in brackets.
QString Literal(const std::string& name) {
  QString pattern;
  for (const char c : name) {
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '/' || c == ':' || c == '-')
      pattern += QChar(c);
    else
      pattern += QStringLiteral("[%1]").arg(QChar(c));
  }
  return pattern;
}

// Every benchmark of each family at the family's smallest size, as one filter.
std::string SmallestOfEachFamily(const std::vector<std::string>& names) {
  std::map<std::string, double> smallest;
  for (const std::string& n : names) {
    const std::string family = n.substr(0, n.find('/'));
    const double size = SizeOf(n);
    auto [at, added] = smallest.emplace(family, size);
    if (!added) at->second = std::min(at->second, size);
  }
  QStringList chosen;
  for (const std::string& n : names)
    if (SizeOf(n) == smallest[n.substr(0, n.find('/'))]) chosen << Literal(n);
  return ("^(" + chosen.join('|') + ")$").toStdString();
}

}  // namespace

Stage::Stage(std::function<void()> setUp, std::function<void()> ending, const char* file) {
  Stages().push_back({ProgramOf(file), std::move(setUp), std::move(ending)});
}

benchmark::internal::Benchmark* Hold(const char* file, benchmark::internal::Benchmark* b) {
  Held()[ProgramOf(file)].push_back(b);
  return b;
}

void Did(benchmark::State& state, const char* what, double amount) {
  state.counters[what] = amount;
  g_workCounters.insert(what);
  if (!(amount > 0))
    state.SkipWithError((std::string(what) + " is 0: the step did nothing").c_str());
}

void LeastOf(benchmark::internal::Benchmark* b) {
  b->Repetitions(5)
      ->ComputeStatistics("min",
                          [](const std::vector<double>& v) {
                            return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end());
                          })
      ->ReportAggregatesOnly(true);
}

QString ResourcesFolder() { return QStringLiteral(TARNWICK_RESOURCES); }


double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void Spin(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

bool Smoke() { return g_smoke; }

void Fail(const QString& what) {
  std::fprintf(stderr, "Failure: %s\n", qPrintable(what));
  ++g_pending;
}

}  // namespace BenchMain

int BenchQuietServices::RunModal(QDialog& dialog) {
  BenchMain::Fail("unanswered dialog: " + dialog.windowTitle());
  return QDialog::Rejected;
}

void BenchDxfOpenServices::ShowMessage(const QString& text) {
  std::fprintf(stderr, "%s\n", text.toUtf8().constData());
}

int BenchDxfOpenServices::RunModal(QDialog& box) {
  if (box.objectName() != "DialogDXF") return 0;
  if (!As_Proposed) {
    box.findChild<QLineEdit*>("EditField1")->setText("2834.6456692913384");
    box.findChild<QComboBox*>("PopupMenu1")->setCurrentIndex(0);
  }
  box.findChild<QPushButton*>("PushButton1")->click();
  return 0;
}

int main(int argc, char** argv) {
  using namespace BenchMain;
  // What the run starts and makes goes with it however it ends.
  RunWatch::Start();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The tests' fonts, whatever the machine has, so that a text measures the
  // same everywhere; a FONTCONFIG_FILE given from outside is kept.
  if (qEnvironmentVariableIsEmpty("FONTCONFIG_FILE"))
    qputenv("FONTCONFIG_FILE", TARNWICK_TEST_FONTS);
  // The program: the name it was started under (bench_canvas), or the
  // first argument after tarnwick_bench (canvas or bench_canvas).
  std::vector<std::string> args;
  bool smoke = false;
  std::string program = ProgramOf(argv[0]);
  for (int k = 0; k < argc; ++k) {
    const std::string a(argv[k]);
    if (a == "--smoke")
      smoke = true;
    else if (k == 1 && !Held().count(program) && !a.starts_with("-"))
      program = a.starts_with("bench_") ? a : "bench_" + a;
    else
      args.emplace_back(a);
  }
  g_smoke = smoke;
  if (!Held().count(program)) {
    std::fprintf(stderr, "usage: %s PROGRAM [--smoke] [benchmark flags]; the programs:\n", argv[0]);
    for (const auto& [name, benchmarks] : Held())
      std::fprintf(stderr, "  %s (%zu)\n", name.c_str(), benchmarks.size());
    return 2;
  }
  for (auto& [name, benchmarks] : Held()) {
    if (name == program)
      for (benchmark::internal::Benchmark* b : benchmarks) {
        // The smoke run checks that each benchmark works, once.
        if (smoke) b->Repetitions(1);
        benchmark::internal::RegisterBenchmarkInternal(b);
      }
    else
      for (benchmark::internal::Benchmark* b : benchmarks) delete b;
    benchmarks.clear();
  }
  // Never the user's own folders: a preference written or a library read
  // while timed is the run's own.
  QTemporaryDir root(QDir::tempPath() + "/Tarnwick-bench-XXXXXX");
  if (!root.isValid()) {
    std::fprintf(stderr, "No temporary folder for the user's folders: %s\n",
                 qPrintable(root.errorString()));
    return 1;
  }
  RunWatch::RemoveAtEnd(QFile::encodeName(root.path()));
  // The runtime folder too, which Qt would otherwise make in the
  // temporary folder and leave there.
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && QDir(root.path()).mkdir("runtime") &&
      QFile::setPermissions(QDir(root.path()).filePath("runtime"),
                            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(QDir(root.path()).filePath("runtime")));
  Tarnwick app(argc, argv);
  g_root = &root;
  QDir(root.path()).mkpath("xdg-data");
  Folders::RedirectForTests(root.path());
  qputenv("XDG_DATA_HOME", QDir(root.path()).filePath("xdg-data").toUtf8());
  Folders::RedirectResourcesForTests(ResourcesFolder());
  PdfPageProcess::Program() = TARNWICK_PDF_PAGE_PROGRAM;
  Services::install(std::make_unique<BenchQuietServices>());
  // The benchmarks time a whole rebuild of the picture as one paint, as
  // they always did: the window draws a long one in parts, whose sum it is.
  CanvasRenderer::Rebuild_In_Parts = std::numeric_limits<std::int64_t>::max();
  // And a long outline in the paint that meets it, not on another thread.
  CanvasRenderer::Draw_Away_From = 0;
  // The script benchmarks time whole runs: a run's clock stands still, so
  // that its time bound (of the clock, a fast one included) cuts none.
  Script::RunContext::New_Clock = [] { return [] { return std::int64_t{0}; }; };
  CodeCheck::handler = [](const char* rule) { Fail(QString("broken rule: ") + rule); };
  Startup::PrepareRuntime();
  // A runtime failure the program catches and reports fails the run; the
  // report itself still goes where the program sends it.
  RuntimeFailure::SetCrashReporter([](std::exception_ptr exc, const std::string& origin) {
    Fail(QString::fromStdString("runtime failure in " + origin));
    Error_Crash::Crash(exc, QString::fromStdString(origin));
  });

  std::string filter;
  if (smoke) {
    filter = SmallestOfEachFamily(ListedNames(args));
    args.push_back("--benchmark_list_tests=false");
    args.push_back("--benchmark_min_time=0.000001");
  }
  std::vector<char*> benchArgv;
  for (std::string& a : args) benchArgv.push_back(a.data());
  int benchArgc = static_cast<int>(benchArgv.size());
  benchArgv.push_back(nullptr);
  benchmark::Initialize(&benchArgc, benchArgv.data());
  if (benchmark::ReportUnrecognizedArguments(benchArgc, benchArgv.data())) return 1;

  for (const auto& stage : Stages())
    if (stage.program == program && stage.setUp) stage.setUp();
  std::string format = "console";
  for (const std::string& a : args)
    if (a.starts_with("--benchmark_format=")) format = a.substr(a.find('=') + 1);
  CheckingReporter reporter(format, !smoke && ::isatty(STDOUT_FILENO));
  if (smoke)
    benchmark::RunSpecifiedBenchmarks(&reporter, filter);
  else
    benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  for (auto stage = Stages().rbegin(); stage != Stages().rend(); ++stage)
    if (stage->program == program && stage->ending) stage->ending();
  Module1::Activ_FDessin = nullptr;
  Startup::ReleaseRuntime();
  Services::install(nullptr);

  if (g_pending > 0) {
    std::fprintf(stderr, "%d failure(s) of the program outside any benchmark\n", g_pending);
    ++reporter.failed_;
  }
  // A benchmark that states no work could be measuring nothing.
  if (!reporter.unstated_.empty()) {
    std::fprintf(stderr, "No work stated (no BenchMain::Did counter):");
    for (const std::string& name : reporter.unstated_) std::fprintf(stderr, " %s", name.c_str());
    std::fprintf(stderr, "\n");
    reporter.failed_ += static_cast<int>(reporter.unstated_.size());
  }
  if (smoke && reporter.runs_ == 0) {
    std::fprintf(stderr, "No benchmark ran\n");
    return 1;
  }
  if (reporter.failed_ > 0) {
    std::fprintf(stderr, "%d of %d benchmark run(s) failed\n", reporter.failed_, reporter.runs_);
    return 1;
  }
  return 0;
}
