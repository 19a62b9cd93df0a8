// The POLYLINE readers through whole imports: bulged segments as arcs,
// straight runs as lines and polygons, the closing segment, the entity's
// attributes, polyface meshes, the block twin through its insertions, and
// damaged input; and the chaining of mesh edges on its own.
#include "dxf/DXF_Polyline.h"

#include <gtest/gtest.h>

#include <cmath>

#include "dxf/DXF_Module.h"
#include "dxf/DxfImportFixture.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Polygon.h"

using namespace DXF_Module;

namespace {

// One vertex of a POLYLINE: position, bulge, then any other groups.
struct V {
  // Leaving bulge out makes the segment to the next vertex straight, so {2, 0} is enough for a
  // plain corner. On the last vertex the bulge belongs to the closing segment.
  double x, y, bulge = 0;
};

// DXF text for polylines.
class PolyDxf : public Dxf {
 public:
  // Writes a whole POLYLINE entity and returns the builder, so several can be chained in one text.
  // The flags go into group 70, where bit 1 closes the polyline.
  PolyDxf& Poly(std::initializer_list<V> vertices, int flags = 0,
                std::initializer_list<std::pair<int, QByteArray>> header = {}, bool seqend = true) {
    Pair(0, "POLYLINE")
        .Pair(66, "1")
        .Pair(10, "0")
        .Pair(20, "0")
        .Pair(70, QByteArray::number(flags));
    // These groups must come before the first VERTEX. After it they would belong to that vertex
    // and not to the polyline.
    for (const auto& [code, value] : header) Pair(code, value);
    for (const V& v : vertices) {
      Pair(0, "VERTEX").Pair(8, "0").Pair(10, v.x).Pair(20, v.y).Pair(30, "0");
      // A straight segment gets no group 42 at all, so the tests also cover that a bulge read for
      // one vertex does not carry over to the next.
      if (v.bulge != 0) Pair(42, v.bulge);
    }
    if (seqend) Pair(0, "SEQEND");
    return *this;
  }
  // A polyface mesh: its vertices, then one face record per face.
  PolyDxf& Mesh(std::initializer_list<V> vertices,
                std::initializer_list<std::vector<QByteArray>> faces) {
    // The 64 in group 70 marks the POLYLINE as a polyface mesh. The vertex records that follow are
    // told apart by their own group 70: 192 (128 + 64) for a position, 128 alone for a face.
    Pair(0, "POLYLINE").Pair(66, "1").Pair(70, "64");
    for (const V& v : vertices)
      Pair(0, "VERTEX").Pair(10, v.x).Pair(20, v.y).Pair(30, "0").Pair(70, "192");
    for (const auto& f : faces) {
      Pair(0, "VERTEX").Pair(10, "0").Pair(20, "0").Pair(30, "0").Pair(70, "128");
      // Corner k goes into group 71 + k as a vertex number counted from 1, so a triangle fills 71
      // to 73 and has no 74. The numbers are kept as text so that a test can name values no mesh
      // has.
      for (std::size_t k = 0; k < f.size(); ++k) Pair(71 + static_cast<int>(k), f[k]);
    }
    Pair(0, "SEQEND");
    return *this;
  }
  PolyDxf& Raw(const QByteArray& lines) {
    Dxf::Raw(lines);
    return *this;
  }
};

// Adds nothing to DxfImport; it only gives these tests a suite name of their own.
class DxfPolyline : public DxfImport {};

}  // namespace

