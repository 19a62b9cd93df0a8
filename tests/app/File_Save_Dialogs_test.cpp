// The save dialogs of the real menus when the name typed lacks its
// extension: each command adds its own, and when that makes the name of a
// file of the user's, the user is asked before it is replaced; refused, the
// dialog comes back with the whole name and nothing is written or moved.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include "AppFixture.h"
#include "app/Module1_Open.h"
#include "core/Data_Prefs.h"
#include "document/WDessin.h"
#include "dxf/DXF_Module.h"
#include "platform/FileEntry.h"
#include "platform/Folders.h"
#include "support/TestSupport.h"

namespace {

const QByteArray kUsersFile = "the user's own file\n";

class FileSaveDialogsTest : public DrawingAppFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid() && tools.isValid());
    // The DWG save's converter, there from the start so that the menu
    // offers its item.
    const QString program = tools.filePath("TWKDtoDWG");
    ASSERT_TRUE(QFile::copy(TARNWICK_FAKE_CONVERTER, program));
    QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
    DXF_Module::SetConverterFolderForTests(tools.path());
    DrawingAppFixture::SetUp();
    Drawn(Tool::Line, {150, 300}, {350, 360});
  }
  void TearDown() override {
    DXF_Module::SetConverterFolderForTests(QString());
    DrawingAppFixture::TearDown();
  }
  QStringList Entries() const {
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  }
  QStringList Trashed() const {
    return QDir(QDir(TestSupport::UserFoldersRoot()).filePath("xdg-data/Trash/files"))
        .entryList(QDir::Files | QDir::Hidden);
  }
  // The save dialog shown, the names it proposed and the questions asked,
  // with the names typed in it and the answers given.
  QStringList Saved(const char* item, const QStringList& typed, std::deque<int> answers) {
    services->files.clear();
    for (const QString& name : typed) services->files.push_back(dir.filePath(name));
    services->answers = std::move(answers);
    services->questions.clear();
    QStringList proposed;
    services->duringSave = [&] { proposed << QFileInfo(services->lastSaveProposed).fileName(); };
    Choose(item);
    services->duringSave = nullptr;
    return proposed;
  }

  QTemporaryDir dir;
  QTemporaryDir tools;
};

// Each save command that adds an extension, with the name it saves under,
// the drawing's own last.
struct SuffixedSave {
  const char* item;
  const char* file;
};
const SuffixedSave kSuffixedSaves[] = {{"SaveasDXFfile", "old.dxf"},
                                       {"SaveasOther", "old.png"},
                                       {"SaveasDWGfile", "old.dwg"},
                                       {"SaveasTarnwickfile", "old.twkd"}};

}  // namespace

// A drawing never saved, before any folder was used: each save dialog
// starts in the folder the saves share (the user's documents), never in the
// program's working folder.
TEST_F(FileSaveDialogsTest, EverySaveOfANewDrawingStartsInTheSameFolder) {
  Module1::previous_folder.clear();
  for (const SuffixedSave& c : kSuffixedSaves) {
    SCOPED_TRACE(c.item);
    services->files.clear();
    services->lastSaveProposed.clear();
    Choose(c.item);
    const QFileInfo proposed(services->lastSaveProposed);
    EXPECT_TRUE(proposed.isAbsolute()) << services->lastSaveProposed.toStdString();
    EXPECT_EQ(proposed.absolutePath(), QDir(Folders::DialogStart(QString())).absolutePath());
  }
}

