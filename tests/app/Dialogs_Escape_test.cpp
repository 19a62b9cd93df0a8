// Every kind of dialog the program opens ends at Escape, and at the
// window's close request (Alt+F4), as at its Cancel: the window goes and
// nothing changes, neither the drawing, its undo history, the settings and
// tables the preferences keep, nor the windows open. Each row opens its
// dialog where a user opens it.
#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <functional>

#include "app/AppFixture.h"
#include "app/Module1_Open.h"
#include "app/Module1_RecentFiles.h"
#include "core/Module1.h"
#include "core/Preferences.h"
#include "dialogs/DialogFindReplaceWindow.h"
#include "document/Layer.h"
#include "document/WDessin.h"
#include "fileformat/DocumentFile.h"
#include "support/Building.h"
#include "support/TestSupport.h"

namespace {

class DialogsEscapeApp : public ToolPaletteAppFixture {
 protected:
  void SetUp() override {
    ToolPaletteAppFixture::SetUp();
    if (HasFatalFailure()) return;
    Module1::fl_AttirExt = Module1::fl_AttirCentre = Module1::fl_AttirGrille = false;
    Module1::fl_AttirInters = Module1::fl_AttirPerp = Module1::fl_AttirTang = false;
    // A line and a rectangle, both selected, and a hidden second layer.
    TestSupport::Building(*doc)->Add_Line(20, 20, 120, 20, ObjectStyle{.width = 1});
    TestSupport::Building(*doc)->Add_Rect(40, 60, 140, 120, ObjectStyle{.width = 1});
    doc->Hierarchise_Objets(1);
    doc->New_Layer(false, true);
    doc->drawing.Tab_Layers[1]->Fl_Visible = false;
    doc->Select_All();
  }

  // What Cancel leaves as it was.
  QByteArray State() {
    QBuffer drawing;
    drawing.open(QIODevice::WriteOnly);
    // The time spent on the drawing, which the clock moves, is left out.
    const auto elapsed = doc->file.Elapsed_Time;
    doc->file.Elapsed_Time = 0;
    EXPECT_TRUE(DocumentFile::Write_Document(*doc, drawing, false));
    doc->file.Elapsed_Time = elapsed;
    return Preferences::Preferences_Text() + Preferences::OpenRecent_Text() + drawing.data() +
           QByteArray::number(doc->drawing.Array_UndoData.Count()) + " " +
           QByteArray::number(Drawings().size());
  }

  // The first modal dialog of what open does is shown and ended by Escape
  // (or by its close request); the dialog's title, empty when none came,
  // and in shown what Cancel leaves as it was, as the dialog came.
  QString EndFirstDialog(const std::function<void()>& open, bool escape, QByteArray& shown) {
    QString title;
    bool ended = false;
    services->onModal = [&](QDialog& box) {
      if (!title.isEmpty()) return;  // a dialog after the first is left to its default
      title = box.windowTitle();
      // What the command did before its dialog came is not the dialog's.
      shown = State();
      box.show();
      EXPECT_TRUE(QTest::qWaitForWindowExposed(&box, TestSupport::kWaitLimitMs));
      if (escape) {
        QWidget* target = box.focusWidget() ? box.focusWidget() : &box;
        QTest::keyClick(target, Qt::Key_Escape);
      } else {
        box.close();
      }
      // A window that deletes itself once closed (the about box) is gone.
      const QPointer<QDialog> shown(&box);
      ended = TestSupport::WaitFor([&] { return !shown || !shown->isVisible(); });
    };
    open();
    services->onModal = nullptr;
    EXPECT_TRUE(ended) << title.toStdString() << (escape ? ": Escape" : ": close");
    return title;
  }

  QAction* MenuEntry(const char* menu, const QString& text) {
    for (QAction* a : MenuBar::Item(menu)->menu()->actions())
      if (a->text() == text) return a;
    ADD_FAILURE() << "no entry " << text.toStdString();
    return nullptr;
  }

