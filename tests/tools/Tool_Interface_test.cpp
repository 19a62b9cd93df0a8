// Each tool family driven through the tool interface alone, the same way
// for every family: a press, a move and a release; a typed point; then the
// end asked with Return or Escape (Finish), or the shape given up (Cancel).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/Data_Cote.h"
#include "document/DialogMove.h"
#include "document/Drag_Fixture.h"
#include "document/DrawingTool.h"
#include "objects/Objet_String.h"
#include "support/Building.h"
#include "tools/MoveTools.h"
#include "tools/RotationTools.h"

namespace {

struct FamilyCase {
  Tool::Id tool;
  // The shape is still open after the typed point (the three-point tools
  // end at their third point).
  bool open;
  // What Finish leaves: the kind of the filed shape and its point count.
  std::int64_t kind;
  long points;
};

class ToolInterfaceTest : public DragTest {
 protected:
  // The first segment by a press, a move and a release.
  DrawingTool& FirstSegment(Tool::Id id) {
    Tool(id);
    DrawingTool& t = d->Active_Tool();
    EXPECT_EQ(t.Id(), id);
    ui->ticks += 100;
    EXPECT_TRUE(t.Press(*d, d->Pointer_At(10, 10)));
    t.Move(*d, d->Pointer_At(30, 10));
    t.Move(*d, d->Pointer_At(50, 10));
    t.Release(*d, d->Pointer_At(50, 10));
    return t;
  }
  // Then a typed point: what every family does before it is ended or given
  // up.
  DrawingTool& Build(Tool::Id id) {
    DrawingTool& t = FirstSegment(id);
    ui->ticks += 100;
    t.Point(*d, 50, 40);
    return t;
  }
};

// No tool is left to the interface's base, which does nothing: every button
// of the palette and every state a tool can be set to has its family's
// steps.
TEST_F(ToolInterfaceTest, EveryToolHasItsFamilysSteps) {
  std::vector<Tool::Id> ids = {Tool::SymmetryAxis, Tool::LineInput, Tool::RectangleInput};
  for (const Tool::Record& r : Tool::Records()) ids.push_back(r.id);
  for (const Tool::Id id : ids) {
    SCOPED_TRACE(Tool::Number(id));
    const std::unique_ptr<DrawingTool> t = DrawingTool::Make(id);
    EXPECT_EQ(t->Id(), id);
    ASSERT_NE(t->Steps(), nullptr);
    EXPECT_EQ(t->Steps()->tool, id);
  }
}

const std::vector<FamilyCase> kClickByClick = {
    {Tool::Polygon, true, 7, 3},        {Tool::Spline, true, 9, 3},
    {Tool::Bezier, true, 14, 61},  // two anchors, sampled
    {Tool::Circle3Points, false, 3, 2}, {Tool::Arc3Points, false, 8, 3},
};

TEST_F(ToolInterfaceTest, EveryClickByClickToolFinishesWhatItBuilt) {
  for (const FamilyCase& c : kClickByClick) {
    SCOPED_TRACE(Tool::Number(c.tool));
    d = NewDrawing();
    Module1::Activ_FDessin = d.get();
    DrawingTool& t = Build(c.tool);
    EXPECT_EQ(t.Building(*d), c.open);
    EXPECT_EQ(t.TakesFurtherPresses(*d), c.open);
    const long undos = Undos();
    t.Finish(*d);
    EXPECT_FALSE(t.Building(*d));
    EXPECT_EQ(Undos(), undos + (c.open ? 1 : 0));
    EXPECT_EQ(d->ObjetsHierarchises(), d->Dim_Liste);
    ASSERT_EQ(d->Dim_Liste, 1);
    const Ref<Objet_Dessin> shape = Obj(1);
    EXPECT_EQ(shape->Return_type(), c.kind);
    EXPECT_EQ(shape->LPointsX.Count(), c.points);
  }
}

TEST_F(ToolInterfaceTest, EveryClickByClickToolCancelsWhatItBuilt) {
  for (const FamilyCase& c : kClickByClick) {
    SCOPED_TRACE(Tool::Number(c.tool));
    d = NewDrawing();
    Module1::Activ_FDessin = d.get();
    DrawingTool& t = Build(c.tool);
    const long undos = Undos();
    t.Cancel(*d);
    EXPECT_FALSE(t.Building(*d));
    EXPECT_EQ(Undos(), undos);
    // An open shape goes whole; one its third point ended stays filed.
    EXPECT_EQ(d->Dim_Liste, c.open ? 0 : 1);
    EXPECT_EQ(d->ObjetsHierarchises(), d->Dim_Liste);
    EXPECT_EQ(d->NbSelected, 0);
  }
}

// The tools whose shape waits between two clicks (the arc by centre's sweep,
// a leader's shoulder): after the first press, move and release the shape
// is open, takes the next press itself and follows the pointer; the second
// click, where the pointer has led it, or a typed point ends it; Cancel
// leaves nothing.
struct TwoClickCase {
  Tool::Id tool;
  std::int64_t filed;  // objects once the second point ended it
  std::int64_t kind;   // the kind of the first of them
};

const std::vector<TwoClickCase> kTwoClicks = {
    {Tool::ArcCentreRadius, 1, 8},
    {Tool::TextWithLine, 2, 5},    // the text and the leader's polyline
    {Tool::TextWithSpline, 3, 5},  // the text, the shoulder and the spline
};

TEST_F(ToolInterfaceTest, EveryTwoClickToolWaitsBetweenItsClicks) {
  enum class End { Click, TypedPoint, Cancel };
  for (const End end : {End::Click, End::TypedPoint, End::Cancel})
    for (const TwoClickCase& c : kTwoClicks) {
      SCOPED_TRACE(Tool::Number(c.tool));
      SCOPED_TRACE(static_cast<int>(end));
      d = NewDrawing();
      Module1::Activ_FDessin = d.get();
      DrawingTool& t = FirstSegment(c.tool);
      EXPECT_TRUE(t.BetweenClicks(*d));
      EXPECT_TRUE(t.TakesFurtherPresses(*d));
      EXPECT_TRUE(t.FollowsPointer(*d));
      EXPECT_FALSE(d->No_action_en_cours());
      const long undos = Undos();
      ui->ticks += 100;
      const CanvasPoint second = d->Pointer_At(90, 40);
      if (end == End::Cancel) {
        t.Cancel(*d);
      } else if (end == End::TypedPoint) {
        t.Point(*d, 90, 40);
      } else {
        t.Move(*d, d->Pointer_At(70, 25));
        t.Move(*d, second);
        if (t.Press(*d, second)) t.Release(*d, second);
      }
      EXPECT_FALSE(t.BetweenClicks(*d));
      EXPECT_FALSE(t.TakesFurtherPresses(*d));
      EXPECT_FALSE(t.FollowsPointer(*d));
      if (end == End::Cancel) {
        EXPECT_EQ(Undos(), undos);
        EXPECT_EQ(d->Dim_Liste, 0);
      } else {
        ASSERT_EQ(d->Dim_Liste, c.filed);
        EXPECT_EQ(d->ObjetsHierarchises(), d->Dim_Liste);
        EXPECT_EQ(Obj(1)->Return_type(), c.kind);
      }
    }
}

// The editing and drawing families that act on the drawing or file one
// shape per gesture, given the same press, move, release and typed point:
// what each has filed once its gesture is over. Nothing is left under
// construction; Finish and Cancel then take nothing filed away.
struct ActingCase {
  Tool::Id tool;
  // Objects laid down before the gesture (a line from (0, 10) to (100, 10)
  // crossed by lines from y = 0 to 60 at x = 5 and x = 30, the last
  // selected).
  bool crossing;
  std::int64_t filed;  // objects in the drawing after the gesture
  std::int64_t kind;   // the kind of the last of them
  long points;         // its point count
  double y0;           // and the y of its first point
};

const std::vector<ActingCase> kActing = {
    // The stroke, thinned to its two ends; the typed point's stroke of one
    // point goes.
    {Tool::Pencil, false, 1, 7, 2, 10},
    // Six sides, closed on the first vertex.
    {Tool::RegularPolygon, false, 1, 7, 7, 10},
    // The press on the line between the crossings takes that stretch away.
    {Tool::CutLines, true, 4, 1, 2, 10},
    // The press on the line cuts it in two where it was pressed.
    {Tool::Scissors, true, 4, 1, 2, 10},
    // The parallels of the line pressed, one on each side; the typed point
    // lands on one of them and makes its own two.
    {Tool::Parallels, true, 7, 1, 2, 70},
    // The selected line mirrored about the axis drawn along y = 10; the axis
    // goes.
    {Tool::SymmetryAxis, true, 3, 1, 2, 20},
    // The shapes of one drag keep what the drag drew; the typed point's
    // shape of no size goes.
    {Tool::Line, false, 1, 1, 2, 10},
    {Tool::LineFromCentre, false, 1, 1, 2, 10},
    {Tool::ConstrainedLine, false, 1, 1, 2, 10},
    {Tool::ConstrainedLineFromCentre, false, 1, 1, 2, 10},
    {Tool::Rect, false, 1, 2, 2, 10},
    {Tool::RectFromCentre, false, 1, 2, 2, 10},
    {Tool::RoundRect, false, 1, 4, 2, 10},
    {Tool::RoundRectFromCentre, false, 1, 4, 2, 10},
    {Tool::Oval, false, 1, 3, 2, 10},
    // The circles' drag is a diameter, or a radius from the centre.
    {Tool::CircleDiameter, false, 1, 3, 2, -10},
    {Tool::CircleRadius, false, 1, 3, 2, -30},
    {Tool::ComposedLine, false, 1, 15, 2, 10},
};

TEST_F(ToolInterfaceTest, EveryActingFamilyFilesItsResultAndEndsWithNothingOpen) {
  for (const ActingCase& c : kActing) {
    SCOPED_TRACE(Tool::Number(c.tool));
    d = NewDrawing();
    Module1::Activ_FDessin = d.get();
    if (c.crossing) {
      TestSupport::Building(*d)->Add_Line(0, 10, 100, 10, ObjectStyle{.width = 1});
      TestSupport::Building(*d)->Add_Line(5, 0, 5, 60, ObjectStyle{.width = 1});
      TestSupport::Building(*d)->Add_Line(30, 0, 30, 60, ObjectStyle{.width = 1, .selected = true});
      d->Hierarchise_Objets(1);
    }
    DrawingTool& t = Build(c.tool);
    // The gesture is over: nothing stays under construction that would
    // refuse the menu's commands.
    EXPECT_FALSE(d->ShapeUnderConstruction());
    t.Finish(*d);
    d->Active_Tool().Cancel(*d);
    EXPECT_FALSE(d->Active_Tool().Building(*d));
    EXPECT_EQ(d->ObjetsHierarchises(), d->Dim_Liste);
    ASSERT_EQ(d->Dim_Liste, c.filed);
    const Ref<Objet_Dessin> last = Obj(d->Dim_Liste);
    EXPECT_EQ(last->Return_type(), c.kind);
    EXPECT_EQ(last->LPointsX.Count(), c.points);
    EXPECT_EQ(last->LPointsY[0], c.y0);
  }
}

// The families that pick, view or hand a stroke on, given the same press,
// move, release and typed point over three lines (the last selected): none
// changes an object, none leaves anything under construction, and Finish
// and Cancel then change nothing. What differs is the tool they leave and
// the selection.
struct PassingCase {
  Tool::Id tool;
  Tool::Id after;         // the tool chosen once the gesture is over
  std::int64_t selected;  // objects selected then
};

const std::vector<PassingCase> kPassing = {
    // The press on empty ground deselects; the marquee of no height takes
    // nothing.
    {Tool::Arrow, Tool::Arrow, 0},
    // The first press opens an empty text; the next closes it, the empty
    // text goes, and that press goes back to the arrow.
    {Tool::Text, Tool::Arrow, 0},
    // A frame of no height is a click, which at 100 % leaves the zoom.
    {Tool::Zoom, Tool::Arrow, 0},
    // The hand scrolls and keeps the selection.
    {Tool::Hand, Tool::Hand, 1},
    // A script's markers leave the list at their release.
    {Tool::LineInput, Tool::Arrow, 0},
    {Tool::RectangleInput, Tool::Arrow, 0},
};

TEST_F(ToolInterfaceTest, EveryPassingFamilyLeavesTheObjectsAsTheyWere) {
  for (const PassingCase& c : kPassing) {
    SCOPED_TRACE(Tool::Number(c.tool));
    d = NewDrawing();
    Module1::Activ_FDessin = d.get();
    TestSupport::Building(*d)->Add_Line(0, 10, 100, 10, ObjectStyle{.width = 1});
    TestSupport::Building(*d)->Add_Line(5, 0, 5, 60, ObjectStyle{.width = 1});
    TestSupport::Building(*d)->Add_Line(30, 0, 30, 60, ObjectStyle{.width = 1, .selected = true});
    d->Hierarchise_Objets(1);
    const QByteArray before = Saved();
    DrawingTool& t = Build(c.tool);
    EXPECT_FALSE(d->ShapeUnderConstruction());
    EXPECT_EQ(tools.Tool_Selected, c.after);
    EXPECT_EQ(d->NbSelected, c.selected);
    t.Finish(*d);
    d->Active_Tool().Cancel(*d);
    EXPECT_FALSE(d->Active_Tool().Building(*d));
    EXPECT_EQ(d->Dim_Liste, 3);
    EXPECT_EQ(d->ObjetsHierarchises(), d->Dim_Liste);
    for (std::int64_t i = 1; i <= 3; ++i) Obj(i)->isSelected = i == 3;
    EXPECT_EQ(Saved(), before);
  }
}

// A linear dimension's base line by a press, a move and a release; the
// typed point places the dimension, and the chain's Finish groups it.
struct DimensionCase {
  Tool::Id tool;
  bool chain;
};

const std::vector<DimensionCase> kDimensions = {{Tool::DimensionSingle, false},
                                                {Tool::DimensionMultiple, true}};

TEST_F(ToolInterfaceTest, EveryLinearDimensionToolPlacesItsDimensionAtATypedPoint) {
  for (const DimensionCase& c : kDimensions) {
    SCOPED_TRACE(Tool::Number(c.tool));
    d = NewDrawing();
    Module1::Activ_FDessin = d.get();
    const long undos = Undos();
    DrawingTool& t = Build(c.tool);
    EXPECT_EQ(t.Building(*d), c.chain);
    EXPECT_EQ(t.FollowsPointer(*d), c.chain);
    t.Finish(*d);
    EXPECT_FALSE(t.Building(*d));
    EXPECT_FALSE(t.FollowsPointer(*d));
    EXPECT_EQ(Undos(), undos + 1);
    // The value, the dimension line and its two extension lines, filed.
    EXPECT_EQ(d->Dim_Liste, 4);
    EXPECT_EQ(d->ObjetsHierarchises(), d->Dim_Liste);
  }
}

TEST_F(ToolInterfaceTest, EveryLinearDimensionToolCancelsItsBaseLine) {
  for (const DimensionCase& c : kDimensions) {
    SCOPED_TRACE(Tool::Number(c.tool));
    d = NewDrawing();
    Module1::Activ_FDessin = d.get();
    Tool(c.tool);
    DrawingTool& t = d->Active_Tool();
    ui->ticks += 100;
    EXPECT_TRUE(t.Press(*d, d->Pointer_At(10, 10)));
    t.Move(*d, d->Pointer_At(30, 10));
    t.Move(*d, d->Pointer_At(50, 10));
    t.Release(*d, d->Pointer_At(50, 10));
    EXPECT_TRUE(t.Building(*d));
    EXPECT_TRUE(t.FollowsPointer(*d));
    const long undos = Undos();
    t.Cancel(*d);
    EXPECT_FALSE(t.Building(*d));
    EXPECT_FALSE(t.FollowsPointer(*d));
    EXPECT_EQ(Undos(), undos);
    EXPECT_EQ(d->Dim_Liste, 0);
  }
}

// The dimensions that measure what is drawn, by the same press, move,
// release and typed point, read in pixels at scale 1 with no decimals: the angular
// one between two sides meeting at (10, 50), one under the press and one
// under the release, placed by the typed point in the sector outside them; the radius and diameter
// ones of a circle through the press and the typed point, each placing one; the measure of the
// segment dragged (its typed point, a click in place, measures nothing and hands back to the
// arrow). Nothing is left under construction; Finish and Cancel then take nothing filed away.
struct MeasuringCase {
  Tool::Id tool;
  bool sides;          // the two sides laid down first, else the circle
  std::int64_t filed;  // objects in the drawing after the typed point
  long steps;          // undo steps the gesture and the typed point recorded
  const char* text;    // the value of the last dimension
};

const std::vector<MeasuringCase> kMeasuring = {
    {Tool::DimensionAngular, true, 4, 1, "315\u00b0"},
    {Tool::DimensionRadius, false, 5, 2, "R = 25"},
    {Tool::DimensionDiameter, false, 5, 2, "D = 50"},
    {Tool::Measure, false, 2, 1, "40"},
};

TEST_F(ToolInterfaceTest, EveryMeasuringDimensionToolFilesWhatItMeasuredAtATypedPoint) {
  for (const MeasuringCase& c : kMeasuring) {
    SCOPED_TRACE(Tool::Number(c.tool));
    d = NewDrawing();
    Module1::Activ_FDessin = d.get();
    Data_Cote& style = *d->file.w_Data_Cote;
    style.Cote_Unite = -1;
    style.Cote_Nb_virgule = 0;
    style.Angle_Nb_virgule = 0;
    d->file.w_Data_Prefs->echelle = 1;
    d->drawing.Tab_Layers[0]->Scale = 1;
    if (c.sides) {
      TestSupport::Building(*d)->Add_Line(10, 0, 10, 60, ObjectStyle{.width = 1});
      TestSupport::Building(*d)->Add_Line(60, 0, 0, 60, ObjectStyle{.width = 1});
      d->Hierarchise_Objets(1);
    } else if (c.tool != Tool::Measure) {
      TestSupport::Building(*d)->Add_Oval(5, 0, 55, 50, ObjectStyle{.width = 1});
      d->Hierarchise_Objets(1);
    }
    const long undos = Undos();
    DrawingTool& t = Build(c.tool);
    EXPECT_FALSE(t.Building(*d));
    EXPECT_FALSE(t.FollowsPointer(*d));
    EXPECT_FALSE(d->ShapeUnderConstruction());
    t.Finish(*d);
    d->Active_Tool().Cancel(*d);
    EXPECT_EQ(Undos(), undos + c.steps);
    EXPECT_EQ(d->ObjetsHierarchises(), d->Dim_Liste);
    EXPECT_EQ(d->Dim_Liste, c.filed);
    Ref<Objet_String> last;
    for (std::int64_t i = d->Dim_Liste; i >= 1 && !last; --i) last = Obj(i).as<Objet_String>();
    ASSERT_TRUE(last);
    EXPECT_EQ(last->Texte, QString::fromUtf8(c.text));
  }
}

// The rotation turns the selection: its pivot pressed and its zero direction
// dragged, a move shows the turn, and a typed point places it; given up
// (Cancel) or left for another tool (Leave), nothing of it stays.
class RotationInterfaceTest : public ToolInterfaceTest {
 protected:
  DrawingTool& Shown() {
    d = NewDrawing();
    Module1::Activ_FDessin = d.get();
    TestSupport::Building(*d)->Add_Line(20, 10, 30, 10, ObjectStyle{.width = 1});
    d->Hierarchise_Objets(d->Dim_Liste);
    d->Selectionne_Objet(1, false);
    DrawingTool& t = Build(Tool::Rotate, {10, 10}, {50, 10});
    t.Move(*d, d->Pointer_At(50, 12));  // the angle's arc comes
    t.Move(*d, d->Pointer_At(10, 30));
    return t;
  }
  DrawingTool& Build(Tool::Id id, std::pair<int, int> pivot, std::pair<int, int> zero) {
    Tool(id);
    DrawingTool& t = d->Active_Tool();
    EXPECT_TRUE(t.Press(*d, d->Pointer_At(pivot.first, pivot.second)));
    t.Move(*d, d->Pointer_At((pivot.first + zero.first) / 2, zero.second));
    t.Move(*d, d->Pointer_At(zero.first, zero.second));
    t.Release(*d, d->Pointer_At(zero.first, zero.second));
    return t;
  }
  std::size_t Previews(const DrawingTool& t) const {
    std::size_t n = 0;
    t.ForEachPreview(*d, [&](const Objet_Dessin&) { ++n; });
    return n;
  }
};

TEST_F(RotationInterfaceTest, ATypedPointPlacesTheTurn) {
  DrawingTool& t = Shown();
  EXPECT_TRUE(t.FollowsPointer(*d));
  EXPECT_EQ(Previews(t), 3u);  // the reference line, the angle's arc, one copy
  const long undos = Undos();
  t.Point(*d, 10, 50);
  EXPECT_EQ(Undos(), undos + 1);
  EXPECT_EQ(Previews(t), 0u);
  ASSERT_EQ(d->Dim_Liste, 1);
  const Ref<Objet_Dessin> line = Obj(1);
  EXPECT_NEAR(line->LPointsX[0], 10, 1e-9);
  EXPECT_NEAR(line->LPointsY[0], 20, 1e-9);
  EXPECT_NEAR(line->LPointsX[1], 10, 1e-9);
  EXPECT_NEAR(line->LPointsY[1], 30, 1e-9);
}

TEST_F(RotationInterfaceTest, CancelledOrLeftNothingTurns) {
  for (const bool leave : {false, true}) {
    SCOPED_TRACE(leave ? "Leave" : "Cancel");
    DrawingTool& t = Shown();
    const long undos = Undos();
    if (leave)
      EXPECT_TRUE(t.Leave(*d));
    else
      t.Cancel(*d);
    EXPECT_EQ(Previews(t), 0u);
    EXPECT_EQ(Rotation::Shown(*d).step, Rotation::Off);
    EXPECT_FALSE(t.Leave(*d));
    EXPECT_EQ(Undos(), undos);
    ASSERT_EQ(d->Dim_Liste, 1);
    EXPECT_EQ(Obj(1)->LPointsX[0], 20);
    EXPECT_EQ(Obj(1)->LPointsY[1], 10);
  }
}

// The circular duplication's centre waits beside the palette's tool: its
// press (the canvas then declines the gesture) or a typed point, its own or
// one typed for the palette's tool, gives the centre, and the copies are
// made about it as one step; Finish or Cancel give the wait up and leave
// the drawing as it was.
class CircularCentreInterfaceTest : public ToolInterfaceTest {
 protected:
  void TearDown() override {
    DialogMove::Discard();
    ToolInterfaceTest::TearDown();
  }
  // A selected line centred 15 to the right of (10, 10), and four copies
  // on a full turn asked, without "Again".
  DrawingTool& Armed() {
    d = NewDrawing();
    Module1::Activ_FDessin = d.get();
    d->file.w_Data_Prefs->unite = -1;  // pixels at scale 1
    d->file.w_Data_Prefs->echelle = 1;
    TestSupport::Building(*d)->Add_Line(20, 10, 30, 10, ObjectStyle{.width = 1, .selected = true});
    d->Hierarchise_Objets(d->Dim_Liste);
    DialogMove& m = DialogMove::Instance();
    m.TabPanel1 = 2;
    m.CheckBox1 = true;
    m.CheckBox3 = false;
    for (int f : {16, 17, 18, 28, 29}) m.EditField[static_cast<std::size_t>(f)] = "0";
    m.EditField[13] = "4";
    m.EditField[14] = "360";
    d->Await_Point(DrawingTool::Make(Tool::CircularCentre));
    EXPECT_TRUE(MoveTools::AwaitsCentre(*d));
    return *d->Point_Tool();
  }
};

TEST_F(CircularCentreInterfaceTest, APressOrATypedPointGivesTheCentre) {
  enum class Given { Press, TypedToIt, TypedToThePalettesTool };
  for (const Given given : {Given::Press, Given::TypedToIt, Given::TypedToThePalettesTool}) {
    SCOPED_TRACE(static_cast<int>(given));
    DrawingTool& t = Armed();
    const long undos = Undos();
    if (given == Given::Press) {
      EXPECT_FALSE(t.Press(*d, d->Pointer_At(10, 10)));
      t.Move(*d, d->Pointer_At(30, 10));
    } else if (given == Given::TypedToIt) {
      t.Point(*d, 10, 10);
    } else {
      d->Active_Tool().Point(*d, 10, 10);
    }
    EXPECT_FALSE(MoveTools::AwaitsCentre(*d));
    EXPECT_EQ(d->Point_Tool(), nullptr);
    EXPECT_EQ(Undos(), undos + 1);
    ASSERT_EQ(d->Dim_Liste, 5);
    for (std::int64_t i = 1; i <= d->Dim_Liste; ++i)
      EXPECT_NEAR(std::hypot((Obj(i)->Min_x + Obj(i)->Max_x) / 2 - 10,
                             (Obj(i)->Min_y + Obj(i)->Max_y) / 2 - 10),
                  15, 1e-9)
          << i;
    EXPECT_EQ(d->ObjetsHierarchises(), d->Dim_Liste);
  }
}

TEST_F(CircularCentreInterfaceTest, FinishOrCancelGivesTheWaitUp) {
  for (const bool finish : {true, false}) {
    SCOPED_TRACE(finish ? "Finish" : "Cancel");
    DrawingTool& t = Armed();
    const long undos = Undos();
    EXPECT_FALSE(t.Building(*d));
    if (finish)
      t.Finish(*d);
    else
      t.Cancel(*d);
    EXPECT_FALSE(MoveTools::AwaitsCentre(*d));
    EXPECT_EQ(Undos(), undos);
    EXPECT_EQ(d->Dim_Liste, 1);
    EXPECT_EQ(d->NbSelected, 1);
  }
}

}  // namespace
