// libFuzzer target of user scripts: each input is read as a script file,
// its source cut into tokens, compiled against the drawing's bindings and, when it
// compiles, run on a drawing set up as new with a small bound on its steps
// and objects. Nothing may crash, hang or run out of memory, whatever the
// bytes.
//
// Built and run by dev/fuzz.sh (clang, AddressSanitizer and
// UndefinedBehaviorSanitizer, a build folder of its own):
//   dev/fuzz.sh script 600
#include <cstddef>
#include <cstdint>
#include <memory>

#include "FuzzHarness.h"
#include "scripts/ScriptBindings.h"
#include "scripts/ScriptFile.h"
#include "scripts/ScriptInterpreter.h"
#include "scripts/ScriptLexer.h"
#include "scripts/ScriptParser.h"
#include "scripts/TScript.h"

namespace {

QTemporaryDir* g_files = nullptr;
Ref<WDessin> g_drawing;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  g_drawing = Fuzz::StartWithDrawing(argc, argv);
  g_files = Fuzz::NewRunFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Fuzz::EachInput input(data, size);
  Fuzz::RestoreSettings();
  const QString path = Fuzz::WrittenInput(*g_files, "input", data, size);
  TScript script;
  if (path.isEmpty()) return 0;
  if (!ScriptFile::Read(path, script, ScriptFile::SourceForm::JoinedLines)) return 0;
  const QString& source = script.Source;
  (void)Script::Tokenize(source);
  const Script::Compiled compiled = Script::Compile(source, Script::DrawingBindings());
  if (compiled.program) {
    Fuzz::Emptied(g_drawing, true);
    Script::RunContext context(*g_drawing);
    // Small bounds, so that a run ends in a few milliseconds and within
    // 64 MB (the budget is the interpreter's own count, which holds under
    // the sanitizers' allocator too).
    context.maxSteps = 20000;
    context.maxObjects = 200;
    context.maxBytes = 64 * 1024 * 1024;
    DocumentEdit edit(*g_drawing, DocumentEdit::NoUndo | DocumentEdit::NoRepaint);
    (void)Script::Execute(*compiled.program, context);
  }
  return 0;
}
