// The application's commands and events once it runs: opening files by
// type, recent files, activation and the clipboard, the Window menu, the
// application-level commands and the clipboard bounds.
#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QMimeData>
#include <QtCore/QTemporaryDir>
#include <QtGui/QTextDocumentFragment>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

#include "app/AppCommands.h"
#include "app/AppDialogs.h"
#include "app/AppFixture.h"
#include "app/AppPalettes.h"
#include "app/Dialog_NbFilesOpenR.h"
#include "app/Module1_Documents.h"
#include "app/Module1_Open.h"
#include "app/Module1_RecentFiles.h"
#include "app/WAbout.h"
#include "core/Tools_Palette.h"
#include "dialogs/DialogRead.h"
#include "document/CanvasRenderer.h"
#include "document/DrawingTool.h"
#include "document/Layer.h"
#include "document/Pallet_Library.h"
#include "fileformat/DocumentFile.h"
#include "fileformat/Module1_SavedFilesLog.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Rect.h"
#include "platform/Folders.h"
#include "platform/TextEncoding.h"
#include "support/Building.h"
#include "ui/WDessinWindow.h"
#include "ui/bevelButtonReplacement.h"

namespace {

// Fixture for most of the tests below. The `services` object takes the user's place: it records
// messages, questions and dialogs, and replays `answers` and `files`. An answer is a button's
// index, 0 for the first. A used answer is gone, and an empty list accepts, so a test has to set a
// refusal again before each question it wants refused.
class ShellTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    // Messages noted while the application started would otherwise be found by the checks that
    // expect an empty list or search it.
    services->messages.clear();
  }
  // The windows the action opened, by the untitled counter.
  template <class F>
  std::int64_t WindowsOpenedBy(F&& action) {
    // The difference counts drawings made, not drawings still open: one that is made hidden and
    // closed again within the action still counts as 1, which the clipboard picture test relies
    // on.
    const std::int64_t before = Module1::Num_untitled;
    action();
    return Module1::Num_untitled - before;
  }
  // Gives the first message containing the text, or a null string when there is none, so callers
  // test isEmpty() for absence.
  QString Message(const char* part) const {
    for (const QString& m : services->messages)
      if (m.contains(part)) return m;
    return {};
  }
  // Each test has its own folder, deleted with the fixture, so equal file names in two tests never
  // meet on disk.
  QTemporaryDir dir;
};

}  // namespace

// --- Opening files by type ---------------------------------------------------------------

TEST_F(ShellTest, TheRouterSendsEachFileToItsReader) {
  // NotDxf: the DXF reader's, which finds nothing of a DXF file in it.
  enum Reader { None, Native, Dxf, Dwg, Plist, NotDxf };
  // Both name and content decide. A last suffix of plist or dwg, in any case, settles it whatever
  // the content, but "plan.plist.txt" has the suffix txt. Otherwise the first line counts: TWKD or
  // MTWKD in any case, with LF or CRLF, is native even in a file named .dxf, while "TWKD " with a
  // space after it is not. What is left goes to the DXF reader only by its name. long.txt is
  // 4194304 bytes without a line end.
  const struct {
    const char* name;
    QByteArray content;
    Reader reader;
  } cases[] = {
      {"plan.PLIST", "TWKD\n", Plist},
      {"plan.plist.txt", "anything\n", None},
      {"plan.dxf", "TWKD\n5.40\n", Native},
      {"plan.txt", "MTWKD\r\n5.40\r\n", Native},
      {"lower.txt", "twkd\n", Native},
      {"PLAN.DWG", "0\nSECTION\n", Dwg},
      {"plan.pdf", "%PDF-1.4\n", None},
      {"plan.dwf", "TWKD \n", None},
      {"empty.txt", "", None},
      {"empty.dxf", "", NotDxf},
      {"section.DXF", "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n", Dxf},
      {"blank.txt", "TWKD \n", None},
      {"long.txt", QByteArray(4 << 20, 'T'), None},
  };
  for (const auto& c : cases) {
    const QString path = dir.filePath(c.name);
    WriteTestFile(path, c.content);
    services->messages.clear();
    services->modals.clear();
    // Cleared so that a drawing left from the case before cannot pass for the one this file should
    // open.
    Module1::FDessin = nullptr;
    const std::int64_t opened = WindowsOpenedBy([&] { Module1::Do_OpenFile(path); });
    // The || binds tighter than the ?:, so the expected count is 1 for a native or DXF file and 0
    // for the other readers, also when the reader was called and refused the file.
    EXPECT_EQ(opened, c.reader == Native || c.reader == Dxf ? 1 : 0) << c.name;
    // A DXF file asks its import options; without the converter a DWG file
    // only says so.
    EXPECT_EQ(services->modals, c.reader == Dxf ? QStringList{"Options DWG-DXF"} : QStringList())
        << c.name;
    EXPECT_EQ(!Message("DWG module not found.").isEmpty(), c.reader == Dwg) << c.name;
    EXPECT_EQ(!Message("This does not appear to be an XML file.").isEmpty(), c.reader == Plist)
        << c.name;
    EXPECT_EQ(!Message("This file is not a DXF file.").isEmpty(), c.reader == NotDxf) << c.name;
    if (c.reader == Plist) {
      // Messages are built as the file's name, a carriage return and the text, so the name the
      // user sees is checked together with the reason.
      EXPECT_TRUE(services->messages.last().startsWith(
          QString(c.name) + "\rThis does not appear to be an XML file.\r"))
          << c.name;
    }
    if (c.reader == Native || c.reader == Dxf) {
      ASSERT_NE(Module1::FDessin, nullptr);
      EXPECT_TRUE(Module1::FDessin->view().IsVisible()) << c.name;
    }
    if (c.reader == Dxf) {
      // The drawing takes the file's name without its last suffix: "section.DXF" gives "section".
      EXPECT_EQ(Module1::FDessin->file.WName, QFileInfo(c.name).completeBaseName()) << c.name;
      EXPECT_TRUE(services->messages.isEmpty()) << c.name;
    }
    if (c.reader == None) {
      EXPECT_TRUE(services->messages.isEmpty()) << c.name;
    }
    CloseDrawings();
  }
  // Crashed() tells whether an exception reached the application's own handler. Such an exception
  // does not stop the test by itself, so it has to be asked for.
  EXPECT_FALSE(Crashed());
}

TEST_F(ShellTest, ANativeDocumentOpensInAWindowFittedToIt) {
  // The wanted extent loses its fraction (612.7 gives 612), never enlarges the window (500 stays
  // 500) and is raised to the minimum (100 gives 320). The minimum also wins over a current extent
  // below it, as 200 becomes 320. A NaN or a huge value such as 1e300 leaves the current 900.
  const struct {
    int current;
    double wanted;
    int minimum;
    int fitted;
  } cases[] = {{900, 612.7, 320, 612},        {500, 612.7, 320, 500}, {900, 100, 320, 320},
               {900, std::nan(""), 320, 900}, {900, 1e300, 320, 900}, {200, 100, 320, 320}};
  for (const auto& c : cases)
    EXPECT_EQ(Module1::FittedExtent(c.current, c.wanted, c.minimum), c.fitted) << c.wanted;

  const QString path = dir.filePath("small.twkd");
  WriteTestFile(path, "TWKD\n5.40\n0\n");
  Module1::Do_OpenTWKDFile(path);
  WDessin* doc = Module1::FDessin;
  ASSERT_NE(doc, nullptr);
  // The initial width times the zoom, plus Print_dx and 20, is the width that shows the page. It
  // is only an upper bound here, since fitting does not widen a window that is already narrower.
  const double wanted = double(doc->display.Print_dx) +
                        doc->display.Coef_Zoom * double(doc->display.Largeur_Dessin_initiale) + 20;
  // The window may be wider than the page asks for when MinWidth or its own narrowest whole layout
  // demands it, hence the largest of the three. Adding 0.0 makes the last one a double, because a
  // braced list of doubles refuses an integer variable.
  EXPECT_LE(doc->view().Bounds().width(),
            std::max<double>({wanted, WDessin::MinWidth, doc->view().NarrowestWhole() + 0.0}));
  EXPECT_TRUE(doc->view().IsVisible());
  auto* window = dynamic_cast<WDessinWindow*>(&doc->view());
  ASSERT_NE(window, nullptr);
  // Never so narrow that the command line is cut.
  QWidget* last = window->findChild<QWidget*>("Command_Input(8)");
  ASSERT_NE(last, nullptr);
  // The right edge of the last command field, taken into the window's coordinates, must not lie
  // beyond the window's width.
  EXPECT_LE(last->mapTo(window, QPoint(last->width(), 0)).x(), window->width());
  EXPECT_DOUBLE_EQ(window->canvas()->renderer().WP_Coef_Zoom, -1);
  QApplication::processEvents();
  // Objects released with deleteLater() are not sure to go in processEvents(), as no event loop of
  // the application is running here. Sending the DeferredDelete events by hand destroys them
  // before the next check.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(DialogRead::Exists());
  // No override cursor and an arrow both pass; a busy cursor still set after the reading would
  // fail.
  EXPECT_EQ(
      QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor,
      Qt::ArrowCursor);
}

