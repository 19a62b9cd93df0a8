// Window > Scripts on real widgets: the palette's buttons for the scripts
// folder, a script armed by its button and run by a drag on the canvas as
// one undo step, the palette following a reload of the folder, and a long
// run shown, painted behind and stopped.
#include <QtCore/QDir>
#include <QtCore/QPointer>
#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <deque>

#include "app/AppFixture.h"
#include "app/AppPalettes.h"
#include "app/AppWorkProgress.h"
#include "core/ScriptTools.h"
#include "dialogs/ScriptEditWindow.h"
#include "dialogs/WorkWindow.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Line.h"
#include "palettes/ScriptToolsWindow.h"
#include "platform/Folders.h"
#include "platform/WorkStop.h"
#include "scripts/ScriptBindings.h"
#include "scripts/ScriptFile.h"
#include "scripts/TScript.h"
#include "support/Building.h"

namespace {

class ScriptPaletteAppTest : public DrawingAppFixture {
 protected:
  void SetUp() override {
    DrawingAppFixture::SetUp();
    if (HasFatalFailure()) return;
    // The English scripts, as the first start copies them.
    folder = Folders::Documents() + "/Tarnwick/Scripts";
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    const QDir shipped(QString(TARNWICK_RESOURCES) + "/Scripts");
    for (const QFileInfo& f : shipped.entryInfoList(QDir::Files))
      QFile::copy(f.filePath(), folder + "/" + f.fileName());
    Module1::Load_Scripts();
    // The drag's points as given: no snapping.
    Module1::fl_AttirExt = Module1::fl_AttirCentre = Module1::fl_AttirGrille = false;
    Module1::fl_AttirInters = Module1::fl_AttirPerp = Module1::fl_AttirTang = false;
    services->messages.clear();
  }
  std::int64_t IndexOf(const QString& name) const {
    for (long i = 0; i <= Module1::Tab_Script.LastIndex(); ++i)
      if (Module1::Tab_Script[i]->NameScript == name) return i;
    return -1;
  }
  // The script "Run" of source, run at once, on the palette shown: its
  // button, null when it has none.
  QWidget* RunButton(const QString& source) {
    TScript script;
    script.FlRunImmediatly = true;
    script.Source = source;
    if (!ScriptFile::Write(folder + "/Run", script)) return nullptr;
    Module1::Load_Scripts();
    Choose("WindowScript");
    ScriptToolsWindow* palette = ScriptToolsWindow::Existing();
    const std::int64_t index = IndexOf("Run");
    return palette && index >= 0 ? palette->Button(index) : nullptr;
  }
  // A new drawing in front and active, its lines selected; null when it
  // did not come to the front.
  WDessinWindow* LinesInFront(int lines) {
    App().Event_DocumentCreated();
    WDessin* drawing = Module1::FDessin;
    auto* front = dynamic_cast<WDessinWindow*>(&drawing->view());
    if (!front) return nullptr;
    front->activateWindow();
    if (!QTest::qWaitForWindowActive(front, TestSupport::kWaitLimitMs) ||
        Module1::Activ_FDessin != drawing)
      return nullptr;
    for (int i = 0; i < lines; ++i)
      TestSupport::Building(*drawing)->Add_Line(100, 100 + 20 * i, 300, 100 + 20 * i,
                                                ObjectStyle{.width = 3, .lineColour = 7});
    drawing->Hierarchise_Objets(1);
    drawing->Deselect_All(false);
    for (std::int64_t i = 1; i <= lines; ++i) drawing->Selectionne_Objet(i, false);
    return drawing->NbSelected == lines ? front : nullptr;
  }
  QString folder;
};

// The script editor closes by Escape, typed in its source or its fields,
// and by its Close button, as by its title bar's button.
TEST_F(ScriptPaletteAppTest, TheScriptEditorClosesByEscapeAndItsCloseButton) {
  Choose("WindowScript");
  ScriptToolsWindow* palette = ScriptToolsWindow::Existing();
  ASSERT_NE(palette, nullptr);
  for (const char* where : {"EditField1", "Data0", "CloseButton"}) {
    SCOPED_TRACE(where);
    QTest::mouseClick(palette->PlusButton(), Qt::LeftButton);
    ScriptEditWindow* editor = ScriptEditWindow::Existing();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isVisible());
    QWidget* control = editor->findChild<QWidget*>(where);
    ASSERT_NE(control, nullptr);
    if (auto* close = qobject_cast<QPushButton*>(control)) {
      EXPECT_EQ(close->text(), "Close");
      QTest::mouseClick(close, Qt::LeftButton);
    } else {
      control->setFocus();
      QTest::keyClick(control, Qt::Key_Escape);
    }
    QApplication::processEvents();
    EXPECT_FALSE(Module1::mScriptTools->FlEditScrip);
    EXPECT_TRUE(ScriptEditWindow::Existing() == nullptr ||
                !ScriptEditWindow::Existing()->isVisible());
  }
  EXPECT_FALSE(Crashed());
}

