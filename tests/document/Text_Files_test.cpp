// The drawing's plain text files: the file asked for once and then kept,
// bytes read as MacRoman and written as they are, and the file a write
// replaces put in this run's Trash only once the new one is in place.
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include "DrawingFixture.h"
#include "app/Error_Crash.h"
#include "core/FileTypes.h"
#include "support/DrawingTestAccess.h"
#include "support/TestSupport.h"

namespace {

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

QString CrashLog() { return QString::fromUtf8(ReadAll(Error_Crash::LogPath())); }

class TextFiles : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    QDir(TrashFiles()).removeRecursively();
    QFile::remove(Error_Crash::LogPath());
    d = NewDrawing();
  }
  void TearDown() override {
    QDir(TrashFiles()).removeRecursively();
    DrawingTest::TearDown();
  }
  static QString TrashFiles() {
    return QDir(TestSupport::UserFoldersRoot()).filePath("xdg-data/Trash/files");
  }
  static QStringList Trashed() {
    return QDir(TrashFiles()).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
  }
  QString Path(const QString& name) const { return QDir(folder.path()).filePath(name); }
  QString Read(bool askAgain) { return DrawingTestAccess::ReadTextFile(*d, askAgain); }
  void Write(bool askAgain, const QString& text) {
    DrawingTestAccess::WriteTextFile(*d, askAgain, text);
  }
  // A file whose last change is at 14:07:09 today.
  void AgedFile(const QString& path, const QByteArray& bytes) {
    WriteAll(path, bytes);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime(QDate::currentDate(), QTime(14, 7, 9)),
                              QFileDevice::FileModificationTime));
  }

  // On the Trash's file system: elsewhere the old version stays beside the
  // file instead.
  QTemporaryDir folder{TestSupport::UserFoldersRoot() + "/text-files-XXXXXX"};
  Ref<WDessin> d;
};

// The first call asks even without askAgain; the chosen file then serves
// both directions without a dialog until askAgain; a cancel clears it.
TEST_F(TextFiles, TheFileIsAskedForOnceAndThenKept) {
  const QString notes = Path("notes.txt");
  WriteAll(notes, "old");
  ui->files = {notes, "unused"};
  EXPECT_EQ(Read(false), "old");
  ASSERT_TRUE(d->script.GlobalPathFile);
  EXPECT_EQ(ui->files.size(), 1u);  // one dialog
  EXPECT_EQ(ui->lastFilter, FileTypes::TextPlain()->DialogFilter());
  Write(false, "new");
  EXPECT_EQ(Read(false), "new");
  EXPECT_EQ(ui->files.size(), 1u);  // no other

  ui->files = {};  // askAgain shows the dialog; its cancel clears the file
  EXPECT_EQ(Read(true), "");
  EXPECT_FALSE(d->script.GlobalPathFile);
  const QString other = Path("other.txt");
  ui->files = {other};
  bool activationHeld = false;  // palettes and windows wait while it is up
  ui->duringSave = [&] { activationHeld = !Module1::fl_doActiv_WDessin; };
  Write(false, "made");
  ui->duringSave = nullptr;
  EXPECT_TRUE(activationHeld);
  EXPECT_EQ(ui->lastSaveProposed.section('/', -1), "Untitled.txt");
  EXPECT_EQ(ui->lastSaveFilter, FileTypes::TextPlain()->DialogFilter());
  EXPECT_EQ(ReadAll(other), "made");
  EXPECT_EQ(ReadAll(notes), "new");
  ui->files = {};
  Write(true, "lost");  // cancelled: nothing written, the file forgotten
  EXPECT_FALSE(d->script.GlobalPathFile);
  EXPECT_EQ(ReadAll(other), "made");
  EXPECT_TRUE(Module1::fl_doActiv_WDessin);
}

