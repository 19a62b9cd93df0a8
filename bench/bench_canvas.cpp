// Costs of the canvas on large drawings of mixed kinds (lines, rectangles,
// ovals, polygons), all inside the window at the zoom used, from 1 000 to
// 300 000 objects: one paint (with and without a rebuild of the cached
// picture) beside a bare QPainter drawing the same primitives into the same
// picture, and the two in turn for a ratio that holds on a shared machine;
// the paint after moving one object with the arrow, which redraws
// only the areas it left and entered; one pointer move with the arrow over empty space, also with a
// view that pays for each pointer query what a window pays the window
// system; one snap search of the line tool; and, as the floor of searches,
// a flat scan of the objects' bounds. The memory each object takes is
// reported with the drawings made.
//
// On a site plan (lines, circles, arcs, closed polylines and texts, all
// visible at once): a whole rebuild beside a bare QPainter drawing the same
// primitives, the paint after one wheel zoom step, after one 20-pixel step
// of the hand tool, and every paint of a line drawn with the line tool.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <time.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <random>

#include "BenchDrawing.h"
#include "core/Attribut_Palette.h"
#include "core/CursorId.h"
#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "core/Module1_Colors.h"
#include "core/ToolId.h"
#include "core/Tools_Palette.h"
#include "document/CanvasRenderer.h"
#include "document/WDessin.h"
#include "objects/Undo_Data.h"
#include "platform/Graphics.h"
#include "platform/Keys.h"
#include "platform/Picture.h"
#include "platform/ScaledPictures.h"

namespace bench_canvas {

namespace {

Tools_Palette* g_tools = nullptr;
Attribut_Palette* g_attributes = nullptr;
Edit_Palette* g_edit = nullptr;

// A new drawing window, headless, holding n objects scattered over
// 4000 × 2300 drawing units, shown whole at zoom 0.2.
Ref<WDessin> MakeDrawing(long n) {
  Ref<WDessin> d = NewBenchDrawing();
  AddFourKindScene(*d, n, true);
  // One layer holding every object in its run.
  DocumentEdit(*d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint).Set_Run(0, 1, d->Dim_Liste);
  d->display.Coef_Zoom = 0.2;
  d->display.deltax = d->display.deltay = 0;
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

// The clock's and the thread's processor time of what runs from its making
// to a reading, in seconds: beside other work on the machine the clock
// also counts the slices the system gives others on the same core.
class Lap {
 public:
  struct Times {
    double wall = 0, cpu = 0;
  };
  Times Read() const {
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_).count(),
            Cpu() - cpu_};
  }

 private:
  static double Cpu() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
  }
  std::chrono::steady_clock::time_point wall_ = std::chrono::steady_clock::now();
  double cpu_ = Cpu();
};

// A paint and bare QPainter timed in turn in each iteration: the
// iteration's time is the paint's, and the medians of the ratios and of
// both times are the counters; the ratio of their processor times beside
// (NAME_cpu), which the slices other processes take of the core leave out.
struct PairedTimes {
  void Add(benchmark::State& state, Lap::Times paint, Lap::Times bare) {
    state.SetIterationTime(paint.wall);
    ratios.push_back(paint.wall / bare.wall);
    cpuRatios.push_back(paint.cpu / bare.cpu);
    bares.push_back(bare.wall * 1000);
    paints.push_back(paint.wall * 1000);
  }
  void Report(benchmark::State& state, const char* ratioName, const char* paintName) const {
    state.counters[ratioName] = Median(ratios);
    state.counters[std::string(ratioName) + "_cpu"] = Median(cpuRatios);
    state.counters["bare_ms"] = Median(bares);
    state.counters[paintName] = Median(paints);
  }
  // The middle value (the upper one of an even count).
  static double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
  }
  std::vector<double> ratios, cpuRatios, bares, paints;
};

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
  // Painted once first: a new renderer's first paint rebuilds anyway.
  r.Canvas1_Paint(canvas.graphics());
  const std::int64_t before = r.WPict_Rebuilds;
  for (auto _ : state) {
    d.Everything_Changed();  // as after any change the snapshot does not see
    r.Canvas1_Paint(canvas.graphics());
    benchmark::DoNotOptimize(canvas.image().constBits());
  }
  DidRebuildEach(state, r.WPict_Rebuilds - before);
  BenchMain::Did(state, "inked_pixels", InkedPixels(canvas.image()));
}

