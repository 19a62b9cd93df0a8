// Costs of the canvas on large drawings of mixed kinds (lines, rectangles,
// ovals, polygons), all inside the window at the zoom used, from 1 000 to
// 300 000 objects: one paint (with and without a rebuild of the cached
// picture) beside a bare QPainter drawing the same primitives into the same
// picture; the paint after moving one object with the arrow, which redraws
// only the areas it left and entered; one pointer move with the arrow over empty space, also with a
// view that pays for each pointer query what a window pays the window
// system; one snap search of the line tool; and, as the floor of searches,
// a flat scan of the objects' bounds. The memory each object takes is
// reported with the drawings made.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <chrono>
#include <map>
#include <memory>

#include "BenchDrawing.h"
#include "core/Attribut_Palette.h"
#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "core/Module1_Colors.h"
#include "core/Tools_Palette.h"
#include "document/CanvasRenderer.h"
#include "document/WDessin.h"
#include "objects/Undo_Data.h"
#include "platform/Picture.h"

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
      case 0: d->Add_Line(x, y, x + w, y + h, ObjectStyle{.width = 1, .lineColour = colour}); break;
      case 1: d->Add_Rect(x, y, x + w, y + h, ObjectStyle{.width = 1, .lineColour = colour}); break;
      case 2:
        d->Add_Oval(x, y, x + w, y + h,
                    ObjectStyle{.width = 1,
                                .lineColour = colour,
                                .fillColour = 12,
                                .filled = true,
                                .fillOpacity = 50});
        break;
      default:
        d->Add_Polygon(x, y, ObjectStyle{.width = 1, .lineColour = colour});
        d->Add_PointToPolygon(x + w, y);
        d->Add_PointToPolygon(x + w / 2, y + h);
        d->Add_PointToPolygon(x, y);
        break;
    }
  }
  // One layer holding every object in its run.
  DocumentEdit(*d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint).Set_Run(0, 1, d->Dim_Liste);
  d->Coef_Zoom = 0.2;
  d->deltax = d->deltay = 0;
  return d;
}

// The drawings made so far, closed before the application ends, and the
// heap bytes each took per object.
std::map<long, Ref<WDessin>> g_made;
std::map<long, double> g_bytesPerObject;

Ref<WDessin>& DrawingOf(long n) {
  Ref<WDessin>& d = g_made[n];
  if (!d) {
    const std::size_t before = mallinfo2().uordblks;
    d = MakeDrawing(n);
    g_bytesPerObject[n] =
        static_cast<double>(mallinfo2().uordblks - before) / static_cast<double>(n);
  }
  Module1::Activ_FDessin = d.get();
  return d;
}

// The canvas's renderer of each drawing, kept with it.
std::map<long, std::unique_ptr<CanvasRenderer>> g_renderers;

CanvasRenderer& RendererOf(long n) {
  std::unique_ptr<CanvasRenderer>& r = g_renderers[n];
  if (!r) r = std::make_unique<CanvasRenderer>(*DrawingOf(n));
  return *r;
}

// A view that pays for each pointer query about what a round trip to the
// window system costs (10 microseconds), as the drawing window does.
struct WindowLikeView : HeadlessDrawingView {
  static void RoundTrip() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(10);
    while (std::chrono::steady_clock::now() < until) {
    }
  }
  QPoint PointerPosition() const override {
    RoundTrip();
    ++queries;
    return pointer;
  }
  std::int64_t PointerMoves() const override {
    RoundTrip();
    ++queries;
    return pointerMoves;
  }
  mutable std::int64_t queries = 0;
};

void BM_CanvasPaint_Rebuild(benchmark::State& state) {
  WDessin& d = *DrawingOf(state.range(0));
  CanvasRenderer& r = RendererOf(state.range(0));
  Picture canvas(d.view().CanvasWidth(), d.view().CanvasHeight());
  for (auto _ : state) {
    d.Everything_Changed();  // as after any change the snapshot does not see
    r.Canvas1_Paint(canvas.graphics());
    benchmark::DoNotOptimize(canvas.image().constBits());
  }
  state.counters["rebuilds"] = static_cast<double>(r.WPict_Rebuilds);
}

