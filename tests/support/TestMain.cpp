// The main of every test program: the application object on the offscreen
// platform, the user's folders in a temporary folder, and scripted services
// so that no window or dialog ever opens.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QClipboard>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "app/Startup.h"
#include "app/Tarnwick.h"
#include "document/CanvasRenderer.h"
#include "document/UndoRecordMap.h"
#include "dxf/DXF_Module.h"
#include "pdfprint/PdfPageProcess.h"
#include "platform/CodeCheck.h"
#include "platform/FileEntry.h"
#include "platform/Folders.h"
#include "platform/WorkStop.h"
#include "scripts/ScriptBindings.h"
#include "support/EnglishShapes.h"
#include "support/RunWatch.h"
#include "support/TestSupport.h"
#include "ui/WDessinWindow.h"

namespace {
QTemporaryDir* g_root = nullptr;

// The temporary folder of this run and of the programs it starts (TMPDIR),
// made in the one the run was given, so on the same disk: what a test puts
// there goes with the run however it ends, and each test is to leave it
// empty (checked as the test ends).
QByteArray g_temporary;
// The folder that holds it, and the run's runtime folder.
QByteArray g_temporaryTop;

// The names in folder, as their bytes are.
QList<QByteArray> NamesIn(const QByteArray& folder) {
  QList<QByteArray> names;
  if (DIR* dir = ::opendir(folder.constData())) {
    while (const dirent* e = ::readdir(dir)) {
      const QByteArray name(e->d_name);
      if (name != "." && name != "..") names << name;
    }
    ::closedir(dir);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// What a test left in the run's temporary folder, named, and then removed
// so that the next test starts with it empty; empty when it left nothing.
std::string ClearTemporary() {
  std::string left;
  for (const QByteArray& name : NamesIn(g_temporary)) {
    left += (left.empty() ? "" : " ") + QFile::decodeName(name).toStdString();
    RunWatch::RemoveTree(g_temporary + '/' + name);
  }
  return left;
}

// The run's temporary folder, in the one given, and the run's runtime
// folder beside it when none is given (the platform would make one in the
// temporary folder), named to the watch before either holds anything; an
// empty path when they cannot be made. The temporary folder is open to
// every user as the system's is, for a test's child that runs as another.
QByteArray MakeTemporary() {
  QByteArray top = QFile::encodeName(QDir::tempPath() + "/Tarnwick-tmp-XXXXXX");
  if (!::mkdtemp(top.data())) return QByteArray();
  RunWatch::RemoveAtEnd(top);
  const QByteArray temporary = top + "/tmp", runtime = top + "/runtime";
  if (::chmod(top.constData(), 0755) != 0 || ::mkdir(temporary.constData(), 0700) != 0 ||
      ::chmod(temporary.constData(), 01777) != 0 || ::mkdir(runtime.constData(), 0700) != 0)
    return QByteArray();
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) qputenv("XDG_RUNTIME_DIR", runtime);
  g_temporaryTop = top;
  return temporary;
}

// Closes the windows a test left open that start-up does not show: a
// dialog that stays open (the find window, a view's name), a menu. A
// drawing's window goes with its drawing, which its test closes. A hidden
// window that the platform still counts as active is let go: no window is
// active before the first one opens.
void CloseLeftWindows() {
  QList<QPointer<QWidget>> open;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && !dynamic_cast<WDessinWindow*>(w)) open.append(w);
  for (const QPointer<QWidget>& w : open)
    if (w) w->close();
  if (QWidget* active = QApplication::activeWindow(); active && !active->isVisible())
    QApplication::setActiveWindow(nullptr);
}

// What a test's input leaves in the platform and in the test library: a
// button it never let go (a window closed mid-drag), the modifiers of its
// last key or click, the pointer where it was moved. A run starts with no
// button or key held and the pointer where the platform first put it.
class FreshInput {
 public:
  FreshInput() : pointer_(QCursor::pos()) { target_.resize(16, 16); }

