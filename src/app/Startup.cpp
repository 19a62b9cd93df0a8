#include "app/Startup.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/AppDialogWindows.h"
#include "app/AppDocumentHost.h"
#include "app/AppMenus.h"
#include "app/AppPalettes.h"
#include "app/AppPrefsHost.h"
#include "app/AppToolsPaletteCalls.h"
#include "app/AppWorkProgress.h"
#include "app/Error_Crash.h"
#include "app/MenuDescription.h"
#include "app/Module1_Documents.h"
#include "app/Module1_Open.h"
#include "app/Tarnwick.h"
#include "app/WAbout.h"
#include "core/Attribut_Palette.h"
#include "core/Edit_Palette.h"
#include "core/FactoryDefaults.h"
#include "core/FileTypes.h"
#include "core/Module1.h"
#include "core/Module1_Colors.h"
#include "core/NumberEntry.h"
#include "core/ScriptTools.h"
#include "core/Tools_Palette.h"
#include "dialogs/DialogWindows.h"
#include "dialogs/ScriptEditWindow.h"
#include "document/Attir_Palette.h"
#include "document/DialogLayers.h"
#include "document/DocumentFiles.h"
#include "document/LittleDialogLayers.h"
#include "document/PaletteRules.h"
#include "document/Pallet_Library.h"
#include "document/TextFontCommands.h"
#include "document/Text_Palette.h"
#include "document/WDessin.h"
#include "document/WMousePosition.h"
#include "dxf/DXF_Commands.h"
#include "dxf/DXF_Module.h"
#include "fileformat/ComposedLineFiles.h"
#include "fileformat/FileCommands.h"
#include "geometry/Geometrie.h"
#include "import/PCXML_class.h"
#include "palettes/PaletteWindow.h"
#include "platform/DialogMemory.h"
#include "platform/DisplayLoss.h"
#include "platform/FileDialogs.h"
#include "platform/FileGate.h"
#include "platform/Folders.h"
#include "platform/RuntimeFailure.h"
#include "platform/WorkThreads.h"
#include "scripts/ScriptEdit.h"
#include "scripts/ScriptFile.h"
#include "scripts/ScriptRun.h"
#include "scripts/TScript.h"
#include "tools/ToolCommands.h"
#include "tools/ToolFamilies.h"
#include "ui/MenuItems.h"
#include "ui/Module1_Cursors.h"
#include "ui/Module1_InterfaceHelpers.h"

