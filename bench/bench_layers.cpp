// Costs of the layers window's commands on a large drawing: moving a layer
// one row up and deleting a layer, in a drawing of 100 000 lines on ten
// layers, each through the window's own handler as a press of its button;
// and the empty layers of a drawing deleted at once (as a DXF import does
// with the layers its entities never used), 1 000 and 4 000 layers, every
// other one empty, ten lines on each of the others.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "BenchDrawing.h"
#include "app/Startup.h"
#include "app/Tarnwick.h"
#include "core/Module1.h"
#include "document/DialogLayers.h"
#include "document/LayerNames.h"
#include "document/WDessin.h"
#include "objects/Undo_Data.h"

namespace bench_layers {

namespace {

constexpr long kLayers = 10;

Ref<WDessin> MakeLayeredDrawing(long n) { return NewLayeredBenchDrawing(n, kLayers); }

void BM_MoveLayerUp(benchmark::State& state) {
  Ref<WDessin> d = MakeLayeredDrawing(state.range(0));
  Module1::Activ_FDessin = d.get();
  DialogLayers& layers = *Module1::mDialogLayers;
  layers.CreateControls();
  layers.Affiche_Layers();
  bool up = true;
  std::int64_t moved = 0;
  for (auto _ : state) {
    // Row 5 and row 4 take turns, so that each press moves a layer.
    state.PauseTiming();
    layers.SelectRow(up ? 5 : 4);
    const std::vector<Ref<Layer>> before(d->drawing.Tab_Layers.begin(),
                                         d->drawing.Tab_Layers.end());
    state.ResumeTiming();
    if (up)
      layers.PushButton3_Pressed();
    else
      layers.PushButton4_Pressed();
    up = !up;
    state.PauseTiming();
    moved += !std::equal(before.begin(), before.end(), d->drawing.Tab_Layers.begin(),
                         d->drawing.Tab_Layers.end());
    state.ResumeTiming();
  }
  BenchMain::Did(state, "layers_moved", static_cast<double>(moved));
  Module1::Activ_FDessin = nullptr;
  d->Event_Closing();
}

void BM_DeleteLayer(benchmark::State& state) {
  Ref<WDessin> d = MakeLayeredDrawing(state.range(0));
  Module1::Activ_FDessin = d.get();
  DialogLayers& layers = *Module1::mDialogLayers;
  layers.CreateControls();
  d->drawing.Array_UndoData.Append(d->Enregistre_Undo(true));
  std::int64_t deleted = 0, removed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    layers.Affiche_Layers();
    layers.SelectRow(4);
    const std::int64_t layersBefore = d->drawing.Tab_Layers.Count(), objects = d->Dim_Liste;
    state.ResumeTiming();
    layers.PushButton2_Pressed();
    state.PauseTiming();
    deleted += layersBefore - d->drawing.Tab_Layers.Count();
    removed += objects - d->Dim_Liste;
    d->Lit_Undo();
    state.ResumeTiming();
  }
  BenchMain::Did(state, "layers_deleted", static_cast<double>(deleted));
  BenchMain::Did(state, "objects_removed", static_cast<double>(removed));
  Module1::Activ_FDessin = nullptr;
  d->Event_Closing();
}

void BM_DeleteEmptyLayers(benchmark::State& state) {
  const long layers = state.range(0);
  std::int64_t deleted = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Ref<WDessin> d = NewBenchDrawing();
    LayerNames names(*d);
    while (d->drawing.Tab_Layers.Count() < layers) Layers::Append_New(*d, names);
    for (long k = 0; k < layers; k += 2) {
      d->drawing.Actif_Layer = k;
      for (int i = 0; i < 10; ++i) {
        const double x = static_cast<double>(k), y = i;
        BenchBuilding(*d)->Add_Line(x, y, x + 1, y + 1, ObjectStyle{.width = 1, .lineColour = 7});
      }
    }
    d->drawing.Actif_Layer = 0;
    d->Ordonne_Liste();
    d->Reset_UndoData();
    state.ResumeTiming();
    deleted += d->Delete_Layers_Without_Object();
    state.PauseTiming();
    d->Event_Closing();
    // The drawing goes untimed too: its objects' release is a window's
    // close, not the command.
    d = Ref<WDessin>();
    state.ResumeTiming();
  }
  BenchMain::Did(state, "layers_deleted", static_cast<double>(deleted));
}

BENCHMARK(BM_MoveLayerUp)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteLayer)->Arg(100000)->Unit(benchmark::kMillisecond);
// A fixed count: each run's drawing costs far more to make than the
// command, and the library would run it until the timed part filled its
// minimum.
BENCHMARK(BM_DeleteEmptyLayers)
    ->Arg(1000)
    ->Arg(4000)
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace bench_layers
