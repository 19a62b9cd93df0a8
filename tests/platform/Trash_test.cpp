// The home trash: where it lies for each setting of the user's folders, the
// folders and info file it is given, names already taken, and a trash that
// cannot be made, and a save that replaces a file while it is killed. HOME
// and XDG_DATA_HOME point into a temporary folder, and the working folder is
// watched so that nothing lands in it.
#include "platform/Trash.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QtCore/QCryptographicHash>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QSaveFile>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <chrono>
#include <csignal>
#include <functional>
#include <optional>

#include "platform/FileGate.h"
#include "platform/Folders.h"
#include "platform/SaveCommit.h"
#include "platform/WorkThreads.h"
#include "support/AllocationLimit.h"
#include "support/KilledWork.h"
#include "support/TestSupport.h"

namespace {

using TestSupport::ScopedCurrentFolder;
using TestSupport::ScopedEnvironment;

void WriteTrashTestFile(const QString& path, const QByteArray& bytes) {
  ASSERT_TRUE(TestSupport::WriteWholeFile(path, bytes));
}

QByteArray ReadTrashTestFile(const QString& path) { return TestSupport::ReadWholeFile(path); }

QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(
      QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
}

QString TrashTestBackupName(const QFileInfo& old) { return old.fileName() + "_2024-5-3-14-7-9"; }

// An old version a save of owner kept beside it, as the program recorded
// it: the file at path as it is now.
FileGate::Made TrashTestKept(const QString& path, const QString& owner) {
  return FileGate::Made{FileGate::Kind::KeptVersion, path, owner,
                        FileGate::IdentityAt(path).value_or(FileGate::Identity{})};
}

// Replaces path's file with bytes, as a save does.
bool TrashTestSave(const QString& path, const QByteArray& bytes,
                   SaveCommit::BackupName name = TrashTestBackupName) {
  SaveCommit::RecordedSave save(path);
  return save.Open() && save.File().write(bytes) == bytes.size() && save.ReplaceKeepingOld(name);
}

class TrashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir().mkpath(Home()));
    ASSERT_TRUE(QDir().mkpath(Work()));
  }
  QString At(const QString& name) const { return root.filePath(name); }
  QString Home() const { return At("home"); }
  QString Work() const { return At("work"); }

  QTemporaryDir root;
};

}  // namespace

TEST_F(TrashTest, TheHomeTrashFollowsTheDataFolderOrTheHome) {
  WriteTrashTestFile(At("plain"), "a file, not a home");
  struct Case {
    const char* what;
    std::optional<QString> xdg, home;
    QString trash;
  };
  const std::vector<Case> cases = {
      {"data folder set", At("data"), Home(), At("data") + "/Trash"},
      {"data folder set, no home", At("data/"), std::nullopt, At("data") + "/Trash"},
      {"data folder unset", std::nullopt, Home(), Home() + "/.local/share/Trash"},
      {"data folder empty", QString(), Home(), Home() + "/.local/share/Trash"},
      {"data folder relative", QString("share"), Home(), Home() + "/.local/share/Trash"},
      {"no home", std::nullopt, std::nullopt, QString()},
      {"relative home", std::nullopt, QString("home"), QString()},
      {"home is the root", QString("rel"), QString("/"), QString()},
      {"home missing", std::nullopt, At("gone"), QString()},
      {"home is a file", std::nullopt, At("plain"), QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedEnvironment xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnvironment home("HOME", c.home);
    EXPECT_EQ(Trash::HomeTrash(), c.trash);
  }
}

TEST_F(TrashTest, AMissingDataFolderIsMadeInTheHomeAndNothingInTheWorkingFolder) {
  ScopedEnvironment xdg("XDG_DATA_HOME", std::nullopt);
  ScopedEnvironment home("HOME", Home());
  ScopedCurrentFolder work(Work());
  // A name that needs escaping: a blank, a percent sign and an accent.
  const QString file = At("docs/plan 5%é.twkd_2024-5-3-14-7-9");
  WriteTrashTestFile(file, "old version");

  const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
  QString trashed;
  ASSERT_TRUE(Trash::MoveToTrash(TrashTestKept(file, At("docs/plan 5%é.twkd")), &trashed));
  const QDateTime after = QDateTime::currentDateTime().addSecs(1);

  const QString trash = Home() + "/.local/share/Trash";
  EXPECT_EQ(trashed, trash + "/files/plan 5%é.twkd_2024-5-3-14-7-9");
  EXPECT_FALSE(QFileInfo::exists(file));
  EXPECT_EQ(ReadTrashTestFile(trashed), "old version");
  EXPECT_TRUE(Entries(Work()).isEmpty());
  // Every folder made is the owner's alone.
  const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
  for (const QString& folder :
       {Home() + "/.local", Home() + "/.local/share", trash, trash + "/files", trash + "/info"}) {
    SCOPED_TRACE(folder.toStdString());
    EXPECT_EQ(
        QFileInfo(folder).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
        ownerOnly);
  }

  const QList<QByteArray> info =
      ReadTrashTestFile(trash + "/info/plan 5%é.twkd_2024-5-3-14-7-9.trashinfo").split('\n');
  ASSERT_GE(info.size(), 3);
  EXPECT_EQ(info[0], "[Trash Info]");
  EXPECT_EQ(info[1], "Path=" + QFile::encodeName(root.path()) +
                         "/docs/plan%205%25%C3%A9.twkd_2024-5-3-14-7-9");
  ASSERT_TRUE(info[2].startsWith("DeletionDate="));
  const QByteArray date = info[2].mid(13);
  EXPECT_EQ(date.size(), 19);
  const QDateTime deleted = QDateTime::fromString(QString::fromLatin1(date), Qt::ISODate);
  EXPECT_TRUE(deleted.isValid());
  EXPECT_GE(deleted, before);
  EXPECT_LE(deleted, after);
}

TEST_F(TrashTest, ATakenNameGivesTheNextFreeOneAndKeepsWhatWasThere) {
  ScopedEnvironment xdg("XDG_DATA_HOME", At("data"));
  const QString trash = At("data/Trash");
  // An item of the name, and a stray info file for the second name.
  WriteTrashTestFile(trash + "/files/plan.twkd_1-2-3", "trashed before");
  WriteTrashTestFile(trash + "/info/plan.twkd_1-2-3.trashinfo", "[Trash Info]\n");
  WriteTrashTestFile(trash + "/info/plan.twkd_1-2-3.2.trashinfo", "[Trash Info]\n");

  WriteTrashTestFile(At("a/plan.twkd_1-2-3"), "first");
  WriteTrashTestFile(At("b/plan.twkd_1-2-3"), "second");
  // A folder of such a name is nothing the program made, and stays.
  QDir().mkpath(At("c/plan.twkd_1-2-3"));
  WriteTrashTestFile(At("c/plan.twkd_1-2-3/inside"), "a folder's file");
  QString first, second, folder = "untouched";
  ASSERT_TRUE(
      Trash::MoveToTrash(TrashTestKept(At("a/plan.twkd_1-2-3"), At("a/plan.twkd")), &first));
  ASSERT_TRUE(
      Trash::MoveToTrash(TrashTestKept(At("b/plan.twkd_1-2-3"), At("b/plan.twkd")), &second));
  EXPECT_FALSE(
      Trash::MoveToTrash(TrashTestKept(At("c/plan.twkd_1-2-3"), At("c/plan.twkd")), &folder));
  EXPECT_EQ(first, trash + "/files/plan.twkd_1-2-3.3");
  EXPECT_EQ(second, trash + "/files/plan.twkd_1-2-3.4");
  EXPECT_EQ(folder, "untouched");
  EXPECT_EQ(ReadTrashTestFile(trash + "/files/plan.twkd_1-2-3"), "trashed before");
  EXPECT_EQ(ReadTrashTestFile(first), "first");
  EXPECT_EQ(ReadTrashTestFile(second), "second");
  EXPECT_EQ(ReadTrashTestFile(At("c/plan.twkd_1-2-3/inside")), "a folder's file");
  EXPECT_TRUE(ReadTrashTestFile(trash + "/info/plan.twkd_1-2-3.4.trashinfo")
                  .contains("\nPath=" + QFile::encodeName(At("b/plan.twkd_1-2-3")) + "\n"));
  EXPECT_EQ(Entries(trash + "/info"),
            (QStringList{"plan.twkd_1-2-3.2.trashinfo", "plan.twkd_1-2-3.3.trashinfo",
                         "plan.twkd_1-2-3.4.trashinfo", "plan.twkd_1-2-3.trashinfo"}));
}

TEST_F(TrashTest, ATrashThatCannotBeMadeLeavesTheFileWhereItIs) {
  // Regular files stand where folders should be: this holds even for the
  // administrator, whom permissions do not stop.
  WriteTrashTestFile(At("plain"), "in the way");
  WriteTrashTestFile(At("file-trash/Trash"), "in the way");
  WriteTrashTestFile(At("file-info/Trash/info"), "in the way");
  WriteTrashTestFile(At("file-files/Trash/files"), "in the way");
  struct Case {
    const char* what;
    std::optional<QString> xdg, home;
  };
  const std::vector<Case> cases = {
      {"data folder under a file", At("plain/data"), Home()},
      {"the trash is a file", At("file-trash"), Home()},
      {"its info folder is a file", At("file-info"), Home()},
      {"its files folder is a file", At("file-files"), Home()},
      {"no home and no data folder", std::nullopt, std::nullopt},
  };
  ScopedCurrentFolder work(Work());
  const QString file = At("docs/plan.twkd_1");
  WriteTrashTestFile(file, "keep me");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedEnvironment xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnvironment home("HOME", c.home);
    QString trashed = "untouched";
    EXPECT_FALSE(Trash::MoveToTrash(TrashTestKept(file, At("docs/plan.twkd")), &trashed));
    EXPECT_EQ(trashed, "untouched");
    EXPECT_EQ(ReadTrashTestFile(file), "keep me");
    EXPECT_TRUE(Entries(Work()).isEmpty());
  }
  // Nothing to move is no success either.
  ScopedEnvironment xdg("XDG_DATA_HOME", At("data"));
  EXPECT_FALSE(Trash::MoveToTrash(TrashTestKept(At("docs/gone.twkd_1"), At("docs/gone.twkd"))));
  EXPECT_FALSE(Trash::MoveToTrash(FileGate::Made{}));
}

// A save replaces a large file while the process is killed at one point
// after another of the replacement: each time, the file's name holds the
// whole old file or the whole new one, never nothing and never a part.
TEST_F(TrashTest, ASaveKilledAtAnyPointLeavesTheOldOrTheNewFileUnderItsName) {
  ScopedEnvironment xdg("XDG_DATA_HOME", At("data"));
  const QString docs = At("docs");
  const QString file = docs + "/plan.twkd";
  const QByteArray oldBytes = QByteArray("old\n") + QByteArray(3 << 20, 'o');
  const QByteArray newBytes = QByteArray("new\n") + QByteArray(4 << 20, 'n');

  // One save in a child, killed delay microseconds after it has written the
  // new content and starts to replace the old file (never when negative).
  auto saveInChild = [&](long delay, long* took) {
    QDir(docs).removeRecursively();
    QDir(At("data")).removeRecursively();
    WriteTrashTestFile(file, oldBytes);
    int ready[2];
    if (::pipe(ready) != 0) return false;
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(ready[0]);
      SaveCommit::RecordedSave save(file);
      if (!save.Open()) ::_exit(2);
      if (save.File().write(newBytes) != newBytes.size()) ::_exit(2);
      const char go = 'g';
      if (::write(ready[1], &go, 1) != 1) ::_exit(2);
      ::_exit(save.ReplaceKeepingOld(TrashTestBackupName) ? 0 : 1);
    }
    ::close(ready[1]);
    if (child < 0) return false;
    char go = 0;
    const bool started = ::read(ready[0], &go, 1) == 1;
    ::close(ready[0]);
    const auto start = std::chrono::steady_clock::now();
    if (started && delay >= 0) {
      if (delay > 0) ::usleep(static_cast<useconds_t>(delay));
      ::kill(child, SIGKILL);
    }
    const bool ended = TestSupport::WaitChild(child);
    if (took)
      *took = static_cast<long>(std::chrono::duration_cast<std::chrono::microseconds>(
                                    std::chrono::steady_clock::now() - start)
                                    .count());
    return started && ended;
  };

  // How long a replacement takes here, unkilled; the kill points spread
  // over a little more than that.
  long span = 0;
  ASSERT_TRUE(saveInChild(-1, &span));
  ASSERT_EQ(ReadTrashTestFile(file), newBytes);
  span = std::max(span + span / 5, 200L);

  constexpr int kPoints = 60;
  int keptOld = 0, keptNew = 0;
  for (int k = 0; k < kPoints; ++k) {
    SCOPED_TRACE(k);
    ASSERT_TRUE(saveInChild(span * k / kPoints, nullptr));
    const QByteArray now = ReadTrashTestFile(file);
    ASSERT_TRUE(now == oldBytes || now == newBytes)
        << (QFileInfo::exists(file) ? "a partial file" : "no file") << " under the name after "
        << span * k / kPoints << " µs";
    ++(now == oldBytes ? keptOld : keptNew);
    // Whatever the cut save left beside the file, the next opening clears,
    // and the old version, when the cut came after the new file took the
    // name, lies in the trash; the start after it clears an info file whose
    // item never reached the trash.
    Trash::ClearLeftovers(file);
    Trash::ClearOwnLeftovers();
    EXPECT_EQ(Entries(docs).join(" "), "plan.twkd");
    EXPECT_TRUE(Trash::OnRecord(file).isEmpty());
    for (QString info : Entries(At("data/Trash/info"))) {
      info.chop(QStringLiteral(".trashinfo").size());
      EXPECT_TRUE(QFileInfo::exists(At("data/Trash/files/") + info)) << info.toStdString();
    }
    if (now == newBytes) {
      bool oldKept = false;
      for (const QString& e : Entries(At("data/Trash/files")))
        oldKept = oldKept || ReadTrashTestFile(At("data/Trash/files/") + e) == oldBytes;
      EXPECT_TRUE(oldKept);
    }
  }
  RecordProperty("kept_old", keptOld);
  RecordProperty("kept_new", keptNew);
}