void BM_CanvasPaint_Cached(benchmark::State& state) {
  WDessin& d = *DrawingOf(state.range(0));
  CanvasRenderer& r = RendererOf(state.range(0));
  Picture canvas(d.view().CanvasWidth(), d.view().CanvasHeight());
  r.Canvas1_Paint(canvas.graphics());
  const std::int64_t before = r.WPict_Rebuilds;
  for (auto _ : state) {
    r.Canvas1_Paint(canvas.graphics());
    benchmark::DoNotOptimize(canvas.image().constBits());
  }
  state.counters["rebuilds"] = static_cast<double>(r.WPict_Rebuilds - before);
}

// One selected object moved as the arrow tool's release leaves it (moved,
// one undo step, the picture told which objects the step changed), then
// the paint that follows, which is what is timed; the undo step's own time
// is a counter. Compare with BM_CanvasPaint_Rebuild, what that paint cost
// when every change rebuilt the whole picture.
void BM_MoveOne_Repaint(benchmark::State& state) {
  WDessin& d = *DrawingOf(state.range(0));
  CanvasRenderer& r = RendererOf(state.range(0));
  Picture canvas(d.view().CanvasWidth(), d.view().CanvasHeight());
  const std::int64_t k = d.Dim_Liste - 1;
  d.Selectionne_Objet(k, false);
  r.Canvas1_Paint(canvas.graphics());
  const std::int64_t partials = r.WPict_Partials, rebuilds = r.WPict_Rebuilds;
  double step = 0;
  double shift = 50;
  for (auto _ : state) {
    state.PauseTiming();
    const auto t0 = std::chrono::steady_clock::now();
    d.Liste_Objet[k]->Deplace(shift, 20);
    if (Ref<Undo_Data> snapshot = d.Enregistre_Undo(true)) d.Array_UndoData.Append(snapshot);
    d.Selection_Touched();
    // The history is not what is measured: it keeps one step.
    if (d.Array_UndoData.Count() > 1) d.Array_UndoData.Remove(0);
    step +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    shift = -shift;
    state.ResumeTiming();
    r.Canvas1_Paint(canvas.graphics());
    benchmark::DoNotOptimize(canvas.image().constBits());
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["partial_per_paint"] = static_cast<double>(r.WPict_Partials - partials) / n;
  state.counters["whole_per_paint"] = static_cast<double>(r.WPict_Rebuilds - rebuilds) / n;
  state.counters["undo_step_ms"] = step / n;
  d.Deselect_All(false);
}

// The paint after deleting one selected object (Clear, with its undo step)
// and after a click on empty space deselects one object: each once a
// whole rebuild. The deletions come last, the drawing losing a few objects.
// A drawing's canvas for the repaint benchmarks, painted once, counting
// the paints that follow: how many redrew areas, how many the whole.
struct CountedCanvas {
  explicit CountedCanvas(benchmark::State& state)
      : d(*DrawingOf(state.range(0))),
        r(RendererOf(state.range(0))),
        canvas(d.view().CanvasWidth(), d.view().CanvasHeight()) {
    Paint();
    partials = r.WPict_Partials;
    rebuilds = r.WPict_Rebuilds;
  }
  void Paint() {
    r.Canvas1_Paint(canvas.graphics());
    benchmark::DoNotOptimize(canvas.image().constBits());
  }
  void Report(benchmark::State& state, int paintsPerIteration) const {
    const double n = static_cast<double>(state.iterations()) * paintsPerIteration;
    state.counters["partial_per_paint"] = static_cast<double>(r.WPict_Partials - partials) / n;
    state.counters["whole_per_paint"] = static_cast<double>(r.WPict_Rebuilds - rebuilds) / n;
  }
  WDessin& d;
  CanvasRenderer& r;
  Picture canvas;
  std::int64_t partials = 0, rebuilds = 0;
};

// Selects the object in the middle of the list, paints, applies change
// and times the paint that follows.
template <class Change>
void RepaintAfterOneSelected(benchmark::State& state, Change change) {
  CountedCanvas c(state);
  for (auto _ : state) {
    state.PauseTiming();
    c.d.Selectionne_Objet(c.d.Dim_Liste / 2, false);
    c.Paint();
    change(c.d);
    state.ResumeTiming();
    c.Paint();
  }
  // Two paints per iteration: the one after selecting and the one timed.
  c.Report(state, 2);
}

void BM_DeselectOne_Repaint(benchmark::State& state) {
  RepaintAfterOneSelected(state, [](WDessin& d) { d.Deselect_All(false); });
}

void BM_DeleteOne_Repaint(benchmark::State& state) {
  RepaintAfterOneSelected(state, [](WDessin& d) {
    d.Liste_Clear(true);
    if (d.Array_UndoData.Count() > 1) d.Array_UndoData.Remove(0);
  });
}

// A rectangle drawn as its tool leaves it (selected, placed in the active
// layer's run, one undo step), then deselected by a click: the two paints
// that follow are timed together.
void BM_DrawOne_Repaint(benchmark::State& state) {
  CountedCanvas c(state);
  WDessin& d = c.d;
  double x = 100;
  for (auto _ : state) {
    state.PauseTiming();
    d.Add_Rect(x, 120, x + 40, 150, ObjectStyle{.width = 1, .lineColour = 3});
    d.Selectionne_Objet(d.Dim_Liste, false);
    d.Update_Tab_Layers(true);
    if (d.Array_UndoData.Count() > 1) d.Array_UndoData.Remove(0);
    x += 7;
    state.ResumeTiming();
    c.Paint();
    state.PauseTiming();
    d.Deselect_All(false);
    state.ResumeTiming();
    c.Paint();
  }
  c.Report(state, 2);
}

// The same primitives straight into the same picture: lines, rectangles
// outlined, ovals filled and outlined, triangles outlined.
void BM_BarePainter_Rebuild(benchmark::State& state) {
  WDessin& d = *DrawingOf(state.range(0));
  QImage image(d.view().CanvasWidth(), d.view().CanvasHeight(),
               QImage::Format_ARGB32_Premultiplied);
  BenchRandom rnd;
  struct Shape {
    QRectF box;
    QColor colour;
  };
  std::vector<Shape> shapes;
  for (long i = 0; i < state.range(0); ++i) {
    const double x = rnd(3950), y = rnd(2250), w = 2 + rnd(48), h = 2 + rnd(48);
    shapes.push_back({QRectF(x, y, w, h), QColor::fromHsv(static_cast<int>(i % 200), 200, 200)});
  }
  const QColor fill(200, 180, 20);
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, Module1::fl_AntiAliasing);
    p.scale(d.Coef_Zoom, d.Coef_Zoom);
    for (std::size_t i = 0; i < shapes.size(); ++i) {
      const QRectF& b = shapes[i].box;
      QPen pen(shapes[i].colour);
      pen.setWidthF(1 / d.Coef_Zoom);
      p.setPen(pen);
      switch (i % 4) {
        case 0: p.drawLine(b.topLeft(), b.bottomRight()); break;
        case 1:
          p.setBrush(Qt::NoBrush);
          p.drawRect(b);
          break;
        case 2:
          p.setBrush(fill);
          p.drawEllipse(b);
          break;
        default: {
          p.setBrush(Qt::NoBrush);
          const QPointF tri[] = {b.topLeft(), b.topRight(), QPointF(b.center().x(), b.bottom())};
          p.drawPolygon(tri, 3);
          break;
        }
      }
    }
    p.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}

