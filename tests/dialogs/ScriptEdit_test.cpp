// The script editor through its window's fields and buttons: the record
// read back at Save and shown by Edit, the count's rules, the file written
// as the script table reads it (and a failed save that keeps the old file),
// the icon pickers, Run..., and the window's geometry and closing.
#include "scripts/ScriptEdit.h"

#include <unistd.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QImage>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <algorithm>
#include <optional>
#include <tuple>

#include "core/ScriptTools.h"
#include "dialogs/ScriptEditWindow.h"
#include "document/Drag_Fixture.h"
#include "objects/Objet_Line.h"
#include "platform/FloatingWindows.h"
#include "platform/Folders.h"
#include "platform/TextEncoding.h"
#include "scripts/ScriptFile.h"
#include "support/TestSupport.h"

namespace {

class ScriptEditWindowTest : public DragTest {
 protected:
  void SetUp() override {
    DragTest::SetUp();
    folder = Folders::Documents() + "/Tarnwick/Scripts";
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    savedTable_ = Module1::Tab_Script;
    savedPalette_ = Module1::mScriptTools;
    Module1::mScriptTools = &palette;
    ScriptEdit::Close();
    ui->messages.clear();
    ui->files.clear();
    ui->beeps = 0;
    Module1::DScriptEdit_X = Module1::DScriptEdit_Y = 0;
    editor = &ScriptEdit::Shared();
    window = ScriptEditWindow::Existing();
    ASSERT_NE(window, nullptr);
  }
  void TearDown() override {
    ScriptEdit::Close();
    QApplication::processEvents();
    Module1::Load_Scripts();
    QDir(folder).removeRecursively();
    Module1::Tab_Script = savedTable_;
    Module1::mScriptTools = savedPalette_;
    ui->files.clear();
    DragTest::TearDown();
  }

  QLineEdit* Field(const QString& name) const { return window->findChild<QLineEdit*>(name); }
  QPlainTextEdit* Source() const { return window->findChild<QPlainTextEdit*>("EditField1"); }
  void Press(const char* name) { window->findChild<QPushButton*>(name)->click(); }
  QRadioButton* Radio(const char* name) const { return window->findChild<QRadioButton*>(name); }
  void Type(const QString& name, const QString& text) { Field(name)->setText(text); }
  // Saves through the Save button, the dialog answered with path.
  void SaveAs(const QString& path) {
    ui->files = {path};
    Press("PushButton2");
  }
  void EditFrom(const QString& path) {
    ui->files = {path};
    Press("PushButton3");
  }
  static QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QString Icon(const char* name, QSize size) const {
    const QString path = folder + "/" + name;
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.save(path, "BMP");
    return path;
  }

  QString folder;
  ScriptTools palette;
  ScriptEdit* editor = nullptr;
  ScriptEditWindow* window = nullptr;

