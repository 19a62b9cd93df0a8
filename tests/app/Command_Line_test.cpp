// The command line under the canvas, typed through its real fields.
#include <QtGui/QClipboard>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>

#include "AppFixture.h"
#include "core/Data_Prefs.h"
#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Rect.h"
#include "palettes/DialogLayersWindow.h"
#include "palettes/Edit_PaletteWindow.h"

namespace {

class CommandLineWindowTest : public DrawingAppFixture {
 protected:
  void SetUp() override {
    DrawingAppFixture::SetUp();
    if (HasFatalFailure()) return;
    // Lengths typed in pixels at scale 1 from the corner.
    Data_Prefs& p = *doc->file.w_Data_Prefs;
    p.unite = -1;
    p.echelle = 1;
    for (const Ref<Layer>& layer : doc->drawing.Tab_Layers) layer->Scale = 1;
    doc->display.dx_origine = 0;
    doc->display.dy_origine = 0;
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
  // Shown before any tool is chosen, its captions as laid out have their
  // help tags already.
  const auto tipOf = [&](int i) {
    return window->findChild<QLabel*>(QString("data_Labels(%1)").arg(i))->toolTip();
  };
  EXPECT_EQ(tipOf(0), "x of the first point");
  EXPECT_EQ(Field(4)->toolTip(), "Horizontal radius of the corners");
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
  // Each caption's help tag says what its field takes, the field's too; a
  // field without a caption has none.
  const auto tip = [&](int i) {
    const QString label = window->findChild<QLabel*>(QString("data_Labels(%1)").arg(i))->toolTip();
    EXPECT_EQ(Field(i)->toolTip(), label) << i;
    return label;
  };
  EXPECT_EQ(tip(0), "x of the center");
  EXPECT_EQ(tip(3), "Start angle of the arc");
  EXPECT_EQ(tip(5), "Line thickness (empty: the Attributes palette's)");
  EXPECT_EQ(tip(6), "Line color, as a number of the color table (empty: the Attributes palette's)");
  EXPECT_EQ(tip(7), "Fill color, as a number of the color table (empty: no fill)");
  EXPECT_EQ(tip(8), "");
}

TEST_F(CommandLineWindowTest, ReturnCreatesTheTypedShapesOneAfterTheOther) {
  ChooseTool(3);
  Type(0, "0");
  Key(0, Qt::Key_Tab);
  Type(1, "0");
  Key(1, Qt::Key_Tab);
  Type(2, "50");
  const long steps = doc->drawing.Array_UndoData.Count();
  Key(2, Qt::Key_Return);
  ASSERT_EQ(doc->Dim_Liste, 1);
  auto& rect = dynamic_cast<Objet_Rect&>(*doc->Liste_Objet[1]);
  EXPECT_EQ(rect.LPointsX[0], 0);
  EXPECT_EQ(rect.LPointsY[0], 0);
  EXPECT_EQ(rect.LPointsX[1], 50);
  EXPECT_EQ(rect.LPointsY[1], 50);
  EXPECT_FALSE(rect.isRempli);
  EXPECT_TRUE(rect.isSelected);
  EXPECT_EQ(doc->drawing.Array_UndoData.Count(), steps + 1);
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

  EXPECT_FALSE(Crashed());
}

// A tool chosen by its letter on the canvas while the line is hidden: the
// line opened then names the tool's command and Return makes its shape.
// Values typed in the line before it was hidden are kept, with their
// command, whatever tool was chosen meanwhile.
TEST_F(CommandLineWindowTest, TheLineOpenedAfterALetterNamesThatToolsCommand) {
  auto label = [&] { return window->findChild<QLabel*>("Command_Label")->text(); };
  Choose("WindowsCommandLine");
  ASSERT_FALSE(Field(0)->isVisible());
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window, TestSupport::kWaitLimitMs));
  QTest::keyClick(window->canvas(), Qt::Key_R);
  ASSERT_EQ(Module1::mTools_Palette->Tool_Selected, Tool::Rect);
  Choose("WindowsCommandLine");
  ASSERT_TRUE(Field(0)->isVisible());
  EXPECT_EQ(label(), "Rect");
  EXPECT_EQ(Captions(), "x1 y1 x2 y2 WL CL CB");
  services->messages.clear();
  Type(0, "0");
  Type(1, "0");
  Type(2, "40");
  Key(2, Qt::Key_Return);
  EXPECT_TRUE(services->messages.isEmpty());
  ASSERT_EQ(doc->Dim_Liste, 1);
  EXPECT_NE(dynamic_cast<Objet_Rect*>(doc->Liste_Objet[1].get()), nullptr);