  QTemporaryDir dir;
};

class DialogsEscape;

struct DialogRow {
  const char* name;
  const char* title;  // the window title seen
  std::function<void(DialogsEscape&)> open;
};

class DialogsEscape : public DialogsEscapeApp, public ::testing::WithParamInterface<DialogRow> {
 public:
  void Choose(const char* item) { DialogsEscapeApp::Choose(item); }
  bool Options(Tool::Id tool) {
    return AskOptions(
        tool, services->onModal ? services->onModal : [](QDialog&) {});
  }
  QAction* Entry(const char* menu, const QString& text) { return MenuEntry(menu, text); }
  QString Dir() const { return dir.path(); }
  WDessin* Doc() const { return doc; }
  WDessinWindow* DrawingWindow() const { return window; }
  QWindow* Window() const { return Win(); }
  QPoint Point(double x, double y) const { return At(x, y); }
  ScriptedServices& Ui() { return *services; }
};

TEST_P(DialogsEscape, EndsAsCancelAtEscapeAndAtTheCloseRequest) {
  const DialogRow& row = GetParam();
  for (const bool escape : {true, false}) {
    SCOPED_TRACE(escape ? "Escape" : "close request");
    // A window closed for good goes as the event loop would let it go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QByteArray before;
    const QString title = EndFirstDialog([&] { row.open(*this); }, escape, before);
    EXPECT_EQ(title.toStdString(), row.title);
    const QByteArray after = State();
    if (after != before) {
      // The first line that changed, to say what the dialog changed.
      const QList<QByteArray> a = before.split('\n'), b = after.split('\n');
      qsizetype k = 0;
      while (k < a.size() && k < b.size() && a[k] == b[k]) ++k;
      ADD_FAILURE() << "changed at line " << k << " (after \"" << a.value(k - 1).toStdString()
                    << "\"): \"" << a.value(k).toStdString() << "\" became \""
                    << b.value(k).toStdString() << "\"";
    }
    // No window of the dialog is left up.
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* d = qobject_cast<QDialog*>(w)) {
        EXPECT_FALSE(d->isVisible()) << d->windowTitle().toStdString();
      }
    }
  }
  EXPECT_FALSE(Crashed());
}

