// Shift-click selection with the arrow tool, the selection list operations
// it uses, and the selection bounds.
#include <gtest/gtest.h>

#include "DrawingFixture.h"
#include "core/TPointille.h"
#include "geometry/Geometrie.h"
#include "support/Building.h"

namespace {

// Fixture for the arrow tool with Shift held. All three kinds of snapping are off, so a pressed
// pixel is used where it lies, changed by zoom and scroll alone. Tests either go through Press,
// which runs the whole canvas handler, or set the pointer and the snap result themselves and call
// ClicWithArrowAndShift directly.
class ShiftClick : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    d = NewDrawing();
    Module1::Activ_FDessin = d.get();
    d->snap.sensitivity = 3;
    d->snap.AccrocheCarre = 0.01;
    Module1::fl_AttirExt = false;
    Module1::fl_AttirCentre = false;
    Module1::fl_AttirGrille = false;
    Module1::fl_MouseDown = false;
    tools.Set_Tool(Tool::FromNumber(0));
    Module1::IDCursor = 0;
    ui->modifiers.shift = true;
  }

  std::int64_t AddLine(double x1, double y1, double x2, double y2) {
    TestSupport::Building(*d)->Add_Line(x1, y1, x2, y2, ObjectStyle{.width = 1});
    d->Hierarchise_Objets(d->Dim_Liste);
    return d->Dim_Liste;
  }

  // Clears the press state first, so that repeated calls in one test are separate first presses
  // and not the two halves of a click-click action.
  bool Press(std::int64_t x, std::int64_t y) {
    d->gesture.MMouseDown = 0;
    Module1::fl_MouseDown = false;
    return d->Canvas1_MouseDown(x, y);
  }

  // Copies the selection in its own order, which the tests compare too. Liste_Selected is read
  // from position 1 to NbSelected, so an empty selection gives an empty vector.
  std::vector<std::int64_t> Selection() const {
    std::vector<std::int64_t> s;
    for (std::int64_t i = 1; i <= d->NbSelected; ++i) s.push_back(d->Liste_Selected[i]);
    return s;
  }

  Ref<WDessin> d;
};

TEST_F(ShiftClick, OnEmptyCanvasStartsADashedMarqueeKeepingTheSelection) {
  const std::int64_t line = AddLine(0, 0, 100, 0);
  d->Selectionne_Objet(line, true);
  d->display.Coef_Zoom = 2;
  // At zoom 2 the pixel (40, 60) is the point (20, 30), well away from the line at y = 0. Nothing
  // is hit, so a marquee starts in element 0 and the selected line stays selected.
  EXPECT_TRUE(Press(40, 60));
  EXPECT_EQ(Selection(), std::vector<std::int64_t>{line});
  const Ref<Objet_Dessin>& r = d->Liste_Objet[0];
  EXPECT_DOUBLE_EQ(r->LPointsX[0], 20);
  EXPECT_DOUBLE_EQ(r->LPointsY[1], 30);
  EXPECT_TRUE(r->isModif);
  EXPECT_EQ(r->x_modif, 1);
  EXPECT_EQ(r->y_modif, 1);
  EXPECT_EQ(r->SPointille->valeurs.vec(), (std::vector<double>{5, 5}));
}

TEST_F(ShiftClick, AddsAndRemovesTheObjectUnderThePointer) {
  const std::int64_t a = AddLine(0, 10, 100, 10);
  const std::int64_t b = AddLine(0, 50, 100, 50);
  d->Selectionne_Objet(a, true);

  // Nothing but b lies under the pointer. It is appended after a, becomes the object to drag, and
  // no marquee starts. Pressing on a afterwards takes it out and leaves b.
  EXPECT_TRUE(Press(50, 50));
  EXPECT_EQ(Selection(), (std::vector<std::int64_t>{a, b}));
  EXPECT_EQ(d->gesture.Objet_Drag, b);
  EXPECT_FALSE(d->Liste_Objet[0]->isModif);

  EXPECT_TRUE(Press(50, 10));
  EXPECT_EQ(Selection(), std::vector<std::int64_t>{b});
  EXPECT_FALSE(d->Liste_Objet[a]->isSelected);
}

