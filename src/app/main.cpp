#include "app/Startup.h"
#include "platform/GuardedApplication.h"

int main(int argc, char** argv) {
  GuardedApplication app(argc, argv);
  GuardedApplication::setApplicationName("Tarnwick");
  GuardedApplication::setApplicationDisplayName("Tarnwick");
  GuardedApplication::setApplicationVersion("5.52b2");
  // Drawing windows close themselves; the program ends with its Quit item.
  app.setQuitOnLastWindowClosed(false);

  Startup::PrepareRuntime();
  Startup::OpenFirstWindows();
  const int result = app.exec();
  Startup::ReleaseRuntime();
  return result;
}