// With chord c and bulge b, the sweep is 4 atan(b), the radius c(1 + b²) / 4|b| and the centre's
// distance from the chord c(1 - b²) / 4b. For c = 2 and b = 0.5 that is 106.26 degrees, 1.25 and
// 0.75. Beyond a bulge of 1 the distance changes sign, so 2 has its centre where -0.5 has it, but
// sweeps 253.74 degrees.
TEST_F(DxfPolyline, ABulgedSegmentIsAnArcFromItsStartToItsEndOnTheSideItsSignGives) {
  // The centres and angles are those of the drawing, whose y runs down. That is why a positive
  // bulge, counter-clockwise in the file, has a negative sweep here and its centre at a negative
  // y.
  const struct {
    double bulge;
    double cx, cy, r, start, sweep;
  } cases[] = {
      {0.5, 1, -0.75, 1.25, 143.1301, -106.2602},
      {-0.5, 1, 0.75, 1.25, 216.8699, 106.2602},
      {2, 1, 0.75, 1.25, 216.8699, -253.7398},
      {-2, 1, -0.75, 1.25, 143.1301, 253.7398},
      {-1, 1, 0, 1, 180, 180},
      // A bulge of 1 is a half circle like any other.
      {1, 1, 0, 1, 180, -180},
      // Near -1 the centre stays on the side the sign gives.
      {-0.999, 1, 0.0010005005, 1.0000005, 180.0573, 179.8854},
      {0.000001, 1, -500000, 500000, 90.0001, -0.000229},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bulge);
    PolyDxf f;
    f.Poly({{0, 0, c.bulge}, {2, 0}}).Line("0", 5, 5, 6, 6);
    WDessin* d = Import(f.Text());
    ASSERT_NE(d, nullptr);
    // The entity after the SEQEND comes in too.
    ASSERT_EQ(d->Dim_Liste, 2);
    // Liste_Objet is read from index 1 up to Dim_Liste, while the list that Objects returns is
    // read from 0.
    const auto* arc = dynamic_cast<const Objet_Arc*>(d->Liste_Objet[1].get());
    ASSERT_NE(arc, nullptr);
    EXPECT_NE(dynamic_cast<const Objet_Line*>(d->Liste_Objet[2].get()), nullptr);
    EXPECT_NEAR(X(arc->LPointsX[0]), c.cx, 1e-6);
    // The tolerance grows with the centre's distance: for the bulge of 0.000001 the centre lies
    // 500000 away, and 1e-6 absolute would ask for more digits than the expected value is meant to
    // give.
    EXPECT_NEAR(Y(arc->LPointsY[0]), c.cy, 1e-6 * std::max(1.0, std::abs(c.cy)));
    EXPECT_NEAR(arc->LPointsX[1], c.r, 1e-6 * c.r);
    // An arc keeps its centre in point 0, its radius in X[1] and again in Y[2], its start angle in
    // Y[1] and its sweep in X[2], both in degrees. The two radii must be exactly equal.
    EXPECT_EQ(arc->LPointsY[2], arc->LPointsX[1]);
    EXPECT_NEAR(arc->LPointsY[1], c.start, 1e-4);
    EXPECT_NEAR(arc->LPointsX[2], c.sweep, 1e-4);
    // It starts at the segment's first vertex and ends at its second.
    const auto [sx, sy] = ArcPoint(*arc, arc->LPointsY[1]);
    const auto [ex, ey] = ArcPoint(*arc, arc->LPointsY[1] + arc->LPointsX[2]);
    // The end points are computed from centre, radius and angle, so their rounding error scales
    // with the radius. At a radius of 500000 the margin is 0.0005.
    EXPECT_NEAR(sx, 0, 1e-9 * c.r);
    EXPECT_NEAR(sy, 0, 1e-9 * c.r);
    EXPECT_NEAR(ex, 2, 1e-9 * c.r);
    EXPECT_NEAR(ey, 0, 1e-9 * c.r);
    CloseDrawings();
  }
  EXPECT_FALSE(Crashed());
}

TEST_F(DxfPolyline, ASlotIsTwoHalfCirclesAndTwoSides) {
  // (0, 5) round the left end to (0, 0), along to (10, 0), round the right
  // end to (10, 5), and back along the top.
  PolyDxf f;
  f.Poly({{0, 5, 1}, {0, 0}, {10, 0, 1}, {10, 5}}, 1);
  WDessin* d = Import(f.Text());
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->Dim_Liste, 4);
  // A segment's arc comes before the straight run that leads up to it. The order is therefore left
  // arc, right arc, bottom line, top line, and the checks below rely on the arcs being all[0] and
  // all[1].
  const auto all = Objects(*d);
  int arcs = 0;
  int lines = 0;
  for (const Objet_Dessin* o : all) {
    if (dynamic_cast<const Objet_Arc*>(o)) {
      ++arcs;
      // The magnitude is compared because the sign only tells the turning direction. A chord of 5
      // with a bulge of 1 gives a radius of 5 * 2 / 4 = 2.5.
      EXPECT_NEAR(std::abs(o->LPointsX[2]), 180, 1e-9);
      EXPECT_NEAR(o->LPointsX[1], 2.5, 1e-12);
    }
    if (dynamic_cast<const Objet_Line*>(o)) ++lines;
  }
  EXPECT_EQ(arcs, 2);
  EXPECT_EQ(lines, 2);
  // The left end bulges left, the right end right.
  const auto [lx, ly] = ArcPoint(*all[0], all[0]->LPointsY[1] + all[0]->LPointsX[2] / 2);
  // Half the sweep from the start is the arc's far point. The left end has its centre at (0, 2.5)
  // in the file, so that point is (-2.5, 2.5), with y negated in the drawing.
  EXPECT_NEAR(lx, -2.5, 1e-9);
  EXPECT_NEAR(ly, -2.5, 1e-9);
  const auto [rx, ry] = ArcPoint(*all[1], all[1]->LPointsY[1] + all[1]->LPointsX[2] / 2);
  EXPECT_NEAR(rx, 12.5, 1e-9);
  EXPECT_NEAR(ry, -2.5, 1e-9);
  EXPECT_FALSE(Crashed());
}

