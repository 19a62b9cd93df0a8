/*
 * Runs the script palette as a small state machine over two button indexes, LastButtonDown and
 * PreviousButtonDown, and passes each visible change to a view. Without an attached window a
 * built-in headless view takes those calls, so the logic runs the same. Scripts are reached
 * through the static links; a press marks a button, the click that follows selects a tool and then
 * edits or runs the script.
 */
#include "core/ScriptTools.h"

#include <cmath>

#include "core/Module1.h"
#include "core/ToolId.h"
#include "core/Tools_Palette.h"
#include "platform/Services.h"

ScriptTools::ScriptTools()
    : headless_(std::make_unique<ScriptToolsView>()), view_(headless_.get()) {}

ScriptTools::~ScriptTools() {
  if (view_ != headless_.get()) view_->PaletteGone();
}

// The view is not owned: whoever attaches one must pass nullptr here before destroying it, which
// brings the headless view back.
void ScriptTools::AttachView(ScriptToolsView* view) { view_ = view ? view : headless_.get(); }

std::int64_t ScriptTools::ScriptCount() {
  return links.Count ? std::max<std::int64_t>(0, links.Count()) : 0;
}

int ScriptTools::ContentHeight(std::int64_t count) {
  const double last = static_cast<double>(count - 1);
  // Floor, not truncation, matters for an empty table: count 0 gives floor(-0.5) = -1 and a height
  // of 30, the "+" row alone. Counts 1 and 2 give 54, count 3 gives 78.
  return DesignHeight + 24 * static_cast<int>(std::floor(last * 0.5));
}

QPoint ScriptTools::ButtonPosition(std::int64_t i) {
  return QPoint(ButtonWidth * static_cast<int>(i % 2), 30 + ButtonHeight * static_cast<int>(i / 2));
}

QString ScriptTools::HighResName(const QString& name) {
  const qsizetype dot = name.lastIndexOf('.');
  if (dot < 0) return name + "@2x";
  return name.left(dot) + "@2x" + name.mid(dot);
}

QString ScriptTools::IconName(std::int64_t i) const {
  if (i < 0 || i >= ScriptCount() || !links.EntryAt) return {};
  const Entry e = links.EntryAt(i);
  return i == LastButtonDown ? e.NameIconDown : e.NameIconUp;
}

void ScriptTools::Event_Opening() {
  Guarded("ScripTools:Open", [&] {
    view().SetOpacity(Module1::Pallet_Tranparency);
    QRect r = view().Bounds();
    r.moveTo(static_cast<int>(Module1::DScriptTools_X), static_cast<int>(Module1::DScriptTools_Y));
    r.setSize(QSize(DesignWidth, ContentHeight(ScriptCount())));
    view().SetBounds(r);
    view().RebuildButtons(ScriptCount());
    LastButtonDown = -1;
  });
}

void ScriptTools::Reload() {
  // A button past the reloaded table would stand for no script.
  if (LastButtonDown >= ScriptCount()) LastButtonDown = -1;
  if (PreviousButtonDown >= ScriptCount()) PreviousButtonDown = -1;
  QRect r = view().Bounds();
  r.setHeight(ContentHeight(ScriptCount()));
  view().SetBounds(r);
  view().RebuildButtons(ScriptCount());
}

bool ScriptTools::BScript_MouseDown(std::int64_t i) {
  if (!Module1::Activ_FDessin) {
    Services::instance().Beep();
    return false;
  }
  // The index changes before the redraw because IconName and IsPressed compare against
  // LastButtonDown; the former button can then be redrawn as released.
  PreviousButtonDown = LastButtonDown;
  LastButtonDown = i;
  view().RedrawButton(i);
  if (PreviousButtonDown >= 0 && PreviousButtonDown < ScriptCount()) {
    view().RedrawButton(PreviousButtonDown);
    PreviousButtonDown = -1;
  }
  return true;
}

void ScriptTools::BScript_MouseUp(std::int64_t i, bool optionOrCommand) {
  if (i < 0 || i >= ScriptCount() || !links.EntryAt) return;
  const Entry s = links.EntryAt(i);
  if (Module1::mTools_Palette)
    Module1::mTools_Palette->DoSelectTools(s.Fl_TLine ? Tool::LineInput : Tool::RectangleInput);
  // Set after the tool selection, so button i ends up pressed whatever that selection did to the
  // indexes. A PreviousButtonDown of 0 or more is also what lets a later DrawUp_BScript release
  // the button; after a press alone it is normally -1 and the button stays down.
  LastButtonDown = i;
  PreviousButtonDown = i;
  if (links.Init_GlobalScript) links.Init_GlobalScript();
  if (optionOrCommand) {
    // Calling an empty std::function throws, hence the test first. The tool stays selected, but
    // nothing is run.
    if (!EditorAvailable()) return;
    FlEditScrip = true;
    links.OpenScriptEditor(i);
    return;
  }
  // Stored before the script starts, so that the flag already belongs to this script while it
  // executes.
  LFlRunImmediatly = s.FlRunImmediatly;
  if (links.ExecuteScript) links.ExecuteScript(i);
}

void ScriptTools::DrawUp_BScript() {
  if (LastButtonDown >= 0 && LastButtonDown < ScriptCount() && PreviousButtonDown >= 0) {
    PreviousButtonDown = LastButtonDown;
    LastButtonDown = -1;
    view().RedrawButton(PreviousButtonDown);
  }
  PreviousButtonDown = -1;
}

void ScriptTools::PushButton1_Pressed() {
  if (!EditorAvailable()) return;
  FlEditScrip = true;
  links.OpenScriptEditor(-1);
}

void ScriptTools::Event_Activated() { PaletteWindow::KeepOnScreen(view(), 4, 408); }

void ScriptTools::Event_Moved() {
  PaletteWindow::RememberPosition(view(), Module1::DScriptTools_X, Module1::DScriptTools_Y);
}

void ScriptTools::Event_Deactivated() {
  PaletteWindow::RememberPositionAlways(view(), Module1::DScriptTools_X, Module1::DScriptTools_Y);
}

void ScriptTools::Event_MouseEnter() {
  if (!Module1::fl_doActiv_WDessin) return;
  view().ShowWindow();
  view().SetOpacity(1.0);
}

void ScriptTools::Event_MouseExit() { view().SetOpacity(Module1::Pallet_Tranparency); }

bool ScriptTools::Event_KeyDown(const QString& key) {
  PaletteHost::instance().RouteKey(key);
  return false;
}

bool ScriptTools::Event_CancelClosing(bool appQuitting) {
  const QPoint at = view().ContentPos();
  // The position is kept before the host decides, so it is remembered even when the closing is
  // refused.
  Module1::DScriptTools_X = at.x();
  Module1::DScriptTools_Y = at.y();
  return PaletteHost::instance().CancelClosing(view(), appQuitting, "WindowScript");
}