 private:
  CheckedArray<Ref<TScript>> savedTable_;
  ScriptTools* savedPalette_ = nullptr;
};

TEST_F(ScriptEditWindowTest, ACountOfThreeSavesThreeInputsAndEditGivesThemBack) {
  Type("EditField2", "3");
  for (int i = 0; i < 10; ++i) {
    Type(QString("Data%1").arg(i), QString("p%1").arg(i));
    Type(QString("Default%1").arg(i), QString("d%1").arg(i));
  }
  Source()->setPlainText("GlobalScript1 = 1\nGlobalScript2 = 2");
  Radio("RadioButton2")->setChecked(true);
  const QString path = folder + "/Three";
  SaveAs(path);
  EXPECT_TRUE(ui->messages.isEmpty());
  const QStringList lines = QString::fromUtf8(Bytes(path)).split('\n');
  ASSERT_EQ(lines.size(), 31);  // 28 lines, two of source, the last line's end
  EXPECT_EQ(lines[0], "TWKD script");
  EXPECT_EQ(lines[2], "Three");
  EXPECT_EQ(lines[5], "3");
  EXPECT_EQ(lines[7], "0");
  EXPECT_EQ(lines[8], "p0");
  EXPECT_EQ(lines[10], "p2");
  for (int i = 11; i < 18; ++i) EXPECT_EQ(lines[i], "") << i;
  EXPECT_EQ(lines[18], "d0");
  for (int i = 21; i < 28; ++i) EXPECT_EQ(lines[i], "") << i;
  EXPECT_EQ(Field("Data5")->text(), "p5");  // the fields keep their text

  // The palette shows the new script at once.
  ASSERT_EQ(Module1::Tab_Script.Count(), 1);
  EXPECT_EQ(palette.view().buttons, 1);

  Press("PushButton4");  // New
  EXPECT_EQ(Field("Data0")->text(), "");
  EditFrom(path);
  EXPECT_EQ(Field("EditField2")->text(), "3");
  EXPECT_EQ(Field("Data2")->text(), "p2");
  EXPECT_EQ(Field("Data5")->text(), "");
  EXPECT_TRUE(Radio("RadioButton2")->isChecked());
  EXPECT_EQ(Source()->toPlainText(), "GlobalScript1 = 1\nGlobalScript2 = 2\n");
  EXPECT_EQ(editor->NameScript, "Three");

  // An empty source: line 28 and one empty line, read back as one line end.
  Source()->clear();
  SaveAs(folder + "/Empty");
  EXPECT_TRUE(Bytes(folder + "/Empty").endsWith("\n\n"));
  EXPECT_EQ(QString::fromUtf8(Bytes(folder + "/Empty")).count('\n'), 29);
  EditFrom(folder + "/Empty");
  EXPECT_EQ(Source()->toPlainText(), "\n");
  EXPECT_EQ(editor->NameScript, "Empty");
}

// A script whose prompt, default and text hold bytes that are not UTF-8 is
// shown with them as U+FFFD and saved with them as they were read; Save
// proposes the file it was opened from, not its title line.
TEST_F(ScriptEditWindowTest, BytesThatAreNotUtf8AreSavedAsReadToTheFileOpened) {
  const QString path = folder + "/Opened";
  QByteArray bytes = "TWKD script\n1.00\nTitle line\n\n\n1\n0\n1\nPr\xE9nom\n";
  for (int i = 0; i < 9; ++i) bytes += "\n";
  bytes +=
      "d\xE9\x80"
      "faut\n";
  for (int i = 0; i < 9; ++i) bytes += "\n";
  bytes += "GblScriptString1 = \"caf\xE9\"\n";
  ASSERT_TRUE(TestSupport::WriteWholeFile(path, bytes));
  EditFrom(path);
  EXPECT_EQ(TextEncoding::Shown(Field("Data0")->text()), QString::fromUtf8("Pr\uFFFDnom"));
  SaveAs(path);
  EXPECT_EQ(ui->lastSaveProposed, QFileInfo(path).absoluteFilePath());
  EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join('\n').toStdString();
  const QByteArray saved = Bytes(path);
  EXPECT_FALSE(saved.contains("\xEF\xBF\xBD"));
  EXPECT_TRUE(saved.contains("\nPr\xE9nom\n"));
  EXPECT_TRUE(
      saved.contains("\nd\xE9\x80"
                     "faut\n"));
  EXPECT_TRUE(saved.contains("GblScriptString1 = \"caf\xE9\"\n"));
  EXPECT_TRUE(saved.contains("\nOpened\n"));  // the title line names the file again
  // Saved elsewhere, the next Save proposes that file; New proposes the
  // folder's untitled script.
  SaveAs(folder + "/Elsewhere");
  SaveAs(folder + "/Elsewhere");
  EXPECT_EQ(ui->lastSaveProposed, QFileInfo(folder + "/Elsewhere").absoluteFilePath());
  Press("PushButton4");
  SaveAs(QString());
  EXPECT_EQ(ui->lastSaveProposed, Module1::GetFolderScripts() + "/untitled script");
}

TEST_F(ScriptEditWindowTest, TheCountFieldIsReadAsTheRulesSay) {
  const std::tuple<const char*, std::int64_t, int> cases[] = {
      {"12", 10, 1}, {"2.9", 2, 0}, {"-2", 0, 0}, {"word", 0, 0}};
  for (const auto& [text, count, beeps] : cases) {
    ui->beeps = 0;
    Type("EditField2", text);
    for (int i = 0; i < 10; ++i) Type(QString("Data%1").arg(i), "x");
    editor->Lit_Donnees_Dialog();
    EXPECT_EQ(editor->NumberUserInput, count) << text;
    EXPECT_EQ(ui->beeps, beeps) << text;
    EXPECT_EQ(Field("EditField2")->text(), QString(text));
    EXPECT_EQ(editor->DataInput[9], count == 10 ? "x" : "") << text;
  }
  // Read by the typed numbers' rule: a count that could be read two ways
  // takes nothing and neither runs nor saves, told by the rule.
  const std::tuple<const char*, const char*, std::optional<std::int64_t>> typed[] = {
      {"de_DE", "2,9", 2}, {"en_US", "1,500", std::nullopt}, {"de_DE", "1.500", std::nullopt}};
  for (const auto& [locale, text, count] : typed) {
    TestSupport::ScopedLocale scoped(locale);
    editor->NumberUserInput = 7;
    ui->messages.clear();
    ui->files.clear();
    Type("EditField2", text);
    EXPECT_EQ(editor->Lit_Donnees_Dialog(), count.has_value()) << text;
    EXPECT_EQ(editor->NumberUserInput, count.value_or(7)) << text;
    if (count) continue;
    EXPECT_EQ(ui->messages, QStringList{QString("\"%1\" was not taken: a number has one decimal "
                                                "sign, a point or a comma, and no digit groups.")
                                            .arg(text)});
    const QString proposed = ui->lastSaveProposed;
    ui->lastSaveProposed = "none";
    Press("PushButton2");
    EXPECT_EQ(ui->lastSaveProposed, "none") << text;
    ui->lastSaveProposed = proposed;
    // What was typed stays, selected, the keys in the field, which shows
    // it whole.
    QLineEdit* countField = Field("EditField2");
    EXPECT_EQ(countField->text(), QString(text));
    EXPECT_EQ(countField->selectedText(), QString(text));
    EXPECT_EQ(window->focusWidget(), countField) << text;
    EXPECT_GE(countField->width(), countField->fontMetrics().horizontalAdvance(QString(text)) + 8)
        << text;
    Press("PushButton1");
    EXPECT_EQ(window->focusWidget(), countField) << text;
  }
  Type("EditField2", "0");
  // A fresh editor proposes no name; New proposes "untitled script".
  ui->files.clear();
  Press("PushButton2");
  EXPECT_EQ(ui->lastSaveProposed, folder + "/");
  Press("PushButton4");
  Press("PushButton2");
  EXPECT_EQ(ui->lastSaveProposed, folder + "/untitled script");
}

TEST_F(ScriptEditWindowTest, FilesOutsideTheFolderOrWithoutHeaderOrUnreadable) {
  const QString outside = Folders::Documents() + "/Outside script";
  SaveAs(outside);
  EXPECT_TRUE(QFileInfo(outside).isFile());
  EXPECT_EQ(Module1::Tab_Script.Count(), 0);
  QFile::remove(outside);

  Source()->setPlainText("kept");
  const QString plain = folder + "/plain.txt";
  QFile f(plain);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("not a script\n");
  f.close();
  // A script naming a picture outside the folder, and one past the size the
  // reader takes, are no scripts of ours: each says why.
  QByteArray header = "TWKD script\n1.00\nName\n../../up.png\n\n0\n1\n0\n";
  for (int i = 0; i < 20; ++i) header += "\n";
  const QString escaping = folder + "/escaping";
  QFile e(escaping);
  ASSERT_TRUE(e.open(QIODevice::WriteOnly));
  e.write(header + "GlobalScript1 = 1\n");
  e.close();
  const QString large = folder + "/large";
  QFile l(large);
  ASSERT_TRUE(l.open(QIODevice::WriteOnly));
  l.write(QByteArray(header).replace("../../up.png", "") + QByteArray(2 * 1024 * 1024, 'x'));
  l.close();
  const struct {
    QString path;
    QString message;
  } cases[] = {
      {folder + "/missing", "Not a Tarnwick script!"},
      {folder, "Not a Tarnwick script!"},
      {plain, "Not a Tarnwick script: its first line is not \"TWKD script\"."},
      {escaping, "This script names an icon that is not a bare file name."},
      {large, "This script is too large: a script may hold at most 1.00 MiB."},
  };
  for (const auto& c : cases) {
    ui->messages.clear();
    ui->answers = {2};  // "kept" let go for the file
    EditFrom(c.path);
    ASSERT_EQ(ui->messages.size(), 1) << c.path.toStdString();
    EXPECT_EQ(ui->messages[0], c.message);
    EXPECT_EQ(Source()->toPlainText(), "kept");
  }
}

TEST_F(ScriptEditWindowTest, AFailedSaveSaysSoAndKeepsTheOldFile) {
  const QString path = folder + "/Kept";
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("the old bytes");
  f.close();
  // A folder's name is no file to write.
  QDir().mkpath(folder + "/Sub");
  SaveAs(folder + "/Sub");
  ASSERT_EQ(ui->messages.size(), 1);
  EXPECT_TRUE(ui->messages[0].contains("Sub"));
  // A script the palette would leave out for its size is not saved: the
  // old file stays, and the message says why. One byte less saves.
  ui->messages.clear();
  Source()->setPlainText(QString(1024 * 1024, 'x'));
  SaveAs(path);
  ASSERT_EQ(ui->messages.size(), 1);
  EXPECT_TRUE(
      ui->messages[0].endsWith("Kept: it is larger than 1.00 MiB, the most a script may hold."))
      << ui->messages[0].toStdString();
  EXPECT_EQ(Bytes(path), QByteArray("the old bytes"));
  Source()->setPlainText(QString(1024 * 1024 - 1, 'x'));
  ui->messages.clear();
  SaveAs(path);
  EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join('\n').toStdString();
  TScript back;
  EXPECT_TRUE(ScriptFile::Read(path, back, ScriptFile::SourceForm::Raw));
  EXPECT_TRUE(ScriptFile::Read(path, back, ScriptFile::SourceForm::JoinedLines));
  EXPECT_EQ(back.Source.size(), 1024 * 1024 - 1);
  {
    QFile again(path);
    ASSERT_TRUE(again.open(QIODevice::WriteOnly));
    again.write("the old bytes");
  }
  if (geteuid() != 0) {
    // A folder that cannot be written: the old file stays byte for byte.
    ui->messages.clear();
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    SaveAs(path);
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(Bytes(path), QByteArray("the old bytes"));
  }
}

TEST_F(ScriptEditWindowTest, IconsOfTwentyEightByTwentyFourOnly) {
  const QString good = Icon("good.bmp", {28, 24});
  ui->files = {good};
  editor->IconUp_MouseDown();
  EXPECT_EQ(editor->NameIconUp, "good.bmp");
  EXPECT_TRUE(ui->messages.isEmpty());
  EXPECT_FALSE(ScriptEditWindow::IconPicture(editor->NameIconUp, false).isNull());
  // The picker offers PNG pictures beside the image type's, and takes them.
  EXPECT_TRUE(ui->lastFilter.contains("*.png")) << ui->lastFilter.toStdString();
  EXPECT_TRUE(ui->lastFilter.contains("*.bmp")) << ui->lastFilter.toStdString();
  ui->files = {Icon("good.png", {28, 24})};
  editor->Icondown_MouseDown();
  EXPECT_EQ(editor->NameIconDown, "good.png");
  editor->NameIconDown.clear();
  for (QSize size : {QSize(24, 28), QSize(28, 30), QSize(30, 24)}) {
    ui->messages.clear();
    ui->files = {Icon("other.bmp", size)};
    editor->Icondown_MouseDown();
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0], "Choose a picture with 28 x 24 pixels!");
    EXPECT_EQ(editor->NameIconDown, "");
  }
  ui->messages.clear();
  const QString text = folder + "/note.pict";
  QFile f(text);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("just text");
  f.close();
  ui->files = {text};
  editor->IconUp_MouseDown();
  ASSERT_EQ(ui->messages.size(), 1);
  EXPECT_EQ(ui->messages[0], "Not a picture!");
  EXPECT_EQ(editor->NameIconUp, "good.bmp");
  ui->files.clear();  // cancelled
  editor->IconUp_MouseDown();
  EXPECT_EQ(editor->NameIconUp, "good.bmp");
}

