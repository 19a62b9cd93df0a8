// Composed lines on a drawing of 1 000 lines of 100 laid-out copies each:
// one whole repaint of the canvas beside the same 100 000 copies drawn as
// plain lines (the layout is not redone while painting), and one layout
// update after the drawn width of one line, and of every line, changes.
#include <benchmark/benchmark.h>

#include <QtWidgets/QApplication>
#include <map>

#include "BenchDrawing.h"
#include "app/Startup.h"
#include "app/Tarnwick.h"
#include "core/Module1.h"
#include "document/CanvasRenderer.h"
#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "objects/Module1_Duplicate.h"
#include "objects/Objet_ComposedLine.h"
#include "objects/Objet_Line.h"
#include "platform/Picture.h"

namespace bench_composed_lines {

namespace {

constexpr long kLines = 1000;

std::map<long, Ref<WDessin>> g_drawings;

// A model of one slanted segment repeated every 10 units across 10 units.
Ref<Objet_ComposedLine> BenchModel() {
  auto m = Objet_Dessin::Make<Objet_ComposedLine>();
  auto s = Objet_Dessin::Make<Objet_Line>();
  s->LPointsX[0] = 0;
  s->LPointsY[0] = -5;
  s->LPointsX[1] = 10;
  s->LPointsY[1] = 5;
  s->Min_Max();
  m->listObjects.Append(s);
  m->optionObjects.Append(2);
  m->baseLength = 10;
  return m;
}

// Line k runs 1 000 units (100 copies) in one of four columns.
void LineEnds(long k, double& x0, double& y0, double& x1, double& y1) {
  x0 = static_cast<double>(k % 4) * 1000;
  y0 = 10 + static_cast<double>(k / 4) * 9;
  x1 = x0 + 1000;
  y1 = y0;
}

WDessin& Composed() {
  Ref<WDessin>& d = g_drawings[1];
  if (!d) {
    d = NewBenchDrawing();
    const Ref<Objet_ComposedLine> model = BenchModel();
    DocumentEdit edit(*d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
    for (long k = 0; k < kLines; ++k) {
      double x0, y0, x1, y1;
      LineEnds(k, x0, y0, x1, y1);
      d->Add_ComposedLine(model, x0, y0, x1, y1, ObjectStyle{});
    }
    edit.Set_Run(0, 1, d->Dim_Liste);
    d->display.Coef_Zoom = 0.3;
    d->display.deltax = d->display.deltay = 0;
  }
  Module1::Activ_FDessin = d.get();
  return *d;
}

// The same copies as plain lines.
WDessin& Plain() {
  Ref<WDessin>& d = g_drawings[2];
  if (!d) {
    WDessin& c = Composed();
    d = NewBenchDrawing();
    DocumentEdit edit(*d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
    for (std::int64_t i = 1; i <= c.Dim_Liste; ++i)
      for (const Ref<Objet_Dessin>& o : c.Liste_Objet[i].as<Objet_ComposedLine>()->drawnObjects)
        d->Add_Line(o->LPointsX[0], o->LPointsY[0], o->LPointsX[1], o->LPointsY[1],
                    ObjectStyle{.width = o->Ep_Trait, .lineColour = o->CLine});
    edit.Set_Run(0, 1, d->Dim_Liste);
    d->display.Coef_Zoom = 0.3;
    d->display.deltax = d->display.deltay = 0;
  }
  Module1::Activ_FDessin = d.get();
  return *d;
}

void WholeRepaint(benchmark::State& state, WDessin& d) {
  CanvasRenderer r(d);
  Picture canvas(d.view().CanvasWidth(), d.view().CanvasHeight());
  r.Canvas1_Paint(canvas.graphics());
  const std::int64_t before = r.WPict_Rebuilds;
  for (auto _ : state) {
    r.WP_Coef_Zoom = -1;  // the cached picture is drawn again whole
    r.Canvas1_Paint(canvas.graphics());
  }
  state.counters["objects"] = static_cast<double>(d.Dim_Liste);
  DidRebuildEach(state, r.WPict_Rebuilds - before);
  BenchMain::Did(state, "inked_pixels", InkedPixels(canvas.image()));
}

void BM_RepaintComposedLines(benchmark::State& state) { WholeRepaint(state, Composed()); }
void BM_RepaintSameCopiesAsPlainLines(benchmark::State& state) { WholeRepaint(state, Plain()); }

// One line's drawn width typed anew: its copies laid out again.
void BM_WidthChangeOneLine(benchmark::State& state) {
  WDessin& d = Composed();
  auto cl = d.Liste_Objet[1].as<Objet_ComposedLine>();
  double w = 10;
  for (auto _ : state) {
    w = w == 10 ? 20 : 10;
    cl->largDrawnCL = w;
    cl->Min_Max();
  }
  BenchMain::Did(state, "copies", static_cast<double>(cl->drawnObjects.Count()));
}

// The model width measured again on every line (the model changed).
void BM_WidthChangeEveryLine(benchmark::State& state) {
  WDessin& d = Composed();
  std::int64_t measured = 0;
  for (auto _ : state) {
    for (std::int64_t i = 1; i <= d.Dim_Liste; ++i) {
      auto cl = d.Liste_Objet[i].as<Objet_ComposedLine>();
      cl->largModelCL = -1;
      cl->Min_Max();
      measured += cl->largModelCL >= 0 ? 1 : 0;
    }
  }
  BenchMain::Did(state, "lines_measured", static_cast<double>(measured));
}

BENCHMARK(BM_RepaintComposedLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintSameCopiesAsPlainLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WidthChangeOneLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WidthChangeEveryLine)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {
const BenchMain::Stage stage{[] {}, [] { CloseBenchDrawings(g_drawings); }};
}  // namespace

}  // namespace bench_composed_lines
