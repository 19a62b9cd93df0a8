// The LWPOLYLINE readers through whole imports: straight runs as polygons,
// bulged segments as arcs after the run before them, closing, slots and
// circles, mirroring, the block twin, and damaged input.
#include <gtest/gtest.h>

#include <cmath>

#include "dxf/DXF_Module.h"
#include "dxf/DxfImportFixture.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Polygon.h"

using namespace DXF_Module;

namespace {

// An LWPOLYLINE: its vertices with their bulges, flags and other groups.
QByteArray LW(std::initializer_list<std::array<double, 3>> vertices, int flags = 0,
              std::initializer_list<std::pair<int, QByteArray>> groups = {}) {
  // Each vertex is x, y and bulge. A bulge is the tangent of a quarter of the arc's angle: 0 is a
  // straight segment, 1 a half circle, and a positive one runs counter-clockwise.
  Dxf f;
  f.Pair(0, "LWPOLYLINE").Pair(100, "AcDbEntity").Pair(8, "0").Pair(100, "AcDbPolyline");
  f.Pair(90, QByteArray::number(static_cast<int>(vertices.size())));
  f.Pair(70, QByteArray::number(flags));
  // These follow the fixed groups, so a layer given here is a second group 8, and the tests count
  // on the later one winning.
  for (const auto& [code, value] : groups) f.Pair(code, value);
  for (const auto& v : vertices) {
    f.Pair(10, v[0]).Pair(20, v[1]);
    if (v[2] != 0) f.Pair(42, v[2]);
  }
  return f.Text();
}

class DxfLWPolyline : public DxfImport {};

}  // namespace

TEST_F(DxfLWPolyline, AClosedRectangleIsOneClosedPolygonWithTheEntitysWidth) {
  // Flag 1 closes the polyline, which the polygon shows by repeating its first point: four
  // vertices give five points. A y of 5 in the file is -5 in the drawing.
  WDessin* d = Import(LW({{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {0, 5, 0}}, 1, {{370, "25"}}));
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->Dim_Liste, 1);
  // Liste_Objet is counted from 1, so the only object is at 1, not 0.
  const auto* p = dynamic_cast<const Objet_Polygon*>(d->Liste_Objet[1].get());
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->LPointsX.Count(), 5);
  const double ys[] = {0, 0, -5, -5, 0}, xs[] = {0, 10, 10, 0, 0};
  for (long k = 0; k < 5; ++k) {
    EXPECT_EQ(X(p->LPointsX[k]), xs[k]);
    EXPECT_EQ(Y(p->LPointsY[k]), ys[k]);
  }
  // Group 370 is in hundredths of a millimetre: 0.25 * 72 / 25.4 = 0.709 points, kept as 0.71.
  EXPECT_DOUBLE_EQ(p->Ep_Trait, 0.71);
  EXPECT_EQ(p->Max_x - p->Min_x, 10);
  EXPECT_FALSE(Crashed());
}

