#include "scripts/ScriptEdit.h"

#include <QtCore/QFileInfo>
#include <QtGui/QImageReader>
#include <algorithm>
#include <optional>

#include "core/FileTypes.h"
#include "core/Module1.h"
#include "core/ScriptTools.h"
#include "core/ToolId.h"
#include "core/ToolRecord.h"
#include "core/Tools_Palette.h"
#include "core/Translation.h"
#include "core/TypedReading.h"
#include "platform/Numbers.h"
#include "platform/Services.h"
#include "scripts/ScriptFile.h"

namespace {

std::unique_ptr<ScriptEdit>& TheScriptEditor() {
  static std::unique_ptr<ScriptEdit> editor;
  return editor;
}

// A button picture is a small file: a larger one is refused before it is
// decoded.
constexpr int kEditorIconMaxSide = 1024;

// What the fields give the script as the rules read them back: the count
// (the number its text begins with, truncated, at most 10 and never below
// 0), the prompts and defaults under it, the two choices and the source.
// The name and icons stay the script's own. False, nothing taken, when the
// count could be read two ways; capped tells a count above 10.
bool ReadBackInto(const ScriptEditControls& c, TScript& s, bool* capped) {
  const std::optional<double> count = Numbers::ValTyped(c.EditField2);
  if (!count) return false;
  std::int64_t n = Numbers::ToInt64(*count);
  if (capped) *capped = n > 10;
  // A negative count asks for nothing; the field keeps what was typed.
  n = std::clamp<std::int64_t>(n, 0, 10);
  s.NumberUserInput = n;
  for (std::size_t i = 0; i < 10; ++i) {
    const bool used = static_cast<std::int64_t>(i) < n;
    s.DataInput[i] = used ? c.Data[i] : QString();
    s.DefaultInput[i] = used ? c.Default[i] : QString();
  }
  s.FlRunImmediatly = c.Immediatly;
  s.Fl_TLine = c.RadioButton1;
  s.Source = c.EditField1;
  return true;
}

// The same script as far as its file would tell: everything but the name
// and the place it was read from.
bool SameScript(const TScript& a, const TScript& b) {
  return a.Source == b.Source && a.NumberUserInput == b.NumberUserInput &&
         a.DataInput == b.DataInput && a.DefaultInput == b.DefaultInput &&
         a.FlRunImmediatly == b.FlRunImmediatly && a.Fl_TLine == b.Fl_TLine &&
         a.NameIconUp == b.NameIconUp && a.NameIconDown == b.NameIconDown;
}

}  // namespace

ScriptEdit::ScriptEdit() : headless_(std::make_unique<ScriptEditView>()), view_(headless_.get()) {}

ScriptEdit::~ScriptEdit() {
  if (view_ != headless_.get()) view_->EditorGone();
}

ScriptEdit& ScriptEdit::Shared() {
  if (!TheScriptEditor()) {
    TheScriptEditor() = std::make_unique<ScriptEdit>();
    if (MakeWindow) MakeWindow(*TheScriptEditor());
    TheScriptEditor()->Event_Opening();
    TheScriptEditor()->KeepAsShown();
  }
  return *TheScriptEditor();
}

ScriptEdit* ScriptEdit::Existing() { return TheScriptEditor().get(); }

void ScriptEdit::Close() {
  if (!TheScriptEditor()) return;
  TheScriptEditor()->Event_Closing();
  TheScriptEditor().reset();
}

void ScriptEdit::AttachView(ScriptEditView* view) { view_ = view ? view : headless_.get(); }

void ScriptEdit::Affiche_Donnees() {
  ScriptEditControls c = view().Controls();
  c.EditField1 = Source;
  c.EditField2 = QString::number(NumberUserInput);
  c.Data = DataInput;
  c.Default = DefaultInput;
  c.Immediatly = FlRunImmediatly;
  c.LineChoiceEnabled = !FlRunImmediatly;
  c.RadioButton1 = Fl_TLine;
  view().SetControls(c);
  view().RedrawIcons();
  KeepAsShown();
}

void ScriptEdit::Init_Donnees() {
  for (QString& s : DataInput) s.clear();
  for (QString& s : DefaultInput) s.clear();
  FlRunImmediatly = false;
  Fl_TLine = true;
  NameScript = "untitled script";
  NameIconUp.clear();
  NameIconDown.clear();
  NumberUserInput = 0;
  Source.clear();
  FilePath.clear();
}

