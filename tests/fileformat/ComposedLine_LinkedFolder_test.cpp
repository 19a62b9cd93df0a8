// The model library's folder beside the user's own files: a linked folder
// is read and written in place, the user's files and folders stay, what an
// earlier version's folder swap left beside it is read and never moved, and
// a save killed as a model takes its name leaves every model whole.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <chrono>
#include <csignal>
#include <functional>

#include "document/DrawingFixture.h"
#include "fileformat/ComposedLineFiles.h"
#include "objects/Objet_ComposedLine.h"
#include "platform/Trash.h"
#include "support/KilledWork.h"
#include "support/LooseObjects.h"
#include "support/ScriptedServices.h"
#include "support/TestSupport.h"

namespace {

using TestSupport::LooseLine;

// n models of lengths from + 1 to from + n, each one segment.
ComposedLineFiles::Library LinkedModels(int n, int from = 0) {
  ComposedLineFiles::Library library;
  for (int p = from + 1; p <= from + n; ++p) {
    auto m = Objet_Dessin::Make<Objet_ComposedLine>();
    m->baseLength = p;
    m->listObjects.Append(LooseLine(0, 0, p, 0));
    m->optionObjects.Append(1);
    library.Append(m);
  }
  return library;
}

std::vector<double> LinkedLengths(const std::optional<ComposedLineFiles::Library>& library) {
  std::vector<double> lengths;
  if (library)
    for (const Ref<Objet_ComposedLine>& m : *library) lengths.push_back(m->baseLength);
  return lengths;
}

void LinkedWrite(const QString& path, const QByteArray& bytes) {
  ASSERT_TRUE(TestSupport::WriteWholeFile(path, bytes));
}

QByteArray LinkedRead(const QString& path) { return TestSupport::ReadWholeFile(path); }

// Everything under folder, as relative paths in order, links not followed.
QString LinkedTree(const QString& folder) {
  QStringList all;
  QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) all << QDir(folder).relativeFilePath(it.next());
  all.sort();
  return all.join(' ');
}

class LinkedModelFolderTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    ASSERT_TRUE(dir.isValid());
    QDir().mkpath(At("app"));
  }
  QString At(const QString& name) const { return dir.filePath(name); }
  QString Folder() const { return At("app/CompositeLines"); }
  // The user's folder of 8 models and two files of their own.
  void MakeUsersFolder(const QString& path) {
    ASSERT_TRUE(ComposedLineFiles::Save(path, LinkedModels(8)));
    LinkedWrite(path + "/notes.txt", "my notes");
    LinkedWrite(path + "/sub/deep.txt", "deep");
  }

  QTemporaryDir dir;
};

// The names in the trash's files folder.
QStringList LinkedTrashed() {
  return QDir(Trash::HomeTrash() + "/files").entryList(QDir::Files | QDir::NoDotAndDotDot);
}

const char* const kUsersEight =
    "CompositeLine0 CompositeLine1 CompositeLine2 CompositeLine3 CompositeLine4 CompositeLine5 "
    "CompositeLine6 CompositeLine7 notes.txt sub sub/deep.txt";

}  // namespace

TEST_F(LinkedModelFolderTest, ALinkedFolderIsReadAndWrittenAndKeepsTheUsersFiles) {
  MakeUsersFolder(At("mine"));
  ASSERT_TRUE(QFile::link(At("mine"), Folder()));

  // Start: the user's models are shown; quit: they are written back there.
  const std::optional<ComposedLineFiles::Library> loaded = ComposedLineFiles::Load(Folder());
  EXPECT_EQ(LinkedLengths(loaded), (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8}));
  ASSERT_TRUE(ComposedLineFiles::Save(Folder(), *loaded));
  EXPECT_EQ(LinkedTree(At("mine")), kUsersEight);
  EXPECT_EQ(LinkedRead(At("mine/notes.txt")), "my notes");
  EXPECT_EQ(LinkedRead(At("mine/sub/deep.txt")), "deep");
  EXPECT_TRUE(QFileInfo(Folder()).isSymLink());
  EXPECT_EQ(LinkedTree(At("app")), "CompositeLines");

  // Fewer models: the files of the models no longer there go to the trash,
  // nothing else.
  ASSERT_TRUE(ComposedLineFiles::Save(Folder(), LinkedModels(3)));
  EXPECT_EQ(LinkedTree(At("mine")),
            "CompositeLine0 CompositeLine1 CompositeLine2 notes.txt sub sub/deep.txt");
  EXPECT_EQ(LinkedTrashed(), QStringList({"CompositeLine3", "CompositeLine4", "CompositeLine5",
                                          "CompositeLine6", "CompositeLine7"}));
  EXPECT_EQ(LinkedLengths(ComposedLineFiles::Load(Folder())), (std::vector<double>{1, 2, 3}));
  EXPECT_TRUE(ui->messages.isEmpty());
}