void BM_CanvasPaint_Cached(benchmark::State& state) {
  WDessin& d = *DrawingOf(state.range(0));
  CanvasRenderer& r = RendererOf(state.range(0));
  Picture first(d.view().CanvasWidth(), d.view().CanvasHeight());
  r.Canvas1_Paint(first.graphics());
  const std::int64_t before = r.WPict_Rebuilds;
  // A canvas of its own for the timed paints: what it shows they put there.
  Picture canvas(d.view().CanvasWidth(), d.view().CanvasHeight());
  for (auto _ : state) {
    r.Canvas1_Paint(canvas.graphics());
    benchmark::DoNotOptimize(canvas.image().constBits());
  }
  state.counters["rebuilds"] = static_cast<double>(r.WPict_Rebuilds - before);
  BenchMain::Did(state, "inked_pixels", InkedPixels(canvas.image()));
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
    if (Ref<Undo_Data> snapshot = d.Enregistre_Undo(true))
      d.drawing.Array_UndoData.Append(snapshot);
    d.Selection_Touched();
    // The history is not what is measured: it keeps one step.
    if (d.drawing.Array_UndoData.Count() > 1) d.drawing.Array_UndoData.Remove(0);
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
  BenchMain::Did(state, "redrawn",
                 static_cast<double>(r.WPict_Partials - partials + r.WPict_Rebuilds - rebuilds));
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
    // Every paint redrew an area or the whole picture.
    BenchMain::Did(state, "redrawn",
                   static_cast<double>(r.WPict_Partials - partials + r.WPict_Rebuilds - rebuilds));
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
  std::int64_t deleted = 0;
  RepaintAfterOneSelected(state, [&](WDessin& d) {
    const std::int64_t before = d.Dim_Liste;
    d.Liste_Clear(true);
    deleted += before - d.Dim_Liste;
    if (d.drawing.Array_UndoData.Count() > 1) d.drawing.Array_UndoData.Remove(0);
  });
  BenchMain::Did(state, "deleted", static_cast<double>(deleted));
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
    BenchBuilding(d)->Add_Rect(x, 120, x + 40, 150, ObjectStyle{.width = 1, .lineColour = 3});
    d.Selectionne_Objet(d.Dim_Liste, false);
    d.Update_Tab_Layers(true);
    if (d.drawing.Array_UndoData.Count() > 1) d.drawing.Array_UndoData.Remove(0);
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

// The same primitives straight into a picture of the canvas's size:
// lines, rectangles outlined, ovals filled and outlined, triangles
// outlined.
class BareFourKinds {
 public:
  BareFourKinds(long n, double zoom, int width, int height)
      : zoom_(zoom), image_(width, height, QImage::Format_ARGB32_Premultiplied) {
    BenchRandom rnd;
    for (long i = 0; i < n; ++i) {
      const double x = rnd(3950), y = rnd(2250), w = 2 + rnd(48), h = 2 + rnd(48);
      shapes_.push_back({QRectF(x, y, w, h), QColor::fromHsv(static_cast<int>(i % 200), 200, 200)});
    }
  }

  void Paint() {
    const QColor fill(200, 180, 20);
    image_.fill(Qt::white);
    QPainter p(&image_);
    p.setRenderHint(QPainter::Antialiasing, Module1::fl_AntiAliasing);
    p.scale(zoom_, zoom_);
    for (std::size_t i = 0; i < shapes_.size(); ++i) {
      const QRectF& b = shapes_[i].box;
      QPen pen(shapes_[i].colour);
      pen.setWidthF(1 / zoom_);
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
    benchmark::DoNotOptimize(image_.constBits());
  }
  const QImage& Image() const { return image_; }

 private:
  struct Shape {
    QRectF box;
    QColor colour;
  };
  double zoom_;
  QImage image_;
  std::vector<Shape> shapes_;
};

void BM_BarePainter_Rebuild(benchmark::State& state) {
  WDessin& d = *DrawingOf(state.range(0));
  BareFourKinds bare(state.range(0), d.display.Coef_Zoom, d.view().CanvasWidth(),
                     d.view().CanvasHeight());
  for (auto _ : state) bare.Paint();
  BenchMain::Did(state, "inked_pixels", InkedPixels(bare.Image()));
}

// A whole rebuild and the bare painter in turn in each iteration, so that
// both meet the same load of a shared machine: the median of the
// iterations' ratios is the figure (the time is the rebuild's).
void BM_CanvasPaint_RebuildOverBare(benchmark::State& state) {
  WDessin& d = *DrawingOf(state.range(0));
  CanvasRenderer& r = RendererOf(state.range(0));
  Picture canvas(d.view().CanvasWidth(), d.view().CanvasHeight());
  BareFourKinds bare(state.range(0), d.display.Coef_Zoom, d.view().CanvasWidth(),
                     d.view().CanvasHeight());
  PairedTimes times;
  r.Canvas1_Paint(canvas.graphics());
  const std::int64_t before = r.WPict_Rebuilds;
  for (auto _ : state) {
    const Lap bareLap;
    bare.Paint();
    const Lap::Times b = bareLap.Read();
    d.Everything_Changed();
    const Lap paintLap;
    r.Canvas1_Paint(canvas.graphics());
    benchmark::DoNotOptimize(canvas.image().constBits());
    times.Add(state, paintLap.Read(), b);
  }
  times.Report(state, "rebuild_over_bare", "rebuild_ms");
  DidRebuildEach(state, r.WPict_Rebuilds - before);
  BenchMain::Did(state, "inked_pixels", InkedPixels(canvas.image()));
  BenchMain::Did(state, "bare_inked_pixels", InkedPixels(bare.Image()));
}

void MoveOverEmptySpace(benchmark::State& state, WDessin& d, Tool::Id tool) {
  Module1::IDCursor = tool == Tool::Arrow ? 0 : 256;
  g_tools->Set_Tool(tool);
  PointerAside(d);
  std::int64_t i = 0, followed = 0;
  for (auto _ : state) {
    // A new pixel each time (a repeated position is ignored at once), off
    // the drawing's objects: below the scattered ones.
    const std::int64_t x = 20 + (i * 37) % 780;
    const std::int64_t y = 462 + (i % 2);
    ++i;
    followed += MovePointer(d, x, y) ? 1 : 0;
    benchmark::DoNotOptimize(d.snap.Last_Attirant);
  }
  d.Canvas1_MouseExit();
  BenchMain::Did(state, "moves_followed", static_cast<double>(followed));
}

// With the arrow: snap search, then the object search.
void BM_PointerMove(benchmark::State& state) {
  MoveOverEmptySpace(state, *DrawingOf(state.range(0)), Tool::Arrow);
}

// A tool over the scattered objects, where most moves find one.
void MoveOverObjects(benchmark::State& state, Tool::Id tool, std::int64_t cursor) {
  WDessin& d = *DrawingOf(state.range(0));
  Module1::IDCursor = cursor;
  g_tools->Set_Tool(tool);
  PointerAside(d);
  std::int64_t i = 0, followed = 0, found = 0;
  const std::int64_t read0 = d.Index_Entries_Read();
  for (auto _ : state) {
    const std::int64_t x = 20 + (i * 37) % 780;
    const std::int64_t y = 20 + (i * 53) % 430;
    ++i;
    followed += MovePointer(d, x, y) ? 1 : 0;
    benchmark::DoNotOptimize(d.snap.Last_Attirant);
    found += d.snap.Last_Attirant > 0 ? 1 : 0;
  }
  d.Canvas1_MouseExit();
  BenchMain::Did(state, "moves_followed", static_cast<double>(followed));
  // Most moves find an object, but a single move may not.
  state.counters["objects_found"] = static_cast<double>(found);
  // The index entries a move reads.
  state.counters["entries_read"] =
      benchmark::Counter(static_cast<double>(d.Index_Entries_Read() - read0),
                         benchmark::Counter::kAvgIterations);
  g_tools->Set_Tool(Tool::FromNumber(0));
}

// With the arrow over the scattered objects, where most moves find one.
void BM_PointerMove_OverObjects(benchmark::State& state) {
  MoveOverObjects(state, Tool::FromNumber(0), 0);
}

// The tools that pick an object by a click, the rotation searching as its
// click does and the scissors snapping first.
void BM_PointerMove_Rotation(benchmark::State& state) {
  MoveOverObjects(state, Tool::Rotate, Cursor::Select);
}
void BM_PointerMove_Scissors(benchmark::State& state) {
  MoveOverObjects(state, Tool::Scissors, Cursor::Cutting);
}

// The same through a view that pays for pointer queries as a window does.
void BM_PointerMove_WindowView(benchmark::State& state) {
  WDessin& d = *DrawingOf(state.range(0));
  WindowLikeView view;
  view.width = d.view().CanvasWidth();
  view.height = d.view().CanvasHeight();
  d.AttachView(&view);
  MoveOverEmptySpace(state, d, Tool::Arrow);
  d.AttachView(nullptr);
  state.counters["queries_per_move"] =
      static_cast<double>(view.queries) / static_cast<double>(state.iterations());
}

// With the line tool: the snap search.
void BM_SnapSearch_LineTool(benchmark::State& state) {
  MoveOverEmptySpace(state, *DrawingOf(state.range(0)), Tool::Line);
  g_tools->Set_Tool(Tool::FromNumber(0));
}

// The floor of a search: every object's bounds tested against one point.
void BM_FlatBoxScan(benchmark::State& state) {
  WDessin& d = *DrawingOf(state.range(0));
  std::int64_t i = 0, tested = 0;
  for (auto _ : state) {
    const double x = static_cast<double>(20 + (i * 37) % 780) / d.display.Coef_Zoom;
    const double y = 2310;
    ++i;
    std::int64_t hit = 0, j = d.Dim_Liste;
    for (; j >= 1; --j) {
      const Objet_Dessin& o = *d.Liste_Objet[j];
      if (o.Min_x - 3 <= x && x <= o.Max_x + 3 && o.Min_y - 3 <= y && y <= o.Max_y + 3) {
        hit = j;
        break;
      }
    }
    benchmark::DoNotOptimize(hit);
    tested += d.Dim_Liste - std::max<std::int64_t>(j, 1) + 1;
  }
  BenchMain::Did(state, "objects_tested", static_cast<double>(tested));
}

// The heap each object of the drawing takes, on average.
void BM_MemoryPerObject(benchmark::State& state) {
  DrawingOf(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(g_bytesPerObject[state.range(0)]);
  BenchMain::Did(state, "bytes_per_object", g_bytesPerObject[state.range(0)]);
}

// --- The site plan ---------------------------------------------------------
// A drawing of n objects: lines, circles, circular arcs, closed four-point
// polylines and short texts, a fifth each, all in one layer's run and all
// inside the canvas at zoom 0.2 (BenchDrawing.h).

std::map<long, Ref<WDessin>> g_sitePlans;
std::map<long, std::unique_ptr<CanvasRenderer>> g_sitePlanRenderers;

// The site plan of n objects and its canvas's renderer, made once, shown
// whole at zoom 0.2 with nothing selected and the arrow tool.
struct SitePlan {
  WDessin& d;
  CanvasRenderer& r;
};

SitePlan SitePlanOf(long n) {
  Ref<WDessin>& d = g_sitePlans[n];
  if (!d) d = MakeSitePlanDrawing(n);
  Module1::Activ_FDessin = d.get();
  std::unique_ptr<CanvasRenderer>& r = g_sitePlanRenderers[n];
  if (!r) r = std::make_unique<CanvasRenderer>(*d);
  return {*d, *r};
}

// Shows the drawing at zoom with the view's corner at (left, top), through
// the zoom commands' own path (which also sets the scroll bars' ranges).
void ShowAt(WDessin& d, double zoom, double left, double top) {
  d.display.Coef_Zoom = zoom;
  d.UpDate_Coef_Zoom(1, left, top);
}

double Milliseconds(std::chrono::steady_clock::duration t) {
  return std::chrono::duration<double, std::milli>(t).count();
}

// The times of one paint of the canvas.
Lap::Times PaintLap(CanvasRenderer& r, Picture& canvas) {
  const Lap lap;
  r.Canvas1_Paint(canvas.graphics());
  benchmark::DoNotOptimize(canvas.image().constBits());
  return lap.Read();
}

// The time of one paint of the canvas, in seconds.
double TimedPaint(CanvasRenderer& r, Picture& canvas) { return PaintLap(r, canvas).wall; }

// The fastest of a few whole rebuilds of the picture, in seconds.
double WholeRebuildTime(SitePlan& s, Picture& canvas, int times) {
  double best = 1e9;
  for (int i = 0; i < times; ++i) {
    s.d.Everything_Changed();
    best = std::min(best, TimedPaint(s.r, canvas));
  }
  return best;
}

// The whole rebuild of the cached picture, as after any change the
// snapshot does not see: every visible object drawn again.
void BM_SitePlan_Rebuild(benchmark::State& state) {
  SitePlan s = SitePlanOf(state.range(0));
  ShowAt(s.d, 0.2, 0, 0);
  Picture canvas(s.d.view().CanvasWidth(), s.d.view().CanvasHeight());
  s.r.Canvas1_Paint(canvas.graphics());
  const std::int64_t before = s.r.WPict_Rebuilds;
  for (auto _ : state) {
    s.d.Everything_Changed();
    s.r.Canvas1_Paint(canvas.graphics());
    benchmark::DoNotOptimize(canvas.image().constBits());
  }
  state.counters["whole_per_paint"] =
      static_cast<double>(s.r.WPict_Rebuilds - before) / static_cast<double>(state.iterations());
  DidRebuildEach(state, s.r.WPict_Rebuilds - before);
  BenchMain::Did(state, "inked_pixels", InkedPixels(canvas.image()));
}

// The same primitives drawn by a bare QPainter into a picture of the
// canvas's size, in canvas pixels at zoom 0.2, with the canvas's
// anti-aliasing, each object's colour and a pen of 1 pixel: drawLine,
// drawEllipse, drawArc, drawPolygon unfilled, and one drawText per text in
// 10 pt Helvetica at the drawing's pixel size.
class BareSitePlan {
 public:
  explicit BareSitePlan(long n)
      : items_(SitePlanItems(n)),
        image_(SitePlanOf(n).d.view().CanvasWidth(), SitePlanOf(n).d.view().CanvasHeight(),
               QImage::Format_ARGB32_Premultiplied) {
    colours_.reserve(items_.size());
    for (const SitePlanItem& it : items_)
      colours_.push_back(Module1::returnColor(it.colour, "", 100));
    // The drawing's text size goes to the painter in points at the picture's
    // resolution, as the canvas's texts do.
    font_ = QFont("Helvetica");
    font_.setPointSizeF(10 * kZoom * 72.0 / image_.logicalDpiY());
    ascent_ = QFontMetricsF(font_).ascent();
  }

  void Paint() {
    const double z = kZoom;
    image_.fill(Qt::white);
    QPainter p(&image_);
    p.setRenderHint(QPainter::Antialiasing, Module1::fl_AntiAliasing);
    p.setRenderHint(QPainter::TextAntialiasing, Module1::fl_AntiAliasing);
    p.setBrush(Qt::NoBrush);
    // Odd pen widths are stroked on the pixels' centres, as the canvas does.
    const QPointF half(0.5, 0.5);
    for (std::size_t i = 0; i < items_.size(); ++i) {
      const SitePlanItem& it = items_[i];
      QPen pen(colours_[i]);
      pen.setWidthF(1);
      p.setPen(pen);
      const QRectF box(it.x * z, it.y * z, it.w * z, it.h * z);
      switch (it.kind) {
        case SitePlanItem::Line: p.drawLine(box.topLeft() + half, box.bottomRight() + half); break;
        case SitePlanItem::Circle: p.drawEllipse(box.translated(half)); break;
        case SitePlanItem::Arc:
          // The drawing's angles run clockwise on screen, the painter's
          // the other way, in sixteenths of a degree.
          p.drawArc(box.translated(half), -static_cast<int>(std::lround(it.start * 16)),
                    -static_cast<int>(std::lround(it.sweep * 16)));
          break;
        case SitePlanItem::Polyline: {
          std::array<QPointF, 5> pts = SitePlanPolyline(it);
          for (QPointF& q : pts) q = q * z + half;
          p.drawPolygon(pts.data(), static_cast<int>(pts.size()));
          break;
        }
        case SitePlanItem::Text:
          p.setFont(font_);
          p.drawText(QPointF(it.x * z, it.y * z + ascent_), it.text);
          break;
      }
    }
    p.end();
    benchmark::DoNotOptimize(image_.constBits());
  }
  const QImage& Image() const { return image_; }

 private:
  static constexpr double kZoom = 0.2;
  std::vector<SitePlanItem> items_;
  QImage image_;
  std::vector<QColor> colours_;
  QFont font_;
  double ascent_ = 0;
};

void BM_SitePlan_BarePainter(benchmark::State& state) {
  BareSitePlan bare(state.range(0));
  for (auto _ : state) bare.Paint();
  BenchMain::Did(state, "inked_pixels", InkedPixels(bare.Image()));
}

// The site plan's whole rebuild and the bare painter in turn in each
// iteration, so that both meet the same load of a shared machine: the
// median of the iterations' ratios is the figure (the time is the
// rebuild's).
void BM_SitePlan_RebuildOverBare(benchmark::State& state) {
  SitePlan s = SitePlanOf(state.range(0));
  BareSitePlan bare(state.range(0));
  ShowAt(s.d, 0.2, 0, 0);
  Picture canvas(s.d.view().CanvasWidth(), s.d.view().CanvasHeight());
  PairedTimes times;
  s.r.Canvas1_Paint(canvas.graphics());
  const std::int64_t before = s.r.WPict_Rebuilds;
  for (auto _ : state) {
    const Lap bareLap;
    bare.Paint();
    const Lap::Times b = bareLap.Read();
    s.d.Everything_Changed();
    times.Add(state, PaintLap(s.r, canvas), b);
  }
  times.Report(state, "rebuild_over_bare", "rebuild_ms");
  DidRebuildEach(state, s.r.WPict_Rebuilds - before);
  BenchMain::Did(state, "inked_pixels", InkedPixels(canvas.image()));
  BenchMain::Did(state, "bare_inked_pixels", InkedPixels(bare.Image()));
}

// One wheel step with Option held (the wheel's zoom), in and out in turn so
// that the zoom stays near 0.2, then the paint that follows: the paint is
// what is timed, the step's own time is a counter.
void BM_SitePlan_ZoomStep(benchmark::State& state) {
  SitePlan s = SitePlanOf(state.range(0));
  ShowAt(s.d, 0.2, 0, 0);
  Picture canvas(s.d.view().CanvasWidth(), s.d.view().CanvasHeight());
  s.r.Canvas1_Paint(canvas.graphics());
  // A zoom in keeps the last press's point in view: the drawing's middle.
  s.d.gesture.XMDown = 2000;
  s.d.gesture.YMDown = 1150;
  const std::int64_t partials = s.r.WPict_Partials, rebuilds = s.r.WPict_Rebuilds;
  double step = 0;
  std::int64_t i = 0, zoomed = 0;
  for (auto _ : state) {
    const double zoom = s.d.display.Coef_Zoom;
    const auto t0 = std::chrono::steady_clock::now();
    {
      const Keys::EventModifiers held(Qt::AltModifier);
      s.d.Event_MouseWheel(400, 230, 0, i++ % 2 == 0 ? -1 : 1);
    }
    step += Milliseconds(std::chrono::steady_clock::now() - t0);
    zoomed += s.d.display.Coef_Zoom != zoom ? 1 : 0;
    state.SetIterationTime(TimedPaint(s.r, canvas));
  }
  BenchMain::Did(state, "zoomed", static_cast<double>(zoomed));
  BenchMain::Did(
      state, "redrawn",
      static_cast<double>(s.r.WPict_Partials - partials + s.r.WPict_Rebuilds - rebuilds));
  const auto n = static_cast<double>(state.iterations());
  state.counters["zoom_step_ms"] = step / n;
  state.counters["partial_per_paint"] = static_cast<double>(s.r.WPict_Partials - partials) / n;
  state.counters["whole_per_paint"] = static_cast<double>(s.r.WPict_Rebuilds - rebuilds) / n;
  state.counters["zoom_at_end"] = s.d.display.Coef_Zoom;
  ShowAt(s.d, 0.2, 0, 0);
}

// The zoom step's paint against bare QPainter taken in turn, one of each
// an iteration, so that both meet the same load of a shared machine: the
// median of the iterations' ratios is the figure (the time is the step's
// paint).
void BM_SitePlan_ZoomOverBare(benchmark::State& state) {
  SitePlan s = SitePlanOf(state.range(0));
  BareSitePlan bare(state.range(0));
  ShowAt(s.d, 0.2, 0, 0);
  Picture canvas(s.d.view().CanvasWidth(), s.d.view().CanvasHeight());
  s.r.Canvas1_Paint(canvas.graphics());
  s.d.gesture.XMDown = 2000;
  s.d.gesture.YMDown = 1150;
  PairedTimes times;
  std::int64_t i = 0, zoomed = 0;
  const std::int64_t redrawn = s.r.WPict_Partials + s.r.WPict_Rebuilds;
  for (auto _ : state) {
    const Lap bareLap;
    bare.Paint();
    const Lap::Times b = bareLap.Read();
    const double zoom = s.d.display.Coef_Zoom;
    {
      const Keys::EventModifiers held(Qt::AltModifier);
      s.d.Event_MouseWheel(400, 230, 0, i++ % 2 == 0 ? -1 : 1);
    }
    zoomed += s.d.display.Coef_Zoom != zoom ? 1 : 0;
    times.Add(state, PaintLap(s.r, canvas), b);
  }
  times.Report(state, "zoom_over_bare", "zoom_ms");
  BenchMain::Did(state, "zoomed", static_cast<double>(zoomed));
  BenchMain::Did(state, "redrawn",
                 static_cast<double>(s.r.WPict_Partials + s.r.WPict_Rebuilds - redrawn));
  BenchMain::Did(state, "bare_inked_pixels", InkedPixels(bare.Image()));
  ShowAt(s.d, 0.2, 0, 0);
}

// A press of the hand tool, then drag moves of 20 pixels left and right in
// turn (the view scrolls through its horizontal bar and comes back), each
// followed by the paint, which is what is timed; the drag move's own time
// is a counter, and the paint's time beside a whole rebuild's.
void PanSteps(benchmark::State& state, double zoom, double left) {
  SitePlan s = SitePlanOf(state.range(0));
  WDessin& d = s.d;
  HeadlessDrawingView& view = Headless(d.view());
  ShowAt(d, zoom, left, 0);
  // At zoom 0.2 the whole drawing fits the window and the bar has almost
  // no range: the page is taken wider, as a drawing larger than its objects.
  if (d.display.ScrollBar1.Maximum < left + 200)
    d.display.ScrollBar1.Maximum = static_cast<std::int64_t>(left) + 200;
  Picture canvas(d.view().CanvasWidth(), d.view().CanvasHeight());
  const double rebuild = WholeRebuildTime(s, canvas, 3);

  g_tools->DoSelectTools(Tool::Hand);
  const std::int64_t x0 = 400, y0 = 230;
  view.pointer = QPoint(static_cast<int>(x0), static_cast<int>(y0));
  view.mouseButtonDown = true;
  Module1::Time0 = 0;  // no double click with an earlier press
  d.Canvas1_MouseDown(x0, y0);
  s.r.Canvas1_Paint(canvas.graphics());
  const std::int64_t partials = s.r.WPict_Partials, rebuilds = s.r.WPict_Rebuilds;
  const std::int64_t bar0 = d.display.ScrollBar1.Value;
  double step = 0, paint = 0;
  std::int64_t x = x0, scrolls = 0, bar = bar0;
  for (auto _ : state) {
    x = x == x0 ? x0 - 20 : x0;
    const auto t0 = std::chrono::steady_clock::now();
    view.pointer.setX(static_cast<int>(x));
    ++view.pointerMoves;
    d.Canvas1_MouseDrag(x, y0);
    step += Milliseconds(std::chrono::steady_clock::now() - t0);
    scrolls += d.display.ScrollBar1.Value != bar ? 1 : 0;
    bar = d.display.ScrollBar1.Value;
    const double t = TimedPaint(s.r, canvas);
    paint += t;
    state.SetIterationTime(t);
  }
  const std::int64_t scrolled = d.display.ScrollBar1.Value - bar0;
  const std::int64_t redrawn = s.r.WPict_Partials - partials + s.r.WPict_Rebuilds - rebuilds;
  d.Canvas1_MouseUp(x, y0);
  view.mouseButtonDown = false;
  s.r.Canvas1_Paint(canvas.graphics());
  g_tools->DoSelectTools(Tool::Arrow);

  const auto n = static_cast<double>(state.iterations());
  state.counters["drag_step_ms"] = step / n;
  state.counters["partial_per_paint"] = static_cast<double>(s.r.WPict_Partials - partials) / n;
  state.counters["whole_per_paint"] = static_cast<double>(s.r.WPict_Rebuilds - rebuilds) / n;
  state.counters["rebuild_ms"] = rebuild * 1000;
  state.counters["pan_over_rebuild"] = paint / n / rebuild;
  // How far the last step left the bar from where the press found it.
  state.counters["last_scroll_units"] = static_cast<double>(scrolled);
  BenchMain::Did(state, "scrolled", static_cast<double>(scrolls));
  BenchMain::Did(state, "redrawn", static_cast<double>(redrawn));
  ShowAt(d, 0.2, 0, 0);
}

void BM_SitePlan_PanStep(benchmark::State& state) { PanSteps(state, 0.2, 0); }

// At a zoom where 20 pixels are no whole number of drawing units (54.05):
// the view's offset stays in whole units.
void BM_SitePlan_PanStep_OddZoom(benchmark::State& state) { PanSteps(state, 0.37, 800); }

// A line drawn with the line tool as a user draws it: the tool chosen on the
// palette, a press, drag moves, the release, each followed by the paint the
// canvas asked for; then the line undone (and painted) so the drawing keeps
// its size, redone and undone again. The paints from the press to after the
// release are timed; the undo's and the redo's paints and the events' own
// time are counters.
void BM_SitePlan_DrawLine(benchmark::State& state) {
  // The attribute palette as it opens: the style new shapes take.
  static const bool opened = (g_attributes->Event_Opening(), true);
  benchmark::DoNotOptimize(opened);
  SitePlan s = SitePlanOf(state.range(0));
  WDessin& d = s.d;
  HeadlessDrawingView& view = Headless(d.view());
  ShowAt(d, 0.2, 0, 0);
  Picture canvas(d.view().CanvasWidth(), d.view().CanvasHeight());
  s.r.Canvas1_Paint(canvas.graphics());
  const std::int64_t objects = d.Dim_Liste;

  std::int64_t partials = 0, rebuilds = 0, paints = 0;
  std::int64_t undoPartials = 0, undoRebuilds = 0, indexRebuilds = 0;
  std::int64_t redoPartials = 0, redoRebuilds = 0;
  double sumRedoPaint = 0, sumUndoAgainPaint = 0;
  std::int64_t undoAgainPartials = 0, undoAgainRebuilds = 0;
  bool redone = true;
  double moveAfter = 0;
  double maxPaint = 0, sumPaint = 0, sumUndoPaint = 0, events = 0, snapshot = 0;
  // Each paint's total by its place in the gesture: the press, the drag
  // moves, the release.
  std::array<double, 6> byStep{};
  // Each handler's own time by its place in the gesture, as above.
  std::array<double, 6> eventByStep{};
  bool undone = true;
  std::int64_t k = 0;
  for (auto _ : state) {
    g_tools->DoSelectTools(Tool::Line);
    // A new place each time, in the drawing's crowded middle.
    const std::int64_t x0 = 200 + (k * 37) % 400, y0 = 120 + (k * 23) % 200;
    ++k;
    double iteration = 0;
    std::size_t stepIndex = 0;
    auto event = [&](auto&& handle, std::int64_t x, std::int64_t y) {
      view.pointer = QPoint(static_cast<int>(x), static_cast<int>(y));
      ++view.pointerMoves;
      const auto t0 = std::chrono::steady_clock::now();
      handle(x, y);
      const double handled = Milliseconds(std::chrono::steady_clock::now() - t0);
      events += handled;
      eventByStep[std::min(stepIndex, eventByStep.size() - 1)] += handled;
      const std::int64_t p0 = s.r.WPict_Partials, w0 = s.r.WPict_Rebuilds;
      const double t = TimedPaint(s.r, canvas);
      partials += s.r.WPict_Partials - p0;
      rebuilds += s.r.WPict_Rebuilds - w0;
      ++paints;
      maxPaint = std::max(maxPaint, t);
      sumPaint += t;
      iteration += t;
      byStep[std::min(stepIndex++, byStep.size() - 1)] += t;
    };
    const std::int64_t indexBefore = d.Index_Rebuilds();
    const double snapshotBefore = d.Edit_Log().snapshotSeconds;
    view.mouseButtonDown = true;
    Module1::Time0 = 0;  // no double click with the previous line's press
    event([&](std::int64_t x, std::int64_t y) { d.Canvas1_MouseDown(x, y); }, x0, y0);
    for (int m = 1; m <= 4; ++m)
      event([&](std::int64_t x, std::int64_t y) { d.Canvas1_MouseDrag(x, y); }, x0 + 25 * m,
            y0 + 12 * m);
    view.mouseButtonDown = false;
    event([&](std::int64_t x, std::int64_t y) { d.Canvas1_MouseUp(x, y); }, x0 + 100, y0 + 48);
    state.SetIterationTime(iteration);
    // The first pointer move after the release, as the hand goes on, with
    // its paint: timed apart, so that the figures above keep their meaning.
    {
      view.pointer = QPoint(static_cast<int>(x0 + 110), static_cast<int>(y0 + 50));
      ++view.pointerMoves;
      const auto t0 = std::chrono::steady_clock::now();
      d.Canvas1_MouseMove(x0 + 110, y0 + 50);
      moveAfter +=
          Milliseconds(std::chrono::steady_clock::now() - t0) + TimedPaint(s.r, canvas) * 1000;
    }
    indexRebuilds += d.Index_Rebuilds() - indexBefore;
    snapshot += (d.Edit_Log().snapshotSeconds - snapshotBefore) * 1000;

    undone = d.Dim_Liste == objects + 1 && d.HandleMenuItem("EditUndo") && d.Dim_Liste == objects &&
             undone;
    const std::int64_t p0 = s.r.WPict_Partials, w0 = s.r.WPict_Rebuilds;
    sumUndoPaint += TimedPaint(s.r, canvas);
    undoPartials += s.r.WPict_Partials - p0;
    undoRebuilds += s.r.WPict_Rebuilds - w0;
    // The line redone and painted, then undone again and painted: now the
    // line is in the picture, and its area is drawn again without it.
    redone = d.HandleMenuItem("EditRedo") && d.Dim_Liste == objects + 1 && redone;
    const std::int64_t p1 = s.r.WPict_Partials, w1 = s.r.WPict_Rebuilds;
    sumRedoPaint += TimedPaint(s.r, canvas);
    redoPartials += s.r.WPict_Partials - p1;
    redoRebuilds += s.r.WPict_Rebuilds - w1;
    redone = d.HandleMenuItem("EditUndo") && d.Dim_Liste == objects && redone;
    const std::int64_t p2 = s.r.WPict_Partials, w2 = s.r.WPict_Rebuilds;
    sumUndoAgainPaint += TimedPaint(s.r, canvas);
    undoAgainPartials += s.r.WPict_Partials - p2;
    undoAgainRebuilds += s.r.WPict_Rebuilds - w2;
  }
  g_tools->DoSelectTools(Tool::Arrow);
  d.Deselect_All(false);
  d.Reset_UndoData();

  const auto n = static_cast<double>(state.iterations());
  const auto np = static_cast<double>(paints);
  state.counters["max_paint_ms"] = maxPaint * 1000;
  state.counters["mean_paint_ms"] = sumPaint * 1000 / np;
  state.counters["partial_per_paint"] = static_cast<double>(partials) / np;
  state.counters["whole_per_paint"] = static_cast<double>(rebuilds) / np;
  state.counters["paints_per_line"] = np / n;
  state.counters["events_ms_per_line"] = events / n;
  state.counters["move_after_ms"] = moveAfter / n;
  // The whole gesture: its events and paints, and the move after it.
  state.counters["gesture_ms_per_line"] = (events + sumPaint * 1000 + moveAfter) / n;
  // The undo snapshot the release takes, and the gesture without it.
  state.counters["snapshot_ms_per_line"] = snapshot / n;
  state.counters["gesture_less_snapshot_ms"] =
      (events + sumPaint * 1000 + moveAfter - snapshot) / n;
  state.counters["index_rebuilds_per_line"] = static_cast<double>(indexRebuilds) / n;
  state.counters["undo_paint_ms"] = sumUndoPaint * 1000 / n;
  state.counters["undo_whole_per_paint"] = static_cast<double>(undoRebuilds) / n;
  state.counters["undo_partial_per_paint"] = static_cast<double>(undoPartials) / n;
  state.counters["redo_paint_ms"] = sumRedoPaint * 1000 / n;
  state.counters["redo_whole_per_paint"] = static_cast<double>(redoRebuilds) / n;
  state.counters["redo_partial_per_paint"] = static_cast<double>(redoPartials) / n;
  state.counters["undo_again_paint_ms"] = sumUndoAgainPaint * 1000 / n;
  state.counters["undo_again_whole_per_paint"] = static_cast<double>(undoAgainRebuilds) / n;
  state.counters["undo_again_partial_per_paint"] = static_cast<double>(undoAgainPartials) / n;
  BenchMain::Did(state, "redone", redone ? 1 : 0);
  static const char* const kStepNames[] = {"press_paint_ms", "drag1_paint_ms", "drag2_paint_ms",
                                           "drag3_paint_ms", "drag4_paint_ms", "release_paint_ms"};
  for (std::size_t i = 0; i < byStep.size(); ++i)
    state.counters[kStepNames[i]] = byStep[i] * 1000 / n;
  static const char* const kEventNames[] = {"press_ms", "drag1_ms", "drag2_ms",
                                            "drag3_ms", "drag4_ms", "release_ms"};
  for (std::size_t i = 0; i < eventByStep.size(); ++i)
    state.counters[kEventNames[i]] = eventByStep[i] / n;
  // 1 when every line was added as one object and undone again.
  BenchMain::Did(state, "undone", undone ? 1 : 0);
}

// A drawing of n lines some 150 pixels long at zoom 0.2, most of them
// steeper than flat, at the opacity given, in one layer.
Ref<WDessin> MakeSteepLines(long n, std::int64_t opacity) {
  Ref<WDessin> d = NewBenchDrawing();
  std::mt19937 random(10);
  std::uniform_real_distribution<double> x(0, 7000), y(0, 4000), reach(-750, 750);
  for (long i = 0; i < n; ++i) {
    DocumentEdit building(*d, DocumentEdit::Quiet);
    const double x0 = x(random), y0 = y(random);
    d->Add_Line(x0, y0, x0 + reach(random), y0 + reach(random),
                ObjectStyle{.width = 0.25, .lineColour = 7, .lineOpacity = opacity});
  }
  DocumentEdit(*d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint).Set_Run(0, 1, d->Dim_Liste);
  d->display.Coef_Zoom = 0.2;
  d->display.deltax = d->display.deltay = 0;
  return d;
}

// The process's processor time, every thread's, in seconds: the raster
// engine hands translucent spans to the threads of Qt's pool.
double ProcessCpu() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A whole rebuild of the drawing, its translucent strokes and fills held
// back and drawn in batches (held) or each at once, timed and measured in
// the process's processor time; the picture held is compared with the one
// drawn at once: pixels_differ is to be 0.
void TranslucentRebuild(benchmark::State& state, WDessin& d, bool held) {
  struct Restore {
    bool hold = Graphics::Batch_Translucent;
    ~Restore() { Graphics::Batch_Translucent = hold; }
  } restore;
  Module1::Activ_FDessin = &d;
  CanvasRenderer r(d);
  Picture canvas(d.view().CanvasWidth(), d.view().CanvasHeight());
  auto paint = [&](bool hold) {
    Graphics::Batch_Translucent = hold;
    d.Everything_Changed();
    r.Canvas1_Paint(canvas.graphics());
    return canvas.image().copy();
  };
  const QImage other = paint(!held);
  const QImage mine = paint(held);
  double differ = 0;
  for (int row = 0; row < mine.height(); ++row)
    for (int col = 0; col < mine.width(); ++col)
      differ += mine.pixel(col, row) != other.pixel(col, row) ? 1 : 0;
  const std::int64_t before = r.WPict_Rebuilds, batched = Graphics::Strokes_Batched();
  std::vector<double> cpu;
  for (auto _ : state) {
    const double start = ProcessCpu();
    d.Everything_Changed();
    r.Canvas1_Paint(canvas.graphics());
    benchmark::DoNotOptimize(canvas.image().constBits());
    cpu.push_back((ProcessCpu() - start) * 1000);
  }
  std::sort(cpu.begin(), cpu.end());
  state.counters["process_cpu_ms"] = cpu.empty() ? 0.0 : cpu[cpu.size() / 2];
  state.counters["pixels_differ"] = differ;
  state.counters["strokes_batched_per_rebuild"] =
      static_cast<double>(Graphics::Strokes_Batched() - batched) /
      static_cast<double>(std::max<std::int64_t>(r.WPict_Rebuilds - before, 1));
  DidRebuildEach(state, r.WPict_Rebuilds - before);
  BenchMain::Did(state, "inked_pixels", InkedPixels(canvas.image()));
  Module1::Activ_FDessin = nullptr;
}

// n picture objects of one bitmap over one another at one place (apart 0)
// or at 100 places a few units apart (apart 1), each a page of 595 x 842
// units, the view on them at a zoom about 1: the bitmap
// a stand-in's of 32 pixels (page 0) or a page's of 595 x 842 pixels in the
// format a PNG decodes to (page 1), drawn from copies scaled once a zoom
// (kept 1) or stretched by Qt each time (kept 0, as before). Each timed
// paint is a whole rebuild at once at a zoom not drawn before; the copies
// it made (scaled_per_rebuild). Then, at another zoom, the rebuild drawn in
// parts as the window draws it (a part at each turn of the event loop):
// parts, and the longest the window was held by one (longest_hold_ms).
void BM_Pictures_Rebuild(benchmark::State& state) {
  const long n = state.range(0);
  const bool page = state.range(1) != 0;
  const bool kept = state.range(2) != 0;
  const double apart = state.range(3) != 0 ? 3 : 0;
  QImage bits;
  if (page) {
    bits = QImage(595, 842, QImage::Format_RGB888);
    for (int y = 0; y < bits.height(); ++y)
      for (int x = 0; x < bits.width(); ++x)
        bits.setPixelColor(x, y, QColor((x * 3) % 256, (y * 5) % 256, (x ^ y) % 256));
  } else {
    bits = QImage(32, 32, QImage::Format_RGB32);
    bits.fill(QColor(220, 220, 220));
    QPainter p(&bits);
    p.setPen(QColor(160, 0, 0));
    p.drawRect(0, 0, 31, 31);
    p.drawLine(0, 0, 31, 31);
    p.drawLine(0, 31, 31, 0);
  }
  Ref<WDessin> d = NewBenchDrawing();
  const Ref<Picture> picture = Ref<Picture>::make(bits);
  {
    DocumentEdit building(*d, DocumentEdit::Quiet);
    for (long i = 0; i < n; ++i) {
      const double x = 20 + static_cast<double>(i % 10) * apart;
      const double y = 20 + static_cast<double>(i / 10 % 10) * apart;
      d->Add_Pict(picture, x, y, x + 595, y + 842, QString());
    }
  }
  d->Hierarchise_Objets(1);
  d->Reset_UndoData();
  Module1::Activ_FDessin = d.get();
  d->display.deltax = d->display.deltay = 0;
  std::optional<ScaledPictures::Unkept> unkept;
  if (!kept) unkept.emplace();
  CanvasRenderer r(*d);
  Picture canvas(d->view().CanvasWidth(), d->view().CanvasHeight());
  const std::int64_t inParts = CanvasRenderer::Rebuild_In_Parts;
  CanvasRenderer::Rebuild_In_Parts = std::int64_t{1} << 40;
  const std::int64_t made = ScaledPictures::Made(), before = r.WPict_Rebuilds;
  int step = 0;
  for (auto _ : state) {
    d->display.Coef_Zoom = 0.9 + 0.0013 * ++step;
    r.Canvas1_Paint(canvas.graphics());
    benchmark::DoNotOptimize(canvas.image().constBits());
  }
  CanvasRenderer::Rebuild_In_Parts = inParts;
  const std::int64_t rebuilds = r.WPict_Rebuilds - before;
  DidRebuildEach(state, rebuilds);
  state.counters["scaled_per_rebuild"] = static_cast<double>(ScaledPictures::Made() - made) /
                                         static_cast<double>(std::max<std::int64_t>(rebuilds, 1));
  BenchMain::Did(state, "inked_pixels", InkedPixels(canvas.image()));

  // In parts, by the clock, as the window draws it.
  CanvasRenderer::Rebuild_In_Parts = CanvasRenderer::Rebuild_In_Parts_Default;
  r.Rebuild_Part_Over = nullptr;
  d->display.Coef_Zoom = 0.87;
  const std::int64_t parts = r.Rebuild_Parts;
  double longest = 0;
  QElapsedTimer clock;
  clock.start();
  r.Canvas1_Paint(canvas.graphics());
  longest = static_cast<double>(clock.nsecsElapsed()) / 1e6;
  while (r.Rebuilding()) {
    clock.restart();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    longest = std::max(longest, static_cast<double>(clock.nsecsElapsed()) / 1e6);
  }
  CanvasRenderer::Rebuild_In_Parts = inParts;
  state.counters["parts"] = static_cast<double>(r.Rebuild_Parts - parts);
  state.counters["longest_hold_ms"] = longest;
  Module1::Activ_FDessin = nullptr;
}

// What the stand-ins of BM_Pictures_Rebuild are set beside: n rectangles
// (outlines, one pen wide) of the same box at the same place, a whole
// rebuild at once at a new zoom each time.
void BM_PictureBoxes_Rebuild(benchmark::State& state) {
  const long n = state.range(0);
  Ref<WDessin> d = NewBenchDrawing();
  {
    DocumentEdit building(*d, DocumentEdit::Quiet);
    for (long i = 0; i < n; ++i) d->Add_Rect(20, 20, 20 + 595, 20 + 842, ObjectStyle{.width = 1});
  }
  d->Hierarchise_Objets(1);
  d->Reset_UndoData();
  Module1::Activ_FDessin = d.get();
  d->display.deltax = d->display.deltay = 0;
  CanvasRenderer r(*d);
  Picture canvas(d->view().CanvasWidth(), d->view().CanvasHeight());
  const std::int64_t inParts = CanvasRenderer::Rebuild_In_Parts;
  CanvasRenderer::Rebuild_In_Parts = std::int64_t{1} << 40;
  const std::int64_t before = r.WPict_Rebuilds;
  int step = 0;
  for (auto _ : state) {
    d->display.Coef_Zoom = 0.9 + 0.0013 * ++step;
    r.Canvas1_Paint(canvas.graphics());
    benchmark::DoNotOptimize(canvas.image().constBits());
  }
  CanvasRenderer::Rebuild_In_Parts = inParts;
  DidRebuildEach(state, r.WPict_Rebuilds - before);
  BenchMain::Did(state, "inked_pixels", InkedPixels(canvas.image()));
  Module1::Activ_FDessin = nullptr;
}

// n lines at the opacity given (held: 1, their strokes held back and drawn
// in batches; 0 each at once), and the same lines opaque (opacity 100).
void BM_TranslucentLines_Rebuild(benchmark::State& state) {
  Ref<WDessin> d = MakeSteepLines(state.range(0), state.range(1));
  TranslucentRebuild(state, *d, state.range(2) != 0);
}

// n rectangles of 40 to 200 pixels filled at 50 % over one place, with
// their outlines, as above.
void BM_TranslucentRects_Rebuild(benchmark::State& state) {
  const long n = state.range(0);
  Ref<WDessin> d = NewBenchDrawing();
  std::mt19937 random(11);
  std::uniform_real_distribution<double> at(100, 300), size(40, 200);
  for (long i = 0; i < n; ++i) {
    DocumentEdit building(*d, DocumentEdit::Quiet);
    const double x = at(random), y = at(random);
    d->Add_Rect(x, y, x + size(random), y + size(random),
                ObjectStyle{.width = 1,
                            .lineColour = 7,
                            .fillColour = 12,
                            .filled = true,
                            .lineOpacity = state.range(1),
                            .fillOpacity = state.range(1)});
  }
  DocumentEdit(*d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint).Set_Run(0, 1, d->Dim_Liste);
  d->display.Coef_Zoom = 1;
  d->display.deltax = d->display.deltay = 0;
  TranslucentRebuild(state, *d, state.range(2) != 0);
}

// n ovals (or rectangles) of 400 by 300 units filled and drawn at 50 %
// over one place, at half size (some 200 by 150 pixels each), every one
// selected as after Ctrl+A: each timed step is the selection's layer drawn
// whole anew (as a nudge has it drawn), in the parts the window's paints
// draw; every thread's processor time, the batches of held strokes and
// handles a layer took (batches_per_layer) and its parts.
void TranslucentShapesSelected(benchmark::State& state, bool rectangles) {
  const long n = state.range(0);
  Ref<WDessin> d = NewTranslucentShapesDrawing(n, 50, rectangles);
  DocumentEdit(*d, DocumentEdit::NoUndo | DocumentEdit::NoRepaint).Set_Run(0, 1, d->Dim_Liste);
  d->display.Coef_Zoom = 0.5;
  d->display.deltax = d->display.deltay = 0;
  SelectEveryObject(*d);
  Module1::Activ_FDessin = d.get();
  CanvasRenderer r(*d);
  Picture canvas(d->view().CanvasWidth(), d->view().CanvasHeight());
  const auto layer = [&] {
    d->Everything_Changed();
    do r.Canvas1_Paint(canvas.graphics());
    while (!r.Selection_Whole());
  };
  layer();
  const std::int64_t batches = Graphics::Batches_Drawn(), parts = r.Selection_Parts;
  std::int64_t layers = 0;
  std::vector<double> cpu;
  for (auto _ : state) {
    const double start = ProcessCpu();
    layer();
    benchmark::DoNotOptimize(canvas.image().constBits());
    cpu.push_back((ProcessCpu() - start) * 1000);
    ++layers;
  }
  std::sort(cpu.begin(), cpu.end());
  state.counters["process_cpu_ms"] = cpu.empty() ? 0.0 : cpu[cpu.size() / 2];
  const double each = static_cast<double>(std::max<std::int64_t>(layers, 1));
  state.counters["batches_per_layer"] =
      static_cast<double>(Graphics::Batches_Drawn() - batches) / each;
  state.counters["parts_per_layer"] = static_cast<double>(r.Selection_Parts - parts) / each;
  BenchMain::Did(state, "inked_pixels", InkedPixels(canvas.image()));
  Module1::Activ_FDessin = nullptr;
}

void BM_TranslucentOvals_Selected(benchmark::State& state) {
  TranslucentShapesSelected(state, false);
}

void BM_TranslucentRects_Selected(benchmark::State& state) {
  TranslucentShapesSelected(state, true);
}

void SitePlanSizes(benchmark::internal::Benchmark* b) {
  b->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
}

void SitePlanLarge(benchmark::internal::Benchmark* b) {
  b->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime();
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(1000)->Arg(10000)->Arg(100000)->Arg(300000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_MemoryPerObject)->Apply(Sizes)->Iterations(1);
BENCHMARK(BM_TranslucentLines_Rebuild)
    ->ArgsProduct({{1000, 10000}, {50}, {0, 1}})
    ->Args({1000, 100, 1})
    ->Args({10000, 100, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TranslucentRects_Rebuild)
    ->ArgsProduct({{1000, 10000}, {50}, {0, 1}})
    ->Args({10000, 100, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TranslucentOvals_Selected)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TranslucentRects_Selected)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CanvasPaint_Rebuild)->Apply(Sizes);
BENCHMARK(BM_BarePainter_Rebuild)->Apply(Sizes);
BENCHMARK(BM_CanvasPaint_RebuildOverBare)->Apply(SitePlanLarge)->Iterations(20)->UseManualTime();
BENCHMARK(BM_MoveOne_Repaint)->Apply(Sizes)->Iterations(20);
BENCHMARK(BM_CanvasPaint_Cached)->Apply(Sizes);
BENCHMARK(BM_PointerMove)->Apply(Sizes);
BENCHMARK(BM_PointerMove_OverObjects)->Apply(Sizes);
BENCHMARK(BM_PointerMove_Rotation)->Apply(Sizes);
BENCHMARK(BM_PointerMove_Scissors)->Apply(Sizes);
BENCHMARK(BM_PointerMove_WindowView)->Apply(Sizes);
BENCHMARK(BM_SnapSearch_LineTool)->Apply(Sizes);
BENCHMARK(BM_FlatBoxScan)->Apply(Sizes);
BENCHMARK(BM_DeselectOne_Repaint)->Apply(Sizes)->Iterations(20);
BENCHMARK(BM_DrawOne_Repaint)->Apply(Sizes)->Iterations(20);
BENCHMARK(BM_DeleteOne_Repaint)->Apply(Sizes)->Iterations(20);
BENCHMARK(BM_SitePlan_Rebuild)->Apply(SitePlanSizes)->MinTime(1.5);
BENCHMARK(BM_SitePlan_BarePainter)->Apply(SitePlanSizes)->MinTime(1.5);
BENCHMARK(BM_SitePlan_RebuildOverBare)->Apply(SitePlanLarge)->Iterations(20);
BENCHMARK(BM_SitePlan_ZoomStep)->Apply(SitePlanLarge)->Iterations(10);
BENCHMARK(BM_SitePlan_ZoomOverBare)->Apply(SitePlanLarge)->Iterations(20);
BENCHMARK(BM_SitePlan_PanStep)->Apply(SitePlanLarge)->Iterations(20);
BENCHMARK(BM_SitePlan_PanStep_OddZoom)->Apply(SitePlanLarge)->Iterations(20);
BENCHMARK(BM_SitePlan_DrawLine)->Apply(SitePlanLarge)->Iterations(5);
BENCHMARK(BM_Pictures_Rebuild)
    ->ArgNames({"pictures", "page", "kept", "apart"})
    ->Args({1000, 0, 0, 0})
    ->Args({1000, 0, 1, 0})
    ->Args({1000, 1, 0, 0})
    ->Args({1000, 1, 1, 0})
    ->Args({1000, 0, 0, 1})
    ->Args({1000, 0, 1, 1})
    ->Args({10000, 0, 1, 0})
    ->Args({10000, 1, 1, 0})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PictureBoxes_Rebuild)->Arg(1000)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {
const BenchMain::Stage stage{[] {
                               g_tools = Module1::mTools_Palette;
                               g_attributes = Module1::mAttribut_Palette;
                               g_edit = Module1::mEdit_Palette;
                             },
                             [] {
                               for (auto& [n, d] : g_made) d->Event_Closing();
                               g_made.clear();
                               g_sitePlanRenderers.clear();
                               for (auto& [n, d] : g_sitePlans) d->Event_Closing();
                               g_sitePlans.clear();
                             }};
}  // namespace

}  // namespace bench_canvas