// A save cut right after its exchange put the new file at the name leaves
// the old version under two names of the program's: the kept one and the
// copy's, which the exchange gave it. The next opening keeps it once, in
// the trash, and does not take the kept name for a second name of a live
// file, which would let both go.
TEST_F(TrashTest, ASaveCutRightAfterItsExchangeKeepsTheOldVersionInTheTrash) {
  ScopedEnvironment xdg("XDG_DATA_HOME", At("data"));
  const QString docs = At("docs");
  const QString file = docs + "/plan.twkd";
  const QByteArray oldBytes = "the old version\n", newBytes = "the new version\n";
  WriteTrashTestFile(file, oldBytes);
  const pid_t child = ::fork();
  if (child == 0) {
    SaveCommit::g_atCommitStep = [&](SaveCommit::CommitStep step, const QString& real) {
      if (step != SaveCommit::CommitStep::Replace) return;
      // The exchange the commit is about to make, and the cut after it.
      for (const QString& name : QDir(docs).entryList(QDir::Files | QDir::Hidden)) {
        const QString at = docs + "/" + name;
        if (at != real && ReadTrashTestFile(at) == newBytes &&
            ::renameat2(AT_FDCWD, QFile::encodeName(at).constData(), AT_FDCWD,
                        QFile::encodeName(real).constData(), RENAME_EXCHANGE) == 0)
          ::_exit(9);
      }
      ::_exit(3);
    };
    SaveCommit::RecordedSave save(file);
    if (!save.Open() || save.File().write(newBytes) != newBytes.size()) ::_exit(2);
    save.ReplaceKeepingOld(TrashTestBackupName);
    ::_exit(4);
  }
  ASSERT_GT(child, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 9) << "the commit made no exchange";
  ASSERT_EQ(ReadTrashTestFile(file), newBytes);
  Trash::ClearLeftovers(file);
  Trash::ClearOwnLeftovers();
  EXPECT_EQ(Entries(docs).join(" "), "plan.twkd");
  QStringList kept;
  for (const QString& e : Entries(At("data/Trash/files")))
    if (ReadTrashTestFile(At("data/Trash/files/") + e) == oldBytes) kept << e;
  EXPECT_EQ(kept.size(), 1) << kept.join(" ").toStdString();
}

// The old version kept by a save through a link is the file the link names,
// kept beside that file; the link stays a link.
TEST_F(TrashTest, ASaveThroughALinkKeepsTheRealFilesOldVersion) {
  ScopedEnvironment xdg("XDG_DATA_HOME", At("data"));
  WriteTrashTestFile(At("elsewhere/real.twkd"), "old version");
  QDir().mkpath(At("docs"));
  ASSERT_TRUE(QFile::link("../elsewhere/real.twkd", At("docs/big.twkd")));

  ASSERT_TRUE(TrashTestSave(At("docs/big.twkd"), "new version"));
  EXPECT_EQ(ReadTrashTestFile(At("elsewhere/real.twkd")), "new version");
  EXPECT_TRUE(QFileInfo(At("docs/big.twkd")).isSymLink());
  EXPECT_EQ(Entries(At("docs")).join(" "), "big.twkd");
  EXPECT_EQ(Entries(At("elsewhere")).join(" "), "real.twkd");
  const QString trashed = At("data/Trash/files/real.twkd_2024-5-3-14-7-9");
  EXPECT_EQ(ReadTrashTestFile(trashed), "old version");
  EXPECT_FALSE(QFileInfo(trashed).isSymLink());
  EXPECT_TRUE(ReadTrashTestFile(At("data/Trash/info/real.twkd_2024-5-3-14-7-9.trashinfo"))
                  .contains("\nPath=" +
                            QFile::encodeName(At("elsewhere/real.twkd_2024-5-3-14-7-9")) + "\n"));
}

// Files of the user's beside a drawing, whatever their names look like, are
// never cleared; what the program itself left is, and only while it is the
// very file it left. The old version a save could not put in the trash
// stays beside the drawing until a trash takes it. A second link the user
// made to the drawing keeps the version a save replaces: the trash gets no
// second name of it.
TEST_F(TrashTest, OnlyWhatTheProgramLeftIsClearedNeverTheUsersFiles) {
  const QString docs = At("docs");
  const QString file = docs + "/plan.twkd";
  WriteTrashTestFile(file, "the drawing");
  WriteTrashTestFile(At("plain"), "no folder");
  // Names of the shapes an interrupted save leaves, and the exact backup
  // name the save below makes: all the user's.
  const QStringList users = {"plan.twkd.backup",         "plan.twkd.before", "plan.twkd_2024-01-05",
                             "plan.twkd_1-2-3",          "plan.twkd.Ab12Cd", "plan.twkd_9-8-7",
                             "plan.twkd_2024-5-3-14-7-9"};
  for (const QString& name : users) WriteTrashTestFile(docs + "/" + name, name.toUtf8());
  // A second name of the drawing the user made.
  const QString usersLink = docs + "/plan.twkd_2024-5-3-14-7-8";
  ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(usersLink).constData()),
            0);
  auto usersIntact = [&] {
    for (const QString& name : users) {
      SCOPED_TRACE(name.toStdString());
      EXPECT_EQ(ReadTrashTestFile(docs + "/" + name), name.toUtf8());
    }
    EXPECT_EQ(ReadTrashTestFile(usersLink), "the drawing");
  };
  QStringList all = users;
  all << "plan.twkd"
      << "plan.twkd_2024-5-3-14-7-8";
  all.sort();
  const QString trash = At("data/Trash/files");

  {
    // An opening with a trash at hand moves nothing; a save keeps the
    // version it replaces under the user's second name only.
    ScopedEnvironment xdg("XDG_DATA_HOME", At("data"));
    Trash::ClearLeftovers(file);
    EXPECT_EQ(Entries(docs).join(" "), all.join(" "));
    EXPECT_TRUE(Entries(trash).isEmpty());
    ASSERT_TRUE(TrashTestSave(file, "first save"));
    EXPECT_EQ(Entries(docs).join(" "), all.join(" "));
    EXPECT_TRUE(Entries(trash).isEmpty());
    EXPECT_TRUE(Trash::OnRecord(file).isEmpty());
  }
  usersIntact();
  const QString kept = docs + "/plan.twkd_2024-5-3-14-7-9.2";
  {
    // No trash: the old version stays beside the drawing, under the
    // backup name with a number, since the user's file holds the name.
    ScopedEnvironment xdg("XDG_DATA_HOME", At("plain/data"));
    ASSERT_TRUE(TrashTestSave(file, "saved"));
    EXPECT_EQ(ReadTrashTestFile(kept), "first save");
    Trash::ClearLeftovers(file);
    EXPECT_EQ(ReadTrashTestFile(kept), "first save");
  }
  usersIntact();
  {
    // With a trash again, the next opening puts it there, and only it.
    ScopedEnvironment xdg("XDG_DATA_HOME", At("data"));
    Trash::ClearLeftovers(file);
    EXPECT_EQ(Entries(docs).join(" "), all.join(" "));
    EXPECT_EQ(Entries(trash).join(" "), "plan.twkd_2024-5-3-14-7-9.2");
    EXPECT_EQ(ReadTrashTestFile(trash + "/plan.twkd_2024-5-3-14-7-9.2"), "first save");
    // A save goes on keeping its old version in the trash, and the user's
    // files where they are.
    ASSERT_TRUE(TrashTestSave(file, "saved again"));
    EXPECT_EQ(ReadTrashTestFile(file), "saved again");
    EXPECT_EQ(Entries(docs).join(" "), all.join(" "));
    EXPECT_EQ(Entries(trash).size(), 2);
  }
  usersIntact();
  {
    // A file the user puts where the program's leftover was is the user's.
    ScopedEnvironment xdg("XDG_DATA_HOME", At("plain/data"));
    ASSERT_TRUE(TrashTestSave(file, "third"));
    ASSERT_TRUE(QFileInfo::exists(kept));
    ASSERT_TRUE(QFile::remove(kept));
    WriteTrashTestFile(kept, "the user's own");
  }
  {
    ScopedEnvironment xdg("XDG_DATA_HOME", At("data"));
    Trash::ClearLeftovers(file);
    EXPECT_EQ(ReadTrashTestFile(kept), "the user's own");
  }
  usersIntact();
}

// A file on another file system than the trash keeps its old version beside
// it instead of copying it into the trash at every save. A writer's saves
// one after another keep the latest version they replaced, and never
// remove another kept version: not the version another writer's save kept,
// nor the one another writer saved in between.
TEST_F(TrashTest, AFileOnAnotherFileSystemKeepsItsWritersLatestVersionAndEveryOther) {
  ScopedEnvironment xdg("XDG_DATA_HOME", At("data"));
  const QString second = TestSupport::OtherDisk(root.path());
  if (second.isEmpty()) GTEST_SKIP() << "no second file system to save on";
  QTemporaryDir other(second + "/trash-XXXXXX");
  ASSERT_TRUE(other.isValid());
  const QString file = other.filePath("plan.twkd");
  WriteTrashTestFile(file, "first");
  // Files of the user's with the shapes of kept versions stay.
  WriteTrashTestFile(other.filePath("plan.twkd_2024-01-05"), "the user's");
  WriteTrashTestFile(other.filePath("plan.twkd_1-2-3"), "the user's too");
  // The namer is a plain function, so its count lives outside it and
  // starts again with each run of the test.
  static int n;
  n = 0;
  auto namer = [](const QFileInfo& old) -> QString {
    return old.fileName() + "_2024-5-3-14-7-" + QString::number(++n);
  };
  // The writer's saves, each told which versions the ones before replaced.
  SaveCommit::Replaced mine;
  auto save = [&](const QByteArray& bytes) {
    const std::optional<FileGate::Identity> old = FileGate::IdentityAt(file);
    SaveCommit::RecordedSave s(file);
    if (!s.Open() || s.File().write(bytes) != bytes.size() || !s.ReplaceKeepingOld(namer, mine))
      return false;
    const std::optional<FileGate::Identity> written = s.Written();
    const std::optional<FileGate::Identity> there = FileGate::IdentityAt(file);
    if (!written || !there || !FileGate::SameVersion(*written, *there)) return false;
    if (old && !mine.mustKeep) mine.earlier.push_back(*old);
    return true;
  };
  auto kept = [&] {
    QStringList versions;
    for (const QString& e : Entries(other.path()))
      if (e.startsWith("plan.twkd_2024-5-3-14-7-"))
        versions << e.mid(24) + ":" + ReadTrashTestFile(other.filePath(e));
    return versions.join(" ");
  };
  ASSERT_TRUE(save("second"));
  EXPECT_EQ(kept(), "1:first");
  ASSERT_TRUE(save("third"));
  EXPECT_EQ(kept(), "2:second");
  // Another writer saves over it, knowing nothing of this one's versions.
  ASSERT_TRUE(TrashTestSave(file, "theirs", namer));
  EXPECT_EQ(kept(), "2:second 3:third");
  // The writer saves over theirs, which it must keep; the version the
  // other writer's save kept stays too.
  mine.mustKeep = true;
  ASSERT_TRUE(save("fourth"));
  mine.mustKeep = false;
  EXPECT_EQ(kept(), "3:third 4:theirs");
  ASSERT_TRUE(save("fifth"));
  EXPECT_EQ(kept(), "3:third 4:theirs 5:fourth");
  ASSERT_TRUE(save("sixth"));
  EXPECT_EQ(ReadTrashTestFile(file), "sixth");
  EXPECT_EQ(kept(), "3:third 4:theirs 6:fifth");
  EXPECT_EQ(ReadTrashTestFile(other.filePath("plan.twkd_2024-01-05")), "the user's");
  EXPECT_EQ(ReadTrashTestFile(other.filePath("plan.twkd_1-2-3")), "the user's too");
  EXPECT_TRUE(Entries(At("data/Trash/files")).isEmpty());
  // Opening keeps those versions: they are no leftovers there.
  Trash::ClearLeftovers(file);
  EXPECT_EQ(Entries(other.path()).size(), 6);
}