TEST_F(ScriptPaletteAppTest, ADoorArmedOnThePaletteIsDrawnByEachDrag) {
  Choose("WindowScript");
  ScriptToolsWindow* palette = ScriptToolsWindow::Existing();
  ASSERT_NE(palette, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(palette, TestSupport::kWaitLimitMs));
  EXPECT_EQ(palette->height(), ScriptTools::ContentHeight(11));
  ASSERT_NE(palette->Button(10), nullptr);
  EXPECT_EQ(palette->Button(11), nullptr);
  // "+" opens the editor, empty; an Option-click opens it on that script.
  ASSERT_TRUE(palette->PlusButton()->isEnabled());
  QTest::mouseClick(palette->PlusButton(), Qt::LeftButton);
  ASSERT_NE(ScriptEditWindow::Existing(), nullptr);
  EXPECT_TRUE(ScriptEditWindow::Existing()->isVisible());
  EXPECT_TRUE(Module1::mScriptTools->FlEditScrip);
  services->modifiers.option = true;
  QTest::mouseClick(palette->Button(IndexOf("Opening")), Qt::LeftButton, Qt::AltModifier,
                    QPoint(10, 10));
  services->modifiers.option = false;
  EXPECT_EQ(ScriptEdit::Existing()->NameScript, "Opening");
  EXPECT_TRUE(ScriptEditWindow::Existing()
                  ->findChild<QPlainTextEdit*>("EditField1")
                  ->toPlainText()
                  .contains("Add_Rect"));
  ScriptEditWindow::Existing()->close();
  EXPECT_FALSE(Module1::mScriptTools->FlEditScrip);
  EXPECT_FALSE(palette->ButtonPicture(0).isNull());

  const std::int64_t door = IndexOf("Door");
  ASSERT_GE(door, 0);
  QWidget* button = palette->Button(door);
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(Module1::mTools_Palette->Tool_Selected, Tool::RectangleInput);
  EXPECT_TRUE(Module1::mScriptTools->IsPressed(door));

  window->activateWindow();
  const long undos = doc->drawing.Array_UndoData.Count();
  for (int drag = 0; drag < 2; ++drag) {
    Press(10, 20);
    for (int i = 1; i <= 6; ++i) Move(10 + 20 * i, 20 + 70 * i / 6.0);
    Release(130, 90);
  }
  EXPECT_FALSE(Crashed());
  EXPECT_TRUE(services->messages.isEmpty()) << services->messages.join("\n").toStdString();
  ASSERT_EQ(doc->Dim_Liste, 6);
  int arcs = 0;
  for (std::int64_t i = 1; i <= doc->Dim_Liste; ++i)
    if (const auto arc = doc->Liste_Objet[i].as<Objet_Arc>()) {
      ++arcs;
      EXPECT_NEAR(arc->LPointsX[1], 120, 1e-9);
    }
  EXPECT_EQ(arcs, 2);
  EXPECT_EQ(doc->NbSelected, 3);  // the last drag's door
  EXPECT_EQ(doc->drawing.Array_UndoData.Count(), undos + 2);
  EXPECT_EQ(Module1::mTools_Palette->Tool_Selected, Tool::RectangleInput);

  // A reload with fewer scripts takes the buttons with it.
  for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files))
    if (f.fileName() != "Door" && !f.fileName().endsWith(".bmp")) QFile::remove(f.filePath());
  Module1::Load_Scripts();
  EXPECT_NE(palette->Button(0), nullptr);
  EXPECT_EQ(palette->Button(1), nullptr);
  EXPECT_EQ(palette->height(), ScriptTools::ContentHeight(1));
}

// The scripts that the folder holds but the palette cannot take are told in
// one message, each once in a run; the buttons' pictures and files that are
// no scripts are passed over without a word.
TEST_F(ScriptPaletteAppTest, ScriptFilesLeftOutAreToldOnce) {
  auto script = [](const QString& icon, const QByteArray& source) {
    QByteArray bytes = "TWKD script\n1.00\nName\n" + icon.toUtf8() + "\n\n0\n0\n0\n";
    for (int i = 0; i < 20; ++i) bytes += "\n";
    return bytes + source;
  };
  WriteTestFile(folder + "/Big", script("", QByteArray(1024 * 1024 + 8, 'x')));
  WriteTestFile(folder + "/Odd", script("../up.bmp", "Beep"));
  WriteTestFile(folder + "/notes.txt", "my notes");
  // A button picture larger than a script may be is no script: it is not told.
  WriteTestFile(folder + "/photo.png", "\x89PNG\r\n\x1a\n" + QByteArray(1200 * 1024, '\x7f'));
  services->messages.clear();
  Module1::Load_Scripts();
  EXPECT_EQ(services->messages,
            QStringList{"These files of the scripts folder have no button:\n"
                        "\"Big\": it is larger than 1.00 MiB, the most a script may hold.\n"
                        "\"Odd\": it names a button picture outside the scripts folder."});
  EXPECT_EQ(IndexOf("Name"), -1);
  services->messages.clear();
  Module1::Load_Scripts();
  EXPECT_TRUE(services->messages.isEmpty()) << services->messages.join('\n').toStdString();
}

