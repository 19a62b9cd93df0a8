// The tool palette: its buttons, choosing tools by click and by letter, the
// options requests, collapsing and expanding, and closing.
#include <gtest/gtest.h>

#include <set>

#include "objects/Module1_ToolDrawing.h"
#include "palettes/Tools_PaletteTestSupport.h"
#include "palettes/Tools_Palette_Icons.h"
#include "platform/Graphics.h"
#include "support/Building.h"

using Calls = QStringList;

// Looks at a palette that has not been opened, so positions and sizes are the unscaled design
// values.
TEST_F(ToolsPaletteTest, ButtonsFillTheGridAndTheirHelpTags) {
  const Tools_Palette p;
  EXPECT_EQ(Tool::Number(p.Tool_Selected), 0);
  EXPECT_EQ(Tool::Number(p.Before), 0);
  EXPECT_EQ(p.Dim_Copie, 0);
  EXPECT_TRUE(p.Last_Key.isEmpty());
  EXPECT_EQ(p.Nb_Same_Key, 0);
  EXPECT_FALSE(p.Fl_L_doubleclick);
  // Before opening, the clipboard list already has its single entry, but that entry is nil; Open
  // replaces it with a real one.
  ASSERT_EQ(p.Liste_Copie.Count(), 1);
  EXPECT_TRUE(p.Liste_Copie[0].isNil());
  EXPECT_EQ(p.Title, "Tools");

  std::set<std::pair<int, int>> cells;
  int bottom = 0;
  for (const Tools_Palette::Button& b : p.Buttons) {
    // A set refuses a second equal pair, so a failed insert means two buttons share a corner.
    EXPECT_TRUE(cells.insert({b.Left, b.Top}).second) << b.Index;
    EXPECT_EQ(b.Width, 28);
    EXPECT_EQ(b.Height, 24);
    // Five columns of 28 make the full width of 140.
    EXPECT_LE(b.Left + b.Width, 140);
    bottom = std::max(bottom, b.Top + b.Height);
    const bool untagged = std::set<std::int64_t>{2, 4, 11, 18, 19, 20, 21, 41}.count(b.Index);
    EXPECT_EQ(b.HelpTag.isEmpty(), untagged) << b.Index;
  }
  EXPECT_EQ(cells.size(), 42u);
  // The lowest row starts at 241 and is 24 high, which gives 265, the height the opening test
  // scales.
  EXPECT_EQ(bottom, 265);
  EXPECT_EQ(p.Buttons[12].Top, 217);
  EXPECT_EQ(p.Buttons[38].Left, 56);
  EXPECT_EQ(p.Buttons[38].Top, 241);
  // Valid indexes run from 0 to 41, so 42 is the first that must throw.
  EXPECT_THROW(Tools_Palette().Tools(42), OutOfBoundsException);
}

// Width is 28 when retractable and 140 otherwise, times the interface size and cut to a whole
// number: 28 × 1.1 = 30.8 gives 30, and 140 × 1.25 gives 175.
TEST_F(ToolsPaletteTest, OpeningScalesButtonsSetsWidthAndEmptiesClipboard) {
  struct Case {
    double coef;
    bool retractable;
    int width;
  } cases[] = {{1.0, true, 28}, {1.5, true, 42},    {1.25, true, 35},
               {1.1, true, 30}, {1.25, false, 175}, {1.0, false, 140}};
  for (const Case& c : cases) {
    Module1::coef_DimUI = c.coef;
    Module1::fl_tools_retractable = c.retractable;
    Tools_Palette p;
    // A non-zero count is planted so that the zero below can only come from Open.
    p.Dim_Copie = 3;
    p.Open();
    EXPECT_EQ(p.view().Bounds().width(), c.width) << c.coef;
    EXPECT_EQ(p.view().Bounds().height(), static_cast<int>(265 * c.coef));
    EXPECT_EQ(p.view().Bounds().topLeft(), QPoint(5, 25));
    EXPECT_EQ(p.view().opacity, 0.9);
    EXPECT_EQ(p.Dim_Copie, 0);
    ASSERT_EQ(p.Liste_Copie.Count(), 1);
    EXPECT_FALSE(p.Liste_Copie[0].isNil());
  }
  Module1::coef_DimUI = 1.25;
  Tools_Palette p;
  p.Open();
  const Tools_Palette::Button& b = p.Tools(12);  // design 0, 217, 28, 24
  // At 1.25 the top of 217 becomes 271.25 and is cut to 271, while 28 × 24 becomes exactly 35 ×
  // 30.
  EXPECT_EQ(QRect(b.Left, b.Top, b.Width, b.Height), QRect(0, 271, 35, 30));
  // Button 11 had no tag before opening. Having options, it also gets the sentence about
  // Option/Alt, which button 3 lacks.
  EXPECT_EQ(p.Tools(11).HelpTag,
            "Constrained line tool\nby two points\nClick with Option/Alt key held down to display "
            "options");
  EXPECT_EQ(p.Tools(3).HelpTag, "Rectangle tool (R)\nby two points");

  Module1::fl_HelpTags = false;
  Tools_Palette quiet;
  quiet.Open();
  for (const Tools_Palette::Button& t : quiet.Buttons) EXPECT_TRUE(t.HelpTag.isEmpty());
}

