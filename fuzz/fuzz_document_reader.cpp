// libFuzzer target of the native document reader: each input is opened as a
// document into a headless drawing set up as new, and what was read is
// written back.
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
#include "fileformat/DocumentFile.h"

namespace {

// One drawing for every input, emptied and set up again as a new window
// sets up its drawing: making a drawing and its window anew for each input
// took more time than the reading.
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
  QBuffer in;
  in.setData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  in.open(QIODevice::ReadOnly);
  DocumentFile::Open_Device(d, in, false);

  QBuffer out;
  out.open(QIODevice::WriteOnly);
  DocumentFile::Write_Document(d, out, false);
  Fuzz::Tidy();
  return 0;
}
