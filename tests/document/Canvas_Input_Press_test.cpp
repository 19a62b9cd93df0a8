// The canvas press: contextual presses, double-click timing, creations in
// progress, grid snapping of the press point, the corner grab for scaling,
// the static parallel press, and the drag forwarder.
#include <gtest/gtest.h>

#include "DrawingFixture.h"
#include "core/CursorId.h"
#include "document/DrawingTool.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_4Poignees.h"
#include "objects/Objet_Polygon.h"
#include "support/Building.h"
#include "tools/ClickByClickTools.h"
#include "tools/DimensionSupport.h"

namespace {

// Fixture that puts a new drawing in front with grid snapping alone switched on, at a step of 10
// and with extremity and centre snapping off. A test picks a tool, calls the canvas handlers
// directly and reads the outcome from the drawing's gesture and from Module1. The Module1 fields
// are shared by the whole process, so SetUp puts them back before each test, and a test that
// changes another one has to restore it itself.
class CanvasPress : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    d = NewDrawing();
    Module1::Activ_FDessin = d.get();
    d->snap.sensitivity = 3;
    d->snap.AccrocheCarre = 0.01;
    d->file.w_Data_Prefs->pas_Grille = 10;
    Module1::fl_AttirGrille = true;
    Module1::fl_AttirExt = false;
    Module1::fl_AttirCentre = false;
    Module1::Time0 = 0;
    Module1::fl_MouseDown = false;
  }

  // The index returned is Dim_Liste after the addition, because a new object goes to the end of
  // the list. The first line added to an empty drawing has index 1; element 0 is kept for the
  // selection frame and the figure being drawn.
  std::int64_t AddLine(double x1, double y1, double x2, double y2) {
    TestSupport::Building(*d)->Add_Line(x1, y1, x2, y2, ObjectStyle{.width = 1});
    d->Hierarchise_Objets(d->Dim_Liste);
    return d->Dim_Liste;
  }

  // Sets the tool and the cursor number together, as a press depends on both. Inside this method
  // Tool::FromNumber still means the type, since name lookup before :: ignores functions.
  void Tool(std::int64_t tool, std::int64_t cursor) {
    tools.Set_Tool(Tool::FromNumber(tool));
    Module1::IDCursor = cursor;
  }

  // Makes the next press count as the first of a gesture. With MMouseDown left at 1 it would be
  // taken as the second press of a click-click action and raise the count to 2.
  void Idle() {
    d->gesture.MMouseDown = 0;
    Module1::fl_MouseDown = false;
  }

  Ref<WDessin> d;
};

TEST_F(CanvasPress, ContextualPressFromIdleChangesNothing) {
  Tool(15, 268);
  // An arbitrary mark: it is still 42 after both refused presses, so neither of them wrote a press
  // position.
  d->gesture.XP = 42;
  ui->ticks = 500;
  EXPECT_FALSE(d->Canvas1_MouseDown(10, 10, true));
  // Control turns an ordinary press into a contextual one even though the argument is false. It
  // stays held below, where a press between two clicks is accepted all the same.
  ui->modifiers.control = true;
  EXPECT_FALSE(d->Canvas1_MouseDown(10, 10, false));
  EXPECT_EQ(d->gesture.MMouseDown, 0);
  EXPECT_EQ(Module1::Time0, 0);
  EXPECT_EQ(d->gesture.XP, 42);

  // Between the clicks of a click-click action it is a press like any other.
  d->gesture.MMouseDown = 1;
  EXPECT_TRUE(d->Canvas1_MouseDown(10, 10, true));
  EXPECT_EQ(d->gesture.MMouseDown, 2);
  EXPECT_EQ(Module1::Time0, 500);
}

TEST_F(CanvasPress, DoubleClickBoundaryIsThirtyTicks) {
  Tool(15, 268);
  struct Case {
    std::int64_t gap;
    bool doubleClick;
  };
  // The limit is inclusive: presses at 1000 and 1030 make a double click, at 1000 and 1031 they do
  // not. Last_Time must hold the tick of the earlier press, which is why it is 1000 in each case.
  for (const Case c : {Case{29, true}, Case{30, true}, Case{31, false}}) {
    Idle();
    ui->ticks = 1000;
    ASSERT_TRUE(d->Canvas1_MouseDown(10, 10));
    // Without this reset the press that follows would be the second half of a click-click action,
    // not a new press to be timed against the first.
    Idle();
    ui->ticks = 1000 + c.gap;
    ASSERT_TRUE(d->Canvas1_MouseDown(12, 10));
    EXPECT_EQ(d->gesture.Fl_DoubleClick, c.doubleClick) << c.gap;
    EXPECT_EQ(d->gesture.Last_Time, 1000);
  }
}