void MoveOverEmptySpace(benchmark::State& state, WDessin& d, std::int64_t tool) {
  Module1::IDCursor = tool == 0 ? 0 : 256;
  g_tools->Tool_Selected = tool;
  std::int64_t i = 0;
  for (auto _ : state) {
    // A new pixel each time (a repeated position is ignored at once), off
    // the drawing's objects: below the scattered ones.
    const std::int64_t x = 20 + (i * 37) % 780;
    const std::int64_t y = 462 + (i % 2);
    ++i;
    d.Canvas1_MouseMove(x, y);
    benchmark::DoNotOptimize(d.Last_Attirant);
  }
  d.Canvas1_MouseExit();
}

// With the arrow: snap search, then the object search.
void BM_PointerMove(benchmark::State& state) {
  MoveOverEmptySpace(state, *DrawingOf(state.range(0)), 0);
}

// With the arrow over the scattered objects, where most moves find one.
void BM_PointerMove_OverObjects(benchmark::State& state) {
  WDessin& d = *DrawingOf(state.range(0));
  Module1::IDCursor = 0;
  g_tools->Tool_Selected = 0;
  std::int64_t i = 0;
  for (auto _ : state) {
    const std::int64_t x = 20 + (i * 37) % 780;
    const std::int64_t y = 20 + (i * 53) % 430;
    ++i;
    d.Canvas1_MouseMove(x, y);
    benchmark::DoNotOptimize(d.Last_Attirant);
  }
  d.Canvas1_MouseExit();
}

