// Cost of applying a layout on a large drawing: the layers shown and hidden,
// the selected objects on hidden layers deselected, and the layers window's
// list refilled after it, without the repaint; beside one Deselect_All of the
// same selection.
#include <benchmark/benchmark.h>

#include "BenchDrawing.h"
#include "app/Startup.h"
#include "app/Tarnwick.h"
#include "document/DialogLayers.h"
#include "core/Module1.h"
#include "document/Layout.h"
#include "document/WDessin.h"

namespace bench_layouts {

namespace {

constexpr long kLayoutLayers = 50;
constexpr long kLayoutSelected = 1000;

Ref<WDessin> MakeLayoutDrawing(long n) {
  Ref<WDessin> d = NewLayeredBenchDrawing(n, kLayoutLayers);
  // Two layouts: the even layers and the odd ones.
  d->drawing.Layers_Layout.clear();
  for (long parity = 0; parity < 2; ++parity) {
    auto l = Ref<Layout>::make();
    l->Constructor();
    l->Name = parity == 0 ? "Even" : "Odd";
    for (long k = parity; k < kLayoutLayers; k += 2) l->Tab_Num_Layers.Append(k);
    l->Activ_Layer = parity;
    d->drawing.Layers_Layout.Append(l);
  }
  d->Reset_UndoData();
  return d;
}

// The selection spread over every layer, so that a layout hides half of it.
void SelectSpread(WDessin& d) {
  d.Deselect_All(false);
  const long step = d.Dim_Liste / kLayoutSelected;
  for (long i = 1; i <= d.Dim_Liste && d.NbSelected < kLayoutSelected; i += step)
    d.Selectionne_Objet(i, false);
}

void BM_ApplyLayout(benchmark::State& state) {
  Ref<WDessin> d = MakeLayoutDrawing(state.range(0));
  Module1::Activ_FDessin = d.get();
  DialogLayers& layers = *Module1::mDialogLayers;
  layers.CreateControls();
  layers.Affiche_Layers();
  long which = 0;
  std::int64_t before = 0, after = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Every layer shown again, and the selection back.
    for (const Ref<Layer>& l : d->drawing.Tab_Layers) l->Fl_Visible = true;
    SelectSpread(*d);
    before = d->NbSelected;
    state.ResumeTiming();
    d->Update_Activ_Layout(which);
    layers.Affiche_Layers_Layout(which);
    which = 1 - which;
    after = d->NbSelected;
  }
  BenchMain::Did(state, "selected", static_cast<double>(before));
  state.counters["kept"] = static_cast<double>(after);
  Module1::Activ_FDessin = nullptr;
  d->Event_Closing();
}

void BM_DeselectAllOfTheSame(benchmark::State& state) {
  Ref<WDessin> d = MakeLayoutDrawing(state.range(0));
  Module1::Activ_FDessin = d.get();
  for (auto _ : state) {
    state.PauseTiming();
    SelectSpread(*d);
    BenchMain::Did(state, "selected", static_cast<double>(d->NbSelected));
    state.ResumeTiming();
    d->Deselect_All(false);
  }
  Module1::Activ_FDessin = nullptr;
  d->Event_Closing();
}

BENCHMARK(BM_ApplyLayout)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeselectAllOfTheSame)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace bench_layouts
