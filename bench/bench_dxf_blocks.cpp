// Block insertions read into a headless drawing: 10 000 INSERTs of a block
// of 10 LINEs, and one INSERT of a one-LINE block in 1 000 columns by 100
// rows (100 000 copies each), beside the yardstick of the same 100 000
// lines written as LINE entities; grids of 300 by 300 cells of a block of
// one ellipse and of one text, with the heap each copy holds; grids of
// grids cut at the drawing's cap, and grids of texts under turned single
// insertions and of dimensions.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <algorithm>
#include <cstdio>

#include "BenchDxf.h"
#include "BenchMain.h"
#include "app/Module1_Open.h"
#include "app/Startup.h"
#include "app/Tarnwick.h"
#include "dxf/DXF_Module.h"
#include "platform/Services.h"
#include "ui/WDessinWindow.h"

namespace bench_dxf_blocks {

namespace {

constexpr int kCopies = 100000;

QTemporaryDir* g_dir = nullptr;
QString FilePath(const char* name) { return QDir(g_dir->path()).filePath(name); }

class Writer {
 public:
  void Pair(int code, const QByteArray& value) {
    out += QByteArray::number(code).rightJustified(3, ' ') + "\n" + value + "\n";
  }
  void Num(int code, double v) { Pair(code, QByteArray::number(v, 'f', 6)); }
  void Line(double x1, double y1, double x2, double y2) {
    Pair(0, "LINE");
    Pair(8, "0");
    Num(10, x1);
    Num(20, y1);
    Pair(30, "0.0");
    Num(11, x2);
    Num(21, y2);
    Pair(31, "0.0");
  }
  void Save(const char* name) {
    QFile file(FilePath(name));
    file.open(QIODevice::WriteOnly);
    file.write(out);
  }
  QByteArray out;
};

// A block's header, at the origin.
void BeginBlock(Writer& w, const char* name) {
  w.Pair(0, "BLOCK");
  w.Pair(2, name);
  w.Num(10, 0);
  w.Num(20, 0);
}

// The BLOCKS section ended and the ENTITIES section opened.
void OpenEntities(Writer& w) {
  w.Pair(0, "ENDSEC");
  w.Pair(0, "SECTION");
  w.Pair(2, "ENTITIES");
}

// A BLOCKS section of one block of lines (ends every 0.2 up, 2 long), and
// the ENTITIES section opened.
void Blocks(Writer& w, const char* name, int lines) {
  w.Pair(0, "SECTION");
  w.Pair(2, "BLOCKS");
  BeginBlock(w, name);
  for (int k = 0; k < lines; ++k) w.Line(0, k * 0.2, 2, k * 0.2);
  w.Pair(0, "ENDBLK");
  OpenEntities(w);
}

// A BLOCKS section of one block holding the entity text given, and the
// ENTITIES section opened.
void OneEntityBlock(Writer& w, const char* name, const QByteArray& entity) {
  w.Pair(0, "SECTION");
  w.Pair(2, "BLOCKS");
  BeginBlock(w, name);
  w.out += entity;
  w.Pair(0, "ENDBLK");
  OpenEntities(w);
}

void Insert(Writer& w, const char* name, double x, double y) {
  w.Pair(0, "INSERT");
  w.Pair(8, "0");
  w.Pair(2, name);
  w.Num(10, x);
  w.Num(20, y);
  w.Pair(30, "0.0");
}

// An insertion of the block at (0, 0) set out as a grid of columns by rows,
// spaced dx by dy.
void InsertGrid(Writer& w, const char* name, const char* columns, const char* rows, double dx,
                double dy) {
  Insert(w, name, 0, 0);
  w.Pair(70, columns);
  w.Pair(71, rows);
  w.Num(44, dx);
  w.Num(45, dy);
}

void End(Writer& w, const char* file) {
  w.Pair(0, "ENDSEC");
  w.Pair(0, "EOF");
  w.Save(file);
}

void WriteFiles() {
  {
    // The yardstick: the lines themselves.
    Writer w;
    w.Pair(0, "SECTION");
    w.Pair(2, "ENTITIES");
    for (int i = 0; i < kCopies; ++i)
      w.Line(i % 1000 * 3, i / 1000 * 3, i % 1000 * 3 + 2, i / 1000 * 3);
    End(w, "lines.dxf");
  }
  {
    Writer w;
    Blocks(w, "TEN", 10);
    for (int i = 0; i < kCopies / 10; ++i) Insert(w, "TEN", i % 100 * 3, i / 100 * 3);
    End(w, "inserts.dxf");
  }
  {
    Writer w;
    Blocks(w, "ONE", 1);
    InsertGrid(w, "ONE", "1000", "100", 3, 3);
    End(w, "grid.dxf");
  }
  // 300 columns by 300 rows of one whole turned ellipse, and of one text.
  const auto grid = [](const char* file, const QByteArray& entity) {
    Writer w;
    OneEntityBlock(w, "ONE", entity);
    InsertGrid(w, "ONE", "300", "300", 10, 10);
    End(w, file);
  };
  grid("ellipse_grid.dxf",
       "  0\nELLIPSE\n  8\n0\n 10\n2\n 20\n2\n 30\n0\n 11\n3\n 21\n1\n 31\n0\n"
       " 40\n0.5\n 41\n0\n 42\n6.283185307179586\n");
  grid("text_grid.dxf", "  0\nTEXT\n  8\n0\n 10\n1\n 20\n1\n 30\n0\n 40\n2.5\n  1\nRoom 101\n");
  {
    // A billion rows and columns: the drawing's cap ends it.
    Writer w;
    Blocks(w, "ONE", 1);
    InsertGrid(w, "ONE", "1e9", "1e9", 2, 2);
    End(w, "huge.dxf");
  }
  // A grid of grids: a block of one line (and what more is given) set out
  // 100 by 100 in another block, that one set out 100 by 100: a hundred
  // million cells from a file of a few hundred bytes, cut at the objects a
  // drawing holds.
  const auto nested = [&](const char* file, const char* more) {
    Writer w;
    w.Pair(0, "SECTION");
    w.Pair(2, "BLOCKS");
    BeginBlock(w, "ONE");
    w.Line(0, 0, 2, 0);
    w.out += more;
    w.Pair(0, "ENDBLK");
    BeginBlock(w, "ROW");
    InsertGrid(w, "ONE", "100", "100", 3, 3);
    w.Pair(0, "ENDBLK");
    OpenEntities(w);
    InsertGrid(w, "ROW", "100", "100", 400, 400);
    End(w, file);
  };
  nested("nested.dxf", "");
  {
    // A text and a paragraph under 20 single insertions, each turned and
    // scaled its own way, in a block set out 100 by 100: 400 000 copies.
    Writer w;
    w.Pair(0, "SECTION");
    w.Pair(2, "BLOCKS");
    BeginBlock(w, "TAG");
    w.out +=
        "  0\nTEXT\n  8\n0\n 10\n0\n 20\n1.5\n 30\n0\n 40\n0.4\n  1\nR12\n"
        "  0\nMTEXT\n  8\n0\n 10\n0\n 20\n1\n 30\n0\n 40\n0.4\n 41\n3\n 71\n1\n"
        "  1\nRoom\\P101\n";
    w.Pair(0, "ENDBLK");
    BeginBlock(w, "ROOM");
    for (int k = 0; k < 20; ++k) {
      Insert(w, "TAG", k % 5 * 4, k / 5 * 4);
      w.Num(41, 1 + k * 0.05);
      w.Num(42, 1 + k * 0.05);
      w.Num(50, k * 17);
    }
    w.Pair(0, "ENDBLK");
    OpenEntities(w);
    InsertGrid(w, "ROOM", "100", "100", 30, 30);
    End(w, "turned_texts.dxf");
  }
  {
    // A block of ten dimensions, each an insertion of the block of a line,
    // a text and an arrow, set out 100 by 100: 300 000 copies.
    Writer w;
    w.Pair(0, "SECTION");
    w.Pair(2, "BLOCKS");
    BeginBlock(w, "*D1");
    w.Line(0, 0, 2, 0);
    w.out +=
        "  0\nTEXT\n  8\n0\n 10\n1\n 20\n0.3\n 30\n0\n 40\n0.2\n  1\n2.00\n"
        "  0\nSOLID\n  8\n0\n 10\n0\n 20\n0\n 11\n0.2\n 21\n0.05\n 12\n0.2\n"
        " 22\n-0.05\n 13\n0.2\n 23\n-0.05\n";
    w.Pair(0, "ENDBLK");
    BeginBlock(w, "DIMS");
    for (int k = 0; k < 10; ++k) {
      w.Pair(0, "DIMENSION");
      w.Pair(8, "0");
      w.Pair(2, "*D1");
      w.Num(10, k * 3);
      w.Num(20, 0);
    }
    w.Pair(0, "ENDBLK");
    OpenEntities(w);
    InsertGrid(w, "DIMS", "100", "100", 40, 5);
    End(w, "dimensions.dxf");
  }
  // The same with a circle, a text and a polyline of four points besides.
  nested("nested_mixed.dxf",
         "  0\nCIRCLE\n  8\n0\n 10\n1\n 20\n1\n 30\n0\n 40\n0.5\n"
         "  0\nTEXT\n  8\n0\n 10\n0\n 20\n1.5\n 30\n0\n 40\n0.4\n  1\nR12\n"
         "  0\nLWPOLYLINE\n  8\n0\n 90\n4\n 70\n1\n 10\n0\n 20\n0\n 10\n2\n 20\n0\n"
         " 10\n2\n 20\n2\n 10\n0\n 20\n2\n");
}

// The heap in use now (the main arena's, where the import runs).
double HeapBytes() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd);
}

