// The composed line's document record, read back from memory, and the
// library's model files.
#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTextStream>

#include "core/FactoryDefaults.h"
#include "core/Module1.h"
#include "document/DrawingFixture.h"
#include "fileformat/ComposedLineFiles.h"
#include "fileformat/DocumentFile.h"
#include "fileformat/DocumentReader.h"
#include "objects/Objet_ComposedLine.h"
#include "objects/Objet_Line.h"
#include "platform/Folders.h"
#include "platform/Trash.h"
#include "support/Building.h"
#include "support/LooseObjects.h"
#include "support/TestSupport.h"

namespace {

using TestSupport::LooseLine;

// The line (0, 0)-(100, 0) over the segment (0, 0)-(10, 0), option 2.
Ref<Objet_ComposedLine> ExampleLine() {
  auto cl = Objet_Dessin::Make<Objet_ComposedLine>();
  // A piece and its option go in as a pair, because the two lists run in parallel by index. A
  // model with a piece but no option for it makes ComposedLineFiles::Save fail, as a later test
  // shows.
  cl->listObjects.Append(LooseLine(0, 0, 10, 0));
  cl->optionObjects.Append(2);
  cl->baseLength = 10;
  cl->largDrawnCL = 4;
  cl->Ep_Trait = 1;
  cl->Ech_Obj = 1;
  cl->CLine = 7;
  cl->Num_Layer = 0;
  // Only the far end's x is set here; with the model's length of 10 this makes a line ten models
  // long. Min_Max comes last, once the points and the width are in place.
  cl->LPointsX[1] = 100;
  cl->Min_Max();
  return cl;
}

QByteArray RecordOf(Objet_Dessin& o) {
  QByteArray bytes;
  {
    // The stream lives in its own block because QTextStream buffers what it is given: its
    // destructor flushes the rest into bytes, so the array is complete before it is returned.
    QTextStream stream(&bytes);
    o.Fichier_Texte2(stream);
  }
  return bytes;
}

class ComposedLineFilesTest : public DrawingTest {
 protected:
  // Reads one record into the drawing.
  void ReadRecord(WDessin& d, QByteArray bytes) {
    // QBuffer keeps a pointer to the array and does not own it. The by-value parameter gives it an
    // array that outlives the buffer and leaves the caller's record untouched.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    DocumentReader in(buffer);
    TestSupport::Building::Run(d, [&] { DocumentFile::Text_To_Object2(d, in, 1, 5.3); });
  }

  // Google Test builds a new fixture for each test, so each one starts with its own empty folder,
  // which is deleted with its contents when the fixture goes.
  QTemporaryDir dir;
};

}  // namespace

TEST_F(ComposedLineFilesTest, TheRecordCarriesTheModelAndReadsBackFromMemory) {
  const auto cl = ExampleLine();
  const QByteArray record = RecordOf(*cl);
  const QList<QByteArray> lines = record.split('\n');
  // A fatal check, since the indexes below would run past the end of a shorter record.
  ASSERT_GE(lines.size(), 12);
  EXPECT_EQ(lines[0], "1 15");
  // The 10 is the base length, the 1 after it the count of pieces and the 4 the drawn width. The
  // damaged-record test edits this very text.
  EXPECT_EQ(lines[1], "1 10 1 4");
  // A piece's own text spans several lines, while the record gives the model one line. Its line
  // ends are therefore written as an escape; a raw one would split the model over several record
  // lines.
  const QByteArray modelText =
      LooseLine(0, 0, 10, 0)->Return_As_String().toUtf8().replace("\n", "\\&&13\\");
  EXPECT_EQ(lines[2], "1 " + modelText);
  EXPECT_TRUE(lines[2].endsWith("\\&&13\\"));
  // The record ends with a line end, so split leaves an empty last element and the last real line
  // is the one before it. Its 2 is the option of the single piece.
  EXPECT_EQ(lines[lines.size() - 2], "0 2");

  // No file is written to read the model back.
  Ref<WDessin> d = NewDrawing();
  // A plain line goes in first, so the test also shows that a read appends: the list counts from
  // 1, and the composed line must land at place 2 with the first object still there.
  TestSupport::Building(*d)->Add_Line(0, 0, 1, 1, ObjectStyle{});
  ReadRecord(*d, record);
  ASSERT_EQ(d->Dim_Liste, 2);
  const auto back = d->Liste_Objet[2].as<Objet_ComposedLine>();
  ASSERT_TRUE(back);
  ASSERT_EQ(back->listObjects.Count(), 1);
  EXPECT_EQ(back->listObjects[0]->Return_As_String(), LooseLine(0, 0, 10, 0)->Return_As_String());
  EXPECT_EQ(back->optionObjects.vec(), (std::vector<std::int64_t>{2}));
  EXPECT_EQ(back->baseLength, 10);
  EXPECT_EQ(back->largDrawnCL, 4);
  // The line is 100 long and the model 10, so its one piece is drawn 100 / 10 = 10 times.
  EXPECT_EQ(back->drawnObjects.Count(), 10);
  // Writing the object again covers the fields that have no check of their own above.
  EXPECT_EQ(RecordOf(*back), record);
  EXPECT_FALSE(QFile::exists(QDir(Folders::Temporary()).filePath("myTempFile")));
}

