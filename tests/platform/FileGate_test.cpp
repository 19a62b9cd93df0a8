// The file gate's rule of place: which names beside a file are the ones a
// write of that file gives, so that nothing else there is ever removed or
// moved whatever a record says; and a private folder that takes only its
// own files with it.
#include "platform/FileGate.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

#include "support/TestSupport.h"

TEST(FileGate, OnlyTheNamesAWriteGivesLieInTheirPlaceBesideTheirFile) {
  const QString owner = "/d/plan.twkd";
  struct Case {
    const char* path;
    bool inPlace;
  };
  const Case cases[] = {
      {"/d/plan.twkd.Ab12Cd", true},             // a save's copy
      {"/d/plan.tw.Ab12Cd", true},               // a copy of a name shortened to fit
      {"/d/plan.twkd_2024-5-3-14-7-9", true},    // a kept version
      {"/d/plan.twkd_2024-5-3-14-7-9.2", true},  // the next free name for it
      {"/d/plan.twkd_2024-5", true},             // its date cut short to fit
      {"/e/plan.twkd.Ab12Cd", false},            // another folder
      {"/d/plan.twkd_notes.txt", false},         // the user's, of a like shape
      {"/d/plan.twkd_2024-5-3.old", false},
      {"/d/plan.twkd.Ab12C", false},
      {"/d/plan.twkd.Ab-2Cd", false},
      {"/d/other.twkd.Ab12Cd", false},
      {"/d/thesis.txt", false},
      {"d/plan.twkd.Ab12Cd", false},  // no absolute path
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(FileGate::InPlace(FileGate::Kind::Beside, c.path, owner), c.inPlace);
  }
  // The copy an old version is written through lies beside that version.
  EXPECT_TRUE(FileGate::InPlace(FileGate::Kind::Beside, "/d/plan.twkd_2024-5-3-14-7-9.AbCdEf",
                                "/d/plan.twkd_2024-5-3-14-7-9"));
  // QSaveFile's copy of a name with six X's or more puts letters in their
  // place.
  EXPECT_TRUE(FileGate::InPlace(FileGate::Kind::Beside, "/d/aQwErTyUb.twkd", "/d/aXXXXXXXb.twkd"));
  EXPECT_FALSE(FileGate::InPlace(FileGate::Kind::Beside, "/d/cQwErTyUb.twkd", "/d/aXXXXXXXb.twkd"));
  // An info file only in the home trash's info folder.
  const QString info = FileGate::HomeTrash() + "/info/plan.twkd.trashinfo";
  EXPECT_TRUE(FileGate::InPlace(FileGate::Kind::TrashInfo, info, owner));
  EXPECT_FALSE(FileGate::InPlace(FileGate::Kind::TrashInfo, "/d/plan.twkd.trashinfo", owner));
}

TEST(FileGate, APrivateFolderTakesItsFilesAndLeavesWhatElseIsInIt) {
  QTemporaryDir parent;
  ASSERT_TRUE(parent.isValid());
  QString kept, gone;
  {
    FileGate::PrivateFolder folder(parent.path(), "Task-");
    ASSERT_TRUE(folder.IsValid());
    ASSERT_TRUE(TestSupport::WriteWholeFile(folder.File("input.dwg"), "in"));
    ASSERT_TRUE(TestSupport::WriteWholeFile(folder.File("mine/notes.txt"), "the user's"));
    EXPECT_FALSE(folder.Remove(parent.filePath("elsewhere.txt")));
    kept = folder.Path();
  }
  EXPECT_EQ(QDir(kept).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(" "), "mine");
  EXPECT_EQ(TestSupport::ReadWholeFile(kept + "/mine/notes.txt"), "the user's");
  {
    FileGate::PrivateFolder folder(parent.path(), "Task-");
    ASSERT_TRUE(TestSupport::WriteWholeFile(folder.File("output.dxf"), "out"));
    gone = folder.Path();
  }
  EXPECT_FALSE(QFileInfo::exists(gone));
}
