#include <QtWidgets/QApplication>

#include "app/MenuDescription.h"
#include "app/Module1_Documents.h"
#include "app/Startup.h"
#include "core/Module1.h"
#include "document/WDessin.h"
#include "palettes/ToolsPaletteWindow.h"
#include "platform/GuardedApplication.h"

int main(int argc, char** argv) {
  GuardedApplication app(argc, argv);
  GuardedApplication::setApplicationName("Tarnwick");
  GuardedApplication::setApplicationDisplayName("Tarnwick");
  GuardedApplication::setApplicationVersion("5.52b2");
  // Drawing windows close themselves; the program ends with its Quit item.
  app.setQuitOnLastWindowClosed(false);

  Startup::PrepareRuntime();

  auto& handlers = MenuBar::AppHandlers();
  handlers["FileNew"] = [] { return true; };
  handlers["CNewPlan"] = [] {
    Module1::FDessin = Module1::New_Dessin(true, true).get();
    return true;
  };
  handlers["CNewCahier"] = [] {
    Module1::FDessin = Module1::New_Dessin(true, false).get();
    return true;
  };
  handlers["FileQuit"] = [] {
    // Each window with unsaved work asks; one that is kept open stops the quit.
    Module1::fl_AppIsQuitting = true;
    QApplication::closeAllWindows();
    Module1::fl_AppIsQuitting = false;
    if (Module1::Nb_0penWindows == 0) QApplication::quit();
    return true;
  };

  // Files named on the command line are opened once documents can be read;
  // until then the program starts with a new drawing.
  Module1::FDessin = Module1::New_Dessin(true, true).get();
  ToolsPaletteWindow::ShowShared();
  const int result = app.exec();
  Startup::ReleaseRuntime();
  return result;
}
