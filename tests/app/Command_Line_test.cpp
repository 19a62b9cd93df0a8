// The command line under the canvas, typed through its real fields.
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include "AppFixture.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Rect.h"

namespace {

class CommandLineWindowTest : public DrawingAppFixture {
 protected:
  void SetUp() override {
    DrawingAppFixture::SetUp();
    if (HasFatalFailure()) return;
    // Lengths typed in pixels at scale 1 from the corner.
    Data_Prefs& p = *doc->w_Data_Prefs;
    p.unite = -1;
    p.echelle = 1;
    for (const Ref<Layer>& layer : doc->Tab_Layers) layer->Scale = 1;
    doc->dx_origine = 0;
    doc->dy_origine = 0;
    Choose("WindowsCommandLine");
    ASSERT_TRUE(Field(0)->isVisible());
  }

  QLineEdit* Field(int i) const {
    return window->findChild<QLineEdit*>(QString("Command_Input(%1)").arg(i));
  }
  QString Captions() const {
    QStringList out;
    for (int i = 0; i < 9; ++i) {
      const QString t = window->findChild<QLabel*>(QString("data_Labels(%1)").arg(i))->text();
      if (!t.isEmpty()) out << t;
    }
    return out.join(' ');
  }
  QString Enabled() const {
    QString out;
    for (int i = 0; i < 9; ++i) out += Field(i)->isEnabled() ? '1' : '0';
    return out;
  }
  void ChooseTool(int n) const { Module1::mTools_Palette->DoSelectTools(Tool::FromNumber(n)); }
  void Type(int i, const char* text) const { QTest::keyClicks(Field(i), text); }
  void Key(int i, Qt::Key key, Qt::KeyboardModifiers m = {}) const {
    QTest::keyClick(Field(i), key, m);
  }
};

TEST_F(CommandLineWindowTest, ToolsPrepareTheirCommandAndModesCycle) {
  ChooseTool(3);
  EXPECT_EQ(window->findChild<QLabel*>("Command_Label")->text(), "Rect");
  EXPECT_EQ(Captions(), "x1 y1 x2 y2 WL CL CB");
  EXPECT_EQ(Enabled(), "111111100");
  EXPECT_EQ(QApplication::focusWidget(), Field(0));
  // "l" is no mode of a rectangle: used up, nothing typed.
  Key(2, Qt::Key_L);
  EXPECT_EQ(Field(2)->text(), "");
  EXPECT_EQ(Captions(), "x1 y1 x2 y2 WL CL CB");

  ChooseTool(2);
  EXPECT_EQ(Captions(), "x1 y1 x2 y2 WL CL");
  Key(2, Qt::Key_Left);
  EXPECT_EQ(Captions(), "x1 y1 L A WL CL");
  Key(2, Qt::Key_Left);
  EXPECT_EQ(Captions(), "x1 y1 dx dy WL CL");
  Key(2, Qt::Key_Right);
  Key(2, Qt::Key_Right);
  EXPECT_EQ(Captions(), "x1 y1 x2 y2 WL CL");
  // Tab from the last field the line uses goes back to the first.
  Field(5)->setFocus();
  Key(5, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), Field(0));
  Key(0, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), Field(1));

  auto* popup = window->findChild<QComboBox*>("PopupMenu1");
  emit popup->activated(popup->findText("Arc"));
  EXPECT_EQ(Module1::mTools_Palette->Tool_Selected, Tool::FromNumber(6));
  EXPECT_EQ(popup->currentIndex(), -1);
  EXPECT_EQ(Captions(), "xc yc r ad aa WL CL CB");
}

