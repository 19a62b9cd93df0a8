// Costs of File > PDF > Extract from a pdf... on one page of 100 000
// painted paths (a quarter each lines, curves, filled rectangles and texts),
// beside two baselines: the content walk alone into events that do
// nothing (qpdf's tokenizer and the interpreter), and the same objects
// made directly through Add_* with the drawing put in order the same way.
// And the finishing of one path's subpaths, 4 000 and 16 000 filled squares
// turning back, none inside another: each is looked for as a hole.
#include <benchmark/benchmark.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "BenchDrawing.h"
#include "app/Startup.h"
#include "app/Tarnwick.h"
#include "document/WDessin.h"
#include "fileformat/PdfFiles.h"
#include "fileformat/pdfextract/PdfContentEvents.h"
#include "fileformat/pdfextract/PdfContentParser.h"
#include "fileformat/pdfextract/PdfContentWalker.h"
#include "fileformat/pdfextract/PdfExtract.h"
#include "objects/ObjectStyle.h"
#include "pdfprint/PdfSource.h"
#include "pdfprint/Qpdf.h"
#include "platform/Services.h"

namespace bench_pdf_extract {

namespace {

// Divisible by 4, so the switch on i % 4 yields exactly 25 000 of each kind. BM_Extract also holds
// its object count against this number, which requires one object for each path.
constexpr long kPaths = 100000;

QByteArray Content() {
  std::string c;
  // The longest entry, a curve with three-digit coordinates, takes 38 characters, so 48 a path
  // covers the whole string without reallocating.
  c.reserve(static_cast<std::size_t>(kPaths) * 48);
  for (long i = 0; i < kPaths; ++i) {
    // x stays within 10 to 569 and y within 10 to 809, so even a line's end at x + 20 = 589 lies
    // inside the 595 by 842 page. For i = 100 the point is (150, 510).
    const long x = (i * 7) % 560 + 10, y = (i * 13) % 800 + 10;
    const std::string X = std::to_string(x), Y = std::to_string(y);
    switch (i % 4) {
      case 0: c += X + " " + Y + " m " + std::to_string(x + 20) + " " + Y + " l S\n"; break;
      case 1:
        c += X + " " + Y + " m " + X + " " + std::to_string(y + 10) + " " + std::to_string(x + 10) +
             " " + std::to_string(y + 10) + " " + std::to_string(x + 10) + " " + Y + " c S\n";
        break;
      case 2: c += X + " " + Y + " 8 6 re f\n"; break;
      default: c += "BT /F1 9 Tf " + X + " " + Y + " Td (abc) Tj ET\n"; break;
    }
  }
  return QByteArray::fromStdString(c);
}

QByteArray MakePdf() {
  QPDF pdf;
  pdf.emptyPDF();
  const QByteArray content = Content();
  QPDFObjectHandle page = pdf.makeIndirectObject(QPDFObjectHandle::parse(
      "<< /Type /Page /MediaBox [0 0 595 842] /Resources << /Font << /F1 << /Type /Font "
      "/Subtype /Type1 /BaseFont /Helvetica >> >> >> >>"));
  // The content goes in as a stream object owned by pdf, which must therefore live until the
  // writer has finished.
  page.replaceKey("/Contents",
                  QPDFObjectHandle::newStream(
                      &pdf, std::string(content.constData(), static_cast<size_t>(content.size()))));
  // false appends the page at the end; in an empty document that makes it page 1, the one
  // BM_WalkOnly asks for.
  QPDFPageDocumentHelper(pdf).addPage(QPDFPageObjectHelper(page), false);
  QPDFWriter writer(pdf);
  return WrittenToMemory(writer);
}

const QByteArray& Pdf() {
  static const QByteArray pdf = MakePdf();
  return pdf;
}

const QString& PdfFile() {
  // Static like the path below, because the directory and its file are deleted when this object is
  // destroyed.
  static QTemporaryDir dir;
  static const QString path = [] {
    const QString p = QDir(dir.path()).filePath("paths.pdf");
    QFile f(p);
    f.open(QIODevice::WriteOnly);
    f.write(Pdf());
    return p;
  }();
  return path;
}

void BM_WalkOnly(benchmark::State& state) {
  PdfSource source;
  // Opened once, ahead of the loop, so this call is not part of the walk's time.
  source.Open(Pdf(), "paths.pdf");
  std::int64_t operators = 0;
  for (auto _ : state) {
    PdfContentEvents none;
    PdfContentWalker walker(none);
    if (!walker.WalkPage(source, 1)) state.SkipWithError("the page was not walked");
    operators += walker.Spent().operators;
  }
  BenchMain::Did(state, "operators", static_cast<double>(operators));
}

void BM_AddObjectsDirect(benchmark::State& state) {
  std::int64_t added = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Ref<WDessin> d = NewBenchDrawing();
    state.ResumeTiming();
    {
      DocumentEdit edit(*d, DocumentEdit::NoUndo);
      ObjectStyle s{.width = 1, .lineColour = -1, .lineHex = "&h000000"};
      for (long i = 0; i < kPaths; ++i) {
        const double x = static_cast<double>((i * 7) % 560 + 20);
        // PDF's y runs upward and the drawing's downward, so y is flipped about the page height of
        // 842, with a margin of 10 on both axes: for i = 0 the content's (10, 10) becomes (20,
        // 842).
        const double y = static_cast<double>(852 - ((i * 13) % 800 + 10));
        switch (i % 4) {
          case 0: BenchBuilding(*d)->Add_Line(x, y, x + 20, y, s); break;
          case 1:
            // The curve's counterpart is a polygon of 31 points; the last, k = 30, lands at x +
            // 10, the curve's end x.
            BenchBuilding(*d)->Add_Polygon(x, y, s);
            for (int k = 1; k <= 30; ++k) d->Add_PointToPolygon(x + k / 3.0, y - 5);
            break;
          case 2: BenchBuilding(*d)->Add_Rect(x, y, x + 8, y - 6, s); break;
          default:
            BenchBuilding(*d)->Add_String("abc", x, y, TextFormat{.size = 9, .font = "Helvetica"},
                                          s);
            break;
        }
      }
      edit.Objects_Changed();
    }
    PdfExtract::EndPages(*d);
    PdfExtract::Finish(*d, 1, 0);
    state.PauseTiming();
    added += d->Dim_Liste;
    // Closing and releasing the drawing stay off the clock, as does making it.
    d->Event_Closing();
    d.reset();
    state.ResumeTiming();
  }
  BenchMain::Did(state, "objects_added", static_cast<double>(added));
}

void BM_Extract(benchmark::State& state) {
  std::int64_t read = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Ref<WDessin> d = NewBenchDrawing();
    state.ResumeTiming();
    const std::int64_t lines = PdfFiles::ImportPDFtoEdit(*d, PdfFile());
    state.PauseTiming();
    // Each run starts on a new drawing, so the count is that run's alone.
    if (d->Dim_Liste != kPaths) state.SkipWithError("not every path came in");
    benchmark::DoNotOptimize(lines);
    read += d->Dim_Liste;
    d->Event_Closing();
    d.reset();
    state.ResumeTiming();
  }
  BenchMain::Did(state, "objects_read", static_cast<double>(read));
}

