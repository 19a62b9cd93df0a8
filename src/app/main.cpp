#include <memory>

#include <QtCore/QFileInfo>

#include "document/WDessin.h"
#include "document/WDessinWindow.h"
#include "platform/GuardedApplication.h"

int main(int argc, char** argv) {
  GuardedApplication app(argc, argv);
  GuardedApplication::setApplicationName("Tarnwick");
  GuardedApplication::setApplicationDisplayName("Tarnwick");
  GuardedApplication::setApplicationVersion("5.52b2");

  // Until documents can be read, a file named on the command line only gives
  // the window its title.
  const QStringList args = app.arguments();
  auto doc = std::make_unique<WDessin>();
  doc->SetTitle(args.size() > 1 ? QFileInfo(args[1]).fileName() : QString("Untitled"));
  WDessinWindow window(*doc);
  window.show();
  return app.exec();
}