  Type(0, "5");
  Choose("WindowsCommandLine");
  QTest::keyClick(window->canvas(), Qt::Key_L);
  ASSERT_EQ(Module1::mTools_Palette->Tool_Selected, Tool::Line);
  Choose("WindowsCommandLine");
  EXPECT_EQ(label(), "Rect");
  EXPECT_EQ(Field(0)->text(), "5");
  EXPECT_FALSE(Crashed());
}

// A shape typed past the sheet's left edge: once the step is done, the
// window's bar reaches it, and scrolled there the window shows it whole.
TEST_F(CommandLineWindowTest, AShapePastTheSheetsLeftEdgeIsInTheScrollRange) {
  QScrollBar* bar = window->horizontalBar();
  ASSERT_EQ(bar->minimum(), 0);
  ChooseTool(3);
  Type(0, "-120");
  Type(1, "20");
  Type(2, "-60");
  Type(3, "80");
  Key(3, Qt::Key_Return);
  ASSERT_EQ(doc->Dim_Liste, 1);
  QApplication::processEvents();
  const Objet_Dessin& rect = *doc->Liste_Objet[1];
  ASSERT_LT(rect.Min_x, -100);
  EXPECT_LE(bar->minimum(), rect.Min_x);
  bar->setValue(bar->minimum());
  QApplication::processEvents();
  EXPECT_GE((rect.Min_x + doc->display.deltax) * doc->display.Coef_Zoom, 0);
  EXPECT_EQ(doc->display.ScrollBar2.Minimum, 0);
  EXPECT_FALSE(Crashed());
}

// Return in the line opened before a drawing tool is chosen says what the
// line makes, and makes nothing.
TEST_F(CommandLineWindowTest, ReturnWithoutAShapesCommandSaysWhatWouldMakeOne) {
  ASSERT_TRUE(Field(0)->isEnabled());
  services->messages.clear();
  Type(0, "10");
  Key(0, Qt::Key_Return);
  ASSERT_EQ(services->messages.size(), 1);
  EXPECT_TRUE(services->messages[0].startsWith("The command line makes the shape"));
  EXPECT_EQ(doc->Dim_Liste, 0);
  EXPECT_FALSE(Crashed());
}

// A key typed in a field acts on that field only: the selected shape the
// line has just made stays where it is whatever the empty field is given.
TEST_F(CommandLineWindowTest, KeysAFieldDoesNotUseLeaveTheDrawingAlone) {
  ChooseTool(2);
  Type(0, "10");
  Key(0, Qt::Key_Tab);
  Type(1, "20");
  Key(1, Qt::Key_Tab);
  Type(2, "30");
  Key(2, Qt::Key_Return);
  ASSERT_EQ(doc->Dim_Liste, 1);
  ASSERT_TRUE(doc->Liste_Objet[1]->isSelected);
  const long steps = doc->drawing.Array_UndoData.Count();
  for (const Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Up, Qt::Key_Down,
                            Qt::Key_Left, Qt::Key_Return, Qt::Key_End, Qt::Key_Home})
    for (int i : {0, 1, 3}) {
      Field(i)->setFocus();
      Key(i, key);
      ASSERT_EQ(doc->Dim_Liste, 1) << key << " in " << i;
      EXPECT_EQ(doc->Liste_Objet[1]->LPointsX[0], 10) << key << " in " << i;
      EXPECT_EQ(doc->Liste_Objet[1]->LPointsY[0], 20) << key << " in " << i;
      EXPECT_EQ(doc->drawing.Array_UndoData.Count(), steps) << key << " in " << i;
    }
  EXPECT_FALSE(Crashed());
}