const DialogRow kDialogRows[] = {
    {"Arrows", "Arrows...", [](DialogsEscape& t) { t.Choose("EditArrow"); }},
    {"Dashes", "Dashes...", [](DialogsEscape& t) { t.Choose("EditDottedlines"); }},
    {"LineThickness", "Line thickness...",
     [](DialogsEscape& t) { t.Choose("EditLinesthickness"); }},
    {"TextSizes", "Text sizes...", [](DialogsEscape& t) { t.Choose("EditTextSizes"); }},
    {"FontSelection", "Font selection...", [](DialogsEscape& t) { t.Choose("EditFontMenu"); }},
    {"ParallelsSettings", "Parallels...", [](DialogsEscape& t) { t.Choose("EditParallels"); }},
    {"HatchSet", "Hatches...", [](DialogsEscape& t) { t.Choose("EditHatch"); }},
    {"TextureSet", "Textures...", [](DialogsEscape& t) { t.Choose("EditTextures"); }},
    {"Preferences", "Preferences...", [](DialogsEscape& t) { t.Choose("EditPref"); }},
    {"DrawingSize", "Drawing size...", [](DialogsEscape& t) { t.Choose("EditDrawingsize"); }},
    {"SelectSpecial", "Special select...", [](DialogsEscape& t) { t.Choose("EditSelectSpecial"); }},
    {"PasteSpecial", "Paste special...",
     [](DialogsEscape& t) {
       t.Choose("EditCopy");
       t.Choose("EditPasteSpecial");
     }},
    {"MoveAndDuplicate", "Duplicate and move...",
     [](DialogsEscape& t) { t.Choose("ActionMoveandDuplicate"); }},
    {"Rotate", "Rotation...", [](DialogsEscape& t) { t.Choose("ActionRotate"); }},
    {"Scale", "Resize...", [](DialogsEscape& t) { t.Choose("ActionScale"); }},
    {"Parallels", "Parallels...", [](DialogsEscape& t) { t.Choose("ActionParallels"); }},
    {"HatchTheSelection", "Hatches...", [](DialogsEscape& t) { t.Choose("ActionHachures"); }},
    {"TextureTheSelection", "Textures...", [](DialogsEscape& t) { t.Choose("ActionTextures"); }},
    {"CutLinesByShapes", "Cut lines with object...",
     [](DialogsEscape& t) { t.Choose("ActionCutlinesWRO"); }},
    {"CutLinesWithLines", "Cut lines with lines...",
     [](DialogsEscape& t) { t.Choose("ActionCutlineswithlines"); }},
    {"Divide", "Divide...", [](DialogsEscape& t) { t.Choose("ActionDivise"); }},
    {"ConvertALoneLine", "Convert to polygon",
     [](DialogsEscape& t) {
       t.Doc()->Deselect_All(false);
       t.Doc()->Selectionne_Objet(1, false);
       t.Choose("ActionConverttopolygon");
     }},
    {"About", "About Tarnwick...", [](DialogsEscape& t) { t.Choose("AppleAbout"); }},
    {"TextSizeOther", "Size", [](DialogsEscape& t) { t.Entry("TextSize", "Other...")->trigger(); }},
    {"NumberOfRecentFiles", "Open recent",
     [](DialogsEscape& t) {
       QMenu* recent = Module1::OpenRecentMenu(t.DrawingWindow()->menuBar());
       for (QAction* a : recent->actions())
         if (a->text() == "Number of files...") a->trigger();
     }},
    {"DxfImportOptions", "Options DWG-DXF",
     [](DialogsEscape&) {
       Module1::Do_OpenFile(TestSupport::Fixture("dxf/floorplan_rounded.dxf"));
     }},
    {"DxfExportOptions", "Options DWG-DXF",
     [](DialogsEscape& t) {
       const QString path = t.Dir() + "/out.dxf";
       t.Ui().files.push_back(path);
       t.Choose("SaveasDXFfile");
       EXPECT_FALSE(QFileInfo::exists(path));
     }},
    {"Origin", "Point of origin", [](DialogsEscape& t) { t.Doc()->Originator_MouseUp(200, 200); }},
    {"MovePoints", "Move points",
     [](DialogsEscape& t) {
       t.Doc()->Deselect_All(false);
       t.Ui().ticks += 60;
       QTest::mousePress(t.Window(), Qt::LeftButton, {}, t.Point(130, 40));
       t.Ui().ticks += 36;
       QTest::mouseMove(t.Window(), t.Point(150, 80));
       QTest::mouseMove(t.Window(), t.Point(160, 140));
       QTest::mouseRelease(t.Window(), Qt::LeftButton, Qt::AltModifier, t.Point(160, 140));
     }},
    {"DimensionOptions", "Preferences dimensions",
     [](DialogsEscape& t) { EXPECT_TRUE(t.Options(Tool::DimensionSingle)); }},
    {"ConstraintAngles", "Constraint angles...",
     [](DialogsEscape& t) { EXPECT_TRUE(t.Options(Tool::ConstrainedLine)); }},
    {"CutExtendOptions", "Cut lines",
     [](DialogsEscape& t) { EXPECT_TRUE(t.Options(Tool::CutExtend)); }},
    {"ParallelTool", "Parallels...",
     [](DialogsEscape& t) { EXPECT_TRUE(t.Options(Tool::Parallels)); }},
    {"LeaderText", "Text with line",
     [](DialogsEscape& t) { EXPECT_TRUE(t.Options(Tool::TextWithLine)); }},
    {"RegularPolygon", "Regular polygon",
     [](DialogsEscape& t) { EXPECT_TRUE(t.Options(Tool::RegularPolygon)); }},
    {"Vectorize", "Pencil tool", [](DialogsEscape& t) { EXPECT_TRUE(t.Options(Tool::Pencil)); }},
    {"Chamfer", "Chamfer options", [](DialogsEscape& t) { EXPECT_TRUE(t.Options(Tool::Chamfer)); }},
    {"Fillet", "Fillet options", [](DialogsEscape& t) { EXPECT_TRUE(t.Options(Tool::Fillet)); }},
    {"Scissors", "Scissors tool option",
     [](DialogsEscape& t) { EXPECT_TRUE(t.Options(Tool::Scissors)); }},
    {"ComposedLineModels", "Composite Lines",
     [](DialogsEscape& t) { EXPECT_TRUE(t.Options(Tool::ComposedLine)); }},
};

