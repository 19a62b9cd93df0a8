// What the entities that older readers do not know cost to import: a file
// of 10 000 SPLINEs of 20 control points and one of 1 000 pattern HATCHes
// (one 45-degree definition line, as ANSI31, over 100 x 100 rectangles),
// read through the import's own Release 12 conversion, each beside the same
// file with those entities already as the POLYLINEs and LINEs that the
// conversion makes (the yardstick: what the readers themselves cost); and
// one DWG conversion through the test's fake converter, a process started
// and waited for.
#include <benchmark/benchmark.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <cstdio>
#include <vector>

#include "BenchDxf.h"
#include "BenchMain.h"
#include "app/Startup.h"
#include "app/Tarnwick.h"
#include "dxf/DXF_Module.h"
#include "dxf/DXF_Release12.h"
#include "platform/Services.h"

namespace bench_dxf_convert {

namespace {

constexpr int kSplines = 10000;
constexpr int kControlPoints = 20;
constexpr int kHatches = 1000;

QTemporaryDir* g_dir = nullptr;
// The splines' text, for timing the conversion alone.
std::vector<QByteArray>* g_splines = nullptr;
QString FileOf(const char* name) { return QDir(g_dir->path()).filePath(name); }

void Pair(QByteArray& out, int code, const QByteArray& value) {
  out += QByteArray::number(code).rightJustified(3, ' ') + "\n" + value + "\n";
}

QByteArray Number(double v) { return QByteArray::number(v, 'f', 6); }

QByteArray Spline(BenchRandom& random, int i) {
  QByteArray out;
  Pair(out, 0, "SPLINE");
  Pair(out, 5, QByteArray::number(i + 100, 16).toUpper());
  Pair(out, 100, "AcDbEntity");
  Pair(out, 8, "0");
  Pair(out, 100, "AcDbSpline");
  Pair(out, 70, "8");
  Pair(out, 71, "3");
  Pair(out, 72, QByteArray::number(kControlPoints + 4));
  Pair(out, 73, QByteArray::number(kControlPoints));
  Pair(out, 74, "0");
  for (int k = 0; k < kControlPoints + 4; ++k)
    Pair(out, 40, QByteArray::number(std::clamp(k - 3, 0, kControlPoints - 3)));
  // A wandering curve some 100 units long, somewhere in a 10 000 square.
  double x = random(10000), y = random(10000);
  for (int k = 0; k < kControlPoints; ++k) {
    Pair(out, 10, Number(x));
    Pair(out, 20, Number(y));
    Pair(out, 30, "0.0");
    x += random(10) - 2;
    y += random(10) - 5;
  }
  return out;
}

QByteArray Hatch(BenchRandom& random, int i) {
  QByteArray out;
  const double x = random(10000), y = random(10000);
  Pair(out, 0, "HATCH");
  Pair(out, 5, QByteArray::number(i + 100, 16).toUpper());
  Pair(out, 100, "AcDbEntity");
  Pair(out, 8, "0");
  Pair(out, 100, "AcDbHatch");
  Pair(out, 10, "0.0");
  Pair(out, 20, "0.0");
  Pair(out, 30, "0.0");
  Pair(out, 2, "ANSI31");
  Pair(out, 70, "0");
  Pair(out, 71, "0");
  Pair(out, 91, "1");
  Pair(out, 92, "3");
  Pair(out, 72, "0");
  Pair(out, 73, "1");
  Pair(out, 93, "4");
  for (const auto& [dx, dy] : {std::pair{0, 0}, {100, 0}, {100, 100}, {0, 100}}) {
    Pair(out, 10, Number(x + dx));
    Pair(out, 20, Number(y + dy));
  }
  Pair(out, 97, "0");
  Pair(out, 75, "0");
  Pair(out, 76, "1");
  Pair(out, 52, "0.0");
  Pair(out, 41, "1.0");
  Pair(out, 77, "0");
  Pair(out, 78, "1");
  Pair(out, 53, "45.0");
  Pair(out, 43, "0.0");
  Pair(out, 44, "0.0");
  Pair(out, 45, "-2.245064030267288");
  Pair(out, 46, "2.245064030267288");
  Pair(out, 79, "0");
  Pair(out, 98, "0");
  return out;
}

// The entities of a converted entity's Release 12 text.
QByteArray ConvertedEntities(const QByteArray& entity) {
  const QByteArray r12 = DXF_Release12::Convert(entity, DXF_Release12::Limits{}).r12;
  const qsizetype from = r12.indexOf("ENTITIES\n") + 9;
  return r12.mid(from, r12.lastIndexOf("0\nENDSEC\n") - from);
}

// The file of count entities that make makes, and its yardstick: the same
// file with each entity as the conversion gives it.
void WriteFiles(const char* name, const char* yardstick, int count,
                QByteArray (*make)(BenchRandom&, int)) {
  QFile file(FileOf(name)), plain(FileOf(yardstick));
  file.open(QIODevice::WriteOnly);
  plain.open(QIODevice::WriteOnly);
  QByteArray head;
  Pair(head, 0, "SECTION");
  Pair(head, 2, "ENTITIES");
  file.write(head);
  plain.write(head);
  BenchRandom random;
  for (int i = 0; i < count; ++i) {
    const QByteArray entity = make(random, i);
    if (make == Spline) g_splines->push_back(entity);
    file.write(entity);
    plain.write(ConvertedEntities(entity));
  }
  QByteArray tail;
  Pair(tail, 0, "ENDSEC");
  Pair(tail, 0, "EOF");
  file.write(tail);
  plain.write(tail);
}

void Read(benchmark::State& state, const char* name, std::int64_t DXF_Module::State::*converted,
          std::int64_t expected) {
  for (auto _ : state) {
    state.PauseTiming();
    Ref<WDessin> d = BenchDxfDrawing(FileOf(name));
    state.ResumeTiming();
    DXF_Module::Read_DXF_File();
    DXF_Module::End_Read_DXF_File();
    state.PauseTiming();
    if (converted && DXF_Module::g_state.*converted != expected)
      state.SkipWithError("not converted");
    BenchMain::Did(state, "objects", static_cast<double>(d->Dim_Liste));
    CloseBenchDxfDrawing(d);
    state.ResumeTiming();
  }
}

void BM_ReadSplines(benchmark::State& state) {
  Read(state, "splines.dxf", &DXF_Module::State::Splines_Converted, kSplines);
}
void BM_ReadSplinesAsPolylines(benchmark::State& state) {
  Read(state, "splines_r12.dxf", nullptr, 0);
}
void BM_ReadPatternHatches(benchmark::State& state) {
  Read(state, "hatches.dxf", &DXF_Module::State::Hatches_Converted, kHatches);
}
void BM_ReadPatternHatchesAsLines(benchmark::State& state) {
  Read(state, "hatches_r12.dxf", nullptr, 0);
}

// The conversion alone, on the entities' text in memory.
void BM_ConvertSplinesOnly(benchmark::State& state) {
  std::size_t vertices = 0;
  for (auto _ : state) {
    vertices = 0;
    for (const QByteArray& e : *g_splines)
      vertices += DXF_Release12::Convert(e, DXF_Release12::Limits{}).made;
  }
  BenchMain::Did(state, "vertices", static_cast<double>(vertices));
}
BENCHMARK(BM_ConvertSplinesOnly)->Unit(benchmark::kMillisecond)->Iterations(3);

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
  std::int64_t converted = 0;
  for (auto _ : state) {
    const QString dxf = DXF_Module::Do_Open_DWg_File(dwg);
    if (dxf.isEmpty()) state.SkipWithError("not converted");
    // A converted file holds the drawing.
    converted += !dxf.isEmpty() && QFileInfo(dxf).size() > 0 ? 1 : 0;
    DXF_Module::Delete_Converted(dxf);
  }
  DXF_Module::DwgToDxfFI.clear();
  BenchMain::Did(state, "converted", static_cast<double>(converted));
}
BENCHMARK(BM_ConvertOneDwg)->Unit(benchmark::kMillisecond)->Iterations(50);
#endif

BENCHMARK(BM_ReadSplines)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadSplinesAsPolylines)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadPatternHatches)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadPatternHatchesAsLines)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

namespace {
const BenchMain::Stage stage{[] {
  Services::install(std::make_unique<BenchDxfDefaultServices>());
  static QTemporaryDir dir;
  g_dir = &dir;
  static std::vector<QByteArray> splines;
  g_splines = &splines;
  WriteFiles("splines.dxf", "splines_r12.dxf", kSplines, Spline);
  WriteFiles("hatches.dxf", "hatches_r12.dxf", kHatches, Hatch);
}};
}  // namespace

}  // namespace bench_dxf_convert
