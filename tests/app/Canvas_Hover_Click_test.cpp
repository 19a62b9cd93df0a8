// The arrow over a line in a real drawing window: what the hover lights up
// under the pointer is what a click there selects, wherever the pointer
// comes to rest beside the line, on a grid node or between nodes.
#include <gtest/gtest.h>

#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <cmath>

#include "app/AppFixture.h"
#include "core/Module1.h"
#include "core/Tools_Palette.h"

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

}  // namespace