// A drawing opened again comes back in a window of the place and size its
// window had when it closed, in the same run and after a restart, not in
// one fitted to its page.
TEST_F(ShellTest, ADrawingOpenedAgainComesBackAsItsWindowClosed) {
  const QString path = dir.filePath("kept.twkd");
  WriteTestFile(path, "TWKD\n5.40\n0\n");
  // Opens through the same route each time and looks the window up afresh, since closing the
  // drawing ends the use of the earlier pointer. Null means that nothing was opened.
  auto openedWindow = [&]() -> WDessinWindow* {
    Module1::Test_and_Open(path);
    WDessin* d = Module1::FDessin;
    return d ? dynamic_cast<WDessinWindow*>(&d->view()) : nullptr;
  };
  WDessinWindow* window = openedWindow();
  ASSERT_NE(window, nullptr);
  const QRect fitted = window->geometry();
  // Place and size both differ from the fitted ones. If the size were the same, a window merely
  // fitted again could be taken for one restored.
  const QRect closedAt(fitted.left() + 30, fitted.top() + 20, 720, 520);
  ASSERT_NE(fitted.size(), closedAt.size());
  window->setGeometry(closedAt);
  // Lets the window handle its move and resize before it closes, because the geometry at closing
  // is the one to be remembered.
  QApplication::processEvents();
  window->close();
  QApplication::processEvents();
  ASSERT_TRUE(Drawings().isEmpty());

  window = openedWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->geometry(), closedAt);
  window->close();
  QApplication::processEvents();

  App().Event_DocumentCreated();  // a window to quit from
  QuitAndStartAgain(Drawings().value(0));
  // An ASSERT that fails inside a helper only leaves the helper. Without this check the test would
  // go on with an application that did not start again.
  ASSERT_FALSE(HasFatalFailure());
  window = openedWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->geometry(), closedAt);
  EXPECT_FALSE(Crashed());
}

// A file's name shows as written in its window's title, in the Window menu
// and in Open recent, whatever it holds: an ampersand, Qt's "[*]", markup.
TEST_F(ShellTest, AFilesNameShowsAsWrittenInItsTitleAndTheMenus) {
  // Each part is special to Qt somewhere: a single & in an action's text marks a shortcut letter,
  // "[*]" in a window title is the place of the modified mark, and a tool tip that looks like
  // markup is shown as rich text.
  const QString name = "R&D [*] <b>x.twkd";
  const QString path = dir.filePath(name);
  WriteTestFile(path, "TWKD\n5.40\n0\n");
  Module1::Test_and_Open(path);
  WDessin* d = Module1::FDessin;
  ASSERT_NE(d, nullptr);
  auto* window = dynamic_cast<WDessinWindow*>(&d->view());
  ASSERT_NE(window, nullptr);
  // Asking for winId() creates the native window, without which windowHandle() may be null. The
  // title is then read from the QWindow, after Qt has replaced its own marks, and not from the
  // widget, which returns the text as it was set.
  window->winId();
  ASSERT_NE(window->windowHandle(), nullptr);
  EXPECT_TRUE(window->windowHandle()->title().startsWith(name))
      << window->windowHandle()->title().toStdString();
  const QList<QAction*> items = MenuBar::MenuWindows()->actions();
  const auto item = std::find_if(items.begin(), items.end(),
                                 [&](QAction* a) { return MenuBar::CaptionOf(a) == name; });
  ASSERT_NE(item, items.end());
  // The action's raw text has the ampersand doubled so that the menu shows one. CaptionOf turns it
  // back, which is why the search above compares with the plain name.
  EXPECT_EQ((*item)->text(), "R&&D [*] <b>x.twkd");
  // It is known by that name: the same name from another folder is asked
  // about.
  QTemporaryDir other;
  WriteTestFile(QDir(other.path()).filePath(name), "TWKD\n5.40\n0\n");
  services->answers = {1};
  EXPECT_EQ(WindowsOpenedBy([&] { Module1::Test_and_Open(QDir(other.path()).filePath(name)); }), 0);
  EXPECT_EQ(services->questions.size(), 1);
  window->close();
  QApplication::processEvents();
  // The submenu belongs to a window's menu bar, so a new drawing is needed to look at it after the
  // first window has closed.
  App().Event_DocumentCreated();
  auto* next = dynamic_cast<QMainWindow*>(&Module1::FDessin->view());
  ASSERT_NE(next, nullptr);
  Module1::ConstrucMenu_OpenRecent();
  // Without this flag the loop would pass even if no item had the name, as its checks run only for
  // a match.
  bool listed = false;
  for (QAction* a : Module1::OpenRecentMenu(next->menuBar())->actions()) {
    if (MenuBar::CaptionOf(a) != "R&D [*] <b>x") continue;
    listed = true;
    EXPECT_EQ(a->text(), "R&&D [*] <b>x");
    // The tool tip is read as Qt would render it. Only a path whose markup characters were escaped
    // comes back whole; a bare "<b>" would vanish from the plain text.
    EXPECT_EQ(QTextDocumentFragment::fromHtml(a->toolTip()).toPlainText(),
              QDir::toNativeSeparators(path));
  }
  EXPECT_TRUE(listed);
  EXPECT_FALSE(Crashed());
}

TEST_F(ShellTest, ASecondDrawingOfTheSameNameIsOpenedOnlyWhenTheUserSaysSo) {
  // No window: no question.
  const QString path = dir.filePath("plan.twkd");
  WriteTestFile(path, "TWKD\n");
  EXPECT_EQ(WindowsOpenedBy([&] { Module1::Test_and_Open(path); }), 1);
  EXPECT_TRUE(services->questions.isEmpty());
  CloseDrawings();

  // A file named like an open drawing, in another folder.
  App().Event_DocumentCreated();
  // The untitled drawing's name is used as it is, without a suffix. The file is still recognised
  // as native by its first line, so only the equal name can hold it back.
  const QString same = dir.filePath(Module1::FDessin->file.WName);
  WriteTestFile(same, "TWKD\n");
  services->answers = {1};
  EXPECT_EQ(WindowsOpenedBy([&] { Module1::Test_and_Open(same); }), 0);
  ASSERT_EQ(services->questions.size(), 1);
  EXPECT_EQ(services->questions[0], "A drawing with the same name is already open.");
  services->answers = {0};
  EXPECT_EQ(WindowsOpenedBy([&] { Module1::Test_and_Open(same); }), 1);

  // A file that cannot be read is named and refused; its folder is kept.
  const QString folder = Module1::previous_folder;
  // An empty path must not overwrite the folder that the next file dialog starts in.
  Module1::Test_and_Open(QString());
  EXPECT_EQ(Module1::previous_folder, folder);
  services->beeps = 0;
  const QString gone = QDir::tempPath() + "/tarnwick-none/gone.twkd";
  EXPECT_EQ(WindowsOpenedBy([&] { Module1::Test_and_Open(gone); }), 0);
  EXPECT_EQ(services->beeps, 2);
  EXPECT_EQ(services->messages.last(), gone + "\rThis file does not exist.");
  // The folder is taken from the path before the file is read, so it changes even though nothing
  // could be opened.
  EXPECT_EQ(Module1::previous_folder, QDir::tempPath() + "/tarnwick-none");
}