// The circle becomes an oval, held as two opposite corners of its box. Between (0, 0) and (4, 0)
// the centre is (2, 0) and the radius 2, hence (0, -2) and (4, 2). The corners come in the same
// order whichever way the circle turns.
TEST_F(DxfPolyline, AClosedPolylineOfTwoHalfCirclesTurningOneWayIsOneCircle) {
  for (const double b : {1.0, -1.0}) {
    PolyDxf f;
    f.Poly({{0, 0, b}, {4, 0, b}}, 1);
    WDessin* d = Import(f.Text());
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->Dim_Liste, 1);
    const auto* oval = dynamic_cast<const Objet_Oval*>(d->Liste_Objet[1].get());
    ASSERT_NE(oval, nullptr);
    EXPECT_NEAR(X(oval->LPointsX[0]), 0, 1e-12);
    EXPECT_NEAR(Y(oval->LPointsY[0]), -2, 1e-12);
    EXPECT_NEAR(X(oval->LPointsX[1]), 4, 1e-12);
    EXPECT_NEAR(Y(oval->LPointsY[1]), 2, 1e-12);
    CloseDrawings();
  }
  // Opposite ways (an S): two arcs.
  PolyDxf f;
  // With opposite bulges the second half circle goes back along the first, below the chord, so
  // together they enclose nothing and must not be merged.
  f.Poly({{0, 0, 1}, {4, 0, -1}}, 1);
  WDessin* d = Import(f.Text());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Dim_Liste, 2);
}

// Straight segments collect into a run until an arc interrupts them or the polyline ends. A run of
// two points becomes a line, a longer one a polygon.
TEST_F(DxfPolyline, RunsArcsAndTheClosingSegmentComeInTheirOrder) {
  const double A[] = {0, 0}, B[] = {10, 0}, C[] = {10, 10}, D[] = {0, 10}, E[] = {-5, 5};
  {
    // Open, only C-D bulged: the arc, then the run before it, then the last.
    PolyDxf f;
    // The segments A-B and B-C form the run of three points, C-D is the arc and D-E is the line.
    f.Poly({{A[0], A[1]}, {B[0], B[1]}, {C[0], C[1], 0.5}, {D[0], D[1]}, {E[0], E[1]}});
    WDessin* d = Import(f.Text());
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->Dim_Liste, 3);
    const auto all = Objects(*d);
    EXPECT_NE(dynamic_cast<const Objet_Arc*>(all[0]), nullptr);
    const auto* poly = dynamic_cast<const Objet_Polygon*>(all[1]);
    ASSERT_NE(poly, nullptr);
    ASSERT_EQ(poly->LPointsX.Count(), 3);
    // The run ends at C, where the arc starts: (10, 10) in the file, y negated in the drawing.
    EXPECT_EQ(X(poly->LPointsX[2]), 10);
    EXPECT_EQ(Y(poly->LPointsY[2]), -10);
    const auto* line = dynamic_cast<const Objet_Line*>(all[2]);
    ASSERT_NE(line, nullptr);
    // The new run begins at D, the arc's end, so no gap is left between the two.
    EXPECT_EQ(X(line->LPointsX[0]), 0);
    EXPECT_EQ(Y(line->LPointsY[0]), -10);
    EXPECT_EQ(X(line->LPointsX[1]), -5);
    CloseDrawings();
  }
  {
    // The same closed: the last run goes on back to A, and the run before
    // the arc is not closed on itself.
    PolyDxf f;
    f.Poly({{A[0], A[1]}, {B[0], B[1]}, {C[0], C[1], 0.5}, {D[0], D[1]}, {E[0], E[1]}}, 1);
    WDessin* d = Import(f.Text());
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->Dim_Liste, 3);
    const auto all = Objects(*d);
    // Three points and not four: the closing flag must not bring this run back to A, since the
    // polyline goes on through the arc.
    EXPECT_EQ(all[1]->LPointsX.Count(), 3);
    const auto* last = dynamic_cast<const Objet_Polygon*>(all[2]);
    ASSERT_NE(last, nullptr);
    ASSERT_EQ(last->LPointsX.Count(), 3);
    EXPECT_EQ(X(last->LPointsX[2]), 0);
    EXPECT_EQ(Y(last->LPointsY[2]), 0);
    CloseDrawings();
  }
  {
    // A closed polyline whose last vertex is bulged: the closing segment is
    // that arc, ending at the first vertex.
    PolyDxf f;
    // The bulge is tan(22.5 degrees), a quarter circle, from (10, 10) back to (0, 0). No straight
    // closing segment may be added to it, so the run before it keeps its three points.
    f.Poly({{0, 0}, {10, 0}, {10, 10, 0.4142135623730951}}, 1);
    WDessin* d = Import(f.Text());
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->Dim_Liste, 2);
    const auto all = Objects(*d);
    const auto* arc = dynamic_cast<const Objet_Arc*>(all[0]);
    ASSERT_NE(arc, nullptr);
    const auto [ex, ey] = ArcPoint(*arc, arc->LPointsY[1] + arc->LPointsX[2]);
    EXPECT_NEAR(ex, 0, 1e-9);
    EXPECT_NEAR(ey, 0, 1e-9);
    EXPECT_EQ(all[1]->LPointsX.Count(), 3);
    CloseDrawings();
  }
  // Closing adds the first vertex once more, so three vertices give 4 points closed and 3 open.
  // The 64 in the flags changes nothing here, as no vertex is marked as a mesh position or a face.
  // A last vertex 0.001 from the first counts as already there, so four vertices stay 4 points.
  const struct {
    std::initializer_list<V> vertices;
    int flags;
    long points;  // 2: a line
  } closing[] = {
      {{{0, 0}, {10, 0}, {10, 10}}, 1, 4},
      {{{0, 0}, {10, 0}, {10, 10}}, 0, 3},
      {{{0, 0}, {10, 0}, {10, 10}}, 65, 4},
      {{{0, 0}, {10, 0}, {10, 10}}, 64, 3},
      // Already back at the first vertex: no extra point.
      {{{0, 0}, {10, 0}, {10, 10}, {0, 0.001}}, 1, 4},
      // Two vertices closed: there and back.
      {{{0, 0}, {10, 0}}, 1, 3},
      {{{0, 0}, {10, 0}}, 0, 2},
  };
  for (const auto& c : closing) {
    PolyDxf f;
    f.Poly(c.vertices, c.flags);
    WDessin* d = Import(f.Text());
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->Dim_Liste, 1) << c.flags;
    const Objet_Dessin& o = *d->Liste_Objet[1];
    if (c.points == 2) {
      EXPECT_NE(dynamic_cast<const Objet_Line*>(&o), nullptr);
    } else {
      ASSERT_NE(dynamic_cast<const Objet_Polygon*>(&o), nullptr);
      EXPECT_EQ(o.LPointsX.Count(), c.points) << c.flags;
      // Bounds over all the points.
      EXPECT_EQ(o.Max_x - o.Min_x, 10);
    }
    CloseDrawings();
  }
  EXPECT_FALSE(Crashed());
}

