// The arrow over a filled outline of many thousand points in a real drawing
// window: the hover finds it over its fill and along its edges, a click there
// selects it and one beside it does not, and each pointer move reads a few
// of its edges rather than walking them all.
#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <cmath>

#include "app/AppFixture.h"
#include "core/Module1.h"
#include "core/ToolRecord.h"
#include "core/Tools_Palette.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_Polygon.h"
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