// Each case spoils one spot of a good record. The object must still be added, with as many options
// as pieces and a finite length, whatever the record claims.
TEST_F(ComposedLineFilesTest, DamagedCountsReadWhatIsThere) {
  const QByteArray good = RecordOf(*ExampleLine());
  // The member objects is the count expected of both lists. A huge count stops at the one piece
  // present, a negative one gives none, and a missing option is filled in so that the lists stay
  // equal.
  struct Case {
    const char* name;
    QByteArray from, to;
    long objects;
  } cases[] = {
      {"a count beyond the model", "1 10 1 4", "1 10 999999999999 4", 1},
      {"the largest count a file can hold", "1 10 1 4", "1 10 9223372036854775807 4", 1},
      {"a negative count", "1 10 1 4", "1 10 -5 4", 0},
      {"options missing", "\n0 2\n", "\n0\n", 1},
      {"a length that is no number", "1 10 1 4", "1 nan 1 4", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<WDessin> d = NewDrawing();
    QByteArray bytes = good;
    // The replace does nothing when its text is not found, so each from must match what the writer
    // gives for ExampleLine; a change to that line or to the record's layout has to be carried
    // over to the cases.
    bytes.replace(c.from, c.to);
    ReadRecord(*d, bytes);
    ASSERT_EQ(d->Dim_Liste, 1);
    const auto cl = d->Liste_Objet[1].as<Objet_ComposedLine>();
    ASSERT_TRUE(cl);
    EXPECT_EQ(cl->listObjects.Count(), c.objects);
    EXPECT_EQ(cl->optionObjects.Count(), c.objects);
    // Number parsers commonly accept the word nan, so a successful parse alone would not keep it
    // out of the length.
    EXPECT_TRUE(std::isfinite(cl->baseLength));
  }
}

TEST_F(ComposedLineFilesTest, SavingReopeningAndSavingAgainGiveTheSameFile) {
  Ref<WDessin> d = NewDrawing();
  TestSupport::Building(*d)->Add_ComposedLine(ExampleLine(), 0, 0, 100, 0,
                                              ObjectStyle{.lineColour = 7});
  d->Hierarchise_Objets(1);
  QBuffer first;
  first.open(QIODevice::WriteOnly);
  ASSERT_TRUE(DocumentFile::Write_Document(*d, first, false));
  Ref<WDessin> reopened = NewDrawing();
  // This buffer reads straight from the first one's array, so first must stay alive and unchanged
  // until the drawing has been read.
  QBuffer in(&first.buffer());
  in.open(QIODevice::ReadOnly);
  DocumentFile::Open_Device(*reopened, in, false);
  ASSERT_EQ(reopened->Dim_Liste, 1);
  QBuffer second;
  second.open(QIODevice::WriteOnly);
  ASSERT_TRUE(DocumentFile::Write_Document(*reopened, second, false));
  EXPECT_EQ(second.data(), first.data());
}

// Twelve is enough to reach two-digit numbers: sorted by name, CompositeLine10 comes before
// CompositeLine2, so a load in name order would mix the models up.
TEST_F(ComposedLineFilesTest, TwelveModelsComeBackInTheirOrder) {
  ComposedLineFiles::Library library;
  for (int p = 0; p < 12; ++p) {
    auto m = Objet_Dessin::Make<Objet_ComposedLine>();
    // The lengths run from 10 to 21 without a repeat, so a model that comes back in another's
    // place shows.
    m->baseLength = 10 + p;
    // The models hold one, two or three pieces in turn: p = 5 gives 5 % 3 = 2, so k runs from 0 to
    // 2 and the options are 0, 1 and 2.
    for (int k = 0; k <= p % 3; ++k) {
      m->listObjects.Append(LooseLine(0, k, 10 + p, k));
      m->optionObjects.Append(k);
    }
    library.Append(m);
  }
  const QString folder = QDir(dir.path()).filePath("CompositeLines");
  ASSERT_TRUE(ComposedLineFiles::Save(folder, library));
  EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 12);
  const auto back = ComposedLineFiles::Load(folder);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->Count(), 12);
  for (long p = 0; p < 12; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ((*back)[p]->baseLength, 10 + p);
    EXPECT_EQ((*back)[p]->optionObjects.vec(), library[p]->optionObjects.vec());
    // Comparing the file text takes in the pieces as well, which the two checks above do not look
    // at.
    EXPECT_EQ(ComposedLineFiles::ModelFileText(*(*back)[p]),
              ComposedLineFiles::ModelFileText(*library[p]));
  }
}

