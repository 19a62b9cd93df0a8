// POLYLINEs read into a headless drawing: one polyline of 100 000 vertices
// and one of 200 000 (twice the time if the reading is linear), a polyface
// mesh of 200 000 faces (goal: under 1 s), beside the yardstick of 100 000
// LINE entities; and a polygon of 20 000 points given its points one by one
// (its bounds worked out at each) beside all at once.
#include <benchmark/benchmark.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <cstdio>

#include "BenchDxf.h"
#include "BenchMain.h"
#include "app/Startup.h"
#include "app/Tarnwick.h"
#include "document/DocumentEdit.h"
#include "dxf/DXF_Module.h"
#include "objects/Objet_Dessin.h"
#include "platform/Services.h"

namespace bench_dxf_polyline {

namespace {

// Times DXF reading and polygon building on input it generates itself. A stage object installs the
// services, makes a temporary directory and writes the DXF files there through Writer, which
// gathers group code and value pairs in memory and saves them in one go. Each reading benchmark
// then loads one of those files into a fresh drawing per iteration, with set-up and closing
// outside the timing. The polygon benchmarks use no file. The directory pointer is shared by
// writers and readers, so it must be set before either asks for a path.
class BenchServices : public BenchQuietServices {
 public:
  void ShowMessage(const QString& text) override {
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
  }
  // Shows nothing and returns at once, so no dialog can hold up a run; 0 equals QDialog::Rejected.
  int RunModal(QDialog&) override { return 0; }
};

// Not owned: it points at the static directory in the stage below, and is null until that stage
// has run.
QTemporaryDir* g_dir = nullptr;
QString FilePath(const char* name) { return QDir(g_dir->path()).filePath(name); }

class Writer {
 public:
  void Pair(int code, const QByteArray& value) {
    // The code is padded to three columns and the value gets its own line, so code 8 with "0"
    // gives "  8", then "0".
    out += QByteArray::number(code).rightJustified(3, ' ') + "\n" + value + "\n";
  }
  // Fixed notation with six decimals, so large coordinates never turn into exponents.
  void Num(int code, double v) { Pair(code, QByteArray::number(v, 'f', 6)); }
  // Leaves the vertex open: pairs written next, such as a bulge or face indices, belong to it
  // until the next code 0.
  void Vertex(double x, double y, int flags = 0) {
    Pair(0, "VERTEX");
    Pair(8, "0");
    Num(10, x);
    Num(20, y);
    Pair(30, "0.0");
    if (flags) Pair(70, QByteArray::number(flags));
  }
  void Save(const char* name) {
    // Wraps what was gathered in the section's start and end and keeps the result in out, so call
    // it once, last.
    out = "  0\nSECTION\n  2\nENTITIES\n" + out + "  0\nENDSEC\n  0\nEOF\n";
    QFile file(FilePath(name));
    file.open(QIODevice::WriteOnly);
    file.write(out);
  }
  QByteArray out;
};

// One polyline zigzagging over n vertices, every tenth segment bulged.
void WritePolyline(const char* name, int n) {
  Writer w;
  w.Pair(0, "POLYLINE");
  w.Pair(8, "0");
  w.Pair(66, "1");
  w.Pair(70, "0");
  for (int k = 0; k < n; ++k) {
    w.Vertex(k * 0.5, k % 2 ? 1 : 0);
    // Code 42 is the bulge of the segment starting at the vertex just written: k = 5, 15, 25 and
    // so on.
    if (k % 10 == 5) w.Num(42, 0.3);
  }
  w.Pair(0, "SEQEND");
  w.Save(name);
}

// A mesh over a grid of points, two triangles or one square per cell.
void WriteMesh(const char* name, int faces) {
  const int columns = 400;
  const int rows = faces / columns / 2 + 1;
  Writer w;
  w.Pair(0, "POLYLINE");
  w.Pair(8, "0");
  w.Pair(66, "1");
  w.Pair(70, "64");
  // Points go out row by row, columns + 1 to a row, before any face; the index arithmetic below
  // relies on this order. 192 marks a mesh point, while a face record carries 128 alone.
  for (int r = 0; r <= rows; ++r)
    for (int c = 0; c <= columns; ++c) w.Vertex(c, r, 192);
  int made = 0;
  for (int r = 0; r < rows && made < faces; ++r) {
    for (int c = 0; c < columns && made < faces; ++c) {
      // Corner numbers count from 1 in the order written. For r = 0, c = 0 they are a = 1, b = 2,
      // d = 402, e = 403, and a, b, e, d goes round the cell.
      const int a = r * (columns + 1) + c + 1, b = a + 1, d = a + columns + 1, e = d + 1;
      if ((r + c) % 3 == 0) {
        w.Vertex(0, 0, 128);
        w.Pair(71, QByteArray::number(a));
        w.Pair(72, QByteArray::number(b));
        w.Pair(73, QByteArray::number(e));
        w.Pair(74, QByteArray::number(d));
        ++made;
      } else {
        // The two triangles share the diagonal from a to e, and each needs a face record of its
        // own.
        w.Vertex(0, 0, 128);
        w.Pair(71, QByteArray::number(a));
        w.Pair(72, QByteArray::number(b));
        w.Pair(73, QByteArray::number(e));
        w.Vertex(0, 0, 128);
        w.Pair(71, QByteArray::number(a));
        w.Pair(72, QByteArray::number(e));
        w.Pair(73, QByteArray::number(d));
        made += 2;
      }
    }
  }
  w.Pair(0, "SEQEND");
  w.Save(name);
}

void WriteLines(const char* name, int n) {
  Writer w;
  for (int i = 0; i < n; ++i) {
    w.Pair(0, "LINE");
    w.Pair(8, "0");
    // Integer arithmetic lays the lines out 1000 to a row: i = 1234 runs from (702, 3) to (704,
    // 3), leaving a gap of 1 before the next.
    w.Num(10, i % 1000 * 3);
    w.Num(20, i / 1000 * 3);
    w.Pair(30, "0.0");
    w.Num(11, i % 1000 * 3 + 2);
    w.Num(21, i / 1000 * 3);
    w.Pair(31, "0.0");
  }
  w.Save(name);
}

void Read(benchmark::State& state, const char* name) {
  std::int64_t objects = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Ref<WDessin> d = BenchDxfDrawing(FilePath(name));
    state.ResumeTiming();
    DXF_Module::Read_DXF_File();
    DXF_Module::End_Read_DXF_File();
    benchmark::DoNotOptimize(d->Dim_Liste);
    state.PauseTiming();
    // Overwritten each time, so the figure reported is the last iteration's count, not a sum.
    objects = d->Dim_Liste;
    // An empty drawing would otherwise pass for a very fast read.
    if (objects == 0) state.SkipWithError("nothing read");
    CloseBenchDxfDrawing(d);
    state.ResumeTiming();
  }
  BenchMain::Did(state, "objects", static_cast<double>(objects));
}

void BM_ReadLines100k(benchmark::State& state) { Read(state, "lines.dxf"); }
void BM_ReadPolyline100kVertices(benchmark::State& state) { Read(state, "poly100k.dxf"); }
void BM_ReadPolyline200kVertices(benchmark::State& state) { Read(state, "poly200k.dxf"); }
void BM_ReadMesh200kFaces(benchmark::State& state) { Read(state, "mesh.dxf"); }

// A polygon of n points added as the reader once added them, point by
// point, and as it adds them now, all at once.
void Polygon(benchmark::State& state, bool pointByPoint) {
  const int n = 20000;
  std::int64_t vertices = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Ref<WDessin> d = NewBenchDrawing();
    state.ResumeTiming();
    DocumentEdit edit(*d, DocumentEdit::Quiet);
    // This call gives the polygon its first point, (0, 0), which is why the loop below starts at k
    // = 1.
    d->Add_Polygon(0, 0, ObjectStyle{});
    // The list counts from 1, so the index Dim_Liste is the object just added.
    Objet_Dessin& p = *d->Liste_Objet[d->Dim_Liste];
    if (pointByPoint) {
      for (int k = 1; k < n; ++k) d->Add_PointToPolygon(k, k % 2);
    } else {
      std::vector<double> xs(n), ys(n);
      for (int k = 0; k < n; ++k) {
        xs[k] = k;
        ys[k] = k % 2;
      }
      p.LPointsX = xs;
      p.LPointsY = ys;
      // The coordinates were assigned directly, so the bounds are worked out here, once for the
      // whole polygon.
      p.Min_Max();
    }
    benchmark::DoNotOptimize(p.Max_x);
    state.PauseTiming();
    // Summed over the iterations, unlike the object count of the reading benchmarks.
    vertices += p.LPointsX.Count();
    d->Event_Closing();
    d = Ref<WDessin>();
    state.ResumeTiming();
  }
  BenchMain::Did(state, "vertices", static_cast<double>(vertices));
}
void BM_Polygon20kPointByPoint(benchmark::State& state) { Polygon(state, true); }
void BM_Polygon20kAtOnce(benchmark::State& state) { Polygon(state, false); }

BENCHMARK(BM_ReadLines100k)->Unit(benchmark::kMillisecond)->Iterations(5);
// Read against each other: each the least of five runs.
BENCHMARK(BM_ReadPolyline100kVertices)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Apply(BenchMain::LeastOf);
BENCHMARK(BM_ReadPolyline200kVertices)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Apply(BenchMain::LeastOf);
BENCHMARK(BM_ReadMesh200kFaces)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Polygon20kPointByPoint)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Polygon20kAtOnce)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

namespace {
// The order matters: the writers build their paths from g_dir, so it is set first. The directory
// is static so that it outlives this function and the files are still there when the benchmarks
// read them.
const BenchMain::Stage stage{[] {
  Services::install(std::make_unique<BenchServices>());
  static QTemporaryDir dir;
  g_dir = &dir;
  WriteLines("lines.dxf", 100000);
  WritePolyline("poly100k.dxf", 100000);
  WritePolyline("poly200k.dxf", 200000);
  WriteMesh("mesh.dxf", 200000);
}};
}  // namespace

}  // namespace bench_dxf_polyline
