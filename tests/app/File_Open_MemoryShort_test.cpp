// An opening that runs short of memory, another drawing open with a change
// not saved: the file opens whole, or the user is told once, in words of
// memory that name the file, and no window is left on it (a part of the
// file in a window tied to it would be saved over the whole); no crash
// report is written, and the other drawing keeps its change.
#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <sys/resource.h>
#include <unistd.h>

#include "AppFixture.h"
#include "app/Error_Crash.h"
#include "app/Module1_Documents.h"
#include "app/Module1_Open.h"
#include "dialogs/DialogRead.h"
#include "document/WDessin.h"
#include "fileformat/DocumentFile.h"
#include "support/AllocationLimit.h"

namespace {

class FileOpenMemoryShort : public DrawingAppFixture {
 protected:
  QTemporaryDir dir;

  // The drawings whose windows are on the file, shown or not (a closed
  // window's end is let happen first).
  static QList<WDessin*> OnFile(const QString& path) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QList<WDessin*> on;
    for (WDessinWindow* w : Drawings(false))
      if (w->doc().file.MyFile && w->doc().file.MyFile->absoluteFilePath() == path)
        on.append(&w->doc());
    return on;
  }

  // What the other drawing holds that an opening must leave alone.
  static QString Kept(const WDessin& d) {
    QStringList at;
    for (std::int64_t i = 1; i <= d.Dim_Liste; ++i)
      at << QString::number(d.Liste_Objet[i]->LPointsX[0], 'g', 17) + ',' +
                QString::number(d.Liste_Objet[i]->LPointsX[1], 'g', 17);
    return at.join(' ') + (d.file.Fl_Fichiermodifie ? " changed " : " saved ") +
           QString::number(d.drawing.Array_UndoData.Count());
  }
};

}  // namespace

// Each allocation of the program's own failing in turn, with none to be had
// while that failure unwinds (Qt's own allocations are served: its
// libraries cannot unwind a failure of theirs, which the windows' making
// keeps them from meeting by looking for their room first).
TEST_F(FileOpenMemoryShort, AnOpeningShortAtAnyAllocationOpensWholeOrIsToldAndLeavesNoWindow) {
  const QString path = QFileInfo(dir.filePath("small.twkd")).absoluteFilePath();
  {
    Ref<WDessin> made = Module1::New_Dessin(false, true);
    ASSERT_TRUE(made);
    TestSupport::Building(*made)->Add_Line(0, 0, 10, 10, ObjectStyle{.width = 1});
    TestSupport::Building(*made)->Add_Rect(5, 0, 25, 50, ObjectStyle{.width = 2});
    services->files = {path};
    ASSERT_TRUE(DocumentFile::Enregistre_Fichier(*made, true, false, false));
    made->view().CloseWindow();
  }
  ASSERT_TRUE(OnFile(path).isEmpty());
  TestSupport::Building(*doc)->Add_Line(1, 1, 9, 9, ObjectStyle{.width = 1});
  doc->Enregistre_Undo(true);
  doc->file.Fl_Fichiermodifie = true;
  const QString other = Kept(*doc);

  // How many allocations the whole opening asks for, and how many of them
  // make its progress window and its drawing's window: those are not
  // swept, their room being looked for before they begin (below).
  std::size_t making = 0, all = 0;
  services->messages.clear();
  {
    const TestSupport::FailingAllocation count(SIZE_MAX, true);
    DialogRead::Instance().Show();
    Ref<WDessin> made = Module1::New_Dessin(false, true);
    making = count.Made();
    made->view().CloseWindow();
    DialogRead::Instance().Close();
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  {
    const TestSupport::FailingAllocation count(SIZE_MAX, true);
    Module1::Do_OpenTWKDFile(path);
    all = count.Made();
  }
  QList<WDessin*> opened = OnFile(path);
  ASSERT_EQ(opened.size(), 1);
  ASSERT_EQ(opened[0]->Dim_Liste, 2);
  ASSERT_TRUE(services->messages.isEmpty()) << services->messages.join("|").toStdString();
  opened[0]->view().CloseWindow();
  ASSERT_GT(all, making);

  const QString words =
      "small.twkd\rThere is not enough memory to read this file; it was not opened.";
  std::size_t tried = 0, told = 0;
  // A few past the making, whose count may differ by some from run to run.
  const std::size_t first = making + 16;
  const std::size_t every = std::max<std::size_t>(1, (all - first) / 300);
  for (std::size_t n = first; n <= all + 50;
       n += (n < first + 300 || n + 300 > all) ? 1 : every) {
    SCOPED_TRACE(n);
    services->messages.clear();
    // An hour apart: the same words are told again, not taken for a repeat.
    services->ticks += 60 * 60 * 60;
    QFile::remove(Error_Crash::LogPath());
    bool failed = false;
    {
      const TestSupport::FailingAllocation fail(n, true);
      Module1::Do_OpenTWKDFile(path);
      failed = fail.Failed();
    }
    opened = OnFile(path);
    if (!failed) {
      ASSERT_EQ(opened.size(), 1);
      opened[0]->view().CloseWindow();
      break;
    }
    ++tried;
    EXPECT_FALSE(QFile::exists(Error_Crash::LogPath())) << "a crash report written";
    if (opened.size() == 1 && services->messages.isEmpty()) {
      // Opened whole, the shortfall met where it could be done without.
      EXPECT_EQ(opened[0]->Dim_Liste, 2);
      EXPECT_FALSE(opened[0]->file.Read_Incomplete);
      EXPECT_TRUE(opened[0]->view().IsVisible());
      opened[0]->view().CloseWindow();
    } else {
      ++told;
      EXPECT_TRUE(opened.isEmpty())
          << "a window left on the file: " << services->messages.join("|").toStdString()
          << (opened.isEmpty() ? "" : opened[0]->file.Read_Incomplete ? " (read in part)" : "");
      ASSERT_EQ(services->messages.size(), 1) << services->messages.join("|").toStdString();
      // The window's making tells its own shortfall, before the file.
      EXPECT_TRUE(services->messages[0] == words ||
                  services->messages[0].contains("not enough memory"))
          << services->messages[0].toStdString();
      EXPECT_FALSE(services->messages[0].contains("Crash!"));
      for (WDessin* d : opened) d->view().CloseWindow();
    }
    EXPECT_EQ(Kept(*doc), other);
    if (HasFailure()) break;
  }
  EXPECT_GE(tried, 100u) << "of " << all;
  EXPECT_GT(told, 0u);
  // The program goes on: the file opens once memory allows.
  services->messages.clear();
  Module1::Do_OpenTWKDFile(path);
  opened = OnFile(path);
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened[0]->Dim_Liste, 2);
  EXPECT_TRUE(services->messages.isEmpty());
}