TEST_F(DxfLWPolyline, RunsAndArcsComeInTheOrderOfTheSegments) {
  // Polygon of vertices 0 and 1, the arc 1-2, polygon of 2 and 3.
  WDessin* d = Import(LW({{0, 0, 0}, {10, 0, 0.5}, {20, 0, 0}, {30, 0, 0}}, 0, {{8, "DASH"}}));
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->Dim_Liste, 3);
  const auto all = Objects(*d);
  ASSERT_NE(dynamic_cast<const Objet_Polygon*>(all[0]), nullptr);
  // Vertex 1 ends this run and starts the arc as well, so neighbouring objects share their end
  // points.
  EXPECT_EQ(all[0]->LPointsX.Count(), 2);
  const auto* arc = dynamic_cast<const Objet_Arc*>(all[1]);
  ASSERT_NE(arc, nullptr);
  // In a drawing's arc, LPointsY[1] is the start angle and LPointsX[2] the sweep from it, both in
  // degrees.
  const auto [sx, sy] = ArcPoint(*arc, arc->LPointsY[1]);
  const auto [mx, my] = ArcPoint(*arc, arc->LPointsY[1] + arc->LPointsX[2] / 2);
  const auto [ex, ey] = ArcPoint(*arc, arc->LPointsY[1] + arc->LPointsX[2]);
  EXPECT_NEAR(sx, 10, 1e-9);
  EXPECT_NEAR(sy, 0, 1e-9);
  // Counter-clockwise in the file: below the chord there, above it here.
  EXPECT_NEAR(mx, 15, 1e-9);
  // An arc rises bulge * chord / 2 from its chord: 0.5 * 10 / 2 = 2.5.
  EXPECT_NEAR(my, 2.5, 1e-9);
  EXPECT_NEAR(ex, 20, 1e-9);
  EXPECT_NEAR(ey, 0, 1e-9);
  ASSERT_NE(dynamic_cast<const Objet_Polygon*>(all[2]), nullptr);
  EXPECT_EQ(X(all[2]->LPointsX[1]), 30);
  // Everything on the layer, dashed as the layer is.
  for (const Objet_Dessin* o : all) {
    EXPECT_EQ(o->Num_Layer, LayerOf(*d, "DASH"));
    EXPECT_TRUE(o->isPointille);
    EXPECT_EQ(o->CLine, 3);
  }
  EXPECT_FALSE(Crashed());
}

TEST_F(DxfLWPolyline, SlotsAreHalfCirclesAndAClosedPairOfThemOneCircle) {
  {
    // Segments 0-1 and 2-3 have bulge 1, so 4 * atan(1) = 180 degrees each. The straight side 1-2
    // and the closing side 3-0 bring the count to four objects.
    WDessin* d = Import(LW({{0, 5, 1}, {0, 0, 0}, {10, 0, 1}, {10, 5, 0}}, 1));
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->Dim_Liste, 4);
    int halves = 0;
    for (const Objet_Dessin* o : Objects(*d))
      if (dynamic_cast<const Objet_Arc*>(o) && std::abs(std::abs(o->LPointsX[2]) - 180) < 1e-9)
        ++halves;
    EXPECT_EQ(halves, 2);
    CloseDrawings();
  }
  // Two half circles turning the same way close into a full circle, whichever way that is.
  for (const double b : {1.0, -1.0}) {
    WDessin* d = Import(LW({{0, 0, b}, {0, 6, b}}, 1));
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->Dim_Liste, 1);
    EXPECT_NE(dynamic_cast<const Objet_Oval*>(d->Liste_Objet[1].get()), nullptr);
    CloseDrawings();
  }
  EXPECT_FALSE(Crashed());
}

TEST_F(DxfLWPolyline, ANegativeExtrusionMirrorsPolygonsAndArcsAlike) {
  WDessin* d = Import(LW({{1, 0, 0}, {3, 0, 0.5}, {5, 0, 0}}, 0, {{230, "-1"}}));
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->Dim_Liste, 2);
  const auto all = Objects(*d);
  EXPECT_EQ(X(all[0]->LPointsX[0]), -1);
  const auto* arc = dynamic_cast<const Objet_Arc*>(all[1]);
  ASSERT_NE(arc, nullptr);
  const auto [mx, my] = ArcPoint(*arc, arc->LPointsY[1] + arc->LPointsX[2] / 2);
  // The arc from 3 to 5 has its middle at (4, -0.5) in the file. The extrusion negates x and the
  // downward axis negates y, which gives (-4, 0.5).
  EXPECT_NEAR(mx, -4, 1e-9);
  EXPECT_NEAR(my, 0.5, 1e-9);
  EXPECT_FALSE(Crashed());
}

