// The file gate's rule of place: which names beside a file are the ones a
// write of that file gives, each for its own kind, so that nothing else
// there is ever removed or moved whatever a record says; and a private
// folder that takes what lies in it, and nothing its links lead to.
#include "platform/FileGate.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <functional>
#include <vector>

#include "support/AllocationLimit.h"
#include "support/TestSupport.h"

TEST(FileGate, OnlyTheNamesAWriteGivesLieInTheirPlaceBesideTheirFile) {
  using FileGate::Kind;
  const QString owner = "/d/plan.twkd";
  struct Case {
    const char* path;
    bool copy, kept;  // in place as a copy, as a kept version
  };
  const Case cases[] = {
      {"/d/plan.twkd.Ab12Cd", true, false},             // a save's copy
      {"/d/plan.twkd_2024-5-3-14-7-9", false, true},    // a kept version
      {"/d/plan.twkd_2024-5-3-14-7-9.2", false, true},  // the next free name for it
      {"/d/plan.twkd_14-7-9", false, true},             // a text file's, by its time
      {"/d/plan.tw.Ab12Cd", false, false},              // a start of the name, where the whole fits
      {"/d/p.backup", false, false},                    // the user's, of a like shape
      {"/d/plan.backup", false, false},                 //
      // Six letters QSaveFile could have drawn: told from a copy by its
      // identity alone.
      {"/d/plan.twkd.backup", true, false},
      {"/d/plan.twkd_2024-5", false, false},  // a date cut short where it fits whole
      {"/d/plan.twkd_2024-01-05", false, false},
      {"/d/plan.twkd_2024-5-3-14-7-9.1", false, false},
      {"/d/plan.twkd_2024-5-3-14-7-9.02", false, false},
      {"/d/plan.twkd_notes.txt", false, false},
      {"/d/plan.twkd_2024-5-3.old", false, false},
      {"/d/plan.twkd.Ab12C", false, false},
      {"/d/plan.twkd.Ab-2Cd", false, false},
      {"/e/plan.twkd.Ab12Cd", false, false},  // another folder
      {"/d/other.twkd.Ab12Cd", false, false},
      {"/d/thesis.txt", false, false},
      {"d/plan.twkd.Ab12Cd", false, false},  // no absolute path
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(FileGate::InPlace(Kind::Copy, c.path, owner), c.copy);
    EXPECT_EQ(FileGate::InPlace(Kind::KeptVersion, c.path, owner), c.kept);
  }
  // A name as long as a folder takes (255 bytes here): the copy's is the
  // name cut to leave room for its tail, or written through a shorter name
  // and QSaveFile's copy of that; the kept version's date is cut short.
  const QString longName = QString(250, 'a') + ".twkd";
  const QString longOwner = "/d/" + longName;
  const QString cut = "/d/" + longName.left(248) + ".Ab12Cd";
  const QString alias = longName.left(241) + ".Ab12Cd";
  EXPECT_TRUE(FileGate::InPlace(Kind::Copy, cut, longOwner));
  EXPECT_TRUE(FileGate::InPlace(Kind::Copy, "/d/" + alias, longOwner));
  EXPECT_TRUE(FileGate::InPlace(Kind::Copy, "/d/" + alias + ".Ef34Gh", longOwner));
  EXPECT_FALSE(FileGate::InPlace(Kind::Copy, "/d/" + longName.left(200) + ".Ab12Cd", longOwner));
  const QString shortOwner = "/d/" + QString(240, 'b') + ".twkd";
  const QString dated = shortOwner + "_2024-5-3-14-7-9";
  EXPECT_TRUE(FileGate::InPlace(Kind::KeptVersion, dated.left(3 + 255), shortOwner));
  EXPECT_FALSE(FileGate::InPlace(Kind::KeptVersion, dated.left(3 + 253), shortOwner));
  // The copy an old version is written through lies beside that version.
  EXPECT_TRUE(FileGate::InPlace(Kind::Copy, "/d/plan.twkd_2024-5-3-14-7-9.AbCdEf",
                                "/d/plan.twkd_2024-5-3-14-7-9"));
  // QSaveFile's copy of a name with six X's or more puts letters in their
  // place.
  EXPECT_TRUE(FileGate::InPlace(Kind::Copy, "/d/aQwErTyUb.twkd", "/d/aXXXXXXXb.twkd"));
  EXPECT_FALSE(FileGate::InPlace(Kind::Copy, "/d/cQwErTyUb.twkd", "/d/aXXXXXXXb.twkd"));
  EXPECT_FALSE(FileGate::InPlace(Kind::KeptVersion, "/d/aQwErTyUb.twkd", "/d/aXXXXXXXb.twkd"));
  // An info file only in the home trash's info folder.
  const QString info = FileGate::HomeTrash() + "/info/plan.twkd.trashinfo";
  EXPECT_TRUE(FileGate::InPlace(Kind::TrashInfo, info, owner));
  EXPECT_FALSE(FileGate::InPlace(Kind::TrashInfo, "/d/plan.twkd.trashinfo", owner));
}

