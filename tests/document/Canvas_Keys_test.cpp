// The drawing window's key handler, through the window's key event and
// through a palette's: its steps in order, with Shift, Meta and Command
// stops; numbers for the edit palette; layer, page and layout stepping; the
// nudge's one undo step; Tab and Option-Tab.
#include <gtest/gtest.h>

#include <QtGui/QAction>

#include "DrawingFixture.h"
#include "app/MenuDescription.h"
#include "document/Layer.h"
#include "document/PaletteRules.h"
#include "support/Building.h"

namespace {

// The handler takes keys as text, so an arrow arrives as a single control character rather than a
// key code.
constexpr QChar kLeft(28);
constexpr QChar kRight(29);
constexpr QChar kUp(30);
constexpr QChar kDown(31);

// Every test types into the drawing `d` and then reads the result from the drawing, the palettes
// or the headless view. The key handler also depends on Module1's static state and on menu check
// marks, which the fixture sets to a known start.
class CanvasKeysTest : public DrawingTest {
 protected:
  // The base set-up has to run before NewDrawing. `d` is made the active drawing because a key
  // typed in a palette names no drawing of its own. The name given here is the first half of the
  // "Name-C" title expected later.
  void SetUp() override {
    DrawingTest::SetUp();
    d = NewDrawing();
    Module1::Activ_FDessin = d.get();
    Module1::fl_MouseDown = false;
    tools.Set_Tool(Tool::Arrow);
    d->file.WName = "Name";
  }
  // The check marks sit on menu items reached through a static lookup, not on anything this
  // fixture owns, so a test that turns one on would otherwise leave it on for the next.
  void TearDown() override {
    CheckEditPalette(false);
    CheckCommandLine(false);
    DrawingTest::TearDown();
  }

  // A missing item ends this helper at the assertion, before the pointer is used, but the calling
  // test carries on. The action is made checkable first because Qt never reports a non-checkable
  // action as checked.
  static void Check(const char* item, bool on) {
    QAction* a = MenuBar::Item(item);
    ASSERT_NE(a, nullptr) << item;
    a->setCheckable(true);
    a->setChecked(on);
  }
  static void CheckEditPalette(bool on) { Check("WindowsEdit", on); }
  static void CheckCommandLine(bool on) { Check("WindowsCommandLine", on); }

  // Layers named by letters, the first active; hidden ones as given.
  void Layers(const QString& names, const QString& hidden = {}) {
    while (d->drawing.Tab_Layers.Count() < names.size()) d->New_Layer(false, true);
    // Layer i takes letter i and scale 10 * (i + 1), so "ABC" gives scales 10, 20 and 30. Layers
    // are added only when there are too few, so a second call resets the same ones.
    for (int i = 0; i < names.size(); ++i) {
      Layer& l = *d->drawing.Tab_Layers[i];
      l.NameLayer = names.at(i);
      l.Fl_Visible = !hidden.contains(names.at(i));
      l.Fl_Actif = i == 0;
      l.Scale = 10 * (i + 1);
    }
    // The index has to agree with the Fl_Actif flags set in the loop, where only layer 0 is
    // active.
    d->drawing.Actif_Layer = 0;
  }

  // Puts the line on `layer` by making that layer active while it is built. Afterwards layer 0 is
  // active, whichever one was before. The result is the new object's index, which is the end of
  // the list.
  std::int64_t AddLine(double x1, double y1, double x2, double y2, std::int64_t layer = 0) {
    d->drawing.Actif_Layer = layer;
    TestSupport::Building(*d)->Add_Line(x1, y1, x2, y2, ObjectStyle{.width = 1});
    d->Hierarchise_Objets(d->Dim_Liste);
    d->drawing.Actif_Layer = 0;
    return d->Dim_Liste;
  }
  std::int64_t AddRect() {
    TestSupport::Building(*d)->Add_Rect(0, 0, 20, 10, ObjectStyle{.width = 1});
    d->Hierarchise_Objets(d->Dim_Liste);
    return d->Dim_Liste;
  }