// A save cut short at its old version's link: its copy, written unnamed,
// never got a name, and the inode it held is free. A file the user makes
// later may hold that inode, under a name of the shape the copy's would
// have had: here the child gives its copy's very inode such a name before
// it is cut, which no reused inode can match more closely. The next opening
// leaves that file where it is, and no record of the cut save is left.
TEST_F(TrashTest, ASaveCutShortNeverTakesAFileThatHoldsItsCopysInode) {
  ScopedEnvironment xdg("XDG_DATA_HOME", At("data"));
  const QString file = At("docs/plan.twkd");
  const QString users = At("docs/plan.twkd.backup");
  WriteTrashTestFile(file, "old");
  const TestSupport::Cut cut = TestSupport::RunKilledAt(
      [&] {
        SaveCommit::RecordedSave save(file);
        if (!save.Open() || save.File().write("new") != 3 || !save.File().flush()) return;
        const QByteArray handle = "/proc/self/fd/" + QByteArray::number(save.File().handle());
        ::linkat(AT_FDCWD, handle.constData(), AT_FDCWD, QFile::encodeName(users).constData(),
                 AT_SYMLINK_FOLLOW);
        save.ReplaceKeepingOld(TrashTestBackupName);
      },
      TestSupport::Call::Link, At("docs/plan.twkd_2024-5-3-14-7-9"));
  if (cut == TestSupport::Cut::NoTrace) GTEST_SKIP() << "no tracing of a child here";
  ASSERT_EQ(cut, TestSupport::Cut::Killed);
  ASSERT_EQ(ReadTrashTestFile(users), "new");

  Trash::ClearLeftovers(file);
  Trash::ClearOwnLeftovers();
  EXPECT_EQ(ReadTrashTestFile(users), "new");
  EXPECT_EQ(ReadTrashTestFile(file), "old");
  EXPECT_EQ(Entries(At("docs")).join(" "), "plan.twkd plan.twkd.backup");
  EXPECT_TRUE(Entries(At("data/Trash/files")).isEmpty());
  EXPECT_TRUE(Trash::OnRecord(file).isEmpty());
}

