// A large drawing's save is long work: it shows its progress as it writes
// the objects, and its stop, asked between two steps, leaves the file as it
// was and the drawing unsaved, with nothing to tell.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <algorithm>

#include "document/DrawingFixture.h"
#include "document/DocumentEdit.h"
#include "dxf/DXF_Export.h"
#include "dxf/DXF_Module.h"
#include "fileformat/DocumentFile.h"
#include "objects/Module1_Records.h"
#include "objects/Objet_Polygon.h"
#include "platform/WorkStop.h"
#include "support/Building.h"

namespace {

class SaveProgressTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    ASSERT_TRUE(dir.isValid());
    path = dir.filePath("plan.twkd");
    d = NewDrawing();
    for (int i = 0; i < 200; ++i) AddLine(i);
  }
  void TearDown() override {
    WorkStop::Stepped() = nullptr;
    DocumentFile::Save_Shown_From = shownFrom;
    DocumentFile::Save_Objects_Between_Steps = between;
    DrawingTest::TearDown();
  }
  void AddLine(int i) {
    TestSupport::Building(*d)->Add_Line(i, 0, i + 1, 50 + i, ObjectStyle{.width = 1});
    d->file.Fl_Fichiermodifie = true;
  }
  QByteArray Bytes() const {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  const std::int64_t shownFrom = DocumentFile::Save_Shown_From;
  const std::int64_t between = DocumentFile::Save_Objects_Between_Steps;
  QTemporaryDir dir;
  QString path;
  Ref<WDessin> d;
};

TEST_F(SaveProgressTest, ALargeDrawingsSaveStepsAndItsStopKeepsTheFile) {
  DocumentFile::Save_Objects_Between_Steps = 10;
  // The works seen, with the progress each step showed.
  QStringList titles;
  std::vector<std::pair<std::int64_t, std::int64_t>> progress;
  int stopAt = 0;
  WorkStop::Stepped() = [&](WorkStop& work) {
    if (titles.isEmpty() || titles.back() != work.Title()) titles << work.Title();
    progress.emplace_back(work.Done(), work.Total());
    if (static_cast<int>(progress.size()) == stopAt) work.Ask();
  };
  // Below the size shown as long work, the save takes no step.
  ui->files = {path};
  ASSERT_TRUE(DocumentFile::Enregistre_Fichier(*d, true, false, false));
  EXPECT_TRUE(progress.empty());

  DocumentFile::Save_Shown_From = 100;
  AddLine(200);
  ASSERT_TRUE(DocumentFile::Enregistre_Fichier(*d, false, false, false));
  EXPECT_EQ(titles, QStringList{"Saving \"plan.twkd\""});
  ASSERT_GE(progress.size(), 20u);
  for (std::size_t k = 0; k < progress.size(); ++k) {
    EXPECT_EQ(progress[k].second, d->Dim_Liste);
    if (k > 0) {
      EXPECT_GE(progress[k].first, progress[k - 1].first);
    }
  }
  const QByteArray saved = Bytes();
  const QStringList entries = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

  // Stopped at its third step: the file as it was, nothing beside it, the
  // drawing still to save, nothing said.
  AddLine(201);
  ui->messages.clear();
  progress.clear();
  stopAt = 3;
  EXPECT_FALSE(DocumentFile::Enregistre_Fichier(*d, false, false, false));
  EXPECT_EQ(progress.size(), 3u);
  EXPECT_EQ(Bytes(), saved);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), entries);
  EXPECT_TRUE(d->file.Fl_Fichiermodifie);
  EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join('|').toStdString();

  // The next save, not stopped, writes the drawing whole.
  progress.clear();
  stopAt = 0;
  ASSERT_TRUE(DocumentFile::Enregistre_Fichier(*d, false, false, false));
  EXPECT_FALSE(d->file.Fl_Fichiermodifie);
  EXPECT_NE(Bytes(), saved);
  EXPECT_TRUE(Bytes().contains("\n202\n"));
}

// One long outline is long work too: its record's writing steps as it goes,
// and a stop inside it leaves no file.
void SaveProgressTest_LongOutline(WDessin& d) {
  const Ref<Objet_Polygon> p = Objet_Dessin::Make<Objet_Polygon>(nullptr);
  p->LPointsX.clear();
  p->LPointsY.clear();
  for (int i = 0; i < 400000; ++i) {
    p->LPointsX.Append(0.123456789 * i);
    p->LPointsY.Append(i % 2 ? 500.987654321 : 0.5);
  }
  p->Min_Max();
  {
    DocumentEdit building(d, DocumentEdit::Quiet);
    building.Append(p);
  }
  d.Hierarchise_Objets(1);
}

TEST_F(SaveProgressTest, ALongOutlinesSaveStepsInsideItsRecord) {
  d = NewDrawing();
  SaveProgressTest_LongOutline(*d);
  DocumentFile::Save_Shown_From = 1000;
  // The first step comes before any record, the second inside the
  // outline's.
  int steps = 0;
  WorkStop::Stepped() = [&](WorkStop& work) {
    if (++steps == 2) work.Ask();
  };
  ui->files = {path};
  EXPECT_FALSE(DocumentFile::Enregistre_Fichier(*d, true, false, false));
  EXPECT_EQ(steps, 2);
  EXPECT_FALSE(QFileInfo::exists(path));
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
  EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join('|').toStdString();
}