  Ref<WDessin> d;
};

// Where a key comes from: the window's own key event, or a palette that
// does not use it.
enum class From { Canvas, ToolPalette };

// `d` is used only for the canvas. With the palette the key has to find its own way to the
// drawing, so callers make `d` the active one and install the drawing host first.
void Type(WDessin& d, Tools_Palette& tools, From from, const QString& key) {
  if (from == From::Canvas)
    d.Event_KeyDown(key);
  else
    tools.Event_KeyDown(key);
}

// Up raises the layer index and down lowers it, passing over hidden layers and stopping at the
// ends.
TEST_F(CanvasKeysTest, UpAndDownStepTheShownLayersOrThePages) {
  PaletteWindow::InstallDrawingHost();
  for (From from : {From::Canvas, From::ToolPalette}) {
    SCOPED_TRACE(from == From::Canvas ? "canvas" : "tool palette");
    Layers("ABC", "B");
    const int redraws = Headless(d->view()).refreshes;
    Type(*d, tools, from, QString(kUp));
    EXPECT_EQ(d->drawing.Actif_Layer, 2);
    EXPECT_EQ(d->Title(), "Name-C");
    // Scale of layer C: 10 * (2 + 1). The edit palette's field has to show the same number.
    EXPECT_EQ(d->file.w_Data_Prefs->echelle, 30);
    EXPECT_EQ(edit.EditField8.Text, "30");
    EXPECT_TRUE(d->drawing.Tab_Layers[2]->Fl_Actif);
    EXPECT_FALSE(d->drawing.Tab_Layers[0]->Fl_Actif);
    EXPECT_GT(Headless(d->view()).refreshes, redraws);
    Type(*d, tools, from, QString(kUp));  // C is the last one
    EXPECT_EQ(d->drawing.Actif_Layer, 2);
    Type(*d, tools, from, QString(kDown));  // over the hidden B
    EXPECT_EQ(d->drawing.Actif_Layer, 0);
    EXPECT_FALSE(d->drawing.Tab_Layers[1]->Fl_Visible);
  }

  // A workbook shows one page: down shows the next one only.
  Ref<WDessin> book = NewDrawing(false);
  Module1::Activ_FDessin = book.get();
  while (book->drawing.Tab_Layers.Count() < 3) book->New_Layer(false, true);
  for (long i = 0; i <= 2; ++i) {
    book->drawing.Tab_Layers[i]->Fl_Visible = i == 0;
    book->drawing.Tab_Layers[i]->Fl_Actif = i == 0;
  }
  book->drawing.Actif_Layer = 0;
  book->Event_KeyDown(QString(kUp));  // no page before the first
  EXPECT_EQ(book->drawing.Actif_Layer, 0);
  // Pages step the other way from layers: here down raises the index, from 0 to 1, and the page
  // left behind is hidden.
  book->Event_KeyDown(QString(kDown));
  EXPECT_EQ(book->drawing.Actif_Layer, 1);
  for (long i = 0; i <= 2; ++i) EXPECT_EQ(book->drawing.Tab_Layers[i]->Fl_Visible, i == 1) << i;
}

// Each case is one key press from the same starting state. A held Meta or Command may still toggle
// a snap setting, but it never picks a tool or redraws, while Shift-g redraws without toggling the
// grid.
TEST_F(CanvasKeysTest, ShiftUsesTheKeyUpAndMetaAndCommandStopBeforeTheRedraw) {
  const bool grid = Module1::fl_AttirGrille;
  const bool ends = Module1::fl_AttirExt;
  struct Case {
    const char* what;
    Keys::Modifiers held;
    QString key;
    bool gridToggled;
    bool endsToggled;
    Tool::Id tool;
    bool redrawn;
  };
  const Case cases[] = {
      {"a plain tool letter", {}, "r", false, false, Tool::Rect, true},
      {"Shift-g", {.shift = true}, "g", false, false, Tool::Arrow, true},
      {"Meta with a tool letter", {.control = true}, "r", false, false, Tool::Arrow, false},
      {"Meta with a snap letter", {.control = true}, "e", false, true, Tool::Arrow, false},
      {"Command with a tool letter", {.command = true}, "r", false, false, Tool::Arrow, false},
      {"Command with the grid letter", {.command = true}, "g", true, false, Tool::Arrow, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both settings and the tool are put back before each case, so a toggle in one row cannot
    // cancel or hide a toggle in the next.
    Module1::fl_AttirGrille = grid;
    Module1::fl_AttirExt = ends;
    tools.Set_Tool(Tool::Arrow);
    ui->ticks += 600;  // no double press of "g"
    ui->modifiers = c.held;
    const int redraws = Headless(d->view()).refreshes;
    d->Event_KeyDown(c.key);
    // Compared with the value found at the start, so the test holds whether the setting began on
    // or off.
    EXPECT_EQ(Module1::fl_AttirGrille, c.gridToggled ? !grid : grid);
    EXPECT_EQ(Module1::fl_AttirExt, c.endsToggled ? !ends : ends);
    EXPECT_EQ(tools.Tool_Selected, c.tool);
    EXPECT_EQ(Headless(d->view()).refreshes > redraws, c.redrawn);
  }
  // These are shared statics, so they are restored for the tests that follow. The checks above are
  // all EXPECTs, so a failure still reaches this point.
  ui->modifiers = {};
  Module1::fl_AttirGrille = grid;
  Module1::fl_AttirExt = ends;
}

TEST_F(CanvasKeysTest, ShiftArrowsAlignTwoOrMoreSelectedObjects) {
  const std::int64_t a = AddLine(10, 0, 20, 0);
  const std::int64_t b = AddLine(40, 10, 60, 10);
  d->Selectionne_Objet(b, true);
  ui->modifiers = {.shift = true};
  const long steps = d->drawing.Array_UndoData.Count();
  d->Event_KeyDown(QString(kLeft));  // one object: nothing to align with
  EXPECT_DOUBLE_EQ(d->Liste_Objet[b]->Min_x, 40);
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), steps);
  EXPECT_EQ(d->gesture.code_KeyDown, 0);  // and no nudge

