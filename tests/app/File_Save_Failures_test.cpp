// Saves that cannot write where the user asked: the message names the file
// and says why, what was there stays as it was, and the drawing stays
// unsaved in its window.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

#include "AppFixture.h"
#include "core/Translation.h"
#include "document/WDessin.h"

namespace {

class FileSaveFailuresTest : public DrawingAppFixture {
 protected:
  QTemporaryDir dir;
};

QByteArray ReadAllOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST_F(FileSaveFailuresTest, AFailedSaveNamesTheFileAndTheReason) {
  const QString readOnly = dir.filePath("kept.twkd");
  WriteTestFile(readOnly, "the user's drawing");
  ASSERT_TRUE(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup));
  ASSERT_TRUE(QDir(dir.path()).mkdir("box.twkd"));
  struct Case {
    QString path;
    QString reason;
  };
  const std::vector<Case> cases = {
      {dir.filePath("missing/plan.twkd"),
       "The folder \"" + dir.filePath("missing") + "\" does not exist."},
      {dir.filePath("box.twkd"), "A folder has this name."},
      {readOnly, "The file is read-only."},
  };
  Drawn(Tool::Line, {150, 300}, {350, 360});
  ASSERT_TRUE(doc->file.Fl_Fichiermodifie);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    services->messages.clear();
    services->files = {c.path};
    Choose("SaveasTarnwickfile");
    ASSERT_EQ(services->messages.size(), 1);
    EXPECT_EQ(services->messages[0], "\"" + QFileInfo(c.path).fileName() + "\"\r" +
                                         Translation::dc_ErrorWritingFile() + "\r" + c.reason);
    // Nothing written, the drawing still untitled and unsaved.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("missing")));
    EXPECT_TRUE(QFileInfo(dir.filePath("box.twkd")).isDir());
    EXPECT_EQ(ReadAllOf(readOnly), "the user's drawing");
    EXPECT_FALSE(doc->file.MyFile);
    EXPECT_TRUE(doc->file.Fl_Fichiermodifie);
    EXPECT_FALSE(Crashed());
  }
  QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner);
}

// File > Save of a drawing whose file can no longer be written where it was
// (replaced by a folder, made read-only, its folder gone): before the save
// dialog comes, the user is told the name and why.
TEST_F(FileSaveFailuresTest, SavingWhereTheFileCannotBeWrittenSaysWhyBeforeTheDialog) {
  struct Case {
    const char* what;
    std::function<void(const QString& file)> spoil;
    std::function<QString(const QString& file)> reason;
  };
  const std::vector<Case> cases = {
      {"replaced by a folder",
       [](const QString& file) {
         QFile::remove(file);
         QDir().mkpath(file);
       },
       [](const QString&) { return QString("A folder has this name."); }},
      {"made read-only", [](const QString& file) { QFile::setPermissions(file, QFile::ReadOwner); },
       [](const QString&) { return QString("The file is read-only."); }},
      {"its folder gone",
       [](const QString& file) { QDir(QFileInfo(file).absolutePath()).removeRecursively(); },
       [](const QString& file) {
         return "The folder \"" + QFileInfo(file).absolutePath() + "\" does not exist.";
       }},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString file = dir.filePath(QString("case%1/plan.twkd").arg(++n));
    QDir().mkpath(QFileInfo(file).absolutePath());
    Drawn(Tool::Line, {150, 300}, {350, 360});
    services->files = {file};
    Choose("SaveasTarnwickfile");
    ASSERT_EQ(doc->file.MyFile ? doc->file.MyFile->absoluteFilePath() : QString(), file);
    Drawn(Tool::Line, {150, 200}, {350, 260});
    c.spoil(file);
    const bool readOnlyHolds = QString(c.what) != "made read-only" || !QFileInfo(file).isWritable();
    if (!readOnlyHolds) continue;  // the administrator writes any file

    services->messages.clear();
    QStringList toldBeforeTheDialog;
    services->duringSave = [&] { toldBeforeTheDialog = services->messages; };
    services->files.clear();
    Choose("FileSave");
    services->duringSave = nullptr;
    EXPECT_EQ(toldBeforeTheDialog,
              QStringList{"\"plan.twkd\" cannot be saved. " + c.reason(file) +
                          " Choose another name or folder to save the drawing."});
    EXPECT_TRUE(doc->file.Fl_Fichiermodifie);
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_FALSE(Crashed());
  }
}