TEST_F(ShiftClick, SkipsObjectsOfLayersSelectionDoesNotReach) {
  FillLayers(*d, {0, 1});
  // FillLayers adds one line for each layer, so the last index belongs to the line on layer 1.
  const std::int64_t onOther = d->Dim_Liste;
  d->drawing.Tab_Layers[1]->Fl_Visible = true;
  d->drawing.Tab_Layers[1]->Fl_Actif = false;
  d->drawing.Tab_Layers[0]->Fl_Actif = true;
  // Layer 1 is visible but not active. With this flag off its objects cannot be picked and the
  // press counts as one on empty canvas; with it on, the same press selects the line.
  d->drawing.Fl_SelectWALayers = false;
  // The line of layer 1 runs from (1, 0) to (2, 1).
  EXPECT_TRUE(Press(1, 0));
  EXPECT_EQ(d->NbSelected, 0);
  EXPECT_TRUE(d->Liste_Objet[0]->isModif);  // a marquee started

  d->drawing.Fl_SelectWALayers = true;
  EXPECT_TRUE(Press(1, 0));
  EXPECT_EQ(Selection(), std::vector<std::int64_t>{onOther});
}

TEST_F(ShiftClick, SelectedObjectMissedBySnapSearchIsRemovedAndPressEnds) {
  const std::int64_t a = AddLine(0, 10, 100, 10);
  d->Selectionne_Objet(a, true);
  d->gesture.Pointer.x = 50;
  d->gesture.Pointer.y = 10;
  // Stands in for the result of the snap search, which the direct call below does not run.
  d->snap.First_Attirant = a;
  d->drawing.Fl_SelectWALayers = false;
  d->drawing.Tab_Layers[0]->Fl_Actif = false;  // the layer no longer qualifies
  d->drawing.Tab_Layers[0]->Fl_Visible = true;
  // A selected object can still be removed after its layer stops qualifying. The result is false,
  // so the press ends there, with neither a drag nor a marquee to follow.
  EXPECT_FALSE(d->ClicWithArrowAndShift());
  EXPECT_EQ(d->NbSelected, 0);
}

TEST_F(ShiftClick, IndexNamingNoObjectIsNothingFound) {
  AddLine(0, 10, 100, 10);
  // The drawing has a single object, so 99 is past the end. It must be treated as no object,
  // without a message, and a marquee starts even though the pointer lies on the line.
  d->snap.First_Attirant = 99;
  d->gesture.Pointer.x = 50;
  d->gesture.Pointer.y = 10;
  const int messages = ui->messages.size();
  EXPECT_TRUE(d->ClicWithArrowAndShift());
  EXPECT_EQ(ui->messages.size(), messages);
  EXPECT_TRUE(d->Liste_Objet[0]->isModif);
  EXPECT_EQ(d->NbSelected, 0);
}

TEST_F(ShiftClick, WhenTheReportedObjectMissesTheLatestHitIsAdded) {
  AddLine(0, 10, 100, 10);
  const std::int64_t top = AddLine(0, 10, 100, 10);
  const std::int64_t far = AddLine(0, 500, 100, 500);
  // The reported object is real but 490 units from the pointer. The objects under the pointer are
  // then used instead: two identical lines lie there, and the one added later wins.
  d->snap.First_Attirant = far;
  d->gesture.Pointer.x = 50;
  d->gesture.Pointer.y = 10;
  EXPECT_TRUE(d->ClicWithArrowAndShift());
  EXPECT_EQ(Selection(), std::vector<std::int64_t>{top});
  EXPECT_EQ(d->gesture.Objet_Drag, top);
}

// --- Selection list -----------------------------------------------------------

TEST_F(ShiftClick, GroupIsSelectedAndDeselectedWhole) {
  const std::int64_t a = AddLine(0, 0, 10, 0);
  const std::int64_t b = AddLine(0, 5, 10, 5);
  const std::int64_t c = AddLine(0, 9, 10, 9);
  const std::int64_t alone = AddLine(0, 20, 10, 20);
  for (std::int64_t i : {a, b, c}) {
    d->Liste_Objet[i]->isGrouped = true;
    // All three carry the numbers 5 and 7, while the fourth line carries 5 alone. Sharing the 5 is
    // not enough to be selected with them.
    d->Liste_Objet[i]->Num_Group = CheckedArray<std::int64_t>{5, 7};
  }
  d->Liste_Objet[alone]->isGrouped = true;
  d->Liste_Objet[alone]->Num_Group = CheckedArray<std::int64_t>{5};

  d->Selectionne_Objet(b, true);
  EXPECT_EQ(Selection(), (std::vector<std::int64_t>{a, b, c}));
  EXPECT_EQ(d->gesture.Num_Displayed, 3);
  EXPECT_EQ(edit.Label16.Text, "3/3");

  d->Selectionne_Objet(alone, true);
  // The argument is a position in the selection, not an object index. Position 2 holds b, and
  // since b is grouped, a and c leave with it.
  d->Deselectionne_Objet(2);
  EXPECT_EQ(Selection(), std::vector<std::int64_t>{alone});
  EXPECT_FALSE(d->Liste_Objet[a]->isSelected);
}

