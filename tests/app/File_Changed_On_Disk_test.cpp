// A drawing whose file another writer replaced since it was opened or last
// saved (here a second window on the same file, as a second run of the
// program, a sync tool or a copy from a mail would): every save asks before
// replacing it, and so does the window's return to the front, once for each
// change on disk; each answer does what it says, and nothing of either
// version is lost unasked.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

#include "AppFixture.h"
#include "app/Module1_Open.h"
#include "core/Translation.h"
#include "document/WDessin.h"
#include "platform/SaveCommit.h"
#include "platform/Trash.h"
#include "support/Building.h"
#include "support/TestSupport.h"

namespace {

// The buttons of the question.
constexpr int kDiskSaveOver = 0, kDiskSaveAs = 1, kDiskReopen = 2, kDiskCancel = 3;

class FileChangedOnDiskTest : public DrawingAppFixture {
 protected:
  void SetUp() override {
    DrawingAppFixture::SetUp();
    if (HasFatalFailure()) return;
    plan = dir.filePath("plan.twkd");
  }

  static QByteArray Md5(const QString& path) {
    return QCryptographicHash::hash(TestSupport::ReadWholeFile(path), QCryptographicHash::Md5)
        .toHex();
  }

  // The drawing of the window in front, and its window, become the ones the
  // fixture's gestures and menu items go to.
  void Front(WDessin* d) {
    doc = d;
    window = dynamic_cast<WDessinWindow*>(&d->view());
    ASSERT_NE(window, nullptr);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, TestSupport::kWaitLimitMs));
    // What the activation asks comes once it is over.
    QApplication::processEvents();
  }

  // The version on disk was opened in a window of its own, in place of
  // ours (the reopening comes once the question's activation is over).
  bool Reopened() const {
    return Module1::FDessin && Module1::FDessin != ours && Module1::FDessin != theirs;
  }

  // A window opened on path, in front.
  WDessin* Opened(const QString& path) {
    Module1::FDessin = nullptr;
    if (!Module1::Do_OpenFile(path)) return nullptr;
    WDessin* d = Module1::FDessin;
    if (!d) return nullptr;
    auto* shown = dynamic_cast<WDessinWindow*>(&d->view());
    if (!shown || !QTest::qWaitForWindowExposed(shown, TestSupport::kWaitLimitMs)) return nullptr;
    return d;
  }

  // Two windows on plan.twkd, as two runs of the program on one drawing:
  // the fixture's first drawing saved as plan.twkd with one line (ours),
  // and a second window opened from it (theirs), each in front in turn.
  void TwoWindows() {
    Drawn(Tool::Line, {150, 300}, {350, 360});
    services->files = {plan};
    Choose("SaveasTarnwickfile");
    ASSERT_EQ(doc->file.MyFile ? doc->file.MyFile->absoluteFilePath() : QString(), plan);
    ours = doc;
    theirs = Opened(plan);
    ASSERT_NE(theirs, nullptr);
    ASSERT_EQ(theirs->Dim_Liste, 1);
  }

  // Theirs saves a line more over the file, over whatever is there; ours
  // is then in front, with a line of its own that it has not saved.
  void TheyChangeItAndWeEditOurs() {
    Front(theirs);
    Drawn(Tool::Line, {150, 200}, {350, 200});
    services->answers = {kDiskSaveOver};
    Choose("FileSave");
    services->answers.clear();
    ASSERT_FALSE(theirs->file.Fl_Fichiermodifie);
    theirsOnDisk = Md5(plan);
    Forget();
    Front(ours);
    // The window's return asked, and was told to wait.
    ASSERT_EQ(services->questions.size(), 1);
    Forget();
    Drawn(Tool::Line, {150, 100}, {350, 100});
    Drawn(Tool::Line, {150, 120}, {350, 120});
    ASSERT_TRUE(ours->file.Fl_Fichiermodifie);
  }

  // The files in the Trash, or beside plan.twkd, holding bytes whose sum
  // is md5: the versions kept.
  int Kept(const QByteArray& md5) const {
    int n = 0;
    for (const QString& folder : {Trash::HomeTrash() + "/files", QFileInfo(plan).absolutePath()})
      for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        if (name != "plan.twkd" && Md5(folder + "/" + name) == md5) ++n;
    return n;
  }

  // What was asked so far.
  void Forget() {
    services->questions.clear();
    services->explanations.clear();
    services->buttonSets.clear();
  }

  bool AskedAboutPlan() const {
    for (const QString& q : services->questions)
      if (q.contains("\"plan.twkd\"") && q.contains("on disk since this drawing")) return true;
    return false;
  }

  QTemporaryDir dir;
  QString plan;
  WDessin* ours = nullptr;
  WDessin* theirs = nullptr;
  QByteArray theirsOnDisk;
};

}  // namespace