TEST_F(ScriptEditWindowTest, RunHidesTheEditorRunsAndShowsItAgain) {
  palette.FlEditScrip = true;
  window->show();
  Radio("Immediatly")->setChecked(true);
  EXPECT_FALSE(Radio("RadioButton1")->isEnabled());
  EXPECT_TRUE(Radio("RadioButton1")->isChecked());
  Source()->setPlainText("Add_Line(0, 0, 10, 10, 1, 7, False, False, False, 100)");
  palette.LFlRunImmediatly = true;
  const long undos = Undos();
  Press("PushButton1");
  EXPECT_EQ(d->Dim_Liste, 1);
  EXPECT_EQ(Undos(), undos + 1);
  EXPECT_TRUE(window->isVisible());  // shown again at the end of the run

  Module1::Activ_FDessin = nullptr;
  Press("PushButton1");
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(d->Dim_Liste, 1);
}

// Run... arms a script that waits for a drag as its palette button would:
// the script tool of its input is chosen, the inputs are asked once, each
// drag runs it and draws, and the editor comes back after each run.
TEST_F(ScriptEditWindowTest, RunArmsAnArmedScriptAndEachDragRunsIt) {
  window->show();
  tools.DoSelectTools(Tool::Arrow);
  Type("EditField2", "2");
  Type("Data0", "Step");
  Type("Default0", "5");
  Type("Data1", "Width");
  Type("Default1", "1");
  Source()->setPlainText(
      "GlobalScript1 = GlobalScript1 + Val(UserInput1)\n"
      "Add_Line(Firstx, Firsty, Lastx, Lasty, Val(UserInput2), 7, False, False, False, 100)");
  d->script.GlobalScript1 = 0;
  int asked = 0;
  ui->onModal = [&](QDialog& box) {
    ++asked;
    box.findChild<QPushButton*>("PushButton1")->click();
  };
  Press("PushButton1");
  EXPECT_EQ(tools.Tool_Selected, Tool::LineInput);
  EXPECT_FALSE(window->isVisible());  // hidden until a run ends
  Gesture(10, 20, 30, 40);
  EXPECT_TRUE(window->isVisible());
  ASSERT_EQ(d->Dim_Liste, 1);
  EXPECT_TRUE(d->Liste_Objet[1].as<Objet_Line>());
  Gesture(10, 60, 30, 80);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(d->script.GlobalScript1, 10);
  EXPECT_EQ(d->Dim_Liste, 2);
  EXPECT_EQ(tools.Tool_Selected, Tool::LineInput);  // still armed

  // A rectangle script takes the rectangle tool; cancelling its inputs arms
  // nothing and the editor is back at once.
  Radio("RadioButton2")->setChecked(true);
  ui->onModal = [&](QDialog& box) { box.findChild<QPushButton*>("PushButton2")->click(); };
  Press("PushButton1");
  EXPECT_EQ(tools.Tool_Selected, Tool::Arrow);
  EXPECT_TRUE(window->isVisible());
  ui->onModal = nullptr;
}

