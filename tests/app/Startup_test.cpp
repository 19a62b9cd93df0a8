// Starting and ending the program: the application object, seeding the
// user's folder, loading scripts, the files named on the command line, the
// end of the program with its last drawing window, and the version check.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtCore/QPointer>
#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>
#include <QtCore/QScopeGuard>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtPdf/QPdfDocument>
#include <QtPdf/QPdfSelection>
#include <QtTest/QTest>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>
#include <algorithm>

#include "app/AppFixture.h"
#include "app/AppMenus.h"
#include "app/FileDownloader.h"
#include "app/Module1_Open.h"
#include "app/WAbout.h"
#include "core/FileTypes.h"
#include "core/Translation.h"
#include "document/Pallet_Library.h"
#include "fileformat/ComposedLineFiles.h"
#include "fileformat/DocumentFile.h"
#include "objects/Objet_ComposedLine.h"
#include "platform/DialogMemory.h"
#include "platform/FileEntry.h"
#include "platform/Trash.h"
#include "platform/WorkCount.h"
#include "scripts/ScriptFile.h"
#include "scripts/TScript.h"
#include "support/Building.h"

namespace {

QString UserFolder() { return Folders::Documents() + "/Tarnwick"; }

// The message names the whole folder, not "/Documents/Tarnwick/" alone.
QString Copied() { return "Some complementary files have been copied to " + UserFolder() + "/"; }

class StartupTest : public AppFixture {
 protected:
  // Runs the opening again, as a later start of the program would.
  void StartAgain() {
    CloseDrawings();
    Startup::ResetRuntime();
    ForgetUserSettings();
    services->messages.clear();
    App().Event_Opening();
  }
  int Copies() const { return int(services->messages.count(Copied())); }
};

}  // namespace

TEST_F(StartupTest, TheApplicationObjectCarriesItsVersion) {
  Tarnwick& app = App();
  EXPECT_EQ(&App(), &app);
  EXPECT_EQ(Tarnwick::MajorVersion, 5);
  EXPECT_EQ(Tarnwick::MinorVersion, 52);
  EXPECT_EQ(Tarnwick::BugVersion, 0);
  EXPECT_EQ(Tarnwick::StageCode, 2);
  EXPECT_EQ(Tarnwick::NonReleaseVersion, 2);
  EXPECT_EQ(Tarnwick::ShortVersion(), "5.52b2");
  EXPECT_EQ(Tarnwick::PackageInfo(), "5.52b2");
  EXPECT_TRUE(Tarnwick::LongVersion().startsWith("5.52b2 "));
  EXPECT_EQ(QCoreApplication::applicationVersion(), "5.52b2");
  // The opening has run to its end.
  EXPECT_TRUE(Module1::fl_Ouverture_finie);
  EXPECT_EQ(Module1::fl_doHide_ScrollBar,
            app.style()->styleHint(QStyle::SH_ScrollBar_Transient) != 0);
  EXPECT_EQ(services->modals.count("About Tarnwick..."), 1);  // the splash
}

TEST_F(StartupTest, TheFirstStartSeedsTheUserFolderAndLaterOnesRepairIt) {
  const QLocale saved;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
  struct Restore {
    QLocale locale;
    ~Restore() { QLocale::setDefault(locale); }
  } restore{saved};
  const QString user = UserFolder();
  QDir(user).removeRecursively();
  StartAgain();
  for (const char* item : {"Scripts", "Read me scripts.pdf", "Tarnwick Lib", "Examples"})
    EXPECT_TRUE(QFileInfo::exists(user + "/" + item)) << item;
  // An English user gets the English set only.
  for (const char* item : {"Others", "Scripts_fr", "Lisez moi scripts francais.rtf"})
    EXPECT_FALSE(QFileInfo::exists(user + "/" + item)) << item;
  EXPECT_EQ(Copies(), 1);
  EXPECT_EQ(Module1::Tab_Script.Count(), 11);

  StartAgain();
  EXPECT_EQ(Copies(), 0);

  // Scripts and libraries come back silently; the rest does not.
  for (const char* item : {"Scripts", "Tarnwick Lib", "Examples", "Scripts_fr"})
    QDir(user + "/" + item).removeRecursively();
  QFile::remove(user + "/Read me scripts.pdf");
  StartAgain();
  EXPECT_TRUE(QFileInfo::exists(user + "/Scripts/baseup@2x.bmp"));
  EXPECT_TRUE(QFileInfo(user + "/Tarnwick Lib").isDir());
  EXPECT_FALSE(QFileInfo::exists(user + "/Examples"));
  EXPECT_FALSE(QFileInfo::exists(user + "/Scripts_fr"));
  EXPECT_FALSE(QFileInfo::exists(user + "/Read me scripts.pdf"));
  EXPECT_EQ(Copies(), 0);

  // An old Scripts folder without the marker gets the 22 images; its
  // scripts stay.
  QDir scripts(user + "/Scripts");
  for (const QString& image : scripts.entryList({"*@2x.bmp"})) scripts.remove(image);
  WriteTestFile(scripts.filePath("Mine"), "TWKD script\n1.00\nMine\n");
  StartAgain();
  EXPECT_EQ(scripts.entryList({"*@2x.bmp"}).size(), 22);
  EXPECT_TRUE(scripts.exists("Mine"));
  EXPECT_EQ(Copies(), 1);
  EXPECT_EQ(Module1::Tab_Script.Count(), 12);

  // With the marker there, a missing image stays missing.
  scripts.remove("treeup@2x.bmp");
  StartAgain();
  EXPECT_FALSE(scripts.exists("treeup@2x.bmp"));
  EXPECT_EQ(Copies(), 0);

  // Resources without Scripts: nothing to copy, nothing said.
  scripts.remove("baseup@2x.bmp");
  QTemporaryDir bare;
  Folders::RedirectResourcesForTests(bare.path());
  StartAgain();
  Folders::RedirectResourcesForTests(TARNWICK_RESOURCES);
  EXPECT_FALSE(scripts.exists("baseup@2x.bmp"));
  EXPECT_EQ(Copies(), 0);
}

// The notes an English user finds beside the scripts read at a size one can
// read, and speak of the French set as a French system's, since the English
// user has no folder Scripts_fr.
TEST_F(StartupTest, TheEnglishNotesOnScriptsAreReadableAndTrueForAnEnglishUser) {
  const QLocale saved;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
  struct Restore {
    QLocale locale;
    ~Restore() { QLocale::setDefault(locale); }
  } restore{saved};
  const QString user = UserFolder();
  QDir(user).removeRecursively();
  StartAgain();
  ASSERT_FALSE(QFileInfo::exists(user + "/Scripts_fr"));
  QPdfDocument notes;
  ASSERT_EQ(notes.load(user + "/Read me scripts.pdf"), QPdfDocument::Error::None);
  QString text;
  for (int page = 0; page < notes.pageCount(); ++page) text += notes.getAllText(page).text() + "\n";
  text.replace(QRegularExpression("\\s+"), " ");
  ASSERT_TRUE(text.startsWith("Tarnwick scripts"));
  // The title's letters stand taller than 12 points, the body's than 7.
  EXPECT_GT(notes.getSelectionAtIndex(0, 0, 16).boundingRectangle().height(), 12);
  const int body = static_cast<int>(text.indexOf("A script is"));
  EXPECT_GT(notes.getSelectionAtIndex(0, body, 8).boundingRectangle().height(), 7);
  // Every sentence naming the French folder says whose it is.
  for (const QString& sentence : text.split(QRegularExpression("[.;] "))) {
    if (sentence.contains("Scripts_fr")) {
      EXPECT_TRUE(sentence.contains("system set to French")) << sentence.toStdString();
    }
  }
  EXPECT_TRUE(text.contains("Scripts_fr"));
}

