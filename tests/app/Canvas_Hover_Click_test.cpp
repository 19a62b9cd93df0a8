// The arrow over a line in a real drawing window: what the hover lights up
// under the pointer is what a click there selects, wherever the pointer
// comes to rest beside the line, on a grid node or between nodes, and on
// whichever layer the line lies with either layer option.
#include <gtest/gtest.h>

#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QMenuBar>
#include <cmath>
#include <vector>

#include "app/AppFixture.h"
#include "core/CursorId.h"
#include "core/Module1.h"
#include "core/ToolRecord.h"
#include "core/Tools_Palette.h"
#include "document/Layer.h"

namespace {

class CanvasHoverClick : public DrawingAppFixture {
 protected:
  void SetUp() override {
    DrawingAppFixture::SetUp();
    if (HasFatalFailure()) return;
    Module1::fl_AttirGrille = Module1::fl_AttirExt = Module1::fl_AttirCentre = true;
    Module1::fl_AttirInters = Module1::fl_AttirPerp = Module1::fl_AttirTang = false;
    Module1::fl_SelectOneTime = false;
  }
  QPoint Px(int x, int y) const { return window->canvas()->mapTo(window, QPoint(x, y)); }
  void Click(int x, int y) {
    services->ticks += 60;
    QTest::mousePress(Win(), Qt::LeftButton, {}, Px(x, y));
    QTest::mouseRelease(Win(), Qt::LeftButton, {}, Px(x, y));
  }
  // Whether the canvas shows the highlight band at a pixel.
  bool Lit(int x, int y) const {
    window->canvas()->repaint();
    const QColor c = window->canvas()->grab().toImage().pixelColor(x, y);
    return c.green() > c.red() + 40;
  }
  // Whether the square the snap leaves at a point (its mark, kept for
  // alignment) shows around (x, y): its left side, above a horizontal line.
  bool Marked(int x, int y) const {
    window->canvas()->repaint();
    const QImage shot = window->canvas()->grab().toImage();
    for (int dx = -6; dx <= -4; ++dx)
      if (shot.pixelColor(x + dx, y - 3).lightness() < 220) return true;
    return false;
  }
};

// The pointer leaves the line one pixel at a time and stops beside it. On a
// grid node the hover moves the pointer onto the node, and a move onto the
// node's own pixel was once taken for no move at all: the line stayed lit
// from the pixel before, where a click selected nothing.
TEST_F(CanvasHoverClick, WhatTheHoverLightsIsWhatTheClickSelects) {
  const double g = doc->file.w_Data_Prefs->pas_Grille;
  ASSERT_EQ(doc->display.Coef_Zoom, 1);
  // From node (11, 41) to node (51, 51): a slope of a quarter, the ends
  // taken by the grid.
  Drawn(Tool::Line, QPoint(62, 232), QPoint(289, 289));
  ASSERT_EQ(doc->Dim_Liste, 1);
  ASSERT_NEAR(doc->Liste_Objet[1]->LPointsX[0], 11 * g, 1e-9);
  ASSERT_NEAR(doc->Liste_Objet[1]->LPointsY[1], 51 * g, 1e-9);
  QTest::keyClick(Win(), Qt::Key_Escape);
  ASSERT_EQ(Tool::Number(Module1::mTools_Palette->Tool_Selected), 0);
  auto lineY = [&](double x) { return 41 * g + (x - 11 * g) / 4; };

  struct Rest {
    int column, row;  // a grid node whose pixel lies just past the 4-pixel reach
  };
  const Rest nodes[] = {{14, 41}, {16, 43}, {18, 42}, {24, 45}, {26, 44}, {28, 46}};
  int lit = 0;
  for (const Rest& n : nodes) {
    for (const int back : {0, 2}) {  // the node's pixel, or two pixels nearer the line
      SCOPED_TRACE(testing::Message() << "node " << n.column << ", " << n.row << " back " << back);
      const int x = static_cast<int>(std::lround(n.column * g));
      const double nodeY = n.row * g;
      const int side = nodeY > lineY(x) ? 1 : -1;
      const int y = static_cast<int>(std::lround(nodeY)) - side * back;
      Click(400, 420);  // on empty canvas: nothing selected
      ASSERT_EQ(doc->NbSelected, 0);
      // From the line out to the resting pixel.
      for (int at = static_cast<int>(std::lround(lineY(x))) - side * 3; at != y + side; at += side)
        QTest::mouseMove(Win(), Px(x, at));
      const bool shown = Lit(x + 12, static_cast<int>(std::lround(lineY(x + 12))) - 2 * side);
      Click(x, y);
      EXPECT_EQ(doc->NbSelected == 1, shown);
      lit += shown;
    }
  }
  // Two pixels nearer the line the pointer is on it: lit and taken.
  EXPECT_EQ(lit, 6);
  EXPECT_FALSE(Crashed());
}

// A line on the active layer and one on a visible layer that is not active,
// with each of the two layer options on and off. What the hover lights is
// what the click selects: the line of the active layer always, the other
// while selection reaches all visible layers. Only where snapping reaches
// the line does the pointer snap to its middle.
TEST_F(CanvasHoverClick, EachLayerOptionGivesTheHoverWhatItGivesTheClick) {
  const Objet_Dessin& own = Drawn(Tool::Line, QPoint(62, 120), QPoint(300, 120));
  ASSERT_TRUE(doc->drawing.Fl_Plan);
  doc->New_Layer(true, true);
  ASSERT_EQ(doc->drawing.Tab_Layers.Count(), 2);
  doc->Set_Activ_Layer(1);
  const Objet_Dessin& other = Drawn(Tool::Line, QPoint(62, 240), QPoint(300, 240));
  ASSERT_EQ(other.Num_Layer, 1);
  // Layer 0 the active one again, layer 1 visible.
  doc->Set_Activ_Layer(0);
  ASSERT_TRUE(doc->drawing.Tab_Layers[1]->Fl_Visible);
  QTest::keyClick(Win(), Qt::Key_Escape);
  ASSERT_EQ(Tool::Number(Module1::mTools_Palette->Tool_Selected), 0);

  struct Case {
    bool selectAll, attractAll;
  };
  const Case cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
  for (const Case& c : cases) {
    for (const Objet_Dessin* line : {&own, &other}) {
      const bool reached = line == &own || c.selectAll;
      const bool snapped = line == &own || c.attractAll;
      SCOPED_TRACE(testing::Message() << "selection " << c.selectAll << ", attraction "
                                      << c.attractAll << ", layer " << line->Num_Layer);
      doc->drawing.Fl_SelectWALayers = c.selectAll;
      doc->drawing.Fl_AttirWALayers = c.attractAll;
      Click(400, 420);  // on empty canvas: nothing selected
      ASSERT_EQ(doc->NbSelected, 0);
      // Onto the line's middle from below, then at rest there.
      const int x = static_cast<int>(std::lround((line->LPointsX[0] + line->LPointsX[1]) / 2));
      const int y = static_cast<int>(std::lround(line->LPointsY[0]));
      for (int at = y + 12; at >= y; --at) QTest::mouseMove(Win(), Px(x, at));
      const bool shown = Lit(x - 30, y - 2);
      EXPECT_EQ(shown, reached);
      EXPECT_EQ(doc->snap.type_Attirance == SnapKind::Middle, reached && snapped);
      Click(x, y);
      EXPECT_EQ(doc->NbSelected == 1, shown);
      if (doc->NbSelected == 1) {
        EXPECT_EQ(doc->Liste_Objet[doc->Liste_Selected[1]].get(), line);
      }
    }
  }
  EXPECT_FALSE(Crashed());
}

// The scissors with selection on the active layer alone and attraction on
// all visible layers: resting on the other layer's line, which their press
// does not cut, they mark no cut point there; on the active layer's line
// the mark and the light show where the press cuts, and both go when the
// pointer leaves the canvas.
TEST_F(CanvasHoverClick, TheScissorsMarkOnlyWhereTheirPressCuts) {
  const Objet_Dessin& own = Drawn(Tool::Line, QPoint(62, 120), QPoint(300, 120));
  doc->New_Layer(true, true);
  doc->Set_Activ_Layer(1);
  const Objet_Dessin& other = Drawn(Tool::Line, QPoint(62, 240), QPoint(300, 240));
  QTest::keyClick(Win(), Qt::Key_Escape);
  doc->Set_Activ_Layer(0);
  doc->drawing.Fl_SelectWALayers = false;
  doc->drawing.Fl_AttirWALayers = true;
  Module1::mTools_Palette->DoSelectTools(Tool::Scissors);
  ASSERT_EQ(Module1::mTools_Palette->Tool_Selected, Tool::Scissors);
  auto restOn = [&](const Objet_Dessin& line) {
    const int x = static_cast<int>(std::lround((line.LPointsX[0] + line.LPointsX[1]) / 2));
    const int y = static_cast<int>(std::lround(line.LPointsY[0]));
    for (int at = y + 12; at >= y; --at) QTest::mouseMove(Win(), Px(x, at));
    return QPoint(x, y);
  };
  QTest::mouseMove(Win(), Px(400, 420));
  const QPoint middle = restOn(other);
  EXPECT_EQ(doc->snap.Last_Attirant, 0);
  EXPECT_FALSE(Marked(middle.x(), middle.y()));
  EXPECT_FALSE(Lit(middle.x() - 30, middle.y() - 2));
  // The press there cuts nothing.
  const std::int64_t count = doc->Dim_Liste;
  services->ticks += 60;
  QTest::mousePress(Win(), Qt::LeftButton, {}, Px(middle.x(), middle.y()));
  QTest::mouseRelease(Win(), Qt::LeftButton, {}, Px(middle.x(), middle.y()));
  EXPECT_EQ(doc->Dim_Liste, count);

  Module1::mTools_Palette->DoSelectTools(Tool::Scissors);
  QTest::mouseMove(Win(), Px(400, 420));
  const QPoint cut = restOn(own);
  EXPECT_EQ(doc->Liste_Objet[doc->snap.Last_Attirant].get(), &own);
  EXPECT_TRUE(Marked(cut.x(), cut.y()));
  EXPECT_TRUE(Lit(cut.x() - 30, cut.y() - 2));
  // Out over the window's menu bar: the marks go with the pointer.
  QTest::mouseMove(Win(), window->menuBar()->geometry().center());
  EXPECT_FALSE(Marked(cut.x(), cut.y()));
  EXPECT_FALSE(Lit(cut.x() - 30, cut.y() - 2));
  // Back on the canvas, they come back where the pointer rests.
  restOn(own);
  EXPECT_TRUE(Lit(cut.x() - 30, cut.y() - 2));
  EXPECT_FALSE(Crashed());
}

// Every tool whose press looks for the object under the pointer, found
// from the tools' records: those whose cursor is one the press searches
// objects with. Resting on a line of the active layer or of a visible
// inactive one, with each of the two layer options, the hover lights the
// object the press then finds, and only that: by the selection option for
// a tool whose click takes the object (the arrow, the tools that pick their
// operands), by the attraction option for the others.
TEST_F(CanvasHoverClick, EveryToolThatPicksLightsWhatItsPressFinds) {
  Drawn(Tool::Line, QPoint(62, 120), QPoint(300, 120));
  doc->New_Layer(true, true);
  doc->Set_Activ_Layer(1);
  Drawn(Tool::Line, QPoint(62, 240), QPoint(300, 240));
  QTest::keyClick(Win(), Qt::Key_Escape);
  ASSERT_EQ(doc->Dim_Liste, 2);

  std::vector<Tool::Id> picking;
  for (std::int64_t n = 0; n < Tool::Number(Tool::Count); ++n) {
    const Tool::Id id = Tool::FromNumber(n);
    const std::int64_t c = Tool::Describe(id).cursor;
    if (c == Cursor::Select || c == Cursor::CutExtend || c == Cursor::Parallels ||
        c == Cursor::Cutting)
      picking.push_back(id);
  }
  // The arrow, cut lines, cut and extend, parallels, rotation, angular
  // dimension, chamfer, fillet, radius and diameter dimensions, scissors.
  ASSERT_EQ(picking.size(), 11u);

  for (const Tool::Id tool : picking) {
    const bool byClick = Tool::Has(tool, Tool::PicksSelectable);
    for (const bool selectAll : {false, true}) {
      for (const bool attractAll : {false, true}) {
        for (const std::int64_t index : {1, 2}) {  // the active layer's line, the other's
          SCOPED_TRACE(testing::Message()
                       << Tool::Describe(tool).name << ": selection " << selectAll
                       << ", attraction " << attractAll << ", line " << index);
          // Layer 0 the active one, layer 1 visible; its line the second.
          doc->Set_Activ_Layer(0);
          ASSERT_EQ(doc->Dim_Liste, 2);
          ASSERT_EQ(doc->Liste_Objet[index]->Num_Layer, index - 1);
          ASSERT_TRUE(doc->drawing.Tab_Layers[1]->Fl_Visible);
          doc->drawing.Fl_SelectWALayers = selectAll;
          doc->drawing.Fl_AttirWALayers = attractAll;
          Module1::mTools_Palette->DoSelectTools(tool);
          ASSERT_EQ(Module1::mTools_Palette->Tool_Selected, tool);
          QTest::mouseMove(Win(), Px(400, 420));  // on empty canvas: nothing lit
          ASSERT_EQ(doc->snap.Last_Attirant, 0);
          const Objet_Dessin& line = *doc->Liste_Objet[index];
          const int x = static_cast<int>(std::lround((line.LPointsX[0] + line.LPointsX[1]) / 2));
          const int y = static_cast<int>(std::lround(line.LPointsY[0]));
          for (int at = y + 12; at >= y; --at) QTest::mouseMove(Win(), Px(x, at));
          const std::int64_t lit = doc->snap.Last_Attirant;
          EXPECT_EQ(Lit(x - 30, y - 2), lit == index);
          EXPECT_EQ(lit == index, index == 1 || (byClick ? selectAll : attractAll));
          const long steps = doc->drawing.Array_UndoData.Count();
          services->ticks += 60;
          QTest::mousePress(Win(), Qt::LeftButton, {}, Px(x, y));
          EXPECT_EQ(doc->snap.First_Attirant, lit);
          QTest::mouseRelease(Win(), Qt::LeftButton, {}, Px(x, y));
          QTest::keyClick(Win(), Qt::Key_Escape);
          // What the press did (a cut, a pick) is taken back.
          Module1::mTools_Palette->DoSelectTools(Tool::Arrow);
          while (doc->drawing.Array_UndoData.Count() > steps) Choose("EditUndo");
          doc->Deselect_All(false);
        }
      }
    }
  }
  EXPECT_FALSE(Crashed());
}

}  // namespace