TEST_F(DxfPolyline, TheEntitysLayerColourWidthAndDashes) {
  {
    // No line type on a dashed layer: runs dashed, arcs solid.
    PolyDxf f;
    // The bulge sits on the third vertex, so the objects are one arc with a run on either side of
    // it: a polygon of three points and a line of two.
    f.Poly({{0, 0}, {10, 0}, {10, 10, 0.5}, {0, 10}, {0, 20}}, 0, {{8, "DASH"}, {370, "25"}});
    WDessin* d = Import(f.Text());
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->Dim_Liste, 3);
    for (const Objet_Dessin* o : Objects(*d)) {
      const bool arc = dynamic_cast<const Objet_Arc*>(o) != nullptr;
      EXPECT_EQ(o->isPointille, !arc);
      // The dash pattern is looked at on the runs only, since the arc is not dashed.
      if (!arc) {
        EXPECT_EQ(o->SPointille->valeurs.vec(), std::vector<double>({8, 4}));
      }
      EXPECT_EQ(o->Num_Layer, LayerOf(*d, "DASH"));
      // The header gives no colour, so the 3 is the layer's. The 25 in group 370 comes out as a
      // width of 0.71, on the arc as well as on the runs.
      EXPECT_EQ(o->CLine, 3);
      EXPECT_DOUBLE_EQ(o->Ep_Trait, 0.71);
    }
    CloseDrawings();
  }
  // Colour 256 defers to the layer, just like no colour at all, hence the 3 of DASH. An entity's
  // own line type wins over the layer's: CONTINUOUS undoes the dashes of DASH, and DASHED brings
  // them without such a layer. Colour 254 is stored as 252.
  const struct {
    std::initializer_list<std::pair<int, QByteArray>> header;
    std::int64_t colour;
    bool dashed;
  } cases[] = {
      {{{62, "1"}}, 1, false},
      {{{62, "254"}}, 252, false},
      {{{8, "DASH"}, {62, "256"}}, 3, true},
      {{{8, "DASH"}, {6, "CONTINUOUS"}}, 3, false},
      {{{6, "DASHED"}}, 7, true},
      // A VERTEX's own colour is no entity's.
  };
  for (const auto& c : cases) {
    PolyDxf f;
    // No vertex is bulged, so the polyline is one object and each case can be checked on that
    // alone.
    f.Poly({{0, 0}, {10, 0}, {10, 10}}, 0, c.header);
    WDessin* d = Import(f.Text());
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->Dim_Liste, 1);
    EXPECT_EQ(d->Liste_Objet[1]->CLine, c.colour);
    EXPECT_EQ(d->Liste_Objet[1]->isPointille, c.dashed);
    CloseDrawings();
  }
  EXPECT_FALSE(Crashed());
}