// The editor opens whole on its screen and clear of the palettes shown.
TEST_F(ScriptEditWindowTest, TheEditorOpensClearOfThePalettes) {
  QWidget floating(nullptr, Qt::Tool);
  floating.setGeometry(5, 40, 90, 300);
  floating.show();
  ASSERT_EQ(window->pos(), QPoint(60, 60));
  editor->view().ShowWindow();
  EXPECT_FALSE(window->frameGeometry().intersects(floating.frameGeometry()))
      << window->frameGeometry().x() << "," << window->frameGeometry().y();
  const QRect screen = window->screen()->availableGeometry();
  EXPECT_TRUE(screen.contains(window->frameGeometry()));
  floating.hide();
}

// A palette folded to its title bar (the edit palette with nothing
// selected) takes the room it unfolds to: the editor opens clear of that
// too, so that the palette does not cover its buttons when it unfolds.
TEST_F(ScriptEditWindowTest, TheEditorOpensClearOfAFoldedPalettesUnfoldedRoom) {
  QWidget folded(nullptr, Qt::Tool);
  folded.setGeometry(5, 40, 90, 1);
  folded.setProperty(FloatingWindows::kUnfoldedSize, QSize(90, 300));
  folded.show();
  ASSERT_EQ(window->pos(), QPoint(60, 60));
  editor->view().ShowWindow();
  const QRect unfolded(folded.frameGeometry().topLeft(),
                       folded.frameGeometry().size() + QSize(0, 299));
  EXPECT_FALSE(window->frameGeometry().intersects(unfolded))
      << window->frameGeometry().x() << "," << window->frameGeometry().y();
  folded.hide();
}