void Read(benchmark::State& state, const char* name, int copies = kCopies) {
  std::int64_t read = 0;
  double held = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Ref<WDessin> d = BenchDxfDrawing(FilePath(name));
    const double before = HeapBytes();
    state.ResumeTiming();
    DXF_Module::Read_DXF_File();
    DXF_Module::End_Read_DXF_File();
    benchmark::DoNotOptimize(d->Dim_Liste);
    state.PauseTiming();
    held = HeapBytes() - before;
    if (d->Dim_Liste != copies) state.SkipWithError("copies lost");
    read += d->Dim_Liste;
    Module1::FDessin = nullptr;
    d->Event_Closing();
    d = Ref<WDessin>();
    state.ResumeTiming();
  }
  BenchMain::Did(state, "objects_read", static_cast<double>(read));
  // What the drawing holds for each object, once read and finished.
  state.counters["heap_bytes_per_object"] = held / std::max(copies, 1);
}

// The whole opening as File > Open does it: the options, the reading, the
// finishing, the first undo snapshot and the window's first picture.
void Open(benchmark::State& state, const char* name, int copies) {
  std::int64_t read = 0;
  for (auto _ : state) {
    Module1::FDessin = nullptr;
    Module1::Do_OpenFile(FilePath(name));
    state.PauseTiming();
    WDessin* d = Module1::FDessin;
    if (!d || d->Dim_Liste != copies) state.SkipWithError("copies lost");
    if (d) read += d->Dim_Liste;
    Module1::FDessin = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* window = dynamic_cast<WDessinWindow*>(w)) window->CloseWindow();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  BenchMain::Did(state, "objects_read", static_cast<double>(read));
}