namespace Startup {

namespace {

struct RuntimeState {
  Tools_Palette tools;
  Attribut_Palette attributes;
  Edit_Palette edit;
  Text_Palette text;
  Attir_Palette snaps;
  Little_Attir_Palette littleSnaps;
  WMousePosition pointer;
  // The layers windows' state; their windows are made with the palettes.
  DialogLayers layers;
  LittleDialogLayers littleLayers;
  // The symbol library palette; its window is made with the preferences.
  Pallet_Library library;
  ScriptTools scripts;
};

// The state lives until ReleaseRuntime. A process ended while the
// application object lives (exit() called by a library) leaves it as it
// is: its palettes' windows, which it would reach, belong to a Qt that is
// being torn down around them.
struct StateHolder {
  std::unique_ptr<RuntimeState> state;
  ~StateHolder() {
    if (QCoreApplication::instance()) static_cast<void>(state.release());
  }
};

std::unique_ptr<RuntimeState>& State() {
  static StateHolder holder;
  return holder.state;
}

void Fill() {
  Module1::Init_Globals();
  Module1::fontFamilyNames.clear();
  Module1::buildFontFamilyTab();
  Module1::SetPalStandart();
  // The factory tables, before anything reads the preferences. The fill
  // appends to the two lists that start empty; a second preparation starts
  // them empty again.
  Module1::Tab_ConstrainAngle.clear();
  Module1::Tab_ComposedLines.clear();
  // Nothing is known of the models folder before the start reads it.
  ComposedLineFiles::Forget();
  FactoryDefaults::Init_Defaut();
  RuntimeState& s = *State();
  Module1::mTools_Palette = &s.tools;
  Module1::mAttribut_Palette = &s.attributes;
  Module1::mEdit_Palette = &s.edit;
  Module1::mText_Palette = &s.text;
  Module1::mAttir_Palette = &s.snaps;
  Module1::mLittle_Attir_Palette = &s.littleSnaps;
  Module1::mWMousePosition = &s.pointer;
  Module1::mDialogLayers = &s.layers;
  Module1::mLittleDialogLayers = &s.littleLayers;
  Module1::mPallet_Library = &s.library;
  Module1::mScriptTools = &s.scripts;
  s.attributes.Event_Opening();
  s.text.Controls_Opening();
  s.text.Event_Opening();
  // Return or Enter in an edit palette field applies the palette to the
  // front drawing and redraws it.
  NumberEntry::links.ApplyEditPalette = [] {
    if (Module1::Activ_FDessin) Module1::Activ_FDessin->Lit_Donnees_EditPalette();
  };
  NumberEntry::links.UpdateWPictAndRedraw = [] {
    if (Module1::Activ_FDessin) Module1::Activ_FDessin->UpdateWPictAndRedraw();
  };
  PrefsHost::install(std::make_unique<AppPrefsHost>());
  DocumentHost::install(std::make_unique<AppDocumentHost>());
  App().AddMenuHandlers();
  gMenuItemTargets.DoPutOnLayer = [](WDessin& d, std::int64_t n) { d.DoPutOnLayer(n); };
  DXF_Module::links.New_Dessin = [](bool show, bool plan) {
    return Module1::New_Dessin(show, plan);
  };
  PCXML_class::links.New_Dessin = [](bool show, bool plan) {
    return Module1::New_Dessin(show, plan);
  };
  gMenuItemTargets.DoFontFontName = TextFontCommands::DoFontFontName;
  gMenuItemTargets.DoFontSize = TextFontCommands::DoFontSize;
  gMenuItemTargets.DoFontBold = TextFontCommands::DoFontBold;
  gMenuItemTargets.DoFontItalic = TextFontCommands::DoFontItalic;
  gMenuItemTargets.DoFontUnderline = TextFontCommands::DoFontUnderline;
  gMenuItemTargets.EditorIsActive = TextFontCommands::EditorIsActive;
  gMenuItemTargets.SetEditorStyle = TextFontCommands::SetEditorStyle;
  gMenuItemTargets.Change_Pos_of_String = TextFontCommands::Change_Pos_of_String;
  gMenuItemTargets.SetEditorAlignment = TextFontCommands::SetEditorAlignment;
  MenuBar::Init_Prog_Menus();
}

}  // namespace

void EndShortOfMemory() {
  std::fprintf(stderr,
               "There is not enough memory for Tarnwick to start: a limit set on its memory "
               "(ulimit -v) leaves it too little room. Tarnwick ended.\n");
  std::fflush(nullptr);
  // Nothing is open yet; Qt's ending, with threads half made, could wait
  // or fail in its turn.
  std::_Exit(1);
}

void PrepareRuntime() {
  if (State()) return;
  // Before any dialog reads Qt's shared settings.
  DialogMemory::KeepQtSettingsAway();
  // Qt's own file dialogs too (the print dialog's) delete and move nothing.
  FileDialogs::Watch();
  RuntimeFailure::SetCrashReporter([](std::exception_ptr exc, const std::string& origin) {
    Error_Crash::Crash(exc, QString::fromStdString(origin));
  });
  // The threads kept for the run are made first, while there is room (in
  // the tests and benchmarks as in the program, which then run as it
  // does): without them the program would wait for good (Qt's event loop
  // for its D-Bus thread, a paint for its fills), so it ends at once, with
  // words. So it does where what is left could not take the rest of the
  // start-up, which no command's boundary guards and Qt's libraries cannot
  // unwind (some 60 MB, its first window and palettes). Then what a report
  // needs is had, before any failure.
  constexpr std::size_t kStartUpRoom = std::size_t{96} << 20;
  if (!WorkThreads::Keep_Threads() || !RuntimeFailure::AddressSpaceLeft(kStartUpRoom))
    EndShortOfMemory();
  RuntimeFailure::HoldMemoryReserve();
  Error_Crash::Prepare();
  // The display gone, the program ends as it can without one.
  DisplayLoss::Watch([] { App().EndWithoutDisplay(); });
  FileTypes::_Initialize();
  FileTypes1::_Initialize();
  Tools_Palette_Calls::install(std::make_unique<AppToolsPaletteCalls>());
  PaletteWindow::InstallDrawingHost();
  PaletteWindow::InstallWindowDialogs();
  AppDialogs::install(std::make_unique<AppDialogWindows>());
  DialogWindows::Install();
  ScriptRun::Install();
  ToolFamilies::Install();
  ToolCommands::Register();
  FileCommands::Register();
  DocumentFiles::links.Reopen = Module1::Reopen_Drawing;
  DXF_Module::Register();
  AppWorkProgress::Install();
  ScriptTools::links.Count = [] {
    return static_cast<std::int64_t>(Module1::Tab_Script.LastIndex() + 1);
  };
  ScriptTools::links.EntryAt = [](std::int64_t i) {
    const TScript& s = *Module1::Tab_Script[i];
    return ScriptTools::Entry{s.Fl_TLine, s.FlRunImmediatly, s.NameIconUp, s.NameIconDown};
  };
  ScriptTools::links.Init_GlobalScript = [] {
    if (WDessin* front = Module1::Activ_FDessin) front->Init_GlobalScript();
  };
  ScriptTools::links.ExecuteScript = [](std::int64_t i) {
    Module1::Tab_Script[i]->ExecuteScript();
  };
  ScriptEditWindow::Install();
  ScriptTools::links.OpenScriptEditor = [](std::int64_t i) {
    ScriptEdit& editor = ScriptEdit::Shared();
    editor.view().ShowWindow();
    if (i >= 0) editor.TakeScript(*Module1::Tab_Script[i]);
  };
  ScriptTools::links.ShowScriptEditor = [] {
    if (ScriptEdit* editor = ScriptEdit::Existing()) editor->view().ShowWindow();
  };
  State() = std::make_unique<RuntimeState>();
  Fill();
}

void ResetRuntime() {
  ScriptEdit::Close();
  WAbout::ForgetKeys();
  AppWorkProgress::Forget();
  DialogMemory::Forget();
  // What start-up had not made yet: the palettes' windows, bound to the
  // state replaced below, and a cursor set over every window.
  AppPalettes::DeleteWindows();
  Cursors::Clear();
  Module1::Reset_Globals();
  // As many threads as the machine has, in the program's pool and Qt's.
  WorkThreads::Set_Threads(0);
  DXF_Module::Reset_State();
  Geometrie::Clear_Results();
  MenuBar::Reset();
  State() = std::make_unique<RuntimeState>();
  Fill();
  // The user's folders may have moved (a test's own): the log follows.
  Error_Crash::Prepare();
  // The run's life and what the opening set in the menus.
  Module1::fl_Ouverture_finie = false;
  Module1::fl_AppIsQuitting = false;
  Module1::Tab_Script.clear();
  ScriptFile::toldLeftOut.clear();
  Module1::Tab_OpenR.clear();
  Module1::nbFilesOpenR = 10;
  AppMenus::DWGItemsRemoved = false;
  for (QAction* item : MenuBar::MenuWindows()->actions())
    if (item->isCheckable()) item->setChecked(false);
}

void ReleaseRuntime() {
  // A private folder an earlier shortfall left goes with the run.
  FileGate::ClearPrivateFoldersLeft();
  Module1::mTools_Palette = nullptr;
  Module1::mAttribut_Palette = nullptr;
  Module1::mEdit_Palette = nullptr;
  Module1::mText_Palette = nullptr;
  Module1::mAttir_Palette = nullptr;
  Module1::mLittle_Attir_Palette = nullptr;
  Module1::mWMousePosition = nullptr;
  Module1::mDialogLayers = nullptr;
  Module1::mLittleDialogLayers = nullptr;
  Module1::mPallet_Library = nullptr;
  ScriptEdit::Close();
  Module1::mScriptTools = nullptr;
  State().reset();
  Folders::EndStandIn();
}

}  // namespace Startup