// File > Save over a version another window saved: asked, naming the file,
// what changed and what each button does, and answered each way.
TEST_F(FileChangedOnDiskTest, ASaveOverAnotherWritersVersionAsksAndDoesWhatTheAnswerSays) {
  struct Case {
    const char* what;
    std::deque<int> answers;
  };
  const std::vector<Case> cases = {
      {"save over it", {kDiskSaveOver}},
      {"save as", {kDiskSaveAs}},
      {"reopen, lost changes agreed", {kDiskReopen, 0}},
      {"reopen, lost changes refused", {kDiskReopen, 1}},
      {"cancel", {kDiskCancel}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CloseDrawings();
    QDir(dir.path()).removeRecursively();
    QDir(Trash::HomeTrash()).removeRecursively();
    QDir().mkpath(dir.path());
    App().Event_DocumentCreated();
    doc = Module1::FDessin;
    window = dynamic_cast<WDessinWindow*>(&doc->view());
    Front(doc);
    TwoWindows();
    if (HasFatalFailure()) return;
    TheyChangeItAndWeEditOurs();
    if (HasFatalFailure()) return;
    const QString elsewhere = dir.filePath("mine.twkd");
    services->answers = c.answers;
    services->files = {elsewhere};
    const qsizetype windows = Drawings().size();
    Choose("FileSave");
    // The question names the file and each button says what it does.
    ASSERT_TRUE(AskedAboutPlan()) << services->questions.join(" | ").toStdString();
    ASSERT_FALSE(services->explanations.isEmpty());
    for (const char* said : {"Save over it:", "Save as...:", "Reopen:", "Cancel:"})
      EXPECT_TRUE(services->explanations[0].contains(said)) << said;
    EXPECT_EQ(services->buttonSets[0],
              QStringList({"Save over it", "Save as...", "Reopen", "Cancel"}));
    QApplication::processEvents();
    const QString name = c.what;
    if (name == "save over it") {
      // Ours is on disk; theirs in the Trash, whole.
      EXPECT_FALSE(ours->file.Fl_Fichiermodifie);
      EXPECT_NE(Md5(plan), theirsOnDisk);
      EXPECT_EQ(Kept(theirsOnDisk), 1);
    } else if (name == "save as") {
      EXPECT_EQ(Md5(plan), theirsOnDisk);
      EXPECT_EQ(ours->file.MyFile->absoluteFilePath(), elsewhere);
      EXPECT_FALSE(ours->file.Fl_Fichiermodifie);
      EXPECT_EQ(Kept(theirsOnDisk), 0);
    } else if (name == "reopen, lost changes agreed") {
      // Ours went, and a window shows the version on disk in its place.
      ASSERT_TRUE(TestSupport::WaitFor([&] { return Reopened(); }));
      EXPECT_EQ(Module1::FDessin->Dim_Liste, 2);
      EXPECT_EQ(Md5(plan), theirsOnDisk);
      ASSERT_TRUE(TestSupport::WaitFor([&] { return Drawings().size() == windows; }));
      EXPECT_FALSE(Drawings().contains(dynamic_cast<WDessinWindow*>(&ours->view())));
    } else {
      // Nothing written, ours still changed in its window.
      EXPECT_EQ(Md5(plan), theirsOnDisk);
      EXPECT_TRUE(ours->file.Fl_Fichiermodifie);
      EXPECT_EQ(ours->Dim_Liste, 3);
      EXPECT_EQ(Drawings().size(), windows);
      EXPECT_EQ(Kept(theirsOnDisk), 0);
    }
    EXPECT_FALSE(Crashed());
  }
}

// Every save of the drawing to its own file asks: Save as onto the same
// name, the periodic save, the question when the window closes; and one
// that finds the file as it left it does not.
TEST_F(FileChangedOnDiskTest, EverySaveOfTheDrawingToItsFileAsks) {
  TwoWindows();
  Front(ours);
  Drawn(Tool::Line, {150, 100}, {350, 100});
  services->questions.clear();
  Choose("FileSave");
  EXPECT_TRUE(services->questions.isEmpty()) << "its own file, as it left it";
  TheyChangeItAndWeEditOurs();

  struct Case {
    const char* what;
    std::function<void()> save;
    std::deque<int> answers;  // before the question's
  };
  const std::vector<Case> cases = {
      {"save as onto its name",
       [&] {
         services->files = {plan};
         Choose("SaveasTarnwickfile");
       },
       {}},
      {"periodic save", [&] { ours->DoPeriodicSave(); }, {0}},
      {"closing the window", [&] { window->close(); }, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    services->questions.clear();
    services->answers = c.answers;
    services->answers.push_back(kDiskCancel);
    c.save();
    EXPECT_TRUE(AskedAboutPlan()) << services->questions.join(" | ").toStdString();
    EXPECT_EQ(Md5(plan), theirsOnDisk);
    ASSERT_TRUE(ours->file.Fl_Fichiermodifie);
    ASSERT_TRUE(window->isVisible());
  }
  // Saved over, the file is ours: the next save does not ask.
  services->questions.clear();
  services->answers = {kDiskSaveOver};
  Choose("FileSave");
  EXPECT_TRUE(AskedAboutPlan());
  Drawn(Tool::Line, {150, 140}, {350, 140});
  services->questions.clear();
  Choose("FileSave");
  EXPECT_TRUE(services->questions.isEmpty());
  EXPECT_FALSE(ours->file.Fl_Fichiermodifie);
}

// The window's return to the front asks once for each change on disk, not
// at every activation; its answers save over the file (without a second
// question) or reopen it.
TEST_F(FileChangedOnDiskTest, TheWindowsReturnAsksOnceForEachChangeOnDisk) {
  TwoWindows();
  // Theirs saves a line more, over whatever is on disk.
  auto change = [&] {
    services->answers.clear();
    Front(theirs);
    Drawn(Tool::Line, {150, 200 + 10 * static_cast<int>(theirs->Dim_Liste)}, {350, 200});
    services->answers = {kDiskSaveOver};
    Choose("FileSave");
    services->answers.clear();
    ASSERT_FALSE(theirs->file.Fl_Fichiermodifie);
    theirsOnDisk = Md5(plan);
  };
  change();
  services->questions.clear();
  services->buttonSets.clear();
  Front(ours);
  ASSERT_EQ(services->questions.size(), 1);
  EXPECT_TRUE(AskedAboutPlan());
  EXPECT_EQ(services->buttonSets[0],
            QStringList({"Save over it", "Save as...", "Reopen", "Keep editing"}));
  // Back and forth: asked no more while the file stays as it is.
  Front(theirs);
  Front(ours);
  EXPECT_EQ(services->questions.size(), 1);
  EXPECT_EQ(Md5(plan), theirsOnDisk);

  // Changed again: asked again; saved over, with no second question.
  change();
  services->questions.clear();
  services->answers = {kDiskSaveOver};
  Front(ours);
  EXPECT_EQ(services->questions.size(), 1);
  EXPECT_NE(Md5(plan), theirsOnDisk);
  EXPECT_EQ(Kept(theirsOnDisk), 1);
  const QByteArray oursOnDisk = Md5(plan);

  // Changed again: reopened, unchanged here, with no question about what
  // would be lost.
  change();
  services->questions.clear();
  services->answers = {kDiskReopen};
  Front(ours);
  ASSERT_TRUE(TestSupport::WaitFor([&] { return Reopened(); }));
  EXPECT_EQ(services->questions.size(), 1);
  EXPECT_EQ(Module1::FDessin->Dim_Liste, theirs->Dim_Liste);
  EXPECT_EQ(Md5(plan), theirsOnDisk);
  EXPECT_EQ(Kept(oursOnDisk), 1);
  EXPECT_FALSE(Crashed());
}

// On a disk whose Trash is elsewhere, the version another window saved is
// kept beside the file; the next saves of this window keep the versions
// they replace one at a time, and never remove that one, nor the version
// the other window's save kept.
TEST_F(FileChangedOnDiskTest, AnotherWritersVersionKeptBesideTheFileIsNeverRemoved) {
  const QString other = TestSupport::OtherDisk(TestSupport::UserFoldersRoot());
  if (other.isEmpty()) GTEST_SKIP() << "no second file system to save on";
  QTemporaryDir disk(other + "/tarnwick-disk-XXXXXX");
  ASSERT_TRUE(disk.isValid());
  plan = disk.filePath("plan.twkd");
  TwoWindows();
  TheyChangeItAndWeEditOurs();
  services->answers = {kDiskSaveOver};
  Choose("FileSave");
  ASSERT_TRUE(AskedAboutPlan());
  for (int save = 0; save < 3; ++save) {
    Drawn(Tool::Line, {150, 150 + 10 * save}, {350, 150});
    services->questions.clear();
    Choose("FileSave");
    EXPECT_TRUE(services->questions.isEmpty());
  }
  QStringList kept;
  int theirsKept = 0;
  for (const QString& name : QDir(disk.path()).entryList(QDir::Files | QDir::Hidden)) {
    if (name == "plan.twkd") continue;
    kept << name;
    if (Md5(disk.filePath(name)) == theirsOnDisk) ++theirsKept;
  }
  EXPECT_EQ(theirsKept, 1) << kept.join(" ").toStdString();
  // Theirs, what their save replaced, and this window's latest older
  // version.
  EXPECT_EQ(kept.size(), 3) << kept.join(" ").toStdString();
}

namespace {

// The file at path written in place from outside, as a tool that writes
// into a file and keeps its times does: other bytes of the same size, and
// its times of access and change set back to what they were.
bool WrittenInPlaceTimesKept(const QString& path) {
  struct stat before {};
  const QByteArray name = QFile::encodeName(path);
  if (::stat(name.constData(), &before) != 0) return false;
  QByteArray bytes = TestSupport::ReadWholeFile(path);
  if (bytes.size() < 8) return false;
  // Another layer name's letter, the same length.
  bytes[bytes.size() / 2] = bytes[bytes.size() / 2] == 'x' ? 'y' : 'x';
  const int fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool written =
      ::pwrite(fd, bytes.constData(), static_cast<size_t>(bytes.size()), 0) == bytes.size();
  const timespec times[2] = {before.st_atim, before.st_mtim};
  const bool timed = ::futimens(fd, times) == 0;
  ::close(fd);
  return written && timed;
}

}  // namespace

// Outside changes to the drawing's file that a save must tell from the
// drawing's own version, on the home disk and on a second disk whose Trash
// is elsewhere: another version written in place with its size and times
// kept is asked about, and kept through the saves that follow; a change of
// times or permissions only, or the disk back under another device number,
// leaves the drawing's own bytes there and asks nothing.
TEST_F(FileChangedOnDiskTest, AVersionOnlyItsBytesTellIsAskedAboutAndTheDrawingsOwnIsNot) {
  const QString other = TestSupport::OtherDisk(TestSupport::UserFoldersRoot());
  QTemporaryDir disk((other.isEmpty() ? dir.path() : other) + "/tarnwick-disk-XXXXXX");
  ASSERT_TRUE(disk.isValid());
  struct Case {
    const char* what;
    std::function<bool(const QString&)> change;
    bool asked;
  };
  const std::vector<Case> cases = {
      {"written in place, times kept", WrittenInPlaceTimesKept, true},
      {"touched",
       [](const QString& path) {
         return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), nullptr, 0) == 0;
       },
       false},
      {"made read-only and writable again",
       [](const QString& path) {
         const QByteArray name = QFile::encodeName(path);
         return ::chmod(name.constData(), 0444) == 0 && ::chmod(name.constData(), 0644) == 0;
       },
       false},
      {"its disk back under another number",
       [this](const QString&) {
         ours->file.Disk_Identity->dev ^= 0x10;
         return true;
       },
       false},
  };
  for (const QString& folder : {dir.path(), disk.path()}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(folder.toStdString() + ": " + c.what);
      plan = folder + "/plan.twkd";
      QFile::remove(plan);
      Drawn(Tool::Line, {150, 300}, {350, 360});
      services->files = {plan};
      Choose("SaveasTarnwickfile");
      ours = doc;
      ASSERT_FALSE(ours->file.Fl_Fichiermodifie);
      Drawn(Tool::Line, {150, 100}, {350, 100});
      ASSERT_TRUE(c.change(plan));
      const QByteArray outside = Md5(plan);
      Forget();
      services->answers = {kDiskSaveOver};
      Choose("FileSave");
      EXPECT_EQ(AskedAboutPlan(), c.asked) << services->questions.join(" | ").toStdString();
      EXPECT_FALSE(ours->file.Fl_Fichiermodifie);
      // The next save is the drawing's own: nothing asked, and the version
      // from outside still kept.
      Drawn(Tool::Line, {150, 120}, {350, 120});
      Forget();
      services->answers.clear();
      Choose("FileSave");
      EXPECT_FALSE(AskedAboutPlan());
      if (c.asked) {
        EXPECT_EQ(Kept(outside), 1);
      }
      EXPECT_FALSE(Crashed());
    }
  }
}