TEST_F(DxfPolyline, ANegativeExtrusionMirrorsEveryObjectArcsIncluded) {
  PolyDxf f;
  // An extrusion of (0, 0, -1) negates x and leaves y alone. A mirrored arc turns the other way,
  // so its sweep must change sign along with its centre: with the old sign it would start at (-3,
  // 0) but never reach (-5, 0).
  f.Poly({{1, 0}, {3, 0, 0.5}, {5, 0}, {5, 4}}, 0, {{210, "0"}, {220, "0"}, {230, "-1"}});
  WDessin* d = Import(f.Text());
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->Dim_Liste, 3);
  const auto all = Objects(*d);
  const auto* arc = dynamic_cast<const Objet_Arc*>(all[0]);
  ASSERT_NE(arc, nullptr);
  // From (-3, 0) to (-5, 0) through (-4, 0.5) in the file, y down here.
  const auto [sx, sy] = ArcPoint(*arc, arc->LPointsY[1]);
  const auto [mx, my] = ArcPoint(*arc, arc->LPointsY[1] + arc->LPointsX[2] / 2);
  const auto [ex, ey] = ArcPoint(*arc, arc->LPointsY[1] + arc->LPointsX[2]);
  EXPECT_NEAR(sx, -3, 1e-9);
  EXPECT_NEAR(sy, 0, 1e-9);
  EXPECT_NEAR(mx, -4, 1e-9);
  EXPECT_NEAR(my, 0.5, 1e-9);
  EXPECT_NEAR(ex, -5, 1e-9);
  EXPECT_NEAR(ey, 0, 1e-9);
  // The straight runs are mirrored too: the one before the arc starts at x = -1, and the one after
  // it ends at (-5, -4).
  EXPECT_EQ(X(all[1]->LPointsX[0]), -1);
  EXPECT_EQ(X(all[2]->LPointsX[1]), -5);
  EXPECT_EQ(Y(all[2]->LPointsY[1]), -4);
}

// The two kinds of face take different ways: a face of four corners is drawn at once as its own
// closed outline, while the sides of the others are gathered over the whole mesh and handed on to
// be chained.
TEST_F(DxfPolyline, PolyfaceMeshesDrawFourCornerFacesAndChainTheOthersIntoOutlines) {
  const std::initializer_list<V> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  {
    PolyDxf f;
    f.Mesh(square, {{"1", "2", "3", "4"}});
    WDessin* d = Import(f.Text());
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->Dim_Liste, 1);
    const Objet_Dessin& o = *d->Liste_Objet[1];
    // Four corners and the first one again to close the outline.
    ASSERT_EQ(o.LPointsX.Count(), 5);
    const double xs[] = {0, 10, 10, 0, 0}, ys[] = {0, 0, -10, -10, 0};
    for (long k = 0; k < 5; ++k) {
      EXPECT_EQ(X(o.LPointsX[k]), xs[k]);
      EXPECT_EQ(Y(o.LPointsY[k]), ys[k]);
    }
    CloseDrawings();
  }
  {
    // Two triangles sharing a side: one outline through 1, 2, 3, 4, 1, 3, 1.
    PolyDxf f;
    // The sides go in as 1-2, 2-3, 3-1, 1-3, 3-4, 4-1. The shared diagonal is there twice and is
    // drawn twice, which gives the chain its last three points.
    f.Mesh(square, {{"1", "2", "3"}, {"1", "3", "4"}});
    WDessin* d = Import(f.Text());
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->Dim_Liste, 1);
    const Objet_Dessin& o = *d->Liste_Objet[1];
    ASSERT_EQ(o.LPointsX.Count(), 7);
    const double xs[] = {0, 10, 10, 0, 0, 10, 0}, ys[] = {0, 0, -10, -10, 0, -10, 0};
    for (long k = 0; k < 7; ++k) {
      EXPECT_EQ(X(o.LPointsX[k]), xs[k]);
      EXPECT_EQ(Y(o.LPointsY[k]), ys[k]);
    }
    CloseDrawings();
  }
  // Faces naming vertices that do not exist are left out, and told; the
  // good one still comes in. A face without its first vertex draws
  // nothing, and names none that is missing.
  const struct {
    // The mesh has four vertices, so 99 and 1000000000 name none. The long negative number is the
    // smallest 64-bit integer, which has no positive counterpart: taking its magnitude would
    // overflow, so it needs handling before it is used as an index.
    std::vector<QByteArray> face;
    int told;
  } bad[] = {
      {{"1", "2", "99", "4"}, 1},
      {{"99", "1", "2"}, 1},
      {{"0", "2", "3"}, 0},
      {{"1", "-9223372036854775808", "3"}, 1},
      {{"-9223372036854775808", "1", "2", "3"}, 1},
      {{"1000000000", "1000000000", "1000000000", "1000000000"}, 1},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.face[0].toStdString() + " " + c.face[1].toStdString());
    // Emptied for each case, so that a message from the case before is not counted again.
    services->messages.clear();
    PolyDxf f;
    // The bad face comes first, so the good one also shows that reading goes on after it.
    f.Mesh(square, {c.face, {"1", "2", "3", "4"}});
    WDessin* d = Import(f.Text());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Dim_Liste, 1);
    EXPECT_EQ(d->Liste_Objet[1]->LPointsX.Count(), 5);
    // The number ending the message is the count of faces left out, 1 as each mesh here has a
    // single bad face.
    EXPECT_EQ(Told("Faces of polyface meshes naming a vertex the mesh lacks, left out: 1"), c.told);
    CloseDrawings();
  }
  {
    // A missing corner of a face of four: the outline goes straight on.
    PolyDxf f;
    // Vertex number 0 stands for no corner. The outline still has 5 points; the second one is (0,
    // 0) again, where vertex 1 lies, and the next is vertex 3.
    f.Mesh(square, {{"1", "0", "3", "4"}});
    WDessin* d = Import(f.Text());
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->Dim_Liste, 1);
    const Objet_Dessin& o = *d->Liste_Objet[1];
    ASSERT_EQ(o.LPointsX.Count(), 5);
    const double xs[] = {0, 0, 10, 0, 0}, ys[] = {0, 0, -10, -10, 0};
    for (long k = 0; k < 5; ++k) {
      EXPECT_EQ(X(o.LPointsX[k]), xs[k]);
      EXPECT_EQ(Y(o.LPointsY[k]), ys[k]);
    }
    CloseDrawings();
  }
  EXPECT_FALSE(Crashed());
}