TEST_F(CanvasPress, PendingPasteSpecialTakesThePressAlone) {
  Tool(0, 0);
  d->Await_PastePlacement();
  ui->ticks = 777;
  // The press only ends the wait. It returns false, leaves the count at 0 and does not store tick
  // 777, so it cannot serve as the first half of a later double click.
  EXPECT_FALSE(d->Canvas1_MouseDown(5, 5));
  EXPECT_FALSE(d->Awaits(PointWait::Placement));
  EXPECT_EQ(d->gesture.MMouseDown, 0);
  EXPECT_EQ(Module1::Time0, 0);
  EXPECT_EQ(d->gesture.XP, -1);
}

TEST_F(CanvasPress, CreationInProgressTakesThePressUnsnapped) {
  Tool(7, 256);
  ClickByClick::At_Work(*d)->polygon = true;
  d->gesture.MMouseDown = 1;
  // Values far from the press at (14, 16). Had the press gone through grid snapping, Pointer would
  // have been rewritten, so finding 123 and 456 afterwards shows the step was skipped.
  d->gesture.Pointer.x = 123;
  d->gesture.Pointer.y = 456;
  EXPECT_TRUE(d->Canvas1_MouseDown(14, 16));
  EXPECT_EQ(d->gesture.MMouseDown, 2);
  EXPECT_EQ(d->gesture.Pointer.x, 123);
  EXPECT_EQ(d->gesture.Pointer.y, 456);
}

TEST_F(CanvasPress, SecondPressOfClickClickIsTakenWithoutDispatch) {
  Tool(15, 268);
  d->gesture.MMouseDown = 1;
  // No object 7 exists here; the number is a mark that a search for an object under the pointer
  // would replace.
  d->gesture.Objet_Drag = 7;
  EXPECT_TRUE(d->Canvas1_MouseDown(30, 30));
  EXPECT_EQ(d->gesture.MMouseDown, 2);
  EXPECT_EQ(d->gesture.Objet_Drag, 7);
}

TEST_F(CanvasPress, PressPointSnapsToGridWithOriginZoomAndScroll) {
  // The rotate tool with nothing selected acts as the arrow: snap points,
  // object, then grid.
  Tool(17, 0);
  struct Case {
    double zoom, dx, dy, ox, oy;
    std::int64_t px, py;
    double x, y;
  };
  // A pixel becomes a document point as pixel / zoom - scroll, then goes to the nearest origin + n
  // * 10. In the second row x is 14, which is 11 from the origin 3, so it rounds to 10 and gives
  // 13. In the third, 130 is 127 from the origin, rounds to 130 and gives 133.
  const Case cases[] = {
      {1, 0, 0, 0, 0, 14, 16, 10, 20},
      {1, 0, 0, 3, 0, 14, 16, 13, 20},
      // Zoom 2 and scrolled: pixel (60, 40) is document (130, 70).
      {2, -100, -50, 3, 0, 60, 40, 133, 70},
      {4, -10, -10, 0, 0, 0, 0, 10, 10},
  };
  for (const Case& c : cases) {
    Idle();
    d->display.Coef_Zoom = c.zoom;
    d->display.deltax = c.dx;
    d->display.deltay = c.dy;
    d->display.dx_origine = c.ox;
    d->display.dy_origine = c.oy;
    d->Canvas1_MouseDown(c.px, c.py);
    EXPECT_DOUBLE_EQ(d->gesture.XMDown, c.x) << c.px << "," << c.py << " zoom " << c.zoom;
    EXPECT_DOUBLE_EQ(d->gesture.YMDown, c.y) << c.px << "," << c.py << " zoom " << c.zoom;
    // MDx keeps the pixel itself, untouched by zoom, scroll or grid.
    EXPECT_EQ(Module1::MDx, c.px);
  }
}

