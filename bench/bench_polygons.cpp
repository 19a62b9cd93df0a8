// Costs of long point lists: drawing and hit-testing a polygon of 100 000
// vertices and a spline through 10 000 points; and the clean-ups that must
// stay linear in a list's length, each at two lengths, one four times the
// other: a freehand stroke's thinning, a polygon's repeated points and a
// Bezier curve's coincident anchors; and the highlight band of an outline
// of scattered points, its pieces drawn one by one or in batches.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QtCore/QElapsedTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <cmath>
#include <vector>

#include "BenchDrawing.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_Bezier.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_Spline.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/PolygonFill.h"
#include "platform/WorkThreads.h"
#include "tools/ToolFinish.h"

namespace bench_polygons {

namespace {

// The heap in use (malloc's count, as the first hit's bench reads it).
std::int64_t HeapInUse() { return static_cast<std::int64_t>(mallinfo2().uordblks); }

// A wavy ring of n points around (R, R), R = 40 000, so that neighbouring
// points lie about 25 units apart as in a large real drawing; drawn at a
// zoom that fits it into 1000 x 1000 pixels.
constexpr double R = 40000;
constexpr double kZoom = 1000 / (2.2 * R);
template <class T>
Ref<T> Ring(long n, bool closeIt) {
  Ref<T> o = Objet_Dessin::Make<T>(nullptr);
  o->LPointsX.clear();
  o->LPointsY.clear();
  for (long i = 0; i < n; ++i) {
    const double t = 6.283185307179586 * i / n;
    const double r = R + R / 20 * std::sin(50 * t);
    o->LPointsX.Append(1.1 * R + r * std::cos(t));
    o->LPointsY.Append(1.1 * R + r * std::sin(t));
  }
  if (closeIt) {
    o->LPointsX.Append(o->LPointsX[0]);
    o->LPointsY.Append(o->LPointsY[0]);
  }
  o->Ep_Trait = 1;
  o->Min_Max();
  return o;
}

void BM_DrawPolygon(benchmark::State& state) {
  const Ref<Objet_Polygon> p = Ring<Objet_Polygon>(state.range(0), true);
  Picture pic(1000, 1000, false);
  Graphics& g = pic.graphics();
  for (auto _ : state) p->Dessine(&g, 0, 0, kZoom, true);
  BenchMain::Did(state, "inked_pixels", InkedPixels(pic.image()));
}
BENCHMARK(BM_DrawPolygon)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_HitPolygon(benchmark::State& state) {
  const Ref<Objet_Polygon> p = Ring<Objet_Polygon>(state.range(0), true);
  long i = 0;
  std::int64_t hits = 0;
  for (auto _ : state) {
    // Alternately on the outline, inside and far outside.
    const double x = (i % 3 == 0) ? 2.1 * R : (i % 3 == 1 ? 1.1 * R : 1);
    const bool hit = p->Clic_On(x, 1.1 * R, 3);
    benchmark::DoNotOptimize(hit);
    hits += hit ? 1 : 0;
    ++i;
  }
  // The first click, on the outline, hits.
  BenchMain::Did(state, "hits", static_cast<double>(hits));
}
BENCHMARK(BM_HitPolygon)->Arg(100000)->Unit(benchmark::kMicrosecond);

Ref<Objet_Polygon> ScatteredPolygon(long n) {
  const Ref<Objet_Polygon> p = Objet_Dessin::Make<Objet_Polygon>(nullptr);
  p->LPointsX.clear();
  p->LPointsY.clear();
  BenchRandom rnd;
  for (long i = 0; i < n; ++i) {
    p->LPointsX.Append(2000 + rnd(3180));
    p->LPointsY.Append(2000 + rnd(3180));
  }
  p->isRempli = true;
  p->Min_Max();
  return p;
}

// The first hover or click over a filled polygon of n scattered points
// (each round the polygon's bounds told again, so that nothing made by an
// earlier question is kept): the hit test inside it, as the window asks
// it (a tolerance that no edge meets, so that every edge is read), and the
// heap that question leaves held (at a million points the copy of the
// points read by the job that makes its search, while it runs).
void BM_FirstHitOfAScatteredPolygon(benchmark::State& state) {
  const long n = state.range(0);
  const Ref<Objet_Polygon> p = ScatteredPolygon(n);
  std::int64_t hits = 0;
  double held = 0;
  for (auto _ : state) {
    state.PauseTiming();
    p->Min_Max();
    const std::size_t before = mallinfo2().uordblks;
    state.ResumeTiming();
    hits += p->Clic_On(3590.5, 3590.25, 1e-9) ? 1 : 0;
    state.PauseTiming();
    held = static_cast<double>(mallinfo2().uordblks) - static_cast<double>(before);
    state.ResumeTiming();
  }
  state.counters["held_MB"] = held / 1e6;
  state.counters["hits"] = static_cast<double>(hits);
  BenchMain::Did(state, "questions", static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FirstHitOfAScatteredPolygon)
    ->Arg(1000000)
    ->Arg(10000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// A hover over a filled polygon of n points once the search its first
// hover started is ready (made on the program's pool): the hit test at
// points inside and outside it, the edges it read a question, whether the
// search answers, the time from the first hover to the search's end and
// the heap the search holds. Of the wavy ring (a hatch's boundary: the
// search answers, a few edges read) and of the scattered points above
// (edges across the whole box: the search cannot answer and every edge is
// walked).
void BM_HoverOfAPolygonOnceSearched(benchmark::State& state) {
  const long n = state.range(0);
  const bool scattered = state.range(1) != 0;
  const Ref<Objet_Polygon> p = scattered ? ScatteredPolygon(n) : Ring<Objet_Polygon>(n, true);
  p->isRempli = true;
  const double x0 = scattered ? 2000 : 0, size = scattered ? 3180 : 2.2 * R;
  const double xIn = scattered ? 3590.5 : 1.1 * R, yIn = scattered ? 3590.25 : 1.1 * R;
  const std::int64_t before = HeapInUse();
  QElapsedTimer made;
  made.start();
  benchmark::DoNotOptimize(p->Clic_On(xIn, yIn, 1e-9));
  WorkThreads::Pool().waitForDone();
  state.counters["made_ms"] = static_cast<double>(made.elapsed());
  const std::int64_t held = HeapInUse() - before;
  const bool searched = p->Search() != nullptr;
  BenchRandom rnd;
  std::int64_t hits = 0;
  const std::int64_t read = Geometrie::Polygon_Edges_Read;
  long k = 0;
  for (auto _ : state) {
    // A point inside in turn with others anywhere over the polygon's box.
    const bool inside = k++ % 2 == 0;
    const double x = inside ? xIn : x0 + rnd(size), y = inside ? yIn : x0 + rnd(size);
    hits += p->Clic_On(x, y, 1e-9) ? 1 : 0;
  }
  state.counters["held_MB"] = static_cast<double>(held) / 1e6;
  state.counters["searched"] = searched ? 1 : 0;
  state.counters["edges_read"] = static_cast<double>(Geometrie::Polygon_Edges_Read - read) /
                                 static_cast<double>(state.iterations());
  BenchMain::Did(state, "hits", static_cast<double>(hits));
}
BENCHMARK(BM_HoverOfAPolygonOnceSearched)
    ->Args({1000000, 0})
    ->Args({1000000, 1})
    ->Unit(benchmark::kMicrosecond);

// n points scattered over 800 pixels across and height down from (40, 40).
std::vector<QPointF> ScatteredCloud(long n, double height) {
  BenchRandom rnd;
  std::vector<QPointF> cloud;
  cloud.reserve(static_cast<std::size_t>(n));
  for (long i = 0; i < n; ++i) {
    const double x = 40 + rnd(800);
    cloud.emplace_back(x, 40 + rnd(height));
  }
  return cloud;
}

// The fill of a polygon of n points scattered over 800 x 800 pixels of a
// 1 600 x 1 000 picture, every side across the square (an imported point
// cloud joined in order), as a rebuild's job draws it: more points than the
// painter fills (which it refuses), filled by the surface's own fill on
// the program's pool. The rows its edges were walked through, the fills
// it drew itself and the pixels it inked.
void BM_FillOfAScatteredPolygon(benchmark::State& state) {
  const std::vector<QPointF> cloud = ScatteredCloud(state.range(0), 800);
  Picture pic(1600, 1000, false);
  Graphics& g = pic.graphics();
  g.SetColor(QColor(170, 60, 60));
  const std::int64_t rows = PolygonFill::Rows_Walked();
  for (auto _ : state) g.FillPathPoints(cloud.data(), cloud.size(), true);
  state.counters["rows_walked"] = static_cast<double>(PolygonFill::Rows_Walked() - rows) /
                                  static_cast<double>(state.iterations());
  state.counters["threads"] = WorkThreads::Pool().maxThreadCount();
  BenchMain::Did(state, "own_fills", static_cast<double>(g.LongFillsDrawn()));
  state.counters["inked_pixels"] = InkedPixels(pic.image());
}
BENCHMARK(BM_FillOfAScatteredPolygon)
    ->Arg(100000)
    ->Arg(1000000)
    ->Arg(10000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The same cloud over 800 x 1 200 pixels, past the picture's foot: its fill
// cut to the view first, the cut reading the thinned points as it goes.
void BM_FillOfAScatteredPolygonPastTheView(benchmark::State& state) {
  const std::vector<QPointF> cloud = ScatteredCloud(state.range(0), 1200);
  Picture pic(1600, 1000, false);
  Graphics& g = pic.graphics();
  g.SetColor(QColor(170, 60, 60));
  for (auto _ : state) g.FillPathPoints(cloud.data(), cloud.size(), true);
  BenchMain::Did(state, "own_fills", static_cast<double>(g.LongFillsDrawn()));
  state.counters["inked_pixels"] = InkedPixels(pic.image());
}
BENCHMARK(BM_FillOfAScatteredPolygonPastTheView)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The stroke of a closed polygon of n points scattered over 800 x 800
// pixels of a 1 600 x 1 000 picture, a smoothed pen of 1 and of 2 pixels
// (arg 1): every side across the square, in pieces of bounded cost rather
// than one call of the painter. The pieces it took and the pixels it inked.
void BM_StrokeOfAScatteredPolygon(benchmark::State& state) {
  const std::vector<QPointF> cloud = ScatteredCloud(state.range(0), 800);
  Picture pic(1600, 1000, false);
  Graphics& g = pic.graphics();
  g.SetColor(QColor(30, 30, 170));
  g.SetPenSize(static_cast<double>(state.range(1)));
  const std::int64_t pieces = Graphics::Stroke_Pieces();
  for (auto _ : state) g.DrawPathPoints(cloud.data(), cloud.size(), true);
  state.counters["pieces"] = static_cast<double>(Graphics::Stroke_Pieces() - pieces) /
                             static_cast<double>(state.iterations());
  BenchMain::Did(state, "inked_pixels", InkedPixels(pic.image()));
}
BENCHMARK(BM_StrokeOfAScatteredPolygon)
    ->Args({100000, 1})
    ->Args({5000, 2})
    ->Args({4000, 2})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The highlight band along an open outline of n points scattered over
// 800 x 800 pixels, as the canvas paints it while the pointer is over the
// outline: a plain painter's surface (the window's, not a picture's), the
// outline at a pen of 5.67 (2 mm) at zoom 1, a band of 11.3 pixels with
// mitred joins, one translucent piece a side; with arg 1 the pieces go to
// the painter in batches (Graphics::HeldTogether), with 0 each is handed to
// it alone, as before. By the clock, and the calling thread's processor
// time (thread_ms); the pieces held in batches and the batches.
void BM_HoverBandOfAScatteredPolygon(benchmark::State& state) {
  const std::vector<QPointF> cloud = ScatteredCloud(state.range(0), 800);
  const Ref<Objet_Polygon> outline = Objet_Dessin::Make<Objet_Polygon>(nullptr);
  QImage image(1600, 1000, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  const bool before = Graphics::Batch_Translucent;
  Graphics::Batch_Translucent = state.range(1) != 0;
  const std::int64_t pieces = Graphics::Strokes_Batched(), batches = Graphics::Batches_Drawn();
  double thread = 0;
  for (auto _ : state) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    Graphics g(&painter, image.width(), image.height());
    const double t0 = BenchMain::ThreadSeconds();
    outline->Highlight_Polygon(&g, cloud, 0, 0, 1, true, 5.67);
    thread += BenchMain::ThreadSeconds() - t0;
  }
  Graphics::Batch_Translucent = before;
  const double n = static_cast<double>(state.iterations());
  state.counters["thread_ms"] = thread * 1e3 / n;
  state.counters["pieces_batched"] = static_cast<double>(Graphics::Strokes_Batched() - pieces) / n;
  state.counters["batches"] = static_cast<double>(Graphics::Batches_Drawn() - batches) / n;
  BenchMain::Did(state, "inked_pixels", InkedPixels(image));
}
BENCHMARK(BM_HoverBandOfAScatteredPolygon)
    ->Args({4000, 0})
    ->Args({4000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_ComputeSpline(benchmark::State& state) {
  const Ref<Objet_Spline> s = Ring<Objet_Spline>(state.range(0), false);
  std::int64_t points = 0;
  for (auto _ : state) {
    s->CalculSpline();
    points += s->LocalPointsX().Count();
  }
  BenchMain::Did(state, "curve_points", static_cast<double>(points));
}
BENCHMARK(BM_ComputeSpline)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_DrawSpline(benchmark::State& state) {
  const Ref<Objet_Spline> s = Ring<Objet_Spline>(state.range(0), false);
  Picture pic(1000, 1000, false);
  Graphics& g = pic.graphics();
  for (auto _ : state) s->Dessine(&g, 0, 0, kZoom, true);
  BenchMain::Did(state, "inked_pixels", InkedPixels(pic.image()));
}
BENCHMARK(BM_DrawSpline)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_HitSpline(benchmark::State& state) {
  const Ref<Objet_Spline> s = Ring<Objet_Spline>(state.range(0), false);
  s->CalculSpline();
  s->Min_Max();  // bounds over the computed curve
  state.counters["curve_points"] = static_cast<double>(s->LocalPointsX().Count());
  long i = 0;
  std::int64_t hits = 0;
  for (auto _ : state) {
    const double x = (i % 3 == 0) ? 2.1 * R : (i % 3 == 1 ? 1.1 * R : 1);
    const bool hit = s->Clic_On(x, 1.1 * R, 3);
    benchmark::DoNotOptimize(hit);
    hits += hit ? 1 : 0;
    ++i;
  }
  BenchMain::Did(state, "hits", static_cast<double>(hits));
}
BENCHMARK(BM_HitSpline)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A freehand stroke of n teeth, a point halfway along each side: the
// thinning keeps the corners and lets every halfway point go.
void BM_ThinStroke(benchmark::State& state) {
  const long corners = state.range(0);
  std::vector<double> xs, ys;
  for (long k = 0; k < corners; ++k) {
    xs.push_back(20.0 * static_cast<double>(k));
    ys.push_back(k % 2 ? 100 : 0);
    xs.push_back(20.0 * static_cast<double>(k) + 10);
    ys.push_back(50);
  }
  std::int64_t gone = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const Ref<Objet_Polygon> stroke = Objet_Dessin::Make<Objet_Polygon>(nullptr);
    stroke->LPointsX = xs;
    stroke->LPointsY = ys;
    state.ResumeTiming();
    ToolFinish::ThinStroke(*stroke, 1);
    gone += static_cast<std::int64_t>(xs.size()) - stroke->LPointsX.Count();
  }
  BenchMain::Did(state, "points_gone", static_cast<double>(gone));
}
BENCHMARK(BM_ThinStroke)->Arg(25000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A polygon of n corners each given twice, as a path of line edges gives
// them: the clean-up after its release keeps one of each.
void BM_DropRepeatedPoints(benchmark::State& state) {
  const long corners = state.range(0);
  std::vector<double> xs, ys;
  for (long k = 0; k < corners; ++k) {
    const double a = 6.283185307179586 * static_cast<double>(k) / static_cast<double>(corners);
    for (int twice = 0; twice < 2; ++twice) {
      xs.push_back(R * std::cos(a));
      ys.push_back(R * std::sin(a));
    }
  }
  std::int64_t gone = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const Ref<Objet_Polygon> p = Objet_Dessin::Make<Objet_Polygon>(nullptr);
    p->LPointsX = xs;
    p->LPointsY = ys;
    state.ResumeTiming();
    p->Test_Points();
    gone += static_cast<std::int64_t>(xs.size()) - p->LPointsX.Count();
  }
  BenchMain::Did(state, "points_gone", static_cast<double>(gone));
}
BENCHMARK(BM_DropRepeatedPoints)->Arg(25000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A Bezier curve of n anchors, every other one given twice with its
// handles: the clean-up after a drag on it keeps one of each.
void BM_BezierCoincidentAnchors(benchmark::State& state) {
  const long anchors = state.range(0);
  std::vector<double> xs, ys;
  for (long k = 0; k < anchors; ++k)
    for (int twice = 0; twice < (k % 2 ? 2 : 1); ++twice)
      for (int h = 0; h < 3; ++h) {
        xs.push_back(static_cast<double>(k));
        ys.push_back(h);
      }
  std::int64_t gone = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const Ref<Objet_Bezier> b = Objet_Dessin::Make<Objet_Bezier>(nullptr);
    b->mPtsX.vec() = xs;
    b->mPtsY.vec() = ys;
    state.ResumeTiming();
    b->Test_Points_Bezier();
    gone += static_cast<std::int64_t>(xs.size()) - b->mPtsX.Count();
  }
  BenchMain::Did(state, "points_gone", static_cast<double>(gone));
}
BENCHMARK(BM_BezierCoincidentAnchors)->Arg(25000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace bench_polygons