TEST_F(DxfPolyline, DamagedPolylinesCostNothingButThemselves) {
  // A good entity put after most of the damaged ones, to show that reading picks up again behind
  // them.
  const QByteArray line = "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n";
  // The objects are the total for the drawing, the LINE included. Without a SEQEND, the three
  // vertices still make one polygon and the LINE is the second object, hence 2. The polyline cut
  // short by the section's end has no LINE after it, so its 1 is the polyline itself.
  const struct {
    const char* what;
    QByteArray entities;
    std::int64_t objects;
  } cases[] = {
      {"no SEQEND before a LINE",
       "0\nPOLYLINE\n70\n0\n0\nVERTEX\n10\n0\n20\n0\n0\nVERTEX\n10\n5\n20\n0\n0\nVERTEX\n10\n5\n"
       "20\n5\n" +
           line,
       2},
      {"no VERTEX nor SEQEND before a LINE", "0\nPOLYLINE\n70\n1\n" + line, 1},
      {"a POLYLINE cut short by the section's end",
       "0\nPOLYLINE\n70\n0\n0\nVERTEX\n10\n0\n20\n0\n0\nVERTEX\n10\n5\n20\n0\n", 1},
      {"1e300 bulges",
       "0\nPOLYLINE\n0\nVERTEX\n10\n0\n20\n0\n42\n-1e300\n0\nVERTEX\n10\n5\n20\n0\n42\n1e300\n"
       "0\nVERTEX\n10\n5\n20\n5\n0\nVERTEX\n10\n9\n20\n9\n0\nSEQEND\n" +
           line,
       2},
      // A value that spells no number damages the whole entity.
      {"NaN and infinite bulges",
       "0\nPOLYLINE\n0\nVERTEX\n10\n0\n20\n0\n42\nnan\n0\nVERTEX\n10\n5\n20\n0\n42\n1e300\n"
       "0\nVERTEX\n10\n5\n20\n5\n42\n-inf\n0\nVERTEX\n10\n9\n20\n9\n0\nSEQEND\n" +
           line,
       1},
      {"NaN vertices",
       "0\nPOLYLINE\n0\nVERTEX\n10\nnan\n20\n0\n0\nVERTEX\n10\n5\n20\n0\n0\nSEQEND\n" + line, 1},
      {"a vertex no drawing holds",
       "0\nPOLYLINE\n0\nVERTEX\n10\n1e300\n20\n0\n0\nVERTEX\n10\n5\n20\n0\n0\nSEQEND\n" + line, 1},
      {"counts of 1e9",
       "0\nPOLYLINE\n70\n64\n71\n1000000000\n72\n1000000000\n0\nVERTEX\n10\n0\n20\n0\n70\n192\n"
       "0\nVERTEX\n10\n5\n20\n0\n70\n192\n0\nVERTEX\n10\n5\n20\n5\n70\n192\n0\nVERTEX\n70\n128\n"
       "71\n1000000000\n72\n1000000000\n73\n1000000000\n74\n1000000000\n0\nSEQEND\n" +
           line,
       1},
      {"a bulge before any vertex",
       "0\nPOLYLINE\n42\n0.5\n70\n1\n0\nVERTEX\n10\n0\n20\n0\n0\nVERTEX\n10\n5\n20\n0\n"
       "0\nVERTEX\n10\n5\n20\n5\n0\nSEQEND\n" +
           line,
       2},
      {"closed with no vertex", "0\nPOLYLINE\n70\n1\n0\nSEQEND\n" + line, 1},
      {"a layer named SEQEND",
       "0\nPOLYLINE\n8\nSEQEND\n0\nVERTEX\n10\n0\n20\n0\n0\nVERTEX\n"
       "10\n5\n20\n0\n0\nSEQEND\n" +
           line,
       1},
  };
  // The texts are given to Import as they stand, because the builder above writes only whole,
  // well-formed entities.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WDessin* d = Import(c.entities);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Dim_Liste, c.objects);
    CloseDrawings();
  }
  // A file that ends inside a vertex keeps the vertices read.
  const QString path = dir.filePath("cut.dxf");
  // The text stops after the last y value, with no line end, no SEQEND and no end of section. The
  // two vertices read make a line, which with the LINE before it gives 2 objects.
  WriteTestFile(path, "0\nSECTION\n2\nENTITIES\n" + line +
                          "0\nPOLYLINE\n0\nVERTEX\n10\n0\n20\n0\n0\nVERTEX\n10\n5\n20\n0");
  // Reset so that a drawing found afterwards can only come from this call.
  Module1::FDessin = nullptr;
  EXPECT_TRUE(Module1::Do_OpenFile(path));
  ASSERT_NE(Module1::FDessin, nullptr);
  EXPECT_EQ(Module1::FDessin->Dim_Liste, 2);
  EXPECT_TRUE(Module1::FDessin->Index_Consistent());
  EXPECT_FALSE(Crashed());
}

