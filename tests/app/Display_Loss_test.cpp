// The display gone while the program runs (the desktop logged out of, a
// remote display dropped): the program itself, on an X server of its own
// that then ends.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>

#include "core/Preferences.h"
#include "document/Pallet_Library.h"
#include "document/WDessin.h"
#include "fileformat/DocumentFile.h"
#include "support/Building.h"
#include "support/TestSupport.h"

namespace {

// The names of the windows on the display, as the X server lists them.
QString WindowsOn(const QString& xwininfo, const QString& display) {
  QProcess list;
  list.start(xwininfo, {"-display", display, "-root", "-tree"});
  if (!TestSupport::WaitProcess(list)) return {};
  return QString::fromLocal8Bit(list.readAllStandardOutput());
}

}  // namespace

// What the program's end keeps is kept (its settings, written as at a
// quit), nothing is asked, no crash is reported, and the process ends with
// status 0 rather than in the platform's exit under live windows.
TEST(DisplayLoss, TheProgramEndsCleanlyAndKeepsItsSettingsWhenItsDisplayGoes) {
  const QString xvfb = QStandardPaths::findExecutable("Xvfb");
  const QString xwininfo = QStandardPaths::findExecutable("xwininfo");
  if (xvfb.isEmpty() || xwininfo.isEmpty())
    GTEST_SKIP() << "Xvfb and xwininfo are needed (./test.sh installs them)";

  // -displayfd: the server takes a free display and names it once it serves.
  // -noreset: the looks for the window below are clients too, and a server
  // that resets when its last client leaves drops a client that comes in
  // the meantime, the program's first connection among them.
  QProcess server;
  server.start(xvfb,
               {"-displayfd", "1", "-noreset", "-nolisten", "tcp", "-screen", "0", "1024x768x24"});
  ASSERT_TRUE(TestSupport::WaitFor([&] { return server.canReadLine(); },
                                   static_cast<pid_t>(server.processId())));
  const QString display = ":" + QString::fromLatin1(server.readLine()).trimmed();

  // A home of the program's own, with the folders that follow from it.
  const QString home = QDir(TestSupport::UserFoldersRoot()).filePath("display-home");
  ASSERT_TRUE(QDir().mkpath(home));
  // A drawing of its own, opened from the command line.
  const QString plan = QDir(home).filePath("plan.twkd");
  {
    Ref<WDessin> d = Pallet_Library::NewLibraryDrawing();
    TestSupport::Building(*d)->Add_Line(10, 10, 300, 200, ObjectStyle{.width = 1});
    QFile f(plan);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(DocumentFile::Write_Document(*d, f, false));
  }
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) env.remove(name);
  env.insert("HOME", home);
  env.insert("DISPLAY", display);
  env.insert("QT_QPA_PLATFORM", "xcb");
  QProcess program;
  program.setProcessEnvironment(env);
  program.setStandardInputFile(QProcess::nullDevice());
  program.start(TARNWICK_PROGRAM, {plan});
  ASSERT_TRUE(program.waitForStarted(TestSupport::kSleepLimitMs));

  // Its first drawing on screen: the opening has read the settings.
  const bool shown = TestSupport::WaitFor(
      [&] {
        return program.state() != QProcess::Running ||
               WindowsOn(xwininfo, display).contains("\"plan.twkd");
      },
      static_cast<pid_t>(program.processId()));
  ASSERT_EQ(program.state(), QProcess::Running) << program.readAllStandardError().toStdString();
  ASSERT_TRUE(shown);

  const QString data = QDir(home).filePath(".local/share/Tarnwick");
  EXPECT_FALSE(QFileInfo::exists(QDir(data).filePath(Preferences::FileName)));
  server.terminate();
  ASSERT_TRUE(TestSupport::WaitProcess(server));
  ASSERT_TRUE(TestSupport::WaitProcess(program)) << "the program did not end";
  const std::string said = program.readAllStandardError().toStdString();
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << said;
  EXPECT_EQ(program.exitCode(), 0) << said;
  EXPECT_TRUE(QFileInfo::exists(QDir(data).filePath(Preferences::FileName))) << said;
  // The drawing open is in Open recent, and its window's place is kept for
  // its next opening, as a quit keeps them.
  QFile recent(QDir(data).filePath(Preferences::RecentFileName));
  ASSERT_TRUE(recent.open(QIODevice::ReadOnly)) << said;
  EXPECT_TRUE(QString::fromUtf8(recent.readAll()).contains("plan.twkd")) << said;
  QFile windows(QDir(data).filePath("Dialogs"));
  ASSERT_TRUE(windows.open(QIODevice::ReadOnly)) << said;
  const QByteArray kept = windows.readAll();
  EXPECT_TRUE(kept.contains("window ")) << said;
  EXPECT_TRUE(kept.contains(QFileInfo(plan).absoluteFilePath().toUtf8().toBase64())) << said;
  EXPECT_FALSE(QFileInfo::exists(QDir(data).filePath("ERRORLOG"))) << said;
}
