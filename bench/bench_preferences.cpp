// Costs of the preferences window, each beside its baseline in the same run:
// - the window built, opened (scaled, placed, every tab filled) and
//   confirmed without edits, with a front drawing of 100 000 objects beside
//   the same over an empty drawing (OK touches no object, so both should
//   match);
// - the canvas repainted after an OK that switches the grid, beside a plain
//   whole repaint of the same drawing.
#include <benchmark/benchmark.h>

#include <QtWidgets/QApplication>
#include <map>
#include <memory>

#include "BenchDrawing.h"
#include "core/Data_Prefs.h"
#include "core/Module1.h"
#include "dialogs/DialogPrefNewWindow.h"
#include "document/CanvasRenderer.h"
#include "document/DialogPrefNew.h"
#include "document/WDessin.h"
#include "platform/Picture.h"
#include "platform/Services.h"

namespace bench_preferences {

namespace {

std::map<long, Ref<WDessin>> g_plans;
std::map<long, std::unique_ptr<CanvasRenderer>> g_renderers;

// Size 0 is an empty drawing.
WDessin& PlanOf(long n) {
  Ref<WDessin>& d = g_plans[n];
  if (!d) d = n > 0 ? MakeSitePlanDrawing(n) : NewBenchDrawing();
  Module1::Activ_FDessin = d.get();
  return *d;
}

CanvasRenderer& RendererOf(long n) {
  std::unique_ptr<CanvasRenderer>& r = g_renderers[n];
  if (!r) r = std::make_unique<CanvasRenderer>(PlanOf(n));
  return *r;
}

// The command's whole round: the window opened, the hand's step, OK, and
// the drawing taking its settings. True when the window was confirmed.
bool OpenAndConfirm(WDessin& d, void (*edit)(DialogPrefNew&)) {
  DialogPrefNewWindow window;
  window.Open();
  DialogPrefNew& s = window.state();
  if (edit) edit(s);
  s.Press(s.C("PushButton1"));
  d.UpdatePrefGeneral();
  return window.Confirmed();
}

void BM_Preferences_OpenOk(benchmark::State& state) {
  WDessin& d = PlanOf(state.range(0));
  std::int64_t confirmed = 0;
  for (auto _ : state) confirmed += OpenAndConfirm(d, nullptr) ? 1 : 0;
  benchmark::DoNotOptimize(d.Dim_Liste);
  BenchMain::Did(state, "confirmed", static_cast<double>(confirmed));
}

// The same on the Dimensions tab, its style changed: what OK writes
// touches no object either.
void BM_Preferences_DimensionsOk(benchmark::State& state) {
  WDessin& d = PlanOf(state.range(0));
  std::int64_t confirmed = 0;
  for (auto _ : state)
    confirmed += OpenAndConfirm(d,
                                [](DialogPrefNew& s) {
                                  PrefControl& size = s.C("PopupMenu7");
                                  s.UserRow(size, size.row == 2 ? 3 : 2);
                                  s.UserRow(s.C("PopupMenu5"), 2);
                                })
                     ? 1
                     : 0;
  benchmark::DoNotOptimize(d.Dim_Liste);
  BenchMain::Did(state, "confirmed", static_cast<double>(confirmed));
}

void BM_Preferences_GridOkRepaint(benchmark::State& state) {
  WDessin& d = PlanOf(state.range(0));
  CanvasRenderer& r = RendererOf(state.range(0));
  Picture canvas(d.view().CanvasWidth(), d.view().CanvasHeight());
  r.Canvas1_Paint(canvas.graphics());
  const std::int64_t before = r.WPict_Rebuilds;
  std::int64_t confirmed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    confirmed += OpenAndConfirm(d,
                                [](DialogPrefNew& s) {
                                  PrefControl& grid = s.C("CheckBox_Grid");
                                  s.UserValue(grid, !grid.value);
                                })
                     ? 1
                     : 0;
    state.ResumeTiming();
    r.Canvas1_Paint(canvas.graphics());
    benchmark::DoNotOptimize(canvas.image().constBits());
  }
  // Each OK turned the grid on or off: every paint after it rebuilt.
  DidRebuildEach(state, r.WPict_Rebuilds - before);
  BenchMain::Did(state, "confirmed", static_cast<double>(confirmed));
  d.file.w_Data_Prefs->fl_Grid_visible = false;
}

// The same repaint with the grid on, as every other step of the run above.
void BM_WholeRepaint_Grid(benchmark::State& state) {
  WDessin& d = PlanOf(state.range(0));
  CanvasRenderer& r = RendererOf(state.range(0));
  Picture canvas(d.view().CanvasWidth(), d.view().CanvasHeight());
  d.file.w_Data_Prefs->fl_Grid_visible = true;
  r.Canvas1_Paint(canvas.graphics());
  const std::int64_t before = r.WPict_Rebuilds;
  for (auto _ : state) {
    d.Everything_Changed();
    r.Canvas1_Paint(canvas.graphics());
    benchmark::DoNotOptimize(canvas.image().constBits());
  }
  d.file.w_Data_Prefs->fl_Grid_visible = false;
  DidRebuildEach(state, r.WPict_Rebuilds - before);
  // The grid shows, on an empty drawing too.
  BenchMain::Did(state, "inked_pixels", InkedPixels(canvas.image()));
}

void BM_WholeRepaint(benchmark::State& state) {
  WDessin& d = PlanOf(state.range(0));
  CanvasRenderer& r = RendererOf(state.range(0));
  Picture canvas(d.view().CanvasWidth(), d.view().CanvasHeight());
  r.Canvas1_Paint(canvas.graphics());
  const std::int64_t before = r.WPict_Rebuilds;
  for (auto _ : state) {
    d.Everything_Changed();
    r.Canvas1_Paint(canvas.graphics());
    benchmark::DoNotOptimize(canvas.image().constBits());
  }
  DidRebuildEach(state, r.WPict_Rebuilds - before);
  if (state.range(0) > 0) BenchMain::Did(state, "inked_pixels", InkedPixels(canvas.image()));
}

BENCHMARK(BM_Preferences_OpenOk)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Preferences_DimensionsOk)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Preferences_GridOkRepaint)
    ->Arg(0)
    ->Arg(100000)
    ->Iterations(6)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeRepaint)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeRepaint_Grid)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {
const BenchMain::Stage stage{[] { Services::install(std::make_unique<BenchQuietServices>()); },
                             [] {
                               g_renderers.clear();
                               CloseBenchDrawings(g_plans);
                             }};
}  // namespace

}  // namespace bench_preferences
