// Opening and saving drawings in the real windows when the folder or the
// file holds what the program did not make or cannot use: files of the
// user's beside the drawing whose names look like a cut save's leftovers,
// objects beyond the largest coordinate, view numbers no writer writes, and
// a grid of more divisions than a cell takes; damaged drawings that say
// what was wrong.
#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include "AppFixture.h"
#include "core/Translation.h"
#include "document/Pallet_Library.h"
#include "document/WDessin.h"
#include "fileformat/DocumentFile.h"
#include "platform/Picture.h"
#include "support/Building.h"
#include "support/TestSupport.h"

namespace {

class FileOpenSafetyTest : public DrawingAppFixture {
 protected:
  // A drawing of three lines written to path, the two far ends at 34567.
  static void WriteDrawing(const QString& path) {
    Ref<WDessin> d = Pallet_Library::NewLibraryDrawing();
    TestSupport::Building(*d)->Add_Line(10, 10, 34567, 45678, ObjectStyle{.width = 1});
    TestSupport::Building(*d)->Add_Line(1, 1, 20, 20, ObjectStyle{.width = 1});
    TestSupport::Building(*d)->Add_Line(5, 5, 34567, 30, ObjectStyle{.width = 1});
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(DocumentFile::Write_Document(*d, f, false));
  }
  static QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  static QStringList Trashed() {
    return QDir(QDir(TestSupport::UserFoldersRoot()).filePath("xdg-data/Trash/files"))
        .entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
  }
  // The drawing File > Open brings to the front from path.
  WDessin* OpenFromMenu(const QString& path) {
    services->files = {path};
    Choose("FileOpen");
    WDessin* d = Module1::Activ_FDessin;
    if (!d || d == doc) return nullptr;
    auto* shown = dynamic_cast<WDessinWindow*>(&d->view());
    if (!shown || !QTest::qWaitForWindowExposed(shown, TestSupport::kWaitLimitMs)) return nullptr;
    return d;
  }

  QTemporaryDir dir;
};

}  // namespace

// A folder with the drawing and files of the user's named as a cut save's
// leftovers would be: opening it and saving it twice leave each of them
// where it was, whole. The drawing's old version goes to the Trash, or,
// when the Trash lies on another file system, the latest one stays beside
// the drawing.
TEST_F(FileOpenSafetyTest, OpeningAndSavingLeaveTheUsersFilesBesideTheDrawing) {
  const QString plan = dir.filePath("plan.twkd");
  WriteDrawing(plan);
  const QStringList users = {"plan.twkd.backup", "plan.twkd_2024-01-05", "plan.twkd.before",
                             "plan.twkd_1-2-3", "plan.twkd.Ab12Cd"};
  for (const QString& name : users) WriteTestFile(dir.filePath(name), name.toUtf8());
  const QStringList before = Trashed();

  WDessin* d = OpenFromMenu(plan);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Dim_Liste, 3);
  EXPECT_EQ(Trashed(), before);
  QByteArray previous = Read(plan);
  for (int save = 0; save < 2; ++save) {
    SCOPED_TRACE(save);
    TestSupport::Building(*d)->Add_Line(0, 0, 5, 5 + save, ObjectStyle{.width = 1});
    Choose("FileSave");
    EXPECT_FALSE(d->file.Fl_Fichiermodifie);
    for (const QString& name : users) {
      SCOPED_TRACE(name.toStdString());
      EXPECT_EQ(Read(dir.filePath(name)), name.toUtf8());
    }
    // Beside the drawing and the user's files, at most the version kept.
    QStringList kept;
    for (const QString& name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
      if (name != "plan.twkd" && !users.contains(name)) kept << name;
    ASSERT_LE(kept.size(), 1);
    QByteArray old;
    if (!kept.isEmpty()) {
      EXPECT_TRUE(kept[0].startsWith("plan.twkd_20")) << kept[0].toStdString();
      old = Read(dir.filePath(kept[0]));
    } else {
      for (const QString& name : Trashed())
        if (!before.contains(name))
          old =
              Read(QDir(TestSupport::UserFoldersRoot()).filePath("xdg-data/Trash/files/" + name)) ==
                      previous
                  ? previous
                  : old;
    }
    EXPECT_EQ(old, previous);
    previous = Read(plan);
  }
}

