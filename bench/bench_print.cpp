// Printing a plan of 100 000 objects over 4000 × 2300 units on 2 × 2 pages
// of a PDF printer, beside its yardstick: one whole repaint of the same
// drawing into a picture showing all of it.
#include <benchmark/benchmark.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QApplication>

#include "BenchDrawing.h"
#include "document/WDessin.h"
#include "fileformat/Printing.h"
#include "platform/Picture.h"

namespace bench_print {

namespace {

// Times the printing of one shared drawing to a PDF and, for comparison, a full paint of it into a
// memory picture. Drawing() builds the scene on first use and makes it the active document on
// every call. Both benchmarks work on that one object, so a display setting changed by one reaches
// the other. The closing stage shuts the document and drops the static reference.
constexpr long kObjects = 100000;

Ref<WDessin>& Drawing() {
  static Ref<WDessin> d = [] {
    Ref<WDessin> w = NewBenchDrawing();
    AddFourKindScene(*w, kObjects, true);
    DocumentEdit(*w, DocumentEdit::NoUndo | DocumentEdit::NoRepaint).Set_Run(0, 1, w->Dim_Liste);
    // With the page size used below this gives 4000 / 2000 = 2 pages across and 2300 / 1150 = 2
    // down.
    w->display.Largeur_Dessin_initiale = 4000;
    w->display.Hauteur_Dessin_initiale = 2300;
    w->display.fl_onePage = false;
    return w;
  }();
  Module1::Activ_FDessin = d.get();
  return d;
}

void BM_PrintFourPages(benchmark::State& state) {
  WDessin& d = *Drawing();
  const QString path = QDir::temp().filePath("tarnwick-bench-print.pdf");
  std::int64_t written = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Removed off the clock, so the size read later cannot come from an earlier iteration's file.
    QFile::remove(path);
    state.ResumeTiming();
    {
      // The printer dies at the end of this block, before timing pauses, so finishing the file is
      // part of the cost.
      QPrinter printer;
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(path);
      printer.setResolution(72);
      printer.setPageLayout(QPageLayout(QPageSize(QSizeF(2000, 1150), QPageSize::Point),
                                        QPageLayout::Portrait, QMarginsF()));
      if (!Printing::Print_To(d, printer, 0, 0)) state.SkipWithError("nothing printed");
    }
    // The printer's file is written whole once the printer goes.
    state.PauseTiming();
    written += QFileInfo(path).size();
    state.ResumeTiming();
  }
  QFile::remove(path);
  BenchMain::Did(state, "bytes_written", static_cast<double>(written));
}

void BM_WholeRepaint(benchmark::State& state) {
  WDessin& d = *Drawing();
  // 4000 × 0.25 = 1000 and 2300 × 0.25 = 575, the exact size of the picture.
  d.display.Coef_Zoom = 0.25;
  d.display.deltax = 0;
  d.display.deltay = 0;
  Picture picture(1000, 575, false);
  for (auto _ : state) {
    d.Dessine_Liste_Objet(picture.graphics());
    benchmark::DoNotOptimize(picture.image().constBits());
  }
  d.display.Coef_Zoom = 1;
  BenchMain::Did(state, "inked_pixels", InkedPixels(picture.image()));
}

BENCHMARK(BM_PrintFourPages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeRepaint)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {
const BenchMain::Stage stage{[] {},
                             [] {
                               Drawing()->Event_Closing();
                               Drawing() = Ref<WDessin>();
                             }};
}  // namespace

}  // namespace bench_print