// A script run at once from its button dashes the line it draws: the
// canvas shows the dashes, and the line keeps its pattern as one undo step.
TEST_F(ScriptPaletteAppTest, AScriptsDashedLineShowsDashedOnTheCanvas) {
  TScript dashes;
  dashes.FlRunImmediatly = true;
  dashes.Source =
      "Add_Line(20, 60, 320, 60, 3, 7, False, False, False, 100)\n"
      "Liste_Objet(Dim_Liste).SPointille = \"12 12\"\n";
  ASSERT_TRUE(ScriptFile::Write(folder + "/Dashes", dashes));
  Module1::Load_Scripts();
  Choose("WindowScript");
  ScriptToolsWindow* palette = ScriptToolsWindow::Existing();
  ASSERT_NE(palette, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(palette, TestSupport::kWaitLimitMs));
  const std::int64_t index = IndexOf("Dashes");
  ASSERT_GE(index, 0);
  const long undos = doc->drawing.Array_UndoData.Count();
  QTest::mouseClick(palette->Button(index), Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_FALSE(Crashed());
  EXPECT_TRUE(services->messages.isEmpty()) << services->messages.join("\n").toStdString();
  ASSERT_EQ(doc->Dim_Liste, 1);
  EXPECT_TRUE(doc->Liste_Objet[1]->isPointille);
  EXPECT_EQ(doc->drawing.Array_UndoData.Count(), undos + 1);

  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window, TestSupport::kWaitLimitMs));
  QCoreApplication::processEvents();
  const QImage shot = window->canvas()->grab().toImage();
  const double zoom = doc->display.Coef_Zoom;
  auto pixel = [&](double x, double y) {
    return shot.pixelColor(static_cast<int>(std::lround((x + doc->display.deltax) * zoom)),
                           static_cast<int>(std::lround((y + doc->display.deltay) * zoom)));
  };
  const QColor paper = pixel(170, 30);
  // Along the line's middle third: inked and bare stretches take turns.
  int turns = 0;
  bool inked = pixel(120, 60) != paper;
  for (double x = 120; x <= 220; x += 0.5) {
    const bool now = pixel(x, 60) != paper;
    if (now != inked) ++turns;
    inked = now;
  }
  EXPECT_GE(turns, 4);
}

// A busy script run from its button: after a moment its progress shows in
// a modal window, the drawing paints behind it, and Escape there stops the
// run between two statements; what it drew is one undo step, told. Ctrl+S
// pressed meanwhile waits for the run's end, and saves then. An Escape
// pressed before the run began plays no part, and a close of the drawing's
// window while a run goes on stops the run and keeps the window.
TEST_F(ScriptPaletteAppTest, ABusyScriptShowsItsProgressAndStopsAtEscape) {
  TScript busy;
  busy.FlRunImmediatly = true;
  busy.Source =
      "Add_Line(20, 60, 320, 60, 3, 7, False, False, False, 100)\n"
      "Dim i As Integer\nWhile True\n  i = i + 1\nWend\n";
  ASSERT_TRUE(ScriptFile::Write(folder + "/Busy", busy));
  Module1::Load_Scripts();
  Choose("WindowScript");
  ScriptToolsWindow* palette = ScriptToolsWindow::Existing();
  ASSERT_NE(palette, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(palette, TestSupport::kWaitLimitMs));
  const std::int64_t index = IndexOf("Busy");
  ASSERT_GE(index, 0);
  QTest::keyClick(window->canvas(), Qt::Key_Escape);

  struct Paints : QObject {
    int seen = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) ++seen;
      return false;
    }
  } paints;
  int steps = 0, paintedDuring = 0;
  QString title, text, saveNote;
  bool saveBeeped = false;
  Qt::WindowModality modality = Qt::NonModal;
  WorkStop::Stepped() = [&](WorkStop& work) {
    ++steps;
    WorkWindow* shown = ShownWorkWindow();
    ASSERT_NE(shown, nullptr);
    if (steps == 1) {
      title = shown->windowTitle();
      text = shown->Label1.Text();
      modality = shown->windowModality();
      window->canvas()->installEventFilter(&paints);
      window->canvas()->update();
    }
    if (steps == 2) {
      // A shortcut pressed meanwhile is told, not lost: a beep and a word.
      const int beeps = services->beeps;
      QTest::keyClick(work.Window(), Qt::Key_S, Qt::ControlModifier);
      saveBeeped = services->beeps == beeps + 1;
      saveNote = shown->Label2.Text();
    }
    if (steps == 3) {
      paintedDuring = paints.seen;
      QTest::keyClick(work.Window(), Qt::Key_Escape);
    }
  };
  const long undos = doc->drawing.Array_UndoData.Count();
  services->messages.clear();
  QTest::mouseClick(palette->Button(index), Qt::LeftButton, {}, QPoint(10, 10));
  WorkStop::Stepped() = nullptr;
  window->canvas()->removeEventFilter(&paints);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(title, "Running \"Busy\"");
  EXPECT_TRUE(saveBeeped);
  EXPECT_EQ(saveNote, "\"Save\" waits for the end of this work.");
  EXPECT_TRUE(text.endsWith("statements run. Escape stops it.")) << text.toStdString();
  EXPECT_EQ(modality, Qt::ApplicationModal);
  EXPECT_GT(paintedDuring, 0);
  ASSERT_EQ(services->messages.size(), 1);
  EXPECT_TRUE(services->messages[0].startsWith("The script was stopped at line "));
  EXPECT_TRUE(services->messages[0].endsWith(
      ": the drawing holds what it did before the stop, as one undo step."));
  EXPECT_TRUE(TestSupport::WaitFor([] { return ShownWorkWindow() == nullptr; }));
  // The Save takes its turn now (its dialog cancelled), not in a later run.
  EXPECT_TRUE(TestSupport::WaitFor([] { return !AppWorkProgress::CommandsWaiting(); }));
  EXPECT_EQ(services->messages.size(), 1);
  ASSERT_EQ(doc->Dim_Liste, 1);
  EXPECT_EQ(doc->drawing.Array_UndoData.Count(), undos + 1);
  Choose("EditUndo");
  EXPECT_EQ(doc->Dim_Liste, 0);

  // The window's close during the next run: refused, the run stopped.
  services->messages.clear();
  bool closed = true;
  WorkStop::Stepped() = [&](WorkStop&) {
    if (closed) closed = window->close();
  };
  QTest::mouseClick(palette->Button(index), Qt::LeftButton, {}, QPoint(10, 10));
  WorkStop::Stepped() = nullptr;
  EXPECT_FALSE(closed);
  EXPECT_TRUE(window->isVisible());
  ASSERT_EQ(services->messages.size(), 1);
  EXPECT_TRUE(services->messages[0].startsWith("The script was stopped at line "));
  EXPECT_EQ(doc->Dim_Liste, 1);

  // Ctrl+S during a run: the save is made once the run has ended (here by
  // its stop), with what the run drew, its dialog given a name. Ctrl+V,
  // which would paste over what the run drew, is told as not done.
  const QString saved = QDir(TestSupport::UserFoldersRoot()).filePath("ran.twkd");
  services->files = {saved};
  services->messages.clear();
  steps = 0;
  WorkStop::Stepped() = [&](WorkStop& work) {
    if (++steps == 2) {
      QTest::keyClick(work.Window(), Qt::Key_S, Qt::ControlModifier);
      QTest::keyClick(work.Window(), Qt::Key_V, Qt::ControlModifier);
    }
    if (steps == 3) QTest::keyClick(work.Window(), Qt::Key_Escape);
  };
  QTest::mouseClick(palette->Button(index), Qt::LeftButton, {}, QPoint(10, 10));
  WorkStop::Stepped() = nullptr;
  EXPECT_TRUE(TestSupport::WaitFor([&] { return static_cast<bool>(doc->file.MyFile); }));
  ASSERT_TRUE(doc->file.MyFile);
  EXPECT_EQ(doc->file.MyFile->absoluteFilePath(), saved);
  EXPECT_EQ(doc->Dim_Liste, 2);
  EXPECT_GT(QFileInfo(saved).size(), 0);
  EXPECT_TRUE(TestSupport::WaitFor([&] { return services->messages.size() >= 2; }));
  ASSERT_EQ(services->messages.size(), 2);
  EXPECT_TRUE(services->messages[0].startsWith("The script was stopped at line "));
  EXPECT_EQ(services->messages[1],
            "\"Paste\" was not done: the work changed the drawing after it was pressed.");
  EXPECT_EQ(doc->Dim_Liste, 2);
  EXPECT_FALSE(AppWorkProgress::CommandsWaiting());
  EXPECT_FALSE(Crashed());
}

