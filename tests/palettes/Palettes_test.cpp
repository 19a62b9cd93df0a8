// The attribute and edit palettes' state: opening, the width menu, the
// dash reset, the edit palette's clearing, counters and typed values.
#include <gtest/gtest.h>

#include <limits>

#include "core/Attribut_Palette.h"
#include "core/Data_Prefs.h"
#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "core/TArrow.h"
#include "core/TPointille.h"
#include "core/Translation.h"
#include "document/Layer.h"
#include "document/WDessin.h"
#include "platform/Numbers.h"

namespace {

// Nine fixed widths, then slot 9, which is 0 while free and takes a width the other slots lack.
// The table is global, so the tests that write slot 9 call this again at their end.
void FactoryWidths() {
  const double w[] = {0.25, 0.75, 1, 1.25, 2, 3, 4, 6, 8, 0};
  for (long i = 0; i <= 9; ++i) Module1::Tab_LSize[i] = w[i];
}

}  // namespace

// The arrows and the dash pattern are nil until Event_Opening makes them. The pattern then holds
// the single value 0, and SetContinuousLine empties it.
TEST(AttributPalette, OpeningGivesTheStartingAttributes) {
  Attribut_Palette p;
  EXPECT_TRUE(p.ArrowBegin.isNil());
  p.Event_Opening();
  EXPECT_EQ(p.LColor, 7);
  EXPECT_EQ(p.FColor, 0);
  ASSERT_TRUE(p.ArrowBegin && p.ArrowEnd && p.DottedLine);
  EXPECT_EQ(p.ArrowBegin->Type, 0);
  EXPECT_EQ(p.DottedLine->valeurs, CheckedArray<double>{0.0});
  EXPECT_TRUE(p.Fl_EditPopupMenu);
  EXPECT_EQ(p.Tr_L_TextField.Text, "100");
  EXPECT_EQ(p.scale_TextField.Text, "1");
  p.SetContinuousLine();
  EXPECT_TRUE(p.DottedLine->valeurs.empty());
}

TEST(AttributPalette, WidthMenuShowsAWidth) {
  FactoryWidths();
  Attribut_Palette p;
  p.Event_Opening();
  p.SetLSize(2);
  // 2 stands at index 4 of the table, so slot 9 stays free.
  EXPECT_EQ(p.PopupMenu1.ListIndex, 4);
  EXPECT_EQ(p.LSize, 2);
  EXPECT_EQ(Module1::Tab_LSize[9], 0);
  // 1.5 is not among the fixed widths, so it goes into slot 9 and that row is selected.
  p.SetLSize(1.5);
  EXPECT_EQ(p.PopupMenu1.ListIndex, 9);
  EXPECT_EQ(Module1::Tab_LSize[9], 1.5);
  ASSERT_EQ(p.PopupMenu1.Rows.size(), 10u);
  EXPECT_TRUE(p.PopupMenu1.Rows[9].endsWith("..."));
  EXPECT_TRUE(p.Fl_EditPopupMenu);
  FactoryWidths();
}

// A width read from another's file (a PDF's, turned from its units) shows
// as a person reads it, short enough for the menu's button, and stays exact.
TEST(AttributPalette, AWidthOfManyDigitsShowsShortAndStaysExact) {
  FactoryWidths();
  Attribut_Palette p;
  p.Event_Opening();
  // Close to the 0.25 of slot 0 but not equal to it, so the width goes to slot 9 unrounded; only
  // the row's text is shortened.
  const double width = 4.16666666 * 0.06;  // 0.2499999996
  p.SetLSize(width);
  ASSERT_EQ(p.PopupMenu1.Rows.size(), 10u);
  EXPECT_EQ(p.PopupMenu1.Rows[9].toStdString(), (Numbers::ShowLocal(0.25) + "...").toStdString());
  EXPECT_EQ(p.LSize, width);
  EXPECT_EQ(Module1::Tab_LSize[9], width);
  // A rebuild makes the row's text anew from the table and must shorten it in the same way.
  p.Update_PopupMenu1();
  EXPECT_EQ(p.PopupMenu1.Rows[9].toStdString(), (Numbers::ShowLocal(0.25) + "...").toStdString());
  FactoryWidths();
}

