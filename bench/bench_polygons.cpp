// Costs of long point lists: drawing and hit-testing a polygon of 100 000
// vertices and a spline through 10 000 points.
#include <benchmark/benchmark.h>

#include <QtGui/QGuiApplication>
#include <cmath>

#include "BenchDrawing.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_Spline.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

namespace bench_polygons {

namespace {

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

}  // namespace

}  // namespace bench_polygons
