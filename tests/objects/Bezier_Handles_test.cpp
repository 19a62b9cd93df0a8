// Bezier handles: the grab (and splitting an anchor on a press), the drags
// of anchors and handles, the tool's creation drag, the handle display.
#include "PointListTestSupport.h"
#include "platform/Graphics.h"

using namespace PolyTest;

namespace {

class BezierHandles : public PointListTest {
 protected:
  // Anchors (0, 0), (100, 0), (200, 0) with handles 40 either side.
  Ref<Objet_Bezier> Curve() {
    return Bezier({-40, 0, 40, 60, 100, 140, 160, 200, 240}, {0, 0, 0, 0, 0, 0, 0, 0, 0});
  }
};

TEST_F(BezierHandles, CreationDragShapesTheEnd) {
  const auto b = Bezier({0, 0, 0, 0, 100, 100, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0});
  window->gesture.Fl_Create = true;
  b->Modifie(200, 0);
  EXPECT_EQ(b->mPtsX[7], 200);
  EXPECT_EQ(b->mPtsX[8], 200);
  EXPECT_EQ(b->mPtsX[6], 150);
  EXPECT_EQ(b->mPtsX[3], 50);
  EXPECT_EQ(b->mPtsX[5], 150);
  EXPECT_EQ(b->LPointsX[60], 200);
  EXPECT_EQ(b->Max_x, 200);
}

TEST_F(BezierHandles, CreationDragOntoThePreviousAnchorStaysANumber) {
  const auto b = Bezier({0, 0, 0, 0, 100, 100, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0});
  window->gesture.Fl_Create = true;
  b->Modifie(100, 0);  // pointer on the previous anchor
  EXPECT_TRUE(AllFinite(b->mPtsX));
  EXPECT_TRUE(AllFinite(b->LPointsX));
  b->Modifie(0, 0);  // new last anchor on the first one
  EXPECT_TRUE(AllFinite(b->mPtsX));
  EXPECT_TRUE(AllFinite(b->mPtsY));
}

TEST_F(BezierHandles, AnAnchorCarriesItsHandles) {
  const auto b = Curve();
  b->x_modif = b->y_modif = 4;
  b->Modifie(110, 5);
  EXPECT_EQ(b->mPtsX[4], 110);
  EXPECT_EQ(b->mPtsY[4], 5);
  EXPECT_EQ(b->mPtsX[3], 70);
  EXPECT_EQ(b->mPtsY[3], 5);
  EXPECT_EQ(b->mPtsX[5], 150);
  EXPECT_EQ(b->mPtsY[5], 5);
  EXPECT_EQ(b->LPointsX[30], 110);
}

TEST_F(BezierHandles, AHandleTurnsTheOppositeOne) {
  const auto b = Curve();
  b->x_modif = b->y_modif = 5;
  b->Modifie(100, 30);
  EXPECT_EQ(b->mPtsX[5], 100);
  EXPECT_EQ(b->mPtsY[5], 30);
  EXPECT_NEAR(b->mPtsX[3], 100, 1e-12);
  EXPECT_NEAR(b->mPtsY[3], -40, 1e-12);
  // The first anchor's outgoing handle turns the unused incoming one.
  b->x_modif = b->y_modif = 2;
  b->Modifie(0, 40);
  EXPECT_NEAR(b->mPtsX[0], 0, 1e-12);
  EXPECT_NEAR(b->mPtsY[0], -40, 1e-12);
}

TEST_F(BezierHandles, AHandleOnItsAnchorLeavesTheOppositeOne) {
  const auto b = Curve();
  b->x_modif = b->y_modif = 5;
  b->Modifie(100, 0);
  EXPECT_EQ(b->mPtsX[3], 60);
  EXPECT_EQ(b->mPtsY[3], 0);
  EXPECT_TRUE(AllFinite(b->LPointsX));
  EXPECT_TRUE(AllFinite(b->LPointsY));
}

TEST_F(BezierHandles, LockedOrMismatchedGrabs) {
  const auto b = Curve();
  b->isLocked = true;
  b->x_modif = b->y_modif = 4;
  b->Max_x = 999;
  b->Modifie(110, 5);
  EXPECT_EQ(ui->beeps, 1);
  EXPECT_EQ(b->mPtsX[4], 100);
  EXPECT_EQ(b->Max_x, 999);
  b->isLocked = false;
  b->x_modif = 4;
  b->y_modif = 5;
  b->Modifie(110, 5);
  EXPECT_EQ(b->mPtsX[4], 100);
  EXPECT_EQ(b->Max_x, 200);  // only the bounds, over the samples
  b->x_modif = b->y_modif = 4;
  b->Modifie_Contraint(120, 0);
  EXPECT_EQ(b->mPtsX[4], 120);
}

TEST_F(BezierHandles, TheGrabTakesTheLowestIndexAndNeverTheEnds) {
  const auto b = Bezier({-5, 0, 5, 95, 100, 103, 160, 200, 240}, {0, 0, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_TRUE(b->Clic_On_Poignees(97, 0, 3));
  EXPECT_EQ(b->x_modif, 3);  // incoming handle before the anchor
  EXPECT_EQ(edit.SegmentEdit, 3);
  EXPECT_TRUE(b->Clic_On_Poignees(101.5, 0, 2));
  EXPECT_EQ(b->x_modif, 4);  // the anchor before its outgoing handle
  EXPECT_FALSE(b->Clic_On_Poignees(-5, 0, 0.5));
  EXPECT_FALSE(b->Clic_On_Poignees(240, 0, 0.5));
  EXPECT_EQ(b->x_modif, -1);
  EXPECT_FALSE(b->isModif);
}

TEST_F(BezierHandles, OptionPressSplitsAnAnchor) {
  const auto b = Curve();
  const CheckedArray<double> before = b->mPtsX;
  Press(true);
  ASSERT_TRUE(b->Clic_On_Poignees(100, 0, 1));
  ASSERT_EQ(b->mPtsX.Count(), 12);
  for (long i = 0; i <= 5; ++i) EXPECT_EQ(b->mPtsX[i], before[i]);
  for (long i = 6; i <= 8; ++i) EXPECT_EQ(b->mPtsX[i], before[i - 3]);
  for (long i = 9; i <= 11; ++i) EXPECT_EQ(b->mPtsX[i], before[i - 3]);
  EXPECT_EQ(b->x_modif, 4);
  EXPECT_EQ(b->LPointsX.Count(), 91);
}

TEST_F(BezierHandles, OptionOnAHandleOrWithoutAPressSplitsNothing) {
  const auto b = Curve();
  Press(true);
  EXPECT_TRUE(b->Clic_On_Poignees(140, 0, 1));  // a handle
  EXPECT_EQ(b->mPtsX.Count(), 9);
  Module1::fl_MouseDown = false;  // a hover asks with the key held
  EXPECT_TRUE(b->Clic_On_Poignees(100, 0, 1));
  EXPECT_EQ(b->mPtsX.Count(), 9);
}

TEST_F(BezierHandles, DisplayMarksTheCurrentAnchor) {
  const auto b = Curve();
  RecordingGraphics g;
  struct Case {
    std::int64_t segment;
    double anchorX;
  };
  for (const Case& c : {Case{5, 100}, Case{0, 0}, Case{99, 0}, Case{7, 200}}) {
    g.ops.clear();
    edit.SegmentEdit = c.segment;
    b->Dessine_Poignees(&g, 0, 0, 1);
    // The marker: the last three rectangle calls, centred on the anchor.
    ASSERT_GE(g.ops.size(), 3u);
    const Graphics::Op& frame = g.ops[g.ops.size() - 2];
    EXPECT_EQ(frame.kind, "DrawRectangle");
    EXPECT_DOUBLE_EQ(frame.values[0], c.anchorX - 3 - 1) << c.segment;
  }
  // Drawing handles selects nothing.
  EXPECT_FALSE(b->isSelected);
}

TEST_F(BezierHandles, ATinyCurveShowsTheFirstAnchorOnly) {
  const auto b = Bezier({0, 1, 1.5, 1.5, 2, 2.5, 2.5, 3, 3}, {0, 1, 1, 1, 2, 2, 2, 3, 3});
  RecordingGraphics g;
  b->Dessine_Poignees(&g, 0, 0, 1);
  int discs = 0;
  for (const auto& op : g.ops)
    if (op.kind == "FillOval") ++discs;
  EXPECT_EQ(discs, 4);  // two handles, white-backed at zoom 1
}

}  // namespace