// A French user's palette offers the French scripts, at the first start and
// when the folder comes back.
TEST_F(StartupTest, AFrenchUserGetsTheFrenchScripts) {
  const QLocale saved;
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  const QString user = UserFolder();
  QDir(user).removeRecursively();
  StartAgain();
  auto names = [] {
    QStringList list;
    for (long i = 0; i <= Module1::Tab_Script.LastIndex(); ++i)
      list << Module1::Tab_Script[i]->NameScript;
    return list;
  };
  EXPECT_EQ(Module1::Tab_Script.Count(), 11);
  EXPECT_TRUE(names().contains("Nuage")) << names().join(", ").toStdString();
  EXPECT_FALSE(names().contains("Cloud"));
  EXPECT_TRUE(QFileInfo::exists(user + "/Scripts/baseup@2x.bmp"));
  EXPECT_TRUE(QFileInfo(user + "/Scripts_fr").isDir());
  EXPECT_TRUE(QFileInfo::exists(user + "/Lisez moi scripts francais.rtf"));
  QDir(user + "/Scripts").removeRecursively();
  StartAgain();
  EXPECT_TRUE(names().contains("Coupe"));
  QLocale::setDefault(saved);
  QDir(user).removeRecursively();
  StartAgain();
  EXPECT_TRUE(names().contains("Cloud"));
}

TEST_F(StartupTest, AFileInThePlaceOfTheUserFolderIsLeftAlone) {
  const QString user = UserFolder();
  QDir(user).removeRecursively();
  WriteTestFile(user, "mine");
  StartAgain();
  EXPECT_TRUE(QFileInfo(user).isFile());
  EXPECT_EQ(Copies(), 0);
  EXPECT_FALSE(Crashed());
  QFile::remove(user);
  StartAgain();
  EXPECT_TRUE(QFileInfo(user).isDir());
}

TEST_F(StartupTest, ScriptsAreReadLineByLine) {
  const QString folder = UserFolder() + "/Scripts";
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
  auto script = [](const QString& header, const QString& inputs, const QString& atOnce,
                   int sourceLines) {
    QStringList lines = {header, "1.00", "Name", "up.bmp", "down.bmp", inputs, atOnce, "1"};
    for (int i = 0; i < 20; ++i) lines << QString("p%1").arg(i);
    for (int i = 0; i < sourceLines; ++i) lines << QString("line %1").arg(i + 1);
    return (lines.join('\n') + '\n').toUtf8();
  };
  struct Case {
    const char* file;
    QByteArray content;
    bool loaded;
    std::int64_t inputs;
    bool atOnce;
    QString source;
  } cases[] = {
      {"a", script("twkd SCRIPT", "2.7", "1", 1), true, 2, true, "line 1"},
      {"b", script("TWKD script ", "1", "1", 1), false, 0, false, ""},
      {"c", script("TWKD script", "word", "true", 3), true, 0, false, "line 1\nline 2\nline 3"},
      // The counts of inputs are kept to what the input dialog has rows for.
      {"d", script("TWKD script", "-1.5", "0", 0), true, 0, false, ""},
      {"e.bmp", QByteArray("BM\0\0\xff\xfe", 6) + QByteArray(100000, 'x'), false, 0, false, ""},
      {"f", script("TWKD script", "12", "0", 0), true, 10, false, ""},
      // A file past the reader's size is no script.
      {"g", script("TWKD script", "1", "0", 0) + QByteArray(2 * 1024 * 1024, 'x'), false, 0, false,
       ""},
  };
  for (const Case& c : cases) WriteTestFile(folder + "/" + c.file, c.content);
  QDir().mkpath(folder + "/sub");

  Module1::Load_Scripts();
  int at = 0;
  for (const Case& c : cases) {
    if (!c.loaded) continue;
    ASSERT_LT(at, Module1::Tab_Script.Count()) << c.file;
    const TScript& s = *Module1::Tab_Script[at++];
    EXPECT_EQ(s.NumberUserInput, c.inputs) << c.file;
    EXPECT_EQ(s.FlRunImmediatly, c.atOnce) << c.file;
    EXPECT_TRUE(s.Fl_TLine) << c.file;
    EXPECT_EQ(s.NameIconUp, "up.bmp");
    EXPECT_EQ(s.DataInput[9], "p9");
    EXPECT_EQ(s.DefaultInput[0], "p10");
    EXPECT_EQ(s.Source, c.source) << c.file;
  }
  EXPECT_EQ(Module1::Tab_Script.Count(), at);

  // Without the user's folder the one beside the program is taken; it is
  // not there, and nothing is said.
  QDir(folder).removeRecursively();
  services->messages.clear();
  EXPECT_EQ(Module1::GetFolderScripts(), QCoreApplication::applicationDirPath() + "/scripts");
  Module1::Load_Scripts();
  EXPECT_EQ(Module1::Tab_Script.Count(), 0);
  EXPECT_TRUE(services->messages.isEmpty());
}

TEST_F(StartupTest, TheConverterTestRemovesTheDwgCommands) {
  // No converter beside the test program.
  EXPECT_FALSE(Module1::fL_DWg_available);
  App().Event_DocumentCreated();
  QWidget* window = Drawings().value(0);
  ASSERT_NE(window, nullptr);
  // Removed from the bar, not merely hidden.
  for (const char* name : {"SaveasDWGfile", "FileConvert"})
    EXPECT_EQ(ItemOf(window, name), nullptr) << name;
  EXPECT_TRUE(ItemOf(window, "SaveasDXFfile")->isVisible());
  // The align commands answer Shift with an arrow.
  EXPECT_EQ(ItemOf(window, "AlignLeft")->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_Left));
  EXPECT_EQ(ItemOf(window, "AlignBottom")->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_Down));
}

TEST_F(StartupTest, TheFileTypesAreDeclaredOnce) {
  ASSERT_EQ(FileTypes::pAllFileTypes().size(), 7u);
  ASSERT_EQ(FileTypes1::pAllFileTypes().size(), 2u);
  const FileType& pdf = *FileTypes::pdf();
  EXPECT_EQ(pdf.Name, "application/pdf");
  EXPECT_EQ(pdf.Extensions, ".pdf");
  EXPECT_EQ(pdf.MacType, "PDF");
  EXPECT_TRUE(pdf.MacCreator.isEmpty());
  EXPECT_EQ(pdf.ConformsTo, "public.composite-content, public.data");
  EXPECT_EQ(pdf.UTI, "com.adobe.pdf");
  EXPECT_EQ(FileTypes::UntitledType()->Extensions, ".*");
  EXPECT_EQ(FileTypes::TextPlain()->ExtensionList().size(), 18);
  EXPECT_EQ(FileTypes::Image()->ExtensionList().size(), 8);
  EXPECT_EQ(FileTypes::DXF()->ConformsTo, ", public.data");
  EXPECT_EQ(FileTypes1::Tarnwickmodel()->Name, "Model MTWKD");
  EXPECT_EQ(FileTypes::PropertyList()->DialogFilter(), "Property list PLIST (*.plist *.PLIST)");

  EXPECT_EQ(FileTypesFilter::DialogFilters("application/pdf"), "application/pdf (*.pdf)");
  const QString open = FileTypesFilter::DialogFilters("TWKD;MTWKD;DXF");
  EXPECT_TRUE(open.startsWith("Document TWKD, Model MTWKD, Document DXF (*.twkd *.TWKD *.mtwkd"));
  EXPECT_FALSE(open.contains("dwg", Qt::CaseInsensitive));
}