INSTANTIATE_TEST_SUITE_P(EveryKind, DialogsEscape, ::testing::ValuesIn(kDialogRows),
                         [](const ::testing::TestParamInfo<DialogRow>& info) {
                           return std::string(info.param.name);
                         });

// The find window, which stays beside the drawing, closes at Escape too.
TEST_F(DialogsEscapeApp, TheFindWindowClosesAtEscape) {
  Choose("MTextFind");
  QPointer<DialogFindReplaceWindow> find = DialogFindReplaceWindow::Current();
  ASSERT_NE(find, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(find, TestSupport::kWaitLimitMs));
  find->activateWindow();
  QWidget* target = find->focusWidget() ? find->focusWidget() : find.data();
  QTest::keyClick(target, Qt::Key_Escape);
  EXPECT_TRUE(TestSupport::WaitFor([&] { return !find || !find->isVisible(); }));
}

}  // namespace

namespace {

// Tab runs through the arrow editor as it is laid out: the kinds from top
// to bottom, the numbers and "filled" from top to bottom, Apply, Close;
// the first number has the focus at the opening.
TEST_F(DialogsEscapeApp, TheArrowEditorsTabFollowsItsLayout) {
  QStringList visited;
  services->onModal = [&](QDialog& box) {
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box, TestSupport::kWaitLimitMs));
    for (int i = 0; i < 16 && QApplication::focusWidget(); ++i) {
      visited << QApplication::focusWidget()->objectName();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  };
  Choose("EditArrow");
  // The kind buttons form one group: Tab enters it at the button that is
  // on (the first head is an oval), the arrow keys move within it; the
  // angle, which an oval has not, is passed over.
  const QStringList round{"dim1EditField", "dim2EditField", "nombreEditField", "deltaEditField",
                          "CB_filled",     "PushButton1",   "PushButton3",     "RB_ovale"};
  EXPECT_EQ(visited, round + round);
}

// The count dialog of the recent files shows its label and its range whole,
// in their font, beside the field; Alt+F4 (the close request) leaves the
// count as it was.
TEST_F(DialogsEscapeApp, TheRecentFilesCountShowsItsWordsWhole) {
  services->onModal = [&](QDialog& box) {
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box, TestSupport::kWaitLimitMs));
    auto* label = box.findChild<QLabel*>("Label1");
    auto* equals = box.findChild<QLabel*>("Label3");
    auto* field = box.findChild<QLineEdit*>("TextField1");
    auto* range = box.findChild<QLabel*>("Label2");
    ASSERT_TRUE(label && equals && field && range);
    EXPECT_EQ(label->text(), "Number of files");
    for (QLabel* l : {label, equals, range})
      EXPECT_GE(l->width(), l->sizeHint().width()) << l->text().toStdString();
    EXPECT_LE(label->geometry().right(), equals->x());
    EXPECT_LE(equals->geometry().right(), field->x());
    EXPECT_LE(field->geometry().right(), range->x());
    EXPECT_LE(range->geometry().right(), box.width());
    field->setText("3");
    box.close();
  };
  const std::int64_t count = Module1::nbFilesOpenR;
  for (QAction* a : Module1::OpenRecentMenu(window->menuBar())->actions())
    if (a->text() == "Number of files...") a->trigger();
  EXPECT_EQ(services->modals.count("Open recent"), 1);
  EXPECT_EQ(Module1::nbFilesOpenR, count);
}

}  // namespace