// Drawings whose names are as long as a folder takes (80 CJK characters
// are 240 bytes) save again and again without a word: what the program adds
// for the old version is shortened to fit, and where not even that fits no
// version is kept. Beside the drawing, at most the one version kept when the
// Trash lies on another disk.
TEST_F(FileOpenSafetyTest, DrawingsWithTheLongestNamesSaveAgainAndAgain) {
  const QString cjk(80, QChar(0x56F3));
  for (const QString& name :
       {cjk + ".twkd", QString(245, 'p') + ".twkd", QString(250, 'q') + ".twkd"}) {
    SCOPED_TRACE(QFile::encodeName(name).size());
    const QString path = dir.filePath(name);
    WriteDrawing(path);
    WDessin* d = OpenFromMenu(path);
    ASSERT_NE(d, nullptr);
    for (int save = 0; save < 3; ++save) {
      TestSupport::Building(*d)->Add_Line(0, 0, 5, 5 + save, ObjectStyle{.width = 1});
      services->messages.clear();
      Choose("FileSave");
      EXPECT_TRUE(services->messages.isEmpty()) << services->messages.join(" | ").toStdString();
      EXPECT_FALSE(d->file.Fl_Fichiermodifie);
    }
    QStringList beside = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    ASSERT_TRUE(beside.removeOne(name));
    ASSERT_LE(beside.size(), 1);
    for (const QString& kept : beside) {
      EXPECT_TRUE(kept.startsWith(name + "_")) << kept.toStdString();
      QFile::remove(dir.filePath(kept));
    }
    QFile::remove(path);
  }
}

// Objects beyond the largest coordinate stay out of the window, which shows
// the others; the message names the file and counts both.
TEST_F(FileOpenSafetyTest, ObjectsBeyondReachAreLeftOutAndTold) {
  const QString path = dir.filePath("far.twkd");
  WriteDrawing(path);
  WriteTestFile(path, Read(path).replace("34567", "1e300"));
  services->messages.clear();
  WDessin* d = OpenFromMenu(path);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Dim_Liste, 1);
  EXPECT_EQ(services->messages,
            QStringList{"far.twkd\rThis document is damaged or incomplete: 1 object was "
                        "read.\rObjects whose coordinates are out of range: 2"});
  EXPECT_FALSE(Crashed());
}

// A file a save into it left cut short (it bears the save's mark at the
// start of its version line): File > Open brings up an empty drawing, says
// it is a save cut short, and File > Save does not write over it.
TEST_F(FileOpenSafetyTest, AFileASaveLeftCutShortOpensEmptyToldAndIsNotSavedOver) {
  const QString path = dir.filePath("cut.twkd");
  WriteDrawing(path);
  const QByteArray cut = Read(path).replace(5, 4, DocumentFile::kCutMark);
  ASSERT_TRUE(cut.startsWith("TWKD\nCUT!\n"));
  WriteTestFile(path, cut);
  services->messages.clear();
  WDessin* d = OpenFromMenu(path);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Dim_Liste, 0);
  ASSERT_EQ(services->messages.size(), 1);
  EXPECT_TRUE(services->messages[0].startsWith(
      "cut.twkd\rThis document is damaged or incomplete: 0 objects were read.\rA save into it "
      "was cut short"))
      << services->messages[0].toStdString();
  TestSupport::Building(*d)->Add_Line(0, 0, 5, 5, ObjectStyle{.width = 1});
  Choose("FileSave");
  EXPECT_EQ(Read(path), cut);
  EXPECT_FALSE(Crashed());
}