  void Restore() {
    // Each release goes to a window of this run's own, which no test sees.
    const Qt::MouseButtons held = QGuiApplication::mouseButtons() | QTestPrivate::qtestMouseButtons;
    for (Qt::MouseButton b :
         {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton, Qt::BackButton, Qt::ForwardButton})
      if (held.testFlag(b)) QTest::mouseRelease(&target_, b);
    if (QGuiApplication::keyboardModifiers() != Qt::NoModifier)
      QTest::keyRelease(&target_, Qt::Key_Control);
    if (QCursor::pos() != pointer_) QCursor::setPos(pointer_);
  }

 private:
  const QPoint pointer_;
  QWindow target_;
};

// Every window a test shows is named as a window: its title reads as
// English and keeps whole the caption it is named by; and its labels show
// their texts as written. (A dialog run modally is never shown; the
// scripted services check it.)
class TitleWatch : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
      const auto* w = static_cast<QWidget*>(watched);
      if (w->isWindow() && !TestSupport::QtsOwnDialog(*w)) {
        TestSupport::ExpectTitle(w->windowTitle());
        TestSupport::ExpectPlainLabels(*w);
      }
    }
    return false;
  }
};

// Every test starts from what start-up gives: module variables at their
// starting values, fresh palettes' state and no palette window, no cursor
// set, scripted services with nothing queued, empty user folders, an empty
// clipboard and no input held. Test programs run their tests shuffled, so
// any dependence on an earlier test's leftovers shows at once.
class FreshStart : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    // First, so that what their closing writes goes with the folders' wipe
    // and the reset below.
    CloseLeftWindows();
    Services::install(std::make_unique<ScriptedServices>());
    QDir root(g_root->path());
    // A link left by a test goes itself, never what it names.
    const QByteArray rootPath = QFile::encodeName(root.path());
    for (const QByteArray& name : NamesIn(rootPath)) RunWatch::RemoveTree(rootPath + '/' + name);
    // The Trash of this run lives in its data folder, which must exist.
    QDir().mkpath(root.filePath("xdg-data"));
    Startup::ResetRuntime();
    WorkStop::Stepped() = nullptr;
    // The reading of a DXF looks at the events every few thousand pairs,
    // rather than about every 100 ms.
    DXF_Module::g_state.Watch_Interval_Ms = 0;
    input_.Restore();
    QGuiApplication::clipboard()->clear();
  }

  // Whatever a test made in the temporary folder it removes before it ends,
  // and what a child it started and killed left there too.
  void OnTestEnd(const ::testing::TestInfo&) override {
    if (const std::string left = ClearTemporary(); !left.empty())
      ADD_FAILURE() << "Left in the temporary folder: " << left;
  }

  FreshInput input_;
};
}  // namespace

namespace TestSupport {
QString UserFoldersRoot() { return g_root->path(); }
QString OtherDisk(const QString& path) {
  for (const QString& folder : {QDir::tempPath(), g_root->path()})
    if (!FileEntry::SameFileSystem(folder, path)) return folder;
  return QString();
}
QString Fixture(const QString& name) { return QString(TARNWICK_FIXTURES) + "/" + name; }
}  // namespace TestSupport