// A command pressed during a run acts on what it was pressed for, or is
// told as not done: Cut with a line selected cuts nothing once the run has
// changed the selection (a run starts from none, and selects what it drew),
// neither the line nor the run's objects. Close then Save: the Save whose
// drawing went is told. A command still waiting when the program ends is
// told too.
TEST_F(ScriptPaletteAppTest, ACommandPressedDuringARunActsOnWhatItWasPressedFor) {
  const QString loop = "Dim i As Integer\nWhile True\n  i = i + 1\nWend\n";
  const QString drawsAndSelects =
      "Add_Line(20, 160, 320, 160, 3, 7, True, False, False, 100)\n" + loop;
  struct Case {
    const char* what;
    QString source;
    std::vector<QKeyCombination> keys;
    std::deque<int> answers;  // to the questions the commands ask
    bool drawingStays;
    std::int64_t objects;  // in the drawing afterwards
    QStringList told;      // after the run's own stop
  };
  const std::vector<Case> cases = {
      {"Cut over a run that drew and selected",
       drawsAndSelects,
       {Qt::ControlModifier | Qt::Key_X},
       {},
       true,
       2,
       {"\"Cut\" was not done: the work changed the drawing after it was pressed."}},
      {"Cut over a run that drew nothing",
       loop,
       {Qt::ControlModifier | Qt::Key_X},
       {},
       true,
       1,
       {"\"Cut\" was not done: the work changed the drawing after it was pressed."}},
      {"Close then Save",
       loop,
       {Qt::ControlModifier | Qt::Key_W, Qt::ControlModifier | Qt::Key_S},
       {2},  // Don't save
       false,
       0,
       {"\"Save\" was not done: its drawing was closed before its turn."}},
  };
  App().Event_DocumentCreated();  // a second window, so that a close ends nothing
  WDessin* other = Module1::FDessin;
  ASSERT_NE(other, doc);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget* button = RunButton(c.source);
    ASSERT_NE(button, nullptr);
    // A new drawing in front, its one line selected.
    QPointer<WDessinWindow> front = LinesInFront(1);
    ASSERT_NE(front, nullptr);
    WDessin* drawing = Module1::FDessin;

    services->messages.clear();
    services->answers = c.answers;
    int steps = 0;
    WorkStop::Stepped() = [&](WorkStop& work) {
      if (++steps == 2)
        for (const QKeyCombination keys : c.keys)
          QTest::keyClick(work.Window(), keys.key(), keys.keyboardModifiers());
      if (steps == 3) QTest::keyClick(work.Window(), Qt::Key_Escape);
    };
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10));
    WorkStop::Stepped() = nullptr;
    ASSERT_TRUE(TestSupport::WaitFor([] { return !AppWorkProgress::CommandsWaiting(); }));
    ASSERT_FALSE(services->messages.isEmpty());
    EXPECT_TRUE(services->messages[0].startsWith("The script was stopped at line "));
    EXPECT_EQ(services->messages.mid(1), c.told);
    ASSERT_EQ(!front.isNull() && front->isVisible(), c.drawingStays);
    if (c.drawingStays) {
      EXPECT_EQ(drawing->Dim_Liste, c.objects);
      front->CloseWindow();
    }
    services->answers.clear();
    QApplication::processEvents();
  }

  // Quit then Save: the program ends, and the Save is told.
  auto* last = dynamic_cast<WDessinWindow*>(&other->view());
  ASSERT_NE(last, nullptr);
  last->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(last, TestSupport::kWaitLimitMs));
  Choose("WindowScript");
  ScriptToolsWindow* palette = ScriptToolsWindow::Existing();
  ASSERT_NE(palette, nullptr);
  services->messages.clear();
  int steps = 0;
  WorkStop::Stepped() = [&](WorkStop& work) {
    if (++steps == 2) {
      QTest::keyClick(work.Window(), Qt::Key_Q, Qt::ControlModifier);
      QTest::keyClick(work.Window(), Qt::Key_S, Qt::ControlModifier);
    }
    if (steps == 3) QTest::keyClick(work.Window(), Qt::Key_Escape);
  };
  QTest::mouseClick(palette->Button(IndexOf("Run")), Qt::LeftButton, {}, QPoint(10, 10));
  WorkStop::Stepped() = nullptr;
  ASSERT_TRUE(TestSupport::WaitFor([] { return !AppWorkProgress::CommandsWaiting(); }));
  EXPECT_TRUE(App().HasEnded());
  ASSERT_EQ(services->messages.size(), 2);
  EXPECT_EQ(services->messages[1], "\"Save\" was not done: the program ended before its turn.");
  EXPECT_FALSE(Crashed());
}

