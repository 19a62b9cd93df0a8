// Costs of the geometry that runs on every pointer move: the point-in-polygon
// vote on a long outline and the marquee crossing test over a large drawing.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "BenchMain.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_RRect.h"
#include "objects/Objet_Rect.h"
#include "objects/Objet_String.h"
#include "objects/Objet_Texture.h"

namespace bench_geometry {

namespace {

// A star-shaped closed outline of n vertices around (0, 0).
void Star(long n, CheckedArray<double>& X, CheckedArray<double>& Y) {
  X.clear();
  Y.clear();
  for (long i = 0; i < n; ++i) {
    const double t = 6.283185307179586 * i / n;
    const double r = i % 2 ? 80 : 100;
    X.Append(r * std::cos(t));
    Y.Append(r * std::sin(t));
  }
  X.Append(X[0]);
  Y.Append(Y[0]);
}

void BM_Point_In_Polygon(benchmark::State& state) {
  CheckedArray<double> X, Y;
  Star(state.range(0), X, Y);
  Geometrie::Construc_TabEquaDroite(X, Y);
  long i = 0;
  std::int64_t inside = 0, right = 0;
  for (auto _ : state) {
    const double x = -90 + (i % 181), y = -45 + (i % 91);
    const bool in = Geometrie::Point_In_Polygon(x, y, X, Y);
    benchmark::DoNotOptimize(in);
    inside += in ? 1 : 0;
    // The star holds every point within 80 of its centre and none beyond
    // 100: the answers there are checked.
    const double r = std::hypot(x, y);
    right += (r < 80 && in) || (r > 100 && !in) || (r >= 80 && r <= 100) ? 1 : 0;
    ++i;
  }
  BenchMain::Did(state, "right_answers", static_cast<double>(right));
  state.counters["inside"] = static_cast<double>(inside);
}
BENCHMARK(BM_Point_In_Polygon)->Arg(10000);

void BM_Construc_TabEquaDroite(benchmark::State& state) {
  CheckedArray<double> X, Y;
  Star(state.range(0), X, Y);
  std::int64_t equations = 0;
  for (auto _ : state) {
    Geometrie::Construc_TabEquaDroite(X, Y);
    equations += Geometrie::Tab_EquaDroite.LastIndex();
  }
  BenchMain::Did(state, "edge_equations", static_cast<double>(equations));
}
BENCHMARK(BM_Construc_TabEquaDroite)->Arg(10000);

template <class T>
Ref<T> BoxOf(double x0, double y0, double x1, double y1, double angle) {
  Ref<T> b = Ref<T>::make();
  b->LPointsX[0] = x0;
  b->LPointsY[0] = y0;
  b->LPointsX[1] = x1;
  b->LPointsY[1] = y1;
  b->angle = angle;
  b->Min_Max();
  return b;
}

// A drawing of n objects of mixed kinds scattered over 1000 × 1000 units.
std::vector<Ref<Objet_Dessin>> Drawing(long n) {
  std::vector<Ref<Objet_Dessin>> objs;
  objs.reserve(static_cast<std::size_t>(n));
  unsigned seed = 12345;
  auto rnd = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % 10000 / 10.0;
  };
  for (long i = 0; i < n; ++i) {
    const double x = rnd(), y = rnd(), w = 1 + rnd() / 50, h = 1 + rnd() / 50;
    switch (i % 8) {
      case 0: {
        auto l = Ref<Objet_Line>::make();
        l->LPointsX[0] = x, l->LPointsY[0] = y, l->LPointsX[1] = x + w, l->LPointsY[1] = y + h;
        l->Min_Max();
        objs.push_back(l);
        break;
      }
      case 1: objs.push_back(BoxOf<Objet_Rect>(x, y, x + w, y + h, 0)); break;
      case 2: objs.push_back(BoxOf<Objet_Rect>(x, y, x + w, y + h, 30)); break;
      case 3: objs.push_back(BoxOf<Objet_Oval>(x, y, x + w, y + h, i % 3 ? 0 : 20)); break;
      case 4: {
        auto r = BoxOf<Objet_RRect>(x, y, x + w, y + h, 0);
        r->Diam1 = w / 4, r->Diam2 = h / 4;
        r->Min_Max();
        objs.push_back(r);
        break;
      }
      case 5: {
        auto a = Ref<Objet_Arc>::make();
        a->LPointsX = CheckedArray<double>{x, w, 120};
        a->LPointsY = CheckedArray<double>{y, 30, h};
        objs.push_back(a);
        break;
      }
      case 6: {
        auto p = Ref<Objet_Polygon>::make();
        p->LPointsX.clear(), p->LPointsY.clear();
        for (int k = 0; k <= 20; ++k) {
          p->LPointsX.Append(x + w * std::cos(k * 0.3));
          p->LPointsY.Append(y + h * std::sin(k * 0.3));
        }
        p->Min_Max();
        objs.push_back(p);
        break;
      }
      default: objs.push_back(BoxOf<Objet_String>(x, y, x + w, y + h, i % 2 ? 0 : 15)); break;
    }
  }
  return objs;
}

void BM_Objet_Cut_By(benchmark::State& state) {
  const auto objs = Drawing(state.range(0));
  const Ref<Objet_Dessin> marquee = BoxOf<Objet_Rect>(300, 300, 700, 700, 0);
  long hits = 0;
  for (auto _ : state) {
    for (const auto& o : objs) hits += Geometrie::Objet_Cut_By(o, marquee);
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  BenchMain::Did(state, "cut", static_cast<double>(hits));
}
BENCHMARK(BM_Objet_Cut_By)->Arg(100000)->Unit(benchmark::kMillisecond);

// Shape recognition of a stroke of n points, as a DXF outline or a long
// freehand stroke hands it over: a closed circle; a rectangle; three
// slanted legs drawn by a shaking hand, whose pieces are as long as they
// can be and need the distance to their fitted line at every point; and a
// widening spiral of many short pieces. The stroke is rebuilt outside the
// timing, as recognition may write the straightened polyline back into it.
Ref<Objet_Polygon> RecoStroke(int shape, long n) {
  Ref<Objet_Polygon> p = Ref<Objet_Polygon>::make();
  auto& X = p->LPointsX;
  auto& Y = p->LPointsY;
  X.clear();
  Y.clear();
  unsigned seed = 38;
  auto shake = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return ((seed >> 8) % 1000) / 100.0 - 5;  // within ±5
  };
  const double turn = 6.283185307179586;
  for (long i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / (n - 1);
    double x = 0, y = 0;
    switch (shape) {
      case 0:
        x = 500 + 300 * std::cos(turn * t);
        y = 500 + 300 * std::sin(turn * t);
        break;
      case 1: {  // 4000 × 2000, started at a corner
        const double d = t * 12000;
        if (d < 4000)
          x = d, y = 0;
        else if (d < 6000)
          x = 4000, y = d - 4000;
        else if (d < 10000)
          x = 10000 - d, y = 2000;
        else
          x = 0, y = 12000 - d;
        break;
      }
      case 2: {  // a slanted N
        const double u = t * 3;
        x = (u < 1 ? u : u < 2 ? 2 - u : u - 2) * 6000 + shake();
        y = u * 2500 + shake();
        break;
      }
      default: {  // six turns
        const double r = 100 + 3000 * t;
        x = r * std::cos(6 * turn * t) + shake();
        y = r * std::sin(6 * turn * t) + shake();
        break;
      }
    }
    X.Append(x);
    Y.Append(y);
  }
  p->Min_Max();
  return p;
}

void BM_Reco_Forme(benchmark::State& state) {
  const int shape = static_cast<int>(state.range(0));
  const long n = state.range(1);
  std::int64_t recognised = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Ref<Objet_Polygon> stroke = RecoStroke(shape, n);
    const long points = stroke->LPointsX.Count();
    state.ResumeTiming();
    const Ref<Objet_Dessin> found = Geometrie::Reco_Forme(stroke, false);
    benchmark::DoNotOptimize(found);
    // A shape recognised, or the stroke straightened to fewer points.
    recognised += found && (found != stroke || stroke->LPointsX.Count() < points) ? 1 : 0;
  }
  const char* names[] = {"circle", "rectangle", "slanted legs", "spiral"};
  state.SetLabel(names[shape]);
  BenchMain::Did(state, "recognised", static_cast<double>(recognised));
}
BENCHMARK(BM_Reco_Forme)
    ->Args({0, 10000})
    ->Args({1, 10000})
    ->Args({2, 10000})
    ->Args({3, 10000})
    ->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace bench_geometry
