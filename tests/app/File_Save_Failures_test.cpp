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