// The press changes the selection and repaints both the old and the new button; the cursor is
// checked after the release.
TEST_F(ToolsPaletteTest, ClickChoosesTheToolAndSetsItsCursor) {
  Front();
  ui->beeps = 0;
  ASSERT_TRUE(tools.Tools_MouseDown(3));
  EXPECT_EQ(Tool::Number(tools.Tool_Selected), 3);
  EXPECT_EQ(Tool::Number(tools.Before), 0);
  EXPECT_EQ(tools.view().buttonRepaints[0], 1);
  EXPECT_EQ(tools.view().buttonRepaints[3], 1);
  tools.Tools_MouseUp(3);
  EXPECT_EQ(Module1::IDCursor, 256);
  EXPECT_EQ(ui->beeps, 0);

  struct Case {
    std::int64_t tool, cursor;
  } cases[] = {{0, 0},    {4, 261},  {9, 264},  {14, 270}, {15, 268},
               {19, 261}, {22, 262}, {24, 263}, {25, 263}, {12, 258},
               {13, 259}, {17, 0},   {32, 0},   {39, 256}, {16, 256}};
  for (const Case& c : cases) {
    // No tool in the table uses -1, so an expected cursor of 0 proves that the click wrote it.
    Module1::IDCursor = -1;
    Click(c.tool);
    EXPECT_EQ(Tool::Number(tools.Tool_Selected), c.tool);
    EXPECT_EQ(Module1::IDCursor, c.cursor) << c.tool;
  }
  // A press on the current tool repaints nothing; its release applies it again.
  tools.view().buttonRepaints.clear();
  Module1::IDCursor = -1;
  Click(16);
  EXPECT_TRUE(tools.view().buttonRepaints.empty());
  // Applying the current tool again also makes it the previous one: Before was 39 after the last
  // table row and is now 16.
  EXPECT_EQ(Tool::Number(tools.Before), 16);
  EXPECT_EQ(Module1::IDCursor, 256);
}

// The beep counts are running totals across the whole test: one for the press, two more for the
// direct choice and the letter, then two for the action in progress and one for the composed line.
TEST_F(ToolsPaletteTest, ChoosingIsRefusedWithABeep) {
  // No drawing open: every press beeps; Shift still toggles the one-time use.
  ui->modifiers.shift = true;
  EXPECT_FALSE(tools.Tools_MouseDown(3));
  EXPECT_EQ(ui->beeps, 1);
  EXPECT_TRUE(Module1::fl_SelectOneTime);
  ui->modifiers.shift = false;
  tools.DoSelectTools(Tool::FromNumber(5));
  tools.KeyPressed("r");
  EXPECT_EQ(ui->beeps, 3);
  EXPECT_EQ(Tool::Number(tools.Tool_Selected), 0);
  // The refused letter is still counted as pressed, so a quick repeat would be its second press.
  EXPECT_EQ(tools.Nb_Same_Key, 1);

  // An action in progress in the front drawing.
  WDessin& d = Front();
  // The drawing is now open, so the mouse flag alone causes the next two refusals.
  Module1::fl_MouseDown = true;
  EXPECT_FALSE(tools.Tools_MouseDown(3));
  tools.DoSelectTools(Tool::FromNumber(3));
  EXPECT_EQ(ui->beeps, 5);
  EXPECT_EQ(Tool::Number(tools.Tool_Selected), 0);
  Module1::fl_MouseDown = false;

  // The composed-line tool in the drawing of a composed line's model.
  d.file.ComposedLine_ModelWindow = true;
  // The model window refuses tool 41 but still accepts tool 2 just below, without a further beep.
  EXPECT_FALSE(tools.Tools_MouseDown(41));
  EXPECT_EQ(ui->beeps, 6);
  Click(2);
  EXPECT_EQ(Tool::Number(tools.Tool_Selected), 2);
  d.file.WName = "Untitled";
  Click(2);
  EXPECT_EQ(Tool::Number(tools.Tool_Selected), 2);
  EXPECT_EQ(ui->beeps, 6);
}