TEST_F(ShiftClick, DeselectingOnePositionKeepsTheOthersInOrder) {
  for (int i = 0; i < 9; ++i) AddLine(0, i * 10, 10, i * 10);
  for (std::int64_t i : {7, 4, 9}) d->Selectionne_Objet(i, true);
  // Position 2 holds object 4, the second one selected. The later entry moves up to fill the gap
  // and the list shrinks, so its last index equals the count again.
  d->Deselectionne_Objet(2);
  EXPECT_EQ(Selection(), (std::vector<std::int64_t>{7, 9}));
  EXPECT_EQ(d->Liste_Selected.LastIndex(), 2);
  EXPECT_EQ(d->gesture.Num_Displayed, 2);
  EXPECT_FALSE(d->Liste_Objet[4]->isSelected);
}

TEST_F(ShiftClick, UngroupedObjectOnHiddenLayerIsSelected) {
  const std::int64_t a = AddLine(0, 0, 10, 0);
  d->drawing.Tab_Layers[0]->Fl_Actif = false;
  d->drawing.Tab_Layers[0]->Fl_Visible = false;
  // Selecting by index does not look at the state of the layer. With false as second argument
  // Num_Displayed stays at 0, whereas the calls with true above update it.
  d->Selectionne_Objet(a, false);
  EXPECT_EQ(Selection(), std::vector<std::int64_t>{a});
  EXPECT_EQ(d->gesture.Num_Displayed, 0);
}

// --- Selection bounds ----------------------------------------------------------

TEST_F(ShiftClick, SelectionBounds) {
  struct Box {
    double x0, y0, x1, y1;
  };
  struct Case {
    std::vector<Box> selected;
    Box expected;
  };
  // The bounds take the smallest and largest value of each coordinate separately: in the last row
  // x runs from -5 to 30 and y from 20 to 60, and no single box has all four. An empty selection
  // gives zeros.
  const Case cases[] = {
      {{}, {0, 0, 0, 0}},
      {{{10, 20, 30, 40}}, {10, 20, 30, 40}},
      {{{10, 20, 30, 40}, {-5, 25, 12, 60}}, {-5, 20, 30, 60}},
  };
  for (const Case& c : cases) {
    // The lines of earlier cases stay in the drawing and are only deselected, so each result must
    // come from the current selection alone.
    d->Deselect_All(false);
    for (const Box& b : c.selected) {
      const std::int64_t i = AddLine(b.x0, b.y0, b.x1, b.y1);
      d->Selectionne_Objet(i, false);
    }
    d->Calcul_RectSelect(true);
    const Ref<Objet_Dessin>& r = d->Liste_Objet[0];
    EXPECT_EQ(r->LPointsX[0], c.expected.x0);
    EXPECT_EQ(r->LPointsY[0], c.expected.y0);
    EXPECT_EQ(r->LPointsX[1], c.expected.x1);
    EXPECT_EQ(r->LPointsY[1], c.expected.y1);
  }
}

TEST_F(ShiftClick, DrawingBoundsCountVisibleOrActiveLayersOnly) {
  FillLayers(*d, {1, 1});  // lines (0,0)-(1,1) and (1,0)-(2,1)
  const Ref<Objet_Dessin>& r = d->Liste_Objet[0];
  // With every layer both hidden and inactive, no object counts and the bounds fall back to zero.
  for (const Ref<Layer>& l : d->drawing.Tab_Layers) {
    l->Fl_Visible = false;
    l->Fl_Actif = false;
  }
  d->Calcul_RectSelect(false);
  EXPECT_EQ(r->LPointsX[1], 0);
  EXPECT_EQ(r->LPointsY[1], 0);

  d->drawing.Tab_Layers[1]->Fl_Actif = true;  // hidden but active
  d->Calcul_RectSelect(false);
  // The left edge is 1, where the second line starts. Had the line of layer 0 been counted, it
  // would be 0.
  EXPECT_EQ(r->LPointsX[0], 1);
  EXPECT_EQ(r->LPointsX[1], 2);
  EXPECT_EQ(r->LPointsY[1], 1);
}

}  // namespace
