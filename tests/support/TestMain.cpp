// The main of every test program: the application object on the offscreen
// platform, the user's folders in a temporary folder, and scripted services
// so that no window or dialog ever opens.
#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include "app/Startup.h"
#include "app/Tarnwick.h"
#include "platform/Folders.h"
#include "support/TestSupport.h"

namespace {
QTemporaryDir* g_root = nullptr;
}

namespace TestSupport {
QString UserFoldersRoot() { return g_root->path(); }
QString Fixture(const QString& name) { return QString(TARNWICK_FIXTURES) + "/" + name; }
}  // namespace TestSupport

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  Tarnwick app(argc, argv);
  QTemporaryDir root;
  g_root = &root;
  Folders::RedirectForTests(root.path());
  // The resources as the build places them beside the program.
  Folders::RedirectResourcesForTests(TARNWICK_RESOURCES);
  Services::install(std::make_unique<ScriptedServices>());
  Startup::PrepareRuntime();
  const int result = RUN_ALL_TESTS();
  Startup::ReleaseRuntime();
  return result;
}
