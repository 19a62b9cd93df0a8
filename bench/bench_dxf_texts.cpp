// Importing a DXF file of 100 000 TEXT entities (room names and numbers,
// a few turned) beside the same count of LINEs (the baseline), and the
// share of the texts' import that their layout takes: the same texts added
// to a drawing alone, measured and laid out as the import adds them.
#include <benchmark/benchmark.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include "BenchDxf.h"
#include "BenchMain.h"
#include "app/Startup.h"
#include "app/Tarnwick.h"
#include "dxf/DXF_Module.h"
#include "platform/Services.h"

namespace bench_dxf_texts {

namespace {

constexpr int kEntities = 100000;

QTemporaryDir* g_dir = nullptr;
QString FileOf(const char* name) { return QDir(g_dir->path()).filePath(name); }

// The text of entity i: a name or a number, as a site plan labels rooms.
QByteArray Label(int i) {
  static const char* const names[] = {"Kitchen", "Hall", "Bedroom", "Office", "Store"};
  return i % 2 ? QByteArray(names[i % 5]) + " " + QByteArray::number(i % 40)
               : QByteArray::number(i * 0.25, 'f', 2);
}

void Write(const char* name, bool texts) {
  QFile file(FileOf(name));
  file.open(QIODevice::WriteOnly);
  QByteArray out;
  auto pair = [&](int code, const QByteArray& value) {
    out += QByteArray::number(code).rightJustified(3, ' ') + "\n" + value + "\n";
  };
  pair(0, "SECTION");
  pair(2, "TABLES");
  pair(0, "TABLE");
  pair(2, "LAYER");
  for (const char* layer : {"0", "ROOMS", "LEVELS"}) {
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
  for (int i = 0; i < kEntities; ++i) {
    const double x = random(10000), y = random(10000);
    pair(0, texts ? "TEXT" : "LINE");
    pair(5, QByteArray::number(i + 100, 16).toUpper());
    pair(8, i % 2 ? "ROOMS" : "LEVELS");
    pair(10, QByteArray::number(x, 'f', 6));
    pair(20, QByteArray::number(y, 'f', 6));
    pair(30, "0.0");
    if (texts) {
      pair(40, "2.5");
      pair(1, Label(i));
      pair(7, "Standard");
      if (i % 10 == 0) pair(50, "90");
    } else {
      pair(11, QByteArray::number(x + random(100), 'f', 6));
      pair(21, QByteArray::number(y + random(100), 'f', 6));
      pair(31, "0.0");
    }
    if (out.size() > (1 << 20)) {
      file.write(out);
      out.clear();
    }
  }
  pair(0, "ENDSEC");
  pair(0, "EOF");
  file.write(out);
}

void Read(benchmark::State& state, const char* name) {
  std::int64_t read = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Ref<WDessin> d = BenchDxfDrawing(FileOf(name));
    state.ResumeTiming();
    DXF_Module::Read_DXF_File();
    DXF_Module::End_Read_DXF_File();
    benchmark::DoNotOptimize(d->Dim_Liste);
    state.PauseTiming();
    if (d->Dim_Liste != kEntities) state.SkipWithError("objects lost");
    read += d->Dim_Liste;
    Module1::FDessin = nullptr;
    d->Event_Closing();
    d = Ref<WDessin>();
    state.ResumeTiming();
  }
  BenchMain::Did(state, "objects_read", static_cast<double>(read));
}

void BM_ReadLines(benchmark::State& state) { Read(state, "lines.dxf"); }
void BM_ReadTexts(benchmark::State& state) { Read(state, "texts.dxf"); }

// The layout share: the same texts, sizes and turns added alone.
void BM_LayoutTexts(benchmark::State& state) {
  std::int64_t laidOut = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Ref<WDessin> d = NewBenchDrawing();
    BenchRandom random;
    state.ResumeTiming();
    for (int i = 0; i < kEntities; ++i) {
      const double x = random(10000), y = random(10000);
      BenchBuilding(*d)->Add_String(
          QString::fromLatin1(Label(i)), x, -y,
          TextFormat{.size = 3, .font = "Standard", .angle = i % 10 == 0 ? -90.0 : 0},
          ObjectStyle{.width = 3, .lineColour = 7});
    }
    benchmark::DoNotOptimize(d->Dim_Liste);
    state.PauseTiming();
    // A text laid out has a box as wide as its letters.
    for (std::int64_t k = 1; k <= d->Dim_Liste; ++k)
      laidOut += d->Liste_Objet[k]->Max_x > d->Liste_Objet[k]->Min_x ? 1 : 0;
    d->Event_Closing();
    d = Ref<WDessin>();
    state.ResumeTiming();
  }
  BenchMain::Did(state, "texts_laid_out", static_cast<double>(laidOut));
}

BENCHMARK(BM_ReadLines)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadTexts)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LayoutTexts)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

namespace {
const BenchMain::Stage stage{[] {
  Services::install(std::make_unique<BenchDxfDefaultServices>());
  static QTemporaryDir dir;
  g_dir = &dir;
  Write("lines.dxf", false);
  Write("texts.dxf", true);
}};
}  // namespace

}  // namespace bench_dxf_texts