// --- The run: command line, last window, quit ----------------------------------------

namespace {

class RunTest : public StartupTest {
 protected:
  // Runs the program with the files; every drawing window that shows is
  // noted and closed by the user as soon as it is up.
  int RunWith(const QStringList& files) {
    QTimer closer;
    closer.setInterval(20);
    QObject::connect(&closer, &QTimer::timeout, [this] {
      for (WDessinWindow* w : Drawings()) {
        seen.append(w->doc().file.WName);
        bounds.append(w->geometry());
        w->close();
      }
    });
    closer.start();
    const TestSupport::LoopGuard guard([] { App().exit(1); });  // never hang the suite
    CloseDrawings();
    Startup::ResetRuntime();
    ForgetUserSettings();
    services->messages.clear();
    return App().Run(files);
  }
  QStringList seen;
  QList<QRect> bounds;
};

}  // namespace

TEST_F(RunTest, WithoutFilesANewDrawingOpensAndClosingItEndsTheProgram) {
  const std::int64_t before = Module1::Num_untitled;
  EXPECT_EQ(RunWith({}), 0);
  EXPECT_TRUE(App().HasEnded());
  ASSERT_EQ(seen.size(), 1);
  EXPECT_EQ(seen[0], QString("Untitled %1").arg(before + 1));
  // The closing wrote what outlives the run.
  EXPECT_TRUE(QFileInfo::exists(Preferences::FilePath()));
  EXPECT_TRUE(QFileInfo::exists(Folders::ApplicationData() + "/" + Preferences::RecentFileName));
  EXPECT_FALSE(Module1::fl_AppIsQuitting && !App().HasEnded());
}

// Without a home the program's settings go to a private folder of the
// run in the temporary folder, which no later run reads: a run that told
// the user nothing of it ends without it.
TEST_F(RunTest, WithoutAHomeTheRunsOwnSettingsFolderGoesAtItsEnd) {
  TestSupport::ScopedEnvironment home("HOME", QString());
  Folders::RedirectForTests(QString());
  const auto back = qScopeGuard([] { Folders::RedirectForTests(TestSupport::UserFoldersRoot()); });
  EXPECT_EQ(RunWith({}), 0);
  const QString folder = Folders::ApplicationData();
  EXPECT_TRUE(folder.startsWith(QDir::tempPath() + "/Tarnwick-")) << folder.toStdString();
  // The closing wrote the settings there.
  EXPECT_TRUE(QFileInfo::exists(Preferences::FilePath()));
  // As the program's end does (Startup::ReleaseRuntime).
  Folders::EndStandIn();
  EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(RunTest, EachFileOfTheCommandLineIsHandedOver) {
  QTemporaryDir dir;
  const QString drawing = dir.filePath("plan.twkd");
  WriteTestFile(drawing, "TWKD\n5.40\n0\n");
  const QString missing = dir.filePath("gone.twkd");
  const std::int64_t before = Module1::Num_untitled;
  EXPECT_EQ(RunWith({drawing, missing}), 0);
  // One window, from the opener, and none in place of the missing file.
  EXPECT_EQ(seen.size(), 1);
  EXPECT_EQ(Module1::Num_untitled, before + 1);
  EXPECT_EQ(Module1::previous_folder, dir.path());
  int named = 0;
  for (const QString& m : services->messages)
    if (m.contains(missing) && m.contains("This file does not exist.")) ++named;
  EXPECT_EQ(named, 1);
}

// A drawing, a property list or a DXF file handed over at launch opens in
// a window of the size and place a new drawing's window takes there, not
// one shrunk to its page, away from the palettes.
TEST_F(RunTest, AFileOfTheCommandLineOpensAtTheSizeOfANewDrawing) {
  QTemporaryDir dir;
  const QString drawing = dir.filePath("plan.twkd");
  WriteTestFile(drawing, "TWKD\n5.40\n0\n");
  ASSERT_EQ(RunWith({}), 0);
  ASSERT_EQ(bounds.size(), 1);
  const QRect newDrawing = bounds[0];
  for (const QString& file : {drawing, QStringLiteral(TARNWICK_FIXTURES "/plist/every-kind.plist"),
                              QStringLiteral(TARNWICK_FIXTURES "/dxf/floorplan_rounded.dxf")}) {
    SCOPED_TRACE(file.toStdString());
    bounds.clear();
    seen.clear();
    // An import is a change of its own: closed unsaved.
    services->answers = {2};
    ASSERT_EQ(RunWith({file}), 0);
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].left(4), QFileInfo(file).fileName().left(4));
    ASSERT_EQ(bounds.size(), 1);
    EXPECT_EQ(bounds[0], newDrawing);
  }
  services->answers.clear();
  // Opened again from the menu, it is fitted to its page as before (or
  // comes back as its window closed).
  EXPECT_FALSE(Module1::OpenAtNewDrawingSize);
}

