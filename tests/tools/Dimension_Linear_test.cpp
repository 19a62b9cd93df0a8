// The single linear dimension (tool 10) and the measure tool (35), driven
// by press, drag and release: the orientation chosen by the placing press,
// the value in the style's unit at the drawing's scale, the extension
// lines, the filing into the active layer's run, the group and its one
// undo step, and the palette's heads given back.
#include <gtest/gtest.h>

#include <map>

#include "DimensionFixture.h"
#include "core/ToolId.h"
#include "platform/Services.h"
#include "tools/DimensionSupport.h"

namespace {

class LinearDimension : public DimensionTest {};

TEST_F(LinearDimension, APlacingPressBelowTheBaseLineMakesAHorizontalDimension) {
  Use(Tool::DimensionSingle);
  const QByteArray before = Saved();
  const long steps = Undos();
  Base(0, 0, 100, 50);
  ASSERT_TRUE(Dimension::Shown(*d).Fl_CoteS);
  EXPECT_EQ(d->Dim_Liste, 0);  // the base line is gone
  Place(50, 80);
  EXPECT_FALSE(Dimension::Shown(*d).Fl_CoteS);
  const auto o = From(1);
  ASSERT_EQ(o.size(), 4u);
  EXPECT_EQ(TextOf(o[0]), "100");
  EXPECT_ENDS(o[1], 0, 80, 100, 80);
  EXPECT_TRUE(HeadAt(o[1], true));
  EXPECT_TRUE(HeadAt(o[1], false));
  EXPECT_ENDS(o[2], 0, 85, 0, 65);
  EXPECT_ENDS(o[3], 100, 85, 100, 65);
  EXPECT_FALSE(HeadAt(o[2], true) || HeadAt(o[2], false));
  EXPECT_TRUE(OneGroup(1));
  EXPECT_EQ(Undos(), steps + 1);
  EXPECT_TRUE(UserHeads());
  EXPECT_EQ(d->ObjetsHierarchises(), d->Dim_Liste);
  EXPECT_EQ(tools.Tool_Selected, Tool::DimensionSingle);
  // The placing press grabbed nothing: the new dimension shows its handles.
  EXPECT_EQ(d->gesture.Objet_Drag, 0);
  EXPECT_FALSE(Crashed());
  UndoRedo(before, Saved());
}

TEST_F(LinearDimension, ThePlacingPointChoosesTheOrientation) {
  struct Case {
    double bx0, by0, bx1, by1, px, py;
    const char* value;
    Ends line;
    int extensions;
  };
  const Case cases[] = {
      // Right of the box: vertical, at the placing point's x.
      {0, 0, 100, 50, 130, 20, "50", {130, 0, 130, 50}, 2},
      // Inside the box, nearer a horizontal side: horizontal.
      {0, 0, 100, 50, 40, 20, "100", {0, 20, 100, 20}, 2},
      // Inside the box, nearer a vertical side: vertical.
      {0, 0, 100, 50, 95, 20, "50", {95, 0, 95, 50}, 2},
      // A horizontal base line with the point outside both extents:
      // parallel to it through the point, no extension line.
      {0, 0, 100, 0, 150, 40, "100", {0, 40, 100, 40}, 0},
  };
  Use(Tool::DimensionSingle);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const std::int64_t first = d->Dim_Liste + 1;
    Base(c.bx0, c.by0, c.bx1, c.by1);
    Place(c.px, c.py);
    const auto o = From(first);
    ASSERT_EQ(o.size(), 2u + c.extensions);
    EXPECT_EQ(TextOf(o[0]), c.value);
    EXPECT_ENDS(o[1], c.line.x1, c.line.y1, c.line.x2, c.line.y2);
    EXPECT_TRUE(OneGroup(first));
  }
}

TEST_F(LinearDimension, AnAlignedDimensionRunsParallelWithItsExtensionLinesOnThePointsSide) {
  Use(Tool::DimensionSingle);
  Base(0, 0, 30, 40);  // 50 long
  Place(-25, 50);      // outside both extents, left of the line
  const auto o = From(1);
  ASSERT_EQ(o.size(), 4u);
  EXPECT_EQ(TextOf(o[0]), "50");
  // The normal on the point's side is (-0.8, 0.6); the point lies 50 off.
  EXPECT_ENDS(o[1], -40, 30, -10, 70);
  EXPECT_ENDS(o[2], -44, 33, -28, 21);
  EXPECT_ENDS(o[3], -14, 73, 2, 61);
  EXPECT_NEAR(Dimension::Shown(*d).Clic_x1, -40, 1e-9);
  EXPECT_NEAR(Dimension::Shown(*d).Clic_y2, 70, 1e-9);
}

