// DXF files opened whole, as File > Open opens them (the options, the
// reading, the finishing, the clean-up of every point list, the first undo
// snapshot and the window's first picture), each at 10 000, 100 000 and
// 1 000 000 items: a solid HATCH of one path of line edges, and one of arc
// edges; an LWPOLYLINE of that many vertices; a SPLINE of that many
// control points; that many INSERTs of a one-line block; and one INSERT of
// a block holding that many INSERTs. Besides, a plan of 3 000 and 30 000
// small splines as others write them, at the options' proposal. An opening linear in the file takes
// about ten times as long for ten times the items (the spline's vertices
// are capped at 100 000: its million is read, not drawn, whole); each size
// is the least of five openings.
#include <benchmark/benchmark.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "BenchMain.h"
#include "app/Module1_Open.h"
#include "app/Startup.h"
#include "app/Tarnwick.h"
#include "core/Module1.h"
#include "document/WDessin.h"
#include "dxf/DXF_Module.h"
#include "dxf/DXF_Release12.h"
#include "platform/Services.h"
#include "ui/WDessinWindow.h"

namespace bench_dxf_sizes {

namespace {

QTemporaryDir* g_dir = nullptr;

class Writer {
 public:
  Writer() { out.reserve(64 << 20); }
  Writer& Pair(int code, const QByteArray& value) {
    out += QByteArray::number(code).rightJustified(3, ' ');
    out += '\n';
    out += value;
    out += '\n';
    return *this;
  }
  Writer& Num(int code, double v) { return Pair(code, QByteArray::number(v, 'f', 6)); }
  Writer& Int(int code, std::int64_t v) { return Pair(code, QByteArray::number(v)); }
  void Line(double x1, double y1, double x2, double y2) {
    Pair(0, "LINE").Pair(8, "0").Num(10, x1).Num(20, y1).Pair(30, "0.0");
    Num(11, x2).Num(21, y2).Pair(31, "0.0");
  }
  void Insert(const char* block, double x, double y) {
    Pair(0, "INSERT").Pair(8, "0").Pair(2, block).Num(10, x).Num(20, y).Pair(30, "0.0");
  }
  QByteArray out;
};

// The entities of a file, with a BLOCKS section before them when given.
void Save(const QString& path, const QByteArray& entities, const QByteArray& blocks = {}) {
  QByteArray file;
  if (!blocks.isEmpty()) file += "  0\nSECTION\n  2\nBLOCKS\n" + blocks + "  0\nENDSEC\n";
  file += "  0\nSECTION\n  2\nENTITIES\n";
  QFile out(path);
  if (!out.open(QIODevice::WriteOnly)) return;
  out.write(file);
  out.write(entities);
  out.write("  0\nENDSEC\n  0\nEOF\n");
}

// A solid HATCH's leading pairs, up to its one path's edge count.
void HatchHead(Writer& w, std::int64_t edges) {
  w.Pair(0, "HATCH").Pair(8, "0").Pair(100, "AcDbHatch");
  w.Num(10, 0).Num(20, 0).Num(30, 0).Pair(210, "0").Pair(220, "0").Pair(230, "1");
  w.Pair(2, "SOLID").Pair(70, "1").Pair(71, "0").Pair(91, "1");
  w.Pair(92, "1").Int(93, edges);
}

void HatchTail(Writer& w) { w.Pair(97, "0").Pair(75, "1").Pair(76, "1").Pair(98, "0"); }

// One path of n line edges: a zigzag there, one long edge back.
void WriteHatchLines(const QString& path, std::int64_t n) {
  Writer w;
  HatchHead(w, n);
  auto at = [&](std::int64_t k) {
    return std::pair<double, double>(0.5 * static_cast<double>(k), k % 2 ? 1 : 0);
  };
  for (std::int64_t k = 0; k < n; ++k) {
    const auto a = at(k), b = at((k + 1) % n);
    w.Pair(72, "1").Num(10, a.first).Num(20, a.second).Num(11, b.first).Num(21, b.second);
  }
  HatchTail(w);
  Save(path, w.out);
}

// One path of n - 1 arc edges of 12 degrees, end to end along a scalloped
// line, and one line edge back to the first.
void WriteHatchArcs(const QString& path, std::int64_t n) {
  constexpr double r = 10;
  const double half = r * std::cos(84 * M_PI / 180);
  const double top = r * std::sin(84 * M_PI / 180);
  Writer w;
  HatchHead(w, n);
  for (std::int64_t k = 0; k + 1 < n; ++k) {
    // Counter-clockwise from 84 to 96 degrees: right to left.
    const double cx = -2 * half * static_cast<double>(k);
    w.Pair(72, "2").Num(10, cx).Num(20, 0).Num(40, r).Num(50, 84).Num(51, 96).Pair(73, "1");
  }
  const double endX = -2 * half * static_cast<double>(n - 1) + half;
  w.Pair(72, "1").Num(10, endX).Num(20, top).Num(11, half).Num(21, top);
  HatchTail(w);
  Save(path, w.out);
}

// An LWPOLYLINE zigzagging over n vertices (a multiple of ten), every tenth
// side bulged.
void WritePolyline(const QString& path, std::int64_t n) {
  Writer w;
  w.Pair(0, "LWPOLYLINE").Pair(8, "0").Pair(100, "AcDbPolyline").Int(90, n).Pair(70, "0");
  for (std::int64_t k = 0; k < n; ++k) {
    w.Num(10, 0.5 * static_cast<double>(k)).Num(20, k % 2 ? 1 : 0);
    if (k % 10 == 5) w.Num(42, 0.3);
  }
  Save(path, w.out);
}

// A cubic SPLINE of n control points on a wave, with its clamped knots.
void WriteSpline(const QString& path, std::int64_t n) {
  Writer w;
  w.Pair(0, "SPLINE").Pair(8, "0").Pair(100, "AcDbSpline");
  w.Pair(70, "8").Pair(71, "3").Int(72, n + 4).Int(73, n).Pair(74, "0");
  for (std::int64_t k = 0; k < n + 4; ++k)
    w.Num(40, static_cast<double>(std::clamp<std::int64_t>(k - 3, 0, n - 3)));
  for (std::int64_t k = 0; k < n; ++k)
    w.Num(10, static_cast<double>(k)).Num(20, 3 * std::sin(static_cast<double>(k) / 5));
  Save(path, w.out);
}

// count small cubic SPLINEs as others write a plan of them: the header of
// a drawing in metres with its extents left unset (as ezdxf leaves them),
// each spline through 21 control points within a box two units wide, on a
// grid of 200 columns. The options then propose metres at 1:1.
void WriteSmallSplines(const QString& path, std::int64_t count) {
  Writer h;
  h.Pair(0, "SECTION").Pair(2, "HEADER").Pair(9, "$ACADVER").Pair(1, "AC1015");
  h.Pair(9, "$INSUNITS").Pair(70, "6").Pair(9, "$DIMSCALE").Pair(40, "1.0");
  h.Pair(9, "$EXTMIN").Pair(10, "1e+20").Pair(20, "1e+20").Pair(30, "1e+20");
  h.Pair(9, "$EXTMAX").Pair(10, "-1e+20").Pair(20, "-1e+20").Pair(30, "-1e+20");
  h.Pair(0, "ENDSEC").Pair(0, "SECTION").Pair(2, "ENTITIES");
  Writer w;
  std::uint64_t seed = 11;
  const auto uniform = [&](double a, double b) {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    return a + (b - a) * static_cast<double>(seed >> 11) / 9007199254740992.0;
  };
  constexpr int kPoints = 21;
  for (std::int64_t i = 0; i < count; ++i) {
    const double x = static_cast<double>(i % 200) * 2, y = static_cast<double>(i / 200) * 2;
    w.Pair(0, "SPLINE").Pair(8, "0").Pair(100, "AcDbSpline");
    w.Pair(70, "8").Pair(71, "3").Int(72, kPoints + 4).Int(73, kPoints).Pair(74, "0");
    for (int k = 0; k < kPoints + 4; ++k) w.Num(40, std::clamp(k - 3, 0, kPoints - 3));
    for (int k = 0; k < kPoints; ++k)
      w.Num(10, x + k / 10.0 + uniform(-0.03, 0.03)).Num(20, y + uniform(-0.8, 0.8));
  }
  QFile out(path);
  if (!out.open(QIODevice::WriteOnly)) return;
  out.write(h.out);
  out.write(w.out);
  out.write("  0\nENDSEC\n  0\nEOF\n");
}

// A block of one line.
QByteArray OneLineBlock() {
  Writer w;
  w.Pair(0, "BLOCK").Pair(2, "ONE").Num(10, 0).Num(20, 0);
  w.Line(0, 0, 2, 0);
  w.Pair(0, "ENDBLK");
  return w.out;
}

void InsertsOnAGrid(Writer& w, std::int64_t n) {
  for (std::int64_t i = 0; i < n; ++i)
    w.Insert("ONE", static_cast<double>(i % 1000) * 3, static_cast<double>(i / 1000) * 3);
}

// n INSERTs of the one-line block.
void WriteInserts(const QString& path, std::int64_t n) {
  Writer w;
  InsertsOnAGrid(w, n);
  Save(path, w.out, OneLineBlock());
}

// One INSERT of a block that holds n INSERTs of the one-line block.
void WriteBlockOfInserts(const QString& path, std::int64_t n) {
  Writer b;
  b.Pair(0, "BLOCK").Pair(2, "MANY").Num(10, 0).Num(20, 0);
  InsertsOnAGrid(b, n);
  b.Pair(0, "ENDBLK");
  Writer w;
  w.Insert("MANY", 0, 0);
  Save(path, w.out, OneLineBlock() + b.out);
}

// The file the benchmark opens: written for its size before the timing,
// over the one written for the run before.
QString Input(const char* kind, std::int64_t n,
              const std::function<void(const QString&, std::int64_t)>& write) {
  static QString made;
  const QString path = QDir(g_dir->path()).filePath("input.dxf");
  const QString wanted = QString("%1 %2").arg(kind).arg(n);
  if (made != wanted) {
    write(path, n);
    made = wanted;
  }
  return path;
}

void CloseWindows() {
  Module1::FDessin = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* window = dynamic_cast<WDessinWindow*>(w)) window->CloseWindow();
  QApplication::processEvents();
}

// Opens the file once per iteration; `objects` is how many objects the
// drawing must hold, and the points of its largest object are counted.
void Open(benchmark::State& state, const QString& path, std::int64_t objects) {
  std::int64_t points = 0;
  std::int64_t opened = 0;
  for (auto _ : state) {
    Module1::FDessin = nullptr;
    Module1::Do_OpenFile(path);
    state.PauseTiming();
    const WDessin* d = Module1::FDessin;
    const std::int64_t held = d ? d->Dim_Liste : -1;
    points = 0;
    for (std::int64_t i = 1; i <= held; ++i)
      points = std::max<std::int64_t>(points, d->Liste_Objet[i]->LPointsX.Count());
    CloseWindows();
    if (held != objects) {
      state.SkipWithError(
          QString("%1 objects, not %2").arg(held).arg(objects).toStdString().c_str());
      break;
    }
    ++opened;
    state.ResumeTiming();
  }
  BenchMain::Did(state, "opened", static_cast<double>(opened));
  BenchMain::Did(state, "points", static_cast<double>(points));
}

void BM_OpenHatchLineEdges(benchmark::State& state) {
  Open(state, Input("hatch lines", state.range(0), WriteHatchLines), 1);
}
void BM_OpenHatchArcEdges(benchmark::State& state) {
  Open(state, Input("hatch arcs", state.range(0), WriteHatchArcs), 1);
}
void BM_OpenPolyline(benchmark::State& state) {
  // Each bulged side an arc between two runs of straight sides.
  Open(state, Input("polyline", state.range(0), WritePolyline), state.range(0) / 10 * 2 + 1);
}
// An opening of splines, with the flattening's work of one opening: the
// splines flattened and the vertices made, which the tolerance decides.
void OpenSplines(benchmark::State& state, const QString& path, std::int64_t objects) {
  DXF_Release12::Clear_Flattening_Counts();
  Open(state, path, objects);
  const DXF_Release12::Flattening_Counts done = DXF_Release12::Flattening_Done();
  const double openings = std::max<double>(1, static_cast<double>(state.iterations()));
  BenchMain::Did(state, "splines_flattened", static_cast<double>(done.splines) / openings);
  BenchMain::Did(state, "vertices_flattened", static_cast<double>(done.vertices) / openings);
}
void BM_OpenSpline(benchmark::State& state) {
  OpenSplines(state, Input("spline", state.range(0), WriteSpline), 1);
}
// The plan of small splines opened at the options' proposal (metres at
// 1:1 for its header): each spline flattened once, to the tolerance its
// size and the proposal give, some ten times the vertices it takes at one
// file unit per drawing unit.
void BM_OpenSmallSplines(benchmark::State& state) {
  const QString path = Input("small splines", state.range(0), WriteSmallSplines);
  BenchDxfOpenServices::As_Proposed = true;
  OpenSplines(state, path, state.range(0));
  BenchDxfOpenServices::As_Proposed = false;
}
// A million one-line insertions count two million cells and block objects
// against the import's cap on its expansions, which would cut the file's
// last insertion; the cap is raised for them (the reading is the same).
class RaisedCap {
 public:
  RaisedCap() : kept_(DXF_Module::g_state.Max_Objects) {
    DXF_Module::g_state.Max_Objects = 4000000;
  }
  ~RaisedCap() { DXF_Module::g_state.Max_Objects = kept_; }
  RaisedCap(const RaisedCap&) = delete;
  RaisedCap& operator=(const RaisedCap&) = delete;