// The same through a view that pays for pointer queries as a window does.
void BM_PointerMove_WindowView(benchmark::State& state) {
  WDessin& d = *DrawingOf(state.range(0));
  WindowLikeView view;
  view.width = d.view().CanvasWidth();
  view.height = d.view().CanvasHeight();
  d.AttachView(&view);
  MoveOverEmptySpace(state, d, 0);
  d.AttachView(nullptr);
  state.counters["queries_per_move"] =
      static_cast<double>(view.queries) / static_cast<double>(state.iterations());
}

// With the line tool: the snap search.
void BM_SnapSearch_LineTool(benchmark::State& state) {
  MoveOverEmptySpace(state, *DrawingOf(state.range(0)), 2);
  g_tools->Tool_Selected = 0;
}

// The floor of a search: every object's bounds tested against one point.
void BM_FlatBoxScan(benchmark::State& state) {
  WDessin& d = *DrawingOf(state.range(0));
  std::int64_t i = 0;
  for (auto _ : state) {
    const double x = static_cast<double>(20 + (i * 37) % 780) / d.Coef_Zoom;
    const double y = 2310;
    ++i;
    std::int64_t hit = 0;
    for (std::int64_t j = d.Dim_Liste; j >= 1; --j) {
      const Objet_Dessin& o = *d.Liste_Objet[j];
      if (o.Min_x - 3 <= x && x <= o.Max_x + 3 && o.Min_y - 3 <= y && y <= o.Max_y + 3) {
        hit = j;
        break;
      }
    }
    benchmark::DoNotOptimize(hit);
  }
}

// The heap each object of the drawing takes, on average.
void BM_MemoryPerObject(benchmark::State& state) {
  DrawingOf(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(g_bytesPerObject[state.range(0)]);
  state.counters["bytes_per_object"] = g_bytesPerObject[state.range(0)];
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(1000)->Arg(10000)->Arg(100000)->Arg(300000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_MemoryPerObject)->Apply(Sizes)->Iterations(1);
BENCHMARK(BM_CanvasPaint_Rebuild)->Apply(Sizes);
BENCHMARK(BM_BarePainter_Rebuild)->Apply(Sizes);
BENCHMARK(BM_MoveOne_Repaint)->Apply(Sizes)->Iterations(20);
BENCHMARK(BM_CanvasPaint_Cached)->Apply(Sizes);
BENCHMARK(BM_PointerMove)->Apply(Sizes);
BENCHMARK(BM_PointerMove_OverObjects)->Apply(Sizes);
BENCHMARK(BM_PointerMove_WindowView)->Apply(Sizes);
BENCHMARK(BM_SnapSearch_LineTool)->Apply(Sizes);
BENCHMARK(BM_FlatBoxScan)->Apply(Sizes);
BENCHMARK(BM_DeselectOne_Repaint)->Apply(Sizes)->Iterations(20);
BENCHMARK(BM_DrawOne_Repaint)->Apply(Sizes)->Iterations(20);
BENCHMARK(BM_DeleteOne_Repaint)->Apply(Sizes)->Iterations(20);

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