// Files that cannot be opened are each named with the reason, and when
// none could be opened the program starts with a new drawing, as it does
// without files; it ends only when the user closes that drawing.
TEST_F(RunTest, BadFilesOnTheCommandLineAreNamedAndLeaveADrawingOpen) {
  QTemporaryDir dir;
  const QString good = dir.filePath("plan.twkd");
  WriteTestFile(good, "TWKD\n5.40\n0\n");
  const QString missing = dir.filePath("gone.twkd");
  const QString empty = dir.filePath("empty.twkd");
  WriteTestFile(empty, "");
  const QString noise = dir.filePath("noise.twkd");
  QByteArray bytes(4000, '\0');
  QRandomGenerator random(35);
  for (char& b : bytes) b = char(random.bounded(256));
  bytes[0] = '#';
  WriteTestFile(noise, bytes);
  const QString folder = dir.filePath("folder.twkd");
  QDir().mkpath(folder);
  const QString locked = dir.filePath("locked.twkd");
  WriteTestFile(locked, "TWKD\n5.40\n0\n");
  QFile::setPermissions(locked, QFileDevice::WriteOwner);
  // The administrator reads any file: the case needs an ordinary user.
  const bool lockable = !QFileInfo(locked).isReadable();
  // No file at all, whatever the name says; reading them could wait for
  // ever.
  const QString pipe = dir.filePath("pipe.twkd");
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  const QString device = dir.filePath("device.twkd");
  ASSERT_TRUE(QFile::link("/dev/zero", device));
  // A name whose bytes are no UTF-8 text: the program is handed it with a
  // stand-in character, as from the command line or a file dialog.
  const QByteArray rawName = QFile::encodeName(dir.path()) + "/caf\xe9.twkd";
  // Its folder's removal reaches it only by that stand-in, which names
  // nothing: the test removes it by its bytes.
  const auto removeRaw = qScopeGuard([&] { ::unlink(rawName.constData()); });
  {
    const int fd = ::open(rawName.constData(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "TWKD\n5.40\n0\n", 12), 12);
    ::close(fd);
  }
  const QString undecodable = QFile::decodeName(rawName);
  ASSERT_FALSE(QFileInfo::exists(undecodable));

  const QString isMissing = Translation::dc_FileMissing();
  const QString notDrawing = Translation::dc_FileNotADrawing();
  const QString unreadable = Translation::dc_FileAuthorisationRead();
  const QString untitled = "Untitled";
  struct Case {
    const char* what;
    QStringList files;
    QStringList messages;  // path, reason
    QStringList windows;   // names, or "Untitled" for a new drawing
  };
  std::vector<Case> cases = {
      {"missing", {missing}, {missing + "\r" + isMissing}, {untitled}},
      {"empty", {empty}, {empty + "\r" + notDrawing}, {untitled}},
      {"random bytes", {noise}, {noise + "\r" + notDrawing}, {untitled}},
      {"a folder", {folder}, {folder + "\r" + notDrawing}, {untitled}},
      {"one bad, one good", {noise, good}, {noise + "\r" + notDrawing}, {"plan.twkd"}},
      {"a named pipe",
       {pipe},
       {pipe + "\rThis file cannot be opened: it is a named pipe, not a file."},
       {untitled}},
      {"a device",
       {device},
       {device + "\rThis file cannot be opened: it is a link to \"/dev/zero\", which is a device, "
                 "not a file."},
       {untitled}},
      {"a name that is no text",
       {undecodable},
       {undecodable +
        "\rThe name of this file holds bytes that are not UTF-8 text, by which the program "
        "cannot reach it. Rename the file, then open it."},
       {untitled}},
      {"three bad",
       {missing, empty, noise},
       {missing + "\r" + isMissing, empty + "\r" + notDrawing, noise + "\r" + notDrawing},
       {untitled}},
  };
  if (lockable)
    cases.push_back({"not readable", {locked}, {locked + "\r" + unreadable}, {untitled}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    seen.clear();
    const int beeps = services->beeps;
    EXPECT_EQ(RunWith(c.files), 0);
    EXPECT_TRUE(App().HasEnded());
    QStringList named;
    for (const QString& m : services->messages)
      if (m.startsWith(dir.path())) named << m;
    EXPECT_EQ(named, c.messages);
    EXPECT_EQ(services->beeps - beeps, 2 * c.messages.size());
    ASSERT_EQ(seen.size(), c.windows.size());
    for (qsizetype i = 0; i < seen.size(); ++i) EXPECT_TRUE(seen[i].startsWith(c.windows[i]));
    EXPECT_FALSE(Crashed());
  }
  QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// At the first start, a drawing handed over on the command line opens with
// the notice of the files copied over it; the notice has the keys, and
// Return closes it, with no click first.
TEST_F(RunTest, AtTheFirstStartTheNoticeOverAFileOfTheCommandLineHasTheKeys) {
  QTemporaryDir dir;
  const QString drawing = dir.filePath("plan.twkd");
  {
    Ref<WDessin> d = Pallet_Library::NewLibraryDrawing();
    TestSupport::Building(*d)->Add_Line(10, 10, 200, 100, ObjectStyle{.width = 1});
    QFile f(drawing);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(DocumentFile::Write_Document(*d, f, false));
  }
  QDir(UserFolder()).removeRecursively();
  services->showNotices = true;
  const auto hidden = qScopeGuard([this] { services->showNotices = false; });
  // A window system says where the keys go when it gets to it: here the
  // drawing, once it has them, loses them at once (to a window that goes
  // as it comes), and has them back only once the notice has looked for
  // it, as on a busy desktop. Then the notice and the keys are seen as the
  // user sees them once the notice is up (or a while after, should they
  // never come to it); then Return, then the drawing closed, which ends
  // the program.
  enum { DrawingUp, KeysAway, KeysBack, NoticeUp, ReturnPressed } step = DrawingUp;
  struct KeysTaken : QObject {
    bool* taken = nullptr;
    bool eventFilter(QObject* o, QEvent* e) override {
      if (!*taken && e->type() == QEvent::WindowActivate && dynamic_cast<WDessinWindow*>(o)) {
        *taken = true;
        QWidget gone;
        gone.show();
      }
      return false;
    }
  } keysTaken;
  bool taken = false;
  keysTaken.taken = &taken;
  qApp->installEventFilter(&keysTaken);
  const auto unfiltered = qScopeGuard([&] { qApp->removeEventFilter(&keysTaken); });
  std::int64_t looksAtKeysAway = 0;
  QPointer<QMessageBox> notice;
  bool keysInNotice = false, closedByReturn = false;
  int looks = 0;
  QTimer look;
  look.setInterval(20);
  const auto shownNotice = [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(w);
          box && box->isVisible() && box->text().startsWith("Some complementary files"))
        return box;
    return static_cast<QMessageBox*>(nullptr);
  };
  const auto end = [&] {
    look.stop();
    if (notice) notice->close();
    for (WDessinWindow* w : Drawings()) {
      seen.append(w->doc().file.WName);
      w->close();
    }
  };
  QObject::connect(&look, &QTimer::timeout, [&] {
    switch (step) {
      case DrawingUp:
        if (!taken) return;
        step = KeysAway;
        [[fallthrough]];
      case KeysAway:
        if (QApplication::activeWindow()) return;
        looksAtKeysAway = WorkCount::done;
        step = KeysBack;
        return;
      case KeysBack:
        // The notice's looks for a window with the keys (or the notice up).
        if (WorkCount::done - looksAtKeysAway < 2 && !shownNotice()) return;
        Drawings()[0]->activateWindow();
        step = NoticeUp;
        return;
      case NoticeUp:
        if (!notice) notice = shownNotice();
        if (!notice) return;
        if (QApplication::activeWindow() != notice && ++looks < 50) return;
        if (QWidget* keys = QApplication::focusWidget()) {
          keysInNotice = keys->window() == notice;
          QTest::keyClick(keys, Qt::Key_Return);
        }
        looks = 0;
        step = ReturnPressed;
        return;
      case ReturnPressed:
        // A notice closed goes at once.
        if (notice && notice->isVisible() && ++looks < 50) return;
        closedByReturn = !notice || !notice->isVisible();
        end();
        return;
    }
  });
  look.start();
  const TestSupport::LoopGuard guard([] { App().exit(1); });
  CloseDrawings();
  Startup::ResetRuntime();
  ForgetUserSettings();
  services->messages.clear();
  EXPECT_EQ(App().Run({drawing}), 0);
  EXPECT_EQ(services->messages.count(Copied()), 1);
  EXPECT_TRUE(keysInNotice);
  EXPECT_TRUE(closedByReturn);
  EXPECT_EQ(seen, QStringList{"plan.twkd"});
  EXPECT_FALSE(Crashed());
}

// A property list the import refuses, alone on the command line: its
// message is up while events run, as a real message's are, and the program
// is still there after it, with a new drawing.
TEST_F(RunTest, APropertyListThatCannotBeImportedLeavesTheProgramOpen) {
  QTemporaryDir dir;
  const QString file = dir.filePath("empty_layer_name.plist");
  WriteTestFile(file,
                "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>documentLayers</key>"
                "<array><string>L</string></array><key>layers</key><dict><key>L</key><dict>"
                "<key>name</key><string/></dict></dict><key>lists</key><dict/></dict></plist>");
  QStringList shownDuringMessage;
  services->duringMessage = [&] {
    QTest::qWait(50);
    for (WDessinWindow* w : Drawings()) shownDuringMessage << w->doc().file.WName;
  };
  const int result = RunWith({file});
  services->duringMessage = nullptr;
  EXPECT_EQ(result, 0);
  EXPECT_EQ(services->messages.filter("could not be imported: a layer has no name.").size(), 1);
  EXPECT_TRUE(services->messages.filter("empty_layer_name.plist").size() == 1);
  // The user saw the new drawing and closed it: the program ended then.
  ASSERT_EQ(seen.size(), 1);
  EXPECT_TRUE(seen[0].startsWith("Untitled"));
  EXPECT_TRUE(shownDuringMessage.isEmpty());
  EXPECT_FALSE(Crashed());
}

TEST_F(StartupTest, ClosingOneOfTwoDrawingsLeavesTheProgramRunning) {
  App().Event_DocumentCreated();
  App().Event_DocumentCreated();
  ASSERT_EQ(Drawings().size(), 2);
  bool endedAfterFirst = true;
  QTimer first;
  first.setSingleShot(true);
  QObject::connect(&first, &QTimer::timeout, [] { Drawings().value(0)->close(); });
  first.start(0);
  QTimer second;
  second.setSingleShot(true);
  QObject::connect(&second, &QTimer::timeout, [&] {
    endedAfterFirst = App().HasEnded();
    if (WDessinWindow* w = Drawings().value(0)) w->close();
  });
  second.start(200);
  const TestSupport::LoopGuard guard([] { App().exit(1); });
  EXPECT_EQ(App().RunLoop(), 0);
  EXPECT_FALSE(endedAfterFirst);
  EXPECT_TRUE(App().HasEnded());
}

TEST_F(StartupTest, QuitClosesTheDrawingsAndWritesThePreferences) {
  App().Event_DocumentCreated();
  App().Event_DocumentCreated();
  QWidget* window = Drawings().value(0);
  ASSERT_NE(window, nullptr);
  ItemOf(window, "FileQuit")->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(Drawings().isEmpty());
  EXPECT_TRUE(App().HasEnded());
  EXPECT_TRUE(QFileInfo::exists(Preferences::FilePath()));
  // The palettes were closed with the program: they are hidden.
  EXPECT_FALSE(ToolsPaletteWindow::Shared()->isVisible());
}

// --- The user's settings files ----------------------------------------------------------

namespace {

class SettingsFilesTest : public StartupTest {
 protected:
  void TearDown() override {
    for (const QString& p : {Preferences::FilePath(), Preferences::FilePath() + ".bad", Recent(),
                             Recent() + ".bad", Models(), Elsewhere()}) {
      QFile::remove(p);
      QDir(p).removeRecursively();
    }
    StartupTest::TearDown();
  }
  static QString App_Data() { return Folders::ApplicationData(); }
  static QString Recent() { return App_Data() + "/" + Preferences::RecentFileName; }
  static QString Models() { return App_Data() + "/CompositeLines"; }
  static QString Elsewhere() { return TestSupport::UserFoldersRoot() + "/dotfiles"; }
  // A later start of the program with what prepare leaves in the settings
  // folder; the messages of the start.
  QStringList StartWith(const std::function<void()>& prepare) {
    CloseDrawings();
    Startup::ResetRuntime();
    ForgetUserSettings();
    prepare();
    services->messages.clear();
    App().Event_Opening();
    return Named();
  }
  // The program's end; its messages.
  QStringList Quit() {
    services->messages.clear();
    App().Event_Closing();
    return Named();
  }
  // The messages that name a file of the settings folder or beside it.
  QStringList Named() const {
    QStringList named;
    for (const QString& m : services->messages)
      if (m.contains(QDir::toNativeSeparators(App_Data())) ||
          m.contains(QDir::toNativeSeparators(Elsewhere())))
        named << m;
    return named;
  }
  // The user's settings: ten recent files kept, one recent drawing, and
  // two composed-line models of lengths 42 and 43.
  static QByteArray UsersPreferences() {
    const std::int64_t kept = Module1::nbFilesOpenR;
    Module1::nbFilesOpenR = 7;
    const QByteArray text = Preferences::Preferences_Text();
    Module1::nbFilesOpenR = kept;
    return text;
  }
  static void WriteUsersSettings(const QString& models) {
    ASSERT_TRUE(TestSupport::WriteWholeFile(Preferences::FilePath(), UsersPreferences()));
    ASSERT_TRUE(TestSupport::WriteWholeFile(Recent(), "1\n/d/plan.twkd\nplan\n"));
    ComposedLineFiles::Library library;
    for (double length : {42.0, 43.0}) {
      auto m = Objet_Dessin::Make<Objet_ComposedLine>();
      m->baseLength = length;
      library.Append(m);
    }
    ASSERT_TRUE(ComposedLineFiles::Save(models, library));
  }
  static std::vector<double> ModelLengths() {
    std::vector<double> lengths;
    for (const Ref<Objet_ComposedLine>& m : Module1::Tab_ComposedLines)
      lengths.push_back(m ? m->baseLength : -1);
    return lengths;
  }
};

}  // namespace

// A settings folder on a read-only disk: the user's preferences, models and
// recent files are read from it, no other folder takes their place, one
// notice says why the changes of the session cannot be kept, and the end
// adds nothing to it and changes nothing there.
TEST_F(SettingsFilesTest, AReadOnlySettingsFolderIsReadAndSaidOnce) {
  std::unique_ptr<TestSupport::UnwritableFolder> locked;
  const QStringList started = StartWith([&] {
    WriteUsersSettings(Models());
    locked = std::make_unique<TestSupport::UnwritableFolder>(App_Data());
  });
  if (!locked->Made()) GTEST_SKIP() << "no folder can be made unwritable here";
  EXPECT_EQ(Module1::nbFilesOpenR, 7);
  ASSERT_TRUE(Module1::Tab_OpenR[0]);
  EXPECT_EQ(Module1::Tab_OpenR[0]->TDisplayName, "plan");
  EXPECT_EQ(ModelLengths(), (std::vector<double>{42, 43}));
  EXPECT_EQ(started, QStringList{QDir::toNativeSeparators(App_Data()) +
                                 "\rThe settings folder cannot be written (" +
                                 Folders::ApplicationDataUnwritable() +
                                 "). The preferences, composed-line models and recent files it "
                                 "holds were read, but changes made to them in this session "
                                 "cannot be kept."});
  EXPECT_FALSE(Crashed());

  const QByteArray before = TestSupport::ReadWholeFile(Preferences::FilePath());
  Module1::nbFilesOpenR = 9;
  EXPECT_EQ(Quit(), QStringList());
  EXPECT_FALSE(Crashed());
  EXPECT_EQ(TestSupport::ReadWholeFile(Preferences::FilePath()), before);
  // Beside the user's settings, only the program's record of its writes,
  // made when they were written.
  EXPECT_EQ(QDir(App_Data()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList({"CompositeLines", "Interrupted saves", Preferences::RecentFileName,
                         Preferences::FileName}));
}

// A settings file the program cannot use is named once, with why, when it
// is met: at the start for what is read, at the end for what is written;
// the program goes on with what it could read, and nothing of the user's is
// lost. A link to the user's own file is read and written through.
TEST_F(SettingsFilesTest, SettingsFilesThatCannotBeUsedAreNamedOnce) {
  const QString prefs = QDir::toNativeSeparators(Preferences::FilePath());
  const QString recent = QDir::toNativeSeparators(Recent());
  const QString mine = Elsewhere() + "/models";
  struct Case {
    const char* what;
    std::function<void()> prepare;
    QStringList atStart, atQuit;
    std::function<void()> check;
  };
  const std::vector<Case> cases = {
      {"preferences larger than any the program writes",
       [&] {
         QByteArray big = UsersPreferences();
         big += QByteArray(Preferences::MaxFileBytes + 1 - big.size(), '\n');
         ASSERT_TRUE(TestSupport::WriteWholeFile(Preferences::FilePath(), big));
       },
       {prefs +
        "\rThe preferences file is damaged: it is larger than 4.00 MiB, more than any preferences "
        "file holds. It was set aside as \"" +
        prefs + ".bad\". The program goes on with the settings it starts with."},
       {},
       [&] {
         EXPECT_EQ(QFileInfo(Preferences::FilePath() + ".bad").size(),
                   Preferences::MaxFileBytes + 1);
         // The end writes the settings of the session in its place.
         EXPECT_TRUE(TestSupport::ReadWholeFile(Preferences::FilePath())
                         .startsWith("TarnwickPref V5.10\n"));
       }},
      {"the recent-files list a named pipe",
       [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(Recent()).constData(), 0600), 0); },
       {recent + "\rThe recent-files list cannot be read: it is a named pipe, not a file. The list "
                 "starts empty, and the file is left as it is."},
       {},
       [&] { EXPECT_EQ(FileEntry::KindOf(Recent()), FileEntry::Kind::Other); }},
      {"the recent-files list a link to a device",
       [&] { ASSERT_TRUE(QFile::link("/dev/zero", Recent())); },
       {recent +
        "\rThe recent-files list cannot be read: it is a link to \"/dev/zero\", which is a "
        "device, not a file. The list starts empty, and the file is left as it is."},
       {},
       [&] { EXPECT_EQ(QFileInfo(Recent()).symLinkTarget(), "/dev/zero"); }},
      {"the preferences a link to the user's own file",
       [&] {
         ASSERT_TRUE(TestSupport::WriteWholeFile(Elsewhere() + "/prefs", UsersPreferences()));
         ASSERT_TRUE(QFile::link(Elsewhere() + "/prefs", Preferences::FilePath()));
       },
       {},
       {},
       [&] {
         EXPECT_TRUE(QFileInfo(Preferences::FilePath()).isSymLink());
         // Written with what the session changed (the count of recent files).
         const QByteArray written = TestSupport::ReadWholeFile(Elsewhere() + "/prefs");
         EXPECT_TRUE(written.startsWith("TarnwickPref V5.10\n"));
         EXPECT_NE(written, UsersPreferences());
         Module1::nbFilesOpenR = 0;
         Preferences::ApplyText(written, 0);
         EXPECT_EQ(Module1::nbFilesOpenR, 9);
       }},
      {"the preferences a link to a device",
       [&] { ASSERT_TRUE(QFile::link("/dev/null", Preferences::FilePath())); },
       {},
       {"Unable to write preferences\r" + prefs +
        "\rIt is a link to \"/dev/null\", which is a device, not a file."},
       [&] { EXPECT_EQ(QFileInfo(Preferences::FilePath()).symLinkTarget(), "/dev/null"); }},
      {"the models a linked folder with a folder of the user's at a model's number",
       [&] {
         WriteUsersSettings(mine);
         ASSERT_TRUE(QFile::rename(mine + "/CompositeLine1", mine + "/CompositeLine2"));
         ASSERT_TRUE(QDir().mkpath(mine + "/CompositeLine1"));
         ASSERT_TRUE(QFile::link(mine, Models()));
       },
       {},
       {},
       [&] {
         // The number the folder holds has no model; the next model keeps
         // its own, and nothing is written.
         EXPECT_EQ(ModelLengths(), (std::vector<double>{42, -1, 43}));
         EXPECT_TRUE(QFileInfo(mine + "/CompositeLine1").isDir());
         EXPECT_TRUE(QFileInfo(mine + "/CompositeLine2").isFile());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const QString& p : {Preferences::FilePath() + ".bad", Recent(), Models(), Elsewhere()}) {
      QFile::remove(p);
      QDir(p).removeRecursively();
    }
    EXPECT_EQ(StartWith(c.prepare), c.atStart);
    EXPECT_FALSE(Crashed());
    Module1::nbFilesOpenR = 9;
    EXPECT_EQ(Quit(), c.atQuit);
    EXPECT_FALSE(Crashed());
    c.check();
  }
}

// A model file the start cannot read, between the factory models: told at
// the start by name and reason, its number holds no model and every other
// model keeps its own (scripts and the palette address the same models),
// and the quit leaves every file of the folder as it was and puts nothing
// in the trash.
TEST_F(SettingsFilesTest, AModelFileTheStartCannotReadKeepsItsNumberThroughAQuit) {
  const QString damaged = Models() + "/CompositeLine3";
  const QByteArray noise = QByteArray("\x01\x02\xFF\xFE garbage\n", 14).repeated(100);
  std::vector<QByteArray> factory;
  for (const Ref<Objet_ComposedLine>& m : Module1::Tab_ComposedLines)
    factory.push_back(ComposedLineFiles::ModelFileText(*m));
  ASSERT_EQ(factory.size(), 8u);
  QMap<QString, QByteArray> before;
  const QStringList started = StartWith([&] {
    ASSERT_TRUE(ComposedLineFiles::Save(Models(), Module1::Tab_ComposedLines));
    ASSERT_TRUE(TestSupport::WriteWholeFile(damaged, noise));
    for (const QString& name : QDir(Models()).entryList(QDir::Files))
      before[name] = TestSupport::ReadWholeFile(Models() + "/" + name);
  });
  ASSERT_EQ(started.size(), 1);
  EXPECT_TRUE(started[0].startsWith(QDir::toNativeSeparators(damaged) + "\r"));
  EXPECT_TRUE(started[0].endsWith("the model was left out, and its file is left as it is."));
  ASSERT_EQ(Module1::Tab_ComposedLines.Count(), 8);
  EXPECT_FALSE(Module1::Tab_ComposedLines[3]);
  for (long k : {0L, 1L, 2L, 4L, 5L, 6L, 7L})
    EXPECT_EQ(ComposedLineFiles::ModelFileText(*Module1::Tab_ComposedLines[k]), factory[k]) << k;

  // A script draws model 4 with model 4, and is told that 3 is none.
  App().Event_DocumentCreated();
  WDessin* d = Module1::FDessin;
  ASSERT_NE(d, nullptr);
  auto run = [&](const QString& source) {
    d->script.Scripter1.Source = source;
    d->script.Scripter1.HasSource = true;
    d->script.Scripter1.Compiled.reset();
    d->Call_Scripter();
  };
  run("Add_ComposedLine(4, 0, 0, 300, 0, 7, \"\", 0, \"\", False, 100, 100)");
  ASSERT_EQ(d->Dim_Liste, 1);
  const auto* line = dynamic_cast<const Objet_ComposedLine*>(d->Liste_Objet[1].get());
  ASSERT_NE(line, nullptr);
  auto model = Objet_Dessin::Make<Objet_ComposedLine>();
  model->baseLength = line->baseLength;
  for (long i = 0; i <= line->listObjects.LastIndex(); ++i) {
    model->listObjects.Append(line->listObjects[i]);
    model->optionObjects.Append(line->optionObjects[i]);
  }
  EXPECT_EQ(ComposedLineFiles::ModelFileText(*model), factory[4]);
  services->messages.clear();
  run("Add_ComposedLine(3, 0, 0, 300, 0, 7, \"\", 0, \"\", False, 100, 100)");
  EXPECT_EQ(d->Dim_Liste, 1);
  ASSERT_FALSE(services->messages.isEmpty());
  EXPECT_TRUE(services->messages.join("\n").contains(
      "Argument 1 of Add_ComposedLine is no composed-line model"));
  d->file.Fl_Fichiermodifie = false;
  CloseDrawings();

  EXPECT_EQ(Quit(), QStringList());
  EXPECT_FALSE(Crashed());
  QMap<QString, QByteArray> after;
  for (const QString& name : QDir(Models()).entryList(QDir::Files))
    after[name] = TestSupport::ReadWholeFile(Models() + "/" + name);
  EXPECT_TRUE(after == before);
  EXPECT_TRUE(QDir(Trash::HomeTrash() + "/files").isEmpty());
}

// The user's own files in the models folder (notes, a backup of a model, a
// folder) and in the folders an earlier version's save left beside it stay
// as they were through a start and a quit that touch no model, and nothing
// goes to the trash.
TEST_F(SettingsFilesTest, TheUsersFilesBesideTheModelsOutliveAStartAndAQuit) {
  const QStringList siblings = {Models() + ".new", Models() + ".old"};
  // Every file and folder beside the preferences, with what each file holds.
  auto tree = [&] {
    QStringList all;
    for (const QString& top : QStringList{Models()} + siblings) {
      QDirIterator it(top, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                      QDirIterator::Subdirectories);
      while (it.hasNext()) {
        const QString path = it.next();
        all << QDir(App_Data()).relativeFilePath(path) + " " +
                   TestSupport::ReadWholeFile(path).toHex().left(64);
      }
    }
    all.sort();
    return all;
  };
  StartWith([&] {
    WriteUsersSettings(Models());
    ASSERT_TRUE(TestSupport::WriteWholeFile(Models() + "/notes.txt", "my notes"));
    ASSERT_TRUE(
        TestSupport::WriteWholeFile(Models() + "/CompositeLine3.bak",
                                    TestSupport::ReadWholeFile(Models() + "/CompositeLine1")));
    ASSERT_TRUE(TestSupport::WriteWholeFile(Models() + "/mine/model.txt", "mine"));
    ASSERT_TRUE(TestSupport::WriteWholeFile(siblings[0] + "/CompositeLine0", "2\n0\n"));
    ASSERT_TRUE(TestSupport::WriteWholeFile(siblings[1] + "/kept.txt", "kept"));
  });
  EXPECT_EQ(ModelLengths(), (std::vector<double>{42, 43}));
  const QStringList before = tree();
  ASSERT_EQ(before.size(), 8);
  EXPECT_EQ(Quit(), QStringList());
  EXPECT_FALSE(Crashed());
  EXPECT_EQ(tree(), before);
  EXPECT_TRUE(QDir(Trash::HomeTrash() + "/files").isEmpty());
  for (const QString& s : siblings) QDir(s).removeRecursively();
}

namespace {

// Qt's own file dialogs; the rest scripted.
class RealFileDialogServices : public ScriptedServices {
 public:
  QString OpenFile(const QString& title, const QString& folder, const QString& filter) override {
    return Services::OpenFile(title, folder, filter);
  }
  QString SaveDialog(const QString& title, const QString& proposed,
                     const QString& filter) override {
    return Services::SaveDialog(title, proposed, filter);
  }
};

// Runs run with a hand that does act once to the file dialog it brings up.
void WithFileDialogHand(const std::function<void(QFileDialog&)>& act,
                        const std::function<void()>& run) {
  std::unique_ptr<Services> previous =
      Services::install(std::make_unique<RealFileDialogServices>());
  bool acted = false;
  QTimer hand;
  hand.setInterval(10);
  QObject::connect(&hand, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (acted || !dialog || !dialog->isVisible()) return;
    acted = true;
    act(*dialog);
  });
  hand.start();
  run();
  hand.stop();
  Services::install(std::move(previous));
  EXPECT_TRUE(acted);
}

}  // namespace

