/*
 * Checks the drawing of tool buttons, selection handles and icon shapes. Button backgrounds are
 * painted into a real picture and read back pixel by pixel, while the other tests use a recording
 * surface that keeps each operation with its numbers and drawing state. The background routine
 * leaves the icon colour in Module1::mDrawingColor and hands back a press offset, and the icon
 * shapes then use both. Dark mode, the one-time flag, handle size and icon colour are globals, so
 * the fixture resets them after each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/Module1.h"
#include "objects/Module1_ToolDrawing.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

namespace {

QColor Grey(int v) { return QColor(v, v, v); }

class ToolDrawingTest : public ::testing::Test {
 protected:
  void TearDown() override {
    Module1::g_IsDarkMode = false;
    Module1::fl_SelectOneTime = false;
    Module1::z_dim_handles = 0;
    Module1::mDrawingColor = QColor(0, 0, 0);
  }
};

TEST_F(ToolDrawingTest, ButtonBackgroundsInEachAppearanceAndState) {
  // The one-time flag matters just for a pressed button, whose fill gets 30 lighter: 107 to 137,
  // or 160 to 190 in dark mode. Pressing also swaps the light and dark edges, which makes the
  // button look sunken.
  const struct {
    bool dark, pressed, oneTime;
    int fill, topLeft, bottomRight, border, icon;
  } cases[] = {
      {false, false, false, 187, 255, 127, 0, 0},   {false, false, true, 187, 255, 127, 0, 0},
      {false, true, false, 107, 87, 187, 0, 0},     {false, true, true, 137, 87, 187, 0, 0},
      {true, false, false, 80, 187, 127, 127, 238}, {true, false, true, 80, 187, 127, 127, 238},
      {true, true, false, 160, 87, 187, 29, 29},    {true, true, true, 190, 87, 187, 29, 29},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "dark " << c.dark << " pressed " << c.pressed << " one time " << c.oneTime);
    Module1::g_IsDarkMode = c.dark;
    Module1::fl_SelectOneTime = c.oneTime;
    Picture pic(24, 24);
    Graphics& g = pic.graphics();
    // Neither of the two possible results, so the check below proves that the offset is written in
    // both states.
    std::int64_t offset = -5;
    Module1::drawFond_Tool(c.pressed, g, offset);
    EXPECT_EQ(offset, c.pressed ? 1 : 0);
    EXPECT_EQ(Module1::mDrawingColor, Grey(c.icon));
    // The icon colour goes to the surface as well as to the global.
    EXPECT_EQ(g.state().DrawingColor, Grey(c.icon));
    const QImage& img = pic.image();
    EXPECT_EQ(img.pixelColor(12, 12), Grey(c.fill));
    EXPECT_EQ(img.pixelColor(12, 1), Grey(c.topLeft));       // top line
    EXPECT_EQ(img.pixelColor(1, 12), Grey(c.topLeft));       // left line
    EXPECT_EQ(img.pixelColor(12, 22), Grey(c.bottomRight));  // bottom line
    EXPECT_EQ(img.pixelColor(22, 12), Grey(c.bottomRight));  // right line
    // The border is the outermost pixel, 0 and 23 in a picture of 24. The bevel lines checked
    // above lie one pixel further in, at 1 and 22.
    for (QPoint p : {QPoint(0, 12), QPoint(23, 12), QPoint(12, 0), QPoint(12, 23)})
      EXPECT_EQ(img.pixelColor(p), Grey(c.border)) << p.x() << "," << p.y();
    // Pressed, the bottom and right lines start two pixels in, so the
    // corner pixels keep the left and top lines' colour or the fill.
    EXPECT_EQ(img.pixelColor(1, 22), Grey(c.pressed ? c.topLeft : c.bottomRight));
    EXPECT_EQ(img.pixelColor(22, 1), Grey(c.pressed ? c.topLeft : c.bottomRight));
  }
}

TEST_F(ToolDrawingTest, SquareHandleHasAWhiteRimOnlyAboveZoom09) {
  Module1::z_dim_handles = 7;
  const QColor red(255, 0, 0);
  {
    RecordingGraphics g;
    // At exactly 0.9 there is no rim. The coloured square has side 7 - 2 = 5 and is centred on the
    // point: 20 - 2.5 = 17.5.
    Module1::drawHandle(g, 20, 30, 0, 0.9, red);
    ASSERT_EQ(g.ops.size(), 1u);
    EXPECT_EQ(g.ops[0].kind, "FillRectangle");
    EXPECT_EQ(g.ops[0].values, (std::vector<double>{17.5, 27.5, 5, 5}));
    EXPECT_EQ(g.ops[0].state.DrawingColor, red);
  }
  {
    RecordingGraphics g;
    // Just above the limit a white square of side 7 comes first, from 20 - 3.5 = 16.5. The
    // coloured one is drawn over it and leaves a rim one unit wide, so the order matters.
    Module1::drawHandle(g, 20, 30, 0, 0.9001, red);
    ASSERT_EQ(g.ops.size(), 2u);
    EXPECT_EQ(g.ops[0].values, (std::vector<double>{16.5, 26.5, 7, 7}));
    EXPECT_EQ(g.ops[0].state.DrawingColor, QColor(255, 255, 255));
    EXPECT_EQ(g.ops[1].values, (std::vector<double>{17.5, 27.5, 5, 5}));
  }
}

TEST_F(ToolDrawingTest, TurnedHandleIsAPolygonThatMatchesTheSquareAtFullTurn) {
  Module1::z_dim_handles = 7;
  RecordingGraphics g;
  // A full turn looks like no turn, but the angle is not 0, so the handle is drawn as a polygon
  // and can be compared with the plain square.
  Module1::drawHandle(g, 20, 30, 2 * 3.141592653589793, 2, QColor(0, 0, 255));
  ASSERT_EQ(g.ops.size(), 2u);
  // Outer (white) square of side 7, inner of side 5, corners from upper left.
  const double outer[] = {16.5, 26.5, 23.5, 26.5, 23.5, 33.5, 16.5, 33.5, 16.5, 26.5};
  const double inner[] = {17.5, 27.5, 22.5, 27.5, 22.5, 32.5, 17.5, 32.5, 17.5, 27.5};
  // Five points of two numbers each: the last point repeats the first to close the outline.
  ASSERT_EQ(g.ops[0].values.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    // The tolerance is wide because the inner corners are drawn in by 1.414 along the diagonal,
    // not by the exact root of 2.
    EXPECT_NEAR(g.ops[0].values[i], outer[i], 1e-3) << i;
    EXPECT_NEAR(g.ops[1].values[i], inner[i], 1e-3) << i;
  }
  EXPECT_EQ(g.ops[0].kind, "FillPolygon");
  EXPECT_EQ(g.ops[1].state.DrawingColor, QColor(0, 0, 255));

  // A quarter of a right angle: every corner at distance r from the centre.
  RecordingGraphics turned;
  Module1::drawHandle(turned, 0, 0, 0.3, 0.5, QColor(0, 0, 255));
  ASSERT_EQ(turned.ops.size(), 1u);
  // Half the diagonal of the side-7 square, about 4.950, less the inset of 1.414 gives about
  // 3.536.
  const double r = 3.5 * std::sqrt(2.0) - 1.414;
  const std::vector<double>& v = turned.ops[0].values;
  for (int k = 0; k < 5; ++k) EXPECT_NEAR(std::hypot(v[2 * k], v[2 * k + 1]), r, 1e-12);
  // The second point is the upper right corner. With y pointing down it lies at minus 45 degrees,
  // and the turn of 0.3 is added to that.
  EXPECT_NEAR(std::atan2(v[3], v[2]), 0.3 - 0.78539816339745, 1e-12);
}

TEST_F(ToolDrawingTest, DiscHandleIgnoresTheAngle) {
  Module1::z_dim_handles = 8;
  RecordingGraphics a;
  RecordingGraphics b;
  // Size 8 around 10 gives a white disc from 6 with width 8, then the coloured one from 7 with
  // width 6. Both are round, so turning them would change nothing.
  Module1::drawOHandle(a, 10, 10, 0, 1, QColor(0, 255, 0));
  Module1::drawOHandle(b, 10, 10, 1.2, 1, QColor(0, 255, 0));
  ASSERT_EQ(a.ops.size(), 2u);
  ASSERT_EQ(b.ops.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(a.ops[i].kind, "FillOval");
    EXPECT_EQ(a.ops[i].values, b.ops[i].values);
  }
  EXPECT_EQ(a.ops[0].values, (std::vector<double>{6, 6, 8, 8}));
  EXPECT_EQ(a.ops[1].values, (std::vector<double>{7, 7, 6, 6}));
}

TEST_F(ToolDrawingTest, IconShapesUseTheIconColourAndThePressOffset) {
  // Set by hand here, in place of the background routine that normally leaves it.
  Module1::mDrawingColor = QColor(29, 29, 29);
  RecordingGraphics g;
  // Differs from the icon colour, so a shape that failed to restore the surface would show.
  g.SetColor(QColor(200, 0, 0));
  g.SetPenSize(0.5);
  Module1::drawShapeLine(g, 1, 2, 3, 10, 3);
  Module1::drawShapeOval(g, 1, 5, 5, 2, 2);
  Module1::drawShapeRect(g, 0, 4, 4, 2, 2);
  Module1::drawShapePolygon(g, 1, 0, 0, 4, 0, 4, 4, 0, 4);
  Module1::drawShapeTriangle(g, 1, 0, 0, 4, 0, 2, 3);
  // The surface keeps its own colour and pen.
  EXPECT_EQ(g.state().DrawingColor, QColor(200, 0, 0));
  EXPECT_EQ(g.state().PenSize, 0.5);

  // One operation for the line and two, a fill and an outline, for each of the four other shapes.
  // Oval is at 1 and 2, rectangle at 3 and 4, polygon at 5 and 6, triangle at 7 and 8.
  ASSERT_EQ(g.ops.size(), 9u);
  EXPECT_EQ(g.ops[0].kind, "DrawLine");
  // The press offset of 1 is added to both ends: 2, 3 becomes 3, 4 and 10, 3 becomes 11, 4.
  EXPECT_EQ(g.ops[0].values, (std::vector<double>{3, 4, 11, 4}));
  EXPECT_EQ(g.ops[0].state.PenSize, 0.5);  // a line keeps the caller's pen size
  EXPECT_EQ(g.ops[1].kind, "FillOval");
  EXPECT_EQ(g.ops[1].values, (std::vector<double>{5, 5, 2, 2}));
  EXPECT_EQ(g.ops[2].kind, "DrawOval");
  // The outlines set their own pen, 0.1 for the oval and 1 for the rectangle, whatever the caller
  // had chosen.
  EXPECT_EQ(g.ops[2].state.PenSize, 0.1);
  EXPECT_EQ(g.ops[3].kind, "FillPolygon");
  EXPECT_EQ(g.ops[3].values, (std::vector<double>{4, 4, 6, 4, 6, 6, 4, 6}));
  EXPECT_EQ(g.ops[4].state.PenSize, 1);
  EXPECT_EQ(g.ops[5].values, (std::vector<double>{1, 1, 5, 1, 5, 5, 1, 5}));
  // Stops before 7, where the triangle begins.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(g.ops[i].state.DrawingColor, QColor(29, 29, 29)) << i;
  // The arrow head takes the surface's colour as it stands, not the icon's.
  EXPECT_EQ(g.ops[7].kind, "FillPolygon");
  EXPECT_EQ(g.ops[7].values, (std::vector<double>{1, 1, 5, 1, 3, 4}));
  EXPECT_EQ(g.ops[7].state.DrawingColor, QColor(200, 0, 0));
  EXPECT_EQ(g.ops[8].kind, "DrawPolygon");
}

}  // namespace