// Tool 22 belongs to the family led by button 5. While collapsed, leaving it must repaint button 5
// and record 5 as the previous tool; when expanded, 22 itself is recorded.
TEST_F(ToolsPaletteTest, CollapsedPaletteRepaintsTheFamilyButton) {
  Front();
  tools.Open();  // retractable: collapsed
  ASSERT_TRUE(tools.IsCollapsed());
  tools.DoSelectTools(Tool::FromNumber(22));
  tools.view().buttonRepaints.clear();
  tools.DoSelectTools(Tool::FromNumber(0));
  EXPECT_EQ(Tool::Number(tools.Before), 5);
  EXPECT_EQ(tools.view().buttonRepaints.count(5), 1u);

  Module1::fl_tools_retractable = false;
  Tools_Palette open;
  // The global has to name the palette being driven, and is put back at the end because this one
  // is local to the test.
  Module1::mTools_Palette = &open;
  open.Open();
  open.DoSelectTools(Tool::FromNumber(22));
  open.DoSelectTools(Tool::FromNumber(0));
  EXPECT_EQ(Tool::Number(open.Before), 22);
  Module1::mTools_Palette = &tools;
}

TEST_F(ToolsPaletteTest, ScriptInputsAndTheScriptPalette) {
  Front();
  tools.view().buttonRepaints.clear();
  // Negative numbers are script inputs with no button of their own, so there is no new button to
  // repaint.
  tools.DoSelectTools(Tool::FromNumber(-1000));
  EXPECT_EQ(Module1::IDCursor, 256);
  EXPECT_EQ(tools.view().buttonRepaints.size(), 1u);  // the previous tool's only
  tools.DoSelectTools(Tool::FromNumber(3));
  EXPECT_FALSE(rec->calls.contains("DrawUp_BScript"));
  tools.DoSelectTools(Tool::FromNumber(-2000));
  // The script palette was hidden during the earlier change of tool and was not redrawn; now that
  // it is visible, the change to tool 5 must redraw it.
  rec->scriptsVisible = true;
  Click(5);
  EXPECT_TRUE(rec->calls.contains("DrawUp_BScript"));
}

// Quick repeats of a letter step through its family and wrap to the first member. A different
// letter or a long gap starts again, as "lrl" gives 2, 3, 2. Capitals count as the same letter, so
// "dD" gives 6, 25.
TEST_F(ToolsPaletteTest, LettersCycleThroughTheirFamilies) {
  Front();
  struct Case {
    const char* keys;  // pressed 10 ticks apart; '|' makes the next gap 45 ticks
    std::vector<std::int64_t> tools;
  } cases[] = {
      // A tool not built yet is passed over: the current one stays.
      {"llllll", {2, 4, 11, 18, 41, 2}},
      {"qqqqqqq", {10, 31, 35, 36, 37, 32, 10}},
      {"rrrrr", {3, 19, 20, 21, 3}},
      {"aaaa", {1, 16, 40, 1}},
      {"yy", {7, 39}},
      {"lrl", {2, 3, 2}},
      {"o|o", {5, 5}},
      {"D", {6}},
      {"dD", {6, 25}},
      {"uuuu", {12, 33, 34, 12}},
      {"mmmm", {13, 8, 38, 17}},
      {"zzsh", {9, 9, 14, 15}},
  };
  for (const Case& c : cases) {
    // A gap this long ends the run, so each row begins at the first member of its family whatever
    // the row before typed.
    ui->ticks += 100;
    std::vector<std::int64_t> chosen;
    for (const char* k = c.keys; *k; ++k) {
      // The bar moves the clock by 35 without a key and the next letter adds 10. That makes a
      // 45-tick gap, too long for "o|o" to leave tool 5.
      ui->ticks += *k == '|' ? 35 : 10;
      if (*k == '|') continue;
      tools.KeyPressed(QString(QChar(*k)));
      chosen.push_back(Tool::Number(tools.Tool_Selected));
    }
    EXPECT_EQ(chosen, c.tools) << c.keys;
  }
  // Another key changes no tool but keeps counting.
  ui->ticks += 100;
  tools.KeyPressed("x");
  tools.KeyPressed("x");
  // Tool 15 is left over from the "h" that ended the last row.
  EXPECT_EQ(Tool::Number(tools.Tool_Selected), 15);
  EXPECT_EQ(tools.Nb_Same_Key, 2);
  // The space bar asks for the current tool's options.
  const std::int64_t starts = tools.Timer1.Starts;
  // Only the timer start is checked: the dialog would open when the timer fires, not during the
  // key press.
  tools.KeyPressed(" ");
  EXPECT_EQ(tools.Timer1.Starts, starts + 1);
}

