// The script editor's files: Save and Edit of a script with 1 MB of source
// beside writing and reading the same bytes with QFile, and opening the
// editor and filling its window from that record.
#include <benchmark/benchmark.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtGui/QTextDocument>
#include <QtWidgets/QPlainTextEdit>

#include "BenchMain.h"
#include "app/Startup.h"
#include "app/Tarnwick.h"
#include "platform/Services.h"
#include "scripts/ScriptEdit.h"
#include "scripts/ScriptFile.h"

namespace bench_script_editor {

namespace {

class EditorBenchServices : public BenchQuietServices {
 public:
  void Beep() override {}
  void ShowMessage(const QString&) override {}
  void ShowNotice(const QString&) override {}
  QString SaveDialog(const QString&, const QString&, const QString&) override { return path; }
  QString OpenFile(const QString&, const QString&, const QString&) override { return path; }
  // What was typed over the script is let go for the file Edit reads.
  int Ask(const QString&, const QString&, const QStringList&, int, int) override { return 2; }
  QString path;
};

EditorBenchServices* g_editorServices = nullptr;

// A source of lines of script just under 1 MB.
TScript BigScript() {
  TScript s;
  const QString line = "Add_Line(0, 0, 10, 10, 1, 7, False, False, False, 100)\n";
  while (s.Source.size() + line.size() < 1024 * 1024 - 1) s.Source += line;
  s.NumberUserInput = 2;
  s.DataInput[0] = "Size";
  s.DefaultInput[0] = "12";
  return s;
}

QString Folder() {
  static QTemporaryDir dir;
  return dir.path();
}

void BM_RawWriteAndRead(benchmark::State& state) {
  const QByteArray bytes = BigScript().Source.toUtf8();
  const QString path = Folder() + "/raw";
  std::int64_t read = 0;
  for (auto _ : state) {
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write(bytes);
    out.close();
    QFile in(path);
    in.open(QIODevice::ReadOnly);
    const QString text = QString::fromUtf8(in.readAll());
    benchmark::DoNotOptimize(text.constData());
    read += text.size();
  }
  BenchMain::Did(state, "characters_read", static_cast<double>(read));
}

// The characters the editor's text area shows.
std::int64_t Shown(ScriptEdit& editor) { return editor.view().Controls().EditField1.size(); }

// The bytes of the file the editor saved to, which is then cleared: a save
// that writes nothing leaves none.
std::int64_t SavedAndCleared() {
  const std::int64_t bytes = QFileInfo(g_editorServices->path).size();
  QFile::remove(g_editorServices->path);
  return bytes;
}

void BM_EditorSaveAndEdit(benchmark::State& state) {
  ScriptEdit& editor = ScriptEdit::Shared();
  editor.TakeScript(BigScript());
  g_editorServices->path = Folder() + "/saved";
  std::int64_t saved = 0, shown = 0;
  for (auto _ : state) {
    editor.PushButton2_Pressed();
    editor.PushButton3_Pressed();
    state.PauseTiming();
    saved += SavedAndCleared();
    shown += Shown(editor);
    state.ResumeTiming();
  }
  BenchMain::Did(state, "bytes_saved", static_cast<double>(saved));
  BenchMain::Did(state, "characters_shown", static_cast<double>(shown));
}

void BM_EditorSave(benchmark::State& state) {
  ScriptEdit& editor = ScriptEdit::Shared();
  editor.TakeScript(BigScript());
  g_editorServices->path = Folder() + "/saved";
  std::int64_t saved = 0;
  for (auto _ : state) {
    editor.PushButton2_Pressed();
    state.PauseTiming();
    saved += SavedAndCleared();
    state.ResumeTiming();
  }
  BenchMain::Did(state, "bytes_saved", static_cast<double>(saved));
}

void BM_EditorEdit(benchmark::State& state) {
  ScriptEdit& editor = ScriptEdit::Shared();
  editor.TakeScript(BigScript());
  g_editorServices->path = Folder() + "/saved";
  editor.PushButton2_Pressed();
  std::int64_t shown = 0;
  for (auto _ : state) {
    // The text area holds another text, as after typing: Edit fills it anew.
    state.PauseTiming();
    ScriptEditControls c = editor.view().Controls();
    c.EditField1 = "x";
    editor.view().SetControls(c);
    state.ResumeTiming();
    editor.PushButton3_Pressed();
    state.PauseTiming();
    shown += Shown(editor);
    state.ResumeTiming();
  }
  BenchMain::Did(state, "characters_shown", static_cast<double>(shown));
}

void BM_OpenEditorAndFill(benchmark::State& state) {
  const TScript script = BigScript();
  std::int64_t shown = 0;
  for (auto _ : state) {
    ScriptEdit::Close();
    ScriptEdit& editor = ScriptEdit::Shared();
    editor.TakeScript(script);
    state.PauseTiming();
    shown += Shown(editor);
    state.ResumeTiming();
  }
  BenchMain::Did(state, "characters_shown", static_cast<double>(shown));
}

// The text area alone taking the source: the floor under Edit.
void BM_TextAreaTakesTheSource(benchmark::State& state) {
  const QString source = BigScript().Source;
  QPlainTextEdit area;
  std::int64_t taken = 0;
  for (auto _ : state) {
    state.PauseTiming();
    area.setPlainText("x");
    state.ResumeTiming();
    area.setPlainText(source);
    state.PauseTiming();
    taken += area.document()->characterCount();
    state.ResumeTiming();
  }
  BenchMain::Did(state, "characters_taken", static_cast<double>(taken));
}

BENCHMARK(BM_TextAreaTakesTheSource)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RawWriteAndRead)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_EditorSaveAndEdit)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_EditorSave)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_EditorEdit)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OpenEditorAndFill)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

namespace {
const BenchMain::Stage stage{[] {
                               auto services = std::make_unique<EditorBenchServices>();
                               g_editorServices = services.get();
                               Services::install(std::move(services));
                             },
                             [] { ScriptEdit::Close(); }};
}  // namespace

}  // namespace bench_script_editor