TEST_F(CanvasPress, ZoomHandLassoAndSelectSpecialTakeTheRawPoint) {
  d->display.Coef_Zoom = 2;
  // At zoom 2 the pixel (15, 17) is (7.5, 8.5), which the grid would have moved to (10, 10). The
  // fractions show that neither snapping nor rounding took place.
  for (std::int64_t cursor : {264, 268, 270}) {
    Idle();
    Tool(15, cursor);
    d->Canvas1_MouseDown(15, 17);
    EXPECT_DOUBLE_EQ(d->gesture.XMDown, 7.5);
    EXPECT_DOUBLE_EQ(d->gesture.YMDown, 8.5);
  }
  Idle();
  Tool(2, 256);
  d->Await_SelectSpecial();
  EXPECT_TRUE(d->Canvas1_MouseDown(15, 17));
  // Element 0 serves as the pick rectangle. Its first x and second y both come from the press, so
  // the rectangle starts without any size.
  const Ref<Objet_Dessin>& r = d->Liste_Objet[0];
  EXPECT_DOUBLE_EQ(r->LPointsX[0], 7.5);
  EXPECT_DOUBLE_EQ(r->LPointsY[1], 8.5);
  EXPECT_TRUE(r->isModif);
  EXPECT_EQ(r->x_modif, 1);
}

// The select-special wait through the waiting tool alone: the pointer
// leaves it waiting, its rectangle picks the chosen kinds inside it and
// ends the wait; given up with Escape, it leaves the selection and the next
// press to the palette's tool.
TEST_F(CanvasPress, SelectSpecialWaitPicksByItsRectangleOrIsGivenUp) {
  Module1::fl_AttirGrille = false;
  const std::int64_t line = AddLine(10, 10, 20, 10);
  TestSupport::Building(*d)->Add_Rect(12, 12, 18, 18, ObjectStyle{.width = 1});
  d->Hierarchise_Objets(d->Dim_Liste);
  AddLine(100, 100, 120, 100);  // outside the rectangle
  // A reference, so the assignments below change the drawing's own criteria. Resetting them first
  // leaves lines as the one kind asked for.
  SelectSpecialCriteria& c = d->gesture.SelectSpecial_Criteria;
  c = SelectSpecialCriteria{};
  c.Line = true;
  c.WithMouse = true;
  // Turns a document point into a pixel, the inverse of pixel / zoom - scroll. The cast drops any
  // fraction.
  auto at = [&](double x, double y) {
    return d->Pointer_At(static_cast<std::int64_t>((x + d->display.deltax) * d->display.Coef_Zoom),
                         static_cast<std::int64_t>((y + d->display.deltay) * d->display.Coef_Zoom));
  };
  Headless(d->view()).mouseButtonDown = true;
  for (const bool givenUp : {false, true}) {
    Idle();
    d->Deselect_All(false);
    if (givenUp) d->Selectionne_Objet(line, true);
    Tool(0, Cursor::Select);
    d->Await_SelectSpecial();
    // Setting the tool again after the wait began must not end it; the assertion below checks this
    // after a pointer move as well.
    Tool(0, Cursor::Select);
    d->Canvas1_MouseMove(at(50, 50).px, at(50, 50).py);
    ASSERT_TRUE(d->Awaits(PointWait::Pick));
    // Fetched while the wait is pending. After Escape the drawing has no point tool, so the branch
    // that gives up does not touch this reference again.
    DrawingTool& wait = *d->Point_Tool();
    if (givenUp) {
      d->Escape_Key();
      EXPECT_FALSE(d->Awaits(PointWait::Pick));
      EXPECT_EQ(d->Point_Tool(), nullptr);
      // The selection the criteria would have added to stays, and the press
      // is the palette tool's again: no pick rectangle starts.
      EXPECT_EQ(d->NbSelected, 1);
      Tool(15, Cursor::OpenHand);
      d->Canvas1_MouseDown(at(5, 5).px, at(5, 5).py);
      EXPECT_FALSE(d->Liste_Objet[0]->isModif);
      EXPECT_EQ(d->NbSelected, 1);
      continue;
    }
    // The rectangle runs from (5, 5) to (30, 25). It holds both the first line and the small
    // rectangle, but the criteria ask for lines, and the line at y = 100 is outside, so one object
    // remains.
    EXPECT_TRUE(wait.Press(*d, at(5, 5)));
    ui->ticks += 60;
    wait.Move(*d, at(15, 8));
    wait.Move(*d, at(30, 25));
    wait.Release(*d, at(30, 25));
    EXPECT_FALSE(d->Awaits(PointWait::Pick));
    ASSERT_EQ(d->NbSelected, 1);
    EXPECT_EQ(d->Liste_Selected[1], line);
  }
  Headless(d->view()).mouseButtonDown = false;
}

