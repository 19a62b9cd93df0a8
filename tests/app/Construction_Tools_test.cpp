// The construction tools in the real window, with the mouse on the canvas:
// Action > "Symmetry with an axis" and its axis dragged, the rotation tool
// in three clicks, a line drawn from a circle held tangent to it, and lines
// started on a middle point held square to their object.
#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <cmath>

#include "app/AppFixture.h"
#include "core/ToolId.h"
#include "core/Tools_Palette.h"
#include "document/WDessin.h"
#include "objects/Objet_Line.h"
#include "support/Building.h"
#include "tools/RotationTools.h"
#include "ui/WDessinWindow.h"

namespace {

class ConstructionToolsApp : public DrawingAppFixture {
 protected:
  void SetUp() override {
    DrawingAppFixture::SetUp();
    if (HasFatalFailure()) return;
    // The pointer exactly where it goes: no snapping but what a test asks.
    Module1::fl_AttirExt = Module1::fl_AttirCentre = Module1::fl_AttirGrille = false;
    Module1::fl_AttirInters = Module1::fl_AttirPerp = Module1::fl_AttirTang = false;
  }

  std::int64_t AddLine(double x1, double y1, double x2, double y2) {
    TestSupport::Building(*doc)->Add_Line(x1, y1, x2, y2, ObjectStyle{.width = 2});
    doc->Hierarchise_Objets(doc->Dim_Liste);
    return doc->Dim_Liste;
  }
  const Objet_Dessin& Obj(std::int64_t i) const { return *doc->Liste_Objet[i]; }
};

TEST_F(ConstructionToolsApp, TheSelectionMirroredAboutADraggedAxisThenUndone) {
  TestSupport::Building(*doc)->Add_Rect(100, 100, 200, 140, ObjectStyle{.width = 2});
  doc->Hierarchise_Objets(1);
  doc->drawing.Array_UndoData.Append(
      doc->Enregistre_Undo(true));  // the drawing as the user made it
  doc->Selectionne_Objet(1, false);
  Choose("ActionSymetrie");
  ASSERT_EQ(Module1::mTools_Palette->Tool_Selected, Tool::SymmetryAxis);
  Press(250, 60);
  Move(250, 150);
  Move(250, 250);
  Release(250, 250);
  EXPECT_EQ(doc->Dim_Liste, 1);
  EXPECT_NEAR(Obj(1).Min_x, 300, 1e-6);
  EXPECT_NEAR(Obj(1).Max_x, 400, 1e-6);
  EXPECT_NEAR(Obj(1).Min_y, 100, 1e-6);
  EXPECT_EQ(Module1::mTools_Palette->Tool_Selected, Tool::Arrow);
  Choose("EditUndo");
  EXPECT_NEAR(Obj(1).Min_x, 100, 1e-6);
  EXPECT_NEAR(Obj(1).Max_x, 200, 1e-6);
  EXPECT_FALSE(Crashed());
}

TEST_F(ConstructionToolsApp, TheRotationToolInThreeClicks) {
  const std::int64_t a = AddLine(150, 100, 250, 100);
  doc->Selectionne_Objet(a, false);
  Choose("Construct_Rotate");
  ASSERT_EQ(Module1::mTools_Palette->Tool_Selected, Tool::Rotate);
  const std::int64_t steps = doc->drawing.Array_UndoData.LastIndex();
  // The pivot pressed, the zero direction dragged along +x.
  Press(100, 100);
  Move(150, 100);
  Move(200, 100);
  Release(200, 100);
  // The angle shown with the pointer: a quarter turn.
  for (const auto& [x, y] : {std::pair{200.0, 104.0}, {170.0, 170.0}, {100.0, 200.0}}) Move(x, y);
  ASSERT_EQ(Rotation::Shown(*doc).preview.copies.size(), 1u);
  EXPECT_EQ(doc->Dim_Liste, 1);
  Press(100, 200);
  Release(100, 200);
  EXPECT_NEAR(Obj(a).LPointsX[0], 100, 1e-6);
  EXPECT_NEAR(Obj(a).LPointsY[0], 150, 1e-6);
  EXPECT_NEAR(Obj(a).LPointsX[1], 100, 1e-6);
  EXPECT_NEAR(Obj(a).LPointsY[1], 250, 1e-6);
  EXPECT_EQ(doc->Dim_Liste, 1);
  EXPECT_TRUE(Rotation::Shown(*doc).preview.empty());
  EXPECT_EQ(doc->drawing.Array_UndoData.LastIndex(), steps + 1);
  EXPECT_FALSE(Crashed());
}

TEST_F(ConstructionToolsApp, ALineDrawnFromACircleIsHeldTangentToIt) {
  Module1::fl_AttirTang = true;
  TestSupport::Building(*doc)->Add_Oval(100, 100, 200, 200,
                                        ObjectStyle{.width = 2});  // centre (150, 150), radius 50
  doc->Hierarchise_Objets(1);
  Choose("Line_free_2E");
  ASSERT_EQ(Module1::mTools_Palette->Tool_Selected, Tool::Line);
  const double t = 0.6;
  Move(150 + 50 * std::cos(t), 150 - 50 * std::sin(t));
  Press(150 + 50 * std::cos(t), 150 - 50 * std::sin(t));
  Move(240, 90);
  Move(300, 60);
  Release(300, 60);
  ASSERT_EQ(doc->Dim_Liste, 2);
  const Objet_Dessin& line = Obj(2);
  EXPECT_NEAR(std::hypot(line.LPointsX[0] - 150, line.LPointsY[0] - 150), 50, 1e-6);
  EXPECT_EQ(line.LPointsX[1], 300);
  EXPECT_EQ(line.LPointsY[1], 60);
  // The radius to the tangent point is square to the line.
  const double rx = line.LPointsX[0] - 150, ry = line.LPointsY[0] - 150;
  const double lx = line.LPointsX[1] - line.LPointsX[0], ly = line.LPointsY[1] - line.LPointsY[0];
  EXPECT_NEAR((rx * lx + ry * ly) / std::hypot(lx, ly) / 50, 0, 1e-6);
  EXPECT_FALSE(Crashed());
}

TEST_F(ConstructionToolsApp, ALineStartedOnAMiddleIsHeldSquareToItsObject) {
  Module1::fl_AttirCentre = Module1::fl_AttirPerp = true;
  // A slanting line, a box's top side and a polygon's second edge, each with
  // its middle and the direction of the side it lies on.
  const std::int64_t slant = AddLine(100, 100, 200, 150);
  TestSupport::Building(*doc)->Add_Rect(300, 100, 400, 160, ObjectStyle{.width = 2});
  doc->Hierarchise_Objets(doc->Dim_Liste);
  const std::int64_t box = doc->Dim_Liste;
  TestSupport::Building(*doc)->Add_Polygon(100, 300, ObjectStyle{.width = 2});
  doc->Add_PointToPolygon(160, 300);
  doc->Add_PointToPolygon(220, 380);
  doc->Liste_Objet[doc->Dim_Liste]->Min_Max();
  doc->Hierarchise_Objets(doc->Dim_Liste);
  const std::int64_t polygon = doc->Dim_Liste;
  struct Case {
    std::int64_t object;
    double sx, sy;  // the press
    double ex, ey;  // the release
    double dx, dy;  // the side's direction
    bool keepsStart;
  };
  const Case cases[] = {
      {slant, 150, 125, 200, 60, 100, 50, true},
      {box, 350, 100, 330, 40, 1, 0, true},
      {polygon, 190, 340, 260, 300, 60, 80, true},
      // Elsewhere on the line the start slides to the foot, as it always did.
      {slant, 124, 112, 190, 40, 100, 50, false},
  };
  Choose("Line_free_2E");
  for (const Case& c : cases) {
    const std::int64_t before = doc->Dim_Liste;
    Move(c.sx, c.sy);
    Press(c.sx, c.sy);
    Move((c.sx + c.ex) / 2, (c.sy + c.ey) / 2);
    Move(c.ex, c.ey);
    Release(c.ex, c.ey);
    ASSERT_EQ(doc->Dim_Liste, before + 1) << c.object;
    const Objet_Dessin& line = Obj(doc->Dim_Liste);
    const double lx = line.LPointsX[1] - line.LPointsX[0];
    const double ly = line.LPointsY[1] - line.LPointsY[0];
    ASSERT_GT(std::hypot(lx, ly), 10) << c.object;
    EXPECT_NEAR((lx * c.dx + ly * c.dy) / std::hypot(lx, ly) / std::hypot(c.dx, c.dy), 0, 1e-6)
        << c.object << " at " << c.sx;
    if (c.keepsStart) {
      EXPECT_NEAR(line.LPointsX[0], c.sx, 1e-6) << c.object;
      EXPECT_NEAR(line.LPointsY[0], c.sy, 1e-6) << c.object;
    }
    // The hold ends with the line.
    EXPECT_EQ(doc->snap.Ref_Perp_Abs, 0);
  }
  EXPECT_FALSE(Crashed());
}

}  // namespace