TEST_F(LinearDimension, TheValueFollowsTheStylesUnitAndTheDrawingsScale) {
  struct Case {
    double unit, scale;
    std::int64_t decimals, denominator;
    const char* text;
  };
  const Case cases[] = {
      {1000, 1, 2, 64, "35.28 mm"},
      {1000, 50, 2, 64, "1763.89 mm"},
      {-1, 1, 0, 64, "100pixel"},
      {-5, 1, 2, 16, "1 3/8\""},
  };
  Use(Tool::DimensionSingle);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Data_Cote& s = *d->file.w_Data_Cote;
    s.Cote_Unite = c.unit;
    s.Cote_Nb_virgule = c.decimals;
    s.Cote_Frac_Denominator = c.denominator;
    s.Cote_AfficheU = true;
    Scale(c.scale);
    const std::int64_t first = d->Dim_Liste + 1;
    Base(0, 0, 100, 0);
    Place(50, 30);
    EXPECT_EQ(TextOf(d->Liste_Objet[first]), c.text);
  }
}

TEST_F(LinearDimension, ADimensionEndsTheActiveLayersRun) {
  FillLayers(*d, {4, 3, 5});
  d->Reset_UndoData();
  d->drawing.Array_UndoData.Append(d->Enregistre_Undo(true));
  const QByteArray before = Saved();
  Use(Tool::DimensionSingle);
  Base(200, 200, 300, 250);
  Place(250, 280);
  ASSERT_EQ(d->Dim_Liste, 16);
  EXPECT_EQ(d->drawing.Tab_Layers[0]->nombre_object, 8);
  EXPECT_EQ(d->drawing.Tab_Layers[1]->first_object, 9);
  EXPECT_EQ(d->drawing.Tab_Layers[2]->first_object, 12);
  ASSERT_EQ(d->NbSelected, 4);
  for (std::int64_t j = 1; j <= 4; ++j) EXPECT_EQ(d->Liste_Selected[j], 4 + j);
  EXPECT_EQ(TextOf(d->Liste_Objet[5]), "100");
  EXPECT_TRUE(d->Index_Consistent());
  UndoRedo(before, Saved());
}

TEST_F(LinearDimension, AClickWithoutABaseLineOnlyGoesBackToTheArrow) {
  Use(Tool::DimensionSingle);
  const long steps = Undos();
  Base(40, 40, 40, 40);
  EXPECT_FALSE(Dimension::Shown(*d).Fl_CoteS);
  EXPECT_EQ(d->Dim_Liste, 0);
  EXPECT_EQ(d->NbSelected, 0);
  EXPECT_EQ(tools.Tool_Selected, Tool::Arrow);
  EXPECT_EQ(Undos(), steps);
  // A drag that comes back to where it began records nothing either.
  Use(Tool::DimensionSingle);
  Press(P(40), P(40));
  Drag(P(70), P(40));
  Drag(P(40), P(40));
  Release(P(40), P(40));
  EXPECT_EQ(d->Dim_Liste, 0);
  EXPECT_EQ(tools.Tool_Selected, Tool::Arrow);
  EXPECT_EQ(Undos(), steps);
}

TEST_F(LinearDimension, AnotherToolWaitsWhileTheDimensionIsPlaced) {
  Use(Tool::DimensionSingle);
  Base(0, 0, 100, 0);
  const int beeps = ui->beeps;
  tools.DoSelectTools(Tool::Line);
  EXPECT_EQ(tools.Tool_Selected, Tool::DimensionSingle);
  EXPECT_GT(ui->beeps, beeps);
}

TEST_F(LinearDimension, TheMeasureToolDimensionsTheDraggedSegment) {
  Use(Tool::Measure);
  const long steps = Undos();
  Base(0, 0, 30, 40);
  // The release shows the selected dimension's last object, its line, with
  // the dimension's heads.
  EXPECT_EQ(attributes.ArrowBegin->Type, 1);
  auto o = From(1);
  ASSERT_EQ(o.size(), 2u);
  EXPECT_EQ(TextOf(o[0]), "50");
  EXPECT_ENDS(o[1], 0, 0, 30, 40);
  EXPECT_TRUE(HeadAt(o[1], true) && HeadAt(o[1], false));
  EXPECT_TRUE(OneGroup(1));
  EXPECT_EQ(Undos(), steps + 1);
  EXPECT_EQ(tools.Tool_Selected, Tool::Measure);

  // A drag of 10 units, at a zoom where it is 40 pixels long.
  d->Deselect_All(false);
  d->display.deltax = d->display.deltay = 0;
  d->display.Coef_Zoom = 4;
  Gesture(400, 400, 424, 432);
  o = From(3);
  ASSERT_EQ(o.size(), 2u);
  EXPECT_EQ(TextOf(o[0]), "10");
  EXPECT_ENDS(o[1], 100, 100, 106, 108);
  EXPECT_TRUE(OneGroup(3));
  EXPECT_EQ(Undos(), steps + 2);

  // A drag too short to measure leaves nothing, and the arrow; the heads
  // the measuring line was made with never reach the palette.
  attributes.ArrowBegin->Affecte(3, 9, 40.0);
  attributes.ArrowEnd->Affecte(2, 7, 25.0);
  d->Deselect_All(false);
  d->display.deltax = d->display.deltay = 0;
  d->display.Coef_Zoom = 100000;
  const std::int64_t count = d->Dim_Liste;
  Gesture(100, 100, 105, 100);  // 0.00005 long
  EXPECT_EQ(d->Dim_Liste, count);
  EXPECT_EQ(tools.Tool_Selected, Tool::Arrow);
  EXPECT_TRUE(UserHeads());
  EXPECT_EQ(Undos(), steps + 2);
  EXPECT_FALSE(Crashed());
}