// A save that fails or is given up ends with its copy gone, the old file
// under its name and nothing on record: no entry stays that a later file
// could be taken for.
TEST_F(TrashTest, ASaveThatFailsOrIsGivenUpLeavesNoRecordAndNothingBeside) {
  ScopedEnvironment xdg("XDG_DATA_HOME", At("data"));
  const QString file = At("docs/plan.twkd");
  const QByteArray big(64 << 10, 'n');
  struct Case {
    const char* what;
    std::function<bool(SaveCommit::RecordedSave&)> save;
  };
  const std::vector<Case> cases = {
      {"given up after writing",
       [&](SaveCommit::RecordedSave& s) { return s.File().write("new") < 0; }},
      {"the disk full while writing",
       [&](SaveCommit::RecordedSave& s) {
         const TestSupport::FileSizeLimit full(4096);
         s.File().write(big);
         return s.ReplaceKeepingOld(TrashTestBackupName);
       }},
      {"the disk full, no old version kept",
       [&](SaveCommit::RecordedSave& s) {
         const TestSupport::FileSizeLimit full(4096);
         s.File().write(big);
         return s.Commit();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QDir(At("docs")).removeRecursively();
    WriteTrashTestFile(file, "old");
    {
      SaveCommit::RecordedSave save(file);
      ASSERT_TRUE(save.Open());
      EXPECT_FALSE(c.save(save));
    }
    EXPECT_EQ(ReadTrashTestFile(file), "old");
    EXPECT_EQ(Entries(At("docs")).join(" "), "plan.twkd");
    EXPECT_TRUE(Trash::OnRecord(file).isEmpty());
  }
}

// A save given up while no memory at all can be had (its writer left by a
// shortfall) ends without ending the program: what its end cannot do then
// waits on record for a later write, and the file keeps what it held.
TEST_F(TrashTest, ASaveGivenUpWithNoMemoryAtAllEndsAndKeepsTheFile) {
  ScopedEnvironment xdg("XDG_DATA_HOME", At("data"));
  const QString file = At("docs/plan.twkd");
  WriteTrashTestFile(file, "old");
  const pid_t child = ::fork();
  if (child == 0) {
    auto* save = new SaveCommit::RecordedSave(file);
    if (!save->Open() || save->File().write("new") != 3) ::_exit(2);
    {
      const TestSupport::NoAllocation none;
      delete save;
    }
    ::_exit(0);
  }
  ASSERT_GT(child, 0);
  int status = 0;
  ASSERT_TRUE(TestSupport::WaitChild(child, &status));
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadTrashTestFile(file), "old");
  // The next write clears what the first could not.
  SaveCommit::RecordedSave next(file);
  ASSERT_TRUE(next.Open());
  ASSERT_EQ(next.File().write("next"), 4);
  ASSERT_TRUE(next.Commit());
  EXPECT_EQ(ReadTrashTestFile(file), "next");
  EXPECT_EQ(Entries(At("docs")).join(" "), "plan.twkd");
  EXPECT_TRUE(Trash::OnRecord(file).isEmpty());
}

// A write cut at its commit's rename leaves its whole copy beside the file,
// recorded: the file's next write clears it, to the trash when it may be
// the only copy of the user's work, removed when it was one of the
// program's own files. A file of the user's with a name of that shape stays.
TEST_F(TrashTest, AWriteCutAtItsCommitLeavesACopyThatTheNextWriteClears) {
  ScopedEnvironment xdg("XDG_DATA_HOME", At("data"));
  using Copy = SaveCommit::RecordedSave::Copy;
  for (const Copy copy : {Copy::Work, Copy::Program}) {
    SCOPED_TRACE(copy == Copy::Work ? "work" : "program");
    QDir(At("docs")).removeRecursively();
    QDir(At("data")).removeRecursively();
    const QString file = At("docs/big.dxf");
    WriteTrashTestFile(file, "old");
    WriteTrashTestFile(At("docs/big.dxf.Zz99Yy"), "the user's");
    const TestSupport::Cut cut = TestSupport::RunKilledAt(
        [&] {
          SaveCommit::RecordedSave save(file, copy);
          if (save.Open() && save.File().write("cut") == 3) save.Commit();
        },
        TestSupport::Call::Rename, file);
    if (cut == TestSupport::Cut::NoTrace) GTEST_SKIP() << "no tracing of a child here";
    ASSERT_EQ(cut, TestSupport::Cut::Killed);
    ASSERT_EQ(Entries(At("docs")).size(), 3);
    EXPECT_EQ(ReadTrashTestFile(file), "old");
    EXPECT_EQ(Trash::OnRecord(file).size(), 1);

    SaveCommit::RecordedSave next(file, copy);
    ASSERT_TRUE(next.Open());
    ASSERT_EQ(next.File().write("next"), 4);
    ASSERT_TRUE(next.Commit());
    EXPECT_EQ(Entries(At("docs")).join(" "), "big.dxf big.dxf.Zz99Yy");
    EXPECT_EQ(ReadTrashTestFile(file), "next");
    EXPECT_TRUE(Trash::OnRecord(file).isEmpty());
    const QStringList trashed = Entries(At("data/Trash/files"));
    if (copy == Copy::Work) {
      ASSERT_EQ(trashed.size(), 1);
      EXPECT_EQ(ReadTrashTestFile(At("data/Trash/files/") + trashed[0]), "cut");
    } else {
      EXPECT_TRUE(trashed.isEmpty());
    }
  }
}

// An export (or a print) killed at the rename of its copy over the file:
// the file it would replace stays as it was, and the next start clears the
// copy (into the trash, a copy of the user's work; removed, a copy of the
// program's own file) without that file being written again.
TEST_F(TrashTest, AtTheNextStartACopyCutAtItsRenameGoesWhileItsFileStays) {
  ScopedEnvironment xdg("XDG_DATA_HOME", At("data"));
  using Copy = SaveCommit::RecordedSave::Copy;
  for (const Copy copy : {Copy::Work, Copy::Program}) {
    SCOPED_TRACE(copy == Copy::Work ? "work" : "program");
    QDir(At("docs")).removeRecursively();
    QDir(At("data")).removeRecursively();
    const QString file = At("docs/plan.dxf");
    WriteTrashTestFile(file, "old");
    const TestSupport::Cut cut = TestSupport::RunKilledAt(
        [&] {
          SaveCommit::RecordedSave save(file, copy);
          if (save.Open() && save.File().write("cut") == 3) save.Commit();
        },
        TestSupport::Call::Rename, file);
    if (cut == TestSupport::Cut::NoTrace) GTEST_SKIP() << "no tracing of a child here";
    ASSERT_EQ(cut, TestSupport::Cut::Killed);
    ASSERT_EQ(Entries(At("docs")).size(), 2);
    Trash::ClearOwnLeftovers();
    EXPECT_EQ(Entries(At("docs")).join(" "), "plan.dxf");
    EXPECT_EQ(ReadTrashTestFile(file), "old");
    EXPECT_TRUE(Trash::OnRecord(file).isEmpty());
    EXPECT_EQ(Entries(At("data/Trash/files")).size(), copy == Copy::Work ? 1 : 0);
  }
}

// A move into the trash cut after its info file was made, before its item
// moved: the next start removes that info file, which names nothing, and
// leaves one of another program's, and the item where it was.
TEST_F(TrashTest, AnInfoFileAMoveIntoTheTrashLeftWithoutItsItemGoesAtTheNextStart) {
  ScopedEnvironment xdg("XDG_DATA_HOME", At("data"));
  const QString item = At("docs/plan.twkd_2024-5-3-14-7-9");
  const QString owner = At("docs/plan.twkd");
  WriteTrashTestFile(item, "old version");
  WriteTrashTestFile(At("data/Trash/info/other.twkd.trashinfo"), "[Trash Info]\n");
  const TestSupport::Cut cut = TestSupport::RunKilledAt(
      [&] { Trash::MoveToTrash(TrashTestKept(item, owner)); }, TestSupport::Call::Rename,
      At("data/Trash/files/plan.twkd_2024-5-3-14-7-9"));
  if (cut == TestSupport::Cut::NoTrace) GTEST_SKIP() << "no tracing of a child here";
  ASSERT_EQ(cut, TestSupport::Cut::Killed);
  ASSERT_EQ(Entries(At("data/Trash/info")).size(), 2);

  Trash::ClearOwnLeftovers();
  EXPECT_EQ(Entries(At("data/Trash/info")).join(" "), "other.twkd.trashinfo");
  EXPECT_EQ(ReadTrashTestFile(item), "old version");
  ASSERT_TRUE(Trash::MoveToTrash(TrashTestKept(item, owner)));
  EXPECT_EQ(Entries(At("data/Trash/info")).join(" "),
            "other.twkd.trashinfo plan.twkd_2024-5-3-14-7-9.trashinfo");
}

// Names up to the longest a folder takes save, again and again: what the
// program adds for the kept version (its date, and the info file's suffix
// in the trash) is shortened to fit, and where not even a shortened one
// fits no version is kept. Nothing is left beside the file.
TEST_F(TrashTest, LongNamesSaveAndKeepTheirOldVersionsWhereTheyFit) {
  ScopedEnvironment xdg("XDG_DATA_HOME", At("data"));
  const QString cjk = QString(80, QChar(0x56F3));  // 240 bytes in UTF-8
  struct Case {
    QString name;
    bool versionsKept;
  };
  const std::vector<Case> cases = {
      {QString(225, 'a') + ".twkd", true},
      {QString(231, 'b') + ".twkd", true},
      {cjk, true},
      {cjk + "c.twkd", true},
      {cjk + QString(5, 'd') + ".twkd", true},
      {QString(249, 'e') + ".twkd", true},
      {QString(250, 'f') + ".twkd", false},
  };
  // The namer is a plain function, so its count lives outside it and
  // starts again with each run of the test.
  static int n;
  n = 0;
  auto namer = [](const QFileInfo& old) -> QString {
    return old.fileName() + "_2024-5-3-14-7-" + QString::number(++n);
  };
  for (const Case& c : cases) {
    const QString file = At("docs/") + c.name;
    SCOPED_TRACE(QFile::encodeName(c.name).size());
    QDir(At("docs")).removeRecursively();
    QDir(At("data")).removeRecursively();
    WriteTrashTestFile(file, "0");
    for (const char* bytes : {"1", "2", "3"}) ASSERT_TRUE(TrashTestSave(file, bytes, namer));
    EXPECT_EQ(ReadTrashTestFile(file), "3");
    EXPECT_EQ(Entries(At("docs")), QStringList{c.name});
    QStringList kept;
    for (const QString& e : Entries(At("data/Trash/files")))
      kept << ReadTrashTestFile(At("data/Trash/files/") + e);
    kept.sort();
    EXPECT_EQ(kept, c.versionsKept ? QStringList({"0", "1", "2"}) : QStringList());
    // Each info file names the kept version where it was, beside the file.
    const QByteArray beside = "\nPath=" + QFile::encodeName(file + "_").toPercentEncoding("/");
    for (const QString& info : Entries(At("data/Trash/info")))
      EXPECT_TRUE(ReadTrashTestFile(At("data/Trash/info/") + info).contains(beside));
  }
  // A name no folder here takes is refused, saying why, and leaves nothing.
  QDir(At("docs")).removeRecursively();
  ASSERT_TRUE(QDir().mkpath(At("docs")));
  SaveCommit::RecordedSave save(At("docs/") + QString(251, 'g') + ".twkd");
  EXPECT_FALSE(save.Open());
  EXPECT_EQ(save.ErrorString(),
            "The name is too long: it takes 256 bytes, and its folder takes at most 255.");
  EXPECT_TRUE(Entries(At("docs")).isEmpty());
}

// A save never puts a regular file in the place of a pipe, at its name or
// at the end of a link: QSaveFile alone would, and for the administrator
// that would replace a device a link leads to.
TEST_F(TrashTest, ASaveOverAPipeOrALinkToOneIsRefusedAndThePipeStays) {
  ScopedEnvironment xdg("XDG_DATA_HOME", At("data"));
  const QString pipe = At("work/pipe.dxf");
  const QString link = At("work/link.dxf");
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  ASSERT_TRUE(QFile::link(pipe, link));
  for (const QString& name : {pipe, link}) {
    SCOPED_TRACE(name.toStdString());
    SaveCommit::RecordedSave save(name);
    EXPECT_FALSE(save.Open());
    EXPECT_TRUE(save.ErrorString().contains("pipe")) << save.ErrorString().toStdString();
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(pipe).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_TRUE(Trash::OnRecord(name).isEmpty());
  }
  EXPECT_EQ(Entries(Work()).join(" "), "link.dxf pipe.dxf");
}

namespace {

// The program's record of interrupted saves, as a test writes it by hand.
QString TrashTestLedger() { return QDir(Folders::ApplicationData()).filePath("Interrupted saves"); }

QByteArray TrashTestEncoded(const QString& path) {
  return QFile::encodeName(path).toPercentEncoding("/");
}

// A record line as the program writes one for a copy still being written:
// its size and time of change not known yet. birth is the birth time the
// line gives, the file's own unless said.
QByteArray TrashTestLine(char kind, const FileGate::Identity& id, const QByteArray& path,
                         const QString& owner, std::optional<qint64> birth = std::nullopt) {
  return QByteArray(1, kind) + " " + QByteArray::number(id.dev) + " " + QByteArray::number(id.ino) +
         " -1 0 " + path + " " + QByteArray::number(birth.value_or(id.btime)) + " 0 " +
         TrashTestEncoded(owner) + " 0\n";
}

}  // namespace

// A record changed by something other than the program (a damaged disk's
// bytes, a sync tool's conflict marks) is set aside at the start as
// "Interrupted saves.bad" and told once; what could be read of it goes on
// in a new record and is acted on. A line a kill cut short is no damage.
TEST_F(TrashTest, ADamagedRecordIsSetAsideAndToldAndWhatCouldBeReadGoesOn) {
  ScopedEnvironment xdg("XDG_DATA_HOME", At("data"));
  const QString plan = At("Documents/plan.twkd");
  const QString copy = At("Documents/plan.twkd.Ab12Cd");
  struct Case {
    const char* what;
    QByteArray extra;
    bool damaged;
  };
  for (const Case& c : {Case{"a line cut short", "C 1 2 -1 0 /no", false},
                        Case{"a sync tool's conflict marks", "<<<<<<< mine\n", true},
                        Case{"a damaged disk's bytes", QByteArray(40, '\0') + "\n", true}}) {
    SCOPED_TRACE(c.what);
    QDir(At("Documents")).removeRecursively();
    QDir(At("data")).removeRecursively();
    WriteTrashTestFile(plan, "the drawing");
    WriteTrashTestFile(copy, "the save's copy");
    ASSERT_TRUE(QDir().mkpath(Folders::ApplicationData()));
    QFile::remove(TrashTestLedger() + ".bad");
    const QByteArray record =
        TrashTestLine('C', FileGate::IdentityAt(copy).value_or(FileGate::Identity{}),
                      TrashTestEncoded(copy), plan) +
        c.extra + "\n";
    WriteTrashTestFile(TrashTestLedger(), record);
    ScopedServices services;
    Trash::ClearOwnLeftovers();
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_EQ(Entries(At("data/Trash/files")).size(), 1);
    ASSERT_EQ(services->messages.size(), c.damaged ? 1 : 0);
    EXPECT_EQ(QFileInfo::exists(TrashTestLedger() + ".bad"), c.damaged);
    if (c.damaged) {
      EXPECT_EQ(ReadTrashTestFile(TrashTestLedger() + ".bad"), record);
      EXPECT_TRUE(services->messages[0].contains("Interrupted saves.bad"))
          << services->messages[0].toStdString();
    }
    EXPECT_TRUE(Trash::OnRecord(plan).isEmpty());
  }
  QFile::remove(TrashTestLedger() + ".bad");
}

// A record is a file that a sync tool, a restore or a damaged disk may
// change, or a user edit by hand. An entry naming a file elsewhere than
// where the program puts its own (beside its owner under the name a write
// gives that kind of entry), or a line the program would not have written
// so, is passed over, whatever identity it gives: the file stays. The same
// entry, whole and in its place, is acted on.
TEST_F(TrashTest, ARecordEntryIsActedOnOnlyWholeAndWhereTheProgramPutsItsFiles) {
  ScopedEnvironment xdg("XDG_DATA_HOME", At("data"));
  const QString thesis = At("Documents/thesis.txt");
  const QString plan = At("Documents/plan.twkd");
  const QString copy = At("Documents/plan.twkd.Ab12Cd");
  WriteTrashTestFile(thesis, "years of work");
  WriteTrashTestFile(plan, "the drawing");
  const QString settings = QDir(Folders::ApplicationData()).filePath("Tarnwick Preferences");
  auto id = [](const QString& path) {
    return FileGate::IdentityAt(path).value_or(FileGate::Identity{});
  };
  auto twisted = [&] {
    QByteArray path = TrashTestEncoded(copy);
    return path.replace("/plan.twkd.", "%2Fplan.twkd.");
  };
  enum class Then { Stays, Trashed, Removed };
  struct Case {
    QString what;
    QString file;
    std::function<QByteArray()> line;  // made once the file is there
    Then then;
  };
  std::vector<Case> cases = {
      {"an info file of the trash", thesis,
       [&] { return TrashTestLine('I', id(thesis), TrashTestEncoded(thesis), thesis); },
       Then::Stays},
      {"a copy of a settings file", thesis,
       [&] { return TrashTestLine('T', id(thesis), TrashTestEncoded(thesis), settings); },
       Then::Stays},
      {"a copy of the drawing's save", thesis,
       [&] { return TrashTestLine('C', id(thesis), TrashTestEncoded(thesis), plan); }, Then::Stays},
      {"an old version of the drawing", thesis,
       [&] { return TrashTestLine('B', id(thesis), TrashTestEncoded(thesis), plan); }, Then::Stays},
      {"a copy beside the drawing, in a line not written so", copy,
       [&] { return TrashTestLine('C', id(copy), twisted(), plan); }, Then::Stays},
      {"a copy beside the drawing, a line cut short", copy,
       [&] { return TrashTestLine('C', id(copy), TrashTestEncoded(copy), plan).chopped(3) + "\n"; },
       Then::Stays},
      {"a copy beside the drawing, without its birth time", copy,
       [&] { return TrashTestLine('C', id(copy), TrashTestEncoded(copy), plan, 0); }, Then::Stays},
      {"a copy beside the drawing as an old version", copy,
       [&] { return TrashTestLine('B', id(copy), TrashTestEncoded(copy), plan); }, Then::Stays},
      {"the same copy, its line whole", copy,
       [&] { return TrashTestLine('C', id(copy), TrashTestEncoded(copy), plan); }, Then::Trashed},
  };
  // Files of the user's beside the drawing, each named by a hand-made line
  // of every kind with their device and inode: as a user copies a line
  // from another, without a birth time, and with the very one.
  for (const QString name : {"p.backup", "plan.backup", "plan.twkd.backup"}) {
    const QString path = At("Documents/") + name;
    for (const char kind : {'T', 'C', 'B'}) {
      for (const bool born : {false, true}) {
        // Only a name that a write could give a copy, in a line whole,
        // names a copy of the program's: unavoidably, since QSaveFile
        // could have drawn those six letters.
        Then then = Then::Stays;
        if (name == QString("plan.twkd.backup") && kind != 'B' && born)
          then = kind == 'C' ? Then::Trashed : Then::Removed;
        cases.push_back({QString("%1 line for %2%3").arg(kind).arg(name, born ? "" : ", unborn"),
                         path,
                         [=] {
                           return TrashTestLine(kind, id(path), TrashTestEncoded(path), plan,
                                                born ? std::nullopt : std::optional<qint64>(0));
                         },
                         then});
      }
    }
  }
  // A birth time of 0 is that of a file system that keeps none.
  const bool birthTimes = id(thesis).btime != 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what.toStdString());
    QDir(At("data/Trash")).removeRecursively();
    if (c.file != thesis) WriteTrashTestFile(c.file, "the user's");
    WriteTrashTestFile(TrashTestLedger(), c.line());
    Trash::ClearOwnLeftovers();
    Trash::ClearLeftovers(plan);
    // What a save clears, and the start after it.
    ASSERT_TRUE(TrashTestSave(plan, "the drawing"));
    Trash::ClearOwnLeftovers();
    EXPECT_EQ(ReadTrashTestFile(thesis), "years of work");
    EXPECT_EQ(ReadTrashTestFile(plan), "the drawing");
    QStringList trashed = Entries(At("data/Trash/files"));
    trashed.removeIf([](const QString& e) { return e.startsWith("plan.twkd_"); });
    const Then then =
        c.then == Then::Stays && !birthTimes && c.what.endsWith("unborn") ? Then::Trashed : c.then;
    if (birthTimes || then != Then::Trashed) {
      EXPECT_EQ(QFileInfo::exists(c.file), then == Then::Stays);
      EXPECT_EQ(trashed.size(), then == Then::Trashed ? 1 : 0);
    }
  }
}