// On a screen the palettes leave no room on for it, the palettes over it
// step aside while it shows, keeping their own places,
// and go back there as it hides (for a run) or closes; one the user moved
// meanwhile stays where it was put.
TEST_F(ScriptEditWindowTest, PalettesOverItsTextStepAsideWhileItShows) {
  const QRect screen = window->screen()->availableGeometry();
  // Where a palette is, as it keeps its place: its content's corner.
  auto Place = [](const QWidget& w) { return w.geometry().topLeft(); };
  // One above the other in the middle of the screen: wherever the window
  // goes, one of them is under its text.
  const int middle = screen.center().x();
  QWidget over(nullptr, Qt::Tool), moved(nullptr, Qt::Tool), beside(nullptr, Qt::Tool);
  over.setGeometry(middle - 20, screen.top() + screen.height() * 2 / 5, 40, 40);
  moved.setGeometry(middle - 20, screen.top() + screen.height() * 3 / 4, 40, 40);
  beside.setGeometry(screen.right() - 30, screen.top() + 30, 20, 20);
  for (QWidget* w : {&over, &moved, &beside}) w->show();
  const QPoint overHome = Place(over), movedHome = Place(moved), besideHome = Place(beside);
  // All of its content is worked with.
  auto working = [&] { return QList<QRect>{window->geometry()}; };
  {
    bool clearFound = true;
    const QRect frame = FloatingWindows::FrameOf(window, window->size());
    FloatingWindows::FreeForParts(frame, screen, {over.frameGeometry(), moved.frameGeometry()},
                                  working(), &clearFound);
    ASSERT_FALSE(clearFound) << screen.width() << " x " << screen.height();
  }
  for (const bool closing : {false, true}) {
    SCOPED_TRACE(closing ? "closed" : "hidden");
    editor->view().ShowWindow();
    for (const QRect& part : working())
      for (const QWidget* p : {&over, &moved}) EXPECT_FALSE(p->frameGeometry().intersects(part));
    EXPECT_TRUE(screen.contains(over.frameGeometry()));
    EXPECT_TRUE(screen.contains(moved.frameGeometry()));
    EXPECT_EQ(Place(beside), besideHome);  // over neither: left where it is
    EXPECT_EQ(FloatingWindows::PlaceOf(&over), overHome);
    EXPECT_EQ(FloatingWindows::PlaceOf(&moved), movedHome);
    if (!closing) {
      window->hide();
      EXPECT_EQ(Place(moved), movedHome);
    } else {
      moved.move(moved.pos() + QPoint(3, 0));
      const QPoint put = Place(moved);
      window->close();
      EXPECT_EQ(Place(moved), put);
      EXPECT_EQ(FloatingWindows::PlaceOf(&moved), put);
    }
    EXPECT_EQ(Place(over), overHome);
  }
}