TEST_F(CommandLineWindowTest, ReturnCreatesTheTypedShapesOneAfterTheOther) {
  ChooseTool(3);
  Type(0, "0");
  Key(0, Qt::Key_Tab);
  Type(1, "0");
  Key(1, Qt::Key_Tab);
  Type(2, "50");
  const long steps = doc->Array_UndoData.Count();
  Key(2, Qt::Key_Return);
  ASSERT_EQ(doc->Dim_Liste, 1);
  auto& rect = dynamic_cast<Objet_Rect&>(*doc->Liste_Objet[1]);
  EXPECT_EQ(rect.LPointsX[0], 0);
  EXPECT_EQ(rect.LPointsY[0], 0);
  EXPECT_EQ(rect.LPointsX[1], 50);
  EXPECT_EQ(rect.LPointsY[1], 50);
  EXPECT_FALSE(rect.isRempli);
  EXPECT_TRUE(rect.isSelected);
  EXPECT_EQ(doc->Array_UndoData.Count(), steps + 1);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(Field(i)->text(), "") << i;
  EXPECT_EQ(QApplication::focusWidget(), Field(0));

  ChooseTool(2);
  Type(0, "=");
  Type(1, "=");
  Type(2, "100");
  Key(3, Qt::Key_Return);
  ASSERT_EQ(doc->Dim_Liste, 2);
  auto& line = dynamic_cast<Objet_Line&>(*doc->Liste_Objet[2]);
  EXPECT_EQ(line.LPointsX[0], 50);
  EXPECT_EQ(line.LPointsY[0], 50);
  EXPECT_EQ(line.LPointsX[1], 100);
  EXPECT_EQ(line.LPointsY[1], 100);

  // Backspace in an empty field is the window's: the selected line goes.
  Key(0, Qt::Key_Backspace);
  EXPECT_EQ(doc->Dim_Liste, 1);
  EXPECT_FALSE(Crashed());
}