  d->Selectionne_Objet(a, true);
  // Both left edges go to the smallest one: `a` stays at 10 and `b` moves from 40 to 10, in one
  // undo step for the pair.
  d->Event_KeyDown(QString(kLeft));
  EXPECT_DOUBLE_EQ(d->Liste_Objet[a]->Min_x, 10);
  EXPECT_DOUBLE_EQ(d->Liste_Objet[b]->Min_x, 10);
  EXPECT_EQ(d->drawing.Array_UndoData.Count(), steps + 1);
  ui->modifiers = {};
}

// Digits reach the length field only while the edit palette is checked as shown and the displayed
// object is a line. A rectangle leaves both text and focus alone.
TEST_F(CanvasKeysTest, NumbersGoToTheLengthOfAShownLineOnly) {
  CheckEditPalette(true);
  const std::int64_t line = AddLine(0, 0, 30, 0);
  const std::int64_t rect = AddRect();
  d->Selectionne_Objet(line, true);
  ASSERT_GE(d->gesture.Num_Displayed, 1);
  edit.EditField7.Text.clear();
  d->Event_KeyDown("0");
  d->Event_KeyDown("5");
  EXPECT_EQ(edit.EditField7.Text, "05");
  EXPECT_EQ(edit.view().focusedField, "EditField7");
  // A start beyond the short text with nothing selected leaves the caret at the end, so the second
  // digit follows the first instead of replacing it.
  EXPECT_EQ(edit.view().focusStart, 255);
  EXPECT_EQ(edit.view().focusLength, 0);

  d->Deselect_All(false);
  d->Selectionne_Objet(rect, true);
  ASSERT_GE(d->gesture.Num_Displayed, 1);
  edit.view().focusedField.clear();
  const QString before = edit.EditField7.Text;
  d->Event_KeyDown("0");
  d->Event_KeyDown("5");
  EXPECT_EQ(edit.EditField7.Text, before);
  EXPECT_TRUE(edit.view().focusedField.isEmpty());
}