TEST_F(ShellTest, FileOpenOffersEveryKindItOpensAndStartsInTheLastFolder) {
  App().Event_DocumentCreated();
  QWidget* window = Drawings().value(0);
  const QString path = dir.filePath("chosen.twkd");
  WriteTestFile(path, "TWKD\n");
  Module1::previous_folder = dir.path();
  // The file dialog is answered from this list; an empty list stands for Cancel, as used at the
  // end of the test.
  services->files = {path};
  EXPECT_EQ(WindowsOpenedBy([&] { ItemOf(window, "FileOpen")->trigger(); }), 1);
  EXPECT_EQ(services->lastFolder, dir.path());
  EXPECT_TRUE(services->lastFilter.contains("*.twkd"));
  EXPECT_TRUE(services->lastFilter.contains("*.mtwkd"));
  EXPECT_TRUE(services->lastFilter.contains("*.dxf"));
  // Leaves DWG out of the offer, in line with the router's answer that the DWG module is not
  // found.
  EXPECT_FALSE(services->lastFilter.contains("dwg", Qt::CaseInsensitive));
  // Property lists among the kinds, with them in the first filter, and any
  // file last.
  const QStringList filters = services->lastFilter.split(";;");
  EXPECT_TRUE(filters.value(0).contains("*.plist")) << filters.value(0).toStdString();
  EXPECT_EQ(filters.value(filters.size() - 1), "All files (*)");
  EXPECT_TRUE(Module1::fl_doActiv_WDessin);
  // With no folder used yet, or one since removed, the dialog starts in the
  // user's documents, never in the program's working folder.
  for (const QString& last : {QString(), dir.filePath("gone")}) {
    // A null string is the state before any folder was used; the other path lies in the test's
    // folder but was never created.
    Module1::previous_folder = last;
    services->files.clear();
    ItemOf(window, "FileOpen")->trigger();
    EXPECT_EQ(services->lastFolder, Folders::Documents());
  }
  // Cancelled: nothing opens.
  EXPECT_EQ(WindowsOpenedBy([&] { ItemOf(window, "FileOpen")->trigger(); }), 0);
}

// What another program handed over is opened, and, being none of this
// program's own files, left where it was.
TEST_F(ShellTest, HandOverFoldersAreOpenedLastFirstAndLeftAsTheyWere) {
  // One of the three can be opened. The PDF is not recognised, and the drawing inside the
  // subfolder is not reached, so the counter rises by 1, not 2.
  const QString folder = Folders::Preferences() + "/TempFilesBA";
  WriteTestFile(folder + "/a.twkd", "TWKD\n");
  WriteTestFile(folder + "/b.pdf", "%PDF\n");
  WriteTestFile(folder + "/c/inside.twkd", "TWKD\n");
  EXPECT_EQ(WindowsOpenedBy([&] { App().Do_OpenBA(); }), 1);
  EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            (QStringList{"a.twkd", "b.pdf", "c"}));
  EXPECT_TRUE(QFileInfo::exists(folder + "/c/inside.twkd"));
  EXPECT_TRUE(Module1::fl_Ouverture_finie);
  // This folder lies outside the test's own temporary one, so it would stay and be opened again by
  // a later hand-over.
  QDir(folder).removeRecursively();
}

// --- Recent files ----------------------------------------------------------------------

namespace {

// Keeps one untitled drawing open, because the recent files submenu is reached through a window's
// menu bar. After a restart the test has to set `window` again, as the old one belongs to the run
// that ended.
class RecentTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    App().Event_DocumentCreated();
    window = Drawings().value(0);
    ASSERT_NE(window, nullptr);
  }
  // Looked up at every call and not kept, so the tests always read the submenu as it is after the
  // latest change.
  QMenu* Menu() const {
    return Module1::OpenRecentMenu(qobject_cast<QMainWindow*>(window)->menuBar());
  }
  // Separators become "-", so one comparison covers the entries, their order and the fixed
  // commands below them.
  QStringList Texts() const {
    QStringList out;
    for (QAction* a : Menu()->actions()) out << (a->isSeparator() ? "-" : a->text());
    return out;
  }
  QAction* ItemNamed(const QString& text) const {
    for (QAction* a : Menu()->actions())
      if (a->text() == text) return a;
    return nullptr;
  }
  // Writes the list's file directly: a first line with the count, then two lines for each entry,
  // its path and the name shown. Charge_OpenRecent() has to be called afterwards for the menu to
  // follow.
  static void WriteList(const QByteArray& content) {
    WriteTestFile(Folders::ApplicationData() + "/" + Preferences::RecentFileName, content);
  }
  static QByteArray Entries(int from, int to) {
    QByteArray out;
    // One arg() call fills every %1, so Entries(1, 2) gives "/p/f1.twkd", "f1", "/p/f2.twkd" and
    // "f2", each on its own line.
    for (int i = from; i <= to; ++i) out += QString("/p/f%1.twkd\nf%1\n").arg(i).toUtf8();
    return out;
  }
  QWidget* window = nullptr;
};

const QStringList kCommands = {"-", "Clear menu", "Number of files..."};

}  // namespace

TEST_F(RecentTest, TheListFileFillsTheSubmenuWhateverItHolds) {
  // The count is not trusted beyond what follows it: twenty digits still give the two entries
  // present, while a negative count or a word gives none. Twelve entries are cut to the first ten,
  // and a path without its name line is left out.
  const struct {
    QByteArray file;
    QStringList shown;
  } cases[] = {
      {"12\n" + Entries(1, 12), {"f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10"}},
      {"3\n" + Entries(1, 3), {"f1", "f2", "f3"}},
      {"99999999999999999999\n" + Entries(1, 2), {"f1", "f2"}},
      {"-4\n" + Entries(1, 2), {"None"}},
      {"many\n" + Entries(1, 2), {"None"}},
      {"3\n" + Entries(1, 1) + "/p/half.twkd\n", {"f1"}},
      {"", {"None"}},
  };
  for (const auto& c : cases) {
    WriteList(c.file);
    Module1::Charge_OpenRecent();
    EXPECT_EQ(Texts(), c.shown + kCommands) << c.file.left(30).toStdString();
  }
  // "None" only fills the place of an empty list; it is greyed so that it cannot be chosen as a
  // file.
  EXPECT_FALSE(ItemNamed("None")->isEnabled());

  // A path that is gone is refused by name when chosen, and leaves the
  // list; the entries after it move up.
  WriteList("3\n/p/f1.twkd\nf1\n/gone/away.twkd\naway\n/p/f3.twkd\nf3\n");
  Module1::Charge_OpenRecent();
  ItemNamed("away")->trigger();
  EXPECT_TRUE(services->messages.last().startsWith("/gone/away.twkd\r"));
  EXPECT_EQ(Texts(), QStringList({"f1", "f3"}) + kCommands);
  // The paths in /p do not exist either, so choosing each one removes it too, until only the
  // placeholder is left.
  ItemNamed("f3")->trigger();
  ItemNamed("f1")->trigger();
  EXPECT_EQ(Texts(), QStringList{"None"} + kCommands);
}

