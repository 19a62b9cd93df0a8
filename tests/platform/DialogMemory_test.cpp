// What the file and colour dialogs remember, kept in the program's own
// settings folder: the settings file Qt shares between every Qt program of
// the user is neither read nor written, the program's own file is replaced
// whole or left as it was, and a file of that name that is not the
// program's stays untouched.
#include "platform/DialogMemory.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QSettings>
#include <QtWidgets/QColorDialog>

#include "platform/Folders.h"
#include "platform/Trash.h"
#include "support/KilledWork.h"
#include "support/ScriptedServices.h"
#include "support/TestSupport.h"

namespace {

QStringList DialogMemorySettingsFiles() {
  QStringList names = QDir(Folders::ApplicationData()).entryList(QDir::Files | QDir::Hidden);
  names.removeOne(QStringLiteral("Interrupted saves"));
  return names;
}

}  // namespace

TEST(DialogMemory, QtsSharedSettingsFileIsNeverReachedNorLockedNorWritten) {
  QSettings shared(QSettings::UserScope, QStringLiteral("QtProject"));
  const QString file = shared.fileName();
  // Nowhere in a home folder: the probe below must never write the user's.
  ASSERT_FALSE(file.startsWith(QDir::homePath())) << file.toStdString();
  shared.setValue(QStringLiteral("FileDialog/probe"), 1);
  shared.sync();
  EXPECT_EQ(shared.status(), QSettings::AccessError);
  EXPECT_FALSE(QFileInfo::exists(file));
  EXPECT_FALSE(QFileInfo::exists(file + ".lock"));
  EXPECT_FALSE(QFileInfo::exists(QFileInfo(file).absolutePath()));
}

// Written at the quit only when something changed; cut at the rename that
// puts it in place, the old file stays and the copy goes at the next start.
TEST(DialogMemory, AWriteCutAtItsCommitKeepsTheOldFileAndItsCopyGoesAtTheNextStart) {
  const QString path = DialogMemory::FilePath();
  DialogMemory::Load();
  EXPECT_TRUE(DialogMemory::Save());
  EXPECT_FALSE(QFileInfo::exists(path));  // nothing to remember yet

  QColorDialog::setCustomColor(0, QColor(200, 10, 20));
  ASSERT_TRUE(DialogMemory::Save());
  const QByteArray old = TestSupport::ReadWholeFile(path);
  ASSERT_TRUE(old.startsWith("TarnwickDialogs 1\n")) << old.toStdString();
  const QStringList before = DialogMemorySettingsFiles();

  QColorDialog::setCustomColor(1, QColor(10, 20, 200));
  const TestSupport::Cut cut =
      TestSupport::RunKilledAt([] { DialogMemory::Save(); }, TestSupport::Call::Rename, path);
  if (cut == TestSupport::Cut::NoTrace) GTEST_SKIP() << "no tracing of a child here";
  ASSERT_EQ(cut, TestSupport::Cut::Killed);
  EXPECT_EQ(TestSupport::ReadWholeFile(path), old);
  EXPECT_EQ(DialogMemorySettingsFiles().size(), before.size() + 1);
  Trash::ClearOwnLeftovers();
  EXPECT_EQ(DialogMemorySettingsFiles(), before);

  // The next start reads what the whole file holds.
  DialogMemory::Forget();
  DialogMemory::Load();
  EXPECT_EQ(QColorDialog::customColor(0), QColor(200, 10, 20));
  EXPECT_EQ(QColorDialog::customColor(1), QColor(Qt::white));
}

