// Costs of Action > Hatches and Action > Textures after their dialogs, each
// beside the baseline of one undo snapshot of the same drawing (the step
// the command records): 10 000 selected rectangles in drawings of 10 000
// and 100 000 objects, all 100 000 selected, one polygon of 10 000
// vertices, and a spacing or a tile too small for its rectangle, refused.
// What a timed run adds is taken away, untimed, before the next.
#include <benchmark/benchmark.h>

#include <QtWidgets/QApplication>
#include <cmath>
#include <map>
#include <memory>

#include "BenchDrawing.h"
#include "app/Startup.h"
#include "app/Tarnwick.h"
#include "core/FactoryDefaults.h"
#include "core/Module1.h"
#include "core/THachure.h"
#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "objects/Undo_Data.h"
#include "platform/Services.h"
#include "tools/Hatches.h"

namespace bench_hatch {

namespace {

std::map<long, Ref<WDessin>> g_drawings;

// Quiet, counting the messages a refusal shows.
class CountingServices : public BenchQuietServices {
 public:
  void ShowMessage(const QString&) override { ++messages; }
  std::int64_t messages = 0;
};
CountingServices* g_services = nullptr;

// n rectangles 8 units wide on a grid of pitch 12, in one layer, so that no
// two touch: each is hatched alone, about four strokes.
WDessin& RectDrawingOf(long n) {
  Ref<WDessin>& d = g_drawings[n];
  if (!d) {
    d = NewBenchDrawing();
    const long columns = 400;
    for (long i = 0; i < n; ++i) {
      const double x = 12.0 * static_cast<double>(i % columns);
      const double y = 12.0 * static_cast<double>(i / columns);
      BenchBuilding(*d)->Add_Rect(x, y, x + 8, y + 8, ObjectStyle{.width = 1});
    }
    d->Hierarchise_Objets(1);
    d->Reset_UndoData();
  }
  Module1::Activ_FDessin = d.get();
  return *d;
}

// One polygon of 10 000 vertices: a wavy ring of radius about 1000.
WDessin& PolygonDrawing() {
  Ref<WDessin>& d = g_drawings[-1];
  if (!d) {
    d = NewBenchDrawing();
    const int n = 10000;
    for (int k = 0; k <= n; ++k) {
      const double a = 2 * 3.141592653589793 * (k % n) / n;
      const double r = 1000 + 20 * std::sin(50 * a);
      if (k == 0)
        BenchBuilding(*d)->Add_Polygon(r * std::cos(a), r * std::sin(a), ObjectStyle{.width = 1});
      else
        d->Add_PointToPolygon(r * std::cos(a), r * std::sin(a));
    }
    d->Hierarchise_Objets(1);
    d->Reset_UndoData();
  }
  Module1::Activ_FDessin = d.get();
  return *d;
}

void SelectFirst(WDessin& d, std::int64_t count) {
  CheckedArray<std::int64_t> selected(count);
  for (std::int64_t i = 1; i <= count; ++i) {
    d.Liste_Objet[i]->isSelected = true;
    selected[i] = i;
  }
  DocumentEdit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint).Set_Selection(selected, count);
}

// Back to the n objects of before, none selected, the undo stack as it was.
void TakeBack(WDessin& d, std::int64_t n, long undos) {
  DocumentEdit edit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
  for (std::int64_t i = 1; i <= d.Dim_Liste; ++i) d.Liste_Objet[i]->isSelected = false;
  edit.Clear_Selection();
  std::vector<Ref<Objet_Dessin>> kept;
  kept.push_back(d.Liste_Objet[0]);
  for (std::int64_t i = 1; i <= d.Dim_Liste; ++i)
    if (d.Liste_Objet[i]->Return_type() != 10) kept.push_back(d.Liste_Objet[i]);
  edit.Replace_List(std::move(kept));
  edit.Set_Run(0, 1, n);
  while (d.drawing.Array_UndoData.Count() > undos)
    d.drawing.Array_UndoData.Remove(d.drawing.Array_UndoData.LastIndex());
}

// Times fill on d with its first `selected` objects selected, the selection
// made before each run and what the run added taken away after, untimed.
template <class Fill>
void TimeFills(benchmark::State& state, WDessin& d, std::int64_t selected, Fill fill) {
  const std::int64_t n = d.Dim_Liste;
  const long undos = d.drawing.Array_UndoData.Count();
  std::int64_t fills = 0;
  for (auto _ : state) {
    state.PauseTiming();
    SelectFirst(d, selected);
    state.ResumeTiming();
    fill();
    state.PauseTiming();
    const bool made = d.Dim_Liste > n;
    fills += d.Dim_Liste - n;
    TakeBack(d, n, undos);
    if (!made) {
      state.SkipWithError("nothing made");
      break;
    }
    state.ResumeTiming();
  }
  BenchMain::Did(state, "fills_made", static_cast<double>(fills));
}

void BM_Snapshot(benchmark::State& state) {
  WDessin& d = RectDrawingOf(state.range(0));
  TimeSnapshots(state, d, false);
}

// range(0) objects, the first range(1) selected, hatched at 45 degrees
// every 2 units.
void BM_HatchRectangles(benchmark::State& state) {
  WDessin& d = RectDrawingOf(state.range(0));
  TimeFills(state, d, state.range(1),
            [&] { Hatches::Hatch_Selection(d, 3.141592653589793 / 4, 2, 0, 0, 0, 0); });
}

void BM_HatchPolygon(benchmark::State& state) {
  WDessin& d = PolygonDrawing();
  TimeFills(state, d, 1, [&] { Hatches::Hatch_Selection(d, 0.3, 5, 0, -0.9, 7, 0); });
}

void BM_PolygonSnapshot(benchmark::State& state) {
  WDessin& d = PolygonDrawing();
  TimeSnapshots(state, d, false);
}

// A 1000 × 1000 rectangle and a spacing of 1e-6: refused before any stroke.
void BM_RefusedTinySpacing(benchmark::State& state) {
  Ref<WDessin>& d = g_drawings[-2];
  if (!d) {
    d = NewBenchDrawing();
    BenchBuilding(*d)->Add_Rect(0, 0, 1000, 1000, ObjectStyle{.width = 1});
    d->Hierarchise_Objets(1);
    d->Reset_UndoData();
  }
  Module1::Activ_FDessin = d.get();
  SelectFirst(*d, 1);
  const std::int64_t before = g_services->messages;
  for (auto _ : state) Hatches::Hatch_Selection(*d, 0, 1e-6, 0, 0, 0, 0);
  if (d->Dim_Liste != 1) state.SkipWithError("not refused");
  BenchMain::Did(state, "refusals_told", static_cast<double>(g_services->messages - before));
}

// A tile of one diagonal stroke in steps of 10.
Ref<TTexture> DiagonalTile() {
  Ref<TTexture> tile = Ref<TTexture>::make();
  tile->PasdeduplicationX = 10;
  tile->PasdeduplicationY = 10;
  tile->TabLines.clear();
  tile->TabLines.Append(TLine(0, 0, 7, 7));
  return tile;
}

// range(0) objects, the first range(1) selected, filled with the tile at
// scale 0.4: 4 × 4 copies over each rectangle, a few pieces inside it.
void BM_TextureRectangles(benchmark::State& state) {
  WDessin& d = RectDrawingOf(state.range(0));
  const Ref<TTexture> tile = DiagonalTile();
  TimeFills(state, d, state.range(1), [&] { Hatches::Texture_Selection(d, tile, 0.4); });
}

// The polygon's box of about 2040 × 2040 at scale 2: about 103 × 103 copies
// of the tile, 10 600 strokes each clipped to the outline.
void BM_TexturePolygon(benchmark::State& state) {
  WDessin& d = PolygonDrawing();
  const Ref<TTexture> tile = DiagonalTile();
  TimeFills(state, d, 1, [&] { Hatches::Texture_Selection(d, tile, 2); });
}

// The 1000 × 1000 rectangle and the tile at scale 1e-6: refused before any
// stroke.
void BM_RefusedTinyTile(benchmark::State& state) {
  Ref<WDessin>& d = g_drawings[-2];
  if (!d) {
    d = NewBenchDrawing();
    BenchBuilding(*d)->Add_Rect(0, 0, 1000, 1000, ObjectStyle{.width = 1});
    d->Hierarchise_Objets(1);
    d->Reset_UndoData();
  }
  Module1::Activ_FDessin = d.get();
  const Ref<TTexture> tile = DiagonalTile();
  SelectFirst(*d, 1);
  const std::int64_t before = g_services->messages;
  for (auto _ : state) Hatches::Texture_Selection(*d, tile, 1e-6);
  if (d->Dim_Liste != 1) state.SkipWithError("not refused");
  BenchMain::Did(state, "refusals_told", static_cast<double>(g_services->messages - before));
}

BENCHMARK(BM_Snapshot)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HatchRectangles)
    ->Args({10000, 10000})
    ->Args({100000, 10000})
    ->Args({100000, 100000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(BM_PolygonSnapshot)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HatchPolygon)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RefusedTinySpacing)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextureRectangles)
    ->Args({10000, 10000})
    ->Args({100000, 10000})
    ->Args({100000, 100000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(BM_TexturePolygon)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RefusedTinyTile)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {
const BenchMain::Stage stage{[] {
                               auto services = std::make_unique<CountingServices>();
                               g_services = services.get();
                               Services::install(std::move(services));
                             },
                             [] { CloseBenchDrawings(g_drawings); }};
}  // namespace

}  // namespace bench_hatch