// Two drawings of one name are told apart by their folders, and every item
// names its whole path in its help tag; a drawing saved under a new name is
// listed at once, before its window closes.
TEST_F(RecentTest, EntriesOfOneNameShowTheirFoldersAndASaveAsJoinsTheList) {
  const QString home = QDir::homePath();
  // Only names that occur twice get a folder after them, so "site" stays bare. The home folder is
  // shortened to "~", which is why one path has to be built from the real home.
  WriteList(QString("3\n%1/a/plan.twkd\nplan\n/b/plan.twkd\nplan\n/c/site.twkd\nsite\n")
                .arg(home)
                .toUtf8());
  Module1::Charge_OpenRecent();
  const QString dash = QStringLiteral("  \u2014  ");
  EXPECT_EQ(Texts(),
            QStringList({"plan" + dash + "~/a", "plan" + dash + "/b", "site"}) + kCommands);
  EXPECT_EQ(ItemNamed("site")->toolTip(), "/c/site.twkd");
  EXPECT_TRUE(Menu()->toolTipsVisible());

  WDessin* d = Module1::FDessin;
  ASSERT_NE(d, nullptr);
  const QString path = dir.filePath("kept.twkd");
  services->files = {path};
  d->HandleMenuItem("SaveasTarnwickfile");
  ASSERT_TRUE(QFileInfo::exists(path));
  // The three loaded entries hold positions 0 to 2, so the saved drawing must be the fourth text,
  // at the end of the list.
  EXPECT_EQ(Texts().mid(3, 1), QStringList{"kept"});
  EXPECT_EQ(ItemNamed("kept")->toolTip(), path);
  // Saved again under its name, it is not listed twice.
  d->HandleMenuItem("FileSave");
  EXPECT_EQ(Texts().count("kept"), 1);
  EXPECT_FALSE(Crashed());
}

TEST_F(RecentTest, WithoutAListTheExamplesFillTheirOwnSlots) {
  const QString examples = Folders::Documents() + "/Tarnwick/Examples";
  QDir(examples).removeRecursively();
  // example2 is left out on purpose, to tell a slot's number from a position in the menu.
  WriteTestFile(examples + "/example1.twkd", "TWKD\n");
  WriteTestFile(examples + "/example3.twkd", "TWKD\n");
  ForgetUserSettings();
  Module1::Charge_OpenRecent();
  EXPECT_EQ(Texts(), QStringList({"example1", "example3"}) + kCommands);
  // The examples keep fixed slots: with example2 absent, slot 1 stays empty and is skipped in the
  // menu. example3 is thus the second item but has index 2, and the index must lead to its file
  // when it is triggered.
  ASSERT_TRUE(Module1::Tab_OpenR[0] && !Module1::Tab_OpenR[1] && Module1::Tab_OpenR[2]);
  EXPECT_EQ(static_cast<MOpenRecent*>(ItemNamed("example3"))->mIndex, 2);
  const std::int64_t before = Module1::Num_untitled;
  ItemNamed("example3")->trigger();
  EXPECT_EQ(Module1::Num_untitled, before + 1);
  EXPECT_EQ(Module1::previous_folder, examples);

  // Erasing a list brings the examples back.
  WriteList("2\n" + Entries(1, 2));
  Module1::Charge_OpenRecent();
  EXPECT_EQ(Texts(), QStringList({"f1", "f2"}) + kCommands);
  ItemNamed("Clear menu")->trigger();
  // The file itself has to go, because it is its absence that brings the examples back; an empty
  // file gives "None" instead.
  EXPECT_FALSE(QFileInfo::exists(Module1::OpenRecentFilePath()));
  EXPECT_EQ(Texts(), QStringList({"example1", "example3"}) + kCommands);
  // The examples lie in the documents folder, not in the test's temporary one, and would otherwise
  // fill the lists of other tests.
  QDir(examples).removeRecursively();
}

TEST_F(RecentTest, ClosedDrawingsJoinTheListAtItsEnd) {
  // A limit of three makes the list overflow with the fourth name.
  Module1::nbFilesOpenR = 3;
  Module1::Tab_OpenR.clear();
  auto closed = [](const char* name) {
    // These paths name no real files: an entry is added from the path alone, and its existence
    // matters only when it is chosen. The suffix twkd is dropped from the name shown, in any case
    // of letters, while dxf and mtwkd stay.
    Module1::Update_OpenRecent(QFileInfo("/d/" + QString(name)));
  };
  closed("a.twkd");
  closed("b.TWKD");
  closed("c.dxf");
  EXPECT_EQ(Texts(), QStringList({"a", "b", "c.dxf"}) + kCommands);
  closed("a.twkd");  // moves to the end, not repeated
  EXPECT_EQ(Texts(), QStringList({"b", "c.dxf", "a"}) + kCommands);
  // The order was b, c.dxf, a. The new name goes to the end and the first, b, falls out; a had
  // been moved to the end before and so survives.
  closed("d.mtwkd");  // a full list drops its oldest
  EXPECT_EQ(Texts(), QStringList({"c.dxf", "a", "d.mtwkd"}) + kCommands);
  Module1::nbFilesOpenR = 0;
  closed("e.twkd");
  EXPECT_EQ(Texts(), QStringList({"None"}) + kCommands);
}

TEST_F(RecentTest, TheCountDialogKeepsZeroToFiftyAndTheNewestEntries) {
  // Text that is no number, or a negative one, gives 0. 12.9 loses its fraction, 75 is held to 50,
  // and 1e9 is read as a thousand million and not as 1, hence also 50.
  const struct {
    const char* typed;
    std::int64_t count;
  } cases[] = {{"abc", 0}, {"-7", 0}, {"12.9", 12}, {"75", 50}, {"1e9", 50}, {"10", 10}};
  QString offered;
  for (const auto& c : cases) {
    // Called while the dialog is up, in the user's place. It notes what the field offered before
    // typing over it, and the click on the button ends the dialog.
    services->onModal = [&](QDialog& d) {
      auto& dialog = static_cast<Dialog_NbFilesOpenR&>(d);
      offered = dialog.TextField1->text();
      dialog.TextField1->setText(c.typed);
      dialog.PushButton1->click();
    };
    ItemNamed("Number of files...")->trigger();
    EXPECT_EQ(Module1::nbFilesOpenR, c.count) << c.typed;
  }
  // The last value noted comes from the sixth case, whose field showed the count that 1e9 had just
  // set.
  EXPECT_EQ(offered, "50");
  EXPECT_EQ(services->modals.count("Open recent"), 6);

  // Lowering the count keeps the most recent entries; raising it changes
  // only the list's size.
  WriteList("10\n" + Entries(1, 10));
  Module1::Charge_OpenRecent();
  services->onModal = [](QDialog& d) {
    auto& dialog = static_cast<Dialog_NbFilesOpenR&>(d);
    dialog.TextField1->setText("4");
    dialog.PushButton1->click();
  };
  ItemNamed("Number of files...")->trigger();
  EXPECT_EQ(Texts(), QStringList({"f7", "f8", "f9", "f10"}) + kCommands);
  services->onModal = [](QDialog& d) {
    auto& dialog = static_cast<Dialog_NbFilesOpenR&>(d);
    dialog.TextField1->setText("30");
    dialog.PushButton1->click();
  };
  ItemNamed("Number of files...")->trigger();
  // The list now has 30 slots but still four entries; empty slots give no menu items.
  EXPECT_EQ(Module1::Tab_OpenR.Count(), 30);
  EXPECT_EQ(Texts(), QStringList({"f7", "f8", "f9", "f10"}) + kCommands);
}

TEST_F(RecentTest, TheListOutlivesQuitAndRestart) {
  Module1::Tab_OpenR.clear();
  Module1::Update_OpenRecent(QFileInfo("/d/first.twkd"));
  Module1::Update_OpenRecent(QFileInfo("/d/second.twkd"));
  QuitAndStartAgain(window);
  ASSERT_FALSE(HasFatalFailure());
  App().Event_DocumentCreated();
  window = Drawings().value(0);
  EXPECT_EQ(Texts(), QStringList({"first", "second"}) + kCommands);
}