// Each subpath made as the parser makes it, then ended: a counter-clockwise
// filled one is a hole when an earlier subpath of its path encloses it.
void BM_FindHoles(benchmark::State& state) {
  const long subpaths = state.range(0);
  std::int64_t ended = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Ref<WDessin> d = NewBenchDrawing();
    // The parser holds a plain pointer to the drawing; declared after d, it is destroyed before
    // it.
    PdfContentParser parser;
    parser.wDes = d.get();
    state.ResumeTiming();
    for (long k = 0; k < subpaths; ++k) {
      // A grid of 200 columns with a pitch of 3 leaves a gap of 2 between the unit squares, so
      // none can enclose another. k = 401 gives (3, 6).
      const double x = 3.0 * static_cast<double>(k % 200), y = 3.0 * static_cast<double>(k / 200);
      {
        BenchBuilding b(*d);
        b->Add_Polygon(x, y, ObjectStyle{.fillColour = 5, .filled = true});
        Objet_Dessin& p = *b->Liste_Objet[b->Dim_Liste];
        // The first point is repeated to close the square. These lists replace the single point
        // Add_Polygon was given, hence Min_Max afterwards to bring the bounds into line.
        p.LPointsX = std::vector<double>{x, x + 1, x + 1, x, x};
        p.LPointsY = std::vector<double>{y, y, y - 1, y - 1, y};
        p.Min_Max();
      }
      parser.endPath(false, 0, k);
      // Still filled: looked for as a hole, and none.
      ended += d->Liste_Objet[d->Dim_Liste]->CFond == 5;
    }
    state.PauseTiming();
    d->Event_Closing();
    state.ResumeTiming();
  }
  // Equals subpaths times runs only if no square lost its fill by being taken for a hole.
  BenchMain::Did(state, "subpaths_ended", static_cast<double>(ended));
}

// Four times the subpaths make about sixteen times the pairs, 7 998 000 against 127 992 000, so
// the two times show how the search grows with the earlier subpaths.
BENCHMARK(BM_FindHoles)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkOnly)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AddObjectsDirect)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Extract)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

namespace {
// No closing step is given, since each run closes its own drawing.
const BenchMain::Stage stage{[] { Services::install(std::make_unique<BenchQuietServices>()); }};
}  // namespace

}  // namespace bench_pdf_extract