// Every caption shows whole inside its group ("a rectangle" was cut at
// the edge of its own button), with no blank before its colon.
TEST_F(ScriptEditWindowTest, EveryCaptionShowsWholeInItsGroup) {
  window->show();
  for (QWidget* w : window->findChildren<QWidget*>()) {
    QString text;
    if (auto* l = qobject_cast<QLabel*>(w))
      text = l->text();
    else if (auto* r = qobject_cast<QRadioButton*>(w))
      text = r->text();
    if (text.isEmpty()) continue;
    SCOPED_TRACE(text.toStdString());
    EXPECT_FALSE(text.contains(" :"));
    EXPECT_LE(w->sizeHint().width(), w->width());
    EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry()))
        << w->geometry().x() << "," << w->geometry().y() << " " << w->width();
  }
  // The two shapes side by side, the line's first.
  EXPECT_LT(Radio("RadioButton1")->geometry().right(), Radio("RadioButton2")->geometry().left());
}

TEST_F(ScriptEditWindowTest, TheGeometryFollowsTheWindowsEdges) {
  EXPECT_EQ(window->size(), QSize(621, 489));
  EXPECT_EQ(window->pos(), QPoint(60, 60));
  window->show();
  window->resize(621, 400);
  EXPECT_EQ(window->size(), QSize(621, 400));
  EXPECT_EQ(Source()->geometry().size(), QSize(593, 182));
  EXPECT_EQ(window->findChild<QPushButton*>("PushButton1")->geometry().top(), 372);
  window->resize(900, 600);
  const std::pair<const char*, int> rights[] = {
      {"PushButton2", 18}, {"PushButton1", 105}, {"PushButton3", 192}, {"PushButton4", 279}};
  for (const auto& [name, right] : rights) {
    const QRect g = window->findChild<QPushButton*>(name)->geometry();
    EXPECT_EQ(900 - (g.left() + g.width()), right) << name;
    EXPECT_EQ(600 - (g.top() + g.height()), 8) << name;
  }
  EXPECT_EQ(Field("Data9")->mapTo(window, QPoint(0, 0)).x() + 50, 600);

  // Tab types a tab into the source; the focus stays there.
  Source()->setFocus();
  QTest::keyClick(Source(), Qt::Key_Tab);
  EXPECT_TRUE(Source()->toPlainText().contains('\t'));

  // Closing keeps the place, ends the editing and selects the arrow.
  window->move(120, 130);
  palette.FlEditScrip = true;
  tools.Set_Tool(Tool::LineInput);
  ui->answers = {2};  // the tab typed let go
  window->close();
  EXPECT_EQ(ScriptEdit::Existing(), nullptr);
  EXPECT_EQ(Module1::DScriptEdit_X, 120);
  EXPECT_EQ(Module1::DScriptEdit_Y, 130);
  EXPECT_FALSE(palette.FlEditScrip);
  EXPECT_EQ(tools.Tool_Selected, Tool::Arrow);
  EXPECT_EQ(ScriptEdit::Shared().view().Position(), QPoint(120, 130));
}

}  // namespace
