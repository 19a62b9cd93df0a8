// The live previews of the dimension being placed, drawn on a recording
// surface: the lines each draws for a pointer position (read back in
// drawing units), and that painting them changes nothing of the drawing.
#include <gtest/gtest.h>

#include <cmath>

#include "DimensionFixture.h"
#include "core/ToolId.h"
#include "document/CanvasRenderer.h"
#include "geometry/Geometrie.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "support/Building.h"
#include "tools/DimensionSupport.h"

namespace {

using Lines = std::vector<std::array<double, 4>>;

// Each test brings a dimension to the pending state through the base class's gestures (Use, Base,
// Place, Press), then calls a Dessine_..._Temp function directly with a pointer position of its
// own. Drawing therefore runs without a pointer move before it, which lets the tests tell apart
// what a move changes and what painting changes.
class DimensionPreviews : public DimensionTest {
 protected:
  // The straight lines drawn on the surface, in drawing units, rounded to
  // a millionth.
  Lines LinesOf(const RecordingGraphics& g) const {
    Lines v;
    // Inverts the canvas mapping, canvas = (drawing + delta) × zoom: with a delta of 100 and a
    // zoom of 2, canvas 360 gives 360 / 2 - 100 = 80. The rounding absorbs floating-point noise,
    // so the tables below can be compared with exact equality.
    auto back = [&](double c, double delta) {
      return std::round((c / d->display.Coef_Zoom - delta) * 1e6) / 1e6;
    };
    for (const Graphics::Op& op : g.ops) {
      // Operations of other kinds are dropped, so an index into the result counts straight lines
      // only, in the order they were drawn.
      if (op.kind != "DrawLine") continue;
      v.push_back({back(op.values[0], d->display.deltax), back(op.values[1], d->display.deltay),
                   back(op.values[2], d->display.deltax), back(op.values[3], d->display.deltay)});
    }
    return v;
  }
  // A new surface for each call keeps the lines of one pointer position apart from those of the
  // next.
  Lines Single(double x, double y) const {
    RecordingGraphics g;
    Dimension::Dessine_CoteS_Temp(*d, g, x, y);
    return LinesOf(g);
  }
  Lines Chain(double x, double y) const {
    RecordingGraphics g;
    Dimension::Dessine_CoteM_Temp(*d, g, x, y);
    return LinesOf(g);
  }
  // When fixed, an extension line has a set length, 15 units on one side of the dimension line and
  // 5 on the other. When not fixed, it starts at the measured point and ends 5 past the dimension
  // line.
  void Fixed(bool fixed) { d->file.w_Data_Cote->Cote_L2Fixed = fixed; }
};

TEST_F(DimensionPreviews, TheSingleDimensionFollowsThePointer) {
  struct Case {
    const char* name;
    bool fixed;
    double ax, ay, bx, by, x, y;
    Lines lines;
  };
  // In each row the dimension line comes first, then the extension lines at A and at B. In the
  // aligned row the base is 50 long with direction (0.6, 0.8) and normal (-0.8, 0.6). The pointer
  // (-25, 50) lies 20 + 30 = 50 along that normal, so A's end moves to (-40, 30). Its extension
  // runs from 5 beyond, (-44, 33), to 15 back, (-28, 21).
  const Case cases[] = {
      {"horizontal, below",
       true,
       0,
       0,
       100,
       50,
       50,
       80,
       {{0, 80, 100, 80}, {0, 85, 0, 65}, {100, 85, 100, 65}}},
      {"horizontal, above",
       true,
       0,
       0,
       100,
       50,
       50,
       -30,
       {{0, -30, 100, -30}, {0, -35, 0, -15}, {100, -35, 100, -15}}},
      {"inside, nearer a horizontal side, A the top-left corner",
       true,
       0,
       0,
       100,
       50,
       40,
       20,
       {{0, 20, 100, 20}, {0, 25, 0, 5}, {100, 35, 100, 15}}},
      {"inside, A the bottom-left corner",
       true,
       0,
       50,
       100,
       0,
       40,
       20,
       {{0, 20, 100, 20}, {0, 15, 0, 35}, {100, 25, 100, 5}}},
      {"horizontal, not fixed, at A's height",
       false,
       0,
       0,
       100,
       50,
       50,
       0,
       {{0, 0, 100, 0}, {0, 0, 0, 5}, {100, 50, 100, -5}}},
      {"vertical, right of the box",
       true,
       0,
       0,
       100,
       50,
       130,
       20,
       {{130, 0, 130, 50}, {115, 0, 135, 0}, {115, 50, 135, 50}}},
      {"vertical, left of the box",
       true,
       0,
       0,
       100,
       50,
       -30,
       20,
       {{-30, 0, -30, 50}, {-35, 0, -15, 0}, {-35, 50, -15, 50}}},
      {"aligned",
       true,
       0,
       0,
       30,
       40,
       -25,
       50,
       {{-40, 30, -10, 70}, {-44, 33, -28, 21}, {-14, 73, 2, 61}}},
      {"a vertical base line, the pointer beyond it and off it: nothing",
       true,
       0,
       0,
       0,
       100,
       20,
       150,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Use(Tool::DimensionSingle);
    Fixed(c.fixed);
    Base(c.ax, c.ay, c.bx, c.by);
    // Without a pending dimension the last case, which expects no lines, would pass for the wrong
    // reason.
    ASSERT_TRUE(Dimension::Shown(*d).Fl_CoteS);
    EXPECT_EQ(Single(c.x, c.y), c.lines);
    Escape();  // nothing placed
  }
}

TEST_F(DimensionPreviews, ExtensionLinesGrowWithTheZoom) {
  Use(Tool::DimensionSingle);
  Base(0, 0, 100, 50);
  // The zoom changes only after the base is given, so the gestures run at the earlier zoom and the
  // drawing alone meets the new one.
  d->display.Coef_Zoom = 2;
  RecordingGraphics g;
  Dimension::Dessine_CoteS_Temp(*d, g, 50, 80);
  // Stops the test before the indexing below can run past the recorded operations: 0 is the
  // dimension line, 1 the first extension line.
  ASSERT_GE(g.ops.size(), 2u);
  // From the line at canvas y (80 + 100) × 2 to 10 canvas units past it.
  EXPECT_EQ(g.ops[1].values[1], (85 + kScroll) * 2);
  // The overshoot is 5 drawing units, hence 5 × 2 = 10 on the canvas.
  EXPECT_EQ(g.ops[1].values[1] - g.ops[0].values[1], 10);
}

TEST_F(DimensionPreviews, IsometricPreviewsRunAlongTheAxesAndNotAlongX) {
  d->file.w_Data_Prefs->fl_Grid_Isometric = true;
  // The angle is 30 degrees in radians. Moving the vertical base 40 to the right along that axis
  // also moves it 40 × tan 30°, about 23.09, in y.
  const double t = std::tan(0.5235987756), c = std::cos(0.5235987756);
  const double s = std::sin(0.5235987756);
  Use(Tool::DimensionSingle);
  Base(0, 0, 0, 60);
  const Lines lines = Single(40, 50);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NEAR(lines[0][1], 40 * t, 1e-6);
  EXPECT_NEAR(lines[0][3], 60 + 40 * t, 1e-6);
  // The 15 back and 5 beyond are measured along the slanted axis, so x takes the cosine share and
  // y the sine share.
  EXPECT_NEAR(lines[1][0], 40 - 15 * c, 1e-6);
  EXPECT_NEAR(lines[1][3], 40 * t + 5 * s, 1e-6);
  // The pointer's move keeps the sides the placing press takes.
  Hover(-40, 10);
  EXPECT_EQ(Dimension::Shown(*d).sensx, -1);
  EXPECT_EQ(Dimension::Shown(*d).sensy, -1);
  Escape();
  Use(Tool::DimensionSingle);
  Base(0, 0, 100, 0);
  EXPECT_TRUE(Single(50, 40).empty());
}

// A link draws two lines: the dimension line, from the chain's last end to the pointer, and one
// extension line at the pointer's end. The dimension line stays on the chain's own line wherever
// the pointer is, while the 15-unit part of a fixed extension line turns to the pointer's side:
// for a chain at x = -10, from -25 to -5 with the pointer at -30, and from -15 to 5 with it at 30.
TEST_F(DimensionPreviews, TheNextLinkOfAChain) {
  struct Case {
    const char* name;
    bool fixed;
    double ax, ay, bx, by, px, py;  // the first link's base and placing point
    double x, y;                    // the pointer
    Lines lines;
  };
  const Case cases[] = {
      {"vertical, fixed, pointer left of the chain",
       true,
       0,
       0,
       0,
       50,
       -10,
       25,
       -30,
       80,
       {{-10, 50, -10, 80}, {-25, 80, -5, 80}}},
      {"vertical, fixed, pointer right of it",
       true,
       0,
       0,
       0,
       50,
       -10,
       25,
       30,
       80,
       {{-10, 50, -10, 80}, {-15, 80, 5, 80}}},
      {"vertical, not fixed, pointer on the chain's line",
       false,
       0,
       0,
       0,
       50,
       -10,
       25,
       -10,
       80,
       {{-10, 50, -10, 80}, {-10, 80, -5, 80}}},
      {"horizontal, nearer A: still from B on the plain grid",
       true,
       0,
       0,
       50,
       0,
       25,
       10,
       -20,
       30,
       {{50, 10, -20, 10}, {-20, 5, -20, 25}}},
  };
  // Chosen once for all cases: the Escape ending each round must leave the tool able to take the
  // next base, which the assertion on Fl_CoteM confirms.
  Use(Tool::DimensionMultiple);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixed(c.fixed);
    Base(c.ax, c.ay, c.bx, c.by);
    Place(c.px, c.py);
    ASSERT_TRUE(Dimension::Shown(*d).Fl_CoteM);
    ASSERT_FALSE(Dimension::Shown(*d).Fl_CoteS);
    d->Deselect_All(false);  // only the preview's own lines are drawn
    EXPECT_EQ(Chain(c.x, c.y), c.lines);
    Escape();
  }
}

TEST_F(DimensionPreviews, AnIsometricChainTurnsToThePointersEndAtTheMoveNotThePaint) {
  d->file.w_Data_Prefs->fl_Grid_Isometric = true;
  Use(Tool::DimensionMultiple);
  Base(0, 0, 0, 60);
  Place(40, 50);
  ASSERT_TRUE(Dimension::Shown(*d).Fl_CoteM);
  // Copied before any drawing, because the checks below compare the live fields with these earlier
  // values.
  const double y1 = Dimension::Shown(*d).Clic_y1, y2 = Dimension::Shown(*d).Clic_y2;
  // Painting at a pointer nearer the first end exchanges nothing.
  Chain(40, y1 - 30);
  EXPECT_EQ(Dimension::Shown(*d).Clic_y1, y1);
  EXPECT_EQ(Dimension::Shown(*d).Clic_y2, y2);
  // The same pointer position as in the painting above, now sent as a move: the two ends swap
  // their exact values.
  Hover(40, y1 - 30);
  EXPECT_EQ(Dimension::Shown(*d).Clic_y1, y2);
  EXPECT_EQ(Dimension::Shown(*d).Clic_y2, y1);
  // A chain along x has no isometric link to show.
  Escape();
  // The first link along x is placed with the isometric grid off, since with it on such a base has
  // no preview. The grid is turned back on just for the drawing.
  d->file.w_Data_Prefs->fl_Grid_Isometric = false;
  Base(0, 0, 100, 0);
  Place(50, 40);
  d->file.w_Data_Prefs->fl_Grid_Isometric = true;
  d->Deselect_All(false);
  EXPECT_TRUE(Chain(150, 40).empty());
}

TEST_F(DimensionPreviews, RadiusAndDiameter) {
  TestSupport::Building(*d)->Add_Oval(0, 0, 20, 20, ObjectStyle{.width = 1});
  d->Hierarchise_Objets(1);
  Use(Tool::DimensionRadius);
  // The press stays held until the Release at the end, so every drawing below happens in the
  // middle of the drag.
  Press(P(20), P(10));
  ASSERT_TRUE(Dimension::Shown(*d).Fl_CoteRD);
  auto draw = [&](double x, double y) {
    RecordingGraphics g;
    Dimension::Dessine_CoteRD_Temp(*d, g, x, y);
    return LinesOf(g);
  };
  // Outside: the radius, the leader and the shoulder; inside, the radius.
  Lines outside = draw(40, 10);
  // The circle has centre (10, 10) and radius 10. Lines are looked up from the front and from the
  // back, so the checks do not depend on how many others are drawn between.
  EXPECT_EQ(outside.front(), (std::array<double, 4>{10, 10, 20, 10}));
  EXPECT_EQ(outside[outside.size() - 2], (std::array<double, 4>{20, 10, 40, 10}));
  EXPECT_EQ(outside.back(), (std::array<double, 4>{40, 10, 60, 10}));
  const Lines inside = draw(15, 10);
  EXPECT_EQ(inside.front(), (std::array<double, 4>{10, 10, 20, 10}));
  for (const auto& l : inside) EXPECT_LE(l[2], 20 + 1e-6);
  // With this length at 0 the shoulder disappears and the leader becomes the last line.
  d->file.w_Data_Cote->Cote_L4 = 0;
  outside = draw(40, 10);
  EXPECT_EQ(outside.back(), (std::array<double, 4>{20, 10, 40, 10}));
  // Switches the tool directly while the press is held, so the same pending gesture is drawn as a
  // diameter, from x = 0 to x = 20.
  tools.Set_Tool(Tool::DimensionDiameter);
  EXPECT_EQ(draw(40, 10).front(), (std::array<double, 4>{0, 10, 20, 10}));
  Release(P(20), P(10));
}

TEST_F(DimensionPreviews, PaintingAPendingDimensionLeavesTheDrawingAsItWas) {
  // The two lines meet at the origin and serve the angular step, which picks them at (50, 0) and
  // (0, 50). The isometric steps work at x = 200, away from them.
  TestSupport::Building(*d)->Add_Line(0, 0, 100, 0, ObjectStyle{.width = 1});
  TestSupport::Building(*d)->Add_Line(0, 0, 0, 100, ObjectStyle{.width = 1});
  d->Hierarchise_Objets(1);
  CanvasRenderer renderer(*d);
  auto paint = [&] {
    Picture canvas(d->view().CanvasWidth(), d->view().CanvasHeight());
    renderer.Canvas1_Paint(canvas.graphics());
  };
  auto state = [&] {
    // Seventeen significant digits identify a double exactly, so even a change in the last bit
    // alters the text.
    QString s = QString::number(d->Dim_Liste) + " " + QString::number(d->NbSelected);
    for (double v :
         {Dimension::Shown(*d).Clic_x1, Dimension::Shown(*d).Clic_y1, Dimension::Shown(*d).Clic_x2,
          Dimension::Shown(*d).Clic_y2, Dimension::Shown(*d).sensx, Dimension::Shown(*d).sensy})
      s += " " + QString::number(v, 'g', 17);
    // The object list counts from 1 and the points of an object from 0, both up to and including
    // their last index.
    for (std::int64_t i = 1; i <= d->Dim_Liste; ++i)
      for (long k = 0; k <= d->Liste_Objet[i]->LPointsX.LastIndex(); ++k)
        s += " " + QString::number(d->Liste_Objet[i]->LPointsX[k], 'g', 17) + "," +
             QString::number(d->Liste_Objet[i]->LPointsY[k], 'g', 17);
    return s + " " + Saved();
  };
  struct Step {
    const char* name;
    std::function<void()> set;
  };
  // The steps share one drawing and run in order: the second relies on the isometric grid set by
  // the first, and the third turns it off.
  const Step steps[] = {
      {"an isometric single dimension",
       [&] {
         d->file.w_Data_Prefs->fl_Grid_Isometric = true;
         Use(Tool::DimensionSingle);
         Base(200, 0, 200, 60);
       }},
      {"an isometric chain",
       [&] {
         Escape();
         Use(Tool::DimensionMultiple);
         Base(200, 0, 200, 60);
         Place(240, 50);
       }},
      {"an angular dimension",
       [&] {
         Escape();
         d->file.w_Data_Prefs->fl_Grid_Isometric = false;
         Use(Tool::DimensionAngular);
         Base(50, 0, 0, 50);
         ASSERT_TRUE(Dimension::Shown(*d).Fl_Cote_Angulaire);
       }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.set();
    // The pointer moved somewhere else since the last move.
    d->gesture.Pointer.x = 30 + kScroll;
    d->gesture.Pointer.y = -40 + kScroll;
    const QString before = state();
    paint();
    EXPECT_EQ(state(), before);
  }
}

}  // namespace