// What an earlier version's save left beside the folder, its ".new" and
// ".old" (folders of the user's now, or links to them), stays as it is.
TEST_F(LinkedModelFolderTest, FoldersBesideTheModelsFolderStayAsTheyAre) {
  ASSERT_TRUE(ComposedLineFiles::Save(Folder(), LinkedModels(2)));
  MakeUsersFolder(At("a"));
  MakeUsersFolder(Folder() + ".old");
  ASSERT_TRUE(QFile::link(At("a"), Folder() + ".new"));
  ASSERT_TRUE(ComposedLineFiles::Save(Folder(), LinkedModels(4)));
  EXPECT_EQ(LinkedTree(At("a")), kUsersEight);
  EXPECT_EQ(LinkedTree(Folder() + ".old"), kUsersEight);
  EXPECT_EQ(LinkedTree(Folder()), "CompositeLine0 CompositeLine1 CompositeLine2 CompositeLine3");
  EXPECT_TRUE(QFileInfo(Folder() + ".new").isSymLink());
  EXPECT_EQ(LinkedLengths(ComposedLineFiles::Load(Folder())), (std::vector<double>{1, 2, 3, 4}));
}

// A models folder the save cannot write keeps what it held, and one
// message says the session's models were not saved, naming the folder and
// what stopped it: a model's name there held by a folder of the user's, or
// a folder that cannot be written at all.
TEST_F(LinkedModelFolderTest, AFolderTheSaveCannotWriteIsNamed) {
  MakeUsersFolder(At("mine"));
  ASSERT_TRUE(QFile::link(At("mine"), Folder()));
  const QString linked = "The composed-line models were not saved: \"" +
                         QDir::toNativeSeparators(Folder()) + "\" (a link to \"" +
                         QDir::toNativeSeparators(At("mine")) + "\") cannot be written: ";
  ASSERT_TRUE(QDir().mkpath(At("mine/CompositeLine9/inside")));
  const QString withFolder =
      "CompositeLine0 CompositeLine1 CompositeLine2 CompositeLine3 CompositeLine4 CompositeLine5 "
      "CompositeLine6 CompositeLine7 CompositeLine9 CompositeLine9/inside notes.txt sub "
      "sub/deep.txt";
  ASSERT_EQ(LinkedTree(At("mine")), withFolder);
  EXPECT_FALSE(ComposedLineFiles::Save(Folder(), LinkedModels(10)));
  EXPECT_EQ(ui->messages,
            QStringList{linked + "\"CompositeLine9\" there: it is a folder, not a file."});
  EXPECT_EQ(LinkedTree(At("mine")), withFolder);
  EXPECT_EQ(LinkedLengths(ComposedLineFiles::Load(Folder())),
            (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8}));
  QDir(At("mine/CompositeLine9")).removeRecursively();

  // A link under a model's name is the user's: neither written through nor
  // replaced, and no model file changes.
  LinkedWrite(At("outside.txt"), "outside");
  ASSERT_TRUE(QFile::link(At("outside.txt"), At("mine/CompositeLine8")));
  ui->messages.clear();
  EXPECT_FALSE(ComposedLineFiles::Save(Folder(), LinkedModels(10, 20)));
  EXPECT_EQ(ui->messages,
            QStringList{linked + "\"CompositeLine8\" there: it is a link, which the program "
                                 "neither writes through nor replaces."});
  EXPECT_TRUE(QFileInfo(At("mine/CompositeLine8")).isSymLink());
  EXPECT_EQ(LinkedRead(At("outside.txt")), "outside");
  EXPECT_EQ(LinkedLengths(ComposedLineFiles::Load(Folder())),
            (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8}));
  QFile::remove(At("mine/CompositeLine8"));

  {
    TestSupport::UnwritableFolder locked(At("mine"));
    if (locked.Made()) {
      ui->messages.clear();
      EXPECT_FALSE(ComposedLineFiles::Save(Folder(), LinkedModels(2, 20)));
      ASSERT_EQ(ui->messages.size(), 1);
      EXPECT_TRUE(ui->messages[0].startsWith(linked)) << ui->messages[0].toStdString();
      EXPECT_EQ(LinkedTree(At("mine")), kUsersEight);
    }
  }
  // The program's own folder, which cannot be written.
  QFile::remove(Folder());
  ASSERT_TRUE(ComposedLineFiles::Save(Folder(), LinkedModels(2)));
  {
    TestSupport::UnwritableFolder locked(Folder());
    if (locked.Made()) {
      ui->messages.clear();
      EXPECT_FALSE(ComposedLineFiles::Save(Folder(), LinkedModels(3, 20)));
      ASSERT_EQ(ui->messages.size(), 1);
      EXPECT_TRUE(ui->messages[0].startsWith("The composed-line models were not saved: \"" +
                                             QDir::toNativeSeparators(Folder()) +
                                             "\" cannot be written: "))
          << ui->messages[0].toStdString();
    }
  }
  EXPECT_EQ(LinkedLengths(ComposedLineFiles::Load(Folder())), (std::vector<double>{1, 2}));
}