// What the file dialogs were left as (the folder, its history, the view) and
// the custom colours come back at the next start, kept in the program's own
// settings folder; Qt's settings file, which every Qt program of the user
// shares and locks, is never written.
TEST_F(SettingsFilesTest, TheDialogsComeBackAsTheLastRunLeftThem) {
  const QString plans = Elsewhere() + "/plans";
  ASSERT_TRUE(QDir().mkpath(plans));
  StartWith([] {});
  QString chosen;
  WithFileDialogHand(
      [&](QFileDialog& dialog) {
        dialog.setDirectory(plans);
        if (auto* list = dialog.findChild<QToolButton*>("listModeButton")) list->click();
        auto* field = dialog.findChild<QLineEdit*>("fileNameEdit");
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        QPushButton* save = buttons ? buttons->button(QDialogButtonBox::Save) : nullptr;
        if (!field || !save) return dialog.reject();
        field->setText("plan");
        save->click();
      },
      [&] {
        chosen = Services::instance().SaveFile(QString(), Folders::Documents() + "/Untitled.twkd",
                                               "Drawings (*.twkd)", {"twkd"});
      });
  EXPECT_EQ(chosen, plans + "/plan.twkd");
  QColorDialog::setCustomColor(5, QColor(1, 2, 3));
  EXPECT_EQ(Quit(), QStringList());
  EXPECT_TRUE(QFileInfo(DialogMemory::FilePath()).isFile());
  const QSettings shared(QSettings::UserScope, QStringLiteral("QtProject"));
  EXPECT_FALSE(QFileInfo::exists(shared.fileName())) << shared.fileName().toStdString();

  StartWith([] {});
  EXPECT_EQ(QColorDialog::customColor(5), QColor(1, 2, 3));
  QFileDialog::ViewMode view = QFileDialog::Detail;
  QString folder;
  QStringList history;
  WithFileDialogHand(
      [&](QFileDialog& dialog) {
        view = dialog.viewMode();
        folder = dialog.directory().absolutePath();
        history = dialog.history();
        dialog.reject();
      },
      [&] {
        EXPECT_EQ(Services::instance().OpenFile(QString(), QString(), QString()), QString());
      });
  EXPECT_EQ(view, QFileDialog::List);
  EXPECT_EQ(folder, plans);
  EXPECT_TRUE(history.contains(plans)) << history.join(' ').toStdString();
  EXPECT_FALSE(Crashed());
}

