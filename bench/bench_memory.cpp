// What a drawing holds per object once it is opened from its file: the heap
// each object of the site plan's kinds takes (lines, circles, arcs, closed
// polylines, texts; 20 000 of one kind read from a native file), as read
// and after the first paint of the canvas's picture, and the resident size
// of the process after opening the whole 100 000-object site plan, as the
// application holds it after loading.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <fstream>

#include "BenchDrawing.h"
#include "document/CanvasRenderer.h"
#include "document/WDessin.h"
#include "fileformat/DocumentFile.h"
#include "platform/Picture.h"

namespace bench_memory {

namespace {

QTemporaryDir* g_dir = nullptr;

double HeapBytes() {
  const struct mallinfo2 m = mallinfo2();
  return static_cast<double>(m.uordblks + m.hblkhd);
}

double ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// The site plan's objects of one kind only (all of them when kind < 0), as
// MakeSitePlanDrawing adds them, n in all.
Ref<WDessin> SitePlanOfKind(int kind, long n) {
  Ref<WDessin> d = NewBenchDrawing();
  long added = 0;
  const std::vector<SitePlanItem> items = SitePlanItems(kind < 0 ? n : 5 * n);
  for (const SitePlanItem& it : items) {
    if (kind >= 0 && it.kind != kind) continue;
    if (added++ == n) break;
    AddSitePlanItem(*d, it);
  }
  DocumentEdit(*d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint).Set_Run(0, 1, d->Dim_Liste);
  d->Reset_UndoData();
  return d;
}

// The file of the site plan's objects of the kind, written once.
QString FileOfKind(int kind, long n) {
  const QString path = QDir(g_dir->path()).filePath(QString("kind%1-%2.twkd").arg(kind).arg(n));
  if (!QFileInfo::exists(path)) {
    Ref<WDessin> d = SitePlanOfKind(kind, n);
    Module1::Activ_FDessin = d.get();
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && DocumentFile::Write_Document(*d, file, false))
      file.commit();
    Module1::Activ_FDessin = nullptr;
    d->Event_Closing();
  }
  return path;
}

// Opens the kind's file (once per iteration) and reports the heap per
// object as read and after the first paint at zoom 0.2.
void BM_HeapPerObject(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  const long n = state.range(1);
  const QString path = FileOfKind(kind, n);
  double read = 0, painted = 0;
  std::int64_t objects = 0;
  for (auto _ : state) {
    malloc_trim(0);
    const double before = HeapBytes();
    Ref<WDessin> d = NewBenchDrawing();
    DocumentFile::Open_File(*d, QFileInfo(path), false);
    if (d->Dim_Liste != n) state.SkipWithError("objects lost");
    objects += d->Dim_Liste;
    const double opened = HeapBytes();
    d->view().PlaceCanvas(0, 0, 829, 473);
    d->display.Coef_Zoom = 0.2;
    d->UpDate_Coef_Zoom(1, 0, 0);
    {
      CanvasRenderer r(*d);
      Picture canvas(d->view().CanvasWidth(), d->view().CanvasHeight());
      const double pictures = HeapBytes();
      r.Canvas1_Paint(canvas.graphics());
      painted = (HeapBytes() - pictures + opened - before) / static_cast<double>(n);
    }
    read = (opened - before) / static_cast<double>(n);
    d->Event_Closing();
  }
  BenchMain::Did(state, "objects_read", static_cast<double>(objects));
  BenchMain::Did(state, "B_read", read);
  state.counters["B_painted"] = painted;
}

// The whole site plan opened in a process that holds nothing else of its
// own: the resident size after loading, and after the first paint.
void BM_SitePlanResident(benchmark::State& state) {
  const long n = state.range(0);
  const QString path = FileOfKind(-1, n);
  double opened = 0, painted = 0;
  std::int64_t objects = 0;
  for (auto _ : state) {
    malloc_trim(0);
    Ref<WDessin> d = NewBenchDrawing();
    DocumentFile::Open_File(*d, QFileInfo(path), false);
    if (d->Dim_Liste != n) state.SkipWithError("objects lost");
    objects += d->Dim_Liste;
    opened = ResidentBytes();
    d->view().PlaceCanvas(0, 0, 829, 473);
    d->display.Coef_Zoom = 0.2;
    d->UpDate_Coef_Zoom(1, 0, 0);
    {
      CanvasRenderer r(*d);
      Picture canvas(d->view().CanvasWidth(), d->view().CanvasHeight());
      r.Canvas1_Paint(canvas.graphics());
      painted = ResidentBytes();
    }
    d->Event_Closing();
  }
  BenchMain::Did(state, "objects_read", static_cast<double>(objects));
  BenchMain::Did(state, "MiB_opened", opened / 1048576);
  state.counters["MiB_painted"] = painted / 1048576;
}

// Kinds as SitePlanItem::Kind numbers them: line, circle, arc, polyline, text.
BENCHMARK(BM_HeapPerObject)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {20000}})
    ->ArgNames({"kind", "n"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_SitePlanResident)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

namespace {
const BenchMain::Stage stage{[] {
  static QTemporaryDir dir;
  g_dir = &dir;
}};
}  // namespace

}  // namespace bench_memory
