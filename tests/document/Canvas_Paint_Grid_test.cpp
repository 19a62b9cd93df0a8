// The grid and the page breaks: density limits, alignment on the user
// origin, and where the page boundaries fall.
#include <algorithm>
#include <limits>
#include <vector>

#include "DrawingFixture.h"
#include "platform/Graphics.h"

namespace {

using CanvasPaintGrid = DrawingTest;

std::vector<const Graphics::Op*> OpsOf(const RecordingGraphics& g, const char* kind) {
  std::vector<const Graphics::Op*> r;
  for (const Graphics::Op& op : g.ops)
    if (op.kind == kind) r.push_back(&op);
  return r;
}

// x of the vertical lines drawn with DrawLine.
std::vector<double> VerticalXs(const RecordingGraphics& g) {
  std::vector<double> xs;
  for (const Graphics::Op* op : OpsOf(g, "DrawLine"))
    if (op->values[0] == op->values[2]) xs.push_back(op->values[0]);
  return xs;
}

void PlainGrid(WDessin& d, double spacing, std::int64_t divisions) {
  Data_Prefs& p = *d.file.w_Data_Prefs;
  p.grid_X = spacing;
  p.grid_Y = spacing;
  p.grid_Divisions = divisions;
  p.fl_Grid_dotted = false;
  p.fl_Grid_Isometric = false;
  d.display.hiDPI_scale = 1;
  d.display.deltax = d.display.deltay = 0;
  d.display.dx_origine = d.display.dy_origine = 0;
}

// A surface that gives up after a number of strokes, so that a paint that
// would never end fails instead.
class CappedGraphics : public Graphics {
 public:
  static constexpr int kCap = 100000;
  CappedGraphics(double width, double height) : Graphics(nullptr, width, height) {
    records_ = true;
  }
  int strokes = 0;

 protected:
  void onDraw(const Op&) override {
    if (++strokes >= kCap) throw OutOfBoundsException();
  }
};

}  // namespace

// An isometric grid of cells far larger than the canvas with the most
// divisions a number can hold (minors 19 pixels apart): the minors that
// show are found, not stepped to, and the runs of rows whose minors all
// miss the canvas are empty without any sum overflowing.
TEST_F(CanvasPaintGrid, TheLargestNumberOfDivisionsPaintsAndEnds) {
  for (const bool anchored : {false, true}) {
    SCOPED_TRACE(anchored);
    Ref<WDessin> d = NewDrawing();
    PlainGrid(*d, 2e20, std::numeric_limits<std::int64_t>::max());
    d->file.w_Data_Prefs->fl_Grid_Isometric = true;
    CappedGraphics g(400, 300);
    d->Dessine_Grid(g, 1, anchored);
    EXPECT_GT(g.strokes, 0);
    EXPECT_LT(g.strokes, CappedGraphics::kCap);
  }
}

TEST_F(CanvasPaintGrid, TooDenseAGridIsLeftOut) {
  Ref<WDessin> d = NewDrawing();
  PlainGrid(*d, 1, 2);
  {
    RecordingGraphics g(nullptr, 300, 200);
    d->Dessine_Grid(g, 29.9);
    EXPECT_TRUE(g.ops.empty());
  }
  RecordingGraphics g(nullptr, 300, 200);
  d->Dessine_Grid(g, 30);
  // Vertical majors i = 0 .. floor(300 / 30) + 1, horizontal j = 0 .. 7,
  // each followed by a dashed minor line (2 on, 10 off) while it falls on
  // the target.
  EXPECT_EQ(VerticalXs(g).size(), 12u);
  EXPECT_EQ(OpsOf(g, "DrawLine").size(), 12u + 8u);
  const auto minors = OpsOf(g, "DrawPath");
  ASSERT_EQ(minors.size(), 10u + 7u);
  EXPECT_EQ(minors[0]->values[0], 15);
  EXPECT_EQ(minors[0]->state.LineDash, (std::vector<double>{2, 10}));
  EXPECT_EQ(g.state().PenSize, 1);
  EXPECT_TRUE(g.state().LineDash.empty());
}

