/*
 * Checks both directions between a line and the edit palette: Affiche_Donnees writes the line's
 * geometry into the labels, and Lit_Data_EditPalet applies typed fields to the line. Both work on
 * the fixture's shared palette and on the centre-mode flag in Module1, so a test that edits
 * several lines replaces the palette in between. The last test joins the two directions by typing
 * back what was shown. Another test follows the arrow heads into the attribute palette.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Box_TestSupport.h"
#include "platform/Numbers.h"

using namespace BoxTest;

namespace {

class LinePalette : public Fixture {
 protected:
  // Shows the line with k × f = 1 (pixels at scale 1), 4 decimals.
  double Show(const Ref<Objet_Line>& l, std::int64_t au = 2, bool inv = false, double u = -1) {
    // A unit of -1 at scale 1 shows coordinates as they are stored, so the expected texts can be
    // read straight from the line's ends.
    return l->Affiche_Donnees(u, au, 4, 0, 0, inv);
  }
  void Type(const Ref<Objet_Line>& l, bool inv = false) {
    // Factors of 1 and a zero origin make typed numbers equal to stored coordinates, apart from
    // the sign of y when the axis is inverted.
    l->Lit_Data_EditPalet(1, 1, 0, 0, inv, -1);
    l->Min_Max();
  }
  // The order is x1, y1, x2, y2, dx, dy, length and direction, as the expected lists below are
  // written.
  std::vector<QString> Values() const {
    return {edit.Label8.Text,  edit.Label9.Text,  edit.Label10.Text, edit.Label11.Text,
            edit.Label12.Text, edit.Label13.Text, edit.Label14.Text, edit.Label21.Text};
  }
};

TEST_F(LinePalette, ShowsEndsDeltasLengthAndDirection) {
  const auto l = Line(10, 20, 40, 60);
  l->Ech_Obj = 1;
  EXPECT_EQ(Show(l), 1);
  EXPECT_EQ(Values(), (std::vector<QString>{"10.0000", "20.0000", "40.0000", "60.0000", "30.0000",
                                            "40.0000", "50.0000", "53.1301"}));
  EXPECT_EQ(edit.Label1.Text, "x1 =");
  EXPECT_EQ(edit.Label4.Text, "y2 =");
  EXPECT_EQ(edit.Label20.Text, "A =");
  EXPECT_EQ(edit.Label15.Text, "Line");
  EXPECT_EQ(edit.Type_LastObject, 1);
  EXPECT_TRUE(edit.EditField3.Visible);
  EXPECT_FALSE(edit.EditField10.Visible);
  EXPECT_FALSE(edit.UpDownArrows1.Visible);

  Show(l, 2, true);
  // Inverting the axis negates the y values and dy, and the direction becomes 360 - 53.1301 =
  // 306.8699 instead of a negative angle.
  EXPECT_EQ(Values(), (std::vector<QString>{"10.0000", "-20.0000", "40.0000", "-60.0000", "30.0000",
                                            "-40.0000", "50.0000", "306.8699"}));

  // In the centre mode the first two rows show the midpoint, (10 + 40) / 2 = 25 and (20 + 60) / 2
  // = 40, and the rows of the second end are emptied and their fields hidden.
  Module1::fl_Edit_Center = true;
  Show(l);
  EXPECT_EQ(edit.Label1.Text, "xc =");
  EXPECT_EQ(edit.Label8.Text, "25.0000");
  EXPECT_EQ(edit.Label9.Text, "40.0000");
  EXPECT_EQ(edit.Label10.Text, "");
  EXPECT_EQ(edit.Label3.Text, "");
  EXPECT_FALSE(edit.EditField3.Visible);
  EXPECT_FALSE(edit.EditField4.Visible);
}

// Angle unit 2 shows degrees, 3 shows 100 for a right angle and 1 shows radians. All lines here
// are vertical, so the direction must come out without dividing by dx = 0.
TEST_F(LinePalette, DirectionInEachAngleUnit) {
  const struct {
    double y1;
    std::int64_t au;
    bool inv;
    const char* shown;
  } cases[] = {
      {10, 2, false, "90.0000"},  {-10, 2, false, "270.0000"}, {-10, 2, true, "90.0000"},
      {10, 3, false, "100.0000"}, {10, 1, false, "1.5708"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    Show(Line(0, 0, 0, c.y1), c.au, c.inv);
    EXPECT_EQ(edit.Label21.Text, c.shown);
  }
}

TEST_F(LinePalette, FeetAndInchesWithFractions) {
  // Scale 1: one drawing unit is 0.0254 / 72 m; 72 units are one inch.
  const auto l = Line(0, 0, 0, 72 * 12);
  // Unit -4 shows feet and inches, where 72 × 12 units make 12 inches and so one foot. Unit -5
  // shows inches alone, and there a zero dx does appear as 0.
  Show(l, 2, false, -4);
  EXPECT_EQ(edit.Label12.Text, "");  // dx = 0 shows nothing in feet and inches
  EXPECT_EQ(edit.Label13.Text, "1' ");
  EXPECT_EQ(edit.Label21.Text, "90.0000");
  Show(l, 2, false, -5);
  EXPECT_EQ(edit.Label12.Text, "0\"");
  EXPECT_EQ(edit.Label13.Text, "12\"");
}

// The first call lays out the rows for a line. The later call for another line in the same mode
// must leave the label text and the segment being edited alone; switching to the centre mode
// rewrites the label and drops the polygon and segment under edit.
TEST_F(LinePalette, RowsAreLaidOutOnlyForAnotherKindOrMode) {
  Show(Line(0, 0, 1, 1));
  edit.Label1.Text = "mark";
  edit.PolyEdit = Line(0, 0, 1, 1);
  edit.SegmentEdit = 3;
  Show(Line(0, 0, 2, 2));
  EXPECT_EQ(edit.Label1.Text, "mark");
  EXPECT_EQ(edit.SegmentEdit, 3);
  Module1::fl_Edit_Center = true;
  Show(Line(0, 0, 2, 2));
  EXPECT_EQ(edit.Label1.Text, "xc =");
  EXPECT_EQ(edit.SegmentEdit, 0);
  EXPECT_FALSE(edit.PolyEdit);
}

TEST_F(LinePalette, TheShownScaleBecomesTheDrawingsAndItsField) {
  auto l = Line(0, 0, 1, 1);
  l->Ech_Obj = 100;
  EXPECT_EQ(Show(l), 100);
  EXPECT_EQ(Numbers::Val(edit.EditField8.Text), 100);
}

TEST_F(LinePalette, AttributesCarryTheArrowHeads) {
  auto l = Line(0, 0, 1, 1);
  auto head = Ref<TArrow>::make();
  head->Affecte(3, 5, 5, 25, true, 2, 4);
  l->AArrow(head, true, false);
  attributes.ArrowEnd = Ref<TArrow>::make();
  // The leftover kind 7 shows that a line without an end arrow resets the palette's end to kind 0.
  attributes.ArrowEnd->Type = 7;
  l->Affiche_Attributs();
  ASSERT_TRUE(attributes.ArrowBegin);
  EXPECT_EQ(attributes.ArrowBegin->Type, 3);
  // The palette must hold its own arrow record, or editing it there would change the line
  // directly.
  EXPECT_NE(attributes.ArrowBegin.get(), l->FlecheD.get());
  EXPECT_EQ(attributes.ArrowEnd->Type, 0);
  EXPECT_TRUE(attributes.fl_ObjectWithArrow);
  EXPECT_FALSE(Module1::fl_AfficheAttributs);
}

TEST_F(LinePalette, TypedValuesInTheNormalMode) {
  auto l = Line(10, 20, 40, 60);
  Type(l);
  EXPECT_EQ(l->LPointsX[1], 40);  // all empty: unchanged

  edit.EditField1.Text = "0";
  edit.EditField7.Text = "100";
  Type(l);
  EXPECT_EQ(l->LPointsX[0], 0);
  // The length is laid off from the new start (0, 20) along the line's old direction (30, 40) /
  // 50, not along the direction from the new start to the old end: 0 + 60 and 20 + 80.
  EXPECT_NEAR(l->LPointsX[1], 60, 1e-9);
  EXPECT_NEAR(l->LPointsY[1], 100, 1e-9);

  auto m = Line(10, 20, 40, 60);
  // Without a fresh palette the fields typed for the line before would be applied again.
  edit = Edit_Palette();
  edit.EditField3.Text = "99";
  edit.EditField5.Text = "5";
  Type(m);
  // A typed dx wins over a typed x2: 10 + 5 = 15, and the 99 is overridden.
  EXPECT_EQ(m->LPointsX[1], 15);

  auto n = Line(0, 0, 3, 4);
  edit = Edit_Palette();
  // A leading plus sign adds to the present value, so the length becomes 5 + 10 = 15; the
  // direction of 90 degrees then puts the end at (0, 15).
  edit.EditField7.Text = "+10";
  edit.EditField9.Text = "90";
  Type(n);
  EXPECT_NEAR(n->LPointsX[1], 0, 1e-9);
  EXPECT_NEAR(n->LPointsY[1], 15, 1e-9);
}

TEST_F(LinePalette, TypedValuesInTheCentreMode) {
  Module1::fl_Edit_Center = true;
  auto l = Line(10, 20, 40, 60);
  edit.EditField1.Text = "35";
  edit.EditField3.Text = "999";  // not read in the centre mode
  edit.EditField5.Text = "40";
  Type(l);
  // The centre moves from 25 to 35 and dx = 40 is split evenly around it, giving 35 - 20 = 15 and
  // 35 + 20 = 55.
  EXPECT_EQ(l->LPointsX[0], 15);
  EXPECT_EQ(l->LPointsX[1], 55);
  EXPECT_EQ(l->LPointsY[0], 20);
}

TEST_F(LinePalette, TypedValuesWithTheYAxisInverted) {
  auto l = Line(0, 0, 10, 0);
  edit.EditField2.Text = "5";
  edit.EditField9.Text = "90";
  edit.EditField6.Text = "";
  Type(l, true);
  EXPECT_EQ(l->LPointsY[0], -5);
  EXPECT_NEAR(l->LPointsX[1], 0, 1e-9);
  // The typed y1 of 5 is stored as -5 while the other end stays at (10, 0), so the length becomes
  // the root of 10² + 5² = 125. With the inverted axis, 90 degrees points towards smaller stored
  // y.
  EXPECT_NEAR(l->LPointsY[1], -5 - std::sqrt(125.0), 1e-9);
}

// Coinciding ends give no direction to lay a length along, so the ends stay, but the scale typed
// with it must still be taken.
TEST_F(LinePalette, ALengthForALineWithoutDirectionLeavesItsEnds) {
  auto l = Line(5, 5, 5, 5);
  edit.EditField7.Text = "10";
  edit.EditField8.Text = "20";
  edit.Fl_Echelle_Change = true;
  Type(l);
  EXPECT_EQ(l->LPointsX[0], 5);
  EXPECT_EQ(l->LPointsX[1], 5);
  EXPECT_EQ(l->LPointsY[1], 5);
  EXPECT_EQ(l->Ech_Obj, 20);
}

TEST_F(LinePalette, ShownValuesTypedBackLeaveTheLineInPlace) {
  // Millimetres at 1:50, the origin moved and the Y axis inverted; each shown
  // value is typed back as an absolute value ("=" before it).
  const double u = 1000, scale = 50, ox = 37.5, oy = -12.25;
  for (bool centre : {false, true}) {
    SCOPED_TRACE(centre);
    Module1::fl_Edit_Center = centre;
    auto l = Line(100.125, 200.5, 340.75, -60.25);
    l->Ech_Obj = scale;
    // Twelve decimals keep the rounding of the shown text far below the tolerance of 1e-6 used at
    // the end.
    l->Affiche_Donnees(u, 2, 12, ox, oy, true);
    const Edit_Palette shown = edit;
    auto typed = [](const PaletteLabel& label) { return "=" + label.Text; };
    edit.EditField1.Text = typed(shown.Label8);
    edit.EditField2.Text = typed(shown.Label9);
    // The centre mode has no second-end values to type back: its labels for them are empty.
    if (!centre) {
      edit.EditField3.Text = typed(shown.Label10);
      edit.EditField4.Text = typed(shown.Label11);
    }
    edit.EditField5.Text = typed(shown.Label12);
    edit.EditField7.Text = typed(shown.Label14);
    edit.EditField9.Text = typed(shown.Label21);
    double k = 0, f = 0;
    // The factors must come from the same unit and scale as the display, since the reading turns
    // typed millimetres back into drawing units with them.
    Module1::Calcul_Coef_Ech_LUnite(k, f, u, scale, true);
    l->Lit_Data_EditPalet(k, f, ox, oy, true, u);
    EXPECT_NEAR(l->LPointsX[0], 100.125, 1e-6);
    EXPECT_NEAR(l->LPointsY[0], 200.5, 1e-6);
    EXPECT_NEAR(l->LPointsX[1], 340.75, 1e-6);
    EXPECT_NEAR(l->LPointsY[1], -60.25, 1e-6);
    // The next pass shows the line in the other mode and must start without the fields typed here.
    edit = Edit_Palette();
  }
}

}  // namespace