// A private folder is given to one task alone: whatever that task, or a
// program it ran, left in it goes with it, folders too (even one left
// without the right to change it), and links as links: what a link leads
// to, outside, stays.
TEST(FileGate, APrivateFolderTakesAllItHoldsButWhatItsLinksLeadTo) {
  QTemporaryDir parent;
  ASSERT_TRUE(parent.isValid());
  const QString outside = parent.filePath("outside");
  ASSERT_TRUE(TestSupport::WriteWholeFile(outside + "/thesis.txt", "the user's"));
  QString gone;
  {
    FileGate::PrivateFolder folder(parent.path(), "Task-");
    ASSERT_TRUE(folder.IsValid());
    ASSERT_TRUE(TestSupport::WriteWholeFile(folder.File("input.dwg"), "in"));
    ASSERT_TRUE(TestSupport::WriteWholeFile(folder.File("work/log/run.txt"), "a log"));
    ASSERT_TRUE(TestSupport::WriteWholeFile(folder.File("work/tmp.dxf"), "part"));
    ASSERT_TRUE(QFile::link(outside, folder.File("work/to-folder")));
    ASSERT_TRUE(QFile::link(outside + "/thesis.txt", folder.File("to-file")));
    ASSERT_TRUE(QFile::setPermissions(folder.File("work/log"), QFile::ReadOwner | QFile::ExeOwner));
    EXPECT_FALSE(folder.Remove(parent.filePath("elsewhere.txt")));
    gone = folder.Path();
  }
  EXPECT_FALSE(QFileInfo::exists(gone));
  EXPECT_EQ(TestSupport::ReadWholeFile(outside + "/thesis.txt"), "the user's");
  EXPECT_EQ(QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(" "),
            "thesis.txt");
}