 private:
  std::int64_t kept_;
};

void BM_OpenInserts(benchmark::State& state) {
  const RaisedCap cap;
  Open(state, Input("inserts", state.range(0), WriteInserts), state.range(0));
}
void BM_OpenBlockOfInserts(benchmark::State& state) {
  const RaisedCap cap;
  Open(state, Input("block of inserts", state.range(0), WriteBlockOfInserts), state.range(0));
}

void Sizes(benchmark::internal::Benchmark* b) {
  // One opening a repetition, the least of five: one opening of a million
  // items varies by more than its growth on a loaded machine.
  BenchMain::LeastOf(
      b->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1));
}
BENCHMARK(BM_OpenHatchLineEdges)->Apply(Sizes);
BENCHMARK(BM_OpenHatchArcEdges)->Apply(Sizes);
BENCHMARK(BM_OpenPolyline)->Apply(Sizes);
BENCHMARK(BM_OpenSpline)->Apply(Sizes);
BENCHMARK(BM_OpenSmallSplines)->Apply([](benchmark::internal::Benchmark* b) {
  BenchMain::LeastOf(b->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond)->Iterations(1));
});
BENCHMARK(BM_OpenInserts)->Apply(Sizes);
BENCHMARK(BM_OpenBlockOfInserts)->Apply(Sizes);

}  // namespace

namespace {
const BenchMain::Stage stage{[] {
  Services::install(std::make_unique<BenchDxfOpenServices>());
  static QTemporaryDir dir;
  g_dir = &dir;
}};
}  // namespace

}  // namespace bench_dxf_sizes
