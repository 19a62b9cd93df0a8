// Steps that should cost the same on a site plan of 100 000 objects and on
// one of a million: the mixed site plan (SiteMixItems: walls, hatch strokes,
// footprints, fittings, labels, road edges across the whole plan), shown at
// zoom 0.75 over the same four blocks whatever its size, so that only the
// drawing's size differs. The pointer moved by one pixel with the arrow and
// with the line tool (each with the paint it asks for), the hover's object
// search alone, the area search that snaps, trimming and point moves ask
// around a point, a marquee and a lasso step, one 20-pixel step of the hand
// tool with its paint, painting's search for what is in view, and a whole
// rebuild of the view's picture after a change of everything (which also
// makes the record of every object anew, so grows with the drawing).
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <map>
#include <memory>

#include "BenchDrawing.h"
#include "core/Module1.h"
#include "core/ToolId.h"
#include "core/Tools_Palette.h"
#include "document/CanvasRenderer.h"
#include "document/HeadlessDrawingView.h"
#include "document/WDessin.h"
#include "document/WDessin_Select_Pass.h"
#include "platform/Picture.h"

namespace bench_plan_size {

namespace {

std::map<long, Ref<WDessin>> g_plans;
std::map<long, std::unique_ptr<CanvasRenderer>> g_renderers;

struct Plan {
  WDessin& d;
  CanvasRenderer& r;
};

constexpr double kZoom = 0.75;

// The view's corner: four blocks in and two down where the plan has them.
void ShowPlace(WDessin& d, long columns, long rows) {
  const double left = SiteMix::kBlock * std::clamp(columns - 4, 0L, 4L);
  const double top = SiteMix::kBlock * std::clamp(rows - 3, 0L, 2L);
  d.display.Coef_Zoom = kZoom;
  d.UpDate_Coef_Zoom(1, left, top);
}

// The plan of n objects and its canvas's renderer, made once, shown at the
// same place with nothing selected.
Plan PlanOf(long n) {
  Ref<WDessin>& d = g_plans[n];
  if (!d) d = MakeSiteMixDrawing(n);
  Module1::Activ_FDessin = d.get();
  std::unique_ptr<CanvasRenderer>& r = g_renderers[n];
  if (!r) r = std::make_unique<CanvasRenderer>(*d);
  const SiteMix shape = SiteMixShape(n);
  ShowPlace(*d, shape.columns, shape.rows);
  return {*d, *r};
}

// The thread's processor time in milliseconds: what a step costs, whatever
// else the machine runs meanwhile.
double ThreadMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// One paint of the canvas, in milliseconds.
double TimedPaint(CanvasRenderer& r, Picture& canvas) {
  const double t0 = ThreadMilliseconds();
  r.Canvas1_Paint(canvas.graphics());
  benchmark::DoNotOptimize(canvas.image().constBits());
  return ThreadMilliseconds() - t0;
}

// The pixel of the i-th move: one pixel to the right of the one before,
// along rows 40 pixels apart over the middle of the canvas.
QPoint Walk(std::int64_t i) {
  return {static_cast<int>(100 + i % 600), static_cast<int>(80 + 40 * ((i / 600) % 8))};
}

// Pointer moves of one pixel with a tool over the objects in view, each
// with the paint it asks for: the iteration's time is both, the move's own
// time a counter.
void OnePixelMoves(benchmark::State& state, Tool::Id tool) {
  Plan p = PlanOf(state.range(0));
  Module1::IDCursor = tool == Tool::Arrow ? 0 : 256;
  Module1::mTools_Palette->Set_Tool(tool);
  Picture canvas(p.d.view().CanvasWidth(), p.d.view().CanvasHeight());
  PointerAside(p.d);
  p.r.Canvas1_Paint(canvas.graphics());
  std::int64_t i = 0, followed = 0, found = 0;
  double moves = 0, paints = 0;
  for (auto _ : state) {
    const QPoint at = Walk(i++);
    Headless(p.d.view()).pointer = at;
    const double t0 = ThreadMilliseconds();
    followed += MovePointer(p.d, at.x(), at.y()) ? 1 : 0;
    const double move = ThreadMilliseconds() - t0;
    found += p.d.snap.Last_Attirant > 0 ? 1 : 0;
    const double paint = TimedPaint(p.r, canvas);
    moves += move;
    paints += paint;
    state.SetIterationTime((move + paint) / 1000);
  }
  p.d.Canvas1_MouseExit();
  Module1::mTools_Palette->Set_Tool(Tool::FromNumber(0));
  const auto n = static_cast<double>(state.iterations());
  state.counters["move_ms"] = moves / n;
  state.counters["paint_ms"] = paints / n;
  state.counters["found_share"] = static_cast<double>(found) / n;
  BenchMain::Did(state, "moves_followed", static_cast<double>(followed));
}

void BM_PlanSize_ArrowMove(benchmark::State& state) { OnePixelMoves(state, Tool::Arrow); }
void BM_PlanSize_LineToolMove(benchmark::State& state) { OnePixelMoves(state, Tool::Line); }

// The hover's search for the object under the pointer alone (the index's
// candidates near the point, then their hit tests from the top), at the
// same pixels.
void BM_PlanSize_HoverSearch(benchmark::State& state) {
  Plan p = PlanOf(state.range(0));
  Module1::IDCursor = 0;
  Module1::mTools_Palette->Set_Tool(Tool::FromNumber(0));
  p.d.gesture.MMouseDown = 0;
  p.d.gesture.Objet_Drag = 0;
  std::int64_t i = 0, found = 0;
  for (auto _ : state) {
    const QPoint at = Walk(i++);
    Headless(p.d.view()).pointer = at;
    p.d.gesture.Pointer.x = at.x() / kZoom;
    p.d.gesture.Pointer.y = at.y() / kZoom;
    p.d.Find_Objet(at.x(), at.y(), true);
    benchmark::DoNotOptimize(p.d.snap.Last_Attirant);
    found += p.d.snap.Last_Attirant > 0 ? 1 : 0;
  }
  BenchMain::Did(state, "objects_found", static_cast<double>(found));
}

// The objects whose bounds meet a box of 30 pixels around the pointer, as
// the snaps, the trimming tools' partners and the point moves ask.
void BM_PlanSize_AreaSearch(benchmark::State& state) {
  Plan p = PlanOf(state.range(0));
  const double half = 15 / kZoom;
  std::int64_t i = 0, met = 0;
  for (auto _ : state) {
    const QPoint at = Walk(i++);
    const double x = at.x() / kZoom - p.d.display.deltax, y = at.y() / kZoom - p.d.display.deltay;
    const std::vector<std::int64_t> meeting =
        p.d.Objects_Meeting(x - half, y - half, x + half, y + half);
    met += static_cast<std::int64_t>(meeting.size());
  }
  BenchMain::Did(state, "objects_met", static_cast<double>(met));
}

// A marquee of 200 × 120 pixels dragged over the view, crossing mode, its
// corner one pixel further at each step.
void BM_PlanSize_MarqueeStep(benchmark::State& state) {
  Plan p = PlanOf(state.range(0));
  Module1::mTools_Palette->Set_Tool(Tool::FromNumber(0));
  p.d.file.w_Data_Prefs->fl_Option_InCutted = true;
  const double x0 = 500 / kZoom - p.d.display.deltax, y0 = 300 / kZoom - p.d.display.deltay;
  p.d.gesture.XMDown = x0;
  p.d.gesture.YMDown = y0;
  const Ref<Objet_Dessin>& r = p.d.Liste_Objet[0];
  SelectionPass::BeginGesture(p.d);  // as the press records it
  std::int64_t i = 0, found = 0;
  for (auto _ : state) {
    const QPoint corner(static_cast<int>(300 - i++ % 40), 180);
    r->LPointsX[0] = x0;
    r->LPointsY[0] = y0;
    r->LPointsX[1] = corner.x() / kZoom - p.d.display.deltax;
    r->LPointsY[1] = corner.y() / kZoom - p.d.display.deltay;
    r->Min_Max();
    Headless(p.d.view()).pointer = corner;
    p.d.Select_In_Rect_Live(0, corner.x(), corner.y(), SelectionWalk{});
    found += p.d.selectionPreview.Liste_PreviewSelected.Count();
  }
  SelectionPass::EndGesture(p.d);
  p.d.selectionPreview.Liste_PreviewSelected.Redim(0);
  BenchMain::Did(state, "found", static_cast<double>(found));
}

// A lasso step: an outline of 40 points around 200 × 120 pixels of the
// view, appended after the layer's run as the lasso's press appends it.
void BM_PlanSize_LassoStep(benchmark::State& state) {
  Plan p = PlanOf(state.range(0));
  WDessin& d = p.d;
  Module1::mTools_Palette->Set_Tool(Tool::FromNumber(14));
  const double left = 300 / kZoom - d.display.deltax, top = 180 / kZoom - d.display.deltay;
  const double w = 200 / kZoom, h = 120 / kZoom;
  BenchBuilding(d)->Add_Polygon(left, top, ObjectStyle{.width = 0, .lineColour = 250});
  for (int i = 1; i < 40; ++i) {
    const double t = (i % 10) / 10.0;
    const double x = i < 10 ? left + w * t : i < 20 ? left + w : i < 30 ? left + w * (1 - t) : left;
    const double y = i < 10 ? top : i < 20 ? top + h * t : i < 30 ? top + h : top + h * (1 - t);
    d.Add_PointToPolygon(x, y);
  }
  d.Add_PointToPolygon(left, top);
  const std::int64_t outline = d.Dim_Liste;
  d.Liste_Objet[outline]->Min_Max();
  Headless(d.view()).pointer = QPoint(300, 180);
  SelectionPass::BeginGesture(d);  // as the press records it
  std::int64_t found = 0;
  for (auto _ : state) {
    d.Select_In_Polygon_Live(outline, 300, 180, SelectionWalk{});
    found += d.selectionPreview.Liste_PreviewSelected.Count();
  }
  BenchMain::Did(state, "found", static_cast<double>(found));
  SelectionPass::EndGesture(d);
  d.selectionPreview.Liste_PreviewSelected.Redim(0);
  DocumentEdit(d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint).Truncate(d.Dim_Liste - 1);
  Module1::mTools_Palette->Set_Tool(Tool::FromNumber(0));
}

// A press of the hand tool, then drag moves of 20 pixels left and right in
// turn, each followed by the paint: the iteration's time is the step and
// its paint.
void BM_PlanSize_PanStep(benchmark::State& state) {
  Plan p = PlanOf(state.range(0));
  WDessin& d = p.d;
  HeadlessDrawingView& view = Headless(d.view());
  Picture canvas(d.view().CanvasWidth(), d.view().CanvasHeight());
  p.r.Canvas1_Paint(canvas.graphics());
  Module1::mTools_Palette->DoSelectTools(Tool::Hand);
  const std::int64_t x0 = 400, y0 = 230;
  view.pointer = QPoint(static_cast<int>(x0), static_cast<int>(y0));
  view.mouseButtonDown = true;
  Module1::Time0 = 0;  // no double click with an earlier press
  d.Canvas1_MouseDown(x0, y0);
  p.r.Canvas1_Paint(canvas.graphics());
  const std::int64_t partials = p.r.WPict_Partials;
  std::int64_t x = x0, scrolls = 0, bar = d.display.ScrollBar1.Value;
  double steps = 0, paints = 0;
  for (auto _ : state) {
    x = x == x0 ? x0 - 20 : x0;
    const double t0 = ThreadMilliseconds();
    view.pointer.setX(static_cast<int>(x));
    ++view.pointerMoves;
    d.Canvas1_MouseDrag(x, y0);
    const double step = ThreadMilliseconds() - t0;
    scrolls += d.display.ScrollBar1.Value != bar ? 1 : 0;
    bar = d.display.ScrollBar1.Value;
    const double paint = TimedPaint(p.r, canvas);
    steps += step;
    paints += paint;
    state.SetIterationTime((step + paint) / 1000);
  }
  d.Canvas1_MouseUp(x, y0);
  view.mouseButtonDown = false;
  Module1::mTools_Palette->DoSelectTools(Tool::Arrow);
  const auto n = static_cast<double>(state.iterations());
  state.counters["drag_step_ms"] = steps / n;
  state.counters["paint_ms"] = paints / n;
  state.counters["partial_per_paint"] = static_cast<double>(p.r.WPict_Partials - partials) / n;
  BenchMain::Did(state, "scrolled", static_cast<double>(scrolls));
}

// Painting's own search (the one that changes nothing) for the objects in
// the view, and for the strips a scroll of 20 pixels brings in.
void BM_PlanSize_ViewSearch(benchmark::State& state) {
  Plan p = PlanOf(state.range(0));
  const WDessin& d = p.d;
  p.d.Settle_Index();
  const double left = -d.display.deltax, top = -d.display.deltay;
  const double w = d.view().CanvasWidth() / kZoom, h = d.view().CanvasHeight() / kZoom;
  const double strip = 20 / kZoom;
  std::int64_t met = 0;
  for (auto _ : state) {
    met += static_cast<std::int64_t>(d.Objects_Meeting(left, top, left + w, top + h).size());
    const std::vector<ObjectIndex::Box> strips = {{left, top, left + strip, top + h},
                                                  {left, top + h - strip, left + w, top + h}};
    met += static_cast<std::int64_t>(d.Objects_Meeting(strips).size());
  }
  BenchMain::Did(state, "objects_met", static_cast<double>(met));
}

// The view's picture drawn again whole after a change of every object: the
// objects in view found by the index and drawn, and the record of every
// object of the drawing made anew for the partial redraws.
void BM_PlanSize_Rebuild(benchmark::State& state) {
  Plan p = PlanOf(state.range(0));
  Picture canvas(p.d.view().CanvasWidth(), p.d.view().CanvasHeight());
  p.r.Canvas1_Paint(canvas.graphics());
  const std::int64_t before = p.r.WPict_Rebuilds;
  for (auto _ : state) {
    p.d.Everything_Changed();
    state.SetIterationTime(TimedPaint(p.r, canvas) / 1000);
  }
  DidRebuildEach(state, p.r.WPict_Rebuilds - before);
  BenchMain::Did(state, "inked_pixels", InkedPixels(canvas.image()));
}

// The sizes are read against each other: each the least of five runs.
void PlanSizes(benchmark::internal::Benchmark* b) {
  BenchMain::LeastOf(b->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond));
}

// Steps timed with their paints, on the thread's processor clock.
void PaintedPlanSizes(benchmark::internal::Benchmark* b) { PlanSizes(b->UseManualTime()); }

BENCHMARK(BM_PlanSize_ArrowMove)->Apply(PaintedPlanSizes)->Iterations(600);
BENCHMARK(BM_PlanSize_LineToolMove)->Apply(PaintedPlanSizes)->Iterations(600);
BENCHMARK(BM_PlanSize_HoverSearch)->Apply(PlanSizes)->Iterations(2000);
BENCHMARK(BM_PlanSize_AreaSearch)->Apply(PlanSizes)->Iterations(2000);
BENCHMARK(BM_PlanSize_MarqueeStep)->Apply(PlanSizes)->Iterations(200);
BENCHMARK(BM_PlanSize_LassoStep)->Apply(PlanSizes)->Iterations(100);
BENCHMARK(BM_PlanSize_PanStep)->Apply(PaintedPlanSizes)->Iterations(40);
BENCHMARK(BM_PlanSize_ViewSearch)->Apply(PlanSizes)->Iterations(200);
BENCHMARK(BM_PlanSize_Rebuild)->Apply(PaintedPlanSizes)->Iterations(10);

// The renderers go before the drawings they paint.
const BenchMain::Stage stage{nullptr, [] {
                               g_renderers.clear();
                               CloseBenchDrawings(g_plans);
                             }};

}  // namespace

}  // namespace bench_plan_size