TEST_F(CanvasPress, HandToolWithOptionClearsTheSelection) {
  const std::int64_t line = AddLine(0, 0, 100, 0);
  d->Selectionne_Objet(line, true);
  Tool(15, 268);
  ui->modifiers.option = true;
  // The press is still accepted: Option empties the selection and changes the cursor from 268 to
  // 269, but does not cancel the gesture.
  EXPECT_TRUE(d->Canvas1_MouseDown(50, 50));
  EXPECT_EQ(d->NbSelected, 0);
  EXPECT_EQ(Module1::cur_Cursor, 269);
}

TEST_F(CanvasPress, CornerGrabOnlyForAFrameCornerGivenAsTwoPoints) {
  AddLine(10, 10, 50, 10);
  AddLine(10, 40, 50, 40);
  d->Selectionne_Objet(1, true);
  d->Selectionne_Objet(2, true);
  // Writes the bounds of the two lines, (10, 10) to (50, 40), into element 0, whose corners the
  // press is then tested against.
  d->Calcul_RectSelect(true);
  d->Liste_Objet[0]->Min_Max();
  Tool(0, 0);
  ui->modifiers.option = true;

  // The press is one unit off the corner in x and in y. XP and YP take the corner (50, 40) and not
  // the pressed point, so the scaling starts from the exact frame.
  EXPECT_TRUE(d->Canvas1_MouseDown(51, 41));
  EXPECT_TRUE(d->gesture.fl_scale_selected);
  EXPECT_DOUBLE_EQ(d->gesture.XP, 50);
  EXPECT_DOUBLE_EQ(d->gesture.YP, 40);

  // A turned frame names its corner by one number: that is no grab, and
  // nothing fails.
  Idle();
  const Ref<Objet_4Poignees> frame = d->Liste_Objet[0].as<Objet_4Poignees>();
  frame->angle = 30;
  frame->Min_Max();
  // Min_Max has recomputed the corners for the 30 degree turn, so rounding them to whole pixels
  // puts the press on the turned corner. Idle does not clear fl_scale_selected, so this press has
  // to bring it back to false.
  const auto x = static_cast<std::int64_t>(std::lround(frame->LocalPointsX[2]));
  const auto y = static_cast<std::int64_t>(std::lround(frame->LocalPointsY[2]));
  const int reportsBefore = ui->messages.size();
  d->Canvas1_MouseDown(x, y);
  EXPECT_FALSE(d->gesture.fl_scale_selected);
  EXPECT_EQ(ui->messages.size(), reportsBefore);
}

TEST_F(CanvasPress, StaticParallelTakesThePickedObjectAsReference) {
  const std::int64_t line = AddLine(0, 20, 100, 20);
  Tool(13, 259);
  Module1::g_para_modeStatic = 1;
  d->Liste_Objet[0]->isSelected = true;  // element 0 is never the reference

  // The press is one unit below the line. The line becomes the reference without being selected,
  // and a new figure starts in element 0 with its second point on the press.
  EXPECT_TRUE(d->Canvas1_MouseDown(50, 21));
  EXPECT_EQ(d->snap.Ref_Perp, line);
  EXPECT_TRUE(d->gesture.Fl_Create);
  EXPECT_EQ(d->NbSelected, 0);
  EXPECT_FALSE(d->Liste_Objet[line]->isSelected);
  EXPECT_TRUE(d->Liste_Objet[0]->isSelected);
  EXPECT_DOUBLE_EQ(d->Liste_Objet[0]->LPointsX[1], d->gesture.XMDown);
  // SetUp does not reset this mode, so leaving it at 1 would carry it into later tests.
  Module1::g_para_modeStatic = 0;
}

