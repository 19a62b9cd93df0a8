// libFuzzer target of the DXF import: each input is opened as a DXF file,
// through the options, the reading and the finishing, into a headless
// drawing set up as new, with the import's caps lowered so that an input
// reaches them. The first byte chooses the options (scale, unit, what is
// deleted, the spaces read). Nothing may crash, hang or run out of memory,
// whatever the bytes.
//
// Built and run by dev/fuzz.sh (clang, AddressSanitizer and
// UndefinedBehaviorSanitizer, a build folder of its own):
//   dev/fuzz.sh dxf 600
// A crash leaves its input as crash-<hash> in the working folder; make it a
// small fixture of a unit test before mending it.
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "FuzzHarness.h"
#include "document/DialogHost.h"
#include "document/DocumentEdit.h"
#include "document/DocumentHost.h"
#include "document/WDessin.h"
#include "dxf/DXFReading.h"
#include "dxf/DXF_Module.h"
#include "dxf/DialogDXF.h"

namespace {

// The options the first byte of the input chooses.
std::uint8_t g_options = 0;

// The options as the first byte says, set on the options dialog's state:
// building its window for every input would take most of the time, and
// the window's own behaviour is the dialogs' tests' business.
void ChooseOptions(DialogDXF& box) {
  static const char* const scales[] = {"1", "50", "0.001", "1e6"};
  box.EditField1 = scales[g_options & 3];
  box.PopupMenu1 = (g_options >> 2) % 5;
  box.Affiche_Dim();
  box.CheckBox1 = (g_options & 0x20) != 0;
  box.CheckBox4 = (g_options & 0x40) != 0;
  box.CheckBox6 = (g_options & 0x80) != 0;
}

QTemporaryDir* g_files = nullptr;
Fuzz::FuzzView* g_view = nullptr;
Ref<WDessin> g_drawing;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  Fuzz::Start(argc, argv, std::make_unique<Fuzz::FuzzServices>());
  DialogHost::Install<DialogDXF>(ChooseOptions);
  DXFReading::Kept_Hidden = true;
  g_files = Fuzz::NewRunFolder();
  Fuzz::StartHeadless();
  g_view = new Fuzz::FuzzView();
  g_drawing = WDessin::Make();
  g_drawing->AttachView(g_view);
  g_drawing->AddMenuHandlers();
  g_drawing->Canvas1_Opening();
  g_drawing->Event_Opening();
  DXF_Module::links.New_Dessin = [](bool, bool plan) { return Fuzz::Emptied(g_drawing, plan); };
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Fuzz::EachInput input(data, size);
  g_options = size > 0 ? data[0] : 0;
  DXF_Module::Reset_State();
  // Caps a few kilobytes reach: an input that makes more work than they let
  // through finds nothing more, and takes the time of many others.
  DXF_Module::State& s = DXF_Module::g_state;
  s.Max_Objects = 256;
  s.Max_Block_Objects = 256;
  s.Max_Copy_Points = 4096;
  s.Max_Line_Bytes = 4096;
  s.Max_Text_Chars = 4096;
  s.Max_Spline_Vertices = 256;
  s.Max_Hatch_Strokes = 2048;
  s.Max_Hatch_Points = 16384;
  s.Hatch_Points_Besides = 1024;
  const QString path = Fuzz::WrittenInput(*g_files, "input.dxf", data, size, 1);
  if (path.isEmpty()) return 0;
  DXF_Module::Do_Open_DWg_DXF_File(path, ".dxf");
  Module1::FDessin = nullptr;
  return 0;
}
