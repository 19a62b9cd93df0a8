// A drawing that holds less than its file (its reading stopped, cut by a
// memory bound, records left out as damaged) never replaces that file, nor
// the version a save keeps of it, without the user's say: its save goes the
// way of Save as with a name beside the file, and the file itself chosen
// there is asked about. The stop is told as a stop.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include "dialogs/DialogRead.h"
#include "document/DrawingFixture.h"
#include "fileformat/DocumentFile.h"
#include "objects/Objet_Polygon.h"
#include "platform/WorkStop.h"
#include "support/AllocationLimit.h"
#include "support/Building.h"
#include "support/TestSupport.h"

namespace {

QByteArray PartBytes(const QString& path) { return TestSupport::ReadWholeFile(path); }

// Every file under folder, with its bytes, the Trash's included.
std::map<QString, QByteArray> PartFilesUnder(const QString& folder) {
  std::map<QString, QByteArray> files;
  QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    it.next();
    files[it.filePath()] = PartBytes(it.filePath());
  }
  return files;
}

bool PartHeld(const std::map<QString, QByteArray>& files, const QByteArray& bytes) {
  for (const auto& [path, held] : files)
    if (held == bytes) return true;
  return false;
}

class ReadInPartTest : public DrawingTest {
 protected:
  void TearDown() override {
    WorkStop::Stepped() = nullptr;
    DrawingTest::TearDown();
  }
  QString Folder(const QString& name) {
    const QString folder = QDir(TestSupport::UserFoldersRoot()).filePath(name);
    EXPECT_TRUE(QDir().mkpath(folder));
    return folder;
  }
  // A drawing of n lines written by the program at path.
  void LinesFile(const QString& path, int n) {
    Ref<WDessin> d = NewDrawing(true);
    {
      TestSupport::Building b(*d);
      for (int i = 0; i < n; ++i)
        d->Add_Line(10 + i % 300, 10 + i / 300, 40 + i % 300, 30 + i / 300,
                    ObjectStyle{.width = 1});
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(DocumentFile::Write_Document(*d, f, false));
  }
  // A polygon of n points, then a line.
  void PolygonFile(const QString& path, long n) {
    Ref<WDessin> d = NewDrawing(true);
    auto poly = Objet_Dessin::Make<Objet_Polygon>();
    poly->LPointsX.clear();
    poly->LPointsY.clear();
    for (long i = 0; i < n; ++i) {
      poly->LPointsX.Append(10 + i % 500);
      poly->LPointsY.Append(10 + (i / 500) % 300 + i % 3);
    }
    {
      TestSupport::Building b(*d);
      d->Add_StoredObject(poly, ObjectStyle{.width = 1, .lineColour = 7});
      d->Add_Line(5, 5, 60, 70, ObjectStyle{.width = 1});
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(DocumentFile::Write_Document(*d, f, false));
  }
  Ref<WDessin> Open(const QString& path, bool interactive) {
    Ref<WDessin> d = NewDrawing(true);
    DocumentFile::Open_File(*d, QFileInfo(path), interactive);
    if (DialogRead::Exists()) DialogRead::Instance().Close();
    return d;
  }
  // The reading stopped at its first look at the stop.
  Ref<WDessin> OpenStopped(const QString& path) {
    WorkStop::Stepped() = [](WorkStop& work) { work.Ask(); };
    Ref<WDessin> d = Open(path, true);
    WorkStop::Stepped() = nullptr;
    return d;
  }
  static void Change(WDessin& d) {
    TestSupport::Building(d)->Add_Line(1, 1, 9, 9, ObjectStyle{.width = 1});
    d.Enregistre_Undo(true);
  }
};

TEST_F(ReadInPartTest, ItsSaveGoesElsewhereAndTheFileIsReplacedOnlyWhenTheUserSaysSo) {
  struct Case {
    const char* what;
    std::function<void(const QString&)> make;
    std::function<Ref<WDessin>(const QString&)> open;
    const char* how;  // what the words say of the drawing
  };
  const std::vector<Case> cases = {
      {"stopped", [&](const QString& p) { LinesFile(p, 1000); },
       [&](const QString& p) { return OpenStopped(p); },
       "its reading was stopped after 255 objects of the 1,000 it counts."},
      {"cut",
       [&](const QString& p) {
         ASSERT_TRUE(QFile::copy(TestSupport::Fixture("damaged/cut-in-objects.twkd"), p));
       },
       [&](const QString& p) { return Open(p, false); },
       "it was read damaged or cut, and the drawing took 2 objects of the 3 it counts from it."},
      {"past the memory", [&](const QString& p) { PolygonFile(p, 100'000); },
       [&](const QString& p) {
         const TestSupport::ScopedAllocationLimit limit(400'000);
         return Open(p, false);
       },
       "it was read damaged or cut, and the drawing took 1 object of the 2 it counts from it."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString folder = Folder(c.what);
    const QString path = QDir(folder).filePath("plan.twkd");
    c.make(path);
    const QByteArray whole = PartBytes(path);
    Ref<WDessin> d = c.open(path);
    ASSERT_TRUE(d->file.Read_Incomplete);
    Change(*d);
    const auto before = PartFilesUnder(TestSupport::UserFoldersRoot());

    // Save, the dialog cancelled: why it comes, and a name beside the file.
    ui->messages.clear();
    EXPECT_FALSE(DocumentFile::Enregistre_Fichier(*d, false, false, false));
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].startsWith("\"plan.twkd\" ("));
    EXPECT_TRUE(ui->messages[0].contains(QString(") holds more than this drawing: ") + c.how +
                                         "\rSaved over it, the drawing would take the place of "
                                         "all the file holds: choose a name to save it under."))
        << ui->messages[0].toStdString();
    EXPECT_EQ(ui->lastSaveProposed, QDir(folder).filePath("plan (part).twkd"));

    // The file itself chosen there: asked, and left as it is on Cancel. The
    // closing question's Save goes the same way.
    ui->questions.clear();
    ui->files.push_back(path);
    ui->answers.push_back(1);
    EXPECT_FALSE(DocumentFile::Enregistre_Fichier(*d, false, false, false));
    ASSERT_EQ(ui->questions.size(), 1);
    EXPECT_EQ(ui->questions[0], "Replace \"plan.twkd\" with this drawing?");
    EXPECT_TRUE(ui->explanations.back().contains(c.how)) << ui->explanations.back().toStdString();
    EXPECT_EQ(PartFilesUnder(TestSupport::UserFoldersRoot()), before);
    EXPECT_TRUE(d->file.Fl_Fichiermodifie);

    // Saved beside it: the file stays whole, and that file is the
    // drawing's from now on, saved without a word.
    ui->files.push_back(QDir(folder).filePath("plan (part).twkd"));
    ASSERT_TRUE(DocumentFile::Enregistre_Fichier(*d, false, false, false));
    EXPECT_EQ(PartBytes(path), whole);
    EXPECT_EQ(d->file.MyFile->fileName(), "plan (part).twkd");
    EXPECT_FALSE(d->file.Read_Incomplete);
    Change(*d);
    ui->messages.clear();
    ASSERT_TRUE(DocumentFile::Enregistre_Fichier(*d, false, false, false));
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join("|").toStdString();
    EXPECT_TRUE(ui->files.empty());
    EXPECT_EQ(PartBytes(path), whole);
    // A second name is proposed once the first is taken.
    Ref<WDessin> again = c.open(path);
    EXPECT_FALSE(DocumentFile::Enregistre_Fichier(*again, true, false, false));
    EXPECT_EQ(ui->lastSaveProposed, QDir(folder).filePath("plan (part 2).twkd"));
  }
}

// Replaced on the user's word, the file's whole version is kept, and no
// later save of the drawing gives it way, in the Trash or beside the file
// (a folder whose disk has no Trash, as a shared one).
TEST_F(ReadInPartTest, TheWholeVersionReplacedOnTheUsersWordIsKeptThroughLaterSaves) {
  for (const bool trash : {true, false}) {
    SCOPED_TRACE(trash ? "the Trash" : "beside the file");
    const QString plain = QDir(TestSupport::UserFoldersRoot()).filePath("plain");
    ASSERT_TRUE(TestSupport::WriteWholeFile(plain, "a file where a folder should be"));
    std::optional<TestSupport::ScopedEnvironment> noTrash;
    if (!trash) noTrash.emplace("XDG_DATA_HOME", plain + "/xdg");
    const QString folder = Folder(trash ? "shared-trash" : "shared");
    const QString path = QDir(folder).filePath("plan.twkd");
    LinesFile(path, 1000);
    const QByteArray whole = PartBytes(path);
    Ref<WDessin> d = OpenStopped(path);
    ASSERT_EQ(d->Dim_Liste, 255);
    for (int save = 0; save < 3; ++save) {
      Change(*d);
      if (save == 0) {
        ui->files.push_back(path);
        ui->answers.push_back(0);
      }
      ASSERT_TRUE(DocumentFile::Enregistre_Fichier(*d, false, false, false));
      EXPECT_TRUE(ui->files.empty());
      EXPECT_TRUE(PartHeld(PartFilesUnder(TestSupport::UserFoldersRoot()), whole)) << save;
    }
    EXPECT_EQ(d->file.MyFile->absoluteFilePath(), QFileInfo(path).absoluteFilePath());
    EXPECT_NE(PartBytes(path), whole);
  }
}

// The stop is told as a stop, with what was read of what the file counts;
// damage keeps its own words.
TEST_F(ReadInPartTest, AStopIsToldAsAStop) {
  const QString path = QDir(Folder("told")).filePath("plan.twkd");
  LinesFile(path, 1000);
  ui->messages.clear();
  Ref<WDessin> d = OpenStopped(path);
  EXPECT_TRUE(d->file.Read_Stopped);
  ASSERT_EQ(ui->messages.size(), 1);
  EXPECT_EQ(ui->messages[0],
            "plan.twkd\rThe reading was stopped after 255 of the 1,000 objects: the drawing "
            "holds what was read before the stop, and the file is left as it is.");
  EXPECT_EQ(DocumentFile::Read_Stop_Text(0, 1000),
            "The reading was stopped before its first object: the drawing holds none of the "
            "file's objects.");
  EXPECT_EQ(DocumentFile::Read_Stop_Text(63'743, 0),
            "The reading was stopped after 63,743 of the objects: the drawing holds what was read "
            "before the stop, and the file is left as it is.");
  // Read whole, it says nothing; damaged, it says damage.
  ui->messages.clear();
  Ref<WDessin> whole = Open(path, true);
  EXPECT_FALSE(whole->file.Read_Incomplete);
  EXPECT_TRUE(ui->messages.isEmpty());
  Ref<WDessin> cut = Open(TestSupport::Fixture("damaged/cut-in-objects.twkd"), true);
  ASSERT_EQ(ui->messages.size(), 1);
  EXPECT_TRUE(ui->messages[0].startsWith(
      "cut-in-objects.twkd\rThis document is damaged or incomplete: 2 objects were read."));
}

// A file read to its end that only lacks what every writer writes after
// its objects holds nothing the drawing does not: its save asks nothing.
TEST_F(ReadInPartTest, OnlyAFileWithMoreThanTheDrawingCountsAsReadInPart) {
  const struct {
    const char* fixture;
    bool inPart;
  } cases[] = {
      {"damaged/ends-after-objects.twkd", false},
      {"damaged/cut-in-objects.twkd", true},
      {"damaged/cut-in-last-record.twkd", true},
      {"damaged/cut-in-settings.twkd", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture);
    const QString path = QDir(Folder("fixtures")).filePath("plan.twkd");
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(TestSupport::Fixture(c.fixture), path));
    Ref<WDessin> d = Open(path, false);
    EXPECT_TRUE(d->file.Read_Incomplete);
    EXPECT_EQ(DocumentFile::Read_In_Part(*d), c.inPart);
    Change(*d);
    ui->messages.clear();
    EXPECT_EQ(DocumentFile::Enregistre_Fichier(*d, false, false, false), !c.inPart);
    EXPECT_EQ(ui->messages.isEmpty(), !c.inPart);
  }
}

// A file that lost only the line end after its end line (an editor or a
// mail that drops it) is the whole drawing: it opens without a word and its
// save writes over it. Cut inside its last line, it holds more than the
// drawing and is kept.
TEST_F(ReadInPartTest, AFileLackingOnlyItsLastLineEndSavesOverItself) {
  const struct {
    const char* what;
    qsizetype chopped;
    bool inPart;
  } cases[] = {{"its last line end lost", 1, false}, {"cut inside its last line", 3, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = QDir(Folder(c.what)).filePath("plan.twkd");
    LinesFile(path, 20);
    const QByteArray written = PartBytes(path);
    ASSERT_TRUE(written.endsWith("===\n"));
    ASSERT_TRUE(TestSupport::WriteWholeFile(path, written.chopped(c.chopped)));
    ui->messages.clear();
    Ref<WDessin> d = Open(path, true);
    EXPECT_EQ(d->Dim_Liste, 20);
    EXPECT_EQ(d->file.Read_Incomplete, c.inPart);
    EXPECT_EQ(DocumentFile::Read_In_Part(*d), c.inPart);
    EXPECT_EQ(ui->messages.isEmpty(), !c.inPart) << ui->messages.join("|").toStdString();
    Change(*d);
    ui->messages.clear();
    EXPECT_EQ(DocumentFile::Enregistre_Fichier(*d, false, false, false), !c.inPart);
    EXPECT_EQ(ui->messages.isEmpty(), !c.inPart) << ui->messages.join("|").toStdString();
    if (!c.inPart) {
      EXPECT_TRUE(PartBytes(path).endsWith("===\n"));
      EXPECT_EQ(Open(path, false)->Dim_Liste, 21);
    } else {
      EXPECT_EQ(PartBytes(path), written.chopped(c.chopped));
    }
  }
}

// On a disk that folds case, the file chosen under another case of its name
// is the file itself, and is asked about. Runs where such a disk is mounted
// and named (TARNWICK_TEST_FOLDED=folder on FAT, FAT through FUSE among
// them, which gives each name asked an inode of its own).
TEST_F(ReadInPartTest, TheFileChosenUnderAnotherCaseOfItsNameIsAskedAbout) {
  const QString folded = qEnvironmentVariable("TARNWICK_TEST_FOLDED");
  if (folded.isEmpty()) GTEST_SKIP() << "no folder on a disk that folds case named";
  const QString folder = QDir(folded).filePath("read-in-part");
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString path = QDir(folder).filePath("plan.twkd");
  QFile::remove(path);
  LinesFile(path, 1000);
  const QByteArray whole = PartBytes(path);
  Ref<WDessin> d = OpenStopped(path);
  ASSERT_TRUE(DocumentFile::Read_In_Part(*d));
  Change(*d);
  ui->questions.clear();
  ui->files.push_back(QDir(folder).filePath("PLAN.TWKD"));
  ui->answers.push_back(1);
  EXPECT_FALSE(DocumentFile::Enregistre_Fichier(*d, true, false, false));
  EXPECT_EQ(ui->questions, QStringList{"Replace \"PLAN.TWKD\" with this drawing?"});
  EXPECT_EQ(PartBytes(path), whole);
  QFile::remove(path);
}

}  // namespace