// A file under its name that holds what the program never writes (another's
// text, random bytes, more than it writes, damaged values, a line without
// its value) is set aside as "Dialogs.bad" and told, what could be read of
// it kept, and the quit writes a whole one; a key of a later version is
// passed over.
TEST(DialogMemory, AFileThatHoldsWhatTheProgramNeverWritesIsSetAsideAndTold) {
  const QString path = DialogMemory::FilePath();
  struct Case {
    const char* what;
    QByteArray text;
    bool setAside;  // told, and kept as "Dialogs.bad"
  };
  const std::vector<Case> cases = {
      {"the user's notes", "my notes\n", true},
      {"bytes of no text", QByteArray("\x8f\x00\xfe\x11garbage", 11), true},
      {"larger than any the program writes",
       "TarnwickDialogs 1\n" + QByteArray(1 << 20, '#') + "\n", true},
      {"damaged values", "TarnwickDialogs 1\nfiles *not base64*\ncolours #12 red\n", true},
      {"a line without its value", "TarnwickDialogs 1\nfolder\n", true},
      {"a key of a later version", "TarnwickDialogs 1\nzoom 3\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedServices services;
    DialogMemory::Forget();
    QFile::remove(path + ".bad");
    ASSERT_TRUE(TestSupport::WriteWholeFile(path, c.text));
    DialogMemory::Load();
    ASSERT_EQ(services->messages.size(), c.setAside ? 1 : 0);
    if (c.setAside) {
      EXPECT_TRUE(services->messages[0].contains("was set aside as"))
          << services->messages[0].toStdString();
      EXPECT_EQ(TestSupport::ReadWholeFile(path + ".bad"), c.text);
      EXPECT_FALSE(QFileInfo::exists(path));
    }
    EXPECT_EQ(QColorDialog::customColor(2), QColor(Qt::white));
    QColorDialog::setCustomColor(2, QColor(10, 200, 20));
    EXPECT_TRUE(DialogMemory::Save());
    const QByteArray after = TestSupport::ReadWholeFile(path);
    EXPECT_TRUE(after.startsWith("TarnwickDialogs 1\n"));
    DialogMemory::Forget();
    DialogMemory::Load();
    EXPECT_EQ(QColorDialog::customColor(2), QColor(10, 200, 20));
  }
  QFile::remove(path + ".bad");
  DialogMemory::Forget();
}

// Where drawings' windows closed comes back at the next start, the last 50
// of them; a line of another form, or of a place no screen holds, is passed
// over (and the file set aside, told).
TEST(DialogMemory, TheLastFiftyDrawingWindowsComeBackAndDamagedLinesArePassedOver) {
  ScopedServices services;
  DialogMemory::Forget();
  const QString path = DialogMemory::FilePath();
  const QByteArray damaged = "TarnwickDialogs 1\nwindow 1 2 3\nwindow 1 2 0 4 " +
                             QByteArray("/a.twkd").toBase64() + "\nwindow 1 2 3 99999999 " +
                             QByteArray("/b.twkd").toBase64() + "\nwindow x 2 3 4 " +
                             QByteArray("/c.twkd").toBase64() + "\n";
  ASSERT_TRUE(TestSupport::WriteWholeFile(path, damaged));
  DialogMemory::Load();
  for (const char* name : {"/a.twkd", "/b.twkd", "/c.twkd"})
    EXPECT_TRUE(DialogMemory::WindowOf(name).isEmpty()) << name;
  EXPECT_EQ(services->messages.size(), 1);
  EXPECT_EQ(TestSupport::ReadWholeFile(path + ".bad"), damaged);
  QFile::remove(path + ".bad");

  for (int i = 0; i < 60; ++i)
    DialogMemory::RememberWindow(QString("/plans/%1.twkd").arg(i), QRect(i, 10, 600 + i, 400));
  DialogMemory::RememberWindow("/plans/3.twkd", QRect(5, 6, 700, 500));  // closed again, last
  ASSERT_TRUE(DialogMemory::Save());
  DialogMemory::Forget();
  DialogMemory::Load();
  EXPECT_TRUE(DialogMemory::WindowOf("/plans/10.twkd").isEmpty());  // among the oldest
  EXPECT_EQ(DialogMemory::WindowOf("/plans/11.twkd"), QRect(11, 10, 611, 400));
  EXPECT_EQ(DialogMemory::WindowOf("/plans/59.twkd"), QRect(59, 10, 659, 400));
  EXPECT_EQ(DialogMemory::WindowOf("/plans/3.twkd"), QRect(5, 6, 700, 500));
  DialogMemory::Forget();
}
