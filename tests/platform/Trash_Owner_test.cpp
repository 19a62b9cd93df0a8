// What a file carries besides its bytes, through a save: its mode, owner
// and group, extended attributes and ACL. The new version takes them where
// it can; where it cannot (the saver may not give it the old one's owner
// or group), the save writes into the file itself, once a whole copy of
// the old version is kept and recorded, and a write cut short is put back.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QTemporaryDir>
#include <csignal>
#include <cstdio>
#include <functional>
#include <optional>

#include "platform/FileGate.h"
#include "platform/Folders.h"
#include "platform/SaveCommit.h"
#include "platform/Trash.h"
#include "platform/WorkStop.h"
#include "support/KilledWork.h"
#include "support/ScriptedServices.h"
#include "support/TestSupport.h"

namespace {

using TestSupport::ScopedEnvironment;

QString OwnerTestBackupName(const QFileInfo& old) { return old.fileName() + "_2024-5-3-14-7-9"; }

QStringList OwnerTestEntries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// How many files of the folders hold these bytes.
int OwnerTestHolding(const QStringList& folders, const QByteArray& bytes) {
  int n = 0;
  for (const QString& folder : folders)
    for (const QString& e : OwnerTestEntries(folder))
      n += TestSupport::ReadWholeFile(folder + "/" + e) == bytes;
  return n;
}

// A POSIX ACL as the system keeps it (system.posix_acl_access, or a
// folder's default): the owner rw-, user 12345 r--, the group rw-, the
// mask rw-, others r--.
QByteArray OwnerTestAcl() {
  QByteArray acl;
  auto put = [&](quint32 v, int bytes) {
    for (int i = 0; i < bytes; ++i) acl += static_cast<char>((v >> (8 * i)) & 0xff);
  };
  put(2, 4);
  for (const auto& [tag, perm, id] : {std::tuple<quint32, quint32, quint32>{0x01, 6, ~0u},
                                      {0x02, 4, 12345},
                                      {0x04, 6, ~0u},
                                      {0x10, 6, ~0u},
                                      {0x20, 4, ~0u}}) {
    put(tag, 2);
    put(perm, 2);
    put(id, 4);
  }
  return acl;
}

// An extended attribute's value; none when the file has none of that name.
std::optional<QByteArray> OwnerTestAttribute(const QString& path, const char* name) {
  const QByteArray at = QFile::encodeName(path);
  const ssize_t size = ::getxattr(at.constData(), name, nullptr, 0);
  if (size < 0) return std::nullopt;
  QByteArray value(size, '\0');
  if (::getxattr(at.constData(), name, value.data(), value.size()) != size) return std::nullopt;
  return value;
}

bool OwnerTestSetAttribute(const QString& path, const char* name, const QByteArray& value) {
  return ::setxattr(QFile::encodeName(path).constData(), name, value.constData(),
                    static_cast<size_t>(value.size()), 0) == 0;
}

struct OwnerTestStat {
  ino_t ino = 0;
  uid_t uid = 0;
  gid_t gid = 0;
  mode_t mode = 0;
};

OwnerTestStat OwnerTestStatOf(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
  return {st.st_ino, st.st_uid, st.st_gid, st.st_mode & 07777};
}

// Everything but the bytes, as a save must keep it.
void ExpectKept(const QString& file, const OwnerTestStat& was, bool acl) {
  const OwnerTestStat now = OwnerTestStatOf(file);
  EXPECT_EQ(now.uid, was.uid);
  EXPECT_EQ(now.gid, was.gid);
  EXPECT_EQ(now.mode, was.mode);
  EXPECT_EQ(OwnerTestAttribute(file, "user.comment").value_or("none"), "the shared drawing");
  EXPECT_EQ(OwnerTestAttribute(file, "system.posix_acl_access").value_or("none"),
            acl ? OwnerTestAcl() : QByteArray("none"));
}

class TrashOwnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir().mkpath(Docs()));
  }
  QString At(const QString& name) const { return root.filePath(name); }
  QString Docs() const { return At("docs"); }
  QString File() const { return Docs() + "/plan.twkd"; }
  // The drawing, with a comment and, when told, an ACL; false where this
  // disk keeps no extended attributes.
  bool MakeDrawing(const QByteArray& bytes, bool acl) {
    QDir(Docs()).removeRecursively();
    QDir(At("data")).removeRecursively();
    QDir().mkpath(Docs());
    if (!TestSupport::WriteWholeFile(File(), bytes)) return false;
    ::chmod(QFile::encodeName(File()).constData(), 0640);
    return OwnerTestSetAttribute(File(), "user.comment", "the shared drawing") &&
           (!acl || OwnerTestSetAttribute(File(), "system.posix_acl_access", OwnerTestAcl()));
  }
  // A save of the drawing, keeping the old version or not.
  bool Save(const QByteArray& bytes, bool keepOld) {
    SaveCommit::RecordedSave save(File());
    return save.Open() && save.File().write(bytes) == bytes.size() &&
           (keepOld ? save.ReplaceKeepingOld(OwnerTestBackupName) : save.Commit());
  }

  QTemporaryDir root;
};

}  // namespace

// A save's new file takes what the old one carries besides its bytes: its
// mode, owner and group (another user's, where the administrator saves),
// its comment and its ACL, and not the ACL its folder gives new files when
// the old one had none; then it takes the name (a new inode).
TEST_F(TrashOwnerTest, ANewVersionTakesTheModeOwnerGroupAttributesAndACL) {
  ScopedEnvironment xdg("XDG_DATA_HOME", At("data"));
  struct Case {
    const char* what;
    bool keepOld, acl;
  };
  for (const Case& c :
       {Case{"keeping the old version", true, true}, Case{"keeping none", false, true},
        Case{"in a folder that gives new files an ACL", true, false}}) {
    SCOPED_TRACE(c.what);
    if (!MakeDrawing("old", c.acl)) GTEST_SKIP() << "no extended attributes or ACL on this disk";
    if (!c.acl) {
      ASSERT_TRUE(OwnerTestSetAttribute(Docs(), "system.posix_acl_default", OwnerTestAcl()));
    }
    if (::geteuid() == 0) {
      ASSERT_EQ(::chown(QFile::encodeName(File()).constData(), 65534, 65534), 0);
    }
    const OwnerTestStat was = OwnerTestStatOf(File());
    ASSERT_TRUE(Save("new", c.keepOld));
    EXPECT_EQ(TestSupport::ReadWholeFile(File()), "new");
    EXPECT_NE(OwnerTestStatOf(File()).ino, was.ino);
    ExpectKept(File(), was, c.acl);
    EXPECT_EQ(OwnerTestEntries(Docs()).join(" "), "plan.twkd");
  }
}

