// A solid HATCH whose one boundary path is a row of N half circles of
// radius 0.5 file units and the straight side that closes it: N bulged
// sides of a polyline path, or N arc edges of an edge path. Opened into a
// headless drawing (read and finished), painted whole on a picture of
// 1600 × 1000 and at zoom 1 over its middle, and saved again as DXF text in
// memory: the time of each step and the peak growth of the resident memory
// while the opening and painting ran, and with the save, each for one edge,
// with the vertices the fill gets, the points its paints gave the painter
// and the bytes the save writes. At one file unit per drawing unit, and at the
// Options dialog's defaults (metres, 1/1), where a radius of 0.5 is 1 417
// drawing units.
#include <benchmark/benchmark.h>

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include "BenchDxf.h"
#include "BenchMain.h"
#include "core/Module1.h"
#include "dxf/DXF_Export.h"
#include "dxf/DXF_Module.h"
#include "platform/Picture.h"
#include "platform/Services.h"

namespace bench_dxf_bulged_hatch {

namespace {

QTemporaryDir* g_dir = nullptr;

QString FilePath(int edges, bool arcs) {
  return QDir(g_dir->path()).filePath(QString("%1%2.dxf").arg(arcs ? "arcs" : "bulges").arg(edges));
}

void Pair(QByteArray& out, int code, const QByteArray& value) {
  out += QByteArray::number(code).rightJustified(3, ' ') + '\n' + value + '\n';
}

// The row of half circles: vertices one unit apart along x, each but the
// last bulged by 1; or as many arc edges from 180 to 360 degrees, and the
// line edge back.
void WriteHatch(int edges, bool arcs) {
  QByteArray out;
  out.reserve(edges * (arcs ? 60 : 30) + 1024);
  Pair(out, 0, "SECTION");
  Pair(out, 2, "ENTITIES");
  Pair(out, 0, "HATCH");
  Pair(out, 5, "2A");
  Pair(out, 100, "AcDbEntity");
  Pair(out, 8, "0");
  Pair(out, 100, "AcDbHatch");
  for (const int code : {10, 20, 30, 210, 220}) Pair(out, code, "0.0");
  Pair(out, 230, "1.0");
  Pair(out, 2, "SOLID");
  Pair(out, 70, "1");
  Pair(out, 71, "0");
  Pair(out, 91, "1");
  if (arcs) {
    Pair(out, 92, "1");
    Pair(out, 93, QByteArray::number(edges + 1));
    for (int k = 0; k < edges; ++k) {
      Pair(out, 72, "2");
      Pair(out, 10, QByteArray::number(k + 0.5));
      Pair(out, 20, "0.0");
      Pair(out, 40, "0.5");
      Pair(out, 50, "180.0");
      Pair(out, 51, "360.0");
      Pair(out, 73, "1");
    }
    Pair(out, 72, "1");
    for (const auto& [code, value] :
         {std::pair{10, QByteArray::number(edges)}, {20, "0.0"}, {11, "0.0"}, {21, "0.0"}})
      Pair(out, code, value);
  } else {
    Pair(out, 92, "2");
    Pair(out, 72, "1");
    Pair(out, 73, "1");
    Pair(out, 93, QByteArray::number(edges + 1));
    for (int k = 0; k <= edges; ++k) {
      Pair(out, 10, QByteArray::number(k));
      Pair(out, 20, "0.0");
      if (k < edges) Pair(out, 42, "1.0");
    }
  }
  for (const auto& [code, value] : {std::pair{97, "0"}, {75, "0"}, {76, "1"}, {98, "0"}})
    Pair(out, code, value);
  Pair(out, 0, "ENDSEC");
  Pair(out, 0, "EOF");
  QFile file(FilePath(edges, arcs));
  if (file.open(QIODevice::WriteOnly)) file.write(out);
}

// The resident memory now, and its peak since the last Forget_Peak, in
// bytes (Linux's accounts of the process).
double Status(const char* field) {
  QFile f("/proc/self/status");
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith(field))
      return line.mid(static_cast<int>(qstrlen(field))).trimmed().split(' ')[0].toDouble() * 1024;
  return 0;
}
void Forget_Peak() {
  QFile f("/proc/self/clear_refs");
  if (f.open(QIODevice::WriteOnly)) f.write("5");
}

void OpenPaintSave(benchmark::State& state, bool arcs, bool dialogDefaults) {
  const int edges = static_cast<int>(state.range(0));
  if (!QFileInfo::exists(FilePath(edges, arcs))) WriteHatch(edges, arcs);
  const double fileBytes = static_cast<double>(QFileInfo(FilePath(edges, arcs)).size());
  double opening = 0, painting = 0, saving = 0, vertices = 0, bytes = 0, painted = 0;
  // The peaks of the resident memory's growth: opened and painted, then
  // saved too.
  double opened = 0, peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Forget_Peak();
    const double before = Status("VmRSS:");
    Ref<WDessin> d = BenchDxfDrawing(FilePath(edges, arcs));
    if (dialogDefaults) {
      DXF_Module::Coef_Ech = 1 / Module1::rex;
      DXF_Module::Coef_Pointille = DXF_Module::Coef_Ech;
    }
    state.ResumeTiming();
    QElapsedTimer clock;
    clock.start();
    DXF_Module::Read_DXF_File();
    DXF_Module::End_Read_DXF_File();
    opening += static_cast<double>(clock.nsecsElapsed()) / 1e6;
    // The fill seen whole, then at zoom 1 over its middle.
    clock.restart();
    {
      Picture canvas(1600, 1000);
      Graphics& g = canvas.graphics();
      for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) {
        const Objet_Dessin& o = *d->Liste_Objet[i];
        const double zoom = 1500 / std::max(1.0, o.Max_x - o.Min_x);
        o.Dessine(&g, static_cast<std::int64_t>(50 / zoom - o.Min_x),
                  static_cast<std::int64_t>(500 / zoom - (o.Min_y + o.Max_y) / 2), zoom, false);
        o.Dessine(&g, static_cast<std::int64_t>(800 - (o.Min_x + o.Max_x) / 2),
                  static_cast<std::int64_t>(500 - (o.Min_y + o.Max_y) / 2), 1, false);
      }
      painted = static_cast<double>(g.PathPointsPainted());
    }
    painting += static_cast<double>(clock.nsecsElapsed()) / 1e6;
    state.PauseTiming();
    opened = std::max(opened, Status("VmHWM:") - before);
    state.ResumeTiming();
    clock.restart();
    const QByteArray text = DXF_Module::DXF_Write_Text(*d);
    saving += static_cast<double>(clock.nsecsElapsed()) / 1e6;
    state.PauseTiming();
    peak = std::max(peak, Status("VmHWM:") - before);
    vertices = 0;
    for (std::int64_t i = 1; i <= d->Dim_Liste; ++i)
      vertices += static_cast<double>(d->Liste_Objet[i]->LPointsX.Count());
    bytes = static_cast<double>(text.size());
    CloseBenchDxfDrawing(d);
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["open_ms"] = opening / n;
  state.counters["paint_ms"] = painting / n;
  state.counters["save_ms"] = saving / n;
  state.counters["open_us_edge"] = opening / n * 1000 / edges;
  state.counters["open_peak_B_edge"] = opened / edges;
  state.counters["peak_B_edge"] = peak / edges;
  state.counters["file_B_edge"] = fileBytes / edges;
  state.counters["saved_MB"] = bytes / 1e6;
  state.counters["painted"] = painted;
  BenchMain::Did(state, "vertices", vertices);
}

void BM_BulgedHatch(benchmark::State& state) { OpenPaintSave(state, false, false); }
void BM_BulgedHatch_DialogDefaults(benchmark::State& state) { OpenPaintSave(state, false, true); }
void BM_ArcEdgeHatch(benchmark::State& state) { OpenPaintSave(state, true, false); }
void BM_ArcEdgeHatch_DialogDefaults(benchmark::State& state) { OpenPaintSave(state, true, true); }

#define TARNWICK_HATCH_SIZES \
  ->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1)

BENCHMARK(BM_BulgedHatch) TARNWICK_HATCH_SIZES;
BENCHMARK(BM_BulgedHatch_DialogDefaults) TARNWICK_HATCH_SIZES;
BENCHMARK(BM_ArcEdgeHatch) TARNWICK_HATCH_SIZES;
BENCHMARK(BM_ArcEdgeHatch_DialogDefaults) TARNWICK_HATCH_SIZES;

}  // namespace

namespace {
const BenchMain::Stage stage{[] {
  Services::install(std::make_unique<BenchDxfDefaultServices>());
  static QTemporaryDir dir;
  g_dir = &dir;
}};
}  // namespace

}  // namespace bench_dxf_bulged_hatch
