// libFuzzer target of the composed-line model files: each input is read as
// a model file, laid out along a line, and written back as a file's text.
// Nothing may crash, hang or run out of memory, whatever the bytes.
//
// Built and run by dev/fuzz.sh (clang, AddressSanitizer and
// UndefinedBehaviorSanitizer, a build folder of its own):
//   dev/fuzz.sh composed 600
#include <QtCore/QBuffer>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "FuzzHarness.h"
#include "fileformat/ComposedLineFiles.h"
#include "objects/Objet_ComposedLine.h"

namespace {

// The drawing the records are read into, made once: the library's loading
// makes one per folder, not per file.
Ref<WDessin> g_scratch;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  Fuzz::Start(argc, argv, std::make_unique<Fuzz::FuzzServices>());
  Fuzz::StartHeadless();
  Fuzz::KeepSettings();
  g_scratch = ComposedLineFiles::ScratchDrawing();
  for (long i = 0; i <= Module1::Tab_ComposedLines.LastIndex(); ++i)
    Fuzz::WriteSeed("CompositeLine" + QString::number(i),
                    ComposedLineFiles::ModelFileText(*Module1::Tab_ComposedLines[i]));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Fuzz::EachInput input(data, size);
  Fuzz::RestoreSettings();
  if (static_cast<qint64>(size) > ComposedLineFiles::kMaxFileBytes) return 0;
  QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  const Ref<Objet_ComposedLine> model =
      Guarded("Fuzz:ComposedLine", Ref<Objet_ComposedLine>(),
              [&] { return ComposedLineFiles::ReadModel(*g_scratch, buffer); });
  if (model) {
    Guarded("Fuzz:ComposedLine", [&] {
      // A line drawn with the model, as the tool makes it.
      auto line = Objet_Dessin::Make<Objet_ComposedLine>();
      line->Constructor(model);
      line->LPointsX = CheckedArray<double>{0, 120};
      line->LPointsY = CheckedArray<double>{0, 35};
      line->Min_Max();
      (void)ComposedLineFiles::ModelFileText(*model);
    });
  }
  Fuzz::Emptied(g_scratch, true);
  return 0;
}