// A model file with a piece beyond the largest coordinate is another model:
// it is left out, the others load, and one message names it and the count.
TEST_F(ComposedLineFilesTest, AModelBeyondTheLargestCoordinateIsLeftOutAndTold) {
  const QString folder = QDir(dir.path()).filePath("CompositeLines");
  ComposedLineFiles::Library library;
  // The model to be spoiled stands between two good ones, so a load that closed the gap would
  // show. Its 34567 is a number that is easy to find in the file's text.
  for (const double far : {7.0, 34567.0, 9.0}) {
    auto m = Objet_Dessin::Make<Objet_ComposedLine>();
    m->baseLength = far;
    m->listObjects.Append(LooseLine(0, 0, far, 0));
    m->optionObjects.Append(1);
    library.Append(m);
  }
  ASSERT_TRUE(ComposedLineFiles::Save(folder, library));
  // File numbers start at 0, so this is the second model, the one with 34567.
  const QString path = QDir(folder).filePath("CompositeLine1");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The number stands both in the model's length and in its piece's end, and both become 1e13. The
  // message still counts 1, since it counts objects and not numbers.
  const QByteArray text = file.readAll().replace("34567", "1e13");
  file.close();
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(text);
  // QFile buffers its writes, so the file has to be closed before Load reads it by its path.
  file.close();
  ui->messages.clear();
  const auto loaded = ComposedLineFiles::Load(folder);
  ASSERT_TRUE(loaded);
  // Its number holds no model: the next one keeps its own.
  ASSERT_EQ(loaded->Count(), 3);
  EXPECT_EQ((*loaded)[0]->baseLength, 7);
  // A null entry holds the place of the model left out, so code that walks a loaded library has to
  // expect one.
  EXPECT_FALSE((*loaded)[1]);
  EXPECT_EQ((*loaded)[2]->baseLength, 9);
  ASSERT_EQ(ui->messages.size(), 1);
  EXPECT_EQ(ui->messages[0], QDir::toNativeSeparators(path) +
                                 "\rThis model file is damaged: it holds no composed-line "
                                 "model the program can read.\rObjects whose coordinates are "
                                 "out of range: 1\rThe "
                                 "model was left out, and its file is left as it is.");
}

