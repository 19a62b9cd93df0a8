// Saves onto a disk that takes no more bytes, as the real windows make
// them: each says so, and the user's file under the name stays whole
// instead of being replaced by a cut or empty one. The process's file size
// limit stands in for the full disk: past it every write fails, as on a
// full one.
#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include "AppFixture.h"
#include "document/WDessin.h"
#include "support/TestSupport.h"

namespace {

using TestSupport::FileSizeLimit;

class FileFullDiskTest : public DrawingAppFixture {
 protected:
  QTemporaryDir dir;
};

QByteArray ContentOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST_F(FileFullDiskTest, ASaveThatCannotBeWrittenWholeLeavesTheOldFileAndSaysSo) {
  Drawn(Tool::Line, {150, 300}, {350, 360});
  Drawn(Tool::Rect, {200, 200}, {300, 260});
  const QByteArray users = "the user's own file\n";
  struct Case {
    const char* item;
    const char* name;
  };
  for (const Case& c : {Case{"SaveasTarnwickfile", "plan.twkd"}, Case{"SaveasDXFfile", "plan.dxf"},
                        Case{"SaveasOther", "plan.png"}}) {
    SCOPED_TRACE(c.item);
    const QString path = dir.filePath(c.name);
    WriteTestFile(path, users);
    services->messages.clear();
    services->files = {path};
    {
      const FileSizeLimit full(64);
      Choose(c.item);
    }
    EXPECT_EQ(ContentOf(path), users);
    ASSERT_FALSE(services->messages.isEmpty());
    // Each names the file and says why (the drawing's and the DXF file's
    // the same way), and no cancel of its own is given as the reason.
    const QString told = services->messages.last();
    EXPECT_TRUE(told.contains(c.name)) << told.toStdString();
    EXPECT_FALSE(told.contains("canceled")) << told.toStdString();
    if (!QString(c.name).endsWith(".png")) {
      EXPECT_TRUE(told.startsWith(QString("\"") + c.name + "\"\r")) << told.toStdString();
    }
    EXPECT_FALSE(Crashed());
  }
  // The drawing was never saved.
  EXPECT_FALSE(doc->file.MyFile);
  EXPECT_TRUE(doc->file.Fl_Fichiermodifie);
}
