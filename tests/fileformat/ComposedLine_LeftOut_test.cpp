// The user's files in the models folder: a model file the start cannot read
// is left where and as it is, keeps its number (the models after it keep
// theirs) and is told by name and reason; a quit writes no model nobody
// changed, and only the file of a model the user deleted goes to the trash.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <map>

#include "core/FactoryDefaults.h"
#include "core/Module1.h"
#include "document/DrawingFixture.h"
#include "document/Pal_Composed_Lines.h"
#include "fileformat/ComposedLineFiles.h"
#include "objects/Objet_ComposedLine.h"
#include "platform/Trash.h"
#include "support/ScriptedServices.h"
#include "support/TestSupport.h"

namespace {

ComposedLineFiles::Library FactoryModels() {
  const ComposedLineFiles::Library kept = Module1::Tab_ComposedLines;
  Module1::Tab_ComposedLines.clear();
  FactoryDefaults::Init_ComposedLines();
  ComposedLineFiles::Library factory = Module1::Tab_ComposedLines;
  Module1::Tab_ComposedLines = kept;
  return factory;
}

QByteArray TextOf(const Ref<Objet_ComposedLine>& m) {
  return m ? ComposedLineFiles::ModelFileText(*m) : QByteArray("(no model)");
}

// Each file of a folder: its bytes and its inode, so that a file written
// again with the same bytes shows too.
using FolderState = std::map<QString, std::pair<QByteArray, quint64>>;

FolderState StateOf(const QString& folder) {
  FolderState state;
  for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
    struct stat st {};
    const QString path = folder + "/" + name;
    ::lstat(QFile::encodeName(path).constData(), &st);
    state[name] = {TestSupport::ReadWholeFile(path), static_cast<quint64>(st.st_ino)};
  }
  return state;
}

// What the trash holds: each item's bytes.
QList<QByteArray> Trashed() {
  QList<QByteArray> items;
  const QString files = Trash::HomeTrash() + "/files";
  for (const QString& name : QDir(files).entryList(QDir::Files | QDir::Hidden))
    items << TestSupport::ReadWholeFile(files + "/" + name);
  return items;
}

class LeftOutModelsTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    ASSERT_TRUE(dir.isValid());
    factory = FactoryModels();
    ASSERT_EQ(factory.Count(), 8);
  }
  void TearDown() override {
    Module1::Tab_ComposedLines = FactoryModels();
    Module1::selectedCL = 0;
    DrawingTest::TearDown();
  }
  QString Folder() const { return dir.filePath("CompositeLines"); }
  QString File(long n) const { return Folder() + "/CompositeLine" + QString::number(n); }
  // The factory models as the user's folder, then a later start that knows
  // nothing of it yet.
  void MakeFolder() {
    QDir(Folder()).removeRecursively();
    ASSERT_TRUE(ComposedLineFiles::Save(Folder(), factory));
    ComposedLineFiles::Forget();
  }
  // Loads the folder, as the start does; the messages of it.
  QStringList Start(std::optional<ComposedLineFiles::Library>& loaded) {
    ui->messages.clear();
    loaded = ComposedLineFiles::Load(Folder());
    return ui->messages;
  }

  QTemporaryDir dir;
  ComposedLineFiles::Library factory;
};

}  // namespace