// The list's file holds a name a line, so a name with a line end in it
// would come back as the name of no file: such a drawing opens, saves and
// closes, and stays out of the list, in this run and the next.
TEST_F(RecentTest, ANameHoldingALineEndStaysOutOfTheList) {
  Module1::Tab_OpenR.clear();
  // The first two names hold a line feed and a carriage return. The plain one shows that the list
  // still takes entries, and comes last so that it would be displaced by any wrong one before it.
  for (const char* name : {"two\nlines.twkd", "carriage\rreturn.twkd", "plain.twkd"}) {
    SCOPED_TRACE(QString(name).toStdString());
    const QString path = dir.filePath(name);
    WriteTestFile(path, "TWKD\n5.40\n0\n");
    Module1::Test_and_Open(path);
    WDessin* d = Module1::FDessin;
    ASSERT_TRUE(d && d->file.MyFile);
    EXPECT_EQ(d->file.MyFile->absoluteFilePath(), path);
    // The answer for the file dialog, should the save ask for a name: the same path, so the
    // drawing keeps its file.
    services->files = {path};
    EXPECT_TRUE(DocumentFile::Enregistre_Fichier(*d, true, false, false));
    // Closed by its close box, as the user closes it.
    auto* shown = dynamic_cast<WDessinWindow*>(&d->view());
    ASSERT_NE(shown, nullptr);
    shown->close();
    QApplication::processEvents();
  }
  EXPECT_EQ(Texts(), QStringList({"plain"}) + kCommands);
  QuitAndStartAgain(window);
  ASSERT_FALSE(HasFatalFailure());
  App().Event_DocumentCreated();
  window = Drawings().value(0);
  EXPECT_EQ(Texts(), QStringList({"plain"}) + kCommands);
  ASSERT_TRUE(Module1::Tab_OpenR[0]);
  // A line end written into the file would shift the pairs of path and name after it. The whole
  // path coming back in slot 0 shows that the pairs still match.
  EXPECT_EQ(Module1::Tab_OpenR[0]->TAbsolutePath, dir.filePath("plain.twkd"));
  EXPECT_FALSE(Crashed());
}

// --- Activation and the clipboard ---------------------------------------------------------

TEST_F(ShellTest, NativeTextOnTheClipboardBecomesADrawingWhenTheUserSaysYes) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->setText("TWKD\n5.40\n0\n");
  services->answers = {1};  // No
  EXPECT_EQ(WindowsOpenedBy([] { App().Event_Activated(); }), 0);
  EXPECT_EQ(services->questions.size(), 1);
  EXPECT_EQ(services->questions[0],
            "There is Tarnwick data on the clipboard. Do you want to read it?");
  // A refusal must leave the text where it is, both for other programs and for the next
  // activation.
  EXPECT_EQ(clipboard->text(), "TWKD\n5.40\n0\n");
  // Asked again at the next activation; Yes reads it.
  EXPECT_EQ(WindowsOpenedBy([] { App().Event_Activated(); }), 1);
  EXPECT_EQ(services->questions.size(), 2);
  WDessin* drawing = Module1::FDessin;
  ASSERT_NE(drawing, nullptr);
  EXPECT_TRUE(drawing->file.MyFile.isNil());
  // The drawing has no file and counts as modified from the start, because the clipboard is
  // emptied after the reading and the drawing is then the only holder of the data.
  EXPECT_TRUE(drawing->file.Fl_Fichiermodifie);
  EXPECT_TRUE(drawing->file.WName.startsWith("Untitled"));
  EXPECT_TRUE(clipboard->text().isEmpty());
  // Neither the application's temporary folder nor the working folder may keep a file from the
  // reading.
  EXPECT_TRUE(QDir(App().TemporaryFolder()).isEmpty());
  EXPECT_FALSE(QFileInfo::exists(QDir::currentPath() + "/TempClipBoardFile"));
  // The clipboard is empty by now, so a third activation finds nothing to ask about and the count
  // stays at 2.
  App().Event_Activated();
  EXPECT_EQ(services->questions.size(), 2);
}

// A whole drawing's text that lost its last line end on the way (as texts
// handed between programs do) is read as the whole drawing it is.
TEST_F(ShellTest, ClipboardTextOfAWholeDrawingWithoutItsLastLineEndIsNoDamagedFile) {
  Ref<WDessin> source = Pallet_Library::NewLibraryDrawing();
  TestSupport::Building(*source)->Add_Line(10, 10, 50, 50, ObjectStyle{.width = 1});
  // The printer setup is the last line.
  source->file.MySetupString = "paper=A4";
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(DocumentFile::Write_Document(*source, buffer, false));
  // Makes sure that the byte chopped off below is the line end and not a part of the last line's
  // text.
  ASSERT_TRUE(buffer.data().endsWith('\n'));
  QGuiApplication::clipboard()->setText(QString::fromUtf8(buffer.data().chopped(1)));
  services->answers = {0};  // Yes
  services->messages.clear();
  EXPECT_EQ(WindowsOpenedBy([] { App().Event_Activated(); }), 1);
  WDessin* drawing = Module1::FDessin;
  ASSERT_NE(drawing, nullptr);
  // One object was drawn and one must come back; Read_Incomplete would be true if the unterminated
  // last line were taken for a file cut short.
  EXPECT_EQ(drawing->Dim_Liste, 1);
  EXPECT_FALSE(drawing->file.Read_Incomplete);
  EXPECT_TRUE(services->messages.isEmpty()) << services->messages.join("|").toStdString();
}

// A drawing's bytes on the clipboard that are not UTF-8 (a layer name in
// Latin-1) reach the reader as they were, which keeps them: the drawing made
// holds them and saves them as they came, never as U+FFFD.
TEST_F(ShellTest, ClipboardDrawingKeepsItsBytesThatAreNotUtf8) {
  Ref<WDessin> source = Pallet_Library::NewLibraryDrawing();
  TestSupport::Building(*source)->Add_Line(10, 10, 50, 50, ObjectStyle{.width = 1});
  // In UTF-8, E9 opens a sequence of three bytes and FF never occurs, so an ordinary decoding
  // would replace both. FromUtf8Kept holds them in the string in a form that ToUtf8Kept turns back
  // into the same bytes.
  source->drawing.Tab_Layers[0]->NameLayer = TextEncoding::FromUtf8Kept("Murs \xE9\xFF");
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(DocumentFile::Write_Document(*source, buffer, false));
  // Checked before the clipboard is involved, so that a loss found later can only come from the
  // way through the clipboard and the reader.
  ASSERT_TRUE(buffer.data().contains("Murs \xE9\xFF"));
  for (const char* format : {"text/plain", "text/plain;charset=utf-8"}) {
    SCOPED_TRACE(format);
    // The clipboard takes ownership of the object, so each turn makes a new one and the test never
    // deletes it. setData() passes the bytes on as they are, where setText() would need a decoded
    // string.
    auto* data = new QMimeData;
    data->setData(format, buffer.data());
    QGuiApplication::clipboard()->setMimeData(data);
    services->answers = {0};  // Yes
    services->messages.clear();
    Module1::FDessin = nullptr;
    EXPECT_EQ(WindowsOpenedBy([] { App().Event_Activated(); }), 1);
    WDessin* drawing = Module1::FDessin;
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(drawing->Dim_Liste, 1);
    EXPECT_TRUE(services->messages.isEmpty()) << services->messages.join("|").toStdString();
    EXPECT_EQ(TextEncoding::ToUtf8Kept(drawing->drawing.Tab_Layers[0]->NameLayer), "Murs \xE9\xFF");
    QBuffer saved;
    saved.open(QIODevice::WriteOnly);
    ASSERT_TRUE(DocumentFile::Write_Document(*drawing, saved, false));
    EXPECT_TRUE(saved.data().contains("Murs \xE9\xFF"));
    // EF BF BD is U+FFFD in UTF-8, the mark a lossy decoding would have left in place of the
    // bytes.
    EXPECT_FALSE(saved.data().contains("\xEF\xBF\xBD"));
  }
}