// Follows the requests through the running Timer1.Starts count. A double press raises a flag and
// starts the timer, and the dialog opens from the timer's action.
TEST_F(ToolsPaletteTest, DoublePressOpensTheOptionsOnceTheTimerRuns) {
  Front();
  Click(11);
  EXPECT_EQ(tools.Timer1.Starts, 0);  // no modifier, no double press
  tools.Tools_DoublePressed(11);
  EXPECT_TRUE(tools.Fl_L_doubleclick);
  EXPECT_EQ(tools.Timer1.Starts, 1);
  EXPECT_TRUE(rec->calls.filter("Dialog").isEmpty());  // not inside the event
  // No event loop fires the timer in this test, so its action is called by hand.
  tools.Timer1_Action();
  EXPECT_EQ(rec->calls.filter("Dialog"), Calls{"DialogConstrainAngles"});

  // While the flag stands every tool with options asks again; not the rotation.
  Click(10);
  EXPECT_EQ(tools.Timer1.Starts, 2);
  Click(17);
  EXPECT_EQ(tools.Timer1.Starts, 2);
  // Entering the palette clears the double-press flag, so the next click on tool 10 asks for
  // nothing.
  tools.Event_MouseEnter();
  EXPECT_FALSE(tools.Fl_L_doubleclick);
  Click(10);
  EXPECT_EQ(tools.Timer1.Starts, 2);
  // Option/Alt held asks too, but not for a tool without options.
  ui->modifiers.option = true;
  Click(28);
  EXPECT_EQ(tools.Timer1.Starts, 3);
  Click(29);
  EXPECT_EQ(tools.Timer1.Starts, 3);
}

// A tool whose size is zero starts the options timer on a plain click, without a modifier or
// double press. Once the size is 50 the same click leaves the count alone.
TEST_F(ToolsPaletteTest, UnusableSettingsAskForTheOptions) {
  Front();
  Module1::OptionToolChanfrein = 1;
  Module1::g_DimToolChanfrein = 0;
  Click(33);
  EXPECT_EQ(tools.Timer1.Starts, 1);
  Module1::g_DimToolChanfrein = 50;
  Click(33);
  EXPECT_EQ(tools.Timer1.Starts, 1);
  Module1::OptionToolConge = 2;
  Module1::g_DimToolConge = 0.0;
  Click(34);
  EXPECT_EQ(tools.Timer1.Starts, 2);
  // The two offsets are saved here because the fixture does not keep them.
  const double in = Module1::g_para_DecalIn, out = Module1::g_para_DecalOut;
  Module1::g_para_DecalIn = Module1::g_para_DecalOut = 0;
  Module1::g_para_modeStatic = 0;
  Click(13);
  EXPECT_EQ(tools.Timer1.Starts, 3);
  // One non-zero offset is enough to make the parallel tool usable, though the other is still 0.
  Module1::g_para_DecalIn = 50;
  Click(13);
  EXPECT_EQ(tools.Timer1.Starts, 3);
  Module1::g_para_DecalIn = in;
  Module1::g_para_DecalOut = out;
}