// Random bytes, NUL bytes, a good model followed by 20 MB or a part of one,
// as the last model's number or one between the others: the file is told by name and
// reason, its number holds no model and no other model moves, and a quit
// then leaves every file of the folder as it was, byte for byte, and puts
// nothing in the trash. A new model takes the number after the last.
TEST_F(LeftOutModelsTest, AFileTheStartCannotReadKeepsItsNumberAndStaysAsItIs) {
  QRandomGenerator random(140);
  QByteArray noise(4096, '\0');
  for (char& c : noise) c = static_cast<char>(random.bounded(256));
  const QString damaged =
      "\rThis model file is damaged: it holds no composed-line model the program can "
      "read.\rSome of its numbers are "
      "blank or hold characters that no number has: the model was left out, and its file is "
      "left as it is.";
  const QString tooLarge = "\rIt is larger than the " +
                           QLocale().formattedDataSize(ComposedLineFiles::kMaxFileBytes) +
                           " a model file may hold: the model was left out, and its file is "
                           "left as it is.";
  const QByteArray large = TextOf(factory[1]) + QByteArray(20 << 20, 'x');
  const auto cut = [&](qsizetype size) { return TextOf(factory[3]).left(size); };
  const QString partCut =
      "\rThis model file is damaged: it holds no composed-line model the program can "
      "read.\rIt ends before its model does: the model was left out, and its file is left as it "
      "is.";
  struct Case {
    const char* what;
    long number;
    QByteArray bytes;
    QString told;
  };
  const std::vector<Case> cases = {
      {"random bytes after the last", 8, noise, damaged},
      {"NUL bytes after the last", 8, QByteArray(4096, '\0'), damaged},
      {"a good model and 20 MB after the last", 8, large, tooLarge},
      {"random bytes between the others", 3, noise, damaged},
      {"NUL bytes between the others", 3, QByteArray(4096, '\0'), damaged},
      {"a good model and 20 MB between the others", 3, large, tooLarge},
      // Only a part of a model: taken, the next change would write it over
      // the whole file.
      {"a model cut inside its records", 3, cut(TextOf(factory[3]).size() / 2), partCut},
      {"a model cut after its records", 3, cut(TextOf(factory[3]).lastIndexOf('\n', -3) + 1),
       partCut},
      {"a piece of a kind no writer writes", 3, "10\n2\n999\n1\n2\n3\n0\n0\n",
       "\rThis model file is damaged: it holds no composed-line model the program can "
       "read.\rA piece of it is of a kind this program does not know: the model was left out, "
       "and its file is left as it is."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeFolder();
    ASSERT_TRUE(TestSupport::WriteWholeFile(File(c.number), c.bytes));
    const long count = std::max(8L, c.number + 1);
    auto expectLayout = [&](const ComposedLineFiles::Library& library) {
      ASSERT_EQ(library.Count(), count);
      for (long k = 0; k < count; ++k) {
        SCOPED_TRACE(k);
        if (k == c.number)
          EXPECT_FALSE(library[k]);
        else
          EXPECT_EQ(TextOf(library[k]), TextOf(factory[k]));
      }
    };

    std::optional<ComposedLineFiles::Library> loaded;
    EXPECT_EQ(Start(loaded), QStringList{QDir::toNativeSeparators(File(c.number)) + c.told});
    ASSERT_TRUE(loaded);
    expectLayout(*loaded);

    // The quit: nothing was changed, so nothing is written or moved.
    const FolderState before = StateOf(Folder());
    ui->messages.clear();
    ASSERT_TRUE(ComposedLineFiles::Save(Folder(), *loaded));
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_TRUE(StateOf(Folder()) == before);
    EXPECT_TRUE(Trashed().isEmpty());

    // The next start finds the same; a model added then takes the number
    // after the last, and the file left out stays as it is.
    ComposedLineFiles::Forget();
    EXPECT_EQ(Start(loaded).size(), 1);
    ASSERT_TRUE(loaded);
    expectLayout(*loaded);
    loaded->Append(factory[5]);
    ASSERT_TRUE(ComposedLineFiles::Save(Folder(), *loaded));
    EXPECT_EQ(TestSupport::ReadWholeFile(File(count)), TextOf(factory[5]));
    EXPECT_TRUE(TestSupport::ReadWholeFile(File(c.number)) == c.bytes);
    EXPECT_TRUE(Trashed().isEmpty());
  }
}

// Model files numbered past the library's places are told in one line with
// their count and numbers and the first few names, however many there are;
// each stays as it is.
TEST_F(LeftOutModelsTest, FilesPastTheLibrarysPlacesAreToldInOneLine) {
  const struct {
    std::vector<long> numbers;
    QString first;
    int named;
  } cases[] = {
      {{10000},
       "1 model file is numbered beyond the 10,000 places of the library (number 10000)"
       ": the model was left out, and its file is left as it is.",
       1},
      {{10000, 10001, 10002, 10003, 10004, 10005, 10006, 99999},
       "8 model files are numbered beyond the 10,000 places of the library (numbers 10000 to "
       "99999): the models were left out, and their files are left as they are.",
       5},
  };
  for (const auto& c : cases) {
    MakeFolder();
    for (const long n : c.numbers)
      ASSERT_TRUE(TestSupport::WriteWholeFile(File(n), TextOf(factory[1])));
    std::optional<ComposedLineFiles::Library> loaded;
    const QStringList told = Start(loaded);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Count(), 8);
    ASSERT_EQ(told.size(), 1);
    const QStringList lines = told[0].split('\r');
    EXPECT_EQ(lines[0], c.first);
    ASSERT_EQ(lines.size(), 1 + c.named + (int(c.numbers.size()) > c.named ? 1 : 0));
    for (int i = 0; i < c.named; ++i)
      EXPECT_EQ(lines[1 + i], QDir::toNativeSeparators(File(c.numbers[i])));
    for (const long n : c.numbers)
      EXPECT_EQ(TestSupport::ReadWholeFile(File(n)), TextOf(factory[1]));
    for (const long n : c.numbers) QFile::remove(File(n));
  }
}