TEST_F(ShellTest, TheFirstAndSixthLinesOfClipboardTextAfterItsCommentsTellItsKind) {
  const struct {
    QByteArray text;
    const char* question;
  } cases[] = {
      {"0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n",
       "There is DXF data on the clipboard. Do you want to read it?"},
      {"TWKD\n2\n3\n4\n5\n$ACADVER\n",
       "There is Tarnwick data on the clipboard. Do you want to read it?"},
      // The sixth line after the comments a DXF begins with, as the
      // program's own exports do.
      {"999\nTarnwick drawing at 1:50 in metres\n0\nSECTION\n2\nHEADER\n9\n$ACADVER\n",
       "There is DXF data on the clipboard. Do you want to read it?"},
      {"999\ncomment\n0\nSECTION\n2\nHEADER\n9\n$EXTMIN\n", nullptr},
      {"a\nb\nc\n", nullptr},
      {QByteArray(3 << 20, 'x'), nullptr},
  };
  for (const auto& c : cases) {
    QGuiApplication::clipboard()->setText(QString::fromUtf8(c.text));
    services->questions.clear();
    services->answers = {1};
    App().Event_Activated();
    // value(0) of an empty list is a null string, which equals QString(), so the same check covers
    // the cases where no question is expected.
    EXPECT_EQ(services->questions.value(0), c.question ? QString(c.question) : QString())
        << c.text.left(20).toStdString();
  }
  // DXF text answered Yes becomes an untitled drawing without a file, and
  // leaves the clipboard.
  QGuiApplication::clipboard()->setText(QString::fromUtf8(
      "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n0\nSECTION\n2\nTABLES\n"
      "0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nMurs \u20ac\n0\nENDTAB\n0\nENDSEC\n0\nEOF\n"));
  services->messages.clear();
  // With no answers prepared the question is accepted, so the text is read.
  services->answers.clear();
  Module1::FDessin = nullptr;
  // Worked out before the activation, since reading the text raises the counter.
  const QString untitled = QString("Untitled %1").arg(Module1::Num_untitled + 1);
  App().Event_Activated();
  WDessin* drawing = Module1::FDessin;
  ASSERT_NE(drawing, nullptr);
  EXPECT_EQ(drawing->file.WName, untitled);
  EXPECT_TRUE(drawing->file.MyFile.isNil());
  EXPECT_TRUE(drawing->file.Fl_Fichiermodifie);
  // The layer in the DXF's table takes the place of the default first layer, and the euro sign
  // shows that the text outside ASCII came through whole.
  EXPECT_EQ(drawing->drawing.Tab_Layers[0]->NameLayer, QString::fromUtf8("Murs \u20ac"));
  EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
}

TEST_F(ShellTest, AVectorPictureOnTheClipboardIsPastedAsObjects) {
  App().Event_DocumentCreated();
  WDessin* doc = Module1::FDessin;
  ASSERT_NE(doc, nullptr);
  auto* window = dynamic_cast<WDessinWindow*>(&doc->view());
  ASSERT_NE(window, nullptr);
  Tools_Palette& tools = *Module1::mTools_Palette;
  auto offer = [](const QByteArray& svg) {
    auto* data = new QMimeData;
    data->setData("image/svg+xml", svg);
    QGuiApplication::clipboard()->setMimeData(data);
  };
  // The items' states are brought up to date when the menu bar is used, so that event is raised
  // first; otherwise the state from an earlier moment would be read.
  auto enabled = [&](const char* item) {
    MenuBar::Event_MenuBarSelected();
    return ItemOf(window, item)->isEnabled();
  };
  ASSERT_FALSE(enabled("EditPaste"));

  offer(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"200\">"
      "<rect x=\"20\" y=\"30\" width=\"100\" height=\"50\" fill=\"red\"/>"
      "<line x1=\"10\" y1=\"150\" x2=\"190\" y2=\"150\" stroke=\"blue\"/></svg>");
  // Passing false counts hidden drawings as well, so the helper drawing would be noticed if it
  // stayed.
  const std::int64_t drawings = Drawings(false).size();
  // One hidden drawing makes the copies and goes again, without a question.
  EXPECT_EQ(WindowsOpenedBy([] { App().Event_Activated(); }), 1);
  QApplication::processEvents();
  EXPECT_EQ(Drawings(false).size(), drawings);
  EXPECT_TRUE(services->questions.isEmpty());
  EXPECT_EQ(Module1::FDessin, doc);
  ASSERT_EQ(tools.Dim_Copie, 2);
  // Unlike the text of a drawing, the picture is left on the clipboard, for other programs and for
  // the next activation.
  EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat("image/svg+xml"));
  EXPECT_TRUE(enabled("EditPaste"));
  EXPECT_TRUE(enabled("EditPasteSpecial"));

  ItemOf(window, "EditPaste")->trigger();
  ASSERT_EQ(doc->Dim_Liste, 2);
  // Objects are numbered from 1 in the order of the picture. The rectangle is kept as two corners:
  // x 20 with width 100 gives 120, and y 30 with height 50 gives 80.
  auto rect = doc->Liste_Objet[1].as<Objet_Rect>();
  ASSERT_TRUE(rect);
  EXPECT_EQ(rect->LPointsX[0], 20);
  EXPECT_EQ(rect->LPointsY[0], 30);
  EXPECT_EQ(rect->LPointsX[1], 120);
  EXPECT_EQ(rect->LPointsY[1], 80);
  EXPECT_TRUE(rect->isRempli);
  auto line = doc->Liste_Objet[2].as<Objet_Line>();
  ASSERT_TRUE(line);
  EXPECT_EQ(line->LPointsX[1], 190);
  EXPECT_EQ(doc->NbSelected, 2);

  // A copy made inside the program since is replaced again at the next
  // activation while the picture stays offered.
  doc->Deselect_All(true);
  doc->Selectionne_Objet(1, false);
  doc->Liste_Copy();
  ASSERT_EQ(tools.Dim_Copie, 1);
  App().Event_Activated();
  EXPECT_EQ(tools.Dim_Copie, 2);

  // What cannot be read, or gives no object, leaves the copy that was made.
  doc->Liste_Copy();
  ASSERT_EQ(tools.Dim_Copie, 1);
  // In turn: XML with an unclosed element, no XML at all, a valid picture without objects, and no
  // data. The existing copy may be replaced only once the picture has given at least one object.
  for (const QByteArray& bad :
       {QByteArray("<svg><rect width=\"3\"></svg>"), QByteArray("not a picture"),
        QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\"></svg>"), QByteArray()}) {
    offer(bad);
    App().Event_Activated();
    EXPECT_EQ(tools.Dim_Copie, 1) << bad.toStdString();
    EXPECT_TRUE(services->questions.isEmpty());
  }
  EXPECT_FALSE(Crashed());
}

TEST_F(ShellTest, PalettesHideWhileTheApplicationIsInactive) {
  ToolsPaletteWindow* palette = ToolsPaletteWindow::Shared();
  ASSERT_TRUE(palette->isVisible());
  ASSERT_TRUE(MenuBar::IsChecked("WindowsTools"));

  App().ApplicationStateChanged(Qt::ApplicationInactive);
  App().ApplicationStateChanged(Qt::ApplicationActive);
  App().ApplicationStateChanged(Qt::ApplicationInactive);
  EXPECT_FALSE(palette->isVisible());
  // The check mark records what the user wants, not what is on the screen just now. It must
  // outlast the hiding, as it decides which palettes come back.
  EXPECT_TRUE(MenuBar::IsChecked("WindowsTools"));
  App().ApplicationStateChanged(Qt::ApplicationInactive);  // no change: nothing
  App().ApplicationStateChanged(Qt::ApplicationActive);
  EXPECT_TRUE(palette->isVisible());

  // An item without its check mark leaves its palette hidden.
  MenuBar::Item("WindowsTools")->setChecked(false);
  App().Event_Deactivated();
  App().Event_Activated();
  EXPECT_FALSE(palette->isVisible());
  MenuBar::Item("WindowsTools")->setChecked(true);

  // A failure in the clipboard step does not keep the palettes away.
  App().Event_Deactivated();
  QGuiApplication::clipboard()->setText("TWKD\n");
  // Thrown from inside the question, in the middle of the activation. The palettes must be shown
  // even when that step ends in an exception.
  services->duringAsk = [] { throw NilObjectException(); };
  App().Event_Activated();
  EXPECT_TRUE(Crashed());
  EXPECT_TRUE(palette->isVisible());

  // An activation while the question is up asks nothing more.
  services->questions.clear();
  // The clipboard still holds the text, so without a guard this nested activation would ask again,
  // and again from within that question.
  services->duringAsk = [] { App().Event_Activated(); };
  services->answers = {1};
  App().Event_Activated();
  services->duringAsk = nullptr;
  EXPECT_EQ(services->questions.size(), 1);
}