// After a restart, File > Open and the Save as of a drawing never saved,
// which propose no folder of their own, start where the last file dialog
// of the last run was left, not in the Documents folder.
TEST_F(SettingsFilesTest, OpenAndSaveAsStartWhereTheLastRunsDialogWasLeft) {
  const QString plans = Elsewhere() + "/plans";
  ASSERT_TRUE(QDir().mkpath(plans));
  StartWith([] {});
  WithFileDialogHand(
      [&](QFileDialog& dialog) {
        dialog.setDirectory(plans);
        dialog.reject();
      },
      [&] { App().FileOpen(); });
  EXPECT_EQ(Quit(), QStringList());

  StartWith([] {});
  ASSERT_TRUE(Module1::previous_folder.isEmpty());
  QString opened, saved;
  WithFileDialogHand(
      [&](QFileDialog& dialog) {
        opened = dialog.directory().absolutePath();
        dialog.reject();
      },
      [&] { App().FileOpen(); });
  EXPECT_EQ(opened.toStdString(), plans.toStdString());
  App().Event_DocumentCreated();
  WDessin* d = Module1::FDessin;
  ASSERT_NE(d, nullptr);
  WithFileDialogHand(
      [&](QFileDialog& dialog) {
        saved = dialog.directory().absolutePath();
        dialog.reject();
      },
      [&] { d->HandleMenuItem("SaveasTarnwickfile"); });
  EXPECT_EQ(saved.toStdString(), plans.toStdString());
  EXPECT_FALSE(Crashed());
}