TEST_F(LinkedModelFolderTest, ANameHeldByNoFolderIsLeftAndNamed) {
  struct Case {
    const char* what;
    std::function<void()> make;
  };
  const std::vector<Case> cases = {
      {"a link to nowhere", [&] { QFile::link(At("gone"), Folder()); }},
      {"a link to a file",
       [&] {
         LinkedWrite(At("file"), "x");
         QFile::link(At("file"), Folder());
       }},
      {"a file", [&] { LinkedWrite(Folder(), "a file of the user's"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QDir(At("app")).removeRecursively();
    QDir().mkpath(At("app"));
    c.make();
    const QFileInfo before(Folder());
    ui->messages.clear();
    EXPECT_FALSE(ComposedLineFiles::Load(Folder()));
    EXPECT_FALSE(ComposedLineFiles::Save(Folder(), LinkedModels(2)));
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].contains(QDir::toNativeSeparators(Folder())));
    EXPECT_EQ(QFileInfo(Folder()).isSymLink(), before.isSymLink());
    EXPECT_EQ(LinkedTree(At("app")), "CompositeLines");
  }
  EXPECT_EQ(LinkedRead(Folder()), "a file of the user's");
}

// An earlier version saved the library into ".new" and swapped it in by
// renaming the folder to ".old": a start after a cut between those renames
// finds no models folder. The whole library beside it is read where it lies,
// nothing is moved, and the next quit writes the models folder anew.
TEST_F(LinkedModelFolderTest, AnEarlierVersionsCutSwapIsReadWhereItLies) {
  struct Case {
    const char* what;
    int fresh, old;  // models in ".new" and ".old"; 0 for none, -1 for a link
    std::vector<double> loaded;
  };
  const std::vector<double> nine = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  const std::vector<double> eight = {1, 2, 3, 4, 5, 6, 7, 8};
  const std::vector<Case> cases = {
      {"cut after the old folder was set aside", 9, 8, nine},
      {"only the old folder", 0, 8, eight},
      {"a first save cut while writing", 9, 0, {}},
      {"the old folder a link", 9, -1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QDir(At("app")).removeRecursively();
    QDir().mkpath(At("app"));
    if (c.fresh > 0) {
      ASSERT_TRUE(ComposedLineFiles::Save(Folder() + ".new", LinkedModels(c.fresh)));
      LinkedWrite(Folder() + ".new/notes.txt", "mine");
    }
    if (c.old > 0) {
      ASSERT_TRUE(ComposedLineFiles::Save(Folder() + ".old", LinkedModels(c.old)));
    }
    if (c.old < 0) {
      MakeUsersFolder(At("b"));
      ASSERT_TRUE(QFile::link(At("b"), Folder() + ".old"));
    }
    const QString before = LinkedTree(At("app"));
    EXPECT_EQ(LinkedLengths(ComposedLineFiles::Load(Folder())), c.loaded);
    EXPECT_EQ(LinkedTree(At("app")), before);
    // The next quit makes the models folder; what lies beside it stays.
    ASSERT_TRUE(ComposedLineFiles::Save(Folder(), LinkedModels(2)));
    QStringList after = before.split(' ');
    after << "CompositeLines"
          << "CompositeLines/CompositeLine0"
          << "CompositeLines/CompositeLine1";
    after.sort();
    EXPECT_EQ(LinkedTree(At("app")), after.join(' '));
    EXPECT_EQ(LinkedLengths(ComposedLineFiles::Load(Folder())), (std::vector<double>{1, 2}));
    if (c.old < 0) {
      EXPECT_EQ(LinkedTree(At("b")), kUsersEight);
    }
  }
}

// A quit's save that changes every model, killed as one model file after
// another is about to take its name: each model file holds its old model or
// its new one, whole, whatever else the save left is on the program's
// record, and the next start reads whole models and clears it.
TEST_F(LinkedModelFolderTest, ASaveKilledAsAModelTakesItsNameLeavesEachModelWhole) {
  const ComposedLineFiles::Library eight = LinkedModels(8), nine = LinkedModels(9, 10);
  auto text = [](const ComposedLineFiles::Library& l, long p) {
    return p <= l.LastIndex() ? ComposedLineFiles::ModelFileText(*l[p]) : QByteArray();
  };
  for (long k = 0; k <= nine.LastIndex(); ++k) {
    SCOPED_TRACE(k);
    QDir(At("app")).removeRecursively();
    QDir().mkpath(At("app"));
    ASSERT_TRUE(ComposedLineFiles::Save(Folder(), eight));
    LinkedWrite(Folder() + "/CompositeLine3.bak", "the user's backup");
    const QString name = Folder() + "/CompositeLine" + QString::number(k);
    const TestSupport::Cut cut = TestSupport::RunKilledAt(
        [&] { ComposedLineFiles::Save(Folder(), nine); }, TestSupport::Call::Rename, name);
    if (cut == TestSupport::Cut::NoTrace) GTEST_SKIP() << "no tracing of a child here";
    ASSERT_EQ(cut, TestSupport::Cut::Killed);

    QStringList recorded;
    for (long p = 0; p <= nine.LastIndex(); ++p) {
      const QString model = Folder() + "/CompositeLine" + QString::number(p);
      const QByteArray held = LinkedRead(model);
      EXPECT_TRUE(held == text(eight, p) || held == text(nine, p)) << p;
      for (const QString& left : Trash::OnRecord(model)) recorded << QFileInfo(left).fileName();
    }
    QStringList others = QDir(Folder()).entryList(QDir::Files | QDir::Hidden);
    others.removeIf([](const QString& n) {
      return n == "CompositeLine3.bak" ||
             QRegularExpression("^CompositeLine[0-9]+$").match(n).hasMatch();
    });
    EXPECT_FALSE(others.isEmpty());
    for (const QString& left : others) EXPECT_TRUE(recorded.contains(left)) << left.toStdString();

    const std::vector<double> lengths = LinkedLengths(ComposedLineFiles::Load(Folder()));
    ASSERT_TRUE(lengths.size() == 8 || lengths.size() == 9);
    for (std::size_t p = 0; p < lengths.size(); ++p)
      EXPECT_TRUE(lengths[p] == p + 1 || lengths[p] == p + 11) << p;
    QStringList left = QDir(Folder()).entryList(QDir::Files | QDir::Hidden);
    left.removeIf([](const QString& n) {
      return QRegularExpression("^CompositeLine[0-9]+$").match(n).hasMatch();
    });
    EXPECT_EQ(left, QStringList{"CompositeLine3.bak"});
    EXPECT_EQ(LinkedRead(Folder() + "/CompositeLine3.bak"), "the user's backup");
  }
}

// A quit's save of 9 models over 8 is killed at one point after another:
// the next start reads the 8 or the 9, never the factory models, and the
// save after it leaves nothing else beside the folder.
TEST_F(LinkedModelFolderTest, ASaveKilledAtAnyPointLeavesTheOldOrTheNewModels) {
  const ComposedLineFiles::Library nine = LinkedModels(9);
  auto saveInChild = [&](long delay, long* took) {
    QDir(At("app")).removeRecursively();
    QDir().mkpath(At("app"));
    if (!ComposedLineFiles::Save(Folder(), LinkedModels(8))) return false;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) ::_exit(ComposedLineFiles::Save(Folder(), nine) ? 0 : 1);
    if (child < 0) return false;
    if (delay >= 0) {
      if (delay > 0) ::usleep(static_cast<useconds_t>(delay));
      ::kill(child, SIGKILL);
    }
    const bool ended = TestSupport::WaitChild(child);
    if (took)
      *took = static_cast<long>(std::chrono::duration_cast<std::chrono::microseconds>(
                                    std::chrono::steady_clock::now() - start)
                                    .count());
    return ended;
  };
  long span = 0;
  ASSERT_TRUE(saveInChild(-1, &span));
  ASSERT_EQ(LinkedLengths(ComposedLineFiles::Load(Folder())).size(), 9u);
  span = std::max(span + span / 5, 500L);

  constexpr int kPoints = 60;
  int keptOld = 0, keptNew = 0;
  for (int k = 0; k < kPoints; ++k) {
    SCOPED_TRACE(k);
    ASSERT_TRUE(saveInChild(span * k / kPoints, nullptr));
    const std::size_t n = LinkedLengths(ComposedLineFiles::Load(Folder())).size();
    ASSERT_TRUE(n == 8 || n == 9) << n << " models after " << span * k / kPoints << " µs";
    ++(n == 8 ? keptOld : keptNew);
    ASSERT_TRUE(ComposedLineFiles::Save(Folder(), LinkedModels(2)));
    EXPECT_EQ(LinkedTree(At("app")),
              "CompositeLines CompositeLines/CompositeLine0 CompositeLines/CompositeLine1");
  }
  RecordProperty("kept_old", keptOld);
  RecordProperty("kept_new", keptNew);
}