// Without room for its window the opening makes none: the user is told
// which file, and the drawing in front stays in front with its change.
TEST_F(FileOpenMemoryShort, AnOpeningWithoutRoomForItsWindowMakesNoneAndNamesTheFile) {
  if (TestSupport::kAddressSanitized) GTEST_SKIP() << "the sanitizer's shadow memory";
  const QString path = QFileInfo(dir.filePath("plan.twkd")).absoluteFilePath();
  WriteTestFile(path, "TWKD\n5.40\n0\n");
  TestSupport::Building(*doc)->Add_Line(1, 1, 9, 9, ObjectStyle{.width = 1});
  doc->Enregistre_Undo(true);
  doc->file.Fl_Fichiermodifie = true;
  const QString other = Kept(*doc);
  const int windows = Drawings(false).size();
  services->messages.clear();
  QFile::remove(Error_Crash::LogPath());
  bool room = true;
  {
    // The address space bound a little above what the process holds, far
    // below what a window takes.
    struct rlimit before {};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &before), 0);
    long pages = 0;
    {
      QFile statm(QStringLiteral("/proc/self/statm"));
      ASSERT_TRUE(statm.open(QIODevice::ReadOnly));
      pages = statm.readAll().split(' ').value(0).toLong();
    }
    ASSERT_GT(pages, 0);
    struct rlimit tight = before;
    tight.rlim_cur = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) +
                     (8 << 20);
    ASSERT_EQ(setrlimit(RLIMIT_AS, &tight), 0);
    room = Module1::Room_For_Window();
    if (!room) Module1::Do_OpenTWKDFile(path);
    setrlimit(RLIMIT_AS, &before);
  }
  ASSERT_FALSE(room);
  EXPECT_TRUE(OnFile(path).isEmpty());
  EXPECT_EQ(Drawings(false).size(), windows);
  EXPECT_EQ(services->messages,
            QStringList{"plan.twkd\rThere is not enough memory to read this file; it was not "
                        "opened."});
  EXPECT_EQ(Module1::Activ_FDessin, doc);
  EXPECT_EQ(Kept(*doc), other);
  EXPECT_FALSE(QFile::exists(Error_Crash::LogPath()));
  EXPECT_FALSE(DialogRead::Exists());
}