// A file named as model files are but not as a save names them (a number
// with a leading zero, one of twenty digits, a signed one, one with letters
// after it) is told by name with the names a model file takes, and stays as
// it is; the models keep their numbers. A backup's name is none.
TEST_F(LeftOutModelsTest, AFileNamedAsNoSaveNamesAModelIsTold) {
  MakeFolder();
  const QString zero = Folder() + "/CompositeLine010";
  const QString long20 = Folder() + "/CompositeLine12345678901234567890";
  const QString minus = Folder() + "/CompositeLine-1";
  const QString letters = Folder() + "/CompositeLine7x";
  const QString backup = Folder() + "/CompositeLine3.bak";
  for (const QString& path : {zero, long20, minus, letters, backup})
    ASSERT_TRUE(TestSupport::WriteWholeFile(path, TextOf(factory[1])));
  std::optional<ComposedLineFiles::Library> loaded;
  const QStringList told = Start(loaded);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->Count(), 8);
  const QString why =
      "\rIts name is not one a model file takes (\"CompositeLine\" and the model's number, from "
      "0 to 9,999, without a leading zero): the model was left out, and its file is left as it is.";
  ASSERT_EQ(told.size(), 1);
  // In the order of their names.
  EXPECT_EQ(told[0], QDir::toNativeSeparators(minus) + why + "\r\r" +
                         QDir::toNativeSeparators(zero) + why + "\r\r" +
                         QDir::toNativeSeparators(long20) + why + "\r\r" +
                         QDir::toNativeSeparators(letters) + why);
  for (const QString& path : {zero, long20, minus, letters, backup})
    EXPECT_EQ(TestSupport::ReadWholeFile(path), TextOf(factory[1]));
}

// A model whose text holds bytes that are not UTF-8 keeps them as read, and
// is written again only once it is changed. A model deleted in the palette goes to the trash; the
// models after it move down one number each, over the number a file the
// start could not read keeps, and each unchanged one takes its own bytes
// there.
TEST_F(LeftOutModelsTest, DeletingAModelMovesTheOthersAroundTheNumbersTheyCannotTake) {
  MakeFolder();
  // Model 4: the labelled model whose label holds bytes that are not UTF-8.
  QByteArray labelled = TextOf(factory[0]);
  ASSERT_TRUE(labelled.contains("ABC"));
  labelled.replace("ABC",
                   "A\xFF\xFE"
                   "C");
  ASSERT_TRUE(TestSupport::WriteWholeFile(File(4), labelled));
  ASSERT_TRUE(TestSupport::WriteWholeFile(File(3), QByteArray(64, '\0')));
  std::optional<ComposedLineFiles::Library> loaded;
  EXPECT_EQ(Start(loaded).size(), 1);
  ASSERT_TRUE(loaded);
  ASSERT_EQ(loaded->Count(), 8);
  ASSERT_TRUE((*loaded)[4]);
  EXPECT_EQ(TextOf((*loaded)[4]), labelled);

  // A quit without a change: the file stays byte for byte.
  const FolderState before = StateOf(Folder());
  ASSERT_TRUE(ComposedLineFiles::Save(Folder(), *loaded));
  EXPECT_TRUE(StateOf(Folder()) == before);

  // Model 1 deleted: 2 takes 1, 4 takes 2, 3 stays the file's, 5 to 7 take
  // 4 to 6.
  Module1::Tab_ComposedLines = *loaded;
  Pal_Composed_Lines palette;
  palette.Event_Opening();
  palette.setSelectedCL(1);
  ASSERT_TRUE(palette.deleteEnabled);
  palette.Button3_Pressed();
  const ComposedLineFiles::Library after = Module1::Tab_ComposedLines;
  ASSERT_EQ(after.Count(), 7);
  EXPECT_FALSE(after[3]);
  ASSERT_TRUE(ComposedLineFiles::Save(Folder(), after));
  const FolderState saved = StateOf(Folder());
  std::vector<QByteArray> held;
  for (long n = 0; n < 8; ++n)
    held.push_back(saved.count("CompositeLine" + QString::number(n))
                       ? saved.at("CompositeLine" + QString::number(n)).first
                       : QByteArray("(none)"));
  const auto was = [&](long n) { return before.at("CompositeLine" + QString::number(n)).first; };
  EXPECT_TRUE(saved.at("CompositeLine0") == before.at("CompositeLine0"));
  EXPECT_TRUE(held[1] == was(2));
  EXPECT_TRUE(held[2] == labelled);
  EXPECT_TRUE(saved.at("CompositeLine3") == before.at("CompositeLine3"));
  EXPECT_TRUE(held[4] == was(5));
  EXPECT_TRUE(held[5] == was(6));
  EXPECT_TRUE(held[6] == was(7));
  EXPECT_EQ(held[7], "(none)");
  EXPECT_EQ(saved.size(), 7u);
  EXPECT_EQ(Trashed(), QList<QByteArray>{was(1)});

  // As the next start reads it: the numbers the palette gave.
  ComposedLineFiles::Forget();
  EXPECT_EQ(Start(loaded).size(), 1);
  ASSERT_TRUE(loaded);
  ASSERT_EQ(loaded->Count(), 7);
  for (long k = 0; k < 7; ++k) EXPECT_EQ(TextOf((*loaded)[k]), TextOf(after[k])) << k;

  // Changed, the model is written again (as the program writes its text),
  // in its place; nothing goes to the trash for it.
  (*loaded)[2]->baseLength += 10;
  ASSERT_TRUE(ComposedLineFiles::Save(Folder(), *loaded));
  EXPECT_EQ(TestSupport::ReadWholeFile(File(2)), TextOf((*loaded)[2]));
  EXPECT_EQ(Trashed().size(), 1);
}
