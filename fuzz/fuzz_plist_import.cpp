// libFuzzer target of the property-list import: each input is opened as a
// ".plist" drawing, through the parse, the tables, the layers and every
// loader, into a headless drawing set up as new, with the import's limits
// lowered so that an input reaches them. Nothing may crash, hang or run out
// of memory, whatever the bytes.
//
// Built and run by dev/fuzz.sh (clang, AddressSanitizer and
// UndefinedBehaviorSanitizer, a build folder of its own):
//   dev/fuzz.sh plist 600
// A crash leaves its input as crash-<hash> in the working folder; make it a
// small fixture of a unit test before mending it.
#include <QtCore/QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "FuzzHarness.h"
#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "import/PCXML_class.h"

namespace {

QTemporaryDir* g_files = nullptr;
Fuzz::FuzzView* g_view = nullptr;
Ref<WDessin> g_drawing;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  Fuzz::Start(argc, argv, std::make_unique<Fuzz::FuzzServices>());
  g_files = Fuzz::NewRunFolder();
  Fuzz::StartHeadless();
  // Damaged entries are many: they are counted by nobody and logged
  // nowhere, which would take most of the time.
  RuntimeFailure::SetCrashReporter([](std::exception_ptr e, const std::string&) {
    try {
      if (e) std::rethrow_exception(e);
    } catch (const EndException&) {
      throw;
    } catch (...) {
    }
  });
  g_view = new Fuzz::FuzzView();
  g_drawing = WDessin::Make();
  g_drawing->AttachView(g_view);
  g_drawing->AddMenuHandlers();
  g_drawing->Canvas1_Opening();
  g_drawing->Event_Opening();
  PCXML_class::links.New_Dessin = [](bool, bool plan) { return Fuzz::Emptied(g_drawing, plan); };
  PCXML_class::parseLimits.maxBytes = 1 << 20;
  PCXML_class::parseLimits.maxNodes = 40000;
  PCXML_class::parseLimits.maxTextLength = 1 << 18;
  PCXML_class::Max_Objects = 4000;
  Fuzz::KeepSettings();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Fuzz::EachInput input(data, size);
  Fuzz::RestoreSettings();
  const QString path = Fuzz::WrittenInput(*g_files, "input.plist", data, size);
  if (path.isEmpty()) return 0;
  PCXML_class::Do_Open_PCXML_File(path);
  Fuzz::Tidy();
  return 0;
}
