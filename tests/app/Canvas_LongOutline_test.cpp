// The arrow over a filled outline of many thousand points in a real drawing
// window: the hover finds it over its fill and along its edges, a click there
// selects it and one beside it does not, and each pointer move reads a few
// of its edges rather than walking them all.
#include <gtest/gtest.h>

#include <QtGui/QBackingStore>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <cmath>
#include <cstdint>

#include "app/AppFixture.h"
#include "core/Module1.h"
#include "core/ToolRecord.h"
#include "core/Tools_Palette.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_Polygon.h"
#include "platform/Graphics.h"
#include "support/Building.h"

namespace {

class CanvasLongOutline : public DrawingAppFixture {
 protected:
  QPoint Px(double x, double y) const {
    const QPoint canvas(
        static_cast<int>(std::lround((x + doc->display.deltax) * doc->display.Coef_Zoom)),
        static_cast<int>(std::lround((y + doc->display.deltay) * doc->display.Coef_Zoom)));
    return window->canvas()->mapTo(window, canvas);
  }
  void Click(QPoint at) {
    services->ticks += 60;
    QTest::mousePress(Win(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(Win(), Qt::LeftButton, {}, at);
  }
};

}  // namespace

TEST_F(CanvasLongOutline, TheHoverAndTheClickFindAHatchOfThousandsOfSidesReadingAFewEdges) {
  Module1::fl_AttirExt = Module1::fl_AttirCentre = true;
  Module1::fl_AttirGrille = Module1::fl_AttirInters = false;
  // A row of 4 000 half circles of radius 10 below y = 200, four chords
  // each, closed by the straight side back: 16 002 points.
  auto hatch = Ref<Objet_Polygon>::make();
  CheckedArray<double> xs, ys;
  const double r = 10, x0 = 20, y0 = 200;
  const int sides = 4000;
  for (int s = 0; s < sides; ++s)
    for (int j = 0; j < 4; ++j) {
      const double a = M_PI - M_PI * j / 4;
      xs.Append(x0 + 2 * r * s + r + r * std::cos(a));
      ys.Append(y0 - r * std::sin(a));
    }
  xs.Append(x0 + 2 * r * sides);
  ys.Append(y0);
  xs.Append(x0);
  ys.Append(y0);
  hatch->LPointsX = xs;
  hatch->LPointsY = ys;
  doc->drawing.Actif_Layer = 0;
  TestSupport::Building(*doc)->Add_StoredObject(hatch, ObjectStyle{});
  hatch->isRempli = true;
  hatch->Num_Layer = 0;
  hatch->Min_Max();
  doc->Hierarchise_Objets(doc->Dim_Liste);
  doc->Everything_Changed();
  window->canvas()->repaint();
  ASSERT_EQ(doc->Dim_Liste, 1);
  ASSERT_TRUE(hatch->Clic_On(x0 + 7 * r, y0 - r / 2, 1));
  QTest::keyClick(Win(), Qt::Key_Escape);
  ASSERT_EQ(Tool::Number(Module1::mTools_Palette->Tool_Selected), 0);

  // Over the fill of half circles along the row, then above the row, where
  // nothing is.
  const long edges = hatch->LPointsX.LastIndex();
  for (const int s : {3, 7, 12, 20}) {
    SCOPED_TRACE(testing::Message() << "half circle " << s);
    const double cx = x0 + 2 * r * s + r;
    QTest::mouseMove(Win(), Px(cx - 1, y0 - r / 2));
    const std::int64_t before = Geometrie::Polygon_Edges_Read;
    QTest::mouseMove(Win(), Px(cx, y0 - r / 2));
    EXPECT_EQ(doc->snap.Last_Attirant, 1);
    // The first move made the search: the later ones read a few edges.
    if (s != 3) {
      EXPECT_LT(Geometrie::Polygon_Edges_Read - before, edges / 8);
    }
    Click(Px(cx, y0 - r / 2));
    EXPECT_EQ(doc->NbSelected, 1);
    QTest::mouseMove(Win(), Px(cx, y0 + 30));
    const std::int64_t away = Geometrie::Polygon_Edges_Read;
    QTest::mouseMove(Win(), Px(cx + 1, y0 + 30));
    EXPECT_EQ(doc->snap.Last_Attirant, 0);
    EXPECT_LT(Geometrie::Polygon_Edges_Read - away, edges / 8);
    Click(Px(cx + 1, y0 + 30));
    EXPECT_EQ(doc->NbSelected, 0);
  }
}

// The highlight band of an outline of scattered points under the pointer is
// thousands of large translucent pieces, each of which the raster engine
// would hand to its threads and wait for: the canvas draws them in a few
// batches, into the window's own pixels within the part painted, the
// pixels those of the pieces drawn one by one.
TEST_F(CanvasLongOutline, TheBandOfAScatteredOutlineUnderThePointerIsDrawnInAFewBatches) {
  Module1::fl_AttirExt = Module1::fl_AttirCentre = true;
  Module1::fl_AttirGrille = Module1::fl_AttirInters = false;
  doc->file.w_Data_Prefs->fl_HighlightObjects = true;
  auto outline = Ref<Objet_Polygon>::make();
  CheckedArray<double> xs, ys;
  std::uint32_t seed = 7;
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<double>(seed >> 8) / (1u << 24);
  };
  const int points = 4000;
  for (int k = 0; k < points; ++k) {
    xs.Append(40 + 300 * next());
    ys.Append(40 + 300 * next());
  }
  outline->LPointsX = xs;
  outline->LPointsY = ys;
  doc->drawing.Actif_Layer = 0;
  TestSupport::Building(*doc)->Add_StoredObject(outline, ObjectStyle{});
  outline->Ep_Trait = 3;
  outline->Num_Layer = 0;
  outline->Min_Max();
  doc->Hierarchise_Objets(doc->Dim_Liste);
  doc->Everything_Changed();
  QTest::keyClick(Win(), Qt::Key_Escape);
  ASSERT_EQ(Tool::Number(Module1::mTools_Palette->Tool_Selected), 0);
  // Onto the middle of an edge.
  const double mx = (xs[100] + xs[101]) / 2, my = (ys[100] + ys[101]) / 2;
  QTest::mouseMove(Win(), Px(mx + 2, my + 2));
  QTest::mouseMove(Win(), Px(mx, my));
  ASSERT_EQ(doc->snap.Last_Attirant, 1);
  ASSERT_TRUE(doc->snap.Fl_HoverShown);

