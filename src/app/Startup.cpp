#include "app/Startup.h"

#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <memory>

#include "app/MenuDescription.h"
#include "app/Module1_Documents.h"
#include "core/FactoryDefaults.h"
#include "core/Module1.h"
#include "document/WDessinWindow.h"
#include "palettes/Attribut_Palette.h"
#include "palettes/Edit_Palette.h"
#include "palettes/ToolsPaletteWindow.h"
#include "palettes/Tools_Palette.h"
#include "ui/Module1_Colors.h"
#include "ui/Module1_WindowPlacement.h"

namespace Startup {

namespace {

struct RuntimeState {
  Tools_Palette tools;
  Attribut_Palette attributes;
  Edit_Palette edit;
};

std::unique_ptr<RuntimeState>& State() {
  static std::unique_ptr<RuntimeState> state;
  return state;
}

// Quits once every drawing window has closed; a window that keeps its
// unsaved work open stops the quit, and the palettes stay as they were.
bool FileQuit() {
  Module1::fl_AppIsQuitting = true;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* drawing = dynamic_cast<WDessinWindow*>(w);
    if (drawing && drawing->isVisible() && !drawing->close()) break;
  }
  Module1::fl_AppIsQuitting = false;
  if (Module1::Nb_0penWindows == 0) QApplication::quit();
  return true;
}

// Window > Tools shows or hides the tool palette by the item's check mark;
// Option or Command brings it back to the corner of the screen.
bool WindowsTools() {
  QAction* item = MenuBar::Item("WindowsTools");
  ToolsPaletteWindow* palette = ToolsPaletteWindow::Shared();
  if (!item || !palette) return true;
  if (item->isChecked()) {
    palette->HideWindow();
    item->setChecked(false);
  } else {
    if (Module1::IsAlt_Option_Command_KeyDown()) palette->move(50, 50);
    palette->ShowWindow();
    item->setChecked(true);
  }
  return true;
}

void BindAppCommands() {
  auto& handlers = MenuBar::AppHandlers();
  handlers["CNewPlan"] = [] {
    Module1::FDessin = Module1::New_Dessin(true, true).get();
    return true;
  };
  handlers["CNewCahier"] = [] {
    Module1::FDessin = Module1::New_Dessin(true, false).get();
    return true;
  };
  handlers["FileQuit"] = FileQuit;
  handlers["WindowsTools"] = WindowsTools;
}

void Fill() {
  Module1::Init_Globals();
  Module1::SetPalStandart();
  // The factory tables, before anything reads the preferences. The fill
  // appends to the two lists that start empty; a second preparation starts
  // them empty again.
  Module1::Tab_ConstrainAngle.clear();
  Module1::Tab_ComposedLines.clear();
  FactoryDefaults::Init_Defaut();
  RuntimeState& s = *State();
  Module1::mTools_Palette = &s.tools;
  Module1::mAttribut_Palette = &s.attributes;
  Module1::mEdit_Palette = &s.edit;
  s.attributes.Event_Opening();
  // Drawing windows hide their scroll bars after a pause where the system
  // shows scroll bars only while scrolling.
  Module1::fl_doHide_ScrollBar = Module1::SystemHidesScrollBars();
  BindAppCommands();
}

}  // namespace

void PrepareRuntime() {
  if (State()) return;
  State() = std::make_unique<RuntimeState>();
  Fill();
}

void ResetRuntime() {
  State() = std::make_unique<RuntimeState>();
  Fill();
}

void OpenFirstWindows() {
  // Files named on the command line are opened once documents can be read;
  // until then the program starts with a new drawing.
  Module1::FDessin = Module1::New_Dessin(true, true).get();
  ToolsPaletteWindow::ShowShared();

  if (QAction* item = MenuBar::Item("WindowsTools")) item->setChecked(true);
}

void ReleaseRuntime() {
  Module1::mTools_Palette = nullptr;
  Module1::mAttribut_Palette = nullptr;
  Module1::mEdit_Palette = nullptr;
  State().reset();
}

}  // namespace Startup