// Where the new file cannot take the old one's owner or group (a user who
// is not the administrator, saving over a file of another's that its group
// may write: here the refusal is a child's), the save writes into the file
// itself, which keeps its inode and with it all it carries. The old version
// is kept as any save keeps it, in the trash, or, by a save that keeps
// none, goes; nothing is left beside the file or on record.
TEST_F(TrashOwnerTest, WhereTheNewFileCannotTakeTheOwnerTheSaveWritesIntoTheFile) {
  ScopedEnvironment xdg("XDG_DATA_HOME", At("data"));
  const QByteArray old = "the old version\n" + QByteArray(100000, 'o');
  const QByteArray written = "the new version\n" + QByteArray(200000, 'n');
  for (const bool keepOld : {true, false}) {
    SCOPED_TRACE(keepOld ? "keeping the old version" : "keeping none");
    if (!MakeDrawing(old, true)) GTEST_SKIP() << "no extended attributes or ACL on this disk";
    const OwnerTestStat was = OwnerTestStatOf(File());
    const QString said = At("said");
    const TestSupport::Cut cut = TestSupport::RunKilledAt(
        [&] {
          const bool saved = Save(written, keepOld);
          TestSupport::WriteWholeFile(said, saved ? "saved" : "refused");
        },
        TestSupport::Call::Link, At("nothing"), TestSupport::Disk::NotOwner);
    if (cut == TestSupport::Cut::NoTrace) GTEST_SKIP() << "no tracing of a child here";
    ASSERT_EQ(cut, TestSupport::Cut::Finished);
    EXPECT_EQ(TestSupport::ReadWholeFile(said), "saved");
    EXPECT_EQ(TestSupport::ReadWholeFile(File()), written);
    EXPECT_EQ(OwnerTestStatOf(File()).ino, was.ino);
    ExpectKept(File(), was, true);
    EXPECT_EQ(OwnerTestEntries(Docs()).join(" "), "plan.twkd");
    EXPECT_EQ(OwnerTestHolding({At("data/Trash/files")}, old), keepOld ? 1 : 0);
    EXPECT_TRUE(Trash::OnRecord(File()).isEmpty());
  }
}