TEST_F(FileSaveDialogsTest, ANameTypedWithoutItsExtensionIsAskedAboutBeforeAFileIsReplaced) {
  // The drawing's own save last: it gives the window its file.
  for (const SuffixedSave& c : kSuffixedSaves) {
    SCOPED_TRACE(c.item);
    const QString users = dir.filePath(c.file);
    WriteTestFile(users, kUsersFile);
    const QStringList trashed = Trashed();
    services->messages.clear();

    // "old" typed, and Cancel: the dialog comes back with the whole name,
    // and is closed.
    QStringList proposed = Saved(c.item, {"old"}, {1});
    ASSERT_EQ(services->questions.size(), 1);
    EXPECT_EQ(services->questions[0],
              QString("\"%1\" already exists. Do you want to replace it?").arg(c.file));
    ASSERT_EQ(proposed.size(), 2);
    EXPECT_EQ(proposed[1], c.file);
    EXPECT_EQ(TestSupport::ReadWholeFile(users), kUsersFile);
    EXPECT_EQ(Entries(), QStringList{c.file});
    EXPECT_EQ(Trashed(), trashed);

    // Return, the default answer, keeps the file too.
    proposed = Saved(c.item, {"old"}, {});
    EXPECT_EQ(services->questions.size(), 1);
    EXPECT_EQ(TestSupport::ReadWholeFile(users), kUsersFile);

    // "old" typed, and Replace: the file is the new one.
    proposed = Saved(c.item, {"old"}, {0});
    EXPECT_EQ(services->questions.size(), 1);
    EXPECT_EQ(proposed.size(), 1);
    EXPECT_NE(TestSupport::ReadWholeFile(users), kUsersFile);
    EXPECT_TRUE(services->messages.isEmpty()) << services->messages.join('|').toStdString();
    EXPECT_FALSE(Crashed());
    QDir(dir.path()).removeRecursively();
    QDir().mkpath(dir.path());
  }
  EXPECT_EQ(doc->file.WName, "old.twkd");
}

// File > Save of a drawing opened from a name without the extension writes
// under the name with it: a file of the user's there is asked about too,
// and refused, the save dialog comes.
TEST_F(FileSaveDialogsTest, SavingADrawingNamedWithoutItsExtensionAsksBeforeReplacingTheOther) {
  const QString opened = dir.filePath("plan");
  WriteTestFile(opened, "TWKD\n5.40\n0\n");
  const QString users = dir.filePath("plan.twkd");
  WriteTestFile(users, kUsersFile);
  Module1::Test_and_Open(opened);
  WDessin* d = Module1::FDessin;
  ASSERT_TRUE(d && d != doc && d->file.MyFile);
  auto* shown = dynamic_cast<WDessinWindow*>(&d->view());
  ASSERT_TRUE(shown && QTest::qWaitForWindowExposed(shown, TestSupport::kWaitLimitMs));
  doc = d;
  window = shown;
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window, TestSupport::kWaitLimitMs));
  Drawn(Tool::Line, {150, 300}, {350, 360});
  ASSERT_TRUE(d->file.Fl_Fichiermodifie);

  const QStringList proposed = Saved("FileSave", {}, {1});
  ASSERT_EQ(services->questions.size(), 1);
  EXPECT_EQ(services->questions[0], "\"plan.twkd\" already exists. Do you want to replace it?");
  EXPECT_EQ(proposed, QStringList{"plan"});
  EXPECT_EQ(TestSupport::ReadWholeFile(users), kUsersFile);
  EXPECT_TRUE(d->file.Fl_Fichiermodifie);

  Saved("FileSave", {}, {0});
  EXPECT_TRUE(TestSupport::ReadWholeFile(users).startsWith("TWKD\n"));
  EXPECT_EQ(d->file.MyFile->absoluteFilePath(), users);
  EXPECT_FALSE(d->file.Fl_Fichiermodifie);
  EXPECT_FALSE(Crashed());
}

// A name chosen in a save dialog that leads to a named pipe, itself or
// through a link: the save says so and the pipe stays (a save written in
// its place would take the place of a device just as well).
TEST_F(FileSaveDialogsTest, ANameThatLeadsToAPipeIsNeverReplaced) {
  const QString pipe = dir.filePath("pipe");
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  struct Case {
    const char* item;
    const char* name;
    const char* told;  // beside the file's name
  };
  for (const Case& c : {Case{"SaveasDXFfile", "plan.dxf", "Error DXF file"},
                        Case{"SaveasOther", "plan.png", "could not be written"},
                        Case{"SaveasDWGfile", "plan.dwg", "This DWG file could not be converted."},
                        Case{"SaveasTarnwickfile", "plan.twkd", "It is not a regular file."}}) {
    SCOPED_TRACE(c.item);
    for (const QString& name : {QString(c.name), QString("link-") + c.name}) {
      const QString path = dir.filePath(name);
      if (name.startsWith("link-"))
        ASSERT_TRUE(QFile::link(pipe, path));
      else
        ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
      services->messages.clear();
      Saved(c.item, {name}, {});
      EXPECT_TRUE(services->questions.isEmpty());
      ASSERT_EQ(services->messages.size(), 1);
      const QString told = services->messages[0];
      EXPECT_TRUE(told.contains(name) && told.contains(c.told)) << told.toStdString();
      if (!QString(c.name).endsWith(".twkd")) {
        EXPECT_TRUE(told.contains("named pipe, not a file.")) << told.toStdString();
      }
      EXPECT_EQ(FileEntry::KindOf(pipe), FileEntry::Kind::Other);
      EXPECT_EQ(FileEntry::KindOf(path),
                name.startsWith("link-") ? FileEntry::Kind::Link : FileEntry::Kind::Other);
      EXPECT_FALSE(Crashed());
    }
  }
}

