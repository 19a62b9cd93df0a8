// Costs of the intersection snaps, which run on every pointer move for each
// pair of objects under the pointer: the two routines that walk pairs of
// point chains, on curves of 10 000 points with the pointer near a crossing,
// touching both curves away from any crossing, and far from both; and one
// dispatcher call for each pair of kinds. The hit test of the same spline at
// the same pointer, which the snap search makes before it tries a pair,
// stands beside them as the yardstick.
#include <benchmark/benchmark.h>

#include <QtGui/QGuiApplication>
#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

#include "BenchMain.h"
#include "core/Module1.h"
#include "document/WDessin.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_RRect.h"
#include "objects/Objet_Rect.h"
#include "objects/Objet_Spline.h"

namespace bench_snaps {

namespace {

// Two wavy curves of n points 25 units apart along x: the second drifts
// across the first, crossing it where cos(x / 3000) = 0 (x = 4712.39 first).
double WaveA(double x) { return 50 * std::sin(x / 500); }
double WaveB(double x) { return WaveA(x) + 40 * std::cos(x / 3000); }

template <class Coords>
void Fill(Coords& X, Coords& Y, long n, double (*wave)(double)) {
  X.clear();
  Y.clear();
  for (long i = 0; i < n; ++i) {
    X.Append(25.0 * i);
    Y.Append(wave(25.0 * i));
  }
}

Ref<Objet_Spline> WaveSpline(long n, double (*wave)(double)) {
  Ref<Objet_Spline> s = Objet_Dessin::Make<Objet_Spline>(nullptr);
  CheckedArray<double> x, y;
  Fill(x, y, n, wave);
  s->SetCurve(x, y);
  s->Min_x = 0;
  s->Max_x = 25.0 * (n - 1);
  s->Min_y = -100;
  s->Max_y = 100;
  return s;
}

Ref<Objet_Polygon> WavePolygon(long n, double (*wave)(double)) {
  Ref<Objet_Polygon> p = Objet_Dessin::Make<Objet_Polygon>(nullptr);
  Fill(p->LPointsX, p->LPointsY, n, wave);
  p->Min_Max();
  return p;
}

// Pointer positions: near the first crossing; on the first curve where the
// second runs 8 units away (both under the pointer, no crossing within the
// radius); far from both.
struct Where {
  const char* name;
  double x, y;
  bool crossing;  // a crossing within the snap's reach
  bool onCurve;   // the pointer on the first curve
};
const Where kPlaces[] = {
    {"near", 4713.5, WaveA(4713.5) + 1, true, true},
    {"touching", 4108.6, WaveA(4108.6), false, true},
    {"far", 125000, 5000, false, false},
};

void BM_SplineSpline(benchmark::State& state) {
  const Ref<Objet_Spline> a = WaveSpline(state.range(0), WaveA);
  const Ref<Objet_Spline> b = WaveSpline(state.range(0), WaveB);
  const Where& w = kPlaces[state.range(1)];
  state.SetLabel(w.name);
  bool hit = false;
  std::int64_t right = 0;
  for (auto _ : state) {
    // Kept by a const reference: the library's writable form would let the
    // compiler see any byte in the flag.
    const bool found = Geometrie::Intersection_Spline_Spline(a, b, w.x, w.y).found;
    benchmark::DoNotOptimize(found);
    hit = found;
    right += hit == w.crossing ? 1 : 0;
  }
  state.counters["snapped"] = hit;
  BenchMain::Did(state, "right_answers", static_cast<double>(right));
}

void BM_PolygonSpline(benchmark::State& state) {
  const Ref<Objet_Polygon> a = WavePolygon(state.range(0), WaveA);
  const Ref<Objet_Spline> b = WaveSpline(state.range(0), WaveB);
  const Where& w = kPlaces[state.range(1)];
  state.SetLabel(w.name);
  bool hit = false;
  std::int64_t right = 0;
  for (auto _ : state) {
    // Kept by a const reference: the library's writable form would let the
    // compiler see any byte in the flag.
    const bool found = Geometrie::Intersection_Polygon_Spline(a, b, w.x, w.y).found;
    benchmark::DoNotOptimize(found);
    hit = found;
    right += hit == w.crossing ? 1 : 0;
  }
  state.counters["snapped"] = hit;
  BenchMain::Did(state, "right_answers", static_cast<double>(right));
}

// The yardstick: the spline's own hit test at the same pointer.
void BM_HitSplineYardstick(benchmark::State& state) {
  const Ref<Objet_Spline> s = WaveSpline(state.range(0), WaveA);
  const Where& w = kPlaces[state.range(1)];
  state.SetLabel(w.name);
  std::int64_t right = 0;
  for (auto _ : state) {
    const bool hit = s->Clic_On(w.x, w.y, 6);
    benchmark::DoNotOptimize(hit);
    right += hit == w.onCurve ? 1 : 0;
  }
  BenchMain::Did(state, "right_answers", static_cast<double>(right));
}

BENCHMARK(BM_SplineSpline)->ArgsProduct({{10000}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PolygonSpline)->ArgsProduct({{10000}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HitSplineYardstick)->ArgsProduct({{10000}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);

// --- One dispatcher call per pair of kinds -------------------------------------------------

template <class T>
Ref<T> Points(std::vector<double> xs, std::vector<double> ys) {
  Ref<T> o = Objet_Dessin::Make<T>(nullptr);
  o->LPointsX = xs;
  o->LPointsY = ys;
  o->Min_Max();
  return o;
}

// Two objects of every kind, all crossing at (50, 50), as small as a
// drawing's usual ones; the point lists have a few dozen points.
template <class T>
Ref<T> Chain(double x0, double y0, double x1, double y1) {
  std::vector<double> xs, ys;
  for (int i = 0; i <= 40; ++i) {
    xs.push_back(x0 + (x1 - x0) * i / 40);
    ys.push_back(y0 + (y1 - y0) * i / 40);
  }
  if constexpr (std::is_same_v<T, Objet_Spline>) {
    Ref<T> s = Objet_Dessin::Make<T>(nullptr);
    CheckedArray<double> cx, cy;
    cx.vec() = xs;
    cy.vec() = ys;
    s->SetCurve(cx, cy);
    s->Min_x = std::min(x0, x1);
    s->Max_x = std::max(x0, x1);
    s->Min_y = std::min(y0, y1);
    s->Max_y = std::max(y0, y1);
    return s;
  } else {
    return Points<T>(xs, ys);
  }
}

Ref<Objet_Arc> ArcAt(double cx, double cy, double r, double start, double sweep) {
  const Ref<Objet_Arc> a = Objet_Dessin::Make<Objet_Arc>(nullptr);
  a->LPointsX = {cx, r, sweep};
  a->LPointsY = {cy, start, r};
  a->Min_x = cx - r;
  a->Max_x = cx + r;
  a->Min_y = cy - r;
  a->Max_y = cy + r;
  return a;
}

struct Kinds {
  Ref<Objet_Dessin> polygon[2], spline[2], line[2], box[2], oval[2], arc[2], turnedBox;
  Kinds() {
    polygon[0] = Chain<Objet_Polygon>(0, 0, 100, 100);
    polygon[1] = Chain<Objet_Polygon>(0, 80, 100, 20);
    spline[0] = Chain<Objet_Spline>(0, 100, 100, 0);
    spline[1] = Chain<Objet_Spline>(20, 0, 80, 100);
    line[0] = Points<Objet_Line>({0, 100}, {50, 50});
    line[1] = Points<Objet_Line>({0, 100}, {25, 75});
    box[0] = Points<Objet_Rect>({50, 150}, {0, 100});
    box[1] = Points<Objet_RRect>({0, 100}, {50, 150});
    oval[0] = Points<Objet_Oval>({30, 130}, {40, 140});  // circles of radius 50
    oval[1] = Points<Objet_Oval>({-30, 70}, {40, 140});
    arc[0] = ArcAt(10, 80, 50, 270, 90);
    arc[1] = ArcAt(90, 80, 50, 180, 90);
    turnedBox = Points<Objet_Rect>({25, 65}, {48.660254037844386, 68.660254037844386});
    turnedBox.cast<Objet_Rect>()->angle = 30;
    turnedBox->Min_Max();
  }
};

// The objects, made at the first run: they need the runtime, which starts
// after the benchmarks are registered.
Kinds& TheKinds() {
  static Kinds kinds;
  return kinds;
}

// Every pair of the objects cross at (50, 50): each call snaps.
void BM_Dispatch(benchmark::State& state, const Ref<Objet_Dessin>& first,
                 const Ref<Objet_Dessin>& second) {
  std::int64_t snapped = 0;
  for (auto _ : state) {
    const bool hit = Geometrie::Intersection_Objets(first, second, 50.6, 50.8).found;
    benchmark::DoNotOptimize(hit);
    snapped += hit ? 1 : 0;
  }
  BenchMain::Did(state, "snapped", static_cast<double>(snapped));
}

// The kinds by row: polygon, spline, line, box, oval, arc; the turned box.
const Ref<Objet_Dessin>* Row(Kinds& k, std::size_t row) {
  Ref<Objet_Dessin>* rows[] = {k.polygon, k.spline, k.line, k.box, k.oval, k.arc, &k.turnedBox};
  return rows[row];
}

// One pair of kinds: the objects of the rows given (the second of a row
// when the pair is of one kind, so that they are two different ones).
class DispatchBenchmark : public benchmark::internal::Benchmark {
 public:
  DispatchBenchmark(const std::string& name, std::size_t first, std::size_t second)
      : Benchmark(name.c_str()), first_(first), second_(second) {}
  void Run(benchmark::State& state) override {
    Kinds& k = TheKinds();
    BM_Dispatch(state, Row(k, first_)[0], Row(k, second_)[first_ == second_ ? 1 : 0]);
  }

 private:
  std::size_t first_, second_;
};

const bool registered = [] {
  const char* const names[] = {"polygon", "spline", "line", "box", "oval", "arc"};
  for (std::size_t i = 0; i < std::size(names); ++i)
    for (std::size_t j = i; j < std::size(names); ++j)
      BenchMain::Hold(__FILE__, new DispatchBenchmark(
                                    std::string("BM_Dispatch/") + names[i] + "_" + names[j], i, j))
          ->Unit(benchmark::kMicrosecond);
  BenchMain::Hold(__FILE__, new DispatchBenchmark("BM_Dispatch/turned_box_line", 6, 2))
      ->Unit(benchmark::kMicrosecond);
  return true;
}();

}  // namespace

namespace {
const BenchMain::Stage stage{[] {
  static WDessin front;
  front.snap.AccrocheCarre = 100;  // zoom 1, handles of 8 pixels
  front.display.Coef_Zoom = 1;
  Module1::Activ_FDessin = &front;
}};
}  // namespace

}  // namespace bench_snaps
