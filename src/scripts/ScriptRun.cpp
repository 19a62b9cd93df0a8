#include "scripts/ScriptRun.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "core/ScriptTools.h"
#include "core/ToolId.h"
#include "core/Tools_Palette.h"
#include "document/DocumentEdit.h"
#include "document/ScriptEngine.h"
#include "document/WDessin.h"
#include "platform/Numbers.h"
#include "platform/Services.h"
#include "platform/WorkStop.h"
#include "scripts/ScriptInterpreter.h"
#include "scripts/ScriptParser.h"
#include "scripts/TScript.h"

namespace {

QString CompileReport(const Script::CompileError& e) {
  // The number stands apart from the text, which may end in a word.
  return "Scripter CompilerError " + e.text + " (error " + QString::number(e.number) +
         ") at line " + QString::number(e.line);
}

// The drawing's compiled source: compiled once per source with the
// drawing's own table; a source with an error compiles again (and reports
// again) at each use, as it was handed.
std::shared_ptr<const Script::Program> ProgramOf(WDessin& w, const Script::BindingTable& table,
                                                 QString& report) {
  auto& engine = w.script.Scripter1;
  const bool own = &table == &Script::DrawingBindings();
  if (own && engine.Compiled)
    return std::static_pointer_cast<const Script::Program>(engine.Compiled);
  Script::Compiled c = Script::Compile(engine.Source, table);
  if (c.error) {
    report = CompileReport(*c.error);
    return nullptr;
  }
  if (own) engine.Compiled = c.program;
  return c.program;
}

// The handings of a script to a drawing, counted over every drawing.
std::uint64_t lastHanded = 0;

class DrawingScriptEngine final : public ScriptEngine {
 public:
  void Precompile(WDessin& w) override { ScriptRun::Precompile(w); }
  void Run(WDessin& w) override { ScriptRun::Call_Scripter(w); }
  void RunArmed(WDessin& w) override {
    // A script armed in another drawing (or none armed): no run here, and
    // the palette lets go of the script rather than stay pressed for nothing.
    if (!w.script.Scripter1.HasSource || w.script.Scripter1.Handed != lastHanded) {
      Services::instance().Beep();
      if (ScriptTools* palette = Module1::mScriptTools) palette->DrawUp_BScript();
      if (Module1::mTools_Palette) Module1::mTools_Palette->DoSelectTools(Tool::Arrow);
      w.Update_Mouse_Cursor();
      return;
    }
    ScriptRun::Call_Scripter(w);
  }
};

}  // namespace

