// The spline and the Bezier curve drawn on a real canvas as the user guide
// tells: the first side dragged, each further point clicked, a double click
// at the last; plain clicks from the start make nothing. With the grid snap
// on, a polygon's corners land on the grid and a Bezier curve's anchors
// where the pointer is.
#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <cmath>
#include <vector>

#include "app/AppFixture.h"
#include "core/Module1.h"
#include "core/Tools_Palette.h"
#include "objects/Objet_Bezier.h"

namespace {

class SplineBezierApp : public DrawingAppFixture {
 protected:
  void SetUp() override {
    DrawingAppFixture::SetUp();
    if (HasFatalFailure()) return;
    Module1::fl_AttirExt = Module1::fl_AttirCentre = Module1::fl_AttirInters = false;
    Module1::fl_AttirPerp = Module1::fl_AttirTang = false;
    Module1::fl_AttirGrille = false;
    Module1::fl_SelectOneTime = false;
    Module1::fl_ClicClic = false;
  }
  QPoint Px(QPoint p) const { return window->canvas()->mapTo(window, p); }
  void Click(QPoint p, int ticks = 60) {
    QTest::mouseMove(Win(), Px(p + QPoint(-5, -5)));
    QTest::mouseMove(Win(), Px(p));
    services->ticks += ticks;
    QTest::mousePress(Win(), Qt::LeftButton, {}, Px(p));
    QTest::mouseRelease(Win(), Qt::LeftButton, {}, Px(p));
  }
  // The points clicked, the first side dragged or clicked, and a double
  // click at the last.
  void Draw(Tool::Id tool, const std::vector<QPoint>& points, bool dragFirst) {
    Module1::mTools_Palette->DoSelectTools(tool);
    std::size_t next = 0;
    if (dragFirst) {
      const QPoint a = points[0], b = points[1];
      services->ticks += 60;
      QTest::mousePress(Win(), Qt::LeftButton, {}, Px(a));
      for (int i = 1; i <= 6; ++i) QTest::mouseMove(Win(), Px(a + (b - a) * i / 6));
      QTest::mouseRelease(Win(), Qt::LeftButton, {}, Px(b));
      next = 2;
    }
    for (; next < points.size(); ++next) Click(points[next]);
    Click(points.back(), 5);  // the second click of a double click
  }
  // The points a shape keeps: a Bezier curve's anchors, another's vertices.
  static std::vector<QPointF> Points(const Ref<Objet_Dessin>& o) {
    std::vector<QPointF> out;
    if (const Ref<Objet_Bezier> curve = o.as<Objet_Bezier>())
      for (long i = 1; i <= curve->mPtsX.LastIndex(); i += 3)
        out.emplace_back(curve->mPtsX[i], curve->mPtsY[i]);
    else
      for (long i = 0; i <= o->LPointsX.LastIndex(); ++i)
        out.emplace_back(o->LPointsX[i], o->LPointsY[i]);
    return out;
  }
};

TEST_F(SplineBezierApp, TheFirstSideIsDraggedAndPlainClicksMakeNothing) {
  const std::vector<QPoint> at = {{101, 101}, {203, 151}, {302, 99}, {402, 203}};
  for (const Tool::Id tool : {Tool::Spline, Tool::Bezier}) {
    SCOPED_TRACE(Tool::Number(tool));
    const std::int64_t before = doc->Dim_Liste;
    Draw(tool, at, false);
    EXPECT_EQ(doc->Dim_Liste, before);
    EXPECT_EQ(Module1::mTools_Palette->Tool_Selected, Tool::Arrow);

    Draw(tool, at, true);
    ASSERT_EQ(doc->Dim_Liste, before + 1);
    EXPECT_EQ(Module1::mTools_Palette->Tool_Selected, tool);
    const std::vector<QPointF> kept = Points(doc->Liste_Objet[doc->Dim_Liste]);
    ASSERT_EQ(kept.size(), at.size());
    for (std::size_t i = 0; i < at.size(); ++i) EXPECT_EQ(kept[i], QPointF(at[i])) << i;
  }
  EXPECT_FALSE(Crashed());
}

TEST_F(SplineBezierApp, TheGridHoldsAPolygonsCornersNotABezierCurvesAnchors) {
  Module1::fl_AttirGrille = true;
  const double g = doc->file.w_Data_Prefs->pas_Grille;
  auto onGrid = [&](QPointF p) {
    return std::abs(p.x() / g - std::round(p.x() / g)) < 1e-9 &&
           std::abs(p.y() / g - std::round(p.y() / g)) < 1e-9;
  };
  Draw(Tool::Polygon, {{101, 101}, {203, 151}, {302, 99}}, true);
  for (const QPointF& p : Points(doc->Liste_Objet[doc->Dim_Liste])) EXPECT_TRUE(onGrid(p));
  const std::vector<QPoint> at = {{101, 301}, {203, 351}, {302, 299}};
  Draw(Tool::Bezier, at, true);
  const std::vector<QPointF> anchors = Points(doc->Liste_Objet[doc->Dim_Liste]);
  ASSERT_EQ(anchors.size(), at.size());
  for (std::size_t i = 0; i < at.size(); ++i) EXPECT_EQ(anchors[i], QPointF(at[i])) << i;
  EXPECT_FALSE(Crashed());
}

}  // namespace
