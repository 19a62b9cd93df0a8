/*
 * Checks the hatch preview by recording drawing calls instead of looking at pixels. The first
 * tests draw one family of parallel lines and compare the recorded end points exactly, since they
 * are whole pixels. The later ones run the full swatch and check its frame, pen size, ground and
 * colours, which depend on the selection, the control's width and the module's global dark mode
 * flag. The sizes passed as w and h are the last pixel indices, one less than the picture's width
 * and height.
 */
#include "geometry/HatchSwatch.h"

#include <gtest/gtest.h>

#include <QtGui/QColor>
#include <vector>

#include "core/Module1.h"
#include "platform/Graphics.h"

namespace {

constexpr double Pi = 3.141592653589793;

// The defaulted comparison is exact, which works because the expected coordinates are whole
// numbers.
struct SwatchLine {
  double x1, y1, x2, y2;
  bool operator==(const SwatchLine&) const = default;
};

// Lets a failed comparison print the lines in readable form; the test framework finds it through
// the argument's namespace.
std::ostream& operator<<(std::ostream& os, const SwatchLine& l) {
  return os << "(" << l.x1 << ", " << l.y1 << ")-(" << l.x2 << ", " << l.y2 << ")";
}

// Keeps the DrawLine calls in the order drawn and skips other operations, so the expected lists
// also fix the drawing order.
std::vector<SwatchLine> SwatchLines(const RecordingGraphics& g) {
  std::vector<SwatchLine> out;
  for (const Graphics::Op& op : g.ops)
    if (op.kind == "DrawLine")
      out.push_back({op.values[0], op.values[1], op.values[2], op.values[3]});
  return out;
}

// One family over a 50 x 30 control (w 99, h 59), angle in degrees.
std::vector<SwatchLine> Family(double degrees, double p, double q = 0) {
  RecordingGraphics g(nullptr, 100, 60);
  Module1::DoHachure_Canvas(g, 99, 59, degrees * Pi / 180, p, q);
  return SwatchLines(g);
}

TEST(HatchSwatch, OneFamilyInWholePixels) {
  struct Case {
    double degrees, p, q;
    std::vector<SwatchLine> lines;
  };
  // The spacing is measured along an edge of the area and truncated before it is repeated. At 45
  // degrees 20 / sin 45 = 28.28 becomes 28, so the lines satisfy x + y = 28, 56, 84, 112 and 140.
  // With a second spacing the gaps alternate: 20 and 8 at -90 degrees give 20, 28, 48, 56, 76, 84.
  // At 30 degrees they become 23 and 9 down the left edge, giving 23, 32, 55. A first spacing of
  // zero or less draws nothing, whatever the second is.
  const std::vector<Case> cases = {
      {45,
       20,
       0,
       {{0, 28, 28, 0}, {0, 56, 56, 0}, {25, 59, 84, 0}, {53, 59, 99, 13}, {81, 59, 99, 41}}},
      {-45,
       20,
       0,
       {{0, 31, 28, 59}, {0, 3, 56, 59}, {25, 0, 84, 59}, {53, 0, 99, 45}, {81, 0, 99, 17}}},
      // Exactly 0 falls from the bottom; a hair above rises from the top.
      {0, 20, 0, {{0, 39, 99, 39}, {0, 19, 99, 19}}},
      {0.5, 20, 0, {{0, 20, 99, 20}, {0, 40, 99, 40}}},
      {90, 20, 0, {{20, 59, 20, 0}, {40, 59, 40, 0}, {60, 59, 60, 0}, {80, 59, 80, 0}}},
      // The whole-degree angle is truncated: these are not vertical.
      {89.9, 20, 0, {{19, 59, 20, 0}, {39, 59, 40, 0}, {59, 59, 60, 0}, {79, 59, 80, 0}}},
      {270, 20, 0, {{19, 59, 20, 0}, {39, 59, 40, 0}, {59, 59, 60, 0}, {79, 59, 80, 0}}},
      {-90,
       20,
       8,
       {{20, 0, 20, 59},
        {28, 0, 28, 59},
        {48, 0, 48, 59},
        {56, 0, 56, 59},
        {76, 0, 76, 59},
        {84, 0, 84, 59}}},
      {30,
       20,
       8,
       {{0, 23, 40, 0},
        {0, 32, 56, 0},
        {0, 55, 96, 0},
        {9, 59, 99, 7},
        {49, 59, 99, 30},
        {65, 59, 99, 39}}},
      {45, 0, 20, {}},
      {45, -5, 20, {}},
      // A spacing that truncates to no pixel draws one point, once.
      {45, 0.5, 0, {{0, 0, 0, 0}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Family(c.degrees, c.p, c.q), c.lines) << c.degrees;
}

TEST(HatchSwatch, EveryLineEndsOnTheAreasBoundary) {
  for (double deg = -90; deg <= 90; deg += 7.5) {
    for (double p : {3.0, 7.3, 20.0}) {
      const std::vector<SwatchLine> lines = Family(deg, p, 1.5);
      for (const SwatchLine& l : lines) {
        for (auto [x, y] : {std::pair{l.x1, l.y1}, std::pair{l.x2, l.y2}}) {
          EXPECT_TRUE(x >= 0 && x <= 99 && y >= 0 && y <= 59) << deg << " " << l;
          // Being inside is not enough: a line that stopped short of an edge would leave a gap in
          // the hatching.
          EXPECT_TRUE(x == 0 || x == 99 || y == 0 || y == 59) << deg << " " << l;
        }
      }
      // Truncation can bring neighbouring lines onto the same pixels; the same line must not be
      // drawn twice in a row.
      for (size_t i = 1; i < lines.size(); ++i) EXPECT_NE(lines[i], lines[i - 1]) << deg;
    }
  }
}

// Spacings that are no number, or endless, draw nothing and end.
TEST(HatchSwatch, SpacingsThatAreNoNumberDrawNothing) {
  EXPECT_TRUE(Family(45, NAN).empty());
  EXPECT_TRUE(Family(45, INFINITY).empty());
  EXPECT_TRUE(Family(NAN, 10).empty());
}

// The appearance and the hatch thickness are global, so they are set up before each test and put
// back afterwards; otherwise a dark mode case would change the tests that follow.
class HatchSwatchLook : public ::testing::Test {
 protected:
  void SetUp() override { Module1::Init_Globals(); }
  void TearDown() override {
    Module1::g_IsDarkMode = false;
    Module1::Epaisseur_Hachure = 0;
  }
};

// The picture is twice the target, framed in its pixel area, and drawn
// scaled down into the whole target.
TEST_F(HatchSwatchLook, TheSwatchIsFramedAndDrawnIntoTheTarget) {
  RecordingGraphics target(nullptr, 40, 30);
  Module1::Hachure_Canvas(target, 79, 59, Pi / 4, 20, 0, 0, 0, 0, false, 1);
  ASSERT_EQ(target.ops.size(), 1u);
  EXPECT_EQ(target.ops[0].kind, "DrawPicture");
  // The first four values are the target area, 40 x 30, and the last four the source area, the
  // whole 80 x 60 picture.
  EXPECT_EQ(target.ops[0].values, (std::vector<double>{0, 0, 40, 30, 0, 0, 80, 60}));

  RecordingGraphics picture(nullptr, 80, 60);
  Module1::Hachure_Swatch(picture, 40, 79, 59, Pi / 4, 20, 0, 0, 0, 0, false, 1.5);
  const std::vector<SwatchLine> lines = SwatchLines(picture);
  // The frame is read from the last four lines, so stepping back from the end needs at least four.
  ASSERT_GE(lines.size(), 4u);
  // The frame comes last, over the hatching: top, left, bottom, then right edge, on the outermost
  // pixels 0, 79 and 59.
  const std::vector<SwatchLine> frame(lines.end() - 4, lines.end());
  EXPECT_EQ(frame, (std::vector<SwatchLine>{
                       {0, 0, 79, 0}, {0, 0, 0, 59}, {0, 59, 79, 59}, {79, 0, 79, 59}}));
  // Hatch lines use a pen of 3, twice the requested 1.5, because the picture is later halved; the
  // four frame lines keep a pen of 1. Adding 4 to the index avoids an unsigned subtraction that
  // could wrap.
  for (size_t i = 0; i < picture.ops.size(); ++i)
    EXPECT_EQ(picture.ops[i].state.PenSize, i + 4 < picture.ops.size() ? 3 : 1) << i;
}

TEST_F(HatchSwatchLook, ColoursFollowTheAppearanceTheWidthAndTheSelection) {
  struct Case {
    bool dark, selected;
    double width;
    bool ground;
    QColor back, line;
  };
  const QColor black(0, 0, 0), white(255, 255, 255);
  // A selected swatch has a ground in both appearances. An unselected one has a ground only in
  // dark mode and on a narrow control: width 50 still gets it, 60 does not. Where no ground is
  // expected, the back colour is left empty and not compared.
  const std::vector<Case> cases = {
      {false, true, 40, true, black, white},
      {true, true, 200, true, QColor(180, 180, 180), QColor(29, 29, 29)},
      {false, false, 40, false, {}, black},
      {true, false, 60, false, {}, white},
      {true, false, 50, true, QColor(80, 80, 80), QColor(238, 238, 238)},
      {true, false, 40, true, QColor(80, 80, 80), QColor(238, 238, 238)},
  };
  for (const Case& c : cases) {
    Module1::g_IsDarkMode = c.dark;
    RecordingGraphics picture(nullptr, 2 * c.width, 60);
    Module1::Hachure_Swatch(picture, c.width, int(2 * c.width - 1), 59, 0, 10, 0, 0, 0, 0,
                            c.selected, 1);
    // Stops the case here when nothing was drawn, since reading the first or last operation of an
    // empty list is undefined.
    ASSERT_FALSE(picture.ops.empty());
    const Graphics::Op& first = picture.ops.front();
    // The ground has to be the first operation, or it would cover the lines, and it fills the
    // whole picture.
    EXPECT_EQ(first.kind == "FillRectangle", c.ground) << c.width;
    if (c.ground) {
      EXPECT_EQ(first.state.DrawingColor, c.back) << c.width;
      EXPECT_EQ(first.values, (std::vector<double>{0, 0, 2 * c.width, 60}));
    }
    // The last operation belongs to the frame, so this checks that the frame has the expected line
    // colour.
    EXPECT_EQ(picture.ops.back().state.DrawingColor, c.line) << c.width;
  }
}

}  // namespace