// --- The version check -----------------------------------------------------------------

namespace {

// A reply that gives a fixed body, or a redirect first, or fails.
class FakeReply : public QNetworkReply {
 public:
  FakeReply(const QUrl& url, QByteArray body, QUrl redirect, bool fail)
      : body_(std::move(body)), redirect_(std::move(redirect)), fail_(fail) {
    setUrl(url);
    open(QIODevice::ReadOnly);
    connect(this, &QNetworkReply::redirectAllowed, this, [this] {
      redirect_ = QUrl();
      QTimer::singleShot(0, this, [this] { Deliver(); });
    });
    QTimer::singleShot(0, this, [this] {
      if (!redirect_.isEmpty())
        emit redirected(redirect_);
      else
        Deliver();
    });
  }
  void abort() override {
    if (isFinished()) return;
    setError(OperationCanceledError, "aborted");
    setFinished(true);
    emit finished();
  }
  qint64 bytesAvailable() const override {
    return body_.size() - pos_ + QIODevice::bytesAvailable();
  }
  bool isSequential() const override { return true; }

 protected:
  qint64 readData(char* data, qint64 max) override {
    const qint64 n = std::min<qint64>(max, body_.size() - pos_);
    memcpy(data, body_.constData() + pos_, size_t(n));
    pos_ += n;
    return n;
  }