// Another version renamed over the name while a save puts its file there,
// before the old version is kept or as the new one takes the name: asked
// about, and, saved over, kept with the drawing's own older version,
// through the save after it as well.
TEST_F(FileChangedOnDiskTest, AVersionPutAtTheNameWhileTheSaveCommitsIsAskedAboutAndKept) {
  for (const SaveCommit::CommitStep step :
       {SaveCommit::CommitStep::Keep, SaveCommit::CommitStep::Replace}) {
    SCOPED_TRACE(step == SaveCommit::CommitStep::Keep ? "before the keep" : "at the commit");
    QFile::remove(plan);
    Drawn(Tool::Line, {150, 300}, {350, 360});
    services->files = {plan};
    Choose("SaveasTarnwickfile");
    ours = doc;
    const QByteArray mine = Md5(plan);
    Drawn(Tool::Line, {150, 100}, {350, 100});
    QByteArray third;
    SaveCommit::g_atCommitStep = [&, done = false](SaveCommit::CommitStep at,
                                                   const QString&) mutable {
      if (done || at != step) return;
      done = true;
      const QString part = dir.filePath("third.part");
      TestSupport::WriteWholeFile(part, "TWKD\n5.40\n0\nanother writer's version, put there " +
                                            QByteArray::number(static_cast<int>(step)) + "\n");
      third = Md5(part);
      ::rename(QFile::encodeName(part).constData(), QFile::encodeName(plan).constData());
    };
    Forget();
    services->answers = {kDiskSaveOver};
    Choose("FileSave");
    SaveCommit::g_atCommitStep = nullptr;
    EXPECT_TRUE(AskedAboutPlan()) << services->questions.join(" | ").toStdString();
    EXPECT_FALSE(ours->file.Fl_Fichiermodifie);
    EXPECT_EQ(Kept(third), 1);
    // The drawing's own version was kept when the save had kept it.
    EXPECT_EQ(Kept(mine), step == SaveCommit::CommitStep::Keep ? 0 : 1);
    Drawn(Tool::Line, {150, 120}, {350, 120});
    Forget();
    services->answers.clear();
    Choose("FileSave");
    EXPECT_FALSE(AskedAboutPlan());
    EXPECT_EQ(Kept(third), 1);
    EXPECT_FALSE(Crashed());
  }
}

