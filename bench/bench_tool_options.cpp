// Costs of the regular-polygon, constraint-angle and leader-text options,
// each beside its baseline in the same run:
// - each dialog opened and confirmed with a front drawing of 100 000
//   objects, beside the same over an empty drawing (the dialogs touch no
//   object, so both should match);
// - the painting of the three hexagon pictures and of the two leader
//   previews.
#include <benchmark/benchmark.h>

#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>
#include <map>

#include "BenchDrawing.h"
#include "core/Module1.h"
#include "core/ToolId.h"
#include "document/DialogConstrainAngles.h"
#include "document/DialogPTTA.h"
#include "document/DialogRegularPolygon.h"
#include "document/WDessin.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/Services.h"

namespace bench_tool_options {

namespace {

Tools_Palette* g_tools = nullptr;
std::map<long, Ref<WDessin>> g_plans;

// Size 0 is an empty drawing.
WDessin& PlanOf(long n) {
  Ref<WDessin>& d = g_plans[n];
  if (!d) d = n > 0 ? MakeSitePlanDrawing(n) : NewBenchDrawing();
  Module1::Activ_FDessin = d.get();
  return *d;
}

// Every options window answered at once with OK.
class ToolOptionsServices : public BenchQuietServices {
 public:
  int RunModal(QDialog& dialog) override {
    if (auto* ok = dialog.findChild<QPushButton*>("PushButton1")) ok->click();
    return dialog.result();
  }
};

void BM_RegularPolygon_OpenOk(benchmark::State& state) {
  WDessin& d = PlanOf(state.range(0));
  std::int64_t confirmed = 0;
  for (auto _ : state) {
    DialogRegularPolygon options;
    options.ShowModal();
    if (!options.fl_isOK) return state.SkipWithError("not confirmed");
    ++confirmed;
  }
  BenchMain::Did(state, "confirmed", static_cast<double>(confirmed));
  benchmark::DoNotOptimize(d.Dim_Liste);
}

void BM_ConstrainAngles_OpenOk(benchmark::State& state) {
  WDessin& d = PlanOf(state.range(0));
  const CheckedArray<double> table = Module1::Tab_ConstrainAngle;
  std::int64_t confirmed = 0;
  for (auto _ : state) {
    DialogConstrainAngles options;
    options.ShowModal();
    if (!options.IsOK) return state.SkipWithError("not confirmed");
    ++confirmed;
  }
  BenchMain::Did(state, "confirmed", static_cast<double>(confirmed));
  Module1::Tab_ConstrainAngle = table;
  benchmark::DoNotOptimize(d.Dim_Liste);
}

void BM_LeaderText_OpenOk(benchmark::State& state) {
  WDessin& d = PlanOf(state.range(0));
  g_tools->Set_Tool(Tool::TextWithSpline);
  std::int64_t confirmed = 0;
  for (auto _ : state) {
    DialogPTTA options;
    options.ShowModal();
    if (!options.IsOK) return state.SkipWithError("not confirmed");
    ++confirmed;
  }
  BenchMain::Did(state, "confirmed", static_cast<double>(confirmed));
  g_tools->Set_Tool(Tool::Arrow);
  benchmark::DoNotOptimize(d.Dim_Liste);
}

// The three pictures, one canvas each, with the fixed value on.
void BM_RegularPolygon_Pictures(benchmark::State& state) {
  Picture canvas(90, 110);
  for (auto _ : state) {
    Graphics& g = canvas.graphics();
    for (int n = 1; n <= 3; ++n) {
      g.ClearRectangle(0, 0, 90, 110);
      DialogRegularPolygon::PaintCanvas(g, n, true, 1, 90, 110);
    }
  }
  BenchMain::Did(state, "inked_pixels", InkedPixels(canvas.image()));
}

// Both type previews with the spline's leader, and the arrow sample.
void BM_LeaderText_Previews(benchmark::State& state) {
  Picture canvas(66, 45);
  TArrow head;
  head.Affecte(2, 8, 0.4);
  for (auto _ : state) {
    Graphics& g = canvas.graphics();
    g.ClearRectangle(0, 0, 66, 45);
    DialogPTTA::PaintType(g, 1, true, 1);
    DialogPTTA::PaintType(g, 2, true, 1);
    DialogPTTA::PaintArrow(g, head, 66, 20, 1);
  }
  BenchMain::Did(state, "inked_pixels", InkedPixels(canvas.image()));
}

BENCHMARK(BM_RegularPolygon_OpenOk)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConstrainAngles_OpenOk)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeaderText_OpenOk)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegularPolygon_Pictures)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LeaderText_Previews)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {
const BenchMain::Stage stage{[] {
                               Services::install(std::make_unique<ToolOptionsServices>());
                               Module1::mAttribut_Palette->Event_Opening();
                               g_tools = Module1::mTools_Palette;
                             },
                             [] { CloseBenchDrawings(g_plans); }};
}  // namespace

}  // namespace bench_tool_options
