// The main of every test program: the application object on the offscreen
// platform, the user's folders in a temporary folder, and scripted services
// so that no window or dialog ever opens.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <cstdio>

#include "app/Startup.h"
#include "app/Tarnwick.h"
#include "document/UndoRecordMap.h"
#include "platform/CodeCheck.h"
#include "platform/Folders.h"
#include "support/TestSupport.h"

namespace {
QTemporaryDir* g_root = nullptr;

// Every test starts from what start-up gives: module variables at their
// starting values, fresh palettes' state, scripted services with nothing
// queued and empty user folders. Test programs run their tests shuffled,
// so any dependence on an earlier test's leftovers shows at once.
class FreshStart : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    Services::install(std::make_unique<ScriptedServices>());
    QDir root(g_root->path());
    for (const QFileInfo& entry :
         root.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
      // A link left by a test goes itself, never what it names.
      if (entry.isDir() && !entry.isSymLink())
        QDir(entry.filePath()).removeRecursively();
      else
        QFile::remove(entry.filePath());
    }
    // The Trash of this run lives in its data folder, which must exist.
    QDir().mkpath(root.filePath("xdg-data"));
    Startup::ResetRuntime();
  }
};
}  // namespace

namespace TestSupport {
QString UserFoldersRoot() { return g_root->path(); }
QString Fixture(const QString& name) { return QString(TARNWICK_FIXTURES) + "/" + name; }
}  // namespace TestSupport

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // One fixed set of fonts, whatever the machine has, so that a measured
  // text has the same size everywhere; read when the application starts.
  // A FONTCONFIG_FILE given from outside is kept, to try other fonts.
  if (qEnvironmentVariableIsEmpty("FONTCONFIG_FILE"))
    qputenv("FONTCONFIG_FILE", TARNWICK_TEST_FONTS);
  ::testing::InitGoogleTest(&argc, argv);
  // Every undo snapshot that writes only the changed objects' records is
  // checked against one that writes them all.
  UndoRecordMap::checking = true;
  Tarnwick app(argc, argv);
  // In memory where the machine offers it: the application tests seed a
  // fresh user folder for each test, and every copied file is synced to
  // disk, which on a busy disk costs far more than the tests themselves.
  const QFileInfo memory("/dev/shm");
  QTemporaryDir root(memory.isDir() && memory.isWritable() ? memory.filePath() + "/Tarnwick-XXXXXX"
                                                           : QDir::tempPath() + "/Tarnwick-XXXXXX");
  if (!root.isValid()) {
    std::fprintf(stderr, "No temporary folder for the user's folders: %s\n",
                 qPrintable(root.errorString()));
    return 1;
  }
  g_root = &root;
  Folders::RedirectForTests(root.path());
  // The Trash of this run: the home Trash lives under the data folder.
  qputenv("XDG_DATA_HOME", QDir(root.path()).filePath("xdg-data").toUtf8());
  // The resources as the build places them beside the program.
  Folders::RedirectResourcesForTests(TARNWICK_RESOURCES);
  Services::install(std::make_unique<ScriptedServices>());
  // A rule of the code broken anywhere fails the test that broke it.
  CodeCheck::handler = [](const char* rule) { ADD_FAILURE() << "Broken rule: " << rule; };
  Startup::PrepareRuntime();
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshStart);
  const int result = RUN_ALL_TESTS();
  Startup::ReleaseRuntime();
  return result;
}