// What a cut write left beside a file that is gone since (an export that
// never took its name, a drawing the user renamed) no write of that file
// clears: the next start does, a copy of the user's work into the trash.
TEST_F(TrashTest, AtTheNextStartACutWritesCopyWhoseFileIsGoneGoesToTheTrash) {
  ScopedEnvironment xdg("XDG_DATA_HOME", At("data"));
  const QString file = At("docs/plan.dxf");
  struct Case {
    const char* what;
    bool existed;
    std::function<void()> after;
  };
  const std::vector<Case> cases = {
      {"a new export", false, [] {}},
      {"a drawing renamed since", true,
       [&] { ASSERT_TRUE(QFile::rename(file, At("docs/renamed.dxf"))); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QDir(At("docs")).removeRecursively();
    QDir(At("data")).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(At("docs")));
    if (c.existed) WriteTrashTestFile(file, "old");
    const TestSupport::Cut cut = TestSupport::RunKilledAt(
        [&] {
          SaveCommit::RecordedSave save(file);
          if (save.Open() && save.File().write("cut") == 3) save.Commit();
        },
        TestSupport::Call::Rename, file);
    if (cut == TestSupport::Cut::NoTrace) GTEST_SKIP() << "no tracing of a child here";
    ASSERT_EQ(cut, TestSupport::Cut::Killed);
    c.after();
    const QStringList before = Entries(At("docs"));

    Trash::ClearOwnLeftovers();
    QStringList left = Entries(At("docs"));
    EXPECT_EQ(left.size(), before.size() - 1);
    const QStringList trashed = Entries(At("data/Trash/files"));
    ASSERT_EQ(trashed.size(), 1);
    EXPECT_EQ(ReadTrashTestFile(At("data/Trash/files/") + trashed[0]), "cut");
    EXPECT_TRUE(Trash::OnRecord(file).isEmpty());
  }
}

// A drawing on a disk that is away at a start: its mount point stays as an
// empty folder (here a link to the disk's folder, put back as an empty
// folder of the home's disk). What its cut save left there stays on
// record, and once the disk is back the drawing's next opening puts the
// copy, the only one of that work, in the trash.
TEST_F(TrashTest, ACutSavesCopyOnADiskThatIsAwayStaysOnRecordUntilItIsBack) {
  ScopedEnvironment xdg("XDG_DATA_HOME", At("data"));
  const QString second = TestSupport::OtherDisk(root.path());
  if (second.isEmpty()) GTEST_SKIP() << "no second file system to save on";
  QTemporaryDir disk(second + "/disk-XXXXXX");
  ASSERT_TRUE(disk.isValid());
  const QString mount = At("media/usb");
  ASSERT_TRUE(QDir().mkpath(At("media")));
  auto plugIn = [&] { return QFile::link(disk.path(), mount); };
  ASSERT_TRUE(plugIn());
  const QString file = mount + "/plan.twkd";
  WriteTrashTestFile(file, "old");
  const TestSupport::Cut cut = TestSupport::RunKilledAt(
      [&] {
        SaveCommit::RecordedSave save(file);
        if (save.Open() && save.File().write("the only copy") == 13) save.Commit();
      },
      TestSupport::Call::Rename, file);
  if (cut == TestSupport::Cut::NoTrace) GTEST_SKIP() << "no tracing of a child here";
  ASSERT_EQ(cut, TestSupport::Cut::Killed);
  ASSERT_EQ(Entries(disk.path()).size(), 2);
  const QStringList onRecord = Trash::OnRecord(file);
  ASSERT_EQ(onRecord.size(), 1);

  // Away: the mount point is an empty folder of another disk.
  ASSERT_TRUE(QFile::remove(mount));
  ASSERT_TRUE(QDir().mkdir(mount));
  Trash::ClearOwnLeftovers();
  Trash::ClearLeftovers(file);
  EXPECT_EQ(Trash::OnRecord(file), onRecord);
  EXPECT_TRUE(Entries(mount).isEmpty());

  // Back.
  ASSERT_TRUE(QDir().rmdir(mount));
  ASSERT_TRUE(plugIn());
  Trash::ClearLeftovers(file);
  EXPECT_EQ(Entries(disk.path()).join(" "), "plan.twkd");
  EXPECT_EQ(ReadTrashTestFile(file), "old");
  const QStringList trashed = Entries(At("data/Trash/files"));
  ASSERT_EQ(trashed.size(), 1);
  EXPECT_EQ(ReadTrashTestFile(At("data/Trash/files/") + trashed[0]), "the only copy");
  EXPECT_TRUE(Trash::OnRecord(file).isEmpty());
}

// A save cut after it kept the old version as a second link of the file,
// and the drawing renamed since: at the next start that version is still a
// name of the renamed drawing. Its name goes; the trash gets the cut save's
// copy only, never a second name of the live file.
TEST_F(TrashTest, TheKeptVersionOfADrawingRenamedSinceIsNoSecondNameInTheTrash) {
  ScopedEnvironment xdg("XDG_DATA_HOME", At("data"));
  const QString file = At("docs/plan.twkd");
  WriteTrashTestFile(file, "old");
  const TestSupport::Cut cut = TestSupport::RunKilledAt([&] { TrashTestSave(file, "new work"); },
                                                        TestSupport::Call::Rename, file);
  if (cut == TestSupport::Cut::NoTrace) GTEST_SKIP() << "no tracing of a child here";
  ASSERT_EQ(cut, TestSupport::Cut::Killed);
  ASSERT_EQ(Entries(At("docs")).size(), 3);
  const QString renamed = At("docs/renamed.twkd");
  ASSERT_TRUE(QFile::rename(file, renamed));

  Trash::ClearOwnLeftovers();
  EXPECT_EQ(Entries(At("docs")).join(" "), "renamed.twkd");
  EXPECT_EQ(ReadTrashTestFile(renamed), "old");
  EXPECT_EQ(FileGate::IdentityAt(renamed)->links, 1u);
  const QStringList trashed = Entries(At("data/Trash/files"));
  ASSERT_EQ(trashed.size(), 1);
  EXPECT_EQ(ReadTrashTestFile(At("data/Trash/files/") + trashed[0]), "new work");
  EXPECT_TRUE(Trash::OnRecord(file).isEmpty());
}

namespace {

// Whether some run waits for the lock of the file at path (the system's
// table of locks lists each waiter with "->").
bool TrashTestLockAwaited(const QString& path) {
  const std::optional<FileGate::Identity> id = FileGate::IdentityAt(path);
  if (!id) return false;
  const QByteArray inode = ":" + QByteArray::number(id->ino) + " ";
  for (const QByteArray& line : TestSupport::ReadWholeFile("/proc/locks").split('\n'))
    if (line.contains("-> FLOCK") && line.contains(inode)) return true;
  return false;
}

}  // namespace

// Two runs of the program on one record. While one rewrites the record or
// takes back the cut line of a write that failed, another run's save that
// records what it keeps beside its drawing waits for it; its line is in the
// record afterwards, never dropped with the old record or cut back with
// the other's line.
TEST_F(TrashTest, TwoRunsOnOneRecordLoseNoLineOfEachOther) {
  // No trash: the other run's kept version stays beside its drawing, on
  // record.
  WriteTrashTestFile(At("plain"), "no folder");
  ScopedEnvironment xdg("XDG_DATA_HOME", At("plain/data"));
  const QString mine = At("docs/mine.twkd"), theirs = At("docs/theirs.twkd");
  const QString ledger = TrashTestLedger();
  QByteArray dead;
  for (int i = 0; i < 2000; ++i)
    dead += "X 1 " + QByteArray::number(i) + " 10 0 /gone/" + QByteArray::number(i) +
            " 0 0 /gone/owner 0\n";
  struct Case {
    const char* what;
    QByteArray record;     // the record before
    TestSupport::Call at;  // where this run is held
    std::function<void()> work;
  };
  const std::vector<Case> cases = {
      {"a rewrite of the record", dead, TestSupport::Call::Rename,
       [&] { TrashTestSave(mine, "mine"); }},
      {"a write that fails", QByteArray(), TestSupport::Call::Truncate,
       [&] {
         const TestSupport::FileSizeLimit full(10);
         TrashTestSave(mine, "mine");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QDir(At("docs")).removeRecursively();
    WriteTrashTestFile(mine, "old");
    WriteTrashTestFile(theirs, "old");
    WriteTrashTestFile(ledger, c.record);
    pid_t other = -1;
    const TestSupport::Cut cut = TestSupport::RunPausedAt(c.work, c.at, ledger, [&] {
      other = ::fork();
      if (other == 0) ::_exit(TrashTestSave(theirs, "theirs") ? 0 : 1);
      // Until the other run has written, or waits to write.
      EXPECT_TRUE(TestSupport::WaitFor([&] {
        siginfo_t ended{};
        return (::waitid(P_PID, static_cast<id_t>(other), &ended, WEXITED | WNOHANG | WNOWAIT) ==
                    0 &&
                ended.si_pid == other) ||
               TrashTestLockAwaited(ledger);
      }));
    });
    if (cut == TestSupport::Cut::NoTrace) GTEST_SKIP() << "no tracing of a child here";
    ASSERT_EQ(cut, TestSupport::Cut::Paused);
    if (other > 0) TestSupport::WaitChild(other);
    EXPECT_EQ(ReadTrashTestFile(theirs), "theirs");
    EXPECT_EQ(Trash::OnRecord(theirs).size(), 1) << "the other run's line is gone";
  }
}

// A drawing on another disk than the trash, whose cut save left its only
// copy of the new work beside it, and a trash whose disk is full: the move
// of that copy into the trash copies it there whole or not at all, and the
// copy stays where it was, the user told where, until a trash can take it.
TEST_F(TrashTest, AMoveIntoTheTrashAcrossDisksKeepsTheCopyUntilTheTrashHoldsItWhole) {
  ScopedEnvironment xdg("XDG_DATA_HOME", At("data"));
  const QString second = TestSupport::OtherDisk(root.path());
  if (second.isEmpty()) GTEST_SKIP() << "no second file system to save on";
  QTemporaryDir other(second + "/trash-XXXXXX");
  ASSERT_TRUE(other.isValid());
  const QString file = other.filePath("plan.twkd");
  const QByteArray work = "the new work\n" + QByteArray(10000, 'w');
  WriteTrashTestFile(file, "old");
  const TestSupport::Cut cut = TestSupport::RunKilledAt(
      [&] {
        SaveCommit::RecordedSave save(file);
        if (save.Open() && save.File().write(work) == work.size()) save.Commit();
      },
      TestSupport::Call::Rename, file);
  if (cut == TestSupport::Cut::NoTrace) GTEST_SKIP() << "no tracing of a child here";
  ASSERT_EQ(cut, TestSupport::Cut::Killed);
  QStringList copies = Entries(other.path());
  copies.removeOne("plan.twkd");
  ASSERT_EQ(copies.size(), 1);
  const QString copy = other.filePath(copies[0]);

  ScopedServices services;
  {
    const TestSupport::FileSizeLimit full(4096);
    Trash::ClearLeftovers(file);
  }
  EXPECT_EQ(ReadTrashTestFile(copy), work);
  EXPECT_EQ(ReadTrashTestFile(file), "old");
  EXPECT_TRUE(Entries(At("data/Trash/files")).isEmpty());
  EXPECT_TRUE(Entries(At("data/Trash/info")).isEmpty());
  EXPECT_EQ(Trash::OnRecord(file), QStringList{copy});
  ASSERT_EQ(services->messages.size(), 1);
  EXPECT_TRUE(services->messages[0].contains(copies[0]));
  EXPECT_TRUE(services->messages[0].contains(other.path()));

  // With room again, the next opening puts it there, whole.
  Trash::ClearLeftovers(file);
  EXPECT_EQ(Entries(other.path()).join(" "), "plan.twkd");
  const QStringList trashed = Entries(At("data/Trash/files"));
  ASSERT_EQ(trashed.size(), 1);
  EXPECT_EQ(ReadTrashTestFile(At("data/Trash/files/") + trashed[0]), work);
  EXPECT_EQ(Entries(At("data/Trash/info")).size(), 1);
  EXPECT_TRUE(Trash::OnRecord(file).isEmpty());
  EXPECT_EQ(services->messages.size(), 1);
}

// On a disk without hard links or unnamed files (FAT), a save keeps the old
// version by copying it, and that copy is written as a save writes: a kill
// as it takes its name leaves only files that the program knows for its
// own, and the next start and opening clear them. The old file stays whole.
TEST_F(TrashTest, OnADiskWithoutLinksACutCopyOfTheOldVersionIsClearedLater) {
  ScopedEnvironment xdg("XDG_DATA_HOME", At("data"));
  const QString file = At("docs/plan.twkd");
  const QByteArray old = "the old version\n" + QByteArray(200000, 'o');
  WriteTrashTestFile(file, old);
  const TestSupport::Cut cut = TestSupport::RunKilledAt(
      [&] {
        SaveCommit::RecordedSave save(file);
        if (save.Open() && save.File().write("new") == 3)
          save.ReplaceKeepingOld(TrashTestBackupName);
      },
      TestSupport::Call::Rename, At("docs/plan.twkd_2024-5-3-14-7-9"), TestSupport::Disk::LikeFat);
  if (cut == TestSupport::Cut::NoTrace) GTEST_SKIP() << "no tracing of a child here";
  ASSERT_EQ(cut, TestSupport::Cut::Killed);
  ASSERT_GT(Entries(At("docs")).size(), 1);

  Trash::ClearOwnLeftovers();
  Trash::ClearLeftovers(file);
  EXPECT_EQ(Entries(At("docs")).join(" "), "plan.twkd");
  EXPECT_EQ(ReadTrashTestFile(file), old);
  EXPECT_TRUE(Trash::OnRecord(file).isEmpty());
}

// The home's disk full: the record cannot take a line. The user is told
// once; a save keeps no old version beside the file, since none could be
// told for the program's later; and once the record can be written again,
// saves keep their versions again.
TEST_F(TrashTest, ARecordThatCannotBeWrittenIsToldOnceAndNoVersionIsLeftBeside) {
  // No trash: a kept version stays beside the file.
  WriteTrashTestFile(At("plain"), "no folder");
  ScopedEnvironment xdg("XDG_DATA_HOME", At("plain/data"));
  const QString file = At("docs/plan.twkd");
  WriteTrashTestFile(file, "old");
  constexpr int kFull = 8192;
  WriteTrashTestFile(TrashTestLedger(), QByteArray(kFull, '\n'));
  static int n;
  n = 0;
  auto namer = [](const QFileInfo& old) -> QString {
    return old.fileName() + "_2024-5-3-14-7-" + QString::number(++n);
  };
  ScopedServices services;
  {
    const TestSupport::FileSizeLimit full(kFull);
    for (const char* bytes : {"first", "second"}) ASSERT_TRUE(TrashTestSave(file, bytes, namer));
  }
  EXPECT_EQ(Entries(At("docs")).join(" "), "plan.twkd");
  EXPECT_EQ(ReadTrashTestFile(file), "second");
  ASSERT_EQ(services->messages.size(), 1);
  EXPECT_TRUE(services->messages[0].contains("Interrupted saves"));

  ASSERT_TRUE(TrashTestSave(file, "third", namer));
  EXPECT_EQ(Entries(At("docs")).join(" "), "plan.twkd plan.twkd_2024-5-3-14-7-3");
  EXPECT_EQ(services->messages.size(), 1);
}

// A folder append-only (names can be made there, none taken away): a save
// there is refused before anything is made beside the file, in the words
// for it. One made so while a save runs, once the old version has its
// second name, leaves that name and the copy, which cannot go: their
// entries stay, so that once the folder lets them go the next opening
// clears them. Nothing on record is forgotten while its file is still
// there.
TEST_F(TrashTest, ASaveThatCannotTakeTheNameForgetsNothingItCouldNotRemove) {
  ScopedEnvironment xdg("XDG_DATA_HOME", At("data"));
  const QString docs = At("docs");
  const QString file = docs + "/plan.twkd";
  WriteTrashTestFile(file, "old");
  if (::geteuid() != 0 || !TestSupport::AppendOnlyFlag(docs, true))
    GTEST_SKIP() << "no folder here can be made append-only (the administrator's right)";
  {
    SaveCommit::RecordedSave save(file);
    const bool opened = save.Open();
    TestSupport::AppendOnlyFlag(docs, false);
    EXPECT_FALSE(opened);
    EXPECT_EQ(save.ErrorString(), "The folder \"" + docs +
                                      "\" is append-only: files may be added to it, none "
                                      "replaced or removed.");
  }
  EXPECT_EQ(Entries(docs).join(" "), "plan.twkd");
  {
    SaveCommit::g_atCommitStep = [&](SaveCommit::CommitStep step, const QString&) {
      if (step == SaveCommit::CommitStep::Kept) TestSupport::AppendOnlyFlag(docs, true);
    };
    SaveCommit::RecordedSave save(file);
    const bool saved =
        save.Open() && save.File().write("new") == 3 && save.ReplaceKeepingOld(TrashTestBackupName);
    SaveCommit::g_atCommitStep = nullptr;
    TestSupport::AppendOnlyFlag(docs, false);
    ASSERT_FALSE(saved);
  }
  EXPECT_EQ(ReadTrashTestFile(file), "old");
  const QStringList left = Entries(docs);
  ASSERT_GT(left.size(), 1);
  EXPECT_EQ(Trash::OnRecord(file).size(), left.size() - 1);

  Trash::ClearLeftovers(file);
  EXPECT_EQ(Entries(docs).join(" "), "plan.twkd");
  EXPECT_EQ(ReadTrashTestFile(file), "old");
  EXPECT_TRUE(Trash::OnRecord(file).isEmpty());
}

namespace {

// Every file in the folders whose bytes are these, by name.
QStringList TrashTestHolding(const QStringList& folders, const QByteArray& bytes) {
  QStringList found;
  for (const QString& folder : folders)
    for (const QString& e : Entries(folder))
      if (QFileInfo(folder + "/" + e).isFile() && ReadTrashTestFile(folder + "/" + e) == bytes)
        found << e;
  return found;
}

}  // namespace

// Another version renamed over the name while a save that checked it runs,
// before the old one is kept, right after it was kept (by a second link,
// or by a copy on a disk without links: the version checked then lost its
// last name at the file's, which changes its time of inode change, not its
// bytes), or at the commit, on a disk that exchanges two names and on one
// that cannot: the commit replaces nothing but the version it checked, the
// other stays at the name and is told, the version checked stays kept when
// it was, and a save that then agrees to replace the other keeps it.
TEST_F(TrashTest, ACommitReplacesOnlyTheVersionItCheckedAndKept) {
  ScopedEnvironment xdg("XDG_DATA_HOME", At("data"));
  const QString docs = At("docs");
  const QString file = docs + "/plan.twkd";
  struct Case {
    const char* what;
    SaveCommit::CommitStep step;
    TestSupport::Disk disk;
  };
  for (const Case& c :
       {Case{"before the keep", SaveCommit::CommitStep::Keep, TestSupport::Disk::Any},
        Case{"once linked", SaveCommit::CommitStep::Kept, TestSupport::Disk::Any},
        Case{"once copied, no links", SaveCommit::CommitStep::Kept, TestSupport::Disk::LikeFat},
        Case{"at the commit", SaveCommit::CommitStep::Replace, TestSupport::Disk::Any},
        Case{"at the commit, no exchange", SaveCommit::CommitStep::Replace,
             TestSupport::Disk::LikeFat}}) {
    SCOPED_TRACE(c.what);
    QDir(docs).removeRecursively();
    QDir(At("data")).removeRecursively();
    WriteTrashTestFile(file, "mine");
    const std::optional<FileGate::Identity> checked = FileGate::IdentityAt(file);
    ASSERT_TRUE(checked);
    // Put there once, at that step: a third writer's rename over the name.
    SaveCommit::g_atCommitStep = [&, done = false](SaveCommit::CommitStep step,
                                                   const QString&) mutable {
      if (done || step != c.step) return;
      done = true;
      TestSupport::WriteWholeFile(docs + "/theirs.part", "theirs");
      ::rename(QFile::encodeName(docs + "/theirs.part").constData(),
               QFile::encodeName(file).constData());
    };
    // The save runs where the disk can be made to act as asked; what it
    // said comes back in a file.
    const QString said = At("said");
    auto work = [&] {
      SaveCommit::RecordedSave save(file);
      SaveCommit::Replaced r;
      r.checked = true;
      r.expected = checked;
      const bool saved = save.Open() && save.File().write("new") == 3 &&
                         save.ReplaceKeepingOld(TrashTestBackupName, r);
      const std::optional<FileGate::Identity> at = FileGate::IdentityAt(file);
      const bool toldIt = save.Found() && at && FileGate::SameVersion(*save.Found(), *at);
      TestSupport::WriteWholeFile(said, QByteArray(saved ? "saved" : "refused") +
                                            (save.Changed() ? " changed" : "") +
                                            (toldIt ? " told" : ""));
    };
    if (c.disk == TestSupport::Disk::Any) {
      work();
    } else {
      const TestSupport::Cut cut =
          TestSupport::RunKilledAt(work, TestSupport::Call::Link, At("nothing"), c.disk);
      if (cut == TestSupport::Cut::NoTrace) continue;
      ASSERT_EQ(cut, TestSupport::Cut::Finished);
    }
    SaveCommit::g_atCommitStep = nullptr;
    EXPECT_EQ(ReadTrashTestFile(said), "refused changed told");
    EXPECT_EQ(ReadTrashTestFile(file), "theirs");
    EXPECT_TRUE(TrashTestHolding({docs, At("data/Trash/files")}, "new").isEmpty());
    // Kept once it was: the rename over the name took its last name but
    // that.
    const int mine =
        static_cast<int>(TrashTestHolding({docs, At("data/Trash/files")}, "mine").size());
    EXPECT_EQ(mine, c.step == SaveCommit::CommitStep::Keep ? 0 : 1);

    // Told, the writer saves over it: theirs is kept, once.
    SaveCommit::Replaced agreed;
    agreed.checked = true;
    agreed.expected = FileGate::IdentityAt(file);
    agreed.mustKeep = true;
    SaveCommit::RecordedSave again(file);
    ASSERT_TRUE(again.Open() && again.File().write("newer") == 5 &&
                again.ReplaceKeepingOld(TrashTestBackupName, agreed));
    EXPECT_EQ(ReadTrashTestFile(file), "newer");
    EXPECT_EQ(TrashTestHolding({docs, At("data/Trash/files")}, "theirs").size(), 1);
    Trash::ClearLeftovers(file);
    EXPECT_EQ(Entries(docs).join(" "), "plan.twkd");
    EXPECT_EQ(TrashTestHolding({At("data/Trash/files")}, "mine").size(), mine);
  }
}

// On a disk without links the old version is kept by a copy: a disk with
// no room for it says so, not in the words of the link it refused; and a
// copy a cut save left of the very version to keep, beside a file whose
// trash is elsewhere, is the one kept, not a second one beside it.
TEST_F(TrashTest, OnADiskWithoutLinksTheKeptCopyIsToldForItsRoomAndKeptOnce) {
  ScopedEnvironment xdg("XDG_DATA_HOME", At("data"));
  const QString second = TestSupport::OtherDisk(root.path());
  if (second.isEmpty()) GTEST_SKIP() << "no second file system to save on";
  QTemporaryDir other(second + "/trash-XXXXXX");
  ASSERT_TRUE(other.isValid());
  const QString file = other.filePath("plan.twkd");
  const QByteArray old = "the old version\n" + QByteArray(200000, 'o');
  WriteTrashTestFile(file, old);
  const QString said = At("said");
  TestSupport::Cut cut = TestSupport::RunKilledAt(
      [&] {
        QString why;
        bool noRoom = false;
        {
          // Room for the new file, none for a copy of the old one.
          const TestSupport::FileSizeLimit full(65536);
          SaveCommit::RecordedSave save(file);
          if (save.Open() && save.File().write("new") == 3 &&
              !save.ReplaceKeepingOld(TrashTestBackupName)) {
            why = save.ErrorString();
            noRoom = save.NoRoomToKeep();
          }
        }
        TestSupport::WriteWholeFile(said, (noRoom ? "room: " : "") + why.toUtf8());
      },
      TestSupport::Call::Link, At("nothing"), TestSupport::Disk::LikeFat);
  if (cut == TestSupport::Cut::NoTrace) GTEST_SKIP() << "no tracing of a child here";
  ASSERT_EQ(cut, TestSupport::Cut::Finished);
  const QString told = QString::fromUtf8(ReadTrashTestFile(said));
  EXPECT_TRUE(told.startsWith("room: There is no room on the disk")) << told.toStdString();
  EXPECT_FALSE(told.contains("Operation not permitted")) << told.toStdString();
  EXPECT_EQ(ReadTrashTestFile(file), old);
  EXPECT_EQ(Entries(other.path()).join(" "), "plan.twkd");

  // Cut as the new file takes the name: the copy kept of the old version
  // stays beside it, on record.
  cut = TestSupport::RunKilledAt(
      [&] {
        SaveCommit::RecordedSave save(file);
        if (save.Open() && save.File().write("new") == 3)
          save.ReplaceKeepingOld(TrashTestBackupName);
      },
      TestSupport::Call::Rename, file, TestSupport::Disk::LikeFat);
  ASSERT_EQ(cut, TestSupport::Cut::Killed);
  Trash::ClearLeftovers(file);
  ASSERT_EQ(TrashTestHolding({other.path()}, old).size(), 2);
  ASSERT_TRUE(TrashTestSave(file, "newer"));
  EXPECT_EQ(ReadTrashTestFile(file), "newer");
  EXPECT_EQ(TrashTestHolding({other.path(), At("data/Trash/files")}, old),
            QStringList{"plan.twkd_2024-5-3-14-7-9"});
}

// The version a save checked loses its last name while the save holds it
// (another version renamed over the file, here while the save's link of
// it waits): the link, made from the name, is of the other version, and
// the version checked is kept by a whole copy of what the save held. That
// copy is its only one: it stays, and the other version at the name.
TEST_F(TrashTest, AVersionThatLostItsNameWhileHeldIsKeptByItsCopy) {
  ScopedEnvironment xdg("XDG_DATA_HOME", At("data"));
  const QString docs = At("docs");
  const QString file = docs + "/plan.twkd";
  const QByteArray mine = "mine\n" + QByteArray(100000, 'm');
  WriteTrashTestFile(file, mine);
  const std::optional<FileGate::Identity> checked = FileGate::IdentityAt(file);
  ASSERT_TRUE(checked);
  const QString said = At("said");
  const TestSupport::Cut cut = TestSupport::RunPausedAt(
      [&] {
        SaveCommit::RecordedSave save(file);
        SaveCommit::Replaced r;
        r.checked = true;
        r.expected = checked;
        r.mustKeep = true;
        const bool saved = save.Open() && save.File().write("new") == 3 &&
                           save.ReplaceKeepingOld(TrashTestBackupName, r);
        TestSupport::WriteWholeFile(
            said, QByteArray(saved ? "saved" : "refused") + (save.Changed() ? " changed" : ""));
      },
      TestSupport::Call::Link, docs + "/plan.twkd_2024-5-3-14-7-9",
      [&] {
        TestSupport::WriteWholeFile(docs + "/theirs.part", "theirs");
        ::rename(QFile::encodeName(docs + "/theirs.part").constData(),
                 QFile::encodeName(file).constData());
      });
  if (cut == TestSupport::Cut::NoTrace) GTEST_SKIP() << "no tracing of a child here";
  ASSERT_EQ(cut, TestSupport::Cut::Paused);
  EXPECT_EQ(ReadTrashTestFile(said), "refused changed");
  EXPECT_EQ(ReadTrashTestFile(file), "theirs");
  EXPECT_EQ(TrashTestHolding({docs, At("data/Trash/files")}, mine).size(), 1);
  EXPECT_TRUE(TrashTestHolding({docs, At("data/Trash/files")}, "new").isEmpty());
  // The next opening puts it in the trash, once, and leaves theirs.
  Trash::ClearLeftovers(file);
  EXPECT_EQ(Entries(docs).join(" "), "plan.twkd");
  EXPECT_EQ(TrashTestHolding({At("data/Trash/files")}, mine).size(), 1);
  EXPECT_EQ(ReadTrashTestFile(file), "theirs");
}

// A drawing's saves keep one version beside its file (no trash here)
// whichever run made them: each run's save is a process of its own here,
// which ends before the next begins, and knows nothing of the versions the
// runs before replaced. The version kept by a save over another's version
// (the user agreed to save over it) stays for good; a writer that keeps
// every version (a text file's) keeps them all. So too on a disk that
// numbers its files anew and comes back under another device number
// between the runs (FUSE's, with another disk mounted meanwhile).
TEST_F(TrashTest, ADrawingsSavesKeepOneVersionBesideTheFileAcrossRuns) {
  ScopedEnvironment xdg("XDG_DATA_HOME", "not absolute");
  ScopedEnvironment home("HOME", "/");
  ASSERT_TRUE(Trash::HomeTrash().isEmpty());
  const QString docs = At("docs");
  const QString file = docs + "/plan.twkd";
  struct Run {
    const char* bytes;
    bool oneKept, mustKeep;
    const char* kept;  // the versions beside the file after it
  };
  for (const int mode : {0, 1, 2}) {
    const bool drawing = mode != 1, renumbered = mode == 2;
    SCOPED_TRACE(mode == 0 ? "a drawing" : mode == 1 ? "a text file" : "a drawing, renumbered");
    QDir(docs).removeRecursively();
    WriteTrashTestFile(file, "version 0");
    const std::vector<Run> runs = drawing ? std::vector<Run>{{"version 1", true, false, "0"},
                                                             {"version 2", true, false, "1"},
                                                             {"version 3", true, true, "2"},
                                                             {"version 4", true, false, "2 3"}}
                                          : std::vector<Run>{{"version 1", false, false, "0"},
                                                             {"version 2", false, false, "0 1"}};
    for (const Run& run : runs) {
      SCOPED_TRACE(run.bytes);
      if (renumbered && QFileInfo::exists(TrashTestLedger())) {
        QByteArray lines;
        for (const QByteArray& line : ReadTrashTestFile(TrashTestLedger()).split('\n')) {
          if (line.isEmpty()) continue;
          QList<QByteArray> fields = line.split(' ');
          fields[1] = QByteArray::number(fields[1].toULongLong() + 1);
          lines += fields.join(' ') + '\n';
        }
        WriteTrashTestFile(TrashTestLedger(), lines);
      }
      auto save = [&] {
        SaveCommit::Replaced replaced;
        replaced.oneKept = run.oneKept;
        replaced.mustKeep = run.mustKeep;
        SaveCommit::RecordedSave save(file);
        const QByteArray bytes = run.bytes;
        // Each kept version under a name of its own: what it holds.
        return save.Open() && save.File().write(bytes) == bytes.size() &&
               save.ReplaceKeepingOld(
                   [](const QFileInfo& old) {
                     return old.fileName() + "_1-1-" +
                            QString::fromLatin1(
                                TestSupport::ReadWholeFile(old.filePath()).right(1));
                   },
                   replaced);
      };
      if (renumbered) {
        // Without links, as on FAT: each kept version a copy, known by its
        // bytes.
        const QString said = At("said");
        const TestSupport::Cut cut = TestSupport::RunKilledAt(
            [&] {
              FileGate::g_lastingInodes = [](const QString&) { return false; };
              WriteTrashTestFile(said, save() ? "saved" : "refused");
            },
            TestSupport::Call::Link, At("nothing"), TestSupport::Disk::LikeFat);
        if (cut == TestSupport::Cut::NoTrace) GTEST_SKIP() << "no tracing of a child here";
        ASSERT_EQ(ReadTrashTestFile(said), "saved");
      } else {
        const pid_t child = ::fork();
        if (child == 0) ::_exit(save() ? 0 : 1);
        ASSERT_GT(child, 0);
        int status = 0;
        ASSERT_TRUE(TestSupport::WaitChild(child, &status));
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
      }
      QStringList kept;
      for (const QString& e : Entries(docs))
        if (e != "plan.twkd")
          kept << QString::fromLatin1(ReadTrashTestFile(docs + "/" + e).right(1));
      EXPECT_EQ(kept.join(' ').toStdString(), run.kept);
    }
  }
}

// On a disk that dates a file anew when it is renamed and numbers its files
// anew (FAT's through FUSE, faked here: each rename the gate makes moves the
// file's time of change on), with no links and no exchange of names: the
// save's copy, known by its place, size and bytes, takes the name, and
// saves that keep the old version beside the file (no trash here) keep one
// however many there are, each kept copy known by its bytes for a version
// an earlier save replaced. A copy that truly changed before taking the name is not put in
// place, and the save says so in its own words, not as a permission.
TEST_F(TrashTest, OnADiskThatDatesARenameTheSavesCopyTakesTheNameAndOneVersionIsKept) {
  ScopedEnvironment xdg("XDG_DATA_HOME", "not absolute");
  ScopedEnvironment home("HOME", "/");
  ASSERT_TRUE(Trash::HomeTrash().isEmpty());
  const QString docs = At("docs");
  const QString file = docs + "/plan.twkd";
  WriteTrashTestFile(file, "version 0");
  const QString said = At("said");
  const TestSupport::Cut cut = TestSupport::RunKilledAt(
      [&] {
        FileGate::g_lastingInodes = [](const QString&) { return false; };
        FileGate::g_renamed = [](const QString& to) {
          const QByteArray at = QFile::encodeName(to);
          struct stat st {};
          if (::lstat(at.constData(), &st) != 0) return;
          const struct timespec times[2] = {{0, UTIME_OMIT}, {st.st_mtim.tv_sec + 2, 0}};
          ::utimensat(AT_FDCWD, at.constData(), times, AT_SYMLINK_NOFOLLOW);
        };
        SaveCommit::Replaced replaced;
        QStringList told;
        auto save = [&](const QByteArray& bytes) {
          const std::optional<FileGate::Identity> there = FileGate::IdentityAt(file);
          const QByteArray digest = there ? FileGate::DigestAt(file, *there) : QByteArray();
          SaveCommit::RecordedSave save(file);
          const bool saved = save.Open() && save.File().write(bytes) == bytes.size() &&
                             save.ReplaceKeepingOld(TrashTestBackupName, replaced);
          told << (saved ? QStringLiteral("saved")
                         : (save.CopyChanged() ? "changed: " : "") + save.ErrorString());
          // What the drawing remembers among the versions its saves replaced.
          if (saved && there) {
            replaced.earlier.push_back(*there);
            replaced.earlierDigests.push_back(digest);
          }
        };
        for (const QByteArray bytes : {"version 1", "version 2", "version 3"}) save(bytes);
        told << Entries(docs).join(' ') + ": " + TrashTestHolding({docs}, "version 2").join(' ');
        SaveCommit::g_atCommitStep = [&](SaveCommit::CommitStep step, const QString&) {
          if (step != SaveCommit::CommitStep::Replace) return;
          for (const QString& e : Entries(docs)) {
            if (e.size() != QStringLiteral("plan.twkd.XXXXXX").size() ||
                !e.startsWith("plan.twkd."))
              continue;
            QFile copy(docs + "/" + e);
            if (copy.open(QIODevice::Append)) copy.write("!");
          }
        };
        save("version 4");
        TestSupport::WriteWholeFile(said, told.join('\n').toUtf8());
      },
      TestSupport::Call::Link, At("nothing"), TestSupport::Disk::LikeFat);
  if (cut == TestSupport::Cut::NoTrace) GTEST_SKIP() << "no tracing of a child here";
  ASSERT_EQ(cut, TestSupport::Cut::Finished);
  const QStringList told = QString::fromUtf8(ReadTrashTestFile(said)).split('\n');
  ASSERT_EQ(told.size(), 5);
  EXPECT_EQ(told.mid(0, 3).join(" ").toStdString(), "saved saved saved");
  // One version kept beside the file: the one the last save replaced.
  EXPECT_EQ(told[3].toStdString(),
            "plan.twkd plan.twkd_2024-5-3-14-7-9: plan.twkd_2024-5-3-14-7-9");
  EXPECT_TRUE(
      told[4].startsWith("changed: The copy this save wrote beside the file was no "
                         "longer as it wrote it"))
      << told[4].toStdString();
  EXPECT_FALSE(told[4].contains("not permitted")) << told[4].toStdString();
  EXPECT_EQ(ReadTrashTestFile(file), "version 3");
}

// A save cut at its rename, or while it wrote its copy, on a disk whose
// inode numbers do not last (FAT's, whose files are numbered anew once read
// in again): the copy it left is known at the next start by its place and
// the digest of its bytes (cut while written, of the bytes it began with,
// which the record learnt as soon as they were out), and goes to the trash,
// though its inode number changed. A file there that is not known so (the
// user's, put there since; a copy cut before its start was out) stays, and
// the user is told once which file it is. On a disk whose inode numbers
// last, a file of another inode is another file, and stays without a word.
// Such a disk may come back under another device number too (FUSE's, with
// another mounted meanwhile), which tells nothing there either.
TEST_F(TrashTest, OnADiskThatNumbersItsFilesAnewACutSavesCopyIsKnownByItsBytes) {
  ScopedEnvironment xdg("XDG_DATA_HOME", At("data"));
  const qint64 head = FileGate::kCutCopyHead;
  struct Case {
    const char* what;
    bool lasting;
    QByteArray after;  // what the copy's name holds at the next start; empty: the copy's bytes
    bool trashed;
    bool told;
    bool otherDevice = false;
    qint64 written = -1;  // what the save wrote before it was cut; -1: all, cut at its rename
  };
  const QByteArray saved = "the version just saved\n" + QByteArray(300000, 's');
  const QByteArray theirs = "the user's own" + QByteArray(3 * head, 'u');
  const std::vector<Case> cases = {
      {"renumbered", false, QByteArray(), true, false},
      {"other bytes since", false, "the user's own", false, true},
      {"another inode where numbers last", true, QByteArray(), false, false},
      {"renumbered, under another device number", false, QByteArray(), true, false, true},
      {"other bytes since, under another device number", false, "the user's own", false, true,
       true},
      {"cut while written, renumbered", false, QByteArray(), true, false, false, 3 * head},
      {"cut right after its start was out, renumbered", false, QByteArray(), true, false, false,
       head},
      {"cut while written, under another device number", false, QByteArray(), true, false, true,
       3 * head},
      {"cut while written, other bytes since", false, theirs, false, true, false, 3 * head},
      {"cut before its start was out", false, QByteArray(), false, true, false, head - 1},
      {"cut while written, another inode where numbers last", true, QByteArray(), false, false,
       false, 3 * head},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QDir(At("docs")).removeRecursively();
    QDir(At("data")).removeRecursively();
    FileGate::g_lastingInodes = [&c](const QString&) { return c.lasting; };
    const QString file = At("docs/plan.twkd");
    WriteTrashTestFile(file, "old");
    const QByteArray left = c.written < 0 ? saved : saved.left(c.written);
    const TestSupport::Cut cut =
        c.written < 0 ? TestSupport::RunKilledAt(
                            [&] {
                              SaveCommit::RecordedSave save(file);
                              if (save.Open() && save.File().write(saved) == saved.size())
                                save.Commit();
                            },
                            TestSupport::Call::Rename, file, TestSupport::Disk::LikeFat)
                      : TestSupport::RunKilledAt(
                            [&] {
                              SaveCommit::RecordedSave save(file);
                              if (save.Open() && save.File().write(left) == left.size() &&
                                  save.File().flush())
                                ::kill(::getpid(), SIGKILL);
                            },
                            TestSupport::Call::Link, At("nothing"), TestSupport::Disk::LikeFat);
    if (cut == TestSupport::Cut::NoTrace) {
      FileGate::g_lastingInodes = nullptr;
      GTEST_SKIP() << "no tracing of a child here";
    }
    ASSERT_EQ(cut, c.written < 0 ? TestSupport::Cut::Killed : TestSupport::Cut::Finished);
    const QStringList there = Entries(At("docs"));
    ASSERT_EQ(there.size(), 2) << there.join(" ").toStdString();
    const QString copy = At("docs/") + (there[0] == "plan.twkd" ? there[1] : there[0]);
    ASSERT_EQ(ReadTrashTestFile(copy), left);
    // What a remount does to its number: the same name and bytes, another
    // inode.
    const QString moved = At("renumbered");
    WriteTrashTestFile(moved, c.after.isEmpty() ? left : c.after);
    ASSERT_TRUE(std::rename(QFile::encodeName(moved).constData(),
                            QFile::encodeName(copy).constData()) == 0);
    if (c.otherDevice) {
      // The record's lines as they were written, of a device numbered
      // otherwise now.
      QByteArray lines;
      for (const QByteArray& line : ReadTrashTestFile(TrashTestLedger()).split('\n')) {
        if (line.isEmpty()) continue;
        QList<QByteArray> fields = line.split(' ');
        fields[1] = QByteArray::number(fields[1].toULongLong() + 1);
        lines += fields.join(' ') + '\n';
      }
      WriteTrashTestFile(TrashTestLedger(), lines);
    }

    ScopedServices services;
    Trash::ClearOwnLeftovers();
    Trash::ClearOwnLeftovers();
    FileGate::g_lastingInodes = nullptr;
    EXPECT_EQ(ReadTrashTestFile(file), "old");
    EXPECT_EQ(QFileInfo::exists(copy), !c.trashed);
    const QStringList trashed = Entries(At("data/Trash/files"));
    ASSERT_EQ(trashed.size(), c.trashed ? 1 : 0);
    if (c.trashed) {
      EXPECT_EQ(ReadTrashTestFile(At("data/Trash/files/") + trashed[0]), left);
    }
    EXPECT_TRUE(Trash::OnRecord(file).isEmpty());
    ASSERT_EQ(services->messages.size(), c.told ? 1 : 0);
    if (c.told) {
      EXPECT_TRUE(services->messages[0].contains(QFileInfo(copy).fileName()));
    }
  }
}

namespace {

// A FAT disk image mounted through FUSE (fusefat), which numbers a file anew
// each time it is looked up after a mount: only for the administrator,
// where the tools are installed. Invalid otherwise.
class FatDisk {
 public:
  explicit FatDisk(const QString& folder) : image_(folder + "/fat.img"), mount_(folder + "/fat") {
    const QString mkfs = QStandardPaths::findExecutable("mkfs.vfat", {"/usr/sbin", "/sbin"});
    if (::geteuid() != 0 || mkfs.isEmpty() || !QFileInfo::exists("/dev/fuse") ||
        QStandardPaths::findExecutable("fusefat").isEmpty() || !QDir().mkpath(mount_))
      return;
    QFile image(image_);
    if (!image.open(QIODevice::WriteOnly) || !image.resize(16 << 20)) return;
    image.close();
    valid_ = Run(mkfs, {image_}) && Mount();
  }
  ~FatDisk() {
    if (mounted_) Run("fusermount", {"-u", mount_});
  }
  FatDisk(const FatDisk&) = delete;
  FatDisk& operator=(const FatDisk&) = delete;

  bool IsValid() const { return valid_; }
  QString Folder() const { return mount_; }
  // Unmounted and mounted again, as when the disk is plugged in again.
  bool Remount() {
    if (!Run("fusermount", {"-u", mount_})) return false;
    mounted_ = false;
    return Mount();
  }

 private:
  static bool Run(const QString& program, const QStringList& arguments) {
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(program, arguments);
    return TestSupport::WaitProcess(run) && run.exitStatus() == QProcess::NormalExit &&
           run.exitCode() == 0;
  }
  bool Mount() {
    mounted_ = Run("fusefat", {"-o", "rw+", image_, mount_});
    return mounted_ && !FileGate::LastingInodes(mount_);
  }

  QString image_, mount_;
  bool valid_ = false, mounted_ = false;
};

}  // namespace

// The same on a real FAT disk: a save that keeps the old version killed
// when its copy is to take the name, the disk mounted again (every file's
// number changes with it), and the next start puts the copy, the version
// just saved, into the trash, and removes the copy kept of the old version,
// which the file still holds.
TEST_F(TrashTest, OnARealFatDiskMountedAgainACutSavesCopiesGoAtTheNextStart) {
  ScopedEnvironment xdg("XDG_DATA_HOME", At("data"));
  FatDisk disk(root.path());
  if (!disk.IsValid()) GTEST_SKIP() << "no FAT disk can be mounted here (administrator, fusefat)";
  const QString file = disk.Folder() + "/plan.twkd";
  WriteTrashTestFile(file, "old");
  const QByteArray saved = "the version just saved\n" + QByteArray(300000, 's');
  const TestSupport::Cut cut = TestSupport::RunKilledAt(
      [&] {
        SaveCommit::RecordedSave save(file);
        if (save.Open() && save.File().write(saved) == saved.size())
          save.ReplaceKeepingOld(TrashTestBackupName);
      },
      TestSupport::Call::Rename, file);
  if (cut == TestSupport::Cut::NoTrace) GTEST_SKIP() << "no tracing of a child here";
  ASSERT_EQ(cut, TestSupport::Cut::Killed);
  QStringList copies = Entries(disk.Folder());
  copies.removeOne("plan.twkd");
  ASSERT_TRUE(copies.removeOne("plan.twkd_2024-5-3-14-7-9"));
  ASSERT_EQ(copies.size(), 1);
  const QString copy = disk.Folder() + "/" + copies[0];
  const QString kept = disk.Folder() + "/plan.twkd_2024-5-3-14-7-9";
  const std::optional<FileGate::Identity> copyBefore = FileGate::IdentityAt(copy),
                                          keptBefore = FileGate::IdentityAt(kept);
  ASSERT_TRUE(copyBefore && keptBefore);

  ASSERT_TRUE(disk.Remount());
  // Looked up in another order now, each file takes another number.
  const std::optional<FileGate::Identity> copyAfter = FileGate::IdentityAt(copy),
                                          keptAfter = FileGate::IdentityAt(kept);
  ASSERT_TRUE(copyAfter && keptAfter);
  if (copyAfter->dev != copyBefore->dev)
    GTEST_SKIP() << "the disk came back under another device number";
  EXPECT_NE(copyAfter->ino, copyBefore->ino);
  EXPECT_NE(keptAfter->ino, keptBefore->ino);
  EXPECT_EQ(ReadTrashTestFile(copy), saved);

  ScopedServices services;
  Trash::ClearOwnLeftovers();
  EXPECT_EQ(Entries(disk.Folder()).join(" "), "plan.twkd");
  EXPECT_EQ(ReadTrashTestFile(file), "old");
  const QStringList trashed = Entries(At("data/Trash/files"));
  ASSERT_EQ(trashed.size(), 1);
  EXPECT_EQ(ReadTrashTestFile(At("data/Trash/files/") + trashed[0]), saved);
  EXPECT_TRUE(Trash::OnRecord(file).isEmpty());
  EXPECT_TRUE(services->messages.isEmpty());
}

// The digest a save remembers of what it wrote is that of the bytes in the
// file, however they were written (many small pieces, pieces of several
// megabytes) and whatever the pool's threads; a seek elsewhere gives none.
TEST_F(TrashTest, ASavesDigestIsThatOfItsBytesWrittenInAnyPieces) {
  struct ThreadsBack {
    ~ThreadsBack() { WorkThreads::Set_Threads(0); }
  } back;
  QByteArray bytes;
  for (qint64 i = 0; bytes.size() < (11 << 20); ++i) bytes += QByteArray::number(i * 7919) + ' ';
  const QByteArray expected = QCryptographicHash::hash(bytes, FileGate::kDigest);
  const struct {
    const char* what;
    int threads;
    qsizetype piece;
    bool seek;
  } cases[] = {{"small pieces, one thread", 1, 997, false},
               {"large pieces, one thread", 1, (3 << 20) + 5, false},
               {"small pieces, two threads", 2, 4099, false},
               {"one piece, two threads", 2, bytes.size(), false},
               {"a seek back", 2, 1 << 20, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WorkThreads::Set_Threads(c.threads);
    const QString file = At(QStringLiteral("work/digest-%1.twkd").arg(c.piece));
    SaveCommit::RecordedSave save(file);
    ASSERT_TRUE(save.Open());
    for (qsizetype at = 0; at < bytes.size(); at += c.piece) {
      const qsizetype n = std::min(c.piece, bytes.size() - at);
      ASSERT_EQ(save.File().write(bytes.constData() + at, n), n);
      if (c.seek && at == 0) {
        ASSERT_TRUE(save.File().seek(0));
        ASSERT_EQ(save.File().write(bytes.constData(), n), n);
      }
    }
    ASSERT_TRUE(save.Commit());
    EXPECT_EQ(ReadTrashTestFile(file), bytes);
    EXPECT_EQ(save.WrittenDigest(), c.seek ? QByteArray() : expected);
  }
}