bool ScriptEdit::Lit_Donnees_Dialog() {
  bool capped = false;
  if (!ReadBackInto(view().Controls(), *this, &capped)) {
    // A count that could be read two ways ("1,500") takes nothing: told by
    // the rule, the editor stays as it is.
    TypedReading::Tell({view().Controls().EditField2});
    view().FocusCount();
    return false;
  }
  if (capped) Services::instance().Beep();
  return true;
}

bool ScriptEdit::Changed() const {
  if (!kept_) return false;
  TScript now = *this;
  // A count that cannot be read is not what was kept: asked about.
  if (!ReadBackInto(view().Controls(), now, nullptr)) return true;
  return !SameScript(now, *kept_);
}

void ScriptEdit::KeepAsShown() {
  TScript shown = *this;
  (void)ReadBackInto(view().Controls(), shown, nullptr);
  kept_ = std::move(shown);
}

bool ScriptEdit::MayLeave(Leaving how) {
  if (!Changed()) return true;
  // The question is about what the window shows: it comes to the front, as
  // after a run it was hidden for.
  view().ShowWindow();
  const QString name = NameScript.isEmpty() ? QStringLiteral("untitled script") : NameScript;
  QString question;
  switch (how) {
    case Leaving::Closing: question = Translation::dc_Beforeclosing().arg(name); break;
    case Leaving::Quitting: question = Translation::dc_Beforequitting().arg(name); break;
    case Leaving::New:
      question = QStringLiteral(
                     "Do you want to save the changes to \"%1\" before starting a new "
                     "script?")
                     .arg(name);
      break;
    case Leaving::Edit:
    case Leaving::Another:
      question =
          QStringLiteral("Do you want to save the changes to \"%1\" before editing another script?")
              .arg(name);
      break;
  }
  const int answer = Services::instance().Ask(
      question, Translation::dc_ChangesLost(),
      {Translation::dc_Save(), Translation::dc_CancelButton(), Translation::dc_Dontsave()}, 0, 1);
  if (answer == 1) return false;
  // A save dialog dismissed, or a file not written, keeps the script.
  if (answer == 0) return Save();
  return true;
}

void ScriptEdit::PushButton1_Pressed() {
  if (!Module1::Activ_FDessin) return;
  if (!Lit_Donnees_Dialog()) return;
  // Armed as a click on a palette button arms a script: the script tool of
  // its input, so that the next drag runs it; the end of each run brings
  // the editor back.
  ScriptTools* palette = Module1::mScriptTools;
  if (palette) {
    palette->LFlRunImmediatly = FlRunImmediatly;
    palette->FlEditScrip = true;
  }
  if (!FlRunImmediatly && Module1::mTools_Palette)
    Module1::mTools_Palette->DoSelectTools(Fl_TLine ? Tool::LineInput : Tool::RectangleInput);
  view().HideWindow();
  ExecuteScript();
  // Nothing armed (the inputs cancelled) and nothing run: the editor is back
  // at once.
  const Tool::Id now =
      Module1::mTools_Palette ? Module1::mTools_Palette->Tool_Selected : Tool::Arrow;
  if (!view().IsVisible() && !Tool::Has(now, Tool::ScriptInput)) view().ShowWindow();
}

bool ScriptEdit::Save() {
  if (!Lit_Donnees_Dialog()) return false;
  Services& ui = Services::instance();
  // The file the script came from, not its title line, which may name
  // another (a file renamed, or copied from another script).
  const QString proposed =
      FilePath.isEmpty() ? Module1::GetFolderScripts() + "/" + NameScript : FilePath;
  const QString path = ui.SaveFile("Save script...", proposed, "All files (*)");
  if (path.isEmpty()) return false;
  QString why;
  const bool written = ScriptFile::Write(path, *this, &why);
  if (written) {
    FilePath = QFileInfo(path).absoluteFilePath();
    NameScript = QFileInfo(path).fileName();
    // What was written is what the fields read back, just taken.
    kept_ = static_cast<const TScript&>(*this);
  } else {
    ui.ShowMessage(Translation::dc_ScriptNotSaved() + QFileInfo(path).absoluteFilePath() +
                   (why.isEmpty() ? QString() : QStringLiteral(": ") + why + '.'));
  }
  Module1::Load_Scripts();
  if (ScriptTools* palette = Module1::mScriptTools; palette && palette->view().IsVisible()) {
    palette->view().HideWindow();
    palette->view().ShowWindow();
  }
  return written;
}

