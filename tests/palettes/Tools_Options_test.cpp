// The options dispatcher: which dialog each tool opens and what the
// regular-polygon, pencil, chamfer and fillet dialogs leave behind.
#include <gtest/gtest.h>

#include "palettes/Tools_PaletteTestSupport.h"

TEST_F(ToolsPaletteTest, EachToolOpensItsDialog) {
  Front();
  struct Case {
    std::int64_t tool;
    const char* dialog;  // empty: none
  } cases[] = {{0, ""},
               {1, ""},
               {10, "DialogPrefCotes"},
               {32, "DialogPrefCotes"},
               {11, "DialogConstrainAngles"},
               {18, "DialogConstrainAngles"},
               {13, "DialogParallelTool"},
               {9, ""},
               {15, ""}};
  for (const Case& c : cases) {
    rec->calls.clear();
    tools.Set_Tool(Tool::FromNumber(c.tool));
    Module1::DO_Display_Options_Tools();
    EXPECT_EQ(rec->calls.join(","), c.dialog) << c.tool;
  }
}

// The typed number of sides is taken from the start of the text and kept
// within 3..1000: more would ask for more points than memory holds.
TEST_F(ToolsPaletteTest, RegularPolygonSidesAreKeptInRange) {
  WDessin& d = Front();
  tools.Set_Tool(Tool::FromNumber(28));
  struct Case {
    const char* text;
    std::int64_t sides;
    int beeps;
  } cases[] = {{"2", 3, 1},      {"7.9", 7, 0},     {"abc", 3, 1},     {"", 3, 1},     {"-5", 3, 1},
               {"1e9", 1000, 1}, {"1000", 1000, 0}, {"1001", 1000, 1}, {"1e400", 3, 1}};
  for (const Case& c : cases) {
    ui->beeps = 0;
    rec->polygon = {true, c.text, false, false, "", 0};
    Module1::DO_Display_Options_Tools();
    EXPECT_EQ(d.file.regularPolygon.regPoly_nbSides, c.sides) << c.text;
    EXPECT_EQ(ui->beeps, c.beeps) << c.text;
  }
}

TEST_F(ToolsPaletteTest, RegularPolygonSettingsOnOkOnly) {
  WDessin& d = Front();
  tools.Set_Tool(Tool::FromNumber(28));
  d.file.regularPolygon.regPoly_nbSides = 6;
  d.file.regularPolygon.regPoly_modeDrawing = 1;
  d.file.regularPolygon.regPoly_XValue = 4;
  d.file.regularPolygon.regPoly_XType = 1;
  rec->polygon = {false, "9", false, true, "100", 2};
  Module1::DO_Display_Options_Tools();
  EXPECT_EQ(d.file.regularPolygon.regPoly_nbSides, 6);
  EXPECT_EQ(d.file.regularPolygon.regPoly_modeDrawing, 1);
  EXPECT_EQ(d.file.regularPolygon.regPoly_XValue, 4);
  EXPECT_EQ(d.file.regularPolygon.regPoly_XType, 1);

  // Millimetres at 1:50: 100 becomes 100 × (72 ÷ 0.0254 ÷ 50) ÷ 1000.
  d.file.w_Data_Prefs->unite = 1000;
  d.file.w_Data_Prefs->echelle = 50;
  rec->polygon = {true, "9", false, true, "100", 2};
  Module1::DO_Display_Options_Tools();
  EXPECT_EQ(d.file.regularPolygon.regPoly_nbSides, 9);
  EXPECT_EQ(d.file.regularPolygon.regPoly_modeDrawing, 2);
  EXPECT_DOUBLE_EQ(d.file.regularPolygon.regPoly_XValue, 5.669291338582678);
  EXPECT_EQ(d.file.regularPolygon.regPoly_XType, 2);
  // An emptied value keeps the stored one, without a beep while the fixed
  // value is not ticked.
  const int beeps = ui->beeps;
  rec->polygon = {true, "5", true, true, "", 0};
  Module1::DO_Display_Options_Tools();
  EXPECT_EQ(d.file.regularPolygon.regPoly_modeDrawing, 1);
  EXPECT_DOUBLE_EQ(d.file.regularPolygon.regPoly_XValue, 5.669291338582678);
  EXPECT_EQ(ui->beeps, beeps);
}

// The timer can run out with no drawing open, or after the palette has gone.
TEST_F(ToolsPaletteTest, TimerWithoutDrawingOrPalette) {
  tools.Set_Tool(Tool::FromNumber(28));
  rec->polygon = {true, "8", false, false, "", 0};
  tools.Timer1_Action();
  EXPECT_TRUE(rec->calls.isEmpty());
  tools.Set_Tool(Tool::FromNumber(10));
  tools.Timer1_Action();
  EXPECT_EQ(rec->calls, QStringList{"DialogPrefCotes"});
  Module1::mTools_Palette = nullptr;
  Module1::DO_Display_Options_Tools();
  EXPECT_EQ(rec->calls.size(), 1);
  Module1::mTools_Palette = &tools;
}

TEST_F(ToolsPaletteTest, PencilTakesTheVectorizeChoiceOnOk) {
  const bool vectorize = Module1::fl_Vectorize;
  tools.Set_Tool(Tool::FromNumber(30));
  rec->vectorize = {false, !vectorize};
  Module1::DO_Display_Options_Tools();
  EXPECT_EQ(Module1::fl_Vectorize, vectorize);
  rec->vectorize = {true, !vectorize};
  Module1::DO_Display_Options_Tools();
  EXPECT_EQ(Module1::fl_Vectorize, !vectorize);
  Module1::fl_Vectorize = vectorize;
}

TEST_F(ToolsPaletteTest, ChamferOfNoSizeFallsBackToTheArrow) {
  Front();
  tools.Open();
  Module1::OptionToolChanfrein = 0;
  Module1::g_DimToolChanfrein = 0;
  tools.Set_Tool(Tool::FromNumber(33));
  tools.Before = Tool::FromNumber(12);
  Module1::IDCursor = 258;
  tools.view().buttonRepaints.clear();
  Module1::DO_Display_Options_Tools();
  EXPECT_EQ(Module1::OptionToolChanfrein, 1);
  EXPECT_EQ(Tool::Number(tools.Tool_Selected), 0);
  EXPECT_EQ(Tool::Number(tools.Before), 12);
  EXPECT_EQ(Module1::IDCursor, 0);
  EXPECT_EQ(tools.view().buttonRepaints[12], 1);
  EXPECT_EQ(tools.view().buttonRepaints[0], 1);

  Module1::OptionToolConge = 2;
  Module1::g_DimToolConge = 5;
  tools.Set_Tool(Tool::FromNumber(34));
  Module1::DO_Display_Options_Tools();
  EXPECT_EQ(Tool::Number(tools.Tool_Selected), 34);
  // Going back to the arrow also folds the attribute palette; the dialogs
  // shown are these two.
  EXPECT_EQ(rec->calls.filter("Dial"),
            (QStringList{"DialOptionToolChanfrein", "DialOptionToolConge"}));
}
