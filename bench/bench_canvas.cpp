// Costs of the canvas on large drawings: one paint (with and without a
// rebuild of the cached picture) and one pointer move over the drawing, for
// 10 000 and 100 000 objects of mixed kinds (lines, rectangles, ovals,
// polygons), all inside the window at the zoom used.
#include <benchmark/benchmark.h>

#include <QtWidgets/QApplication>
#include <map>
#include <memory>

#include "BenchDrawing.h"
#include "core/Module1.h"
#include "document/WDessin.h"
#include "palettes/Attribut_Palette.h"
#include "palettes/Edit_Palette.h"
#include "palettes/Tools_Palette.h"
#include "platform/Picture.h"
#include "ui/Module1_Colors.h"

namespace {

Tools_Palette* g_tools = nullptr;
Attribut_Palette* g_attributes = nullptr;
Edit_Palette* g_edit = nullptr;

// A new drawing window, headless, holding n objects scattered over
// 4000 × 2300 drawing units, shown whole at zoom 0.2.
Ref<WDessin> MakeDrawing(long n) {
  Ref<WDessin> d = NewBenchDrawing();
  BenchRandom rnd;
  for (long i = 0; i < n; ++i) {
    const double x = rnd(3950), y = rnd(2250), w = 2 + rnd(48), h = 2 + rnd(48);
    const std::int64_t colour = 7 + i % 200;
    switch (i % 4) {
      case 0: d->Add_Line(x, y, x + w, y + h, 1, colour, false, false, false, 100); break;
      case 1: d->Add_Rect(x, y, x + w, y + h, 1, colour, 0, false, 100, 100); break;
      case 2: d->Add_Oval(x, y, x + w, y + h, 1, colour, 12, true, 100, 50); break;
      default:
        d->Add_Polygon(x, y, 1, colour, 0, false, false, 100, 100);
        d->Add_PointToPolygon(x + w, y);
        d->Add_PointToPolygon(x + w / 2, y + h);
        d->Add_PointToPolygon(x, y);
        break;
    }
  }
  // One layer holding every object in its run.
  d->Tab_Layers[0]->first_object = 1;
  d->Tab_Layers[0]->nombre_object = d->Dim_Liste;
  d->Coef_Zoom = 0.2;
  d->deltax = d->deltay = 0;
  return d;
}

// The drawings made so far, closed before the application ends.
std::map<long, Ref<WDessin>> g_made;

Ref<WDessin>& DrawingOf(long n) {
  Ref<WDessin>& d = g_made[n];
  if (!d) d = MakeDrawing(n);
  Module1::Activ_FDessin = d.get();
  return d;
}

void BM_CanvasPaint_Rebuild(benchmark::State& state) {
  WDessin& d = *DrawingOf(state.range(0));
  Picture canvas(d.view().CanvasWidth(), d.view().CanvasHeight());
  for (auto _ : state) {
    d.WP_Coef_Zoom = -1;  // as after any change the snapshot does not see
    d.Canvas1_Paint(canvas.graphics());
    benchmark::DoNotOptimize(canvas.image().constBits());
  }
  state.counters["rebuilds"] = static_cast<double>(d.WPict_Rebuilds);
}

void BM_CanvasPaint_Cached(benchmark::State& state) {
  WDessin& d = *DrawingOf(state.range(0));
  Picture canvas(d.view().CanvasWidth(), d.view().CanvasHeight());
  d.Canvas1_Paint(canvas.graphics());
  const std::int64_t before = d.WPict_Rebuilds;
  for (auto _ : state) {
    d.Canvas1_Paint(canvas.graphics());
    benchmark::DoNotOptimize(canvas.image().constBits());
  }
  state.counters["rebuilds"] = static_cast<double>(d.WPict_Rebuilds - before);
}

void BM_PointerMove(benchmark::State& state) {
  WDessin& d = *DrawingOf(state.range(0));
  Module1::IDCursor = 0;  // the arrow: snap search, then the object search
  g_tools->Tool_Selected = 0;
  std::int64_t i = 0;
  for (auto _ : state) {
    // A new pixel each time: a repeated position is ignored at once.
    const std::int64_t x = 20 + (i * 37) % 780;
    const std::int64_t y = 20 + (i * 53) % 430;
    ++i;
    d.Canvas1_MouseMove(x, y);
    benchmark::DoNotOptimize(d.Last_Attirant);
  }
}

BENCHMARK(BM_CanvasPaint_Rebuild)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CanvasPaint_Cached)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PointerMove)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  Module1::Init_Globals();
  Module1::SetPalStandart();
  Tools_Palette tools;
  Attribut_Palette attributes;
  Edit_Palette edit;
  g_tools = &tools;
  g_attributes = &attributes;
  g_edit = &edit;
  Module1::mTools_Palette = &tools;
  Module1::mAttribut_Palette = &attributes;
  Module1::mEdit_Palette = &edit;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Module1::Activ_FDessin = nullptr;
  for (auto& [n, d] : g_made) d->Event_Closing();
  g_made.clear();
  Module1::mTools_Palette = nullptr;
  Module1::mAttribut_Palette = nullptr;
  Module1::mEdit_Palette = nullptr;
  return 0;
}
