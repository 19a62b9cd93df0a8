// The DXF import of a big drawing: 100 000 mixed entities (lines, arcs,
// circles, light-weight and 2D polylines, texts, inserts of small blocks,
// on four layers), read from file to finished drawing with no window shown,
// beside the yardstick of a bare tokenizer over the same file (lines,
// integer codes, values through Numbers::Val), and of the pass that
// measures what the file draws before the options. The phases: the reading
// (object creation, text layout and block expansion inside it, told apart
// by the same drawing cut by kind), the finishing, the first undo snapshot,
// also at the Options dialog's default scale (metres, 1/1) as File > Open
// reads it; and the peak resident memory, with what each phase of the first round
// adds to it and the peak after each (a phase that holds more while it runs
// than it leaves shows there). Goal: within 5 times the tokenizer; peak resident memory
// under 130 MiB for 100 000 entities, under 700 MiB for 1 000 000.
//
// The drawings come from gen_dxf_import.py (system Python with ezdxf),
// written once into the build folder:
//   /usr/bin/python3 bench/gen_dxf_import.py build/bench/dxf-import
// and found there, or in the folder TARNWICK_BENCH_DXF names. The peak is
// the process's: for the memory at another size, write that drawing
// (gen_dxf_import.py FOLDER 1000000), name it import-mixed.dxf in a folder
// of its own and run BM_ImportMixed alone on it.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <cstdio>

#include "BenchDxf.h"
#include "BenchMain.h"
#include "app/Startup.h"
#include "app/Tarnwick.h"
#include "core/Module1.h"
#include "dxf/DXF_Drawn.h"
#include "dxf/DXF_Module.h"
#include "dxf/DialogDXF.h"
#include "platform/Numbers.h"
#include "platform/Services.h"

namespace bench_dxf_import {

namespace {

class BenchServices : public BenchQuietServices {
 public:
  void ShowMessage(const QString&) override {}
  int RunModal(QDialog&) override { return 0; }
};

QString g_folder;
QString FilePath(const QString& kind) {
  return QDir(g_folder).filePath(QString("import-%1.dxf").arg(kind));
}

// The resident memory now, from /proc (0 where there is none).
double ResidentMegabytes() {
  QFile statm("/proc/self/statm");
  if (!statm.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> fields = statm.readAll().split(' ');
  if (fields.size() < 2) return 0;
  return fields[1].toDouble() * static_cast<double>(getpagesize()) / (1024 * 1024);
}

// The heap in use now (the main arena's: the import runs on the main
// thread): what the allocator has handed out and not had back. Beside the
// resident memory it tells what the drawing holds from what freed blocks
// keep resident.
double HeapMegabytes() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd) / (1024 * 1024);
}

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024;
}

// The yardstick: the file's lines, each code line as an integer, each
// value through Numbers::Val.
void BM_Tokenizer(benchmark::State& state) {
  double sum = 0;
  std::int64_t lines = 0;
  for (auto _ : state) {
    QFile file(FilePath("mixed"));
    if (!file.open(QIODevice::ReadOnly)) {
      state.SkipWithError("no drawing: run gen_dxf_import.py");
      return;
    }
    const QByteArray text = file.readAll();
    const char* p = text.constData();
    const char* end = p + text.size();
    bool code = true;
    while (p < end) {
      const char* eol = static_cast<const char*>(memchr(p, '\n', static_cast<size_t>(end - p)));
      if (!eol) eol = end;
      QByteArrayView line(p, eol - p);
      if (!line.isEmpty() && line.back() == '\r') line.chop(1);
      if (code) {
        sum += line.trimmed().toInt();
      } else {
        sum += Numbers::Val(line);
      }
      code = !code;
      p = eol + 1;
      ++lines;
    }
  }
  benchmark::DoNotOptimize(sum);
  BenchMain::Did(state, "lines", static_cast<double>(lines));
}

// The import's scale as File > Open takes it from the Options dialog left
// at its defaults (metres, scale 1/1), in place of one file unit per
// drawing unit.
void AtDialogDefaults() {
  const DialogDXF dialog;
  const double scale = DialogDXF::Scale_Of(dialog.EditField1);
  DXF_Module::Coef_Ech = DialogDXF::In_Unit(scale / Module1::rex, dialog.PopupMenu1);
  DXF_Module::Coef_Pointille = DXF_Module::Coef_Ech;
  DXF_Module::DXF_Echelle = scale;
  DXF_Module::Fl_Read_Hatch = dialog.CheckBox2;
}