TEST_F(CanvasPress, StaticParallelOnEmptyCanvasReturnsToTheArrow) {
  AddLine(0, 20, 100, 20);
  Tool(13, 259);
  Module1::g_para_modeStatic = 1;
  // The line is 180 units away, so there is no reference to take. The press is undone completely:
  // count, button flag and dragged object go back to rest, and tool 0 replaces tool 13.
  EXPECT_FALSE(d->Canvas1_MouseDown(50, 200));
  EXPECT_EQ(d->gesture.MMouseDown, 0);
  EXPECT_EQ(d->gesture.Objet_Drag, -1);
  EXPECT_FALSE(Module1::fl_MouseDown);
  EXPECT_EQ(Tool::Number(tools.Tool_Selected), 0);
  Module1::g_para_modeStatic = 0;
}

TEST_F(CanvasPress, ChainedDimensionEndsOnDoubleClick) {
  Tool(31, 256);
  Module1::fl_SelectOneTime = true;
  Dimension::Of(*d).Fl_CoteM = true;
  d->gesture.Fl_Create = true;
  // Time0 is 0, so this press comes 5000 ticks later and is a single one. The next follows after
  // 10 ticks, inside the limit of 30, and closes the chain. Only then does fl_SelectOneTime bring
  // back tool 0.
  ui->ticks = 5000;
  EXPECT_FALSE(d->Canvas1_MouseDown(10, 10));  // the chain goes on
  EXPECT_TRUE(Dimension::Shown(*d).Fl_CoteM);
  EXPECT_EQ(d->gesture.MMouseDown, 0);
  EXPECT_EQ(Tool::Number(tools.Tool_Selected), 31);
  ui->ticks = 5010;
  EXPECT_FALSE(d->Canvas1_MouseDown(12, 10));
  EXPECT_FALSE(Dimension::Shown(*d).Fl_CoteM);
  EXPECT_FALSE(d->gesture.Fl_Create);
  EXPECT_EQ(Tool::Number(tools.Tool_Selected), 0);
  Module1::fl_SelectOneTime = false;
}

TEST_F(CanvasPress, DragForwarderFiltersRepeatsAndFeedsTheRulers) {
  Tool(2, 256);
  d->file.w_Data_Prefs->fl_Rulers = true;
  // The last position handled. A drag to the same (20, 30) is a repeat and is dropped before any
  // repaint or ruler update, so the marks stay at -1.
  d->gesture.XPre = 20;
  d->gesture.YPre = 30;
  const int before = Headless(d->view()).refreshes;
  d->Canvas1_MouseDrag(20, 30);
  EXPECT_EQ(Headless(d->view()).refreshes, before);
  EXPECT_EQ(Headless(d->view()).topRulerMark, QPoint(-1, -1));

  // Click-click mode keeps the drags from the tool cycle but the rulers
  // follow and the canvas repaints.
  d->gesture.Fl_ClicClicLocal = true;
  d->Canvas1_MouseDrag(25, 35);
  // Each ruler follows one axis and gets -1 for the other: the top one takes x, the left one y.
  EXPECT_EQ(Headless(d->view()).topRulerMark, QPoint(25, -1));
  EXPECT_EQ(Headless(d->view()).leftRulerMark, QPoint(-1, 35));
  EXPECT_GT(Headless(d->view()).refreshes, before);

  // In a library the rulers are not fed, so the mark stays at 25 although the drag went to 40.
  d->file.Is_WLibrary = true;
  d->Canvas1_MouseDrag(40, 45);
  EXPECT_EQ(Headless(d->view()).topRulerMark, QPoint(25, -1));
}

TEST_F(CanvasPress, ArrowDragAfterTheButtonWentUpIsIgnored) {
  Tool(0, 0);
  d->gesture.Fl_ClicClicLocal = true;
  d->file.w_Data_Prefs->fl_Rulers = true;
  Headless(d->view()).mouseButtonDown = false;
  d->Canvas1_MouseDrag(60, 70);
  // The position is recorded even for an ignored drag. The rulers stay still although they are on
  // and click-click mode is set, which moved them with tool 2 in the test above.
  EXPECT_EQ(d->gesture.XPre, 60);
  EXPECT_EQ(Headless(d->view()).topRulerMark, QPoint(-1, -1));
}

}  // namespace