// A polyline in a block is stored through a different sink than one among the entities, and its
// objects reach the drawing only when the INSERT is carried out. The results must match those of
// the direct path, moved to the insertion point.
TEST_F(DxfPolyline, InABlockThePolylineKeepsFileUnitsAndReachesTheDrawingThroughItsInsert) {
  PolyDxf block;
  block.Pair(0, "BLOCK").Pair(8, "0").Pair(2, "B").Pair(70, "0").Pair(10, "0").Pair(20, "0");
  // Three polylines, each taking another path in the block: an arc with a run, two half circles
  // that merge into a circle, and a mesh whose triangles are chained.
  block.Poly({{0, 0, 0.5}, {2, 0}, {2, 3}}, 0, {{62, "254"}});
  block.Poly({{0, 0, 1}, {0, 4, 1}}, 1, {{62, "0"}});
  block.Mesh({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{"1", "2", "3"}, {"1", "3", "4"}});
  block.Pair(0, "ENDBLK");
  Dxf insert;
  insert.Pair(0, "INSERT").Pair(8, "0").Pair(2, "B").Pair(10, 100).Pair(20, 50);
  WDessin* d = Import(insert.Text(), block.Text());
  ASSERT_NE(d, nullptr);
  // The arc and the line after it, the circle, the mesh's one outline.
  ASSERT_EQ(d->Dim_Liste, 4);
  const auto all = Objects(*d);
  const auto* arc = dynamic_cast<const Objet_Arc*>(all[0]);
  ASSERT_NE(arc, nullptr);
  // The arc's centre in the block is (1, 0.75), since y still runs up there. The insertion at
  // (100, 50) moves it to (101, 50.75), and y is negated only on the way into the drawing.
  EXPECT_NEAR(X(arc->LPointsX[0]), 101, 1e-9);
  EXPECT_NEAR(Y(arc->LPointsY[0]), -50.75, 1e-9);
  EXPECT_NEAR(arc->LPointsX[1], 1.25, 1e-12);
  const auto [sx, sy] = ArcPoint(*arc, arc->LPointsY[1]);
  const auto [ex, ey] = ArcPoint(*arc, arc->LPointsY[1] + arc->LPointsX[2]);
  EXPECT_NEAR(sx, 100, 1e-9);
  EXPECT_NEAR(sy, -50, 1e-9);
  EXPECT_NEAR(ex, 102, 1e-9);
  EXPECT_NEAR(ey, -50, 1e-9);
  // The colour 254 ends up as 252, as it does for a polyline outside a block.
  EXPECT_EQ(arc->CLine, 252);
  EXPECT_NE(dynamic_cast<const Objet_Line*>(all[1]), nullptr);
  // "By block": the insert's, here its layer's.
  EXPECT_NE(dynamic_cast<const Objet_Oval*>(all[2]), nullptr);
  EXPECT_EQ(all[2]->CLine, 7);
  // The same two triangles as in the mesh test, so the same chain of seven points.
  EXPECT_EQ(all[3]->LPointsX.Count(), 7);
  EXPECT_FALSE(Crashed());
}

