// Costs of the symbol library palette: expanding a folder of 2 000 library
// files in the palette's tree beside QDir::entryInfoList of the folder;
// opening a library of 500 symbols from the tree beside reading the same
// file into a drawing; dropping a symbol of 10 000 objects into a drawing
// of 100 000 beside one undo snapshot of that drawing.
#include <benchmark/benchmark.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QMimeData>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTreeWidget>
#include <memory>

#include "BenchDrawing.h"
#include "app/Startup.h"
#include "app/Tarnwick.h"
#include "core/Module1.h"
#include "document/DocumentEdit.h"
#include "document/Pallet_Library.h"
#include "document/WDessin.h"
#include "fileformat/DocumentFile.h"
#include "objects/Undo_Data.h"
#include "palettes/Pallet_LibraryWindow.h"

namespace bench_library {

namespace {

// Set by the stage's first function and nulled by its last. The helpers below dereference it
// without a check, so they may run only between the two.
QTemporaryDir* g_root = nullptr;

// The folder is filled on the first call only; later calls find it and return its path, so the
// palette and the plain listing work on the same 2 000 small files.
QString FolderOfLibraries() {
  const QString folder = g_root->filePath("many");
  if (!QDir(folder).exists()) {
    QDir().mkpath(folder);
    for (int i = 0; i < 2000; ++i) {
      QFile f(QDir(folder).filePath(QStringLiteral("Library %1.twkd").arg(i)));
      if (f.open(QIODevice::WriteOnly)) f.write("TWKD\n");
    }
  }
  return folder;
}

// Written once, on the first call: 500 layers, each given a line and a rectangle that are then
// grouped. Both opening benchmarks read this one file.
QString LibraryOfSymbols() {
  const QString path = g_root->filePath("Symbols.twkd");
  if (!QFile::exists(path)) {
    Ref<WDessin> d = Pallet_Library::NewLibraryDrawing();
    while (d->drawing.Tab_Layers.Count() < 500) d->New_Layer(false, true);
    for (long k = 0; k < 500; ++k) {
      d->drawing.Actif_Layer = k;
      // Symbols stand 20 apart and are 10 wide, so they never overlap: k = 3 spans x from 60 to
      // 70, and k = 4 starts at 80.
      const double x = 20.0 * static_cast<double>(k);
      DocumentEdit edit(*d, DocumentEdit::Quiet);
      d->Add_Line(x, 0, x + 10, 10, ObjectStyle{.width = 1});
      d->Add_Rect(x, 0, x + 10, 10, ObjectStyle{.width = 1});
      // Dim_Liste is read after both adds, so the index follows the pair just made as the list
      // grows.
      d->Hierarchise_Objets(d->Dim_Liste - 1);
    }
    // The loop leaves layer 499 active; the file is to be written with the first one active.
    d->drawing.Actif_Layer = 0;
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) DocumentFile::Write_Document(*d, f, false);
  }
  return path;
}

void BM_ExpandFolder(benchmark::State& state) {
  Pallet_Library& palette = *Module1::mPallet_Library;
  Pallet_LibraryWindow* window = Pallet_LibraryWindow::Shared();
  palette.initial_folder = FolderOfLibraries();
  std::int64_t shown = 0;
  for (auto _ : state) {
    window->TreeReset(true);
    const QTreeWidgetItem* top = window->tree()->topLevelItem(0);
    // A tree without a top item counts as 0. With every file shown, five passes add up to 10 000.
    shown += top ? top->childCount() : 0;
  }
  BenchMain::Did(state, "entries_shown", static_cast<double>(shown));
}

void BM_ExpandFolder_EntryInfoList(benchmark::State& state) {
  const QString folder = FolderOfLibraries();
  std::int64_t listed = 0;
  for (auto _ : state) {
    // The QDir is made anew in each pass, so no listing cached in an earlier object is reused.
    const QFileInfoList list =
        QDir(folder).entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot);
    benchmark::DoNotOptimize(list.size());
    listed += list.size();
  }
  BenchMain::Did(state, "entries_listed", static_cast<double>(listed));
}

void BM_OpenLibrary(benchmark::State& state) {
  Pallet_Library& palette = *Module1::mPallet_Library;
  const QString path = LibraryOfSymbols();
  for (auto _ : state) {
    // Every pass opens the same path, so the remembered one is emptied first to give each pass the
    // same start.
    palette.previousPath.clear();
    palette.ListBox1_SelectionChanged(path, true, false);
    benchmark::DoNotOptimize(palette.ListBox2.size());
  }
  // The size after the last pass, not a sum over the passes as in the other counts.
  BenchMain::Did(state, "symbols", static_cast<double>(palette.ListBox2.size()));
}

