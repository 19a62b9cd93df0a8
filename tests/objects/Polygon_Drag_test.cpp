// Vertex handles and drags of polygons and splines: free, constrained,
// regular polygon, the spline leader, and the handle display.
#include "PointListTestSupport.h"
#include "platform/Graphics.h"

using namespace PolyTest;

namespace {

// Drags vertices through Modifie, Modifie_Contraint and ModifieAttache, and records what
// Dessine_Poignees draws. The entry to move is chosen beforehand through x_modif and y_modif,
// which are set alike; -2 there asks Modifie for a whole regular polygon instead. The tests also
// steer the code through shared state that the fixture sets up: the allowed angles, the window's
// gesture and regular-polygon settings, the palettes and the dark mode flag.
class PolygonDrag : public PointListTest {};

TEST_F(PolygonDrag, ALockedPolygonBeepsAndStays) {
  const auto p = With<Objet_Polygon>({0, 10}, {0, 0});
  p->isLocked = true;
  p->x_modif = p->y_modif = 1;
  p->Modifie(20, 20);
  p->Modifie_Contraint(20, 20);
  // One beep for each refused drag, the free one and the constrained one.
  EXPECT_EQ(ui->beeps, 2);
  EXPECT_EQ(p->LPointsX, Arr({0, 10}));
}

TEST_F(PolygonDrag, DraggingTheFirstVertexOpensAClosedOutline) {
  const auto p = With<Objet_Polygon>({0, 10, 10, 0}, {0, 0, 10, 0});
  p->x_modif = p->y_modif = 0;
  // The first and last entries both lie at (0, 0), which closes the outline. Only entry 0 moves;
  // the last stays behind, and Min_x follows to -5.
  p->Modifie(-5, -5);
  EXPECT_EQ(p->LPointsX, Arr({-5, 10, 10, 0}));
  EXPECT_EQ(p->LPointsY, Arr({-5, 0, 10, 0}));
  EXPECT_EQ(p->Min_x, -5);
}

TEST_F(PolygonDrag, ConstrainedDragKeepsToTheNearestAllowedDirection) {
  Module1::Tab_ConstrainAngle = Arr({0, 90});
  // Dividing by 57.29577951308232 turns degrees into radians; the offsets are about 8.66 and 5, a
  // pointer 10 units from the reference.
  const double c30 = std::cos(30 / 57.29577951308232) * 10,
               s30 = std::sin(30 / 57.29577951308232) * 10;
  const auto p = With<Objet_Polygon>({0, 5, 9}, {0, 5, 9});
  p->x_modif = p->y_modif = 2;  // reference: entry 1
  // At 30 degrees the nearer allowed direction is 0, so x comes from the pointer and y from the
  // reference, 5. At 60 degrees it is 90, and the roles swap.
  p->Modifie_Contraint(5 + c30, 5 + s30);
  EXPECT_DOUBLE_EQ(p->LPointsX[2], 5 + c30);
  EXPECT_DOUBLE_EQ(p->LPointsY[2], 5);
  p->Modifie_Contraint(5 + s30, 5 + c30);  // 60 degrees
  EXPECT_NEAR(p->LPointsX[2], 5, 1e-9);
  EXPECT_DOUBLE_EQ(p->LPointsY[2], 5 + c30);
  p->x_modif = p->y_modif = 0;  // entry 0 moves, entry 1 is the reference
  // The pointer lies to the left of the reference (5, 5), by 8 across and 0.5 up or down. The
  // allowed angle 0 serves this opposite direction too, so y becomes 5.
  p->Modifie_Contraint(-3, 5.5);
  EXPECT_DOUBLE_EQ(p->LPointsX[0], -3);
  EXPECT_DOUBLE_EQ(p->LPointsY[0], 5);
}

TEST_F(PolygonDrag, DirectionsWithoutAFiniteTangentStayOnTheReferencesLine) {
  const auto p = With<Objet_Polygon>({0, 0}, {0, 0});
  p->x_modif = p->y_modif = 1;
  Module1::Tab_ConstrainAngle = Arr({180});  // only horizontal, pointer steep
  p->Modifie_Contraint(1, 10);
  EXPECT_EQ(p->LPointsX[1], 0);
  EXPECT_EQ(p->LPointsY[1], 10);
  Module1::Tab_ConstrainAngle = Arr({90});  // only vertical, pointer flat
  p->Modifie_Contraint(10, 1);
  EXPECT_EQ(p->LPointsX[1], 10);
  EXPECT_EQ(p->LPointsY[1], 0);
  Module1::Tab_ConstrainAngle.clear();  // nothing allowed: a free drag
  p->Modifie_Contraint(7, 3);
  EXPECT_EQ(p->LPointsX[1], 7);
  EXPECT_EQ(p->LPointsY[1], 3);
}

Ref<Objet_Polygon> Regular(long sides) {
  auto p = Objet_Dessin::Make<Objet_Polygon>(nullptr);
  // The number given is the last index, so six sides have entries 0 to 6, the last one repeating
  // the first to close the outline.
  p->LPointsX = CheckedArray<double>(sides);
  p->LPointsY = CheckedArray<double>(sides);
  p->x_modif = p->y_modif = -2;
  InFixtureDrawing(p);  // its drawing's regular-polygon settings apply
  return p;
}

TEST_F(PolygonDrag, RegularPolygonModes) {
  // The press point (10, 20) is the polygon's centre. With the pointer at (60, 20) the radius is
  // 50, which puts the opposite vertex, entry 3, at x = 10 - 50 = -40.
  window->gesture.XMDown = 10;
  window->gesture.YMDown = 20;
  const auto hex = Regular(6);
  hex->Modifie(60, 20);  // mode 0: the pointer is a vertex
  EXPECT_NEAR(hex->LPointsX[0], 60, 1e-9);
  EXPECT_NEAR(hex->LPointsY[0], 20, 1e-9);
  EXPECT_EQ(hex->LPointsX[6], hex->LPointsX[0]);
  EXPECT_EQ(hex->LPointsY[6], hex->LPointsY[0]);
  EXPECT_NEAR(hex->LPointsX[3], -40, 1e-9);

  window->file.regularPolygon.regPoly_modeDrawing =
      1;  // the pointer is the middle of the closing side
  // The closing side joins entries 5 and 0, so their average must fall on the pointer.
  hex->Modifie(60, 20);
  EXPECT_NEAR((hex->LPointsX[5] + hex->LPointsX[0]) / 2, 60, 1e-9);
  EXPECT_NEAR((hex->LPointsY[5] + hex->LPointsY[0]) / 2, 20, 1e-9);

  window->file.regularPolygon.regPoly_modeDrawing =
      2;  // fixed size, the pointer gives the direction
  window->file.regularPolygon.regPoly_XValue = 30;
  // The type says what the 30 measures: 0 the centre to a vertex, 1 the centre to the middle of a
  // side, 2 a side. For type 1 the vertices of a hexagon then lie 30 / cos 30°, about 34.64, from
  // the centre. The pointer's own distance, 480, plays no part.
  for (std::int64_t type : {0, 1, 2}) {
    window->file.regularPolygon.regPoly_XType = type;
    hex->Modifie(10, 500);
    const double vertex = Geometrie::Distance(10, 20, hex->LPointsX[0], hex->LPointsY[0]);
    const double side =
        Geometrie::Distance(hex->LPointsX[0], hex->LPointsY[0], hex->LPointsX[1], hex->LPointsY[1]);
    const double middle = Geometrie::Distance(10, 20, (hex->LPointsX[0] + hex->LPointsX[1]) / 2,
                                              (hex->LPointsY[0] + hex->LPointsY[1]) / 2);
    EXPECT_NEAR(type == 0 ? vertex : type == 1 ? middle : side, 30, 1e-9) << type;
  }
  EXPECT_EQ(hex->baseX0(), 0);  // not marked in this mode
}

TEST_F(PolygonDrag, FewerThanThreeSidesMakeNoRegularPolygon) {
  // With too few sides the lists keep their zeros and no coordinate becomes infinite or undefined.
  for (long sides : {0L, 1L, 2L}) {
    const auto p = Regular(sides);
    p->Modifie(50, 50);
    EXPECT_TRUE(AllFinite(p->LPointsX));
    for (double x : p->LPointsX) EXPECT_EQ(x, 0);
  }
}

TEST_F(PolygonDrag, TheSplineLeaderBendsWithTheChord) {
  const auto s = With<Objet_Spline>({0, 1, 2, 3}, {0, 0, 0, 0});
  s->x_modif = s->y_modif = 3;
  // On a level chord of 345 the inner points lie on the chord, 100 from either end: x = 100 and
  // 345 - 100 = 245.
  s->ModifieAttache(345, 0);
  EXPECT_DOUBLE_EQ(s->LPointsX[1], 100);
  EXPECT_NEAR(s->LPointsY[1], 0, 1e-12);
  EXPECT_DOUBLE_EQ(s->LPointsX[2], 245);
  EXPECT_EQ(s->LPointsX[3], 345);
  s->ModifieAttache(345, 345);  // 45 degrees: the full bulge
  // Without the bulge entry 1 would be at (100, 100). It is pushed away by the chord's length over
  // 8.235: 487.9 / 8.235, about 59.2.
  EXPECT_NEAR(Geometrie::Distance(100, 100, s->LPointsX[1], s->LPointsY[1]),
              std::sqrt(2.0) * 345 / 8.235, 1e-6);
  // The leader shape needs four points; a spline of five is left as it was, even its dragged end.
  const auto five = With<Objet_Spline>({0, 1, 2, 3, 4}, {0, 0, 0, 0, 0});
  five->x_modif = five->y_modif = 4;
  five->ModifieAttache(100, 100);
  EXPECT_EQ(five->LPointsX, Arr({0, 1, 2, 3, 4}));
}

Ref<Objet_Polygon> Shown(bool locked, bool grouped) {
  auto p = With<Objet_Polygon>({0, 100, 100}, {0, 0, 100});
  p->isLocked = locked;
  p->isGrouped = grouped;
  return p;
}

QColor HandleColour(const RecordingGraphics& g) {
  // The coloured inner square of the first handle (after its white backing).
  return g.ops.at(1).state.DrawingColor;
}

TEST_F(PolygonDrag, HandleColours) {
  RecordingGraphics g;
  // Locked and grouped at once: the lock's red wins over the group's grey.
  Shown(true, true)->Dessine_Poignees(&g, 0, 0, 1);
  EXPECT_EQ(HandleColour(g), QColor(255, 0, 0));
  // Recorded operations pile up, so without clearing, index 1 would still be the previous
  // drawing's handle.
  g.ops.clear();
  Shown(false, true)->Dessine_Poignees(&g, 0, 0, 1);
  EXPECT_EQ(HandleColour(g), Module1::grey);
  g.ops.clear();
  Shown(false, false)->Dessine_Poignees(&g, 0, 0, 1);
  EXPECT_EQ(HandleColour(g), Module1::black);
  g.ops.clear();
  Module1::g_IsDarkMode = true;
  Shown(false, false)->Dessine_Poignees(&g, 0, 0, 1);
  EXPECT_EQ(HandleColour(g), Module1::white);
}

TEST_F(PolygonDrag, HandleDisplayRules) {
  RecordingGraphics g;
  // Three handles of two rectangles each, then the marker on entries 1 and 0.
  const auto p = Shown(false, false);
  // 9 is past the last of the three vertices, yet the marker is still drawn, on entries 1 and 0.
  // Operations 0 to 5 are the handles, 6 to 8 the marker at entry 1 and 9 to 11 the one at entry
  // 0.
  edit.SegmentEdit = 9;
  p->Dessine_Poignees(&g, 0, 0, 1);
  ASSERT_EQ(g.ops.size(), 3u * 2 + 2u * 3);
  EXPECT_DOUBLE_EQ(g.ops[7].values[0], 100 - 4);  // outline of the marker at entry 1
  EXPECT_DOUBLE_EQ(g.ops[10].values[0], 0 - 4);   // and at entry 0
  // Drawing handles selects nothing.
  EXPECT_FALSE(p->isSelected);

  g.ops.clear();
  const auto tiny = With<Objet_Polygon>({0, 1, 2}, {0, 1, 2});
  // The extent of 2 at zoom 1.5 is 3 pixels. The handles shrink to one, but the marker keeps its
  // six operations.
  tiny->Dessine_Poignees(&g, 0, 0, 1.5);  // 3 pixels: one handle
  EXPECT_EQ(g.ops.size(), 1u * 2 + 2u * 3);

  g.ops.clear();
  // An object drag hides the handles and the marker alike; tool 14, set below, shows them again
  // although Objet_Drag is still 1.
  window->gesture.Objet_Drag = 1;
  p->isSelected = false;
  p->Dessine_Poignees(&g, 0, 0, 1);
  EXPECT_TRUE(g.ops.empty());
  EXPECT_FALSE(p->isSelected);
  tools.Set_Tool(Tool::FromNumber(14));
  p->Dessine_Poignees(&g, 0, 0, 1);
  EXPECT_FALSE(g.ops.empty());
}

}  // namespace