// A write into the file cut short by the process's end, and what the next
// start makes of it, by the file's bytes: exactly what the cut write left
// (its first parts written, the save's mark at the start of the version
// line) is put back from the kept copy, which then goes, also where a
// first put-back was itself killed; a file holding every new byte (killed
// at the cut, the old tail after them) is finished and stays the new
// version, the kept one kept; a give-back of another program's version
// killed half-way is finished. Anything else (another user's save into the
// file since, or a record of an earlier version that cannot tell the cut
// write's bytes) is left as it is and told, the copy of the old version
// beside it the user's. The save's own copy of what it wrote goes to the
// trash.
TEST_F(TrashOwnerTest, AWriteIntoTheFileCutShortIsSettledByItsBytes) {
  ScopedEnvironment xdg("XDG_DATA_HOME", At("data"));
  ScopedServices services;
  constexpr qint64 kMiB = 1 << 20;
  const QByteArray head = "TWKD\n5.40\n";
  const QByteArray old = head + QByteArray(3 * kMiB, 'o');
  const QByteArray longer = head + QByteArray(4 * kMiB, 'n');
  const QByteArray shorter = head + QByteArray(1000, 'n');
  const QByteArray theirs = head + "another user's save\n" + QByteArray(kMiB, 't');
  const QByteArray appended(4400, 'a');
  using Step = FileGate::InPlaceStep;
  enum class Kill { AfterTwoParts, AtTheCut, GivingBack };
  enum class Then { Nothing, TheirSave, TheirRename, PutBackKilled, PutBackStopped, EarlierRecord };
  enum class Holds { Old, New, Theirs, TheirsRenamed, Cut, OldAppended };
  struct Case {
    const char* what;
    Kill kill;
    Then then;
    bool keepOld;
    Holds holds;
    bool told;
  };
  for (const Case& c : {
           Case{"killed after two parts", Kill::AfterTwoParts, Then::Nothing, true, Holds::Old,
                false},
           Case{"killed after two parts, a save that keeps none", Kill::AfterTwoParts,
                Then::Nothing, false, Holds::Old, false},
           Case{"killed after two parts, then another user's save into it", Kill::AfterTwoParts,
                Then::TheirSave, true, Holds::Theirs, true},
           Case{"killed after two parts, then another user's save renamed over it",
                Kill::AfterTwoParts, Then::TheirRename, true, Holds::TheirsRenamed, true},
           Case{"killed after two parts, the next start's put-back killed too", Kill::AfterTwoParts,
                Then::PutBackKilled, false, Holds::Old, false},
           Case{"killed after two parts, the put-back shown and stopped once", Kill::AfterTwoParts,
                Then::PutBackStopped, true, Holds::Old, false},
           Case{"killed after two parts, on a record of an earlier version", Kill::AfterTwoParts,
                Then::EarlierRecord, true, Holds::Cut, true},
           Case{"killed at the cut", Kill::AtTheCut, Then::Nothing, true, Holds::New, false},
           Case{"killed at the cut, a save that keeps none", Kill::AtTheCut, Then::Nothing, false,
                Holds::New, false},
           Case{"killed giving another program's append back", Kill::GivingBack, Then::Nothing,
                true, Holds::OldAppended, true},
       }) {
    SCOPED_TRACE(c.what);
    if (!MakeDrawing(old, false)) GTEST_SKIP() << "no extended attributes on this disk";
    services->messages.clear();
    const OwnerTestStat was = OwnerTestStatOf(File());
    // Given back, the save is as long as the old version.
    const QByteArray written = c.kill == Kill::AtTheCut     ? shorter
                               : c.kill == Kill::GivingBack ? head + QByteArray(3 * kMiB, 'n')
                                                            : longer;
    const QByteArray path = QFile::encodeName(File());
    auto save = [&] {
      FileGate::g_inPlaceStep = [&](Step step, qint64 bytes) {
        if (c.kill == Kill::AfterTwoParts && step == Step::Written && bytes >= 2 * kMiB)
          ::kill(::getpid(), SIGKILL);
        if (c.kill == Kill::GivingBack && step == Step::Cutting) {
          const int fd = ::open(path.constData(), O_WRONLY | O_APPEND);
          if (fd < 0 || ::write(fd, appended.constData(), appended.size()) != appended.size())
            std::fprintf(stderr, "the other program's append failed\n");
          if (fd >= 0) ::close(fd);
        }
        if (c.kill == Kill::GivingBack && step == Step::GivingBack && bytes >= kMiB)
          ::kill(::getpid(), SIGKILL);
      };
      SaveCommit::RecordedSave into(File());
      into.SetCutMark(5, "CUT!");
      if (into.Open() && into.File().write(written) == written.size())
        c.keepOld ? into.ReplaceKeepingOld(OwnerTestBackupName) : into.Commit();
    };
    const TestSupport::Cut cut = TestSupport::RunKilledAt(
        save, TestSupport::Call::Truncate, c.kill == Kill::AtTheCut ? File() : At("nothing"),
        TestSupport::Disk::NotOwner);
    if (cut == TestSupport::Cut::NoTrace) GTEST_SKIP() << "no tracing of a child here";
    ASSERT_EQ(cut,
              c.kill == Kill::AtTheCut ? TestSupport::Cut::Killed : TestSupport::Cut::Finished);
    const QByteArray cutShort = TestSupport::ReadWholeFile(File());
    // Every reader can tell a file cut in its parts; one that holds every
    // new byte reads as the new version.
    EXPECT_EQ(cutShort.startsWith("TWKD\nCUT!"), c.kill == Kill::AfterTwoParts);
    if (c.then == Then::TheirSave) {
      QFile into(File());
      ASSERT_TRUE(into.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::ExistingOnly));
      ASSERT_EQ(into.write(theirs), theirs.size());
    }
    if (c.then == Then::TheirRename) {
      // The owner's "Save over it": a new file takes the name, and nothing
      // of the mix is kept.
      const QString fresh = Docs() + "/theirs.new";
      ASSERT_TRUE(TestSupport::WriteWholeFile(fresh, theirs));
      ASSERT_EQ(::rename(QFile::encodeName(fresh).constData(), path.constData()), 0);
    }
    if (c.then == Then::PutBackKilled) {
      ASSERT_EQ(TestSupport::RunKilledAt(
                    [&] {
                      FileGate::g_inPlaceStep = [](Step step, qint64 bytes) {
                        if (step == Step::Written && bytes >= kMiB) ::kill(::getpid(), SIGKILL);
                      };
                      Trash::ClearOwnLeftovers();
                    },
                    TestSupport::Call::Link, At("nothing")),
                TestSupport::Cut::Finished);
      // Neither version while it is cut short: marked as the save left
      // it, the kept bytes back behind the mark.
      const QByteArray half = TestSupport::ReadWholeFile(File());
      ASSERT_TRUE(half.startsWith("TWKD\nCUT!"));
      ASSERT_EQ(half.mid(9, kMiB - 9), old.mid(9, kMiB - 9));
      ASSERT_NE(half, old);
    }
    if (c.then == Then::PutBackStopped) {
      // Long work, shown: stopped at its first step, it leaves the file
      // as far as it came, on record, for the next start to go on with.
      const qint64 shown = FileGate::kPutBackShown;
      FileGate::kPutBackShown = kMiB;
      int steps = 0;
      WorkStop::Stepped() = [&](WorkStop& work) {
        ++steps;
        work.Ask();
      };
      Trash::ClearOwnLeftovers();
      WorkStop::Stepped() = nullptr;
      FileGate::kPutBackShown = shown;
      EXPECT_EQ(steps, 1);
      const QByteArray half = TestSupport::ReadWholeFile(File());
      EXPECT_TRUE(half.startsWith("TWKD\nCUT!"));
      EXPECT_EQ(half.mid(9, kMiB - 9), old.mid(9, kMiB - 9));
      EXPECT_NE(half, old);
      EXPECT_FALSE(Trash::OnRecord(File()).isEmpty());
    }
    if (c.then == Then::EarlierRecord) {
      const QString ledger = QDir(Folders::ApplicationData()).filePath("Interrupted saves");
      QByteArray lines;
      for (const QByteArray& line : TestSupport::ReadWholeFile(ledger).split('\n'))
        if (!line.isEmpty() && !line.startsWith("P ")) lines += line + '\n';
      ASSERT_TRUE(TestSupport::WriteWholeFile(ledger, lines));
    }
    Trash::ClearOwnLeftovers();
    const QByteArray now = TestSupport::ReadWholeFile(File());
    const QByteArray expected = c.holds == Holds::Old             ? old
                                : c.holds == Holds::New           ? written
                                : c.holds == Holds::Theirs        ? theirs
                                : c.holds == Holds::TheirsRenamed ? theirs
                                : c.holds == Holds::OldAppended   ? old + appended
                                                                  : cutShort;
    EXPECT_TRUE(now == expected) << now.size() << " bytes, not " << expected.size();
    if (c.holds != Holds::TheirsRenamed) {
      EXPECT_EQ(OwnerTestStatOf(File()).ino, was.ino);
      EXPECT_EQ(OwnerTestAttribute(File(), "user.comment").value_or("none"), "the shared drawing");
    }
    ASSERT_EQ(services->messages.size(), c.told ? 1 : 0)
        << services->messages.join("\n").toStdString();
    // The version before the save: back in the file, kept as any kept
    // version (here, in the trash, and named in the message where another
    // file took the name), or, where another wrote into the file, beside it
    // and named in the message.
    const bool beside =
        c.holds == Holds::Theirs || c.holds == Holds::Cut || c.holds == Holds::OldAppended;
    EXPECT_EQ(OwnerTestHolding({Docs()}, old), (c.holds == Holds::Old ? 1 : 0) + (beside ? 1 : 0));
    EXPECT_EQ(OwnerTestHolding({At("data/Trash/files")}, old),
              (c.holds == Holds::New && c.keepOld) || c.holds == Holds::TheirsRenamed ? 1 : 0);
    if (c.told) {
      EXPECT_TRUE(services->messages[0].contains(
          c.holds == Holds::OldAppended     ? "the file holds the other program's version"
          : c.holds == Holds::TheirsRenamed ? "another version has been put at its name since"
                                            : "it was left as it is"))
          << services->messages[0].toStdString();
      EXPECT_TRUE(services->messages[0].contains(
          c.holds == Holds::TheirsRenamed
              ? "before that save is whole in the Trash, as \"plan.twkd_2024-5-3-14-7-9\""
              : "kept beside it as \"plan.twkd_2024-5-3-14-7-9\""))
          << services->messages[0].toStdString();
      // The new version too, where the save left its copy of it.
      EXPECT_EQ(services->messages[0].contains("was writing is whole in the Trash"),
                c.then != Then::EarlierRecord)
          << services->messages[0].toStdString();
    }
    // What the save wrote, where the file does not hold it, in the trash.
    if (c.holds != Holds::New) {
      EXPECT_EQ(OwnerTestHolding({At("data/Trash/files")}, written), 1);
    }
    EXPECT_EQ(OwnerTestEntries(Docs()).size(), beside ? 2u : 1u)
        << OwnerTestEntries(Docs()).join(" ").toStdString();
    EXPECT_TRUE(Trash::OnRecord(File()).isEmpty());
  }
}

