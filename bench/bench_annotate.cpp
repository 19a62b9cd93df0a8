// A 100-page A4 PDF annotated, to the first paint of its window that shows
// its pages (pages are rendered when first drawn), beside its yardstick: every page rendered at
// zoom 1, as an import that renders all its pages up front would; and one
// page rendered again at another zoom. A lone wheel notch over a plan's
// page in its window, beside the renderer's time for that page.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <unistd.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QApplication>
#include <chrono>
#include <fstream>
#include <string>

#include "BenchDrawing.h"
#include "BenchMain.h"
#include "BenchPlanPage.h"
#include "app/Module1_Documents.h"
#include "document/WDessin.h"
#include "fileformat/PdfFiles.h"
#include "objects/Objet_Picture.h"
#include "pdfprint/PdfDocument.h"
#include "pdfprint/PdfPageGraphics.h"
#include "pdfprint/PdfSource.h"
#include "platform/Picture.h"
#include "ui/WDessinWindow.h"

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

// The processor time of the processes this one started (the page
// renderers), in milliseconds, read from each thread's run time.
double RenderersRunMs() {
  double ns = 0;
  std::ifstream children("/proc/self/task/" + std::to_string(::getpid()) + "/children");
  for (long pid = 0; children >> pid;) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = ::opendir(tasks.c_str());
    if (!dir) continue;
    while (const dirent* e = ::readdir(dir)) {
      if (e->d_name[0] == '.') continue;
      std::ifstream run(tasks + "/" + e->d_name + "/schedstat");
      double taskNs = 0;
      if (run >> taskNs) ns += taskNs;
    }
    ::closedir(dir);
  }
  return ns / 1e6;
}

// A lone Ctrl+wheel notch over an annotation sheet of the plan's page in its
// window of 1558 × 972 (the whole page in view), in and out in turn: the
// time from the wheel's event until the page at the notch's zoom is on the
// canvas, the event loop running as the window's does. Its counter
// renderer_ms is the renderer's own processor time a notch: what the notch
// takes beyond it is the program's work, and any wait between the two.
void BM_NotchOverAnnotatedPlanPage(benchmark::State& state) {
  auto pdf = Ref<PdfSource>::make();
  pdf->Open(BenchPlanPage(), QStringLiteral("plan.pdf"));
  const Ref<WDessin> d = Module1::New_Dessin(true, false);
  auto* window = dynamic_cast<WDessinWindow*>(&d->view());
  window->resize(1558, 972);
  PdfFiles::ImportPDFtoAnnotate(*d, pdf);
  d->Ordonne_Liste();
  d->UpDate_Dim_Dessin();
  const Objet_Picture& page = *d->pdf.Liste_PDFPages[0];
  auto zoom = [&] { return d->display.Coef_Zoom * static_cast<double>(d->display.hiDPI_scale); };
  auto shown = [&] { return page.Rendered_Page && page.Rendered_Zoom == zoom(); };
  auto settle = [&] {
    while (!shown() || window->WheelBurstOpen()) BenchMain::Spin(5);
    BenchMain::Spin(30);
  };
  settle();
  QWidget* canvas = window->canvas();
  const QPointF at(canvas->width() / 2.0, canvas->height() / 2.0);
  bool in = true;
  double renderer = 0;
  std::int64_t notches = 0;
  for (auto _ : state) {
    QWheelEvent e(at, canvas->mapToGlobal(at), QPoint(), QPoint(0, in ? 120 : -120), Qt::NoButton,
                  Qt::ControlModifier, Qt::NoScrollPhase, false);
    const double before = zoom(), ran = RenderersRunMs();
    const auto t0 = std::chrono::steady_clock::now();
    QApplication::sendEvent(canvas, &e);
    while (!shown()) {
      QApplication::processEvents();
      ::usleep(100);
    }
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    renderer += RenderersRunMs() - ran;
    notches += zoom() != before ? 1 : 0;
    in = !in;
    settle();
  }
  state.counters["renderer_ms"] = benchmark::Counter(renderer, benchmark::Counter::kAvgIterations);
  BenchMain::Did(state, "notches", static_cast<double>(notches));
  d->Event_Closing();
}

BENCHMARK(BM_AnnotateToFirstPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderPlanPageAtEachNotch)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderEveryPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderPageAgainAtZoom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NotchOverAnnotatedPlanPage)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

namespace {
const BenchMain::Stage stage{[] { Services::install(std::make_unique<BenchQuietServices>()); },
                             [] { QFile::remove(SourcePath()); }};
}  // namespace

}  // namespace bench_annotate