int main(int argc, char** argv) {
  // What the run starts and makes goes with it however it ends.
  RunWatch::Start();
  // The temporary folder the run was given, before the run's own takes its
  // place for it and every program it starts.
  const QString givenTemporary = QDir::tempPath();
  g_temporary = MakeTemporary();
  if (g_temporary.isEmpty()) {
    std::fprintf(stderr, "No temporary folder of the run's own in %s: %s\n",
                 qPrintable(givenTemporary), std::strerror(errno));
    return 1;
  }
  qputenv("TMPDIR", g_temporary);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // One fixed set of fonts, whatever the machine has, so that a measured
  // text has the same size everywhere; read when the application starts.
  // A FONTCONFIG_FILE given from outside is kept, to try other fonts.
  if (qEnvironmentVariableIsEmpty("FONTCONFIG_FILE"))
    qputenv("FONTCONFIG_FILE", TARNWICK_TEST_FONTS);
  // One fixed locale too, whatever the machine's, so that a number or a
  // count is shown alike everywhere; a test of another locale sets it for
  // its scope (TestSupport::ScopedLocale).
  qputenv("LC_ALL", "C.UTF-8");
  qunsetenv("LANGUAGE");
  ::testing::InitGoogleTest(&argc, argv);
  // Every undo snapshot that writes only the changed objects' records is
  // checked against one that writes them all.
  UndoRecordMap::checking = true;
  Tarnwick app(argc, argv);
  // In memory where the machine offers it: the application tests seed a
  // fresh user folder for each test, and every copied file is synced to
  // disk, which on a busy disk costs far more than the tests themselves.
  // A run may be told where to put them (a test of this very removal).
  const QFileInfo memory("/dev/shm");
  const QString parent = qEnvironmentVariableIsSet("TARNWICK_TEST_FOLDERS_IN")
                             ? qEnvironmentVariable("TARNWICK_TEST_FOLDERS_IN")
                         : memory.isDir() && memory.isWritable() ? memory.filePath()
                                                                 : givenTemporary;
  QTemporaryDir root(parent + "/Tarnwick-XXXXXX");
  if (!root.isValid()) {
    std::fprintf(stderr, "No temporary folder for the user's folders: %s\n",
                 qPrintable(root.errorString()));
    return 1;
  }
  RunWatch::RemoveAtEnd(QFile::encodeName(root.path()));
  g_root = &root;
  Folders::RedirectForTests(root.path());
  // The Trash of this run: the home Trash lives under the data folder.
  qputenv("XDG_DATA_HOME", QDir(root.path()).filePath("xdg-data").toUtf8());
  // The resources and the page renderer as the build places them beside
  // the program.
  Folders::RedirectResourcesForTests(TARNWICK_RESOURCES);
  PdfPageProcess::Program() = TARNWICK_PDF_PAGE_PROGRAM;
  // What ends by the clock in the program is ended otherwise in the tests,
  // so that what a test sees does not depend on how fast the machine runs
  // the code, nor on how fast its clock runs; the tests of those bounds set
  // them themselves.
  // - The page renderer: a page's drawing is bounded only far beyond what
  //   any page of the tests takes, a paint waits for the pages it draws
  //   within that bound, and a long drawing never shows by itself.
  PdfPageProcess::limits().timeMs = TestSupport::kSleepLimitMs;
  PdfPageProcess::limits().paintWaitMs = PdfPageProcess::limits().timeMs;
  PdfPageProcess::limits().longAfterMs = std::numeric_limits<int>::max();
  // - A selection or a rebuild drawn in parts: a part ends after a count of
  //   the objects it drew, in place of some 30 ms of the clock.
  CanvasRenderer::New_Selection_Part_Over = [](std::int64_t drawn) { return drawn >= 1024; };
  CanvasRenderer::New_Rebuild_Part_Over = [](std::int64_t drawn) { return drawn >= 4096; };
  // - A script run: each reading of its clock is a millisecond.
  Script::RunContext::New_Clock = [] {
    return [readings = std::int64_t{0}]() mutable { return readings++; };
  };
  // - Long work the user may stop lets the events in at each of its steps,
  //   rather than about every 40 ms (the reading of a DXF looks at them
  //   every few thousand pairs: FreshStart).
  WorkStop::Events_Every_Ms = 0;
  Services::install(std::make_unique<ScriptedServices>());
  // A rule of the code broken anywhere fails the test that broke it.
  CodeCheck::handler = [](const char* rule) { ADD_FAILURE() << "Broken rule: " << rule; };
  Startup::PrepareRuntime();
  TitleWatch titles;
  app.installEventFilter(&titles);
  ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
  auto* fresh = new FreshStart;
  listeners.Append(fresh);
  int result = RUN_ALL_TESTS();
  // Its window goes before the application does.
  delete listeners.Release(fresh);
  Startup::ReleaseRuntime();
  if (const std::string left = ClearTemporary(); !left.empty()) {
    std::fprintf(stderr, "Left in the temporary folder at the end of the run: %s\n", left.c_str());
    result = 1;
  }
  // Here too, should the watch be missing.
  RunWatch::RemoveTree(g_temporaryTop);
  // A run whose every test was skipped says so, for CTest to report it as
  // skipped rather than passed.
  const ::testing::UnitTest& run = *::testing::UnitTest::GetInstance();
  if (result == 0 && run.test_to_run_count() > 0 &&
      run.skipped_test_count() == run.test_to_run_count())
    result = TARNWICK_TEST_SKIP_CODE;
  return result;
}