 private:
  void Deliver() {
    if (isFinished()) return;
    if (fail_) {
      setError(HostNotFoundError, "offline");
      setFinished(true);
      emit errorOccurred(HostNotFoundError);
      emit finished();
      return;
    }
    emit readyRead();
    if (isFinished()) return;
    setFinished(true);
    emit finished();
  }
  QByteArray body_;
  QUrl redirect_;
  bool fail_;
  qint64 pos_ = 0;
};

class FakeNetwork : public QNetworkAccessManager {
 public:
  QByteArray body;
  QUrl redirect;
  bool fail = false;
  QList<QUrl> asked;

  // Whether every request asked has ended: the check lets go of its reply
  // when it has read it and said what it found.
  bool Ended() const {
    return std::all_of(replies_.begin(), replies_.end(),
                       [](const QPointer<QNetworkReply>& r) { return r.isNull(); });
  }

 protected:
  QNetworkReply* createRequest(Operation, const QNetworkRequest& request, QIODevice*) override {
    asked.append(request.url());
    replies_.append(new FakeReply(request.url(), body, redirect, fail));
    return replies_.back();
  }

 private:
  QList<QPointer<QNetworkReply>> replies_;
};

}  // namespace

TEST_F(StartupTest, OnlyANewerVersionIsAnnounced) {
  const struct {
    const char* first;
    bool announced;
  } cases[] = {{"5.53", true}, {"5.52", false},           {"5.5", false}, {"5.521", false},
               {"6", true},    {"5.53 beta\nmore", true}, {"", false},    {"<html>5.99", false}};
  for (const auto& c : cases) {
    services->messages.clear();
    FileDownloader::Event_FileReceived(c.first);
    EXPECT_EQ(services->messages.contains("A new version of Tarnwick is available."), c.announced)
        << c.first;
  }
}

TEST_F(StartupTest, TheVersionCheckAsksHttpsOnlyAndReadsLittle) {
  FakeNetwork network;
  auto run = [&](const QString& address) {
    services->messages.clear();
    FileDownloader::Start(address, network);
    EXPECT_TRUE(TestSupport::WaitFor([&] { return network.Ended(); }));
    return services->messages.contains("A new version of Tarnwick is available.");
  };
  network.body = "5.60\n";
  EXPECT_TRUE(run("https://versions.example/tarnwick"));
  EXPECT_FALSE(run("http://versions.example/tarnwick"));
  EXPECT_FALSE(run(""));
  EXPECT_EQ(network.asked.size(), 1);

  // A long answer is cut after a few kilobytes; its first line still counts.
  network.body = "5.60\n" + QByteArray(1 << 20, 'x');
  EXPECT_TRUE(run("https://versions.example/tarnwick"));

  network.body = "5.60\n";
  network.redirect = QUrl("http://elsewhere.example/v");
  EXPECT_FALSE(run("https://versions.example/tarnwick"));
  network.redirect = QUrl("https://elsewhere.example/v");
  EXPECT_TRUE(run("https://versions.example/tarnwick"));

  network.redirect = QUrl();
  network.fail = true;
  EXPECT_FALSE(run("https://versions.example/tarnwick"));
}

TEST_F(StartupTest, AnOfflineStartCompletes) {
  FakeNetwork network;
  network.fail = true;
  App().SetNetwork(&network);
  const QString page = Tarnwick::VersionPage;
  Tarnwick::VersionPage = "https://versions.example/tarnwick";
  StartAgain();
  EXPECT_TRUE(TestSupport::WaitFor([&] { return !network.asked.isEmpty() && network.Ended(); }));
  Tarnwick::VersionPage = page;
  App().SetNetwork(nullptr);
  EXPECT_EQ(network.asked.size(), 1);
  EXPECT_TRUE(Module1::fl_Ouverture_finie);
  EXPECT_FALSE(Crashed());
  EXPECT_FALSE(services->messages.contains("A new version of Tarnwick is available."));
}

// --- Splash and about box ------------------------------------------------------------

TEST_F(StartupTest, TheSplashClosesOnItsTimerOrAtAKey) {
  if (WAbout::Exists()) WAbout::Instance().close();
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  WAbout& splash = WAbout::Instance();
  QPointer<WAbout> watch(&splash);
  splash.ShowAsSplash();  // the test's services return at once
  EXPECT_TRUE(splash.Timer1.isActive());
  EXPECT_EQ(splash.Timer1.interval(), 1500);
  // The same splash at a short period closes on its timer.
  splash.ShowAsSplash(20);
  (void)TestSupport::WaitFor([&] { return watch.isNull(); });
  EXPECT_TRUE(watch.isNull());

  WAbout& about = WAbout::Instance();
  about.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&about, TestSupport::kWaitLimitMs));
  QTest::keyClick(about.windowHandle(), Qt::Key_A);
  EXPECT_FALSE(about.isVisible());
  about.show();
  QTest::mouseClick(about.windowHandle(), Qt::LeftButton, {}, QPoint(150, 250));
  EXPECT_FALSE(about.isVisible());
  about.close();
}