TEST_F(LinearDimension, TheMeasureToolIsRefusedOnAnIsometricGrid) {
  d->file.w_Data_Prefs->fl_Grid_Isometric = true;
  // No object is shown in the palettes: the reserved rectangle's scale
  // never reaches the drawing.
  d->Liste_Objet[0]->Ech_Obj = 7;
  Use(Tool::Measure);
  const long steps = Undos();
  const int beeps = ui->beeps;
  Base(0, 0, 30, 40);
  EXPECT_EQ(ui->beeps, beeps + 2);
  EXPECT_EQ(d->Dim_Liste, 0);
  EXPECT_EQ(Undos(), steps);
  EXPECT_EQ(d->file.w_Data_Prefs->echelle, 1);
  EXPECT_TRUE(UserHeads());
  EXPECT_EQ(tools.Tool_Selected, Tool::Measure);
}

TEST_F(LinearDimension, OnAnIsometricGridTheDimensionRunsAlongTheAxes) {
  d->file.w_Data_Prefs->fl_Grid_Isometric = true;
  d->file.w_Data_Cote->Cote_Nb_virgule = 2;
  const double t = std::tan(0.5235987756);
  Use(Tool::DimensionSingle);
  // A vertical base line placed to its right: the dimension line rises by
  // the isometric slope over the distance.
  Base(0, 0, 0, 60);
  Place(40, 50);
  auto o = From(1);
  ASSERT_EQ(o.size(), 4u);
  EXPECT_EQ(TextOf(o[0]), "60.00");
  EXPECT_EQ(Dimension::Shown(*d).sensx, 1);
  EXPECT_EQ(Dimension::Shown(*d).sensy, 1);
  EXPECT_ENDS(o[1], 40, 40 * t, 40, 60 + 40 * t);
  EXPECT_FALSE(o[2]->isPointille);
  // A base line along x takes the rising axis.
  const std::int64_t first = d->Dim_Liste + 1;
  Base(0, 0, 100, 0);
  Place(50, 40);
  o = From(first);
  ASSERT_EQ(o.size(), 4u);
  EXPECT_EQ(TextOf(o[0]), "100.00");
  const double slope =
      (o[1]->LPointsY[1] - o[1]->LPointsY[0]) / (o[1]->LPointsX[1] - o[1]->LPointsX[0]);
  EXPECT_NEAR(slope, t, 1e-9);
  EXPECT_TRUE(OneGroup(first));
}

TEST_F(LinearDimension, TheTextPositionsAndTheLineSplitAroundTheText) {
  struct Case {
    std::int64_t pos;
    std::size_t objects;
  };
  Use(Tool::DimensionSingle);
  // The text's bottom for each position: above the line (3 over it), in it,
  // below it (TS + 1 under it); a position the style does not know is taken
  // as above.
  std::map<std::int64_t, double> bottom;
  for (const Case c : {Case{0, 4}, Case{1, 5}, Case{2, 4}, Case{7, 4}}) {
    SCOPED_TRACE(c.pos);
    d->file.w_Data_Cote->Cote_Text_Pos = c.pos;
    const std::int64_t first = d->Dim_Liste + 1;
    Base(0, 0, 100, 0);
    Place(50, 40);
    const auto o = From(first);
    ASSERT_EQ(o.size(), c.objects);
    const Objet_Dessin& text = *o[0];
    bottom[c.pos] = text.LPointsY[1];
    if (c.pos == 1) {
      // Two segments stopping short of the middle by half the gap.
      const double W = text.LPointsX[1] - text.LPointsX[0];
      EXPECT_ENDS(o[1], 0, 40, 50 - (W + 6) / 2, 40);
      EXPECT_ENDS(o[2], 50 + (W + 6) / 2, 40, 100, 40);
      EXPECT_TRUE(HeadAt(o[1], true) && !HeadAt(o[1], false));
      EXPECT_TRUE(!HeadAt(o[2], true) && HeadAt(o[2], false));
    }
  }
  EXPECT_NEAR(bottom[2] - bottom[0], (40 + 10 + 1) - (40 - 3), 1e-9);
  EXPECT_NEAR(bottom[1] - bottom[0], (40 - 1.5 + 5) - (40 - 3), 1e-9);
  EXPECT_EQ(bottom[7], bottom[0]);
}

}  // namespace
