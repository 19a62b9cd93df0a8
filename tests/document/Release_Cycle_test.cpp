// The release of the drawing tools, driven headless: the press gate, the
// printable area, the one-gesture follow-up and the discard of an empty new
// object, the polygon clean-up, the arrow tool's scaling, marquee and moves,
// the mirror axis, and whole gestures with every basic tool.
#include <gtest/gtest.h>

#include "Drag_Fixture.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Bezier.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_RRect.h"
#include "objects/Objet_Rect.h"
#include "objects/Objet_Spline.h"
#include "objects/Objet_String.h"
#include "support/Building.h"
#include "support/DrawingTestAccess.h"
#include "tools/ClickByClickTools.h"
#include "tools/RotationTools.h"

namespace {

// Builds by hand the state that a press and a drag would leave, calls DoMouseUp and checks what
// the release made of it: the object count, the selection, the tool and the number of undo steps.
// Fields the tests cannot write directly go through DrawingTestAccess. MMouseDown is set to 1
// before each release driven this way, since a release can put it back to 0. The later tests,
// under GestureTest, run whole presses, drags and releases through the canvas instead. Object 0 is
// the marquee; placed objects and selection entries count from 1.
class ReleaseTest : public DragTest {
 protected:
  // Hierarchise_Objets files the new last object in its layer. Add_Line alone leaves it unfiled at
  // the end of the list, which is the state of an object still being drawn.
  void PlacedLine(double x1, double y1, double x2, double y2) {
    TestSupport::Building(*d)->Add_Line(x1, y1, x2, y2, ObjectStyle{.width = 1});
    d->Hierarchise_Objets(d->Dim_Liste);
  }
};

// --- Gate ------------------------------------------------------------------------------------

TEST_F(ReleaseTest, TheFirstClickOfClickClickModeAndAReleaseWithoutPressChangeNothing) {
  // An empty rectangle on purpose: a release that went on past the gate would discard it as a
  // click without drag, so the count of 1 below shows that it stopped early.
  TestSupport::Building(*d)->Add_Rect(0, 0, 0, 0, ObjectStyle{.width = 1, .fillColour = 7});
  Grab(1);
  Tool(3);
  d->gesture.Fl_ClicClicLocal = true;
  d->gesture.MMouseDown = 1;
  DrawingTestAccess::NbSelected(*d) = -1;  // left by a live marquee
  Module1::fl_MouseDown = true;
  d->DoMouseUp(d->Pointer_At(0, 0));
  EXPECT_FALSE(Module1::fl_MouseDown);
  // The -1 is put back to 0 although the rest of the release is skipped.
  EXPECT_EQ(d->NbSelected, 0);
  // Still 1, and Fl_Create still true: in click-click mode the first button-up does not end the
  // gesture, as the second click has to finish the object.
  EXPECT_EQ(d->gesture.MMouseDown, 1);
  EXPECT_EQ(d->Dim_Liste, 1);
  EXPECT_TRUE(d->gesture.Fl_Create);
}

TEST_F(ReleaseTest, WhileTheTextEditorIsOpenOnlyThePressStateIsReset) {
  TestSupport::Building(*d)->Add_Rect(0, 0, 0, 0, ObjectStyle{.width = 1, .fillColour = 7});
  Grab(1);
  Tool(3);
  d->gesture.MMouseDown = 1;
  // A value other than 0 means that a text is being edited. The release then clears the press, the
  // grabbed object and its isModif flag, and stops before the discard and before the return to the
  // arrow.
  d->gesture.NumStringEdit = 1;
  d->DoMouseUp(d->Pointer_At(0, 0));
  EXPECT_EQ(d->gesture.MMouseDown, 0);
  EXPECT_EQ(d->gesture.Objet_Drag, 0);
  EXPECT_FALSE(Obj(1)->isModif);
  EXPECT_EQ(d->Dim_Liste, 1);  // the empty rectangle is not discarded here
  EXPECT_EQ(Tool::Number(tools.Tool_Selected), 3);
}

// --- Printable area -----------------------------------------------------------------------

TEST_F(ReleaseTest, ThePrintableAreaRectangleSetsThePagesAndLeaves) {
  d->display.fl_drawingPrintArea = true;
  // Fractional corners, so that the order of subtracting and cutting shows in the results below.
  TestSupport::Building(*d)->Add_Rect(10.7, 20.2, 110.2, 80.9,
                                      ObjectStyle{.width = 1, .fillColour = 7});
  Grab(1);
  Tool(3);
  d->gesture.MMouseDown = 1;
  const long undos = Undos();
  d->DoMouseUp(d->Pointer_At(0, 0));
  EXPECT_EQ(d->display.Print_dx, 10);
  EXPECT_EQ(d->display.Print_dy, 20);
  // The width is 110.2 - 10.7 = 99.5, cut to 99 for PageW and one less, 98, here; the height is
  // 80.9 - 20.2 = 60.7, so 60 and 59. Cutting the corners before subtracting would give a width of
  // 110 - 10 = 100.
  EXPECT_EQ(d->display.Largeur_Dessin_initiale, 98);
  EXPECT_EQ(d->display.Hauteur_Dessin_initiale, 59);
  EXPECT_EQ(d->display.PageW, 99);
  EXPECT_EQ(d->display.PageH, 60);
  EXPECT_EQ(d->display.nb_pages_H, 1);
  EXPECT_EQ(d->Dim_Liste, 0);
  EXPECT_EQ(d->NbSelected, 0);
  EXPECT_EQ(Tool::Number(tools.Tool_Selected), 0);
  EXPECT_FALSE(d->display.fl_drawingPrintArea);
  // The rectangle served as a measure and is gone again, so the drawing has no change to undo.
  EXPECT_EQ(Undos(), undos);
}

TEST_F(ReleaseTest, APrintableAreaClickWithoutDragIsRefused) {
  // Differs from the 10 that the refused rectangle would give, so an unwanted write to Print_dx
  // would show.
  d->display.Print_dx = 3;
  const std::int64_t width = d->display.Largeur_Dessin_initiale;
  const double pageW = d->display.PageW;
  d->display.fl_drawingPrintArea = true;
  TestSupport::Building(*d)->Add_Rect(10, 20, 10, 20, ObjectStyle{.width = 1, .fillColour = 7});
  Grab(1);
  Tool(3);
  d->gesture.MMouseDown = 1;
  d->DoMouseUp(d->Pointer_At(0, 0));
  // A refusal beeps once and keeps the page settings, but it removes the rectangle and returns to
  // the arrow just as an accepted area does.
  EXPECT_EQ(ui->beeps, 1);
  EXPECT_EQ(d->display.Print_dx, 3);
  EXPECT_EQ(d->display.Largeur_Dessin_initiale, width);
  EXPECT_EQ(d->display.PageW, pageW);
  EXPECT_EQ(d->Dim_Liste, 0);
  EXPECT_EQ(Tool::Number(tools.Tool_Selected), 0);
}

// --- One-gesture shapes and the tail ---------------------------------------------------------

TEST_F(ReleaseTest, ADrawnRectangleJoinsItsLayerWithOneSnapshot) {
  // The first round keeps tool 3 and adds one undo step. In the second, with fl_SelectOneTime set,
  // the release returns to the arrow and the undo count stays as it was. The first rectangle
  // remains in the drawing, so the second round starts from before = 1 and grabs object 2.
  for (bool oneTime : {false, true}) {
    Module1::fl_SelectOneTime = oneTime;
    Tool(3);
    const long undos = Undos();
    const std::int64_t before = d->Dim_Liste;
    TestSupport::Building(*d)->Add_Rect(0, 0, 30, 20, ObjectStyle{.width = 1, .fillColour = 7});
    Grab(d->Dim_Liste);
    d->gesture.MMouseDown = 1;
    d->DoMouseUp(d->Pointer_At(30, 20));
    EXPECT_EQ(d->Dim_Liste, before + 1);
    // Equal counts mean that the release filed the rectangle in its layer and left no object
    // outside at the end of the list.
    EXPECT_EQ(d->ObjetsHierarchises(), d->Dim_Liste);
    EXPECT_EQ(d->NbSelected, 1);
    EXPECT_FALSE(Obj(d->Liste_Selected[1])->isModif);
    EXPECT_EQ(Undos(), undos + (oneTime ? 0 : 1));
    EXPECT_EQ(Tool::Number(tools.Tool_Selected), oneTime ? 0 : 3);
    EXPECT_FALSE(d->gesture.Fl_Create);
    EXPECT_EQ(d->gesture.Objet_Drag, 0);
  }
}

TEST_F(ReleaseTest, AClickWithoutDragLeavesNothingAndTheArrow) {
  Tool(3);
  // Both corners at (5, 5) give an object without size. As it is new and grabbed alone, the
  // release takes it out, records no undo step and leaves tool 0.
  TestSupport::Building(*d)->Add_Rect(5, 5, 5, 5, ObjectStyle{.width = 1, .fillColour = 7});
  Grab(1);
  d->gesture.MMouseDown = 1;
  const long undos = Undos();
  d->DoMouseUp(d->Pointer_At(5, 5));
  EXPECT_EQ(d->Dim_Liste, 0);
  EXPECT_EQ(d->NbSelected, 0);
  EXPECT_EQ(Tool::Number(tools.Tool_Selected), 0);
  EXPECT_EQ(Undos(), undos);
}

TEST_F(ReleaseTest, AnExistingEmptyTextClickedWithTheArrowIsKept) {
  TestSupport::Building(*d)->Add_String("", 10, 10, TextFormat{.size = 12, .font = "Helvetica"},
                                        ObjectStyle{.fillColour = 7, .selected = true});
  d->Hierarchise_Objets(d->Dim_Liste);
  // Makes sure that the text has no size, so that what spares it is the arrow tool and Fl_Create
  // being false, not its extent.
  ASSERT_TRUE(Obj(1)->Taille_Nulle());
  SelectAll();
  Tool(0);
  d->gesture.Fl_Create = false;
  d->gesture.MMouseDown = 1;
  d->DoMouseUp(d->Pointer_At(10, 10));
  EXPECT_EQ(d->Dim_Liste, 1);
  EXPECT_EQ(d->NbSelected, 1);
}

// Either rectangle alone would be discarded, as in the click test above. With two objects selected
// the discard does not apply, even with a drawing tool chosen and Fl_Create set.
TEST_F(ReleaseTest, TwoSelectedObjectsAreNeverDiscarded) {
  Tool(3);
  TestSupport::Building(*d)->Add_Rect(5, 5, 5, 5, ObjectStyle{.width = 1, .fillColour = 7});
  TestSupport::Building(*d)->Add_Rect(6, 6, 6, 6, ObjectStyle{.width = 1, .fillColour = 7});
  SelectAll();
  d->gesture.Fl_Create = true;
  d->gesture.MMouseDown = 1;
  d->DoMouseUp(d->Pointer_At(5, 5));
  EXPECT_EQ(d->Dim_Liste, 2);
}

// --- Polygon clean-up --------------------------------------------------------------------------

TEST_F(ReleaseTest, RepeatedVerticesOfTheGrabbedPolygonAreRemoved) {
  TestSupport::Building(*d)->Add_Polygon(0, 0, ObjectStyle{.width = 1, .fillColour = 7});
  d->Hierarchise_Objets(1);
  // The three equal points at the start shrink to one. 5 and 5.000000001 both stay, so a gap of
  // 1e-9 still makes a separate vertex. The last point stays although it equals the first: they
  // are not neighbours, and dropping it would open the outline.
  Obj(1)->LPointsX = CheckedArray<double>{0, 0, 0, 5, 5.000000001, 0};
  Obj(1)->LPointsY = CheckedArray<double>{0, 0, 0, 5, 5, 0};
  SelectAll();
  Tool(0);
  d->gesture.MMouseDown = 1;
  d->gesture.Objet_Drag = 1;
  d->DoMouseUp(d->Pointer_At(0, 0));
  EXPECT_EQ(Obj(1)->LPointsX, (CheckedArray<double>{0, 5, 5.000000001, 0}));
  EXPECT_EQ(Obj(1)->LPointsY, (CheckedArray<double>{0, 5, 5, 0}));

  // Still being drawn: left alone.
  Obj(1)->LPointsX = CheckedArray<double>{0, 0};
  Obj(1)->LPointsY = CheckedArray<double>{0, 0};
  Tool(7);
  ClickByClick::At_Work(*d)->polygon = true;
  // Names the grabbed object again, so that the clean-up has a polygon to work on and the running
  // polygon tool is what holds it back.
  d->gesture.Objet_Drag = 1;
  d->Release_PolygonCleanUp();
  EXPECT_EQ(Obj(1)->LPointsX.Count(), 2);
}

// --- Arrow tool ---------------------------------------------------------------------------------

TEST_F(ReleaseTest, ArrowReleaseTakesOneSnapshotPerScalingOrMove) {
  PlacedLine(0, 0, 10, 10);
  SelectAll();
  Tool(0);
  struct Case {
    bool scale, modif, zeroGrabbed;
    long snapshots;
  };
  // Scaling raises both flags in the first case and must still give one step, not two. The last
  // case is a plain click: nothing was moved or scaled, so nothing is recorded.
  const Case cases[] = {{true, true, true, 1}, {false, true, false, 1}, {false, false, false, 0}};
  for (const Case& c : cases) {
    d->gesture.fl_scale_selected = c.scale;
    d->gesture.Fl_ObjetModif = c.modif;
    Obj(0)->isModif = c.zeroGrabbed;
    d->gesture.MMouseDown = 1;
    const long undos = Undos();
    d->DoMouseUp(d->Pointer_At(0, 0));
    EXPECT_EQ(Undos(), undos + c.snapshots);
    EXPECT_FALSE(d->gesture.Fl_ObjetModif);
    EXPECT_FALSE(Obj(0)->isModif);
  }
}

TEST_F(ReleaseTest, TheMarqueeSelectsWhatItTakesIn) {
  PlacedLine(0, 0, 10, 10);
  PlacedLine(100, 100, 110, 110);
  Tool(0);
  const Ref<Objet_Dessin> zero = Obj(0);
  zero->LPointsX = CheckedArray<double>{-5, 20};
  zero->LPointsY = CheckedArray<double>{-5, -5};  // no height: one extent is enough
  zero->isModif = true;
  d->gesture.MMouseDown = 1;
  d->DoMouseUp(d->Pointer_At(20, -5));
  EXPECT_EQ(d->NbSelected, 0);  // the line is not inside a flat marquee

  zero->LPointsX = CheckedArray<double>{-5, 20};
  zero->LPointsY = CheckedArray<double>{-5, 20};
  // This flag marks the marquee as live. A release clears it, so it has to be raised again before
  // each one.
  zero->isModif = true;
  d->gesture.MMouseDown = 1;
  const long undos = Undos();
  d->DoMouseUp(d->Pointer_At(20, 20));
  EXPECT_EQ(d->NbSelected, 1);
  EXPECT_EQ(d->Liste_Selected[1], 1);
  EXPECT_EQ(Undos(), undos);

  // With Option held the stretch dialog is asked for; cancelled, nothing.
  zero->isModif = true;
  d->gesture.MMouseDown = 1;
  SetKeys(false, true);
  d->DoMouseUp(d->Pointer_At(20, 20));
  EXPECT_EQ(Undos(), undos);
  EXPECT_FALSE(zero->isModif);
}

// --- Line-input tools ----------------------------------------------------------------------------

TEST_F(ReleaseTest, TheMirrorAxisIsConsumedAndLeavesTheSelection) {
  PlacedLine(0, 0, 10, 0);
  PlacedLine(0, 5, 10, 5);
  SelectAll();
  Tool(-1001);
  // Drawn after SelectAll and not filed in a layer, like an axis just finished. The next lines
  // make it the third selection entry, so the release has to take it out of the object list and
  // out of the selection.
  TestSupport::Building(*d)->Add_Line(1, 2, 3, 4, ObjectStyle{.width = 1});
  DrawingTestAccess::NbSelected(*d) = 3;
  DrawingTestAccess::Liste_Selected(*d).Append(3);
  Obj(3)->isModif = true;
  d->gesture.Fl_Create = true;
  d->gesture.MMouseDown = 1;
  const long undos = Undos();
  d->DoMouseUp(d->Pointer_At(3, 4));
  EXPECT_EQ(d->Dim_Liste, 2);
  EXPECT_EQ(d->NbSelected, 2);
  EXPECT_EQ(d->snap.Lastx, 3);
  EXPECT_EQ(d->snap.Lasty, 4);
  // The mirroring costs one undo step, and the removal of the axis adds none of its own.
  EXPECT_EQ(Undos(), undos + 1);
}

// --- Other tool rows -----------------------------------------------------------------------------

TEST_F(ReleaseTest, AStillCutStrokeIsRemovedAndTheArrowReturns) {
  Tool(33);
  TestSupport::Building(*d)->Add_Line(5, 5, 5, 5, ObjectStyle{.width = 0.0001});
  Grab(1);
  d->gesture.MMouseDown = 1;
  d->DoMouseUp(d->Pointer_At(5, 5));
  EXPECT_EQ(d->Dim_Liste, 0);
  EXPECT_EQ(Tool::Number(tools.Tool_Selected), 0);
}

TEST_F(ReleaseTest, TheRotationCounterAdvancesOnlyFromTwoInPressDragMode) {
  Tool(17);
  for (std::int64_t state : {1, 2, 3}) {
    for (bool clicClic : {false, true}) {
      Module1::fl_ClicClic = clicClic;
      // Set anew for each case, because the release may advance it. Step 2 in press-drag mode
      // becomes 3; steps 1 and 3 stay, and in click-click mode all three stay.
      Rotation::At_Work(*d)->step = state;
      d->gesture.MMouseDown = 1;
      d->DoMouseUp(d->Pointer_At(0, 0));
      EXPECT_EQ(Rotation::Shown(*d).step, state == 2 && !clicClic ? 3 : state);
    }
  }
}

// --- Whole gestures ------------------------------------------------------------------------------

class GestureTest : public ReleaseTest {};

TEST_F(GestureTest, EveryOneGestureToolDrawsItsShape) {
  struct Case {
    std::int64_t tool;
    std::int64_t kind;
  };
  // Pairs of a tool and the Return_type it must produce. Several tools share a kind: 2, 4, 11 and
  // 18 all draw kind 1. The shapes pile up in one drawing, which is why the counts are compared
  // with values taken at the start of each round.
  const Case cases[] = {{2, 1},  {4, 1}, {11, 1}, {18, 1}, {3, 2},  {19, 2}, {20, 4},
                        {21, 4}, {5, 3}, {22, 3}, {23, 3}, {26, 8}, {27, 8}, {28, 7}};
  for (const Case& c : cases) {
    Tool(c.tool);
    const std::int64_t before = d->Dim_Liste;
    const long undos = Undos();
    Gesture(100, 100, 160, 130);
    // Stops the test here on a mismatch, since the lines below look up the new object through the
    // first selection entry.
    ASSERT_EQ(d->Dim_Liste, before + 1) << c.tool;
    EXPECT_EQ(d->NbSelected, 1) << c.tool;
    const Ref<Objet_Dessin> o = Obj(d->Liste_Selected[1]);
    EXPECT_EQ(o->Return_type(), c.kind) << c.tool;
    EXPECT_FALSE(o->Taille_Nulle()) << c.tool;
    EXPECT_FALSE(o->isModif) << c.tool;
    EXPECT_EQ(Undos(), undos + 1) << c.tool;
    EXPECT_EQ(d->ObjetsHierarchises(), d->Dim_Liste) << c.tool;
    EXPECT_EQ(Tool::Number(tools.Tool_Selected), c.tool);
    EXPECT_FALSE(Module1::fl_MouseDown);
    EXPECT_TRUE(d->No_action_en_cours()) << c.tool;
  }
}

TEST_F(GestureTest, AClickWithoutDragWithAOneGestureToolLeavesNothing) {
  for (std::int64_t tool : {2, 3, 5, 20, 22, 28}) {
    Tool(tool);
    const long undos = Undos();
    Press(50, 50);
    Release(50, 50);
    // Compared with 0 and not with an earlier count: each tool must leave the drawing empty for
    // the next one.
    EXPECT_EQ(d->Dim_Liste, 0) << tool;
    EXPECT_EQ(d->NbSelected, 0) << tool;
    EXPECT_EQ(Tool::Number(tools.Tool_Selected), 0) << tool;
    EXPECT_EQ(Undos(), undos) << tool;
  }
}

TEST_F(GestureTest, ShiftMakesTheRectangleASquareAndTheLineFollowAnAngle) {
  SetKeys(true);
  Tool(3);
  Gesture(0, 0, 40, 25);
  const Ref<Objet_Dessin> r = Obj(1);
  EXPECT_DOUBLE_EQ(r->Max_x - r->Min_x, r->Max_y - r->Min_y);
  Tool(2);
  // A rise of 3 over a run of 60 is about 2.9 degrees, so the line is drawn level and both ends
  // get the same y.
  Gesture(200, 200, 260, 203);
  const Ref<Objet_Dessin> l = Obj(d->Liste_Selected[1]);
  EXPECT_NEAR(l->LPointsY[1], l->LPointsY[0], 1e-9);
}

TEST_F(GestureTest, APolygonEndsOnADoubleClickWithoutItsRepeatedVertex) {
  Tool(7);
  const long undos = Undos();
  // The first step after each press only records the pointer, as the
  // dispatcher does; the following ones move the vertex.
  Press(0, 0);
  Drag(25, 0);
  Drag(50, 0);
  Release(50, 0);
  EXPECT_TRUE(ClickByClick::Shown(*d).polygon);
  // Each press begins the next vertex where the last one was put, and the drag carries it off:
  // here from (50, 0) to (50, 40).
  Press(50, 0);
  Drag(50, 20);
  Drag(50, 40);
  Release(50, 40);
  Press(50, 40);
  Drag(30, 40);
  Drag(10, 40);
  Release(10, 40);
  // The double click: a second press within 30 ticks of the first.
  Press(10, 40);
  // This click adds a vertex at (10, 40), where one already stands. The double click ends the
  // polygon, and the clean-up leaves four vertices without the repeats.
  Release(10, 40);
  ui->ticks += 10;
  d->Canvas1_MouseDown(10, 40);
  Release(10, 40);
  EXPECT_FALSE(ClickByClick::Shown(*d).polygon);
  ASSERT_EQ(d->Dim_Liste, 1);
  const Ref<Objet_Dessin> p = Obj(1);
  EXPECT_EQ(p->Return_type(), 7);
  EXPECT_EQ(p->LPointsX, (CheckedArray<double>{0, 50, 50, 10}));
  EXPECT_EQ(p->LPointsY, (CheckedArray<double>{0, 0, 40, 40}));
  // The whole polygon is one undo step, however many presses it took.
  EXPECT_EQ(Undos(), undos + 1);
  EXPECT_EQ(d->ObjetsHierarchises(), 1);
  EXPECT_TRUE(d->No_action_en_cours());
}

TEST_F(GestureTest, APolygonsLaterVerticesFollowThePointerBetweenClicks) {
  Tool(7);
  Press(0, 0);
  Drag(25, 0);
  Drag(50, 0);
  Release(50, 0);
  ASSERT_TRUE(ClickByClick::Shown(*d).polygon);
  // With the button up the pointer drags the next vertex along.
  d->Canvas1_MouseMove(50, 20);
  d->Canvas1_MouseMove(50, 40);
  ASSERT_EQ(d->Dim_Liste, 1);
  EXPECT_EQ(Obj(1)->LPointsY[Obj(1)->LPointsY.LastIndex()], 40);
  // 60 ticks are more than the 30 of a double click, so the next press sets a vertex and does not
  // end the polygon. The 10 ticks further down are meant to end it.
  ui->ticks += 60;
  Press(50, 40);
  Release(50, 40);
  d->Canvas1_MouseMove(30, 40);
  d->Canvas1_MouseMove(10, 40);
  ui->ticks += 60;
  Press(10, 40);
  Release(10, 40);
  ui->ticks += 10;
  d->Canvas1_MouseDown(10, 40);
  Release(10, 40);
  EXPECT_FALSE(ClickByClick::Shown(*d).polygon);
  ASSERT_EQ(d->Dim_Liste, 1);
  EXPECT_EQ(Obj(1)->LPointsX, (CheckedArray<double>{0, 50, 50, 10}));
  EXPECT_EQ(Obj(1)->LPointsY, (CheckedArray<double>{0, 0, 40, 40}));
}

TEST_F(GestureTest, ClickClickModeDrawsBetweenTwoClicks) {
  Module1::fl_ClicClic = true;
  Module1::IDCursor = 256;  // a drawing tool's cursor: the press reads click-click mode
  Tool(5);
  Press(10, 10);
  // In press-drag mode tool 5 would leave nothing after such a click. Here it leaves a started
  // object and an action in progress, which the second click has to end.
  Release(10, 10);
  EXPECT_EQ(d->Dim_Liste, 1);
  EXPECT_FALSE(d->No_action_en_cours());
  d->Canvas1_MouseMove(40, 30);  // the pointer moves between the clicks
  d->Canvas1_MouseMove(60, 50);
  Press(60, 50);
  Release(60, 50);
  EXPECT_TRUE(d->No_action_en_cours());
  ASSERT_EQ(d->Dim_Liste, 1);
  EXPECT_EQ(Obj(1)->Return_type(), 3);
  EXPECT_DOUBLE_EQ(Obj(1)->Max_x, 60);
  EXPECT_DOUBLE_EQ(Obj(1)->Max_y, 50);
}

TEST_F(GestureTest, SplinesBeziersArcsAndThePencilDrawFully) {
  // Spline: press-drag, two more clicks, double click.
  Tool(29);
  Gesture(0, 0, 40, 0);
  Press(40, 0);
  Drag(60, 30);
  Release(60, 30);
  Press(60, 30);
  d->Canvas1_DoublePressed(60, 30);
  // Splines share the polygon flag of the click-by-click state, so its fall shows that the double
  // click ended the curve.
  EXPECT_FALSE(ClickByClick::Shown(*d).polygon);
  ASSERT_EQ(d->Dim_Liste, 1);
  EXPECT_EQ(Obj(1)->Return_type(), 9);

  // Bezier.
  Tool(39);
  Gesture(100, 100, 140, 100);
  Press(140, 100);
  Drag(160, 140);
  Release(160, 140);
  Press(160, 140);
  d->Canvas1_DoublePressed(160, 140);
  ASSERT_EQ(d->Dim_Liste, 2);
  EXPECT_EQ(Obj(d->Liste_Selected[1])->Return_type(), 14);

  // Arc by centre: radius, then sweep.
  Tool(6);
  Gesture(300, 300, 340, 300);
  EXPECT_TRUE(ClickByClick::Shown(*d).arc);
  // The first gesture gave a radius of 40. This point lies at the same distance from the centre, a
  // quarter turn further on, and the next click fixes the sweep there.
  d->Canvas1_MouseMove(300, 340);
  Press(300, 340);
  Release(300, 340);
  EXPECT_FALSE(ClickByClick::Shown(*d).arc);
  ASSERT_EQ(d->Dim_Liste, 3);
  EXPECT_EQ(Obj(d->Liste_Selected[1])->Return_type(), 8);

  // Pencil.
  Tool(30);
  Press(400, 400);
  // The division is on integers: i = 1 gives y = 400 and i = 20 gives 400 + 400 / 4 = 500, so the
  // last step is at (460, 500), where the button is released.
  for (int i = 1; i <= 20; ++i) Drag(400 + 3 * i, 400 + (i * i) / 4);
  Release(460, 500);
  ASSERT_EQ(d->Dim_Liste, 4);
  EXPECT_EQ(Obj(d->Liste_Selected[1])->Return_type(), 7);
  // The path bends, so two points could not follow it. The exact number is left open.
  EXPECT_GE(Obj(d->Liste_Selected[1])->LPointsX.Count(), 3);
  EXPECT_EQ(d->ObjetsHierarchises(), 4);
}

TEST_F(GestureTest, AMarqueeDragSelectsAndAMoveRecordsOneSnapshot) {
  PlacedLine(10, 10, 20, 20);
  PlacedLine(200, 200, 220, 220);
  Tool(0);
  // What the arrow's press on empty canvas leaves: the marquee at the point.
  const Ref<Objet_Dessin> zero = Obj(0);
  // The marquee starts as a single point at the press, and the drag stretches its far corner.
  zero->LPointsX = CheckedArray<double>{0, 0};
  zero->LPointsY = CheckedArray<double>{0, 0};
  zero->isModif = true;
  zero->x_modif = zero->y_modif = 1;
  Pressed(0, 0);
  Drag(30, 30);
  Drag(50, 50);
  EXPECT_TRUE(d->gesture.fl_Draw_Zero);
  Release(50, 50);
  EXPECT_FALSE(d->gesture.fl_Draw_Zero);
  EXPECT_EQ(d->NbSelected, 1);
  EXPECT_EQ(d->Liste_Selected[1], 1);

  // What the arrow's press on a selected object leaves: a plain drag.
  const long undos = Undos();
  Pressed(15, 15);
  Drag(40, 20);
  Drag(65, 25);
  Release(65, 25);
  EXPECT_EQ(Undos(), undos + 1);
  EXPECT_DOUBLE_EQ(Obj(1)->LPointsX[0], 60);
  EXPECT_DOUBLE_EQ(Obj(1)->LPointsY[0], 20);
  EXPECT_DOUBLE_EQ(Obj(2)->LPointsX[0], 200);
}

}  // namespace
