// The script editor's files: Save and Edit of a script with 1 MB of source
// beside writing and reading the same bytes with QFile, and opening the
// editor and filling its window from that record.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QPlainTextEdit>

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
  for (auto _ : state) {
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write(bytes);
    out.close();
    QFile in(path);
    in.open(QIODevice::ReadOnly);
    benchmark::DoNotOptimize(QString::fromUtf8(in.readAll()));
  }
}

void BM_EditorSaveAndEdit(benchmark::State& state) {
  ScriptEdit& editor = ScriptEdit::Shared();
  editor.TakeScript(BigScript());
  g_editorServices->path = Folder() + "/saved";
  for (auto _ : state) {
    editor.PushButton2_Pressed();
    editor.PushButton3_Pressed();
  }
}

void BM_EditorSave(benchmark::State& state) {
  ScriptEdit& editor = ScriptEdit::Shared();
  editor.TakeScript(BigScript());
  g_editorServices->path = Folder() + "/saved";
  for (auto _ : state) editor.PushButton2_Pressed();
}

void BM_EditorEdit(benchmark::State& state) {
  ScriptEdit& editor = ScriptEdit::Shared();
  editor.TakeScript(BigScript());
  g_editorServices->path = Folder() + "/saved";
  editor.PushButton2_Pressed();
  for (auto _ : state) {
    // The text area holds another text, as after typing: Edit fills it anew.
    state.PauseTiming();
    ScriptEditControls c = editor.view().Controls();
    c.EditField1 = "x";
    editor.view().SetControls(c);
    state.ResumeTiming();
    editor.PushButton3_Pressed();
  }
}

void BM_OpenEditorAndFill(benchmark::State& state) {
  const TScript script = BigScript();
  for (auto _ : state) {
    ScriptEdit::Close();
    ScriptEdit& editor = ScriptEdit::Shared();
    editor.TakeScript(script);
  }
}

// The text area alone taking the source: the floor under Edit.
void BM_TextAreaTakesTheSource(benchmark::State& state) {
  const QString source = BigScript().Source;
  QPlainTextEdit area;
  for (auto _ : state) {
    state.PauseTiming();
    area.setPlainText("x");
    state.ResumeTiming();
    area.setPlainText(source);
  }
}

BENCHMARK(BM_TextAreaTakesTheSource)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RawWriteAndRead)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_EditorSaveAndEdit)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_EditorSave)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_EditorEdit)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OpenEditorAndFill)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

namespace {
const BenchMain::Stage stage{
    [] {
      auto services = std::make_unique<EditorBenchServices>();
      g_editorServices = services.get();
      Services::install(std::move(services));
    },
    [] {
      ScriptEdit::Close();
    }};
}  // namespace

}  // namespace bench_script_editor