// Three lines of a keyway, each field cleared by End, Shift+Home and
// Backspace before its value is typed: all three are kept.
TEST_F(CommandLineWindowTest, ShapesTypedIntoFieldsClearedByBackspaceAreAllKept) {
  ChooseTool(2);
  const char* const values[3][4] = {
      {"0", "0", "40", "0"}, {"40", "0", "40", "12"}, {"40", "12", "0", "12"}};
  for (const auto& line : values) {
    for (int i = 0; i < 4; ++i) {
      ASSERT_EQ(QApplication::focusWidget(), Field(i));
      Key(i, Qt::Key_End);
      Key(i, Qt::Key_Home, Qt::ShiftModifier);
      Key(i, Qt::Key_Backspace);
      EXPECT_EQ(Field(i)->text(), "");
      Type(i, line[i]);
      if (i < 3) Key(i, Qt::Key_Tab);
    }
    Key(3, Qt::Key_Return);
  }
  ASSERT_EQ(doc->Dim_Liste, 3);
  for (int n = 0; n < 3; ++n) {
    EXPECT_EQ(doc->Liste_Objet[n + 1]->LPointsX[0], QString(values[n][0]).toDouble()) << n;
    EXPECT_EQ(doc->Liste_Objet[n + 1]->LPointsY[1], QString(values[n][3]).toDouble()) << n;
  }
}

