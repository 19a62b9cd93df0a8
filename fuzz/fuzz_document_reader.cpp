// libFuzzer target of the native document reader: each input is opened as a
// document into a new headless drawing, and what was read is written back.
// Nothing may crash, hang or run out of memory, whatever the bytes.
//
// Built and run by dev/fuzz.sh (clang, AddressSanitizer and
// UndefinedBehaviorSanitizer, a build folder of its own):
//   dev/fuzz.sh document 600
// A crash leaves its input as crash-<hash> in the working folder; make it a
// small fixture of a unit test before mending it.
#include <QtCore/QBuffer>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "FuzzHarness.h"
#include "document/WDessin.h"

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

    QBuffer in;
    in.setData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    in.open(QIODevice::ReadOnly);
    d->Open_Device(in, false);

    QBuffer out;
    out.open(QIODevice::WriteOnly);
    d->Write_Document(out, false);
    d->Event_Closing();
    // The menu item may keep the drawing a little longer than the view.
    d->AttachView(nullptr);
  }
  Fuzz::Tidy();
  return 0;
}