// Each choice first sends an empty name, which clears the line, then the tool's name if it has
// one. Tools 24 and 27 send only the empty one.
TEST_F(ToolsPaletteTest, CommandLineNamesTheTool) {
  Front();
  // The Window menu's palette items carry check marks once that menu's
  // commands are built; here the test sets the mark itself.
  MenuBar::Item("WindowsCommandLine")->setCheckable(true);
  MenuBar::Item("WindowsCommandLine")->setChecked(true);
  struct Case {
    std::int64_t tool;
    Calls calls;
  } cases[] = {{22, {"update_for_command:", "update_for_command:Circle by diameter"}},
               {23, {"update_for_command:", "update_for_command:Circle by center"}},
               {18, {"update_for_command:", "update_for_command:Line by center"}},
               {24, {"update_for_command:"}},
               {27, {"update_for_command:"}}};
  for (const Case& c : cases) {
    rec->calls.clear();
    tools.DoSelectTools(Tool::FromNumber(c.tool));
    // Filtered because choosing a tool may also record calls to other palettes.
    EXPECT_EQ(rec->calls.filter("update_for_command"), c.calls) << c.tool;
  }
  // With the mark off not even the clearing call may be sent.
  MenuBar::Item("WindowsCommandLine")->setChecked(false);
  rec->calls.clear();
  tools.DoSelectTools(Tool::FromNumber(22));
  EXPECT_TRUE(rec->calls.filter("update_for_command").isEmpty());
}

TEST_F(ToolsPaletteTest, AttributePaletteFollowsTheTool) {
  WDessin& d = Front();
  tools.DoSelectTools(Tool::FromNumber(6));
  EXPECT_TRUE(attributes.fl_ObjectWithArrow);
  EXPECT_TRUE(rec->calls.contains("Attribut.Expand"));
  tools.DoSelectTools(Tool::FromNumber(3));
  EXPECT_FALSE(attributes.fl_ObjectWithArrow);
  rec->calls.clear();
  // A selected line is added so that the next two choices are made with a selection: tool 9 must
  // leave the attribute palette open, and the arrow, tool 0, must fold it.
  TestSupport::Building(d)->Add_Line(0, 0, 10, 10, ObjectStyle{.width = 1, .selected = true});
  ASSERT_GT(d.NbSelected, 0);
  tools.DoSelectTools(Tool::FromNumber(9));
  EXPECT_FALSE(rec->calls.contains("Attribut.Minimize"));
  tools.DoSelectTools(Tool::FromNumber(0));
  EXPECT_TRUE(rec->calls.contains("Attribut.Minimize"));
  const double leaderWidth = Module1::PTTA_LineSize;
  // Choosing tool 16 must load this width into the attribute palette. The global is saved above
  // because the fixture does not restore it.
  Module1::PTTA_LineSize = 2;
  tools.DoSelectTools(Tool::FromNumber(16));
  EXPECT_EQ(attributes.LSize, 2);
  Module1::PTTA_LineSize = leaderWidth;
}

// The rectangle covers x 100 to 127 and y 100 to 364, yet (128, 365) still counts as inside
// because left + width and top + height are included. One step further, at 129 or 366, the opacity
// drops back to 0.9.
TEST_F(ToolsPaletteTest, OpacityReturnsWhenTheToolIsChosenOutside) {
  Front();
  tools.view().SetBounds(QRect(100, 100, 28, 265));
  struct Case {
    QPoint pointer;
    double opacity;
  } cases[] = {
      {{128, 365}, 1.0}, {{110, 200}, 1.0}, {{129, 200}, 0.9}, {{99, 200}, 0.9}, {{110, 366}, 0.9}};
  for (const Case& c : cases) {
    // Made opaque again for each case, since an outside pointer in one row would otherwise leave
    // 0.9 for the next.
    tools.view().opacity = 1.0;
    tools.view().pointer = c.pointer;
    tools.DoSelectTools(Tool::FromNumber(3));
    EXPECT_EQ(tools.view().opacity, c.opacity) << c.pointer.x() << "," << c.pointer.y();
  }
}