// The keys stay on the script's button when the window system leaves the
// run's window without them: Escape typed there, in the palette the run's
// window blocks, stops the run as in the run's window.
TEST_F(ScriptPaletteAppTest, EscapeOnTheScriptsButtonStopsItsRun) {
  TScript busy;
  busy.FlRunImmediatly = true;
  busy.Source = "Dim i As Integer\nWhile True\n  i = i + 1\nWend\n";
  ASSERT_TRUE(ScriptFile::Write(folder + "/Busy", busy));
  Module1::Load_Scripts();
  Choose("WindowScript");
  ScriptToolsWindow* palette = ScriptToolsWindow::Existing();
  ASSERT_NE(palette, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(palette, TestSupport::kWaitLimitMs));
  const std::int64_t index = IndexOf("Busy");
  ASSERT_GE(index, 0);
  int steps = 0;
  bool modal = false;
  WorkStop::Stepped() = [&](WorkStop& work) {
    ++steps;
    modal = QApplication::activeModalWidget() == work.Window();
    if (steps == 2) QTest::keyClick(palette->Button(index), Qt::Key_Escape);
  };
  services->messages.clear();
  QTest::mouseClick(palette->Button(index), Qt::LeftButton, {}, QPoint(10, 10));
  WorkStop::Stepped() = nullptr;
  EXPECT_TRUE(modal);
  EXPECT_EQ(steps, 2);
  ASSERT_EQ(services->messages.size(), 1);
  EXPECT_TRUE(services->messages[0].startsWith("The script was stopped at line "))
      << services->messages[0].toStdString();
  EXPECT_TRUE(TestSupport::WaitFor([] { return ShownWorkWindow() == nullptr; }));
  EXPECT_FALSE(Crashed());
}

