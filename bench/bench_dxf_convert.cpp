// What the entities that wait for the outside converter cost: a file of
// 10 000 SPLINEs and 1 000 pattern HATCHes read without the converter (each
// read to its end and counted), beside a bare tokenizer of the same file's
// pairs (the yardstick); and one DWG conversion through the test's fake
// converter, a process started and waited for.
#include <benchmark/benchmark.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <cstdio>

#include "BenchDxf.h"
#include "app/Startup.h"
#include "app/Tarnwick.h"
#include "dxf/DXF_Module.h"
#include "fileformat/DocumentReader.h"
#include "platform/Numbers.h"
#include "platform/Services.h"

namespace {

class BenchServices : public Services {
 public:
  void ShowMessage(const QString&) override {}
  int RunModal(QDialog&) override { return 0; }
};

constexpr int kSplines = 10000;
constexpr int kHatches = 1000;

QTemporaryDir* g_dir = nullptr;
QString CurvesFile() { return QDir(g_dir->path()).filePath("curves.dxf"); }

void WriteCurves() {
  QFile file(CurvesFile());
  file.open(QIODevice::WriteOnly);
  QByteArray out;
  auto pair = [&](int code, const QByteArray& value) {
    out += QByteArray::number(code).rightJustified(3, ' ') + "\n" + value + "\n";
  };
  pair(0, "SECTION");
  pair(2, "ENTITIES");
  BenchRandom random;
  for (int i = 0; i < kSplines + kHatches; ++i) {
    const bool hatch = i % 11 == 10;
    pair(0, hatch ? "HATCH" : "SPLINE");
    pair(5, QByteArray::number(i + 100, 16).toUpper());
    pair(100, "AcDbEntity");
    pair(8, "0");
    if (hatch) {
      pair(100, "AcDbHatch");
      pair(10, "0.0");
      pair(20, "0.0");
      pair(30, "0.0");
      pair(2, "ANSI31");
      pair(70, "0");
      pair(91, "1");
      pair(92, "2");
      pair(93, "4");
      for (int k = 0; k < 4; ++k) {
        pair(10, QByteArray::number(random(10000), 'f', 6));
        pair(20, QByteArray::number(random(10000), 'f', 6));
      }
      pair(75, "0");
      pair(76, "1");
      pair(52, "0.0");
      pair(41, "1.0");
      pair(78, "1");
      pair(53, "45.0");
      pair(43, "0.0");
      pair(44, "0.0");
      pair(45, "-0.1");
      pair(46, "0.1");
      pair(79, "0");
    } else {
      pair(100, "AcDbSpline");
      pair(70, "8");
      pair(71, "3");
      pair(72, "8");
      pair(73, "4");
      for (const char* k : {"0", "0", "0", "0", "1", "1", "1", "1"}) pair(40, k);
      for (int k = 0; k < 4; ++k) {
        pair(10, QByteArray::number(random(10000), 'f', 6));
        pair(20, QByteArray::number(random(10000), 'f', 6));
        pair(30, "0.0");
      }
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

void BM_TokenizeCurves(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(TokenizeDxf(CurvesFile()));
  }
}

void BM_ReadCurvesWithoutConverter(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Ref<WDessin> d = BenchDxfDrawing(CurvesFile());
    state.ResumeTiming();
    DXF_Module::Read_DXF_File();
    DXF_Module::End_Read_DXF_File();
    state.PauseTiming();
    if (DXF_Module::g_state.Splines_Not_Converted != kSplines ||
        DXF_Module::g_state.Hatches_Not_Converted != kHatches)
      state.SkipWithError("not counted");
    Module1::FDessin = nullptr;
    d->Event_Closing();
    d = Ref<WDessin>();
    state.ResumeTiming();
  }
}

#ifdef TARNWICK_FAKE_CONVERTER
void BM_ConvertOneDwg(benchmark::State& state) {
  QTemporaryDir tools;
  const QString program = tools.filePath("TWKDtoDWG");
  QFile::copy(TARNWICK_FAKE_CONVERTER, program);
  const QString dwg = tools.filePath("plan.dwg");
  {
    QFile f(dwg);
    f.open(QIODevice::WriteOnly);
    f.write(
        "FAKE copy\n0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n"
        "0\nENDSEC\n0\nEOF\n");
  }
  DXF_Module::Reset_State();
  DXF_Module::DwgToDxfFI = program;
  for (auto _ : state) {
    const QString dxf = DXF_Module::Do_Open_DWg_File(dwg);
    if (dxf.isEmpty()) state.SkipWithError("not converted");
    DXF_Module::Delete_Converted(dxf);
  }
}
BENCHMARK(BM_ConvertOneDwg)->Unit(benchmark::kMillisecond)->Iterations(50);
#endif

BENCHMARK(BM_TokenizeCurves)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReadCurvesWithoutConverter)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  Tarnwick app(argc, argv);
  Services::install(std::make_unique<BenchServices>());
  Startup::PrepareRuntime();
  QTemporaryDir dir;
  g_dir = &dir;
  WriteCurves();
  ::benchmark::Initialize(&argc, argv);
  ::benchmark::RunSpecifiedBenchmarks();
  ::benchmark::Shutdown();
  Startup::ReleaseRuntime();
  return 0;
}