TEST_F(ShellTest, ACancelledQuitGivesBackThePalettesAndActivation) {
  App().Event_DocumentCreated();
  WDessin* doc = Module1::FDessin;
  TestSupport::Building(*doc)->Add_Line(0, 0, 50, 50, ObjectStyle{.width = 1, .lineColour = 7});
  doc->Hierarchise_Objets(1);
  doc->file.Fl_Fichiermodifie = true;
  ToolsPaletteWindow* palette = ToolsPaletteWindow::Shared();
  App().ApplicationStateChanged(Qt::ApplicationActive);
  // Hidden by hand, so that seeing it after the cancelled quit proves that the cancel itself
  // showed it.
  palette->hide();
  services->answers = {1};  // Cancel
  ItemOf(Drawings().value(0), "FileQuit")->trigger();
  EXPECT_EQ(Drawings().size(), 1);
  EXPECT_FALSE(Module1::fl_AppIsQuitting);
  EXPECT_TRUE(palette->isVisible());
  // Shows that the handling of activation works again after the cancel, and was not left switched
  // off for the quit.
  App().ApplicationStateChanged(Qt::ApplicationInactive);
  EXPECT_FALSE(palette->isVisible());
  App().ApplicationStateChanged(Qt::ApplicationActive);
  EXPECT_TRUE(palette->isVisible());
  // Closing a modified drawing asks about saving; the flag is taken back so that the clean-up does
  // not.
  doc->file.Fl_Fichiermodifie = false;
}

// --- Window menu -------------------------------------------------------------------------

TEST_F(ShellTest, WindowMenuItemsKeepTheirMarksAndSkipAbsentPalettes) {
  App().Event_DocumentCreated();
  QWidget* window = Drawings().value(0);
  ToolsPaletteWindow* palette = ToolsPaletteWindow::Shared();
  QAction* tools = ItemOf(window, "WindowsTools");
  tools->trigger();
  EXPECT_FALSE(palette->isVisible());
  // Shown again with Option held: at the corner.
  services->modifiers.option = true;
  tools->trigger();
  services->modifiers.option = false;
  EXPECT_TRUE(palette->isVisible());
  EXPECT_EQ(palette->pos(), QPoint(50, 50));

  // The command line follows its item in the front drawing.
  QAction* commandLine = ItemOf(window, "WindowsCommandLine");
  ASSERT_TRUE(commandLine->isEnabled());
  const bool before = commandLine->isChecked();
  // The command acts on Activ_FDessin. It is set by hand so that the test does not depend on the
  // window having received its activation.
  Module1::Activ_FDessin = Module1::FDessin;
  commandLine->trigger();
  EXPECT_NE(commandLine->isChecked(), before);
  // isVisibleTo() tells whether the label is shown within its window, whatever the state of the
  // window itself.
  EXPECT_EQ(window->findChild<QWidget*>("Command_Label")->isVisibleTo(window), !before);
  commandLine->trigger();

  // The script palette follows its item, as the other palettes do.
  MenuBar::Item("WindowScript")->setChecked(false);
  EXPECT_TRUE(AppCommands::Run("WindowScript"));
  EXPECT_TRUE(MenuBar::IsChecked("WindowScript"));
  EXPECT_TRUE(AppPalettes::Window(AppPalettes::Palette::Script)->isVisible());
  EXPECT_TRUE(AppCommands::Run("WindowScript"));
  EXPECT_FALSE(MenuBar::IsChecked("WindowScript"));
  EXPECT_TRUE(AppCommands::Run("WindowsLibrary"));
  App().Event_Closing();
  EXPECT_FALSE(Crashed());
}

// --- Application commands ----------------------------------------------------------------

namespace {

// Replaces the application's dialogs: it counts showings and closings and returns prepared answers
// at once. onPref runs while the preferences are supposed to be up, so a test can change the
// settings at the moment a user would.
class FakeDialogs : public AppDialogs {
 public:
  SelectSpecial ShowSelectSpecial() override {
    ++shown;
    return answer;
  }
  void CloseSelectSpecial() override { ++closed; }
  bool ShowPrefNew() override {
    ++shown;
    if (onPref) onPref();
    return prefOk;
  }
  void ClosePrefNew() override { ++closed; }
  SelectSpecial answer;
  bool prefOk = true;
  std::function<void()> onPref;
  int shown = 0;
  int closed = 0;
};

class CommandTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    auto d = std::make_unique<FakeDialogs>();
    // The plain pointer is taken before the ownership moves to AppDialogs. It stays usable until
    // TearDown installs the previous dialogs again, which has to come before the base class takes
    // the application down.
    dialogs = d.get();
    previous = AppDialogs::install(std::move(d));
  }
  void TearDown() override {
    AppDialogs::install(std::move(previous));
    ShellTest::TearDown();
  }
  FakeDialogs* dialogs = nullptr;
  std::unique_ptr<AppDialogs> previous;
};

}  // namespace

TEST_F(CommandTest, NewPlanAndNewWorkbook) {
  App().Event_DocumentCreated();
  QWidget* window = Drawings().value(0);
  ItemOf(window, "CNewPlan")->trigger();
  WDessin* plan = Module1::FDessin;
  ASSERT_NE(plan, nullptr);
  EXPECT_TRUE(plan->drawing.Fl_Plan);
  EXPECT_TRUE(plan->view().IsVisible());
  ItemOf(window, "CNewCahier")->trigger();
  WDessin* book = Module1::FDessin;
  ASSERT_NE(book, plan);
  EXPECT_FALSE(book->drawing.Fl_Plan);
  EXPECT_EQ(book->drawing.Tab_Layers[0]->NameLayer, "Page 1");
  EXPECT_TRUE(book->drawing.Cahier_Fl_NPage);
  EXPECT_TRUE(book->drawing.Cahier_Fl_Sauf1);
  EXPECT_EQ(book->drawing.Cahier_Intitule, "Page ");
  EXPECT_EQ(book->drawing.Cahier_Position, 4);
  EXPECT_EQ(Drawings().size(), 3);
  // Run() returns false for a command it does not carry out, so its result tells the application's
  // commands from others.
  EXPECT_FALSE(AppCommands::Run("FileNew"));
}

TEST_F(CommandTest, SpecialSelection) {
  // Without an active drawing the command counts as handled, but there is nothing to select in and
  // the dialog is not shown.
  Module1::Activ_FDessin = nullptr;
  EXPECT_TRUE(App().EditSelectSpecial());
  EXPECT_EQ(dialogs->shown, 0);

  App().Event_DocumentCreated();
  WDessin* doc = Module1::FDessin;
  Module1::Activ_FDessin = doc;
  // An answer with all its members false means cancelled. The dialog is still closed, once.
  dialogs->answer = {};  // Cancel
  EXPECT_TRUE(App().EditSelectSpecial());
  EXPECT_EQ(dialogs->closed, 1);
  EXPECT_FALSE(doc->Awaits(PointWait::Pick));

  dialogs->answer = {true, true, true};  // with the mouse
  // A tool other than the arrow is chosen first, otherwise the return to tool 0 could not be seen.
  Module1::mTools_Palette->Set_Tool(Tool::FromNumber(3));
  EXPECT_TRUE(App().EditSelectSpecial());
  EXPECT_TRUE(doc->Awaits(PointWait::Pick));
  EXPECT_EQ(Tool::Number(Module1::mTools_Palette->Tool_Selected), 0);
  EXPECT_EQ(dialogs->closed, 1);  // it keeps the criteria

  // Ends the wait for a pick that the choice before had started, so the next one begins from rest.
  doc->Await_Point(nullptr);
  dialogs->answer = {true, false, true};  // all objects at once
  EXPECT_TRUE(App().EditSelectSpecial());
  EXPECT_EQ(dialogs->closed, 2);
  Module1::Activ_FDessin = nullptr;
}

