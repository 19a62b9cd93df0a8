// The chained dimension (tool 31): its first link placed like a single
// dimension, each further press adding the next link from the chain's
// nearer end, and its end by a double click or Escape, which groups the
// whole chain with one undo step.
#include <gtest/gtest.h>

#include <cmath>

#include "DimensionFixture.h"
#include "core/ToolId.h"
#include "tools/DimensionSupport.h"

namespace {

class ChainDimension : public DimensionTest {
 protected:
  void SetUp() override {
    DimensionTest::SetUp();
    d->file.w_Data_Cote->Cote_L2Fixed = false;
    d->file.w_Data_Cote->Cote_L3 = 0;
  }
  // The first link of the chain along (0, 0)-(50, 0), placed at (25, 10).
  void FirstLink() {
    Use(Tool::DimensionMultiple);
    Base(0, 0, 50, 0);
    ASSERT_TRUE(Dimension::Shown(*d).Fl_CoteS && Dimension::Shown(*d).Fl_CoteM);
    Place(25, 10);
  }
};

TEST_F(ChainDimension, EachPressAddsTheNextLinkAndEscapeGroupsTheChain) {
  const QByteArray before = Saved();
  const long steps = Undos();
  FirstLink();
  auto o = From(1);
  ASSERT_EQ(o.size(), 4u);
  EXPECT_EQ(TextOf(o[0]), "50");
  EXPECT_ENDS(o[1], 0, 10, 50, 10);
  EXPECT_ENDS(o[2], 0, 15, 0, 0);
  EXPECT_TRUE(Dimension::Shown(*d).Fl_CoteM);
  EXPECT_FALSE(Dimension::Shown(*d).Fl_CoteS);
  EXPECT_FALSE(d->Liste_Objet[1]->isGrouped);
  EXPECT_EQ(Undos(), steps);
  EXPECT_EQ(d->NbSelected, 4);
  EXPECT_EQ(d->ObjetsHierarchises(), d->Dim_Liste);

  // Another tool waits for the chain to end.
  const int beeps = ui->beeps;
  tools.DoSelectTools(Tool::Line);
  EXPECT_EQ(tools.Tool_Selected, Tool::DimensionMultiple);
  EXPECT_GT(ui->beeps, beeps);

  Place(80, 30);
  o = From(5);
  ASSERT_EQ(o.size(), 3u);
  EXPECT_EQ(TextOf(o[0]), "30");
  EXPECT_ENDS(o[1], 50, 10, 80, 10);
  EXPECT_ENDS(o[2], 80, 5, 80, 30);
  EXPECT_TRUE(HeadAt(o[1], true) && HeadAt(o[1], false));
  EXPECT_EQ(d->NbSelected, 7);
  EXPECT_EQ(d->gesture.Num_Displayed, 7);
  EXPECT_EQ(d->gesture.Objet_Drag, 0);
  EXPECT_EQ(Undos(), steps);

  Escape();
  EXPECT_FALSE(Dimension::Shown(*d).Fl_CoteM);
  EXPECT_TRUE(OneGroup(1));
  EXPECT_EQ(Undos(), steps + 1);
  EXPECT_EQ(tools.Tool_Selected, Tool::DimensionMultiple);
  EXPECT_TRUE(d->Index_Consistent());
  EXPECT_FALSE(Crashed());
  UndoRedo(before, Saved());
}

TEST_F(ChainDimension, ALinkGrowsFromTheEndNearerThePress) {
  FirstLink();
  Place(-20, 30);
  const auto o = From(5);
  ASSERT_EQ(o.size(), 3u);
  EXPECT_EQ(TextOf(o[0]), "20");
  EXPECT_ENDS(o[1], 0, 10, -20, 10);
  EXPECT_EQ(Dimension::Shown(*d).Clic_x1, 50);
  EXPECT_EQ(Dimension::Shown(*d).Clic_x2, -20);
}

TEST_F(ChainDimension, ADoubleClickAddsItsLinkAndEndsTheChain) {
  FirstLink();
  const long steps = Undos();
  Hover(80, 30);
  ui->ticks += 100;
  d->Canvas1_MouseDown(P(80), P(30));
  ui->ticks += 10;  // the second press within 30 ticks
  d->Canvas1_MouseDown(P(80), P(30));
  EXPECT_FALSE(Dimension::Shown(*d).Fl_CoteM);
  EXPECT_EQ(d->Dim_Liste, 7);
  EXPECT_TRUE(OneGroup(1));
  EXPECT_EQ(Undos(), steps + 1);
}

TEST_F(ChainDimension, EscapeBeforeTheFirstLinkLeavesNothingAndTheArrow) {
  Use(Tool::DimensionMultiple);
  Base(0, 0, 50, 0);
  const long steps = Undos();
  Escape();
  EXPECT_FALSE(Dimension::Shown(*d).Fl_CoteS || Dimension::Shown(*d).Fl_CoteM);
  EXPECT_EQ(d->Dim_Liste, 0);
  EXPECT_EQ(Undos(), steps);
  EXPECT_EQ(tools.Tool_Selected, Tool::Arrow);
}

TEST_F(ChainDimension, SlopedChainsProjectThePressOntoTheChainsLine) {
  Use(Tool::DimensionMultiple);
  Base(0, 0, 30, 40);
  Place(-25, 50);  // aligned: the first link 50 off the base line
  ASSERT_TRUE(Dimension::Shown(*d).Fl_CoteM);
  // The chain's line now runs from (-40, 30) to (-10, 70); a press 10 off
  // it, past its second end, adds a link 25 long.
  const double fx = -10 + 0.6 * 25, fy = 70 + 0.8 * 25;
  Place(fx + 10 * 0.8, fy - 10 * 0.6);
  const auto o = From(5);
  ASSERT_GE(o.size(), 2u);
  EXPECT_EQ(TextOf(o[0]), "25");
  EXPECT_ENDS(o[1], -10, 70, fx, fy);
}

TEST_F(ChainDimension, IsometricLinksReadInTheStylesUnitLikeTheFirst) {
  d->file.w_Data_Prefs->fl_Grid_Isometric = true;
  d->file.w_Data_Prefs->unite = -1;  // the drawing in pixels, the style in millimetres
  Data_Cote& c = *d->file.w_Data_Cote;
  c.Cote_Unite = 1000;
  c.Cote_Nb_virgule = 2;
  c.Cote_AfficheU = true;
  Use(Tool::DimensionMultiple);
  Base(0, 0, 0, 100);
  Place(40, 120);
  ASSERT_TRUE(Dimension::Shown(*d).Fl_CoteM);
  EXPECT_EQ(TextOf(d->Liste_Objet[1]), "35.28 mm");
  // The next link, from the chain's far end, reads in millimetres too.
  Place(40, 300);
  const Ref<Objet_Dessin> link = d->Liste_Objet[6];
  EXPECT_NEAR(link->LPointsX[0], 40, 1e-9);
  const double length = link->LPointsY[1] - link->LPointsY[0];
  EXPECT_GT(length, 100);
  EXPECT_EQ(TextOf(d->Liste_Objet[5]),
            QString::number(length * 1000 / 2834.6456692913384, 'f', 2) + " mm");
}

TEST_F(ChainDimension, AnIsometricChainAlongXAddsNothingAndBeeps) {
  // A chain begun on the plain grid lies along x; the grid then turns
  // isometric, where such a chain has no link.
  Use(Tool::DimensionMultiple);
  Base(0, 0, 100, 0);
  Place(50, 40);
  ASSERT_TRUE(Dimension::Shown(*d).Fl_CoteM);
  d->file.w_Data_Prefs->fl_Grid_Isometric = true;
  const std::int64_t count = d->Dim_Liste;
  const int beeps = ui->beeps;
  Place(150, 40);
  EXPECT_EQ(d->Dim_Liste, count);
  EXPECT_EQ(ui->beeps, beeps + 2);
  EXPECT_TRUE(Dimension::Shown(*d).Fl_CoteM);
  EXPECT_FALSE(Crashed());
}

}  // namespace