// A member of a drawing's group, not its owner, saves it, in a folder the
// group may write without the set-group bit, and in one that keeps each
// user's files to that user as well (the sticky bit): the save goes into
// the file, which keeps its owner, group, mode, comment and ACL; the old
// version is in the member's trash, and nothing is left beside the file.
TEST_F(TrashOwnerTest, AMemberOfTheGroupSavesTheFileAndItKeepsItsOwnerAndGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the administrator can give a file to another user";
  constexpr uid_t kMember = 65534;
  constexpr gid_t kGroup = 4242;
  ASSERT_EQ(::chmod(QFile::encodeName(root.path()).constData(), 0755), 0);
  const QString member = At("member");
  ASSERT_TRUE(QDir().mkpath(member));
  ASSERT_EQ(::chown(QFile::encodeName(member).constData(), kMember, kMember), 0);
  for (const mode_t folderMode : {mode_t{0775}, mode_t{01775}}) {
    SCOPED_TRACE(folderMode);
    if (!MakeDrawing("root's drawing", true)) GTEST_SKIP() << "no extended attributes or ACL";
    ASSERT_EQ(::chown(QFile::encodeName(Docs()).constData(), 0, kGroup), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(Docs()).constData(), folderMode), 0);
    ASSERT_EQ(::chown(QFile::encodeName(File()).constData(), 0, kGroup), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(File()).constData(), 0664), 0);
    ASSERT_TRUE(OwnerTestSetAttribute(File(), "system.posix_acl_access", OwnerTestAcl()));
    QDir(member + "/data").removeRecursively();
    const OwnerTestStat was = OwnerTestStatOf(File());
    const pid_t child = ::fork();
    if (child == 0) {
      if (::setgroups(1, &kGroup) != 0 || ::setresgid(kMember, kMember, kMember) != 0 ||
          ::setresuid(kMember, kMember, kMember) != 0)
        ::_exit(3);
      Folders::RedirectForTests(member);
      qputenv("XDG_DATA_HOME", QFile::encodeName(member + "/data"));
      SaveCommit::RecordedSave save(File());
      const QByteArray bytes = "the member's drawing";
      const bool saved = save.Open() && save.File().write(bytes) == bytes.size() &&
                         save.ReplaceKeepingOld(OwnerTestBackupName);
      if (!saved) std::fprintf(stderr, "refused: %s\n", qPrintable(save.ErrorString()));
      ::_exit(saved ? 0 : 1);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_TRUE(TestSupport::WaitChild(child, &status));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(TestSupport::ReadWholeFile(File()), "the member's drawing");
    EXPECT_EQ(OwnerTestStatOf(File()).ino, was.ino);
    ExpectKept(File(), was, true);
    EXPECT_EQ(OwnerTestEntries(Docs()).join(" "), "plan.twkd");
    EXPECT_EQ(OwnerTestHolding({member + "/data/Trash/files"}, "root's drawing"), 1);
  }
}

namespace {

// A member of the drawing's group saving it into the file (it cannot give
// a new file root's ownership), with hook set for the write.
struct OwnerTestMemberSave {
  bool refused = false;
  bool changed = false;
  bool otherWrote = false;
  bool busy = false;
  QString aside;
  QString why;
};

constexpr uid_t kOwnerTestMember = 65534;
constexpr gid_t kOwnerTestGroup = 4242;

// Starts the save in a child process under the member's identity, umask
// 022; what it saw comes back through the file at report
// (OwnerTestMemberSaid).
using OwnerTestHook = std::function<void(FileGate::InPlaceStep, qint64 written)>;

pid_t OwnerTestStartMemberSave(const QString& file, const QString& home, const QByteArray& bytes,
                               const QString& report, const OwnerTestHook& hook,
                               bool keepOld = true) {
  const pid_t child = ::fork();
  if (child != 0) return child;
  if (::setgroups(1, &kOwnerTestGroup) != 0 ||
      ::setresgid(kOwnerTestMember, kOwnerTestMember, kOwnerTestMember) != 0 ||
      ::setresuid(kOwnerTestMember, kOwnerTestMember, kOwnerTestMember) != 0)
    ::_exit(3);
  ::umask(022);
  Folders::RedirectForTests(home);
  qputenv("XDG_DATA_HOME", QFile::encodeName(home + "/data"));
  ::signal(SIGXFSZ, SIG_IGN);
  if (hook) FileGate::g_inPlaceStep = hook;
  SaveCommit::RecordedSave save(file);
  const bool saved = save.Open() && save.File().write(bytes) == bytes.size() &&
                     (keepOld ? save.ReplaceKeepingOld(OwnerTestBackupName) : save.Commit());
  TestSupport::WriteWholeFile(
      report, QByteArray(saved ? "saved" : "refused") + "\n" + (save.Changed() ? "changed" : "-") +
                  (save.AnotherProgramWrote() ? " other" : "") + "\n" +
                  (save.AnotherSaveUnderWay() ? "busy" : "-") + "\n" +
                  QFile::encodeName(save.SavedAside()) + "\n" + save.ErrorString().toUtf8());
  ::_exit(0);
}

OwnerTestMemberSave OwnerTestMemberSaid(pid_t child, const QString& report) {
  OwnerTestMemberSave said;
  int status = 0;
  if (child <= 0 || !TestSupport::WaitChild(child, &status) || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0)
    return said;
  const QList<QByteArray> lines = TestSupport::ReadWholeFile(report).split('\n');
  if (lines.size() < 5) return said;
  said.refused = lines[0] == "refused";
  said.changed = lines[1].startsWith("changed");
  said.otherWrote = lines[1].endsWith(" other");
  said.busy = lines[2] == "busy";
  said.aside = QFile::decodeName(lines[3]);
  said.why = QString::fromUtf8(lines.mid(4).join('\n'));
  return said;
}

OwnerTestMemberSave OwnerTestSaveAsMember(const QString& file, const QString& home,
                                          const QByteArray& bytes, const QString& report,
                                          const OwnerTestHook& hook, bool keepOld = true) {
  return OwnerTestMemberSaid(OwnerTestStartMemberSave(file, home, bytes, report, hook, keepOld),
                             report);
}

}  // namespace