// View numbers no writer writes (a scroll of -1e300, a zoom of 1e9) and a
// grid of the largest number of divisions: the drawing opens, is said to be
// damaged, paints with the grid it had, and the scroll bars hold values of
// their own range.
TEST_F(FileOpenSafetyTest, ImpossibleViewNumbersAndGridDivisionsOpenAndPaint) {
  const QByteArray layers = "0 1 0\nA\t1\t7\t1\t1\t0\t1\t0\t1\t\t100\n";
  const QByteArray text =
      "TWKD\n5.40\n0\n" + layers +
      "10 1 1 0 2e20 2e20 9223372036854775807 7 1  0\n1\n2\n2\n64\n0\n"
      "5 Helvetica 10 0 0.5 7 100 7 100 0 64 -1\n15\n0 0/QV/R = /QV/D = /QV/0\n1\n0\n"
      "1\t2\t3\t20\t0\t1\t0\nHelvetica\n1\n2\n900 0 0 -1e300 1e9 -1 0\n800 0 0 1e300 0 -1\n"
      "-1\n-1\n-1\n\n";
  const QString path = dir.filePath("view.twkd");
  WriteTestFile(path, text);
  services->messages.clear();
  WDessin* d = OpenFromMenu(path);
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(services->messages.size(), 1);
  EXPECT_TRUE(services->messages[0].startsWith("view.twkd\rThis document is damaged"))
      << services->messages[0].toStdString();
  const Data_Prefs& p = *d->file.w_Data_Prefs;
  EXPECT_TRUE(p.fl_Grid_Isometric);
  EXPECT_EQ(p.grid_X, 2e20);
  EXPECT_EQ(p.grid_Divisions, Data_Prefs().grid_Divisions);
  EXPECT_EQ(d->display.Coef_Zoom, 1);
  for (const ScrollBarState* bar : {&d->display.ScrollBar1, &d->display.ScrollBar2}) {
    EXPECT_GE(bar->Value, bar->Minimum);
    EXPECT_LE(bar->Value, std::max(bar->Minimum, bar->Maximum));
  }
  auto* shown = dynamic_cast<WDessinWindow*>(&d->view());
  ASSERT_NE(shown, nullptr);
  EXPECT_FALSE(shown->canvas()->grab().isNull());
  EXPECT_FALSE(Crashed());
}

// File > Open of damaged drawings: a drawing cut inside its linked
// picture's record is said to be damaged and asks for no picture; the same
// record whole, naming a file that is not there, asks for it; a drawing cut
// after its layers says its settings are the defaults. The window shows
// what could be read.
TEST_F(FileOpenSafetyTest, ADamagedDrawingSaysWhatWasWrongAndAsksForNoPictureOfACutRecord) {
  Ref<WDessin> d = Pallet_Library::NewLibraryDrawing();
  TestSupport::Building(*d)->Add_Line(1, 1, 20, 20, ObjectStyle{.width = 1});
  const QString gone = dir.filePath("pics/gone.png");
  {
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    TestSupport::Building(*d)->Add_Pict(Ref<Picture>(std::make_shared<Picture>(image)), 0, 0, 40,
                                        30, gone);
  }
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(DocumentFile::Write_Document(*d, buffer, false));
  const QByteArray whole = buffer.data();
  const QList<QByteArray> lines = whole.split('\n');
  const qsizetype pathLine = lines.indexOf(QFile::encodeName(gone));
  ASSERT_GT(pathLine, 0);
  const qsizetype layers = pathLine + 5;
  ASSERT_TRUE(lines[layers].startsWith("0 "));
  const QString asked = Translation::dc_MissingPicture() + " " + gone;
  struct Case {
    const char* what;
    QByteArray text;
    std::int64_t objects;
    QString problem;  // empty: no message
    bool asks;
  };
  const std::vector<Case> cases = {
      {"cut inside the picture's path",
       lines.mid(0, pathLine).join('\n') + "\n" + lines[pathLine].left(9), 1,
       "The file ends inside its objects.", false},
      {"cut after the picture's path", lines.mid(0, pathLine + 1).join('\n') + "\n", 1,
       "The file ends inside its objects.", false},
      {"whole", whole, 2, QString(), true},
      {"cut after its layers", lines.mid(0, layers + 2).join('\n') + "\n", 2,
       "The file ends after its layers: its grid, dimension and view settings are missing, and "
       "the defaults are used.",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = dir.filePath("plan.twkd");
    WriteTestFile(path, c.text);
    services->messages.clear();
    services->lastTitle.clear();
    WDessin* opened = OpenFromMenu(path);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->Dim_Liste, c.objects);
    EXPECT_EQ(services->lastTitle.startsWith(Translation::dc_MissingPicture()), c.asks)
        << services->lastTitle.toStdString();
    if (c.asks) {
      EXPECT_EQ(services->lastTitle, asked);
    }
    if (c.problem.isEmpty()) {
      EXPECT_TRUE(services->messages.isEmpty()) << services->messages.join("|").toStdString();
    } else {
      EXPECT_EQ(services->messages,
                QStringList{"plan.twkd\rThis document is damaged or incomplete: " +
                            (c.objects == 1 ? QString("1 object was read.")
                                            : QString("%1 objects were read.").arg(c.objects)) +
                            "\r" + c.problem});
    }
    auto* shown = dynamic_cast<WDessinWindow*>(&opened->view());
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->canvas()->grab().isNull());
    EXPECT_FALSE(Crashed());
    Choose("FileClose");
  }
}
