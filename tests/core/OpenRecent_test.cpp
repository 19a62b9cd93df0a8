// The recent-files list file.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <functional>

#include "core/Module1.h"
#include "core/Preferences.h"
#include "platform/FileEntry.h"
#include "platform/Folders.h"
#include "support/AllocationLimit.h"
#include "support/ScriptedServices.h"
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

// A list the writer cannot have written is told once and set aside; the
// entries read before the damage are kept, and the quit writes a whole list.
TEST_F(OpenRecentTest, ShortOrDamagedFiles) {
  QByteArray noise(600, '\0');
  std::uint32_t seed = 146;
  for (char& c : noise) c = char((seed = seed * 1103515245u + 12345u) >> 24);
  struct Case {
    const char* what;
    QByteArray bytes;
    int kept;            // entries kept
    const char* reason;  // none: read without a word
  };
  const std::vector<Case> cases = {
      {"two entries, CR LF", "2\r\n/x/one.twkd\r\none\r\n/x/two.twkd\r\ntwo\r\n", 2, nullptr},
      {"cut", "5\r\n/x/one.twkd\r\none\r\n/x/two.twkd\n", 1,
       "its lines are not those of the count of entries it gives"},
      {"more lines than the count", "1\n/x/one.twkd\none\n/x/two.twkd\ntwo\n", 1,
       "its lines are not those of the count of entries it gives"},
      {"random bytes", noise, 0, "its first line is not the count of its entries"},
      {"NULs", QByteArray(300, '\0'), 0, "its first line is not the count of its entries"},
      {"a NUL in an entry", QByteArray("2\n/x/one.twkd\none\n/x/t") + '\0' + "o.twkd\ntwo\n", 1,
       "an entry holds NUL bytes"},
      {"a count with a stray byte", "1x\n/x/one.twkd\none\n", 0,
       "its first line is not the count of its entries"},
      {"empty", "", 0, "its first line is not the count of its entries"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(RecentPath() + ".bad");
    ASSERT_TRUE(TestSupport::WriteWholeFile(RecentPath(), c.bytes));
    ScopedServices services;
    nbFilesOpenR = 1000;  // clamped to 50
    Charge_OpenRecent();
    EXPECT_EQ(nbFilesOpenR, 50);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(bool(Tab_OpenR[i]), i < c.kept) << i;
    if (c.kept > 0) {
      EXPECT_EQ(Tab_OpenR[0]->TDisplayName, "one");
    }
    if (!c.reason) {
      EXPECT_TRUE(services->messages.isEmpty());
      EXPECT_TRUE(QFile::exists(RecentPath()));
      continue;
    }
    const QString native = QDir::toNativeSeparators(RecentPath());
    ASSERT_EQ(services->messages.size(), 1);
    EXPECT_EQ(services->messages[0], native + "\rThe recent-files list is damaged: " + c.reason +
                                         ". The entries read before the damage are kept. It "
                                         "was set aside as \"" +
                                         native + ".bad\".");
    EXPECT_FALSE(QFile::exists(RecentPath()));
    EXPECT_EQ(TestSupport::ReadWholeFile(RecentPath() + ".bad"), c.bytes);
  }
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

namespace {

// Whether start-up's reading of the list comes to an end without a failure,
// tried first in a child with little memory, so that a reader that hangs or
// reads on without end costs neither the test run nor the machine.
// AddressSanitizer's shadow memory takes more address space than any such
// bound: under it only the time bound holds.
constexpr bool kOpenRecentBoundsMemory = !TestSupport::kAddressSanitized;

bool ReadingEnds() {
  const pid_t child = ::fork();
  if (child == 0) {
    const rlimit memory{rlim_t{1} << 30, rlim_t{1} << 30};
    if (kOpenRecentBoundsMemory) ::setrlimit(RLIMIT_AS, &memory);
    ScopedServices services;
    Charge_OpenRecent();
    ::_exit(services->messages.filter("Crash!").isEmpty() ? 0 : 1);
  }
  int status = 0;
  return TestSupport::WaitChild(child, &status) && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

// The list is read as the preferences are: only a regular file, a link to
// one included, and only up to a bound. A pipe, a device or a folder there
// starts an empty list at once and is left as it is, also at quit; a list
// beyond the bound is a damaged file, set aside. One message says which.
TEST_F(OpenRecentTest, OnlyARegularFileOfBoundedSizeIsRead) {
  const QString app = Folders::ApplicationData();
  const QString list = RecentPath();
  const QString elsewhere = app + "/dotfiles/recent";
  const QByteArray good = "1\n/d/plan.twkd\nplan\n";
  const QString native = QDir::toNativeSeparators(list);
  const QString left = ". The list starts empty, and the file is left as it is.";
  struct Case {
    const char* what;
    std::function<void()> make;
    QString message;  // none: the list is read
    bool keptAtQuit;  // left as it is by the quit's writers
  };
  const std::vector<Case> cases = {
      {"a named pipe", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(list).constData(), 0600), 0); },
       native + "\rThe recent-files list cannot be read: it is a named pipe, not a file" + left,
       true},
      {"a link to a device", [&] { ASSERT_TRUE(QFile::link("/dev/zero", list)); },
       native +
           "\rThe recent-files list cannot be read: it is a link to \"/dev/zero\", which is a "
           "device, not a file" +
           left,
       true},
      {"a folder", [&] { ASSERT_TRUE(QDir().mkpath(list)); },
       native + "\rThe recent-files list cannot be read: it is a folder, not a file" + left, true},
      {"larger than the bound",
       [&] {
         ASSERT_TRUE(TestSupport::WriteWholeFile(
             list, good + QByteArray(Preferences::MaxRecentBytes + 1 - good.size(), '\n')));
       },
       native +
           "\rThe recent-files list is damaged: it is larger than 1.00 MiB, more than any list "
           "holds. It was set aside as \"" +
           native + ".bad\". The list starts empty.",
       false},
      {"a link to the user's file",
       [&] {
         ASSERT_TRUE(TestSupport::WriteWholeFile(elsewhere, good));
         ASSERT_TRUE(QFile::link(elsewhere, list));
       },
       QString(), false},
      {"exactly the bound",
       [&] {
         ASSERT_TRUE(TestSupport::WriteWholeFile(
             list, good + QByteArray(Preferences::MaxRecentBytes - good.size(), '\n')));
       },
       QString(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto fresh = [&] {
      for (const QString& p : {list, list + ".bad", app + "/dotfiles"}) {
        QFile::remove(p);
        QDir(p).removeRecursively();
      }
      c.make();
    };
    fresh();
    ASSERT_TRUE(ReadingEnds());
    fresh();  // as the child's reading may have set it aside
    const FileEntry::Kind kind = FileEntry::KindOf(list);
    ScopedServices services;
    Tab_OpenR[0] = Entry("/before.twkd", "before");
    Charge_OpenRecent();
    if (c.message.isEmpty()) {
      EXPECT_TRUE(services->messages.isEmpty()) << services->messages.join('\n').toStdString();
      ASSERT_TRUE(Tab_OpenR[0]);
      EXPECT_EQ(Tab_OpenR[0]->TDisplayName, "plan");
    } else {
      EXPECT_EQ(services->messages, QStringList{c.message});
      EXPECT_FALSE(Tab_OpenR[0]);
    }
    // The quit writes no list over it and says nothing more of it.
    services->messages.clear();
    Tab_OpenR[0] = Entry("/after.twkd", "after");
    Preferences::Ecrit_Preferences();
    Preferences::Save_OpenRecent();
    EXPECT_TRUE(services->messages.isEmpty()) << services->messages.join('\n').toStdString();
    if (c.keptAtQuit) {
      EXPECT_EQ(FileEntry::KindOf(list), kind);
    } else {
      EXPECT_EQ(Preferences::OpenRecent_Text(), TestSupport::ReadWholeFile(list));
    }
    if (c.keptAtQuit && kind == FileEntry::Kind::Link) {
      EXPECT_EQ(QFileInfo(list).symLinkTarget(), "/dev/zero");
    }
  }
  for (const QString& p : {list, list + ".bad", app + "/dotfiles", Preferences::FilePath()}) {
    QFile::remove(p);
    QDir(p).removeRecursively();
  }
}

TEST(TFile, DisplayNameDropsTheDrawingExtension) {
  TFile f;
  f.AffecteName("/tmp/Plan.TWKD");
  EXPECT_EQ(f.TDisplayName, "Plan");
  EXPECT_EQ(f.TAbsolutePath, "/tmp/Plan.TWKD");
  f.AffecteName("/tmp/Plan.dxf");
  EXPECT_EQ(f.TDisplayName, "Plan.dxf");
}

// A damaged list that cannot be set aside (every name it could take held)
// stays as it is: the quit does not write over it, and says so, as for the
// preferences file.
TEST_F(OpenRecentTest, ADamagedListThatCannotBeSetAsideIsNotWrittenOver) {
  for (int n = 1; n <= 99; ++n)
    ASSERT_TRUE(QDir().mkpath(n == 1 ? RecentPath() + ".bad"
                                     : RecentPath() + "." + QString::number(n) + ".bad"));
  const QByteArray damaged = "2\n/a/one.twkd\none\n";
  ASSERT_TRUE(TestSupport::WriteWholeFile(RecentPath(), damaged));
  ScopedServices services;
  Charge_OpenRecent();
  ASSERT_EQ(services->messages.size(), 1);
  EXPECT_TRUE(services->messages[0].endsWith(
      "It could not be set aside (something else holds its name): it stays where it is, and "
      "nothing is written over it in this session."))
      << services->messages[0].toStdString();
  Tab_OpenR[0] = Entry("/a/new.twkd", "new");
  services->messages.clear();
  Preferences::Ecrit_Preferences();
  Preferences::Save_OpenRecent();
  EXPECT_EQ(TestSupport::ReadWholeFile(RecentPath()), damaged);
  EXPECT_EQ(OpenRecent_Left, RecentPath());
  EXPECT_EQ(services->messages,
            QStringList{"Unable to write the recent-files list\r" +
                        QDir::toNativeSeparators(RecentPath()) +
                        "\rIt holds the damaged recent-files list that could not be set aside, "
                        "which is left as it is: the files opened in this session were not "
                        "added to it."});
  EXPECT_TRUE(QFileInfo::exists(Preferences::FilePath()));
}
