// Saves that cannot write where the user asked: the message names the file
// and says why, what was there stays as it was, and the drawing stays
// unsaved in its window.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>

#include "AppFixture.h"
#include "core/Translation.h"
#include "document/WDessin.h"
#include "platform/MessageText.h"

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

// Save as with a name as long as a folder takes: the message box shows the
// name over lines and the reason whole, and fits the screen.
TEST_F(FileSaveFailuresTest, AVeryLongNameIsShownOverLinesWithItsWholeReason) {
  // Letters the line may not be broken inside: an accent over its letter,
  // a letter outside the basic plane.
  QString name = QString::fromUtf8("e\u0301tage_\U0001D465_");
  while (name.size() < 251) name += "plan_of_the_ground_floor_";
  name = name.left(251) + ".twkd";
  Drawn(Tool::Line, {150, 300}, {350, 360});
  services->messages.clear();
  services->files = {dir.filePath(name)};
  struct Shown {
    bool seen = false;
    int labelHeight = 0, needed = 0;
    QRect box, screen;
    QString text;
  } shown;
  // The real message box, looked at once it is up and then closed.
  QTimer hand;
  hand.setInterval(10);
  QObject::connect(&hand, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    const auto* label = box->findChild<QLabel*>("qt_msgbox_label");
    if (label) {
      shown = {true,
               label->height(),
               label->heightForWidth(label->width()),
               box->frameGeometry(),
               box->screen()->availableGeometry(),
               label->text()};
    }
    box->accept();
  });
  services->duringMessage = [&] {
    hand.start();
    services->Services::ShowMessage(services->messages.last());
    hand.stop();
  };
  Choose("SaveasTarnwickfile");
  services->duringMessage = nullptr;
  ASSERT_EQ(services->messages.size(), 1);
  EXPECT_TRUE(services->messages[0].contains("The name is too long"))
      << services->messages[0].toStdString();
  ASSERT_TRUE(shown.seen);
  EXPECT_LE(shown.needed, shown.labelHeight);
  EXPECT_LE(shown.box.width(), shown.screen.width());
  EXPECT_LE(shown.box.height(), shown.screen.height());
  // Only places to break are added (and hyphens that do not break), and
  // none inside a letter.
  const QChar breakable(0x200B);
  EXPECT_EQ(MessageText::Written(shown.text, services->messages[0]), services->messages[0]);
  for (qsizetype i = shown.text.indexOf(breakable); i >= 0;
       i = shown.text.indexOf(breakable, i + 1)) {
    ASSERT_LT(i + 1, shown.text.size());
    EXPECT_FALSE(shown.text[i + 1].isLowSurrogate() || shown.text[i + 1].isMark()) << i;
    // A name of short parts breaks after their separators, never inside a
    // word of it ("gro-und").
    ASSERT_GT(i, 0);
    EXPECT_TRUE(QString("/_.-").contains(shown.text[i - 1])) << i;
  }
  EXPECT_TRUE(doc->file.Fl_Fichiermodifie);
  EXPECT_FALSE(Crashed());
}
