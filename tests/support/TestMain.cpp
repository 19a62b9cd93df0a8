// The main of every test program: the application object on the offscreen
// platform, the user's folders in a temporary folder, and scripted services
// so that no window or dialog ever opens.
#include <fcntl.h>
#include <ftw.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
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
#include <cstdio>
#include <string>

#include "app/Startup.h"
#include "app/Tarnwick.h"
#include "document/UndoRecordMap.h"
#include "pdfprint/PdfPageProcess.h"
#include "platform/CodeCheck.h"
#include "platform/Folders.h"
#include "platform/WorkStop.h"
#include "support/EnglishShapes.h"
#include "support/TestSupport.h"
#include "ui/WDessinWindow.h"

namespace {
QTemporaryDir* g_root = nullptr;

// The user's folders of a run are removed when it ends however it ends: a
// crash, an abort, a kill or a timeout skips the temporary folder's own
// removal. A process of its own, started before any thread, waits for the
// end of a pipe only this program holds, then removes the one folder this
// program named to it, and nothing else.
int g_watchPipe = -1;

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
  ::remove(path);
  return 0;
}

void StartFolderWatch() {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return;
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return;
  }
  if (child == 0) {
    // Out of the program's session and process tree, so that a kill of
    // either leaves it; no descriptor of the program's but its end of the
    // pipe, so that nobody waits on its output.
    ::setsid();
    if (::fork() != 0) ::_exit(0);
    const int null = ::open("/dev/null", O_RDWR);
    for (int fd = 0; fd <= 2; ++fd) ::dup2(null, fd);
    ::dup2(fds[0], 3);
    ::close_range(4, ~0U, 0);
    std::string path;
    char c = 0;
    while (::read(3, &c, 1) == 1 && c != '\n') path += c;
    while (::read(3, &c, 1) > 0) {
    }
    if (!path.empty()) ::nftw(path.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
    ::_exit(0);
  }
  ::close(fds[0]);
  ::waitpid(child, nullptr, 0);
  g_watchPipe = fds[1];
}

void WatchFolder(const QString& path) {
  if (g_watchPipe < 0) return;
  const QByteArray line = QFile::encodeName(path) + '\n';
  if (::write(g_watchPipe, line.constData(), static_cast<size_t>(line.size())) != line.size())
    std::fprintf(stderr, "The user's folders of this run may outlive it: %s\n", line.constData());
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
    WorkStop::Stepped() = nullptr;
    input_.Restore();
    QGuiApplication::clipboard()->clear();
  }

  FreshInput input_;
};
}  // namespace

namespace TestSupport {
QString UserFoldersRoot() { return g_root->path(); }
QString Fixture(const QString& name) { return QString(TARNWICK_FIXTURES) + "/" + name; }
}  // namespace TestSupport

int main(int argc, char** argv) {
  StartFolderWatch();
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
  // A run may be told where to put them (a test of this very removal).
  const QFileInfo memory("/dev/shm");
  const QString parent = qEnvironmentVariableIsSet("TARNWICK_TEST_FOLDERS_IN")
                             ? qEnvironmentVariable("TARNWICK_TEST_FOLDERS_IN")
                         : memory.isDir() && memory.isWritable() ? memory.filePath()
                                                                 : QDir::tempPath();
  QTemporaryDir root(parent + "/Tarnwick-XXXXXX");
  if (!root.isValid()) {
    std::fprintf(stderr, "No temporary folder for the user's folders: %s\n",
                 qPrintable(root.errorString()));
    return 1;
  }
  WatchFolder(root.path());
  g_root = &root;
  Folders::RedirectForTests(root.path());
  // The Trash of this run: the home Trash lives under the data folder.
  qputenv("XDG_DATA_HOME", QDir(root.path()).filePath("xdg-data").toUtf8());
  // The resources and the page renderer as the build places them beside
  // the program.
  Folders::RedirectResourcesForTests(TARNWICK_RESOURCES);
  PdfPageProcess::Program() = TARNWICK_PDF_PAGE_PROGRAM;
  // A paint waits for the pages it draws whatever the machine's load: what
  // a test draws does not depend on how fast the renderer answered. The
  // tests of pages that follow their paint say so themselves.
  PdfPageProcess::limits().paintWaitMs = PdfPageProcess::limits().timeMs;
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
  // A run whose every test was skipped says so, for CTest to report it as
  // skipped rather than passed.
  const ::testing::UnitTest& run = *::testing::UnitTest::GetInstance();
  if (result == 0 && run.test_to_run_count() > 0 &&
      run.skipped_test_count() == run.test_to_run_count())
    result = TARNWICK_TEST_SKIP_CODE;
  return result;
}