// Bytes no number has in a model file's own lines (its length, its count,
// an option after the records) make another model: it is left out and told.
TEST_F(ComposedLineFilesTest, AModelWithAStrayByteInItsOwnLinesIsLeftOutAndTold) {
  const QString folder = QDir(dir.path()).filePath("CompositeLines");
  ComposedLineFiles::Library library;
  auto m = Objet_Dessin::Make<Objet_ComposedLine>();
  m->baseLength = 7;
  m->listObjects.Append(LooseLine(0, 0, 7, 0));
  m->optionObjects.Append(1);
  library.Append(m);
  ASSERT_TRUE(ComposedLineFiles::Save(folder, library));
  const QString path = QDir(folder).filePath("CompositeLine0");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = file.readAll().split('\n');
  file.close();
  // This check and the next pin down the layout that the cases index: the length first, then the
  // count, and the last option just before the final line end.
  ASSERT_EQ(lines.first(), "7");
  ASSERT_EQ(lines[lines.size() - 2], "1");  // the option, before the last line end
  struct Case {
    const char* what;
    qsizetype line;
    QByteArray text;
  };
  const std::vector<Case> cases = {
      {"a letter in the length", 0, "7x"},
      {"a blank count", 1, " "},
      {"a letter in an option", lines.size() - 2, "1q"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starting from the good lines each time keeps the damage to one line per case. The empty last
    // element makes join put the final line end back.
    QList<QByteArray> changed = lines;
    changed[c.line] = c.text;
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(changed.join('\n'));
    file.close();
    ui->messages.clear();
    const auto loaded = ComposedLineFiles::Load(folder);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->Count(), 1);
    EXPECT_FALSE((*loaded)[0]);
    EXPECT_EQ(
        ui->messages,
        QStringList{QDir::toNativeSeparators(path) +
                    "\rThis model file is damaged: it holds no composed-line model the program can "
                    "read.\rSome "
                    "of its numbers are blank or hold characters that no number has: the "
                    "model was left out, and its file is left as it is."});
  }
  // The file left out is the user's: no model is saved over it, and the
  // save says why.
  const QByteArray damaged = TestSupport::ReadWholeFile(path);
  // Two failed reads would both give empty bytes and pass the comparison further down, so the file
  // must be seen to hold something first.
  ASSERT_FALSE(damaged.isEmpty());
  auto other = Objet_Dessin::Make<Objet_ComposedLine>();
  other->baseLength = 9;
  other->listObjects.Append(LooseLine(0, 0, 9, 0));
  other->optionObjects.Append(1);
  ComposedLineFiles::Library next;
  // The new library's only model would take number 0, the very file that the last load left out.
  // The save has to refuse it rather than pick another number.
  next.Append(other);
  ui->messages.clear();
  EXPECT_FALSE(ComposedLineFiles::Save(folder, next));
  EXPECT_EQ(
      ui->messages,
      QStringList{"The composed-line models were not saved: \"" + QDir::toNativeSeparators(folder) +
                  "\" cannot be written: \"CompositeLine0\" there: it is a file the start "
                  "could not read as a model, and it is left as it is."});
  EXPECT_EQ(TestSupport::ReadWholeFile(path), damaged);
  // Moving the damaged file to the trash to free its name would also count as touching it.
  EXPECT_TRUE(QDir(Trash::HomeTrash() + "/files").isEmpty());
}

TEST_F(ComposedLineFilesTest, UnreadableFilesAreSkippedAndAFailedSaveKeepsTheFolder) {
  const QString folder = QDir(dir.path()).filePath("CompositeLines");
  ComposedLineFiles::Library library;
  auto good = Objet_Dessin::Make<Objet_ComposedLine>();
  good->baseLength = 7;
  good->listObjects.Append(LooseLine(0, 0, 7, 0));
  good->optionObjects.Append(1);
  library.Append(good);
  library.Append(good);
  ASSERT_TRUE(ComposedLineFiles::Save(folder, library));

  // A folder, a link and a file of another name are no model files.
  QDir(folder).mkdir("CompositeLine5");
  // The link leads to a good model, so following it would add one. The count of 2 below also shows
  // that skipped entries reserve no number, unlike a damaged model file, which keeps its place as
  // a null entry.
  QFile::link(QDir(folder).filePath("CompositeLine0"), QDir(folder).filePath("CompositeLine7"));
  QFile other(QDir(folder).filePath("notes.txt"));
  ASSERT_TRUE(other.open(QIODevice::WriteOnly));
  other.write("3\n1\n");
  other.close();
  auto loaded = ComposedLineFiles::Load(folder);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->Count(), 2);

  // A model whose options are short fails part-way: the folder stays whole.
  auto bad = Objet_Dessin::Make<Objet_ComposedLine>();
  // One piece and no option. It is saved between two good models, so a save that wrote as it went
  // would already have changed the folder when it failed.
  bad->listObjects.Append(LooseLine(0, 0, 1, 0));
  ComposedLineFiles::Library broken;
  broken.Append(good);
  broken.Append(bad);
  broken.Append(good);
  EXPECT_FALSE(ComposedLineFiles::Save(folder, broken));
  loaded = ComposedLineFiles::Load(folder);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->Count(), 2);
  EXPECT_FALSE(QFileInfo::exists(folder + ".new"));

  // An empty library comes back empty; no folder keeps the library as it is.
  ASSERT_TRUE(ComposedLineFiles::Save(folder, {}));
  loaded = ComposedLineFiles::Load(folder);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->Count(), 0);
  // A missing folder gives no library at all, while the emptied folder above gives one with no
  // models. Callers can tell the two apart by testing the optional.
  EXPECT_FALSE(ComposedLineFiles::Load(QDir(dir.path()).filePath("none")));
}