// At 1.1 the collapsed width is 30.8 cut to 30 and the expanded width is 140 × 1.1 = 154. Entering
// near the left edge expands the palette and leaving collapses it.
TEST_F(ToolsPaletteTest, PaletteCollapsesAndExpandsUnderThePointer) {
  Module1::coef_DimUI = 1.1;
  tools.Open();
  ToolsPaletteView& v = tools.view();
  EXPECT_EQ(v.Bounds().width(), 30);
  // 20 pixels in is still within the first column, which is where entering expands the palette.
  v.pointer = QPoint(v.Bounds().left() + 20, 100);
  tools.Event_MouseEnter();
  EXPECT_EQ(v.Bounds().width(), 154);
  EXPECT_EQ(v.opacity, 1.0);
  EXPECT_TRUE(v.visible);
  tools.Event_MouseExit();
  EXPECT_EQ(v.Bounds().width(), 30);
  EXPECT_EQ(v.opacity, 1.0);  // stays opaque after leaving
  // 30 is not above 30.8: no second collapse.
  const int repaints = v.windowRepaints;
  tools.Event_MouseExit();
  EXPECT_EQ(v.windowRepaints, repaints);

  // Entering an expanded palette far from its first column changes no width.
  Module1::fl_tools_retractable = false;
  // The expanded size is set by hand: 154 wide, and 265 × 1.1 = 291.5 cut to 291 high.
  v.SetBounds(QRect(v.Bounds().left(), 0, 154, 291));
  v.pointer = QPoint(v.Bounds().left() + 100, 100);
  tools.Event_MouseEnter();
  tools.Event_MouseExit();
  EXPECT_EQ(v.Bounds().width(), 154);

  // While a file dialog runs nothing happens.
  Module1::fl_tools_retractable = true;
  Module1::fl_doActiv_WDessin = false;
  // The flag is raised so that the exit can be seen to leave it alone, along with the width.
  tools.Fl_L_doubleclick = true;
  tools.Event_MouseExit();
  EXPECT_EQ(v.Bounds().width(), 154);
  EXPECT_TRUE(tools.Fl_L_doubleclick);
}

// Compares recorded drawing operations rather than pixels. While tool 22 is chosen, button 5 must
// draw the chosen background and tool 22's icon, and button 22 itself must draw nothing.
TEST_F(ToolsPaletteTest, CollapsedLeaderShowsTheCurrentMember) {
  Front();
  tools.Open();
  tools.DoSelectTools(Tool::FromNumber(22));
  const auto opsOf = [](auto paint) {
    RecordingGraphics g(nullptr, 28, 24);
    paint(g);
    std::vector<std::pair<QString, std::vector<double>>> ops;
    // Only the kind and the numbers are kept, so a difference in pen or font would not show here.
    for (const Graphics::Op& op : g.ops) ops.emplace_back(op.kind, op.values);
    return ops;
  };
  const auto leader = opsOf([&](Graphics& g) { ToolsPaletteIcons::Tools_Paint(tools, 5, g); });
  // The background is drawn first so that the icon lies over it, and both are given the same
  // offset variable.
  const auto expected = opsOf([](Graphics& g) {
    std::int64_t offset = 0;
    Module1::drawFond_Tool(true, g, offset);
    ToolsPaletteIcons::drawTool_Circle_D(g, offset);
  });
  EXPECT_EQ(leader, expected);
  EXPECT_TRUE(opsOf([&](Graphics& g) { ToolsPaletteIcons::Tools_Paint(tools, 22, g); }).empty());

  tools.DoSelectTools(Tool::FromNumber(3));
  // With a tool of another family chosen, button 5 must return to its unchosen background and the
  // oval icon instead of keeping tool 22's.
  const auto raised = opsOf([&](Graphics& g) { ToolsPaletteIcons::Tools_Paint(tools, 5, g); });
  const auto oval = opsOf([](Graphics& g) {
    std::int64_t offset = 0;
    Module1::drawFond_Tool(false, g, offset);
    ToolsPaletteIcons::drawTool_OvalPP(g, offset);
  });
  EXPECT_EQ(raised, oval);
}