// One nudge run is one undo step, wherever the arrow was typed.
TEST_F(CanvasKeysTest, ANudgeRunIsOneUndoStepFromTheCanvasAndFromAPalette) {
  PaletteWindow::InstallDrawingHost();
  for (From from : {From::Canvas, From::ToolPalette}) {
    SCOPED_TRACE(from == From::Canvas ? "canvas" : "tool palette");
    // The second pass adds its own line, and the first pass's line must not stay selected or it
    // would be nudged too.
    d->Deselect_All(false);
    const std::int64_t i = AddLine(0, 0, 10, 0);
    d->Selectionne_Objet(i, true);
    d->drawing.Array_UndoData.Append(d->Enregistre_Undo(true));  // the state undo goes back to
    d->gesture.dMoveArrow = 5;
    // The timer starts from rest, so the first arrow opens a new run.
    d->display.TimerKeypressed.RunMode = TimerState::Off;
    const long steps = d->drawing.Array_UndoData.Count();
    const std::int64_t followed = d->Edit_Log().followedSteps;

    ui->keysDown = {124};
    Type(*d, tools, from, QString(kRight));
    EXPECT_EQ(d->display.TimerKeypressed.RunMode, TimerState::Multiple);
    EXPECT_DOUBLE_EQ(d->Liste_Objet[i]->LPointsX[0], 5);
    d->TimerKeypressed_Action();             // held: the run goes on
    Type(*d, tools, from, QString(kRight));  // auto-repeat
    EXPECT_DOUBLE_EQ(d->Liste_Objet[i]->LPointsX[0], 10);
    EXPECT_EQ(d->drawing.Array_UndoData.Count(), steps);

    // With no key down, the next timer action closes the run. Only then is the undo step recorded,
    // covering both moves of 5.
    ui->keysDown = {};
    d->TimerKeypressed_Action();
    EXPECT_EQ(d->drawing.Array_UndoData.Count(), steps + 1);
    EXPECT_EQ(d->Edit_Log().followedSteps, followed + 1);  // the picture follows it
    EXPECT_EQ(d->display.TimerKeypressed.RunMode, TimerState::Off);

    // A single undo goes from 10 straight back to 0, not to the halfway 5.
    ASSERT_TRUE(d->EditUndo());
    EXPECT_DOUBLE_EQ(d->Liste_Objet[i]->LPointsX[0], 0);
  }
}

TEST_F(CanvasKeysTest, TabCentresTheSelectionAndPutsTheCaretInX1) {
  CheckEditPalette(true);
  const std::int64_t i = AddLine(2000, 1500, 2100, 1560);
  d->Selectionne_Objet(i, true);
  edit.EditField1.Text = "12";
  const std::int64_t toolBefore = Tool::Number(tools.Tool_Selected);
  d->Event_KeyDown(QString(QChar(9)));
  const HeadlessDrawingView& v = Headless(d->view());
  // The line's middle is (2050, 1530). Scrolled and zoomed, it has to land within a pixel of the
  // middle of the view.
  EXPECT_NEAR((2050 + d->display.deltax) * d->display.Coef_Zoom, v.width / 2.0, 1);
  EXPECT_NEAR((1530 + d->display.deltay) * d->display.Coef_Zoom, v.height / 2.0, 1);
  EXPECT_EQ(edit.view().focusedField, "EditField1");
  EXPECT_TRUE(edit.EditField1.Text.isEmpty());
  EXPECT_EQ(d->NbSelected, 1);
  EXPECT_EQ(Tool::Number(tools.Tool_Selected), toolBefore);

  // With the command line shown the caret stays where it was.
  CheckCommandLine(true);
  edit.view().focusedField.clear();
  d->Event_KeyDown(QString(QChar(9)));
  EXPECT_TRUE(edit.view().focusedField.isEmpty());
}