// A file that holds a save cut short (its mark at the head, parts of two
// versions) saved over, by a new file renamed over it and, by a member of
// its group, into the file itself: the new bytes take its place and
// nothing of the mix is kept, beside the file or in a trash; a whole
// version kept beside it stays as it is.
TEST_F(TrashOwnerTest, AMixSavedOverIsKeptNowhere) {
  ScopedEnvironment xdg("XDG_DATA_HOME", At("data"));
  const QByteArray mix = "TWKD\nCUT!0\nparts of the new version, then the old one's end";
  const QByteArray before = "TWKD\n5.40\nthe whole version before the cut save";
  const QString keptBefore = Docs() + "/plan.twkd_2024-5-1-9-0-0";
  const QString member = At("member");
  for (const bool intoTheFile : {false, true}) {
    SCOPED_TRACE(intoTheFile ? "into the file, by a member" : "renamed over");
    if (intoTheFile && ::geteuid() != 0)
      GTEST_SKIP() << "only the administrator can give a file to another user";
    if (!MakeDrawing(mix, false)) GTEST_SKIP() << "no extended attributes on this disk";
    ASSERT_TRUE(TestSupport::WriteWholeFile(keptBefore, before));
    const OwnerTestStat was = OwnerTestStatOf(File());
    SaveCommit::Replaced replaced;
    replaced.mixed = true;
    replaced.oneKept = true;
    replaced.checked = true;
    const QByteArray bytes = "the drawing in the window";
    bool saved = false;
    if (intoTheFile) {
      ASSERT_EQ(::chmod(QFile::encodeName(root.path()).constData(), 0755), 0);
      ASSERT_TRUE(QDir().mkpath(member));
      QDir(member + "/data").removeRecursively();
      ASSERT_EQ(::chown(QFile::encodeName(member).constData(), kOwnerTestMember, kOwnerTestMember),
                0);
      ASSERT_EQ(::chown(QFile::encodeName(Docs()).constData(), 0, kOwnerTestGroup), 0);
      ASSERT_EQ(::chmod(QFile::encodeName(Docs()).constData(), 0775), 0);
      ASSERT_EQ(::chown(QFile::encodeName(File()).constData(), 0, kOwnerTestGroup), 0);
      ASSERT_EQ(::chmod(QFile::encodeName(File()).constData(), 0664), 0);
      // The version the member looked at, as the question saw it.
      replaced.expected = FileGate::IdentityAt(File());
      const pid_t child = ::fork();
      if (child == 0) {
        if (::setgroups(1, &kOwnerTestGroup) != 0 ||
            ::setresgid(kOwnerTestMember, kOwnerTestMember, kOwnerTestMember) != 0 ||
            ::setresuid(kOwnerTestMember, kOwnerTestMember, kOwnerTestMember) != 0)
          ::_exit(3);
        Folders::RedirectForTests(member);
        qputenv("XDG_DATA_HOME", QFile::encodeName(member + "/data"));
        SaveCommit::RecordedSave save(File());
        const bool done = save.Open() && save.File().write(bytes) == bytes.size() &&
                          save.ReplaceKeepingOld(OwnerTestBackupName, replaced);
        if (!done) std::fprintf(stderr, "refused: %s\n", qPrintable(save.ErrorString()));
        ::_exit(done ? 0 : 1);
      }
      ASSERT_GT(child, 0);
      int status = 0;
      ASSERT_TRUE(TestSupport::WaitChild(child, &status));
      saved = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    } else {
      replaced.expected = FileGate::IdentityAt(File());
      SaveCommit::RecordedSave save(File());
      saved = save.Open() && save.File().write(bytes) == bytes.size() &&
              save.ReplaceKeepingOld(OwnerTestBackupName, replaced);
    }
    ASSERT_TRUE(saved);
    EXPECT_EQ(TestSupport::ReadWholeFile(File()), bytes);
    EXPECT_EQ(OwnerTestStatOf(File()).ino == was.ino, intoTheFile);
    EXPECT_EQ(OwnerTestEntries(Docs()).join(" "), "plan.twkd plan.twkd_2024-5-1-9-0-0");
    EXPECT_EQ(TestSupport::ReadWholeFile(keptBefore), before);
    EXPECT_EQ(OwnerTestHolding({At("data/Trash/files"), member + "/data/Trash/files"}, mix), 0);
    EXPECT_TRUE(Trash::OnRecord(File()).isEmpty());
  }
}