TEST(AttributPalette, RebuildSelectsTheDefaultWidth) {
  FactoryWidths();
  auto prefs = Module1::g_Data_Prefs;
  // A fresh preferences object takes the place of the shared one, so setting the default width
  // here leaves the real preferences alone.
  Module1::g_Data_Prefs = Ref<Data_Prefs>::make();
  Module1::g_Data_Prefs->s_DLSize = 0.75;
  Attribut_Palette p;
  p.Update_PopupMenu1();
  EXPECT_EQ(p.PopupMenu1.Rows.size(), 10u);
  EXPECT_EQ(p.PopupMenu1.Rows[9], "...");
  EXPECT_EQ(p.PopupMenu1.ListIndex, 1);
  EXPECT_EQ(p.LSize, 0.75);
  // 0.5 is in no slot. The rebuild then selects no row, yet the palette still takes the width.
  Module1::g_Data_Prefs->s_DLSize = 0.5;
  p.Update_PopupMenu1();
  EXPECT_EQ(p.PopupMenu1.ListIndex, -1);
  EXPECT_EQ(p.LSize, 0.5);
  Module1::g_Data_Prefs = prefs;
}

TEST(EditPalette, DonneesTrueLooksAtTheNineEntryFields) {
  Edit_Palette p;
  EXPECT_FALSE(p.Donnees_True());
  // The scale's field does not count as entered data, which is why clearing may leave it filled.
  p.EditField8.Text = "50";
  EXPECT_FALSE(p.Donnees_True());
  // A single blank counts: the field only has to be non-empty, and its text need not be a number.
  p.EditField10.Text = " ";
  EXPECT_TRUE(p.Donnees_True());
}

// Every caption, field and flag is first moved off its resting value, so that each check shows a
// real reset. The scale is the exception and keeps its 50. The argument decides whether the timer
// is armed afterwards.
TEST(EditPalette, ClearingRestoresCaptionsAndKeepsTheScale) {
  Edit_Palette p;
  p.Label1.Text = "xc =";
  p.Label20.Text = "AA =";
  p.EditField3.Text = "5";
  p.EditField7.Visible = false;
  p.EditField8.Text = "50";
  p.Label15.Text = "Arc";
  p.Label24.Text = "L =";
  p.BevelButton3.Visible = true;
  p.UpDownArrows1.Visible = true;
  p.Type_LastObject = 8;
  p.SegmentEdit = 3;
  p.Efface_Donnees(false);
  EXPECT_FALSE(p.TimerArmed);
  EXPECT_EQ(p.Label1.Text, "x1 =");
  EXPECT_EQ(p.Label20.Text, "A =");
  EXPECT_TRUE(p.EditField3.Text.isEmpty());
  EXPECT_TRUE(p.EditField7.Visible);
  EXPECT_EQ(p.EditField8.Text, "50");
  EXPECT_TRUE(p.Label15.Text.isEmpty());
  EXPECT_TRUE(p.Label24.Text.isEmpty());
  EXPECT_FALSE(p.BevelButton3.Visible);
  EXPECT_FALSE(p.UpDownArrows1.Visible);
  EXPECT_FALSE(p.LayerButton.Enabled);
  EXPECT_EQ(p.Type_LastObject, 0);
  EXPECT_EQ(p.SegmentEdit, 0);
  EXPECT_FALSE(p.Donnees_True());
  p.Efface_Donnees(true);
  EXPECT_TRUE(p.TimerArmed);
}