void ScriptEdit::PushButton3_Pressed() {
  if (!MayLeave(Leaving::Edit)) return;
  Services& ui = Services::instance();
  const QString path = ui.OpenFile("Edit script...", Module1::GetFolderScripts(), "All files (*)");
  if (path.isEmpty()) return;
  TScript read;
  switch (ScriptFile::ReadFile(path, read, ScriptFile::SourceForm::Raw)) {
    case ScriptFile::ReadResult::NotAScript:
      ui.ShowMessage("Not a Tarnwick script: its first line is not \"TWKD script\".");
      return;
    case ScriptFile::ReadResult::Unreadable: ui.ShowMessage("Not a Tarnwick script!"); return;
    case ScriptFile::ReadResult::TooLarge:
      ui.ShowMessage(QStringLiteral("This script is too large: a script may hold at most %1.")
                         .arg(Numbers::Size(Script::Limits::MaxSourceBytes)));
      return;
    case ScriptFile::ReadResult::BadIconName:
      ui.ShowMessage("This script names an icon that is not a bare file name.");
      return;
    case ScriptFile::ReadResult::Read: break;
  }
  static_cast<TScript&>(*this) = read;
  Affiche_Donnees();
}

void ScriptEdit::PushButton4_Pressed() {
  if (!MayLeave(Leaving::New)) return;
  Init_Donnees();
  Affiche_Donnees();
}

void ScriptEdit::Immediatly_ValueChanged(bool selected) {
  if (!selected) return;
  ScriptEditControls c = view().Controls();
  c.Immediatly = true;
  c.LineChoiceEnabled = false;
  view().SetControls(c);
}

void ScriptEdit::afterclicanddrag_ValueChanged(bool selected) {
  if (!selected) return;
  ScriptEditControls c = view().Controls();
  c.Immediatly = false;
  c.LineChoiceEnabled = true;
  view().SetControls(c);
}

void ScriptEdit::ChooseIcon(QString& name, const QString& title) {
  Services& ui = Services::instance();
  // The image type's pictures and PNG, which a button draws as well.
  QString filter = FileTypes::Image()->DialogFilter();
  filter.insert(filter.size() - 1, " *.png");
  const QString path = ui.OpenFile(title, Module1::GetFolderScripts(), filter);
  if (path.isEmpty()) return;
  QImageReader reader(path);
  const QSize size = reader.size();
  QImage picture;
  if (size.isValid() && size.width() <= kEditorIconMaxSide && size.height() <= kEditorIconMaxSide)
    picture = reader.read();
  if (picture.isNull()) {
    ui.ShowMessage("Not a picture!");
  } else if (picture.width() != IconWidth || picture.height() != IconHeight) {
    ui.ShowMessage("Choose a picture with 28 x 24 pixels!");
  } else {
    name = QFileInfo(path).fileName();
  }
  view().RedrawIcons();
}

void ScriptEdit::Event_Opening() {
  if (Module1::DScriptEdit_X > 0 && Module1::DScriptEdit_Y > 0)
    view().Move(
        QPoint(static_cast<int>(Module1::DScriptEdit_X), static_cast<int>(Module1::DScriptEdit_Y)));
  else
    view().Move(QPoint(60, 60));
}

void ScriptEdit::Event_Closing() {
  const QPoint at = view().Position();
  Module1::DScriptEdit_X = at.x();
  Module1::DScriptEdit_Y = at.y();
  if (Module1::mScriptTools) Module1::mScriptTools->FlEditScrip = false;
  if (Module1::mTools_Palette) Module1::mTools_Palette->DoSelectTools(Tool::Arrow);
}

void ScriptEdit::TakeScript(const TScript& s) {
  if (!MayLeave(Leaving::Another)) return;
  static_cast<TScript&>(*this) = s;
  Affiche_Donnees();
}