// Command-A selects the field's text, empty or not; the drawing's selection
// and the tool whose values are typed stay.
TEST_F(CommandLineWindowTest, CommandASelectsTheFieldsText) {
  doc->Do_Command_Line("Rect 0 0 10 10");
  doc->Do_Command_Line("Rect 20 0 10 10");
  ChooseTool(3);
  const long selected = doc->NbSelected;
  Key(0, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(doc->NbSelected, selected);
  EXPECT_EQ(Module1::mTools_Palette->Tool_Selected, Tool::FromNumber(3));
  EXPECT_EQ(Field(0)->text(), "");
  Type(0, "125");
  Field(0)->setCursorPosition(1);
  Key(0, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(Field(0)->selectedText(), "125");
  EXPECT_EQ(doc->NbSelected, selected);
  EXPECT_EQ(Module1::mTools_Palette->Tool_Selected, Tool::FromNumber(3));
  EXPECT_EQ(QApplication::focusWidget(), Field(0));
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
  // Command-A there is the field's own; the drawing is selected from the
  // menu, and Duplicate then comes from the menu's key.
  Key(0, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(doc->NbSelected, 0);
  Choose("EditSelectAll");
  ASSERT_EQ(doc->NbSelected, 1);
  Field(0)->setFocus();
  Key(0, Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(doc->Dim_Liste, 2);
  EXPECT_FALSE(Crashed());
}

// A field takes what a number is typed with (digits, signs, decimal
// separators, operators); a letter typed there is the drawing's key, so the
// "e" of an exponent toggles the end-point snap. A value with an exponent
// reaches a field by pasting.
TEST_F(CommandLineWindowTest, AFieldTakesANumbersCharactersAndLettersAreTheDrawings) {
  ChooseTool(3);
  Type(0, "-1.5,+2*(3)/4");
  EXPECT_EQ(Field(0)->text(), "-1.5,+2*(3)/4");
  Field(0)->clear();
  Type(0, "0");
  Key(0, Qt::Key_Tab);
  Type(1, "0");
  Key(1, Qt::Key_Tab);
  QApplication::clipboard()->setText("2.5e2");
  Field(2)->paste();
  EXPECT_EQ(Field(2)->text(), "2.5e2");
  Key(2, Qt::Key_Tab);
  const bool ends = Module1::fl_AttirExt;
  Type(3, "12.5E");
  EXPECT_EQ(Field(3)->text(), "12.5");
  EXPECT_NE(Module1::fl_AttirExt, ends);
  Type(3, "e");
  EXPECT_EQ(Field(3)->text(), "12.5");
  EXPECT_EQ(Module1::fl_AttirExt, ends);
  EXPECT_EQ(Module1::mTools_Palette->Tool_Selected, Tool::FromNumber(3));
  Key(3, Qt::Key_Return);
  ASSERT_EQ(doc->Dim_Liste, 1);
  auto& rect = dynamic_cast<Objet_Rect&>(*doc->Liste_Objet[1]);
  EXPECT_EQ(rect.LPointsX[1], 250);
  EXPECT_EQ(rect.LPointsY[1], 12.5);
}

TEST_F(CommandLineWindowTest, APressFillsTheFirstPoint) {
  ChooseTool(3);
  Press(30, 40);
  // The press point as the drawing took it, snapped or not.
  QString x, y;
  doc->Command_PressTexts(doc->gesture.XMDown, doc->gesture.YMDown, x, y);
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
  EXPECT_NEAR(doc->Liste_Objet[1]->Min_x, doc->gesture.XMDown, 1e-3);
  // The next tool chosen prepares its own command.
  ChooseTool(2);
  EXPECT_EQ(window->findChild<QLabel*>("Command_Label")->text(), "Line");
  EXPECT_EQ(Field(0)->text(), "");
}

// Numbers wider than their fields show from their first digit, whether the
// press filled them or Tab selected one.
TEST_F(CommandLineWindowTest, NumbersShowFromTheirFirstDigit) {
  doc->display.dx_origine = -1234567;
  doc->display.dy_origine = -7654321;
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

// A value with its four decimals ("11.4000", "113.3858"), filled in by a
// press or typed, shows whole in its field, in a smaller size where it
// must; an emptied field is back at its own size.
TEST_F(CommandLineWindowTest, AValueWithItsDecimalsShowsWholeInItsField) {
  const auto whole = [](QLineEdit* f) {
    f->repaint();  // the field scrolls to its caret as it paints
    const int frame = f->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, f);
    return f->fontMetrics().horizontalAdvance(f->text()) <= f->width() - 2 * frame - 4;
  };
  ChooseTool(3);
  Press(114, 40);
  Release(114, 40);
  for (int i : {0, 1}) {
    SCOPED_TRACE(Field(i)->text().toStdString());
    ASSERT_EQ(Field(i)->text().section('.', 1).size(), 4);
    EXPECT_TRUE(whole(Field(i)));
  }
  for (const char* text : {"11.4000", "-8.7500", "123.4567"}) {
    SCOPED_TRACE(text);
    Field(2)->setFocus();
    Field(2)->selectAll();
    Type(2, text);
    ASSERT_EQ(Field(2)->text(), text);
    EXPECT_TRUE(whole(Field(2)));
  }
  Field(2)->clear();
  EXPECT_EQ(Field(2)->font().pointSizeF(), 10);
}

// The strip lies below the canvas, which gives it its rows while it shows;
// every command's caption shows whole.
TEST_F(CommandLineWindowTest, TheStripLiesBelowTheCanvasWithItsCaptionWhole) {
  QWidget* canvas = window->canvas();
  auto* label = window->findChild<QLabel*>("Command_Label");
  const auto labelsTop = [&] {
    return window->findChild<QLabel*>("data_Labels(0)")->mapTo(window, QPoint(0, 0)).y();
  };
  EXPECT_LT(canvas->mapTo(window, QPoint(0, canvas->height())).y(), labelsTop());
  EXPECT_EQ(doc->view().CanvasHeight(), canvas->height());
  const int shown = canvas->height();
  window->resize(window->width() + 40, window->height() + 60);
  QApplication::processEvents();
  EXPECT_LT(canvas->mapTo(window, QPoint(0, canvas->height())).y(), labelsTop());
  auto* popup = window->findChild<QComboBox*>("PopupMenu1");
  for (int row = 0; row < popup->count(); ++row) {
    emit popup->activated(row);
    const QString text = label->text();
    ASSERT_FALSE(text.isEmpty());
    const QRect needed = label->fontMetrics().boundingRect(
        label->contentsRect(), Qt::AlignRight | Qt::AlignVCenter | Qt::TextWordWrap, text);
    EXPECT_TRUE(label->contentsRect().contains(needed)) << text.toStdString();
  }
  Choose("WindowsCommandLine");
  ASSERT_FALSE(Field(0)->isVisible());
  EXPECT_GT(canvas->height(), shown + 60);
}

// A field the command does not use, and every field of a tool with no typed
// form, shows itself disabled: it looks unlike a field that takes a value,
// with no caption above it.
TEST_F(CommandLineWindowTest, FieldsATypedFormDoesNotUseShowDisabled) {
  auto inside = [&](int i) {
    QLineEdit* f = Field(i);
    f->repaint();
    return f->grab().toImage().pixelColor(f->width() / 2, f->height() / 2);
  };
  ChooseTool(2);  // the line: fields 0 to 5
  ASSERT_EQ(Enabled(), "111111000");
  const QColor taking = inside(0);
  EXPECT_EQ(taking, QColor(255, 255, 255));
  EXPECT_NE(inside(8), taking);
  for (const int tool : {0, 10}) {  // the arrow, the single dimension
    SCOPED_TRACE(tool);
    ChooseTool(tool);
    EXPECT_EQ(Enabled(), "000000000");
    EXPECT_EQ(Captions(), "");
    for (int i = 0; i < 9; ++i) EXPECT_NE(inside(i), taking) << i;
  }
  EXPECT_FALSE(Crashed());
}

// While the strip shows, a palette that opens or grows over it moves up off
// it: the layers window opened at a stored place over x1, the edit palette
// unfolding as a typed shape is made.
TEST_F(CommandLineWindowTest, PalettesKeepOffTheStrip) {
  QRect strip;
  for (int i = 0; i < 9; ++i) strip |= QRect(Field(i)->mapToGlobal(QPoint(0, 0)), Field(i)->size());
  Module1::DLayers_X = strip.left();
  Module1::DLayers_Y = strip.top() - 10;
  QAction* layersItem = ItemOf(window, "WindowsLayers");
  if (layersItem->isChecked()) layersItem->trigger();
  layersItem->trigger();
  DialogLayersWindow* layers = DialogLayersWindow::Existing();
  ASSERT_NE(layers, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(layers, TestSupport::kWaitLimitMs));
  QApplication::processEvents();
  EXPECT_FALSE(layers->frameGeometry().intersects(strip)) << layers->frameGeometry().y();
  layers->hide();

  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window, TestSupport::kWaitLimitMs));
  Edit_PaletteWindow* edit = Edit_PaletteWindow::Existing();
  ASSERT_NE(edit, nullptr);
  edit->show();
  // Retracted to its title, as its timer leaves it with nothing selected.
  Module1::g_Data_Prefs->fl_auto_retractable = true;
  edit->palette()->TimerMinimize_Action();
  QApplication::processEvents();
  edit->move(Field(6)->mapToGlobal(QPoint(0, 0)) - QPoint(0, edit->frameGeometry().height() + 5));
  QApplication::processEvents();
  ASSERT_FALSE(edit->frameGeometry().intersects(strip));
  const int folded = edit->height();
  ChooseTool(3);
  Type(0, "0");
  Key(0, Qt::Key_Tab);
  Type(1, "0");
  Key(1, Qt::Key_Tab);
  Type(2, "50");
  Key(2, Qt::Key_Return);
  QApplication::processEvents();
  ASSERT_EQ(doc->Dim_Liste, 1);
  ASSERT_GT(edit->height(), folded) << "the palette unfolds for the new shape";
  EXPECT_FALSE(edit->frameGeometry().intersects(strip));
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
    ASSERT_TRUE(QTest::qWaitForWindowActive(palette, TestSupport::kWaitLimitMs));
    ToolsPaletteWindow::Tools* button = Button(tool);
    ASSERT_NE(button, nullptr);
    services->ticks += 60;
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(Module1::mTools_Palette->Tool_Selected, Tool::FromNumber(tool));
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, TestSupport::kWaitLimitMs)) << tool;
    ASSERT_EQ(QApplication::focusWidget(), Field(0)) << tool;
    QTest::keyClicks(QApplication::focusWidget(), "100");
    EXPECT_EQ(Field(0)->text(), "100") << tool;
    Field(0)->clear();
  }
  EXPECT_FALSE(Crashed());
}

}  // namespace