// Another program writes into the file, appends to it or cuts it at any
// step of a save into it by a member of its group (a part checked and
// about to be written, a part written and not yet looked at, before the
// cut to the new size): the save is told as not made, as a version put at
// the name meanwhile is, and says truly what the file holds. Where the
// other program's bytes all lie outside what the save wrote, the save's
// bytes are put back as they were and the file holds exactly the other
// program's version; where they lie among the save's own (or a cut made
// the save's next part land past zeros), the file is left as it is and
// told as a mix. The old version stays in the kept copy and the save's own
// bytes whole beside it (its copy, named before it wrote into the file, so
// that it needs no room then), named in the message. Each copy is no more
// open than the drawing (0660, the group's, with an ACL): not readable by
// others.
TEST_F(TrashOwnerTest, AnotherProgramWritingIntoTheFileDuringTheSaveIsToldAndKeptWherePossible) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the administrator can give a file to another user";
  ASSERT_EQ(::chmod(QFile::encodeName(root.path()).constData(), 0755), 0);
  const QString member = At("member");
  ASSERT_TRUE(QDir().mkpath(member));
  ASSERT_EQ(::chown(QFile::encodeName(member).constData(), kOwnerTestMember, kOwnerTestMember), 0);
  constexpr qint64 kMiB = 1 << 20;
  const QByteArray old = QByteArray(3 * kMiB, 'o');
  const QByteArray other = "another program wrote";
  using Step = FileGate::InPlaceStep;
  enum class Act { Append, Write, Cut };
  struct Case {
    const char* what;
    Step step;
    qint64 after;  // the first such step with at least these bytes written
    Act act;
    qint64 at;  // where it writes, or the size it cuts the file to
    qint64 newSize;
    bool theirs;
    bool full = false;    // no room left on the disk once it wrote
    bool keepOld = true;  // a save that keeps no old version keeps its copy then
    bool stop = false;    // the give-back, shown as long work, stopped at its first step
  };
  const qint64 whole = 3 * kMiB;
  for (const Case& c : {
           Case{"an append while a part is written", Step::Writing, 2 * kMiB, Act::Append, 0, whole,
                true},
           Case{"an append before the cut", Step::Cutting, 0, Act::Append, 0, whole, true},
           Case{"a write into the part being written", Step::Writing, 2 * kMiB, Act::Write,
                kMiB + 100, whole, false},
           Case{"a write into the part written last", Step::Checked, 2 * kMiB, Act::Write,
                kMiB + 100, whole, false},
           Case{"a write into the last part", Step::Cutting, 0, Act::Write, whole - 50, whole,
                false},
           Case{"a write ahead of the save", Step::Written, kMiB, Act::Write, 5 * kMiB / 2, whole,
                true},
           Case{"a write into the old tail the cut takes off", Step::Checked, 2 * kMiB, Act::Write,
                14 * kMiB / 5, 5 * kMiB / 2, true},
           Case{"a cut while a part is written", Step::Writing, 2 * kMiB, Act::Cut, 0, whole, true},
           Case{"a cut before a part is written", Step::Checked, 2 * kMiB, Act::Cut, 0, whole,
                false},
           Case{"a cut before the save's cut", Step::Cutting, 0, Act::Cut, 1000, whole, true},
           Case{"an append, and no room left on the disk", Step::Cutting, 0, Act::Append, 0, whole,
                true, true},
           Case{"an append, by a save that keeps no old version", Step::Cutting, 0, Act::Append, 0,
                whole, true, false, false},
           Case{"an append while a part is written, the give-back stopped", Step::Writing,
                2 * kMiB, Act::Append, 0, whole, false, false, true, true},
       }) {
    SCOPED_TRACE(c.what);
    if (!MakeDrawing(old, true)) GTEST_SKIP() << "no extended attributes or ACL";
    ASSERT_EQ(::chown(QFile::encodeName(Docs()).constData(), 0, kOwnerTestGroup), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(Docs()).constData(), 0775), 0);
    ASSERT_EQ(::chown(QFile::encodeName(File()).constData(), 0, kOwnerTestGroup), 0);
    ASSERT_TRUE(OwnerTestSetAttribute(File(), "system.posix_acl_access", OwnerTestAcl()));
    ASSERT_EQ(::chmod(QFile::encodeName(File()).constData(), 0660), 0);
    QDir(member + "/data").removeRecursively();
    // Where there is to be no room, the save's bytes differ from the old
    // ones in their first KB alone: putting those back needs none.
    QByteArray written = c.full ? old.left(c.newSize) : QByteArray(c.newSize, 'n');
    if (c.full) written.replace(0, 1000, QByteArray(1000, 'n'));
    // The other program's version: what it made of the old one.
    QByteArray theirs = old;
    const QByteArray appended(4400, 'a');
    switch (c.act) {
      case Act::Append: theirs += appended; break;
      case Act::Write: theirs.replace(c.at, other.size(), other); break;
      case Act::Cut: theirs.truncate(c.at); break;
    }
    const OwnerTestStat was = OwnerTestStatOf(File());
    const QByteArray path = QFile::encodeName(File());
    bool done = false;
    // Seen in the child the save runs in.
    const qint64 shown = FileGate::kPutBackShown;
    if (c.stop) {
      FileGate::kPutBackShown = kMiB / 2;
      WorkStop::Stepped() = [](WorkStop& work) { work.Ask(); };
    }
    const OwnerTestMemberSave said = OwnerTestSaveAsMember(
        File(), member, written, member + "/report", [&](Step step, qint64 bytes) {
          if (done || step != c.step || bytes < c.after) return;
          done = true;
          const int fd = ::open(path.constData(), O_WRONLY | (c.act == Act::Append ? O_APPEND : 0));
          const bool made =
              fd >= 0 && (c.act == Act::Append ? ::write(fd, appended.constData(),
                                                         appended.size()) == appended.size()
                          : c.act == Act::Write
                              ? ::pwrite(fd, other.constData(), other.size(), c.at) == other.size()
                              : ::ftruncate(fd, c.at) == 0);
          if (!made) std::fprintf(stderr, "the other program's write failed\n");
          if (fd >= 0) ::close(fd);
          if (c.full) {
            const struct rlimit limit { kMiB, kMiB };
            ::setrlimit(RLIMIT_FSIZE, &limit);
          }
        },
        c.keepOld);
    FileGate::kPutBackShown = shown;
    WorkStop::Stepped() = nullptr;
    ASSERT_TRUE(said.refused);
    EXPECT_TRUE(said.changed);
    EXPECT_TRUE(said.otherWrote);
    EXPECT_TRUE(said.why.startsWith("Another program wrote into the file")) << qPrintable(said.why);
    const QByteArray now = TestSupport::ReadWholeFile(File());
    EXPECT_EQ(OwnerTestStatOf(File()).ino, was.ino);
    if (c.stop) {
      EXPECT_FALSE(now == theirs);
      EXPECT_TRUE(said.why.contains("was stopped: \"plan.twkd\" holds parts of several versions "
                                    "until the program's next start"))
          << qPrintable(said.why);
    } else if (c.theirs) {
      EXPECT_TRUE(now == theirs) << now.size() << " bytes, not " << theirs.size();
      EXPECT_TRUE(said.why.contains("the file holds what the other program left in it"))
          << qPrintable(said.why);
    } else {
      EXPECT_TRUE(said.why.contains("\"plan.twkd\" now holds parts of several versions"))
          << qPrintable(said.why);
      if (c.act == Act::Write) {
        EXPECT_EQ(now.mid(c.at, other.size()), other);
      }
    }
    // The old version and the save's own, beside it; none of them open to
    // others, each in the drawing's group.
    EXPECT_EQ(OwnerTestHolding({Docs()}, old), 1);
    for (const QString& e : OwnerTestEntries(Docs()))
      if (TestSupport::ReadWholeFile(Docs() + "/" + e) == old) {
        EXPECT_TRUE(said.why.contains("The version the file held before is kept as \"" + e + "\"."))
            << qPrintable(said.why);
      }
    // The save's own copy, named before it wrote into the file: no room is
    // needed for it then.
    ASSERT_FALSE(said.aside.isEmpty()) << qPrintable(said.why);
    EXPECT_TRUE(said.why.contains(QFileInfo(said.aside).fileName())) << qPrintable(said.why);
    EXPECT_TRUE(TestSupport::ReadWholeFile(said.aside) == written);
    for (const QString& e : OwnerTestEntries(Docs())) {
      if (e == "plan.twkd") continue;
      SCOPED_TRACE(e.toStdString());
      const OwnerTestStat copy = OwnerTestStatOf(Docs() + "/" + e);
      EXPECT_EQ(copy.mode & 0007, 0u);
      EXPECT_EQ(copy.gid, kOwnerTestGroup);
      EXPECT_EQ(OwnerTestAttribute(Docs() + "/" + e, "system.posix_acl_access").has_value(), true);
    }
    EXPECT_EQ(OwnerTestEntries(Docs()).size(), 3);
  }
}