TEST_F(CanvasPaintGrid, MinorLinesNeedDivisionsAndRoom) {
  struct Case {
    double zoom;
    std::int64_t divisions;
    std::size_t minors;
  };
  // Divisions 1 or 0, or minor spacing under 10 pixels: majors only.
  for (const Case& c :
       {Case{30, 1, 0}, Case{30, 0, 0}, Case{30, 4, 0}, Case{40, 4, 2 * (3 + 3 + 2)}}) {
    Ref<WDessin> d = NewDrawing();
    PlainGrid(*d, 1, c.divisions);
    RecordingGraphics g(nullptr, 100, 100);
    d->Dessine_Grid(g, c.zoom);
    EXPECT_EQ(OpsOf(g, "DrawPath").size(), c.minors) << c.zoom << " " << c.divisions;
  }
}

TEST_F(CanvasPaintGrid, MajorLinesPassThroughTheUserOriginAndFollowTheScroll) {
  Ref<WDessin> d = NewDrawing();
  PlainGrid(*d, 1, 1);
  d->display.dx_origine = 7.5;
  RecordingGraphics g(nullptr, 300, 200);
  d->Dessine_Grid(g, 30);
  std::vector<double> xs = VerticalXs(g);
  EXPECT_NE(std::find(xs.begin(), xs.end(), 225.0), xs.end());
  EXPECT_EQ(xs.front(), 15);
  // Scrolling by one whole spacing leaves the lines where they were.
  d->display.deltax = -1;
  RecordingGraphics h(nullptr, 300, 200);
  d->Dessine_Grid(h, 30);
  EXPECT_EQ(VerticalXs(h).front(), 15);
}

TEST_F(CanvasPaintGrid, AnIsometricGridDrawsSlopingPairs) {
  Ref<WDessin> d = NewDrawing();
  PlainGrid(*d, 1, 1);
  d->file.w_Data_Prefs->fl_Grid_Isometric = true;
  d->file.w_Data_Prefs->fl_Grid_dotted = true;
  RecordingGraphics g(nullptr, 300, 200);
  d->Dessine_Grid(g, 60);
  // Dotted majors are one-segment paths dashed 5 on, 20 off.
  const auto paths = OpsOf(g, "DrawPath");
  ASSERT_FALSE(paths.empty());
  EXPECT_EQ(paths[0]->state.LineDash, (std::vector<double>{5, 20}));
  EXPECT_TRUE(OpsOf(g, "DrawLine").empty());
}

TEST_F(CanvasPaintGrid, PageBoundariesAndClosingEdges) {
  struct Case {
    std::int64_t width;
    std::vector<double> xs;
  };
  for (const Case& c :
       {Case{1190, {0, 595, 1190}}, Case{1200, {0, 595, 1190, 1200}}, Case{500, {0, 500}}}) {
    Ref<WDessin> d = NewDrawing();
    d->display.hiDPI_scale = 1;
    d->display.Coef_Zoom = 1;
    d->display.deltax = d->display.deltay = 0;
    d->display.PageW = 595;
    d->display.PageH = 842;
    d->display.Largeur_Dessin_initiale = d->display.Largeur_Dessin = c.width;
    d->display.Hauteur_Dessin_initiale = d->display.Hauteur_Dessin = 500;
    RecordingGraphics g(nullptr, 2000, 1000);
    d->Dessine_PageBreak(g, 1);
    EXPECT_EQ(VerticalXs(g), c.xs) << c.width;
    const auto lines = OpsOf(g, "DrawLine");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0]->state.PenSize, 2);
    EXPECT_EQ(lines[0]->state.DrawingColor, QColor(127, 127, 127));
    EXPECT_EQ(g.state().PenSize, 1);
  }
}

