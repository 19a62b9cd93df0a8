// libFuzzer target of the symbol libraries: each input is opened as the
// library palette opens a library file, its symbols listed and the first
// one fitted into the preview and painted. Nothing may crash, hang or run
// out of memory, whatever the bytes.
//
// Built and run by dev/fuzz.sh (clang, AddressSanitizer and
// UndefinedBehaviorSanitizer, a build folder of its own):
//   dev/fuzz.sh library 600
#include <QtCore/QBuffer>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "FuzzHarness.h"
#include "document/Pallet_Library.h"
#include "fileformat/DocumentFile.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

namespace {

Pallet_Library* g_palette = nullptr;
Picture* g_preview = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  Fuzz::Start(argc, argv, std::make_unique<Fuzz::FuzzServices>());
  Fuzz::StartHeadless();
  Fuzz::KeepSettings();
  g_palette = new Pallet_Library();
  // One library drawing for every input, emptied between them: the palette
  // makes one per library opened, which would take most of the time.
  g_palette->Library_WDessin = Pallet_Library::NewLibraryDrawing();
  g_preview = new Picture(149, 166);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Fuzz::EachInput input(data, size);
  Fuzz::RestoreSettings();
  Ref<WDessin> lib = g_palette->Library_WDessin;
  Fuzz::Emptied(lib, true);
  lib->file.w_Data_Prefs->fl_DessinePage = false;
  QBuffer in;
  in.setData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  in.open(QIODevice::ReadOnly);
  {
    const bool was = Module1::fl_Is_WLibrary;
    Module1::fl_Is_WLibrary = true;
    DocumentFile::Open_Device(*lib, in, false);
    Module1::fl_Is_WLibrary = was;
  }
  g_palette->Affiche_Liste_Layer();
  g_palette->PaintPreview(g_preview->graphics(), 149, 166);
  Fuzz::Tidy();
  return 0;
}