// A private folder let go while no memory at all can be had (a failure
// unwinding the task that made it) ends without ending the program: it is
// cleared whole, or stays whole for a later clearing, never in part; that
// clearing comes with the next private folder, made and ended, or with the
// run's end, whichever comes first.
TEST(FileGate, APrivateFolderLetGoWithNoMemoryAtAllEndsAndIsClearedOrWholeUntilTheNextChance) {
  for (const bool byNext : {true, false}) {
    SCOPED_TRACE(byNext);
    QTemporaryDir parent;
    ASSERT_TRUE(parent.isValid());
    const QString path = parent.filePath("made"), state = parent.filePath("state");
    const pid_t child = ::fork();
    if (child == 0) {
      auto* folder = new FileGate::PrivateFolder(parent.path(), "Task-");
      if (!folder->IsValid() ||
          !TestSupport::WriteWholeFile(folder->File("work/tmp.dxf"), "part") ||
          !TestSupport::WriteWholeFile(path, QFile::encodeName(folder->Path())))
        ::_exit(2);
      const QString made = folder->Path();
      {
        const TestSupport::NoAllocation none;
        delete folder;
      }
      const QByteArray after = !QFileInfo::exists(made) ? "cleared"
                               : TestSupport::ReadWholeFile(made + "/work/tmp.dxf") == "part"
                                   ? "whole"
                                   : "in part";
      if (byNext) {
        const FileGate::PrivateFolder next(parent.path(), "Task-");
        if (!next.IsValid()) ::_exit(2);
      } else {
        FileGate::ClearPrivateFoldersLeft();
      }
      ::_exit(TestSupport::WriteWholeFile(state, after) ? 0 : 2);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_TRUE(TestSupport::WaitChild(child, &status));
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    ASSERT_EQ(WEXITSTATUS(status), 0);
    const QString made = QFile::decodeName(TestSupport::ReadWholeFile(path));
    ASSERT_FALSE(made.isEmpty());
    EXPECT_NE(TestSupport::ReadWholeFile(state), "in part");
    EXPECT_FALSE(QFileInfo::exists(made)) << "left after the next chance";
    // Nothing but the test's own notes is left in the parent.
    EXPECT_EQ(QDir(parent.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList({"made", "state"}));
  }
}

// A write into a file itself overwrites its bytes only while they are kept:
// the file still the version given, and the copy the program's, whole, of
// that version's size, beside it under a copy's or a kept version's name.
// Anything else leaves the file untouched.
TEST(FileGate, AWriteIntoAFileNeedsTheVersionGivenAndItsWholeKeptCopy) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = dir.filePath("plan.twkd");
  const QString keptAt = dir.filePath("plan.twkd_2024-5-3-14-7-9");
  const QString other = dir.filePath("notes.txt");
  const QString bytes = dir.filePath("new");
  ASSERT_TRUE(TestSupport::WriteWholeFile(bytes, "the new version"));
  struct Case {
    const char* what;
    std::function<void(FileGate::Identity& version, FileGate::Made& kept)> spoil;
    bool written;
  };
  const std::vector<Case> cases = {
      {"as given", [](FileGate::Identity&, FileGate::Made&) {}, true},
      {"the file written since",
       [&](FileGate::Identity&, FileGate::Made&) {
         ASSERT_TRUE(TestSupport::WriteWholeFile(file, "another's version"));
       },
       false},
      {"a copy of another size", [](FileGate::Identity& v, FileGate::Made&) { v.size += 1; },
       false},
      {"a copy changed since",
       [&](FileGate::Identity&, FileGate::Made&) {
         ASSERT_TRUE(TestSupport::WriteWholeFile(keptAt, "the old version, changed"));
       },
       false},
      {"a copy under another name",
       [&](FileGate::Identity&, FileGate::Made& k) {
         ASSERT_TRUE(TestSupport::WriteWholeFile(other, "the old version"));
         k.path = other;
         k.id = *FileGate::IdentityAt(other);
       },
       false},
      {"a copy of another file", [&](FileGate::Identity&, FileGate::Made& k) { k.owner = other; },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(keptAt);
    ASSERT_TRUE(TestSupport::WriteWholeFile(file, "the old version"));
    ASSERT_TRUE(TestSupport::WriteWholeFile(keptAt, "the old version"));
    FileGate::Identity version = *FileGate::IdentityAt(file);
    FileGate::Made kept{FileGate::Kind::KeptVersion, keptAt, file, *FileGate::IdentityAt(keptAt)};
    c.spoil(version, kept);
    const QByteArray before = TestSupport::ReadWholeFile(file);
    QFile from(bytes);
    ASSERT_TRUE(from.open(QIODevice::ReadOnly));
    FileGate::InPlaceWrite out;
    out.touched = true;
    EXPECT_EQ(FileGate::WriteInPlace(file, version, kept, from.handle(), out), c.written);
    EXPECT_EQ(out.touched, c.written);
    EXPECT_EQ(TestSupport::ReadWholeFile(file), c.written ? "the new version" : before);
  }
}
