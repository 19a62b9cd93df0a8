// Importing a DXF file of 100 000 LINEs on four layers, beside a bare
// tokenizer that reads the same file's pairs and converts every group code
// and coordinate (the yardstick): the reading and finishing into a headless
// drawing, and the whole import as File > Open runs it (a new window, the
// options, the progress window, the undo snapshot of the drawing read).
// And the look-up of the dimension style each DIMENSION names, in tables of
// 20 000 and 80 000 styles, each looked up once.
#include <benchmark/benchmark.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <cstdio>

#include "BenchDxf.h"
#include "BenchMain.h"
#include "app/Module1_Documents.h"
#include "app/Startup.h"
#include "app/Tarnwick.h"
#include "dxf/DXF_Entities.h"
#include "dxf/DXF_Module.h"
#include "fileformat/DocumentReader.h"
#include "platform/Numbers.h"
#include "platform/Services.h"

namespace bench_dxf {

namespace {

// Nothing waits for a user: a message is printed, the options keep their
// first values.
class BenchServices : public BenchQuietServices {
 public:
  void ShowMessage(const QString& text) override {
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
  }
  int RunModal(QDialog&) override { return 0; }
};

constexpr int kLines = 100000;

QTemporaryDir* g_dir = nullptr;
QString LinesFile() { return QDir(g_dir->path()).filePath("lines.dxf"); }

// The file as a CAD program writes it: codes padded to three places, six
// decimals.
void WriteLines() {
  QFile file(LinesFile());
  file.open(QIODevice::WriteOnly);
  QByteArray out;
  auto pair = [&](int code, const QByteArray& value) {
    out += QByteArray::number(code).rightJustified(3, ' ') + "\n" + value + "\n";
  };
  pair(0, "SECTION");
  pair(2, "TABLES");
  pair(0, "TABLE");
  pair(2, "LAYER");
  for (const char* layer : {"0", "WALLS", "DOORS", "ROADS"}) {
    pair(0, "LAYER");
    pair(2, layer);
    pair(70, "0");
    pair(62, "7");
    pair(6, "CONTINUOUS");
  }
  pair(0, "ENDTAB");
  pair(0, "ENDSEC");
  pair(0, "SECTION");
  pair(2, "ENTITIES");
  BenchRandom random;
  static const char* const layers[] = {"0", "WALLS", "DOORS", "ROADS"};
  for (int i = 0; i < kLines; ++i) {
    pair(0, "LINE");
    pair(5, QByteArray::number(i + 100, 16).toUpper());
    pair(8, layers[i % 4]);
    const double x = random(10000), y = random(10000);
    pair(10, QByteArray::number(x, 'f', 6));
    pair(20, QByteArray::number(y, 'f', 6));
    pair(30, "0.0");
    pair(11, QByteArray::number(x + random(100), 'f', 6));
    pair(21, QByteArray::number(y + random(100), 'f', 6));
    pair(31, "0.0");
    if (out.size() > (1 << 20)) {
      file.write(out);
      out.clear();
    }
  }
  pair(0, "ENDSEC");
  pair(0, "EOF");
  file.write(out);
}

void BM_TokenizeLines(benchmark::State& state) {
  std::int64_t pairs = 0;
  double sum = 0;
  for (auto _ : state) pairs += TokenizeDxf(LinesFile(), sum);
  benchmark::DoNotOptimize(sum);
  BenchMain::Did(state, "pairs", static_cast<double>(pairs));
}

void BM_ReadLines(benchmark::State& state) {
  std::int64_t read = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Ref<WDessin> d = BenchDxfDrawing(LinesFile());
    state.ResumeTiming();
    DXF_Module::Read_DXF_File();
    DXF_Module::End_Read_DXF_File();
    benchmark::DoNotOptimize(d->Dim_Liste);
    state.PauseTiming();
    if (d->Dim_Liste != kLines) state.SkipWithError("lines lost");
    read += d->Dim_Liste;
    Module1::FDessin = nullptr;
    d->Event_Closing();
    d = Ref<WDessin>();
    state.ResumeTiming();
  }
  BenchMain::Did(state, "objects_read", static_cast<double>(read));
}

void BM_OpenLines(benchmark::State& state) {
  std::int64_t read = 0;
  for (auto _ : state) {
    DXF_Module::Do_Open_DWg_DXF_File(LinesFile(), ".dxf");
    state.PauseTiming();
    WDessin* d = Module1::FDessin;
    if (!d || d->Dim_Liste != kLines) state.SkipWithError("lines lost");
    if (d) read += d->Dim_Liste;
    if (d) d->view().CloseWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
  BenchMain::Did(state, "objects_read", static_cast<double>(read));
}

// The table read afresh (its index made again), then every style looked up
// by its name in another letter case.
void BM_FindDimStyle(benchmark::State& state) {
  const long styles = state.range(0);
  DXF_Module::TabDimStyle.clear();
  QStringList names;
  for (long k = 0; k < styles; ++k) {
    auto style = Ref<DIMSTYLE>::make();
    style->Name = QStringLiteral("Style %1").arg(k);
    names << style->Name.toUpper();
    DXF_Module::TabDimStyle.Append(style);
  }
  std::int64_t found = 0;
  for (auto _ : state) {
    DXF_Module::Forget_Lookups();
    for (const QString& name : names) found += DXF_Module::Find_DimStyle(name) != nullptr;
  }
  DXF_Module::TabDimStyle.clear();
  DXF_Module::Forget_Lookups();
  BenchMain::Did(state, "styles_found", static_cast<double>(found));
}

BENCHMARK(BM_TokenizeLines)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReadLines)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OpenLines)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FindDimStyle)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {
const BenchMain::Stage stage{[] {
  Services::install(std::make_unique<BenchServices>());
  static QTemporaryDir dir;
  g_dir = &dir;
  WriteLines();
}};
}  // namespace

}  // namespace bench_dxf