TEST_F(CommandLineWindowTest, CommandAInAnEmptyFieldSelectsTheDrawing) {
  doc->Do_Command_Line("Rect 0 0 10 10");
  doc->Do_Command_Line("Rect 20 0 10 10");
  ChooseTool(3);
  Key(0, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(doc->NbSelected, 2);
  EXPECT_EQ(Field(0)->text(), "");
}

// After Return the caret is back in x1: the menus' keys reach the menus from
// there (undo, redo, duplicate), not the field's own text undo.
TEST_F(CommandLineWindowTest, MenuKeysReachTheMenusFromTheFields) {
  ChooseTool(2);
  Type(0, "2");
  Key(0, Qt::Key_Tab);
  Type(1, "3");
  Key(1, Qt::Key_Tab);
  Type(2, "10");
  Key(2, Qt::Key_Tab);
  Type(3, "5");
  Key(3, Qt::Key_Return);
  ASSERT_EQ(doc->Dim_Liste, 1);
  ASSERT_EQ(QApplication::focusWidget(), Field(0));
  Key(0, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(doc->Dim_Liste, 0);
  Key(0, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_EQ(doc->Dim_Liste, 1);
  EXPECT_EQ(doc->Liste_Objet[1]->LPointsX[1], 10);
  // A half-typed value: the key still undoes the drawing, the text stays.
  Type(0, "7");
  Key(0, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(doc->Dim_Liste, 0);
  EXPECT_EQ(Field(0)->text(), "7");
  Key(0, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_EQ(doc->Dim_Liste, 1);
  Key(0, Qt::Key_Backspace);
  ASSERT_EQ(Field(0)->text(), "");
  // Select All stays the field's, which selects the drawing from an empty
  // field; Duplicate then comes from the menu.
  Key(0, Qt::Key_A, Qt::ControlModifier);
  ASSERT_EQ(doc->NbSelected, 1);
  Key(0, Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(doc->Dim_Liste, 2);
  EXPECT_FALSE(Crashed());
}

TEST_F(CommandLineWindowTest, APressFillsTheFirstPoint) {
  ChooseTool(3);
  Press(30, 40);
  // The press point as the drawing took it, snapped or not.
  QString x, y;
  doc->Command_PressTexts(doc->XMDown, doc->YMDown, x, y);
  EXPECT_EQ(Field(0)->text(), x);
  EXPECT_EQ(Field(1)->text(), y);
  EXPECT_FALSE(x.isEmpty());
  EXPECT_EQ(QApplication::focusWidget(), Field(2));
  // A click: its empty rectangle goes and the arrow comes back, but the
  // command keeps the point for the rest to be typed.
  Release(30, 40);
  EXPECT_EQ(Module1::mTools_Palette->Tool_Selected, Tool::Arrow);
  EXPECT_EQ(doc->Dim_Liste, 0);
  EXPECT_EQ(Field(0)->text(), x);
  EXPECT_EQ(QApplication::focusWidget(), Field(2));
  Type(2, "100");
  Key(2, Qt::Key_Return);
  ASSERT_EQ(doc->Dim_Liste, 1);
  EXPECT_NEAR(doc->Liste_Objet[1]->Min_x, doc->XMDown, 1e-3);
  // The next tool chosen prepares its own command.
  ChooseTool(2);
  EXPECT_EQ(window->findChild<QLabel*>("Command_Label")->text(), "Line");
  EXPECT_EQ(Field(0)->text(), "");
}

// Numbers wider than their fields show from their first digit, whether the
// press filled them or Tab selected one.
TEST_F(CommandLineWindowTest, NumbersShowFromTheirFirstDigit) {
  doc->dx_origine = -1234567;
  doc->dy_origine = -7654321;
  ChooseTool(3);
  Press(30, 40);
  Release(30, 40);
  const auto shownFromStart = [](QLineEdit* f) {
    f->repaint();  // the field scrolls to its caret as it paints
    const QRect caret = f->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    return f->cursorPosition() == 0 && caret.left() < f->width() / 4;
  };
  for (int i : {0, 1}) {
    QLineEdit* f = Field(i);
    ASSERT_GT(f->fontMetrics().horizontalAdvance(f->text()), f->width()) << f->text().toStdString();
    EXPECT_TRUE(shownFromStart(f)) << i;
  }
  Field(0)->setFocus();
  Key(0, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), Field(1));
  EXPECT_EQ(Field(1)->selectedText(), Field(1)->text());
  EXPECT_TRUE(shownFromStart(Field(1)));
}

TEST_F(CommandLineWindowTest, EntryModesOutliveQuit) {
  ChooseTool(2);
  Key(2, Qt::Key_Left);
  ChooseTool(3);
  Key(2, Qt::Key_D);
  EXPECT_EQ(Module1::options_CL[0], 2);
  EXPECT_EQ(Module1::options_CL[2], 1);
  ItemOf(window, "FileQuit")->trigger();
  ASSERT_TRUE(App().HasEnded());

  Startup::ResetRuntime();
  EXPECT_EQ(Module1::options_CL[0], 0);
  App().Event_Opening();
  EXPECT_EQ(Module1::options_CL[0], 2);
  EXPECT_EQ(Module1::options_CL[2], 1);
}

// The command line with the floating tool palette: a tool chosen there gives
// the keyboard to x1 of the drawing window.
class CommandLinePaletteTest : public ToolPaletteAppFixture {
 protected:
  void SetUp() override {
    ToolPaletteAppFixture::SetUp();
    if (HasFatalFailure()) return;
    Choose("WindowsCommandLine");
    ASSERT_TRUE(Field(0)->isVisible());
  }
  QLineEdit* Field(int i) const {
    return window->findChild<QLineEdit*>(QString("Command_Input(%1)").arg(i));
  }
};

TEST_F(CommandLinePaletteTest, AToolChosenOnThePaletteGivesTheKeyboardToX1) {
  for (int tool : {2, 3}) {
    palette->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(palette));
    ToolsPaletteWindow::Tools* button = Button(tool);
    ASSERT_NE(button, nullptr);
    services->ticks += 60;
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(Module1::mTools_Palette->Tool_Selected, Tool::FromNumber(tool));
    ASSERT_TRUE(QTest::qWaitForWindowActive(window)) << tool;
    ASSERT_EQ(QApplication::focusWidget(), Field(0)) << tool;
    QTest::keyClicks(QApplication::focusWidget(), "100");
    EXPECT_EQ(Field(0)->text(), "100") << tool;
    Field(0)->clear();
  }
  EXPECT_FALSE(Crashed());
}

}  // namespace