// The outline's record is handed to the file in pieces: with a step every
// 64 KiB its writing takes a step for about each of them, the bytes are
// those of the record written whole, and a stop half-way through it leaves
// the file saved before as it was, nothing beside it.
TEST_F(SaveProgressTest, ALongOutlinesRecordIsWrittenInPiecesAndItsStopKeepsTheFile) {
  const long inPieces = Module1::Points_In_Pieces_From;
  const qint64 bytesBetween = DocumentFile::Save_Bytes_Between_Steps;
  struct Back {
    long inPieces;
    qint64 bytesBetween;
    ~Back() {
      Module1::Points_In_Pieces_From = inPieces;
      DocumentFile::Save_Bytes_Between_Steps = bytesBetween;
    }
  } back{inPieces, bytesBetween};
  d = NewDrawing();
  SaveProgressTest_LongOutline(*d);
  d->file.Fl_Fichiermodifie = true;
  // The record whole, as the string form has it (and saves wrote it).
  const QByteArray record = d->Liste_Objet[1]->Return_As_String().toUtf8();
  ASSERT_GT(record.size(), qint64{4} << 20);
  DocumentFile::Save_Shown_From = 1000;
  DocumentFile::Save_Bytes_Between_Steps = 64 << 10;
  std::int64_t steps = 0, stopAt = 0;
  // The progress shown goes on through the record: the outline weighs one
  // and its points by sixteen.
  std::vector<std::int64_t> done;
  WorkStop::Stepped() = [&](WorkStop& work) {
    EXPECT_EQ(work.Total(), 1 + 400000 / 16);
    done.push_back(work.Done());
    if (++steps == stopAt) work.Ask();
  };
  ui->files = {path};
  ASSERT_TRUE(DocumentFile::Enregistre_Fichier(*d, true, false, false));
  const QByteArray saved = Bytes();
  ASSERT_TRUE(saved.contains(record));
  const std::int64_t pieces = 400000 / Module1::Points_A_Piece;
  EXPECT_GE(steps, pieces);
  EXPECT_LE(steps, record.size() / DocumentFile::Save_Bytes_Between_Steps + pieces + 8);
  EXPECT_TRUE(std::is_sorted(done.begin(), done.end()));
  EXPECT_GT(std::count_if(done.begin(), done.end(),
                          [](std::int64_t n) { return n > 0 && n < 1 + 400000 / 16; }),
            pieces);

  // Written whole, the file is the same.
  Module1::Points_In_Pieces_From = 1L << 30;
  const std::int64_t piecedSteps = steps;
  steps = 0;
  d->file.Fl_Fichiermodifie = true;
  ASSERT_TRUE(DocumentFile::Enregistre_Fichier(*d, false, false, false));
  EXPECT_EQ(Bytes(), saved);
  EXPECT_LT(steps, piecedSteps);
  Module1::Points_In_Pieces_From = inPieces;

  // Changed, then stopped half-way through the record.
  const QStringList entries = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
  {
    DocumentEdit edit(*d);
    d->Liste_Objet[1]->LPointsX[7] = 1234.5;
    edit.Object_Touched(1);
  }
  ui->messages.clear();
  steps = 0;
  stopAt = piecedSteps / 2;
  EXPECT_FALSE(DocumentFile::Enregistre_Fichier(*d, false, false, false));
  EXPECT_EQ(steps, stopAt);
  EXPECT_EQ(Bytes(), saved);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), entries);
  EXPECT_TRUE(d->file.Fl_Fichiermodifie);
  EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join('|').toStdString();
}

// Its DXF export alike: shown as long work, stepped as its text grows; a
// stop leaves no file and nothing said, and the export not stopped writes
// it whole.
TEST_F(SaveProgressTest, ALongOutlinesDxfExportStepsAndItsStopLeavesNoFile) {
  d = NewDrawing();
  SaveProgressTest_LongOutline(*d);
  DXF_Module::Fl_AllLayers = true;
  const QString dxf = dir.filePath("plan.dxf");
  QStringList titles;
  int steps = 0, stopAt = 0;
  WorkStop::Stepped() = [&](WorkStop& work) {
    if (titles.isEmpty() || titles.back() != work.Title()) titles << work.Title();
    if (++steps == stopAt) work.Ask();
  };
  // Below the size shown as long work: no step.
  EXPECT_TRUE(DXF_Module::DXF_Write_File(*d, dxf));
  EXPECT_EQ(steps, 0);
  ASSERT_TRUE(QFile::remove(dxf));

  DocumentFile::Save_Shown_From = 1000;
  stopAt = 2;
  ui->messages.clear();
  EXPECT_FALSE(DXF_Module::DXF_Write_File(*d, dxf));
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(titles, QStringList{"Saving \"plan.dxf\""});
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
  EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join('|').toStdString();

  steps = 0;
  stopAt = 0;
  EXPECT_TRUE(DXF_Module::DXF_Write_File(*d, dxf));
  EXPECT_GE(steps, 2);
  QFile f(dxf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().endsWith("EOF\n\n"));
}

}  // namespace