// A command's keys pressed at any moment of a run, its progress shown or
// not, never reach what the run drew: the command waits for the run's end
// and is told as not done, since the run changed the drawing after it was
// pressed (Cut and Delete would take the run's new objects, not the lines
// selected when they were pressed); one that acts on the drawing whole (a
// save) is done then. Keys given to the drawing during a run with no window
// (the window system hands them over at its end), before its progress shows
// (handed over as it shows), during its progress, typed in its progress
// window, or handed over after the run's stop while it takes its objects
// in: each the same.
TEST_F(ScriptPaletteAppTest, ACommandsKeysAtAnyMomentOfARunWaitForItsEndAndAreTold) {
  const QString adds =
      "Dim k As Integer\nFor k = 1 To 30\n"
      "  Add_Rect(10 * k, 200, 10 * k + 8, 240, 1, 7, 0, False, 100, 100)\nNext\n";
  const QString counts = "Dim i As Integer\nWhile i < 1000000\n  i = i + 1\nWend\n" + adds;
  enum class Given { ToTheDrawingLater, BeforeItsProgressShows, ToTheDrawing, InTheWorkWindow };
  struct Case {
    const char* what;
    const QString& source;
    Given given;
    QKeyCombination keys;
    QString note;  // in the progress window; none without one
    QString told;  // none: done, the drawing saved
  };
  const QString cutTold =
      "\"Cut\" was not done: the work changed the drawing after it was pressed.";
  const QString clearTold =
      "\"Clear\" was not done: the work changed the drawing after it was pressed.";
  const std::vector<Case> cases = {
      {"Ctrl+X in a short run",
       adds,
       Given::ToTheDrawingLater,
       Qt::ControlModifier | Qt::Key_X,
       {},
       cutTold},
      {"Delete in a short run",
       adds,
       Given::ToTheDrawingLater,
       QKeyCombination(Qt::Key_Delete),
       {},
       clearTold},
      {"Backspace in a short run",
       adds,
       Given::ToTheDrawingLater,
       QKeyCombination(Qt::Key_Backspace),
       {},
       clearTold},
      {"Ctrl+X to the drawing during the progress", counts, Given::ToTheDrawing,
       Qt::ControlModifier | Qt::Key_X, "\"Cut\" waits for the end of this work.", cutTold},
      {"Delete to the drawing during the progress", counts, Given::ToTheDrawing,
       QKeyCombination(Qt::Key_Delete), "\"Clear\" waits for the end of this work.", clearTold},
      {"Delete in the progress window", counts, Given::InTheWorkWindow,
       QKeyCombination(Qt::Key_Delete), "\"Clear\" waits for the end of this work.", clearTold},
      {"Ctrl+X handed over before the progress shows", counts, Given::BeforeItsProgressShows,
       Qt::ControlModifier | Qt::Key_X, "\"Cut\" waits for the end of this work.", cutTold},
      {"Ctrl+X handed over once the run stopped",
       counts,
       Given::ToTheDrawingLater,
       Qt::ControlModifier | Qt::Key_X,
       {},
       cutTold},
      {"Left arrow in a short run",
       adds,
       Given::ToTheDrawingLater,
       QKeyCombination(Qt::Key_Left),
       {},
       "\"Left arrow\" was not done: the work changed the drawing after it was pressed."},
      {"Down arrow to the drawing during the progress", counts, Given::ToTheDrawing,
       QKeyCombination(Qt::Key_Down), "\"Down arrow\" waits for the end of this work.",
       "\"Down arrow\" was not done: the work changed the drawing after it was pressed."},
      {"Shift+Left (Align left) in a short run",
       adds,
       Given::ToTheDrawingLater,
       Qt::ShiftModifier | Qt::Key_Left,
       {},
       "\"Left\" was not done: the work changed the drawing after it was pressed."},
      {"Ctrl+S in a short run",
       adds,
       Given::ToTheDrawingLater,
       Qt::ControlModifier | Qt::Key_S,
       {},
       {}},
  };
  const QString saved = QDir(TestSupport::UserFoldersRoot()).filePath("ran.twkd");
  const auto counting = Script::RunContext::New_Clock;
  const auto restore = qScopeGuard([&] {
    Script::RunContext::New_Clock = counting;
    WorkStop::Stepped() = nullptr;
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget* button = RunButton(c.source);
    ASSERT_NE(button, nullptr);
    // A new drawing in front, its four lines selected.
    QPointer<WDessinWindow> front = LinesInFront(4);
    ASSERT_NE(front, nullptr);
    WDessin* drawing = Module1::FDessin;

    QWidget* canvas = front->canvas();
    const QKeyCombination keys = c.keys;
    // Handed over from the event loop, as the window system hands over keys
    // pressed while the program was busy.
    auto later = [canvas, keys] {
      QTimer::singleShot(0, canvas, [canvas, keys] {
        QTest::keyClick(canvas, keys.key(), keys.keyboardModifiers());
      });
    };
    QString note;
    bool shown = false;
    if (c.source == adds || c.given == Given::BeforeItsProgressShows) {
      Script::RunContext::New_Clock = [counting, later] {
        return [inner = counting(), later]() mutable {
          const std::int64_t now = inner();
          if (now == 20) later();
          return now;
        };
      };
    }
    int steps = 0;
    WorkStop::Stepped() = [&](WorkStop& work) {
      shown = true;
      if (++steps != 2) return;
      if (c.given == Given::ToTheDrawingLater) {
        later();
        work.Ask();  // stopped before the events come in: they come at its end
        return;
      }
      if (c.given == Given::ToTheDrawing)
        QTest::keyClick(canvas, keys.key(), keys.keyboardModifiers());
      else if (c.given == Given::InTheWorkWindow)
        QTest::keyClick(work.Window(), keys.key(), keys.keyboardModifiers());
      if (WorkWindow* w = ShownWorkWindow()) note = w->Label2.Text();
      QTest::keyClick(work.Window(), Qt::Key_Escape);
    };
    services->messages.clear();
    services->files = {saved};
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10));
    Script::RunContext::New_Clock = counting;
    WorkStop::Stepped() = nullptr;
    ASSERT_TRUE(TestSupport::WaitFor([] { return !AppWorkProgress::CommandsWaiting(); }));
    QApplication::processEvents();
    EXPECT_EQ(shown, c.source == counts);
    EXPECT_EQ(note, c.note);
    QStringList told = services->messages;
    if (!told.isEmpty() && told[0].startsWith("The script was stopped at line ")) told.pop_front();
    if (c.told.isEmpty()) {
      EXPECT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
      ASSERT_TRUE(drawing->file.MyFile);
      EXPECT_EQ(drawing->file.MyFile->absoluteFilePath(), saved);
    } else {
      EXPECT_EQ(told, QStringList{c.told});
    }
    services->files.clear();
    // The lines and whatever the run drew are all there.
    const std::int64_t drawn = c.source == adds ? 30 : 0;
    ASSERT_TRUE(front);
    EXPECT_EQ(drawing->Dim_Liste, 4 + drawn);
    services->answers = {2};  // Don't save
    front->CloseWindow();
    QApplication::processEvents();
  }
  EXPECT_FALSE(Crashed());
}

// The editor opened by "+" with a script typed and its run mode chosen, as
// the user types them; the editor.
ScriptEditWindow* TypedScript(ScriptToolsWindow& palette, const QString& text) {
  QTest::mouseClick(palette.PlusButton(), Qt::LeftButton);
  ScriptEditWindow* editor = ScriptEditWindow::Existing();
  if (!editor) return nullptr;
  auto* source = editor->findChild<QPlainTextEdit*>("EditField1");
  source->setFocus();
  const QStringList lines = text.split('\n');
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (i > 0) QTest::keyClick(source, Qt::Key_Return);
    QTest::keyClicks(source, lines[i]);
  }
  QTest::mouseClick(editor->findChild<QRadioButton*>("Immediatly"), Qt::LeftButton);
  return editor;
}

QString SourceShown() {
  ScriptEditWindow* editor = ScriptEditWindow::Existing();
  return editor ? editor->findChild<QPlainTextEdit*>("EditField1")->toPlainText() : QString();
}