// The whole import of one drawing, with its phases timed.
void Import(benchmark::State& state, const QString& kind, bool dialogDefaults = false) {
  if (!QFile::exists(FilePath(kind))) {
    state.SkipWithError("no drawing: run gen_dxf_import.py");
    return;
  }
  double reading = 0, finishing = 0, undo = 0;
  // The resident memory of the first round, before and after each phase.
  double before = -1, read = 0, finished = 0, snapshot = 0;
  // The process's peak after each phase of the first round: which phase
  // sets it.
  double peakRead = 0, peakFinished = 0, peakSnapshot = 0;
  // The heap in use after each phase of the first round.
  double heapBefore = 0, heapRead = 0, heapFinished = 0, heapSnapshot = 0;
  std::int64_t objects = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Ref<WDessin> d = BenchDxfDrawing(FilePath(kind));
    if (dialogDefaults) AtDialogDefaults();
    const bool first = before < 0;
    if (first) before = ResidentMegabytes(), heapBefore = HeapMegabytes();
    state.ResumeTiming();
    QElapsedTimer clock;
    clock.start();
    DXF_Module::Read_DXF_File();
    reading += static_cast<double>(clock.nsecsElapsed()) / 1e6;
    if (first) read = ResidentMegabytes(), peakRead = PeakMegabytes(), heapRead = HeapMegabytes();
    clock.restart();
    DXF_Module::End_Read_DXF_File();
    finishing += static_cast<double>(clock.nsecsElapsed()) / 1e6;
    if (first)
      finished = ResidentMegabytes(), peakFinished = PeakMegabytes(),
      heapFinished = HeapMegabytes();
    clock.restart();
    d->Reset_UndoData();
    undo += static_cast<double>(clock.nsecsElapsed()) / 1e6;
    state.PauseTiming();
    if (first)
      snapshot = ResidentMegabytes(), peakSnapshot = PeakMegabytes(),
      heapSnapshot = HeapMegabytes();
    objects = d->Dim_Liste;
    CloseBenchDxfDrawing(d);
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["reading_ms"] = reading / n;
  state.counters["finishing_ms"] = finishing / n;
  state.counters["first_undo_ms"] = undo / n;
  BenchMain::Did(state, "objects", static_cast<double>(objects));
  state.counters["peak_MB"] = PeakMegabytes();
  // What each phase of the first round added to the resident memory.
  state.counters["rss_start_MB"] = before;
  state.counters["rss_read_MB"] = read - before;
  state.counters["rss_finish_MB"] = finished - read;
  state.counters["rss_undo_MB"] = snapshot - finished;
  state.counters["peak_read_MB"] = peakRead;
  state.counters["peak_finish_MB"] = peakFinished;
  state.counters["peak_undo_MB"] = peakSnapshot;
  state.counters["heap_start_MB"] = heapBefore;
  state.counters["heap_read_MB"] = heapRead;
  state.counters["heap_finish_MB"] = heapFinished;
  state.counters["heap_undo_MB"] = heapSnapshot;
  std::int64_t skipped = 0;
  for (const auto& [k, count] : DXF_Module::g_state.Not_Read) skipped += count;
  state.counters["not_read"] = static_cast<double>(skipped);
}

// The measure of what the file draws that the Options dialog shows and
// proposes from, read before the options: one more pass over the file.
void BM_DrawnExtents(benchmark::State& state) {
  if (!QFile::exists(FilePath("mixed"))) {
    state.SkipWithError("no drawing: run gen_dxf_import.py");
    return;
  }
  double width = 0;
  qint64 read = 0;
  for (auto _ : state) {
    QFile file(FilePath("mixed"));
    if (!file.open(QIODevice::ReadOnly)) {
      state.SkipWithError("the drawing cannot be read");
      return;
    }
    DXF_Module::PairReader in(file, DXF_Module::g_state.Max_Line_Bytes);
    const DXF_Module::Drawn_Box box = DXF_Module::Drawn_Extents(in);
    width = box.maxX - box.minX;
    // The bytes passed through, where something drawn was measured.
    read = box.measured ? file.pos() : 0;
  }
  benchmark::DoNotOptimize(width);
  BenchMain::Did(state, "bytes_read", static_cast<double>(read));
}

void BM_ImportMixed(benchmark::State& state) { Import(state, "mixed"); }
// The same at the Options dialog's defaults, where a text 2.5 units high
// becomes a font of thousands of points.
void BM_ImportMixed_DialogDefaults(benchmark::State& state) { Import(state, "mixed", true); }
// The same entities, kind by kind: object creation, text layout, block
// expansion.
void BM_ImportKind(benchmark::State& state) {
  static const char* const kinds[] = {"line",     "arc",  "circle", "lwpolyline",
                                      "polyline", "text", "insert"};
  const char* kind = kinds[state.range(0)];
  state.SetLabel(kind);
  Import(state, kind);
}

BENCHMARK(BM_Tokenizer)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DrawnExtents)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ImportMixed)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ImportMixed_DialogDefaults)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ImportKind)->DenseRange(0, 6)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

namespace {
const BenchMain::Stage stage{[] {
  Services::install(std::make_unique<BenchServices>());
  g_folder = qEnvironmentVariable("TARNWICK_BENCH_DXF");
  if (g_folder.isEmpty())
    g_folder = QDir(QCoreApplication::applicationDirPath()).filePath("dxf-import");
}};
}  // namespace

}  // namespace bench_dxf_import