// A copy of a file is no more open than the file, under a umask that
// opens new files to everyone: its mode without the bits the file
// withholds, its group where the saver may give it, its ACL; a file that
// withholds everything from others gives a copy only its owner reads.
TEST_F(TrashOwnerTest, ACopyIsNoMoreOpenThanTheFile) {
  ScopedEnvironment xdg("XDG_DATA_HOME", At("data"));
  const mode_t umaskWas = ::umask(022);
  const bool root = ::geteuid() == 0;
  struct Case {
    mode_t file;
    mode_t copy;
    bool acl;
  };
  for (const Case& c : {Case{0660, 0640, false}, Case{0640, 0640, false}, Case{0600, 0600, false},
                        Case{0644, 0644, false}, Case{0660, 0640, true}}) {
    SCOPED_TRACE(c.file);
    if (!MakeDrawing("a private drawing", c.acl)) {
      ::umask(umaskWas);
      GTEST_SKIP() << "no extended attributes here";
    }
    if (root) {
      ASSERT_EQ(::chown(QFile::encodeName(File()).constData(), 0, kOwnerTestGroup), 0);
    }
    ASSERT_EQ(::chmod(QFile::encodeName(File()).constData(), c.file), 0);
    const QString copy = Docs() + "/plan copy.twkd";
    QString why;
    ASSERT_TRUE(SaveCommit::WriteCopy(File(), copy, &why)) << qPrintable(why);
    const OwnerTestStat made = OwnerTestStatOf(copy);
    EXPECT_EQ(made.mode, c.copy);
    if (root) {
      EXPECT_EQ(made.gid, kOwnerTestGroup);
    }
    EXPECT_EQ(OwnerTestAttribute(copy, "system.posix_acl_access").has_value(), c.acl);
  }
  ::umask(umaskWas);
}

// In a folder that keeps each user's files to that user (/tmp's sticky
// bit), another user saves a drawing of its owner's (0600) that an ACL
// lets them write: the save goes into the file, and the copy kept of the
// old version beside it (no trash here), the saver's, whose group the
// saver cannot give it, names the drawing's owner in its ACL: the owner
// reads it; the saver's group and others do not.
TEST_F(TrashOwnerTest, TheKeptCopyOfAnotherUsersFileInASharedFolderIsTheirsToRead) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the administrator can give a file to another user";
  constexpr uid_t kOwner = 12345;
  ASSERT_EQ(::chmod(QFile::encodeName(root.path()).constData(), 0755), 0);
  const QString member = At("member");
  ASSERT_TRUE(QDir().mkpath(member));
  ASSERT_EQ(::chown(QFile::encodeName(member).constData(), kOwnerTestMember, kOwnerTestMember), 0);
  if (!MakeDrawing("the owner's drawing", false)) GTEST_SKIP() << "no extended attributes";
  ASSERT_EQ(::chmod(QFile::encodeName(Docs()).constData(), 01777), 0);
  ASSERT_EQ(::chown(QFile::encodeName(File()).constData(), kOwner, kOwner), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(File()).constData(), 0600), 0);
  // The owner rw-, the member rw-, the mask rw-, the group and others ---.
  QByteArray acl;
  auto put = [&](quint32 v, int bytes) {
    for (int i = 0; i < bytes; ++i) acl += static_cast<char>((v >> (8 * i)) & 0xff);
  };
  put(2, 4);
  for (const auto& [tag, perm, id] : {std::tuple<quint32, quint32, quint32>{0x01, 6, ~0u},
                                      {0x02, 6, kOwnerTestMember},
                                      {0x04, 0, ~0u},
                                      {0x10, 6, ~0u},
                                      {0x20, 0, ~0u}}) {
    put(tag, 2);
    put(perm, 2);
    put(id, 4);
  }
  if (!OwnerTestSetAttribute(File(), "system.posix_acl_access", acl))
    GTEST_SKIP() << "no ACL on this disk";
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 ||
        ::setresgid(kOwnerTestMember, kOwnerTestMember, kOwnerTestMember) != 0 ||
        ::setresuid(kOwnerTestMember, kOwnerTestMember, kOwnerTestMember) != 0)
      ::_exit(3);
    ::umask(022);
    Folders::RedirectForTests(member);
    qputenv("XDG_DATA_HOME", "not absolute");
    qputenv("HOME", "/");
    SaveCommit::RecordedSave save(File());
    const QByteArray bytes = "the member's drawing";
    ::_exit(save.Open() && save.File().write(bytes) == bytes.size() &&
                    save.ReplaceKeepingOld(OwnerTestBackupName)
                ? 0
                : 1);
  }
  ASSERT_GT(child, 0);
  int status = 0;
  ASSERT_TRUE(TestSupport::WaitChild(child, &status));
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(TestSupport::ReadWholeFile(File()), "the member's drawing");
  const QString kept = File() + "_2024-5-3-14-7-9";
  ASSERT_EQ(TestSupport::ReadWholeFile(kept), "the owner's drawing");
  const OwnerTestStat copy = OwnerTestStatOf(kept);
  EXPECT_EQ(copy.uid, kOwnerTestMember);
  EXPECT_EQ(copy.mode & 0007, 0u);
  // Read by the owner, by no one else.
  auto readsAs = [&](uid_t uid) {
    const pid_t reader = ::fork();
    if (reader == 0) {
      if (::setgroups(0, nullptr) != 0 || ::setresgid(uid, uid, uid) != 0 ||
          ::setresuid(uid, uid, uid) != 0)
        ::_exit(3);
      const int fd = ::open(QFile::encodeName(kept).constData(), O_RDONLY);
      ::_exit(fd >= 0 ? 0 : 1);
    }
    int st = 0;
    return reader > 0 && TestSupport::WaitChild(reader, &st) && WIFEXITED(st) &&
           WEXITSTATUS(st) == 0;
  };
  EXPECT_TRUE(readsAs(kOwner));
  EXPECT_FALSE(readsAs(54321));
}

