// A solid HATCH whose one boundary path is a row of N half circles of
// radius 0.5 file units (N bulged sides, and the straight side that closes
// it), opened into a headless drawing (read and finished) and saved again
// as DXF text in memory: the vertices the fill gets and the bytes the save
// writes follow how finely a bulged side is flattened. Once at one file
// unit per drawing unit, once at the Options dialog's defaults (metres,
// 1/1), where a radius of 0.5 is 1 417 drawing units.
#include <benchmark/benchmark.h>

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include "BenchDxf.h"
#include "BenchMain.h"
#include "core/Module1.h"
#include "dxf/DXF_Export.h"
#include "dxf/DXF_Module.h"
#include "platform/Services.h"

namespace bench_dxf_bulged_hatch {

namespace {

QTemporaryDir* g_dir = nullptr;

QString FilePath(int sides) {
  return QDir(g_dir->path()).filePath(QString("bulges%1.dxf").arg(sides));
}

void Pair(QByteArray& out, int code, const QByteArray& value) {
  out += QByteArray::number(code).rightJustified(3, ' ') + '\n' + value + '\n';
}

// The row of half circles: vertices one unit apart along x, each but the
// last bulged by 1 (a half circle of radius 0.5).
void WriteHatch(int sides) {
  QByteArray out;
  out.reserve(sides * 30 + 1024);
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
  Pair(out, 92, "2");
  Pair(out, 72, "1");
  Pair(out, 73, "1");
  Pair(out, 93, QByteArray::number(sides + 1));
  for (int k = 0; k <= sides; ++k) {
    Pair(out, 10, QByteArray::number(k));
    Pair(out, 20, "0.0");
    if (k < sides) Pair(out, 42, "1.0");
  }
  for (const auto& [code, value] : {std::pair{97, "0"}, {75, "0"}, {76, "1"}, {98, "0"}})
    Pair(out, code, value);
  Pair(out, 0, "ENDSEC");
  Pair(out, 0, "EOF");
  QFile file(FilePath(sides));
  if (file.open(QIODevice::WriteOnly)) file.write(out);
}

void OpenAndSave(benchmark::State& state, bool dialogDefaults) {
  const int sides = static_cast<int>(state.range(0));
  double opening = 0, saving = 0, vertices = 0, bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Ref<WDessin> d = BenchDxfDrawing(FilePath(sides));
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
    clock.restart();
    const QByteArray text = DXF_Module::DXF_Write_Text(*d);
    saving += static_cast<double>(clock.nsecsElapsed()) / 1e6;
    state.PauseTiming();
    vertices = 0;
    for (std::int64_t i = 1; i <= d->Dim_Liste; ++i)
      vertices += static_cast<double>(d->Liste_Objet[i]->LPointsX.Count());
    bytes = static_cast<double>(text.size());
    CloseBenchDxfDrawing(d);
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["open_ms"] = opening / n;
  state.counters["save_ms"] = saving / n;
  state.counters["saved_MB"] = bytes / 1e6;
  BenchMain::Did(state, "vertices", vertices);
}

void BM_BulgedHatch(benchmark::State& state) { OpenAndSave(state, false); }
void BM_BulgedHatch_DialogDefaults(benchmark::State& state) { OpenAndSave(state, true); }

BENCHMARK(BM_BulgedHatch)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BulgedHatch_DialogDefaults)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

namespace {
const BenchMain::Stage stage{[] {
  Services::install(std::make_unique<BenchDxfDefaultServices>());
  static QTemporaryDir dir;
  g_dir = &dir;
  WriteHatch(10000);
  WriteHatch(100000);
}};
}  // namespace

}  // namespace bench_dxf_bulged_hatch