void BM_ReadLines100k(benchmark::State& state) { Read(state, "lines.dxf"); }
void BM_ReadInserts10kOfTen(benchmark::State& state) { Read(state, "inserts.dxf"); }
void BM_ReadGrid1000x100(benchmark::State& state) { Read(state, "grid.dxf"); }
void BM_ReadEllipseGrid300x300(benchmark::State& state) { Read(state, "ellipse_grid.dxf", 90000); }
void BM_ReadTextGrid300x300(benchmark::State& state) { Read(state, "text_grid.dxf", 90000); }
// Every cell makes its copy, up to the objects a drawing holds.
void BM_ReadBillionCellsToCap(benchmark::State& state) { Read(state, "huge.dxf", 2000000); }

void BM_ReadNestedGridToCap(benchmark::State& state) { Read(state, "nested.dxf", 2000000); }
void BM_ReadNestedMixedGridToCap(benchmark::State& state) {
  Read(state, "nested_mixed.dxf", 2000000);
}

// Each copy of a nested insertion is measured or sampled once for all the
// cells of the grids around it.
void BM_ReadTurnedTextInsertions(benchmark::State& state) {
  Read(state, "turned_texts.dxf", 400000);
}
void BM_ReadDimensionGrid(benchmark::State& state) { Read(state, "dimensions.dxf", 300000); }

void BM_OpenBillionCellsToCap(benchmark::State& state) { Open(state, "huge.dxf", 2000000); }
void BM_OpenNestedMixedGridToCap(benchmark::State& state) {
  Open(state, "nested_mixed.dxf", 2000000);
}
void BM_OpenLines100k(benchmark::State& state) { Open(state, "lines.dxf", kCopies); }

BENCHMARK(BM_ReadLines100k)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReadInserts10kOfTen)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReadGrid1000x100)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReadEllipseGrid300x300)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadTextGrid300x300)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadBillionCellsToCap)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenLines100k)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OpenBillionCellsToCap)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadNestedGridToCap)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadNestedMixedGridToCap)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OpenNestedMixedGridToCap)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ReadTurnedTextInsertions)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadDimensionGrid)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

namespace {
const BenchMain::Stage stage{[] {
  Services::install(std::make_unique<BenchDxfOpenServices>());
  static QTemporaryDir dir;
  g_dir = &dir;
  WriteFiles();
}};
}  // namespace

}  // namespace bench_dxf_blocks