// Every way the editor's script goes (Escape, its Close button, the title
// bar's close, New, Edit, another script opened by Ctrl-click) asks about a
// changed one first: Cancel goes back to it whole, run mode included; Don't
// save lets it go. The question is the drawings' own.
TEST_F(ScriptPaletteAppTest, EveryWayTheEditorsScriptGoesAsksAboutAChangedOneFirst) {
  Choose("WindowScript");
  ScriptToolsWindow* palette = ScriptToolsWindow::Existing();
  ASSERT_NE(palette, nullptr);
  const std::int64_t door = IndexOf("Door");
  ASSERT_GE(door, 0);
  const QString typed = "Dim n As Integer\nn = 3";
  struct Way {
    const char* what;
    std::function<void(ScriptEditWindow&)> leave;
    QString question;
    bool closes;
    QString sourceAfter;  // what it shows once let go, when the editor stays
  };
  const std::vector<Way> ways = {
      {"Escape",
       [](ScriptEditWindow& e) {
         QTest::keyClick(e.findChild<QPlainTextEdit*>("EditField1"), Qt::Key_Escape);
       },
       "Do you want to save the changes to \"untitled script\" before closing?",
       true,
       {}},
      {"Close button",
       [](ScriptEditWindow& e) {
         QTest::mouseClick(e.findChild<QPushButton*>("CloseButton"), Qt::LeftButton);
       },
       "Do you want to save the changes to \"untitled script\" before closing?",
       true,
       {}},
      {"title bar",
       [](ScriptEditWindow& e) { e.close(); },
       "Do you want to save the changes to \"untitled script\" before closing?",
       true,
       {}},
      {"New",
       [](ScriptEditWindow& e) {
         QTest::mouseClick(e.findChild<QPushButton*>("PushButton4"), Qt::LeftButton);
       },
       "Do you want to save the changes to \"untitled script\" before starting a new script?",
       false, ""},
      {"Edit",
       [this](ScriptEditWindow& e) {
         services->files = {folder + "/Door"};
         QTest::mouseClick(e.findChild<QPushButton*>("PushButton3"), Qt::LeftButton);
       },
       "Do you want to save the changes to \"untitled script\" before editing another script?",
       false, "Add_Arc"},
      {"Ctrl-click on a script",
       [&](ScriptEditWindow&) {
         services->modifiers.command = true;
         QTest::mouseClick(palette->Button(door), Qt::LeftButton, Qt::ControlModifier,
                           QPoint(10, 10));
         services->modifiers.command = false;
       },
       "Do you want to save the changes to \"untitled script\" before editing another script?",
       false, "Add_Arc"},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    ScriptEdit::Close();
    ScriptEditWindow* editor = TypedScript(*palette, typed);
    ASSERT_NE(editor, nullptr);
    const QPointer<ScriptEditWindow> held(editor);
    services->questions.clear();
    services->buttonSets.clear();
    services->answers = {1};  // Cancel: back to the script
    way.leave(*editor);
    QApplication::processEvents();
    ASSERT_EQ(services->questions, QStringList{way.question});
    EXPECT_EQ(services->buttonSets[0], (QStringList{"Save", "Cancel", "Don't save"}));
    ASSERT_TRUE(held && held->isVisible());
    EXPECT_EQ(SourceShown(), typed);
    EXPECT_TRUE(held->findChild<QRadioButton*>("Immediatly")->isChecked());

    services->answers = {2};  // Don't save
    way.leave(*editor);
    QApplication::processEvents();
    EXPECT_EQ(services->questions.size(), 2);
    if (way.closes) {
      EXPECT_TRUE(!held || !held->isVisible());
      EXPECT_EQ(ScriptEdit::Existing(), nullptr);
      EXPECT_FALSE(Module1::mScriptTools->FlEditScrip);
    } else {
      ASSERT_TRUE(held && held->isVisible());
      if (way.sourceAfter.isEmpty())
        EXPECT_TRUE(SourceShown().isEmpty());
      else
        EXPECT_TRUE(SourceShown().contains(way.sourceAfter)) << SourceShown().toStdString();
      // What it shows now is unchanged: it goes without a word.
      services->questions.clear();
      held->close();
      QApplication::processEvents();
      EXPECT_TRUE(services->questions.isEmpty());
      EXPECT_EQ(ScriptEdit::Existing(), nullptr);
    }
  }
  EXPECT_FALSE(Crashed());
}