// Calls the sink directly, without a file, to pin down how a block holds an arc. This differs from
// the drawing's form: y runs up, and X[2] is the end angle instead of a sweep.
TEST(DxfPolyBlockForm, ArcsAreKeptAsCentreRadiusAndCounterClockwiseEnds) {
  // TabBlock is shared by the whole program, so it is emptied before and after, to keep this test
  // and others apart. The sink's arcs are then looked for in block 0, the one appended here.
  TabBlock.clear();
  TabBlock.Append(Ref<DXF_Block>::make());
  EntityCommon common(true);
  BlockSink sink(common, 0, true);
  // Every arc is kept counter-clockwise, so a negative bulge has its ends swapped: -0.5 runs from
  // 143.13 down to 36.87 degrees and is stored as 36.87 to 143.13. An end below the start means
  // passing through 360: for a bulge of 2, from 143.13 round to 36.87 is 253.74 degrees.
  const struct {
    double bulge, cx, cy, r, start, end;
  } cases[] = {
      {0.5, 1, 0.75, 1.25, 216.869898, 323.130102},
      {-0.5, 1, -0.75, 1.25, 36.869898, 143.130102},
      {2, 1, -0.75, 1.25, 143.130102, 36.869898},
  };
  for (const auto& c : cases) sink.Arc(0, 0, 2, 0, c.bulge);
  ASSERT_EQ(TabBlock[0]->LObjet.Count(), 3);
  for (int k = 0; k < 3; ++k) {
    const Objet_Dessin& a = *TabBlock[0]->LObjet[k];
    EXPECT_NEAR(a.LPointsX[0], cases[k].cx, 1e-9);
    EXPECT_NEAR(a.LPointsY[0], cases[k].cy, 1e-9);
    EXPECT_NEAR(a.LPointsX[1], cases[k].r, 1e-9);
    EXPECT_NEAR(a.LPointsY[1], cases[k].start, 1e-6);
    EXPECT_NEAR(a.LPointsX[2], cases[k].end, 1e-6);
    // This slot holds the radius again in a drawing's arc, but stays 0 in a block's.
    EXPECT_EQ(a.LPointsY[2], 0);
    // No colour was given, so the arc keeps 256, "by layer", which is resolved later.
    EXPECT_EQ(a.CLine, 256);
  }
  TabBlock.clear();
}

// The expected outlines can be traced by going over the unused edges from last to first, pass
// after pass, and adding each one that touches the chain's end, whichever way round it is given.
// With 1-2, 2-3, 3-1, 1-3, 3-4, 4-1, the chain reaches 3 in the first pass, 4 in the second, and
// 1, 3, 1 in the third.
TEST(DxfPolyfaceChain, EdgesChainInTheOrderOfTheirPasses) {
  using Chains = std::vector<std::vector<std::int64_t>>;
  // A lone edge gives no outline at all, yet two unconnected edges give one each. At a fork the
  // later edge wins: from 2 the chain goes on to 4, and 2-3 starts an outline of its own. An edge
  // from a vertex to itself is kept and repeats the point.
  const struct {
    std::vector<Edge> edges;
    Chains outlines;
  } cases[] = {
      {{{1, 2}}, {}},
      {{{1, 2}, {2, 3}, {3, 1}, {4, 5}, {5, 6}, {6, 4}}, {{1, 2, 3, 1}, {4, 5, 6, 4}}},
      {{{1, 2}, {3, 2}}, {{1, 2, 3}}},
      {{{1, 2}, {2, 3}, {3, 1}, {1, 3}, {3, 4}, {4, 1}}, {{1, 2, 3, 4, 1, 3, 1}}},
      {{{1, 2}, {2, 3}, {2, 4}}, {{1, 2, 4}, {2, 3}}},
      {{{1, 2}, {5, 6}}, {{1, 2}, {5, 6}}},
      {{{1, 1}, {1, 2}}, {{1, 1, 2}}},
  };
  for (const auto& c : cases) EXPECT_EQ(Chain_Edges(c.edges), c.outlines);
}