// Two saves of one file into it at the same moment (two copies of the
// program): the second stops before it writes or keeps anything, and says
// that another save of that file is under way; the first ends as usual.
TEST_F(TrashOwnerTest, ASecondSaveIntoTheFileWhileOneRunsSaysAnotherIsUnderWay) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the administrator can give a file to another user";
  ASSERT_EQ(::chmod(QFile::encodeName(root.path()).constData(), 0755), 0);
  const QString member = At("member");
  ASSERT_TRUE(QDir().mkpath(member));
  ASSERT_EQ(::chown(QFile::encodeName(member).constData(), kOwnerTestMember, kOwnerTestMember), 0);
  const QByteArray old = QByteArray(3 << 20, 'o');
  if (!MakeDrawing(old, false)) GTEST_SKIP() << "no extended attributes";
  ASSERT_EQ(::chown(QFile::encodeName(Docs()).constData(), 0, kOwnerTestGroup), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(Docs()).constData(), 0775), 0);
  ASSERT_EQ(::chown(QFile::encodeName(File()).constData(), 0, kOwnerTestGroup), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(File()).constData(), 0660), 0);
  // The first save waits in the middle of its write until the second is
  // over.
  int go[2];
  ASSERT_EQ(::pipe(go), 0);
  const QString firstReport = member + "/first", secondReport = member + "/second";
  const QByteArray first = QByteArray(3 << 20, '1');
  const pid_t running = OwnerTestStartMemberSave(
      File(), member, first, firstReport, [&](FileGate::InPlaceStep, qint64) {
        static bool waited = false;
        if (waited) return;
        waited = true;
        TestSupport::WriteWholeFile(firstReport + ".writing", "writing");
        char c = 0;
        while (::read(go[0], &c, 1) < 0 && errno == EINTR) {
        }
      });
  ASSERT_GT(running, 0);
  ASSERT_TRUE(TestSupport::WaitFor([&] { return QFileInfo::exists(firstReport + ".writing"); }));
  const OwnerTestMemberSave second =
      OwnerTestSaveAsMember(File(), member, "the second", secondReport, nullptr);
  ASSERT_EQ(::write(go[1], "g", 1), 1);
  ::close(go[0]);
  ::close(go[1]);
  const OwnerTestMemberSave said = OwnerTestMemberSaid(running, firstReport);
  EXPECT_TRUE(second.refused);
  EXPECT_TRUE(second.busy);
  EXPECT_TRUE(second.why.contains("Another save of this file is under way")) << qPrintable(second.why);
  EXPECT_FALSE(said.refused) << qPrintable(said.why);
  EXPECT_EQ(TestSupport::ReadWholeFile(File()), first);
  EXPECT_EQ(OwnerTestHolding({Docs(), member + "/data/Trash/files"}, "the second"), 0);
}

// Saves into the file keep one version beside it where no trash takes
// them (no home trash here): each save's kept copy holds the version the
// save before wrote, and the one an earlier save of this writer kept goes.
TEST_F(TrashOwnerTest, SavesIntoTheFileKeepOneVersionBesideIt) {
  ScopedEnvironment xdg("XDG_DATA_HOME", "not absolute");
  ScopedEnvironment home("HOME", "/");
  ASSERT_TRUE(Trash::HomeTrash().isEmpty());
  if (!MakeDrawing("version 0", false)) GTEST_SKIP() << "no extended attributes on this disk";
  const QString said = At("said");
  const TestSupport::Cut cut = TestSupport::RunKilledAt(
      [&] {
        SaveCommit::Replaced replaced;
        bool all = true;
        for (const QByteArray bytes : {"version 1", "version 2", "version 3"}) {
          const std::optional<FileGate::Identity> there = FileGate::IdentityAt(File());
          SaveCommit::RecordedSave save(File());
          all = all && save.Open() && save.File().write(bytes) == bytes.size() &&
                save.ReplaceKeepingOld(OwnerTestBackupName, replaced);
          if (there) replaced.earlier.push_back(*there);
        }
        TestSupport::WriteWholeFile(said, all ? "saved" : "refused");
      },
      TestSupport::Call::Link, At("nothing"), TestSupport::Disk::NotOwner);
  if (cut == TestSupport::Cut::NoTrace) GTEST_SKIP() << "no tracing of a child here";
  ASSERT_EQ(cut, TestSupport::Cut::Finished);
  EXPECT_EQ(TestSupport::ReadWholeFile(said), "saved");
  EXPECT_EQ(TestSupport::ReadWholeFile(File()), "version 3");
  const QStringList entries = OwnerTestEntries(Docs());
  ASSERT_EQ(entries.size(), 2) << entries.join(" ").toStdString();
  EXPECT_EQ(OwnerTestHolding({Docs()}, "version 2"), 1);
}

// A save into the file killed once its kept copy has its name, before it
// wrote a byte: the file holds that very version still, and the copy goes
// at the next start, neither left beside the file nor put in the trash.
TEST_F(TrashOwnerTest, ASaveKilledAfterItsCopyIsNamedLeavesNothingAfterTheNextStart) {
  ScopedEnvironment xdg("XDG_DATA_HOME", At("data"));
  if (!MakeDrawing("the old version", false)) GTEST_SKIP() << "no extended attributes";
  const TestSupport::Cut cut = TestSupport::RunKilledAt(
      [&] {
        SaveCommit::g_atCommitStep = [](SaveCommit::CommitStep step, const QString&) {
          if (step == SaveCommit::CommitStep::Kept) ::raise(SIGKILL);
        };
        Save("the new version", true);
        ::_exit(0);
      },
      TestSupport::Call::Link, At("nothing"), TestSupport::Disk::NotOwner);
  if (cut == TestSupport::Cut::NoTrace) GTEST_SKIP() << "no tracing of a child here";
  ASSERT_EQ(OwnerTestEntries(Docs()).size(), 2) << "the save was not cut after its copy";
  EXPECT_EQ(TestSupport::ReadWholeFile(File()), "the old version");
  Trash::ClearOwnLeftovers();
  EXPECT_EQ(OwnerTestEntries(Docs()).join(" "), "plan.twkd");
  EXPECT_EQ(TestSupport::ReadWholeFile(File()), "the old version");
  EXPECT_EQ(OwnerTestHolding({At("data/Trash/files")}, "the old version"), 0);
  EXPECT_TRUE(Trash::OnRecord(File()).isEmpty());
}