TEST(EditPalette, CounterAndPictogram) {
  Edit_Palette p;
  p.Efface_Donnees(false);
  p.Update_NbSelected(1, 1);
  EXPECT_EQ(p.Label16.Text, "1/1");
  EXPECT_FALSE(p.BevelButton3.Visible);
  p.Update_NbSelected(3, 7);
  EXPECT_EQ(p.Label16.Text, "3/7");
  EXPECT_TRUE(p.BevelButton4.Visible);
  // Going back to one selected object does not hide BevelButton4 again.
  p.Update_NbSelected(1, 1);
  EXPECT_TRUE(p.BevelButton4.Visible);
  // Canvas2 follows the caption in Label15 at each counter update: it shows for the composed
  // line's caption and hides for another one.
  p.Label15.Text = Translation::dc_CompLine();
  p.Update_NbSelected(1, 1);
  EXPECT_TRUE(p.Canvas2.Visible);
  p.Label15.Text = "Arc";
  p.Update_NbSelected(1, 1);
  EXPECT_FALSE(p.Canvas2.Visible);
  EXPECT_EQ(p.Height, 302);
  EXPECT_EQ(p.Width, 152);
}

// A scale of 0, below 0 or not a number would become the drawing's scale
// and be divided by later: the previous one stays.
TEST(EditPalette, TypedScaleAndValues) {
  // 20 stands for the previous scale, returned whenever the text gives no number above 0.
  Edit_Palette p;
  struct Case {
    const char* text;
    double expected;
  } cases[] = {{"50", 50}, {"0.5", 0.5}, {"0", 20}, {"-3", 20}, {"abc", 20}, {"", 20}};
  for (const Case& c : cases) {
    p.EditField8.Text = c.text;
    EXPECT_EQ(p.Echelle_Lue(20), c.expected) << c.text;
  }
  // The second argument is the fallback, returned for NaN and for an infinity of either sign.
  EXPECT_EQ(Edit_Palette::Valeur_Finie(3, 1), 3);
  EXPECT_EQ(Edit_Palette::Valeur_Finie(std::numeric_limits<double>::quiet_NaN(), 1), 1);
  EXPECT_EQ(Edit_Palette::Valeur_Finie(-std::numeric_limits<double>::infinity(), 1), 1);
}

TEST(EditPalette, MissingPaletteIsANilObject) {
  auto* previous = Module1::mEdit_Palette;
  // The pointer is global, so it is kept and put back for the other tests.
  Module1::mEdit_Palette = nullptr;
  EXPECT_THROW(Edit_Palette::Current(), NilObjectException);
  Module1::mEdit_Palette = previous;
}

TEST(EditPalette, LayerRow) {
  WDessin window;
  window.drawing.Tab_Layers.clear();
  for (const char* name : {"Base", "Notes"}) {
    auto layer = Ref<Layer>::make();
    layer->NameLayer = name;
    window.drawing.Tab_Layers.Append(layer);
  }
  window.drawing.Actif_Layer = 0;
  auto* previous = Module1::Activ_FDessin;
  Module1::Activ_FDessin = &window;
  Edit_Palette p;
  // Layer 1 is not the active layer, so the button is enabled; for layer 0, the active one, it is
  // disabled. Label23 shows the index as given, counted from 0.
  p.Update_Date_Layer(1);
  EXPECT_EQ(p.LayerButton.Caption, "Notes");
  EXPECT_TRUE(p.LayerButton.Enabled);
  EXPECT_EQ(p.Label23.Text, "1");
  p.Update_Date_Layer(0);
  EXPECT_FALSE(p.LayerButton.Enabled);
  p.Update_Date_Layer(window.drawing.Tab_Layers.LastIndex() + 1);  // beyond the last: no change
  EXPECT_EQ(p.LayerButton.Caption, "Base");
  EXPECT_EQ(p.Label23.Text, "0");
  // The window is a local object, so the global pointer has to leave it before the test ends.
  Module1::Activ_FDessin = previous;
}