// No question for a script as it was shown, saved or read: a fresh editor,
// text typed and typed away, a script just saved. A changed one answered
// Save is written and goes; its save dialog dismissed, it stays. Run...
// hides it and the run's end shows it again, still asked about. A Quit asks
// before anything closes: Cancel keeps the program and its drawing.
TEST_F(ScriptPaletteAppTest, AScriptAsItWasGoesAtOnceAndOneAnsweredSaveIsWritten) {
  Choose("WindowScript");
  ScriptToolsWindow* palette = ScriptToolsWindow::Existing();
  ASSERT_NE(palette, nullptr);
  auto escape = [] {
    QTest::keyClick(ScriptEditWindow::Existing()->findChild<QPlainTextEdit*>("EditField1"),
                    Qt::Key_Escape);
    QApplication::processEvents();
  };
  services->questions.clear();
  QTest::mouseClick(palette->PlusButton(), Qt::LeftButton);
  escape();
  EXPECT_EQ(ScriptEdit::Existing(), nullptr);
  ASSERT_NE(TypedScript(*palette, "ab"), nullptr);
  // The run mode chosen back, the text erased: as it was shown.
  QTest::mouseClick(ScriptEditWindow::Existing()->findChild<QRadioButton*>("afterclicanddrag"),
                    Qt::LeftButton);
  QTest::keyClick(ScriptEditWindow::Existing()->findChild<QPlainTextEdit*>("EditField1"),
                  Qt::Key_Backspace);
  QTest::keyClick(ScriptEditWindow::Existing()->findChild<QPlainTextEdit*>("EditField1"),
                  Qt::Key_Backspace);
  escape();
  EXPECT_EQ(ScriptEdit::Existing(), nullptr);
  EXPECT_TRUE(services->questions.isEmpty());

  // Save answered, its dialog dismissed: kept. Given a name: written, gone.
  const QString saved = folder + "/Typed";
  ASSERT_NE(TypedScript(*palette, "Beep"), nullptr);
  services->answers = {0};
  services->files.clear();
  escape();
  ASSERT_NE(ScriptEditWindow::Existing(), nullptr);
  EXPECT_TRUE(ScriptEditWindow::Existing()->isVisible());
  EXPECT_FALSE(QFileInfo::exists(saved));
  services->answers = {0};
  services->files = {saved};
  escape();
  EXPECT_EQ(ScriptEdit::Existing(), nullptr);
  TScript read;
  ASSERT_EQ(ScriptFile::ReadFile(saved, read, ScriptFile::SourceForm::Raw),
            ScriptFile::ReadResult::Read);
  EXPECT_EQ(read.Source.trimmed(), "Beep");
  EXPECT_TRUE(read.FlRunImmediatly);
  EXPECT_EQ(services->questions.size(), 2);

  // Saved by its button: as it was, so it goes without a word.
  ASSERT_NE(TypedScript(*palette, "Beep"), nullptr);
  services->files = {saved};
  QTest::mouseClick(ScriptEditWindow::Existing()->findChild<QPushButton*>("PushButton2"),
                    Qt::LeftButton);
  services->questions.clear();
  escape();
  EXPECT_EQ(ScriptEdit::Existing(), nullptr);
  EXPECT_TRUE(services->questions.isEmpty());

  // Run...: hidden for the run, shown at its end with the typed script.
  const QString line = "Add_Line(20, 60, 320, 60, 3, 7, False, False, False, 100)";
  ASSERT_NE(TypedScript(*palette, line), nullptr);
  QTest::mouseClick(ScriptEditWindow::Existing()->findChild<QPushButton*>("PushButton1"),
                    Qt::LeftButton);
  EXPECT_EQ(doc->Dim_Liste, 1);
  ASSERT_NE(ScriptEditWindow::Existing(), nullptr);
  EXPECT_TRUE(ScriptEditWindow::Existing()->isVisible());
  services->answers = {1};
  escape();
  EXPECT_EQ(services->questions.size(), 1);
  EXPECT_EQ(SourceShown(), line);

  // Quit: asked first; kept, the program and its drawing go on. Hidden, the
  // editor comes to the front for the question.
  ScriptEditWindow::Existing()->hide();
  services->answers = {1};
  ItemOf(window, "FileQuit")->trigger();
  EXPECT_FALSE(Module1::fl_AppIsQuitting);
  EXPECT_EQ(Drawings().size(), 1);
  ASSERT_EQ(services->questions.size(), 2);
  EXPECT_EQ(services->questions[1],
            "Do you want to save the changes to \"untitled script\" before quitting?");
  EXPECT_TRUE(ScriptEditWindow::Existing()->isVisible());
  services->answers = {2, 2};  // the script, then the drawing the run drew in
  ItemOf(window, "FileQuit")->trigger();
  EXPECT_TRUE(App().HasEnded());
  EXPECT_TRUE(Drawings().isEmpty());
  EXPECT_FALSE(Crashed());
}

}  // namespace

// Five hundred scripts: the palette is no taller than its screen's room,
// the "+" button stays at its top, and the buttons scroll beneath it, the
// last one reachable and clicked like the first.
TEST_F(ScriptPaletteAppTest, ManyScriptsScrollWithinTheScreenUnderThePlusButton) {
  QFile door(folder + "/Door");
  ASSERT_TRUE(door.open(QIODevice::ReadOnly));
  const QByteArray source = door.readAll();
  for (int i = 0; i < 500; ++i) {
    QByteArray copy = source;
    copy.replace("\nDoor\n", "\nDoor " + QByteArray::number(i) + "\n");
    WriteTestFile(folder + QString("/Door %1").arg(i), copy);
  }
  Module1::Load_Scripts();
  ASSERT_GT(Module1::Tab_Script.Count(), 500);
  Choose("WindowScript");
  ScriptToolsWindow* palette = ScriptToolsWindow::Existing();
  ASSERT_NE(palette, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(palette, TestSupport::kWaitLimitMs));
  const QRect room = palette->screen()->availableGeometry();
  EXPECT_TRUE(room.contains(palette->frameGeometry()));
  EXPECT_LT(palette->height(), ScriptTools::ContentHeight(Module1::Tab_Script.Count()));
  EXPECT_TRUE(palette->Scrolls());
  EXPECT_TRUE(palette->PlusButton()->isVisibleTo(palette));
  EXPECT_EQ(palette->PlusButton()->mapTo(palette, QPoint(0, 0)), QPoint(12, 3));

  // The Door copy furthest down the strip: a door is armed, not run.
  std::int64_t last = -1;
  for (long i = 0; i <= Module1::Tab_Script.LastIndex(); ++i)
    if (Module1::Tab_Script[i]->NameScript.startsWith("Door ")) last = i;
  ASSERT_GT(last, 400);
  QWidget* button = palette->Button(last);
  ASSERT_NE(button, nullptr);
  palette->Strip()->ensureWidgetVisible(button);
  QApplication::processEvents();
  const QPoint inPalette = button->mapTo(palette, QPoint(10, 10));
  EXPECT_TRUE(palette->rect().contains(inPalette));
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_TRUE(Module1::mScriptTools->IsPressed(last));
}
