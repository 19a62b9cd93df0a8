// One line of command text on a headless drawing: the shapes it makes, the
// current point it moves, and the lines it refuses without a trace.
#include <gtest/gtest.h>

#include <cmath>

#include "DrawingFixture.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_RRect.h"
#include "objects/Objet_Rect.h"
#include "objects/Objet_String.h"

namespace {

// Unit pixel, scale 1, degrees, Y down, origin 0, 0; the palette's width 1
// and colour 7.
class CommandTextTest : public DrawingTest {
 protected:
  // The base set-up has to run before the drawing is made. Every setting the expected coordinates
  // depend on is pinned here, so the tests can compare against plain numbers.
  void SetUp() override {
    DrawingTest::SetUp();
    d = NewDrawing();
    Module1::Activ_FDessin = d.get();
    Data_Prefs& p = *d->file.w_Data_Prefs;
    p.unite = -1;
    p.echelle = 1;
    // Deselecting takes the active layer's scale back into the drawing.
    for (const Ref<Layer>& layer : d->drawing.Tab_Layers) layer->Scale = 1;
    p.unite_Angle = 2;
    p.fl_invert_Y_axis = false;
    d->display.dx_origine = 0;
    d->display.dy_origine = 0;
    // A command that omits its width or line colour takes these, which is why later tests expect
    // exactly 1 and 7.
    attributes.LSize = 1;
    attributes.LColor = 7;
  }

  // The list counts from 1, so Dim_Liste is itself the index of the last object and the list must
  // not be empty. That is the newest object only while the active layer is the last one holding
  // objects.
  Objet_Dessin& Last() const { return *d->Liste_Objet[d->Dim_Liste]; }
  // Tests compare this count before and after a command, so steps taken during set-up do not
  // matter.
  long Steps() const { return d->drawing.Array_UndoData.Count(); }