// A save into the file by another cut short (its mark at the head): the
// question says so as the opening does, and that Reopen would read nothing.
// Saved over, the drawing takes its place, and the mix is kept nowhere.
TEST_F(FileChangedOnDiskTest, TheQuestionNamesASaveCutShort) {
  TwoWindows();
  if (HasFatalFailure()) return;
  Front(ours);
  Drawn(Tool::Line, {150, 100}, {350, 100});
  QByteArray cut = TestSupport::ReadWholeFile(plan);
  ASSERT_TRUE(cut.startsWith("TWKD\n"));
  cut.replace(5, 4, "CUT!");
  ASSERT_TRUE(TestSupport::WriteWholeFile(plan, cut + "the rest of another version"));
  const QByteArray mix = Md5(plan);
  QDir(Trash::HomeTrash()).removeRecursively();
  Forget();
  services->answers = {kDiskCancel};
  Choose("FileSave");
  ASSERT_TRUE(AskedAboutPlan()) << services->questions.join(" | ").toStdString();
  ASSERT_FALSE(services->explanations.isEmpty());
  const QString said = services->explanations[0];
  EXPECT_TRUE(said.contains("A save into it was cut short, and it holds parts of two versions"))
      << said.toStdString();
  EXPECT_TRUE(said.contains("Reopen: nothing of the file can be read until it is whole again"))
      << said.toStdString();
  EXPECT_TRUE(ours->file.Fl_Fichiermodifie);
  EXPECT_EQ(Md5(plan), mix);

  Forget();
  services->answers = {kDiskSaveOver};
  Choose("FileSave");
  EXPECT_TRUE(AskedAboutPlan());
  EXPECT_FALSE(ours->file.Fl_Fichiermodifie);
  const QByteArray now = TestSupport::ReadWholeFile(plan);
  EXPECT_TRUE(now.startsWith("TWKD\n") && !now.startsWith("TWKD\nCUT!")) << now.left(16).data();
  EXPECT_EQ(Kept(mix), 0);
  EXPECT_FALSE(Crashed());
}
