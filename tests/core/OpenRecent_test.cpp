// The recent-files list file.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>

#include "core/Module1.h"
#include "core/Preferences.h"
#include "platform/Folders.h"
#include "support/TestSupport.h"

using namespace Module1;

namespace {

Ref<TFile> Entry(const QString& path, const QString& name) {
  auto f = Ref<TFile>::make();
  f->TAbsolutePath = path;
  f->TDisplayName = name;
  return f;
}

QString RecentPath() { return Folders::ApplicationData() + "/" + Preferences::RecentFileName; }

class OpenRecentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QFile::remove(RecentPath());
    nbFilesOpenR = 10;
    Tab_OpenR.clear();
    Tab_OpenR.Redim(10);
  }
  void TearDown() override { nbFilesOpenR = 10; }
};

}  // namespace

TEST_F(OpenRecentTest, EmptyListAndGapsWriteOnlyTheLeadingEntries) {
  EXPECT_EQ(Preferences::OpenRecent_Text(), "0\n");
  Tab_OpenR[1] = Entry("/a/b.twkd", "b");
  EXPECT_EQ(Preferences::OpenRecent_Text(), "0\n");
  Tab_OpenR[0] = Entry("/a/a.twkd", "a");
  EXPECT_EQ(Preferences::OpenRecent_Text(), "2\n/a/a.twkd\na\n/a/b.twkd\nb\n");
}

TEST_F(OpenRecentTest, RoundTripHonoursTheCountLimit) {
  for (long i = 0; i <= 10; ++i)
    Tab_OpenR[i] = Entry(QString("/d/Plan %1 é.twkd").arg(i), QString("Plan %1 é\r\n").arg(i));
  Preferences::Save_OpenRecent();
  QFile f(RecentPath());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  EXPECT_TRUE(bytes.startsWith("10\n"));  // the spare last slot is never written
  EXPECT_EQ(bytes.count('\n'), 21);

  nbFilesOpenR = 3;
  Charge_OpenRecent();
  EXPECT_EQ(Tab_OpenR.Count(), 4);
  ASSERT_TRUE(Tab_OpenR[2]);
  EXPECT_EQ(Tab_OpenR[2]->TAbsolutePath, "/d/Plan 2 é.twkd");
  EXPECT_EQ(Tab_OpenR[2]->TDisplayName, "Plan 2 é");
  EXPECT_FALSE(Tab_OpenR[3]);
}

TEST_F(OpenRecentTest, ShortOrDamagedFiles) {
  QFile f(RecentPath());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("5\r\n/x/one.twkd\r\none\r\n/x/two.twkd\n");
  f.close();
  nbFilesOpenR = 1000;  // clamped to 50
  Charge_OpenRecent();
  EXPECT_EQ(nbFilesOpenR, 50);
  ASSERT_TRUE(Tab_OpenR[0]);
  EXPECT_EQ(Tab_OpenR[0]->TDisplayName, "one");
  EXPECT_FALSE(Tab_OpenR[1]);
}

TEST_F(OpenRecentTest, WithoutAFileTheExamplesAreListed) {
  const QString examples = Folders::Documents() + "/Tarnwick/Examples";
  QDir().mkpath(examples);
  QFile(examples + "/example2.twkd").open(QIODevice::WriteOnly);
  Charge_OpenRecent();
  EXPECT_FALSE(Tab_OpenR[0]);
  ASSERT_TRUE(Tab_OpenR[1]);
  EXPECT_EQ(Tab_OpenR[1]->TDisplayName, "example2");
  QDir(examples).removeRecursively();
}

TEST(TFile, DisplayNameDropsTheDrawingExtension) {
  TFile f;
  f.AffecteName("/tmp/Plan.TWKD");
  EXPECT_EQ(f.TDisplayName, "Plan");
  EXPECT_EQ(f.TAbsolutePath, "/tmp/Plan.TWKD");
  f.AffecteName("/tmp/Plan.dxf");
  EXPECT_EQ(f.TDisplayName, "Plan.dxf");
}