// With no drawing open, the key goes to the snap palette and then to the tool letters, where it is
// refused with one beep.
TEST_F(ToolsPaletteTest, KeysGoToTheDrawingOrToTheLetters) {
  EXPECT_TRUE(tools.Event_KeyDown("r"));
  EXPECT_EQ(rec->calls, Calls{"Attir_Palette.KeyPressed:r"});
  EXPECT_EQ(ui->beeps, 1);  // the letter, refused without a drawing
  Front();
  rec->calls.clear();
  ui->beeps = 0;
  // With a drawing the key is the drawing's: its handler gives it to the
  // snap palette once, and hands the letter it does not use back to choose
  // the tool.
  EXPECT_TRUE(tools.Event_KeyDown("r"));
  EXPECT_EQ(rec->calls.count("Attir_Palette.KeyPressed:r"), 1);
  // The clock has not moved since the first "r", which was counted although refused, so this one
  // steps from tool 3 to tool 19.
  EXPECT_EQ(Tool::Number(tools.Tool_Selected), 19);  // the second "r" in a row
  EXPECT_EQ(ui->beeps, 0);
}

// A true argument marks the application as quitting and notes the tick. A request 20 ticks later
// still lets the window close; at 31 ticks the mark has lapsed, so the close is cancelled and the
// palette hidden instead.
TEST_F(ToolsPaletteTest, CloseRequestHidesUnlessQuitting) {
  tools.view().ShowWindow();
  // A QAction reports itself checked only while it is checkable, so this must be set for the mark
  // to count.
  MenuBar::Item("WindowsTools")->setCheckable(true);
  MenuBar::Item("WindowsTools")->setChecked(true);
  ui->ticks = 10000;
  EXPECT_FALSE(tools.Event_CancelClosing(true));
  EXPECT_EQ(Module1::time_appQuitting, 10000);
  ui->ticks = 10020;
  EXPECT_FALSE(tools.Event_CancelClosing(false));
  ui->ticks = 10031;
  EXPECT_TRUE(tools.Event_CancelClosing(false));
  EXPECT_FALSE(tools.view().IsVisible());
  // Hiding the window must also clear its menu mark, or the two would disagree.
  EXPECT_FALSE(MenuBar::IsChecked("WindowsTools"));
}

// A palette at (3000, 3000) is moved to (4, 148) with its size unchanged.
TEST_F(ToolsPaletteTest, ActivationBringsAnOffScreenPaletteBack) {
  tools.view().SetBounds(QRect(3000, 3000, 28, 265));
  tools.Event_Activated();
  EXPECT_EQ(tools.view().Bounds(), QRect(4, 148, 28, 265));
  // Until opening has finished, a move must not be stored: DTools_X keeps 5 although the window is
  // at 4.
  Module1::fl_Ouverture_finie = false;
  tools.Event_Moved();
  EXPECT_EQ(Module1::DTools_X, 5);
  Module1::fl_Ouverture_finie = true;
  tools.Event_Moved();
  EXPECT_EQ(Module1::DTools_X, 4);
  EXPECT_EQ(Module1::DTools_Y, 148);
  // The fixture does not keep these globals. The corner (5, 25) is also the one the opening test
  // expects.
  Module1::fl_Ouverture_finie = false;
  Module1::DTools_X = 5;
  Module1::DTools_Y = 25;
}

// Every tool is built now: the composed line is chosen by its button and
// by the line tools' letter, as the others are.
TEST_F(ToolsPaletteTest, TheComposedLineIsChosenByItsButtonAndItsLetter) {
  Front();
  Module1::fl_tools_retractable = false;
  tools.Open();
  for (std::int64_t t = 0; t <= 41; ++t)
    EXPECT_TRUE(Tools_Palette::IsBuilt(Tool::FromNumber(t))) << t;

  Click(3);
  ui->beeps = 0;
  Click(41);
  EXPECT_EQ(Tool::Number(tools.Tool_Selected), 41);
  EXPECT_EQ(ui->beeps, 0);
  // Going back to tool 3 first makes sure that the letter, not the click above, selects 41.
  Click(3);
  bool reached = false;
  ui->ticks += 100;
  // The row is 2, 4, 11, 18, 41, so the fifth press should reach it; the limit of eight ends the
  // loop if it never does.
  for (int k = 0; k < 8 && !reached; ++k) {
    ui->ticks += 10;  // quick presses step through the letter's row
    tools.KeyPressed("l");
    reached = Tool::Number(tools.Tool_Selected) == 41;
  }
  EXPECT_TRUE(reached);
}
