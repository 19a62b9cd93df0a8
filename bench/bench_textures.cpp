// Costs of texture fills: the texture chooser painting its 36 swatches, and
// one tile laid over a polygon of 10 000 vertices at about 10 000 tile
// segments (the clipping of every stroke to the outline), beside one undo
// snapshot of the same drawing as the baseline a command pays anyway; and
// the clipping of 30 000 and of 120 000 strokes to a square, a third of
// them inside, a third outside and a third across it.
#include <benchmark/benchmark.h>

#include <QtWidgets/QApplication>
#include <cmath>

#include "BenchDrawing.h"
#include "core/FactoryDefaults.h"
#include "core/Module1.h"
#include "core/THachure.h"
#include "geometry/Fill_Polygon.h"
#include "objects/Objet_Polygon.h"
#include "objects/Undo_Data.h"
#include "platform/Picture.h"
#include "tools/Hatches.h"
#include "tools/TextureCanvas.h"

namespace bench_textures {

namespace {

// The 36 swatches as the chooser paints them: 40 × 40 points, scale 1,
// strokes 1 wide, swatch 0 selected.
void BM_ChooserSwatches(benchmark::State& state) {
  BenchPalettes palettes;
  FactoryDefaults::Init_Textures();
  double inked = 0;
  for (auto _ : state) {
    Picture picture(40, 40);
    Graphics& g = picture.graphics();
    for (int i = 0; i < 36; ++i) {
      const double width = Module1::Epaisseur_Hachure;
      Module1::Epaisseur_Hachure = 1;
      Module1::Texture_Canvas(g, 39, 39, Module1::Tab_Textures[i], 1, i == 0);
      Module1::Epaisseur_Hachure = width;
    }
    benchmark::DoNotOptimize(picture.image().constBits());
    state.PauseTiming();
    inked += InkedPixels(picture.image());
    state.ResumeTiming();
  }
  BenchMain::Did(state, "inked_pixels", inked);
}

// A wavy ring of 10 000 vertices about (500, 500), radius 420 to 480 in 40
// waves (not convex), alone in a drawing.
Ref<WDessin> PolygonDrawing() {
  Ref<WDessin> d = NewBenchDrawing();
  Ref<Objet_Polygon> p = Ref<Objet_Polygon>::make();
  const int n = 10000;
  for (int i = 0; i <= n; ++i) {
    const double a = 6.283185307179586 * (i % n) / n;
    const double r = 450 + 30 * std::sin(40 * a);
    p->LPointsX.Append(500 + r * std::cos(a));
    p->LPointsY.Append(500 + r * std::sin(a));
  }
  BenchBuilding(*d)->Add_StoredObject(p, ObjectStyle{.width = 1});
  return d;
}

// A tile of one diagonal stroke in steps of 10: 101 × 101 copies over the
// polygon's box, about 10 000 strokes.
void BM_TexturePolygon10k(benchmark::State& state) {
  BenchPalettes palettes;
  Ref<WDessin> d = PolygonDrawing();
  Ref<TTexture> tile = Ref<TTexture>::make();
  tile->PasdeduplicationX = 10;
  tile->PasdeduplicationY = 10;
  tile->TabLines.clear();
  tile->TabLines.Append(TLine(0, 0, 7, 7));
  const Objet_Dessin& p = *d->Liste_Objet[1];
  long pieces = 0;
  for (auto _ : state) {
    Module1::GTabx.clear();
    Module1::GTaby.clear();
    Hatches::Texture_Rect(*d, p.Min_x, p.Min_y, p.Max_x, p.Max_y, tile, 1, 1);
    pieces = Module1::GTabx.Count() / 2;
  }
  BenchMain::Did(state, "pieces", static_cast<double>(pieces));
  Module1::GTabx.clear();
  Module1::GTaby.clear();
  d->Event_Closing();
}

void BM_SnapshotPolygon10k(benchmark::State& state) {
  BenchPalettes palettes;
  Ref<WDessin> d = PolygonDrawing();
  TimeSnapshots(state, *d, true);
  d->Event_Closing();
}

void BM_ClipStrokes(benchmark::State& state) {
  const long n = state.range(0);
  CheckedArray<Point> square;
  const double xs[] = {10, 90, 90, 10, 10}, ys[] = {10, 10, 90, 90, 10};
  for (int k = 0; k < 5; ++k) square.Append(Point(xs[k], ys[k]));
  Module1::TLineList strokes;
  for (long i = 0; i < n; ++i) {
    const double y = 100.0 * static_cast<double>(i) / static_cast<double>(n);
    switch (i % 3) {
      case 0: strokes.Append(TLine(20, 50, 80, 50)); break;
      case 1: strokes.Append(TLine(200, y, 300, y)); break;
      default: strokes.Append(TLine(0, 11 + 0.5 * y, 100, 11 + 0.5 * y)); break;
    }
  }
  std::int64_t kept = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Module1::TLineList s = strokes;
    state.ResumeTiming();
    Module1::do_CutTextureWithPolygon(s, square, false, true, 0.0001);
    kept += s.Count();
  }
  BenchMain::Did(state, "strokes_kept", static_cast<double>(kept));
}

BENCHMARK(BM_ChooserSwatches)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClipStrokes)->Arg(30000)->Arg(120000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SnapshotPolygon10k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TexturePolygon10k)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

}  // namespace bench_textures
