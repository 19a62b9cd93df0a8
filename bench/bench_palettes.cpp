// Costs of the text, edit and pointer-position palettes on drawings of
// 10 000 and 100 000 objects: one pointer move with the pointer window
// shown beside the same move with it hidden; the edit palette's "<" and ">"
// with everything selected and a Return on a 10 000-point polygon, beside
// one undo snapshot of the same drawing; selecting one text with the text
// palette shown.
#include <benchmark/benchmark.h>

#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <map>
#include <memory>

#include "BenchDrawing.h"
#include "app/MenuDescription.h"
#include "app/Startup.h"
#include "app/Tarnwick.h"
#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "document/DocumentEdit.h"
#include "document/Text_Palette.h"
#include "document/WDessin.h"
#include "document/WMousePosition.h"
#include "palettes/Edit_PaletteWindow.h"
#include "palettes/Text_PaletteWindow.h"
#include "palettes/WMousePositionWindow.h"
#include "platform/Services.h"

namespace bench_palettes {

namespace {

std::map<long, Ref<WDessin>> g_drawings;

void Check(const char* item, bool on) {
  if (QAction* a = MenuBar::Item(item)) a->setChecked(on);
}

// n scattered objects and, last, one text.
WDessin& DrawingOf(long n) {
  Ref<WDessin>& d = g_drawings[n];
  if (!d) {
    d = NewBenchDrawing();
    AddFourKindScene(*d, n, false);
    BenchBuilding(*d)->Add_String("Note", 100, 100, TextFormat{}, ObjectStyle{.lineColour = 7});
    d->Hierarchise_Objets(1);
    d->Reset_UndoData();
  }
  Module1::Activ_FDessin = d.get();
  return *d;
}

void SelectAll(WDessin& d) {
  const std::int64_t n = d.Dim_Liste;
  CheckedArray<std::int64_t> selected(n);
  for (std::int64_t i = 1; i <= n; ++i) {
    d.Liste_Objet[i]->isSelected = true;
    selected[i] = i;
  }
  DocumentEdit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint).Set_Selection(selected, n);
  d.gesture.Num_Displayed = n;
}

void BM_Snapshot(benchmark::State& state) {
  WDessin& d = DrawingOf(state.range(0));
  TimeSnapshots(state, d, false);
}

// range(1): the pointer window shown (1) or hidden (0).
void BM_PointerMove(benchmark::State& state) {
  WDessin& d = DrawingOf(state.range(0));
  d.Deselect_All(false);
  const bool shown = state.range(1) != 0;
  Check("WindowsMouseposition", shown);
  if (WMousePositionWindow* w = WMousePositionWindow::Shared()) w->setVisible(shown);
  Module1::mTools_Palette->Set_Tool(Tool::FromNumber(0));
  PointerAside(d);
  std::int64_t i = 0, followed = 0;
  for (auto _ : state) {
    const std::int64_t x = 20 + (i * 37) % 780;
    const std::int64_t y = 462 + (i % 2);
    ++i;
    followed += MovePointer(d, x, y) ? 1 : 0;
    benchmark::DoNotOptimize(d.snap.Last_Attirant);
  }
  d.Canvas1_MouseExit();
  Check("WindowsMouseposition", false);
  BenchMain::Did(state, "moves_followed", static_cast<double>(followed));
}

// "<" then ">" (two steps per run) with every object selected.
void BM_EditPaletteStep(benchmark::State& state) {
  WDessin& d = DrawingOf(state.range(0));
  SelectAll(d);
  Check("WindowsEdit", true);
  Edit_Palette& p = *Module1::mEdit_Palette;
  std::int64_t steps = 0;
  for (auto _ : state) {
    // Each press shows another of the selected objects.
    const std::int64_t shown = d.gesture.Num_Displayed;
    p.BevelButton3_Pressed();
    const std::int64_t between = d.gesture.Num_Displayed;
    p.BevelButton4_Pressed();
    steps += (between != shown ? 1 : 0) + (d.gesture.Num_Displayed != between ? 1 : 0);
  }
  d.Deselect_All(false);
  BenchMain::Did(state, "steps", static_cast<double>(steps));
}

// A 10 000-point polygon, shown in the palette.
WDessin& PolygonDrawing() {
  static Ref<WDessin> d;
  if (!d) {
    d = NewBenchDrawing();
    BenchBuilding(*d)->Add_Polygon(0, 0, ObjectStyle{.width = 1});
    for (long k = 1; k < 10000; ++k)
      d->Add_PointToPolygon(static_cast<double>(k % 100) * 10, static_cast<double>(k / 100) * 10);
    d->Liste_Objet[1]->Min_Max();
    d->Hierarchise_Objets(1);
    d->Reset_UndoData();
    g_drawings[-1] = d;
  }
  Module1::Activ_FDessin = d.get();
  return *d;
}

void BM_PolygonSnapshot(benchmark::State& state) {
  WDessin& d = PolygonDrawing();
  TimeSnapshots(state, d, false);
}

// Return with a new first x typed; the two values alternate, the step each
// run records is dropped, untimed.
void BM_EditPaletteReturn(benchmark::State& state) {
  WDessin& d = PolygonDrawing();
  Check("WindowsEdit", true);
  d.Deselect_All(false);
  d.Selectionne_Objet(1, true);
  Edit_Palette& p = *Module1::mEdit_Palette;
  const long undos = d.drawing.Array_UndoData.Count();
  long runs = 0;
  std::int64_t moved = 0;
  for (auto _ : state) {
    const double x = d.Liste_Objet[1]->LPointsX[0];
    p.EditField1.Text = runs % 2 == 0 ? "5" : "0";
    ++runs;
    d.Lit_Donnees_EditPalette();
    state.PauseTiming();
    moved += d.Liste_Objet[1]->LPointsX[0] != x ? 1 : 0;
    while (d.drawing.Array_UndoData.Count() > undos)
      d.drawing.Array_UndoData.Remove(d.drawing.Array_UndoData.LastIndex());
    state.ResumeTiming();
  }
  BenchMain::Did(state, "polygon_moved", static_cast<double>(moved));
}

// Clicking the one text of the drawing: selected, shown in the palettes.
void BM_SelectText(benchmark::State& state) {
  WDessin& d = DrawingOf(state.range(0));
  Check("WindowsText", true);
  if (Text_PaletteWindow* w = Text_PaletteWindow::Shared()) w->show();
  d.Deselect_All(false);
  std::int64_t selected = 0;
  for (auto _ : state) {
    d.Selectionne_Objet(d.Dim_Liste, true);
    d.Show_Last_Selected();
    state.PauseTiming();
    selected += d.NbSelected == 1 && d.Liste_Objet[d.Dim_Liste]->isSelected ? 1 : 0;
    d.Deselect_All(false);
    state.ResumeTiming();
  }
  BenchMain::Did(state, "texts_selected", static_cast<double>(selected));
}

BENCHMARK(BM_Snapshot)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PointerMove)
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditPaletteStep)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PolygonSnapshot)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditPaletteReturn)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_SelectText)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {
const QuietDrawingsStage stage{g_drawings};
}  // namespace

}  // namespace bench_palettes