TEST_F(CanvasPaintGrid, PageBreaksOffTheCanvasOrWithoutAPageSize) {
  Ref<WDessin> d = NewDrawing();
  d->display.hiDPI_scale = 2;
  d->display.Largeur_Dessin_initiale = d->display.Largeur_Dessin = 1200;
  d->display.Hauteur_Dessin_initiale = d->display.Hauteur_Dessin = 800;
  d->display.PageW = 0;
  d->display.PageH = 842;
  {
    RecordingGraphics g(nullptr, 3000, 3000);
    d->Dessine_PageBreak(g, 7);
    ASSERT_EQ(g.ops.size(), 1u);
    EXPECT_EQ(g.ops[0].kind, "DrawRectangle");
    EXPECT_EQ(g.ops[0].values, (std::vector<double>{0, 0, 2400, 1600}));
    EXPECT_EQ(g.ops[0].state.PenSize, 4);
  }
  // Scrolled past the first page's left edge: that line goes, and the
  // horizontal lines still start at its negative position.
  d->display.hiDPI_scale = 1;
  d->display.PageW = 595;
  d->display.deltax = -10;
  d->display.deltay = 0;
  RecordingGraphics g(nullptr, 2000, 2000);
  d->Dessine_PageBreak(g, 1);
  EXPECT_EQ(VerticalXs(g), (std::vector<double>{585, 1180, 1190}));
  const auto lines = OpsOf(g, "DrawLine");
  EXPECT_EQ(lines.back()->values[0], -10);
}

TEST_F(CanvasPaintGrid, ATinyPageSizeDrawsEachPixelColumnOnce) {
  Ref<WDessin> d = NewDrawing();
  d->display.hiDPI_scale = 1;
  d->display.deltax = d->display.deltay = 0;
  d->display.Largeur_Dessin_initiale = d->display.Largeur_Dessin = 300;
  d->display.Hauteur_Dessin_initiale = d->display.Hauteur_Dessin = 100;
  d->display.PageW = 1e-12;
  d->display.PageH = 1e9;
  RecordingGraphics g(nullptr, 400, 200);
  d->Dessine_PageBreak(g, 1);
  std::vector<double> xs = VerticalXs(g);
  // Columns 0 .. 299 for the pages, and the closing edge at 300.
  ASSERT_EQ(xs.size(), 301u);
  EXPECT_EQ(xs[0], 0);
  EXPECT_EQ(xs[299], 299);
  EXPECT_EQ(xs[300], 300);
}

// Spacings and divisions far beyond the canvas (a damaged file's, or what
// the preferences window takes) draw only the lines that show: the paint
// ends at once, whatever the counts.
TEST_F(CanvasPaintGrid, HugeSpacingsAndDivisionsDrawOnlyTheVisibleLines) {
  struct Case {
    double spacing;
    std::int64_t divisions;
  };
  for (const Case& c : {Case{1e20, 1000000000000000}, Case{1e308, 9223372036854775807},
                        Case{1e6, 9223372036854775807}, Case{3e6, 100000}}) {
    for (const bool iso : {false, true}) {
      for (const bool anchored : {false, true}) {
        SCOPED_TRACE(testing::Message()
                     << c.spacing << " " << c.divisions << " " << iso << " " << anchored);
        Ref<WDessin> d = NewDrawing();
        PlainGrid(*d, c.spacing, c.divisions);
        d->file.w_Data_Prefs->fl_Grid_Isometric = iso;
        d->display.deltax = -123456.5;
        d->display.deltay = -98765.25;
        RecordingGraphics g(nullptr, 300, 200);
        d->Dessine_Grid(g, 1, anchored);
        EXPECT_LE(g.ops.size(), 600u);
      }
    }
  }
  // Minors 10 pixels apart still show, from the canvas's near edge on.
  Ref<WDessin> d = NewDrawing();
  PlainGrid(*d, 1e6, 100000);
  d->display.deltax = -500000;
  RecordingGraphics g(nullptr, 300, 200);
  d->Dessine_Grid(g, 1, true);
  EXPECT_GE(OpsOf(g, "DrawPath").size(), 30u);
}
