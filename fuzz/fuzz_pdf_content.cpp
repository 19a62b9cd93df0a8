// libFuzzer target of the PDF extraction: each input is the content of a
// page, which also draws itself as a form, walked by the content
// interpreter into the page-content parser and replayed into a new
// headless drawing, which is then put in order. Nothing may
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

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  Fuzz::Start(argc, argv, std::make_unique<Fuzz::FuzzServices>());
  Fuzz::StartHeadless();
  Fuzz::KeepSettings();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fuzz::RestoreSettings();
  {
    Fuzz::FuzzView view;
    Ref<WDessin> d = Fuzz::NewDrawing(view);

    PdfExtract::ReadContent(
        *d, QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    PdfExtract::EndPages(*d);
    PdfExtract::Finish(*d, 1, 0);
    PdfExtract::EquivalentLines(*d);
    d->Index_Consistent();

    d->Event_Closing();
    d->AttachView(nullptr);
  }
  Fuzz::Tidy();
  return 0;
}
