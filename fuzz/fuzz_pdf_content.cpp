// libFuzzer target of the PDF extraction: each input is the content of a
// page, which also draws itself as a form, walked by the content
// interpreter into the page-content parser and replayed into a headless
// drawing set up as new, which is then put in order. Nothing may
// crash, leak, hang or run out of memory, whatever the bytes.
//
//   dev/fuzz.sh pdf 600 2
#include <QtCore/QByteArray>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "FuzzHarness.h"
#include "document/WDessin.h"
#include "fileformat/pdfextract/PdfExtract.h"

namespace {

// One drawing for every input, emptied and set up again as a new window
// sets up its drawing: making one anew for each input took more time than
// the walk.
Ref<WDessin> g_drawing;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  g_drawing = Fuzz::StartWithDrawing(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Fuzz::EachInput input(data, size);
  Fuzz::RestoreSettings();
  WDessin& d = *Fuzz::Emptied(g_drawing, true);
  PdfExtract::ReadContent(
      d, QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  PdfExtract::EndPages(d);
  PdfExtract::Finish(d, 1, 0);
  PdfExtract::EquivalentLines(d);
  d.Index_Consistent();
  Fuzz::Tidy();
  return 0;
}
