// A 100-page A4 PDF annotated, to the first paint of its window that shows
// its pages (pages are rendered when first drawn), beside its yardstick: every page rendered at
// zoom 1, as an import that renders all its pages up front would; and one
// page rendered again at another zoom.
#include <benchmark/benchmark.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtWidgets/QApplication>

#include "BenchDrawing.h"
#include "BenchPlanPage.h"
#include "document/WDessin.h"
#include "fileformat/PdfFiles.h"
#include "objects/Objet_Picture.h"
#include "pdfprint/PdfDocument.h"
#include "pdfprint/PdfPageGraphics.h"
#include "pdfprint/PdfSource.h"
#include "platform/Picture.h"

namespace bench_annotate {

namespace {

constexpr int kPages = 100;

// Pages of a plan's look: a frame, a grid of 40 × 40 lines and a title.
const QByteArray& HundredPages() {
  static const QByteArray bytes = [] {
    PdfDocument pdf;
    pdf.CreateNewPDF();
    for (int p = 0; p < kPages; ++p) {
      pdf.AppendPage(595.276, 841.89);
      PdfPageGraphics& g = *pdf.PageGraphics();
      g.SetColor(Qt::black);
      g.SetPenSize(1);
      g.DrawRectangle(20, 20, 555, 800);
      for (int k = 0; k < 40; ++k) {
        g.DrawLine(30 + 13 * k, 40, 30 + 13 * k, 800);
        g.DrawLine(30, 40 + 19 * k, 560, 40 + 19 * k);
      }
      g.DrawText(QStringLiteral("Sheet %1").arg(p + 1), 40, 30);
    }
    pdf.CloseFile();
    return pdf.GetBuffer();
  }();
  return bytes;
}

QString SourcePath() {
  static const QString path = [] {
    const QString p = QDir::temp().filePath("tarnwick-bench-annotate.pdf");
    QFile f(p);
    f.open(QIODevice::WriteOnly);
    f.write(HundredPages());
    return p;
  }();
  return path;
}

void BM_AnnotateToFirstPaint(benchmark::State& state) {
  const QString path = SourcePath();
  for (auto _ : state) {
    Ref<WDessin> d = NewBenchDrawing();
    PdfFiles::ImportPDFtoAnnotate(*d, path);
    d->Ordonne_Liste();
    d->UpDate_Dim_Dessin();
    Picture window(1200, 900, false);
    d->Dessine_PictureContent(window.graphics(), nullptr);
    // Pages the paint did not wait for come with the next one.
    if (d->pdf.pdfGbl) {
      d->pdf.pdfGbl->FinishDrawing();
      d->Dessine_PictureContent(window.graphics(), nullptr);
    }
    benchmark::DoNotOptimize(window.image().constBits());
    state.PauseTiming();
    long rendered = 0;
    for (long p = 0; p < d->pdf.Liste_PDFPages.Count(); ++p)
      rendered += d->pdf.Liste_PDFPages[p]->Rendered_Page ? 1 : 0;
    BenchMain::Did(state, "pages_rendered", static_cast<double>(rendered));
    d->Event_Closing();
    state.ResumeTiming();
  }
}

void BM_RenderEveryPage(benchmark::State& state) {
  std::int64_t rendered = 0;
  for (auto _ : state) {
    PdfSource pdf;
    pdf.Open(HundredPages(), QStringLiteral("bench.pdf"));
    for (int p = 1; p <= pdf.PageCount(); ++p) {
      const QImage page = pdf.RenderPage(p, 1);
      benchmark::DoNotOptimize(page.constBits());
      if (!page.isNull()) ++rendered;
    }
  }
  BenchMain::Did(state, "pages_rendered", static_cast<double>(rendered));
}

// One page of an open PDF drawn again and again at two zooms, as zooming in
// and out of a sheet asks of it.
void BM_RenderPageAgainAtZoom(benchmark::State& state) {
  PdfSource pdf;
  pdf.Open(HundredPages(), QStringLiteral("bench.pdf"));
  pdf.RenderPage(1, 1);
  std::int64_t rendered = 0;
  double zoom = 1;
  for (auto _ : state) {
    zoom = zoom == 1 ? 2 : 1;
    const QImage page = pdf.RenderPage(1, zoom);
    benchmark::DoNotOptimize(page.constBits());
    if (!page.isNull()) ++rendered;
  }
  BenchMain::Did(state, "pages_rendered", static_cast<double>(rendered));
}

// A plan's page of many strokes and labels (BenchPlanPage) drawn again at
// each notch of a slow wheel, a tenth apart: at
// zooms 1 and 1.1 in turn (the whole page in view, about half a million
// pixels), or 3 and 3.3 (about 5 million).
void BM_RenderPlanPageAtEachNotch(benchmark::State& state) {
  const double from = static_cast<double>(state.range(0)), to = from * 1.1;
  PdfSource pdf;
  pdf.Open(BenchPlanPage(), QStringLiteral("plan.pdf"));
  pdf.RenderPage(1, from);
  std::int64_t rendered = 0;
  double zoom = from;
  for (auto _ : state) {
    zoom = zoom == from ? to : from;
    const QImage page = pdf.RenderPage(1, zoom);
    benchmark::DoNotOptimize(page.constBits());
    if (!page.isNull()) ++rendered;
  }
  BenchMain::Did(state, "pages_rendered", static_cast<double>(rendered));
}

BENCHMARK(BM_AnnotateToFirstPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderPlanPageAtEachNotch)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderEveryPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderPageAgainAtZoom)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {
const BenchMain::Stage stage{[] { Services::install(std::make_unique<BenchQuietServices>()); },
                             [] { QFile::remove(SourcePath()); }};
}  // namespace

}  // namespace bench_annotate