  QWidget* canvas = window->canvas();
  // What the canvas shows in the window's own pixels, the paint asked of a
  // part of it (the window's image holds the menu bar and the rulers too).
  const auto painted = [&](bool batched, std::int64_t& batches, std::int64_t& pieces) {
    const bool before = Graphics::Batch_Translucent;
    Graphics::Batch_Translucent = batched;
    const std::int64_t b0 = Graphics::Batches_Drawn(), p0 = Graphics::Strokes_Batched();
    canvas->repaint(QRect(10, 20, canvas->width() - 30, canvas->height() - 40));
    batches = Graphics::Batches_Drawn() - b0;
    pieces = Graphics::Strokes_Batched() - p0;
    Graphics::Batch_Translucent = before;
    auto* image = dynamic_cast<QImage*>(window->backingStore()->paintDevice());
    if (!image) return QImage();
    const double k = image->devicePixelRatio();
    const QPoint at = canvas->mapTo(window, QPoint(0, 0)) * k;
    return image->copy(QRect(at, canvas->size() * k));
  };
  std::int64_t alone = 0, aloneBatched = 0, batches = 0, batched = 0;
  const QImage oneByOne = painted(false, alone, aloneBatched);
  const QImage together = painted(true, batches, batched);
  ASSERT_FALSE(oneByOne.isNull());
  EXPECT_EQ(aloneBatched, 0);
  EXPECT_EQ(together, oneByOne);
  // Most of the 4 000 pieces, 1 024 a batch at most.
  EXPECT_GT(batched, points / 2);
  EXPECT_LE(batches, 8);
  // The band is there, green over the outline.
  int lit = 0;
  for (int y = 0; y < together.height(); y += 7)
    for (int x = 0; x < together.width(); x += 7) {
      const QColor c = together.pixelColor(x, y);
      lit += c.green() > c.red() + 60;
    }
  EXPECT_GT(lit, 100);
  EXPECT_FALSE(Crashed());
}
