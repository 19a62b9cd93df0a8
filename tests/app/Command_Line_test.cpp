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

}  // namespace