// A name typed with its dot but without the extension ("old.") is saved
// with the extension after that dot, by every save command.
TEST_F(FileSaveDialogsTest, ANameEndingInADotTakesTheExtensionAfterIt) {
  for (const SuffixedSave& c : kSuffixedSaves) {
    SCOPED_TRACE(c.item);
    services->messages.clear();
    Saved(c.item, {"old."}, {});
    EXPECT_TRUE(services->questions.isEmpty());
    EXPECT_TRUE(services->messages.isEmpty()) << services->messages.join('|').toStdString();
    EXPECT_EQ(Entries(), QStringList{c.file});
    EXPECT_GT(QFileInfo(dir.filePath(c.file)).size(), 0);
    QDir(dir.path()).removeRecursively();
    QDir().mkpath(dir.path());
  }
  EXPECT_EQ(doc->file.WName, "old.twkd");
  EXPECT_FALSE(Crashed());
}

namespace {

// Qt's own save dialog; the rest scripted.
class RealSaveDialogs : public ScriptedServices {
 public:
  QString SaveDialog(const QString& title, const QString& proposed,
                     const QString& filter) override {
    return Services::SaveDialog(title, proposed, filter);
  }
};

}  // namespace

// A name longer than the folder takes, in bytes: the save dialog says so
// under the name and keeps Save greyed, also for a name of fewer characters
// than bytes, which Qt's dialog alone would take; shortened, it saves.
TEST_F(FileSaveDialogsTest, ANameTooLongForTheFolderIsSaidSoInTheDialog) {
  std::unique_ptr<Services> previous = Services::install(std::make_unique<RealSaveDialogs>());
  struct Seen {
    bool noted = false, greyed = false;
    QString text;
  };
  std::vector<Seen> seen;
  const QStringList names = {QString(300, 'a'), QString(200, QChar(0xE9)), "plan"};
  QTimer hand;
  hand.setInterval(10);
  int ticks = 0;
  QObject::connect(&hand, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (++ticks > 6000) {
      if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
      return;
    }
    if (!dialog || !dialog->isVisible()) return;
    auto* field = dialog->findChild<QLineEdit*>("fileNameEdit");
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    QPushButton* save = buttons ? buttons->button(QDialogButtonBox::Save) : nullptr;
    if (!field || !save) return dialog->reject();
    if (seen.size() < static_cast<size_t>(names.size())) {
      // Put in as typed (keyClicks types no letter beyond ASCII).
      field->clear();
      field->insert(names[static_cast<qsizetype>(seen.size())]);
      const auto* note = dialog->findChild<QLabel*>("nameTooLong");
      seen.push_back({note && note->isVisible(), !save->isEnabled(), note ? note->text() : ""});
      return;
    }
    save->click();
  });
  hand.start();
  services->questions.clear();
  Choose("SaveasTarnwickfile");
  hand.stop();
  Services::install(std::move(previous));

  ASSERT_EQ(seen.size(), 3u);
  EXPECT_TRUE(seen[0].noted && seen[0].greyed);
  EXPECT_TRUE(seen[0].text.contains("300")) << seen[0].text.toStdString();
  EXPECT_TRUE(seen[1].noted && seen[1].greyed);
  EXPECT_TRUE(seen[1].text.contains("400")) << seen[1].text.toStdString();
  EXPECT_FALSE(seen[2].noted || seen[2].greyed);
  ASSERT_TRUE(doc->file.MyFile);
  EXPECT_EQ(doc->file.MyFile->fileName(), "plan.twkd");
  EXPECT_FALSE(Crashed());
}

