// The composed-line palette and editor: opening the palette on 100 models
// and painting its swatches; the editor's two previews of a model of 1 000
// objects, beside drawing the same objects plainly.
#include <benchmark/benchmark.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include "BenchDrawing.h"
#include "app/Startup.h"
#include "app/Tarnwick.h"
#include "core/Module1.h"
#include "document/DialEditComposedLine.h"
#include "document/Pal_Composed_Lines.h"
#include "objects/Objet_ComposedLine.h"
#include "objects/Objet_Line.h"
#include "platform/Graphics.h"

namespace bench_composed_line_models {

namespace {

// A model of n short slanted segments across its length, each stretched.
Ref<Objet_ComposedLine> BenchModel(long n, double base) {
  auto m = Objet_Dessin::Make<Objet_ComposedLine>();
  for (long i = 0; i < n; ++i) {
    auto s = Objet_Dessin::Make<Objet_Line>();
    // Segment i starts where segment i - 1 ends, so the chain covers 0 to base without gaps: with
    // n = 4 and base = 40 the starts are 0, 10, 20 and 30, and the last one ends at 40, the
    // baseLength set below.
    const double x = base * static_cast<double>(i) / static_cast<double>(n);
    s->LPointsX[0] = x;
    s->LPointsY[0] = -8;
    s->LPointsX[1] = x + base / static_cast<double>(n);
    s->LPointsY[1] = 8;
    s->Min_Max();
    // Both lists grow together, so that entry i of optionObjects belongs to entry i of
    // listObjects.
    m->listObjects.Append(s);
    m->optionObjects.Append(1);
  }
  m->baseLength = base;
  return m;
}

void BM_PaletteOpenAndPaint100Models(benchmark::State& state) {
  // The list is global to the process: it is put back after the loop, so that benchmarks run later
  // don't find these 100 models in it.
  const auto saved = Module1::Tab_ComposedLines;
  Module1::Tab_ComposedLines.clear();
  for (long k = 0; k < 100; ++k) Module1::Tab_ComposedLines.Append(BenchModel(4, 40));
  // Every swatch is painted onto this one image, which is not cleared in between: the ink count at
  // the end is that of all of them laid over each other.
  QImage image(Pal_Composed_Lines::kSwatchWidth, 40, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  std::int64_t painted = 0;
  for (auto _ : state) {
    // A new palette for each iteration, so its construction and destruction are timed along with
    // the opening and the painting.
    Pal_Composed_Lines p;
    p.Event_Opening();
    for (std::size_t k = 0; k < p.swatches.size(); ++k) {
      QPainter painter(&image);
      Graphics g(&painter, image.width(), image.height());
      p.PaintSwatch(g, static_cast<std::int64_t>(k), Pal_Composed_Lines::kSwatchWidth,
                    p.swatches[k].height);
    }
    painted += static_cast<std::int64_t>(p.swatches.size());
  }
  Module1::Tab_ComposedLines = saved;
  BenchMain::Did(state, "swatches", static_cast<double>(painted));
  BenchMain::Did(state, "inked_pixels", InkedPixels(image));
}

void BM_EditorPreviews1000Objects(benchmark::State& state) {
  DialEditComposedLine d;
  d.lComposedLine = BenchModel(1000, 150);
  d.updateDial();
  // Sized only after updateDial, from the dialog's own canvas widths.
  QImage one(d.canvas1Width, 70, QImage::Format_ARGB32_Premultiplied);
  QImage result(d.canvas2Width, 70, QImage::Format_ARGB32_Premultiplied);
  one.fill(Qt::transparent);
  result.fill(Qt::transparent);
  for (auto _ : state) {
    // Both previews go through the same call with the same height; the width is the only argument
    // that tells them apart.
    for (QImage* image : {&one, &result}) {
      QPainter painter(image);
      Graphics g(&painter, image->width(), image->height());
      d.PaintPreview(g, image->width(), image->height());
    }
  }
  BenchMain::Did(state, "inked_pixels", InkedPixels(one));
  BenchMain::Did(state, "result_inked_pixels", InkedPixels(result));
}

// The same 1 000 objects drawn as they stand, twice, for comparison.
void BM_Same1000ObjectsDrawnPlainly(benchmark::State& state) {
  // Same arguments as in the editor's benchmark, so the geometry is equal: 1 000 segments, each
  // 0.15 units wide.
  const Ref<Objet_ComposedLine> m = BenchModel(1000, 150);
  QImage image(330, 70, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  for (auto _ : state) {
    for (int pass = 0; pass < 2; ++pass) {
      QPainter painter(&image);
      Graphics g(&painter, image.width(), image.height());
      // Pixel = (coordinate + offset) × zoom: the model's axis at mid-height.
      for (const Ref<Objet_Dessin>& o : m->listObjects) o->Dessine(&g, 0, 35, 1.0, true);
    }
  }
  BenchMain::Did(state, "inked_pixels", InkedPixels(image));
}

BENCHMARK(BM_PaletteOpenAndPaint100Models)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorPreviews1000Objects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Same1000ObjectsDrawnPlainly)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace bench_composed_line_models
