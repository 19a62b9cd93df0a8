// Costs of the view on a large drawing: zoom to the objects, and one scroll
// step with the repaint it causes, at a zoom where the whole drawing is in
// view and at one where a tenth of it is. 100 000 objects of mixed kinds
// scattered over 4000 × 2300 drawing units. The yardsticks beside them: one
// plain pass over the objects' bounds, and the same repaint without the
// scroll.
#include <benchmark/benchmark.h>

#include <QtWidgets/QApplication>
#include <algorithm>
#include <cmath>

#include "BenchDrawing.h"
#include "core/Attribut_Palette.h"
#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "core/Module1_Colors.h"
#include "core/Tools_Palette.h"
#include "document/CanvasRenderer.h"
#include "document/WDessin.h"
#include "platform/Picture.h"

namespace bench_view {

namespace {

constexpr long kObjects = 100000;

Ref<WDessin> MakeViewDrawing() {
  Ref<WDessin> d = NewBenchDrawing();
  AddFourKindScene(*d, kObjects, true);
  DocumentEdit(*d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint).Set_Run(0, 1, d->Dim_Liste);
  // A canvas of 800 × 600 beside the rulers.
  d->file.w_Data_Prefs->fl_Rulers = true;
  d->view().SetBounds(0, 0, 816, 616);
  d->UpDate_Ruler();
  d->display.extr_X = 4000 + 200;
  d->display.extr_Y = 2300 + 150;
  return d;
}

Ref<WDessin>& Drawing() {
  static Ref<WDessin> d = MakeViewDrawing();
  Module1::Activ_FDessin = d.get();
  return d;
}

// The canvas's renderer of that drawing.
CanvasRenderer& Renderer() {
  static CanvasRenderer r(*Drawing());
  return r;
}

// Zoom to the objects: every visible object's bounds read once.
void BM_ZoomObjects(benchmark::State& state) {
  WDessin& d = *Drawing();
  std::int64_t zoomed = 0;
  for (auto _ : state) {
    // From zoom 1, which does not show the objects whole.
    state.PauseTiming();
    d.display.Coef_Zoom = 1;
    state.ResumeTiming();
    d.DoZoomObjects();
    benchmark::DoNotOptimize(d.display.Coef_Zoom);
    zoomed += d.display.Coef_Zoom != 1 ? 1 : 0;
  }
  BenchMain::Did(state, "zoomed", static_cast<double>(zoomed));
}

// The yardstick: the same bounds in one plain loop.
void BM_BoundsPass(benchmark::State& state) {
  WDessin& d = *Drawing();
  std::int64_t read = 0;
  for (auto _ : state) {
    double minX = 1e9, minY = 1e9, maxX = 0, maxY = 0;
    std::int64_t i = 1;
    for (; i <= d.Dim_Liste; ++i) {
      const Objet_Dessin& o = *d.Liste_Objet[i];
      minX = std::min(minX, o.Min_x);
      maxX = std::max(maxX, o.Max_x);
      minY = std::min(minY, o.Min_y);
      maxY = std::max(maxY, o.Max_y);
    }
    benchmark::DoNotOptimize(minX + minY + maxX + maxY);
    read += i - 1;
  }
  BenchMain::Did(state, "bounds_read", static_cast<double>(read));
}

// The zoom for the case: arg 1 shows the whole drawing (the horizontal bar
// still reaches a little further), arg 10 a tenth of its area (about a
// third of each side).
void SetViewZoom(WDessin& d, long part) {
  d.display.Coef_Zoom = part == 1 ? 0.2 : 0.2 * std::sqrt(10.0);
  d.UpDate_Coef_Zoom(1, 0, 0);
}

// One line step of the horizontal bar, then the paint it asks for.
void BM_ScrollStepAndPaint(benchmark::State& state) {
  WDessin& d = *Drawing();
  SetViewZoom(d, state.range(0));
  Picture canvas(d.view().CanvasWidth(), d.view().CanvasHeight());
  CanvasRenderer& r = Renderer();
  r.Canvas1_Paint(canvas.graphics());
  const std::int64_t before = r.WPict_Rebuilds, partials = r.WPict_Partials;
  std::int64_t step = 0, scrolled = 0;
  for (auto _ : state) {
    // Down and back up again, so that every step moves the view.
    const std::int64_t v = (step++ % 2 == 0) ? d.display.ScrollBar1.LineStep : 0;
    const std::int64_t offset = d.display.deltax;
    d.SetScrollBarValue(d.display.ScrollBar1, v);
    scrolled += d.display.deltax != offset ? 1 : 0;
    r.Canvas1_Paint(canvas.graphics());
    benchmark::DoNotOptimize(canvas.image().constBits());
  }
  state.counters["rebuilds"] = static_cast<double>(r.WPict_Rebuilds - before);
  BenchMain::Did(state, "scrolled", static_cast<double>(scrolled));
  BenchMain::Did(state, "redrawn",
                 static_cast<double>(r.WPict_Rebuilds - before + r.WPict_Partials - partials));
  state.counters["max"] = static_cast<double>(d.display.ScrollBar1.Maximum);
}

// The scroll step alone: the bar's value, the offset, the ruler.
void BM_ScrollStepOnly(benchmark::State& state) {
  WDessin& d = *Drawing();
  SetViewZoom(d, state.range(0));
  std::int64_t step = 0, scrolled = 0;
  for (auto _ : state) {
    const std::int64_t v = (step++ % 2 == 0) ? d.display.ScrollBar1.LineStep : 0;
    const std::int64_t offset = d.display.deltax;
    d.SetScrollBarValue(d.display.ScrollBar1, v);
    benchmark::DoNotOptimize(d.display.deltax);
    scrolled += d.display.deltax != offset ? 1 : 0;
  }
  BenchMain::Did(state, "scrolled", static_cast<double>(scrolled));
}

// The yardstick: the same repaint, forced without a scroll.
void BM_RepaintOnly(benchmark::State& state) {
  WDessin& d = *Drawing();
  SetViewZoom(d, state.range(0));
  Picture canvas(d.view().CanvasWidth(), d.view().CanvasHeight());
  CanvasRenderer& r = Renderer();
  r.Canvas1_Paint(canvas.graphics());
  const std::int64_t before = r.WPict_Rebuilds;
  for (auto _ : state) {
    d.Everything_Changed();
    r.Canvas1_Paint(canvas.graphics());
    benchmark::DoNotOptimize(canvas.image().constBits());
  }
  DidRebuildEach(state, r.WPict_Rebuilds - before);
  BenchMain::Did(state, "inked_pixels", InkedPixels(canvas.image()));
}

BENCHMARK(BM_ZoomObjects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoundsPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollStepAndPaint)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollStepOnly)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintOnly)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {
const BenchMain::Stage stage{[] {},
                             [] {
                               Drawing()->Event_Closing();
                               Drawing() = Ref<WDessin>();
                             }};
}  // namespace

}  // namespace bench_view