TEST_F(CanvasKeysTest, OptionTabStepsThroughShownObjectsAndEndsWhenNoneIs) {
  Layers("ABC", "B");
  const std::int64_t a = AddLine(0, 0, 10, 0, 0);
  const std::int64_t b = AddLine(0, 10, 10, 10, 1);
  const std::int64_t c = AddLine(0, 20, 10, 20, 2);
  d->Selectionne_Objet(a, true);
  ui->modifiers = {.option = true};
  // Slot 0 of Liste_Selected is a filler, so the first selected index is in slot 1. Anything but
  // exactly one selected object gives -1.
  auto selected = [&] { return d->NbSelected == 1 ? d->Liste_Selected[1] : -1; };
  d->Event_KeyDown(QString(QChar(9)));
  EXPECT_EQ(selected(), c);  // b lies on the hidden layer
  d->Event_KeyDown(QString(QChar(9)));
  EXPECT_EQ(selected(), a);  // round again from the start

  // A layer number the table does not have counts as hidden.
  d->Liste_Objet[c]->Num_Layer = 99;
  // From `a`, both `b` and `c` are passed over and the search comes round to `a` itself, which
  // stays selected.
  d->Event_KeyDown(QString(QChar(9)));
  EXPECT_EQ(selected(), a);

  for (const Ref<Layer>& l : d->drawing.Tab_Layers) l->Fl_Visible = false;
  // With no layer shown there is nothing to step to, and even the object selected before is let
  // go.
  d->Event_KeyDown(QString(QChar(9)));
  EXPECT_EQ(d->NbSelected, 0);
  EXPECT_FALSE(d->Liste_Objet[b]->isSelected);
  ui->modifiers = {};
}

TEST_F(CanvasKeysTest, OptionUpAndDownStepTheLayouts) {
  Layers("AB");
  ui->modifiers = {.option = true};
  d->Event_KeyDown(QString(kDown));  // no layouts: nothing to step to
  EXPECT_EQ(d->drawing.Activ_Layout, -1);

  // A layout keeps which layers are shown when it is made, so visibility is arranged before each
  // New_Layout call. The newest layout becomes the active one.
  d->drawing.Tab_Layers[1]->Fl_Visible = false;
  ASSERT_TRUE(d->New_Layout("only A"));
  d->drawing.Tab_Layers[0]->Fl_Visible = false;
  d->drawing.Tab_Layers[1]->Fl_Visible = true;
  d->drawing.Tab_Layers[1]->Fl_Actif = true;
  d->drawing.Tab_Layers[0]->Fl_Actif = false;
  ASSERT_TRUE(d->New_Layout("only B"));
  ASSERT_EQ(d->drawing.Activ_Layout, 1);

  d->Event_KeyDown(QString(kDown));  // from the last one to the first
  EXPECT_EQ(d->drawing.Activ_Layout, 0);
  EXPECT_TRUE(d->drawing.Tab_Layers[0]->Fl_Visible);
  EXPECT_FALSE(d->drawing.Tab_Layers[1]->Fl_Visible);
  d->drawing.Activ_Layout = -1;
  d->Event_KeyDown(QString(kUp));  // from none to the last one
  EXPECT_EQ(d->drawing.Activ_Layout, 1);
  EXPECT_FALSE(d->drawing.Tab_Layers[0]->Fl_Visible);
  EXPECT_TRUE(d->drawing.Tab_Layers[1]->Fl_Visible);

  // With a selection the arrows nudge instead.
  d->Selectionne_Objet(AddLine(0, 0, 10, 0, 1), true);
  // The selected line lies on layer 1, the one the active layout shows. The layout index staying
  // at 1 shows that the arrow did not step.
  d->Event_KeyDown(QString(kDown));
  EXPECT_EQ(d->drawing.Activ_Layout, 1);
  ui->modifiers = {};
}

}  // namespace