namespace {

// Every save dialog of a drawing proposes its own name, the one its title
// shows: "Untitled 1" for the first new drawing, "in" for one read from
// in.dxf.
TEST_F(FileSaveDialogsTest, TheSaveDialogsProposeTheDrawingsOwnName) {
  ASSERT_TRUE(doc->file.WName.startsWith("Untitled "));
  const QString own = doc->file.WName;
  EXPECT_TRUE(window->windowTitle().startsWith(own + "-"));
  const struct {
    const char* item;
    const char* ending;
  } saves[] = {{"FileSave", ".twkd"},
               {"SaveasTarnwickfile", ".twkd"},
               {"SaveasTarnwickmodel", ".mtwkd"},
               {"SaveasDXFfile", ".dxf"},
               {"SaveasDWGfile", ".dwg"}};
  for (const auto& s : saves) {
    SCOPED_TRACE(s.item);
    EXPECT_EQ(Saved(s.item, {}, {}), QStringList{own + s.ending});
  }

  // A drawing read from in.dxf proposes in.twkd at its first save.
  services->files = {dir.filePath("in.dxf")};
  Choose("SaveasDXFfile");
  ASSERT_TRUE(QFileInfo::exists(dir.filePath("in.dxf")));
  ASSERT_TRUE(Module1::Do_OpenFile(dir.filePath("in.dxf")));
  WDessin* read = Module1::Activ_FDessin;
  ASSERT_NE(read, doc);
  doc = read;
  window = dynamic_cast<WDessinWindow*>(&read->view());
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->windowTitle().startsWith("in-"));
  EXPECT_EQ(Saved("FileSave", {}, {}), QStringList{"in.twkd"});
  EXPECT_EQ(Saved("SaveasDXFfile", {}, {}), QStringList{"in.dxf"});
}

// A drawing saved as DXF is proposed again, when the file is opened, at
// the scale and in the unit it was written at: metres at 1:50, millimetres
// at 1:1; and then shows its objects where they were.
TEST_F(FileSaveDialogsTest, ADxfOpensAgainAtTheScaleItWasSavedAt) {
  const struct {
    double scale;
    const char* shown;
    int unitRow;
  } cases[] = {{50, "50", 0}, {1, "1", 2}, {12.5, "12.5", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    doc->file.w_Data_Prefs->echelle = c.scale;
    const QString path = dir.filePath(QString("scale-%1.dxf").arg(c.scale));
    services->files = {path};
    Choose("SaveasDXFfile");
    ASSERT_TRUE(QFileInfo::exists(path));
    QString proposed;
    int row = -1;
    services->onModal = [&](QDialog& box) {
      if (box.objectName() != "DialogDXF") return;
      proposed = box.findChild<QLineEdit*>("EditField1")->text();
      row = box.findChild<QComboBox*>("PopupMenu1")->currentIndex();
      box.findChild<QPushButton*>("PushButton1")->click();
    };
    WDessin* const first = doc;
    ASSERT_TRUE(Module1::Do_OpenFile(path));
    services->onModal = nullptr;
    EXPECT_EQ(proposed, c.shown);
    EXPECT_EQ(row, c.unitRow);
    WDessin* read = Module1::Activ_FDessin;
    ASSERT_NE(read, first);
    EXPECT_EQ(read->file.w_Data_Prefs->echelle, c.scale);
    // The line where it was drawn, within the rounding of the file.
    ASSERT_GE(read->Dim_Liste, 1);
    const Objet_Dessin& line = *read->Liste_Objet[read->Dim_Liste];
    const Objet_Dessin& drawn = *first->Liste_Objet[first->Dim_Liste];
    EXPECT_NEAR(line.Max_x - line.Min_x, drawn.Max_x - drawn.Min_x, 1e-3);
    dynamic_cast<WDessinWindow&>(read->view()).CloseWindow();
    QApplication::processEvents();
    Module1::Activ_FDessin = first;
  }
}

}  // namespace
