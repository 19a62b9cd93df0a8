/*
 * Checks both directions between a box object and the edit palette: Affiche_Donnees writes an
 * object's geometry into the labels, and Lit_Data_EditPalet turns the text of the edit fields back
 * into geometry. The tests share the fixture's edit and attributes palettes and the global
 * Module1::fl_Edit_Center, which switches the rows from corners to the centre. Fields have to be
 * filled before a read, and Min_Max has to follow it so that the object's derived points match the
 * new corners. Several tests type back what was shown and expect the starting box again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Box_TestSupport.h"
#include "objects/Objet_Texture.h"
#include "platform/Numbers.h"

using namespace BoxTest;

namespace {

class BoxPalette : public Fixture {
 protected:
  // The defaults give drawing units, degrees, four decimals, an origin at 0 and the Y axis as
  // stored. The result is passed on from Affiche_Donnees; the labels in edit are the real output.
  double Show(const Ref<Objet_4Poignees>& b, std::int64_t au = 2, bool inv = false, double u = -1) {
    return b->Affiche_Donnees(u, au, 4, 0, 0, inv);
  }
  // Reads the fields into b, then replaces the whole palette, so the next call sees just the
  // fields set after this one. Labels are lost too: copy any that are still needed before calling
  // it.
  void Type(const Ref<Objet_4Poignees>& b, bool inv = false) {
    b->Lit_Data_EditPalet(1, 1, 0, 0, inv, -1);
    b->Min_Max();
    edit = Edit_Palette();
  }
  std::vector<QString> Rows() const {
    return {edit.Label8.Text,  edit.Label9.Text,  edit.Label10.Text, edit.Label11.Text,
            edit.Label12.Text, edit.Label13.Text, edit.Label14.Text, edit.Label21.Text,
            edit.Label17.Text, edit.Label26.Text, edit.Label18.Text};
  }
  // Compares the stored corners, which describe the box before its angle is applied. For a turned
  // box these differ from the corners the palette shows.
  static void ExpectBox(const Ref<Objet_4Poignees>& b, double x0, double y0, double x1, double y1) {
    EXPECT_NEAR(b->LPointsX[0], x0, 1e-9);
    EXPECT_NEAR(b->LPointsY[0], y0, 1e-9);
    EXPECT_NEAR(b->LPointsX[1], x1, 1e-9);
    EXPECT_NEAR(b->LPointsY[1], y1, 1e-9);
  }
};

TEST_F(BoxPalette, RectangleRowsInBothModes) {
  // Width 30 and height 40 give the perimeter 2 × (30 + 40) = 140 and the area 30 × 40 = 1200. The
  // two empty rows are the ones a circle or a rounded rectangle fills.
  auto r = Box<Objet_Rect>(10, 20, 40, 60);
  EXPECT_EQ(Show(r), 1);
  EXPECT_EQ(Rows(), (std::vector<QString>{"10.0000", "20.0000", "40.0000", "60.0000", "30.0000",
                                          "40.0000", "0.0000", "", "", "140.0000", "1200.0000"}));
  EXPECT_EQ(edit.Label3.Text, "x3 =");
  EXPECT_EQ(edit.Label7.Text, "A =");
  EXPECT_EQ(edit.Label15.Text, "Rectangle");
  EXPECT_FALSE(edit.EditField9.Visible);
  EXPECT_FALSE(edit.EditField10.Visible);
  EXPECT_EQ(edit.Type_LastObject, 2);

  // Inverting the Y axis negates the ordinates shown, but the area keeps its sign.
  Show(r, 2, true);
  EXPECT_EQ(edit.Label9.Text, "-20.0000");
  EXPECT_EQ(edit.Label11.Text, "-60.0000");
  EXPECT_EQ(edit.Label18.Text, "1200.0000");

  // In centre mode the first two rows hold the middle, ((10 + 40) / 2, (20 + 60) / 2) = (25, 40),
  // and the second corner's row is emptied and its field hidden.
  Module1::fl_Edit_Center = true;
  Show(r);
  EXPECT_EQ(edit.Label1.Text, "xc =");
  EXPECT_EQ(edit.Label8.Text, "25.0000");
  EXPECT_EQ(edit.Label9.Text, "40.0000");
  EXPECT_EQ(edit.Label10.Text, "");
  EXPECT_FALSE(edit.EditField3.Visible);
}

TEST_F(BoxPalette, TurnedBoxShowsCorners0And2AndTheAngleInEachUnit) {
  // The box turns about its centre (20, 10). Corner 0 lies at (-20, -10) from it, which a quarter
  // turn takes to (10, -20), so it shows as (30, -10); corner 2 likewise goes to (10, 30). The
  // width row still reads 40, the side before turning.
  auto b = Box<Objet_Rect>(0, 0, 40, 20, 90);
  Show(b);
  EXPECT_EQ(edit.Label8.Text, "30.0000");
  EXPECT_EQ(edit.Label9.Text, "-10.0000");
  EXPECT_EQ(edit.Label10.Text, "10.0000");
  EXPECT_EQ(edit.Label11.Text, "30.0000");
  EXPECT_EQ(edit.Label12.Text, "40.0000");
  EXPECT_EQ(edit.Label14.Text, "90.0000");
  // Angle unit 1 shows radians and 3 shows grads, where a right angle is 100; the default 2 shows
  // degrees.
  Show(b, 1);
  EXPECT_EQ(edit.Label14.Text, "1.5708");
  Show(b, 3);
  EXPECT_EQ(edit.Label14.Text, "100.0000");
}

TEST_F(BoxPalette, CircleOvalAndRoundedRectangleRows) {
  // Equal sides add two rows, the radius 25 and a diameter that repeats the height. With sides 50
  // and 30 both rows are empty, yet their fields stay visible so that a radius can still be typed.
  Show(Box<Objet_Oval>(0, 0, 50, 50));
  EXPECT_EQ(edit.Label20.Text, "R =");
  EXPECT_EQ(edit.Label21.Text, "25.0000");
  EXPECT_EQ(edit.Label17.Text, edit.Label13.Text);
  EXPECT_EQ(edit.Label15.Text, "Oval");
  EXPECT_EQ(edit.Type_LastObject, 3);
  Show(Box<Objet_Oval>(0, 0, 50, 30));
  EXPECT_EQ(edit.Label21.Text, "");
  EXPECT_EQ(edit.Label17.Text, "");
  EXPECT_TRUE(edit.EditField9.Visible);
  EXPECT_TRUE(edit.EditField10.Visible);

  // The radii shown are half the stored diameters, 20 / 2 = 10 and 10 / 2 = 5. They take over the
  // usual angle row, so the angle moves down to Label17.
  auto rr = Box<Objet_RRect>(0, 0, 100, 50, 15);
  rr->Diam1 = 20;
  rr->Diam2 = 10;
  Show(rr);
  EXPECT_EQ(edit.Label7.Text, "rw =");
  EXPECT_EQ(edit.Label14.Text, "10.0000");
  EXPECT_EQ(edit.Label20.Text, "rh =");
  EXPECT_EQ(edit.Label21.Text, "5.0000");
  EXPECT_EQ(edit.Label24.Text, "A =");
  EXPECT_EQ(edit.Label17.Text, "15.0000");
  EXPECT_EQ(edit.Label15.Text, "Round rect");
}

TEST_F(BoxPalette, InchesWithFractionsAndTheAreaInSquareInches) {
  // 72 drawing units are one inch at scale 1.
  auto r = Box<Objet_Rect>(0, 0, 72, 144);
  // With this unit the lengths are written as inches with a mark, while the area, 1 × 2, and the
  // angle remain plain decimals.
  Show(r, 2, false, -5);
  EXPECT_EQ(edit.Label12.Text, "1\"");
  EXPECT_EQ(edit.Label13.Text, "2\"");
  EXPECT_EQ(edit.Label18.Text, "2.0000");
  EXPECT_EQ(edit.Label14.Text, "0.0000");
}

TEST_F(BoxPalette, AttributesShowTheBoxsOwnFillRecords) {
  // The strokes come with the hatch, before any drawing.
  auto r = Box<Objet_Rect>(0, 0, 10, 10);
  r->Affecte_Hatch(45, 2, 0, 0, 0, 0, 0.25);
  attributes.CheckBox2.Value = false;
  r->Affiche_Attributs();
  EXPECT_TRUE(attributes.CheckBox2.Value);
  EXPECT_EQ(attributes.mType_Hatch.get(), r->mType_Hatch().get());
  EXPECT_FALSE(attributes.fl_ObjectWithArrow);
  EXPECT_FALSE(Module1::fl_AfficheAttributs);
  // Too small for two strokes: none to show.
  auto small = Box<Objet_Rect>(0, 0, 1, 1);
  small->Affecte_Hatch(45, 2, 0, 0, 0, 0, 0.25);
  small->Affiche_Attributs();
  EXPECT_FALSE(attributes.CheckBox2.Value);
}

TEST_F(BoxPalette, TypedCornersAndSizes) {
  auto r = Box<Objet_Rect>(10, 20, 40, 60);
  // Empty fields leave the box as it was. A typed corner moves that corner alone, whereas a typed
  // width keeps corner 0 and moves the other side.
  Type(r);
  ExpectBox(r, 10, 20, 40, 60);
  edit.EditField1.Text = "0";
  Type(r);
  ExpectBox(r, 0, 20, 40, 60);
  edit.EditField5.Text = "50";
  Type(r);
  ExpectBox(r, 0, 20, 50, 60);

  // In centre mode a typed width spreads both ways from the middle: 25 ± 25 gives 0 to 50.
  Module1::fl_Edit_Center = true;
  auto c = Box<Objet_Rect>(10, 20, 40, 60);
  edit.EditField5.Text = "50";
  Type(c);
  ExpectBox(c, 0, 20, 50, 60);
}

TEST_F(BoxPalette, TypedCornersOfATurnedBox) {
  const struct {
    QString row1, row3, row5;
    double x0, y0, x1, y1;
  } cases[] = {
      {"20", "", "", -5, 5, 35, 15},
      {"", "0", "", -5, -5, 35, 25},
      {"", "", "60", -10, 10, 50, 30},
  };
  // A typed corner is the turned one, and the opposite turned corner stays put. In the first case
  // corner 0 goes from (30, -10) to (20, -10) with corner 2 at (10, 30): the centre becomes (15,
  // 10), and turning back gives -5, 5 to 35, 15. In the last, width 60 keeps corner 0 at (30, -10)
  // and moves the centre to (20, 20).
  for (const auto& c : cases) {
    auto b = Box<Objet_Rect>(0, 0, 40, 20, 90);
    edit.EditField1.Text = c.row1;
    edit.EditField3.Text = c.row3;
    edit.EditField5.Text = c.row5;
    Type(b);
    ExpectBox(b, c.x0, c.y0, c.x1, c.y1);
    EXPECT_EQ(b->angle, 90);
  }
}

TEST_F(BoxPalette, CircleRadiusDiameterAndCornerRadii) {
  auto circle = Box<Objet_Oval>(0, 0, 50, 50);
  edit.EditField9.Text = "30";
  Type(circle);
  ExpectBox(circle, 0, 0, 60, 60);
  edit.EditField10.Text = "40";
  Type(circle);
  ExpectBox(circle, 0, 0, 40, 40);
  Module1::fl_Edit_Center = true;
  auto centred = Box<Objet_Oval>(0, 0, 50, 50);
  // Radius 30 about the centre 25 gives -5 to 55; outside centre mode the same entry kept corner 0
  // and gave 0 to 60.
  edit.EditField9.Text = "30";
  Type(centred);
  ExpectBox(centred, -5, -5, 55, 55);
  Module1::fl_Edit_Center = false;
  auto oval = Box<Objet_Oval>(0, 0, 50, 30);
  // A leading plus adds to the value offered, so 0 + 5 makes a circle of radius 5.
  edit.EditField9.Text = "+5";  // an oval offers 0 as its radius
  Type(oval);
  ExpectBox(oval, 0, 0, 10, 10);

  auto rr = Box<Objet_RRect>(0, 0, 100, 50);
  edit.EditField7.Text = "5";
  edit.EditField9.Text = "4";
  edit.EditField10.Text = "30";
  Type(rr);
  EXPECT_EQ(rr->Diam1, 10);
  EXPECT_EQ(rr->Diam2, 8);
  EXPECT_EQ(rr->angle, 30);
}

TEST_F(BoxPalette, AnglesWithTheYAxisInvertedReadBackAsShown) {
  // With Y inverted the angle runs the other way, so 10 is stored as 360 - 10 = 350.
  auto r = Box<Objet_Rect>(0, 0, 20, 10, 30);
  edit.EditField7.Text = "10";
  Type(r, true);
  EXPECT_EQ(r->angle, 350);
  // The relative entry starts from the angle shown: 30 shows as 330, plus 10 is 340, and 360 - 340
  // stores 20.
  auto rel = Box<Objet_Rect>(0, 0, 20, 10, 30);
  edit.EditField7.Text = "+10";
  Type(rel, true);
  EXPECT_EQ(rel->angle, 20);

  // The angle shown lies within one turn, from 0 up to 360, either way up;
  // typed back it leaves the box turned as it was (an unturned one at 0).
  const struct {
    double angle;
    bool inv;
    const char* shown;
  } cases[] = {{0, true, "0.0000"},    {0, false, "0.0000"},     {30, true, "330.0000"},
               {-30, true, "30.0000"}, {-17.5, true, "17.5000"}, {-17.5, false, "342.5000"},
               {350, true, "10.0000"}, {360, true, "0.0000"},    {360, false, "0.0000"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(QString("%1 %2").arg(c.angle).arg(c.inv).toStdString());
    auto b = Box<Objet_Rect>(0, 0, 20, 10, c.angle);
    b->Affiche_Donnees(-1, 2, 4, 0, 0, c.inv);
    const QString shown = edit.Label14.Text;
    EXPECT_EQ(shown, c.shown);
    edit = Edit_Palette();
    edit.EditField7.Text = shown;
    Type(b, c.inv);
    // Compared modulo a full turn, since -30 shows as 30 and is read back as 330.
    const double off = std::remainder(b->angle - c.angle, 360.0);
    EXPECT_NEAR(off, 0, 1e-9);
    if (shown == "0.0000") {
      EXPECT_EQ(b->angle, 0);
    }
  }
}

TEST_F(BoxPalette, ShownCornersTypedBackWithOriginUnitsAndScale) {
  const double u = 100, scale = 20, ox = -3.5, oy = 7.25;
  for (double angle : {0.0, 25.0}) {
    SCOPED_TRACE(angle);
    auto b = Box<Objet_Rect>(12.5, -40.25, 96, 33.75, angle);
    b->Ech_Obj = scale;
    // Twelve decimals keep the rounding of the text well below the tolerance of 1e-7 used at the
    // end.
    b->Affiche_Donnees(u, 2, 12, ox, oy, true);
    const Edit_Palette shown = edit;
    edit = Edit_Palette();
    edit.EditField1.Text = "=" + shown.Label8.Text;
    edit.EditField2.Text = "=" + shown.Label9.Text;
    edit.EditField3.Text = "=" + shown.Label10.Text;
    edit.EditField4.Text = "=" + shown.Label11.Text;
    edit.EditField5.Text = "=" + shown.Label12.Text;
    edit.EditField6.Text = "=" + shown.Label13.Text;
    // k and f must be computed for the same unit and scale as the display. Type can't serve here,
    // as it passes 1 for both, a zero origin and unit -1.
    double k = 0, f = 0;
    Module1::Calcul_Coef_Ech_LUnite(k, f, u, scale, true);
    b->Lit_Data_EditPalet(k, f, ox, oy, true, u);
    b->Min_Max();
    // The evaluator writes the origin with 8 decimals of the user's unit.
    EXPECT_NEAR(b->LPointsX[0], 12.5, 1e-7);
    EXPECT_NEAR(b->LPointsY[0], -40.25, 1e-7);
    EXPECT_NEAR(b->LPointsX[1], 96, 1e-7);
    EXPECT_NEAR(b->LPointsY[1], 33.75, 1e-7);
    EXPECT_EQ(b->angle, angle);
  }
}

}  // namespace