TEST_F(CommandTest, TheIsometricGridSwapsTheConstraintAnglesAndBack) {
  using Module1::Tab_ConstrainAngle;
  const CheckedArray<double> ordinary = Tab_ConstrainAngle;
  ASSERT_FALSE(Module1::g_Data_Prefs->fl_Grid_Isometric);
  dialogs->onPref = [] { Module1::g_Data_Prefs->fl_Grid_Isometric = true; };
  EXPECT_TRUE(App().EditPref());
  EXPECT_EQ(Tab_ConstrainAngle, (CheckedArray<double>{0, 30, 90, 150}));
  // The ordinary angles are put aside here while the isometric ones are in use, and switching back
  // takes them from here and empties the array.
  EXPECT_EQ(Module1::Tab_ConstrainAngle_niso, ordinary);

  dialogs->onPref = [] { Module1::g_Data_Prefs->fl_Grid_Isometric = false; };
  App().EditPref();
  EXPECT_EQ(Tab_ConstrainAngle, ordinary);
  EXPECT_TRUE(Module1::Tab_ConstrainAngle_niso.empty());

  // Switched off with nothing put aside: the angles the dialog set stay.
  Module1::g_Data_Prefs->fl_Grid_Isometric = true;
  dialogs->onPref = [] {
    Module1::g_Data_Prefs->fl_Grid_Isometric = false;
    Module1::Tab_ConstrainAngle = CheckedArray<double>{15, 45};
  };
  App().EditPref();
  EXPECT_EQ(Tab_ConstrainAngle, (CheckedArray<double>{15, 45}));

  // Cancelled: the arrow tool, nothing selected, the transparency applied.
  App().Event_DocumentCreated();
  WDessin* doc = Module1::FDessin;
  Module1::Activ_FDessin = doc;
  TestSupport::Building(*doc)->Add_Line(0, 0, 50, 50,
                                        ObjectStyle{.width = 1, .lineColour = 7, .selected = true});
  doc->Hierarchise_Objets(1);
  ASSERT_GT(doc->NbSelected, 0);
  Module1::mTools_Palette->Set_Tool(Tool::FromNumber(5));
  Module1::Pallet_Tranparency = 0.75;
  dialogs->prefOk = false;
  dialogs->onPref = nullptr;
  App().EditPref();
  EXPECT_EQ(doc->NbSelected, 0);
  EXPECT_EQ(Tool::Number(Module1::mTools_Palette->Tool_Selected), 0);
  EXPECT_EQ(Module1::delay_minimize, 1000);
  // Qt keeps a window's opacity in steps of 1/255, so 0.75 comes back slightly different and is
  // compared with a tolerance.
  EXPECT_NEAR(ToolsPaletteWindow::Shared()->windowOpacity(), 0.75, 0.01);
  // These settings are shared by the whole program and would carry over into the tests that
  // follow.
  Module1::Pallet_Tranparency = 0;
  Module1::Activ_FDessin = nullptr;
  Tab_ConstrainAngle = ordinary;
  Module1::g_Data_Prefs->fl_Grid_Isometric = false;
}

TEST_F(CommandTest, TheAboutBoxShowsTheVersionAndGoesAway) {
  App().Event_DocumentCreated();
  QString caption;
  QString translator;
  bool timer = true;
  // The box is gone once the command returns, so its texts and its timer are read while it is up
  // and kept for the checks below.
  services->onModal = [&](QDialog& d) {
    auto& about = static_cast<WAbout&>(d);
    caption = about.BevelButton3->Caption();
    translator = about.Label7->text();
    timer = about.Timer1.isActive();
  };
  ItemOf(Drawings().value(0), "AppleAbout")->trigger();
  EXPECT_EQ(services->modals.last(), "About Tarnwick...");
  EXPECT_EQ(caption, "Version 5.52b2 - Tarnwick team");
  EXPECT_EQ(translator, QString(QChar(0x00A0)));
  EXPECT_FALSE(timer);
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(WAbout::Exists());
}

// --- Clipboard bounds --------------------------------------------------------------------

TEST_F(ShellTest, TheClipboardBoundsHoldEveryCopiedObject) {
  Tools_Palette& palette = *Module1::mTools_Palette;
  auto line = [](double x1, double y1, double x2, double y2) {
    auto l = Ref<Objet_Line>::make();
    l->LPointsX[0] = x1;
    l->LPointsY[0] = y1;
    l->LPointsX[1] = x2;
    l->LPointsY[1] = y2;
    return Ref<Objet_Dessin>(l);
  };
  // `count` may be lower than the number of objects: in the last case the second line lies in the
  // list but beyond the count, and must not widen the bounds. Without objects the result is the
  // inverted rectangle from 1000000 to 0. The negative case gives a right edge of -20, so the 0
  // must not take part once there is an object.
  const struct {
    std::vector<Ref<Objet_Dessin>> objects;
    std::int64_t count;
    QRectF bounds;  // left, top, right - left, bottom - top
  } cases[] = {
      {{}, 0, QRectF(QPointF(1000000, 1000000), QPointF(0, 0))},
      {{line(10, 20, 110, 70)}, 1, QRectF(QPointF(10, 20), QPointF(110, 70))},
      {{line(10, 20, 110, 70), line(-5, 40, 60, 200)},
       2,
       QRectF(QPointF(-5, 20), QPointF(110, 200))},
      {{line(-300, -50, -100, -10), line(-40, -80, -20, -60)},
       2,
       QRectF(QPointF(-300, -80), QPointF(-20, -10))},
      {{line(10, 20, 110, 70), line(-500, -500, 900, 900)},
       1,
       QRectF(QPointF(10, 20), QPointF(110, 70))},
  };
  for (const auto& c : cases) {
    palette.Liste_Copie.Redim(0);
    // Slot 0 holds the rectangle itself as an object with two corners, and the copied objects
    // follow from index 1, so it has to exist before the bounds are worked out.
    palette.Liste_Copie[0] = Ref<Objet_Dessin>::make();
    for (const auto& o : c.objects) palette.Liste_Copie.Append(o);
    palette.Dim_Copie = c.count;
    palette.Calcul_RectBounds_Liste();
    const Objet_Dessin& r = *palette.Liste_Copie[0];
    EXPECT_EQ(QRectF(QPointF(r.LPointsX[0], r.LPointsY[0]), QPointF(r.LPointsX[1], r.LPointsY[1])),
              c.bounds)
        << c.count;
  }
  // A missing object is reported and the rectangle keeps its values.
  palette.Liste_Copie.Append(Ref<Objet_Dessin>());
  // The count now takes in the wide line, up to 900, as well as the null entry after it. The right
  // edge must still be 110, so no partly finished result may be written when the null entry is
  // met.
  palette.Dim_Copie = palette.Liste_Copie.LastIndex();
  palette.Calcul_RectBounds_Liste();
  EXPECT_TRUE(Crashed());
  EXPECT_DOUBLE_EQ(palette.Liste_Copie[0]->LPointsX[1], 110);
}

// --- Saved-files log -----------------------------------------------------------------------

TEST_F(ShellTest, TheSavedFilesLogKeepsEachPathOnceNewestFirst) {
  const QString log =
      Folders::ApplicationData() + "/" + Module1::Saved_Files_LogName(QDate::currentDate());
  EXPECT_FALSE(QFileInfo(log).fileName().contains('/'));
  // The log is named after the day, so an earlier run on the same day may have left one.
  QFile::remove(log);
  auto content = [&] {
    QFile f(log);
    // "(none)" tells a log that does not exist from an empty one.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString("(none)");
  };
  Module1::Update_Log_Saved_Files("/d/A.twkd");
  EXPECT_EQ(content(), "/d/A.twkd\n");
  Module1::Update_Log_Saved_Files("/d/B.twkd");
  Module1::Update_Log_Saved_Files("/d/A.twkd");
  EXPECT_EQ(content(), "/d/A.twkd\n/d/B.twkd\n");
  // Paths are compared without regard to case: "/d/b.TWKD" takes the place of "/d/B.twkd", moves
  // to the top and is kept in its newest spelling.
  Module1::Update_Log_Saved_Files("/d/b.TWKD");
  EXPECT_EQ(content(), "/d/b.TWKD\n/d/A.twkd\n");
  QFile::remove(log);
}