// A drawing at 1/50 whose last record is a composed line opens at 1/50:
// the model's own records, at 1/1, leave the drawing's scale alone, and new
// objects take the drawing's scale.
TEST_F(ComposedLineFilesTest, AComposedLineLastInTheFileKeepsTheDrawingsScale) {
  Ref<WDessin> d = NewDrawing();
  d->file.w_Data_Prefs->echelle = 50;
  // The scale is set both in the drawing's preferences and on the layer before anything is added;
  // the check on Ech_Obj below confirms that the composed line took 50 although ExampleLine made
  // it at 1.
  d->drawing.Tab_Layers[0]->Scale = 50;
  TestSupport::Building(*d)->Add_Line(0, 0, 50, 0, ObjectStyle{.width = 1});
  TestSupport::Building(*d)->Add_ComposedLine(ExampleLine(), 0, 10, 100, 10,
                                              ObjectStyle{.lineColour = 7});
  d->Hierarchise_Objets(1);
  ASSERT_EQ(d->Liste_Objet[2]->Ech_Obj, 50);
  const QString path = dir.filePath("scale.twkd");
  {
    // The block closes the file, which flushes it to disk, before it is opened again for reading.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(DocumentFile::Write_Document(*d, file, false));
  }
  Ref<WDessin> reopened = NewDrawing();
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    DocumentFile::Open_Device(*reopened, file, false);
  }
  ASSERT_EQ(reopened->Dim_Liste, 2);
  EXPECT_EQ(reopened->file.w_Data_Prefs->echelle, 50);
  const auto* cl = dynamic_cast<const Objet_ComposedLine*>(reopened->Liste_Objet[2].get());
  ASSERT_NE(cl, nullptr);
  EXPECT_EQ(cl->Ech_Obj, 50);
  ASSERT_EQ(cl->listObjects.Count(), 1);
  // The piece keeps its own 1/1 inside a line at 1/50, so both scales must survive the same read.
  EXPECT_EQ(cl->listObjects[0]->Ech_Obj, 1);
  // A newly added object reveals the scale the drawing is left with after opening: had the model's
  // records changed it, this line would come out at 1.
  TestSupport::Building(*reopened)->Add_Line(0, 20, 50, 20, ObjectStyle{.width = 1});
  EXPECT_EQ(reopened->Liste_Objet[reopened->Dim_Liste]->Ech_Obj, 50);
}

// The factory models, saved at the first quit, come back as the same bytes
// at every later quit: a load loses or moves nothing, the text's included.
TEST_F(ComposedLineFilesTest, TheFactoryModelsSaveLoadAndSaveAsTheSameBytes) {
  ComposedLineFiles::Library factory;
  {
    // The table is shared by the whole program, so its content is set aside, cleared for the
    // factory models and put back. The count is checked after the block, so a failure there cannot
    // leave the table changed.
    const ComposedLineFiles::Library kept = Module1::Tab_ComposedLines;
    Module1::Tab_ComposedLines.clear();
    FactoryDefaults::Init_ComposedLines();
    factory = Module1::Tab_ComposedLines;
    Module1::Tab_ComposedLines = kept;
  }
  ASSERT_EQ(factory.Count(), 8);
  const QString folder = QDir(dir.path()).filePath("CompositeLines");
  ASSERT_TRUE(ComposedLineFiles::Save(folder, factory));
  const auto back = ComposedLineFiles::Load(folder);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->Count(), factory.Count());
  for (long p = 0; p < factory.Count(); ++p) {
    SCOPED_TRACE(p);
    // As std::string, differing texts of several lines are reported by Google Test as a readable
    // diff.
    EXPECT_EQ(ComposedLineFiles::ModelFileText(*(*back)[p]).toStdString(),
              ComposedLineFiles::ModelFileText(*factory[p]).toStdString());
  }
  // A drawing's line over the labelled model keeps its model as well.
  Ref<WDessin> d = NewDrawing();
  TestSupport::Building(*d)->Add_ComposedLine(factory[0], 20, 100, 320, 100, ObjectStyle{});
  d->Hierarchise_Objets(1);
  QBuffer first;
  first.open(QIODevice::WriteOnly);
  ASSERT_TRUE(DocumentFile::Write_Document(*d, first, false));
  Ref<WDessin> reopened = NewDrawing();
  QBuffer in(&first.buffer());
  in.open(QIODevice::ReadOnly);
  DocumentFile::Open_Device(*reopened, in, false);
  ASSERT_EQ(reopened->Dim_Liste, 1);
  QBuffer second;
  second.open(QIODevice::WriteOnly);
  ASSERT_TRUE(DocumentFile::Write_Document(*reopened, second, false));
  EXPECT_EQ(second.data().toStdString(), first.data().toStdString());
}