namespace ScriptRun {

void Install() { ScriptEngine::install(std::make_unique<DrawingScriptEngine>()); }

bool Precompile(WDessin& w, const Script::BindingTable& table) {
  if (!w.script.Scripter1.HasSource) return false;
  QString report;
  const bool ok = ProgramOf(w, table, report) != nullptr;
  if (!report.isEmpty()) Services::instance().ShowMessage(report);
  return ok;
}

void Adopt(WDessin& w, const std::vector<Ref<Objet_Dessin>>& created) {
  DocumentEdit edit(w);
  // What the script selected leaves the selection, flags and all: the run's
  // own objects make it.
  if (w.NbSelected > 0) w.Deselect_All(false);
  // The run's own objects still in the list, by identity, in the order the
  // run made them: objects the run removed (or never added) are not taken,
  // and no object of the drawing is taken for one of them.
  std::unordered_map<const Objet_Dessin*, std::size_t> order;
  order.reserve(created.size());
  for (std::size_t k = 0; k < created.size(); ++k) order.emplace(created[k].get(), k);
  auto findAll = [&] {
    std::vector<std::pair<std::size_t, std::int64_t>> found;
    if (order.empty()) return found;
    for (std::int64_t i = 1; i <= w.Dim_Liste; ++i) {
      auto it = order.find(w.Liste_Objet[i].get());
      if (it != order.end()) found.emplace_back(it->second, i);
    }
    std::sort(found.begin(), found.end());
    return found;
  };
  auto select = [&](const std::vector<std::pair<std::size_t, std::int64_t>>& found) {
    edit.Clear_Selection();
    for (const auto& [k, i] : found) {
      Objet_Dessin& o = *w.Liste_Objet[i];
      o.Min_Max();
      o.isSelected = true;
      edit.Add_Selected(i);
    }
  };
  const auto found = findAll();
  const std::int64_t n = static_cast<std::int64_t>(found.size());
  select(found);

  // The last new object fills the edit and attribute palettes; with none,
  // the list's last object does.
  const Ref<Objet_Dessin> last = w.Liste_Objet[n > 0 ? found.back().second : w.Dim_Liste];
  w.file.w_Data_Prefs->echelle = last->Affiche_Donnees(
      w.file.w_Data_Prefs->unite, Numbers::ToInt64(w.file.w_Data_Prefs->unite_Angle),
      w.file.w_Data_Prefs->nb_virgule, w.display.dx_origine, w.display.dy_origine,
      w.file.w_Data_Prefs->fl_invert_Y_axis);
  w.gesture.Num_Displayed = w.NbSelected;
  last->Affiche_Attributs();
  if (Module1::mEdit_Palette)
    Module1::mEdit_Palette->Update_NbSelected(w.gesture.Num_Displayed, w.NbSelected);

  if (n > 0 && !last->isGrouped) w.Group_Selection();

  // The factory appended every new object after the layer runs: one pass
  // puts them at the end of the active layer's run, in their order.
  std::int64_t placed = 0;
  for (long k = 0; k <= w.drawing.Tab_Layers.LastIndex(); ++k)
    placed += w.drawing.Tab_Layers[k]->nombre_object;
  if (n > 0 && w.Dim_Liste > placed) {
    for (const auto& [k, i] : found)
      if (i > placed) w.Liste_Objet[i]->Num_Layer = w.drawing.Actif_Layer;
    w.Hierarchise_Objets(placed + 1);
    const auto moved = findAll();
    select(moved);
    w.drawing.Last_Object_Script = moved.back().second;
  } else if (n > 0) {
    w.drawing.Last_Object_Script = found.back().second;
  }
  w.gesture.Num_Displayed = w.NbSelected;
  // A run that added nothing leaves no step of its own.
  if (n > 0) edit.Objects_Changed();
  edit.Selection_Changed();
}

void Call_Scripter(WDessin& w, const Script::BindingTable& table) {
  // An engine that was never handed a source (a script tool used in a
  // drawing where no script was started) runs nothing.
  if (!w.script.Scripter1.HasSource) return;
  // A run lets the events in once it lasts: the drawing stays whole to its
  // end, whatever they do to its window.
  const Ref<WDessin> keep = w.Self();
  auto& engine = w.script.Scripter1;
  struct Running {
    ScriptState::ScripterState& engine;
    explicit Running(ScriptState::ScripterState& e) : engine(e) {
      engine.Running = true;
      engine.StopAsked = engine.ClosedInRun = false;
    }
    ~Running() { engine.Running = false; }
  } running(engine);
  QString report;
  QStringList messages;
  // From its first statement to the end of its adoption the run holds the
  // program, whether its progress shows or not: a command whose keys were
  // pressed meanwhile waits for its end, where it acts on what it was
  // pressed for or is told as not done, and no key or click acts on the
  // drawing in the middle of the run or on what it left.
  WorkStop::Span span;
  {
    DocumentEdit edit(w);
    w.Deselect_All(true);
    Script::RunContext context(w);
    context.name = engine.Name;
    std::optional<Script::RunFailure> failure;
    if (const auto program = ProgramOf(w, table, report))
      failure = Script::Execute(*program, context);
    // A drawing closed under the run is left as the closing left it.
    if (engine.ClosedInRun) {
      edit.No_Step();
      return;
    }
    Adopt(w, context.created);
    if (context.changedOthers) edit.Changed();
    if (failure && failure->stopped) {
      // A stop is no error: what the run did stays, as one undo step.
      const bool changed = context.changedOthers || !context.created.empty();
      report = changed ? QStringLiteral(
                             "The script was stopped at line %1: the drawing holds "
                             "what it did before the stop, as one undo step.")
                             .arg(failure->line)
                       : QStringLiteral(
                             "The script was stopped at line %1, before it changed "
                             "the drawing.")
                             .arg(failure->line);
    } else if (failure) {
      report = "Scripter RuntimeError " + failure->message + " at line " +
               QString::number(failure->line);
    }
    messages = std::move(context.messages);
  }
  span.End();
  // Shown once the edit has closed: the message's window runs its own loop,
  // which must not find the drawing in the middle of a change. What the run
  // made is drawn first, so the boxes are readable as soon as they show.
  if (!messages.isEmpty() || !report.isEmpty()) w.view().PaintNow();
  for (const QString& message : messages) Services::instance().ShowMessage(message);
  if (!report.isEmpty()) Services::instance().ShowMessage(report);

  ScriptTools* palette = Module1::mScriptTools;
  if (palette && palette->LFlRunImmediatly) {
    if (palette->view().IsVisible()) palette->DrawUp_BScript();
    if (Module1::mTools_Palette) Module1::mTools_Palette->DoSelectTools(Tool::Arrow);
    w.Update_Mouse_Cursor();
  }
  if (palette && palette->FlEditScrip && ScriptTools::links.ShowScriptEditor)
    ScriptTools::links.ShowScriptEditor();
  // A save reminder that came due during the run asks now.
  w.Ask_Waiting_PeriodicSave();
}

}  // namespace ScriptRun

void TScript::ExecuteScript() const {
  WDessin* w = Module1::Activ_FDessin;
  if (!w) {
    Services::instance().Beep();
    return;
  }
  if (NumberUserInput > 0) {
    const std::int64_t count = std::min<std::int64_t>(NumberUserInput, 10);
    if (!w->DoInputScript(count, DataInput, DefaultInput)) {
      if (Module1::mTools_Palette) Module1::mTools_Palette->DoSelectTools(Tool::Arrow);
      return;
    }
  }
  w->script.Scripter1.Source = Source;
  w->script.Scripter1.HasSource = true;
  w->script.Scripter1.Compiled.reset();
  w->script.Scripter1.Handed = ++lastHanded;
  w->script.Scripter1.Name = NameScript;
  if (FlRunImmediatly)
    w->Call_Scripter();
  else
    ScriptEngine::instance().Precompile(*w);
}