  Ref<WDessin> d;
};

// Goto sets the current point without adding an object or a step. Each DLine then runs from that
// point by an offset and moves it: 10, 20 plus 5, 0 ends at 15, 20, and plus 0, 5 ends at 15, 25.
TEST_F(CommandTextTest, GotoAndDLinesDrawJoinedLinesOneStepEach) {
  const long steps = Steps();
  d->Do_Command_Line("Goto 10 20");
  EXPECT_EQ(d->Dim_Liste, 0);
  EXPECT_EQ(Steps(), steps);
  d->Do_Command_Line("DLine 5 0");
  d->Do_Command_Line("DLine 0 5");
  ASSERT_EQ(d->Dim_Liste, 2);
  const Objet_Dessin& first = *d->Liste_Objet[1];
  const Objet_Dessin& second = *d->Liste_Objet[2];
  EXPECT_EQ(first.LPointsX[0], 10);
  EXPECT_EQ(first.LPointsY[0], 20);
  EXPECT_EQ(first.LPointsX[1], 15);
  EXPECT_EQ(first.LPointsY[1], 20);
  EXPECT_EQ(second.LPointsX[0], 15);
  EXPECT_EQ(second.LPointsY[0], 20);
  EXPECT_EQ(second.LPointsX[1], 15);
  EXPECT_EQ(second.LPointsY[1], 25);
  // Each new object takes over the selection from the one before. Liste_Selected also counts from
  // 1, and its entry is an index into Liste_Objet.
  EXPECT_EQ(d->NbSelected, 1);
  EXPECT_EQ(d->Liste_Selected[1], 2);
  EXPECT_FALSE(first.isSelected);
  EXPECT_TRUE(second.isSelected);
  EXPECT_EQ(Steps(), steps + 2);
  EXPECT_EQ(d->drawing.Tab_Layers[0]->nombre_object, 2);
}

TEST_F(CommandTextTest, ShapesTakeTheirFieldsAndAttributes) {
  d->Do_Command_Line("Rect 0 0 10 20 2 3 5");
  {
    // A cast to a reference throws on the wrong type, so a command that made another kind of shape
    // fails here.
    auto& r = dynamic_cast<Objet_Rect&>(Last());
    EXPECT_EQ(r.LPointsX[1], 10);
    EXPECT_EQ(r.LPointsY[1], 20);
    EXPECT_EQ(r.Ep_Trait, 2);
    EXPECT_EQ(r.CLine, 3);
    EXPECT_EQ(r.CFond, 5);
    EXPECT_TRUE(r.isRempli);
    EXPECT_EQ(r.TrLine, 100);
  }
  d->Do_Command_Line("Rect 0 0 10 20 2 3");
  // The seventh field is the fill colour; leaving it out is what makes the shape unfilled.
  EXPECT_FALSE(Last().isRempli);
  // The palette shows the new object's attributes: put its own back.
  attributes.LSize = 1;
  attributes.LColor = 7;
  d->Do_Command_Line("rect 0 0 10");  // command words ignore letter case
  EXPECT_EQ(Last().LPointsX[1], 10);
  // With no height typed, the width of 10 serves for both sides.
  EXPECT_EQ(Last().LPointsY[1], 10);
  EXPECT_EQ(Last().Ep_Trait, 1);
  EXPECT_EQ(Last().CLine, 7);

  d->Do_Command_Line("Arc 0 0 10 -30 400");
  {
    auto& a = dynamic_cast<Objet_Arc&>(Last());
    // The start is brought into one positive turn, -30 + 360 = 330, and the sweep loses its whole
    // turn, 400 - 360 = 40. Together they give the end angle of 370.
    EXPECT_EQ(a.LPointsY[1], 330);
    EXPECT_EQ(a.LPointsX[2], 40);
    // The next command starts at the arc's end, at 370 degrees.
    EXPECT_NEAR(d->gesture.Firstx, 10 * std::cos(370 / 57.29577951308232), 1e-12);
    EXPECT_NEAR(d->gesture.Firsty, 10 * std::sin(370 / 57.29577951308232), 1e-12);
  }
  // The two spaces leave the first radius empty, so Diam1 gets its default of 20, while the second
  // radius of 8 is stored doubled as 16.
  d->Do_Command_Line("RdRect 0 0 100 50  8");
  {
    auto& r = dynamic_cast<Objet_RRect&>(Last());
    EXPECT_EQ(r.Diam1, 20);
    EXPECT_EQ(r.Diam2, 16);
  }
  d->Do_Command_Line("RdRect 0 0 100 50");
  EXPECT_EQ(dynamic_cast<Objet_RRect&>(Last()).Diam1, 20);
  // A single radius serves both corners' diameters: the omitted second one becomes 2 * 5 = 10.
  d->Do_Command_Line("RdRect 0 0 100 50 5");
  EXPECT_EQ(dynamic_cast<Objet_RRect&>(Last()).Diam2, 10);

  d->Do_Command_Line("Text Hello 10 10 12");
  {
    auto& t = dynamic_cast<Objet_String&>(Last());
    EXPECT_EQ(t.Texte, "Hello");
    // For text, Ep_Trait holds the typed size rather than a line width.
    EXPECT_EQ(t.Ep_Trait, 12);
    EXPECT_EQ(d->gesture.Firstx, 10);
    EXPECT_EQ(d->gesture.Firsty, 10);
  }

  d->Do_Command_Line("Circle_by_center 0 0 5");
  // The circle is stored by its bounding box, -5 to 5 on both axes, and the current point moves to
  // the box's second corner, not to the centre.
  EXPECT_EQ(Last().LPointsX[0], -5);
  EXPECT_EQ(Last().LPointsY[1], 5);
  EXPECT_EQ(d->gesture.Firstx, 5);
  EXPECT_EQ(d->gesture.Firsty, 5);
}

TEST_F(CommandTextTest, InvertedYAxisRewritesTheTypedHeightOnly) {
  d->file.w_Data_Prefs->fl_invert_Y_axis = true;
  d->Do_Command_Line("Rect 0 0 10 10");
  EXPECT_EQ(Last().Min_y, -10);  // upward
  EXPECT_NEAR(Last().Max_y, 0, 1e-9);
  d->Do_Command_Line("Rect 0 0 10");
  EXPECT_EQ(Last().Min_y, 0);  // an omitted height is taken as typed
  EXPECT_EQ(Last().Max_y, 10);
  // Both angles are mirrored as well: a start of 30 becomes 360 - 30 = 330, and a sweep of 90
  // becomes -90.
  d->Do_Command_Line("Arc 0 0 10 30 90");
  EXPECT_EQ(dynamic_cast<Objet_Arc&>(Last()).LPointsY[1], 330);
  EXPECT_EQ(dynamic_cast<Objet_Arc&>(Last()).LPointsX[2], -90);
}

TEST_F(CommandTextTest, AnglesInRadiansAndGrades) {
  struct Case {
    double unit;
    const char* line;
    double start, sweep;
  } cases[] = {{1, "Arc 0 0 10 1 -0.5", 57.29577951308232, -0.5 * 57.29577951308232},
               {3, "Arc 0 0 10 100 -500", 90, -90},
               {2, "Arc 0 0 10 10 720", 10, 360},
               {2, "Arc 0 0 10 10 -400", 10, -40}};
  // Whole turns are dropped from the sweep with its sign kept: -500 grades are -450 degrees, hence
  // -90, and -400 degrees leave -40. A sweep of 720 stays a full 360 rather than falling to 0.
  for (const Case& c : cases) {
    d->file.w_Data_Prefs->unite_Angle = c.unit;
    d->Do_Command_Line(c.line);
    auto& a = dynamic_cast<Objet_Arc&>(Last());
    EXPECT_DOUBLE_EQ(a.LPointsY[1], c.start) << c.line;
    EXPECT_DOUBLE_EQ(a.LPointsX[2], c.sweep) << c.line;
  }
}

// Each bad line leaves the drawing, its selection and the current point as
// they were, and takes no step.
TEST_F(CommandTextTest, BadLinesLeaveEverythingAsItWas) {
  d->Do_Command_Line("Rect 100 100 10 10");
  d->Do_Command_Line("Goto 3 4");
  d->Do_Command_Line("Rect 200 200 10 10");
  // The state is captured rather than written out, so the test does not depend on where the last
  // Rect leaves the current point.
  const std::int64_t count = d->Dim_Liste;
  const std::int64_t inLayer = d->drawing.Tab_Layers[0]->nombre_object;
  const std::int64_t selected = d->Liste_Selected[1];
  const double fx = d->gesture.Firstx;
  const double fy = d->gesture.Firsty;
  const long steps = Steps();
  for (const char* line :
       {"Foo 1 2", "Command 1 2", "Arc 0 0 10 1e400 5", "Arc 0 0 10 5 -inf", "Line 0 0 nan 5",
        "Rect 0 0 0 0", "Line 1 1 0 0", "Text    ", "Circle_by_center 0 0 0", ""}) {
    d->Do_Command_Line(line);
    EXPECT_EQ(d->Dim_Liste, count) << line;
    EXPECT_EQ(d->drawing.Tab_Layers[0]->nombre_object, inLayer) << line;
    EXPECT_EQ(d->NbSelected, 1) << line;
    EXPECT_EQ(d->Liste_Selected[1], selected) << line;
    EXPECT_EQ(d->gesture.Firstx, fx) << line;
    EXPECT_EQ(d->gesture.Firsty, fy) << line;
    EXPECT_EQ(Steps(), steps) << line;
  }
  EXPECT_EQ(ui->beeps, 0) << "a script hears no beep";
}

TEST_F(CommandTextTest, HugeAnglesEndAndTypedAttributesAreHeld) {
  // Beyond a million degrees the angles are reduced to one turn first.
  d->Do_Command_Line("Arc 0 0 10 -1e300 -1234567.5");
  ASSERT_EQ(d->Dim_Liste, 1);
  auto& a = dynamic_cast<Objet_Arc&>(Last());
  // Only the range is checked for the start.
  EXPECT_GE(a.LPointsY[1], 0);
  EXPECT_LT(a.LPointsY[1], 360);
  // 3429 whole turns make 1234440 degrees, which leaves 127.5 of the typed sweep, with its sign.
  EXPECT_EQ(a.LPointsX[2], -127.5);
  d->Do_Command_Line("Line_by_center 0 0 10 -1e300");
  EXPECT_EQ(d->Dim_Liste, 2);

  d->Do_Command_Line("Rect 0 0 10 10 1 999 -3");
  EXPECT_EQ(Last().CLine, 7);  // no such colour: the palette's
  EXPECT_EQ(Last().CFond, attributes.FColor);
  // A fill field that names no colour still fills the shape, with the palette's fill colour.
  EXPECT_TRUE(Last().isRempli);
  d->Do_Command_Line("Rect 0 0 10 10 5000 2.6");
  // Widths and text sizes are held between 0 and 1000, and a fractional colour is rounded, 2.6 to
  // 3.
  EXPECT_EQ(Last().Ep_Trait, 1000);
  EXPECT_EQ(Last().CLine, 3);
  d->Do_Command_Line("Rect 0 0 10 10 -4");
  EXPECT_EQ(Last().Ep_Trait, 0);
  d->Do_Command_Line("Text Big 0 0 1e9");
  EXPECT_EQ(Last().Ep_Trait, 1000);
}

TEST_F(CommandTextTest, AZeroSizeShapeReplacesNothingSelected) {
  d->Do_Command_Line("Rect 0 0 10 10");
  const long steps = Steps();
  d->Do_Command_Line("Oval 5 5 0");
  EXPECT_EQ(d->Dim_Liste, 1);
  // Both counts are checked, so a refused shape that left a trace in only one of them would show.
  EXPECT_EQ(d->ObjetsHierarchises(), 1);
  EXPECT_EQ(Steps(), steps);
  // The next line is not hindered by it.
  d->Do_Command_Line("Oval 5 5 4");
  EXPECT_EQ(d->Dim_Liste, 2);
  EXPECT_EQ(d->ObjetsHierarchises(), 2);
}

TEST_F(CommandTextTest, NewObjectGoesToTheEndOfTheActiveLayer) {
  FillLayers(*d, {2, 3});
  for (const Ref<Layer>& layer : d->drawing.Tab_Layers) layer->Scale = 1;
  d->drawing.Actif_Layer = 0;
  // Held by value, so the counters can be compared after the command has changed them.
  const EditLog before = d->Edit_Log();
  d->Do_Command_Line("Rect 0 0 10 10");
  EXPECT_EQ(d->drawing.Tab_Layers[0]->nombre_object, 3);
  // The first layer holds objects 1 and 2, so the new one takes index 3 and the second layer's
  // start moves from 3 to 4. Last() would return an object of the second layer here.
  EXPECT_EQ(d->drawing.Tab_Layers[1]->first_object, 4);
  EXPECT_EQ(d->Liste_Selected[1], 3);
  EXPECT_NE(dynamic_cast<Objet_Rect*>(&*d->Liste_Objet[3]), nullptr);
  // One step the cached picture follows: no whole snapshot.
  EXPECT_EQ(d->Edit_Log().followedSteps, before.followedSteps + 1);
  EXPECT_EQ(d->Edit_Log().wholeSteps, before.wholeSteps);
  EXPECT_EQ(d->Edit_Log().wholeRedraws, before.wholeRedraws);
}

// Command text reads exponents as the command line does, silently refusing
// a value without a finite number, beyond the largest coordinate or that is
// no complete number; radii keep their size whatever the sign.
TEST_F(CommandTextTest, ExponentsAndNegativeRadii) {
  const struct {
    const char* typed;
    double value;  // NAN: refused
  } cases[] = {{"2.5e2", 250}, {"1e-3", 0.001}, {"-4E+1", -40}, {"1e400", NAN},
               {"2e", NAN},    {"e2", NAN},     {"1e300", NAN}, {"1e11", 1e11}};
  for (const auto& c : cases) {
    const std::int64_t count = d->Dim_Liste;
    d->Do_Command_Line(QString("Line 0 0 %1").arg(c.typed));
    // NAN equals nothing, itself included, so the refused cases need isnan rather than a
    // comparison.
    if (std::isnan(c.value)) {
      EXPECT_EQ(d->Dim_Liste, count) << c.typed;
      continue;
    }
    ASSERT_EQ(d->Dim_Liste, count + 1) << c.typed;
    EXPECT_DOUBLE_EQ(Last().LPointsX[1], c.value) << c.typed;
    EXPECT_DOUBLE_EQ(Last().LPointsY[1], c.value) << c.typed;
  }
  EXPECT_EQ(ui->beeps, 0) << "a script hears no beep";

  d->Do_Command_Line("Arc 6 14 -1 0 90");
  auto& a = dynamic_cast<Objet_Arc&>(Last());
  // The radius is stored in both of these slots, without its sign. The arc ends at 90 degrees, one
  // unit below the centre: 6, 14 + 1.
  EXPECT_EQ(a.LPointsX[1], 1);
  EXPECT_EQ(a.LPointsY[2], 1);
  EXPECT_NEAR(d->gesture.Firstx, 6, 1e-9);
  EXPECT_NEAR(d->gesture.Firsty, 15, 1e-9);
  d->Do_Command_Line("RdRect 19 9 5 2 -0.5 -0.25");
  auto& rr = dynamic_cast<Objet_RRect&>(Last());
  // The sign is dropped before doubling: -0.5 gives 1 and -0.25 gives 0.5.
  EXPECT_EQ(rr.Diam1, 1);
  EXPECT_EQ(rr.Diam2, 0.5);
}

}  // namespace