// The replaced file goes to the Trash named by its last change, without
// leading zeros, once the new content is in place; a new file sends
// nothing; a name the Trash already holds makes the next one numbered.
TEST_F(TextFiles, AnOverwrittenFileGoesToTheTrashUnderItsTime) {
  const QString notes = Path("notes.txt");
  ui->files = {notes};
  Write(false, "first");
  EXPECT_TRUE(Trashed().isEmpty());
  EXPECT_EQ(ReadAll(notes), "first");

  AgedFile(notes, "old content");
  Write(false, "second");
  EXPECT_EQ(Trashed(), QStringList{"notes.txt_14-7-9"});
  EXPECT_EQ(ReadAll(QDir(TrashFiles()).filePath("notes.txt_14-7-9")), "old content");
  EXPECT_EQ(ReadAll(notes), "second");
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"notes.txt"});

  AgedFile(notes, "older content");
  Write(false, "third");
  EXPECT_EQ(Trashed(), (QStringList{"notes.txt_14-7-9", "notes.txt_14-7-9.2"}));
  EXPECT_EQ(ReadAll(QDir(TrashFiles()).filePath("notes.txt_14-7-9.2")), "older content");
  EXPECT_EQ(ReadAll(notes), "third");
  EXPECT_TRUE(CrashLog().isEmpty());
}

// A write that cannot finish is reported and leaves the old file as it
// was, nothing in the Trash: a read-only file. What holds the backup name
// and is not the program's own stays, and the old version takes the name
// with a number after it.
TEST_F(TextFiles, AFailedWriteIsReportedAndKeepsTheOldFile) {
  const QString notes = Path("notes.txt");
  AgedFile(notes, "keep me");
  ui->files = {notes};
  ASSERT_TRUE(QFile::setPermissions(notes, QFile::ReadOwner | QFile::ReadUser));
  Write(false, "lost");
  EXPECT_EQ(ReadAll(notes), "keep me");
  EXPECT_TRUE(CrashLog().contains("WDessin:WriteTextFile")) << CrashLog().toStdString();
  // Read-only: read gives nothing, and no message.
  const qsizetype shown = ui->messages.size();
  EXPECT_EQ(Read(false), "");
  EXPECT_EQ(ui->messages.size(), shown);

  ASSERT_TRUE(QFile::setPermissions(notes, QFile::ReadOwner | QFile::WriteOwner));
  QFile::remove(Error_Crash::LogPath());
  ASSERT_TRUE(QDir(folder.path()).mkpath("notes.txt_14-7-9/full"));
  Write(false, "written");
  EXPECT_EQ(ReadAll(notes), "written");
  EXPECT_TRUE(CrashLog().isEmpty()) << CrashLog().toStdString();
  EXPECT_EQ(Trashed(), QStringList{"notes.txt_14-7-9.2"});
  EXPECT_EQ(ReadAll(QDir(TrashFiles()).filePath("notes.txt_14-7-9.2")), "keep me");
  EXPECT_TRUE(QFileInfo(QDir(folder.path()).filePath("notes.txt_14-7-9/full")).isDir());
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"notes.txt"});
  Error_Crash::Forget_Shown();
}

// Bytes go out as the text's UTF-8 and come back as MacRoman, every kind of
// line end byte for byte; a file that is not there reads as nothing.
TEST_F(TextFiles, BytesAndLineEndsAreKeptAsTheyAre) {
  const QString notes = Path("notes.txt");
  ui->files = {notes};
  Write(false, QString::fromUtf8("a\rb\nc\r\nd\u00e9"));
  EXPECT_EQ(ReadAll(notes), QByteArray("a\rb\nc\r\nd\xc3\xa9"));
  EXPECT_EQ(Read(false), QString::fromUtf8("a\rb\nc\r\nd\u221a\u00a9"));

  ASSERT_TRUE(QFile::remove(notes));
  EXPECT_EQ(Read(false), "");
  EXPECT_TRUE(ui->messages.isEmpty());
}

// A file that opens but cannot be read gets the message, and nothing.
TEST_F(TextFiles, AReadErrorIsToldAndGivesNothing) {
  // This process's memory as a file: it opens, but reading its first bytes
  // fails.
  const QString unreadable = "/proc/self/mem";
  const QFileInfo info(unreadable);
  if (!info.isFile() || !info.isReadable() || !info.isWritable())
    GTEST_SKIP() << "no process memory file here";
  ui->files = {unreadable};
  EXPECT_EQ(Read(false), "");
  EXPECT_EQ(ui->messages, QStringList{"Error accessing file."});
  EXPECT_TRUE(CrashLog().isEmpty());
}

}  // namespace