TEST_F(DxfLWPolyline, InABlockTheArcKeepsCentreRadiusAndEndsAndInsertsLikeTheDrawingsOwn) {
  Dxf block;
  block.Pair(0, "BLOCK").Pair(8, "0").Pair(2, "B").Pair(70, "0").Pair(10, "0").Pair(20, "0");
  block.Raw(LW({{0, 0, 0.5}, {10, 0, 0}}));
  block.Pair(0, "ENDBLK");

  Dxf insert;
  insert.Pair(0, "INSERT").Pair(8, "0").Pair(2, "B").Pair(10, 100).Pair(20, 0);
  WDessin* d = Import(insert.Text(), block.Text());
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->Dim_Liste, 1);
  const Objet_Dessin& copy = *d->Liste_Objet[1];
  const auto [sx, sy] = ArcPoint(copy, copy.LPointsY[1]);
  const auto [ex, ey] = ArcPoint(copy, copy.LPointsY[1] + copy.LPointsX[2]);
  EXPECT_NEAR(sx, 100, 1e-9);
  EXPECT_NEAR(sy, 0, 1e-9);
  EXPECT_NEAR(ex, 110, 1e-9);
  EXPECT_NEAR(ey, 0, 1e-9);

  // The block form itself (the layer lookup reads the open drawing).
  BufferPairs in(LW({{0, 0, 0.5}, {10, 0, 0}}).mid(QByteArray("0\nLWPOLYLINE\n").size()) +
                 "0\nENDBLK\n");
  // The reader adds to the block whose index it is given, so index 0 has to be this new block.
  TabBlock.Append(Ref<DXF_Block>::make());
  Read_DXF_Block_LWPolyline(*in, 0);
  // The reader stops on the next code-0 pair and leaves it current for its caller.
  EXPECT_TRUE(in->Is("ENDBLK"));
  ASSERT_EQ(TabBlock[0]->LObjet.Count(), 1);
  const Objet_Dessin& a = *TabBlock[0]->LObjet[0];
  // Block arcs stay in file units with y up. For chord 10 and bulge 0.5 the radius is 10 * (1 +
  // 0.25) / (4 * 0.5) = 6.25, and the centre lies 6.25 - 2.5 = 3.75 above the chord.
  EXPECT_NEAR(a.LPointsX[0], 5, 1e-12);
  EXPECT_NEAR(a.LPointsY[0], 3.75, 1e-12);
  EXPECT_NEAR(a.LPointsX[1], 6.25, 1e-12);
  EXPECT_NEAR(a.LPointsY[1], 216.8699, 1e-4);
  // Here LPointsX[2] is the end angle, not the sweep as in a drawing's arc: 323.13 - 216.87 =
  // 106.26 degrees, which is 4 * atan(0.5).
  EXPECT_NEAR(a.LPointsX[2], 323.1301, 1e-4);
  TabBlock.clear();
  EXPECT_FALSE(Crashed());
}

TEST_F(DxfLWPolyline, DamagedEntitiesCostNothingButThemselves) {
  // A sound LINE follows each damaged entity, to show that reading picks up again at the next
  // code-0 pair.
  const QByteArray line = "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n";
  const struct {
    const char* what;
    QByteArray entity;
    // Objects the damaged entity itself still yields. The vertices actually read decide, not the
    // count in group 90, and fewer than two make nothing.
    std::int64_t objects;
  } cases[] = {
      {"no vertex", "0\nLWPOLYLINE\n90\n5\n70\n1\n", 0},
      {"one vertex", "0\nLWPOLYLINE\n90\n1\n10\n1\n20\n1\n", 0},
      {"a bulge before any vertex", "0\nLWPOLYLINE\n42\n0.5\n10\n0\n20\n0\n10\n5\n20\n0\n", 1},
      // A value that spells no number damages the whole entity.
      {"NaN and 1e300 bulges",
       "0\nLWPOLYLINE\n10\n0\n20\n0\n42\nnan\n10\n5\n20\n0\n42\n1e300\n10\n5\n20\n5\n", 0},
      {"1e300 bulges",
       "0\nLWPOLYLINE\n10\n0\n20\n0\n42\n-1e300\n10\n5\n20\n0\n42\n1e300\n10\n5\n20\n5\n", 1},
      {"a count of 1e9", "0\nLWPOLYLINE\n90\n1000000000\n10\n0\n20\n0\n10\n5\n20\n0\n", 1},
      {"a vertex no drawing holds", "0\nLWPOLYLINE\n10\n1e300\n20\n0\n10\n5\n20\n0\n", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WDessin* d = Import(c.entity + line);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Dim_Liste, c.objects + 1);
    CloseDrawings();
  }
  EXPECT_FALSE(Crashed());
}