void BM_OpenLibrary_OpenFile(benchmark::State& state) {
  const QString path = LibraryOfSymbols();
  std::int64_t read = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Each pass reads into a fresh drawing, made while the clock is stopped, so objects of earlier
    // passes don't pile up.
    Ref<WDessin> d = Pallet_Library::NewLibraryDrawing();
    state.ResumeTiming();
    DocumentFile::Open_File(*d, QFileInfo(path), false);
    benchmark::DoNotOptimize(d->drawing.Tab_Layers.Count());
    state.PauseTiming();
    read += d->Dim_Liste;
    d->Event_Closing();
    state.ResumeTiming();
  }
  BenchMain::Did(state, "objects_read", static_cast<double>(read));
}

struct DropScene {
  Ref<WDessin> library;
  Ref<WDessin> target;
  BenchListState kept;
};

// Built on the first call and shared by the drop and its snapshot baseline, so both work on the
// same large target.
DropScene& Scene() {
  static DropScene s;
  if (!s.target) {
    s.library = Pallet_Library::NewLibraryDrawing();
    AddFourKindScene(*s.library, 10000, false);
    DocumentEdit(*s.library, DocumentEdit::NoUndo | DocumentEdit::NoRepaint)
        .Set_Run(0, 1, s.library->Dim_Liste);
    s.target = NewBenchDrawing();
    AddFourKindScene(*s.target, 100000, false);
    DocumentEdit(*s.target, DocumentEdit::NoUndo | DocumentEdit::NoRepaint)
        .Set_Run(0, 1, s.target->Dim_Liste);
    s.target->Reset_UndoData();
    // Taken last, once the list is complete and the undo data reset, because this is the state
    // every drop is taken back to.
    s.kept = BenchListState::Of(*s.target);
  }
  return s;
}

void BM_DropSymbol(benchmark::State& state) {
  DropScene& s = Scene();
  Pallet_Library& palette = *Module1::mPallet_Library;
  palette.Library_WDessin = s.library;
  s.library->drawing.Tab_Layers[0]->Fl_Visible = true;
  palette.FitPreview(149, 166);
  palette.Label3.Text = "1";
  palette.CheckBox1.Value = false;
  // Made once, outside the timing, and owned here; each drop only borrows it.
  const std::unique_ptr<QMimeData> data(Pallet_Library::DragData(0));
  std::int64_t dropped = 0;
  for (auto _ : state) {
    s.target->Canvas1_DropObject(*data, 300, 200);
    state.PauseTiming();
    // The kept list has one slot more than there are objects, hence the - 1: 100 000 objects take
    // 100 001 slots.
    dropped += s.target->Dim_Liste - static_cast<std::int64_t>(s.kept.objects.size() - 1);
    {
      // Without this restore each drop would meet a larger drawing than the one before. The inner
      // block ends the edit before the undo data is reset.
      DocumentEdit edit(*s.target, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
      s.kept.RestoreInto(edit);
      edit.Set_Selection(CheckedArray<std::int64_t>(0), 0);
    }
    s.target->Reset_UndoData();
    state.ResumeTiming();
  }
  // The palette outlives this benchmark, so it must not keep holding the scene's library.
  palette.Library_WDessin = nullptr;
  BenchMain::Did(state, "objects_dropped", static_cast<double>(dropped));
}

void BM_DropSymbol_UndoSnapshot(benchmark::State& state) {
  TimeSnapshots(state, *Scene().target, true);
}

BENCHMARK(BM_ExpandFolder)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpandFolder_EntryInfoList)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenLibrary)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenLibrary_OpenFile)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DropSymbol)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DropSymbol_UndoSnapshot)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {
const BenchMain::Stage stage{[] {
                               Services::install(std::make_unique<BenchQuietServices>());
                               // Static, so that the directory outlives this function and g_root
                               // stays valid; its files are removed when it is destroyed at exit.
                               static QTemporaryDir root;
                               g_root = &root;
                             },
                             [] {
                               DropScene& s = Scene();
                               if (s.target) s.target->Event_Closing();
                               // Assigning an empty scene lets go of the drawings here, after the
                               // target is closed, and not during static destruction after main.
                               s = DropScene();
                               delete Pallet_LibraryWindow::Existing();
                               g_root = nullptr;
                             }};
}  // namespace

}  // namespace bench_library
