// Costs of the geometry that runs on every pointer move: the point-in-polygon
// vote on a long outline and the marquee crossing test over a large drawing.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "geometry/Geometrie.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_RRect.h"
#include "objects/Objet_Rect.h"
#include "objects/Objet_String.h"
#include "objects/Objet_Texture.h"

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
  for (auto _ : state) {
    const double x = -90 + (i % 181), y = -45 + (i % 91);
    benchmark::DoNotOptimize(Geometrie::Point_In_Polygon(x, y, X, Y));
    ++i;
  }
}
BENCHMARK(BM_Point_In_Polygon)->Arg(10000);

void BM_Construc_TabEquaDroite(benchmark::State& state) {
  CheckedArray<double> X, Y;
  Star(state.range(0), X, Y);
  for (auto _ : state) Geometrie::Construc_TabEquaDroite(X, Y);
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
  for (auto _ : state) {
    long hits = 0;
    for (const auto& o : objs) hits += Geometrie::Objet_Cut_By(o, marquee);
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Objet_Cut_By)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
