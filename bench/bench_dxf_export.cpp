// Exporting a drawing of 100 000 objects of eight kinds as a DXF file,
// beside the yardstick: as many LINE entities, handles, layer and
// coordinates written raw through one buffered file. And the export of a
// drawing of 2 000 and of 8 000 layers of one name ("Plan" and "PLAN" in
// turn), which each get the next free suffix.
#include <benchmark/benchmark.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <charconv>

#include "BenchDrawing.h"
#include "app/Startup.h"
#include "app/Tarnwick.h"
#include "document/LayerNames.h"
#include "dxf/DXF_Export.h"
#include "dxf/DXF_Module.h"

namespace bench_dxf_export {

namespace {

constexpr long kObjects = 100000;

QTemporaryDir* g_dir = nullptr;

void BM_WriteLinesRaw(benchmark::State& state) {
  const QString path = QDir(g_dir->path()).filePath("raw.dxf");
  std::int64_t written = 0;
  for (auto _ : state) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    QByteArray out;
    char buf[32];
    auto number = [&](int code, double v) {
      out += QByteArray::number(code);
      out += '\n';
      const auto r = std::to_chars(buf, buf + sizeof buf, v);
      out.append(buf, r.ptr - buf);
      out += '\n';
    };
    BenchRandom random;
    for (long i = 0; i < kObjects; ++i) {
      out += "0\nLINE\n5\n";
      const auto r = std::to_chars(buf, buf + sizeof buf, i + 100, 16);
      out.append(buf, r.ptr - buf);
      out += "\n330\n1F\n100\nAcDbEntity\n8\nLayer0\n6\nCONTINUOUS\n370\n35\n100\nAcDbLine\n";
      const double x = random(3950), y = random(2250);
      number(10, x);
      number(20, y);
      out += "30\n0.0\n";
      number(11, x + random(50));
      number(21, y + random(50));
      out += "31\n0.0\n";
      if (out.size() > (1 << 20)) {
        file.write(out);
        out.clear();
      }
    }
    file.write(out);
    file.close();
    benchmark::DoNotOptimize(file.size());
    written += file.size();
  }
  state.counters["MB"] = static_cast<double>(QFileInfo(path).size()) / 1e6;
  BenchMain::Did(state, "bytes_written", static_cast<double>(written));
}

// Exports of d to path, timed, each into a file the one before left no
// trace of: gives the bytes they wrote.
std::int64_t TimeExports(benchmark::State& state, WDessin& d, const QString& path) {
  std::int64_t written = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QFile::remove(path);
    state.ResumeTiming();
    if (!DXF_Module::DXF_Write_File(d, path)) state.SkipWithError("not written");
    state.PauseTiming();
    written += QFileInfo(path).size();
    state.ResumeTiming();
  }
  return written;
}

void BM_ExportMixed(benchmark::State& state) {
  Ref<WDessin> d = MakeMixedBenchDrawing(kObjects);
  const QString path = QDir(g_dir->path()).filePath("mixed.dxf");
  DXF_Module::Fl_AllLayers = true;
  BenchMain::Did(state, "bytes_written", static_cast<double>(TimeExports(state, *d, path)));
  state.counters["MB"] = static_cast<double>(QFileInfo(path).size()) / 1e6;
  d->Event_Closing();
}

// The same count of lines through the exporter, for the cost per entity.
void BM_ExportLines(benchmark::State& state) {
  Ref<WDessin> d = NewBenchDrawing();
  BenchRandom random;
  for (long i = 0; i < kObjects; ++i) {
    const double x = random(3950), y = random(2250);
    BenchBuilding(*d)->Add_Line(x, y, x + random(50), y + random(50),
                                ObjectStyle{.width = 1, .lineColour = 7});
  }
  DocumentEdit(*d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint).Set_Run(0, 1, d->Dim_Liste);
  const QString path = QDir(g_dir->path()).filePath("lines.dxf");
  DXF_Module::Fl_AllLayers = true;
  BenchMain::Did(state, "bytes_written", static_cast<double>(TimeExports(state, *d, path)));
  state.counters["MB"] = static_cast<double>(QFileInfo(path).size()) / 1e6;
  d->Event_Closing();
}

void BM_ExportLayersOfOneName(benchmark::State& state) {
  const long layers = state.range(0);
  Ref<WDessin> d = NewBenchDrawing();
  LayerNames taken(*d);
  while (d->drawing.Tab_Layers.Count() < layers) Layers::Append_New(*d, taken);
  for (long k = 0; k < layers; ++k)
    d->drawing.Tab_Layers[k]->NameLayer = k % 2 ? QStringLiteral("Plan") : QStringLiteral("PLAN");
  const QString path = QDir(g_dir->path()).filePath("layers.dxf");
  DXF_Module::Fl_AllLayers = true;
  BenchMain::Did(state, "bytes_written", static_cast<double>(TimeExports(state, *d, path)));
  QFile written(path);
  const bool read = written.open(QIODevice::ReadOnly);
  // The last of them named with its suffix.
  if (!read || !written.readAll().contains("\nPlan_" + QByteArray::number(layers) + "\n"))
    state.SkipWithError("a layer not named");
  d->Event_Closing();
}

BENCHMARK(BM_WriteLinesRaw)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ExportLines)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ExportMixed)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ExportLayersOfOneName)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {
const BenchMain::Stage stage{[] {
  Services::install(std::make_unique<BenchQuietServices>());
  static QTemporaryDir dir;
  g_dir = &dir;
}};
}  // namespace

}  // namespace bench_dxf_export
